#include "foundation/recurrence/RECUR.h"

#include "foundation/dates/CXTime.h"

namespace {

constexpr int ANNEES_RECHERCHE = 100;

bool bBit(uint32_t dwMasque, int nBit) { return nBit >= 0 && nBit < 32 && (dwMasque >> nBit & 1u) != 0; }
bool bBit64(uint64_t nMasque, int nBit) { return nBit >= 0 && nBit < 64 && (nMasque >> nBit & 1u) != 0; }

void RemetHeure(struct tm* pstTemps) {
  pstTemps->tm_hour = 0;
  pstTemps->tm_min = 0;
}

int nJoursDuMois(const struct tm* pstTemps) { return CXTime::nJoursDansMois(pstTemps->tm_year + 1900, pstTemps->tm_mon + 1); }

// Moving a field forward starts the finer fields from their first value; the seconds of the
// start are never touched.
void DebutDuMois(struct tm* pstTemps) {
  pstTemps->tm_mday = 1;
  RemetHeure(pstTemps);
}

// The first day of the month after the working one.
void MoisSuivant(struct tm* pstTemps) {
  if (++pstTemps->tm_mon > 11) {
    pstTemps->tm_mon = 0;
    ++pstTemps->tm_year;
  }
  DebutDuMois(pstTemps);
}

}  // namespace

void RECUR_CalculeJourSemaine(struct tm* pstTemps) {
  const int nAnnee = pstTemps->tm_year + 1900;
  int64_t nJours = 0;
  for (int a = 2000; a < nAnnee; ++a) nJours += CXTime::bAnneeBissextile(a) ? 366 : 365;
  for (int a = nAnnee; a < 2000; ++a) nJours -= CXTime::bAnneeBissextile(a) ? 366 : 365;
  for (int m = 1; m <= pstTemps->tm_mon; ++m) nJours += CXTime::nJoursDansMois(nAnnee, m);
  nJours += pstTemps->tm_mday - 1;
  // 2000-01-01 was a Saturday
  pstTemps->tm_wday = static_cast<int>(((6 + nJours) % 7 + 7) % 7);
}

BOOL RECUR_bDateCorrespond(const STRegleRecurrence* pstRegle, const struct tm* pstTemps) {
  if (!bBit(pstRegle->dwMois, pstTemps->tm_mon)) return FALSE;
  struct tm stCopie = *pstTemps;
  RECUR_CalculeJourSemaine(&stCopie);
  const bool bJour = bBit(pstRegle->dwJoursMois, stCopie.tm_mday);
  const bool bSemaine = bBit(pstRegle->dwJoursSemaine, stCopie.tm_wday);
  if (pstRegle->bJourOu ? !(bJour || bSemaine) : !(bJour && bSemaine)) return FALSE;
  if (!pstRegle->bSansHeure() &&
      !(bBit(pstRegle->dwHeures, stCopie.tm_hour) && bBit64(pstRegle->nMinutes(), stCopie.tm_min)))
    return FALSE;
  return TRUE;
}

// Moves to the first allowed month from the working one, into later years when needed.
static bool RECUR_bChercheMois(const STRegleRecurrence* pstRegle, struct tm* pstTemps, int* pnAnnees) {
  for (;;) {
    for (int m = pstTemps->tm_mon; m < 12; ++m) {
      if (!bBit(pstRegle->dwMois, m)) continue;
      if (m != pstTemps->tm_mon) {
        pstTemps->tm_mon = m;
        DebutDuMois(pstTemps);
      }
      return true;
    }
    if (--*pnAnnees <= 0) return false;
    ++pstTemps->tm_year;
    pstTemps->tm_mon = 0;
    DebutDuMois(pstTemps);
  }
}

static void AvanceJour(struct tm* pstTemps, int nJour) {
  if (nJour == pstTemps->tm_mday) return;
  pstTemps->tm_mday = nJour;
  RemetHeure(pstTemps);
}

// Day allowed by both masks, from the working day to the end of the month.
static bool RECUR_bChercheJourEt(const STRegleRecurrence* pstRegle, struct tm* pstTemps, int nJoursMois) {
  for (int d = pstTemps->tm_mday; d <= nJoursMois; ++d) {
    struct tm stJour = *pstTemps;
    stJour.tm_mday = d;
    RECUR_CalculeJourSemaine(&stJour);
    if (bBit(pstRegle->dwJoursMois, d) && bBit(pstRegle->dwJoursSemaine, stJour.tm_wday)) {
      AvanceJour(pstTemps, d);
      return true;
    }
  }
  return false;
}

// Day allowed by either mask. The weekday is stepped along with the day and wraps from
// Saturday to Sunday (bit 0), so that rules allowing Sundays find them.
static bool RECUR_bChercheJourOu(const STRegleRecurrence* pstRegle, struct tm* pstTemps, int nJoursMois) {
  struct tm stJour = *pstTemps;
  RECUR_CalculeJourSemaine(&stJour);
  int nSemaine = stJour.tm_wday;
  for (int d = pstTemps->tm_mday; d <= nJoursMois; ++d, nSemaine = (nSemaine + 1) % 7) {
    if (bBit(pstRegle->dwJoursMois, d) || bBit(pstRegle->dwJoursSemaine, nSemaine)) {
      AvanceJour(pstTemps, d);
      return true;
    }
  }
  return false;
}

// The day after at midnight; past the end of the month, the first day of the next month.
static void RECUR_JourSuivant(struct tm* pstTemps) {
  if (pstTemps->tm_mday + 1 > nJoursDuMois(pstTemps)) {
    MoisSuivant(pstTemps);
    return;
  }
  ++pstTemps->tm_mday;
  RemetHeure(pstTemps);
}

// The first allowed hour of the working day from the working hour (midnight for a day rule).
static bool RECUR_bChercheHeure(const STRegleRecurrence* pstRegle, struct tm* pstTemps) {
  if (pstRegle->bSansHeure()) return pstTemps->tm_hour == 0 && pstTemps->tm_min == 0;
  for (int h = pstTemps->tm_hour; h < 24; ++h) {
    if (!bBit(pstRegle->dwHeures, h)) continue;
    if (h != pstTemps->tm_hour) {
      pstTemps->tm_hour = h;
      pstTemps->tm_min = 0;
    }
    return true;
  }
  return false;
}

static bool RECUR_bChercheMinute(const STRegleRecurrence* pstRegle, struct tm* pstTemps) {
  const uint64_t nMinutes = pstRegle->nMinutes();
  if (nMinutes == 0) return pstTemps->tm_min == 0;
  for (int m = pstTemps->tm_min; m < 60; ++m) {
    if (bBit64(nMinutes, m)) {
      pstTemps->tm_min = m;
      return true;
    }
  }
  return false;
}

// Hours and minutes of the working day; false when the day has none left (the working time
// has then moved to the next day).
static bool bChercheDansLeJour(const STRegleRecurrence* pstRegle, struct tm* pstTemps) {
  for (;;) {
    if (!RECUR_bChercheHeure(pstRegle, pstTemps)) {
      RECUR_JourSuivant(pstTemps);
      return false;
    }
    if (pstRegle->bSansHeure() || RECUR_bChercheMinute(pstRegle, pstTemps)) return true;
    ++pstTemps->tm_hour;
    pstTemps->tm_min = 0;
    if (pstTemps->tm_hour > 23) {
      RECUR_JourSuivant(pstTemps);
      return false;
    }
  }
}

BOOL RECUR_bProchaineDate(const STRegleRecurrence* pstRegle, const struct tm* pstDebut, struct tm* pstSortie) {
  CXTime clTravail;
  clTravail.SetTm(pstDebut);
  if (!pstRegle->bHeureLocale && clTravail.bUTCVersLocal(&clTravail) != 0) return FALSE;
  struct tm* pstTemps = clTravail.pGetTm();
  const int nAnneeDebut = pstTemps->tm_year;
  int nAnnees = ANNEES_RECHERCHE;

  for (;;) {
    if (!RECUR_bChercheMois(pstRegle, pstTemps, &nAnnees)) return FALSE;
    const int nMoisCherche = pstTemps->tm_mon;
    const int nAnneeCherchee = pstTemps->tm_year;
    // Days of this month, until a match or until the search leaves the month.
    while (pstTemps->tm_mon == nMoisCherche && pstTemps->tm_year == nAnneeCherchee) {
      const int nJoursMois = nJoursDuMois(pstTemps);
      const bool bJour = pstRegle->bJourOu ? RECUR_bChercheJourOu(pstRegle, pstTemps, nJoursMois)
                                           : RECUR_bChercheJourEt(pstRegle, pstTemps, nJoursMois);
      if (!bJour) {
        MoisSuivant(pstTemps);
        break;
      }
      if (bChercheDansLeJour(pstRegle, pstTemps)) {
        CXTime clResultat;
        clResultat.SetTm(pstTemps);
        if (!pstRegle->bHeureLocale) {
          clResultat.pGetTm()->tm_isdst = -1;
          if (clResultat.bLocalVersUTC(&clResultat) != 0) return FALSE;
        }
        *pstSortie = *clResultat.pGetTm();
        return TRUE;
      }
    }
    if (pstTemps->tm_year - nAnneeDebut > ANNEES_RECHERCHE) return FALSE;
  }
}
