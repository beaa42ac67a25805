// Repetition of an appointment: its recurrence record, the step from one occurrence to the next
// and the search for an occurrence within limits or before a period.
#pragma once
#include <cstdint>

#include "foundation/dates/CDateHeure.h"
#include "foundation/recurrence/RECUR.h"

enum eRECURRENCE : uint32_t {
  RECUR_QUOTIDIENNE = 0,
  RECUR_HEBDOMADAIRE = 1,
  RECUR_MENSUELLE = 2,
  RECUR_ANNUELLE = 3,
  RECUR_PERSONNALISEE = 4,  // by the custom rule
};

enum eFINRECURRENCE : uint32_t {
  RECUR_FIN_AUCUNE = 0,       // taken as 2 with an until date, 1 with a number of occurrences
  RECUR_FIN_OCCURRENCES = 1,  // after a number of occurrences
  RECUR_FIN_DATE = 2,         // until a date
};

// The most occurrences counted before a period; an appointment repeated more often is not in it.
inline constexpr uint32_t RECUR_MAX_OCCURRENCES = 100000;

struct STRecurrenceAgenda {
  uint32_t bActive;
  uint32_t nGenre;    // eRECURRENCE
  uint32_t nModeFin;  // eFINRECURRENCE
  CDateHeure clJusquA;
  uint32_t nNbOccurrences;
  const STRegleRecurrence* pstRegle;  // the custom rule (kind 4), not owned
};

// Moves the date to the next occurrence: a day, seven days, a month, a year, or by the custom
// rule. 0 for another kind, or when the date cannot move forward (the end of the calendar).
BOOL RECUR_bAvance(const STRecurrenceAgenda* pstRecurrence, CDateHeure* pclDate);
// The step of the custom rule: from the next day (a rule of days) or the next minute, the next
// time the rule allows; a rule of days keeps the time of day of the date. 0 when nothing matches.
BOOL RECUR_bAvancePersonnalise(const STRecurrenceAgenda* pstRecurrence, CDateHeure* pclDate);
// The occurrence of rank nIndice reached from the start by stepping until the end, into *pclSortie;
// whether it is still within the record's end (its count or its until date).
BOOL RECUR_bOccurrenceDans(const STRecurrenceAgenda* pstRecurrence, const CDateHeure& clDebut,
                           const CDateHeure& clFin, int nIndice, CDateHeure* pclSortie);
// Whether the first occurrence at or after clDepuis, reached from the start, lies before clJusqua
// and within the record's end.
BOOL RECUR_bOccurrenceAvant(const STRecurrenceAgenda* pstRecurrence, const CDateHeure& clDebut,
                            const CDateHeure& clDepuis, const CDateHeure& clJusqua);
