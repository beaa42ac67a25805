// A report printer's run through a recording print interface: the margins the output has, the
// word the code reads while the start process runs, and the report's host context given back
// once at the end of the print.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/report/printing/ImprimeEtatPageFixture.h"
#include "tests/support/CVMNeutre.h"

namespace {

using klpage::ImprimeEtatPageTest;
using klpage::Lignes;

class ImprimeEtatDeroulementTest : public ImprimeEtatPageTest {};

// The first report of a run lays out within the output's effective margins; a report whose page
// size is fixed takes the margins but keeps its blocks as they are.
TEST_F(ImprimeEtatDeroulementTest, TheFirstReportTakesTheOutputsMarginsAndStretchesUnlessItsPageIsFixed) {
  m_clImp.SetResultat("bGetMarges", 1);
  m_clImp.SetMarges(20.0, 6.0, 20.0, 4.0);
  for (const bool bFixe : {false, true}) {
    SCOPED_TRACE(bFixe ? "fixed page size" : "page size free");
    m_pclEtat->dLargeurPage = 210.0;
    m_pclEtat->dHauteurPage = 297.0;
    m_pclEtat->dMargeGauche = m_pclEtat->dMargeDroite = 10.0;
    m_pclEtat->dMargeHaut = m_pclEtat->dMargeBas = 10.0;
    m_pclEtat->bTaillePageFixe = bFixe;
    m_pclEtat->bGeometrieFigee = false;
    m_pclCorps->SetRect({0.0, 10.0, 0.0, 190.0});
    // a driver of its own: margins are read only before the run's first report
    CBigImpression clDriver(&m_clComposante, &m_clImp);
    auto* pclImprimeur = new CImprimeFiche(&clDriver, &m_clComposante, m_pclEtat, &m_clImp, nullptr, nullptr);
    clDriver.AjouteImprimeur(pclImprimeur);
    pclImprimeur->bImprime(FALSE);
    EXPECT_EQ(m_pclEtat->dMargeGauche, 20.0);
    EXPECT_EQ(m_pclEtat->dMargeHaut, 6.0);
    EXPECT_EQ(m_pclEtat->dMargeDroite, 20.0);
    EXPECT_EQ(m_pclEtat->dMargeBas, 4.0);
    EXPECT_EQ(m_pclCorps->rectGet().dDroite, bFixe ? 190.0 : 170.0) << "the body spans the new usable width";
  }
}

// The code can tell it runs in the start process, and only there.
TEST_F(ImprimeEtatDeroulementTest, TheProcessRunningWordIsSetOnlyWhileTheStartProcessRuns) {
  std::map<uint32_t, int32_t> tabVu;
  m_pclEtat->SetIdCodeValeur(1);
  m_clVM.m_fn = [&](uint64_t nId, uint32_t nTraitement) {
    if (nId == 1) tabVu[nTraitement] = m_pclEtat->nTraitementDebutEnCours;
  };
  m_pclImprimeur->bImprime(FALSE);
  EXPECT_EQ(tabVu, (std::map<uint32_t, int32_t>{{0x50000u, 1}, {0x50002u, 0}}));
  EXPECT_EQ(m_pclEtat->nTraitementDebutEnCours, 0);
}

// Notes how its holds are given back and when its owner object is cleared.
class CVMTenue final : public kltest::CVMNeutre {
 public:
  int nAcquiert() override { return ++m_nTenues; }
  int nLibere() override {
    m_tab.push_back("libere");
    return --m_nTenues;
  }
  BOOL bATraitement(uint64_t, uint32_t, void*) override { return FALSE; }
  void SetValeurRetour(void*) override {}
  BOOL bExecuteCode(uint64_t, uint32_t, void*, void*, uintptr_t) override { return TRUE; }
  void SetObjetAttache(void* p) override { m_tab.push_back(p == nullptr ? "detache" : "attache"); }
  int m_nTenues = 1;
  Lignes m_tab;
};

// The end of a print gives the report's context back once, detached first, whichever of the
// releases comes first; a context the report was only lent is forgotten, not given back.
TEST_F(ImprimeEtatDeroulementTest, TheEndOfThePrintGivesTheReportsContextBackOnce) {
  struct STCas {
    const char* pszNom;
    bool bPropre;
    bool bLibereAvant;
    Lignes tabAttendu;
  };
  const STCas tabCas[] = {
      {"held", true, false, {"detache", "libere"}},
      {"held, print state released first", true, true, {"detache", "libere"}},
      {"lent", false, false, {}},
  };
  for (const STCas& c : tabCas) {
    SCOPED_TRACE(c.pszNom);
    CVMTenue clVM;
    if (c.bPropre)
      m_pclEtat->SetVMPropre(&clVM);
    else
      m_pclEtat->SetVM(&clVM);
    auto* pclImprimeur = new CImprimeFiche(m_pclDriver, &m_clComposante, m_pclEtat, &m_clImp, nullptr, nullptr);
    if (c.bLibereAvant) pclImprimeur->LibereImpression();
    pclImprimeur->TermineImpression();
    EXPECT_EQ(m_pclEtat->pclGetVM(), nullptr);
    delete pclImprimeur;
    EXPECT_EQ(clVM.m_tab, c.tabAttendu) << "nothing more when the printer goes";
    EXPECT_EQ(clVM.m_nTenues, c.bPropre ? 0 : 1);
  }
  m_pclEtat->SetVM(&m_clVM);
}

}  // namespace
