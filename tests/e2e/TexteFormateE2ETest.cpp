// Fields that hold a formatted text (an RTF field, an HTML field, a text field holding RTF or
// HTML) printed through the stand-in host as a user receives them: on the PDF page their words
// lie in their box, in the faces of their runs and with their colour and alignment; in the XML
// export their text is there. The RTF is written here as a word processor writes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/e2e/GraphePdf.h"
#include "tests/support/DossierEssai.h"

namespace {

namespace fs = std::filesystem;
using klgrandlivre::Cite;
using klgrandlivre::Lance;

constexpr int DESTINATION_XML = 10003;
constexpr uint16_t CHAMP_RTF = 19, CHAMP_HTML = 33, CHAMP_TEXTE = 39;
constexpr int32_t CONTENU_RTF = 1, CONTENU_HTML = 2;
constexpr double MARGE_MM = 10.0;  // the ledger's left and top margins
// The field's box in its block (the page-top block, at the top margin), mm from the margins.
constexpr double HAUT = 5, BAS = 35, GAUCHE = 20, DROITE = 110;

const char RTF_TRAITEMENT_TEXTE[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman\\fprq2\\fcharset0{\\*\\panose 02020603050405020304}Times New Roman;}}\r\n"
    "{\\colortbl ;\\red192\\green0\\blue0;}\r\n"
    "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\r\n"
    "\\pard\\f0\\fs24 Quarterly {\\b Boldword} and {\\f1\\i Italicword}\\par\r\n"
    "\\pard\\qc\\cf1\\fs32\\b Centred caf\\'e9\\cf0\\b0\\par\r\n}\r\n";

struct STCas {
  const char* pszNom;
  uint16_t nType;
  int32_t nTypeContenu;
  const char* pszContenu;
  std::vector<std::string> tabMots;   // every word, in the box
  std::vector<std::string> tabFaces;  // faces the PDF must embed (the plain ones end with a blank)
};

const STCas CAS[] = {
    {"RtfField", CHAMP_RTF, 0, RTF_TRAITEMENT_TEXTE, {"Quarterly", "Boldword", "and", "Italicword", "Centred", "caf\xC3\xA9"},
     {"LiberationSans-Bold", "LiberationSerif-Italic"}},
    {"HtmlField", CHAMP_HTML, 0, "<p>Hyper <b>Strongword</b> and <i>Slantword</i></p>", {"Hyper", "Strongword", "and", "Slantword"},
     {"LiberationSans-Bold", "LiberationSans-Italic"}},
    {"TextFieldHoldingRtf", CHAMP_TEXTE, CONTENU_RTF, "{\\rtf1{\\fonttbl{\\f0\\fmodern Courier New;}}\\f0 Textfield {\\b Heavyword}\\par}",
     {"Textfield", "Heavyword"}, {"LiberationMono ", "LiberationMono-Bold"}},
    {"TextFieldHoldingHtml", CHAMP_TEXTE, CONTENU_HTML, "<p><i>Tilted</i> words</p>", {"Tilted", "words"},
     {"LiberationSans-Italic", "LiberationSans "}},
};

void PrintTo(const STCas& c, std::ostream* pFlux) { *pFlux << c.pszNom; }

// The ledger with one field in its page-top block and no other field: what the pages show is
// the field's alone.
def::Etat EtatAvecChamp(const STCas& c) {
  def::Etat e = def::EtatGrandLivre();
  for (def::Bloc& b : e.blocs) b.champs.clear();
  def::Bloc& haut = e.blocs[0];
  haut.element.rect.bas = 40;
  def::Champ champ;
  champ.element.nom = u"Formatted";
  champ.element.type = c.nType;
  champ.element.rect = {HAUT, BAS, GAUCHE, DROITE};
  champ.element.hauteurVariable = 0;
  // an RTF field's design-time text is its content, the others' their text
  champ.contenu = c.pszContenu;
  champ.texte = kldemo::U16(c.pszContenu);
  champ.typeContenu = c.nTypeContenu;
  haut.champs.push_back(champ);
  return e;
}

struct STMot {
  std::string sTexte;
  double dGauche, dHaut, dDroite, dBas;  // mm
};

std::vector<STMot> MotsPage1(const std::string& sPdf) {
  const auto st = Lance("pdftotext -f 1 -l 1 -bbox " + Cite(sPdf) + " -");
  std::vector<STMot> tab;
  const std::regex re(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::istringstream f(st.sTexte);
  for (std::string s; std::getline(f, s);) {
    std::smatch m;
    if (!std::regex_search(s, m, re)) continue;
    constexpr double MM = 25.4 / 72.0;
    tab.push_back({m[5], std::stod(m[1]) * MM, std::stod(m[2]) * MM, std::stod(m[3]) * MM, std::stod(m[4]) * MM});
  }
  return tab;
}

class TexteFormateE2E : public kltest::DossierEssaiTest, public ::testing::WithParamInterface<STCas> {
 protected:
  TexteFormateE2E() : DossierEssaiTest("klprint-texteformate-") {}

  // Prints the report of the case to the file on the destination; the reason when it fails.
  std::string sImprime(const std::string& sFichier, int nDestination) {
    const std::string sDossier = m_cheDossier.string(), sBase = (m_cheDossier / "sales.db").string();
    std::string sErreur;
    if (!VENTES_bEcritBase(sBase, 5, &sErreur)) return sErreur;
    if (!kldemo::bEcritDefinitionGrandLivre(sDossier, &sErreur, EtatAvecChamp(GetParam()))) return sErreur;
    kldemo::CSession clSession;
    if (!clSession.bPrete()) return clSession.sGetErreur();
    clSession.clHote().SetBaseDonnees(sBase);
    clSession.clAppels().clMagasin().SetDossier(sDossier);
    if (!clSession.bOuvreComposante(kldemo::MODULE_ETAT)) return "no report component";
    klvm::STResultatAppel r = clSession.clAppels().Appelle(kldemo::MODULE_IMPRESSION, kldemo::FONCTION_DESTINATION, 2,
                                                           {nDestination, kldemo::U16(sFichier)});
    if (!r.bAppele || r.bNonDisponible()) return "destination: " + r.sRefus;
    r = clSession.clAppels().Appelle(kldemo::MODULE_ETAT, kldemo::FONCTION_IMPRIME_ETAT, 0,
                                     {std::u16string(def::GRANDLIVRE_NOM)});
    if (!r.bAppele || r.bNonDisponible()) return "print: " + r.sRefus;
    const CXError* pclErreur = clSession.clAppels().pclGetComposante(kldemo::MODULE_ETAT)->pclGetErreur();
    if (pclErreur != nullptr && pclErreur->nGetIdErreur() != 0) return "error " + std::to_string(pclErreur->nGetIdErreur());
    return "";
  }
};

TEST_P(TexteFormateE2E, ThePdfShowsTheFormattedTextInItsBox) {
  const STCas& c = GetParam();
  const std::string sPdf = (m_cheDossier / "formatted.pdf").string();
  ASSERT_EQ(sImprime(sPdf, kldemo::DESTINATION_PDF), "");
  ASSERT_EQ(Lance("qpdf --check " + Cite(sPdf)).nCode, 0);
  const std::vector<STMot> tabMots = MotsPage1(sPdf);
  for (const std::string& sMot : c.tabMots) {
    SCOPED_TRACE(sMot);
    const auto it = std::find_if(tabMots.begin(), tabMots.end(), [&](const STMot& st) { return st.sTexte == sMot; });
    ASSERT_NE(it, tabMots.end());
    constexpr double JEU = 0.5;
    EXPECT_GE(it->dGauche, MARGE_MM + GAUCHE - JEU);
    EXPECT_LE(it->dDroite, MARGE_MM + DROITE + JEU);
    EXPECT_GE(it->dHaut, MARGE_MM + HAUT - JEU);
    EXPECT_LE(it->dBas, MARGE_MM + BAS + JEU);
  }
  EXPECT_EQ(tabMots.size(), c.tabMots.size());  // nothing of the RTF's own words shows
  const std::string sPolices = Lance("pdffonts " + Cite(sPdf)).sTexte;
  for (const std::string& sFace : c.tabFaces) EXPECT_NE(sPolices.find(sFace), std::string::npos) << sFace << "\n" << sPolices;
}

TEST_P(TexteFormateE2E, TheXmlExportCarriesTheText) {
  const STCas& c = GetParam();
  const std::string sXml = (m_cheDossier / "formatted.xml").string();
  ASSERT_EQ(sImprime(sXml, DESTINATION_XML), "");
  ASSERT_EQ(Lance("xmllint --noout " + Cite(sXml)).nCode, 0);
  const std::string sTexte = Lance("xmllint --xpath 'string(//texte[@format=\"rtf\"])' " + Cite(sXml)).sTexte;
  for (const std::string& sMot : c.tabMots) {
    // the export carries the RTF as it is: a word may stand as the document wrote it
    const std::string sEcrit = sMot == "caf\xC3\xA9" ? "caf\\'e9" : sMot;
    EXPECT_NE(sTexte.find(sEcrit), std::string::npos) << sMot << "\n" << sTexte;
  }
}

INSTANTIATE_TEST_SUITE_P(Champs, TexteFormateE2E, ::testing::ValuesIn(CAS),
                         [](const ::testing::TestParamInfo<STCas>& info) { return std::string(info.param.pszNom); });

// The RTF field's second paragraph: centred in the box, in the document's red, at its 16 pt.
class TexteFormateRtfE2E : public TexteFormateE2E {};

TEST_P(TexteFormateRtfE2E, ParagraphsKeepTheirAlignmentColourAndSize) {
  const std::string sPdf = (m_cheDossier / "formatted.pdf").string();
  ASSERT_EQ(sImprime(sPdf, kldemo::DESTINATION_PDF), "");
  const std::vector<STMot> tab = MotsPage1(sPdf);
  const auto pMot = [&](const std::string& s) {
    const auto it = std::find_if(tab.begin(), tab.end(), [&](const STMot& st) { return st.sTexte == s; });
    return it != tab.end() ? &*it : nullptr;
  };
  const STMot* pCentre = pMot("Centred");
  const STMot* pFin = pMot("caf\xC3\xA9");
  const STMot* pPremier = pMot("Quarterly");
  ASSERT_TRUE(pCentre != nullptr && pFin != nullptr && pPremier != nullptr);
  EXPECT_NEAR((pCentre->dGauche + pFin->dDroite) / 2, MARGE_MM + (GAUCHE + DROITE) / 2, 1.0);
  // the first paragraph keeps to the left, inside the field's inner margin
  EXPECT_GE(pPremier->dGauche, MARGE_MM + GAUCHE);
  EXPECT_LT(pPremier->dGauche, MARGE_MM + GAUCHE + 1.5);
  EXPECT_GT(pCentre->dHaut, pPremier->dBas - 0.5);  // the second paragraph comes below the first
  // 16 pt against 12 pt
  EXPECT_NEAR((pCentre->dBas - pCentre->dHaut) / (pPremier->dBas - pPremier->dHaut), 16.0 / 12.0, 0.15);
  constexpr int DPI = 150;
  const klgraphe::Image im = klgraphe::Page(sPdf, 1, DPI, (m_cheDossier / "page").string());
  ASSERT_GT(im.w, 0);
  int nRouges = 0, nNoirs = 0;
  const auto Compte = [&](const STMot& st, int& n, uint32_t nCouleur) {
    for (int y = int(st.dHaut * DPI / 25.4); y < int(st.dBas * DPI / 25.4); ++y)
      for (int x = int(st.dGauche * DPI / 25.4); x < int(st.dDroite * DPI / 25.4); ++x)
        if (klgraphe::bProche(im.rgb(x, y), nCouleur, 40)) ++n;
  };
  Compte(*pCentre, nRouges, 0xC00000);
  Compte(*pPremier, nNoirs, 0x000000);
  EXPECT_GT(nRouges, 20);
  EXPECT_GT(nNoirs, 20);
  int nRougesPremier = 0;
  Compte(*pPremier, nRougesPremier, 0xC00000);
  EXPECT_EQ(nRougesPremier, 0);
}

INSTANTIATE_TEST_SUITE_P(Champs, TexteFormateRtfE2E, ::testing::Values(CAS[0]),
                         [](const ::testing::TestParamInfo<STCas>&) { return std::string("RtfField"); });

}  // namespace
