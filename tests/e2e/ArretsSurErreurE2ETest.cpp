// Reports that must stop, printed by number through the loaded library and the stand-in host to
// a destination that already holds a file: a planning over centuries, composites nested in
// composites, report code that fails in the initialisation or in the read process of a text-file
// report. Each print answers an error id that reaches the caller; the earlier file keeps its
// bytes, no temporary file stands beside it, and the same session prints a good report next.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "examples/data/PLANNING.h"
#include "examples/definition/EtatPlanning.h"
#include "foundation/errors/CXError.h"
#include "platform/vm/lib/code/CMoteurCode.h"
#include "report/model/objects/CObjetAPCodeETA.h"
#include "tests/support/DossierEssai.h"
#include "tests/support/LitFichier.h"
#include "tests/support/ReglageEssai.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t ERR_DEFINITION = 210004;
constexpr uint32_t ERR_PERIODES_AGENDA = 210135;
constexpr uint32_t ERR_COMPOSITE_IMBRIQUE = 210136;
constexpr uint64_t ID_ETAT = 0x5801, ID_CORPS = 0x5802;
constexpr char EARLIER[] = "%PDF-1.4\n% the earlier document\n%%EOF\n";

std::string Utf8(const std::u16string& s) {
  std::string r;
  for (char16_t c : s) r += c < 0x80 ? char(c) : '?';
  return r;
}
std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

using kltest::CReglage;

// A composite holding a composite, nDegres deep, around the ledger.
def::Etat Composite(int nDegres) {
  def::Etat e = def::EtatGrandLivre();
  for (int i = 0; i < nDegres + 1; ++i) {
    def::Etat c = def::EtatGrandLivre();
    c.nom = u"Book" + U16(std::to_string(i));
    c.type = 7;
    c.sousEtats = {e};
    e = c;
  }
  return e;
}

// The ledger over a text file whose records the report's code reads.
def::Etat TexteAvecCode() {
  def::Etat e = def::EtatGrandLivre();
  e.nom = u"TextLedger";
  e.source = 6;
  e.fichierTexte = u"sales.txt";
  e.idCode = ID_ETAT;
  for (def::Bloc& b : e.blocs)
    if (b.element.nom == u"Body") b.element.idCode = ID_CORPS;
  return e;
}

struct STCas {
  const char* pszCas;
  def::Etat stEtat;
  std::vector<def::Etat> tabAutres;  // further definitions in the store
  bool bPlanning = false;            // over the bookings rather than the sales
  const char* pszSQL = nullptr;      // run on the data file first
  const char* pszPeriodes = nullptr;  // KLPRINT_AGENDA_PERIODS
  std::function<void(klvm::CMoteurCode&)> fnCode;
  uint32_t nErreur;
  std::vector<std::u16string> tabMessage;  // what the message holds
};

class ArretsSurErreurE2E : public kltest::DossierEssaiTest {
 protected:
  ArretsSurErreurE2E() : DossierEssaiTest("klprint-arret-") {}

  // The case printed, then the ledger in the same session; the error the case left.
  const CXError* pclImprime(kldemo::CSession& clSession, const STCas& c) {
    const fs::path cheStore = m_cheDossier / "store";
    fs::remove_all(cheStore);
    const std::string sBase = (m_cheDossier / "data.db").string();
    std::string sErreur;
    EXPECT_TRUE(c.bPlanning ? PLANNING_bEcritBase(sBase, &sErreur) : VENTES_bEcritBase(sBase, 40, &sErreur)) << sErreur;
    if (c.pszSQL != nullptr) {
      sqlite3* p = nullptr;
      EXPECT_EQ(sqlite3_open(sBase.c_str(), &p), SQLITE_OK);
      EXPECT_EQ(sqlite3_exec(p, c.pszSQL, nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(p);
    }
    EXPECT_TRUE(kldemo::bEcritDefinitionGrandLivre(cheStore.string(), &sErreur, c.stEtat)) << sErreur;
    for (const def::Etat& e : c.tabAutres) EXPECT_TRUE(kldemo::bEcritDefinitionGrandLivre(cheStore.string(), &sErreur, e));
    if (c.fnCode) c.fnCode(clSession.clAppels().clCode());
    const CReglage clPeriodes("KLPRINT_AGENDA_PERIODS", c.pszPeriodes);
    kldemo::bImprimeGrandLivre(clSession, cheStore.string(), sBase, m_sPdf, &sErreur, c.stEtat.nom.c_str());
    return clSession.clAppels().pclGetComposante(kldemo::MODULE_ETAT)->pclGetErreur();
  }

  void SetUp() override {
    DossierEssaiTest::SetUp();
    m_sPdf = (m_cheDossier / "out.pdf").string();
  }
  // Only the earlier file, as it was, and the case's own files.
  void VerifieDestination() {
    EXPECT_EQ(kltest::sLitFichier(m_sPdf), EARLIER);
    for (const auto& e : fs::directory_iterator(m_cheDossier)) {
      const std::string s = e.path().filename().string();
      EXPECT_TRUE(s == "out.pdf" || s == "store" || s == "data.db") << s;
    }
  }

  std::string m_sPdf;
};

TEST_F(ArretsSurErreurE2E, AReportThatMustStopAnswersItsErrorAndWritesNothing) {
  def::Etat etatPlanning = def::EtatPlanning(true, 1);
  def::Etat etatNomme = def::EtatGrandLivre();  // a part that names another report, a composite
  etatNomme.nom = u"NamingBook";
  etatNomme.type = 7;
  def::Etat partie = def::EtatGrandLivre();
  partie.nom = u"Named";
  partie.type = 8;
  partie.nomSource = u"Book0";
  etatNomme.sousEtats = {partie};
  const auto fnCode = [](uint32_t nTraitement, uint64_t nId, const char* pszCode) {
    return [=](klvm::CMoteurCode& cl) {
      cl.EnregistreTraitement(ID_ETAT, eTRAIT_LECTURE, "n = (n or 0) + 1\nreturn n <= 3 and 1 or 0");
      cl.EnregistreTraitement(nId, nTraitement, pszCode);
    };
  };
  const std::vector<STCas> aCas = {
      {"a planning from the year 1 to the year 9999", etatPlanning, {}, true,
       "INSERT INTO BOOKINGS VALUES (8,'Early','00010101100000','00010101110000','Bureau');"
       "INSERT INTO BOOKINGS VALUES (9,'Late','99991231100000','99991231110000','Bureau');",
       nullptr, nullptr, ERR_PERIODES_AGENDA, {u"3660", u"KLPRINT_AGENDA_PERIODS"}},
      {"two weeks of planning over a bound of one", etatPlanning, {}, true,
       "INSERT INTO BOOKINGS VALUES (9,'Bilan','20240116100000','20240116113000','Bureau');", "1", nullptr,
       ERR_PERIODES_AGENDA, {u"1"}},
      {"a composite in a composite", Composite(1), {}, false, nullptr, nullptr, nullptr, ERR_COMPOSITE_IMBRIQUE,
       {u"Book0"}},
      {"composites three deep", Composite(3), {}, false, nullptr, nullptr, nullptr, ERR_COMPOSITE_IMBRIQUE, {u"Book0"}},
      {"composites seven deep", Composite(7), {}, false, nullptr, nullptr, nullptr, ERR_DEFINITION, {}},
      {"a part naming a composite", etatNomme, {Composite(0)}, false, nullptr, nullptr, nullptr,
       ERR_COMPOSITE_IMBRIQUE, {u"Book0"}},
      {"an error in the initialisation process", TexteAvecCode(), {}, false, nullptr, nullptr,
       fnCode(eTRAIT_INITIALISATION, ID_CORPS, "error('no start')"), 0, {u"no start"}},
      {"an error in the read process", TexteAvecCode(), {}, false, nullptr, nullptr,
       fnCode(eTRAIT_LECTURE, ID_ETAT, "n = (n or 0) + 1\nif n > 1 then error('no more') end\nreturn 1"), 0,
       {u"no more"}},
  };
  for (const STCas& c : aCas) {
    SCOPED_TRACE(c.pszCas);
    { std::ofstream(m_sPdf, std::ios::binary | std::ios::trunc) << EARLIER; }
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    const CXError* pcl = pclImprime(clSession, c);
    EXPECT_EQ(pcl->nGetNiveau(), uint32_t(ERR_NIVEAU_ERREUR));
    if (c.nErreur != 0) EXPECT_EQ(pcl->nGetIdErreur(), c.nErreur);
    else EXPECT_NE(pcl->nGetIdErreur(), 0u);
    const std::u16string sMessage = pcl->pszGetMessage() != nullptr ? pcl->pszGetMessage() : u"";
    for (const std::u16string& s : c.tabMessage) EXPECT_NE(sMessage.find(s), std::u16string::npos) << Utf8(sMessage);
    VerifieDestination();
    // the host goes on: the same session prints the ledger
    const STCas clBon{"the ledger", def::EtatGrandLivre(), {}, false, nullptr, nullptr, nullptr, 0, {}};
    pclImprime(clSession, clBon);
    EXPECT_NE(kltest::sLitFichier(m_sPdf).find("%%EOF"), std::string::npos);
    EXPECT_NE(kltest::sLitFichier(m_sPdf), EARLIER);
  }
}

}  // namespace
