// The report demo program, run as a user runs it: it says where its PDF is, and the PDF holds the
// ledger of the data file the demo made, ending with a chart of its regions' totals, checked with
// the tools a user would use on it; then one region's sales, and a week planning of three rooms.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>
#include <string>

#include "examples/data/PLANNING.h"
#include "examples/definition/EtatPlanning.h"
#include "tests/e2e/AgendaPdf.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/e2e/GraphePdf.h"
#include "examples/definition/ChampGraphe.h"
#include "tests/support/Paths.h"

namespace {

namespace fs = std::filesystem;
using klgrandlivre::Cite;

// The ledger ends with a bar chart of the regions' subtotals: its title and legend, the regions
// under their bars, and bars whose heights stand in the ratios of the subtotals.
void VerifieGraphe(const std::string& sPdf, const std::string& sBase, const std::vector<klgrandlivre::Ligne>& tabSuite,
                   const std::string& sPrefixe) {
  std::string sTexte;
  for (const klgrandlivre::Ligne& l : tabSuite) sTexte += klgrandlivre::Texte(l) + "\n";
  EXPECT_NE(sTexte.find(klgrandlivre::Utf8(def::GRANDLIVRE_GRAPHE_TITRE)), std::string::npos) << sTexte;
  EXPECT_NE(sTexte.find(klgrandlivre::Utf8(def::GRANDLIVRE_GRAPHE_SERIE)), std::string::npos) << sTexte;
  std::vector<STVente> tabVentes;
  std::string sErreur;
  ASSERT_TRUE(VENTES_bLitBase(sBase, tabVentes, &sErreur)) << sErreur;
  std::map<std::string, double> totaux;
  for (const STVente& v : tabVentes) totaux[v.sRegion] += double(v.nMontant);
  for (const auto& [sRegion, d] : totaux) EXPECT_NE(sTexte.find(sRegion), std::string::npos) << sRegion;
  const auto stInfo = klgrandlivre::Lance("pdfinfo " + Cite(sPdf));
  const size_t nPages = stInfo.sTexte.find("Pages:");
  ASSERT_NE(nPages, std::string::npos);
  const int nDerniere = std::stoi(stInfo.sTexte.substr(nPages + 6));
  const klgraphe::Image im = klgraphe::Page(sPdf, nDerniere, 100, sPrefixe);
  // the engine's first colour, which a series without its own takes
  const std::vector<double> hauteurs = klgraphe::HauteursBarres(im, 0x4F81BD, 0, im.w);
  ASSERT_EQ(hauteurs.size(), totaux.size());
  const double hMax = *std::max_element(hauteurs.begin(), hauteurs.end());
  double dMax = 0;
  for (const auto& [s, d] : totaux) dMax = std::max(dMax, d);
  size_t i = 0;
  for (const auto& [sRegion, d] : totaux) EXPECT_NEAR(hauteurs[i++] / hMax, d / dMax, 0.02) << sRegion;
}

TEST(ReportDemoE2E, PrintsTheLedgerOfTheDataFileItMadeAndSaysWhereItIs) {
  const fs::path cheDossier = fs::temp_directory_path() / ("klprint-report-demo-" + std::to_string(::getpid()));
  fs::remove_all(cheDossier);
  // under the leak checker the run also fails when the library leaves memory behind
  const klgrandlivre::STSortie st =
      klgrandlivre::Lance(Cite(kltest::sBinaryDir() + "/example_report_demo") + " " + Cite(cheDossier.string()));
  const std::string sPdf = (cheDossier / "ledger.pdf").string();
  ASSERT_EQ(st.nCode, 0) << st.sTexte;
  EXPECT_NE(st.sTexte.find(sPdf), std::string::npos) << st.sTexte;
  ASSERT_TRUE(fs::exists(sPdf)) << st.sTexte;
  std::vector<klgrandlivre::Ligne> tabSuite;
  klgrandlivre::VerifieGrandLivre(sPdf, (cheDossier / "sales.db").string(), &tabSuite);
  VerifieGraphe(sPdf, (cheDossier / "sales.db").string(), tabSuite, (cheDossier / "page").string());

  // the second report: the named query's rows for the region given as its parameter, by
  // customer, and their total
  const std::string sRegion = (cheDossier / "region.pdf").string();
  EXPECT_NE(st.sTexte.find(sRegion), std::string::npos) << st.sTexte;
  std::vector<STVente> tabVentes;
  std::string sErreur;
  ASSERT_TRUE(VENTES_bLitBase((cheDossier / "sales.db").string(), tabVentes, &sErreur)) << sErreur;
  std::erase_if(tabVentes, [](const STVente& v) { return v.sRegion != "Fjords"; });
  std::stable_sort(tabVentes.begin(), tabVentes.end(),
                   [](const STVente& a, const STVente& b) { return a.sClient < b.sClient; });
  ASSERT_GT(tabVentes.size(), 10u);
  std::vector<std::string> tabAttendues;
  int64_t nTotal = 0;
  for (const STVente& v : tabVentes) {
    tabAttendues.push_back(klgrandlivre::Texte(klgrandlivre::Plus(
        klgrandlivre::Plus(klgrandlivre::Mots(VENTES_sDate(v.sDate)), klgrandlivre::Plus(klgrandlivre::Mots(v.sClient), klgrandlivre::Mots(v.sProduit))),
        {std::to_string(v.nQuantite), VENTES_sCentimes(v.nPrix), VENTES_sCentimes(v.nMontant)})));
    nTotal += v.nMontant;
  }
  tabAttendues.push_back("Grand total " + VENTES_sCentimes(nTotal));
  const klgrandlivre::STSortie stTexte = klgrandlivre::Lance("pdftotext -layout " + Cite(sRegion) + " -");
  ASSERT_EQ(stTexte.nCode, 0) << stTexte.sTexte;
  std::vector<std::string> tabLues;
  std::istringstream flux(stTexte.sTexte);
  for (std::string sLigne; std::getline(flux, sLigne);) {
    klgrandlivre::Ligne l = klgrandlivre::Mots(sLigne);
    for (std::string& m : l) m = klgrandlivre::Decimal(m);
    // the dated lines and the total; not the page's title, labels and foot
    if (!l.empty() && (l[0].rfind("2026-", 0) == 0 || l[0] == "Grand")) tabLues.push_back(klgrandlivre::Texte(l));
  }
  EXPECT_EQ(tabLues, tabAttendues);
  EXPECT_NE(stTexte.sTexte.find("Sales of one region"), std::string::npos);

  // the third: the week planning, each room's title over its column and its bookings in it
  const std::string sPlanning = (cheDossier / "planning.pdf").string();
  EXPECT_NE(st.sTexte.find(sPlanning), std::string::npos) << st.sTexte;
  const auto mapMots = klagenda::Mots(sPlanning);
  using G = def::GeometriePlanning;
  const double cw = (G::CHAMP_DROITE - G::CHAMP_GAUCHE - G::LARGEUR_ENTETE) / 3;
  const auto colonne = [&](const std::string& s) {
    auto [it, fin] = mapMots.equal_range(s);
    EXPECT_EQ(std::distance(it, fin), 1) << s;
    if (it == fin) return -1;
    return static_cast<int>((it->second.xMin - G::MARGE_GAUCHE - G::CHAMP_GAUCHE - G::LARGEUR_ENTETE) / cw);
  };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(colonne(klgrandlivre::Utf8(def::PLANNING_SALLES[i])), i);
  for (const STReservation& r : PLANNING_RESERVATIONS) EXPECT_EQ(colonne(r.pszTitre), r.nSalle) << r.pszTitre;
  fs::remove_all(cheDossier);
}

}  // namespace
