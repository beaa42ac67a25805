// A table report laid out after a table control of the calling window, end to end through the
// loaded library: the report's start of print calls the report function that builds it from the
// control (21.35); the PDF holds one column per visible column of the control, its caption over
// its cells, as wide as the control's column, and a table wider than the page prints over two
// pages across.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "platform/vm/api/IObjetCodeHote.h"
#include "platform/vm/lib/objects/CObjetFenetreVM.h"
#include "platform/vm/lib/objects/CTableHoteVM.h"
#include "report/model/objects/CObjetAPCodeETA.h"
#include "report/model/objects/IObjetAPCodeETA.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/e2e/GraphePdf.h"
#include "tests/support/ImagesEssai.h"
#include "tests/support/TableHoteEssai.h"
#include "tests/support/DossierEssai.h"

namespace {

namespace fs = std::filesystem;
using klgrandlivre::Cite;
using klgrandlivre::Lance;

constexpr char16_t NOM[] = u"StockTable";
constexpr uint64_t ID_ETAT = 0x7301;
constexpr uint32_t FONCTION_ETAT_SUR_TABLE = 35;
// The templates stand 5 mm inside their blocks: the columns begin there, side by side.
constexpr double GAUCHE_MODELES = 5.0;
constexpr double MARGE_GAUCHE = 10.0 + GAUCHE_MODELES, MARGE_HAUT = 10.0;
constexpr double MM_PAR_PIXEL = 25.4 / 96;
constexpr double RETRAIT_TEXTE = 1.0;  // a field's text begins this far inside its left edge

// The report's code object as the host sees it while the report's process runs.
class CObjetCode final : public IObjetCodeHote {
 public:
  explicit CObjetCode(IObjetAPCodeETA* pclFacade) : m_pclFacade(pclFacade) {}
  int nGetCategorie() override { return CATEGORIE_ETAT; }
  IObjetAPCodeETA* pclGetInterface() override {
    if (m_pclFacade != nullptr) m_pclFacade->AddRef();
    return m_pclFacade;
  }

 private:
  IObjetAPCodeETA* m_pclFacade;
};

def::Champ Modele(const char16_t* pszNom, uint16_t nType) {
  def::Champ c;
  c.element.nom = pszNom;
  c.element.type = nType;
  c.element.rect = {1, 7, GAUCHE_MODELES, GAUCHE_MODELES + 30};
  c.element.hauteurVariable = 0;
  c.hauteurPolice = -13;
  c.texte = u"template";
  return c;
}

def::Bloc Bloc(const char16_t* pszNom, uint16_t nType, def::Champ c) {
  def::Bloc b;
  b.element.nom = pszNom;
  b.element.type = nType;
  b.element.rect = {0, 8, 0, 190};
  b.element.hauteurVariable = 0;
  b.champs = {std::move(c)};
  return b;
}

// A table report over the control, with a label template in its page top and an item template
// in its body.
def::Etat EtatStock() {
  def::Etat e = def::EtatGrandLivre();
  e.nom = NOM;
  e.idCode = ID_ETAT;
  e.type = 2;
  e.source = 2;
  e.nomSource = u"TABLE_Stock";
  e.rubriqueParcours.clear();
  e.tris.clear();
  e.blocs = {Bloc(u"Header", 2, Modele(u"LIB_Model", 14)), Bloc(u"Body", 4, Modele(u"RUB_Model", 15))};
  return e;
}

struct STMot {
  int nPage;
  double x, y;  // mm, the word's top left
};

std::multimap<std::string, STMot> Mots(const std::string& sPdf) {
  std::multimap<std::string, STMot> map;
  const auto st = Lance("pdftotext -bbox " + Cite(sPdf) + " -");
  const std::regex reMot(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
  int nPage = 0;
  std::istringstream flux(st.sTexte);
  constexpr double MM = 25.4 / 72;
  for (std::string sLigne; std::getline(flux, sLigne);) {
    if (sLigne.find("<page ") != std::string::npos) ++nPage;
    std::smatch m;
    if (std::regex_search(sLigne, m, reMot)) map.insert({m[3].str(), STMot{nPage, std::stod(m[1]) * MM, std::stod(m[2]) * MM}});
  }
  return map;
}

class EtatSurTableE2E : public kltest::DossierEssaiTest {
 protected:
  EtatSurTableE2E() : DossierEssaiTest("klprint-table-") {}
  void SetUp() override {
    DossierEssaiTest::SetUp();
    m_sPdf = (m_cheDossier / "stock.pdf").string();
    m_sBase = (m_cheDossier / "base.db").string();
    std::string sErreur;
    // the session's database, which the report's data context opens though the report reads none of it
    ASSERT_TRUE(VENTES_bEcritBase(m_sBase, 1, &sErreur)) << sErreur;
    ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur, EtatStock())) << sErreur;
  }

  // A control of columns of those widths (pixels), the hidden one named Hidden, three rows whose
  // cells read "rNcM"; the report built from it printed to the PDF.
  void Imprime(const std::vector<int>& tabLargeurs, int nCachee, const STStyleTableHote* pstStyle = nullptr) {
    auto* pclTable = new klvm::CTableHoteVM();
    if (pstStyle != nullptr) {
      pclTable->nReponseStyle = 1;  // the control has a table style of its own
      pclTable->bStyle = true;
      pclTable->stStyle = *pstStyle;
    }
    for (size_t i = 0; i < tabLargeurs.size(); ++i) {
      const std::string s = std::to_string(i + 1);
      const std::u16string n(s.begin(), s.end());
      pclTable->tabColonnes.push_back(kltest::Colonne(u"COL_" + n, int(i) == nCachee ? u"Hidden" : u"Caption" + n, tabLargeurs[i],
                                               int(i) != nCachee));
    }
    for (int r = 1; r <= 3; ++r) {
      klvm::CTableHoteVM::STLigne stLigne;
      for (size_t c = 1; c <= tabLargeurs.size(); ++c) {
        const std::string s = "r" + std::to_string(r) + "c" + std::to_string(c);
        stLigne.tabCellules.emplace_back(std::u16string(s.begin(), s.end()));
      }
      pclTable->tabLignes.push_back(stLigne);
    }
    ImprimeTable(pclTable);
  }

  // The report built from the control (the session takes the reference) printed to the PDF.
  void ImprimeTable(klvm::CTableHoteVM* pclTable) {
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    klvm::CHoteAppels& clAppels = clSession.clAppels();
    clAppels.DeclareTable(u"TABLE_Stock", pclTable);
    klvm::STResultatAppel stConstruction;
    clAppels.EnregistreTraitement(ID_ETAT, eTRAIT_DEBUTIMPRESSION, [&](klvm::CAppelVM& clAppel) {
      CObjetCode clObjet(static_cast<IObjetAPCodeETA*>(clAppel.pclGetObjetTraitement()));
      clAppels.SetObjetDeValeur(&clObjet);
      stConstruction = clAppels.Appelle(kldemo::MODULE_ETAT, FONCTION_ETAT_SUR_TABLE, 0,
                                        {std::u16string(u"TABLE_Stock"), std::u16string(u"LIB_Model"),
                                         std::u16string(u"RUB_Model")});
      clAppels.SetObjetDeValeur(nullptr);
      return TRUE;
    });
    std::string sErreur;
    const bool bImprime = kldemo::bImprimeGrandLivre(clSession, m_cheDossier.string(), m_sBase, m_sPdf, &sErreur, NOM);
    ASSERT_TRUE(stConstruction.bAppele) << stConstruction.sRefus;
    EXPECT_FALSE(stConstruction.bNonDisponible());
    ASSERT_TRUE(bImprime) << sErreur;
    m_mapMots = Mots(m_sPdf);
  }

  // The one place of a word, failing when it is not printed exactly once.
  STMot Place(const std::string& s) {
    EXPECT_EQ(m_mapMots.count(s), 1u) << s;
    const auto it = m_mapMots.find(s);
    return it != m_mapMots.end() ? it->second : STMot{0, -1, -1};
  }

  std::string m_sPdf, m_sBase;
  std::multimap<std::string, STMot> m_mapMots;
};

LOGFONTW Police(const char16_t* pszNom, LONG nHauteur, LONG nGraisse) {
  LOGFONTW lf = {};
  lf.lfHeight = nHauteur;
  lf.lfWeight = nGraisse;
  std::char_traits<char16_t>::copy(lf.lfFaceName, pszNom, std::char_traits<char16_t>::length(pszNom));
  return lf;
}

// The fonts the PDF embeds, by name.
std::string Polices(const std::string& sPdf) { return Lance("pdffonts " + Cite(sPdf)).sTexte; }

TEST_F(EtatSurTableE2E, OneColumnPerVisibleColumnWithItsCaptionAndWidth) {
  // the control's style: its captions in a bold serif, its cells in a monospaced font
  STStyleTableHote stStyle;
  stStyle.stPoliceEntete = Police(u"Liberation Serif", -20, 700);
  stStyle.stPoliceCellule = Police(u"Liberation Mono", -13, 400);
  ASSERT_NO_FATAL_FAILURE(Imprime({200, 150, 90, 300}, 2, &stStyle));
  const std::string sPolices = Polices(m_sPdf);
  EXPECT_NE(sPolices.find("LiberationSerif-Bold"), std::string::npos) << sPolices;
  EXPECT_NE(sPolices.find("LiberationMono"), std::string::npos) << sPolices;
  EXPECT_EQ(m_mapMots.count("Hidden"), 0u);
  EXPECT_EQ(m_mapMots.count("r1c3"), 0u) << "a hidden column prints nothing";
  EXPECT_EQ(m_mapMots.count("template"), 0u) << "the templates are not printed";
  // the visible columns side by side from the page's left margin, each as wide as the control's
  const double ax[] = {MARGE_GAUCHE, MARGE_GAUCHE + 200 * MM_PAR_PIXEL, MARGE_GAUCHE + 350 * MM_PAR_PIXEL};
  const char* aColonnes[] = {"1", "2", "4"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(aColonnes[i]);
    const STMot stLibelle = Place(std::string("Caption") + aColonnes[i]);
    EXPECT_EQ(stLibelle.nPage, 1);
    EXPECT_NEAR(stLibelle.x, ax[i] + RETRAIT_TEXTE, 0.5);
    double yAvant = stLibelle.y;
    for (int r = 1; r <= 3; ++r) {
      const STMot st = Place("r" + std::to_string(r) + "c" + aColonnes[i]);
      EXPECT_EQ(st.nPage, 1);
      EXPECT_NEAR(st.x, stLibelle.x, 0.5) << "a cell stands under its caption";
      EXPECT_GT(st.y, yAvant) << "row " << r << " under the one before";
      yAvant = st.y;
    }
  }
  EXPECT_NEAR(Place("Caption1").y, MARGE_HAUT + 1.0, 2.0);
}

TEST_F(EtatSurTableE2E, ATableWiderThanThePagePrintsOverTwoPagesAcross) {
  // 4 x 340 pixels: 360 mm, two pages of 190 mm between the margins. The first two columns end
  // before the first page's edge; the third crosses it and prints on both pages; the fourth is
  // on the second page only.
  ASSERT_NO_FATAL_FAILURE(Imprime({340, 340, 340, 340}, -1));
  const double dLargeur = 340 * MM_PAR_PIXEL;
  const double dPage = 190.0;
  const struct {
    int nColonne, nPage;
    double x;
  } cas[] = {{1, 1, MARGE_GAUCHE},
             {2, 1, MARGE_GAUCHE + dLargeur},
             {3, 2, MARGE_GAUCHE + 2 * dLargeur - dPage},
             {4, 2, MARGE_GAUCHE + 3 * dLargeur - dPage}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nColonne);
    for (const std::string& s : {"Caption" + std::to_string(k.nColonne), "r2c" + std::to_string(k.nColonne)}) {
      std::vector<STMot> tab;
      for (auto [it, fin] = m_mapMots.equal_range(s); it != fin; ++it) tab.push_back(it->second);
      const auto itPage = std::find_if(tab.begin(), tab.end(), [&](const STMot& st) { return st.nPage == k.nPage; });
      ASSERT_NE(itPage, tab.end()) << s << " on page " << k.nPage;
      EXPECT_NEAR(itPage->x, k.x + RETRAIT_TEXTE, 0.5) << s;
      if (k.nColonne != 3) { EXPECT_EQ(tab.size(), 1u) << s << " on its own page only"; }
    }
  }
  const auto st = Lance("pdfinfo " + Cite(m_sPdf));
  EXPECT_TRUE(std::regex_search(st.sTexte, std::regex(R"(Pages:\s+2\n)"))) << st.sTexte;
}

// A tree table whose columns are a place (the tree column), a duration stored as "HHMM" shown
// plain and again through a display mask, a check box and a picture held as bytes: each printed
// row shows its place, its duration, its check box and its picture; the rows under a folded row
// are left out.
TEST_F(EtatSurTableE2E, DurationCheckBoxPictureAndTreeColumnsPrintTheirCells) {
  def::Etat e = EtatStock();
  e.optionTable = 1;  // the rows browsed as a tree
  std::string sErreur;
  ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur, e)) << sErreur;
  auto* pclTable = new klvm::CTableHoteVM(ITableHote::eGENRE_ARBRE);
  pclTable->nColonneArbre = 0;
  auto stLieu = kltest::Colonne(u"COL_Lieu", u"Place", 150);
  auto stTemps = kltest::Colonne(u"COL_Temps", u"Time", 120);
  stTemps.mapProprietes = {{2, int32_t(20006)}, {75, std::u16string(u"HHMM")}};
  // the same duration as a duration item (value type 5) through the display mask "HH:MM"
  auto stAffiche = kltest::Colonne(u"COL_Affiche", u"Shown", 120);
  stAffiche.mapProprietes = {
      {2, int32_t(20006)}, {75, std::u16string(u"HHMM")}, {16, std::u16string(u"HH:MM")}, {61, int32_t(5)}};
  auto stOuvert = kltest::Colonne(u"COL_Ouvert", u"Open", 60);
  stOuvert.mapProprietes = {{2, int32_t(5)}};
  auto stPhoto = kltest::Colonne(u"COL_Photo", u"Photo", 80);
  stPhoto.mapProprietes = {{2, int32_t(8)}};
  pclTable->tabColonnes = {stLieu, stTemps, stAffiche, stOuvert, stPhoto};
  // each row's picture a square of its own colour
  const struct {
    const char16_t* pszLieu;
    int nNiveau;
    bool bReplie;
    const char16_t* pszTemps;
    bool bOuvert;
    uint32_t nCouleur;
  } lignes[] = {{u"Europe", 0, false, u"0130", true, 0xFF0000},
                {u"France", 1, true, u"0245", false, 0x00A000},
                {u"Paris", 2, false, u"0300", true, 0xFFFF00},
                {u"Asia", 0, false, u"0415", false, 0x0000FF},
                {u"Japan", 1, false, u"0530", true, 0xFF00FF}};
  for (const auto& l : lignes) {
    const std::vector<uint8_t> aPng = kltest::aOctetsPngUni(l.nCouleur);
    const std::string sPng(aPng.begin(), aPng.end());
    const std::u16string sTemps(l.pszTemps);
    klvm::CTableHoteVM::STLigne st = kltest::Ligne({std::u16string(l.pszLieu), sTemps, sTemps, l.bOuvert, sPng});
    st.nNiveau = l.nNiveau;
    st.bReplie = l.bReplie;
    pclTable->tabLignes.push_back(st);
  }
  ASSERT_NO_FATAL_FAILURE(ImprimeTable(pclTable));
  EXPECT_EQ(m_mapMots.count("Paris"), 0u) << "France's sub-rows are folded away";
  EXPECT_EQ(m_mapMots.count("0030000000"), 0u);
  const double xTemps = Place("Time").x, xAffiche = Place("Shown").x, xOuvert = Place("Open").x;
  const double xPhoto = Place("Photo").x;
  // each row's duration, read with the column's mask and printed in the stored form
  // ("JHHMMSSLLL"), and through the display mask its two units, the last one's letter after
  // them; its check box checked or not (the check-box font's two glyphs)
  const struct {
    const char *pszLieu, *pszDuree, *pszAffichee, *pszCoche;
    int nNiveau;
    uint32_t nCouleur;
  } imprimees[] = {{"Europe", "0013000000", "01:30", "\u00fe", 0, 0xFF0000},
                   {"France", "0024500000", "02:45", "o", 1, 0x00A000},
                   {"Asia", "0041500000", "04:15", "o", 0, 0x0000FF},
                   {"Japan", "0053000000", "05:30", "\u00fe", 1, 0xFF00FF}};
  EXPECT_EQ(m_mapMots.count("m"), 4u) << "the minutes' letter once per printed row";
  // the page in colour, where each printed row's picture is looked for
  EXPECT_EQ(klgraphe::nImagesPage(m_sPdf, 1), 4) << "one picture per printed row";
  constexpr int DPI = 72;
  const klgraphe::Image im = klgraphe::Page(m_sPdf, 1, DPI, (m_cheDossier / "page").string());
  ASSERT_GT(im.w, 0);
  const auto Pixel = [&](double xMm, double yMm) { return im.rgb(int(xMm / 25.4 * DPI), int(yMm / 25.4 * DPI)); };
  double yAvant = 0;
  const double xRacine = Place("Europe").x;
  for (const auto& k : imprimees) {
    SCOPED_TRACE(k.pszLieu);
    const STMot stLieu = Place(k.pszLieu);
    EXPECT_GT(stLieu.y, yAvant);
    yAvant = stLieu.y;
    if (k.nNiveau == 0) {
      EXPECT_NEAR(stLieu.x, xRacine, 0.2);
    } else {
      EXPECT_GT(stLieu.x, xRacine + 2.0) << "a sub-row is indented";
    }
    const STMot stDuree = Place(k.pszDuree);
    EXPECT_NEAR(stDuree.x, xTemps, 0.5);
    EXPECT_NEAR(stDuree.y, stLieu.y, 0.5);
    const STMot stAffichee = Place(k.pszAffichee);
    EXPECT_NEAR(stAffichee.x, xAffiche, 0.5);
    EXPECT_NEAR(stAffichee.y, stLieu.y, 0.5);
    bool bCoche = false;
    for (auto [it, fin] = m_mapMots.equal_range(k.pszCoche); it != fin; ++it)
      bCoche = bCoche || (std::abs(it->second.y - stLieu.y) < 0.5 && std::abs(it->second.x - xOuvert) < 0.5);
    EXPECT_TRUE(bCoche) << k.pszCoche;
    // the row's picture in its cell, level with the row's text
    EXPECT_PRED3(klgraphe::bProche, Pixel(xPhoto + 8, stLieu.y + 1), k.nCouleur, 40);
  }
  // the picture's bytes are no text
  for (const auto& [s, st] : m_mapMots) {
    if (s != "Photo") { EXPECT_LT(st.x, xPhoto - 0.5) << s; }
  }
}

// A report over a record view of the window: its items are a column, a control the view shows
// and another control of the window, each read by its name.
TEST_F(EtatSurTableE2E, ARecordViewsItemsAndAnotherControlOfTheWindow) {
  def::Etat e = EtatStock();
  e.nomSource = u"FEN.FICHE_Client";  // the calling window's control
  std::vector<def::Champ> tabChamps;
  const char16_t* aLiaisons[] = {u"COL_Nom", u"SAI_Code", u"SAI_Ville"};
  for (int i = 0; i < 3; ++i) {
    def::Champ c = Modele(aLiaisons[i], 15);
    c.element.liaison = aLiaisons[i];
    c.element.rect.gauche = 5 + 40 * i;
    c.element.rect.droite = c.element.rect.gauche + 35;
    tabChamps.push_back(c);
  }
  e.blocs = {Bloc(u"Body", 4, tabChamps[0])};
  e.blocs[0].champs = tabChamps;
  std::string sErreur;
  ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur, e)) << sErreur;
  auto* pclFiche = new klvm::CTableHoteVM(ITableHote::eGENRE_FICHE);
  pclFiche->AjouteSousObjet(new klvm::CControleVM(u"SAI_Nom", std::u16string(u"Bruno")), 1, u"COL_Nom");
  pclFiche->AjouteSousObjet(new klvm::CControleVM(u"SAI_Code", std::u16string(u"C042")), 1, u"COL_Code");
  pclFiche->tabLignes = {kltest::Ligne({})};
  kldemo::CSession clSession;
  ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
  clSession.clAppels().DeclareTable(u"FICHE_Client", pclFiche);
  clSession.clAppels().DeclareControle(u"SAI_Ville", new klvm::CControleVM(u"SAI_Ville", std::u16string(u"Lyon")));
  ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, m_cheDossier.string(), m_sBase, m_sPdf, &sErreur, NOM)) << sErreur;
  m_mapMots = Mots(m_sPdf);
  const char* aAttendus[] = {"Bruno", "C042", "Lyon"};
  for (int i = 0; i < 3; ++i) {
    const STMot st = Place(aAttendus[i]);
    EXPECT_NEAR(st.x, MARGE_GAUCHE - GAUCHE_MODELES + 5 + 40 * i + RETRAIT_TEXTE, 0.5) << aAttendus[i];
  }
}

}  // namespace
