// The library's calendar on the host date-time record: validation, day numbers, date
// arithmetic, setters, comparisons and the digit texts "AAAAMMJJ" and "HHMMSSmmm".
//
// Day numbers count from 1800-01-01 = 1. Dates up to 1582-10-04 are Julian calendar dates and
// the next day is 1582-10-15 (Gregorian); 9999-12-31 is 2 994 988.
#pragma once
#include <cstdint>

#include "foundation/dates/STDateHeureVM.h"
#include "platform/win/WinTime.h"
#include "platform/win/WinTypes.h"

class CTString;

inline constexpr int64_t DATE_MS_PAR_JOUR = 86400000;
inline constexpr int DATE_NUMERO_MAX = 2994988;        // 9999-12-31
inline constexpr int DATE_TAILLE_TEXTE_COMPLET = 17;   // "AAAAMMJJHHMMSSmmm"

// Value-layer result codes of the calendar.
enum : int {
  DATE_OK = 0,
  DATE_ERREUR_NON_CONVERTIBLE = 102,
  DATE_ERREUR_DATE_INVALIDE = 110,
  DATE_ERREUR_HEURE_INVALIDE = 111,
  DATE_ERREUR_DUREE_TROP_COURTE = 112,
};

// --- record and texts ------------------------------------------------------------------------
void DATE_RAZ(STDateHeureVM* pstDate);
void DATE_SetMaintenantUTC(STDateHeureVM* pstDate);
// Year, month, day stored as given (the day clamped once year and month are valid), then the
// time parts that are in range; the weekday is ignored.
void DATE_SetDepuisSystemTime(STDateHeureVM* pstDate, const SYSTEMTIME* pstSysteme);
// n = 17 writes all digits; otherwise min(n, 8) date digits and, for n > 8, n - 8 time digits.
// pszSortie needs n + 1 units (18 for the full form). Returns 0.
int DATE_nVersTexte(const STDateHeureVM* pstDate, WCHAR* pszSortie, int nChiffres);
void DATE_VersTexte(const STDateHeureVM* pstDate, WCHAR* pszSortie, int nChiffres);
void DATE_VersCTString(const STDateHeureVM* pstDate, CTString* pclSortie);
// The first n (0..8 / 0..9) digits, terminated. Return 0.
int DATE_nDateEnTexte(const STDateHeureVM* pstDate, WCHAR* pszSortie, int nChiffres);
int DATE_nHeureEnTexte(const STDateHeureVM* pstDate, WCHAR* pszSortie, int nChiffres);
void DATE_EcritChiffresDate(const STDateHeureVM* pstDate, WCHAR* pszSortie, int nChiffres);
void DATE_EcritChiffresHeure(const STDateHeureVM* pstDate, WCHAR* pszSortie, int nChiffres);
// The integer of nCompte digits at nDebut; a short text reads 0, or with bEchelle the digits
// present scaled by 10 for each missing one ("5" as three digits gives 500).
int DATE_nLitNombre(const WCHAR* pszTexte, int nDebut, int nCompte, BOOL bEchelle);

// --- calendar ---------------------------------------------------------------------------------
BOOL DATE_bAnneeBissextile(int nAnnee);
int DATE_nJoursDansMois(int nMois, int nAnnee);  // 0 for a month outside 1..12
BOOL DATE_bVersNumeroJour(int nJour, int nMois, int nAnnee, int* pnNumero, BOOL bControleAnnee);
BOOL DATE_bNumeroJour(int nJour, int nMois, int nAnnee, int* pnNumero);
int DATE_nNumeroJourControle(int nJour, int nMois, int nAnnee);  // 0 for an invalid date
// Refuses numbers after 9999-12-31 and before 0001-01-01.
BOOL DATE_bNumeroJourVersDate(int nNumero, int* pnJour, int* pnMois, int* pnAnnee);
int DATE_nJourSemaine(const STDateHeureVM* pstDate);  // 0 Sunday .. 6 Saturday
BOOL DATE_bEcartJours(const STDateHeureVM* pstDate1, const STDateHeureVM* pstDate2, int* pnEcart);  // 1 - 2
int DATE_nEcartMillisecondes(const STDateHeureVM* pstDate1, const STDateHeureVM* pstDate2, int64_t* pnEcart);
// later - earlier, in milliseconds; false when either date is invalid
BOOL DATE_bEcartMillisecondes(const STDateHeureVM* pstPlusTard, const STDateHeureVM* pstPlusTot, int64_t* pnEcart);

// --- arithmetic: a failing call leaves the record as it was -----------------------------------
BOOL DATE_bAjouteJours(STDateHeureVM* pstDate, int nJours);
BOOL DATE_bAjouteMillisecondes(STDateHeureVM* pstDate, int64_t nMillisecondes);
BOOL DATE_bAjouteMoisParties(int* pnJour, int* pnMois, int* pnAnnee, int nMois);
void DATE_AjouteMois(STDateHeureVM* pstDate, int nMois);
BOOL DATE_bAjouteAnnees(STDateHeureVM* pstDate, int nAnnees);

// --- setters ------------------------------------------------------------------------------------
// Year, month and day store an out-of-range value as given and answer 0.
BOOL DATE_bSetAnnee(STDateHeureVM* pstDate, int nAnnee);
BOOL DATE_bSetMois(STDateHeureVM* pstDate, int nMois);
BOOL DATE_bSetJour(STDateHeureVM* pstDate, int nJour);
// The time parts change nothing when out of range.
BOOL DATE_bSetHeure(STDateHeureVM* pstDate, int nHeure);
BOOL DATE_bSetMinute(STDateHeureVM* pstDate, int nMinute);
BOOL DATE_bSetSeconde(STDateHeureVM* pstDate, int nSeconde);
BOOL DATE_bSetMilliseconde(STDateHeureVM* pstDate, int nMilliseconde);

// --- comparisons: -1, 0, 1 --------------------------------------------------------------------
int DATE_nCompare(const STDateHeureVM* pstDate1, const STDateHeureVM* pstDate2);
int DATE_nCompareJour(const STDateHeureVM* pstDate1, const STDateHeureVM* pstDate2);
// An empty (or null) text sorts first; otherwise the shorter length decides (a prefix is equal).
int DATE_nCompareTextes(const WCHAR* pszTexte1, const WCHAR* pszTexte2);
int DATE_nCompareTextesN(const WCHAR* pszTexte1, const WCHAR* pszTexte2);

// --- date texts of the value layer ------------------------------------------------------------
BOOL DATE_bChiffres(const WCHAR* pszTexte, int nCompte, BOOL bMoins);
BOOL DATE_bLitEntier(const WCHAR* pszTexte, int* pnSortie, BOOL bMoins);
// Exactly 8 digits "AAAAMMJJ" of a valid date (1582-10-05 .. 1582-10-14 never existed).
BOOL DATE_bLitTexteDate(const WCHAR* pszTexte, int* pnAnnee, int* pnMois, int* pnJour);
BOOL DATE_bTexteDateValide(const WCHAR* pszTexte);
BOOL DATE_bEcartJoursTexte(const WCHAR* pszTexte1, const WCHAR* pszTexte2, int* pnEcart);  // 2 - 1

// --- shared helpers ---------------------------------------------------------------------------
// The integer at the start of a text as the C run time's _wtoi reads it (spaces, sign, digits).
int DATE_nWtoi(const WCHAR* pszTexte);
