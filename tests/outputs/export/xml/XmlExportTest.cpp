// The XML export driven as the print job drives it: the file of a two-page job read back with
// xmllint, the file name, the field filter, fields with HTML content written as RTF, and the
// report of a missing page object.
#include <gtest/gtest.h>

#include <cmath>

#include "outputs/base/PRNSortie.h"
#include "outputs/export/IInfoChampImpression.h"
#include "platform/vm/lib/htmlrtf/CConvertisseurHtmlRtf.h"
#include "outputs/elements/CContenuHTML.h"
#include "outputs/elements/CPrnElementBase.h"
#include "tests/outputs/export/JobPdfXmlTest.h"
#include "tests/outputs/export/pdf/OutilsExport.h"
#include "tests/outputs/printer/ManagerEssai.h"
#include "tests/support/CInfoChampNeutre.h"

namespace {

using kltest::stExecute;

// A report field with a text or an HTML content.
class CChampEssai final : public CPrnElementBase {
 public:
  // The arguments are the four edges in the order left, top, right, bottom, not a position and a
  // size: (20, 40, 120, 60) is a field 100 wide and 20 high.
  CChampEssai(double dX, double dY, double dX2, double dY2) {
    dGauche = dX;
    dHaut = dY;
    dDroite = dX2;
    dBas = dY2;
  }
  BOOL bEstChamp() override { return 1; }
  const WCHAR* pszGetTexte() override { return m_sTexte.c_str(); }
  void SetTexte(const WCHAR* psz) override { m_sTexte = psz != nullptr ? psz : u""; }
  CContenuHTML* pclGetContenuHTML() override { return m_pclHtml; }
  CXYString<WCHAR>* pGetTexteFormate() override { return &m_sFormate; }
  IInfoChampImpression* pGetInfoChampImpression() override { return m_pclInfo; }

  std::u16string m_sTexte;
  CXYString<WCHAR> m_sFormate;
  // Borrowed from the test, like m_pclInfo below: the field never frees either, so both objects
  // must outlive its use. Null means the field has no HTML content.
  CContenuHTML* m_pclHtml = nullptr;
  IInfoChampImpression* m_pclInfo = nullptr;
};

// The print information of a field of a type, with nothing to draw.
class CInfoType final : public kltest::CInfoChampNeutre {
 public:
  explicit CInfoType(int nType) : m_nType(nType) {}
  int nGetTypeChamp() override { return m_nType; }

 private:
  int m_nType;
};

class XmlExportTest : public kltest::ExportFichierTest {
 protected:
  // The converter is registered on the main object that Installe has set up; the tests of HTML
  // fields need it to obtain RTF.
  void SetUp() override {
    Installe(true);
    klvm::EnregistreConvertisseurHtmlRtf(m_clPrincipal, kltest::MemoireHote());
  }
  // The cast is unchecked. It holds because these tests create an XML export, through Commence or
  // CreeExport, before they call it.
  CXml& Xml() { return static_cast<CXml&>(m_clJob.Export()); }
  // The XPath expression's value in the file (xmllint), the file being well-formed.
  std::string sXPath(const std::string& sExpression) const {
    const std::string sChemin = sFichier();
    const auto stVerifie = stExecute("xmllint --noout '" + sChemin + "'");
    EXPECT_EQ(stVerifie.nCode, 0) << stVerifie.sSortie;
    // The brackets mark where the value starts and stops, whatever line break xmllint adds.
    // Cutting at the first '[' and the last ']' keeps brackets inside the value: "[a[1]]" gives
    // "a[1]". The expression sits between single quotes of the shell command, so it must not
    // contain one itself.
    const std::string s =
        stExecute("xmllint --xpath 'concat(\"[\", " + sExpression + ", \"]\")' '" + sChemin + "'").sSortie;
    const size_t nDebut = s.find('['), nFin = s.rfind(']');
    // Without both brackets the whole output is returned, so a failed comparison shows what
    // xmllint printed.
    return nDebut == std::string::npos || nFin == std::string::npos ? s : s.substr(nDebut + 1, nFin - nDebut - 1);
  }
};

// Draws a text, a line and a frame on page one and a text on page two, then compares the file with
// the elements recorded by the page object. Taking the expected positions from that record keeps
// the unit conversion out of this test.
TEST_F(XmlExportTest, ATwoPageJobIsWellFormedWithEveryElementAndItsPosition) {
  Commence("job");
  Xml().vImprimeTexteRect(nullptr, u"Premier texte <&> \"cité\"", 0, 20.0, 20.0, 170.0, 30.0);
  // The colour has red in its low byte, as a COLORREF does, so 0x0000FF must come out as "#ff0000"
  // in the file.
  Xml().vDessineLigne(0x0000FF, 1, 0, 10.0, 60.0, 110.0, 60.0, 2.0);
  STQuatreMots stCouleurs;
  PRN_RemplitQuatre(stCouleurs, 0x0000FF);
  Xml().vEmetCadreHtml(nullptr, 0, stCouleurs, 1, 1, 15, 30.0, 150.0, 90.0, 180.0, 2.835);
  Xml().bFinPage();
  // The export ends the page but the job begins the next one. The test stops here on failure,
  // since the drawing that follows needs an open page.
  ASSERT_TRUE(m_clJob.bDebutPage());
  Xml().vImprimeTexteRect(nullptr, u"Page deux", 0, 20.0, 20.0, 200.0, 30.0);
  Termine();

  const std::string sChemin = sFichier();
  // The last eight characters include the slash, so the complete file name is checked and not just
  // its ending.
  ASSERT_EQ(sChemin.substr(sChemin.size() - 8), "/job.xml") << "the export's own extension";
  EXPECT_EQ(sXPath("count(/document/page)"), "2");
  EXPECT_EQ(sXPath("/document/page[1]/texte[1]"), "Premier texte <&> \"cité\"");
  EXPECT_EQ(sXPath("/document/page[2]/texte[1]"), "Page deux");
  // the positions are those the page object was given
  const auto aTextes = Elements(ELEMENTPAGE_TEXTE);
  ASSERT_EQ(aTextes.size(), 2u);
  EXPECT_EQ(sXPath("/document/page[1]/texte[1]/@x"), std::to_string(aTextes[0]->nX));
  EXPECT_EQ(sXPath("/document/page[1]/texte[1]/@y"), std::to_string(aTextes[0]->nY));
  EXPECT_EQ(sXPath("/document/page[1]/texte[1]/@largeur"), std::to_string(aTextes[0]->nLargeur));
  EXPECT_EQ(sXPath("/document/page[1]/texte[1]/@police"), "Arial");
  const auto aLignes = Elements(ELEMENTPAGE_LIGNE);
  ASSERT_EQ(aLignes.size(), 1u);
  EXPECT_EQ(sXPath("/document/page[1]/ligne/@y1"), std::to_string(aLignes[0]->nY));
  EXPECT_EQ(sXPath("/document/page[1]/ligne/@x2"), std::to_string(aLignes[0]->nX2));
  EXPECT_EQ(sXPath("/document/page[1]/ligne/@couleur"), "#ff0000");
  const auto aBoites = Elements(ELEMENTPAGE_RECTANGLE);
  ASSERT_EQ(aBoites.size(), 1u);
  EXPECT_EQ(sXPath("/document/page[1]/rectangle/@x"), std::to_string(aBoites[0]->nX));
  // A rectangle is written with its size, so the expected height is the difference of the two
  // recorded edges; a line is written with its end points instead.
  EXPECT_EQ(sXPath("/document/page[1]/rectangle/@hauteur"), std::to_string(aBoites[0]->nY2 - aBoites[0]->nY));
  EXPECT_EQ(sXPath("/document/page[1]/rectangle/@couleurBordure"), "#ff0000");
  // Exactly one child on page two shows that nothing from page one was carried over.
  EXPECT_EQ(sXPath("count(/document/page[2]/*)"), "1");
}

TEST_F(XmlExportTest, OnlyChartsAndImagesAreKeptWithoutAText) {
  struct {
    int nType;
    BOOL bGarde;
  } const aCas[] = {{IInfoChampImpression::GRAPHE, 1}, {IInfoChampImpression::IMAGE, 1},
                    {IInfoChampImpression::IMAGE2, 1}, {IInfoChampImpression::INTERRUPTEUR, 0},
                    {IInfoChampImpression::SAISIE, 0},  {0, 0}};
  // Creating the export is enough here: the filter is asked directly, with no document or page
  // begun.
  m_clJob.CreeExport(sCible("filtre"));
  for (const auto& cas : aCas) {
    CInfoType clInfo(cas.nType);
    EXPECT_EQ(Xml().bAccepteElement(&clInfo), cas.bGarde) << cas.nType;
  }
  EXPECT_FALSE(Xml().bAccepteElement(nullptr));
}

TEST_F(XmlExportTest, AFieldWithHtmlContentIsWrittenAsRtf) {
  Commence("rtf");
  CContenuHTML clHtml("<p><b>gras</b> et maigre</p>", nullptr);
  auto* pclChamp = new CChampEssai(20.0, 40.0, 120.0, 60.0);
  // The test holds a reference of its own, so the field is still valid after printing, until the
  // Release below.
  pclChamp->AddRef();
  pclChamp->m_pclHtml = &clHtml;
  Xml().vImprimeChamp(nullptr, 0, pclChamp, 0, 0, nullptr);
  // This second field has a type but neither text nor HTML, which leaves the type filter to
  // decide, and it refuses a check box.
  CInfoType clCase(IInfoChampImpression::INTERRUPTEUR);
  auto* pclCase = new CChampEssai(20.0, 70.0, 30.0, 80.0);
  pclCase->AddRef();
  pclCase->m_pclInfo = &clCase;
  Xml().vImprimeChamp(nullptr, 0, pclCase, 0, 0, nullptr);
  Termine();
  m_stTemoin.Vide();  // the elements seen hold the field's print information, which lives here
  pclChamp->Release();
  pclCase->Release();

  EXPECT_EQ(sXPath("count(/document/page/texte)"), "1") << "a check box without text gives nothing";
  EXPECT_EQ(sXPath("/document/page/texte/@format"), "rtf");
  const std::string sRtf = sXPath("/document/page/texte");
  // A search from the end limited to position 0 can only match at the start, so this checks the
  // prefix.
  EXPECT_EQ(sRtf.rfind("{\\rtf1", 0), 0u) << sRtf;
  EXPECT_NE(sRtf.find("\\b gras"), std::string::npos) << sRtf;
  EXPECT_NE(sRtf.find("et maigre"), std::string::npos) << sRtf;
}

// Unlike HTML, text that is already RTF is not converted: the escape for the accented letter must
// reach the file as typed, not decoded into a character.
TEST_F(XmlExportTest, AFieldsFormattedTextIsWrittenAsItsRtf) {
  Commence("formate");
  const char16_t szRtf[] = u"{\\rtf1\\ansi {\\b Gras} caf\\'e9\\par}";
  auto* pclChamp = new CChampEssai(20.0, 40.0, 120.0, 60.0);
  pclChamp->AddRef();
  pclChamp->m_sFormate = szRtf;
  Xml().vImprimeChamp(nullptr, 0, pclChamp, 0, 0, nullptr);
  Termine();
  m_stTemoin.Vide();
  pclChamp->Release();
  EXPECT_EQ(sXPath("/document/page/texte/@format"), "rtf");
  EXPECT_EQ(sXPath("/document/page/texte"), "{\\rtf1\\ansi {\\b Gras} caf\\'e9\\par}");
}

// In report mode a band line of the XML export is a frame of its one side, drawn by its frame
// information: no band element of the export's own.
TEST_F(XmlExportTest, InReportModeABandLineIsTheFrameOfItsSide) {
  kltest::CManagerEssai clManager;
  m_clJob.m_bGestionnaireEtat = 1;
  Commence("bande");
  // Emptied after the start of the job, so that the count below covers the band line alone.
  m_stTemoin.Vide();
  // The drawing call takes only the two horizontal ends and a thickness; the height on the page
  // comes from this position.
  Xml().dSetPositionY(50.0);
  Xml().vDessineLigneHorizontale(0x0000FF, 1, 10.0, 110.0, 1.0);
  ASSERT_EQ(m_stTemoin.aElements.size(), 1u);
  EXPECT_EQ(m_stTemoin.aElements[0].eType, ELEMENTPAGE_RECTANGLE);
  ASSERT_EQ(clManager.m_tabInfos.size(), 1u);
  // Both sides are compared as the same base interface, so equality means the very same object and
  // not an equal one.
  EXPECT_EQ(m_stTemoin.aElements[0].pInfoChamp.get(), static_cast<IAddRefRelease*>(clManager.m_tabInfos[0]));
  const STTraitCadre* pst = clManager.m_tabInfos[0]->m_clStyle.m_astTraits;  // left, right, top, bottom
  EXPECT_EQ(pst[2].bVisible, 1) << "the top side";
  EXPECT_EQ(pst[2].nCouleur, 0x0000FFu);
  EXPECT_EQ(pst[0].bVisible + pst[1].bVisible + pst[3].bVisible, 0);
  Termine();
  // The recorded element refers to the information listed by clManager, a local destroyed before
  // the fixture's record, so the record is emptied first.
  m_stTemoin.Vide();
}

// The job is given a main object on which no page object was installed. Beginning the document
// must fail with one non-empty error message and release the execution object; a page then cannot
// begin, yet ending the document still succeeds.
TEST_F(XmlExportTest, AMissingPageObjectIsShownToTheUser) {
  klvm::CVMPrincipal clSansPage;
  m_clJob.m_pclPrincipal = &clSansPage;
  m_clJob.m_bAvecVM = true;
  m_clJob.CreeExport(sCible("absent"));
  EXPECT_FALSE(m_clJob.bDebutDocument());
  ASSERT_EQ(m_clJob.m_aMessages.size(), 1u);
  EXPECT_FALSE(m_clJob.m_aMessages[0].empty());
  EXPECT_EQ(m_clJob.m_nFlagsMessage, CXml::FLAGS_ERREUR);
  EXPECT_EQ(m_clJob.m_clVM.m_nTenues, 0) << "the execution object is given back";
  EXPECT_FALSE(m_clJob.bDebutPage());
  EXPECT_TRUE(Xml().bFinDocument()) << "nothing to end";
}

}  // namespace
