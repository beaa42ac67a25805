// A two-page letter of the host's document module printed through the report functions that
// print documents, to PDF through the stand-in host: each text zone's words where the document
// laid them out, the logo's colours where it lies, the page numbers, and the letter in a chain
// between two reports.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "examples/LettreDemo.h"
#include "examples/GrandLivreDemo.h"
#include "foundation/errors/CXError.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/support/DossierEssai.h"

namespace {

namespace fs = std::filesystem;
using klgrandlivre::Cite;
using klgrandlivre::Lance;

// A word of pdftotext -bbox: its text and its box in millimetres, on its page (1 first).
struct STMot {
  int nPage = 0;
  std::string sTexte;
  double dGauche = 0, dHaut = 0, dDroite = 0, dBas = 0;
};

// Reads the output line by line, so a word is kept only when its whole element sits on one line.
// The exit code is not looked at: a run that prints no words gives an empty list, which callers
// notice when pMot returns null.
std::vector<STMot> LitMots(const std::string& sPdf) {
  const klgrandlivre::STSortie st = Lance("pdftotext -bbox " + Cite(sPdf) + " -");
  std::vector<STMot> tab;
  const std::regex reMot(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  int nPage = 0;
  std::istringstream f(st.sTexte);
  for (std::string sLigne; std::getline(f, sLigne);) {
    // Counted before the word is looked for, so each word takes the number of the last page
    // opened, and the first page is 1.
    if (sLigne.find("<page ") != std::string::npos) ++nPage;
    std::smatch m;
    if (!std::regex_search(sLigne, m, reMot)) continue;
    // The boxes come in points, 72 to the inch, so a word at 72 points lies at 25.4 mm.
    constexpr double MM = 25.4 / 72.0;
    tab.push_back({nPage, m[5], std::stod(m[1]) * MM, std::stod(m[2]) * MM, std::stod(m[3]) * MM, std::stod(m[4]) * MM});
  }
  return tab;
}

// The first match in the order of the output, or null. The text must be equal, punctuation
// included, so "Lumen" does not match "Lumen,". The pointer leads into tab and lasts only as long
// as the vector is alive and unchanged.
const STMot* pMot(const std::vector<STMot>& tab, int nPage, const std::string& s) {
  for (const STMot& st : tab)
    if (st.nPage == nPage && st.sTexte == s) return &st;
  return nullptr;
}

// Pixels to millimetres from the sheet's corner, the page's margins first.
double dMm(int nPixels) { return (kldemo::LETTRE_MARGE + nPixels) * 25.4 / 96.0; }

// A colour picture of a page (pdftoppm, binary PPM).
struct STPpm {
  // A width of 0 marks a picture that could not be read.
  int nLargeur = 0, nHauteur = 0;
  std::vector<unsigned char> tab;
  // Both coordinates are cut down to whole pixels: at 100 dots per inch, 25.4 mm is column 100.
  // The point must lie inside the picture, as the index is not checked here.
  std::array<int, 3> Pixel(double dXmm, double dYmm, double dResolution) const {
    const int x = int(dXmm * dResolution / 25.4), y = int(dYmm * dResolution / 25.4);
    // Rows run from the top with three bytes to a pixel: in a picture 10 wide, column 2 of row 1
    // starts at byte (10 + 2) * 3 = 36.
    const size_t i = (size_t(y) * size_t(nLargeur) + size_t(x)) * 3;
    return {tab[i], tab[i + 1], tab[i + 2]};
  }
};

STPpm LitPpm(const std::string& sChemin) {
  STPpm st;
  std::ifstream f(sChemin, std::ios::binary);
  std::string sMagie;
  int nMax = 0;
  f >> sMagie >> st.nLargeur >> st.nHauteur >> nMax;
  // Takes the single blank that ends the header. Left unread, it would become the first colour
  // byte and shift red, green and blue by one place.
  f.get();
  // Other formats, and a file that did not open, give the empty picture of width 0, which
  // VerifieLettre asserts against.
  if (sMagie != "P6" || nMax != 255) return {};
  st.tab.resize(size_t(st.nLargeur) * size_t(st.nHauteur) * 3);
  f.read(reinterpret_cast<char*>(st.tab.data()), std::streamsize(st.tab.size()));
  return st;
}

class DocumentE2E : public kltest::DossierEssaiTest {
 protected:
  DocumentE2E() : DossierEssaiTest("klprint-lettre-") {}
  void SetUp() override {
    DossierEssaiTest::SetUp();
    m_sLogo = (m_cheDossier / "logo.png").string();
    // A fatal failure in SetUp keeps the test body from running, so no test prints a letter
    // without its logo.
    ASSERT_TRUE(kldemo::bEcritLogo(m_sLogo));
    kldemo::RemplitLettre(m_clLettre, m_sLogo);
  }

  std::string sPdf(const std::string& sNom) const { return (m_cheDossier / sNom).string(); }

  // The letter's pages as printed: every zone's first word at its place, the page numbers, the
  // logo's red and its white middle.
  void VerifieLettre(const std::string& sFichier, int nPremierePage) {
    // An ASSERT in this method leaves the method alone; the calling test goes on. The exit code of
    // qpdf is not 0 for warnings either, so these fail the check too.
    ASSERT_EQ(Lance("qpdf --check " + Cite(sFichier)).nCode, 0);
    const std::vector<STMot> tab = LitMots(sFichier);
    // Pages here are counted within the letter. When the letter starts on page 4 of the file, its
    // page 2 is looked up on 4 + 2 - 1 = 5.
    const struct {
      int nPage;
      const char* pszMot;
      STRectEntier stZone;
    } tabCas[] = {
        {1, "Lumen", kldemo::LETTRE_ENTETE}, {1, "Dear", kldemo::LETTRE_CORPS},
        {2, "Lumen", kldemo::LETTRE_ENTETE}, {2, "Continued", kldemo::LETTRE_CORPS},
        {1, "Page", kldemo::LETTRE_NUMERO},
    };
    for (const auto& c : tabCas) {
      SCOPED_TRACE(std::string(c.pszMot) + " on page " + std::to_string(c.nPage));
      const STMot* p = pMot(tab, nPremierePage + c.nPage - 1, c.pszMot);
      ASSERT_NE(p, nullptr);
      // The page number is centred, so its left edge is not the zone's and only its height is
      // compared.
      if (std::string(c.pszMot) != "Page") {
        EXPECT_NEAR(p->dGauche, dMm(c.stZone.x), 0.5);
      }
      // Half a millimetre is just under two layout pixels (0.5 / 25.4 * 96 = 1.9).
      EXPECT_NEAR(p->dHaut, dMm(c.stZone.y), 0.5);
    }
    for (int nPage = 1; nPage <= 2; ++nPage) {
      SCOPED_TRACE("page " + std::to_string(nPage));
      const STMot* p = pMot(tab, nPremierePage + nPage - 1, std::to_string(nPage) + "/2");
      ASSERT_NE(p, nullptr) << "Page " << nPage << "/2";
      // centred in its zone
      const double dMilieu = dMm(kldemo::LETTRE_NUMERO.x + kldemo::LETTRE_NUMERO.nLargeur / 2);
      // "1/2" is a word apart from "Page", so its own middle is not the middle of the line. The
      // two checks ask only that its box reaches into the band 10 mm either side of the zone's
      // middle.
      EXPECT_GT(p->dDroite, dMilieu - 10);
      EXPECT_LT(p->dGauche, dMilieu + 10);
    }
    const std::string sRacine = (m_cheDossier / "page").string();
    // Must stay equal to the -r value given to pdftoppm below, or the pixels would be read at the
    // wrong places.
    constexpr double RESOLUTION = 100.0;
    ASSERT_EQ(Lance("pdftoppm -r 100 -f " + std::to_string(nPremierePage) + " -l " + std::to_string(nPremierePage) +
                    " " + Cite(sFichier) + " " + Cite(sRacine))
                  .nCode,
              0);
    std::string sImage;
    // pdftoppm adds a dash and a page number, whose padding depends on the page count, so the
    // picture is found by its prefix.
    for (const auto& e : fs::directory_iterator(m_cheDossier))
      if (e.path().filename().string().rfind("page-", 0) == 0) sImage = e.path().string();
    const STPpm stPage = LitPpm(sImage);
    // A test may call this method twice in the same folder; a picture left behind could be taken
    // for the next one.
    fs::remove(sImage);
    ASSERT_GT(stPage.nLargeur, 0);
    const STRectEntier& r = kldemo::LETTRE_LOGO;
    const auto rouge = stPage.Pixel(dMm(r.x + 10), dMm(r.y + 10), RESOLUTION);
    EXPECT_GT(rouge[0], 160);
    // White has a high red value too; the low green is what tells the logo's red from blank paper.
    EXPECT_LT(rouge[1], 70);
    const auto blanc = stPage.Pixel(dMm(r.x + r.nLargeur / 2), dMm(r.y + r.nHauteur / 2), RESOLUTION);
    EXPECT_GT(blanc[1], 200) << "the logo's white middle";
    const auto dehors = stPage.Pixel(dMm(r.x - 15), dMm(r.y + 10), RESOLUTION);
    EXPECT_GT(dehors[1], 200) << "nothing left of the logo";
    // the rule under the header, two pixels thick
    const STRectEntier& t = kldemo::LETTRE_TRAIT;
    int nPlusSombre = 255;
    // A picture pixel is 0.254 mm high, so steps of 0.1 mm cannot jump over a row. The darkest
    // value found within half a millimetre of the expected height counts, which allows for
    // rounding.
    for (double dY = dMm(t.y) - 0.5; dY <= dMm(t.y) + 0.5; dY += 0.1)
      nPlusSombre = std::min(nPlusSombre, stPage.Pixel(dMm(t.x + 300), dY, RESOLUTION)[0]);
    EXPECT_LT(nPlusSombre, 100) << "the rule";
    // Light paper 3 mm lower shows that the dark spot is a thin rule and not a filled area.
    EXPECT_GT(stPage.Pixel(dMm(t.x + 300), dMm(t.y) + 3.0, RESOLUTION)[0], 200) << "under the rule";
  }

  std::string m_sLogo;
  // One document serves all the prints of a test, and it outlives the sessions opened in the test
  // body, so its count of holds can be read after they end.
  klvm::CDocumentVM m_clLettre;
};

TEST_F(DocumentE2E, TheLetterPrintsAtOnceThroughEitherFunction) {
  const struct {
    uint32_t nFonction;
  } tabCas[] = {{37}, {38}};
  for (const auto& c : tabCas) {
    SCOPED_TRACE(c.nFonction);
    const std::string sFichier = sPdf("lettre" + std::to_string(c.nFonction) + ".pdf");
    std::string sErreur;
    {
      // The inner block ends the session before the PDF is examined and the holds are counted.
      kldemo::CSession clSession;
      ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
      ASSERT_TRUE(kldemo::bImprimeLettre(clSession, m_clLettre, sFichier, &sErreur, c.nFonction)) << sErreur;
      // The error kept by the component is checked apart from the function's own result.
      EXPECT_EQ(clSession.clAppels().pclGetComposante(21)->pclGetErreur()->nGetIdErreur(), 0u);
    }
    const klgrandlivre::STSortie stInfo = Lance("pdfinfo " + Cite(sFichier));
    EXPECT_TRUE(std::regex_search(stInfo.sTexte, std::regex("Pages: +2\n"))) << stInfo.sTexte;
    // In points, 210 mm is 210 / 25.4 * 72 = 595.276 and 297 mm is 841.89.
    EXPECT_NE(stInfo.sTexte.find("595.276 x 841.89"), std::string::npos) << "A4: " << stInfo.sTexte;
    VerifieLettre(sFichier, 1);
  }
  EXPECT_EQ(m_clLettre.nGetCompte(), 0u) << "every hold on the document was given back";
}

// The first page of the PDF whose text holds the word, from a page on; 0 when none.
int nPageAvec(const std::string& sPdf, int nPages, const std::string& sMot, int nDepuis = 1) {
  // Each page is extracted by itself and searched as plain text, so unlike pMot this finds a
  // phrase with blanks, provided it stays on one line of the output.
  for (int n = nDepuis; n <= nPages; ++n) {
    const std::string sPage = std::to_string(n);
    if (Lance("pdftotext -f " + sPage + " -l " + sPage + " " + Cite(sPdf) + " -").sTexte.find(sMot) != std::string::npos)
      return n;
  }
  return 0;
}

int nPagesDe(const std::string& sPdf) {
  std::smatch m;
  const std::string sInfo = Lance("pdfinfo " + Cite(sPdf)).sTexte;
  // 0 when no page count was printed; nPageAvec then looks at no page and returns 0 as well.
  return std::regex_search(sInfo, m, std::regex("Pages: +(\\d+)")) ? std::stoi(m[1]) : 0;
}

// A report, the letter, another report: added to the chain (30, 39, 30), printed by 28 as one
// document, in that order.
TEST_F(DocumentE2E, AChainPrintsAReportTheLetterAndAReportInOrder) {
  const std::string sBase = (m_cheDossier / "sales.db").string();
  std::string sErreur;
  ASSERT_TRUE(VENTES_bEcritBase(sBase, 12, &sErreur)) << sErreur;
  def::Etat stSecond = def::EtatGrandLivre();
  // Only the name differs, so both reports should have the same number of pages, which the page
  // total at the end relies on.
  stSecond.nom = u"SecondLedger";
  ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur)) << sErreur;
  ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur, stSecond)) << sErreur;
  const std::string sFichier = sPdf("chaine.pdf");
  {
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    clSession.clHote().SetBaseDonnees(sBase);
    clSession.clAppels().clMagasin().SetDossier(m_cheDossier.string());
    ASSERT_TRUE(clSession.bOuvreComposante(21));
    klvm::CHoteAppels& clAppels = clSession.clAppels();
    ASSERT_TRUE(clAppels.Appelle(9, 20, 2, {kldemo::DESTINATION_PDF, kldemo::U16(sFichier)}).bAppele);
    const klvm::STObjetVM stLettre{static_cast<IObjetDocumentHote*>(&m_clLettre), kldemo::TYPE_DOCUMENT};
    const struct {
      uint32_t nFonction;
      std::vector<klvm::CValeurVM> tab;
    } tabAppels[] = {
        {30, {std::u16string(def::GRANDLIVRE_NOM)}}, {39, {stLettre}}, {30, {std::u16string(u"SecondLedger")}}, {28, {}}};
    for (const auto& c : tabAppels) {
      const klvm::STResultatAppel r = clAppels.Appelle(21, c.nFonction, 0, c.tab);
      // Checked after each call, so a failure names the function that caused it and the chain
      // stops there.
      ASSERT_TRUE(r.bAppele && !r.bNonDisponible()) << c.nFonction << " " << r.sRefus;
      EXPECT_EQ(clAppels.pclGetComposante(21)->pclGetErreur()->nGetIdErreur(), 0u) << c.nFonction;
    }
  }
  const int nPages = nPagesDe(sFichier);
  const int nLettre = nPageAvec(sFichier, nPages, "Lumen Workshop");
  ASSERT_GT(nLettre, 1) << "the first report comes before the letter";
  EXPECT_EQ(nPageAvec(sFichier, nPages, "Sales ledger"), 1);
  // With a ledger of three pages the letter starts on page 4, "Continued" is on 5, the second
  // ledger starts on 6 and the total is 2 * 3 + 2 = 8. The searches start at nLettre so that the
  // first report's pages cannot match.
  EXPECT_EQ(nPageAvec(sFichier, nPages, "Continued", nLettre), nLettre + 1);
  EXPECT_EQ(nPageAvec(sFichier, nPages, "Sales ledger", nLettre), nLettre + 2) << "the second report follows the letter";
  EXPECT_EQ(nPages, 2 * (nLettre - 1) + 2) << "both reports whole";
  VerifieLettre(sFichier, nLettre);
  EXPECT_EQ(m_clLettre.nGetCompte(), 0u);
}

}  // namespace
