// Overlapping appointments side by side: ranks, counts and spans of the columns, groups, the
// all-day pass, and the month view's lines per day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/model/agenda/CRendezVousAgenda.h"
#include "report/printing/agenda/AGENDASuperposition.h"
#include "tests/support/TexteUtf16.h"

namespace {

struct STRdv {
  const char16_t* pszDebut;
  const char16_t* pszFin;
  const char16_t* pszGroupe = u"";
  BOOL bJournee = FALSE;
};

// rank, count, span, line
struct STMots {
  int nRang, nNombre, nEtendue, nColonne;
  bool operator==(const STMots&) const = default;
};

std::ostream& operator<<(std::ostream& os, const STMots& s) {
  return os << "{" << s.nRang << "," << s.nNombre << "," << s.nEtendue << "," << s.nColonne << "}";
}

struct CTable {
  std::vector<CRendezVousAgenda*> tab, tabOrigine;
  explicit CTable(const std::vector<STRdv>& rdv) {
    for (const STRdv& r : rdv) {
      auto* pcl = new CRendezVousAgenda();
      pcl->m_clDebut.nSetTexte(r.pszDebut);
      pcl->m_clFin.nSetTexte(r.pszFin);
      pcl->m_sCategorie = r.pszGroupe;
      pcl->m_bJourneeEntiere = r.bJournee;
      tab.push_back(pcl);
    }
    tabOrigine = tab;
  }
  ~CTable() {
    for (CRendezVousAgenda* p : tabOrigine) p->Release();
  }
  // The words in the order the appointments were given.
  std::vector<STMots> Mots() const {
    std::vector<STMots> v;
    for (CRendezVousAgenda* p : tabOrigine) v.push_back({p->m_nRang, p->m_nNbSuperposes, p->m_nEtendue, p->m_nColonne});
    return v;
  }
};

TEST(Superposition, ColumnsOfOverlappingAppointments) {
  struct {
    const char* pszCas;
    std::vector<STRdv> rdv;
    std::vector<STMots> attendu;
  } const cas[] = {
      {"four in one group: B and D beside A and C",
       {{u"202401080900", u"202401081000"}, {u"202401080930", u"202401081100"}, {u"202401081000", u"202401081200"},
        {u"202401081100", u"202401081200"}},
       {{0, 1, 1, 0}, {1, 1, 1, 0}, {0, 1, 1, 0}, {1, 1, 1, 0}}},
      {"a third one after the first ended takes its column again",
       {{u"202401080900", u"202401081000"}, {u"202401080930", u"202401081100"}, {u"202401081030", u"202401081130"}},
       {{0, 1, 1, 0}, {1, 1, 1, 0}, {0, 1, 1, 0}}},
      {"three columns, then one opened while two remain spans two",
       {{u"202401080900", u"202401081200"}, {u"202401080900", u"202401081000"}, {u"202401080900", u"202401081000"},
        {u"202401081000", u"202401081100"}},
       {{0, 2, 1, 0}, {1, 2, 1, 0}, {2, 2, 1, 0}, {1, 2, 2, 0}}},
      {"appointments that touch share a column",
       {{u"202401080900", u"202401081000"}, {u"202401081000", u"202401081100"}},
       {{0, 0, 1, 0}, {0, 0, 1, 0}}},
      {"two groups never overlap each other",
       {{u"202401080900", u"202401081000", u"Travail"}, {u"202401080900", u"202401081000", u"Perso"},
        {u"202401080930", u"202401081000", u"travail"}},
       {{0, 1, 1, 0}, {0, 0, 1, 0}, {1, 1, 1, 0}}},
  };
  for (const auto& c : cas) {
    CTable cl(c.rdv);
    AGENDA_CalculeSuperpositions(cl.tab, SUPERPOSITION_TOUS, false, CDuree{});
    EXPECT_EQ(cl.Mots(), c.attendu) << c.pszCas;
  }
}

TEST(Superposition, OneAppointmentKeepsTheWordsItHad) {
  CTable cl(std::vector<STRdv>{{u"202401080900", u"202401081000"}});
  cl.tab[0]->SetSuperposition(3, 4, 2);
  AGENDA_CalculeSuperpositions(cl.tab, SUPERPOSITION_TOUS, false, CDuree{});
  EXPECT_EQ(cl.Mots(), (std::vector<STMots>{{3, 4, 2, 0}}));
}

TEST(Superposition, TheAllDayPassLeavesTheTimedLayoutAlone) {
  // two timed appointments that overlap, two all-day ones (one by its flag, one from midnight
  // to midnight)
  CTable cl({{u"202401080900", u"202401081000"},
             {u"202401080930", u"202401081100"},
             {u"202401080000", u"202401080000"},
             {u"202401081200", u"202401081300", u"", TRUE}});
  cl.tab[2]->SetSuperposition(5, 5, 5);
  AGENDA_CalculeSuperpositions(cl.tab, SUPERPOSITION_HORAIRES, false, CDuree{});
  // midnight to midnight is all day: the timed pass does not touch it
  EXPECT_EQ(cl.Mots()[2], (STMots{5, 5, 5, 0}));
  AGENDA_CalculeSuperpositions(cl.tab, SUPERPOSITION_JOURNEES, false, CDuree{});
  EXPECT_EQ(cl.Mots(), (std::vector<STMots>{{0, 1, 1, 0}, {1, 1, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}}));
}

TEST(Superposition, TheMonthViewNumbersTheAppointmentsOfEachDay) {
  // three on the 8th, two of them of another group; one alone on the 9th
  CTable cl({{u"202401080900", u"202401081000", u"B"},
             {u"202401081400", u"202401081500", u"A"},
             {u"202401091000", u"202401091100", u"A"},
             {u"202401080800", u"202401080830", u"B"}});
  AGENDA_CalculeSuperpositions(cl.tab, SUPERPOSITION_TOUS, true, CDuree{});
  EXPECT_EQ(cl.Mots(), (std::vector<STMots>{{0, 2, 1, 1}, {0, 2, 1, 2}, {0, 0, 1, 0}, {0, 2, 1, 0}}));
}

TEST(Superposition, OccurrencesAtOneInstantFollowTheAppointmentsTheyStandFor) {
  // two occurrences at 09:00 on one day: the one whose series began the day before comes first
  CTable cl({{u"20240110090000", u"20240110100000"},
             {u"20240110090000", u"20240110100000"},
             {u"20240109070000", u"20240109080000"},
             {u"20240110080000", u"20240110090000"}});
  CRendezVousAgenda* a = cl.tab[0];
  CRendezVousAgenda* b = cl.tab[1];
  EXPECT_EQ(AGENDA_nCompareRendezVous(a, b), 0);  // without series they compare equal
  a->SetReference(cl.tab[3]);
  b->SetReference(cl.tab[2]);
  EXPECT_GT(AGENDA_nCompareRendezVous(a, b), 0);
  EXPECT_LT(AGENDA_nCompareRendezVous(b, a), 0);
  // the group still comes first
  b->m_sCategorie = u"B";
  EXPECT_LT(AGENDA_nCompareRendezVous(a, b), 0);
}

}  // namespace
