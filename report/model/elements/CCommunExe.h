// The common base of blocks, groups and fields: the owning report, the binding name, the
// element type code, the current and initial rectangles {top, bottom, left, right} in mm,
// visibility, the frame style and the element text; it reads and writes the element
// description record that opens every block and field record.
#pragma once
#include <cstdint>

#include "foundation/strings/CTString.h"
#include "foundation/strings/CXYString.h"
#include "outputs/styles/CDecor9Images.h"
#include "report/model/elements/CObjetCible.h"
#include "report/model/objects/CObjetAPCodeETA.h"

class CChampExe;
class CEtatExe;
class CRupture;
class CStyleCadreElement;
class CZVBuffer;
struct STRectDouble;

// An element rectangle: top, bottom, left, right, in mm, never normalised.
struct STRectElement {
  double dHaut = 0.0;
  double dBas = 0.0;
  double dGauche = 0.0;
  double dDroite = 0.0;
  bool operator==(const STRectElement&) const = default;
  // Moves the left (top) edge to the place, the width (height) kept.
  void PlaceGauche(double x) {
    dDroite = x + (dDroite - dGauche);
    dGauche = x;
  }
  void PlaceHaut(double y) {
    dBas = y + (dBas - dHaut);
    dHaut = y;
  }
};

class CCommunExe : public CObjetAPCodeETA, public CObjetCible {
 public:
  // The extension version the writer always writes.
  static constexpr uint32_t VERSION_EXTENSION = 4;
  static constexpr uint32_t COULEUR_TRANSPARENTE = 0xFF000000;

  explicit CCommunExe(CEtatExe* pclEtat);
  ~CCommunExe() override;

  // --- counting and generic part, shared by the object and both its host parts ---------------
  uint32_t AddRef() override { return CObjetAPCodeETA::AddRef(); }
  uint32_t Release() override { return CObjetAPCodeETA::Release(); }
  // The IObjetBase part with one reference for the caller, from either host part.
  IObjetBase* pclGetObjetBase() override { return CObjetAPCodeETA::pclGetObjetBase(); }
  IObjetCible* pclGetObjetCible() { return this; }

  // --- replaced operations of the base ---------------------------------------------------------
  IRQContexte* pclGetContexteRQ() override;
  IVM* pclGetVM() override;
  const WCHAR* pszGetNomSource() override;
  IObjetAPCodeETA* pclGetInterfaceParentHote() override { return pclGetInterfaceParent(); }
  // The report's facade with one reference for the caller; null for an element without report.
  IObjetAPCodeETA* pclGetInterfaceParent() override;
  int nGetTypeElement() override { return nGetTypePublic(m_nTypeElement); }
  void GetNomComplet(CTString& clSortie) override;
  CObjetAPCodeETA* pclChercheElement(const WCHAR* pszNom, int nMode) override;
  IAddRefRelease* pclGetObjetContexte() override;

  // Element properties: background colour (1), text (2), height (3), width (4), visible (10),
  // state (14), initial height (53), frame as a language object (81).
  BOOL bGetPropCadreEntier(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetPropCadreEntier(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetPropTexte(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetPropTexte(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetPropHauteur(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetPropHauteur(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetPropLargeur(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetPropLargeur(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetPropVisible(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetPropVisible(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetPropEtat(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetPropEtat(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetPropHauteurInitiale(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetPropCadre(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetPropCadre(CAny* pclValeur, CXError* pclErreur) override;

  // --- operations of its own ---------------------------------------------------------------------
  // The number of the block being printed less 1 when above 1; else -1.
  virtual int nGetIndiceDansParent();
  virtual void SetParent(CEtatExe* pclEtat) { m_pclEtat = pclEtat; }
  virtual CChampExe* pclGetChamp() { return nullptr; }
  // FALSE when the record is cut short or a length it holds is wrong.
  virtual BOOL bLitDescription(CZVBuffer* pclBuffer, uint32_t nPageDeCode);
  virtual BOOL bEcritDescription(CZVBuffer* pclBuffer);
  virtual void RecalculeRect() {}
  virtual void ReinitialisePourImpression();
  virtual BOOL bEstChampLie() { return FALSE; }
  virtual BOOL bSansLiaisonSource() { return FALSE; }
  virtual void DesabonneImpression() {}
  virtual void AbonneImpression() {}

  // The public type number the language sees for an element type code.
  static int nGetTypePublic(int nTypeElement);
  // The block option word for page top and page bottom blocks, else 1.
  int bUtiliseOptionBloc() const;
  void GetRectInitial(STRectDouble& stSortie) const;
  // The element text takes the report's relocated path when the report relocates it.
  void AjusteCheminTexte(const CEtatExe& clEtat);
  // Each value times 96/25.4, in the same order, not rounded.
  void GetRectPixels(double adSortie[4]) const;
  void GetRectInitialPixels(double adSortie[4]) const;

  // --- members -----------------------------------------------------------------------------------
  CEtatExe* pclGetEtat() const { return m_pclEtat; }
  uint16_t nGetTypeElementCode() const { return m_nTypeElement; }
  void SetTypeElementCode(uint16_t nType) { m_nTypeElement = nType; }
  const CXYString<WCHAR>& sGetLiaison() const { return m_sLiaison; }
  void SetLiaison(const WCHAR* pszLiaison) { m_sLiaison = pszLiaison; }
  int32_t bEstVisible() const { return m_bVisible; }
  void SetVisible(int32_t bVisible) { m_bVisible = bVisible; }
  int32_t bGetVisibleInitial() const { return m_bVisibleInitial; }
  int32_t bGetHauteurVariable() const { return m_bHauteurVariable; }
  void SetHauteurVariable(int32_t b) { m_bHauteurVariable = b; }
  CRupture* pclGetRupture() const { return m_pclRupture; }
  void SetRupture(CRupture* pclRupture) { m_pclRupture = pclRupture; }
  STRectElement& rectGet() { return m_rect; }
  const STRectElement& rectGet() const { return m_rect; }
  const STRectElement& rectGetInitial() const { return m_rectInitial; }
  void SetRectInitial(const STRectElement& rect) { m_rectInitial = rect; }
  // An image's content and zone rectangles, and where it takes its image from.
  void SetRectsImage(const STRectElement& rect) { m_rectContenu = m_rectZone = rect; }
  void SetTypeSourceImage(uint32_t n) { m_nTypeSourceImage = n; }
  // The frame style becomes a copy of the other element's.
  void CopieStyleCadre(const CCommunExe& clAutre);
  void SetRect(const STRectElement& rect) { m_rect = rect; }
  uint32_t nGetOptionImpression() const { return m_nOptionImpression; }
  CStyleCadreElement* pclGetStyleCadre() const { return m_pclStyleCadre; }
  uint32_t nGetFondTransparent() const { return m_nFondTransparent; }
  uint32_t nGetCouleurFondStockee() const { return m_nCouleurFondStockee; }
  const CTString& sGetTexte() const { return m_sTexte; }
  void SetTexte(const WCHAR* pszTexte) { m_sTexte.Set(pszTexte); }
  uint32_t nGetModeAffichageImage() const { return m_nModeAffichageImage; }
  void SetModeAffichageImage(uint32_t n) { m_nModeAffichageImage = n; }
  uint32_t nGetTypeSourceImage() const { return m_nTypeSourceImage; }
  const STRectElement& rectGetContenu() const { return m_rectContenu; }
  const STRectElement& rectGetZone() const { return m_rectZone; }
  uint32_t nGetOptionBloc() const { return m_nOptionBloc; }
  void SetOptionBloc(uint32_t n) { m_nOptionBloc = n; }
  uint32_t nGetOptionLectureSource() const { return m_nOptionLectureSource; }
  void SetOptionLectureSource(uint32_t n) { m_nOptionLectureSource = n; }
  uint32_t nGetDecor9Images() const { return m_nDecor9Images; }
  const STParamDecor9Images& stGetParamDecor9Images() const { return m_stParamDecor9Images; }

 protected:
  // The version of the owning report's definition; every item is read without a report.
  uint32_t __nVersionDefinition() const;
  // The background of the frame style while the report runs: printed elements still drawing with
  // the style keep it unchanged, and the element goes on with a copy of its own.
  void __SetCouleurFondStyle(uint32_t nCouleur);

  CXYString<WCHAR> m_sLiaison;
  CEtatExe* m_pclEtat = nullptr;
  int32_t m_bVisible = 1;
  int32_t m_bVisibleInitial = 1;
  int32_t m_bHauteurVariable = 1;
  CRupture* m_pclRupture = nullptr;
  STRectElement m_rect;
  STRectElement m_rectInitial;
  uint32_t m_nOptionImpression = 1;
  uint16_t m_nTypeElement = 4;
  CStyleCadreElement* m_pclStyleCadre = nullptr;
  uint32_t m_nFondTransparent = 0;
  uint32_t m_nCouleurFondStockee = 0;
  CTString m_sTexte;
  uint32_t m_nModeAffichageImage = 1;
  uint32_t m_nTypeSourceImage = 3;
  STRectElement m_rectContenu;
  STRectElement m_rectZone;
  uint32_t m_nOptionBloc = 0;
  uint32_t m_nOptionLectureSource = 0;
  uint32_t m_nDecor9Images = 0;
  STParamDecor9Images m_stParamDecor9Images;
};
