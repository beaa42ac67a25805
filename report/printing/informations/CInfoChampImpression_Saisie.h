// The print information of an input field: what the host needs to render it as an input area
// of the page (its text limited to the field's length, its font registered in the run, its
// colours) and the box it paints as content.
#pragma once
#include "foundation/strings/CTString.h"
#include "platform/win/WinGdi.h"
#include "report/printing/informations/CInfoChampImpression_BaseChamp.h"

class CInfoChampImpression_Saisie final : public CInfoChampImpression_BaseChamp, public IInfoChampImpression_Saisie {
 public:
  static constexpr int TYPE = 28;

  CInfoChampImpression_Saisie(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs);
  CInfoChampImpression_Saisie(const CInfoChampImpression_Saisie& clAutre) = default;

  int nGetTypeChamp() override { return TYPE; }
  IInfoChampImpression_Saisie* pclGetSaisie() override { return this; }
  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override;
  // A text longer than the field's maximum length (kept when the information was made) is cut.
  void SetValeur(const CAny& clValeur) override;
  void GetTailleContenu(int32_t anRect[4]) override;
  // The input part: the background colour and the font id.
  COLORREF nGetAttribut7() override { return m_nCouleurFond; }
  int nGetAttribut17() override { return m_nIdPolice; }

  const WCHAR* pszGetTexteCourant() const { return m_sTexteCourant.pszGetTexte(); }
  COLORREF nGetCouleurPolice() const { return m_nCouleurPolice; }
  const LOGFONTW& lfGetPolice() const { return m_stPolice; }

 protected:
  void DessineContenu(ISurfaceHote* pclSurface, const RECT& rc) override;
  BOOL bAContenu() override { return 1; }

 private:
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
