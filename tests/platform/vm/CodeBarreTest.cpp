// The host's barcode object: values checked by zint for the symbology of each type code, and the
// barcode drawn on a surface at the scale it is given.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/vm/api/ICodeBarre.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/barcode/CCodeBarre.h"
#include "platform/vm/lib/barcode/CValeurCodeBarre.h"
#include "platform/vm/lib/page/CSurfacePagePdf.h"
#include "tests/support/CSurfaceHoteVide.h"

namespace {

using klvm::CVMPrincipal;

// A row pairs a type code and a text with the exact number nVerifie must return. The parameterised
// test below runs once per row, so a new symbology case only needs a new row in the instantiation.
struct STCas {
  int nType;
  const char16_t* pszValeur;
  int nCode;  // 0 accepted; else zint's failure code
};

// Each test gets its own principal and barcode object, so an error text, an examined value or a
// scale left by one test cannot reach the next. The TEST_F tests share this class but have no row:
// they must not call GetParam, which is only valid under TEST_P.
class CodeBarre : public ::testing::TestWithParam<STCas> {
 protected:
  void SetUp() override {
    // Registration comes first, so that the principal knows the barcode module when the object is
    // asked for by genre, module and name.
    klvm::EnregistreCodeBarre(m_clPrincipal);
    m_pcl = static_cast<ICodeBarreHote*>(
        m_clPrincipal.pclCreeObjetModule(ICodeBarreHote::GENRE, ICodeBarreHote::MODULE, u"CodeBarre", nullptr));
    // A fatal failure here skips the test's body but still runs TearDown, which is why TearDown
    // checks the pointer.
    ASSERT_NE(m_pcl, nullptr);
  }
  void TearDown() override {
    if (m_pcl) m_pcl->vLibere();
  }

  // The object is released in TearDown, before this member is destroyed, so the principal outlives
  // the object it created.
  CVMPrincipal m_clPrincipal;
  ICodeBarreHote* m_pcl = nullptr;
};

TEST_P(CodeBarre, ChecksTheValueForItsSymbology) {
  const STCas& c = GetParam();
  EXPECT_EQ(m_pcl->nVerifie(c.nType, c.pszValeur), c.nCode);
  const std::u16string sErreur = m_pcl->pszGetErreur();
  // The error text must be empty exactly when the code is 0. The narrowing to std::string only
  // serves the failure message.
  EXPECT_EQ(sErreur.empty(), c.nCode == 0) << std::string(sErreur.begin(), sErreur.end());
}

// EAN-13 takes 12 digits or 13. For 590123412345 the weighted sum is 17 + 3 x 22 = 83, so the
// check digit is 90 - 83 = 7: the text ending in 7 passes and the one ending in 8 gives 7, here
// zint's error code. The accented letter is refused by Code 39 but taken by the QR code. The
// unknown type 999 gives the interface's own error.
INSTANTIATE_TEST_SUITE_P(
    Cas, CodeBarre,
    ::testing::Values(STCas{ICodeBarreHote::CB_EAN13, u"590123412345", 0},
                      STCas{ICodeBarreHote::CB_EAN13, u"5901234123457", 0},
                      STCas{ICodeBarreHote::CB_EAN13, u"5901234123458", 7},  // wrong check digit
                      STCas{ICodeBarreHote::CB_EAN13, u"59012341234A", 6},   // not a digit
                      STCas{ICodeBarreHote::CB_EAN13, u"12345", 5},          // too short for EAN-13
                      STCas{ICodeBarreHote::CB_EAN8, u"1234567", 0},
                      STCas{ICodeBarreHote::CB_EAN8, u"123456789012", 5},
                      STCas{ICodeBarreHote::CB_CODE128, u"Hello 128", 0},
                      STCas{ICodeBarreHote::CB_CODE39, u"CODE-39", 0},
                      STCas{ICodeBarreHote::CB_CODE39, u"a\u00e9", 6},
                      STCas{ICodeBarreHote::CB_ENTRELACE_2_PARMI_5, u"12AB", 6},
                      STCas{ICodeBarreHote::CB_QRCODE, u"caf\u00e9 \u20ac", 0},
                      STCas{ICodeBarreHote::CB_QRCODE, u"", 6},  // nothing to encode
                      STCas{999, u"1234", ICodeBarreHote::ERREUR_TYPE}));

TEST_F(CodeBarre, AFailureTextIsZintsAndASuccessClearsIt) {
  ASSERT_NE(m_pcl->nVerifie(ICodeBarreHote::CB_EAN13, u"5901234123458"), 0);
  // The text is copied, because the next nVerifie replaces the object's error.
  const std::u16string sErreur = m_pcl->pszGetErreur();
  EXPECT_NE(sErreur.find(u"check digit"), std::u16string::npos) << std::string(sErreur.begin(), sErreur.end());
  EXPECT_EQ(m_pcl->nVerifie(ICodeBarreHote::CB_EAN13, u"5901234123457"), 0);
  EXPECT_EQ(std::u16string(m_pcl->pszGetErreur()), u"");
  // A null value is answered with a code, the same 6 as the empty QR text.
  EXPECT_EQ(m_pcl->nVerifie(ICodeBarreHote::CB_CODE128, nullptr), 6);
}

TEST_F(CodeBarre, AFieldsValueIsATextAsItStandsOrTheTypeAndTextOfABarcodeObject) {
  // The type goes in and out: it keeps the caller's value for a plain text and is overwritten when
  // a barcode object is given.
  int nType = ICodeBarreHote::CB_CODE128;
  const WCHAR* psz = nullptr;
  EXPECT_EQ(m_pcl->nPrepareValeur(nullptr, u"ABC-1", nullptr, &nType, &psz), 0);
  EXPECT_EQ(std::u16string(psz), u"ABC-1");
  EXPECT_EQ(nType, ICodeBarreHote::CB_CODE128);
  // With neither object nor text the result is still a success, and the pointer leads to an empty
  // string rather than being null.
  EXPECT_EQ(m_pcl->nPrepareValeur(nullptr, nullptr, nullptr, &nType, &psz), 0);
  EXPECT_EQ(std::u16string(psz), u"");

  // A barcode object wins over both the text and the type passed with it: CB_CODE128 becomes
  // CB_EAN8. The returned text is compared before the object is released, so the check does not
  // depend on which of them owns it.
  auto* pclObjet = new klvm::CValeurCodeBarre(ICodeBarreHote::CB_EAN8, u"1234567");
  EXPECT_EQ(m_pcl->nPrepareValeur(pclObjet, u"ignored", nullptr, &nType, &psz), 0);
  EXPECT_EQ(nType, ICodeBarreHote::CB_EAN8);
  EXPECT_EQ(std::u16string(psz), u"1234567");
  pclObjet->Release();

  // A counted object that is not a barcode. It lives on the stack, so its counts are constant and
  // Release destroys nothing. It must be refused even though a usable text comes with it.
  struct CAutre final : IAddRefRelease {
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
  } clAutre;
  EXPECT_NE(m_pcl->nPrepareValeur(&clAutre, u"x", nullptr, &nType, &psz), 0);
  EXPECT_NE(std::u16string(m_pcl->pszGetErreur()), u"");
}

TEST_F(CodeBarre, AnExaminedBarcodeHasASizeAndTakesADrawingRectangle) {
  int32_t nL = -1, nH = -1;
  // The concrete class is needed for pGetRectangle, used below to read back the stored rectangle.
  auto* pclStandIn = static_cast<klvm::CCodeBarre*>(m_pcl);
  EXPECT_NE(m_pcl->nGetTaille(&nL, &nH), 0);  // nothing examined yet
  EXPECT_NE(m_pcl->nFixeTaille(0, 0, 10, 10), 0);

  // nExamine returns non-zero on success, the reverse of nGetTaille and nFixeTaille, where 0 is
  // success.
  ASSERT_NE(m_pcl->nExamine(ICodeBarreHote::CB_CODE128, u"Hello"), 0);
  ASSERT_EQ(m_pcl->nGetTaille(&nL, &nH), 0);
  int32_t nLLong = 0, nHLong = 0;
  ASSERT_NE(m_pcl->nExamine(ICodeBarreHote::CB_CODE128, u"Hello, a much longer text"), 0);
  ASSERT_EQ(m_pcl->nGetTaille(&nLLong, &nHLong), 0);
  EXPECT_GT(nL, 0);
  EXPECT_GT(nH, 0);
  EXPECT_GT(nLLong, nL);  // more bars, wider

  EXPECT_EQ(m_pcl->nFixeTaille(3, 4, 200, 50), 0);
  const int32_t* p = pclStandIn->pGetRectangle();
  // The rectangle is given as position and size but kept as edges: 3 + 200 = 203 and 4 + 50 = 54.
  EXPECT_EQ(std::vector<int32_t>(p, p + 4), (std::vector<int32_t>{3, 4, 203, 54}));
  EXPECT_NE(m_pcl->nFixeTaille(0, 0, 0, 50), 0);

  // a text the type cannot take leaves nothing to size
  EXPECT_EQ(m_pcl->nExamine(ICodeBarreHote::CB_EAN13, u"12AB"), 0);
  EXPECT_NE(m_pcl->nGetTaille(&nL, &nH), 0);
}

// The two requests differ only in the third argument, 8 or 9, and the second gets null. vLibere
// returns the references left: the proxy arrives with one, AddRef makes two, so the releases give
// 1 and then 0.
TEST(CodeBarreHote, IsAProxyOfVersionEightAtMost) {
  CVMPrincipal clPrincipal;
  klvm::EnregistreCodeBarre(clPrincipal);
  auto* pcl = static_cast<ICodeBarreHote*>(clPrincipal.pclGetProxyModule(1, 40, 8, 1, u"CodeBarre", 9, nullptr));
  ASSERT_NE(pcl, nullptr);
  pcl->AddRef();
  EXPECT_EQ(pcl->vLibere(), 1u);
  EXPECT_EQ(pcl->vLibere(), 0u);
  EXPECT_EQ(clPrincipal.pclGetProxyModule(1, 40, 9, 1, u"CodeBarre", 9, nullptr), nullptr);
}

// Whether the row of the picture has a dark pixel between the two columns.
bool bSombreEntre(cairo_surface_t* pImage, int nLigne, int nDebut, int nFin) {
  // Cairo may hold drawing back, so it is flushed before the bytes are read. Rows are found by the
  // stride, which can be larger than four bytes per pixel times the width. The end column is
  // excluded and must not exceed the width.
  cairo_surface_flush(pImage);
  const unsigned char* p = cairo_image_surface_get_data(pImage) + nLigne * cairo_image_surface_get_stride(pImage);
  for (int x = nDebut; x < nFin; ++x)
    if (p[4 * x + 1] < 80) return true;  // the green byte of a black bar
  return false;
}

TEST_F(CodeBarre, DrawsTheBarcodeItWasGivenAtItsScale) {
  cairo_surface_t* pImage = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 200);
  cairo_t* pCairo = cairo_create(pImage);
  // A new RGB24 image is black, so without this white ground every pixel would pass for a bar.
  cairo_set_source_rgb(pCairo, 1, 1, 1);
  cairo_paint(pCairo);
  // one unit of the page surface is one 96-dpi pixel: 0.75 of the picture's
  auto* pclSurface = new klvm::CSurfacePagePdf(pCairo, 533, 266);
  EXPECT_NE(m_pcl->nDessine(pclSurface, 0.0), 0) << "nothing was given";
  STParamCodeBarreHote st;
  st.nType = ICodeBarreHote::CB_EAN13;
  st.pszValeur = u"12AB";
  EXPECT_NE(m_pcl->nSetParametres(st), 0);
  EXPECT_NE(m_pcl->nDessine(pclSurface, 0.0), 0) << "a refused value leaves nothing to draw";
  st.nType = ICodeBarreHote::CB_CODE128;
  st.pszValeur = u"KL-4711";
  st.anRectangle[2] = 200;
  st.anRectangle[3] = 100;
  ASSERT_EQ(m_pcl->nSetParametres(st), 0);
  // dSetEchelle returns the scale it replaces: 1.0 at first, then the 2.0 set here when it is
  // called again below.
  EXPECT_EQ(m_pcl->dSetEchelle(2.0), 1.0);
  EXPECT_EQ(m_pcl->nDessine(pclSurface, 0.0), 0);
  pclSurface->vLibere();
  // at twice its rectangle the bars run past 150 picture pixels, to 300
  EXPECT_TRUE(bSombreEntre(pImage, 40, 160, 290));
  // 200 units x 0.75 x 2 = 300 pixels, so nothing dark may appear from 305 on. Unscaled, the bars
  // would end at 150 and the search from 160 would fail.
  EXPECT_FALSE(bSombreEntre(pImage, 40, 305, 400));
  EXPECT_EQ(m_pcl->dSetEchelle(1.0), 2.0);
  // The accepted parameters are still in place, so this refusal comes from the surface alone.
  CSurfaceHoteVide clSansCairo;
  EXPECT_NE(m_pcl->nDessine(&clSansCairo, 0.0), 0) << "a surface it cannot draw on";
  cairo_destroy(pCairo);
  cairo_surface_destroy(pImage);
}

}  // namespace
