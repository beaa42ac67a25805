// A composite report of two parts, printed through the loaded library and the stand-in host to
// PDF: its parts' page feet number the pages in order across the parts, and where one part ends
// and the next begins the page keeps the one foot of its part.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "tests/e2e/GrandLivrePdf.h"

namespace {

namespace fs = std::filesystem;

constexpr uint16_t BLOC_BAS_DE_PAGE = 11;
constexpr char16_t PIED_COMPOSITE[] = u"Book page [NUMPAGE] of [NBPAGES]";

class CompositeE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    m_cheDossier = fs::temp_directory_path() / ("klprint-composite-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_cheDossier);
    fs::create_directories(m_cheDossier / "store");
    m_sBase = (m_cheDossier / "sales.db").string();
    m_sPdf = (m_cheDossier / "book.pdf").string();
    std::string sErreur;
    ASSERT_TRUE(VENTES_bEcritBase(m_sBase, 40, &sErreur)) << sErreur;
  }
  void TearDown() override { fs::remove_all(m_cheDossier); }

  // The composite: the ledger's own blocks, its page foot's "page n of N" field with a text of
  // its own, around two ledgers as its parts.
  static def::Etat Composite() {
    def::Etat e = def::EtatGrandLivre();
    e.nom = u"LedgerBook";
    e.type = 7;
    for (def::Bloc& b : e.blocs) {
      if (b.element.type != BLOC_BAS_DE_PAGE) continue;
      for (def::Champ& c : b.champs)
        if (c.texte == def::GRANDLIVRE_PIED) c.texte = PIED_COMPOSITE;
    }
    e.sousEtats = {def::EtatGrandLivre(), def::EtatGrandLivre()};
    e.sousEtats[1].nom = u"SecondLedger";
    return e;
  }

  void Imprime(const def::Etat& e) {
    std::string sErreur;
    const std::string sStore = (m_cheDossier / "store").string();
    ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(sStore, &sErreur, e)) << sErreur;
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, sStore, m_sBase, m_sPdf, &sErreur, e.nom.c_str())) << sErreur;
  }

  // The text of each page, in page order.
  std::vector<std::string> Pages() const {
    std::vector<std::string> tab;
    const auto stInfo = klgrandlivre::Lance("pdfinfo " + klgrandlivre::Cite(m_sPdf));
    std::smatch m;
    if (!std::regex_search(stInfo.sTexte, m, std::regex("Pages:\\s+(\\d+)"))) return tab;
    for (int n = 1, nPages = std::stoi(m[1]); n <= nPages; ++n) {
      const std::string sPage = std::to_string(n);
      const auto st = klgrandlivre::Lance("pdftotext -raw -f " + sPage + " -l " + sPage + " " + klgrandlivre::Cite(m_sPdf) + " -");
      EXPECT_EQ(st.nCode, 0) << st.sTexte;
      tab.push_back(st.sTexte);
    }
    return tab;
  }

  fs::path m_cheDossier;
  std::string m_sBase, m_sPdf;
};

// Each page has one foot, its part's, and page i of the N pages reads "Page i of N": the pages
// are numbered in order across the parts and N is the count printed. Where one part ends no
// second foot (the composite's own) is laid over the part's, with or without blocks of its own.
TEST_F(CompositeE2E, ThePartsFeetNumberThePagesInOrderAcrossTheParts) {
  for (const bool bBlocsPropres : {true, false}) {
    SCOPED_TRACE(bBlocsPropres ? "with blocks of its own" : "without blocks of its own");
    def::Etat e = Composite();
    if (!bBlocsPropres) e.blocs.clear();
    ASSERT_NO_FATAL_FAILURE(Imprime(e));
    const std::vector<std::string> tabPages = Pages();
    ASSERT_EQ(tabPages.size(), 4u) << "two ledgers of two pages each";
    const std::string sNombre = std::to_string(tabPages.size());
    for (size_t i = 0; i < tabPages.size(); ++i) {
      const std::string& s = tabPages[i];
      SCOPED_TRACE("page " + std::to_string(i + 1) + ":\n" + s);
      for (const char* pszBalise : {"[NUMPAGE]", "[PAGENUM]", "[NBPAGES]", "...", "Book page"})
        EXPECT_EQ(s.find(pszBalise), std::string::npos) << pszBalise;
      std::vector<std::string> tabPieds;
      const std::regex reglePied("Page \\d+ of \\d+");
      for (auto it = std::sregex_iterator(s.begin(), s.end(), reglePied); it != std::sregex_iterator(); ++it)
        tabPieds.push_back(it->str());
      EXPECT_EQ(tabPieds, std::vector<std::string>{"Page " + std::to_string(i + 1) + " of " + sNombre});
    }
  }
}

// The parts are printed one after the other in one run, each from a source of its own: the
// second part shows the same fields through other masks, and its customer field bound to the
// product, while the first shows its own.
TEST_F(CompositeE2E, EachPartShowsItsOwnMasksAndItems) {
  def::Etat e = Composite();
  for (def::Bloc& b : e.sousEtats[1].blocs)
    for (def::Champ& c : b.champs) {
      if (c.element.nom == u"Date") c.masqueTexte = u"DD/MM/YYYY";
      if (c.element.nom == u"Qty") c.masqueTexte = u"999999$";
      if (c.element.nom == u"Customer") c.element.liaison = u"SALES.Product";
    }
  ASSERT_NO_FATAL_FAILURE(Imprime(e));
  std::vector<STVente> tabVentes;
  std::string sErreur;
  ASSERT_TRUE(VENTES_bLitBase(m_sBase, tabVentes, &sErreur)) << sErreur;
  const std::vector<std::string> tabPages = Pages();
  ASSERT_EQ(tabPages.size(), 4u) << "two ledgers of two pages each";
  const std::string sPremiere = tabPages[0] + tabPages[1], sSeconde = tabPages[2] + tabPages[3];
  auto Trouves = [](const std::string& s, const char* pszRegle) {
    std::vector<std::string> tab;
    const std::regex regle(pszRegle);
    for (auto it = std::sregex_iterator(s.begin(), s.end(), regle); it != std::sregex_iterator(); ++it)
      tab.push_back(it->str());
    return tab;
  };
  std::vector<std::string> tabIso, tabJours, tabQuantites;
  for (const STVente& st : tabVentes) {
    tabIso.push_back(VENTES_sDate(st.sDate));
    tabJours.push_back(st.sDate.substr(6, 2) + "/" + st.sDate.substr(4, 2) + "/" + st.sDate.substr(0, 4));
    tabQuantites.push_back(std::to_string(st.nQuantite) + "$");
  }
  EXPECT_EQ(Trouves(sPremiere, R"(\d{4}-\d\d-\d\d)"), tabIso);
  EXPECT_TRUE(Trouves(sPremiere, R"(\d\d/\d\d/\d{4}|\d+\$)").empty());
  EXPECT_EQ(Trouves(sSeconde, R"(\d\d/\d\d/\d{4})"), tabJours);
  EXPECT_EQ(Trouves(sSeconde, R"(\d+\$)"), tabQuantites);
  EXPECT_TRUE(Trouves(sSeconde, R"(\d{4}-\d\d-\d\d)").empty());
  for (const STVente& st : tabVentes) {
    SCOPED_TRACE(st.sClient + " / " + st.sProduit);
    EXPECT_NE(sPremiere.find(st.sClient), std::string::npos);
    EXPECT_EQ(sSeconde.find(st.sClient), std::string::npos) << "the second part's customer field shows the product";
    EXPECT_NE(sSeconde.find(st.sProduit), std::string::npos);
  }
}

}  // namespace
