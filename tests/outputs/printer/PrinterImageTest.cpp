// Images of the printer output: loading, placing with zoom and clamps, scales and sizes.
#include <cairo.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "outputs/images/CImageExt.h"
#include "outputs/printer/CSourceImageContenu.h"
#include "platform/vm/api/IImageHote.h"
#include "tests/outputs/printer/PrinterFixture.h"

namespace {

using kltest::PrinterTest;

// Loads one blank 200 by 100 PNG through the printer output and checks where it is placed, which
// part is read, and at what scale. SetUp writes the picture to a temporary path and reads the
// margins and printable size once, so expected rectangles can be worked out in device units.
// Destinations include the margins, sources do not. A loaded image belongs to the test, which
// releases it; content images stay with the output.
constexpr int LARGEUR = 200;
constexpr int HAUTEUR = 100;

class PrinterImageTest : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    // tests run in parallel processes: one file per process
    m_chemin = std::filesystem::temp_directory_path() / ("klprint_printer_" + std::to_string(getpid()) + ".png");
    cairo_surface_t* p = cairo_image_surface_create(CAIRO_FORMAT_RGB24, LARGEUR, HAUTEUR);
    ASSERT_EQ(cairo_surface_write_to_png(p, m_chemin.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(p);
    const std::string s = m_chemin.string();
    // Widens byte by byte, which gives the right name only as long as the path is plain ASCII.
    m_sNom.assign(s.begin(), s.end());
    IInfoDC* pclInfo = m_pclSortie->pGetInfoDC();
    m_nL = pclInfo->nGetMargeGauche();
    m_nT = pclInfo->nGetMargeHaut();
    m_nW = pclInfo->nGetLargeurUtile();
    m_nH = pclInfo->nGetHauteurUtile();
    pclInfo->vRelease();
  }
  void TearDown() override {
    std::filesystem::remove(m_chemin);
    PrinterTest::TearDown();
  }

  // The image loaded by name with a display value, released by the caller.
  CImageExt* pclChargeMode(int nAffichage, double dX1, double dY1, double dX2, double dY2, double dSX1 = -1.0) {
    // 7, 8 and 9 are the source's top, right and bottom in millimetres; they count only when a
    // test passes a dSX1 other than -1.
    return m_pclSortie->pclChargeImageFichierMode(m_sNom.c_str(), nAffichage, dX1, dY1, dX2, dY2, dSX1, 7.0, 8.0, 9.0);
  }

  std::filesystem::path m_chemin;
  std::u16string m_sNom;
  int m_nL = 0, m_nT = 0, m_nW = 0, m_nH = 0;
};

// Sits in the unnamed namespace, where the lookup inside gtest's templates does not find it, so
// tests write EXPECT_TRUE(a == b) instead of EXPECT_EQ.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(PrinterImageTest, NaturalSizeAtAZoomIsClampedToThePrintableArea) {
  struct STCas {
    const char* pszNom;
    int nAffichage;
    double dX1, dY1, dX2, dY2;
    RECT rcAttendu;  // relative to the printable area's corner
  };
  const int nX = m_pclSortie->nMmVersUnite(1, 10.0), nY = m_pclSortie->nMmVersUnite(0, 20.0);
  const int nYBas = m_pclSortie->nMmVersUnite(0, 280.0);
  // An end of -1 leaves the size to the zoom: 50 gives 100 by 50 units, 900 gives 1800 by 900,
  // which from 10, 280 mm runs past both far edges and is cut there. A start left of the area
  // moves to 0 and keeps the full 100 units of width, so the image is shifted rather than cut.
  const STCas aCas[] = {
      {"half size", 50, 10.0, 20.0, -1.0, -1.0, {nX, nY, nX + LARGEUR / 2, nY + HAUTEUR / 2}},
      {"own size", -1, 10.0, 20.0, -1.0, -1.0, {nX, nY, nX + LARGEUR, nY + HAUTEUR}},
      {"left of the area starts at its edge", 50, -5.0, 20.0, -1.0, -1.0, {0, nY, LARGEUR / 2, nY + HAUTEUR / 2}},
      {"too big ends at the area's edges", 900, 10.0, 280.0, -1.0, -1.0, {nX, nYBas, m_nW, m_nH}},
      {"a destination given", 50, 10.0, 20.0, 30.0, 25.0,
       {nX, nY, m_pclSortie->nMmVersUnite(1, 30.0), m_pclSortie->nMmVersUnite(0, 25.0)}},
      {"a destination past the right edge", 50, 10.0, 20.0, 999.0, 25.0,
       {nX, nY, m_nW, m_pclSortie->nMmVersUnite(0, 25.0)}},
  };
  for (const STCas& c : aCas) {
    CImageExt* pcl = pclChargeMode(c.nAffichage, c.dX1, c.dY1, c.dX2, c.dY2);
    ASSERT_NE(pcl, nullptr) << c.pszNom;
    const RECT rcAttendu{c.rcAttendu.left + m_nL, c.rcAttendu.top + m_nT, c.rcAttendu.right + m_nL,
                         c.rcAttendu.bottom + m_nT};
    EXPECT_TRUE(pcl->GetRectangleDestination() == rcAttendu) << c.pszNom;
    // sx1 = -1.0: the whole image, whatever the other source values
    EXPECT_TRUE(pcl->GetRectangleSource() == (RECT{0, 0, LARGEUR, HAUTEUR})) << c.pszNom;
    pcl->Release();
  }
}

TEST_F(PrinterImageTest, DisplayValuesGiveTheDrawingModeAndTheStyleMode) {
  CImageExt* pcl = pclChargeMode(999, 0, 0, 10, 10, 1.0);
  ASSERT_NE(pcl, nullptr);
  // The display value and the job's image mode both change between the two loads: 999 with mode 0
  // gives source 6 and style mode 1, and 1 with mode 1 gives 4 and 2.
  EXPECT_EQ(pcl->GetStyle().nGetSource(), 6u);
  EXPECT_EQ(pcl->GetStyle().nGetMode(), 1u);
  // Source values are converted from millimetres and get no margin added, since they count from
  // the image's own corner.
  EXPECT_TRUE(pcl->GetRectangleSource() ==
              (RECT{m_pclSortie->nMmVersUnite(1, 1.0), m_pclSortie->nMmVersUnite(0, 7.0),
                    m_pclSortie->nMmVersUnite(1, 8.0), m_pclSortie->nMmVersUnite(0, 9.0)}));
  pcl->Release();
  m_clJob.m_nModeImage = 1;
  pcl = pclChargeMode(1, 0, 0, 10, 10);
  ASSERT_NE(pcl, nullptr);
  EXPECT_EQ(pcl->GetStyle().nGetSource(), 4u);
  EXPECT_EQ(pcl->GetStyle().nGetMode(), 2u);
  pcl->Release();
  // A file that cannot be found and an empty name both give null, so nothing has to be released.
  EXPECT_EQ(m_pclSortie->pclChargeImageFichierMode(u"/nonexistent/picture.png", 1, 0, 0, 10, 10, -1, 0, 0, 0), nullptr);
  EXPECT_EQ(m_pclSortie->pclChargeImageFichierMode(u"", 1, 0, 0, 10, 10, -1, 0, 0, 0), nullptr);
}

TEST_F(PrinterImageTest, ScaledImagesTakeTheirScaleAndCornersOnPrintersOnly) {
  // the pixels are to cover 2 x 3 times their own size
  const double dA = 2 * LARGEUR * MM_PAR_UNITE, dB = 3 * HAUTEUR * MM_PAR_UNITE;
  // dA is 2 * 200 * 25.4 / 150, about 67.7 mm, and dB is 50.8 mm. Against the picture's own 33.9
  // by 16.9 mm that gives scales 2 and 3.
  CImageExt* pcl = m_pclSortie->pclChargeImageFichier(m_sNom.c_str(), 1, 3, 10, 20, 30, 40, dA, dB, 0, 0, 0, 0, 0.0,
                                                       2.0, 2.0);
  ASSERT_NE(pcl, nullptr);
  double dX = 0, dY = 0;
  pcl->GetStyle().vGetEchelle(&dX, &dY);
  EXPECT_NEAR(dX, 2.0, 1e-9);
  EXPECT_NEAR(dY, 3.0, 1e-9);
  EXPECT_EQ(pcl->GetStyle().nGetSource(), 1u);
  EXPECT_EQ(pcl->GetStyle().nGetMode(), 3u);
  EXPECT_TRUE(pcl->GetRectangleSource() == (RECT{0, 0, LARGEUR, HAUTEUR}));  // four zero source values
  EXPECT_EQ(pcl->nGetFlags() & CImageExt::RECT_ARRONDI, 0u);                // no thickness, no rounding
  EXPECT_TRUE(pcl->GetRectangleDestination() ==
              (RECT{m_pclSortie->nMmVersUnite(1, 10) + m_nL, m_pclSortie->nMmVersUnite(0, 20) + m_nT,
                    m_pclSortie->nMmVersUnite(1, 30) + m_nL, m_pclSortie->nMmVersUnite(0, 40) + m_nT}));
  pcl->Release();

  // a source is divided by the scale; a framed field rounds the corners
  pcl = m_pclSortie->pclChargeImageFichier(m_sNom.c_str(), 1, 3, 10, 20, 30, 40, dA, dB, 4.0, 6.0, 8.0, 12.0, 0.5, 2.0,
                                           0.0);
  ASSERT_NE(pcl, nullptr);
  // Horizontal values are divided by 2 and vertical ones by 3: 4 / 2 = 2, 6 / 3 = 2, 8 / 2 = 4, 12
  // / 3 = 4, still in millimetres before conversion.
  EXPECT_TRUE(pcl->GetRectangleSource() ==
              (RECT{m_pclSortie->nMmVersUnite(1, 2.0), m_pclSortie->nMmVersUnite(0, 2.0),
                    m_pclSortie->nMmVersUnite(1, 4.0), m_pclSortie->nMmVersUnite(0, 4.0)}));
  // The thickness of 0.5 sets the rounding here, though the last argument is 0.
  EXPECT_NE(pcl->nGetFlags() & CImageExt::RECT_ARRONDI, 0u);
  pcl->Release();

  // on an export output the style keeps its scale; no size to cover means no scaling
  m_clJob.m_nTypeSortie = 3;
  pcl = m_pclSortie->pclChargeImageFichier(m_sNom.c_str(), 1, 3, 10, 20, 30, 40, dA, dB, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_NE(pcl, nullptr);
  pcl->GetStyle().vGetEchelle(&dX, &dY);
  EXPECT_EQ(dX, 1.0);
  EXPECT_EQ(dY, 1.0);
  pcl->Release();
  // Back to a printer, so the scale of 1 below comes from the zero sizes and not from the output
  // type.
  m_clJob.m_nTypeSortie = 1;
  pcl = m_pclSortie->pclChargeImageFichier(m_sNom.c_str(), 1, 3, 10, 20, 30, 40, 0.0, 0.0, 1.0, 1.0, 2.0, 2.0, 0, 0, 0);
  ASSERT_NE(pcl, nullptr);
  pcl->GetStyle().vGetEchelle(&dX, &dY);
  EXPECT_EQ(dX, 1.0);  // a zero factor does not reach the style
  EXPECT_TRUE(pcl->GetRectangleSource() ==
              (RECT{m_pclSortie->nMmVersUnite(1, 1.0), m_pclSortie->nMmVersUnite(0, 1.0),
                    m_pclSortie->nMmVersUnite(1, 2.0), m_pclSortie->nMmVersUnite(0, 2.0)}));
  pcl->Release();
}

TEST_F(PrinterImageTest, DescriptorsLoadTheirImageOrHandOnTheirImageObject) {
  STDescripteurImage st;
  st.pszNom = m_sNom.c_str();
  CImageExt* pcl = m_pclSortie->pclChargeImageDescripteur(&st, 1, 3, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_NE(pcl, nullptr);
  ASSERT_NE(pcl->pGetImage(), nullptr);
  EXPECT_EQ(pcl->pGetImage()->nGetLargeur(), LARGEUR);
  // a descriptor that holds a loaded image uses it
  st.pclImage = pcl->pGetImage();
  // This name cannot be loaded, so a result other than null shows that the held image was used.
  st.pszNom = u"/nonexistent/picture.png";
  CImageExt* pclMeme = m_pclSortie->pclChargeImageDescripteurMode(&st, 1, 0, 0, 10, 10, -1, 0, 0, 0);
  ASSERT_NE(pclMeme, nullptr);
  EXPECT_EQ(pclMeme->pGetImage(), pcl->pGetImage());
  pclMeme->Release();

  // an image object of the descriptor's own is not the printer's to load
  struct CObjet : IObjetImage {
    int nGetEtendue1() const override { return 3; }
    int nGetEtendue2() const override { return 4; }
    IImageHote* pclGetImageHote(int, int, COLORREF) override { return nullptr; }
  } clObjet;
  // st.pclImage still holds the loaded image, yet the result is null: once this flag is set, the
  // held image is not used.
  st.nFlags = STDescripteurImage::FLAG_OBJET;
  st.pclObjet = &clObjet;
  EXPECT_EQ(m_pclSortie->pclChargeImageDescripteur(&st, 1, 3, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0), nullptr);
  EXPECT_EQ(m_pclSortie->pclChargeImageValeurMode(&clObjet, 1, 0, 0, 10, 10, -1, 0, 0, 0), nullptr);
  // Released last, because st.pclImage was borrowed from it without a reference.
  pcl->Release();
}

TEST_F(PrinterImageTest, SizesInMillimetres) {
  // One pixel counts as one device unit, so 200 pixels measure 200 * 25.4 / 150, about 33.9 mm.
  EXPECT_NEAR(m_pclSortie->dLargeurImageFichier(m_sNom.c_str()), LARGEUR * MM_PAR_UNITE, 1e-9);
  EXPECT_NEAR(m_pclSortie->dHauteurImageFichier(m_sNom.c_str()), HAUTEUR * MM_PAR_UNITE, 1e-9);
  EXPECT_EQ(m_pclSortie->dLargeurImageFichier(u"/nonexistent/picture.png"), 0.0);
  int anTaille[2] = {-1, -1};
  // A failed call leaves the array alone, which the -1 put in beforehand makes visible.
  EXPECT_FALSE(m_pclSortie->bGetTailleImage(u"", anTaille));
  EXPECT_EQ(anTaille[0], -1);
  EXPECT_TRUE(m_pclSortie->bGetTailleImage(m_sNom.c_str(), anTaille));
  EXPECT_EQ(anTaille[1], HAUTEUR);
  STDescripteurImage st;
  st.pszNom = m_sNom.c_str();
  EXPECT_NEAR(m_pclSortie->dHauteurImage(&st), HAUTEUR * MM_PAR_UNITE, 1e-9);

  // an image object's own host image
  struct CObjet : IObjetImage {
    IImageHote* pclImage;
    COLORREF nFondDemande = 7;
    int nGetEtendue1() const override { return 0; }
    int nGetEtendue2() const override { return 0; }
    IImageHote* pclGetImageHote(int a, int b, COLORREF nFond) override {
      EXPECT_EQ(a, 256);
      EXPECT_EQ(b, 32);
      nFondDemande = nFond;
      // The caller receives a reference it must release, as pcl keeps its own for the same image.
      pclImage->AddRef();
      return pclImage;
    }
  } clObjet;
  CImageExt* pcl = pclChargeMode(1, 0, 0, 10, 10);
  ASSERT_NE(pcl, nullptr);
  clObjet.pclImage = pcl->pGetImage();
  EXPECT_NEAR(m_pclSortie->dLargeurImageValeur(&clObjet), LARGEUR * MM_PAR_UNITE, 1e-9);
  // Measuring asks for the image with background 0, which replaces the initial 7; loading below
  // asks with 0x00FFFFFF, white.
  EXPECT_EQ(clObjet.nFondDemande, 0u);
  CImageExt* pclValeur = m_pclSortie->pclChargeImageValeurMode(&clObjet, -1, 0, 0, -1.0, 0, -1, 0, 0, 0);
  ASSERT_NE(pclValeur, nullptr);
  EXPECT_EQ(clObjet.nFondDemande, 0x00FFFFFFu);
  EXPECT_EQ(pclValeur->GetStyle().nGetSource(), 1u);  // own size: drawing mode 1
  pclValeur->Release();
  pcl->Release();
}

TEST_F(PrinterImageTest, ContentImagesStayWithTheOutput) {
  CImageExt* pcl = pclChargeMode(1, 0, 0, 10, 10);
  ASSERT_NE(pcl, nullptr);
  struct CSource : CSourceImageContenu {
    IImageHote* pclImage;
    // Adds a reference for each request, since the images kept by the output outlive pcl, which
    // goes at the end of the test.
    IImageHote* pclGetImage() const override {
      pclImage->AddRef();
      return pclImage;
    }
    RECT GetRectangle() const override { return RECT{1, 2, 3, 4}; }
  } clSource;
  clSource.pclImage = pcl->pGetImage();
  const RECT rcDecoupe{5, 6, 7, 8};
  m_pclSortie->vDessineImageContenu(&clSource, RECT{10, 20, 30, 40}, &rcDecoupe);
  m_pclSortie->vDessineImageContenu(&clSource, RECT{10, 20, 30, 40}, nullptr);
  EXPECT_EQ(m_pclSortie->nGetNbImagesContenu(), 2);
  CImageExt* pclContenu = m_pclSortie->pclCreeImageSource(&clSource, RECT{10, 20, 30, 40}, &rcDecoupe);
  ASSERT_NE(pclContenu, nullptr);
  // The source rectangle is taken from the object as it stands, with no conversion from
  // millimetres.
  EXPECT_TRUE(pclContenu->GetRectangleSource() == (RECT{1, 2, 3, 4}));
  EXPECT_TRUE(pclContenu->GetRectangleDecoupe() == rcDecoupe);
  EXPECT_EQ(pclContenu->GetStyle().nGetSource(), 3u);
  pclContenu->Release();
  pcl->Release();
}

}  // namespace
