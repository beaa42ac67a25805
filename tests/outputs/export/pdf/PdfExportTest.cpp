// The PDF export driven as the print job drives it: page units, the page-format and margin
// records, lines, framed boxes and barcodes as the page object receives them, the protection
// options, the font warning, and the PDF file a two-page job makes, checked with the tools a user
// would run on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "outputs/fonts/CFont.h"
#include "outputs/base/PRNSortie.h"
#include "outputs/devices/COutputDC.h"
#include "outputs/devices/IInfoDC.h"
#include "outputs/elements/CPrnElementBase.h"
#include "outputs/export/CInfoChampImpression_CodeBarre.h"
#include "outputs/images/CImageExt.h"
#include "tests/outputs/export/ExportTestSupport.h"
#include "outputs/styles/CParamCodeBarre.h"
#include "platform/vm/api/ICodeBarre.h"
#include "tests/outputs/export/JobPdfXmlTest.h"
#include "tests/outputs/export/pdf/OutilsExport.h"
#include "tests/outputs/printer/ManagerEssai.h"

namespace {

using kltest::stExecute;
using klvm::STElementPage;

// COLORREF keeps red in its low byte, so 0x0000FF is red and 0xFF0000 blue. Pixels read back from
// a rasterised page run the other way, as 0x00RRGGBB: the picture made with 0x00FFFF is expected
// there as 0xFFFF00.
constexpr COLORREF ROUGE = 0x0000FF;
constexpr COLORREF VERT = 0x00FF00;
constexpr COLORREF BLEU = 0xFF0000;

// The PDF page part of a report's options: it gives two rectangles and takes one back per page,
// and the export's name.
class CPagePdfEssai final : public IPagePdf {
 public:
  // Only a balance of holds: COptionsEssai::pGetPagePdf raises the count, this lowers it, and
  // nothing is destroyed at zero. A test expects it back at 0 once the pages are made.
  uint32_t vLibere() override { return uint32_t(--m_nTenues); }  // lives on the test's stack
  int nGetNombre() override { return 2; }
  void vGetRectangle1(int32_t an[4]) override { std::copy(m_an1, m_an1 + 4, an); }
  void vGetRectangle2(int32_t an[4]) override { std::copy(m_an2, m_an2 + 4, an); }
  // Kept in call order, so an index in m_aRectangles is the order in which the pages were started.
  void vSetRectangle(const int32_t an[4]) override { m_aRectangles.push_back({an[0], an[1], an[2], an[3]}); }
  void vSetNomExport(const WCHAR* psz, int nMot) override {
    m_sNom = psz;
    m_nMot = nMot;
  }

  // The first two words come back as the right and bottom of a page's rectangle, which for a page
  // without any inset is {0, 0, 210000, 297000}.
  int32_t m_an1[4] = {210000, 297000, 0, 0};
  // Word 0 becomes a page's left, word 2 is taken off its right: 210000 - 12000 = 198000. The two
  // differ so that a swap of the sides shows.
  int32_t m_an2[4] = {15000, 0, 12000, 0};
  std::vector<std::array<int32_t, 4>> m_aRectangles;
  std::u16string m_sNom;
  int m_nMot = 0;
  int m_nTenues = 0;
};

// An options object of the page object that has the page part above.
class COptionsEssai final : public IOptionsPageHTML {
 public:
  // The version is written into the record itself, so nGetVersion and the record handed out by
  // pGetOptions cannot disagree.
  explicit COptionsEssai(CPagePdfEssai& clPage) : m_clPage(clPage) { m_st.nVersion = 27; }
  uint32_t AddRef() override { return uint32_t(++m_nTenues); }
  uint32_t vLibere() override { return uint32_t(--m_nTenues); }
  int nGetVersion() override { return m_st.nVersion; }
  // Hands out the member itself, not a copy: what the export writes through the pointer stays in
  // this object, and the pointer is good only while the object lives.
  STOptionsPageHTML* pGetOptions() override { return &m_st; }
  int nReserve4() override { return 0; }
  int nReserve5() override { return 0; }
  int nReserve6() override { return 0; }
  // The page part is returned with a hold already taken on it, so each call must be matched by a
  // vLibere on the part, not on the options.
  IPagePdf* pGetPagePdf() override {
    ++m_clPage.m_nTenues;
    return &m_clPage;
  }

 private:
  // A reference, so the page part has to outlive the options object; the test declares it first.
  CPagePdfEssai& m_clPage;
  STOptionsPageHTML m_st{};
  int m_nTenues = 0;
};

// Fixture for the tests that look at what the export hands to the page object. Elements and format
// records gather in m_stTemoin, so a test calls Vide() before the step whose records it counts.
class PdfExportTest : public kltest::ExportFichierTest {
 protected:
  void SetUp() override { Installe(false); }

  CPdf& Pdf() { return m_clJob.Pdf(); }
  // Asked again from the output at each call and dereferenced at once, so an export must have been
  // created before this is used.
  IInfoDC& Info() { return *Pdf().pGetOutputDC(0, 0)->pGetInfoDC(); }
  // Page units of a position in mm of the printable area: the page object adds the margins.
  static int nU(double dMm) { return int(std::floor(dMm * 1000 + 1e-6)); }
};

TEST_F(PdfExportTest, PageUnitsAreThousandthsOfAMillimetreRoundedDown) {
  Commence("doc");
  struct {
    double dMm;
    int nUnites;
  } const aCas[] = {{25.4, 25400}, {0.0004, 0}, {0.176385, 176}, {297.0, 297000}, {1.001, 1001}, {0.0, 0}};
  // The fraction is dropped, not rounded: 0.176385 mm is 176.385 units and gives 176. 1.001 has no
  // exact binary form, so its product with 1000 may fall just short of 1001; the expected 1001
  // shows that such an error must not cost a unit.
  for (const auto& cas : aCas) {
    EXPECT_EQ(Pdf().nMmVersUnitePage(0, 0, 0, cas.dMm), cas.nUnites) << cas.dMm;
    EXPECT_EQ(Pdf().nMmVersUnitePage(1, 1, 300, cas.dMm), cas.nUnites) << "offset and resolution do not matter";
  }
  // The margins come in the order top, bottom, left, right: 12 at the top and 20 on the left.
  // Being unequal, they let the checks below see a margin taken from the wrong axis.
  Pdf().vSetRectanglePage(nullptr, 1, 12.0, 10.0, 20.0, 10.0);
  // The second argument picks the axis (1 horizontal, 0 vertical) and the third says whether that
  // axis's margin is taken off; with 0 the conversion is the plain 25400 / 1000.
  EXPECT_DOUBLE_EQ(Pdf().dUnitePageVersMm(25400, 1, 0, 0), 25.4);
  EXPECT_NEAR(Pdf().dUnitePageVersMm(25400, 1, 1, 0), 25.4 - Info().dGetMargeGaucheMm(), 1e-9);
  EXPECT_NEAR(Pdf().dUnitePageVersMm(25400, 0, 1, 0), 25.4 - Info().dGetMargeHautMm(), 1e-9);
  EXPECT_GT(Info().dGetMargeGaucheMm(), Info().dGetMargeHautMm()) << "the two axes tell their margins apart";
}

// The match ignores case and looks at the start of the name, with Courier New excepted only as a
// whole name: "courier new bold" is flagged again because it starts like Courier. An empty or null
// name is not flagged.
TEST_F(PdfExportTest, FacesThePdfRendersBadlyAreMatchedByTheirStart) {
  struct {
    const WCHAR* pszFace;
    BOOL bDeconseillee;
  } const aCas[] = {
      {u"Courier", 1},          {u"Courier New", 0},  {u"COURIER NEW", 0},     {u"courier new bold", 1},
      {u"CourierPS", 1},        {u"Wingdings 3", 1},  {u"ms sans serif", 1},   {u"Arial", 0},
      {u"Symbo", 0},            {u"Terminal", 1},     {u"", 0},                {nullptr, 0},
  };
  for (const auto& cas : aCas) {
    // The face is narrowed unit by unit for the message, which suits the ASCII names of the table.
    // Null gets a text of its own because char_traits::length cannot take it.
    EXPECT_EQ(CPdf::bPoliceDeconseillee(cas.pszFace), cas.bDeconseillee)
        << (cas.pszFace ? std::string(cas.pszFace, cas.pszFace + std::char_traits<WCHAR>::length(cas.pszFace)) : "null");
  }
}

TEST_F(PdfExportTest, ATextInCourierWarnsTheHostOnceItTakesWarnings) {
  // This flag gives the export a host object to warn. With it off, as at the end of the test, the
  // same text in the same font is drawn and no warning is added.
  m_clJob.m_bAvecVM = true;
  Commence("doc");
  m_clJob.nPolice(u"Courier New", 10);
  // Courier New starts with "Courier" and still must not warn.
  Pdf().vImprimeTexteRect(nullptr, u"fine", 0, 10.0, 10.0, 100.0, 20.0);
  EXPECT_TRUE(m_clJob.m_aAvertissements.empty());
  // a face the system does not have is drawn in its stand-in, which the check then names
  const int nCourier = m_clJob.nPolice(u"Courier", 10);
  // Pins what the next step relies on: if the face were really installed, the text below would
  // warn at once and the failure would be harder to read.
  ASSERT_TRUE(Pdf().pGetPolice(nCourier)->m_bSubstitution) << "this system has no Courier";
  Pdf().vImprimeTexteRect(nullptr, u"drawn in the stand-in", 0, 10.0, 30.0, 100.0, 40.0);
  EXPECT_TRUE(m_clJob.m_aAvertissements.empty());
  // The font stays the current one, so the substitution flag is all that separates the silent text
  // above from the warned one below.
  Pdf().pGetPolice(nCourier)->m_bSubstitution = 0;  // as on a system that has it
  Pdf().vImprimeTexteRect(nullptr, u"warned", 0, 10.0, 30.0, 100.0, 40.0);
  ASSERT_EQ(m_clJob.m_aAvertissements.size(), 1u);
  EXPECT_EQ(m_clJob.m_aAvertissements[0].nId, uint32_t(CPdf::ERREUR_POLICE));
  EXPECT_NE(m_clJob.m_aAvertissements[0].sMessage.find(u"\"Courier\""), std::u16string::npos);
  EXPECT_EQ(m_clJob.m_clVM.m_nTenues, 0) << "every hold on the execution object is given back";

  m_clJob.m_bAvecVM = false;
  Pdf().vImprimeTexteRect(nullptr, u"no host object", 0, 10.0, 50.0, 100.0, 60.0);
  // Still 1: the count is the earlier warning, and the text drawn without a host object added
  // none.
  EXPECT_EQ(m_clJob.m_aAvertissements.size(), 1u);
  Termine();
}

// A report's fields in a face the PDF renders badly warn the host at every field, those in
// another face never, however the fields of the two faces follow one another.
TEST_F(PdfExportTest, EveryFieldInAFaceThePdfRendersBadlyWarnsTheHost) {
  m_clJob.m_bAvecVM = true;
  Commence("doc");
  const int nCourier = m_clJob.nPolice(u"Courier", 10);
  Pdf().pGetPolice(nCourier)->m_bSubstitution = 0;  // as on a system that has it
  const int nArial = m_clJob.nPolice(u"Arial", 10);
  // The smallest field that the export can print: fixed text and a font that the loop changes. One
  // object serves for every draw, so the font is the only thing that varies.
  struct CChamp final : CPrnElementBase {
    BOOL bEstChamp() override { return 1; }
    const WCHAR* pszGetTexte() override { return u"Dalton Trading"; }
    int nGetPolice() override { return nPolice; }
    int nPolice = 0;
  };
  auto* pclChamp = new CChamp;
  pclChamp->AddRef();
  const CRectBloc rc{20.0, 30.0, 10.0, 90.0};
  pclChamp->SetRect(&rc);
  size_t nAttendus = 0;
  // The order covers a face repeated, left and taken up again. The expected totals after each
  // field are 1, 2, 2, 3, 3, 3, 4, so a warning given only on a change of font would already fail
  // at the second field.
  for (const int nPolice : {nCourier, nCourier, nArial, nCourier, nArial, nArial, nCourier}) {
    pclChamp->nPolice = nPolice;
    Pdf().vImprimeChamp(nullptr, 0, pclChamp, 0, 0, nullptr);
    if (nPolice == nCourier) ++nAttendus;
    // Compared after each field and not once at the end, so that a missing warning and an unwanted
    // one cannot cancel out.
    ASSERT_EQ(m_clJob.m_aAvertissements.size(), nAttendus);
  }
  for (const auto& st : m_clJob.m_aAvertissements) EXPECT_EQ(st.nId, uint32_t(CPdf::ERREUR_POLICE));
  pclChamp->Release();
  Termine();
}

TEST_F(PdfExportTest, PageFormatAndMarginRecords) {
  m_clJob.CreeExport(sCible("formats"));
  // Set before the document starts, so it is kept and pushed by the start itself, as the second of
  // the two records below.
  ASSERT_TRUE(Pdf().bAppliqueParametre(u"FORMATPAPIER=A4", 0, 1, -1));
  ASSERT_TRUE(m_clJob.bDebutDocument());
  // the document start pushes the margins (0: the device's offsets), then the format
  ASSERT_EQ(m_stTemoin.aFormats.size(), 2u);
  // This and stA4 are references into the list of records, so they must be read before the Vide()
  // calls further down.
  const STFormatPageHote& stMarges = m_stTemoin.aFormats[0];
  // Size and version are written as literals so that a change to the record's layout fails here;
  // the page object refuses a record whose size is not the one it expects.
  EXPECT_EQ(stMarges.nTaille, 76);
  EXPECT_EQ(stMarges.nVersion, 3);
  EXPECT_TRUE(stMarges.bMargeHautDonnee && stMarges.bMargeBasDonnee && stMarges.bMargeGaucheDonnee &&
              stMarges.bMargeDroiteDonnee);
  // No margin was set, so the left one is the device's own horizontal offset, turned into
  // millimetres and then into page units.
  EXPECT_EQ(stMarges.nMargeGauche, Pdf().nMmVersUnitePage(1, 0, 0, Info().dUniteVersMm(Info().nGetDecalageX(), 1)));
  EXPECT_FALSE(stMarges.bFormatPapierDonne);
  const STFormatPageHote& stA4 = m_stTemoin.aFormats[1];
  EXPECT_TRUE(stA4.bFormatPapierDonne);
  EXPECT_EQ(stA4.nFormatPapier, 9);
  EXPECT_FALSE(stA4.bOrientationDonnee);
  ASSERT_TRUE(m_clJob.bDebutPage());

  // The rows build on one another and must stay in this order: the settings add up and each record
  // carries all of them. Landscape still has the A4 code from the start, the height drops that
  // code, and the width row still shows the height. The sizes are given in tenths of a millimetre:
  // 2970 is 297 mm, which is 297000 page units.
  struct {
    const char* pszCas;
    // A function and not a parameter text, because the changes arrive by two ways: the setter and
    // the text parameters.
    std::function<BOOL()> fChange;
    int32_t bOrientation, bPaysage, bPapier, bHauteur, nHauteur, bLargeur, nLargeur;
  } const aCas[] = {
      {"landscape", [&] { return Pdf().bSetOrientation(2); }, 1, 1, 1, 0, 0, 0, 0},
      {"portrait", [&] { return Pdf().bAppliqueParametre(u"ORIENTATION=PORTRAIT", 0, 1, -1); }, 1, 0, 1, 0, 0, 0, 0},
      // a size given clears the paper code
      {"height", [&] { return Pdf().bAppliqueParametre(u"HAUTEURPAGE=2970", 0, 1, -1); }, 1, 0, 0, 1, 297000, 0, 0},
      {"width", [&] { return Pdf().bAppliqueParametre(u"LARGEURPAGE=1480", 0, 1, -1); }, 1, 0, 0, 1, 297000, 1, 148000},
  };
  for (const auto& cas : aCas) {
    // Emptied for each row, so the size check below proves that one change pushes exactly one
    // record.
    m_stTemoin.Vide();
    ASSERT_TRUE(cas.fChange());
    ASSERT_EQ(m_stTemoin.aFormats.size(), 1u);
    const STFormatPageHote& st = m_stTemoin.aFormats[0];
    const std::string sCas = cas.pszCas;
    EXPECT_EQ(st.bOrientationDonnee, cas.bOrientation) << sCas;
    EXPECT_EQ(st.bPaysage, cas.bPaysage) << sCas;
    EXPECT_EQ(st.bFormatPapierDonne, cas.bPapier) << sCas;
    EXPECT_EQ(st.bHauteurDonnee, cas.bHauteur) << sCas;
    EXPECT_EQ(st.nHauteur, cas.nHauteur) << sCas;
    EXPECT_EQ(st.bLargeurDonnee, cas.bLargeur) << sCas;
    EXPECT_EQ(st.nLargeur, cas.nLargeur) << sCas;
    EXPECT_FALSE(st.bMargeHautDonnee) << "a format record leaves the margins as they are";
  }

  m_stTemoin.Vide();
  // Positions other than zero, so that the two calls below can show whether the margins leave them
  // or send them back to 0.
  Pdf().dSetPositionX(40.0);
  Pdf().dSetPositionY(50.0);
  // The second argument is the reset flag, followed by top, bottom, left and right: 12.5, 7.25 and
  // 20.0 come out as 12500, 7250 and 20000.
  Pdf().vSetRectanglePage(nullptr, 0, 12.5, 7.25, 20.0, 0.0);
  ASSERT_EQ(m_stTemoin.aFormats.size(), 1u);
  EXPECT_EQ(m_stTemoin.aFormats[0].nMargeHaut, 12500);
  EXPECT_EQ(m_stTemoin.aFormats[0].nMargeBas, 7250);
  EXPECT_EQ(m_stTemoin.aFormats[0].nMargeGauche, 20000);
  EXPECT_EQ(m_stTemoin.aFormats[0].nNomImprimante, 0u);
  EXPECT_EQ(Pdf().dGetPositionXPdf(), 40.0) << "without the reset flag the position stays";
  Pdf().vSetRectanglePage(nullptr, 1, 12.5, 7.25, 20.0, 0.0);
  EXPECT_EQ(Pdf().dGetPositionXPdf(), 0.0);
  EXPECT_EQ(Pdf().dGetPositionYPdf(), 0.0);
  Termine();
}

// An end is moved inwards by half the pen width. One point is 0.35277 mm, so a line from 10 to 110
// mm drawn at 1 point runs from 10176 to 109823 page units.
TEST_F(PdfExportTest, LinesArePulledInByHalfTheirWidth) {
  Commence("doc");
  m_stTemoin.Vide();
  // A line method is given only its two ends; the other coordinate is the current position, Y for
  // a horizontal line and X for a vertical one.
  Pdf().dSetPositionY(50.0);
  Pdf().vDessineLigneHorizontale(ROUGE, 1, 10.0, 110.0, 0.0);  // 0 points: 1 point
  Pdf().dSetPositionX(70.0);
  // At 2 points the half width is 0.35277 mm, so the ends 20 and 80 become 20352 and 79647.
  Pdf().vDessineLigneVerticale(VERT, 3, 20.0, 80.0, 2.0);
  ASSERT_EQ(m_stTemoin.aElements.size(), 2u);
  const STElementPage& h = m_stTemoin.aElements[0];
  EXPECT_EQ(h.eType, ELEMENTPAGE_LIGNE_H_PDF);
  EXPECT_EQ(h.nX, nU(10.0 + 0.176385));
  EXPECT_EQ(h.nX2, nU(110.0 - 0.176385));
  EXPECT_EQ(h.nY, nU(50.0));
  EXPECT_EQ(h.nY2, h.nY);
  // The thickness is rounded down like a position: 352.77 gives 352 here, and the 2 points of the
  // vertical line, 705.54, give 705.
  EXPECT_EQ(h.nEpaisseur, 352);
  EXPECT_EQ(h.nCategorie, 2);
  EXPECT_EQ(h.stStyle.nCouleur, ROUGE);
  // A line has no extent across its direction, so only the unit size along it is above zero; the
  // vertical line has it the other way round.
  EXPECT_EQ(h.nHauteurUnite, 0);
  EXPECT_GT(h.nLargeurUnite, 0);
  const STElementPage& v = m_stTemoin.aElements[1];
  EXPECT_EQ(v.eType, ELEMENTPAGE_LIGNE_V_PDF);
  EXPECT_EQ(v.nX, nU(70.0));
  EXPECT_EQ(v.nY, nU(20.0 + 0.35277));
  EXPECT_EQ(v.nY2, nU(80.0 - 0.35277));
  EXPECT_EQ(v.nEpaisseur, 705);
  EXPECT_EQ(v.nStyleTrait, 3);
  EXPECT_EQ(v.nLargeurUnite, 0);
  Termine();
}

TEST_F(PdfExportTest, FramedBoxesDrawTheSidesOfTheirMaskAsLines) {
  Commence("doc");
  // The colours go top, right, bottom, left, while the side mask passed to vEmetCadreHtml uses
  // other places: 1 left, 2 right, 4 top, 8 bottom.
  STQuatreMots stCouleurs;
  stCouleurs.an[0] = int32_t(ROUGE);  // top
  stCouleurs.an[1] = -1;              // right: no line
  stCouleurs.an[2] = int32_t(VERT);   // bottom
  stCouleurs.an[3] = int32_t(BLEU);   // left
  const double dStylo = 2.835;        // 1 mm
  // Half the pen in millimetres: 2.835 x 0.35277 / 2 is about 0.50005. Lines are centred on their
  // path, so moving them in by h keeps the outer edge on the box: the top line at 40 lies at
  // 40500, the bottom one at 70 at 69499.
  const double h = dStylo * 0.35277 / 2;
  Pdf().dSetPositionX(5.0);
  Pdf().dSetPositionY(6.0);

  m_stTemoin.Vide();
  // Mask 5 is 1 + 4. The sides come out as lines with the top before the left, which the indexes
  // below depend on.
  Pdf().vEmetCadreHtml(nullptr, 0, stCouleurs, 1, 1, 5, 30.0, 40.0, 90.0, 70.0, dStylo);  // left and top
  ASSERT_EQ(m_stTemoin.aElements.size(), 2u) << "two sides and no fill without a shade";
  EXPECT_EQ(m_stTemoin.aElements[0].eType, ELEMENTPAGE_LIGNE_H_PDF);
  EXPECT_EQ(m_stTemoin.aElements[0].nY, nU(40.0 + h));
  EXPECT_EQ(m_stTemoin.aElements[0].nX, nU(30.0 + h));
  EXPECT_EQ(m_stTemoin.aElements[0].stStyle.nCouleur, ROUGE);
  EXPECT_EQ(m_stTemoin.aElements[1].eType, ELEMENTPAGE_LIGNE_V_PDF);
  EXPECT_EQ(m_stTemoin.aElements[1].nX, nU(30.0 + h));
  EXPECT_EQ(m_stTemoin.aElements[1].stStyle.nCouleur, BLEU);
  EXPECT_EQ(Pdf().dGetPositionXPdf(), 5.0) << "the position is given back";
  EXPECT_EQ(Pdf().dGetPositionYPdf(), 6.0);

  m_stTemoin.Vide();
  // The mask now asks for all four sides, but the right one has the colour -1, so three lines
  // remain. The shade of 50 adds the fill that the first call, with shade 0, did not have.
  Pdf().vEmetCadreHtml(nullptr, 50, stCouleurs, 1, 1, 15, 30.0, 40.0, 90.0, 70.0, dStylo);
  ASSERT_EQ(Elements(ELEMENTPAGE_LIGNE_H_PDF).size(), 2u);
  ASSERT_EQ(Elements(ELEMENTPAGE_LIGNE_V_PDF).size(), 1u) << "the side without a colour is not drawn";
  EXPECT_EQ(Elements(ELEMENTPAGE_LIGNE_H_PDF)[1]->nY, nU(70.0 - h));
  EXPECT_EQ(Elements(ELEMENTPAGE_LIGNE_H_PDF)[1]->stStyle.nCouleur, VERT);
  const auto aFonds = Elements(ELEMENTPAGE_RECTANGLE);
  ASSERT_EQ(aFonds.size(), 1u);
  // The fill stops at the middle of the border lines, not at the box's edge, so it cannot stick
  // out past the frame: its left is 30500 for a box at 30 mm.
  EXPECT_EQ(aFonds[0]->nX, nU(30.0 + h));
  EXPECT_EQ(aFonds[0]->nY2, nU(70.0 - h));
  EXPECT_EQ(aFonds[0]->nCategorie, 2);
  // The fill has no colour argument of its own: it is the shade of red, the first of the four
  // colours.
  EXPECT_EQ(aFonds[0]->stStyle.nCouleurFond, PRN_nNuanceCouleur(ROUGE, 50));
  Termine();
}

// With the host's report manager there, boxes and rounded boxes are frame commands: one rectangle
// element whose frame information the page object has draw the parts of its mode, the sides and
// the radii in the information's style.
TEST_F(PdfExportTest, InReportModeBoxesAndLinesAreFramesTheirInformationDraws) {
  // Must live as long as the report flag of the job is set, since the frame informations are taken
  // from it and read back from its list.
  kltest::CManagerEssai clManager;
  m_clJob.m_bGestionnaireEtat = 1;
  Commence("doc");
  STQuatreMots stCouleurs;
  PRN_RemplitQuatre(stCouleurs, int32_t(ROUGE));
  struct STCas {
    const char* pszCas;
    std::function<void()> fnDessine;
    uint32_t nMode;
    int nCotesVisibles;  // left, right, top, bottom as bits 1, 2, 4, 8
    double dRayon;
  } const CAS[] = {
      {"framed box", [&] { Pdf().vEmetCadreHtml(nullptr, 0, stCouleurs, 1, 1, 5, 30.0, 40.0, 90.0, 70.0, 2.0); }, 54,
       1 | 4, 0.0},
      {"rounded box",
       [&] { Pdf().vEmetRectangleHtml(nullptr, 0, ROUGE, 1, 1, 30.0, 40.0, 90.0, 70.0, 6.0, 6.0, 2.0); }, 18, 15, 3.0},
  };
  for (const STCas& c : CAS) {
    SCOPED_TRACE(c.pszCas);
    m_stTemoin.Vide();
    // Counted before the drawing, so that the single new entry can be told from those of earlier
    // rows and found at the end of the list.
    const size_t nInfos = clManager.m_tabInfos.size();
    c.fnDessine();
    ASSERT_EQ(m_stTemoin.aElements.size(), 1u) << "no line or fill element of the export's own";
    const STElementPage& st = m_stTemoin.aElements[0];
    EXPECT_EQ(st.eType, ELEMENTPAGE_RECTANGLE);
    EXPECT_EQ(st.nModeDessin, c.nMode);
    ASSERT_EQ(clManager.m_tabInfos.size(), nInfos + 1);
    kltest::CInfoCadreEssai* pclInfo = clManager.m_tabInfos.back();
    // The element has to hold the very object the manager made, not a copy. The cast brings both
    // pointers to the same base, as the comparison is by address.
    EXPECT_EQ(st.pInfoChamp.get(), static_cast<IAddRefRelease*>(pclInfo));
    const STTraitCadre* pst = pclInfo->m_clStyle.m_astTraits;
    // The traits are stored left, right, top, bottom; packed in that order they give the same bits
    // as the side mask, so the framed box drawn with mask 5 must give 5 back.
    const int nVisibles = (pst[0].bVisible ? 1 : 0) | (pst[1].bVisible ? 2 : 0) | (pst[2].bVisible ? 4 : 0) |
                          (pst[3].bVisible ? 8 : 0);
    EXPECT_EQ(nVisibles, c.nCotesVisibles);
    // The call takes the full width of the corner's curve and the style holds the radius: 6.0
    // becomes 3.0. The framed box has none.
    EXPECT_DOUBLE_EQ(pclInfo->m_clStyle.m_dRayonX, c.dRayon);
  }
  // without the report manager the box is drawn as lines again
  m_clJob.m_bGestionnaireEtat = 0;
  // The same box with the flag off gives line elements again, so the choice is made at each
  // drawing and not once when the document starts.
  m_stTemoin.Vide();
  Pdf().vEmetCadreHtml(nullptr, 0, stCouleurs, 1, 1, 5, 30.0, 40.0, 90.0, 70.0, 2.0);
  EXPECT_EQ(Elements(ELEMENTPAGE_LIGNE_H_PDF).size(), 1u);
  Termine();
}

TEST_F(PdfExportTest, BarcodesAndImagesNeedSomethingToShow) {
  Commence("doc");
  m_stTemoin.Vide();
  CParamCodeBarre clParam;
  clParam.vSetTypeCodeBarre(ICodeBarreHote::CB_CODE128);
  // An empty value counts as done: the call returns true and adds no element. Compare the job
  // without a page object, where it returns false.
  EXPECT_TRUE(Pdf().bImprimeCodeBarre(&clParam, 20.0, 200.0, 110.0, 225.0));
  EXPECT_TRUE(m_stTemoin.aElements.empty()) << "nothing to encode";
  CImageExt* pclVide = new CImageExt;
  pclVide->AddRef();
  Pdf().vImprimeImage(pclVide, 0, nullptr, nullptr, 0.0, 0.0);
  pclVide->Release();
  EXPECT_TRUE(m_stTemoin.aElements.empty()) << "no host image";

  clParam.vSetValeurTexte(u"KL-4711");
  EXPECT_TRUE(Pdf().bImprimeCodeBarre(&clParam, 20.0, 200.0, 110.0, 225.0));
  ASSERT_EQ(m_stTemoin.aElements.size(), 1u);
  const STElementPage& e = m_stTemoin.aElements[0];
  EXPECT_EQ(e.eType, ELEMENTPAGE_CODEBARRE_PDF);
  EXPECT_EQ(e.nCategorie, 3);
  // Width and right edge are both stored in the element and have to agree, even though each edge
  // is rounded down on its own.
  EXPECT_EQ(e.nLargeur, e.nX2 - e.nX);
  EXPECT_EQ(e.nX, nU(20.0));
  EXPECT_EQ(e.nY2, nU(225.0));
  // The element carries the barcode as a field information, not as a drawing. The value and type
  // are read from there, which shows that the parameters reached the page object.
  auto* pclInfo = dynamic_cast<CInfoChampImpression_CodeBarre*>(e.pInfoChamp.get());
  ASSERT_NE(pclInfo, nullptr);
  EXPECT_EQ(pclInfo->nGetTypeChamp(), 24);
  EXPECT_EQ(std::u16string(pclInfo->GetParametres().pszGetValeur()), u"KL-4711");
  EXPECT_EQ(pclInfo->GetParametres().nGetTypeCodeBarre(), ICodeBarreHote::CB_CODE128);
  Termine();
}

TEST_F(PdfExportTest, TheProtectionOptionsGoIntoTheOptionsRecord) {
  // Set before the export is created. The byte 0xE9 in the first text tests the widening: it must
  // arrive as the single unit U+00E9.
  m_clJob.m_stOptions = {0x14, "ouvre\xe9", "proprio", 16};
  m_clJob.CreeExport(sCible("options"));
  ASSERT_TRUE(Pdf().bAppliqueParametre(u"SUBSTITUTIONARIAL=NON", 0, 1, -1));
  ASSERT_TRUE(m_clJob.bDebutDocument());
  ASSERT_TRUE(m_clJob.bDebutPage());
  IOptionsPageHTML* pclOptions = Pdf().pGetPageHtml()->pGetOptions();
  // A reference into the live record, read again after the document's end to see the texts wiped.
  // The hold in pclOptions is therefore given back only at the very end of the test.
  const STOptionsPageHTML& st = *pclOptions->pGetOptions();
  EXPECT_EQ(std::u16string(st.pszTextePdf1), u"ouvre\u00e9") << "8-bit texts are Latin-1";
  EXPECT_EQ(std::u16string(st.pszTextePdf2), u"proprio");
  EXPECT_EQ(st.dwOptions, 0x14u) << "the export bit is not the PDF's";
  EXPECT_EQ(st.nNombrePdf, 16);
  EXPECT_EQ(st.nMot134, 0) << "the current output's font substitution";
  EXPECT_EQ(st.nNbPasses, 1);
  Termine();
  EXPECT_EQ(std::u16string(st.pszTextePdf1), u"") << "the texts are wiped with the document";
  EXPECT_EQ(std::u16string(st.pszTextePdf2), u"");
  pclOptions->vLibere();
}

TEST_F(PdfExportTest, AReportsPagesTakeTheirRectangleAndTheExportName) {
  CPagePdfEssai clPagePdf;
  COptionsEssai clOptions(clPagePdf);
  // In place before the document starts, so that the export gets this object when it asks the page
  // object for its options.
  m_stTemoin.pclOptions = &clOptions;
  m_clJob.m_bMoteur = 1;
  m_clJob.m_bNomExport = 1;
  m_clJob.m_anMotsPage = {1, 2};  // page 1 takes the second rectangle's left, page 2 its right
  // Commence already opens the first page, so the two calls below start pages 2 and 3, which makes
  // three rectangles.
  Commence("rapport");
  ASSERT_TRUE(m_clJob.bDebutPage());
  ASSERT_TRUE(m_clJob.bDebutPage());
  ASSERT_EQ(clPagePdf.m_aRectangles.size(), 3u);
  // Page 1 has its left moved to 15000, page 2 has its right brought in to 198000, and page 3,
  // which has no word left in m_anMotsPage, gets the full 210000 by 297000.
  EXPECT_EQ(clPagePdf.m_aRectangles[0], (std::array<int32_t, 4>{15000, 0, 210000, 297000}));
  EXPECT_EQ(clPagePdf.m_aRectangles[1], (std::array<int32_t, 4>{0, 0, 210000 - 12000, 297000}));
  EXPECT_EQ(clPagePdf.m_aRectangles[2], (std::array<int32_t, 4>{0, 0, 210000, 297000})) << "past the words";
  EXPECT_EQ(clPagePdf.m_sNom, m_clJob.m_sFichierSortie);
  EXPECT_EQ(clPagePdf.m_nMot, 77);
  EXPECT_EQ(m_stTemoin.nOptionsPdf, 3);
  EXPECT_EQ(clPagePdf.m_nTenues, 0) << "each page part taken is released";

  // while a report is laid out the lines keep their ends, and the layout may keep its margins
  m_stTemoin.Vide();
  Pdf().dSetPositionY(50.0);
  // A 1 point line would start at 10176 outside a report; here its left end stays at 10000.
  Pdf().vDessineLigneHorizontale(ROUGE, 1, 10.0, 110.0, 1.0);
  ASSERT_EQ(m_stTemoin.aElements.size(), 1u);
  EXPECT_EQ(m_stTemoin.aElements[0].nX, nU(10.0));
  m_clJob.m_bMargesMoteur = 1;
  // The record is still pushed, but with no margin marked as given, so the values in it are not to
  // be applied.
  Pdf().vSetRectanglePage(nullptr, 0, 5.0, 5.0, 5.0, 5.0);
  ASSERT_EQ(m_stTemoin.aFormats.size(), 1u);
  const STFormatPageHote& st = m_stTemoin.aFormats[0];
  EXPECT_FALSE(st.bMargeHautDonnee || st.bMargeBasDonnee || st.bMargeGaucheDonnee || st.bMargeDroiteDonnee);
  Termine();
  // Destroyed here and not left to the fixture: the options and the page part are on this test's
  // stack and would be gone before the fixture is torn down.
  m_clJob.DetruitExport();
  m_stTemoin.pclOptions = nullptr;
}

TEST_F(PdfExportTest, WithoutAPageObjectNothingIsDrawnOrPushed) {
  // No page object is registered with this one, so asking it for one gives nothing and the
  // document cannot start.
  klvm::CVMPrincipal clSansPage;
  m_clJob.m_pclPrincipal = &clSansPage;
  m_clJob.CreeExport(sCible("absent"));
  EXPECT_FALSE(m_clJob.bDebutDocument());
  EXPECT_TRUE(Pdf().bSetOrientation(2)) << "the settings still change";
  // From here to the frame the calls return nothing to check: what is tested is that they come
  // back without a page object to draw on.
  Pdf().vSetRectanglePage(nullptr, 1, 10.0, 10.0, 10.0, 10.0);
  Pdf().vDessineLigneVerticale(ROUGE, 1, 10.0, 20.0, 1.0);
  STQuatreMots stCouleurs;
  PRN_RemplitQuatre(stCouleurs, int32_t(ROUGE));
  Pdf().vEmetCadreHtml(nullptr, 50, stCouleurs, 1, 1, 15, 10.0, 10.0, 20.0, 20.0, 1.0);
  CParamCodeBarre clParam;
  clParam.vSetValeurTexte(u"1234");
  EXPECT_FALSE(Pdf().bImprimeCodeBarre(&clParam, 10.0, 10.0, 50.0, 20.0));
  EXPECT_FALSE(m_clJob.bDebutPage());
  // The end still succeeds although the start failed, so a caller may end the document without
  // first asking how it began.
  EXPECT_TRUE(Pdf().bFinDocument());
}

// --- the file of a two-page job -------------------------------------------------------------------

// Runs of spaces as one, as tools align their columns.
std::string sEspacesSimples(const std::string& s) {
  std::string sSortie;
  for (char c : s) {
    // A space is kept only if the one before it was not a space: "Pages:      2" becomes "Pages:
    // 2". Line breaks are left alone, so a search cannot match across two lines.
    if (c != ' ' || sSortie.empty() || sSortie.back() != ' ') sSortie += c;
  }
  return sSortie;
}

// Millimetres in the printable area, shared by EcritJob, which draws with them, and the test that
// looks for the same places in the pixels. The device's offsets have to be added to find them on
// the sheet.
const double X_CADRE = 30.0, Y_CADRE = 150.0, L_CADRE = 60.0, H_CADRE = 30.0;
const double X_IMAGE = 120.0, Y_IMAGE = 150.0;  // 25.4 x 12.7 mm

class PdfFichierTest : public PdfExportTest {
 protected:
  // A4 portrait with two texts, a framed box and a barcode, then a page in landscape.
  void EcritJob(const std::string& sNom) {
    // The steps are written out instead of using Commence because the paper and orientation must
    // be set between the creation of the export and the start of the document.
    m_clJob.CreeExport(sCible(sNom));
    ASSERT_TRUE(Pdf().bAppliqueParametre(u"FORMATPAPIER=A4", 0, 1, -1));
    ASSERT_TRUE(Pdf().bAppliqueParametre(u"ORIENTATION=PORTRAIT", 0, 1, -1));
    ASSERT_TRUE(m_clJob.bDebutDocument());
    ASSERT_TRUE(m_clJob.bDebutPage());
    m_clJob.nPolice(u"Arial", 12);
    Pdf().vImprimeTexteRect(nullptr, u"Premier texte de la page", 0, 20.0, 20.0, 170.0, 30.0);
    Pdf().vImprimeTexteRect(nullptr, u"Second texte, plus bas", 0, 20.0, 40.0, 170.0, 50.0);
    STQuatreMots stCouleurs;
    PRN_RemplitQuatre(stCouleurs, int32_t(ROUGE));
    Pdf().vEmetCadreHtml(nullptr, 0, stCouleurs, 1, 1, 15, X_CADRE, Y_CADRE, X_CADRE + L_CADRE, Y_CADRE + H_CADRE,
                         2.835);
    CParamCodeBarre clParam;
    clParam.vSetTypeCodeBarre(ICodeBarreHote::CB_CODE128);
    clParam.vSetValeurTexte(u"KL-4711");
    Pdf().bImprimeCodeBarre(&clParam, 20.0, 200.0, 110.0, 225.0);
    // a yellow picture placed in device units, as the printer output places loaded images
    CImageExt* pclImage = kltest::pclImageUnie(60, 30, 0x00FFFF);
    // Device units are counted with the margins included, unlike the positions of the texts and
    // the frame, so the margins are added to land at X_IMAGE, Y_IMAGE of the printable area.
    const double dGauche = X_IMAGE + Info().dGetMargeGaucheMm(), dHaut = Y_IMAGE + Info().dGetMargeHautMm();
    pclImage->SetRectangleDestination(RECT{Info().nMmVersUnite(1, dGauche), Info().nMmVersUnite(0, dHaut),
                                           Info().nMmVersUnite(1, dGauche + 25.4), Info().nMmVersUnite(0, dHaut + 12.7)});
    Pdf().vImprimeImage(pclImage, 0, nullptr, nullptr, 0.0, 0.0);
    pclImage->Release();
    // The page is closed before the orientation changes, so landscape applies to the second page
    // and leaves the first one portrait.
    Pdf().bFinPage();
    ASSERT_TRUE(Pdf().bSetOrientation(2));
    ASSERT_TRUE(m_clJob.bDebutPage());
    Pdf().vImprimeTexteRect(nullptr, u"Page en paysage", 0, 20.0, 20.0, 200.0, 30.0);
    Termine();
  }
};

TEST_F(PdfFichierTest, ATwoPageJobMakesAPdfThatTheToolsRead) {
  EcritJob("job");
  const std::string sPdf = sFichier();
  ASSERT_EQ(sPdf.substr(sPdf.size() - 8), "/job.pdf");
  const auto stCheck = stExecute("qpdf --check '" + sPdf + "'");
  EXPECT_EQ(stCheck.nCode, 0) << stCheck.sSortie;

  const std::string sInfo = sEspacesSimples(stExecute("pdfinfo -f 1 -l 2 '" + sPdf + "'").sSortie);
  EXPECT_NE(sInfo.find("Pages: 2"), std::string::npos) << sInfo;
  EXPECT_NE(sInfo.find("Page 1 size: 595.276 x 841.89 pts"), std::string::npos) << sInfo;
  EXPECT_NE(sInfo.find("Page 2 size: 841.89 x 595.276 pts"), std::string::npos) << sInfo;

  const std::string sTexte = stExecute("pdftotext -layout '" + sPdf + "' -").sSortie;
  const size_t n1 = sTexte.find("Premier texte de la page"), n2 = sTexte.find("Second texte, plus bas");
  // pdftotext ends each page with a form feed, so the first one marks the end of page 1: both
  // texts must lie before it and the landscape text after it.
  const size_t n3 = sTexte.find("Page en paysage"), nSaut = sTexte.find('\f');
  ASSERT_NE(n1, std::string::npos) << sTexte;
  ASSERT_NE(n2, std::string::npos) << sTexte;
  ASSERT_NE(n3, std::string::npos) << sTexte;
  EXPECT_LT(n1, n2);
  EXPECT_LT(n2, nSaut) << "the first page holds both texts";
  EXPECT_LT(nSaut, n3);

  kltest::CPageRasterisee clPage(sPdf, 1, 300, m_clDossier.sFichier("page1"));
  ASSERT_TRUE(clPage.bValide());
  // Reads the code back from the rasterised page, so bars that are too narrow or cut off fail here
  // even if the element was right.
  const auto stCode = stExecute("zbarimg -q --raw '" + clPage.sPng() + "'");
  EXPECT_NE(stCode.sSortie.find("KL-4711"), std::string::npos) << stCode.sSortie;

  // the box's border: its outer edge where the box was placed (printable area plus the margins
  // pushed at the start: the device's offsets)
  const double dGauche = X_CADRE + Info().dUniteVersMm(Info().nGetDecalageX(), 1);
  const double dHaut = Y_CADRE + Info().dUniteVersMm(Info().nGetDecalageY(), 0);
  // Thresholds instead of the exact colour, since pixels at the edge of a line are blended with
  // the white around it.
  const auto bRouge = [](uint32_t n) { return ((n >> 16) & 0xFF) > 180 && ((n >> 8) & 0xFF) < 90 && (n & 0xFF) < 90; };
  // The box is crossed at its middle height and middle width, where each scan meets just one side
  // and not the line along its path.
  const int yMilieu = clPage.nPx(dHaut + H_CADRE / 2), xMilieu = clPage.nPx(dGauche + L_CADRE / 2);
  int xBord = -1, yBord = -1;
  // Goes from 3 mm outside the expected edge to 3 mm inside and stops at the first red pixel,
  // which is the outer edge. If none is found xBord stays -1 and the assertion below fails.
  for (int x = clPage.nPx(dGauche - 3); x < clPage.nPx(dGauche + 3) && xBord < 0; ++x) {
    if (bRouge(clPage.nPixel(x, yMilieu))) xBord = x;
  }
  for (int y = clPage.nPx(dHaut - 3); y < clPage.nPx(dHaut + 3) && yBord < 0; ++y) {
    if (bRouge(clPage.nPixel(xMilieu, y))) yBord = y;
  }
  ASSERT_GE(xBord, 0);
  ASSERT_GE(yBord, 0);
  // dMm gives the centre of the pixel. At 300 dpi a pixel is about 0.085 mm, so the 0.5 mm allowed
  // is some six pixels.
  EXPECT_NEAR(clPage.dMm(xBord), dGauche, 0.5);
  EXPECT_NEAR(clPage.dMm(yBord), dHaut, 0.5);
  EXPECT_FALSE(bRouge(clPage.nPixelMm(dGauche + 1.5, dHaut + H_CADRE / 2))) << "a 1 mm border, not a fill";

  // Taking the box's own position off again leaves just the device's offsets, which apply to the
  // picture as well.
  const double dDecalageX = dGauche - X_CADRE, dDecalageY = dHaut - Y_CADRE;
  // 12.7 and 6.35 mm are half of the picture's 25.4 by 12.7, so this is its centre; the next
  // check, at 27.0, is 1.6 mm beyond its right edge.
  EXPECT_EQ(clPage.nPixelMm(X_IMAGE + dDecalageX + 12.7, Y_IMAGE + dDecalageY + 6.35), 0xFFFF00u) << "the picture";
  EXPECT_EQ(clPage.nPixelMm(X_IMAGE + dDecalageX + 27.0, Y_IMAGE + dDecalageY + 6.35), 0xFFFFFFu) << "past it";
}

TEST_F(PdfFichierTest, AProtectedPdfAsksForItsPassword) {
  // Has to come before EcritJob, which creates the export that reads these options.
  m_clJob.m_stOptions = {0x4, "ouvre-moi", "proprietaire", 16};
  EcritJob("protege");
  const std::string sPdf = sFichier();
  const auto stSans = stExecute("qpdf --show-encryption '" + sPdf + "'");
  // Looks at the message and not only at the exit code, so that a file broken in some other way
  // does not pass for a protected one.
  EXPECT_NE(stSans.sSortie.find("Incorrect password supplied"), std::string::npos) << stSans.sSortie;
  EXPECT_NE(stExecute("qpdf --check '" + sPdf + "'").nCode, 0);
  const auto stAvec = stExecute("qpdf --password=ouvre-moi --show-encryption '" + sPdf + "'");
  EXPECT_EQ(stAvec.nCode, 0) << stAvec.sSortie;
  // Revision 6 is the PDF security handler that uses AES-256.
  EXPECT_NE(stAvec.sSortie.find("R = 6"), std::string::npos) << stAvec.sSortie;
  EXPECT_NE(stAvec.sSortie.find("print low resolution: not allowed"), std::string::npos) << stAvec.sSortie;
  EXPECT_EQ(stExecute("qpdf --password=ouvre-moi --check '" + sPdf + "'").nCode, 0);
  // Searched in the raw bytes: neither password may be found as plain text in the file.
  const std::string sOctets = kltest::sLitFichier(sPdf);
  EXPECT_EQ(sOctets.find("ouvre-moi"), std::string::npos);
  EXPECT_EQ(sOctets.find("proprietaire"), std::string::npos);
}

// A document goes to its file as it is drawn; its links join it at the end, protected or not.
TEST_F(PdfFichierTest, LinksReachTheFileWithOrWithoutProtection) {
  // The unprotected round goes first because nothing in the loop clears m_stOptions once the
  // protected round has set it.
  for (const bool bProtege : {false, true}) {
    const std::string sNom = bProtege ? "lien-protege" : "lien";
    if (bProtege) m_clJob.m_stOptions = {0x4, "ouvre-moi", "proprietaire", 16};
    m_clJob.CreeExport(sCible(sNom));
    ASSERT_TRUE(m_clJob.bDebutDocument());
    ASSERT_TRUE(m_clJob.bDebutPage());
    m_clJob.nPolice(u"Arial", 12);
    Pdf().vImprimeTexteRect(nullptr, u"Avant le lien", 0, 20.0, 20.0, 170.0, 30.0);
    Pdf().vImprimeLien(u"Le site", u"https://exemple.test/klprint", 1, u"", u"");
    Pdf().bFinPage();
    ASSERT_TRUE(m_clJob.bDebutPage());
    Pdf().vImprimeTexteRect(nullptr, u"Seconde page", 0, 20.0, 20.0, 170.0, 30.0);
    Termine();
    const std::string sPdf = sFichier();
    const std::string sMotDePasse = bProtege ? "--password=ouvre-moi " : "";
    const std::string sClair = m_clDossier.sFichier(sNom + "-clair.pdf");
    // Rewrites the file decrypted, uncompressed and without object streams, so that the link's
    // dictionary and address can be found by a plain search of the bytes.
    const auto stClair = stExecute("qpdf " + sMotDePasse + "--decrypt --qdf --object-streams=disable '" + sPdf + "' '" +
                                   sClair + "'");
    ASSERT_EQ(stClair.nCode, 0) << sNom << ": " << stClair.sSortie;
    const std::string sOctets = kltest::sLitFichier(sClair);
    EXPECT_NE(sOctets.find("/Subtype /Link"), std::string::npos) << sNom;
    EXPECT_NE(sOctets.find("https://exemple.test/klprint"), std::string::npos) << sNom;
    const std::string sInfo =
        sEspacesSimples(stExecute("pdfinfo " + std::string(bProtege ? "-upw ouvre-moi " : "") + "'" + sPdf + "'").sSortie);
    EXPECT_NE(sInfo.find("Pages: 2"), std::string::npos) << sNom << ": " << sInfo;
    // Checked both ways on the file as exported: the address must be readable without protection
    // and must not be with it.
    EXPECT_EQ(kltest::sLitFichier(sPdf).find("https://exemple.test/klprint") == std::string::npos, bProtege) << sNom;
    // The export of this round goes before the next round creates its own on the same job.
    m_clJob.DetruitExport();
  }
}

}  // namespace
