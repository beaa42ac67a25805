// The parser of a plain text laid out as justified lines in a box given in millimetres.
#pragma once
#include <atomic>
#include <cstdint>

#include "foundation/strings/CTString.h"
#include "outputs/justification/CTailleTexte.h"
#include "outputs/justification/CTextJustifier.h"
#include "outputs/justification/IParseur.h"
#include "outputs/justification/ISortieParseur.h"

class CParseurJustification final : public IParseur {
 public:
  // nDernier -1: up to the end of the text. nCadrage 5 centres the text in the box, 6 puts it at
  // the bottom, anything else at the top. Count 1 at creation.
  CParseurJustification(ISortieParseur* pSortie, LPCWSTR pszTexte, int nPolice, int nCadrage, int nPremier,
                        int nDernier, double dLargeurMm, double dHauteurMm);

  int nReserve0() override { return 0; }
  uint32_t AddRef() override;
  uint32_t Release() override;
  BOOL bAnalyse(UINT_PTR nParam, const STTaille* pTaille) override;
  int nGetNbElements() override { return m_clJustifieur.nGetNbMots(); }
  IElementParseur* pGetElement(int i) override;
  int nPositionEnIndice(UINT_PTR nParam, const STTaille* pTaille) override;
  int nGetHauteurTotale() override { return m_clJustifieur.nGetHauteurTotale(); }
  BOOL bRectanglesPlage(UINT_PTR nParam1, UINT_PTR nParam2, const STPlageTexte* pPlage,
                        CTTableau<RECT>* pRectangles) override;
  void vReserve9() override {}
  int nGetHauteurPremiereLigne() override { return m_clJustifieur.__nHauteurLigne(0); }
  void vReleaseTexte(CXYString<WCHAR>* pTexte) override;
  BOOL bAnalyseDefaut(UINT_PTR nParam, const STTaille* pTaille) override { return bAnalyse(nParam, pTaille); }
  IParseur* pCreeSousParseur(int nPremier, int nDernier) override;
  int nReserve14() override { return 0; }

  // Millimetres to 96-dpi pixels: through whole micrometres, more than half a pixel rounds up.
  static int32_t nMmVersPixels(double dMm);

 private:
  ~CParseurJustification() = default;  // through Release

  CTString m_sTexte;
  int32_t m_nPolice;
  CTextJustifier m_clJustifieur;
  CTailleTexte m_clTaille;
  int32_t m_nPremier;
  int32_t m_nDernier;
  ISortieParseur* m_pSortie;  // not owned
  int32_t m_nCadrage;
  int32_t m_nHauteurBoite = 0;  // pixels, from the last layout
  double m_dLargeurMm;
  double m_dHauteurMm;
  // The elements' font, asked of the output on the first element request.
  LOGFONTW m_lfElements{};
  int32_t m_nResolutionElements = -1;
  int32_t m_bPoliceInterrogee = 0;
  std::atomic<uint32_t> m_nCompteur{1};

  friend class CElementParseurJustificationTexte;
};
