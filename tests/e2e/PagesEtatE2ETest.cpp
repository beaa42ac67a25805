// The pages of a report and its preparation as a reader sees them, printed from the ledger's
// SQLite data file through the loaded library: a page foot the report's code substitutes keeps
// the body above it, a fixed-size report keeps its own layout on the job's paper where another
// is fitted, a report its code restarts prints without the fields the code copied in the first
// run, a region footer that breaks the page puts every region on pages of its own under the
// page top, a page foot's calculation over its own field counts the pages and a sum over the
// region subtotals gives the total.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "outputs/elements/IManagerEtatExe.h"
#include "platform/vm/lib/code/CMoteurCode.h"
#include "report/model/objects/CObjetAPCodeETA.h"
#include "tests/e2e/AgendaPdf.h"
#include "tests/e2e/GrandLivreE2E.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/support/DossierEssai.h"
#include "tests/support/LitFichier.h"

namespace {

namespace fs = std::filesystem;
using klagenda::STMot;
using klgrandlivre::Utf8;

constexpr uint64_t ID_ETAT = 0x7201, ID_CORPS = 0x7202;
constexpr int NB_VENTES = 300;
constexpr uint16_t LIBELLE = 14, RUBRIQUE = 15, CALCULE = 16;

def::Bloc* pclBloc(def::Etat& e, const std::u16string& sNom) {
  for (def::Bloc& b : e.blocs)
    if (b.element.nom == sNom) return &b;
  return nullptr;
}

// The ledger with the report's and the body's code identifiers.
def::Etat EtatAvecCode() {
  def::Etat e = def::EtatGrandLivre();
  e.idCode = ID_ETAT;
  pclBloc(e, u"Body")->element.idCode = ID_CORPS;
  return e;
}

// A text the field shows as it stands.
def::Champ Libelle(const char16_t* pszNom, const char16_t* pszTexte, def::Rect rect) {
  def::Champ c;
  c.element.nom = pszNom;
  c.element.type = LIBELLE;
  c.element.rect = rect;
  c.element.hauteurVariable = 0;
  c.texte = pszTexte;
  return c;
}

// The words of the printed dates of the records (the body's first column), by page.
std::map<int, std::vector<STMot>> DatesParPage(const std::multimap<std::string, STMot>& mots) {
  const std::regex reDate(R"(\d{4}-\d{2}-\d{2})");
  std::map<int, std::vector<STMot>> map;
  for (const auto& [sMot, st] : mots)
    if (std::regex_match(sMot, reDate)) map[st.nPage].push_back(st);
  return map;
}

std::vector<STMot> MotsDe(const std::multimap<std::string, STMot>& mots, const std::string& sMot) {
  std::vector<STMot> tab;
  for (auto [it, fin] = mots.equal_range(sMot); it != fin; ++it) tab.push_back(it->second);
  return tab;
}

class PagesEtatE2E : public klgrandlivre::CGrandLivreE2E {
 protected:
  PagesEtatE2E() : CGrandLivreE2E("klprint-pages-", NB_VENTES) {}

  std::multimap<std::string, STMot> Mots() const { return klagenda::Mots(m_sPdf); }
};

// The report's start process puts a foot of 40 mm in the place of the 8 mm one: every page
// keeps room for the tall foot, whose first line stays below the last record of the page.
TEST_F(PagesEtatE2E, TheBodyStaysAboveAPageFootTheCodeSubstituted) {
  def::Etat e = EtatAvecCode();
  def::Bloc b = *pclBloc(e, u"PageFoot");
  b.element.nom = u"TallFoot";
  b.element.rect.bas = 40;
  b.champs = {Libelle(u"TallMark", u"TALLFOOT", {1, 6, 60, 130})};
  e.blocs.push_back(b);  // after the report's own foot, which stays the first of its type
  std::string sErreur;
  ASSERT_TRUE(bImprime(e,
                       [](kldemo::CSession& cl) {
                         cl.clAppels().clCode().EnregistreTraitement(ID_ETAT, eTRAIT_DEBUTIMPRESSION,
                                                                     "AppelleFonction(21, 6, 0, 'PageFoot', 'TallFoot')");
                       },
                       sErreur))
      << sErreur;
  const auto mots = Mots();
  const std::vector<STMot> tabPieds = MotsDe(mots, "TALLFOOT");
  const auto dates = DatesParPage(mots);
  ASSERT_GE(dates.size(), 3u) << "the records span several pages";
  ASSERT_EQ(tabPieds.size(), dates.size()) << "the substitute is every page's foot";
  size_t nLignes = 0;
  for (const STMot& stPied : tabPieds) {
    SCOPED_TRACE("page " + std::to_string(stPied.nPage));
    // the foot begins 40 mm above the bottom margin, its text 1 mm below its top
    EXPECT_NEAR(stPied.yMin, 297.0 - 10.0 - 40.0 + 1.0, 1.5);
    ASSERT_TRUE(dates.count(stPied.nPage));
    for (const STMot& st : dates.at(stPied.nPage)) EXPECT_LT(st.yMax, stPied.yMin) << "a record under the foot";
    nLignes += dates.at(stPied.nPage).size();
  }
  EXPECT_EQ(nLignes, m_tabVentes.size()) << "every record printed once";
}

// On the A4 paper the job gives, a ledger drawn for a page 290 mm wide is fitted to it (its
// columns shrink with the width) unless its definition fixes its page size.
TEST_F(PagesEtatE2E, AReportOfFixedPageSizeIsNotFittedToThePaper) {
  const std::string sMontant = Utf8(def::GRANDLIVRE_COLONNES[5]);
  struct STCas {
    uint32_t bFixe;
    double dDroite;  // mm from the sheet's left edge: where the amount column's label ends
  };
  // the label ends at the column's right edge, 190 mm into the body, after the 10 mm margin
  for (const STCas& c : {STCas{0, 10.0 + 190.0 * 190.0 / 270.0}, STCas{1, 10.0 + 190.0}}) {
    SCOPED_TRACE("fixed " + std::to_string(c.bFixe));
    def::Etat e = def::EtatGrandLivre();
    e.geometrie[1] = 290;  // page width
    e.taillePageFixe = c.bFixe;
    std::string sErreur;
    ASSERT_TRUE(bImprime(e, nullptr, sErreur)) << sErreur;
    const std::vector<STMot> tab = MotsDe(Mots(), sMontant);
    ASSERT_FALSE(tab.empty());
    EXPECT_NEAR(tab.front().xMax, c.dDroite, 1.5);
  }
}

// In its first run the report's start process copies the page top's title 100 mm lower down,
// then the body's process has the run begin again: the second run, which copies nothing, shows
// one title a page, the copy gone with the run that made it.
TEST_F(PagesEtatE2E, ARestartedReportHasLostTheFieldsItsCodeCopied) {
  def::Etat e = EtatAvecCode();
  int nDebuts = 0, nLignes = 0;
  const auto fnCode = [&nDebuts, &nLignes](kldemo::CSession& cl) {
    auto* pclManager = static_cast<IManagerEtatExe*>(
        cl.clHote().clPrincipal().pclGetProxyModule(90, 21, 8, 1, u"ManagerEtatExe", 9, nullptr));
    ASSERT_NE(pclManager, nullptr);
    klvm::CHoteAppels* pclAppels = &cl.clAppels();
    pclAppels->EnregistreTraitement(ID_ETAT, eTRAIT_DEBUTIMPRESSION, [&nDebuts, pclAppels](klvm::CAppelVM&) {
      if (++nDebuts == 1)
        pclAppels->Appelle(kldemo::MODULE_ETAT, 15, 2,
                           {std::u16string(u"Title"), std::u16string(u"TitleCopy"), 0.0, 100.0});
      return TRUE;
    });
    pclAppels->EnregistreTraitement(ID_CORPS, eTRAIT_AVANTIMPRESSION, [&nDebuts, &nLignes, pclManager](klvm::CAppelVM&) {
      if (++nLignes == 40 && nDebuts == 1) pclManager->TermineImpressionAppelante();
      return TRUE;
    });
  };
  std::string sErreur;
  ASSERT_TRUE(bImprime(e, fnCode, sErreur)) << sErreur;
  ASSERT_EQ(nDebuts, 2) << "the report began again";
  const auto dates = DatesParPage(Mots());
  ASSERT_GE(dates.size(), 3u);
  // the copy would lie where the definition puts the title, over it: the pages' own drawing
  // tells the two apart, one text shown per title
  const std::string sQdf = (m_cheDossier / "qdf.pdf").string();
  const klgrandlivre::STSortie st =
      klgrandlivre::Lance("qpdf --qdf --object-streams=disable " + klgrandlivre::Cite(m_sPdf) + " " + klgrandlivre::Cite(sQdf));
  ASSERT_EQ(st.nCode, 0) << st.sTexte;
  const std::string sPdf = kltest::sLitFichier(sQdf);
  const std::string sTitre = "(" + Utf8(def::GRANDLIVRE_TITRE) + ")Tj";
  size_t nTitres = 0;
  for (size_t i = sPdf.find(sTitre); i != std::string::npos; i = sPdf.find(sTitre, i + 1)) ++nTitres;
  EXPECT_EQ(nTitres, dates.size()) << "one title a page";
}

// The region footer breaks the page after it and its option word asks for the page to begin
// at once: each region starts a page of its own, under the page top, which is made with the
// region's first record (it shows its region on the right of the title), and the pages of a
// region are filled down to the foot.
TEST_F(PagesEtatE2E, ARegionFooterThatBreaksThePageGivesEachRegionAPageUnderThePageTop) {
  def::Etat e = def::EtatGrandLivre();
  def::Bloc& clPied = *pclBloc(e, u"RegionFooter");
  clPied.mot1 = 1;               // a page break after it
  clPied.element.optionBloc = 1;  // the page after it begins at once
  def::Champ clRegion = Libelle(u"TopRegion", u"", {0, 8, 140, 190});
  clRegion.element.type = RUBRIQUE;
  clRegion.element.liaison = u"SALES.Region";
  clRegion.cadrageH = 3;
  pclBloc(e, u"PageTop")->champs.push_back(clRegion);
  // regions of about a hundred records, over several pages each
  std::string sErreur;
  ASSERT_TRUE(VENTES_bEcritBase(m_sBase, 1000, &sErreur)) << sErreur;
  ASSERT_TRUE(VENTES_bLitBase(m_sBase, m_tabVentes, &sErreur)) << sErreur;
  ASSERT_TRUE(bImprime(e, nullptr, sErreur)) << sErreur;
  const auto mots = Mots();
  // every record above the page foot, and a page that ends no region filled to within a record
  // of it (5 mm)
  std::set<int> finsDeRegion;
  for (const STMot& st : MotsDe(mots, klgrandlivre::Mots(Utf8(def::GRANDLIVRE_SOUS_TOTAL)).front()))
    finsDeRegion.insert(st.nPage);
  for (const auto& [nPage, tab] : DatesParPage(mots)) {
    SCOPED_TRACE("page " + std::to_string(nPage));
    double dBas = 0.0;
    for (const STMot& st : tab) dBas = std::max(dBas, st.yMax);
    EXPECT_LT(dBas, 297.0 - 10.0 - 8.0);
    if (!finsDeRegion.count(nPage)) EXPECT_GT(dBas, 297.0 - 10.0 - 8.0 - 5.0 - 1.0) << "a page left half empty";
  }
  std::set<std::string> regions;
  for (const STVente& st : m_tabVentes) regions.insert(st.sRegion);
  ASSERT_GE(regions.size(), 3u);
  const std::string sPremier = klgrandlivre::Mots(Utf8(def::GRANDLIVRE_TITRE)).front();
  std::map<int, double> titres;
  for (const STMot& st : MotsDe(mots, sPremier)) titres[st.nPage] = st.yMax;
  std::set<int> pagesDeRegion;
  for (const std::string& sRegion : regions) {
    SCOPED_TRACE(sRegion);
    const std::vector<STMot> tab = MotsDe(mots, klgrandlivre::Mots(sRegion).front());
    std::vector<STMot> entetes;
    std::copy_if(tab.begin(), tab.end(), std::back_inserter(entetes), [](const STMot& m) { return m.xMin < 80.0; });
    ASSERT_EQ(entetes.size(), 1u) << "the region's header, on the left";
    const STMot& st = entetes.front();
    EXPECT_TRUE(pagesDeRegion.insert(st.nPage).second) << "two regions begin on page " << st.nPage;
    ASSERT_TRUE(titres.count(st.nPage)) << "page " << st.nPage << " has its page top";
    EXPECT_LT(titres[st.nPage], st.yMin);
    // the page top's 22 mm, then the header's 2 mm: nothing else before it on its page
    EXPECT_NEAR(st.yMin, 10.0 + 22.0 + 2.0, 2.0) << "page " << st.nPage;
    const auto itHaut = std::find_if(tab.begin(), tab.end(), [&](const STMot& m) {
      return m.nPage == st.nPage && m.xMin > 140.0 && m.yMax < 10.0 + 8.0;
    });
    EXPECT_NE(itHaut, tab.end()) << "the page top of page " << st.nPage << " shows another region";
  }
}

// A count over a field of the page foot (the region of the record current when the foot is
// made) adds one at every foot printed: the foot of page n shows n. The count names the field,
// whether that name is an item of the data file too or not. No other block has a field of that
// name, which a count over it would count too.
TEST_F(PagesEtatE2E, APageFootCountsItselfOnEveryPage) {
  for (const char16_t* pszCompte : {u"Region", u"FootRegion"}) {
    SCOPED_TRACE(Utf8(pszCompte));
    def::Etat e = def::EtatGrandLivre();
    pclBloc(e, u"RegionHeader")->champs[0].element.nom = u"RegionName";
    def::Champ clRegion = Libelle(pszCompte, u"", {2, 7, 0, 40});
    clRegion.element.type = RUBRIQUE;
    clRegion.element.liaison = u"SALES.Region";
    def::Champ clCompte = Libelle(u"FootCount", u"", {2, 7, 150, 190});
    clCompte.element.type = CALCULE;
    clCompte.element.liaison = pszCompte;  // the field counted
    clCompte.typeCalcul = 6;               // count
    clCompte.calculSurChamp = 1;
    clCompte.typeValeur = 1;
    clCompte.masqueTexte = u"999";
    pclBloc(e, u"PageFoot")->champs.push_back(clRegion);
    pclBloc(e, u"PageFoot")->champs.push_back(clCompte);
    std::string sErreur;
    ASSERT_TRUE(bImprime(e, nullptr, sErreur)) << sErreur;
    const auto mots = Mots();
    const auto dates = DatesParPage(mots);
    ASSERT_GE(dates.size(), 3u);
    // the words right of the page numbers' zone, in the foot
    std::map<int, std::string> comptes;
    for (const auto& [sMot, st] : mots)
      if (st.xMin > 150.0 && st.yMin > 297.0 - 10.0 - 8.0) comptes[st.nPage] = sMot;
    for (const auto& [nPage, tab] : dates) EXPECT_EQ(comptes[nPage], std::to_string(nPage)) << "page " << nPage;
  }
}

// A sum in the report's end block over the region footers' subtotal (itself a sum, and a name
// that is no item) adds every subtotal printed: it shows the ledger's total, as the total does.
TEST_F(PagesEtatE2E, ASumOverTheSubtotalsShowsTheTotal) {
  def::Etat e = def::EtatGrandLivre();
  def::Bloc& clFin = *pclBloc(e, u"ReportEnd");
  def::Champ clSomme = clFin.champs.at(1);  // the total's font, mask and column
  ASSERT_EQ(clSomme.element.nom, u"Total");
  clSomme.element.nom = u"SubtotalsSum";
  clSomme.element.liaison = u"Subtotal";
  clSomme.calculSurChamp = 1;
  clSomme.element.rect.haut += 10;
  clSomme.element.rect.bas += 10;
  clFin.element.rect.bas += 10;
  clFin.champs.push_back(clSomme);
  std::string sErreur;
  ASSERT_TRUE(bImprime(e, nullptr, sErreur)) << sErreur;
  int64_t nTotal = 0;
  std::set<std::string> regions;
  for (const STVente& st : m_tabVentes) {
    nTotal += st.nMontant;
    regions.insert(st.sRegion);
  }
  ASSERT_GE(regions.size(), 2u) << "more than one subtotal";
  std::vector<STMot> tab;
  for (const auto& [sMot, st] : Mots())
    if (klgrandlivre::Decimal(sMot) == VENTES_sCentimes(nTotal)) tab.push_back(st);
  ASSERT_EQ(tab.size(), 2u) << "the total and the sum of the subtotals";
  EXPECT_EQ(tab[0].nPage, tab[1].nPage);
  EXPECT_NEAR(std::abs(tab[0].yMin - tab[1].yMin), 10.0, 1.0) << "one under the other";
  EXPECT_NEAR(tab[0].xMax, tab[1].xMax, 0.5);
}

}  // namespace
