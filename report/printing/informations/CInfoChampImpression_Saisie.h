// The print information of an input field: what the host needs to render it as an input area
// of the page (its text limited to the field's length, its font registered in the run, its
// colours) and the box it paints as content.
#pragma once
#include "foundation/strings/CTString.h"
#include "platform/win/WinGdi.h"
#include "report/printing/informations/CInfoChampImpression_BaseChamp.h"

class IInfoLangueHote;

class CInfoChampImpression_Saisie final : public CInfoChampImpression_BaseChamp, public IInfoChampImpression_Saisie {
 public:
  static constexpr int TYPE = 28;

  CInfoChampImpression_Saisie(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs);
  // The field is shared with a reference of the copy's own.
  CInfoChampImpression_Saisie(const CInfoChampImpression_Saisie& clAutre);

  int nGetTypeChamp() override { return TYPE; }
  IInfoChampImpression_Saisie* pclGetSaisie() override { return this; }
  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override;
  // A text longer than the field's maximum length (kept when the information was made) is cut.
  void SetValeur(const CAny& clValeur) override;
  void GetTailleContenu(int32_t anRect[4]) override;
  // The input part: the background colour and the font id.
  COLORREF nGetAttribut7() override { return m_nCouleurFond; }
  int nGetAttribut17() override { return m_nIdPolice; }

  // --- what the host reads to render the input area -------------------------------------------------
  static constexpr COLORREF COULEUR_BORDURE = 0x00C0C0C0;
  int nGetVersion() { return 1; }
  // The field's value type when it masks: 1 numeric, 2 date, 3 time; 0 for no mask.
  int nGetTypeMasque() const;
  const WCHAR* pszGetMasque() const { return m_sMasque.pszGetTexte(); }
  const WCHAR* pszGetTexteCourant() const { return m_sTexteCourant.pszGetTexte(); }
  // The printed value as text; the empty text when it has none.
  const WCHAR* pszGetValeurTexte();
  // The field's horizontal alignment when it is 1, 2 or 3, else 1.
  int nGetCadrage() const;
  COLORREF nGetCouleurPolice() const { return m_nCouleurPolice; }
  COLORREF nGetCouleurFondSaisie() const { return m_nCouleurFond; }
  // The field's font now, and the one kept when the information was made.
  void GetPoliceChamp(LOGFONTW* pstSortie) const;
  void GetPolice(LOGFONTW* pstSortie) const { *pstSortie = m_stPolice; }
  const LOGFONTW& lfGetPolice() const { return m_stPolice; }
  // The field's text colour, as its colour property reads it.
  COLORREF nGetCouleurTexte() const;
  // The field frame's background; 0xFFFFFFFF when it has none.
  COLORREF GetCouleurFond() const;
  int nGetPropriete8() const;
  // The value through the field's numeric, date or time mask (a numeric mask in the language of
  // the report's code); the value as text without a mask.
  const WCHAR* pszGetTexteAffiche();
  COLORREF nGetCouleurBordure() const { return COULEUR_BORDURE; }
  const WCHAR* pszGetNomChamp() const;
  void SetTexte(const WCHAR* pszTexte);
  int nGetIdPolice() const { return m_nIdPolice; }
  // The field's maximum length as it is now (the cut uses the one kept at construction).
  int nGetLongueurMax() const;
  // Whether the input area is outlined: the field's frame shows a side.
  BOOL bBordure() const;

 protected:
  void DessineContenu(ISurfaceHote* pclSurface, const RECT& rc) override;
  BOOL bAContenu() override { return 1; }

 private:
  ~CInfoChampImpression_Saisie() override;

  CChampExe* m_pclChamp = nullptr;       // one reference
  IInfoLangueHote* m_pclLangue = nullptr;  // one reference
  CTString m_sMasque;
  CTString m_sTexteAffiche;
  CTString m_sValeurTexte;
  int32_t m_nLongueurMax = 0;
  CTString m_sTexteCourant;
  COLORREF m_nCouleurPolice = 0;
  COLORREF m_nCouleurFond = 0;
  LOGFONTW m_stPolice{};
  int32_t m_nIdPolice = 0;
  BOOL m_bOptionTexte = 0;
  // the content's offsets in thousandths of a millimetre
  int32_t m_nDecalageX = 0;
  int32_t m_nDecalageY = 0;
};
