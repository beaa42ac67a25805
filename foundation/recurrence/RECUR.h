// Recurrence rules of repeated appointments: sets of allowed months, days of the month,
// weekdays, hours and minutes as bit masks, tested against and searched over broken-down times.
#pragma once
#include <cstdint>
#include <ctime>

#include "platform/win/WinTypes.h"

struct STRegleRecurrence {
  uint32_t dwMois;           // bit m: month m allowed (tm_mon, 0 January)
  uint32_t dwJoursMois;      // bit d: day d allowed (tm_mday, 1..31)
  uint32_t dwJoursSemaine;   // bit w: weekday w allowed (tm_wday, 0 Sunday)
  uint32_t dwHeures;         // bit h: hour h allowed (0..23)
  uint32_t dwMinutesBas;     // minutes 0..31
  uint32_t dwMinutesHaut;    // minutes 32..59
  uint32_t bJourOu;          // 0: a day must pass both day masks; otherwise either of them
  uint32_t bHeureLocale;     // 0: the times searched are UTC; otherwise local times

  uint64_t nMinutes() const { return static_cast<uint64_t>(dwMinutesHaut) << 32 | dwMinutesBas; }
  // No hour and no minute mask: the rule speaks of days only.
  bool bSansHeure() const { return dwHeures == 0 && dwMinutesBas == 0 && dwMinutesHaut == 0; }
};
static_assert(sizeof(STRegleRecurrence) == 32, "the rule record is eight 32-bit words");

// Sets tm_wday from tm_year, tm_mon and tm_mday (Gregorian, counted from 2000-01-01).
void RECUR_CalculeJourSemaine(struct tm* pstTemps);

// Whether the time matches the rule; a rule without hours and minutes matches any time of a
// matching day.
BOOL RECUR_bDateCorrespond(const STRegleRecurrence* pstRegle, const struct tm* pstTemps);

// The first matching minute at or after the start, searching at most 100 years ahead. The
// seconds of the start are kept. Start and result are UTC unless the rule says local time.
BOOL RECUR_bProchaineDate(const STRegleRecurrence* pstRegle, const struct tm* pstDebut, struct tm* pstSortie);
