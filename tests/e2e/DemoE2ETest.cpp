// The demo program, run as a user runs it: the PDF it writes is checked with the tools a user
// would use on it (qpdf, pdfinfo, pdftotext, pdftoppm, zbarimg).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "examples/DocumentDemo.h"
#include "tests/support/Paths.h"
#include "tests/e2e/GrandLivrePdf.h"

namespace {

using klgrandlivre::Cite;
using klgrandlivre::Lance;
using klgrandlivre::STSortie;

// The text with every run of white space (line breaks of a wrapped paragraph too) as one space.
std::string Normalise(const std::string& s) {
  std::string sSortie;
  for (char c : s) {
    const bool bBlanc = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
    if (!bBlanc) sSortie += c;
    else if (!sSortie.empty() && sSortie.back() != ' ') sSortie += ' ';
  }
  return sSortie;
}

// A grey picture of one page (pdftoppm -gray, binary PGM).
struct STImage {
  int nLargeur = 0, nHauteur = 0;
  std::vector<unsigned char> tabPixels;
  int nPixel(int x, int y) const { return tabPixels[size_t(y) * nLargeur + x]; }
};
STImage LitPgm(const std::string& sChemin) {
  STImage st;
  std::ifstream f(sChemin, std::ios::binary);
  std::string sMagie;
  int nMax = 0;
  f >> sMagie >> st.nLargeur >> st.nHauteur >> nMax;
  f.get();
  if (sMagie != "P5" || nMax != 255) return {};
  st.tabPixels.resize(size_t(st.nLargeur) * st.nHauteur);
  f.read(reinterpret_cast<char*>(st.tabPixels.data()), std::streamsize(st.tabPixels.size()));
  return st;
}

class DemoE2E : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_cheDossier = std::filesystem::temp_directory_path() / ("klprint-demo-" + std::to_string(getpid()));
    // Under the leak checker (sanitizer builds) the run also fails when the library leaves
    // memory behind once the host has stopped and unloaded it.
    s_stDemo = Lance(Cite(kltest::sBinaryDir() + "/example_demo") + " " + Cite(s_cheDossier.string()));
    s_sPdf = (s_cheDossier / "demo.pdf").string();
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_cheDossier); }
  void SetUp() override {
    ASSERT_EQ(s_stDemo.nCode, 0) << s_stDemo.sTexte;
    ASSERT_TRUE(std::filesystem::exists(s_sPdf)) << s_stDemo.sTexte;
  }
  static inline std::filesystem::path s_cheDossier;
  static inline STSortie s_stDemo;
  static inline std::string s_sPdf;
};

TEST_F(DemoE2E, SaysWhereTheDocumentIs) {
  EXPECT_NE(s_stDemo.sTexte.find(s_sPdf), std::string::npos) << s_stDemo.sTexte;
}

TEST_F(DemoE2E, TheLetterIsPrintedBesideItWithItsTwoPages) {
  const std::string sLettre = (s_cheDossier / "letter.pdf").string();
  EXPECT_NE(s_stDemo.sTexte.find(sLettre), std::string::npos) << s_stDemo.sTexte;
  const STSortie stTexte = Lance("pdftotext " + Cite(sLettre) + " -");
  for (const char* psz : {"Lumen Workshop", "Page 1/2", "Page 2/2"})
    EXPECT_NE(stTexte.sTexte.find(psz), std::string::npos) << psz << ": " << stTexte.sTexte;
}

TEST_F(DemoE2E, ThePdfIsWellFormedAndHasThreePages) {
  const STSortie stCheck = Lance("qpdf --check " + Cite(s_sPdf));
  EXPECT_EQ(stCheck.nCode, 0) << stCheck.sTexte;
  const STSortie stInfo = Lance("pdfinfo " + Cite(s_sPdf));
  EXPECT_NE(Normalise(stInfo.sTexte).find("Pages: 3 "), std::string::npos) << stInfo.sTexte;
}

TEST_F(DemoE2E, TextsAndPageNumbersCanBeExtracted) {
  for (int nPage = 1; nPage <= 3; ++nPage) {
    SCOPED_TRACE("page " + std::to_string(nPage));
    const std::string sPage = std::to_string(nPage);
    const STSortie st = Lance("pdftotext -f " + sPage + " -l " + sPage + " " + Cite(s_sPdf) + " -");
    ASSERT_EQ(st.nCode, 0) << st.sTexte;
    const std::string sTexte = Normalise(st.sTexte);
    for (const std::string& s : {std::string("klprint demo document"), "Page " + sPage, std::string("Quantity"),
                                 "Item " + sPage + ".3"})
      EXPECT_NE(sTexte.find(s), std::string::npos) << s << " in:\n" << st.sTexte;
  }
  // a paragraph longer than a line is wrapped onto several lines, every word kept in order
  const STSortie st = Lance("pdftotext -f 1 -l 1 " + Cite(s_sPdf) + " -");
  EXPECT_NE(Normalise(st.sTexte).find(kldemo::PARAGRAPHES[0]), std::string::npos) << st.sTexte;
  const size_t nDebut = st.sTexte.find("This document");
  ASSERT_NE(nDebut, std::string::npos);
  EXPECT_NE(st.sTexte.find('\n', nDebut), st.sTexte.find("its page number.") - 1) << "more than one line";
}

TEST_F(DemoE2E, TheBarcodeOfEachPageReadsBack) {
  const std::string sRacine = (s_cheDossier / "codes").string();
  ASSERT_EQ(Lance("pdftoppm -r 200 -gray " + Cite(s_sPdf) + " " + Cite(sRacine)).nCode, 0);
  for (int nPage = 1; nPage <= 3; ++nPage) {
    const std::string sImage = sRacine + "-" + std::to_string(nPage) + ".pgm";
    const STSortie st = Lance("zbarimg --quiet --raw " + Cite(sImage));
    EXPECT_NE(st.sTexte.find("KLPRINT-P" + std::to_string(nPage)), std::string::npos) << st.sTexte;
  }
}

TEST_F(DemoE2E, TheTableStandsWhereTheCallsPlacedIt) {
  // 254 dots per inch, 10 pixels a millimetre. The calls frame the table from 20 to 190 mm across
  // and 120 to 156 mm down, with rows of 9 mm and three columns of 170/3 mm, in lines of 0.3 mm
  // and more. Positions are on the printable area, which starts a little inside the sheet.
  const std::string sRacine = (s_cheDossier / "table").string();
  ASSERT_EQ(Lance("pdftoppm -r 254 -gray -f 1 -l 1 " + Cite(s_sPdf) + " " + Cite(sRacine)).nCode, 0);
  const STImage st = LitPgm(sRacine + "-1.pgm");
  ASSERT_GT(st.nLargeur, 2000);
  const auto bEncre = [&](double dX, double dY) {  // a dark pixel within 0.3 mm of the point
    for (int y = int(dY * 10) - 3; y <= int(dY * 10) + 3; ++y)
      for (int x = int(dX * 10) - 3; x <= int(dX * 10) + 3; ++x)
        if (st.nPixel(x, y) < 128) return true;
    return false;
  };
  // the frame's top left corner: the first ink going down a blank stretch of the first column,
  // and going right along the first row's blank band
  double dHaut = 0, dGauche = 0;
  for (double d = 110.0; d < 130.0 && dHaut == 0; d += 0.1)
    if (st.nPixel(700, int(d * 10)) < 128) dHaut = d;
  for (double d = 10.0; d < 30.0 && dGauche == 0; d += 0.1)
    if (st.nPixel(int(d * 10), int((dHaut + 6.5) * 10)) < 128) dGauche = d;
  ASSERT_NEAR(dHaut, 120.0, 2.5);
  ASSERT_NEAR(dGauche, 20.0, 2.5);
  EXPECT_NEAR(dHaut - 120.0, dGauche - 20.0, 0.3) << "one offset for both axes";
  for (int nLigne = 0; nLigne <= 4; ++nLigne) {
    const double dY = dHaut + 9.0 * nLigne;
    EXPECT_TRUE(bEncre(dGauche + 50.0, dY)) << "row line " << nLigne;
    EXPECT_FALSE(bEncre(dGauche + 50.0, dY + 4.5)) << "blank inside the row under line " << nLigne;
  }
  for (int nColonne = 0; nColonne <= 3; ++nColonne) {
    const double dX = dGauche + 170.0 / 3 * nColonne;
    EXPECT_TRUE(bEncre(dX, dHaut + 7.5)) << "column line " << nColonne;
    EXPECT_FALSE(bEncre(dX + 0.7 * 170.0 / 3 - (nColonne == 3 ? 170.0 / 3 : 0), dHaut + 7.5)) << "blank right of the cell text";
  }
  EXPECT_FALSE(bEncre(dGauche + 50.0, dHaut - 3.0)) << "nothing just above the table";
  EXPECT_FALSE(bEncre(dGauche + 175.0, dHaut + 20.0)) << "nothing just right of the table";
}

TEST_F(DemoE2E, EachPageShowsThePictureInItsBox) {
  // one picture of 240 x 200 pixels a page, as the demo wrote it
  const STSortie stListe = Lance("pdfimages -list " + Cite(s_sPdf));
  ASSERT_EQ(stListe.nCode, 0) << stListe.sTexte;
  std::istringstream f(stListe.sTexte);
  std::string sLigne;
  std::vector<int> tabPages;
  while (std::getline(f, sLigne)) {
    std::istringstream l(sLigne);
    int nPage = 0, nNumero = 0, nLargeur = 0, nHauteur = 0;
    std::string sType;
    if (l >> nPage >> nNumero >> sType >> nLargeur >> nHauteur && sType == "image" && nLargeur == 240 && nHauteur == 200)
      tabPages.push_back(nPage);
  }
  EXPECT_EQ(tabPages, (std::vector<int>{1, 2, 3})) << stListe.sTexte;
  // its colours where the calls placed it (60 x 50 mm from 20, 170 mm): the blue rectangle, the
  // orange disc and the white corner, at 100 dots per inch
  const std::string sRacine = (s_cheDossier / "image").string();
  ASSERT_EQ(Lance("pdftoppm -r 100 -f 1 -l 1 " + Cite(s_sPdf) + " " + Cite(sRacine)).nCode, 0);
  std::ifstream fImage(sRacine + "-1.ppm", std::ios::binary);
  std::string sMagie;
  int nLargeur = 0, nHauteur = 0, nMax = 0;
  fImage >> sMagie >> nLargeur >> nHauteur >> nMax;
  fImage.get();
  ASSERT_EQ(sMagie, "P6");
  std::vector<unsigned char> tab(size_t(nLargeur) * nHauteur * 3);
  fImage.read(reinterpret_cast<char*>(tab.data()), std::streamsize(tab.size()));
  const auto nCouleur = [&](double dX, double dY) {
    const size_t i = (size_t(dY * 100 / 25.4) * nLargeur + size_t(dX * 100 / 25.4)) * 3;
    return tab[i] << 16 | tab[i + 1] << 8 | tab[i + 2];
  };
  const auto bProche = [](int nVu, int nAttendu) {
    for (int nDecalage : {16, 8, 0})
      if (std::abs((nVu >> nDecalage & 0xFF) - (nAttendu >> nDecalage & 0xFF)) > 24) return false;
    return true;
  };
  struct STSonde {
    const char* pszCas;
    double dX, dY;
    int nCouleur;
  };
  for (const STSonde& c : {STSonde{"blue rectangle", 40.0, 187.5, 0x2659BF}, STSonde{"orange disc", 60.0, 200.0, 0xE6731A},
                           STSonde{"white corner", 72.0, 175.0, 0xFFFFFF}}) {
    const int nVu = nCouleur(c.dX, c.dY);
    EXPECT_TRUE(bProche(nVu, c.nCouleur)) << c.pszCas << ": " << std::hex << nVu;
  }
}

}  // namespace
