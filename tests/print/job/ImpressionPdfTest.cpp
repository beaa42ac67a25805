// A document printed through the print interface on the PDF destination, checked with the tools
// a user would run on the file: its text in order, its shapes where they were asked, its barcode
// read back and its link a link annotation.
#include <gtest/gtest.h>
#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "foundation/host/HostServices.h"
#include "foundation/memory/TAS.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/barcode/CCodeBarre.h"
#include "platform/vm/lib/page/CPageHTML.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "print/interface/CInterfPrn.h"
#include "tests/outputs/export/pdf/OutilsExport.h"
#include "tests/print/job/ElementEssai.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TexteUtf16.h"

namespace {

constexpr int DESTINATION_PDF = 10;
constexpr double MARGE = 10.0;  // mm on every side: the print zone starts 10 mm into the page
// A pixel is 25.4 / 200 = 0.127 mm, so the 0.5 mm tolerance used below is about four pixels.
constexpr int DPI = 200;
// A COLORREF keeps red in its low byte, whereas the page pixels tested below have red in bits 16
// to 23. The two must not be compared directly.
constexpr COLORREF ROUGE = 0x0000FF;

// Where the shapes go, in millimetres of the print zone.
constexpr double TRAIT_Y = 100.0, TRAIT_X1 = 20.0, TRAIT_X2 = 180.0;
constexpr double CADRE_X1 = 30.0, CADRE_Y1 = 120.0, CADRE_X2 = 90.0, CADRE_Y2 = 140.0, CADRE_STYLO = 2.0;  // points
constexpr double IMAGE_X1 = 120.0, IMAGE_Y1 = 120.0, IMAGE_X2 = 160.0, IMAGE_Y2 = 150.0;

// Dark means that the three channels average below 100, so the grey edge pixels of a smoothed line
// may or may not count.
bool bSombre(uint32_t n) { return ((n >> 16) & 0xFF) + ((n >> 8) & 0xFF) + (n & 0xFF) < 3 * 100; }
bool bRouge(uint32_t n) { return ((n >> 16) & 0xFF) > 150 && ((n >> 8) & 0xFF) < 100 && (n & 0xFF) < 100; }
bool bBleu(uint32_t n) { return (n & 0xFF) > 150 && ((n >> 16) & 0xFF) < 100 && ((n >> 8) & 0xFF) < 100; }

// A solid blue picture of 40 x 30 pixels.
void EcritImage(const std::string& sChemin) {
  cairo_surface_t* p = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30);
  cairo_t* cr = cairo_create(p);
  cairo_set_source_rgb(cr, 0.0, 0.0, 1.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(p, sChemin.c_str());
  cairo_surface_destroy(p);
}

// A folder of the suite's own, removed with it.
class CDossier {
 public:
  CDossier() {
    // mkdtemp writes the final name into the buffer it is given, so s itself must be passed and
    // holds the path afterwards.
    std::string s = (std::filesystem::temp_directory_path() / "klimpression-XXXXXX").string();
    m_sChemin = mkdtemp(s.data()) != nullptr ? s : std::string();
  }
  ~CDossier() {
    // The overload with an error code reports a failed removal without throwing, which a
    // destructor needs.
    std::error_code e;
    std::filesystem::remove_all(m_sChemin, e);
  }
  std::string sFichier(const std::string& sNom) const { return m_sChemin + "/" + sNom; }

 private:
  std::string m_sChemin;
};

// Prints one document for the whole suite and lets each test examine the result. The tests just
// read the shared file, page image and flags, so they can run in any order.
class ImpressionPdfTest : public ::testing::Test {
 protected:
  // The order matters: the painter, page and barcode objects are registered before printing, the
  // picture is written before the document uses it, and the PDF must be finished before its page
  // is rasterised.
  static void SetUpTestSuite() {
    kltest::InstalleServicesHote();
    s_pclPrincipal = new klvm::CVMPrincipal;
    klvm::EnregistrePeintre(*s_pclPrincipal);
    klvm::EnregistrePageHTML(*s_pclPrincipal);
    klvm::EnregistreCodeBarre(*s_pclPrincipal);
    IVMPrincipal* pclAncien = g_pclVMPrincipal;
    g_pclVMPrincipal = s_pclPrincipal;
    s_pDossier = new CDossier;
    s_sPdf = s_pDossier->sFichier("document.pdf");
    EcritImage(s_pDossier->sFichier("bleu.png"));
    ImprimeDocument();
    // The global pointer is needed while printing; the tests themselves work on the finished file.
    g_pclVMPrincipal = pclAncien;
    s_pPage = new kltest::CPageRasterisee(s_sPdf, 1, DPI, s_pDossier->sFichier("page"));
  }
  static void TearDownTestSuite() {
    delete s_pPage;
    delete s_pDossier;
    delete s_pclPrincipal;
  }

  // Keeps the results in static flags instead of asserting them, so that a failed barcode, for
  // instance, fails its own test and leaves the others to report on their parts.
  static void ImprimeDocument() {
    auto* pclImpression = static_cast<CInterfPrn*>(PRN_pclQueryInterfPrn());
    _CXErrorModule9 clErreur;
    s_bInitialise = pclImpression->bInitEx(3, s_pclPrincipal, &clErreur);
    const std::u16string sPdf = kltest::sUtf16(s_sPdf);
    s_bDestination = pclImpression->bChoisitDestination(nullptr, DESTINATION_PDF, sPdf.c_str(), 1, -1, -1, -1, -1);
    pclImpression->bSetMarges(MARGE, MARGE, MARGE, MARGE);
    pclImpression->nCreePoliceNom(1, 12, 0, u"Arial", 0, 0);
    pclImpression->nCreePoliceNom(2, 16, 0, u"Times New Roman", 0, 0);
    pclImpression->bSelectPolice(1);
    pclImpression->bImprimeTexteMultiligne(u"First line in a sans face", 0, 1);
    pclImpression->bSelectPolice(2);
    // The two lines are placed by the current position, so the second falls under the first; the
    // zone and the shapes that follow carry their own coordinates.
    pclImpression->bImprimeTexteMultiligne(u"Second line in a serif face", 0, 1);
    pclImpression->bImprimeTexteZone(u"A zone of text long enough to wrap over several lines of its box", 20.0, 40.0,
                                     80.0, 80.0, 0, 1, -1);
    pclImpression->bTrait(0, 1, TRAIT_X1, TRAIT_Y, TRAIT_X2, TRAIT_Y, 1.0);
    // no fill (fourth value not 1), the frame on all four sides
    pclImpression->bRectangleTexte(0, ROUGE, 1, 0, CADRE_X1, CADRE_Y1, CADRE_X2, CADRE_Y2, CADRE_STYLO);
    const std::u16string sImage = kltest::sUtf16(s_pDossier->sFichier("bleu.png"));
    // The 40 x 30 mm target has the proportions of the 40 x 30 pixel picture, so filling it needs
    // no distortion. The four -1 values ask for the whole picture.
    s_bImage = pclImpression->bImprimeImageMemoire(nullptr, sImage.c_str(), -1, IMAGE_X1, IMAGE_Y1, IMAGE_X2, IMAGE_Y2,
                                                   -1.0, -1.0, -1.0, -1.0);
    s_bCodeBarre = pclImpression->bCodeBarre(u"KL-4711", 8, 0x80000000, 20.0, 200.0, 110.0, 225.0);
    // Puts the link below the barcode, which ends at 225, and so after all the other text on the
    // page.
    pclImpression->bSetPositionY(240.0);
    s_bLien = pclImpression->nImprimeLien(u"Example link", u"https://example.org/kl", 1, nullptr);
    s_bFin = pclImpression->bFinDocument();
    pclImpression->vRelease();
  }

  // The first page position along an axis, within the span asked, where the test holds.
  static double dPremier(double dDebut, double dFin, const std::function<bool(double)>& fTest) {
    for (double d = dDebut; d <= dFin; d += 25.4 / DPI) {
      if (fTest(d)) return d;
    }
    return -1.0;
  }

  static inline klvm::CVMPrincipal* s_pclPrincipal = nullptr;
  static inline CDossier* s_pDossier = nullptr;
  static inline kltest::CPageRasterisee* s_pPage = nullptr;
  static inline std::string s_sPdf;
  static inline BOOL s_bInitialise = FALSE, s_bDestination = FALSE, s_bImage = FALSE, s_bCodeBarre = FALSE,
                     s_bLien = FALSE, s_bFin = FALSE;
};

TEST_F(ImpressionPdfTest, TheDocumentIsAValidPdf) {
  EXPECT_TRUE(s_bInitialise);
  EXPECT_TRUE(s_bDestination);
  EXPECT_TRUE(s_bFin);
  // qpdf returns 0 when it finds neither errors nor warnings, so a file that is merely repairable
  // fails as well. The quotes keep the path one shell argument.
  const auto st = kltest::stExecute("qpdf --check '" + s_sPdf + "'");
  EXPECT_EQ(st.nCode, 0) << st.sSortie;
  ASSERT_TRUE(s_pPage->bValide());
}

TEST_F(ImpressionPdfTest, TheTextComesOutInOrderInTwoFaces) {
  const auto st = kltest::stExecute("pdftotext '" + s_sPdf + "' -");
  ASSERT_EQ(st.nCode, 0) << st.sSortie;
  const std::string& s = st.sSortie;
  const size_t n1 = s.find("First line in a sans face");
  const size_t n2 = s.find("Second line in a serif face");
  const size_t n3 = s.find("A zone of text");
  const size_t n4 = s.find("Example link");
  // A missing text gives npos, the largest size_t, which could satisfy the order checks below; it
  // has to be ruled out first.
  ASSERT_NE(n1, std::string::npos) << s;
  ASSERT_NE(n2, std::string::npos) << s;
  ASSERT_NE(n3, std::string::npos) << s;
  ASSERT_NE(n4, std::string::npos) << s;
  EXPECT_LT(n1, n2);
  EXPECT_LT(n2, n3);
  EXPECT_LT(n3, n4);
  EXPECT_NE(s.find("several"), std::string::npos) << "the zone's text is all there";
  const auto stPolices = kltest::stExecute("pdffonts '" + s_sPdf + "'");
  // The fonts requested were Arial and Times New Roman. The check looks for a sans and a serif
  // face by part of the name, so fonts substituted by the system are accepted.
  EXPECT_NE(stPolices.sSortie.find("Sans"), std::string::npos) << stPolices.sSortie;
  EXPECT_NE(stPolices.sSortie.find("Serif"), std::string::npos) << stPolices.sSortie;
}

TEST_F(ImpressionPdfTest, ALongTextIsWrappedInsideItsZone) {
  // the zone's words lie on more than one line, all between its left and right edge
  const auto st = kltest::stExecute("pdftotext -bbox '" + s_sPdf + "' -");
  ASSERT_EQ(st.nCode, 0);
  int nLignes = 0;
  double dYPrecedent = -1.0;
  for (const char* pszMot : {"zone", "several", "box"}) {
    // The brackets of the markup make this a whole-word match. The search then goes back to the
    // opening tag of that word, where its box is written.
    const size_t n = st.sSortie.find(std::string(">") + pszMot + "<");
    ASSERT_NE(n, std::string::npos) << pszMot;
    const size_t nDebut = st.sSortie.rfind("<word", n);
    double dX1 = 0, dY1 = 0, dX2 = 0, dY2 = 0;
    // A result of 4 means that all four coordinates were read; with fewer, the checks below would
    // compare zeros.
    ASSERT_EQ(sscanf(st.sSortie.c_str() + nDebut, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &dX1, &dY1,
                     &dX2, &dY2),
              4);
    // points to millimetres of the print zone
    const double dMm = 25.4 / 72.0;
    // The tool measures from the page edge and the zone from the margin. A word starting at 85.04
    // points is 30 mm into the page, hence at 20 in the zone, exactly its left edge.
    EXPECT_GE(dX1 * dMm - MARGE, 20.0 - 0.5) << pszMot;
    EXPECT_LE(dX2 * dMm - MARGE, 80.0 + 0.5) << pszMot;
    // A word more than one point lower than the previous one starts a new line. The first word
    // counts as well because of the starting value -1, so a total of 2 means at least one wrap.
    // The words must stay in sentence order.
    if (dY1 > dYPrecedent + 1.0) ++nLignes;
    dYPrecedent = dY1;
  }
  EXPECT_GE(nLignes, 2);
}

TEST_F(ImpressionPdfTest, TheLineLiesWhereItWasAsked) {
  ASSERT_TRUE(s_pPage->bValide());
  const double dX = MARGE + (TRAIT_X1 + TRAIT_X2) / 2;
  // Scans down through the middle of the line, at x = 110 mm, from 107 to 113 mm. The row found is
  // used again below for the horizontal scan, so it has to be valid before going on.
  const double dY = dPremier(MARGE + TRAIT_Y - 3.0, MARGE + TRAIT_Y + 3.0,
                             [&](double d) { return bSombre(s_pPage->nPixelMm(dX, d)); });
  ASSERT_GE(dY, 0.0) << "no line near its place";
  EXPECT_NEAR(dY, MARGE + TRAIT_Y, 0.5);
  // Starts at the margin instead of near the expected 30 mm, so a line that began too far left, or
  // another mark on that row, would be caught.
  const double dDebut = dPremier(MARGE, MARGE + TRAIT_X1 + 3.0,
                                 [&](double d) { return bSombre(s_pPage->nPixelMm(d, dY)); });
  EXPECT_NEAR(dDebut, MARGE + TRAIT_X1, 0.5);
}

TEST_F(ImpressionPdfTest, TheFramedRectangleLiesWhereItWasAsked) {
  ASSERT_TRUE(s_pPage->bValide());
  // The scans run through the middle of the sides, away from the corners, so that they cross one
  // side at a time.
  const double dMilieuY = MARGE + (CADRE_Y1 + CADRE_Y2) / 2;
  const double dMilieuX = MARGE + (CADRE_X1 + CADRE_X2) / 2;
  // Looks within 3 mm of the expected side, moving along x when bHorizontal is true and along y
  // otherwise.
  auto dBord = [&](double dAttendu, bool bHorizontal) {
    return dPremier(MARGE + dAttendu - 3.0, MARGE + dAttendu + 3.0, [&](double d) {
      return bRouge(bHorizontal ? s_pPage->nPixelMm(d, dMilieuY) : s_pPage->nPixelMm(dMilieuX, d));
    });
  };
  EXPECT_NEAR(dBord(CADRE_X1, true), MARGE + CADRE_X1, 0.5);
  EXPECT_NEAR(dBord(CADRE_Y1, false), MARGE + CADRE_Y1, 0.5);
  // the far sides: the last red pixel before the outside
  const double dDroite = dPremier(MARGE + CADRE_X2 - 3.0, MARGE + CADRE_X2 + 3.0, [&](double d) {
    return bRouge(s_pPage->nPixelMm(d, dMilieuY)) && !bRouge(s_pPage->nPixelMm(d + 25.4 / DPI, dMilieuY));
  });
  EXPECT_NEAR(dDroite, MARGE + CADRE_X2, 0.5);
  EXPECT_FALSE(bRouge(s_pPage->nPixelMm(dMilieuX, dMilieuY))) << "a frame, not a fill";
}

TEST_F(ImpressionPdfTest, TheImageFillsItsRectangle) {
  EXPECT_TRUE(s_bImage);
  ASSERT_TRUE(s_pPage->bValide());
  EXPECT_TRUE(bBleu(s_pPage->nPixelMm(MARGE + (IMAGE_X1 + IMAGE_X2) / 2, MARGE + (IMAGE_Y1 + IMAGE_Y2) / 2)));
  const double dMilieuY = MARGE + (IMAGE_Y1 + IMAGE_Y2) / 2;
  const double dGauche = dPremier(MARGE + IMAGE_X1 - 3.0, MARGE + IMAGE_X1 + 3.0,
                                  [&](double d) { return bBleu(s_pPage->nPixelMm(d, dMilieuY)); });
  EXPECT_NEAR(dGauche, MARGE + IMAGE_X1, 0.5);
}

TEST_F(ImpressionPdfTest, TheBarcodeReadsBack) {
  EXPECT_TRUE(s_bCodeBarre);
  ASSERT_TRUE(s_pPage->bValide());
  // Reads the rasterised page, not the PDF, so the bars must also be sharp enough at the chosen
  // resolution.
  const auto st = kltest::stExecute("zbarimg -q '" + s_pPage->sPng() + "'");
  EXPECT_NE(st.sSortie.find("KL-4711"), std::string::npos) << st.sSortie;
}

TEST_F(ImpressionPdfTest, TheLinkIsALinkAnnotation) {
  EXPECT_TRUE(s_bLien);
  // This rewriting lays the objects out uncompressed, so the annotation and its address can be
  // found as plain text.
  const auto st = kltest::stExecute("qpdf --qdf --object-streams=disable '" + s_sPdf + "' -");
  EXPECT_NE(st.sSortie.find("/Subtype /Link"), std::string::npos);
  EXPECT_NE(st.sSortie.find("https://example.org/kl"), std::string::npos);
}

// A report run on the PDF destination whose page totals hold every command until its end, and
// whose end cannot be laid out: once armed, the heap refuses the requests of the last page foot's
// emission, until the engine lets the foot go. Such a document leaves nothing under its name and
// its error reaches the caller; the same run unarmed writes the file.
struct STPiedEnEchec {
  struct CPied final : kljob::CElementEssai {
    // Keeps a pointer to the flag, not its value, because the flag is set long after the foot has
    // been built.
    explicit CPied(const bool* pbArme) : CElementEssai(FALSE, eBLOC_BASDEPAGE, 0.0, 10.0), m_pbArme(pbArme) {}
    uint32_t Release() override {
      // Ends the refusals before the base class does its own work, so that letting the foot go and
      // reporting the error can use the heap normally.
      if (*m_pbArme) TAS_ArreteEchecs();
      return CElementEssai::Release();
    }
    const bool* m_pbArme;
  };
  bool bArme = false;
  CPied* pclPied = new CPied(&bArme);
  // Disarms first, so that this last release leaves the heap settings alone, then gives back the
  // reference taken by the element's constructor. The object must outlive the run, which holds its
  // address as context.
  ~STPiedEnEchec() {
    bArme = false;
    pclPied->Release();
  }
  static void Pied(void* p, IPrnElement** ppBas, IPrnElement**, IPrnElement**, int*, double) {
    auto* pst = static_cast<STPiedEnEchec*>(p);
    // The engine gets a reference of its own for each foot it asks for, and its Release is what
    // ends the refusals.
    pst->pclPied->AddRef();
    *ppBas = pst->pclPied;
    // Comes last in the callback, so the next heap request, already refused, belongs to the
    // engine. Feet asked for while the flag is down are laid out normally.
    if (pst->bArme) TAS_EchoueApres(0);
  }
};

TEST(ImpressionPdfFinEtat, AnEndOfRunThatCannotBeLaidOutLeavesNoFileAndReportsItsError) {
  kltest::InstalleServicesHote();
  klvm::CVMPrincipal clPrincipal;
  klvm::EnregistrePeintre(clPrincipal);
  klvm::EnregistrePageHTML(clPrincipal);
  IVMPrincipal* pclAncien = g_pclVMPrincipal;
  g_pclVMPrincipal = &clPrincipal;
  CDossier clDossier;
  auto* pclImpression = static_cast<CInterfPrn*>(PRN_pclQueryInterfPrn());
  _CXErrorModule9 clErreur;
  ASSERT_TRUE(pclImpression->bInitEx(3, &clPrincipal, &clErreur));
  // The failing run goes first on the same interface object, so the second run also shows that a
  // failure neither blocks the next document nor leaves its error behind.
  for (bool bEchec : {true, false}) {
    SCOPED_TRACE(bEchec ? "armed" : "unarmed");
    const std::string sPdf = clDossier.sFichier(bEchec ? "failed.pdf" : "whole.pdf");
    const std::u16string sNom = kltest::sUtf16(sPdf);
    ASSERT_TRUE(pclImpression->bChoisitDestination(nullptr, DESTINATION_PDF, sNom.c_str(), 1, -1, -1, -1, -1));
    STPiedEnEchec stPied;
    STInfoImpression stInfo;
    // Asks for page totals, which keeps the commands waiting until the run ends; this is why the
    // failure can be placed there.
    stInfo.bNbPages = 1;
    stInfo.pContexte = &stPied;
    stInfo.pfnBasDePage = &STPiedEnEchec::Pied;
    ASSERT_TRUE(pclImpression->bDebutImpression(nullptr, &stInfo));
    ASSERT_TRUE(pclImpression->bInitialiseExport());  // as a report run opens its export
    double dRestante = 0.0;
    for (int i = 0; i < 3; ++i) {
      // Three blocks of 120 mm make 360 mm, more than the 297 mm of an A4 sheet, so on that paper
      // feet are needed before the last page too.
      auto* pclBloc = new kljob::CElementEssai(FALSE, eBLOC_CORPS, 0.0, 120.0);
      EXPECT_TRUE(pclImpression->bImprimeElement(pclBloc, 1, &dRestante, 0.0));
      // Gives back the constructor's reference; whatever the engine still needs it must hold
      // itself.
      pclBloc->Release();
    }
    // Raised after the blocks are printed, so that just the foot requested by the end of the run
    // fails.
    stPied.bArme = bEchec;
    int nCode = -1;
    const int nFin = pclImpression->nFinImpressionErreur(&nCode);
    // Repeated here in case the foot was never released: the checks below allocate strings and
    // would fail themselves.
    TAS_ArreteEchecs();
    EXPECT_EQ(nFin != 0, !bEchec);
    // The code starts at -1, so 0 shows that it was written. It is 0 in both runs, which leaves
    // the returned value and the job's error to tell failure from success.
    EXPECT_EQ(nCode, 0);
    EXPECT_EQ(pclImpression->pGetErreurJob()->nGetIdErreur(), bEchec ? 210003u : 0u)
        << kltest::sUtf8(pclImpression->pGetErreurJob()->pszGetMessage());
    EXPECT_EQ(std::filesystem::exists(sPdf), !bEchec);
  }
  pclImpression->vRelease();
  g_pclVMPrincipal = pclAncien;
}

}  // namespace
