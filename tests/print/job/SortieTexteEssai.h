// A recording output whose text measures follow simple, exact rules, so that the job's text
// positions can be checked by hand: every character is 2 mm wide (3 mm in font 2), a line is
// 5 mm high (8 mm in font 2), device units are tenths of a millimetre and the margins are 3, 4, 5
// and 6 mm (left, top, right, bottom).
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tests/print/job/SortieEnregistreuse.h"
#include "tests/support/HostFixture.h"

class CSortieTexteEssai : public CSortieEnregistreuse {
 public:
  static constexpr int POLICE_LARGE = 2;

  using CSortieEnregistreuse::CSortieEnregistreuse;

  static double dCaractere(int nPolice) { return nPolice == POLICE_LARGE ? 3.0 : 2.0; }
  static double dLigne(int nPolice) { return nPolice == POLICE_LARGE ? 8.0 : 5.0; }
  static int nLongueur(const WCHAR* psz) { return psz != nullptr ? int(std::char_traits<WCHAR>::length(psz)) : 0; }

  // The text engine: characters advance x, "\n" (alone or in "\r\n") starts the next line, a
  // line that passes the zone height starts the next page.
  int nImprimeTexteMultiligne(CCmd*, const WCHAR* pszTexte, BOOL, double dLargeur, double dHauteur, BOOL, int nPolice,
                              int, double* pdX, double* pdY, int* pnPages, int, int, int, int) override {
    for (const WCHAR* p = pszTexte; p != nullptr && *p; ++p) {
      if (*p == u'\r') continue;
      if (*p == u'\n' || *pdX + dCaractere(nPolice) > dLargeur) {
        *pdX = 0.0;
        *pdY += dLigne(nPolice);
        if (*pdY + dLigne(nPolice) > dHauteur) {
          *pdY = 0.0;
          ++*pnPages;
        }
      }
      if (*p != u'\n') *pdX += dCaractere(nPolice);
    }
    return nLongueur(pszTexte);
  }
  double dMesureLargeurTexte(const WCHAR* pszTexte, int nPolice, int, double) override {
    return nLongueur(pszTexte) * dCaractere(nPolice);
  }
  double dMesureTexteSimple(const WCHAR* pszTexte, int nPolice) override { return dMesureLargeurTexte(pszTexte, nPolice, 0, 0.0); }
  // Height of the text wrapped in the width.
  double dMesureTexteDansLargeur(int nPolice, const WCHAR* pszTexte, BOOL, double dLargeur, double, int, int,
                                 int*) override {
    const int nParLigne = std::max(1, int(dLargeur / dCaractere(nPolice)));
    return dLigne(nPolice) * std::max(1, (nLongueur(pszTexte) + nParLigne - 1) / nParLigne);
  }
  double dMesureTexteZone(int nPolice, const WCHAR* pszTexte, double dLargeur) override {
    m_sDernierTexte = pszTexte != nullptr ? pszTexte : u"";
    return dMesureTexteDansLargeur(nPolice, pszTexte, 1, dLargeur, 0.0, 0, 0, nullptr);
  }
  double dMesureTexteRicheParam(const CContenuHTML* pclContenu, int a, int b, double dLargeur) override;
  // As many characters as whole cells of the rectangle.
  int nNbCaracteresDansRectangle(int nPolice, const WCHAR* pszTexte, double dX1, double dY1, double dX2,
                                 double dY2) override {
    const int nCellules = int((dX2 - dX1) / dCaractere(nPolice)) * int((dY2 - dY1) / dLigne(nPolice));
    return std::min(nCellules, nLongueur(pszTexte));
  }
  double dUniteVersMm(int nUnites, int) override { return nUnites / 10.0; }
  int nMmVersUnite(int, double dMm) override { return int(dMm * 10.0); }
  int nGetMargeGauche() override { return 30; }
  int nGetMargeHaut() override { return 40; }
  int nGetMargeDroite() override { return 50; }
  int nGetMargeBas() override { return 60; }
  // The usable height is 277 mm, or 50 lines of a font.
  double dGetHauteurUtile(int nPolice) override { return nPolice == -1 ? 277.0 : 50.0; }
  double dGetHauteurPage() override { return 297.0; }

  std::u16string m_sDernierTexte;
  std::string m_sDernierContenu;
  int m_nDernierDebut = 0;
  int m_nDerniereFin = 0;
};

#include "outputs/elements/CContenuHTML.h"

inline double CSortieTexteEssai::dMesureTexteRicheParam(const CContenuHTML* pclContenu, int a, int b, double) {
  m_sDernierContenu = pclContenu != nullptr ? pclContenu->pszGetTexteA() : "";
  m_nDernierDebut = a;
  m_nDerniereFin = b;
  return 1.5;
}

// The job on a text output of the type. The worker is not started, so that the recorded
// commands stay in the queue to be read.
template <class TSortie>
class CJobTexteEssai : public ::testing::Test {
 protected:
  void SetUp() override {
    kltest::InstalleServicesHote();
    m_pclJob = new CPrint(0, nullptr);
    m_pclSortie = new TSortie(u"DEF_PRN_ZV7", m_pclJob);
    ASSERT_TRUE(m_pclJob->bAjouteSortie(m_pclSortie, TRUE, TRUE));
    ASSERT_TRUE(m_pclSortie->nCreePolice(CSortieTexteEssai::POLICE_LARGE, 14, 0, 0, 0, 0));
    m_pclJob->SetExecutionAsynchrone(FALSE);
  }
  void TearDown() override { m_pclJob->Release(); }
  // A fresh job for the next case of a table.
  void Recommence() {
    TearDown();
    SetUp();
  }

  CPrint* m_pclJob = nullptr;
  TSortie* m_pclSortie = nullptr;
};
