// What the agenda builders ask of the host's language: week numbers and their labels, and the
// days a planning marks.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/values/ValeurCodeHote.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/ValeursVM.h"
#include "platform/vm/lib/agenda/CAgendaVM.h"
#include "report/model/agenda/IInfoDataAgenda.h"
#include "report/model/agenda/IStyleAgendaEtat.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/agenda/CConstructeurChampPRN_PlanningBase.h"
#include "report/printing/agenda/CConstructeurChampPRN_PlanningRessourceLigne.h"
#include "report/printing/agenda/PLANNING.h"
#include "tests/report/printing/EtatsEssai.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TexteUtf16.h"

namespace {

// A host context whose language functions are given by (module, function): each answers an
// integer or a boolean for the text argument, or fails (no entry).
class CVMFonctions final : public IVM {
 public:
  std::map<std::pair<int, int>, std::function<std::optional<int>(const std::u16string&)>> mapFonctions;
  bool bBooleen = false;
  std::vector<std::pair<std::u16string, int>> tabArguments;  // text and option, as given

  const WCHAR* pszGetInfo(int, int) override { return u""; }
  int nAcquiert() override { return 1; }
  int nLibere() override { return 1; }
  int nGetContexteAppel() override { return 1; }
  BOOL bRenvoieResultat(uintptr_t, const void*, uint32_t) override { return FALSE; }
  BOOL bRenvoieValeurPropriete(STContextePropriete*, const void*, uint32_t) override { return FALSE; }
  void AjouteArgumentTexte(const WCHAR* psz, int nOption) override { tabArguments.push_back({psz, nOption}); }
  void SetRecepteurEvaluation(STValeurHote* pst) override { m_pstRecepteur = pst; }
  int nEvalue(int nModule, int nFonction, int, int, void*) override {
    const auto it = mapFonctions.find({nModule, nFonction});
    if (it == mapFonctions.end() || tabArguments.empty()) return 0;
    const std::optional<int> n = it->second(tabArguments.back().first);
    if (!n || m_pstRecepteur == nullptr) return n.has_value();
    m_pstRecepteur->wType = bBooleen ? TYPE_BOOL : TYPE_I4;
    const int32_t v = *n;
    std::memcpy(m_pstRecepteur->abZone, &v, sizeof(v));
    return 1;
  }

 private:
  STValeurHote* m_pstRecepteur = nullptr;
};

// An agenda field whose control type is the stand-in host's, without the host's model service.
class CChampEssai final : public CChampAgendaEtat {
 public:
  using CChampAgendaEtat::CChampAgendaEtat;
  ITypeAgendaHote* pclGetTypeControle() override { return new klvm::CTypeAgendaVM(false); }
};

class CConstructeurEssai final : public CConstructeurChampPRN_PlanningBase {
 public:
  using CConstructeurChampPRN_PlanningBase::CConstructeurChampPRN_PlanningBase;
  void CalculeRectRendezVous(CRendezVousAgenda*, CRectBloc*, STParamConstructionAgenda*) override {}
  void CalculeZoneRendezVous(CRendezVousAgenda*, CRectBloc*, STParamConstructionAgenda*) override {}
  double dGetPas() override { return 8.0; }
  BOOL bContinue(STParamConstructionAgenda*, IPrnElement**) override { return TRUE; }
};

class Semaine : public ::testing::Test {
 protected:
  void SetUp() override {
    kltest::InstalleServicesHote();
    m_pclEtat = klessai::pclEtatEssai(u"A", -1.0, -1.0);
    m_pclChamp = new CChampEssai(m_pclEtat, nullptr);
    m_pclChamp->InitApresCreation();
    m_pclConstructeur = new CConstructeurEssai(m_pclChamp);
  }
  void TearDown() override {
    m_pclConstructeur->Release();
    m_pclChamp->Release();
    m_pclEtat->Release();
  }
  std::u16string Libelle(const char16_t* pszDate) {
    CXYStringW s;
    m_pclConstructeur->FormateSemaine(CDateHeure(pszDate), &s);
    return kltest::sTexte(s.pGetBuffer());
  }
  CEtatExe* m_pclEtat = nullptr;
  CChampEssai* m_pclChamp = nullptr;
  CConstructeurEssai* m_pclConstructeur = nullptr;
};

TEST_F(Semaine, TheHostsLanguageNumbersTheWeek) {
  CVMFonctions clVM;
  clVM.mapFonctions[{8, 10}] = [](const std::u16string& s) -> std::optional<int> { return s == u"20240110" ? 2 : 0; };
  m_pclEtat->SetVM(&clVM);
  EXPECT_EQ(m_pclConstructeur->nGetNumeroSemaine(CDateHeure(u"20240110093000")), 2);
  ASSERT_EQ(clVM.tabArguments.size(), 1u);
  EXPECT_EQ(clVM.tabArguments[0].second, TYPE_DATEW);
  // the style's label, else the library's own
  EXPECT_EQ(Libelle(u"20240110"), u"Week 2");
  IStyleAgendaEtat* pclStyle = m_pclChamp->pclGetInfoData()->pclGetStyle();
  // every "%1" takes the number; the label is no format
  pclStyle->SetLibelle(u"S%1 (%1) %s%n");
  pclStyle->Release();
  EXPECT_EQ(Libelle(u"20240110"), u"S2 (2) %s%n");
  // no week number, no label; a language that cannot answer gives none
  EXPECT_EQ(Libelle(u"20240111"), u"");
  clVM.mapFonctions.clear();
  EXPECT_EQ(m_pclConstructeur->nGetNumeroSemaine(CDateHeure(u"20240110")), -1);
  m_pclEtat->SetVM(nullptr);
}

TEST_F(Semaine, WithoutAHostContextWeeksCountFromTheFirstOfJanuary) {
  // a report loaded with a context that it no longer has gets no number
  EXPECT_EQ(m_pclConstructeur->nGetNumeroSemaine(CDateHeure(u"20240108")), -1);
  m_pclEtat->bSansVM = true;
  for (auto [pszDate, n] : {std::pair{u"20240101", 1}, std::pair{u"20240107", 1}, std::pair{u"20240108", 2},
                            std::pair{u"20241231", 53}}) {
    SCOPED_TRACE(kltest::sUtf8(pszDate));
    EXPECT_EQ(m_pclConstructeur->nGetNumeroSemaine(CDateHeure(pszDate)), n);
  }
}

TEST_F(Semaine, APlanningMarksTheDaysTheHostsLanguageFlags) {
  EXPECT_FALSE(PLANNING_bTesteDateHote(nullptr, CDateHeure(u"20240110")));
  CVMFonctions clVM;
  clVM.bBooleen = true;
  clVM.mapFonctions[{1, 373}] = [](const std::u16string& s) -> std::optional<int> { return s == u"20240110" ? 1 : 0; };
  EXPECT_TRUE(PLANNING_bTesteDateHote(&clVM, CDateHeure(u"20240110120000")));
  EXPECT_FALSE(PLANNING_bTesteDateHote(&clVM, CDateHeure(u"20240111")));
  // a function that fails flags nothing
  clVM.mapFonctions[{1, 373}] = [](const std::u16string&) -> std::optional<int> { return std::nullopt; };
  EXPECT_FALSE(PLANNING_bTesteDateHote(&clVM, CDateHeure(u"20240110")));
}

// Weekends take colour part 7, the days the host flags part 6; a day the host flags on a weekend
// stays a weekend, and without a host context only weekends are coloured.
TEST_F(Semaine, APlanningRowColoursWeekendsAndTheDaysTheHostFlags) {
  auto* pclLigne = new CConstructeurChampPRN_PlanningRessourceLigne(m_pclChamp);
  CVMFonctions clVM;
  clVM.bBooleen = true;
  clVM.mapFonctions[{1, 373}] = [](const std::u16string& s) -> std::optional<int> {
    return s == u"20240110" || s == u"20240113" ? 1 : 0;
  };
  struct {
    const char16_t* pszDate;
    bool bVM;
    BOOL bOuvre;
    int nPartie;  // -1: left as it was
  } const cas[] = {
      {u"20240110120000", true, FALSE, 6}, {u"20240111", true, TRUE, -1}, {u"20240113", true, FALSE, 7},
      {u"20240114", true, FALSE, 7},       {u"20240110", false, TRUE, -1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(kltest::sUtf8(c.pszDate));
    m_pclEtat->SetVM(c.bVM ? &clVM : nullptr);
    int nPartie = -1;
    EXPECT_EQ(pclLigne->bEstJourOuvre(CDateHeure(c.pszDate), &nPartie), c.bOuvre);
    EXPECT_EQ(nPartie, c.nPartie);
  }
  m_pclEtat->SetVM(nullptr);
  pclLigne->Release();
}

}  // namespace
