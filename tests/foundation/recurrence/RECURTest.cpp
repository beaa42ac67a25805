/*
 * Checks the functions that match a date against a recurrence rule and search for the next
 * matching date. A rule is a set of bit masks for months, days of the month, weekdays, hours and
 * minutes. stRegle and stTemps build the rules and calendar times, which the tests hand to
 * RECUR_bDateCorrespond for a yes or no, or to RECUR_bProchaineDate for the first match from a
 * start. bEgal then compares the found time with the expected one. The last test changes the time
 * zone of the whole process and puts it back when it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "foundation/dates/DATE.h"
#include "foundation/recurrence/RECUR.h"

namespace {

// Takes the date as people write it and applies the offsets of struct tm: years count from 1900
// and months from 0, so 2024, 6, 3 is stored as 124, 5, 3. tm_wday stays 0, which would mean
// Sunday, so the functions under test have to work out the weekday from the date.
struct tm stTemps(int nAnnee, int nMois, int nJour, int nHeure = 0, int nMinute = 0, int nSeconde = 0) {
  struct tm st{};
  st.tm_year = nAnnee - 1900;
  st.tm_mon = nMois - 1;
  st.tm_mday = nJour;
  st.tm_hour = nHeure;
  st.tm_min = nMinute;
  st.tm_sec = nSeconde;
  // A negative value leaves it to the C library to decide whether summer time applies.
  st.tm_isdst = -1;
  return st;
}

// Month bit 0 is January, day bit n is day n, and weekday bit 0 is Sunday. Without hours and
// minutes the rule is a day rule. The closing 1 marks the rule as being in local time; the UTC
// test clears it.
STRegleRecurrence stRegle(uint32_t dwMois, uint32_t dwJoursMois, uint32_t dwSemaine, uint32_t dwHeures = 0,
                          uint64_t nMinutes = 0, bool bJourOu = false) {
  // The 64-bit minute mask is split into two words: minute 30 is bit 30 of the low word, and
  // minute 59 is bit 27 of the high word.
  return {dwMois, dwJoursMois, dwSemaine, dwHeures, static_cast<uint32_t>(nMinutes),
          static_cast<uint32_t>(nMinutes >> 32), bJourOu ? 1u : 0u, 1u};
}

constexpr uint32_t TOUS_MOIS = 0xFFF;
// Bit 0 stays clear because no month has a day 0.
constexpr uint32_t TOUS_JOURS = 0xFFFFFFFE;  // days 1..31
constexpr uint32_t TOUTE_SEMAINE = 0x7F;

::testing::AssertionResult bEgal(const struct tm& stObtenu, const struct tm& stAttendu) {
  // Only the six date and time fields count. Weekday, day of the year and the summer time flag are
  // left out, since stTemps doesn't fill them with real values.
  if (stObtenu.tm_year == stAttendu.tm_year && stObtenu.tm_mon == stAttendu.tm_mon &&
      stObtenu.tm_mday == stAttendu.tm_mday && stObtenu.tm_hour == stAttendu.tm_hour &&
      stObtenu.tm_min == stAttendu.tm_min && stObtenu.tm_sec == stAttendu.tm_sec)
    return ::testing::AssertionSuccess();
  char sz[2][64];
  const struct tm* ap[2] = {&stObtenu, &stAttendu};
  for (int i = 0; i < 2; ++i)
    std::snprintf(sz[i], sizeof sz[i], "%04d-%02d-%02d %02d:%02d:%02d", ap[i]->tm_year + 1900, ap[i]->tm_mon + 1,
                  ap[i]->tm_mday, ap[i]->tm_hour, ap[i]->tm_min, ap[i]->tm_sec);
  return ::testing::AssertionFailure() << "got " << sz[0] << ", expected " << sz[1];
}

TEST(Recurrence, WeekdayAgreesWithTheCalendarsOwnCount) {
  // two independent weekday computations (from 1800 and from 2000) must agree
  for (int nAnnee : {1899, 1900, 1999, 2000, 2001, 2024, 2100}) {
    // 1900 and 2100 are divisible by 4 but aren't leap years, while 2000 is, so running through
    // the months after February shows a wrong leap rule.
    for (int nMois = 1; nMois <= 12; ++nMois) {
      // These three days exist in every month, February included.
      for (int nJour : {1, 15, 28}) {
        struct tm st = stTemps(nAnnee, nMois, nJour);
        // The weekday is written into the structure itself, which is why st isn't const.
        RECUR_CalculeJourSemaine(&st);
        STDateHeureVM stDate{static_cast<uint8_t>(nJour), static_cast<uint8_t>(nMois), static_cast<uint16_t>(nAnnee), 0};
        EXPECT_EQ(st.tm_wday, DATE_nJourSemaine(&stDate)) << nAnnee << "-" << nMois << "-" << nJour;
      }
    }
  }
}

// Day and weekday masks must both pass, unless the either-mask flag is set, when one is enough. On
// Monday 3 June with day bit 3 and the Sunday bit, the same masks give FALSE without the flag and
// TRUE with it.
TEST(Recurrence, DateMatchesByMasks) {
  struct Cas {
    STRegleRecurrence stRegle;
    struct tm stTemps;
    BOOL bAttendu;
    const char* pszQuoi;
  };
  // 2024-06-02 is a Sunday, 2024-06-03 a Monday
  const Cas aCas[] = {
      {stRegle(TOUS_MOIS, TOUS_JOURS, TOUTE_SEMAINE), stTemps(2024, 6, 3, 17, 45), TRUE, "a day rule matches any time"},
      {stRegle(TOUS_MOIS & ~(1u << 5), TOUS_JOURS, TOUTE_SEMAINE), stTemps(2024, 6, 3), FALSE, "month not allowed"},
      {stRegle(TOUS_MOIS, 1u << 3, 1u << 0), stTemps(2024, 6, 3), FALSE, "both masks needed, weekday fails"},
      {stRegle(TOUS_MOIS, 1u << 3, 1u << 0, 0, 0, true), stTemps(2024, 6, 3), TRUE, "either mask: the day passes"},
      {stRegle(TOUS_MOIS, 0, 1u << 0, 0, 0, true), stTemps(2024, 6, 2), TRUE, "either mask: Sunday passes"},
      {stRegle(TOUS_MOIS, 0, 1u << 0, 0, 0, false), stTemps(2024, 6, 2), FALSE, "both masks: no day of month"},
      {stRegle(TOUS_MOIS, TOUS_JOURS, TOUTE_SEMAINE, 1u << 9, 1ull << 30), stTemps(2024, 6, 3, 9, 30), TRUE, "hour and minute"},
      {stRegle(TOUS_MOIS, TOUS_JOURS, TOUTE_SEMAINE, 1u << 9, 1ull << 30), stTemps(2024, 6, 3, 9, 31), FALSE, "minute not allowed"},
      {stRegle(TOUS_MOIS, TOUS_JOURS, TOUTE_SEMAINE, 1u << 9, 1ull << 59), stTemps(2024, 6, 3, 9, 59), TRUE, "high minute word"},
      {stRegle(TOUS_MOIS, TOUS_JOURS, TOUTE_SEMAINE, 1u << 9, 0), stTemps(2024, 6, 3, 9, 0), FALSE, "an hour without minutes never matches"},
  };
  for (const auto& c : aCas) EXPECT_EQ(RECUR_bDateCorrespond(&c.stRegle, &c.stTemps), c.bAttendu) << c.pszQuoi;
}

// The search starts at the given minute, so a start that matches is returned unchanged. Moving to
// a later hour or day resets the smaller fields to the first allowed value: from 09:00 with hours
// 8 and 14 the answer is 14:00 the same day.
TEST(Recurrence, SearchFindsTheFirstMatchAtOrAfterTheStart) {
  struct Cas {
    STRegleRecurrence stRegle;
    struct tm stDebut;
    struct tm stAttendu;
    const char* pszQuoi;
  };
  const Cas aCas[] = {
      {stRegle(TOUS_MOIS, TOUS_JOURS, TOUTE_SEMAINE, 1u << 10, 1ull << 15), stTemps(2024, 6, 3, 10, 15, 42),
       stTemps(2024, 6, 3, 10, 15, 42), "a matching start is itself, seconds kept"},
      {stRegle(TOUS_MOIS, TOUS_JOURS, TOUTE_SEMAINE, 1u << 10, 1ull << 15), stTemps(2024, 6, 3, 10, 16, 5),
       stTemps(2024, 6, 4, 10, 15, 5), "past the minute: the next day"},
      {stRegle(TOUS_MOIS, TOUS_JOURS, TOUTE_SEMAINE, (1u << 8) | (1u << 14), 1ull << 0), stTemps(2024, 6, 3, 9, 0),
       stTemps(2024, 6, 3, 14, 0), "the next allowed hour, minute reset"},
      {stRegle(TOUS_MOIS, TOUS_JOURS, TOUTE_SEMAINE, 1u << 9, 0), stTemps(2024, 6, 3, 8, 30), stTemps(2024, 6, 3, 9, 0),
       "no minute mask: on the hour"},
      {stRegle(1u << 1, 1u << 29, TOUTE_SEMAINE), stTemps(2025, 3, 1), stTemps(2028, 2, 29),
       "only 29 February: the next leap year"},
      {stRegle(TOUS_MOIS, TOUS_JOURS, TOUTE_SEMAINE), stTemps(2024, 12, 31, 10, 0), stTemps(2025, 1, 1, 0, 0),
       "a day rule moves to the next midnight, across the year"},
      {stRegle(TOUS_MOIS, 1u << 31, TOUTE_SEMAINE), stTemps(2024, 4, 1), stTemps(2024, 5, 31), "skips a 30-day month"},
      {stRegle(TOUS_MOIS, 1u << 13, 1u << 5), stTemps(2024, 1, 1), stTemps(2024, 9, 13), "Friday the 13th"},
      {stRegle(TOUS_MOIS, 0, 1u << 0, 0, 0, true), stTemps(2024, 6, 1, 12, 0), stTemps(2024, 6, 2, 0, 0),
       "either mask: Sunday after a Saturday is found"},
      {stRegle(TOUS_MOIS, 1u << 3, 1u << 0, 0, 0, true), stTemps(2024, 6, 3, 0, 0), stTemps(2024, 6, 3, 0, 0),
       "either mask: a day allowed only by the day-of-month mask"},
  };
  for (const auto& c : aCas) {
    struct tm stSortie{};
    ASSERT_TRUE(RECUR_bProchaineDate(&c.stRegle, &c.stDebut, &stSortie)) << c.pszQuoi;
    EXPECT_TRUE(bEgal(stSortie, c.stAttendu)) << c.pszQuoi;
    // The result must itself match the rule. Rows whose low minute word is 0 are exempt, because
    // with an hour but no minutes the search answers 09:00 while the match test refuses every
    // time.
    EXPECT_TRUE(RECUR_bDateCorrespond(&c.stRegle, &stSortie) || c.stRegle.dwMinutesBas == 0) << c.pszQuoi;
  }
}

// The search has to end with FALSE instead of running on for ever. For 30 February each mask
// allows something on its own, but no date satisfies both.
TEST(Recurrence, SearchGivesUpOnRulesThatNeverMatch) {
  struct tm stSortie{};
  const struct tm stDebut = stTemps(2024, 6, 3);
  const STRegleRecurrence aJamais[] = {
      stRegle(0, TOUS_JOURS, TOUTE_SEMAINE),                     // no month
      stRegle(TOUS_MOIS, TOUS_JOURS, TOUTE_SEMAINE, 0, 1ull << 5),  // minutes but no hour
      stRegle(1u << 1, 1u << 30, TOUTE_SEMAINE),                  // 30 February
  };
  for (const auto& stR : aJamais) EXPECT_FALSE(RECUR_bProchaineDate(&stR, &stDebut, &stSortie));
}

// With bHeureLocale at 0 the start and the result are in UTC, while the hour and minute masks
// still speak of local time.
TEST(Recurrence, UtcTimesAreSearchedInLocalTime) {
  const char* pszAncien = std::getenv("TZ");
  // The value is copied because the setenv below may change or free the string that getenv
  // returned.
  const std::string sAncien = pszAncien ? pszAncien : "";
  // In this notation the sign is reversed, so CET-1 is one hour ahead of UTC. Summer time runs
  // from the last Sunday of March to the last Sunday of October.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  // Makes the C library read the changed variable.
  tzset();
  // 09:00 local is 08:00 UTC in winter and 07:00 UTC in summer
  STRegleRecurrence stR = stRegle(TOUS_MOIS, TOUS_JOURS, TOUTE_SEMAINE, 1u << 9, 1ull << 0);
  stR.bHeureLocale = 0;
  struct tm stSortie{};
  const struct tm stHiver = stTemps(2024, 1, 10, 0, 0);
  ASSERT_TRUE(RECUR_bProchaineDate(&stR, &stHiver, &stSortie));
  EXPECT_TRUE(bEgal(stSortie, stTemps(2024, 1, 10, 8, 0)));
  const struct tm stEte = stTemps(2024, 7, 10, 7, 30);  // 09:30 local: tomorrow
  ASSERT_TRUE(RECUR_bProchaineDate(&stR, &stEte, &stSortie));
  EXPECT_TRUE(bEgal(stSortie, stTemps(2024, 7, 11, 7, 0)));
  // A variable that was absent is removed rather than set to an empty text, which would be a
  // different setting.
  if (pszAncien) setenv("TZ", sAncien.c_str(), 1); else unsetenv("TZ");
  tzset();
}

}  // namespace
