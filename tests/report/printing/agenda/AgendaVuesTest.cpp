// Agenda layouts against fixed measures (texts 4 mm high): a month's weeks from the period's
// first day to the month's end, its cells shaded outside the month, an appointment's line in its
// start day's cell cut at the cell's bottom or left out; a day view with no scale or no column
// lays none of it and places no appointment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/errors/CXError.h"
#include "foundation/host/HostServices.h"
#include "platform/vm/api/IAgendaHote.h"
#include "platform/vm/lib/CMainModel.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/agenda/CAgendaVM.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/model/fonts/IProxyPoliceTexte.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/printing/agenda/CConstructeurChampPRN_AgendaJour.h"
#include "report/printing/agenda/CConstructeurChampPRN_AgendaMois.h"
#include "tests/support/TexteUtf16.h"

namespace {

// "0123456789" measures 4 mm high, "W" 4 mm: lines of 6 mm.
class CProxyEssai final : public IProxyPoliceTexte {
 public:
  uint32_t AddRef() override { return 1; }
  uint32_t vRelease() override { return 1; }
  BOOL bReserve2() override { return TRUE; }
  int nAjoutePolice(const LOGFONTW&, COLORREF, uint32_t) override { return 1001; }
  double dMesureTexte(const WCHAR*, int, int, double) override { return 4.0; }
  double dMesureElement(const WCHAR* psz, int) override { return 2.0 * std::u16string_view(psz).size(); }
  const STPolice* pGetPolice(int) override { return nullptr; }
};

STInstantHote stInstant(const char* psz) {
  STInstantHote st{};
  for (int i = 0; i < 17 && psz[i] != 0; ++i) st.szTexte[i] = static_cast<WCHAR>(psz[i]);
  for (int i = static_cast<int>(std::char_traits<char>::length(psz)); i < 17; ++i) st.szTexte[i] = u'0';
  return st;
}

struct STCase {
  double h, b, g, d;
};

class AgendaVue : public ::testing::Test {
 protected:
  void SetUp() override {
    m_clPrincipal.EnregistreClasse(IMainModel::CLASSE, IMainModel::MODULE, [this](int, CXError*) -> void* {
      return static_cast<IMainModel*>(new klvm::CMainModel(m_clModele));
    });
    klvm::EnregistrePeintre(m_clPrincipal);
    m_pclAncien = g_pclVMPrincipal;
    g_pclVMPrincipal = &m_clPrincipal;
    Nouveau();
  }
  void TearDown() override {
    Libere();
    g_pclVMPrincipal = m_pclAncien;
  }
  void Libere() {
    if (m_pclBloc) m_pclBloc->Release();
    if (m_pclConstructeur) m_pclConstructeur->Release();
    if (m_pclChamp) m_pclChamp->Release();
    m_pclBloc = nullptr;
    m_pclConstructeur = nullptr;
    m_pclMois = nullptr;
    m_pclChamp = nullptr;
  }
  // A field of its own in the view, with no appointment.
  void Nouveau(int nVue = IModeleAgendaHote::VUE_MOIS) {
    Libere();
    m_pclChamp = new CChampAgendaEtat(nullptr, nullptr);
    m_pclChamp->InitApresCreation();
    m_pclModele = reinterpret_cast<klvm::CModeleAgendaVM*>(m_pclChamp->nOperationAgenda());
    ASSERT_NE(m_pclModele, nullptr);
    m_pclModele->SetVue(nVue);
  }

  void Rdv(const char* pszTitre, const char* pszDebut, const char* pszFin) {
    STRendezVousHote st{};
    st.stDebut = stInstant(pszDebut);
    st.stFin = stInstant(pszFin);
    st.pszTitre = m_tabTitres.emplace_back(std::u16string(pszTitre, pszTitre + std::char_traits<char>::length(pszTitre))).c_str();
    st.nCouleur = 0x0000FF;
    m_pclModele->nAjouteRendezVous(st);
  }

  // Lays the period in a field 140 mm wide (month cells of 20 mm) and the height.
  void Lance(double dHauteur, const char16_t* pszDebut, const char16_t* pszFin) {
    m_pclChamp->rectGet() = STRectElement{0, dHauteur, 0, 140};
    m_pclMois = new CConstructeurChampPRN_AgendaMois(m_pclChamp);
    m_pclConstructeur = m_pclMois;
    Construit(pszDebut, pszFin);
  }
  void LanceJour(const char16_t* pszDebut, const char16_t* pszFin) {
    m_pclChamp->rectGet() = STRectElement{0, 100, 0, 140};
    m_pclConstructeur = new CConstructeurChampPRN_AgendaJour(m_pclChamp);
    Construit(pszDebut, pszFin);
  }
  void Construit(const char16_t* pszDebut, const char16_t* pszFin) {
    ASSERT_TRUE(m_pclConstructeur->bConstruit(&m_clProxy, nullptr));
    STParamConstructionAgenda st;
    st.pclProxyPolice = &m_clProxy;
    st.bTraite = TRUE;  // no header: the piece claims the field's rectangle only
    st.clDebut.nSetTexte(pszDebut);
    st.clFin.nSetTexte(pszFin);
    ASSERT_TRUE(m_pclConstructeur->bContinue(&st, &m_pclBloc));
    ASSERT_NE(m_pclBloc, nullptr);
  }

  // The labels of the cells, in order: their texts and whether they are shaded.
  std::vector<std::pair<std::u16string, bool>> Cellules() {
    std::vector<std::pair<std::u16string, bool>> v;
    CTabPrnElements& tab = *static_cast<CPrnBloc*>(m_pclBloc)->pclGetListeElements();
    for (int i = 0; i < tab.nGetNombre(); ++i)
      if (tab[i]->nGetType() == 14 && tab[i]->nGetCleTri() == 0)
        v.push_back({kltest::sTexte(tab[i]->pszGetTexte()), !tab[i]->bFondTransparent()});
    return v;
  }
  // The rectangle of the appointment's title band (sort key 5) by its title, when laid.
  std::vector<STCase> Bandes() {
    std::vector<STCase> v;
    CTabPrnElements& tab = *static_cast<CPrnBloc*>(m_pclBloc)->pclGetListeElements();
    for (int i = 0; i < tab.nGetNombre(); ++i) {
      if (tab[i]->nGetCleTri() != 5) continue;
      CRectBloc r;
      tab[i]->GetRect(&r);
      v.push_back({r.dHaut, r.dBas, r.dGauche, r.dDroite});
    }
    return v;
  }

  klvm::CModeleHote m_clModele;
  klvm::CVMPrincipal m_clPrincipal;
  IVMPrincipal* m_pclAncien = nullptr;
  CProxyEssai m_clProxy;
  CChampAgendaEtat* m_pclChamp = nullptr;
  klvm::CModeleAgendaVM* m_pclModele = nullptr;
  CConstructeurChampPRN_PlanningBase* m_pclConstructeur = nullptr;
  CConstructeurChampPRN_AgendaMois* m_pclMois = nullptr;  // the same, when a month
  IPrnElement* m_pclBloc = nullptr;
  std::vector<std::u16string> m_tabTitres;
};

TEST_F(AgendaVue, WeeksRunFromThePeriodsFirstDayToTheMonthsEnd) {
  struct {
    const char16_t* pszDebut;
    int nSemaines;
    const char16_t* pszPremier;
    int nAvant, nJours;  // the days before the month's first day, the month's days
  } const cas[] = {
      {u"20240226", 5, u"20240301", 4, 31},  // 4 + 31 days
      {u"20230201", 4, u"20230201", 0, 28},  // a common year's February: exactly 4 weeks
      {u"20240201", 5, u"20240201", 0, 29},  // 29 days: a fifth week of one day and 6 shaded
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(kltest::sUtf8(c.pszDebut));
    Nouveau();
    Lance(20.0 * c.nSemaines, c.pszDebut, u"20240331");
    EXPECT_EQ(m_pclMois->nGetNbSemaines(), c.nSemaines);
    CDateHeure clPremier = m_pclMois->GetPremierDuMois();
    EXPECT_EQ(kltest::sTexte(clPremier.pszGetDate()), c.pszPremier);
    const auto v = Cellules();
    ASSERT_EQ(v.size(), static_cast<size_t>(7 * c.nSemaines));
    for (int i = 0; i < static_cast<int>(v.size()); ++i)
      EXPECT_EQ(v[i].second, i < c.nAvant || i >= c.nAvant + c.nJours) << i;
    EXPECT_EQ(v[0].first, c.nAvant > 0 ? u"26" : u"1");
    EXPECT_EQ(v[c.nAvant].first, u"1");
    EXPECT_EQ(v[c.nAvant + c.nJours - 1].first, kltest::sUtf16(std::to_string(c.nJours)));
  }
}

TEST_F(AgendaVue, AppointmentLinesAreCutAtTheCellBottomOrLeftOut) {
  // Wednesday 14 February: 13 days in, row 1, column 6; each band inset 1 mm at the top and
  // sides, as high as a line and 1 mm at most
  struct {
    double dCellule, dLignes;
    std::vector<STCase> attendu;
  } const cas[] = {
      // 20 mm under 4 mm of day number: 2.6667 lines of 6 mm, the third cut at the cell's bottom
      {20, 8.0 / 3, {{5, 10, 1, 19}, {25, 30, 121, 139}, {31, 36, 121, 139}, {37, 40, 121, 139}}},
      // 16.05 mm: the third line would start 0.05 mm above the cell's bottom: no height
      {16.05, 12.05 / 6, {{5, 10, 1, 19}, {21.05, 26.05, 121, 139}, {27.05, 32.05, 121, 139}}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.dCellule);
    Nouveau();
    for (const char* psz : {"A", "B", "C", "D"}) Rdv(psz, "20240214080000", "20240214090000");
    // from before the period: in the first cell, not left of the grid
    Rdv("Avant", "20240130090000", "20240202100000");
    Lance(5 * c.dCellule, u"20240201", u"20240229235959");
    EXPECT_NEAR(m_pclMois->dGetLignesParCellule(), c.dLignes, 1e-9);
    std::vector<STCase> v = Bandes();
    std::sort(v.begin(), v.end(), [](const STCase& x, const STCase& y) { return x.h < y.h; });
    ASSERT_EQ(v.size(), c.attendu.size());
    for (size_t i = 0; i < v.size(); ++i) {
      EXPECT_NEAR(v[i].h, c.attendu[i].h, 1e-9) << i;
      EXPECT_NEAR(v[i].b, c.attendu[i].b, 1e-9) << i;
      EXPECT_NEAR(v[i].g, c.attendu[i].g, 1e-9) << i;
      EXPECT_NEAR(v[i].d, c.attendu[i].d, 1e-9) << i;
    }
  }
}

TEST_F(AgendaVue, ADayViewWithoutScaleOrColumnsLaysNoneOfThemAndNoAppointment) {
  struct {
    const char* pszCas;
    int nPremiere, nDerniere;
    const char* pszCourante;  // the control's date: none leaves the week without a day
    int nLignes, nColonnes, nBandes;  // columns -1: not counted
  } const cas[] = {
      {"8 to 18", 8 * 60, 18 * 60, "20240110", 20, 7, 1},
      {"equal hours", 9 * 60, 9 * 60, "20240110", 0, -1, 0},
      {"no day", 8 * 60, 18 * 60, nullptr, 20, 0, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.pszCas);
    Nouveau(IModeleAgendaHote::VUE_SEMAINE);
    m_pclModele->SetHeures(c.nPremiere, c.nDerniere);
    if (c.pszCourante != nullptr) m_pclModele->SetDateCourante(stInstant(c.pszCourante));
    Rdv("Revue", "20240110090000", "20240110100000");
    LanceJour(u"20240108", u"20240114235959");
    int nLignes = 0, nColonnes = 0;
    CTabPrnElements& tab = *static_cast<CPrnBloc*>(m_pclBloc)->pclGetListeElements();
    for (int i = 0; i < tab.nGetNombre(); ++i) {
      CRectBloc r;
      tab[i]->GetRect(&r);
      EXPECT_TRUE(std::isfinite(r.dHaut) && std::isfinite(r.dBas) && std::isfinite(r.dGauche) && std::isfinite(r.dDroite)) << i;
      if (tab[i]->nGetType() == 17 && tab[i]->nGetBorduresVisibles() == 2) ++nLignes;    // a step's row
      if (tab[i]->nGetType() == 17 && tab[i]->nGetBorduresVisibles() == 4) ++nColonnes;  // a day's column
    }
    EXPECT_EQ(nLignes, c.nLignes);
    if (c.nColonnes >= 0) { EXPECT_EQ(nColonnes, c.nColonnes); }
    EXPECT_EQ(Bandes().size(), static_cast<size_t>(c.nBandes));
  }
}

}  // namespace
