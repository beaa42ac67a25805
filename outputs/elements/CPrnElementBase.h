// A bare printable element: a rectangle with neutral answers. Small elements of the print engine
// derive from it; the count is shared by the element interface and the counted-object part, so
// releasing the last reference through either destroys the element once.
#pragma once
#include "foundation/objects/CZVUnknown.h"
#include "outputs/elements/IPrnElement.h"

class CPrnElementBase : public CRectBloc, public IPrnElement, public CZVUnknown {
 public:
  CPrnElementBase() = default;
  ~CPrnElementBase() override = default;

  BOOL bInit() override { return 1; }
  void InitDepuis(IPrnElement*) override {}
  void Copie(IPrnElement*) override {}
  BOOL bEstChamp() override { return 0; }
  void GetRect(CRectBloc* pRect) override { *pRect = *this; }
  double dGetHauteur() override { return dBas - dHaut; }
  double dGetLargeur() override { return dDroite - dGauche; }
  double dGetGauche() override { return dGauche; }
  double dGetHaut() override { return dHaut; }
  void SetBorduresVisibles(int) override {}
  int nGetBorduresVisibles() override { return 0; }
  BOOL bBordure1Visible() override { return 0; }
  BOOL bBordure2Visible() override { return 0; }
  BOOL bBordure3Visible() override { return 0; }
  BOOL bBordure4Visible() override { return 0; }
  double dGetEpaisseurBordure() override { return 0.0; }
  uint32_t nGetCouleurTraitBordure() override { return 0; }
  BOOL bFondTransparent() override { return 0; }
  uint32_t nGetCouleurFond() override { return 0xFF000000u; }
  int nGetStyleTraitBordure() override { return 1; }
  void SetRect(const CRectBloc* pRect) override { static_cast<CRectBloc&>(*this) = *pRect; }
  void SetType(int) override {}
  void SetInsecable(BOOL) override {}
  uint16_t nGetType() override { return 0; }
  BOOL bEstInsecable() override { return 1; }
  void EffaceFond(BOOL) override {}
  void SetCouleurFond(uint32_t) override {}
  void GetDonneeImage(CTString& clFichier) override { clFichier.Vide(); }
  CComplementBloc* pclGetComplement() override { return nullptr; }
  uint16_t wGetParametreA() override { return static_cast<uint16_t>(nGetParametreA()); }
  uint16_t wGetParametreB() override { return static_cast<uint16_t>(nGetParametreB()); }
  void GetRectContenu(CRectBloc*) override {}
  CRectBloc* pGetRectContenu() override { return this; }
  CRectBloc* pGetRectZone() override { return this; }
  CTabPrnElements* pclGetListeElements() override { return static_cast<CTabPrnElements*>(m_pMot); }
  CTabPrnElements* pclGetListeElementsSiExiste() override { return static_cast<CTabPrnElements*>(m_pMot); }
  int nGetCleTri() override { return 0; }
  void SetCleTri(int) override {}
  void SetTexteComplement(const WCHAR*) override {}
  void SetParametreA(int) override {}
  void SetParametreB(int) override {}
  void SetRectContenu(const CRectBloc*) override {}
  void SetRectZone(const CRectBloc*) override {}
  int AjouteCopies(const CTabPrnElements*) override { return 0; }
  void TrieElements(BOOL) override {}
  uint32_t AddRef() override { return CZVUnknown::AddRef(); }
  uint32_t Release() override { return CZVUnknown::Release(); }
  void Detache() override {}
  double dGetRayonCoinX() override { return 0.0; }
  double dGetRayonCoinY() override { return 0.0; }
  IInfoChampImpression* pGetInfoChampImpression() override { return nullptr; }
  BOOL bEstDuplique() override { return 0; }
  BOOL bHauteurVariable() override { return 0; }
  void SetHauteurVariable(BOOL) override {}
  BOOL bAfficheNbPages() override { return 0; }
  BOOL bAfficheNbPages2() override { return 0; }
  int nGetPolice() override { return 0; }
  int nGetCadrageVertical() override { return 0; }
  int nGetCadrageHorizontal() override { return 0; }
  void GetTexte(CTString&) override {}
  const WCHAR* pszGetTexte() override { return u""; }
  int nGetParametreImage() override { return 0; }
  int nGetParamChamp1() override { return 0; }
  void SetAfficheNbPages(BOOL) override {}
  void SetParamChamp1(int) override {}
  void SetPolice(int) override {}
  void SetCadrageHorizontal(int) override {}
  void SetCadrageVertical(int) override {}
  void SetTexte(const WCHAR*) override {}
  void TronqueTexte(int) override {}
  const WCHAR* pszGetTexteAnnexe1() override { return u""; }
  const WCHAR* pszGetTexteAnnexe2() override { return u""; }
  void SetTexteAnnexe1(const WCHAR*) override {}
  void SetTexteAnnexe2(const WCHAR*) override {}
  int nGetOptionChamp1() override { return 0; }
  void SetOptionChamp1(int) override {}
  int nGetOptionChamp2() override { return 0; }
  void SetOptionChamp2(int) override {}
  BOOL bEstActif() override { return 0; }
  CCommunExe* pclGetObjetSource() override { return nullptr; }
  void* pGetInterfaceAction() override { return nullptr; }
  BOOL bGetIndicateurChamp3() override { return 0; }
  int nGetTypeValeur() override { return -1; }
  void SetTypeValeur(int) override {}
  int nGetIndiceDansParent() override { return 0; }
  const WCHAR* pszGetValeurBrute() override { return u""; }
  const WCHAR* pszGetValeurAffichee() override { return u""; }
  int nGetTypeValeur2() override { return 0; }
  void SetTypeValeur2(int) override {}
  int nGetOptionChamp3() override { return 0; }
  void SetOptionChamp3(int) override {}
  int nGetParamChamp2() override { return 0; }
  int nGetOptionTexte() override { return 0; }
  BOOL bATexteFormate() override { return 0; }
  CParamCodeBarre* pclGetParamCodeBarre() override { return nullptr; }
  int nGetNbSignets() override { return 0; }
  INoeudSignet* pclGetSignet(int) override { return nullptr; }
  CXYString<WCHAR>* pGetTexteFormate() override { return nullptr; }
  CXYString<WCHAR>* pGetTexteFormate2() override { return nullptr; }
  double dGetMillieme1() override { return 0.0; }
  double dGetMillieme2() override { return 0.0; }
  int nGetVersion() override { return 10; }
  IAddRefRelease* pclGetContenuRTF() override { return nullptr; }
  void SetContenuRTF(IAddRefRelease*) override {}
  CContenuHTML* pclGetContenuHTML() override { return nullptr; }
  IStyleCadrePRN* pGetStyleCadre() override { return static_cast<IStyleCadrePRN*>(m_pMot); }
  IStyleCadrePRN* pGetStyleCadre2() override { return static_cast<IStyleCadrePRN*>(m_pMot); }
  int nGetOptionCadre() override { return 0; }
  BOOL bEstTransparent() override { return 0; }
  BOOL bGetOptionBloc() override { return 0; }
  BOOL bGetIndicateurChamp6() override { return 0; }
  intptr_t pclGetObjetPredefini() override { return 0; }
  void GetNomCompletSource(CXYString<WCHAR>&) override {}
  int nGetParametreA() override { return 1; }
  int nGetParametreB() override { return 1; }
  BOOL bGetIndicateurChamp7() override { return 0; }

 protected:
  void* m_pMot = nullptr;  // always null in the base: its list and style answers
};
