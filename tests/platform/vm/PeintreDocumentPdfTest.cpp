// The painter's host image loaded from a PDF document with the document option: it measures each
// page as it shows, in thousandths of a millimetre, and chooses pages; it has no bitmap.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cairo-pdf.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/vm/lib/painter/CImageHote.h"

namespace {

namespace fs = std::filesystem;

class PeintreDocumentPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    m_che = fs::temp_directory_path() / ("klprint-peintre-" + std::to_string(getpid()));
    fs::create_directories(m_che);
    // a page of 200 by 300 points, then one of 300 by 200 shown turned a quarter
    const fs::path cheBrut = m_che / "brut.pdf";
    cairo_surface_t* p = cairo_pdf_surface_create(cheBrut.c_str(), 200, 300);
    cairo_t* cr = cairo_create(p);
    cairo_show_page(cr);
    cairo_pdf_surface_set_size(p, 300, 200);
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(p);
    const std::string s = "qpdf --rotate=+90:2 '" + cheBrut.string() + "' '" + (m_che / "doc.pdf").string() + "'";
    ASSERT_EQ(std::system(s.c_str()), 0);
  }
  void TearDown() override { fs::remove_all(m_che); }
  std::u16string sNom(const std::string& s) const {
    const std::string sChemin = (m_che / s).string();
    return std::u16string(sChemin.begin(), sChemin.end());
  }
  fs::path m_che;
};

TEST_F(PeintreDocumentPdf, MeasuresEachPageAsItShowsAndHasNoBitmapOfItsOwn) {
  auto* pclImage = new klvm::CImageHote;
  ASSERT_TRUE(pclImage->bCharge(0, sNom("doc.pdf").c_str(), IImageHote::CHARGE_DOCUMENT, nullptr));
  EXPECT_EQ(std::u16string(pclImage->pszGetFormat()), u"PDF");
  struct STCas {
    uintptr_t nPage;
    int nLargeur, nHauteur;  // thousandths of a millimetre
  };
  for (const STCas& c : {STCas{0, 70556, 105833}, STCas{1, 70556, 105833}}) {
    SCOPED_TRACE(c.nPage);
    ASSERT_TRUE(pclImage->bSetValeur(c.nPage));
    EXPECT_EQ(pclImage->nGetLargeur(), c.nLargeur);
    EXPECT_EQ(pclImage->nGetHauteur(), c.nHauteur);
  }
  EXPECT_FALSE(pclImage->bSetValeur(2)) << "a page the document lacks";
  EXPECT_EQ(pclImage->nGetLargeur(), 70556) << "the page chosen before stays";
  EXPECT_FALSE(pclImage->bTest());
  EXPECT_EQ(pclImage->pGetBitmap(0, 0), nullptr) << "a page has no bitmap of its own";
  pclImage->vLibere();

  // without the option a PDF is no picture; a file that only looks like one is no document
  { std::ofstream(m_che / "faux.pdf") << "%PDF-1.4\nnothing more"; }
  auto* pclAutre = new klvm::CImageHote;
  EXPECT_FALSE(pclAutre->bCharge(0, sNom("doc.pdf").c_str(), 0, nullptr));
  EXPECT_FALSE(pclAutre->bCharge(0, sNom("faux.pdf").c_str(), IImageHote::CHARGE_DOCUMENT, nullptr));
  EXPECT_EQ(pclAutre->nGetLargeur(), 0);
  pclAutre->vLibere();
}

}  // namespace
