// Report code that would hang the host, reach the components as the session closes, or change
// the next print, run in a real print through the loaded library: each print fails with the
// host's error (or, for what only touches its own run, prints), leaves nothing under the
// destination's name when it fails, and the next print of the same session prints as if the
// code had never run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "platform/vm/lib/code/CMoteurCode.h"
#include "report/model/objects/CObjetAPCodeETA.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/support/DossierEssai.h"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t ID_ETAT = 0x7101, ID_CORPS = 0x7102;
constexpr int NB_VENTES = 60;
// What the body's code of the next print does with each line.
constexpr const char* kCodeCorps = "Customer = string.upper(SALES.Customer) .. '-' .. tostring(Qty)";

class CodeBorneE2E : public kltest::DossierEssaiTest {
 protected:
  CodeBorneE2E() : DossierEssaiTest("klprint-code-bound-") {}
  void SetUp() override {
    DossierEssaiTest::SetUp();
    m_sBase = (m_cheDossier / "sales.db").string();
    m_sPdf = (m_cheDossier / "ledger.pdf").string();
    std::string sErreur;
    ASSERT_TRUE(VENTES_bEcritBase(m_sBase, NB_VENTES, &sErreur)) << sErreur;
    ASSERT_TRUE(VENTES_bLitBase(m_sBase, m_tabVentes, &sErreur)) << sErreur;
    def::Etat e = def::EtatGrandLivre();
    e.idCode = ID_ETAT;
    for (def::Bloc& b : e.blocs)
      if (b.element.nom == u"Body") b.element.idCode = ID_CORPS;
    ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur, e)) << sErreur;
  }

  bool bImprime(kldemo::CSession& clSession, std::string& sErreur) {
    return kldemo::bImprimeGrandLivre(clSession, m_cheDossier.string(), m_sBase, m_sPdf, &sErreur);
  }

  std::string m_sBase, m_sPdf;
  std::vector<STVente> m_tabVentes;  // in key order
};

TEST_F(CodeBorneE2E, BoundlessOrLingeringCodeFailsThePrintAndLeavesTheNextOneAlone) {
  struct STCas {
    const char* pszCas;
    const char* pszCode;     // the report's start-of-print process
    const char* pszMessage;  // what the error says; null: the print succeeds
  };
  const STCas atab[] = {
      {"a looping error handler", "xpcall(error, function() while true do end end)", "budget of"},
      {"a long loop inside one library call", "string.find(string.rep('a', 100000), '.-.-.-.-.-b')", "budget of"},
      {"a looping finalizer", "setmetatable({}, {__gc = function() while true do end end})", "finalizer"},
      {"a finalizer calling the components as the session closes",
       "setmetatable({}, {__gc = function() AppelleFonction(21, 1, 0, 'SalesLedger') end})", "finalizer"},
      {"a finalizer left for the next print", "setmetatable({}, {__gc = function() Customer = 'hacked' end})",
       "finalizer"},
      {"the strings' library changed", "getmetatable('').__index.upper = function() return 'hacked' end",
       "index a boolean"},
      {"the environment changed", "rawset(_ENV, 'tostring', function() return 'hacked' end)", nullptr},
  };
  std::vector<STVente> tabAttendues = m_tabVentes;
  for (STVente& st : tabAttendues) {
    std::transform(st.sClient.begin(), st.sClient.end(), st.sClient.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    st.sClient += "-" + std::to_string(st.nQuantite);
  }
  for (const STCas& c : atab) {
    SCOPED_TRACE(c.pszCas);
    fs::remove(m_sPdf);
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    klvm::CMoteurCode& clCode = clSession.clAppels().clCode();
    clCode.EnregistreTraitement(ID_ETAT, eTRAIT_DEBUTIMPRESSION, c.pszCode);
    std::string sErreur;
    const bool bImprime1 = bImprime(clSession, sErreur);
    if (c.pszMessage == nullptr) {
      EXPECT_TRUE(bImprime1) << sErreur;
    } else {
      EXPECT_FALSE(bImprime1);
      EXPECT_NE(sErreur.find("error " + std::to_string(klvm::CMoteurCode::ERREUR_CODE)), std::string::npos) << sErreur;
      EXPECT_NE(sErreur.find(c.pszMessage), std::string::npos) << sErreur;
      EXPECT_FALSE(fs::exists(m_sPdf)) << "a failed print leaves no document";
    }
    // the next print of the session, whose code uses what the first one went for; the component
    // keeps its last error until another, so that only this print's can be read after it
    fs::remove(m_sPdf);
    clSession.clAppels().pclGetComposante(kldemo::MODULE_ETAT)->pclGetErreur()->Reinitialise();
    clCode.EnregistreTraitement(ID_ETAT, eTRAIT_DEBUTIMPRESSION, "return nil");
    clCode.EnregistreTraitement(ID_CORPS, eTRAIT_AVANTIMPRESSION, kCodeCorps);
    ASSERT_TRUE(bImprime(clSession, sErreur)) << sErreur;
    klgrandlivre::VerifieGrandLivreVentes(m_sPdf, tabAttendues);
  }
}

}  // namespace
