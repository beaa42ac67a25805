/*
 * Draws text and loads images through the output classes, then compares the results with values
 * obtained another way: FreeType advances for text, known pixel sizes for pictures. A printer-like
 * output owns a screen surface; a CPrinterFont yields a host font for it, and the surface's host
 * draws and measures with that font. Pictures are encoded by small helpers, loaded into a host
 * image, and in the later tests wrapped in a CImageExt and stored in a CImageFondEtat. Host
 * images, bitmaps and CImageExt objects are released by hand, so the order of AddRef, Release and
 * vLibere matters.
 */
#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gif_lib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/vm/api/STAttributTexte.h"
#include "platform/vm/api/STRectEntier.h"
#include "outputs/base/PRNSortie.h"
#include "outputs/base/PeintreHote.h"
#include "outputs/devices/COutputDC.h"
#include "outputs/fonts/CPrinterFont.h"
#include "outputs/images/CImageExt.h"
#include "outputs/images/CImageFondEtat.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "tests/outputs/OutputTestDoubles.h"
#include "tests/support/ImagesEssai.h"

namespace {

using kltest::CJobTest;
using kltest::CSortieNeutre;

// An output whose page surface is a screen surface, as the printer family's is.
class CSortieEcran : public CSortieNeutre {
 public:
  // The base is built with the job first, then the surface with the same job and this output. The
  // information context is created before the paper is applied to it.
  explicit CSortieEcran(IOutputJob* pclJob) : CSortieNeutre(u"DEF_PRN_ZV7", pclJob, SORTIE_PRINTER), m_clSurface(pclJob, this) {
    m_clSurface.bCreeInfoDC(-1);
    m_clSurface.bAppliquePapier(-1, 0, 1);
  }
  // Both arguments are ignored: whatever page is asked for, the caller gets the one surface this
  // output owns.
  COutputDC* pGetOutputDCPage(int, int) override { return &m_clSurface; }
  int nGetLargeurMoyenne(IPoliceHote* pclPolice) override {
    TEXTMETRICW tm;
    PRN_GetTextMetrics(m_clSurface.pGetSurfaceHote(), &tm, pclPolice);
    return tm.tmAveCharWidth;
  }
  CScreenDC m_clSurface;
};

// The font file fontconfig gives for a family, and its advance widths in font units.
struct STFace {
  std::string sFichier, sFamille;
  FT_Library pLib = nullptr;
  FT_Face pFace = nullptr;

  // Resolves the family in the order fontconfig needs: parse, apply the configured substitutions,
  // fill in the defaults, then match. The match may be another family, so the name found is kept
  // beside the file. If no file is found, pFace stays null, and callers must check it before using
  // dLargeur.
  explicit STFace(const char* pszFamille) {
    FcPattern* pMotif = FcNameParse(reinterpret_cast<const FcChar8*>(pszFamille));
    FcConfigSubstitute(nullptr, pMotif, FcMatchPattern);
    FcDefaultSubstitute(pMotif);
    FcResult r;
    FcPattern* pTrouve = FcFontMatch(nullptr, pMotif, &r);
    FcChar8* psz = nullptr;
    // The string belongs to pTrouve, so it is copied into a std::string before the pattern is
    // destroyed.
    if (pTrouve && FcPatternGetString(pTrouve, FC_FILE, 0, &psz) == FcResultMatch) sFichier = reinterpret_cast<char*>(psz);
    if (pTrouve && FcPatternGetString(pTrouve, FC_FAMILY, 0, &psz) == FcResultMatch) sFamille = reinterpret_cast<char*>(psz);
    if (pTrouve) FcPatternDestroy(pTrouve);
    FcPatternDestroy(pMotif);
    FT_Init_FreeType(&pLib);
    if (!sFichier.empty()) FT_New_Face(pLib, sFichier.c_str(), 0, &pFace);
  }
  ~STFace() {
    // The face must go before its library, because FT_Done_FreeType also destroys the faces that
    // remain and would leave pFace dangling.
    if (pFace) FT_Done_Face(pFace);
    FT_Done_FreeType(pLib);
  }
  // Adds up unscaled advances and scales the total once, so no per-glyph rounding enters the
  // result. With 2048 units per em, a total of 4096 at nEm 25 gives 50. Kerning is not applied,
  // and the text should be ASCII because each char is used directly as a character code.
  double dLargeur(const char* psz, int nEm) const {
    long nTotal = 0;
    for (; *psz; ++psz) {
      FT_Load_Glyph(pFace, FT_Get_Char_Index(pFace, FT_ULong(*psz)), FT_LOAD_NO_SCALE);
      nTotal += pFace->glyph->advance.x;
    }
    return double(nTotal) * nEm / pFace->units_per_EM;
  }
};

// GoogleTest builds a new fixture for each test, so each one starts with its own job.
class PainterTest : public kltest::CPeintreTest {
 protected:
  CJobTest m_clJob;
};

TEST_F(PainterTest, PrinterFontMeasuresWithTheFontsOwnAdvances) {
  const STFace face("Arial");
  ASSERT_NE(face.pFace, nullptr) << face.sFichier;
  // This ties the test to a font configuration that replaces Arial with Liberation Sans. The
  // expected widths below are computed from whichever file was found.
  EXPECT_EQ(face.sFamille, "Liberation Sans");
  CSortieEcran clSortie(&m_clJob);
  ASSERT_NE(clSortie.m_clSurface.pGetSurfaceHote(), nullptr);
  CPrinterFont clPolice(1, 12, POLICE_DEFAUT, u"Arial", 0, 0, 0, 1);
  IPoliceHote* pclSysteme = clPolice.pGetPoliceSysteme(&clSortie, &clSortie.m_clSurface, 0);
  ASSERT_NE(pclSysteme, nullptr);
  EXPECT_EQ(clPolice.pGetPoliceSysteme(&clSortie, &clSortie.m_clSurface, 0), pclSysteme);  // kept

  STAttributTexte stAttributs{};
  stAttributs.Init(1, 1);
  const STRectEntier rc{0, 0, 1000, 1000};
  int32_t anTaille[2] = {};
  int32_t nPlaces = 0;
  clSortie.m_clSurface.pGetSurfaceHote()->DessineTexte(pclSysteme, &stAttributs, &rc, u"Hello", anTaille, &nPlaces);
  // 12 points at 150 dpi are 25 device units of em
  const double dAttendu = face.dLargeur("Hello", 25);
  // The em is 12 * 150 / 72 = 25. One unit of slack covers the rounding of the drawn width to a
  // whole number.
  EXPECT_NEAR(anTaille[0], dAttendu, 1.0);
  EXPECT_EQ(nPlaces, 5);
  EXPECT_GT(anTaille[1], 25);

  TEXTMETRICW tm;
  PRN_GetTextMetrics(clSortie.m_clSurface.pGetSurfaceHote(), &tm, pclSysteme);
  // The average character width is compared with the advance of the letter x at the same em, not
  // with a mean over the alphabet.
  EXPECT_NEAR(tm.tmAveCharWidth, face.dLargeur("x", 25), 1.0);
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
}

TEST_F(PainterTest, WrappedTextPlacesTheLinesThatFit) {
  CSortieEcran clSortie(&m_clJob);
  CPrinterFont clPolice(1, 12, POLICE_DEFAUT, u"Arial", 0, 0, 0, 1);
  IPoliceHote* pclSysteme = clPolice.pGetPoliceSysteme(&clSortie, &clSortie.m_clSurface, 0);
  ASSERT_NE(pclSysteme, nullptr);
  STAttributTexte stAttributs{};
  stAttributs.Init(1, 1);
  stAttributs.n12 = stAttributs.n16 = 1;
  int32_t anUneLigne[2] = {};
  const STRectEntier rcLarge{0, 0, 1000, 1000};
  ISurfaceHote* pclHote = clSortie.m_clSurface.pGetSurfaceHote();
  // Drawing one word in a large rectangle gives the height of a single line, from which the narrow
  // rectangle is sized. With a line of 28 units it would be 56 + 14 = 70 high: two lines take 56
  // and a third would need 84. A null count pointer is passed because only the size is wanted.
  pclHote->DessineTexte(pclSysteme, &stAttributs, &rcLarge, u"one", anUneLigne, nullptr);
  // two lines fit, the third does not
  const STRectEntier rc{0, 0, 60, anUneLigne[1] * 2 + anUneLigne[1] / 2};
  int32_t anTaille[2] = {};
  int32_t nPlaces = 0;
  pclHote->DessineTexte(pclSysteme, &stAttributs, &rc, u"one two three four five six", anTaille, &nPlaces);
  EXPECT_GT(nPlaces, 0);
  // The text has 27 characters, so a smaller count shows that the part after the second line was
  // not placed.
  EXPECT_LT(nPlaces, 27);
  EXPECT_EQ(anTaille[1], anUneLigne[1] * 2);
  EXPECT_LE(anTaille[0], 60);
}

// --- images ------------------------------------------------------------------------------------

std::vector<uint8_t> aPng(int nLargeur, int nHauteur) {
  // A new ARGB32 surface starts fully transparent, which is enough because the tests look at
  // sizes, not at colours.
  cairo_surface_t* p = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nLargeur, nHauteur);
  std::vector<uint8_t> a = kltest::aOctetsPng(p);
  cairo_surface_destroy(p);
  return a;
}

// nLargeur x nHauteur white pixels on a black and white palette.
std::vector<uint8_t> aGif(int nLargeur, int nHauteur) {
  // Every pixel is index 1, the second palette entry. The sides are widened to size_t before the
  // multiplication so that the product is not computed in int.
  return kltest::aOctetsGif(nLargeur, nHauteur, {{0, 0, 0}, {255, 255, 255}},
                            std::vector<GifPixelType>(size_t(nLargeur) * size_t(nHauteur), 1));
}

// Loads pictures by path, from memory and through a descriptor, and expects the right size and
// format by each route, then gives the loader input it must refuse.
TEST_F(PainterTest, ImagesLoadFromFilesAndMemoryWithTheirPixelSizes) {
  const std::vector<uint8_t> png = aPng(7, 3), gif = aGif(5, 9);
  const std::filesystem::path chemin = std::filesystem::temp_directory_path() / "klprint_painter_test.png";
  {
    FILE* f = std::fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(png.data(), 1, png.size(), f);
    // Closing flushes the buffered bytes, which has to happen before the first case opens the file
    // by name.
    std::fclose(f);
  }
  // Kept in a named string because the first case takes its c_str() only later, when the loop
  // runs.
  const std::u16string sChemin = chemin.u16string();
  struct {
    const char* nom;
    std::function<BOOL(IImageHote*)> fnCharge;
    int nLargeur, nHauteur;
    std::u16string sFormat;
  } cas[] = {
      {"png file", [&](IImageHote* p) { return p->bCharge(0, sChemin.c_str(), 0, nullptr); }, 7, 3, u"PNG"},
      {"png memory", [&](IImageHote* p) { return p->bChargeMemoire(png.data(), uint32_t(png.size()), nullptr); }, 7, 3, u"PNG"},
      {"gif memory", [&](IImageHote* p) { return p->bChargeMemoire(gif.data(), uint32_t(gif.size()), nullptr); }, 5, 9, u"GIF"},
      {"descriptor", [&](IImageHote* p) {
         // The descriptor points into the gif vector, which stays alive and unchanged for the
         // whole loop.
         STDescripteurImage st;
         st.pOctets = gif.data();
         st.nOctets = uint32_t(gif.size());
         return p->bChargeDescripteur(0, &st, nullptr);
       }, 5, 9, u"GIF"},
  };
  for (const auto& c : cas) {
    // A new host image for each case keeps the size and format of one load from passing for those
    // of the next.
    IImageHote* pclImage = PRN_pclCreeImageHote(nullptr);
    ASSERT_NE(pclImage, nullptr);
    ASSERT_TRUE(c.fnCharge(pclImage)) << c.nom;
    EXPECT_EQ(pclImage->nGetLargeur(), c.nLargeur) << c.nom;
    EXPECT_EQ(pclImage->nGetHauteur(), c.nHauteur) << c.nom;
    EXPECT_EQ(std::u16string(pclImage->pszGetFormat()), c.sFormat) << c.nom;
    pclImage->vLibere();
  }
  IImageHote* pclImage = PRN_pclCreeImageHote(nullptr);
  const uint8_t abFaux[] = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  // The three refused loads share one image, so the width of 0 read afterwards shows that none of
  // them left a size behind, not even the PNG cut to half its bytes.
  EXPECT_FALSE(pclImage->bChargeMemoire(abFaux, sizeof(abFaux), nullptr));
  EXPECT_FALSE(pclImage->bChargeMemoire(png.data(), uint32_t(png.size() / 2), nullptr));  // truncated
  EXPECT_FALSE(pclImage->bCharge(0, u"/nonexistent/picture.png", 0, nullptr));
  EXPECT_EQ(pclImage->nGetLargeur(), 0);
  pclImage->vLibere();
  std::filesystem::remove(chemin);

  // the output measures a descriptor of a named image through the painter
  CJobTest clJob;
  CSortieNeutre clSortie(u"DEF_PRN_ZV7", &clJob);
  STDescripteurImage st;
  st.pOctets = png.data();
  st.nOctets = uint32_t(png.size());
  int anTaille[2] = {};
  ASSERT_TRUE(clSortie.bMesureImage(&st, anTaille));
  EXPECT_EQ(anTaille[0], 7);
  EXPECT_EQ(anTaille[1], 3);
}

TEST_F(PainterTest, ADocumentImageIsAVectorImage) {
  const std::filesystem::path chemin = std::filesystem::temp_directory_path() / "klprint_painter_vecteur.pdf";
  cairo_surface_t* p = cairo_pdf_surface_create(chemin.c_str(), 200, 100);
  cairo_t* c = cairo_create(p);
  cairo_rectangle(c, 10, 10, 50, 50);
  cairo_fill(c);
  cairo_destroy(c);
  // Dropping the last reference finishes the PDF and writes the end of the file. Loading it before
  // this point would read an incomplete document.
  cairo_surface_destroy(p);
  IImageHote* pclHote = PRN_pclCreeImageHote(nullptr);
  ASSERT_TRUE(pclHote->bCharge(0, chemin.u16string().c_str(), IImageHote::CHARGE_DOCUMENT, nullptr));
  auto* pclImage = new CImageExt(u"plan", pclHote);
  // The test takes its own reference on the new image and then gives up the host image. The query
  // that follows relies on CImageExt keeping the host alive by itself.
  pclImage->AddRef();
  pclHote->vLibere();
  EXPECT_TRUE(pclImage->bEstVectoriel());
  pclImage->Release();
  auto* pclVide = new CImageExt;
  pclVide->AddRef();
  // An image built without a host answers false here rather than failing.
  EXPECT_FALSE(pclVide->bEstVectoriel());
  pclVide->Release();
  std::filesystem::remove(chemin);
}

TEST_F(PainterTest, LoadedImageSizesClipsBitmapsAndCopies) {
  const std::vector<uint8_t> png = aPng(120, 80);
  IImageHote* pclHote = PRN_pclCreeImageHote(nullptr);
  ASSERT_TRUE(pclHote->bChargeMemoire(png.data(), uint32_t(png.size()), nullptr));
  auto* pclImage = new CImageExt(u"photo", pclHote);
  pclHote->vLibere();
  pclImage->AddRef();
  int32_t anTaille[2];
  pclImage->GetTaille(anTaille);
  EXPECT_EQ(anTaille[0], 120);
  EXPECT_FALSE(pclImage->bEstVectoriel());
  // The clip is given as edges, so the reported size becomes 110 - 10 = 100 by 70 - 20 = 50.
  pclImage->SetRectangleDecoupe(RECT{10, 20, 110, 70});
  pclImage->GetTaille(anTaille);
  EXPECT_EQ(anTaille[0], 100);
  EXPECT_EQ(anTaille[1], 50);
  // The bitmap is still 120 wide although GetTaille now reports 100: the clip changes the reported
  // size, not the width of this bitmap. The caller frees it with vLibere.
  IBitmapHote* pclBitmap = pclImage->pGetBitmap(1, 0);
  ASSERT_NE(pclBitmap, nullptr);
  EXPECT_EQ(pclBitmap->nGetLargeur(), 120);
  pclBitmap->vLibere();
  const int32_t anRendu[2] = {30, 20};
  // Despite its prefix, this returns a bitmap at the requested width, which the caller also frees.
  IBitmapHote* pclRendu = pclImage->nRenduTaille(anRendu);
  ASSERT_NE(pclRendu, nullptr);
  EXPECT_EQ(pclRendu->nGetLargeur(), 30);
  pclRendu->vLibere();
  // The copy arrives with a reference for the caller, so it is released without an AddRef. Its
  // host image is only consulted, and is not released here.
  CImageExt* pclCopie = pclImage->pDuplique();
  ASSERT_NE(pclCopie, nullptr);
  ASSERT_NE(pclCopie->pGetImage(), nullptr);
  EXPECT_EQ(pclCopie->pGetImage()->nGetLargeur(), 120);
  EXPECT_EQ(pclCopie->nGetFlags(), pclImage->nGetFlags());
  pclCopie->Release();

  CImageFondEtat clFonds;
  // The last argument settles what happens when the slot is taken: with 0 the second image is
  // refused and the first stays, with 1 it replaces the first.
  EXPECT_TRUE(clFonds.bAjouteImage(3, pclImage, 0));
  auto* pclAutre = new CImageExt;
  pclAutre->AddRef();
  EXPECT_FALSE(clFonds.bAjouteImage(3, pclAutre, 0));
  // Each successful read hands the caller a reference, hence the Release after the comparison. A
  // slot that was never filled gives null.
  CImageExt* pclLue = clFonds.pGetImage(3);
  EXPECT_EQ(pclLue, pclImage);
  pclLue->Release();
  EXPECT_TRUE(clFonds.bAjouteImage(3, pclAutre, 1));
  pclLue = clFonds.pGetImage(3);
  EXPECT_EQ(pclLue, pclAutre);
  pclLue->Release();
  EXPECT_EQ(clFonds.pGetImage(4), nullptr);
  // clFonds outlives these two releases and still has pclAutre in slot 3, so it depends on a
  // reference of its own.
  pclAutre->Release();
  pclImage->Release();
}

}  // namespace
