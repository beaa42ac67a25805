// A report with a background image, printed to PDF through the stand-in host: every page shows
// the picture under the records, as a reader sees it once the page is rasterised, whether the
// picture is a raster one or a vector one (an SVG drawing, a PDF page) rendered for the page.
#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "tests/e2e/GrandLivrePdf.h"

namespace {

namespace fs = std::filesystem;
using klgrandlivre::Cite;
using klgrandlivre::Lance;

// A grey picture of a page (pdftoppm -gray, binary PGM).
struct STPgm {
  int nLargeur = 0, nHauteur = 0;
  std::vector<unsigned char> tab;
  int nPixel(int x, int y) const { return tab[size_t(y) * size_t(nLargeur) + size_t(x)]; }
};

STPgm LitPgm(const std::string& sChemin) {
  STPgm st;
  std::ifstream f(sChemin, std::ios::binary);
  std::string sMagie;
  int nMax = 0;
  f >> sMagie >> st.nLargeur >> st.nHauteur >> nMax;
  f.get();
  if (sMagie != "P5" || nMax != 255) return {};
  st.tab.resize(size_t(st.nLargeur) * size_t(st.nHauteur));
  f.read(reinterpret_cast<char*>(st.tab.data()), std::streamsize(st.tab.size()));
  return st;
}

// Writes the ledger's definition with the background image, under the ledger's name.
bool bEcritDefinitionAvecFond(const std::string& sDossier, const std::string& sImage) {
  def::Etat e = def::EtatGrandLivre();
  e.imageFond = std::u16string(sImage.begin(), sImage.end());
  e.imprimeImageFond = 1;
  const std::vector<uint8_t> octets = def::OctetsCompresses(e);
  std::ofstream f(kldemo::sFichierGrandLivre(sDossier), std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(octets.data()), std::streamsize(octets.size()));
  return !octets.empty() && static_cast<bool>(f.flush());
}

// A dark grey square (16 x 16) in the format of the file's extension: stretched over the sheet,
// it darkens every part of the page.
bool bEcritCarreGris(const std::string& sImage) {
  const std::string sExtension = fs::path(sImage).extension().string();
  if (sExtension == ".svg") {
    std::ofstream f(sImage, std::ios::trunc);
    f << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
         "<rect width=\"16\" height=\"16\" fill=\"#404040\"/></svg>\n";
    return static_cast<bool>(f.flush());
  }
  cairo_surface_t* p = sExtension == ".pdf" ? cairo_pdf_surface_create(sImage.c_str(), 16, 16)
                                            : cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 16);
  cairo_t* c = cairo_create(p);
  cairo_set_source_rgb(c, 0.25, 0.25, 0.25);
  cairo_paint(c);
  cairo_destroy(c);
  const bool bOk = sExtension == ".pdf" || cairo_surface_write_to_png(p, sImage.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_finish(p);
  const bool bFini = cairo_surface_status(p) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(p);
  return bOk && bFini;
}

TEST(ImageFondE2E, EveryPageShowsTheReportsBackgroundImageUnderItsRecords) {
  const fs::path cheDossier = fs::temp_directory_path() / ("klprint-fond-" + std::to_string(::getpid()));
  fs::remove_all(cheDossier);
  fs::create_directories(cheDossier);
  const std::string sBase = (cheDossier / "sales.db").string();
  std::string sErreur;
  ASSERT_TRUE(VENTES_bEcritBase(sBase, 120, &sErreur)) << sErreur;
  for (const char* pszImage : {"fond.png", "fond.svg", "fond.pdf"}) {
    SCOPED_TRACE(pszImage);
    const std::string sImage = (cheDossier / pszImage).string();
    const std::string sPdf = (cheDossier / "etat.pdf").string();
    ASSERT_TRUE(bEcritCarreGris(sImage));
    ASSERT_TRUE(bEcritDefinitionAvecFond(cheDossier.string(), sImage));
    {
      kldemo::CSession clSession;
      ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
      ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, cheDossier.string(), sBase, sPdf, &sErreur)) << sErreur;
    }
    ASSERT_EQ(Lance("qpdf --check " + Cite(sPdf)).nCode, 0);
    const klgrandlivre::STSortie stTexte = Lance("pdftotext -f 1 -l 1 " + Cite(sPdf) + " -");
    EXPECT_NE(stTexte.sTexte.find("Page 1"), std::string::npos) << stTexte.sTexte;  // the records still print over it

    const std::string sRacine = (cheDossier / "page").string();
    ASSERT_EQ(Lance("pdftoppm -r 20 -gray -f 1 -l 2 " + Cite(sPdf) + " " + Cite(sRacine)).nCode, 0);
    for (int nPage = 1; nPage <= 2; ++nPage) {
      SCOPED_TRACE("page " + std::to_string(nPage));
      const STPgm st = LitPgm(sRacine + "-" + std::to_string(nPage) + ".pgm");
      ASSERT_GT(st.nLargeur, 0);
      // the corners and the middle of the sheet, where no record prints
      for (auto [fx, fy] : {std::pair{0.03, 0.03}, std::pair{0.97, 0.97}, std::pair{0.97, 0.5}}) {
        const int x = int(st.nLargeur * fx), y = int(st.nHauteur * fy);
        EXPECT_NEAR(st.nPixel(x, y), 64, 12) << x << "," << y;
      }
    }
  }
  fs::remove_all(cheDossier);
}

}  // namespace
