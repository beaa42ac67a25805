// The printable element of a PDF signature field: a field of its own type that also carries a
// printed text, a font, alignments, a formatted text and an HTML content.
#pragma once
#include "outputs/elements/CContenuHTML.h"
#include "outputs/elements/CPrnElement_InfoChampImpression.h"

class CPrnElement_InfoChampImpression_Signature : public CPrnElement_InfoChampImpression {
 public:
  explicit CPrnElement_InfoChampImpression_Signature(IInfoChampImpression* pclInfo)
      : CPrnElement_InfoChampImpression(pclInfo) {}
  ~CPrnElement_InfoChampImpression_Signature() override = default;

  BOOL bEstChamp() override { return 1; }
  uint16_t nGetType() override { return eCHAMP_SIGNATURE; }
  int nGetPolice() override { return m_nPolice; }
  void SetPolice(int n) override { m_nPolice = n; }
  int nGetCadrageHorizontal() override { return m_nCadrageH; }
  void SetCadrageHorizontal(int n) override { m_nCadrageH = n; }
  int nGetCadrageVertical() override { return m_nCadrageV; }
  void SetCadrageVertical(int n) override { m_nCadrageV = n; }
  void GetTexte(CTString& clTexte) override { clTexte = m_sTexte; }
  const WCHAR* pszGetTexte() override { return m_sTexte.pszGetTexte(); }
  void SetTexte(const WCHAR* pszTexte) override { m_sTexte.Set(pszTexte); }
  CXYString<WCHAR>* pGetTexteFormate() override { return &m_sTexteFormate; }
  CContenuHTML* pclGetContenuHTML() override { return &m_clContenuHTML; }

 private:
  CXYString<WCHAR> m_sTexteFormate;
  CContenuHTML m_clContenuHTML;
  CTString m_sTexte;
  int m_nPolice = 0;
  int m_nCadrageH = 0;
  int m_nCadrageV = 0;
};
