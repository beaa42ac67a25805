// The PDF writer of the stand-in page object, checked with the tools a user would run on its files.
#include <gtest/gtest.h>
#include <zint.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/vm/lib/page/CDessinPdf.h"
#include "platform/vm/lib/page/CFinitionPdf.h"
#include "platform/vm/lib/page/CFormatPagePdf.h"
#include "platform/vm/lib/page/CProtectionPdf.h"
#include "tests/outputs/export/pdf/OutilsExport.h"

namespace {

using namespace klvm;
using kltest::stExecute;

constexpr uint32_t ROUGE = 0x0000FF;  // COLORREF
const STRectMm RC_CADRE{30.0, 150.0, 60.0, 30.0};
constexpr double EPAISSEUR_CADRE = 1.0;

STFormatPageHote stFormat() {
  STFormatPageHote st{};
  st.nTaille = STFormatPageHote::TAILLE;
  st.nVersion = STFormatPageHote::VERSION;
  return st;
}

// A job of two pages: A4 portrait with texts, a framed box, a barcode and a link, then landscape.
std::string sDocumentDeuxPages() {
  std::string sPdf;
  CDessinPdf clDessin([&](std::string_view s) { sPdf.append(s); });
  CFormatPagePdf clFormat;
  STFormatPageHote st = stFormat();
  st.bFormatPapierDonne = 1;
  st.nFormatPapier = 9;
  st.bOrientationDonnee = 1;
  st.bPaysage = 0;
  clFormat.bApplique(st);
  clDessin.vNouvellePage(clFormat.dLargeurMm(), clFormat.dHauteurMm());
  STTextePdf stTexte;
  stTexte.sTexte = "Premier texte de la page";
  clDessin.vTexte({20, 20, 150, 10}, stTexte);
  stTexte.sTexte = "Deuxième ligne, en gras";
  stTexte.nGraisse = 700;
  clDessin.vTexte({20, 40, 150, 10}, stTexte);
  STTraitPdf stCadre{EPAISSEUR_CADRE, ROUGE, eTraitPdf::Plein};
  // the border's outer edge on the box's rectangle, as the framed boxes of the export draw it
  const double h = EPAISSEUR_CADRE / 2;
  clDessin.vRectangle({RC_CADRE.dX + h, RC_CADRE.dY + h, RC_CADRE.dLargeur - 2 * h, RC_CADRE.dHauteur - 2 * h},
                      &stCadre, nullptr);
  EXPECT_TRUE(clDessin.bCodeBarre({20, 200, 90, 25}, BARCODE_CODE128, "KL-4711", 0, true));
  clDessin.vLien({20, 20, 150, 10}, "https://exemple.org/a?b='1'");

  st = stFormat();
  st.bOrientationDonnee = 1;
  st.bPaysage = 1;
  clFormat.bApplique(st);
  clDessin.vNouvellePage(clFormat.dLargeurMm(), clFormat.dHauteurMm());
  stTexte.sTexte = "Page paysage";
  stTexte.nGraisse = 400;
  clDessin.vTexte({20, 20, 200, 10}, stTexte);
  EXPECT_TRUE(clDessin.bTermine());
  EXPECT_EQ(clDessin.nGetNombrePages(), 2);
  EXPECT_TRUE(bFinitPdf(sPdf, clDessin.GetLiens(), CProtectionPdf()));
  return sPdf;
}

void Ecrit(const std::string& sChemin, const std::string& s) { std::ofstream(sChemin, std::ios::binary) << s; }

class DessinPdf : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_pDossier = new kltest::CDossierTemporaire;
    s_sPdf = s_pDossier->sFichier("job.pdf");
    Ecrit(s_sPdf, sDocumentDeuxPages());
  }
  static void TearDownTestSuite() { delete s_pDossier; }
  static inline kltest::CDossierTemporaire* s_pDossier = nullptr;
  static inline std::string s_sPdf;
};

TEST_F(DessinPdf, TheFileIsSoundAndHasBothPageSizes) {
  const auto stCheck = stExecute("qpdf --check '" + s_sPdf + "'");
  EXPECT_EQ(stCheck.nCode, 0) << stCheck.sSortie;
  const auto stInfo = stExecute("pdfinfo -f 1 -l 2 '" + s_sPdf + "'");
  ASSERT_EQ(stInfo.nCode, 0) << stInfo.sSortie;
  EXPECT_NE(stInfo.sSortie.find("Pages:           2"), std::string::npos) << stInfo.sSortie;
  EXPECT_NE(stInfo.sSortie.find("Page    1 size:  595.276 x 841.89 pts (A4)"), std::string::npos) << stInfo.sSortie;
  EXPECT_NE(stInfo.sSortie.find("Page    2 size:  841.89 x 595.276 pts"), std::string::npos) << stInfo.sSortie;
}

TEST_F(DessinPdf, TextsAreExtractedInOrderWithEmbeddedFonts) {
  const auto stTexte = stExecute("pdftotext -layout '" + s_sPdf + "' -");
  ASSERT_EQ(stTexte.nCode, 0) << stTexte.sSortie;
  const size_t n1 = stTexte.sSortie.find("Premier texte de la page");
  const size_t n2 = stTexte.sSortie.find("Deuxième ligne, en gras");
  const size_t n3 = stTexte.sSortie.find("Page paysage");
  ASSERT_NE(n1, std::string::npos) << stTexte.sSortie;
  ASSERT_NE(n2, std::string::npos) << stTexte.sSortie;
  ASSERT_NE(n3, std::string::npos) << stTexte.sSortie;
  EXPECT_LT(n1, n2);
  EXPECT_LT(n2, n3);
  EXPECT_NE(stTexte.sSortie.find('\f'), std::string::npos);  // the landscape text is on the second page
  const auto stPolices = stExecute("pdffonts '" + s_sPdf + "'");
  EXPECT_NE(stPolices.sSortie.find("Liberation"), std::string::npos) << stPolices.sSortie;
  EXPECT_EQ(stPolices.sSortie.find(" no  "), std::string::npos) << "a font is not embedded:\n" << stPolices.sSortie;
}

TEST_F(DessinPdf, TheBarcodeReadsBackFromThePicture) {
  kltest::CPageRasterisee clPage(s_sPdf, 1, 200, s_pDossier->sFichier("code"));
  ASSERT_TRUE(clPage.bValide());
  const auto stLu = stExecute("zbarimg -q '" + clPage.sPng() + "'");
  EXPECT_NE(stLu.sSortie.find("CODE-128:KL-4711"), std::string::npos) << stLu.sSortie;
}

TEST_F(DessinPdf, TheFramedBoxBorderIsWhereItWasPlaced) {
  kltest::CPageRasterisee clPage(s_sPdf, 1, 200, s_pDossier->sFichier("cadre"));
  ASSERT_TRUE(clPage.bValide());
  const auto rouge = [](uint32_t n) { return (n >> 16) > 0xC0 && ((n >> 8) & 0xFF) < 0x60 && (n & 0xFF) < 0x60; };
  // first red pixel when walking into the box from outside, across the middle of each side
  const auto bord = [&](double dX, double dY, double dPasX, double dPasY) {
    int x = clPage.nPx(dX), y = clPage.nPx(dY);
    for (int i = 0; i < 400; ++i, x += int(dPasX), y += int(dPasY))
      if (rouge(clPage.nPixel(x, y))) return dPasX != 0 ? clPage.dMm(x) : clPage.dMm(y);
    return -1.0;
  };
  const double dMilieuX = RC_CADRE.dX + RC_CADRE.dLargeur / 2, dMilieuY = RC_CADRE.dY + RC_CADRE.dHauteur / 2;
  EXPECT_NEAR(bord(RC_CADRE.dX - 10, dMilieuY, 1, 0), RC_CADRE.dX, 0.5);
  EXPECT_NEAR(bord(RC_CADRE.dX + RC_CADRE.dLargeur + 10, dMilieuY, -1, 0), RC_CADRE.dX + RC_CADRE.dLargeur, 0.5);
  EXPECT_NEAR(bord(dMilieuX, RC_CADRE.dY - 10, 0, 1), RC_CADRE.dY, 0.5);
  EXPECT_NEAR(bord(dMilieuX, RC_CADRE.dY + RC_CADRE.dHauteur + 10, 0, -1), RC_CADRE.dY + RC_CADRE.dHauteur, 0.5);
  EXPECT_FALSE(rouge(clPage.nPixelMm(dMilieuX, dMilieuY)));  // framed, not filled
}

TEST_F(DessinPdf, LinksBecomeLinkAnnotations) {
  const auto stQdf = stExecute("qpdf --qdf --object-streams=disable '" + s_sPdf + "' -");
  EXPECT_NE(stQdf.sSortie.find("/Subtype /Link"), std::string::npos);
  EXPECT_NE(stQdf.sSortie.find("https://exemple.org/a?b='1'"), std::string::npos);
}

TEST(DessinPdfCodeBarre, AValueTheSymbologyRefusesDrawsNothingAndSaysWhy) {
  std::string sPdf, sErreur;
  CDessinPdf clDessin([&](std::string_view s) { sPdf.append(s); });
  clDessin.vNouvellePage(210, 297);
  EXPECT_FALSE(clDessin.bCodeBarre({10, 10, 50, 20}, BARCODE_EANX, "pas des chiffres", 0, true, &sErreur));
  EXPECT_FALSE(sErreur.empty());
  EXPECT_FALSE(clDessin.bCodeBarre({10, 10, 50, 20}, BARCODE_CODE128, "", 0, true));
  EXPECT_TRUE(clDessin.bTermine());
}

TEST(ProtectionPdf, AProtectedFileAsksForItsPasswordAndOpensWithIt) {
  kltest::CDossierTemporaire clDossier;
  std::string sPdf = sDocumentDeuxPages();
  const std::string sOuverture = "ouvre-moi", sProprietaire = "c'est-a-moi";
  const CProtectionPdf clProtection(sOuverture, sProprietaire, CProtectionPdf::REFUS_IMPRESSION | CProtectionPdf::REFUS_COPIE);
  ASSERT_TRUE(clProtection.bActive());
  ASSERT_TRUE(clProtection.bChiffre(sPdf));
  const std::string sChemin = clDossier.sFichier("protege.pdf");
  Ecrit(sChemin, sPdf);
  EXPECT_EQ(sPdf.find(sOuverture), std::string::npos);
  EXPECT_EQ(sPdf.find(sProprietaire), std::string::npos);

  const auto stSans = stExecute("qpdf --show-encryption '" + sChemin + "'");
  EXPECT_NE(stSans.sSortie.find("Incorrect password supplied"), std::string::npos) << stSans.sSortie;
  const auto stOuvreSans = stExecute("qpdf --check '" + sChemin + "'");
  EXPECT_NE(stOuvreSans.nCode, 0);
  EXPECT_NE(stOuvreSans.sSortie.find("invalid password"), std::string::npos) << stOuvreSans.sSortie;
  const auto stAvec = stExecute("qpdf --show-encryption --password=" + sOuverture + " '" + sChemin + "'");
  EXPECT_EQ(stAvec.nCode, 0) << stAvec.sSortie;
  EXPECT_EQ(stAvec.sSortie.find("Incorrect password"), std::string::npos) << stAvec.sSortie;
  EXPECT_EQ(stExecute("qpdf --check --password=" + sOuverture + " '" + sChemin + "'").nCode, 0);
  EXPECT_NE(stAvec.sSortie.find("R = 6"), std::string::npos) << stAvec.sSortie;
  EXPECT_NE(stAvec.sSortie.find("print low resolution: not allowed"), std::string::npos) << stAvec.sSortie;
  EXPECT_NE(stAvec.sSortie.find("extract for any purpose: not allowed"), std::string::npos) << stAvec.sSortie;
  EXPECT_NE(stAvec.sSortie.find("modify other: allowed"), std::string::npos) << stAvec.sSortie;
  EXPECT_NE(stAvec.sSortie.find("AESv3"), std::string::npos) << stAvec.sSortie;
  const auto stTexte = stExecute("pdftotext -upw " + sOuverture + " '" + sChemin + "' -");
  EXPECT_NE(stTexte.sSortie.find("Premier texte de la page"), std::string::npos) << stTexte.sSortie;
}

TEST(ProtectionPdf, RefusalsWithoutPasswordsStillHoldAndNoOptionsMeansNoEncryption) {
  kltest::CDossierTemporaire clDossier;
  const std::string sClair = sDocumentDeuxPages();
  EXPECT_FALSE(CProtectionPdf("", "", 0x1040).bActive());  // bits that refuse nothing
  std::string sPdf = sClair;
  EXPECT_TRUE(CProtectionPdf("", "", 0x1040).bChiffre(sPdf));
  EXPECT_EQ(sPdf, sClair);

  ASSERT_TRUE(CProtectionPdf("", "", CProtectionPdf::REFUS_MODIFICATION).bChiffre(sPdf));
  const std::string sChemin = clDossier.sFichier("refus.pdf");
  Ecrit(sChemin, sPdf);
  const auto st = stExecute("qpdf --show-encryption '" + sChemin + "'");
  EXPECT_EQ(st.nCode, 0) << st.sSortie;  // opens without a password
  EXPECT_NE(st.sSortie.find("modify other: not allowed"), std::string::npos) << st.sSortie;
  EXPECT_NE(st.sSortie.find("print high resolution: allowed"), std::string::npos) << st.sSortie;

  std::string sAbime = "%PDF-1.4 ceci n'est pas un document";
  EXPECT_FALSE(CProtectionPdf("a", "b", 0).bChiffre(sAbime));
  EXPECT_EQ(sAbime, "%PDF-1.4 ceci n'est pas un document");
}

TEST(FormatPagePdf, RecordsChangeWhatTheyGive) {
  CFormatPagePdf clFormat;
  EXPECT_DOUBLE_EQ(clFormat.dLargeurMm(), 210.0);
  EXPECT_DOUBLE_EQ(clFormat.dHauteurMm(), 297.0);
  STFormatPageHote st = stFormat();
  st.bLargeurDonnee = 1;
  st.nLargeur = 148000;
  st.bHauteurDonnee = 1;
  st.nHauteur = 2100 * 100;
  st.bMargeGaucheDonnee = 1;
  st.nMargeGauche = 12500;
  ASSERT_TRUE(clFormat.bApplique(st));
  EXPECT_DOUBLE_EQ(clFormat.dLargeurMm(), 148.0);
  EXPECT_DOUBLE_EQ(clFormat.dHauteurMm(), 210.0);
  EXPECT_DOUBLE_EQ(clFormat.dMargeGaucheMm(), 12.5);
  EXPECT_DOUBLE_EQ(clFormat.dMargeHautMm(), 0.0);

  st = stFormat();
  st.bOrientationDonnee = 1;
  st.bPaysage = 1;
  ASSERT_TRUE(clFormat.bApplique(st));
  EXPECT_DOUBLE_EQ(clFormat.dLargeurMm(), 210.0);
  EXPECT_DOUBLE_EQ(clFormat.dHauteurMm(), 148.0);
  EXPECT_DOUBLE_EQ(clFormat.dMargeGaucheMm(), 12.5);  // not given again, kept

  st = stFormat();
  st.bFormatPapierDonne = 1;
  st.nFormatPapier = 8;  // A3
  ASSERT_TRUE(clFormat.bApplique(st));
  EXPECT_DOUBLE_EQ(clFormat.dLargeurMm(), 420.0);
  EXPECT_DOUBLE_EQ(clFormat.dHauteurMm(), 297.0);

  STFormatPageHote stAutre = stFormat();
  stAutre.nTaille = 72;
  stAutre.bOrientationDonnee = 1;
  EXPECT_FALSE(clFormat.bApplique(stAutre));
  EXPECT_TRUE(clFormat.bPaysage());
}

}  // namespace

namespace {

// A one-page document of the texts drawn by the function given.
template <typename F>
std::string sDocumentUnePage(F&& fnDessine) {
  std::string sPdf;
  CDessinPdf clDessin([&](std::string_view s) { sPdf.append(s); });
  clDessin.vNouvellePage(210.0, 297.0);
  fnDessine(clDessin);
  EXPECT_TRUE(clDessin.bTermine());
  return sPdf;
}

// The pixels of the two pages that differ by more than a quarter of the range.
int nPixelsDifferents(const kltest::CPageRasterisee& a, const kltest::CPageRasterisee& b) {
  int n = 0;
  for (int y = 0; y < a.nHauteur(); ++y)
    for (int x = 0; x < a.nLargeur(); ++x) {
      const uint32_t p = a.nPixel(x, y), q = b.nPixel(x, y);
      for (int c = 0; c < 24; c += 8)
        if (std::abs(int((p >> c) & 0xFF) - int((q >> c) & 0xFF)) > 0x40) {
          ++n;
          break;
        }
    }
  return n;
}

// Texts that follow each other are shown as one run of glyphs: the page looks as it does when
// each text is shown on its own (an empty box between them keeps them apart), repeated texts
// included, and the texts are still read back in order.
TEST(DessinPdfTextes, TextsShownTogetherLookAsEachShownAlone) {
  kltest::CDossierTemporaire clDossier;
  const auto fnTable = [](bool bSepares) {
    return [bSepares](CDessinPdf& clDessin) {
      STTextePdf st;
      st.dTaillePt = 9.0;
      const STTraitPdf stTrait{0.1, 0, eTraitPdf::Plein};
      for (int l = 0; l < 12; ++l) {
        const char* const aCellules[] = {"2026-03-14", "Anderson Ltd", "North", "12", "Amount 1,250.50"};
        for (int c = 0; c < 5; ++c) {
          st.sTexte = aCellules[c];
          st.nGraisse = l % 4 == 3 ? 700 : 400;
          st.nCadrage = c >= 3 ? 2 : 0;
          clDessin.vTexte({15.0 + 36.0 * c, 20.0 + 6.0 * l, 34.0, 5.0}, st);
          if (bSepares) clDessin.vRectangle({0, 0, 0, 0}, nullptr, nullptr);
        }
        clDessin.vLigne(15.0, 25.5 + 6.0 * l, 195.0, 25.5 + 6.0 * l, stTrait);
      }
    };
  };
  const std::string sEnsemble = clDossier.sFichier("ensemble.pdf"), sSepares = clDossier.sFichier("separes.pdf");
  Ecrit(sEnsemble, sDocumentUnePage(fnTable(false)));
  Ecrit(sSepares, sDocumentUnePage(fnTable(true)));
  kltest::CPageRasterisee clEnsemble(sEnsemble, 1, 150, clDossier.sFichier("ensemble"));
  kltest::CPageRasterisee clSepares(sSepares, 1, 150, clDossier.sFichier("separes"));
  ASSERT_TRUE(clEnsemble.bValide());
  ASSERT_TRUE(clSepares.bValide());
  int nEncre = 0;
  for (int y = 0; y < clSepares.nHauteur(); ++y)
    for (int x = 0; x < clSepares.nLargeur(); ++x) nEncre += clSepares.nPixel(x, y) < 0x808080 ? 1 : 0;
  ASSERT_GT(nEncre, 1000);
  // glyph positions go through the file's number format: at most an edge pixel here and there
  EXPECT_LT(nPixelsDifferents(clEnsemble, clSepares), nEncre / 200);
  const auto stTexte = stExecute("pdftotext -layout '" + sEnsemble + "' -");
  const size_t nDate = stTexte.sSortie.find("2026-03-14"), nMontant = stTexte.sSortie.find("Amount 1,250.50");
  EXPECT_NE(nDate, std::string::npos) << stTexte.sSortie;
  EXPECT_LT(nDate, nMontant) << stTexte.sSortie;
  EXPECT_EQ(stExecute("qpdf --check '" + sEnsemble + "'").nCode, 0);
}

// Lines and texts wait to be drawn together only while they do not cross: a line across a text
// is over it when drawn after it and under it when drawn before, as when each is drawn alone.
TEST(DessinPdfTextes, ALineAcrossATextKeepsItsPlaceBeforeOrAfterIt) {
  kltest::CDossierTemporaire clDossier;
  const auto fnDessin = [](bool bLigneAvant, bool bSepares) {
    return [=](CDessinPdf& clDessin) {
      STTextePdf st;
      st.sTexte = "MWMWMW";
      st.dTaillePt = 40.0;
      st.nGraisse = 700;
      st.nCouleur = 0x0000FF;  // red
      const STTraitPdf stTrait{3.0, 0xFF0000, eTraitPdf::Plein};  // blue
      const auto fnLigne = [&] { clDessin.vLigne(10.0, 26.0, 150.0, 26.0, stTrait); };
      const auto fnSepare = [&] {
        if (bSepares) clDessin.vRectangle({0, 0, 0, 0}, nullptr, nullptr);
      };
      // a text and a line far from each other on either side, which may wait with them
      clDessin.vLigne(10.0, 100.0, 150.0, 100.0, stTrait);
      if (bLigneAvant) fnLigne();
      fnSepare();
      clDessin.vTexte({20.0, 20.0, 150.0, 20.0}, st);
      fnSepare();
      if (!bLigneAvant) fnLigne();
      fnSepare();
      // in another font: the glyphs gathered before it go out first, the lines may still wait
      st.nGraisse = 400;
      clDessin.vTexte({20.0, 120.0, 150.0, 20.0}, st);
    };
  };
  std::vector<std::unique_ptr<kltest::CPageRasterisee>> apPages;
  for (int i = 0; i < 4; ++i) {
    const std::string sNom = "page" + std::to_string(i);
    const std::string sPdf = clDossier.sFichier(sNom + ".pdf");
    Ecrit(sPdf, sDocumentUnePage(fnDessin(i / 2 == 1, i % 2 == 1)));
    apPages.push_back(std::make_unique<kltest::CPageRasterisee>(sPdf, 1, 100, clDossier.sFichier(sNom)));
    ASSERT_TRUE(apPages.back()->bValide()) << i;
  }
  EXPECT_EQ(nPixelsDifferents(*apPages[0], *apPages[1]), 0) << "line after the text";
  EXPECT_EQ(nPixelsDifferents(*apPages[2], *apPages[3]), 0) << "line before the text";
  EXPECT_GT(nPixelsDifferents(*apPages[1], *apPages[3]), 100) << "the order shows where they cross";
}

// A text far longer than the page shows: the page is the one its first part gives, and what
// lies past the foot of the page is not in the file.
TEST(DessinPdfTextes, ATextPastTheFootOfThePageDrawsWhatThePageShows) {
  kltest::CDossierTemporaire clDossier;
  std::string sDebut;
  for (int i = 0; sDebut.size() < 15000; ++i) sDebut += "word" + std::to_string(i % 97) + (i % 17 == 16 ? "\n" : " ");
  const std::string sLong = sDebut + std::string(300000, 'x') + " FINAL";
  const auto fnTexte = [](const std::string& s) {
    return [s](CDessinPdf& clDessin) {
      STTextePdf st;
      st.sTexte = s;
      clDessin.vTexte({20.0, 20.0, 170.0, 0.0}, st);
    };
  };
  const std::string sPdfLong = clDossier.sFichier("long.pdf"), sPdfDebut = clDossier.sFichier("debut.pdf");
  Ecrit(sPdfLong, sDocumentUnePage(fnTexte(sLong)));
  Ecrit(sPdfDebut, sDocumentUnePage(fnTexte(sDebut)));
  EXPECT_EQ(stExecute("qpdf --check '" + sPdfLong + "'").nCode, 0);
  kltest::CPageRasterisee clLong(sPdfLong, 1, 100, clDossier.sFichier("long"));
  kltest::CPageRasterisee clDebut(sPdfDebut, 1, 100, clDossier.sFichier("debut"));
  ASSERT_TRUE(clLong.bValide());
  ASSERT_TRUE(clDebut.bValide());
  EXPECT_EQ(nPixelsDifferents(clLong, clDebut), 0);
  const auto stTexte = stExecute("pdftotext '" + sPdfLong + "' -");
  EXPECT_NE(stTexte.sSortie.find("word0 word1"), std::string::npos);
  EXPECT_EQ(stTexte.sSortie.find("FINAL"), std::string::npos);
  EXPECT_LT(std::filesystem::file_size(sPdfLong), 200000u);
}

// A plain text of one line is sent from its shaping alone: it shows as the same text sent from
// its layout (centred in a box without a width, which its layout places as the left aligned
// one), in several fonts, with glyphs of a fallback font and with kerned pairs.
TEST(DessinPdfTextes, AOneLineTextShowsAsItsLayout) {
  kltest::CDossierTemporaire clDossier;
  struct STPolice {
    const char* pszFamille;
    double dTaille;
    int nGraisse;
    bool bItalique;
  };
  const STPolice aPolices[] = {{"Arial", 9.0, 400, false}, {"Arial", 14.0, 700, false},
                               {"Times New Roman", 10.0, 400, true}, {"Courier New", 8.0, 700, false}};
  const char* const aTextes[] = {"2026-03-14", "Anderson Ltd", "Façade Ünïcödé", "Ελληνικά Кириллица",
                                 "€ 12.50 – “quoted”…", "Հայերեն and Latin", "AVAWAY To."};
  const auto fnDessine = [&](int nCadrage) {
    return [&, nCadrage](CDessinPdf& clDessin) {
      for (size_t p = 0; p < std::size(aPolices); ++p) {
        for (size_t t = 0; t < std::size(aTextes); ++t) {
          STTextePdf st;
          st.sTexte = aTextes[t];
          st.sFamille = aPolices[p].pszFamille;
          st.dTaillePt = aPolices[p].dTaille;
          st.nGraisse = aPolices[p].nGraisse;
          st.bItalique = aPolices[p].bItalique;
          st.nCadrage = nCadrage;
          clDessin.vTexte({15.0 + 90.0 * double(t % 2), 12.0 + 9.0 * double(p * 4 + t / 2), 0.0, 8.0}, st);
        }
      }
    };
  };
  const std::string sSeul = clDossier.sFichier("seul.pdf"), sMisEnPage = clDossier.sFichier("misenpage.pdf");
  Ecrit(sSeul, sDocumentUnePage(fnDessine(0)));
  Ecrit(sMisEnPage, sDocumentUnePage(fnDessine(1)));
  kltest::CPageRasterisee clSeul(sSeul, 1, 150, clDossier.sFichier("seul"));
  kltest::CPageRasterisee clMisEnPage(sMisEnPage, 1, 150, clDossier.sFichier("misenpage"));
  ASSERT_TRUE(clSeul.bValide());
  ASSERT_TRUE(clMisEnPage.bValide());
  int nEncre = 0;
  for (int y = 0; y < clSeul.nHauteur(); ++y)
    for (int x = 0; x < clSeul.nLargeur(); ++x) nEncre += clSeul.nPixel(x, y) < 0x808080 ? 1 : 0;
  ASSERT_GT(nEncre, 2000);
  EXPECT_EQ(nPixelsDifferents(clSeul, clMisEnPage), 0);
  const auto stSeul = stExecute("pdftotext -layout '" + sSeul + "' -");
  EXPECT_NE(stSeul.sSortie.find("Ελληνικά Кириллица"), std::string::npos) << stSeul.sSortie;
  EXPECT_EQ(stSeul.sSortie, stExecute("pdftotext -layout '" + sMisEnPage + "' -").sSortie);
}

// A text is laid out by its own settings whatever text came before it: drawn in the reverse
// order, wrapped and unwrapped, aligned and underlined texts give the same page.
TEST(DessinPdfTextes, ATextIsLaidOutAloneWhateverCameBeforeIt) {
  kltest::CDossierTemporaire clDossier;
  struct STCas {
    const char* pszTexte;
    double dLargeur;
    int nCadrage;
    bool bSouligne;
  };
  const STCas aCas[] = {{"one two three four five six", 20.0, 0, false},
                        {"one two three four five six", 0.0, 0, false},
                        {"Right aligned", 80.0, 2, false},
                        {"Left aligned", 80.0, 0, false},
                        {"Underlined", 80.0, 0, true},
                        {"Centred here", 80.0, 1, false},
                        {"seven eight nine ten", 15.0, 1, false}};
  const auto fnDessine = [&](bool bInverse) {
    return [&, bInverse](CDessinPdf& clDessin) {
      for (size_t k = 0; k < std::size(aCas); ++k) {
        const size_t i = bInverse ? std::size(aCas) - 1 - k : k;
        STTextePdf st;
        st.sTexte = aCas[i].pszTexte;
        st.nCadrage = aCas[i].nCadrage;
        st.bSouligne = aCas[i].bSouligne;
        clDessin.vTexte({20.0, 20.0 + 30.0 * double(i), aCas[i].dLargeur, 25.0}, st);
      }
    };
  };
  const std::string sAvant = clDossier.sFichier("avant.pdf"), sArriere = clDossier.sFichier("arriere.pdf");
  Ecrit(sAvant, sDocumentUnePage(fnDessine(false)));
  Ecrit(sArriere, sDocumentUnePage(fnDessine(true)));
  kltest::CPageRasterisee clAvant(sAvant, 1, 100, clDossier.sFichier("avant"));
  kltest::CPageRasterisee clArriere(sArriere, 1, 100, clDossier.sFichier("arriere"));
  ASSERT_TRUE(clAvant.bValide());
  ASSERT_TRUE(clArriere.bValide());
  int nEncre = 0;
  for (int y = 0; y < clAvant.nHauteur(); ++y)
    for (int x = 0; x < clAvant.nLargeur(); ++x) nEncre += clAvant.nPixel(x, y) < 0x808080 ? 1 : 0;
  ASSERT_GT(nEncre, 500);
  EXPECT_LT(nPixelsDifferents(clAvant, clArriere), nEncre / 200);
  // the narrow box wraps its text, the box without a width does not
  const auto stTexte = stExecute("pdftotext -layout '" + sAvant + "' -");
  EXPECT_NE(stTexte.sSortie.find("one two three four five six"), std::string::npos) << stTexte.sSortie;
  EXPECT_NE(stTexte.sSortie.find("one two\n"), std::string::npos) << stTexte.sSortie;
}

}  // namespace

namespace {

bool bMemesGlyphes(const STGlyphesTexte& a, const STGlyphesTexte& b) {
  if (a.aGlyphes.size() != b.aGlyphes.size() || a.rcLogique.width != b.rcLogique.width ||
      a.rcLogique.height != b.rcLogique.height || a.sTexte != b.sTexte)
    return false;
  for (size_t i = 0; i < a.aGlyphes.size(); ++i)
    if (a.aGlyphes[i].nIndice != b.aGlyphes[i].nIndice || a.aGlyphes[i].nX != b.aGlyphes[i].nX ||
        a.aGlyphes[i].nBase != b.aGlyphes[i].nBase)
      return false;
  return true;
}

// A text's glyphs are those of its own font, box and text whatever was shaped before it: each
// setting changed alone from one text to the next gives what a document that shapes that text
// first gives, and no longer what the one before had.
TEST(DessinPdfTextes, EachTextIsShapedByItsOwnSettingsWhateverCameBefore) {
  STTextePdf st;
  st.sTexte = "Total 1,250.50";
  std::vector<STTextePdf> aSuite;
  const auto fnAjoute = [&](auto fnChange) {
    fnChange(st);
    aSuite.push_back(st);
  };
  fnAjoute([](STTextePdf&) {});
  fnAjoute([](STTextePdf& s) { s.nGraisse = 700; });
  fnAjoute([](STTextePdf& s) { s.dTaillePt = 12.0; });
  fnAjoute([](STTextePdf& s) { s.sFamille = "Times New Roman"; });
  fnAjoute([](STTextePdf& s) { s.bItalique = true; });
  fnAjoute([](STTextePdf& s) { s.sTexte = "Total 1,250.80"; });
  fnAjoute([](STTextePdf& s) { s.nCadrage = 2; });
  fnAjoute([](STTextePdf& s) { s.sFamille = "Arial"; });
  fnAjoute([](STTextePdf& s) {  // the first again
    s = STTextePdf{};
    s.sTexte = "Total 1,250.50";
  });
  CDessinPdf clDessin([](std::string_view) {});
  CDessinPdf::PtrGlyphesTexte pAvant;
  for (size_t i = 0; i < aSuite.size(); ++i) {
    SCOPED_TRACE(i);
    const CDessinPdf::PtrGlyphesTexte p = clDessin.pGlyphes(60.0, aSuite[i]);
    CDessinPdf clSeul([](std::string_view) {});
    const CDessinPdf::PtrGlyphesTexte pSeul = clSeul.pGlyphes(60.0, aSuite[i]);
    ASSERT_TRUE(p && pSeul && p->bSimple && pSeul->bSimple);
    EXPECT_TRUE(bMemesGlyphes(*p, *pSeul));
    if (pAvant) {
      EXPECT_FALSE(bMemesGlyphes(*p, *pAvant));
    }
    pAvant = p;
  }
  // the glyphs given out stay whole once the document has ended; it gives no more
  EXPECT_TRUE(clDessin.bTermine());
  EXPECT_FALSE(clDessin.pGlyphes(60.0, aSuite[0]));
  EXPECT_EQ(pAvant->sTexte, "Total 1,250.50");
}

// Drawings that keep their glyphs together (the document's and one that only shapes texts, each
// on its font map): a text shaped on either is found by the other, not shaped again; the glyphs
// are those a drawing of its own shapes; texts alike but for their font stay apart; a drawing of
// texts only makes no document, and what it found stays found once the document has ended.
TEST(DessinPdfTextes, DrawingsSharingTheirGlyphsShapeEachTextOnce) {
  int nOctetsDocument = 0;
  CDessinPdf clDocument([&](std::string_view s) { nOctetsDocument += int(s.size()); });
  CDessinPdf clTextes(CDessinPdf::FnSortie{});
  clTextes.vPartageGlyphes(clDocument);
  STTextePdf stArial;
  stArial.sTexte = "Ledger 4,012.75";
  STTextePdf stTimes = stArial;
  stTimes.sFamille = "Times New Roman";
  STTextePdf stGras = stArial;
  stGras.nGraisse = 700;
  struct STCas {
    const STTextePdf* pst;
    CDessinPdf* pclPremier;  // the one that shapes it first
    CDessinPdf* pclSecond;   // the one that finds it
  };
  const STCas aCas[] = {{&stArial, &clTextes, &clDocument}, {&stTimes, &clDocument, &clTextes}, {&stGras, &clTextes, &clDocument}};
  std::vector<CDessinPdf::PtrGlyphesTexte> aTrouves;
  for (const STCas& c : aCas) {
    SCOPED_TRACE(c.pst->sFamille + " " + std::to_string(c.pst->nGraisse));
    const CDessinPdf::PtrGlyphesTexte p = c.pclPremier->pGlyphes(60.0, *c.pst);
    CDessinPdf clSeul([](std::string_view) {});
    const CDessinPdf::PtrGlyphesTexte pSeul = clSeul.pGlyphes(60.0, *c.pst);
    ASSERT_TRUE(p && pSeul && p->bSimple);
    EXPECT_TRUE(bMemesGlyphes(*p, *pSeul));
    EXPECT_EQ(c.pclSecond->pGlyphes(60.0, *c.pst), p);
    for (const auto& pAutre : aTrouves) EXPECT_FALSE(bMemesGlyphes(*p, *pAutre));
    aTrouves.push_back(p);
  }
  EXPECT_EQ(nOctetsDocument, 0);  // nothing drawn yet
  EXPECT_TRUE(clDocument.bTermine());
  EXPECT_GT(nOctetsDocument, 0);
  EXPECT_EQ(clTextes.pGlyphes(60.0, stArial), aTrouves[0]);
  EXPECT_TRUE(clTextes.bTermine());
  EXPECT_FALSE(clTextes.pGlyphes(60.0, stArial));
}

}  // namespace
