// A report run as a host program runs it, over the ledger's SQLite data file and through the
// loaded library: the margins the host's code set before the report, and what the report's
// end process hands back as the report function's result.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "platform/vm/lib/code/CMoteurCode.h"
#include "report/model/objects/CObjetAPCodeETA.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/support/DossierEssai.h"

namespace {

namespace fs = std::filesystem;
using klgrandlivre::Cite;
using klgrandlivre::Lance;

constexpr uint32_t FONCTION_MARGES = 18, FONCTION_MASQUE_OPTIONS = 54;
constexpr uint64_t ID_ETAT = 0x7101, ID_CORPS = 0x7102, ID_SUITE = 0x7103;
constexpr uint16_t eBLOC_5 = 5;  // a block printed by name

class ExecutionEtatE2E : public kltest::DossierEssaiTest {
 protected:
  ExecutionEtatE2E() : DossierEssaiTest("klprint-execution-") {}
  void SetUp() override {
    DossierEssaiTest::SetUp();
    m_sBase = (m_cheDossier / "sales.db").string();
    m_sPdf = (m_cheDossier / "ledger.pdf").string();
    std::string sErreur;
    ASSERT_TRUE(VENTES_bEcritBase(m_sBase, 120, &sErreur)) << sErreur;
  }

  // Prints the definition after fnAvant ran on the session (the host's calls before the report);
  // the report function's answer goes to *pstResultat when asked.
  bool bImprime(const def::Etat& e, const std::function<void(kldemo::CSession&)>& fnAvant, std::string& sErreur,
                klvm::STResultatAppel* pstResultat = nullptr) {
    if (!kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur, e)) return false;
    kldemo::CSession clSession;
    if (!clSession.bPrete()) {
      sErreur = clSession.sGetErreur();
      return false;
    }
    clSession.clHote().SetBaseDonnees(m_sBase);
    clSession.clAppels().clMagasin().SetDossier(m_cheDossier.string());
    if (!clSession.bOuvreComposante(kldemo::MODULE_ETAT)) return sErreur = "no report component", false;
    klvm::STResultatAppel r = clSession.clAppels().Appelle(kldemo::MODULE_IMPRESSION, kldemo::FONCTION_DESTINATION, 2,
                                                           {kldemo::DESTINATION_PDF, kldemo::U16(m_sPdf)});
    if (!r.bAppele) return sErreur = "the destination: " + r.sRefus, false;
    if (fnAvant) fnAvant(clSession);
    r = clSession.clAppels().Appelle(kldemo::MODULE_ETAT, kldemo::FONCTION_IMPRIME_ETAT, 0, {std::u16string(e.nom)});
    if (!r.bAppele) return sErreur = "the report: " + r.sRefus, false;
    if (pstResultat != nullptr) *pstResultat = r;
    const CXError* pclErreur = clSession.clAppels().pclGetComposante(kldemo::MODULE_ETAT)->pclGetErreur();
    if (pclErreur != nullptr && pclErreur->nGetIdErreur() != 0) {
      sErreur = "error " + std::to_string(pclErreur->nGetIdErreur()) + ": ";
      for (const WCHAR* psz = pclErreur->pszGetMessage(); psz != nullptr && *psz != 0; ++psz)
        sErreur += *psz < 0x80 ? char(*psz) : '?';
      return false;
    }
    return true;
  }

  std::string m_sBase, m_sPdf;
};

// Margins the host's code set before the report become the report's own, as its code reads
// them (left, top, right, bottom): the body's before-print process shows them in every row.
TEST_F(ExecutionEtatE2E, TheReportTakesTheMarginsTheHostSet) {
  def::Etat e = def::EtatGrandLivre();
  for (def::Bloc& b : e.blocs)
    if (b.element.nom == u"Body") b.element.idCode = ID_CORPS;
  const std::string sEtat = klgrandlivre::Utf8(e.nom.c_str());
  std::string sErreur;
  ASSERT_TRUE(bImprime(e,
                       [&](kldemo::CSession& cl) {
                         cl.clAppels().clCode().EnregistreTraitement(
                             ID_CORPS, eTRAIT_AVANTIMPRESSION,
                             "local function m(n) return string.format('%g', Propriete('" + sEtat + "', n)) end\n"
                             "Customer = m(29) .. '/' .. m(27) .. '/' .. m(30) .. '/' .. m(28)");
                         // top, bottom, left, right
                         const klvm::STResultatAppel r = cl.clAppels().Appelle(kldemo::MODULE_IMPRESSION,
                                                                               FONCTION_MARGES, 0, {30.0, 25.0, 45.0, 40.0});
                         ASSERT_TRUE(r.bAppele) << r.sRefus;
                       },
                       sErreur))
      << sErreur;
  const klgrandlivre::STSortie st = Lance("pdftotext -f 1 -l 1 " + Cite(m_sPdf) + " -");
  ASSERT_EQ(st.nCode, 0) << st.sTexte;
  EXPECT_NE(st.sTexte.find("45/30/40/25"), std::string::npos) << st.sTexte;
}

size_t nOccurrences(const std::string& sTexte, const std::string& sMot) {
  size_t n = 0;
  for (size_t i = sTexte.find(sMot); i != std::string::npos; i = sTexte.find(sMot, i + 1)) ++n;
  return n;
}

// A report of fixed page size with word 11 prints each record over its blocks in turn: the body,
// then the block after it, whose code reads the number of the block being printed.
TEST_F(ExecutionEtatE2E, AFixedPageReportWithWord11PrintsEachRecordOverItsBlocks) {
  def::Etat e = def::EtatGrandLivre();
  const auto itCorps =
      std::find_if(e.blocs.begin(), e.blocs.end(), [](const def::Bloc& b) { return b.element.nom == u"Body"; });
  ASSERT_NE(itCorps, e.blocs.end());
  def::Bloc clSuite = *itCorps;
  clSuite.element.nom = u"Next";
  clSuite.element.idCode = ID_SUITE;
  // the customer's text field, unbound: what the code writes in it
  clSuite.champs = {clSuite.champs[1]};
  clSuite.champs[0].element.nom = u"Position";
  clSuite.champs[0].element.liaison.clear();
  e.blocs = {*itCorps, clSuite};
  e.taillePageFixe = 1;
  const std::string sEtat = klgrandlivre::Utf8(e.nom.c_str());
  std::map<uint32_t, std::string> tabTextes;
  for (const uint32_t nMot11 : {0u, 1u}) {
    e.mot11 = nMot11;
    std::string sErreur;
    ASSERT_TRUE(bImprime(e,
                         [&](kldemo::CSession& cl) {
                           cl.clAppels().clCode().EnregistreTraitement(
                               ID_SUITE, eTRAIT_AVANTIMPRESSION, "Position = 'block ' .. Propriete('" + sEtat + "', 80)");
                         },
                         sErreur))
        << sErreur;
    const klgrandlivre::STSortie st = Lance("pdftotext " + Cite(m_sPdf) + " -");
    ASSERT_EQ(st.nCode, 0) << st.sTexte;
    tabTextes[nMot11] = st.sTexte;
  }
  EXPECT_EQ(nOccurrences(tabTextes[0], "block"), 0u) << "the body alone";
  const size_t nLignes = nOccurrences(tabTextes[1], "2026-");  // every record's date
  EXPECT_EQ(nLignes, nOccurrences(tabTextes[0], "2026-"));
  EXPECT_GT(nLignes, 50u);
  EXPECT_EQ(nOccurrences(tabTextes[1], "block 2"), nLignes) << tabTextes[1].substr(0, 600);
}

int nPagesPdf(const std::string& sPdf) {
  const klgrandlivre::STSortie st = Lance("pdfinfo " + Cite(sPdf));
  const size_t n = st.sTexte.find("Pages:");
  return st.nCode == 0 && n != std::string::npos ? std::stoi(st.sTexte.substr(n + 6)) : -1;
}

// The last page the host's code gave the print job ends the ledger there: its records stop once
// that page is full, and the document is written whole up to it.
TEST_F(ExecutionEtatE2E, TheLastPageTheHostGaveEndsThePrintThere) {
  const def::Etat e = def::EtatGrandLivre();
  std::string sErreur;
  ASSERT_TRUE(bImprime(e, nullptr, sErreur)) << sErreur;
  ASSERT_GT(nPagesPdf(m_sPdf), 2) << "the whole ledger is longer";
  ASSERT_TRUE(bImprime(e,
                       [&](kldemo::CSession& cl) {
                         const klvm::STResultatAppel r = cl.clAppels().Appelle(
                             kldemo::MODULE_IMPRESSION, FONCTION_MASQUE_OPTIONS, 1, {int32_t(0x1FFFF), int32_t(2)});
                         ASSERT_TRUE(r.bAppele) << r.sRefus;
                       },
                       sErreur))
      << sErreur;
  EXPECT_EQ(nPagesPdf(m_sPdf), 2);
  const klgrandlivre::STSortie st = Lance("qpdf --check " + Cite(m_sPdf));
  EXPECT_EQ(st.nCode, 0) << st.sTexte;
  const std::string sPage2 = Lance("pdftotext -f 2 -l 2 " + Cite(m_sPdf) + " -").sTexte;
  EXPECT_NE(sPage2.find("Page 2 of 2"), std::string::npos) << sPage2;
}

// What the report's end process returns is what the report function answers; without an end
// process it answers nothing.
TEST_F(ExecutionEtatE2E, TheReportFunctionAnswersWhatTheEndProcessReturned) {
  def::Etat e = def::EtatGrandLivre();
  e.idCode = ID_ETAT;
  for (const bool bAvecFin : {true, false}) {
    SCOPED_TRACE(bAvecFin ? "with an end process" : "without");
    std::string sErreur;
    klvm::STResultatAppel r;
    ASSERT_TRUE(bImprime(e,
                         [&](kldemo::CSession& cl) {
                           if (bAvecFin)
                             cl.clAppels().clCode().EnregistreTraitement(ID_ETAT, eTRAIT_FINIMPRESSION,
                                                                          "return 6 * 7");
                         },
                         sErreur, &r))
        << sErreur;
    // an empty value reaches the host as none
    ASSERT_EQ(r.tabResultats.size(), bAvecFin ? 1u : 0u);
    if (bAvecFin) { EXPECT_EQ(r.tabResultats[0].xValeur, klvm::CValeurVM(int32_t(42))); }
    EXPECT_TRUE(fs::exists(m_sPdf));
  }
}

// The report's code calls the report functions as the host's code does: the body's after-print
// process prints the block "Note" by name (report function 4) after each record of a large
// quantity; a call the host refuses fails the process with the host's words.
TEST_F(ExecutionEtatE2E, TheReportsCodeCallsTheReportFunctions) {
  def::Etat e = def::EtatGrandLivre();
  def::Bloc clNote;
  for (def::Bloc& b : e.blocs) {
    if (b.element.nom == u"Body") b.element.idCode = ID_CORPS;
    if (b.element.nom == u"PageTop") clNote = b;
  }
  clNote.element.nom = u"Note";
  clNote.element.type = eBLOC_5;
  clNote.element.rect = {0, 6, 0, 190};
  clNote.champs.resize(1);
  clNote.champs[0].element.nom = u"NoteText";
  clNote.champs[0].element.rect = {0, 5, 0, 190};
  clNote.champs[0].texte = u"Checked by code";
  e.blocs.push_back(clNote);
  std::vector<STVente> tabVentes;
  std::string sErreur;
  ASSERT_TRUE(VENTES_bLitBase(m_sBase, tabVentes, &sErreur)) << sErreur;
  const auto nGrandes = std::count_if(tabVentes.begin(), tabVentes.end(), [](const STVente& st) { return st.nQuantite >= 9; });
  ASSERT_GT(nGrandes, 3);
  ASSERT_LT(nGrandes, std::ptrdiff_t(tabVentes.size()));
  ASSERT_TRUE(bImprime(e,
                       [&](kldemo::CSession& cl) {
                         cl.clAppels().clCode().EnregistreTraitement(
                             ID_CORPS, eTRAIT_APRESIMPRESSION, "if Qty >= 9 then AppelleFonction(21, 4, 0, 'Note') end");
                       },
                       sErreur))
      << sErreur;
  const klgrandlivre::STSortie st = Lance("pdftotext " + Cite(m_sPdf) + " -");
  ASSERT_EQ(st.nCode, 0) << st.sTexte;
  std::ptrdiff_t n = 0;
  for (size_t i = st.sTexte.find("Checked by code"); i != std::string::npos; i = st.sTexte.find("Checked by code", i + 1)) ++n;
  EXPECT_EQ(n, nGrandes);

  // a syntax the module does not have
  fs::remove(m_sPdf);
  EXPECT_FALSE(bImprime(e,
                        [&](kldemo::CSession& cl) {
                          cl.clAppels().clCode().EnregistreTraitement(ID_CORPS, eTRAIT_APRESIMPRESSION,
                                                                       "AppelleFonction(21, 4, 7, 'Note')");
                        },
                        sErreur));
  EXPECT_NE(sErreur.find("function 21.4: module 21 has no function 4 with a syntax 7"), std::string::npos) << sErreur;
  EXPECT_FALSE(fs::exists(m_sPdf));
}

}  // namespace
