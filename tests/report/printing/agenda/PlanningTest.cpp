// The planning builders laid into blocks over the stand-in host's planning control: the time
// scale of resources in rows (steps, widths, whole-day steps of a month, weekend cells and day
// separators), its header (day titles, hour labels), the columns of resources in columns and the
// appointments on them, and a planning that shows no resource laying nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/conversions/COULEUR.h"
#include "foundation/host/HostServices.h"
#include "platform/vm/api/IVMPrincipal.h"
#include "outputs/elements/IStyleCadrePRN.h"
#include "platform/vm/lib/CMainModel.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/agenda/CAgendaVM.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "report/model/agenda/IInfoDataAgenda.h"
#include "report/model/agenda/IStyleAgendaEtat.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/fonts/IProxyPoliceTexte.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/printing/agenda/CConstructeurChampPRN_PlanningEnteteColonne.h"
#include "report/printing/agenda/CConstructeurChampPRN_PlanningRessourceColonne.h"
#include "report/printing/agenda/CConstructeurChampPRN_PlanningRessourceLigne.h"
#include "report/printing/agenda/ConstructionBlocEntetePlanning.h"
#include "tests/support/TexteUtf16.h"

namespace {

// Fonts by number from 1001; texts measure 2 mm a character, lines 3 mm.
class CProxyEssai final : public IProxyPoliceTexte {
 public:
  uint32_t AddRef() override { return 1; }
  uint32_t vRelease() override { return 1; }
  BOOL bReserve2() override { return TRUE; }
  int nAjoutePolice(const LOGFONTW&, COLORREF, uint32_t) override { return 1000 + ++m_n; }
  double dMesureTexte(const WCHAR*, int, int, double) override { return 3.0; }
  double dMesureElement(const WCHAR* psz, int) override { return 2.0 * std::u16string_view(psz).size(); }
  const STPolice* pGetPolice(int) override { return nullptr; }

 private:
  int m_n = 0;
};

// A planning field whose template block is one the test holds.
class CChampEssai final : public CChampPlanningEtat {
 public:
  CChampEssai() : CChampPlanningEtat(nullptr, nullptr) {}
  CBlocExe* pclGetBlocAgenda() override { return pclModele; }
  CBlocExe* pclModele = nullptr;
};

struct STElement {
  int nType;
  double h, b, g, d;
  COLORREF nFond;  // 0xFF000000 when transparent
  int nBords;
  std::u16string sTexte;
};

std::vector<STElement> Elements(IPrnElement* pclBloc) {
  std::vector<STElement> v;
  auto* pcl = dynamic_cast<CPrnBloc*>(pclBloc);
  if (pcl == nullptr) return v;
  CTabPrnElements* tab = pcl->pclGetListeElements();
  for (int i = 0; tab != nullptr && i < tab->nGetNombre(); ++i) {
    IPrnElement* e = (*tab)[i];
    CRectBloc r;
    e->GetRect(&r);
    v.push_back({e->nGetType(), r.dHaut, r.dBas, r.dGauche, r.dDroite, e->bEstTransparent() ? 0xFF000000u : e->nGetCouleurFond(),
                 e->nGetBorduresVisibles(), kltest::sTexte(e->pszGetTexte())});
  }
  return v;
}

class Planning : public ::testing::Test {
 protected:
  void SetUp() override {
    m_clPrincipal.EnregistreClasse(IMainModel::CLASSE, IMainModel::MODULE, [this](int, CXError*) -> void* {
      return static_cast<IMainModel*>(new klvm::CMainModel(m_clHote));
    });
    klvm::EnregistrePeintre(m_clPrincipal);
    m_pclAncien = g_pclVMPrincipal;
    g_pclVMPrincipal = &m_clPrincipal;
  }
  void TearDown() override {
    Libere();
    g_pclVMPrincipal = m_pclAncien;
  }
  // Lets go of the field, its builders and the block laid.
  void Libere() {
    if (m_pclBloc) m_pclBloc->Release();
    if (m_pclEntete) m_pclEntete->Release();
    if (m_pclCorps) m_pclCorps->Release();
    delete m_pclChamp;
    if (m_pclModeleBloc) m_pclModeleBloc->Release();
    m_pclBloc = nullptr;
    m_pclEntete = m_pclCorps = nullptr;
    m_pclChamp = nullptr;
    m_pclModeleBloc = nullptr;
  }

  // A planning field of the width, hour column, hours, view and resources, on the week of
  // Monday 8 January 2024.
  void Champ(double dLargeur, double dEntete, int nPremiere, int nDerniere, int nVue, std::vector<std::u16string> tabRessources,
             uint32_t nParPage, double dHauteur = 30) {
    m_pclChamp = new CChampEssai();
    m_pclChamp->InitApresCreation();
    m_pclChamp->rectGet() = STRectElement{0, dHauteur, 0, dLargeur};
    IInfoDataAgenda* pclData = m_pclChamp->pclGetInfoData();
    pclData->SetMode(static_cast<uint32_t>(dEntete * 1000));
    pclData->SetParametre13(nParPage);
    m_pclModele = reinterpret_cast<klvm::CModeleAgendaVM*>(m_pclChamp->nOperationAgenda());
    m_pclModele->SetVue(nVue);
    m_pclModele->SetHeures(nPremiere * 60, nDerniere * 60);
    m_pclModele->SetDateCourante(STInstantHote{u"20240110093000000"});
    for (size_t i = 0; i < tabRessources.size(); ++i)
      m_pclModele->pclRessources()->SetRessource(static_cast<int>(i), tabRessources[i].c_str());
  }
  void Modele(double dHauteur) {
    m_pclModeleBloc = new CBlocExe(nullptr);
    m_pclModeleBloc->rectGet() = STRectElement{0, dHauteur, 0, 190};
    m_pclModeleBloc->SetVisible(1);
    m_pclChamp->pclModele = m_pclModeleBloc;
  }
  CConstructeurChampPRN_PlanningRessourceLigne* Lignes() {
    auto* pcl = new CConstructeurChampPRN_PlanningRessourceLigne(m_pclChamp);
    m_pclCorps = pcl;
    return pcl->bConstruit(&m_clProxy, nullptr) ? pcl : nullptr;
  }
  CConstructeurChampPRN_PlanningRessourceColonne* Colonnes() {
    auto* pcl = new CConstructeurChampPRN_PlanningRessourceColonne(m_pclChamp);
    m_pclCorps = pcl;
    return pcl->bConstruit(&m_clProxy, nullptr) ? pcl : nullptr;
  }
  // One piece of the body for the field's current resource.
  std::vector<STElement> Piece(CConstructeurChampPRN_PlanningBase* pcl) {
    STParamConstructionAgenda st;
    st.pclProxyPolice = &m_clProxy;
    m_pclChamp->RemplitEvenement(&st);
    pcl->bContinue(&st, &m_pclBloc);
    return Elements(m_pclBloc);
  }
  void RendezVous(const char16_t* pszRessource, const char16_t* pszDebut, const char16_t* pszFin) {
    STRendezVousHote st{};
    std::u16string d = pszDebut, f = pszFin;
    std::copy(d.begin(), d.end(), st.stDebut.szTexte);
    std::copy(f.begin(), f.end(), st.stFin.szTexte);
    st.pszTitre = u"RDV";
    st.pszRessource = pszRessource;
    st.nCouleur = 0x0000FF;
    m_pclModele->nAjouteRendezVous(st);
  }

  klvm::CModeleHote m_clHote;
  klvm::CVMPrincipal m_clPrincipal;
  IVMPrincipal* m_pclAncien = nullptr;
  CProxyEssai m_clProxy;
  CChampEssai* m_pclChamp = nullptr;
  CBlocExe* m_pclModeleBloc = nullptr;
  klvm::CModeleAgendaVM* m_pclModele = nullptr;
  IConstructeurChampPRN* m_pclCorps = nullptr;
  IConstructeurChampPRN* m_pclEntete = nullptr;
  IPrnElement* m_pclBloc = nullptr;
};

constexpr int TYPE_CADRE = 17, TYPE_LIBELLE = 14;

TEST_F(Planning, TheTimeScaleOfRowsFollowsTheHoursTheStepAndTheView) {
  struct {
    int nPremiere, nDerniere, nVue;
    int nPas;
    double dPasParJour, dPasParHeure, dLargeurPas;
  } const cas[] = {
      // a week of 08:00 to 18:00 in half hours: 70 hours shown, 237 mm of axis
      {8, 18, 1, 140, 20, 2, 237.0 / 140},
      // the whole day: a last hour of 24:00 is midnight
      {0, 24, 1, 336, 48, 2, 237.0 / 336},
      // a month shows whole days: 31 in January
      {8, 18, 2, 31, 1, 31.0 / 310, 237.0 / 31},
      // equal first and last hours: no scale, no division by zero
      {9, 9, 1, 0, 0, 0, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.nPremiere) + "-" + std::to_string(c.nDerniere) + " view " + std::to_string(c.nVue));
    Champ(277, 40, c.nPremiere, c.nDerniere, c.nVue, {u"A"}, 1);
    CConstructeurChampPRN_PlanningRessourceLigne* pcl = Lignes();
    ASSERT_NE(pcl, nullptr);
    if (c.nVue == 2) { ASSERT_TRUE(pcl->bCalculeEchelle(31, FALSE)); }
    EXPECT_EQ(pcl->nGetNbPas(), c.nPas);
    EXPECT_DOUBLE_EQ(pcl->dGetPasParJour(), c.dPasParJour);
    EXPECT_DOUBLE_EQ(pcl->dGetPasParHeure(), c.dPasParHeure);
    EXPECT_DOUBLE_EQ(pcl->dGetLargeurPas(), c.dLargeurPas);
    const std::vector<STElement> v = Piece(pcl);
    if (c.nPas == 0) {
      // only the resource's name and the frame: no cell, separator or scale
      for (const STElement& e : v) EXPECT_TRUE(e.nType == TYPE_LIBELLE || (e.h == 0 && e.b == 30 && e.g == 0 && e.d == 277));
    }
    Libere();
  }
}

TEST_F(Planning, RowsOfHalfHoursGetACellEveryOtherStepAndADaySeparator) {
  Champ(277, 40, 8, 18, 1, {u"Atelier", u"Bureau"}, 1);
  CConstructeurChampPRN_PlanningRessourceLigne* pcl = Lignes();
  ASSERT_NE(pcl, nullptr);
  const std::vector<STElement> v = Piece(pcl);
  const double w = 237.0 / 140;
  std::vector<double> tabCellules, tabSeparateurs;
  for (const STElement& e : v) {
    if (e.nType != TYPE_CADRE) continue;
    if (std::abs(e.d - e.g - w) < 1e-9) {
      EXPECT_EQ(e.nBords, 4) << "left line";  // a line at each hour: 2 steps an hour
      EXPECT_EQ(e.nFond, 0xFF000000u);
      tabCellules.push_back(e.g);
    } else if (std::abs(e.d - e.g - 2.0) < 1e-9) {
      EXPECT_EQ(e.nFond, pcl->nGetCouleurSeparateur());
      tabSeparateurs.push_back(e.g);
    }
  }
  ASSERT_EQ(tabCellules.size(), 70u);
  for (size_t i = 0; i < tabCellules.size(); ++i) EXPECT_NEAR(tabCellules[i], 40 + 2 * i * w, 1e-9);
  ASSERT_EQ(tabSeparateurs.size(), 7u);
  for (size_t j = 0; j < 7; ++j) EXPECT_NEAR(tabSeparateurs[j], 40 + 20 * j * w, 1e-9);
  // the separator is the style's line colour a little darker
  double hls0[3], hls1[3];
  COULEUR_RGBVersHLS(hls0, pcl->pclGetStyle()->nGetCouleur(0, nullptr));
  COULEUR_RGBVersHLS(hls1, pcl->nGetCouleurSeparateur());
  EXPECT_NEAR(hls1[1], hls0[1] * 0.96, 0.5);
  // the resource's name in its column
  const auto it = std::find_if(v.begin(), v.end(), [](const STElement& e) { return e.sTexte == u"Atelier"; });
  ASSERT_NE(it, v.end());
  EXPECT_EQ(it->g, 0);
  EXPECT_EQ(it->d, 40);
}

TEST_F(Planning, AMonthOfRowsColoursItsWeekendsAndAppointmentsStandOnTheirDays) {
  Champ(217, 31, 8, 18, 2, {u"Atelier"}, 1);
  RendezVous(u"Atelier", u"20240110000000000", u"20240112000000000");
  CConstructeurChampPRN_PlanningRessourceLigne* pcl = Lignes();
  ASSERT_NE(pcl, nullptr);
  const std::vector<STElement> v = Piece(pcl);
  ASSERT_EQ(pcl->nGetNbPas(), 31);
  const double w = (217.0 - 31) / 31;  // 6 mm a day
  IStyleAgendaEtat* pclStyle = m_pclChamp->pclGetInfoData()->pclGetStyle();
  const COLORREF nWeekEnd = pclStyle->nGetCouleur(7, nullptr);
  int nJours = 0, nSeparateurs = 0;
  for (const STElement& e : v) {
    if (e.nType != TYPE_CADRE) continue;
    if (std::abs(e.d - e.g - w) < 1e-9) {
      const int nJour = static_cast<int>(std::lround((e.g - 31) / w)) + 1;
      const bool bWeekEnd = nJour % 7 == 6 || nJour % 7 == 0;  // 6 January 2024 is a Saturday
      EXPECT_EQ(e.nFond, bWeekEnd ? nWeekEnd : 0xFF000000u) << "day " << nJour;
      ++nJours;
    } else if (std::abs(e.d - e.g - 0.2) < 1e-9) {
      EXPECT_EQ(e.nFond, pclStyle->nGetCouleur(0, nullptr));
      ++nSeparateurs;
    }
  }
  EXPECT_EQ(nJours, 31);
  EXPECT_EQ(nSeparateurs, 31);
  // the appointment's band runs from the 10th's first hour to the 11th's last (18:00), the
  // minutes counted from the first hour on the day's scale
  const auto it = std::find_if(v.begin(), v.end(), [](const STElement& e) { return e.nFond == 0x0000FFu; });
  ASSERT_NE(it, v.end());
  const double m = std::min(1.0, w / 4);
  EXPECT_NEAR(it->g, 31 + 9 * w + m, 1e-6);
  EXPECT_NEAR(it->d, 31 + 10 * w + 600 * (w / 1440) - m, 1e-6);
  pclStyle->Release();
}

TEST_F(Planning, TheRowsHeaderTitlesEachDayAndLabelsTheHoursWithoutOverlap) {
  Champ(190, 30, 9, 13, 1, {u"Atelier"}, 1);
  Modele(20);
  CConstructeurChampPRN_PlanningRessourceLigne* pclCorps = Lignes();
  ASSERT_NE(pclCorps, nullptr);
  auto* pcl = new ConstructionBlocEntetePlanning(pclCorps);
  m_pclEntete = pcl;
  ASSERT_TRUE(pcl->bConstruit(&m_clProxy, nullptr));
  // the hour labels' row: the header's height less a line
  EXPECT_DOUBLE_EQ(pcl->dGetDecalageHeures(), 17.0);
  STParamConstructionAgenda st;
  m_pclChamp->RemplitEvenement(&st);
  ASSERT_TRUE(pcl->bContinue(&st, &m_pclBloc));
  const std::vector<STElement> v = Elements(m_pclBloc);
  const double w = 160.0 / 56, dJour = 8 * w;  // 4 hours a day in half hours
  std::vector<STElement> tabJours, tabHeures;
  for (const STElement& e : v) {
    if (e.nType != TYPE_LIBELLE) continue;
    if (e.sTexte.find(u"2024") != std::u16string::npos) tabJours.push_back(e);
    else if (e.sTexte.find(u':') != std::u16string::npos) tabHeures.push_back(e);
  }
  ASSERT_EQ(tabJours.size(), 7u);
  for (size_t j = 0; j < 7; ++j) {
    EXPECT_NEAR(tabJours[j].g, 30 + j * dJour, 1e-9);
    EXPECT_NEAR(tabJours[j].d, 30 + (j + 1) * dJour + 1.0, 1e-9);
    EXPECT_NEAR(tabJours[j].b, 16.0, 1e-9);  // above the hour row, 1 mm apart
  }
  EXPECT_EQ(tabJours[0].sTexte, u"Monday 08 Jan 2024");
  // "9:00" is 8 mm wide, 9 mm with the label's margins, more than two steps: the next label waits
  // for 11:00
  ASSERT_EQ(tabHeures.size(), 14u);
  for (size_t k = 0; k < tabHeures.size(); ++k) {
    EXPECT_EQ(tabHeures[k].sTexte, k % 2 == 0 ? u"9:00" : u"11:00") << k;
    EXPECT_NEAR(tabHeures[k].g, 30 + (k / 2) * dJour + (k % 2) * 4 * w, 1e-9);
    EXPECT_NEAR(tabHeures[k].h, 17.0, 1e-9);
    EXPECT_NEAR(tabHeures[k].b, 20.0, 1e-9);
    // its text and the two margins
    EXPECT_NEAR(tabHeures[k].d - tabHeures[k].g, 2.0 * tabHeures[k].sTexte.size() + 1.0, 1e-9);
  }
}

// A planning with a column number takes its header's height from the template block's first
// field of that column; without a number or a field of its column, the block's height holds.
TEST_F(Planning, TheRowsHeaderTakesItsHeightFromTheTemplateFieldOfItsColumn) {
  struct {
    int nColonne;
    double dHaut, dBas;
  } const cas[] = {{0, 0, 20}, {2, 4, 16}, {3, 0, 20}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nColonne);
    Champ(190, 30, 9, 13, 1, {u"Atelier"}, 1);
    Modele(20);
    m_pclChamp->m_nOptionAffichage2 = static_cast<uint32_t>(c.nColonne);
    // the first field of column 2 counts, not the second; a field of column 1 is another's
    for (auto [nColonne, dHaut, dBas] : {std::tuple{1, 0.0, 5.0}, std::tuple{2, 4.0, 16.0}, std::tuple{2, 8.0, 9.0}}) {
      auto* pclTemplate = new CChampExe(nullptr, m_pclModeleBloc);
      pclTemplate->m_nOptionAffichage2 = static_cast<uint32_t>(nColonne);
      pclTemplate->rectGet() = STRectElement{dHaut, dBas, 150, 190};
      m_pclModeleBloc->AjouteChamp(pclTemplate);
    }
    CConstructeurChampPRN_PlanningRessourceLigne* pclCorps = Lignes();
    ASSERT_NE(pclCorps, nullptr);
    auto* pcl = new ConstructionBlocEntetePlanning(pclCorps);
    m_pclEntete = pcl;
    ASSERT_TRUE(pcl->bConstruit(&m_clProxy, nullptr));
    EXPECT_DOUBLE_EQ(pcl->GetZoneEntete().dHaut, c.dHaut);
    EXPECT_DOUBLE_EQ(pcl->GetZoneEntete().dBas, c.dBas);
    EXPECT_DOUBLE_EQ(pcl->GetZoneEntete().dDroite, 190);
    // the hour labels' row: a line above the area's bottom
    EXPECT_DOUBLE_EQ(pcl->dGetDecalageHeures(), c.dBas - c.dHaut - 3.0);
    STParamConstructionAgenda st;
    m_pclChamp->RemplitEvenement(&st);
    ASSERT_TRUE(pcl->bContinue(&st, &m_pclBloc));
    const std::vector<STElement> v = Elements(m_pclBloc);
    const auto it = std::find_if(v.begin(), v.end(), [](const STElement& e) { return e.sTexte == u"9:00"; });
    ASSERT_NE(it, v.end());
    EXPECT_NEAR(it->h, c.dBas - 3.0, 1e-9);
    EXPECT_NEAR(it->b, c.dBas, 1e-9);
    Libere();
  }
}

TEST_F(Planning, AMonthHeaderHasDayTitlesDownToItsBottomAndNoHours) {
  Champ(217, 31, 8, 18, 2, {u"Atelier"}, 1);
  Modele(20);
  CConstructeurChampPRN_PlanningRessourceLigne* pclCorps = Lignes();
  ASSERT_NE(pclCorps, nullptr);
  auto* pcl = new ConstructionBlocEntetePlanning(pclCorps);
  m_pclEntete = pcl;
  ASSERT_TRUE(pcl->bConstruit(&m_clProxy, nullptr));
  EXPECT_FALSE(pcl->bHeuresAffichees());
  STParamConstructionAgenda st;
  m_pclChamp->RemplitEvenement(&st);
  ASSERT_TRUE(pcl->bContinue(&st, &m_pclBloc));
  const std::vector<STElement> v = Elements(m_pclBloc);
  std::vector<STElement> tabJours;
  for (const STElement& e : v)
    if (e.nType == TYPE_LIBELLE && std::abs(e.d - e.g - 7.0) < 1e-9) tabJours.push_back(e);  // a day and 1 mm
  ASSERT_EQ(tabJours.size(), 31u);
  EXPECT_EQ(tabJours[0].sTexte, u"Mon 01");  // the month's short title mask
  for (size_t j = 0; j < 31; ++j) {
    EXPECT_NEAR(tabJours[j].g, 31 + j * 6.0, 1e-9);
    EXPECT_NEAR(tabJours[j].h, 20 - 17 - 1, 1e-9);  // from a label's height less 1 mm
    EXPECT_NEAR(tabJours[j].b, 20, 1e-9);
  }
  // no hour label, no box around an hour row, no step cell
  EXPECT_TRUE(std::none_of(v.begin(), v.end(), [](const STElement& e) { return e.nType == TYPE_CADRE; }));
  EXPECT_TRUE(std::none_of(v.begin(), v.end(), [](const STElement& e) { return e.sTexte.find(u':') != std::u16string::npos; }));
}

TEST_F(Planning, AThreePartTitleMaskGivesTwoLineDayTitlesUnderAMonthBand) {
  Champ(190, 30, 9, 13, 1, {u"Atelier"}, 1);
  Modele(20);
  IStyleAgendaEtat* pclStyle = m_pclChamp->pclGetInfoData()->pclGetStyle();
  pclStyle->SetMasqueJour(1, u"MMMM AAAA|JJJ|JJ");
  pclStyle->Release();
  CConstructeurChampPRN_PlanningRessourceLigne* pclCorps = Lignes();
  ASSERT_NE(pclCorps, nullptr);
  auto* pcl = new ConstructionBlocEntetePlanning(pclCorps);
  m_pclEntete = pcl;
  ASSERT_TRUE(pcl->bConstruit(&m_clProxy, nullptr));
  STParamConstructionAgenda st;
  m_pclChamp->RemplitEvenement(&st);
  ASSERT_TRUE(pcl->bContinue(&st, &m_pclBloc));
  const std::vector<STElement> v = Elements(m_pclBloc);
  const double dJour = 8 * 160.0 / 56;
  // the day titles take the lower two thirds above the hour row
  std::vector<STElement> tabJours;
  for (const STElement& e : v)
    if (e.sTexte.find(u"\r\n") != std::u16string::npos) tabJours.push_back(e);
  ASSERT_EQ(tabJours.size(), 7u);
  EXPECT_EQ(tabJours[0].sTexte, u"Mon\r\n08");
  EXPECT_NEAR(tabJours[3].g, 30 + 3 * dJour, 1e-9);
  EXPECT_NEAR(tabJours[3].h, 16 - 2 * 16.0 / 3, 1e-9);
  EXPECT_NEAR(tabJours[3].b, 16, 1e-9);
  // one month band in the top third, from the first day to the grid's end, its left line thick
  const auto it = std::find_if(v.begin(), v.end(), [](const STElement& e) { return e.sTexte == u"January 2024"; });
  ASSERT_NE(it, v.end());
  EXPECT_EQ(std::count_if(v.begin(), v.end(), [](const STElement& e) { return e.sTexte == u"January 2024"; }), 1);
  EXPECT_NEAR(it->h, 0, 1e-9);
  EXPECT_NEAR(it->b, 16.0 / 3, 1e-9);
  EXPECT_NEAR(it->g, 30, 1e-9);
  EXPECT_NEAR(it->d, 190, 1e-9);
  EXPECT_EQ(it->nBords, 0xF);
  const CTabPrnElements& tab = *dynamic_cast<CPrnBloc*>(m_pclBloc)->pclGetListeElements();
  for (int i = 0; i < tab.nGetNombre(); ++i)
    if (kltest::sTexte(tab[i]->pszGetTexte()) == u"January 2024") {
      EXPECT_DOUBLE_EQ(tab[i]->pGetStyleCadre2()->pGetTrait9(IStyleCadrePRN::COTE_GAUCHE)->dEpaisseur, 0.2);
      EXPECT_DOUBLE_EQ(tab[i]->pGetStyleCadre2()->pGetTrait9(IStyleCadrePRN::COTE_HAUT)->dEpaisseur, 0.001);
    }
}

TEST_F(Planning, ColumnsShareTheirWidthAndOriginWithTheAppointmentsOnThem) {
  Champ(150, 20, 8, 18, 1, {u"A", u"B", u"C", u"D"}, 4, 140);
  RendezVous(u"C", u"20240110100000000", u"20240110120000000");
  CConstructeurChampPRN_PlanningRessourceColonne* pcl = Colonnes();
  ASSERT_NE(pcl, nullptr);
  EXPECT_DOUBLE_EQ(pcl->dGetLargeurColonne(), 32.5);
  const std::vector<STElement> v = Piece(pcl);
  // four resource boxes a day, 20 mm high (140 / 7), the weekend's in colour part 2
  std::vector<STElement> tabBoites;
  for (const STElement& e : v)
    if (e.nType == TYPE_CADRE && std::abs(e.b - e.h - 20) < 1e-9 && std::abs(e.d - e.g - 32.5) < 1e-9) tabBoites.push_back(e);
  ASSERT_EQ(tabBoites.size(), 28u);
  EXPECT_EQ(tabBoites[2].g, 20 + 2 * 32.5);
  EXPECT_NE(tabBoites[5 * 4].nFond, 0xFF000000u);  // Saturday
  EXPECT_EQ(tabBoites[4 * 4].nFond, 0xFF000000u);  // Friday
  // the appointment of C stands in C's column of Wednesday, inset by 1 mm
  const auto it = std::find_if(v.begin(), v.end(), [](const STElement& e) { return e.nFond == 0x0000FFu; });
  ASSERT_NE(it, v.end());
  const STElement& c = tabBoites[2 * 4 + 2];
  EXPECT_NEAR(it->g, c.g + 1.0, 1e-9);
  const double dTitre = 5.0, dMmMinute = (20 - dTitre) / 600;
  EXPECT_NEAR(it->h, c.h + dTitre + 120 * dMmMinute + 1.0, 1e-9);
  // hour labels need 3 mm and steps have 0.75: none
  EXPECT_TRUE(std::none_of(v.begin(), v.end(), [](const STElement& e) { return e.sTexte == u"8:00"; }));
}

TEST_F(Planning, ColumnTitlesNameThePiecesResourcesAndTheLastClosesTheRow) {
  struct {
    double dModele;
    const char16_t* pszPremiere;
    std::vector<std::u16string> attendus;
    double dHaut;
  } const cas[] = {
      // four shown from the third of six: the third to the sixth
      {20, u"C", {u"C", u"D", u"E", u"F"}, 15},
      // two left from the fifth
      {20, u"E", {u"E", u"F"}, 15},
      // an area lower than a title: the title starts at its top and runs past it
      {3, u"A", {u"A", u"B", u"C", u"D"}, 0},
      // a resource the control does not hold
      {20, u"Z", {}, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.pszPremiere[0])) + " area " + std::to_string(c.dModele));
    Champ(150, 20, 8, 18, 1, {u"A", u"B", u"C", u"D", u"E", u"F"}, 4, 140);
    Modele(c.dModele);
    CConstructeurChampPRN_PlanningRessourceColonne* pclCorps = Colonnes();
    ASSERT_NE(pclCorps, nullptr);
    auto* pcl = new CConstructeurChampPRN_PlanningEnteteColonne(pclCorps);
    m_pclEntete = pcl;
    ASSERT_TRUE(pcl->bConstruit(&m_clProxy, nullptr));
    EXPECT_DOUBLE_EQ(pcl->dGetHauteurTitre(), 5.0);  // a line and 2 mm
    m_pclBloc = pclCorps->pclCreeBloc();
    STParamConstructionAgenda st;
    st.bAvecRessource = TRUE;
    st.sRessource = c.pszPremiere;
    pcl->bContinue(&st, &m_pclBloc);
    const std::vector<STElement> v = Elements(m_pclBloc);
    ASSERT_EQ(v.size(), c.attendus.size());
    for (size_t i = 0; i < v.size(); ++i) {
      EXPECT_EQ(v[i].sTexte, c.attendus[i]);
      EXPECT_DOUBLE_EQ(v[i].g, 20 + i * 32.5);
      EXPECT_DOUBLE_EQ(v[i].d, 20 + (i + 1) * 32.5);
      EXPECT_DOUBLE_EQ(v[i].h, c.dHaut);
      EXPECT_DOUBLE_EQ(v[i].b, c.dHaut + 5.0);
      // top and left lines; the right one on the last title only
      EXPECT_EQ(v[i].nBords, 1 | 4 | (i + 1 == v.size() ? 8 : 0)) << i;
    }
    Libere();
  }
}

TEST_F(Planning, NoResourceShownLaysNothing) {
  for (bool bColonnes : {true, false}) {
    SCOPED_TRACE(bColonnes ? "columns" : "rows");
    Champ(150, 20, 8, 18, 1, {}, 4, 140);
    CConstructeurChampPRN_PlanningBase* pcl = bColonnes ? static_cast<CConstructeurChampPRN_PlanningBase*>(Colonnes()) : Lignes();
    ASSERT_NE(pcl, nullptr);
    if (bColonnes) { EXPECT_EQ(pcl->dGetPas(), 0.0); }
    EXPECT_TRUE(Piece(pcl).empty());
    ASSERT_NE(m_pclBloc, nullptr);  // the piece keeps its area
    Libere();
  }
}

}  // namespace
