// Reports with barcode fields, printed to PDF through the stand-in host: the barcodes on the
// pages read back with a barcode reader, a bound one with each record's own value, and their
// human-readable text keeps the shape of its font.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "tests/e2e/GrandLivrePdf.h"

namespace {

namespace fs = std::filesystem;
using klgrandlivre::Cite;
using klgrandlivre::Lance;

def::Champ ChampCodeBarre(const char16_t* pszNom, def::Rect rect, const char16_t* pszTexte) {
  def::Champ c;
  c.element.nom = pszNom;
  c.element.type = 24;
  c.element.rect = rect;
  c.element.hauteurVariable = 0;
  c.codeBarre.texte = pszTexte;
  c.codeBarre.param.type = 8;  // Code 128
  c.codeBarre.param.valeur = pszTexte;
  return c;
}

// The ledger with two Code 128 fields in the report's end block, one wide and low, one narrow
// and high: their bars stretch each its own way. Their texts differ only in the order of their
// digits, which the font draws all as wide (the reader counts a symbol it finds twice once).
def::Etat EtatDeuxCodesBarres() {
  def::Etat e = def::EtatGrandLivre();
  def::Bloc& fin = e.blocs[4];
  fin.element.rect.bas = 75;
  fin.champs.push_back(ChampCodeBarre(u"Wide", {12, 27, 0, 120}, u"KL-E2E-2024"));
  fin.champs.push_back(ChampCodeBarre(u"Tall", {30, 70, 130, 175}, u"KL-E2E-4202"));
  return e;
}

// The ledger with its body block holding only a Code 128 field bound to the customer, its
// design text something no record holds.
def::Etat EtatCodeBarreLie() {
  def::Etat e = def::EtatGrandLivre();
  e.nom = u"CustomerCodes";
  for (def::Bloc& b : e.blocs) {
    if (b.element.type != 4) continue;
    b.element.rect.bas = 20;
    def::Champ c = ChampCodeBarre(u"CustomerCode", {2, 18, 0, 90}, u"DESIGN-TEXT");
    c.element.liaison = std::u16string(def::GRANDLIVRE_FICHIER) + u".Customer";
    b.champs = {c};
  }
  return e;
}

// Width over height of each box pdftotext gives the word.
std::vector<double> ProportionsMot(const std::string& sPdf, const std::string& sMot) {
  const std::string sBoites = Lance("pdftotext -bbox " + Cite(sPdf) + " -").sTexte;
  std::vector<double> tab;
  const std::string sFin = ">" + sMot + "</word>";
  for (size_t n = sBoites.find(sFin); n != std::string::npos; n = sBoites.find(sFin, n + 1)) {
    const size_t nDebut = sBoites.rfind("<word", n);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (std::sscanf(sBoites.c_str() + nDebut, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x1, &y1,
                    &x2, &y2) == 4 &&
        y2 > y1)
      tab.push_back((x2 - x1) / (y2 - y1));
  }
  return tab;
}

// Prints a report over a data file of a few sales into a PDF of its own folder.
class ChampCodeBarreE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    m_cheDossier = fs::temp_directory_path() /
                   ("klprint-codebarre-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_cheDossier);
    fs::create_directories(m_cheDossier);
    m_sPdf = (m_cheDossier / "codebarre.pdf").string();
  }
  void TearDown() override { fs::remove_all(m_cheDossier); }

  void Imprime(const def::Etat& e, int nVentes) {
    const std::string sBase = (m_cheDossier / "sales.db").string();
    std::string sErreur;
    ASSERT_TRUE(VENTES_bEcritBase(sBase, nVentes, &sErreur)) << sErreur;
    ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur, e)) << sErreur;
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, m_cheDossier.string(), sBase, m_sPdf, &sErreur, e.nom.c_str()))
        << sErreur;
    ASSERT_EQ(Lance("qpdf --check " + Cite(m_sPdf)).nCode, 0);
  }

  // The barcodes the pages read as, in order.
  std::vector<std::string> CodesLus() {
    const std::string sRacine = (m_cheDossier / "page").string();
    EXPECT_EQ(Lance("pdftoppm -r 200 -gray " + Cite(m_sPdf) + " " + Cite(sRacine)).nCode, 0);
    std::vector<std::string> tab;
    for (const auto& entree : fs::directory_iterator(m_cheDossier)) {
      if (entree.path().extension() != ".pgm") continue;
      // the reader's complaints (no session bus) are not what it read
      std::istringstream flux(Lance("zbarimg --quiet --raw " + Cite(entree.path().string()) + " 2>/dev/null | cat").sTexte);
      for (std::string s; std::getline(flux, s);)
        if (!s.empty()) tab.push_back(s);
    }
    std::sort(tab.begin(), tab.end());
    return tab;
  }

  fs::path m_cheDossier;
  std::string m_sPdf;
};

TEST_F(ChampCodeBarreE2E, TheBarcodeFieldsOfAReportReadBackAndTheirTextKeepsItsShape) {
  ASSERT_NO_FATAL_FAILURE(Imprime(EtatDeuxCodesBarres(), 20));
  EXPECT_EQ(CodesLus(), (std::vector<std::string>{"KL-E2E-2024", "KL-E2E-4202"}));
  // the human-readable texts keep their font's proportions however the bars stretch
  const std::vector<double> tabLarge = ProportionsMot(m_sPdf, "KL-E2E-2024");
  const std::vector<double> tabHaut = ProportionsMot(m_sPdf, "KL-E2E-4202");
  ASSERT_EQ(tabLarge.size(), 1u);
  ASSERT_EQ(tabHaut.size(), 1u);
  EXPECT_NEAR(tabLarge[0] / tabHaut[0], 1.0, 0.03) << tabLarge[0] << " " << tabHaut[0];
}

TEST_F(ChampCodeBarreE2E, ABoundBarcodeEncodesEachRecordsOwnValue) {
  constexpr int NB = 5;
  ASSERT_NO_FATAL_FAILURE(Imprime(EtatCodeBarreLie(), NB));
  std::vector<std::string> tabAttendus;
  for (int i = 1; i <= NB; ++i) tabAttendus.push_back(VENTES_stVente(i).sClient);
  std::sort(tabAttendus.begin(), tabAttendus.end());
  EXPECT_EQ(CodesLus(), tabAttendus);
}

}  // namespace
