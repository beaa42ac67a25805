/*
 * Does calendar and time-of-day work on the host record, which holds year, month, day and the
 * milliseconds of the day. Date arithmetic turns a date into a continuous day number, computes on
 * it and converts back; a move in milliseconds splits into days and a time first. Dates are Julian
 * up to 1582-10-04 and Gregorian from 1582-10-15. Texts are bare digits, "AAAAMMJJ" followed by
 * hours, minutes, seconds and milliseconds. Validity is checked at conversion, so a record may
 * hold an empty or partial date in between.
 */
#include "foundation/dates/DATE.h"

#include <climits>
#include <string>

#include "foundation/strings/CTString.h"


namespace {

constexpr int DECALAGE_GREGORIEN = 657071;  // 1800-01-01 is day 1
// Julian dates: chosen so that 1582-10-04 is the day before 1582-10-15
constexpr int DECALAGE_JULIEN = 657073;
// 1581 * 365 + 395 + 273 + 15 = 577 748, then - 15 + 3 - 657 071 gives -79 335. The Julian count
// of 1582-10-04 is 577 737 - 657 073 = -79 336, just before it.
constexpr int NUMERO_DEBUT_GREGORIEN = -79335;  // 1582-10-15
constexpr int NUMERO_MIN = 1 - DECALAGE_JULIEN;  // 0001-01-01

constexpr uint8_t gabJoursMois[2][12] = {
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

// Rounds down instead of toward zero: -1 / 4 gives -1. Years of 0 and below need this for their
// leap days to be counted correctly.
int nDivEntiere(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int nModPositif(int64_t a, int b) {
  const int r = static_cast<int>(a % b);
  // The remainder of a negative number is negative in C++, so -1 modulo 7 is brought back to 6.
  return r < 0 ? r + b : r;
}

bool bEstJulien(int nJour, int nMois, int nAnnee) {
  if (nAnnee != 1582) return nAnnee < 1582;
  // The dropped days, 5 to 14 October 1582, fall on the Julian side: the 5th gets the same day
  // number as the 15th.
  return nMois < 10 || (nMois == 10 && nJour < 15);
}

// nMois must be in 1..12, as it bounds the walk through the table.
int nJoursAvantMois(int nMois, int nAnnee) {
  const uint8_t* pMois = gabJoursMois[DATE_bAnneeBissextile(nAnnee) ? 1 : 0];
  int n = 0;
  for (int i = 0; i < nMois - 1; ++i) n += pMois[i];
  return n;
}

// Day number of a date known to have a valid month and day.
int nNumero(int nJour, int nMois, int nAnnee) {
  const int a = nAnnee - 1;
  // Days of the full years before, a leap day every four years, then the days of the year itself.
  // For 2000-03-01: 729 635 + 499 + 60 + 1 = 730 195; the century terms - 19 + 4 and the offset
  // then give 73 109.
  const int nBase = a * 365 + nDivEntiere(a, 4) + nJoursAvantMois(nMois, nAnnee) + nJour;
  if (bEstJulien(nJour, nMois, nAnnee)) return nBase - DECALAGE_JULIEN;
  return nBase - nDivEntiere(a, 100) + nDivEntiere(a, 400) - DECALAGE_GREGORIEN;
}

// Day number of January 1 of a year in the calendar that counts the given day number.
int nPremierJanvier(int nAnnee, bool bGregorien) {
  // The calendar is a parameter because 1582 belongs to both: a day after the change must be
  // counted from a January 1 in Gregorian numbering, though that January itself was Julian.
  const int a = nAnnee - 1;
  const int nBase = a * 365 + nDivEntiere(a, 4) + 1;
  if (!bGregorien) return nBase - DECALAGE_JULIEN;
  return nBase - nDivEntiere(a, 100) + nDivEntiere(a, 400) - DECALAGE_GREGORIEN;
}

// The year is not checked here; callers set their own limits.
bool bDateValide(int nJour, int nMois, int nAnnee) {
  return nMois >= 1 && nMois <= 12 && nJour >= 1 && nJour <= DATE_nJoursDansMois(nMois, nAnnee);
}

bool bNumeroRecord(const STDateHeureVM* pstDate, int* pnNumero) {
  return DATE_bNumeroJour(pstDate->nJour, pstDate->nMois, pstDate->nAnnee, pnNumero) != 0;
}

// Clamps the day to the month's length once year and month are usable.
void BorneJour(STDateHeureVM* pstDate) {
  // A record still being filled, with year or month at 0, keeps its day as it is.
  if (pstDate->nAnnee < 1 || pstDate->nAnnee > 9999 || pstDate->nMois < 1 || pstDate->nMois > 12) return;
  const int nMax = DATE_nJoursDansMois(pstDate->nMois, pstDate->nAnnee);
  if (pstDate->nJour > nMax) pstDate->nJour = static_cast<uint8_t>(nMax);
}

// Fills from the right with leading zeros and no terminator: 7 on three digits is "007". Digits
// that do not fit are lost on the left.
void EcritChiffres(WCHAR* pszSortie, uint32_t nValeur, int nChiffres) {
  for (int i = nChiffres - 1; i >= 0; --i) {
    pszSortie[i] = static_cast<WCHAR>(u'0' + nValeur % 10);
    nValeur /= 10;
  }
}

bool bEstChiffre(WCHAR c) { return c >= u'0' && c <= u'9'; }

// The parts of the milliseconds of the day: hour, minute, second, millisecond.
struct STPartiesHeure {
  uint32_t h, m, s, ms;
};
// 52 205 250 splits into 14, 30, 5 and 250; nRecompose is the inverse. The hour is not reduced to
// a day.
STPartiesHeure stDecoupe(uint32_t nMs) {
  return {nMs / 3600000, nMs / 60000 % 60, nMs / 1000 % 60, nMs % 1000};
}
uint32_t nRecompose(const STPartiesHeure& st) { return st.h * 3600000 + st.m * 60000 + st.s * 1000 + st.ms; }

// The member pointer selects the part to replace. A value out of range leaves the record
// unchanged.
BOOL bSetPartieHeure(STDateHeureVM* pstDate, int nValeur, int nMax, uint32_t STPartiesHeure::*pPartie) {
  if (nValeur < 0 || nValeur > nMax) return FALSE;
  STPartiesHeure st = stDecoupe(pstDate->nMillisecondes);
  st.*pPartie = static_cast<uint32_t>(nValeur);
  pstDate->nMillisecondes = nRecompose(st);
  return TRUE;
}

BOOL bSetPartieDate(STDateHeureVM* pstDate, int nValeur, int nMin, int nMax, void (*pfnStocke)(STDateHeureVM*, int)) {
  // The value is stored before it is tested: after FALSE the record holds it, cut to the field's
  // width.
  pfnStocke(pstDate, nValeur);
  if (nValeur < nMin || nValeur > nMax) return FALSE;
  // Clamping waits until all three parts are set. Changing 2024-01-31 to month 2 therefore gives
  // 29 February.
  if (pstDate->nJour != 0 && pstDate->nMois != 0 && pstDate->nAnnee != 0) BorneJour(pstDate);
  return TRUE;
}

// Takes 64 bits so that the difference of two unsigned 32-bit values keeps its sign.
int nSigne(int64_t n) { return n < 0 ? -1 : (n > 0 ? 1 : 0); }

int nLongueur(const WCHAR* psz) { return psz ? static_cast<int>(std::char_traits<WCHAR>::length(psz)) : 0; }

}  // namespace

// --- record and texts -----------------------------------------------------------------------------

void DATE_RAZ(STDateHeureVM* pstDate) { *pstDate = STDateHeureVM{}; }

void DATE_SetMaintenantUTC(STDateHeureVM* pstDate) {
  SYSTEMTIME stMaintenant;
  GetSystemTime(&stMaintenant);
  DATE_SetDepuisSystemTime(pstDate, &stMaintenant);
}

// The day is written last, so clamping the old day in the first two steps has no lasting effect. A
// time part out of range is refused by its setter, and the record keeps its previous part.
void DATE_SetDepuisSystemTime(STDateHeureVM* pstDate, const SYSTEMTIME* pstSysteme) {
  pstDate->nAnnee = pstSysteme->wYear;
  BorneJour(pstDate);
  pstDate->nMois = static_cast<uint8_t>(pstSysteme->wMonth);
  BorneJour(pstDate);
  pstDate->nJour = static_cast<uint8_t>(pstSysteme->wDay);
  BorneJour(pstDate);
  DATE_bSetHeure(pstDate, pstSysteme->wHour);
  DATE_bSetMinute(pstDate, pstSysteme->wMinute);
  DATE_bSetSeconde(pstDate, pstSysteme->wSecond);
  DATE_bSetMilliseconde(pstDate, pstSysteme->wMilliseconds);
}

void DATE_EcritChiffresDate(const STDateHeureVM* pstDate, WCHAR* pszSortie, int nChiffres) {
  // Formatted in full locally and then cut, so the caller's buffer needs room just for nChiffres
  // units. No terminator is written.
  WCHAR sz[8];
  EcritChiffres(sz, pstDate->nAnnee, 4);
  EcritChiffres(sz + 4, pstDate->nMois, 2);
  EcritChiffres(sz + 6, pstDate->nJour, 2);
  for (int i = 0; i < nChiffres && i < 8; ++i) pszSortie[i] = sz[i];
}

void DATE_EcritChiffresHeure(const STDateHeureVM* pstDate, WCHAR* pszSortie, int nChiffres) {
  const STPartiesHeure st = stDecoupe(pstDate->nMillisecondes);
  WCHAR sz[9];
  EcritChiffres(sz, st.h, 2);
  EcritChiffres(sz + 2, st.m, 2);
  EcritChiffres(sz + 4, st.s, 2);
  EcritChiffres(sz + 6, st.ms, 3);
  for (int i = 0; i < nChiffres && i < 9; ++i) pszSortie[i] = sz[i];
}

int DATE_nVersTexte(const STDateHeureVM* pstDate, WCHAR* pszSortie, int nChiffres) {
  if (nChiffres < 0) nChiffres = 0;
  // The first eight units go to the date and up to nine to the time: 12 gives "AAAAMMJJHHMM". The
  // buffer needs one more unit for the terminator.
  const int nDate = nChiffres < 8 ? nChiffres : 8;
  const int nHeure = nChiffres > 8 ? (nChiffres - 8 < 9 ? nChiffres - 8 : 9) : 0;
  DATE_EcritChiffresDate(pstDate, pszSortie, nDate);
  DATE_EcritChiffresHeure(pstDate, pszSortie + nDate, nHeure);
  pszSortie[nDate + nHeure] = 0;
  return 0;
}

void DATE_VersTexte(const STDateHeureVM* pstDate, WCHAR* pszSortie, int nChiffres) {
  DATE_nVersTexte(pstDate, pszSortie, nChiffres);
}

void DATE_VersCTString(const STDateHeureVM* pstDate, CTString* pclSortie) {
  WCHAR sz[DATE_TAILLE_TEXTE_COMPLET + 1];
  DATE_nVersTexte(pstDate, sz, DATE_TAILLE_TEXTE_COMPLET);
  pclSortie->Set(sz);
}

int DATE_nDateEnTexte(const STDateHeureVM* pstDate, WCHAR* pszSortie, int nChiffres) {
  // A count outside 0..8 is clamped, and the terminator goes right after the last digit kept.
  nChiffres = nChiffres < 0 ? 0 : (nChiffres > 8 ? 8 : nChiffres);
  DATE_EcritChiffresDate(pstDate, pszSortie, nChiffres);
  pszSortie[nChiffres] = 0;
  return 0;
}

int DATE_nHeureEnTexte(const STDateHeureVM* pstDate, WCHAR* pszSortie, int nChiffres) {
  nChiffres = nChiffres < 0 ? 0 : (nChiffres > 9 ? 9 : nChiffres);
  DATE_EcritChiffresHeure(pstDate, pszSortie, nChiffres);
  pszSortie[nChiffres] = 0;
  return 0;
}

int DATE_nWtoi(const WCHAR* pszTexte) {
  if (pszTexte == nullptr) return 0;
  const WCHAR* p = pszTexte;
  while (*p == u' ' || (*p >= u'\t' && *p <= u'\r')) ++p;
  bool bNegatif = false;
  if (*p == u'-' || *p == u'+') bNegatif = (*p++ == u'-');
  int64_t n = 0;
  for (; bEstChiffre(*p); ++p) {
    n = n * 10 + (*p - u'0');
    if (n > static_cast<int64_t>(INT_MAX) + 1) n = static_cast<int64_t>(INT_MAX) + 1;  // saturate as the run time does
  }
  // The saturated value 2 147 483 648 is exactly INT_MIN once negated; without a minus sign the
  // next test brings it down to INT_MAX.
  if (bNegatif) n = -n;
  if (n > INT_MAX) return INT_MAX;
  return static_cast<int>(n);
}

int DATE_nLitNombre(const WCHAR* pszTexte, int nDebut, int nCompte, BOOL bEchelle) {
  if (pszTexte == nullptr || nDebut < 0 || nCompte <= 0) return 0;
  const int nTexte = nLongueur(pszTexte);
  const int nPresents = nTexte - nDebut;
  if (nPresents >= nCompte) {
    // Copying the slice stops the reading after nCompte units; otherwise the digits of the next
    // field would be joined on.
    const std::u16string sTranche(pszTexte + nDebut, static_cast<size_t>(nCompte));
    return DATE_nWtoi(sTranche.c_str());
  }
  // A field cut short by the end of the text counts as 0 unless scaling is asked for.
  if (nPresents <= 0 || !bEchelle) return 0;
  int n = DATE_nWtoi(pszTexte + nDebut);
  // Each missing unit multiplies by 10, so "5" read on three units is 500, as suits decimals of a
  // second.
  for (int i = nPresents; i < nCompte; ++i) n *= 10;
  return n;
}

// --- calendar -----------------------------------------------------------------------------------

BOOL DATE_bAnneeBissextile(int nAnnee) {
  // The Julian rule has no century exception, so 1500 is a leap year. 1582 itself is not one under
  // either rule.
  if (nAnnee <= 1582) return nAnnee % 4 == 0;
  return (nAnnee % 4 == 0 && nAnnee % 100 != 0) || nAnnee % 400 == 0;
}

int DATE_nJoursDansMois(int nMois, int nAnnee) {
  // The length 0 makes day checks fail for a month that does not exist.
  if (nMois < 1 || nMois > 12) return 0;
  return gabJoursMois[DATE_bAnneeBissextile(nAnnee) ? 1 : 0][nMois - 1];
}

BOOL DATE_bVersNumeroJour(int nJour, int nMois, int nAnnee, int* pnNumero, BOOL bControleAnnee) {
  if (!bDateValide(nJour, nMois, nAnnee)) return FALSE;
  // Without the year check, years of 0 and below are accepted too. On failure the output is not
  // written, unlike in DATE_bNumeroJour, which sets it to 0 first.
  if (bControleAnnee && (nAnnee < 1 || nAnnee > 9999)) return FALSE;
  // years far outside the record's range would overflow the count
  if (nAnnee < -5000000 || nAnnee > 5000000) return FALSE;
  *pnNumero = nNumero(nJour, nMois, nAnnee);
  return TRUE;
}

BOOL DATE_bNumeroJour(int nJour, int nMois, int nAnnee, int* pnNumero) {
  *pnNumero = 0;
  if (nAnnee < 1 || nAnnee > 5000000 || !bDateValide(nJour, nMois, nAnnee)) return FALSE;
  *pnNumero = nNumero(nJour, nMois, nAnnee);
  return TRUE;
}

// Gives 0 for an invalid date, which is also the real number of 1799-12-31; callers that must tell
// them apart use DATE_bNumeroJour.
int DATE_nNumeroJourControle(int nJour, int nMois, int nAnnee) {
  int n = 0;
  DATE_bNumeroJour(nJour, nMois, nAnnee, &n);
  return n;
}

BOOL DATE_bNumeroJourVersDate(int nNumero, int* pnJour, int* pnMois, int* pnAnnee) {
  // Numbers outside years 1 to 9999 are refused and the three outputs stay unwritten.
  if (nNumero > DATE_NUMERO_MAX || nNumero < NUMERO_MIN) return FALSE;
  const bool bGregorien = nNumero >= NUMERO_DEBUT_GREGORIEN;
  // A first estimate from the mean Gregorian year; the two loops below then move it to the year
  // whose January 1 is the last one not after the number.
  int nAnnee = static_cast<int>((nNumero + DECALAGE_GREGORIEN) / 365.2425) + 1;
  while (nAnnee > 1 && nPremierJanvier(nAnnee, bGregorien) > nNumero) --nAnnee;
  while (nAnnee < 9999 && nPremierJanvier(nAnnee + 1, bGregorien) <= nNumero) ++nAnnee;
  // For 73 109 the year is 2000, whose January 1 is 73 049, leaving 60. Taking away 31 and 29
  // leaves 0 in the third month: 1 March.
  int nJourAnnee = nNumero - nPremierJanvier(nAnnee, bGregorien);  // 0-based
  const uint8_t* pMois = gabJoursMois[DATE_bAnneeBissextile(nAnnee) ? 1 : 0];
  int nMois = 0;
  while (nMois < 11 && nJourAnnee >= pMois[nMois]) nJourAnnee -= pMois[nMois++];
  *pnJour = nJourAnnee + 1;
  *pnMois = nMois + 1;
  *pnAnnee = nAnnee;
  return TRUE;
}

int DATE_nJourSemaine(const STDateHeureVM* pstDate) {
  int n = 0;
  DATE_bNumeroJour(pstDate->nJour, pstDate->nMois, pstDate->nAnnee, &n);
  // 0 is Sunday: 1800-01-01 gives 657 072 modulo 7 = 3, a Wednesday. Day numbers run on across the
  // calendar change, so one formula serves both calendars. An invalid date counts as number 0 and
  // gives 2.
  return nModPositif(static_cast<int64_t>(n) + DECALAGE_GREGORIEN, 7);
}

BOOL DATE_bEcartJours(const STDateHeureVM* pstDate1, const STDateHeureVM* pstDate2, int* pnEcart) {
  int n1 = 0, n2 = 0;
  if (!bNumeroRecord(pstDate1, &n1) || !bNumeroRecord(pstDate2, &n2)) return FALSE;
  *pnEcart = n1 - n2;
  return TRUE;
}

int DATE_nEcartMillisecondes(const STDateHeureVM* pstDate1, const STDateHeureVM* pstDate2, int64_t* pnEcart) {
  return DATE_bEcartMillisecondes(pstDate1, pstDate2, pnEcart) ? DATE_OK : DATE_ERREUR_DATE_INVALIDE;
}

BOOL DATE_bEcartMillisecondes(const STDateHeureVM* pstPlusTard, const STDateHeureVM* pstPlusTot, int64_t* pnEcart) {
  int n1 = 0, n2 = 0;
  // Both dates must be valid even when just the times differ. The result is the first minus the
  // second, in 64 bits because the day count times 86 400 000 exceeds an int.
  if (!bNumeroRecord(pstPlusTard, &n1) || !bNumeroRecord(pstPlusTot, &n2)) return FALSE;
  *pnEcart = (static_cast<int64_t>(n1) - n2) * DATE_MS_PAR_JOUR +
             (static_cast<int64_t>(pstPlusTard->nMillisecondes) - pstPlusTot->nMillisecondes);
  return TRUE;
}

// --- arithmetic -----------------------------------------------------------------------------------

BOOL DATE_bAjouteJours(STDateHeureVM* pstDate, int nJours) {
  // An empty date is not an error: it stays empty, so a time without a date can pass midnight in
  // DATE_bAjouteMillisecondes.
  if (pstDate->dwGetDate() == 0) return TRUE;
  int nNumeroJour = 0;
  if (!bNumeroRecord(pstDate, &nNumeroJour)) return FALSE;
  // The sum is made in 64 bits so that a large nJours cannot wrap before the range test.
  const int64_t nCible = static_cast<int64_t>(nNumeroJour) + nJours;
  if (nCible > INT_MAX || nCible < INT_MIN) return FALSE;
  int j = 0, m = 0, a = 0;
  if (!DATE_bNumeroJourVersDate(static_cast<int>(nCible), &j, &m, &a)) return FALSE;
  pstDate->nJour = static_cast<uint8_t>(j);
  pstDate->nMois = static_cast<uint8_t>(m);
  pstDate->nAnnee = static_cast<uint16_t>(a);
  return TRUE;
}

BOOL DATE_bAjouteMillisecondes(STDateHeureVM* pstDate, int64_t nMillisecondes) {
  // Division truncates toward zero, so the remainder has the sign of the move and can take the
  // time below 0. 00:00:01 minus 2000 ms gives -1000, which becomes 86 399 000 with one day less.
  int64_t nJours = nMillisecondes / DATE_MS_PAR_JOUR;
  int64_t nHeure = static_cast<int64_t>(pstDate->nMillisecondes) + nMillisecondes % DATE_MS_PAR_JOUR;
  if (nHeure < 0) {
    nHeure += DATE_MS_PAR_JOUR;
    --nJours;
  } else if (nHeure >= DATE_MS_PAR_JOUR) {
    nHeure -= DATE_MS_PAR_JOUR;
    ++nJours;
  }
  if (nJours > INT_MAX || nJours < INT_MIN) return FALSE;
  // Changes are made on a copy, so that a refused date does not leave the time already moved.
  STDateHeureVM stResultat = *pstDate;
  stResultat.nMillisecondes = static_cast<uint32_t>(nHeure);
  // A move within the same day does not look at the date, valid or not.
  if (nJours != 0 && !DATE_bAjouteJours(&stResultat, static_cast<int>(nJours))) return FALSE;
  *pstDate = stResultat;
  return TRUE;
}

BOOL DATE_bAjouteMoisParties(int* pnJour, int* pnMois, int* pnAnnee, int nMois) {
  if (*pnMois < 1 || *pnMois > 12 || *pnAnnee < 1 || *pnAnnee > 9999) return FALSE;
  const int64_t nTotal = static_cast<int64_t>(*pnMois - 1) + nMois;
  // Rounds down so that the month stays in range: January minus one month has nTotal = -1, hence
  // nAnnees = -1 and December of the year before.
  const int64_t nAnnees = nTotal >= 0 ? nTotal / 12 : -((-nTotal + 11) / 12);
  const int64_t nAnnee = *pnAnnee + nAnnees;
  // a result outside the record's years is refused rather than stored half-done
  if (nAnnee < 1 || nAnnee > 9999) return FALSE;
  *pnMois = static_cast<int>(nTotal - nAnnees * 12) + 1;
  *pnAnnee = static_cast<int>(nAnnee);
  const int nMax = DATE_nJoursDansMois(*pnMois, *pnAnnee);
  // 31 January 2024 plus one month is 29 February. The lost days do not return: one month back
  // from there is 29 January.
  if (*pnJour > nMax) *pnJour = nMax;
  return TRUE;
}

void DATE_AjouteMois(STDateHeureVM* pstDate, int nMois) {
  int j = pstDate->nJour, m = pstDate->nMois, a = pstDate->nAnnee;
  // A refused move leaves the record as it was, and the caller is not told.
  if (!DATE_bAjouteMoisParties(&j, &m, &a, nMois)) return;
  pstDate->nJour = static_cast<uint8_t>(j);
  pstDate->nMois = static_cast<uint8_t>(m);
  pstDate->nAnnee = static_cast<uint16_t>(a);
}

BOOL DATE_bAjouteAnnees(STDateHeureVM* pstDate, int nAnnees) {
  if (pstDate->nAnnee < 1 || pstDate->nAnnee > 9999) return FALSE;
  const int64_t nAnnee = static_cast<int64_t>(pstDate->nAnnee) + nAnnees;
  if (nAnnee < 1 || nAnnee > 9999) return FALSE;
  pstDate->nAnnee = static_cast<uint16_t>(nAnnee);
  // 29 February 2024 plus one year becomes 28 February 2025.
  BorneJour(pstDate);
  return TRUE;
}

// --- setters ------------------------------------------------------------------------------------

BOOL DATE_bSetAnnee(STDateHeureVM* pstDate, int nAnnee) {
  return bSetPartieDate(pstDate, nAnnee, 1, 9999, [](STDateHeureVM* p, int n) { p->nAnnee = static_cast<uint16_t>(n); });
}
BOOL DATE_bSetMois(STDateHeureVM* pstDate, int nMois) {
  return bSetPartieDate(pstDate, nMois, 1, 12, [](STDateHeureVM* p, int n) { p->nMois = static_cast<uint8_t>(n); });
}
BOOL DATE_bSetJour(STDateHeureVM* pstDate, int nJour) {
  // 31 is accepted whatever the month and then clamped: on April 2024 it stores 30 and the result
  // is still TRUE.
  return bSetPartieDate(pstDate, nJour, 1, 31, [](STDateHeureVM* p, int n) { p->nJour = static_cast<uint8_t>(n); });
}
BOOL DATE_bSetHeure(STDateHeureVM* pstDate, int nHeure) { return bSetPartieHeure(pstDate, nHeure, 23, &STPartiesHeure::h); }
BOOL DATE_bSetMinute(STDateHeureVM* pstDate, int nMinute) {
  return bSetPartieHeure(pstDate, nMinute, 59, &STPartiesHeure::m);
}
BOOL DATE_bSetSeconde(STDateHeureVM* pstDate, int nSeconde) {
  return bSetPartieHeure(pstDate, nSeconde, 59, &STPartiesHeure::s);
}
BOOL DATE_bSetMilliseconde(STDateHeureVM* pstDate, int nMilliseconde) {
  return bSetPartieHeure(pstDate, nMilliseconde, 999, &STPartiesHeure::ms);
}

// --- comparisons ----------------------------------------------------------------------------------

int DATE_nCompareJour(const STDateHeureVM* pstDate1, const STDateHeureVM* pstDate2) {
  return nSigne(static_cast<int64_t>(pstDate1->dwGetDate()) - pstDate2->dwGetDate());
}

// Dates are compared as stored, without a validity check; the time counts just when the dates are
// equal.
int DATE_nCompare(const STDateHeureVM* pstDate1, const STDateHeureVM* pstDate2) {
  const int n = DATE_nCompareJour(pstDate1, pstDate2);
  if (n != 0) return n;
  return nSigne(static_cast<int64_t>(pstDate1->nMillisecondes) - pstDate2->nMillisecondes);
}

int DATE_nCompareTextesN(const WCHAR* pszTexte1, const WCHAR* pszTexte2) {
  const int n1 = nLongueur(pszTexte1), n2 = nLongueur(pszTexte2);
  // An empty or null text comes before a filled one, and two empty ones are equal.
  if (n1 == 0 || n2 == 0) return nSigne(static_cast<int64_t>(n1) - n2);
  // The comparison covers the common length, so "20240101" equals "202401011200". Equality does
  // not carry over: "2024" equals both "20240101" and "20240202", which differ.
  const int nCommun = n1 < n2 ? n1 : n2;
  for (int i = 0; i < nCommun; ++i) {
    if (pszTexte1[i] != pszTexte2[i]) return pszTexte1[i] < pszTexte2[i] ? -1 : 1;
  }
  return 0;
}

int DATE_nCompareTextes(const WCHAR* pszTexte1, const WCHAR* pszTexte2) {
  return DATE_nCompareTextesN(pszTexte1, pszTexte2);
}

// --- date texts of the value layer ----------------------------------------------------------------

BOOL DATE_bChiffres(const WCHAR* pszTexte, int nCompte, BOOL bMoins) {
  if (pszTexte == nullptr) return FALSE;
  // The terminator is not a digit, so a text shorter than nCompte is refused without reading past
  // its end.
  for (int i = 0; i < nCompte; ++i) {
    if (bEstChiffre(pszTexte[i])) continue;
    if (i == 0 && bMoins && pszTexte[i] == u'-') continue;
    return FALSE;
  }
  return TRUE;
}

BOOL DATE_bLitEntier(const WCHAR* pszTexte, int* pnSortie, BOOL bMoins) {
  if (pszTexte == nullptr) return FALSE;
  // Just the first character is tested: "12ab" gives 12, while a leading space, which DATE_nWtoi
  // would skip, is refused.
  if (!bEstChiffre(pszTexte[0]) && !(bMoins && pszTexte[0] == u'-')) return FALSE;
  *pnSortie = DATE_nWtoi(pszTexte);
  return TRUE;
}

BOOL DATE_bLitTexteDate(const WCHAR* pszTexte, int* pnAnnee, int* pnMois, int* pnJour) {
  if (nLongueur(pszTexte) != 8 || !DATE_bChiffres(pszTexte, 8, FALSE)) return FALSE;
  const auto bLit = [pszTexte](int nDebut, int nCompte, int* pn) {
    const std::u16string sTranche(pszTexte + nDebut, static_cast<size_t>(nCompte));
    return DATE_bLitEntier(sTranche.c_str(), pn, FALSE) != 0;
  };
  // From here on the outputs may be written even if the date is then refused, so use them after
  // TRUE alone.
  if (!bLit(0, 4, pnAnnee) || !bLit(4, 2, pnMois) || !bLit(6, 2, pnJour)) return FALSE;
  if (*pnAnnee < 1) return FALSE;
  // These ten days do not exist in this calendar, but bDateValide accepts them because it sees an
  // October of 31 days.
  if (*pnAnnee == 1582 && *pnMois == 10 && *pnJour >= 5 && *pnJour <= 14) return FALSE;
  return bDateValide(*pnJour, *pnMois, *pnAnnee);
}

BOOL DATE_bTexteDateValide(const WCHAR* pszTexte) {
  int a = 0, m = 0, j = 0;
  return DATE_bLitTexteDate(pszTexte, &a, &m, &j);
}

// The result is the second minus the first, the opposite sense of DATE_bEcartJours: "20240228" and
// "20240301" give 2.
BOOL DATE_bEcartJoursTexte(const WCHAR* pszTexte1, const WCHAR* pszTexte2, int* pnEcart) {
  int a1 = 0, m1 = 0, j1 = 0, a2 = 0, m2 = 0, j2 = 0, n1 = 0, n2 = 0;
  if (!DATE_bLitTexteDate(pszTexte1, &a1, &m1, &j1) || !DATE_bLitTexteDate(pszTexte2, &a2, &m2, &j2)) return FALSE;
  if (!DATE_bNumeroJour(j1, m1, a1, &n1) || !DATE_bNumeroJour(j2, m2, a2, &n2)) return FALSE;
  *pnEcart = n2 - n1;
  return TRUE;
}
