// Repeated appointments: the step from one occurrence to the next, and the searches for an
// occurrence within limits and before a period.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/recurrence/RECURAgenda.h"

namespace {

// Steps repeated appointments forward and searches for their occurrences. RECUR_bAvance moves a
// date to the next occurrence, RECUR_bOccurrenceDans judges one numbered occurrence against the
// end of the record, and RECUR_bOccurrenceAvant looks from the start of the record for one inside
// a period. A record names a fixed kind or points to a custom rule made of bit masks. Dates are
// compared as text down to the millisecond, so a lost time of day shows.
CDateHeure dh(const char16_t* psz) { return CDateHeure(psz); }

std::string sTexte(const CDateHeure& cl) {
  const STDateHeureVM& st = cl.m_stDate;
  char sz[40];
  // The time is a count of milliseconds since midnight: for 34200000, the division by 3600000
  // gives 9 and 570 % 60 gives 30, so 09:30.
  std::snprintf(sz, sizeof sz, "%04u-%02u-%02u %02u:%02u:%02u.%03u", st.nAnnee, st.nMois, st.nJour,
                st.nMillisecondes / 3600000, st.nMillisecondes / 60000 % 60, st.nMillisecondes / 1000 % 60,
                st.nMillisecondes % 1000);
  return sz;
}

STRecurrenceAgenda stRecurrence(uint32_t nGenre, const STRegleRecurrence* pstRegle = nullptr) {
  // The record starts active and without an end. It holds only a pointer to the rule, so the rule
  // must outlive it.
  return STRecurrenceAgenda{1, nGenre, RECUR_FIN_AUCUNE, CDateHeure(), 0, pstRegle};
}

// Rules in local time, so that the time zone of the machine does not matter.
STRegleRecurrence stRegle(uint32_t dwJoursSemaine, uint32_t dwHeures = 0, uint64_t nMinutes = 0) {
  // The 64-bit minute mask is split into its low and high halves. With hours and minutes left at 0
  // the rule names days only, and a step keeps the time of day.
  return {0xFFF, 0, dwJoursSemaine, dwHeures, static_cast<uint32_t>(nMinutes), static_cast<uint32_t>(nMinutes >> 32),
          1, 1};
}
// Monday is bit 1 and Wednesday bit 3, so the seven bits of 0x7F cover the whole week.
constexpr uint32_t LUNDI = 1u << 1, MERCREDI = 1u << 3;

TEST(RecurrenceAgenda, EachKindStepsToItsNextOccurrence) {
  struct Cas {
    uint32_t nGenre;
    const char16_t* pszDepuis;
    const char* pszAttendu;
  };
  // A day that the target month lacks becomes its last day: January 31 steps to February 29 in
  // 2024, and February 29 steps to February 28 in 2025.
  for (const Cas& c : {Cas{RECUR_HEBDOMADAIRE, u"20240129", "2024-02-05 00:00:00.000"},
                       Cas{RECUR_MENSUELLE, u"20240131", "2024-02-29 00:00:00.000"},
                       Cas{RECUR_QUOTIDIENNE, u"20240228093000", "2024-02-29 09:30:00.000"},
                       Cas{RECUR_ANNUELLE, u"20240229", "2025-02-28 00:00:00.000"},
                       Cas{RECUR_MENSUELLE, u"20231215", "2024-01-15 00:00:00.000"}}) {
    SCOPED_TRACE(c.pszAttendu);
    const STRecurrenceAgenda st = stRecurrence(c.nGenre);
    CDateHeure cl = dh(c.pszDepuis);
    EXPECT_TRUE(RECUR_bAvance(&st, &cl));
    EXPECT_EQ(sTexte(cl), c.pszAttendu);
  }
}

TEST(RecurrenceAgenda, AStepThatCannotMoveFails) {
  STRecurrenceAgenda st = stRecurrence(9);
  CDateHeure cl = dh(u"20240101");
  EXPECT_FALSE(RECUR_bAvance(&st, &cl));  // no such kind
  st.nGenre = RECUR_ANNUELLE;
  // One year on would be the year 10000, which the step refuses.
  cl = dh(u"99990601");
  EXPECT_FALSE(RECUR_bAvance(&st, &cl));  // the calendar ends
  st.nGenre = RECUR_PERSONNALISEE;
  EXPECT_FALSE(RECUR_bAvance(&st, &cl));  // a custom kind without its rule
}

TEST(RecurrenceAgenda, ACustomRuleOfDaysKeepsTheTimeOfDayAndATimedRuleFindsTheNextMinute) {
  const STRegleRecurrence stMercredis = stRegle(MERCREDI);
  STRecurrenceAgenda st = stRecurrence(RECUR_PERSONNALISEE, &stMercredis);
  CDateHeure cl = dh(u"20240131103000");  // a Wednesday: the next one is a week on
  ASSERT_TRUE(RECUR_bAvance(&st, &cl));
  EXPECT_EQ(sTexte(cl), "2024-02-07 10:30:00.000");

  // Bit 9 of the hours and bit 0 of the minutes make 09:00. The start below is exactly that time,
  // so the step must reach the next day and not stand still.
  const STRegleRecurrence stNeufHeures = stRegle(0x7F, 1u << 9, 1);  // every day at 09:00
  st.pstRegle = &stNeufHeures;
  cl = dh(u"20240131090000");
  ASSERT_TRUE(RECUR_bAvance(&st, &cl));
  EXPECT_EQ(sTexte(cl), "2024-02-01 09:00:00.000");
}

TEST(RecurrenceAgenda, ARuleThatNeverMatchesStopsAtTheSearchBound) {
  STRegleRecurrence stJamais = stRegle(LUNDI);
  // With no month left no day can match, so the search has to give up by itself.
  stJamais.dwMois = 0;
  const STRecurrenceAgenda st = stRecurrence(RECUR_PERSONNALISEE, &stJamais);
  CDateHeure cl = dh(u"20240129");
  EXPECT_FALSE(RECUR_bAvance(&st, &cl));
  CDateHeure clSortie;
  EXPECT_FALSE(RECUR_bOccurrenceDans(&st, cl, cl, 1, &clSortie));
}

TEST(RecurrenceAgenda, TheOccurrenceOfACustomRuleIsTheStartWhenItMatchesElseTheNextOne) {
  const STRegleRecurrence stMercredis = stRegle(MERCREDI);
  const STRecurrenceAgenda st = stRecurrence(RECUR_PERSONNALISEE, &stMercredis);
  CDateHeure clSortie;
  const CDateHeure clMercredi = dh(u"20240131100000"), clLundi = dh(u"20240129100000");
  ASSERT_TRUE(RECUR_bOccurrenceDans(&st, clMercredi, clMercredi, 0, &clSortie));
  EXPECT_EQ(sTexte(clSortie), "2024-01-31 10:00:00.000");
  // January 29 is a Monday: the search moves on to Wednesday the 31st and keeps 10:00.
  ASSERT_TRUE(RECUR_bOccurrenceDans(&st, clLundi, clLundi, 0, &clSortie));
  EXPECT_EQ(sTexte(clSortie), "2024-01-31 10:00:00.000");
}

TEST(RecurrenceAgenda, TheEndOfTheRecordLimitsTheOccurrences) {
  STRecurrenceAgenda st = stRecurrence(RECUR_QUOTIDIENNE);
  const CDateHeure clDebut = dh(u"20240101"), clFin = dh(u"20240105");
  CDateHeure clSortie;
  st.nModeFin = RECUR_FIN_DATE;  // until a date that is not given
  EXPECT_FALSE(RECUR_bOccurrenceDans(&st, clDebut, clFin, 0, &clSortie));
  st.clJusquA = dh(u"20240104");
  // January 5 lies after the limit of the 4th. The date is still written to clSortie, so the
  // return value alone tells whether it counts.
  EXPECT_FALSE(RECUR_bOccurrenceDans(&st, clDebut, clFin, 0, &clSortie));
  EXPECT_EQ(sTexte(clSortie), "2024-01-05 00:00:00.000");
  st.clJusquA = dh(u"20240110");
  EXPECT_TRUE(RECUR_bOccurrenceDans(&st, clDebut, clFin, 0, &clSortie));

  st = stRecurrence(RECUR_QUOTIDIENNE);
  st.nNbOccurrences = 3;  // no mode: read as a number of occurrences
  // Occurrences are numbered from 0: with 3 of them, number 2 is the last and number 3 is refused.
  EXPECT_TRUE(RECUR_bOccurrenceDans(&st, clDebut, clFin, 2, &clSortie));
  EXPECT_FALSE(RECUR_bOccurrenceDans(&st, clDebut, clFin, 3, &clSortie));
  EXPECT_FALSE(RECUR_bOccurrenceDans(&st, clFin, clDebut, 0, &clSortie));  // a start after the end
  st.bActive = 0;
  EXPECT_FALSE(RECUR_bOccurrenceDans(&st, clDebut, clFin, 0, &clSortie));
  st.bActive = 1;
  EXPECT_FALSE(RECUR_bOccurrenceDans(&st, CDateHeure(), clFin, 0, &clSortie));
}

TEST(RecurrenceAgenda, AnOccurrenceBeforeAPeriodIsTheFirstOneReachedFromItsStart) {
  STRecurrenceAgenda st = stRecurrence(RECUR_HEBDOMADAIRE);
  const CDateHeure clDebut = dh(u"20240101");  // then 01-08, 01-15 ...
  struct Cas {
    const char16_t* pszDepuis;
    const char16_t* pszJusqua;
    bool bAttendu;
  };
  // The start of the period is included and its end is not. From 01-03 the first occurrence
  // reached is 01-08, which is inside when the period ends on 01-09 and outside when it ends on
  // 01-08.
  for (const Cas& c : {Cas{u"20240103", u"20240109", true}, Cas{u"20240103", u"20240108", false},
                       Cas{u"20240101", u"20240102", true}, Cas{u"20240109", u"20240115", false}}) {
    SCOPED_TRACE(std::string(c.pszDepuis, c.pszDepuis + 8));
    EXPECT_EQ(RECUR_bOccurrenceAvant(&st, clDebut, dh(c.pszDepuis), dh(c.pszJusqua)) != 0, c.bAttendu);
  }
  st.nModeFin = RECUR_FIN_OCCURRENCES;
  st.nNbOccurrences = 2;  // 01-01 and 01-08 only
  EXPECT_TRUE(RECUR_bOccurrenceAvant(&st, clDebut, dh(u"20240105"), dh(u"20240110")));
  // The first date reached from 01-10 would be 01-15, the third occurrence, and the count allows
  // two.
  EXPECT_FALSE(RECUR_bOccurrenceAvant(&st, clDebut, dh(u"20240110"), dh(u"20240120")));
  st.nModeFin = RECUR_FIN_DATE;
  st.clJusquA = dh(u"20240110");
  EXPECT_FALSE(RECUR_bOccurrenceAvant(&st, clDebut, dh(u"20240110"), dh(u"20240120")));
  EXPECT_FALSE(RECUR_bOccurrenceAvant(&st, clDebut, CDateHeure(), dh(u"20240120")));
}

TEST(RecurrenceAgenda, AnAppointmentRepeatedTooOftenBeforeThePeriodIsNotInIt) {
  const STRecurrenceAgenda st = stRecurrence(RECUR_QUOTIDIENNE);
  // 2000-01-01 + 100 000 days lies in 2273
  EXPECT_TRUE(RECUR_bOccurrenceAvant(&st, dh(u"20000101"), dh(u"22000101"), dh(u"22000102")));
  // The period in 2200 is 73,049 daily steps from the start, while this one needs 109,573 and
  // passes the limit of 100,000.
  EXPECT_FALSE(RECUR_bOccurrenceAvant(&st, dh(u"20000101"), dh(u"23000101"), dh(u"23000102")));
}

}  // namespace
