/*
 * Does signed fixed-point arithmetic on amounts of five 16-bit words, lowest word first, in two's
 * complement and counted in millionths. The words are loaded into a 128-bit integer, where
 * overflow can be seen before anything is stored, so operations that return null leave their
 * target unchanged. Multiplication, division and rounding work on magnitudes and put the sign back
 * at the end. Conversions to and from double pass through the decimal text routines. The pattern
 * with only the top bit set marks an invalid amount.
 */
#include "foundation/currency/CY.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using U128 = unsigned __int128;

constexpr int BITS = 16 * CY_NB_MOTS;
constexpr U128 MASQUE = (static_cast<U128>(1) << BITS) - 1;
constexpr U128 MAGNITUDE_MAX = (static_cast<U128>(1) << (BITS - 1)) - 1;  // largest positive amount

// Half a unit of the last decimal kept, and that unit, for 0 to 5 decimals, in millionths.
constexpr uint32_t ganDemiUnites[6] = {500000, 50000, 5000, 500, 50, 5};
constexpr uint32_t ganUnites[6] = {1000000, 100000, 10000, 1000, 100, 10};

int nBorneMots(int nMots) { return nMots < 1 ? 1 : (nMots > CY_NB_MOTS ? CY_NB_MOTS : nMots); }

// Loads from the highest word down, so that word 0 ends up lowest. nMots must be between 1 and 5;
// a single word FFFF reads as -1, not 65535.
U128 nLit(const WORD* pMontant, int nMots = CY_NB_MOTS) {
  U128 n = 0;
  for (int i = nMots - 1; i >= 0; --i) n = (n << 16) | pMontant[i];
  // sign-extend the top word to the five words
  if (nMots < CY_NB_MOTS && (pMontant[nMots - 1] & 0x8000) != 0) n |= MASQUE & ~((static_cast<U128>(1) << (16 * nMots)) - 1);
  return n;
}

void Ecrit(WORD* pMontant, U128 n) {
  for (int i = 0; i < CY_NB_MOTS; ++i, n >>= 16) pMontant[i] = static_cast<WORD>(n);
}

bool bNegatif(U128 n) { return ((n >> (BITS - 1)) & 1) != 0; }
U128 nOppose(U128 n) { return (~n + 1) & MASQUE; }
// The invalid amount comes out as 2^79, one above MAGNITUDE_MAX, so pEcritSigne refuses it when it
// arrives unchanged.
U128 nMagnitude(U128 n) { return bNegatif(n) ? nOppose(n) : n; }

// Writes sign * magnitude when it fits with a clear sign bit (the invalid amount is never made).
WORD* pEcritSigne(WORD* pMontant, U128 nMag, bool bMoins) {
  if (nMag > MAGNITUDE_MAX) return nullptr;
  Ecrit(pMontant, bMoins ? nOppose(nMag) : nMag);
  return pMontant;
}

int nChiffreHexa(WCHAR c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

bool bEstChiffre(WCHAR c) { return c >= u'0' && c <= u'9'; }

// Magnitudes of five words multiplied into ten words.
void MultiplieMots(const WORD* pA, const WORD* pB, uint32_t* pProduit) {
  uint64_t anSomme[2 * CY_NB_MOTS] = {};
  for (int i = 0; i < CY_NB_MOTS; ++i) {
    // A column collects at most five products below 2^32, so 64 bits hold the sum and carries can
    // wait for the second loop.
    for (int j = 0; j < CY_NB_MOTS; ++j) anSomme[i + j] += static_cast<uint64_t>(pA[i]) * pB[j];
  }
  uint64_t nRetenue = 0;
  for (int k = 0; k < 2 * CY_NB_MOTS; ++k) {
    const uint64_t n = anSomme[k] + nRetenue;
    pProduit[k] = static_cast<uint32_t>(n & 0xFFFF);
    nRetenue = n >> 16;
  }
}

}  // namespace

void CY_Negation(WORD* pMontant, int nMots) {
  nMots = nBorneMots(nMots);
  // Inverting and then adding one gives the opposite: the amount 1 becomes FFFE in word 0, then
  // FFFF, with FFFF in the words above.
  for (int i = 0; i < nMots; ++i) pMontant[i] = static_cast<WORD>(~pMontant[i]);
  uint32_t nRetenue = 1;
  for (int i = 0; i < CY_NB_MOTS && nRetenue != 0; ++i) {
    const uint32_t n = pMontant[i] + nRetenue;
    pMontant[i] = static_cast<WORD>(n);
    nRetenue = n >> 16;
  }
}

BOOL CY_bMulDixPlusChiffre(WORD* pMontant, WCHAR cChiffre) {
  if (!bEstChiffre(cChiffre)) return FALSE;
  // Ten times 80 bits still fits 128, so an overflow shows up in the test below. A negative amount
  // reads as 2^79 or more and is refused as well.
  const U128 n = nLit(pMontant) * 10 + static_cast<U128>(cChiffre - u'0');
  if (n > MAGNITUDE_MAX) return FALSE;  // carry out of the top word, or the sign bit set
  Ecrit(pMontant, n);
  return TRUE;
}

WORD* CY_pAjoute(WORD* pA, int nMots, const WORD* pB) {
  nMots = nBorneMots(nMots);
  const U128 a = nLit(pA, nMots), b = nLit(pB, nMots);
  const U128 s = (a + b) & MASQUE;
  // Two amounts of the same sign whose sum has the other sign have overflowed; opposite signs
  // cannot overflow.
  if (bNegatif(a) == bNegatif(b) && bNegatif(s) != bNegatif(a)) return nullptr;
  // Two negatives that add up to exactly -2^79 would look like the invalid amount.
  if (bNegatif(a) && bNegatif(b) && s == (static_cast<U128>(1) << (BITS - 1))) return nullptr;
  // Five words are written even when fewer were read, the upper ones holding the sign.
  Ecrit(pA, s);
  return pA;
}

WORD* CY_pMultiplie(WORD* pA, int nMots, const WORD* pB, BOOL bEchelle) {
  nMots = nBorneMots(nMots);
  const U128 a = nLit(pA, nMots), b = nLit(pB, nMots);
  WORD awA[CY_NB_MOTS], awB[CY_NB_MOTS];
  Ecrit(awA, nMagnitude(a));
  Ecrit(awB, nMagnitude(b));
  uint32_t anProduit[2 * CY_NB_MOTS];
  MultiplieMots(awA, awB, anProduit);
  // Both factors are in millionths, so the product carries the unit twice. For 2 times 3,
  // 2,000,000 * 3,000,000 is divided by a million, leaving 6,000,000. The division truncates
  // toward zero.
  if (bEchelle) {
    uint64_t nReste = 0;
    // Long division from the top word down; the remainder stays below the unit, so shifting it by
    // 16 bits fits in 64.
    for (int k = 2 * CY_NB_MOTS - 1; k >= 0; --k) {
      const uint64_t n = (nReste << 16) | anProduit[k];
      anProduit[k] = static_cast<uint32_t>(n / CY_UNITE);
      nReste = n % CY_UNITE;
    }
  }
  // Tested after the scaling, so a product too wide before it can still give a valid amount.
  for (int k = CY_NB_MOTS; k < 2 * CY_NB_MOTS; ++k) {
    if (anProduit[k] != 0) return nullptr;
  }
  U128 nMag = 0;
  for (int k = CY_NB_MOTS - 1; k >= 0; --k) nMag = (nMag << 16) | anProduit[k];
  return pEcritSigne(pA, nMag, bNegatif(a) != bNegatif(b));
}

WORD* CY_pMultiplieMontant(WORD* pA, const WORD* pB) { return CY_pMultiplie(pA, CY_NB_MOTS, pB, TRUE); }

void CY_nLongueurBits(const BYTE* pOctets, int nOctets, int* pnOctetsSignificatifs, int* pnBits) {
  int nSignificatifs = nOctets;
  while (nSignificatifs > 0 && pOctets[nSignificatifs - 1] == 0) --nSignificatifs;
  int nBits = 0;
  if (nSignificatifs > 0) {
    // The bytes are lowest first. For 00 05, two are significant and the length is 8 + 3 = 11
    // bits; zero gives 0 for both results.
    nBits = (nSignificatifs - 1) * 8;
    for (BYTE b = pOctets[nSignificatifs - 1]; b != 0; b >>= 1) ++nBits;
  }
  *pnOctetsSignificatifs = nSignificatifs;
  *pnBits = nBits;
}

WORD* CY_pDivise(WORD* pA, int nMots, const WORD* pB, uint32_t nEchelle) {
  nMots = nBorneMots(nMots);
  const U128 a = nLit(pA, nMots), b = nLit(pB, nMots);
  const U128 nDiviseur = nMagnitude(b);
  if (nDiviseur == 0) return nullptr;
  // at most 80 + 32 bits: the scaled dividend always fits the 128-bit word
  const U128 nDividende = nMagnitude(a) * nEchelle;
  BYTE abDividende[16];
  for (int i = 0; i < 16; ++i) abDividende[i] = static_cast<BYTE>(nDividende >> (8 * i));
  int nOctets = 0, nBits = 0;
  CY_nLongueurBits(abDividende, 16, &nOctets, &nBits);
  // binary long division, from the dividend's top bit down
  U128 nQuotient = 0, nReste = 0;
  // Starting at the highest set bit skips useless rounds, and a zero dividend skips the loop. The
  // remainder stays below the divisor, so the shift loses no bit; what is left at the end is
  // dropped.
  for (int i = nBits - 1; i >= 0; --i) {
    nReste = (nReste << 1) | ((nDividende >> i) & 1);
    nQuotient <<= 1;
    if (nReste >= nDiviseur) {
      nReste -= nDiviseur;
      nQuotient |= 1;
    }
  }
  return pEcritSigne(pA, nQuotient, bNegatif(a) != bNegatif(b));
}

WORD* CY_pDiviseMontant(WORD* pA, const WORD* pB) { return CY_pDivise(pA, CY_NB_MOTS, pB, CY_UNITE); }

void CY_DepuisEntier(WORD* pMontant, int n) {
  const __int128 nValeur = static_cast<__int128>(n) * CY_UNITE;
  // Converting a negative product to unsigned keeps its two's complement bits, and the mask cuts
  // them to five words.
  Ecrit(pMontant, static_cast<U128>(nValeur) & MASQUE);
}

void CY_VersTexte(WCHAR* pszSortie, const WORD* pMontant) {
  const U128 n = nLit(pMontant);
  U128 nMag = nMagnitude(n);
  WCHAR* p = pszSortie;
  if (bNegatif(n)) *p++ = u'-';
  // the whole part of 79 bits over a million fits 64 bits
  uint64_t nEntier = static_cast<uint64_t>(nMag / CY_UNITE);
  const uint32_t nFraction = static_cast<uint32_t>(nMag - static_cast<U128>(nEntier) * CY_UNITE);
  WCHAR szChiffres[32];
  int i = 0;
  // Digits come out lowest first and are copied back in reverse. Testing at the end makes zero
  // give one "0".
  do {
    szChiffres[i++] = static_cast<WCHAR>(u'0' + static_cast<int>(nEntier % 10));
    nEntier /= 10;
  } while (nEntier != 0);
  while (i > 0) *p++ = szChiffres[--i];
  if (nFraction != 0) {
    *p++ = u'.';
    uint32_t nReste = nFraction;
    // Stopping at a zero remainder drops trailing zeros but keeps inner ones: 1,050,000 gives
    // "1.05".
    for (uint32_t nPoids = CY_UNITE / 10; nReste != 0; nPoids /= 10) {
      *p++ = static_cast<WCHAR>(u'0' + nReste / nPoids);
      nReste %= nPoids;
    }
  }
  *p = 0;
}

WORD* CY_pDepuisTexte(WORD* pMontant, const WCHAR* pszTexte) {
  // Digits build up in a local amount, so a refused text leaves the caller's amount untouched.
  WORD aw[CY_NB_MOTS] = {};
  const WCHAR* p = pszTexte != nullptr ? pszTexte : u"";
  while (*p == u' ') ++p;
  bool bMoins = false;
  if (*p == u'+' || *p == u'\xFF0B') {
    ++p;
  } else if (*p == u'-' || *p == u'\xFF0D') {
    bMoins = true;
    ++p;
  }
  // The point is not stored: digits add up as one integer, later padded to six decimals. "1.5"
  // gives 15, then five zeros make 1,500,000. Reading stops at the first other character, so
  // "12abc" is 12, and an empty or null text is 0.
  for (; bEstChiffre(*p); ++p) {
    if (!CY_bMulDixPlusChiffre(aw, *p)) return nullptr;
  }
  int nDecimales = 0;
  if (*p == u'.') {
    for (++p; bEstChiffre(*p); ++p) {
      if (nDecimales == 6) continue;  // further decimals are ignored
      if (!CY_bMulDixPlusChiffre(aw, *p)) return nullptr;
      ++nDecimales;
    }
  }
  for (; nDecimales < 6; ++nDecimales) {
    if (!CY_bMulDixPlusChiffre(aw, u'0')) return nullptr;
  }
  // The sign comes last because CY_bMulDixPlusChiffre refuses a negative amount.
  if (bMoins) CY_Negation(aw, CY_NB_MOTS);
  std::memcpy(pMontant, aw, sizeof(aw));
  return pMontant;
}

void CY_LitHexa(WORD* pMontant, const WCHAR* pszTexte) {
  U128 n = 0;
  const WCHAR* p = pszTexte != nullptr ? pszTexte : u"";
  while (*p == u' ') ++p;
  // Twenty hexadecimal digits fill the 80 bits exactly. They are raw bits, not millionths with a
  // sign: twenty F's give -1 millionth.
  for (int i = 0; i < 20 && nChiffreHexa(*p) >= 0; ++i, ++p) n = (n << 4) | static_cast<U128>(nChiffreHexa(*p));
  Ecrit(pMontant, n);
}

double CY_dVersReel(const WORD* pMontant) {
  WCHAR szTexte[CY_TAILLE_TEXTE];
  CY_VersTexte(szTexte, pMontant);
  char szAscii[CY_TAILLE_TEXTE];
  int n = 0;
  for (; szTexte[n] != 0; ++n) szAscii[n] = static_cast<char>(szTexte[n]);
  double d = 0.0;
  // from_chars ignores the locale, so the "." written by CY_VersTexte is always understood.
  std::from_chars(szAscii, szAscii + n, d);
  return d;
}

WORD* CY_pDepuisReel(WORD* pMontant, double dValeur) {
  // Infinity and NaN print as words without a point, which the search below needs.
  if (!std::isfinite(dValeur)) return nullptr;
  char szTexte[400];
  // Printing rounds to six decimals, so CY_pDepuisTexte has no extra digit to cut. The largest
  // double has 309 whole digits and fits the buffer.
  const int n = std::snprintf(szTexte, sizeof(szTexte), "%.6f", dValeur);
  if (n <= 0 || n >= static_cast<int>(sizeof(szTexte))) return nullptr;
  const char* pPoint = std::strchr(szTexte, '.');
  const int nEntiers = static_cast<int>(pPoint - szTexte) - (szTexte[0] == '-' ? 1 : 0);
  if (nEntiers > 197) return nullptr;
  WCHAR szLarge[400];
  for (int i = 0; i <= n; ++i) szLarge[i] = static_cast<WCHAR>(static_cast<unsigned char>(szTexte[i]));
  return CY_pDepuisTexte(pMontant, szLarge);
}

WORD* CY_pArrondit(WORD* pMontant, int nDecimales) {
  // Nothing to round at six decimals or more; an invalid amount then comes back as it is, not as
  // null.
  if (nDecimales >= 6) return pMontant;
  if (nDecimales < 0) nDecimales = 0;
  if (CY_bEstInvalide(pMontant)) return nullptr;
  const U128 n = nLit(pMontant);
  // the magnitude and half a unit: past the largest amount the rounding fails
  const U128 nMag = nMagnitude(n) + ganDemiUnites[nDecimales];
  if (nMag > MAGNITUDE_MAX) return nullptr;
  // keep nDecimales decimals: the digits after them are cut off
  return pEcritSigne(pMontant, nMag - nMag % ganUnites[nDecimales], bNegatif(n));
}

void CY_VersCleTri(BYTE* pCle, const WORD* pMontant) {
  for (int i = 0; i < CY_NB_MOTS; ++i) {
    const WORD w = pMontant[CY_NB_MOTS - 1 - i];
    pCle[2 * i] = static_cast<BYTE>(w >> 8);
    pCle[2 * i + 1] = static_cast<BYTE>(w);
  }
  // With the highest byte first and the sign bit flipped, comparing keys byte by byte orders
  // amounts by value: -1 millionth starts with 7F and zero with 80. The invalid amount becomes all
  // zeros and sorts first.
  pCle[0] ^= 0x80;
}

void CY_SetInvalide(WORD* pMontant) {
  std::memset(pMontant, 0, sizeof(WORD) * CY_NB_MOTS);
  pMontant[CY_NB_MOTS - 1] = 0x8000;
}

BOOL CY_bEstInvalide(const WORD* pMontant) {
  return pMontant[4] == 0x8000 && pMontant[3] == 0 && pMontant[2] == 0 && pMontant[1] == 0 && pMontant[0] == 0;
}

// The invalid amount counts as negative too, since its top bit is set.
BOOL CY_bEstNegatif(const WORD* pMontant) { return (pMontant[CY_NB_MOTS - 1] & 0x8000) != 0; }
