// Inputs with no bound of their own printed through the loaded library and the stand-in host:
// queries that never end or hold gigabytes and a FIFO named as a text file end with an error id
// and a message that reach the caller, within the host's bounds, with nothing written under the
// destination's name; a text of megabytes in one field prints cut to a page's worth; a picture of
// 144 million pixels is refused by the stand-in's decoder before it is decoded. The big inputs
// are made cheaply: SQL that generates rows, a header that declares a size.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "examples/LettreDemo.h"
#include "foundation/errors/CXError.h"
#include "platform/vm/lib/objects/CDocumentVM.h"
#include "tests/support/Commande.h"
#include "tests/support/ReglageEssai.h"
#include "tests/support/SQLiteEssai.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t ERR_FICHIER_TEXTE = 210059;
constexpr uint32_t ERR_SOURCE = 210101;  // the data source cannot be opened
constexpr uint32_t ERR_IMAGE = 210123;   // the image cannot be loaded

std::string Utf8(const std::u16string& s) {
  std::string r;
  for (char16_t c : s) r += c < 0x80 && c != 0 ? char(c) : '?';
  return r;
}

// A function's answer as the host's language reads it.
bool bVrai(const klvm::CValeurVM& x) {
  if (const int32_t* pn = std::get_if<int32_t>(&x)) return *pn != 0;
  if (const bool* pb = std::get_if<bool>(&x)) return *pb;
  return false;
}

using kltest::bExecuteSQL;
using kltest::CReglage;

struct STIssue {
  uint32_t nErreur = 0;
  std::u16string sMessage;
};

class EntreesSansBorneE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    m_che = fs::temp_directory_path() / ("klprint-sansborne-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_che);
    fs::create_directories(m_che / "store");
    m_sBase = (m_che / "sales.db").string();
    m_sPdf = (m_che / "out.pdf").string();
    std::string sErreur;
    ASSERT_TRUE(VENTES_bEcritBase(m_sBase, 50, &sErreur)) << sErreur;
  }
  void TearDown() override { fs::remove_all(m_che); }

  // Prints the report (its definition written first) by number, with its parameters.
  STIssue Imprime(const def::Etat& stEtat, const std::vector<klvm::CValeurVM>& tabParametres = {}) {
    STIssue st;
    std::string sErreur;
    EXPECT_TRUE(kldemo::bEcritDefinitionGrandLivre((m_che / "store").string(), &sErreur, stEtat)) << sErreur;
    kldemo::CSession clSession;
    EXPECT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    if (!clSession.bPrete()) return st;
    kldemo::bImprimeGrandLivre(clSession, (m_che / "store").string(), m_sBase, m_sPdf, &sErreur, stEtat.nom.c_str(),
                               tabParametres);
    const CXError* pcl = clSession.clAppels().pclGetComposante(kldemo::MODULE_ETAT)->pclGetErreur();
    st.nErreur = pcl->nGetIdErreur();
    if (pcl->pszGetMessage() != nullptr) st.sMessage = pcl->pszGetMessage();
    return st;
  }

  void VerifieEchec(const STIssue& st, uint32_t nErreur, const std::u16string& sRaison) {
    EXPECT_EQ(st.nErreur, nErreur) << Utf8(st.sMessage);
    EXPECT_NE(st.sMessage.find(sRaison), std::u16string::npos) << Utf8(sRaison) << " in: " << Utf8(st.sMessage);
    EXPECT_FALSE(fs::exists(m_sPdf)) << "no document under the destination's name";
  }

  // The sales of one region, from the named query whose SQL this is.
  def::Etat EtatRequete(const std::string& sSQL) {
    std::string sLitteral;
    for (char c : sSQL) sLitteral += c == '\'' ? std::string("''") : std::string(1, c);
    EXPECT_TRUE(bExecuteSQL(m_sBase, "UPDATE _Requetes SET Texte = '" + sLitteral + "' WHERE Nom = 'SalesOfRegion'"));
    return def::EtatVentesRegion();
  }

  // A report over a self-described text file: one record a line, its first field in the
  // customer's column.
  def::Etat EtatTexte(const std::string& sFichier) {
    def::Etat e = def::EtatGrandLivre();
    e.nom = u"TextLines";
    e.source = 6;
    e.optionFichierTexte = 1;
    e.nomSource = std::u16string(sFichier.begin(), sFichier.end());
    e.fichierTexte = u";";
    e.rubriqueParcours.clear();
    def::Bloc b = e.blocs[2];
    std::vector<def::Champ> tab;
    for (def::Champ& c : b.champs) {
      if (c.element.nom != u"Customer") continue;
      c.element.liaison = u"TXT.RUBRIQUE1";
      c.element.rect.droite = 200;
      c.hauteurVariable = 1;
      tab.push_back(c);
    }
    b.champs = tab;
    e.blocs = {b};
    return e;
  }

  fs::path m_che;
  std::string m_sBase, m_sPdf;
};

constexpr const char* COLONNES = "Date, Customer, Product, Qty, Price, Amount";

TEST_F(EntreesSansBorneE2E, AQueryWithoutBoundsStopsAtTheHostsBoundsWithAnError) {
  const std::string sRecursive = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) ";
  struct STCas {
    const char* pszCas;
    std::string sSQL;
    const char* pszReglage;
    const char* pszValeur;
    std::u16string sRaison;
  };
  const STCas aCas[] = {
      {"an endless recursive query", sRecursive + "SELECT n, n, n, n, n, n FROM r", "KLPRINT_QUERY_BYTES", "4000000",
       u"KLPRINT_QUERY_BYTES"},
      {"600^3 rows of a cross join",
       "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 600) SELECT a.n, b.n, c.n, 0, 0, 0 "
       "FROM s AS a, s AS b, s AS c",
       "KLPRINT_QUERY_BYTES", "4000000", u"KLPRINT_QUERY_BYTES"},
      {"a blob of 900 MB", "SELECT zeroblob(900000000), 1, 1, 1, 1, 1", nullptr, nullptr, u"string or blob too big"},
      {"a blob past a lower bound", "SELECT zeroblob(2000000), 1, 1, 1, 1, 1", "KLPRINT_QUERY_BYTES", "1000000",
       u"string or blob too big"},
      {"an endless query that gives no row", sRecursive + "SELECT count(*), 1, 1, 1, 1, 1 FROM r", "KLPRINT_QUERY_MS",
       "300", u"KLPRINT_QUERY_MS"},
  };
  for (const STCas& c : aCas) {
    SCOPED_TRACE(c.pszCas);
    const def::Etat e = EtatRequete(c.sSQL);
    const CReglage clReglage(c.pszReglage != nullptr ? c.pszReglage : "KLPRINT_QUERY_MS", c.pszValeur);
    const STIssue st = Imprime(e, {std::u16string(u"Northern")});
    VerifieEchec(st, ERR_SOURCE, c.sRaison);
    EXPECT_NE(st.sMessage.find(u"SalesOfRegion"), std::u16string::npos) << Utf8(st.sMessage);
  }
  // within the bounds the same report prints
  const STIssue st = Imprime(EtatRequete(std::string("SELECT ") + COLONNES + " FROM SALES WHERE Region = ?1"),
                             {std::u16string(u"Northern")});
  EXPECT_EQ(st.nErreur, 0u) << Utf8(st.sMessage);
  EXPECT_TRUE(fs::exists(m_sPdf));
}

// A parameter is bound whole: a text that holds a NUL ("North", NUL, "ern") is no shorter text.
TEST_F(EntreesSansBorneE2E, AQueryParameterHoldingANulIsBoundWhole) {
  const def::Etat e = EtatRequete(std::string("SELECT ") + COLONNES +
                                  " FROM SALES WHERE CAST(?1 AS BLOB) = x'4E6F7274680065726E' AND Region = 'Northern'");
  const STIssue st = Imprime(e, {std::u16string(u"North\0ern", 9)});
  EXPECT_EQ(st.nErreur, 0u) << Utf8(st.sMessage);
  const std::string sTexte = kltest::sExecute("pdftotext '" + m_sPdf + "' -");
  EXPECT_NE(sTexte.find("Grand total"), std::string::npos) << sTexte;
  // the region's customers are printed: the query found its rows
  sqlite3* p = nullptr;
  ASSERT_EQ(sqlite3_open_v2(m_sBase.c_str(), &p, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* pStmt = nullptr;
  sqlite3_prepare_v2(p, "SELECT Customer FROM SALES WHERE Region = 'Northern' LIMIT 1", -1, &pStmt, nullptr);
  ASSERT_EQ(sqlite3_step(pStmt), SQLITE_ROW);
  const std::string sClient = reinterpret_cast<const char*>(sqlite3_column_text(pStmt, 0));
  sqlite3_finalize(pStmt);
  sqlite3_close(p);
  EXPECT_NE(sTexte.find(sClient), std::string::npos) << sClient << " in: " << sTexte;
}

TEST_F(EntreesSansBorneE2E, AFifoNamedAsATextFileIsRefusedWithoutWaiting) {
  const std::string sFifo = (m_che / "lines.txt").string();
  ASSERT_EQ(mkfifo(sFifo.c_str(), 0600), 0);
  VerifieEchec(Imprime(EtatTexte(sFifo)), ERR_FICHIER_TEXTE, u"lines.txt");
}

// A line of megabytes in a text file, and a text of megabytes in a data file's cell, print as a
// field's text cut to what a page can show.
TEST_F(EntreesSansBorneE2E, AFieldShowsAtMostAPageOfAVeryLongText) {
  const std::string sLong(4 << 20, 'W');
  const std::string sFichier = (m_che / "lines.txt").string();
  {
    std::ofstream f(sFichier, std::ios::binary);
    f << "first\r\n" << sLong << "\r\nlast\r\n";  // lines end with CR LF
  }
  STIssue st = Imprime(EtatTexte(sFichier));
  EXPECT_EQ(st.nErreur, 0u) << Utf8(st.sMessage);
  std::string sTexte = kltest::sExecute("pdftotext '" + m_sPdf + "' -");
  EXPECT_NE(sTexte.find("first"), std::string::npos);
  EXPECT_NE(sTexte.find("last"), std::string::npos);
  EXPECT_LE(std::count(sTexte.begin(), sTexte.end(), 'W'), 1 << 14) << "no more than the bound is laid out";
  fs::remove(m_sPdf);
  ASSERT_TRUE(bExecuteSQL(m_sBase, "UPDATE SALES SET Customer = replace(hex(zeroblob(5000000)), '0', 'W') WHERE rowid = 1"));
  def::Etat e = def::EtatGrandLivre();
  st = Imprime(e);
  EXPECT_EQ(st.nErreur, 0u) << Utf8(st.sMessage);
  sTexte = kltest::sExecute("pdftotext '" + m_sPdf + "' -");
  EXPECT_NE(sTexte.find("Grand total"), std::string::npos);
  EXPECT_LE(std::count(sTexte.begin(), sTexte.end(), 'W'), 1 << 14);
}

// A picture whose decoded size passes the bound is refused from its header, before any pixel is
// decoded: a PNG that declares 12 000 x 12 000 pixels (576 MB), and a small one under a lower
// setting. Within the bound the same picture loads.
TEST_F(EntreesSansBorneE2E, APictureLargerThanTheBoundIsRefusedBeforeItIsDecoded) {
  std::string sPng("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t n : {12000u, 12000u})
    for (int i = 3; i >= 0; --i) sPng += char((n >> (8 * i)) & 0xFF);
  sPng += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
  const std::string sGrande = (m_che / "huge.png").string(), sPetite = (m_che / "small.png").string();
  std::ofstream(sGrande, std::ios::binary) << sPng;
  ASSERT_TRUE(kldemo::bEcritImage(sPetite));  // 240 x 200 pixels: 192 000 bytes decoded
  struct STCas {
    const char* pszCas;
    const std::string& sImage;
    const char* pszBorne;
    bool bChargee;
  };
  const STCas aCas[] = {
      {"12 000 x 12 000 pixels", sGrande, nullptr, false},
      {"240 x 200 pixels past a bound of 100 000 bytes", sPetite, "100000", false},
      {"240 x 200 pixels within a bound of 192 000 bytes", sPetite, "192000", true},
  };
  for (const STCas& c : aCas) {
    SCOPED_TRACE(c.pszCas);
    const CReglage clReglage("KLPRINT_IMAGE_BYTES", c.pszBorne);
    errno = 0;
    const auto p = klvm::CDocumentVM::pChargeImage(c.sImage);
    EXPECT_EQ(p != nullptr, c.bChargee);
    if (!c.bChargee) {
      EXPECT_EQ(errno, EFBIG);
    }
    // the print function that places the picture on a page answers the same, with an error id
    // and the system's reason, and the document still ends well without it
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    kldemo::CImpression clImp(clSession.clAppels());
    clImp.Appelle(20, 2, {kldemo::DESTINATION_PDF, kldemo::U16(m_sPdf)});
    EXPECT_EQ(bVrai(clImp.Appelle(29, 2, {kldemo::U16(c.sImage), 20.0, 20.0, 80.0, 70.0})), c.bChargee);
    const CXError* pclErreur = clSession.clAppels().pclGetComposante(9)->pclGetErreur();
    EXPECT_EQ(pclErreur->nGetIdErreur(), c.bChargee ? 0u : ERR_IMAGE);
    if (!c.bChargee) {
      const std::u16string sMessage = pclErreur->pszGetMessage() != nullptr ? pclErreur->pszGetMessage() : u"";
      EXPECT_NE(sMessage.find(kldemo::U16(c.sImage)), std::u16string::npos) << Utf8(sMessage);
    }
    EXPECT_TRUE(bVrai(clImp.Appelle(40, 0, {})));
    EXPECT_EQ(kltest::sExecute("pdfimages -list '" + m_sPdf + "' | tail -n +3 | wc -l"), c.bChargee ? "1\n" : "0\n");
    fs::remove(m_sPdf);
    // a host document that holds the picture's drawing, printed by the report function: without
    // its picture the print fails with the error id and writes no document
    klvm::CDocumentVM clDocument;
    klvm::STDessinVM stImage;
    stImage.eGenre = klvm::eDessinVM::Image;
    stImage.stRect = kldemo::LETTRE_LOGO;
    stImage.pImage = p;
    klvm::CDocumentVM::AjouteDessin(clDocument.AjoutePage().tabElements, std::move(stImage));
    kldemo::CSession clSessionDocument;
    ASSERT_TRUE(clSessionDocument.bPrete()) << clSessionDocument.sGetErreur();
    std::string sErreur;
    ASSERT_TRUE(kldemo::bImprimeLettre(clSessionDocument, clDocument, m_sPdf, &sErreur)) << sErreur;
    const CXError* pclErreurEtat = clSessionDocument.clAppels().pclGetComposante(kldemo::MODULE_ETAT)->pclGetErreur();
    EXPECT_EQ(pclErreurEtat->nGetIdErreur(), c.bChargee ? 0u : ERR_IMAGE);
    EXPECT_EQ(fs::exists(m_sPdf), c.bChargee) << "a document is written only with its picture";
    if (c.bChargee) {
      EXPECT_EQ(kltest::sExecute("pdfimages -list '" + m_sPdf + "' | tail -n +3 | wc -l"), "1\n");
    }
    fs::remove(m_sPdf);
  }
}

}  // namespace
