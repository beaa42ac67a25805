// Code the host runs for a report object's process, during a report run through the loaded
// library: it reaches the library's report manager, which finds the run of the code that calls
// (its page, its stop) through the report component the host keeps for the session.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "outputs/elements/IManagerEtatExe.h"
#include "report/model/objects/CObjetAPCodeETA.h"
#include "report/model/objects/IContexteExecutionEtat.h"
#include "tests/support/DossierEssai.h"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t ID_CODE_CORPS = 0x4242;
constexpr int NB_VENTES = 400;

// The ledger whose body line has code of the host's for its "before print" process.
bool bEcritGrandLivreAvecCode(const fs::path& cheDossier) {
  def::Etat e = def::EtatGrandLivre();
  for (def::Bloc& b : e.blocs)
    if (b.element.nom == u"Body") b.element.idCode = ID_CODE_CORPS;
  const std::vector<uint8_t> octets = def::OctetsCompresses(e);
  std::ofstream f(kldemo::sFichierGrandLivre(cheDossier.string()), std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(octets.data()), std::streamsize(octets.size()));
  return !octets.empty() && static_cast<bool>(f.flush());
}

class TraitementEtatE2E : public kltest::DossierEssaiTest {
 protected:
  TraitementEtatE2E() : DossierEssaiTest("klprint-process-") {}
  void SetUp() override {
    DossierEssaiTest::SetUp();
    m_sBase = (m_cheDossier / "sales.db").string();
    m_sPdf = (m_cheDossier / "ledger.pdf").string();
    std::string sErreur;
    ASSERT_TRUE(VENTES_bEcritBase(m_sBase, NB_VENTES, &sErreur)) << sErreur;
    ASSERT_TRUE(bEcritGrandLivreAvecCode(m_cheDossier));
  }

  // One body line's process as the code saw it.
  struct STVu {
    int nPage;
    uint32_t nTraitement;
  };

  // Prints the ledger; the body line's process asks the manager for the page and, at line
  // nArret (0: never), stops the run.
  void Imprime(size_t nArret, std::vector<STVu>& tabVus, int& nPageApres, uint32_t& nTraitementApres) {
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    auto* pclManager = static_cast<IManagerEtatExe*>(
        clSession.clHote().clPrincipal().pclGetProxyModule(90, 21, 8, 1, u"ManagerEtatExe", 9, nullptr));
    ASSERT_NE(pclManager, nullptr);
    clSession.clAppels().EnregistreTraitement(ID_CODE_CORPS, eTRAIT_AVANTIMPRESSION, [&](klvm::CAppelVM& clAppel) {
      IContexteExecutionEtat* pclContexte = IContexteExecutionEtat::pclDeObjetHote(
          clAppel.pclGetObjet(IContexteExecutionEtat::GENRE_COMPOSANTE_ETAT));
      tabVus.push_back({pclManager->nGetNumeroPage(), pclContexte ? pclContexte->nGetTraitementCourant() : 0});
      if (tabVus.size() == nArret) pclManager->ArreteImpressionAppelante();
      return TRUE;
    });
    std::string sErreur;
    ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, m_cheDossier.string(), m_sBase, m_sPdf, &sErreur)) << sErreur;
    nPageApres = pclManager->nGetNumeroPage();
    auto* pclContexte = IContexteExecutionEtat::pclDeObjetHote(
        static_cast<void*>(clSession.clAppels().pclGetComposante(kldemo::MODULE_ETAT)));
    ASSERT_NE(pclContexte, nullptr);
    nTraitementApres = pclContexte->nGetTraitementCourant();
  }

  std::string m_sBase, m_sPdf;
};

TEST_F(TraitementEtatE2E, TheProcessFindsItsRunPageByPage) {
  std::vector<STVu> tabVus;
  int nPageApres = -1;
  uint32_t nTraitementApres = 0;
  ASSERT_NO_FATAL_FAILURE(Imprime(0, tabVus, nPageApres, nTraitementApres));
  ASSERT_EQ(tabVus.size(), size_t(NB_VENTES)) << "one process per body line";
  EXPECT_EQ(tabVus.front().nPage, 1);
  for (size_t i = 1; i < tabVus.size(); ++i) ASSERT_GE(tabVus[i].nPage, tabVus[i - 1].nPage) << "line " << i;
  EXPECT_GT(tabVus.back().nPage, 1) << "the lines span several pages";
  for (const STVu& st : tabVus) ASSERT_EQ(st.nTraitement, uint32_t(eTRAIT_AVANTIMPRESSION));
  // after the run: no run to answer for, and no process running
  EXPECT_EQ(nPageApres, 0);
  EXPECT_EQ(nTraitementApres, uint32_t(-1));
  EXPECT_TRUE(fs::exists(m_sPdf));
}

TEST_F(TraitementEtatE2E, StopFromTheProcessEndsTheRun) {
  std::vector<STVu> tabVus;
  int nPageApres = -1;
  uint32_t nTraitementApres = 0;
  constexpr size_t nArret = 5;
  ASSERT_NO_FATAL_FAILURE(Imprime(nArret, tabVus, nPageApres, nTraitementApres));
  EXPECT_EQ(tabVus.size(), nArret) << "no line is printed after the stop";
  EXPECT_EQ(nPageApres, 0);
  EXPECT_EQ(nTraitementApres, uint32_t(-1));
}

}  // namespace
