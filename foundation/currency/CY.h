// Currency amounts: signed 80-bit two's-complement integers of millionths, five 16-bit words,
// least significant first (1.0 is 1 000 000). The most negative value (top word 0x8000, the
// others 0) is the invalid amount that a conversion without usable rates gives.
//
// All arithmetic is exact integer arithmetic on the words; functions returning a pointer give
// the amount's address, or null on overflow (the amount is then left as it was).
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

inline constexpr int CY_NB_MOTS = 5;
inline constexpr int CY_TAILLE_TEXTE = 32;  // units for CY_VersTexte, terminator included
inline constexpr uint32_t CY_UNITE = 1000000;

struct STMontantCY {
  WORD aw[CY_NB_MOTS];
};
static_assert(sizeof(STMontantCY) == 10, "a currency amount is 10 bytes");

// --- arithmetic ---------------------------------------------------------------------------------
// Inverts nMots words and adds 1 with carry through the five words.
void CY_Negation(WORD* pMontant, int nMots);
// amount * 10 + digit; false (amount unchanged) when it does not fit.
BOOL CY_bMulDixPlusChiffre(WORD* pMontant, WCHAR cChiffre);
WORD* CY_pAjoute(WORD* pA, int nMots, const WORD* pB);
// a * b; with bEchelle the product is divided by 1 000 000 so that amount * amount is an amount.
WORD* CY_pMultiplie(WORD* pA, int nMots, const WORD* pB, BOOL bEchelle);
WORD* CY_pMultiplieMontant(WORD* pA, const WORD* pB);
// a = a * nEchelle / b, truncated toward zero; null when b is 0.
WORD* CY_pDivise(WORD* pA, int nMots, const WORD* pB, uint32_t nEchelle);
WORD* CY_pDiviseMontant(WORD* pA, const WORD* pB);
void CY_DepuisEntier(WORD* pMontant, int n);
// Significant bytes and bits of an unsigned magnitude of nOctets bytes (least significant first).
void CY_nLongueurBits(const BYTE* pOctets, int nOctets, int* pnOctetsSignificatifs, int* pnBits);

// --- texts and doubles --------------------------------------------------------------------------
// "-", the integer digits, then "." and the decimals without trailing zeros ("1.5", "2",
// "-0.000001"); pszSortie holds CY_TAILLE_TEXTE units.
void CY_VersTexte(WCHAR* pszSortie, const WORD* pMontant);
// Spaces, a sign ("+" "-" or their full-width forms), digits, "." and at most six decimals taken;
// the first other character ends the number. Null on overflow.
WORD* CY_pDepuisTexte(WORD* pMontant, const WCHAR* pszTexte);
// Up to 20 hexadecimal digits after spaces, most significant first, in either case.
void CY_LitHexa(WORD* pMontant, const WCHAR* pszTexte);
double CY_dVersReel(const WORD* pMontant);
// The double with six decimals; null for a value that is not finite, whose integer part has more
// than 197 digits, or that does not fit.
WORD* CY_pDepuisReel(WORD* pMontant, double dValeur);
// Rounds half away from zero to 0..5 decimals (6 or more: unchanged; below 0: as 0). Null on
// overflow, and for the invalid amount, which has no opposite.
WORD* CY_pArrondit(WORD* pMontant, int nDecimales);

// --- sort key and markers -------------------------------------------------------------------------
// 10 bytes, most significant first, top bit inverted: unsigned byte order is the value order.
void CY_VersCleTri(BYTE* pCle, const WORD* pMontant);
void CY_SetInvalide(WORD* pMontant);
BOOL CY_bEstInvalide(const WORD* pMontant);
BOOL CY_bEstNegatif(const WORD* pMontant);
