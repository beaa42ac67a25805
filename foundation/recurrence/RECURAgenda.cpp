/*
 * Steps an appointment's date through its recurrence and tells whether an occurrence falls at or
 * after a given moment. Both queries first settle the end mode, then call RECUR_bAvance repeatedly
 * and compare dates. Fixed periods move by calendar steps, while custom ones go through the
 * bit-mask search of RECUR_bProchaineDate. The loops depend on each successful step moving the
 * date forward.
 */
#include "foundation/recurrence/RECURAgenda.h"

#include "foundation/dates/CXTime.h"
#include "foundation/dates/DATE.h"

namespace {

constexpr int64_t MS_MINUTE = 60000;

// The end mode as the record means it: no mode reads as until a date when there is one, else as
// a number of occurrences when there is one. 0 when the mode cannot be honoured (until a date
// that is not given).
bool bModeFin(const STRecurrenceAgenda& st, uint32_t* pnMode) {
  uint32_t nMode = st.nModeFin;
  if (nMode == RECUR_FIN_AUCUNE) {
    // When the record gives both a date and a count without a mode, the date wins.
    if (st.clJusquA.bEstRenseigne())
      nMode = RECUR_FIN_DATE;
    else if (st.nNbOccurrences >= 1)
      nMode = RECUR_FIN_OCCURRENCES;
  }
  if (nMode == RECUR_FIN_DATE && !st.clJusquA.bEstRenseigne()) return false;
  *pnMode = nMode;
  return true;
}

bool bAvant(const CDateHeure& a, const CDateHeure& b) { return a.nCompare(b) < 0; }

}  // namespace

BOOL RECUR_bAvance(const STRecurrenceAgenda* pstRecurrence, CDateHeure* pclDate) {
  // The results of the date functions below are ignored; comparing with this copy is what detects
  // a step that failed.
  const CDateHeure clAvant(*pclDate);
  STDateHeureVM* pst = &pclDate->m_stDate;
  switch (pstRecurrence->nGenre) {
    case RECUR_QUOTIDIENNE: DATE_bAjouteJours(pst, 1); break;
    case RECUR_HEBDOMADAIRE: DATE_bAjouteJours(pst, 7); break;
    case RECUR_MENSUELLE: DATE_AjouteMois(pst, 1); break;
    case RECUR_ANNUELLE: DATE_bAjouteAnnees(pst, 1); break;
    case RECUR_PERSONNALISEE: return RECUR_bAvancePersonnalise(pstRecurrence, pclDate);
    default: return FALSE;
  }
  // a date that did not move (the last year of the calendar, an empty date) would make every
  // search that steps over it run for ever
  return bAvant(clAvant, *pclDate);
}

BOOL RECUR_bAvancePersonnalise(const STRecurrenceAgenda* pstRecurrence, CDateHeure* pclDate) {
  const STRegleRecurrence* pstRegle = pstRecurrence->pstRegle;
  if (pstRegle == nullptr) return FALSE;
  const bool bJours = pstRegle->bSansHeure();
  // The search accepts only midnight for a rule of days alone, so it must start at midnight, and
  // the time of day is saved here to be put back. With a local rule for Wednesdays, Monday 14:30
  // searches from Tuesday 00:00, finds Wednesday 00:00 and returns Wednesday 14:30.
  const uint32_t nHeureAvant = pclDate->m_stDate.nMillisecondes;
  CDateHeure clPas(*pclDate);
  // The search may return its own starting point, so the start is first moved by a day or a
  // minute; otherwise the same date would be found again.
  const BOOL bPas = bJours ? (clPas.SetMinuit(), DATE_bAjouteJours(&clPas.m_stDate, 1))
                           : DATE_bAjouteMillisecondes(&clPas.m_stDate, MS_MINUTE);
  if (!bPas) return FALSE;
  CXTime clDepuis, clTrouve;
  clDepuis.SetDepuisDateHeure(&clPas.m_stDate);
  struct tm stTrouve {};
  if (!RECUR_bProchaineDate(pstRegle, clDepuis.pGetTm(), &stTrouve)) return FALSE;
  clTrouve.SetTm(&stTrouve);
  clTrouve.VersDateHeure(&pclDate->m_stDate);
  // The search works on a struct tm, which holds nothing finer than seconds.
  pclDate->m_nNanosecondes = 0;
  if (bJours) pclDate->m_stDate.nMillisecondes = nHeureAvant;
  return TRUE;
}

BOOL RECUR_bOccurrenceDans(const STRecurrenceAgenda* pstRecurrence, const CDateHeure& clDebut,
                           const CDateHeure& clFin, int nIndice, CDateHeure* pclSortie) {
  if (!pstRecurrence->bActive || !clDebut.bEstRenseigne()) return FALSE;
  uint32_t nMode = 0;
  // From here on pclSortie is written even if the answer turns out to be FALSE.
  if (!bModeFin(*pstRecurrence, &nMode) || bAvant(clFin, clDebut)) return FALSE;
  const STRegleRecurrence* pstRegle = pstRecurrence->pstRegle;
  *pclSortie = clFin;
  const bool bRegleHoraire = pstRegle == nullptr || !pstRegle->bSansHeure();
  // A custom rule with hours searches directly from clFin. The others step from clDebut, which
  // keeps their period and time of day aligned with the first date.
  if (pstRecurrence->nGenre != RECUR_PERSONNALISEE || !bRegleHoraire) *pclSortie = clDebut;
  if (nIndice == 0 && pstRegle != nullptr) {
    CXTime clTemps;
    clTemps.SetDepuisDateHeure(&pclSortie->m_stDate);
    // For index 0 the starting date itself is the answer when it fits the rule, without any step.
    if (RECUR_bDateCorrespond(pstRegle, clTemps.pGetTm())) return TRUE;
  }
  do {
    // At least one step is made, even from clFin itself. Weekly from the 1st with clFin on the
    // 10th goes to the 8th, then the 15th, and stops there.
    if (!RECUR_bAvance(pstRecurrence, pclSortie)) return FALSE;
  } while (bAvant(*pclSortie, clFin));
  // nIndice counts from 0: index 4 is the fifth occurrence and passes with a count of 5. The
  // widening keeps the addition from overflowing.
  if (nMode == RECUR_FIN_OCCURRENCES) return static_cast<int64_t>(nIndice) + 1 <= pstRecurrence->nNbOccurrences;
  // The end date is inclusive: an occurrence exactly on it still counts.
  if (nMode == RECUR_FIN_DATE) return !bAvant(pstRecurrence->clJusquA, *pclSortie);
  return TRUE;
}

BOOL RECUR_bOccurrenceAvant(const STRecurrenceAgenda* pstRecurrence, const CDateHeure& clDebut,
                            const CDateHeure& clDepuis, const CDateHeure& clJusqua) {
  if (!pstRecurrence->bActive || !clDepuis.bEstRenseigne()) return FALSE;
  uint32_t nMode = 0;
  if (!bModeFin(*pstRecurrence, &nMode)) return FALSE;
  CDateHeure clCourant(clDebut);
  // clDebut is occurrence 1. With a daily count of 3 from the 1st and clDepuis on the 4th, the
  // third step makes it 4 and the answer is FALSE.
  uint32_t nOccurrences = 1;
  while (bAvant(clCourant, clDepuis)) {
    if (!RECUR_bAvance(pstRecurrence, &clCourant)) return FALSE;
    ++nOccurrences;
    if (nMode == RECUR_FIN_OCCURRENCES && nOccurrences > pstRecurrence->nNbOccurrences) return FALSE;
    // past this many the answer is no: stop counting
    if (nOccurrences > RECUR_MAX_OCCURRENCES) return FALSE;
  }
  // The window includes clDepuis and excludes clJusqua; only the first occurrence reached in it is
  // tested.
  if (!bAvant(clCourant, clJusqua)) return FALSE;
  return nMode != RECUR_FIN_DATE || !bAvant(pstRecurrence->clJusquA, clCourant);
}
