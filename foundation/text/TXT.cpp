/*
 * Text helpers for NUL-terminated and counted UTF-16 texts, with some for 8-bit ones: a length
 * count made before formatting, trimming, case mapping, comparison, copies, and code page work.
 * Mapping and most comparisons go through a few local functions that ask the host's locale
 * service, g_pclVMLocale, and turn to the system when there is none. TXT_LANGUE_HOTE in the flags
 * selects the host's language and is removed before the flags are passed on. Texts returned by the
 * duplicating functions come from the TAS allocator and belong to the caller, who frees them with
 * TXT_Libere.
 */
#include "foundation/text/TXT.h"

#include <strings.h>
#include <unicode/uchar.h>

#include <cstdlib>
#include <cstring>

#include "foundation/host/HostServices.h"
#include "foundation/memory/TAS.h"
#include "platform/vm/api/IVMLocale.h"
#include "platform/win/WinFormat.h"
#include "platform/win/WinText.h"

// Stands in for null texts in the comparisons, so that the calls below them get a readable
// pointer.
const WCHAR TXT_pszTexteVide[1] = {0};

namespace {

constexpr uint32_t nBITS_PROPRES = TXT_LANGUE_HOTE;

// White space as the C runtime's iswspace sees it.
bool bEspace(WCHAR c) {
  // The no-break spaces 0xA0 and 0x202F are in the list, so trimming removes them too.
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

size_t nLongueurW(const WCHAR* p) {
  size_t n = 0;
  while (p[n]) ++n;
  return n;
}

// The locale of a comparison or mapping: the default, or the host's language with bit 28.
int nLocale(uint32_t dwFlags, int nDefaut) {
  // The flag alone is not enough: without a locale service the caller's default locale is used and
  // no error is reported.
  if ((dwFlags & TXT_LANGUE_HOTE) && g_pclVMLocale != nullptr) return g_pclVMLocale->nGetLocale();
  return nDefaut;
}

// Without a host language service, the system's rules serve.
int nCompareSysteme(int nLoc, uint32_t dwFlags, const WCHAR* p1, int n1, const WCHAR* p2, int n2) {
  WCHAR szNom[LOCALE_NAME_MAX_LENGTH];
  if (LCIDToLocaleName(static_cast<LCID>(nLoc), szNom, LOCALE_NAME_MAX_LENGTH, 0) == 0) szNom[0] = 0;
  // CompareStringEx answers 1, 2 or 3, so taking away CSTR_EQUAL (2) gives -1, 0 or 1. Its failure
  // value 0 becomes -2, which a caller testing only the sign reads as "less". The mask keeps the
  // flags above the low 16 bits away from the system call.
  return CompareStringEx(szNom, dwFlags & 0xFFFF, p1, n1, p2, n2, nullptr, nullptr, 0) - CSTR_EQUAL;
}

int nCompareHote(int nLoc, uint32_t dwFlags, const WCHAR* p1, int n1, const WCHAR* p2, int n2) {
  if (g_pclVMLocale != nullptr) return g_pclVMLocale->nCompareLocale(nLoc, dwFlags, p1, n1, p2, n2);
  return nCompareSysteme(nLoc, dwFlags, p1, n1, p2, n2);
}

int nTransformeHote(int nLoc, uint32_t dwFlags, WCHAR* pSortie, int nSortie, const WCHAR* pEntree, int nEntree) {
  if (g_pclVMLocale != nullptr) return g_pclVMLocale->nTransformeLocale(nLoc, dwFlags, pSortie, nSortie, pEntree, nEntree);
  // The fallback does not use nLoc: a null locale name stands for the user's default locale.
  return LCMapStringEx(nullptr, dwFlags, pEntree, nEntree, pSortie, nSortie, nullptr, nullptr, 0);
}

WCHAR cMappeCasse(DWORD dwCode, WCHAR c) {
  WCHAR cSortie = c;
  if (g_pclVMLocale != nullptr) {
    if (g_pclVMLocale->nTransformeCaracteres(dwCode, &cSortie, 2, &c, 1) < 1) cSortie = c;
  } else if (LCMapStringEx(nullptr, dwCode == TXT_MAPPAGE_MINUSCULES ? LCMAP_LOWERCASE : LCMAP_UPPERCASE, &c, 1,
                           &cSortie, 1, nullptr, nullptr, 0) < 1) {
    cSortie = c;
  }
  return cSortie;
}

// Each unit is replaced by exactly one unit, so the text is changed in place and keeps its length.
// A mapping that would need two characters cannot be expressed here.
void MappeTexte(WCHAR* psz, DWORD dwCode) {
  if (psz == nullptr) return;
  for (; *psz; ++psz) *psz = cMappeCasse(dwCode, *psz);
}

template <typename P>
void SupprimeDebut(WCHAR* psz, P bEnleve) {
  if (psz == nullptr || *psz == 0) return;
  size_t i = 0;
  while (psz[i] && bEnleve(psz[i])) ++i;
  // The two ranges overlap, hence memmove; the added 1 carries the NUL along.
  if (i) std::memmove(psz, psz + i, (nLongueurW(psz + i) + 1) * sizeof(WCHAR));
}

template <typename P>
void SupprimeFin(WCHAR* psz, P bEnleve) {
  if (psz == nullptr || *psz == 0) return;
  // Walks back from the end, so a text made only of removable characters ends with n at 0 and
  // becomes empty.
  size_t n = nLongueurW(psz);
  while (n > 0 && bEnleve(psz[n - 1])) --n;
  psz[n] = 0;
}

// --- length bound before formatting ------------------------------------------------------

template <typename C>
int nLitNombre(const C*& p) {
  int n = 0;
  while (*p >= C('0') && *p <= C('9')) {
    // Once n has nine digits the further ones are skipped but still consumed. The value therefore
    // stays at or below 999999999, and p still ends after the number.
    if (n < 100000000) n = n * 10 + (*p - C('0'));
    ++p;
  }
  return n;
}

// a text with a precision need not be terminated: it is read no further than the precision
int nLongueurArgTexte(const void* p, bool bLarge, int64_t nMax) {
  // -1 tells a null text from an empty one: the caller counts 6 for the first and 1 for the
  // second.
  if (p == nullptr) return -1;
  int n = 0;
  if (bLarge) {
    for (const auto* q = static_cast<const WCHAR*>(p); (nMax < 0 || n < nMax) && q[n]; ++n) {
    }
  } else {
    for (const auto* q = static_cast<const char*>(p); (nMax < 0 || n < nMax) && q[n]; ++n) {
    }
  }
  return n;
}

// Walks the format as the formatter would and adds up room for each piece, reading the arguments
// in step: one va_arg of the wrong size or a skipped one would shift every later argument. For the
// wide format "%5d:%s" with 42 and "ab" it counts 32 for the number, 2 for the colon and 2 for the
// text, 36 in all. The closing NUL is not counted.
template <typename C>
int nLongueurFormat(const C* pszFormat, va_list args) {
  constexpr bool bLarge = sizeof(C) == 2;
  if (pszFormat == nullptr) return 0;
  int64_t nTotal = 0;
  for (const C* p = pszFormat; *p;) {
    if (*p != C('%')) {
      nTotal += bLarge ? 2 : 1;
      ++p;
      continue;
    }
    ++p;
    if (*p == 0) break;
    if (*p == C('%')) {
      nTotal += bLarge ? 2 : 1;
      ++p;
      continue;
    }
    int64_t nItem = 0, nLargeur = 0, nPrecision = 0;
    bool bLargeurEtoile = false;
    for (;; ++p) {
      // Room for a prefix such as 0x, added to the total whatever conversion follows.
      if (*p == C('#')) nTotal += 2;
      else if (*p == C('*')) {
        int n = va_arg(args, int);
        // A negative width from an argument means left alignment, so its size is what counts. It
        // is widened before the sign change because the lowest int has no positive counterpart.
        nLargeur = n < 0 ? -int64_t(n) : n;
        bLargeurEtoile = nLargeur != 0;
      } else if (*p != C('-') && *p != C('+') && *p != C('0') && *p != C(' ')) break;
    }
    if (!bLargeurEtoile) nLargeur = nLitNombre(p);
    bool bPrecision = false;
    if (*p == C('.')) {
      ++p;
      bPrecision = true;
      if (*p == C('*')) {
        ++p;
        int n = va_arg(args, int);
        nPrecision = n < 0 ? 0 : n;
        // A negative precision given by an argument counts as no precision at all, so a text is
        // then read up to its NUL.
        bPrecision = n >= 0;
      } else {
        nPrecision = nLitNombre(p);
      }
    }
    // The size prefix settles two things further down: how wide a text argument is, and whether an
    // integer takes 32 or 64 bits from the list.
    enum { AUCUN, COURT, LONG, LONG64, T32 } nPrefixe = AUCUN;
    if (*p == C('h')) {
      ++p, nPrefixe = COURT;
      if (*p == C('h')) ++p;
    } else if (*p == C('l')) {
      ++p, nPrefixe = LONG;
      if (*p == C('l')) ++p, nPrefixe = LONG64;
    } else if (*p == C('w')) {
      ++p, nPrefixe = LONG;
    } else if (*p == C('I')) {
      ++p;
      if (p[0] == C('6') && p[1] == C('4')) p += 2, nPrefixe = LONG64;
      else if (p[0] == C('3') && p[1] == C('2')) p += 2, nPrefixe = T32;
      else nPrefixe = LONG64;  // pointer-sized
    } else if (*p == C('z') || *p == C('t') || *p == C('j')) {
      ++p, nPrefixe = LONG64;
    } else if (*p == C('N') || *p == C('F') || *p == C('L')) {
      ++p;
    }
    const C c = *p;
    // The format ends inside a conversion: what was counted so far is returned and no argument is
    // read for it.
    if (c == 0) break;
    ++p;
    // With a 64-bit or I32 prefix, c and C are not treated as characters but fall to the integer
    // branch, which reads an argument of the matching size.
    const bool bNumerique = nPrefixe == LONG64 || nPrefixe == T32;
    if ((c == C('c') || c == C('C')) && !bNumerique) {
      (void)va_arg(args, int);
      nItem = 2;
      if (bPrecision && nPrecision < nItem) nItem = nPrecision;
      if (nLargeur > nItem) nItem = nLargeur;  // padding is written whatever the precision
    } else if (c == C('s') || c == C('S')) {
      // a text of either width; "(null)" is what a null one prints
      const void* pArg = va_arg(args, const void*);
      // A plain s has the width of the format itself and S the other one; h then forces 8-bit and
      // l or w forces wide, whichever letter was used.
      bool bArgLarge = (c == C('s')) == bLarge;
      if (nPrefixe == COURT) bArgLarge = false;
      if (nPrefixe == LONG) bArgLarge = true;
      const int n = nLongueurArgTexte(pArg, bArgLarge, bPrecision ? nPrecision : -1);
      nItem = n < 0 ? 6 : n == 0 ? 1 : n;
      // For "%10.3s" with "abcdef" the reading stops at 3 characters, then the width raises the
      // count to 10.
      if (bPrecision && nPrecision < nItem) nItem = nPrecision;
      if (nLargeur > nItem) nItem = nLargeur;
    } else if (c == C('e') || c == C('E') || c == C('f') || c == C('F') || c == C('g') || c == C('G') ||
               c == C('a') || c == C('A')) {
      (void)va_arg(args, double);
      nItem = 512 > nLargeur + nPrecision ? 512 : nLargeur + nPrecision;
    } else if (c == C('n')) {
      (void)va_arg(args, void*);
      nItem = 0;
    } else if (c == C('p')) {
      (void)va_arg(args, void*);
      nItem = 32 > nLargeur + nPrecision ? 32 : nLargeur + nPrecision;
    } else if (c == C('d') || c == C('i') || c == C('o') || c == C('u') || c == C('x') || c == C('X') ||
               c == C('c') || c == C('C')) {
      // Only LONG64 reads eight bytes. A single l is a 32-bit long on Windows, so it is read as an
      // int.
      if (nPrefixe == LONG64) (void)va_arg(args, long long);
      else (void)va_arg(args, int);
      nItem = 32 > nLargeur + nPrecision ? 32 : nLargeur + nPrecision;
    } else {
      nItem = 1;  // not a conversion: the character is written as it stands, no argument read
    }
    nTotal += nItem;
  }
  // The sum is kept in 64 bits and capped here, so that huge widths give a large positive int and
  // not a negative one.
  return nTotal > 0x7FFFFFF0 ? 0x7FFFFFF0 : static_cast<int>(nTotal);
}

}  // namespace

// --- length bound --------------------------------------------------------------------------

int TXT_nLongueurFormatW(const WCHAR* pszFormat, va_list args) {
  va_list copie;
  // Counting consumes the copy only, so the caller can format afterwards with the same args, as
  // PRN_FormateChaineV does.
  va_copy(copie, args);
  int n = nLongueurFormat<WCHAR>(pszFormat, copie);
  va_end(copie);
  return n;
}

int TXT_nLongueurFormatA(const char* pszFormat, va_list args) {
  va_list copie;
  va_copy(copie, args);
  int n = nLongueurFormat<char>(pszFormat, copie);
  va_end(copie);
  return n;
}

// --- trimming ------------------------------------------------------------------------------

void TXT_SupprimeEspacesDebut(WCHAR* psz) { SupprimeDebut(psz, bEspace); }
void TXT_SupprimeEspacesFin(WCHAR* psz) { SupprimeFin(psz, bEspace); }
void TXT_SupprimeEspacesBords(WCHAR* psz) {
  // Trimming the end first leaves less text for SupprimeDebut to move.
  SupprimeFin(psz, bEspace);
  SupprimeDebut(psz, bEspace);
}
void TXT_SupprimeCaracteresDebut(WCHAR* psz, WCHAR c) {
  SupprimeDebut(psz, [c](WCHAR x) { return x == c; });
}
void TXT_SupprimeCaracteresFin(WCHAR* psz, WCHAR c) {
  SupprimeFin(psz, [c](WCHAR x) { return x == c; });
}
void TXT_SupprimeCaracteresBords(WCHAR* psz, WCHAR c) {
  TXT_SupprimeCaracteresFin(psz, c);
  TXT_SupprimeCaracteresDebut(psz, c);
}

// --- mapping -------------------------------------------------------------------------------

void TXT_MajusculesHote(WCHAR* psz) { MappeTexte(psz, TXT_MAPPAGE_MAJUSCULES); }
void TXT_MinusculesHote(WCHAR* psz) { MappeTexte(psz, TXT_MAPPAGE_MINUSCULES); }

int TXT_nMappeCaractere(uint32_t dwFlags, WCHAR* pSortie, WCHAR c) {
  // Starts as c, so that pSortie receives the character unchanged when the mapping writes nothing.
  WCHAR cSortie = c;
  const int n = nTransformeHote(nLocale(dwFlags, TXT_LOCALE_MAPPAGE), dwFlags & ~nBITS_PROPRES, &cSortie, 1, &c, 1);
  if (pSortie) *pSortie = cSortie;
  return n;
}

int TXT_nMappeCaractereDefaut(uint32_t dwFlags, WCHAR* pSortie, WCHAR c) { return TXT_nMappeCaractere(dwFlags, pSortie, c); }

int TXT_nTransformeLocale(uint32_t dwFlags, WCHAR* pCible, int nCible, const WCHAR* pSource, int nSource) {
  return nTransformeHote(nLocale(dwFlags, TXT_LOCALE_MAPPAGE), dwFlags & ~nBITS_PROPRES, pCible, nCible, pSource, nSource);
}

// --- comparisons ---------------------------------------------------------------------------

int TXT_nCompareLangue(const WCHAR* psz1, const WCHAR* psz2, uint32_t dwFlags) {
  // Null and empty are equal here, whereas TXT_nCompareChaines sorts a null text before any other,
  // the empty one included.
  if (psz1 == nullptr) psz1 = TXT_pszTexteVide;
  if (psz2 == nullptr) psz2 = TXT_pszTexteVide;
  if (dwFlags & TXT_LANGUE_HOTE) {
    if (g_pclVMLocale != nullptr) return g_pclVMLocale->nCompareLangue(dwFlags & ~TXT_LANGUE_HOTE, psz1, -1, psz2, -1);
    // No service to ask: the flag is dropped and the comparison goes on with the default locale.
    dwFlags &= ~TXT_LANGUE_HOTE;
  }
  return nCompareHote(TXT_LOCALE_COMPARAISON, dwFlags, psz1, -1, psz2, -1);
}

int TXT_nCompareSansCasse(const WCHAR* psz1, const WCHAR* psz2, uint32_t dwFlags) {
  return TXT_nCompareLangue(psz1, psz2, dwFlags | TXT_IGNORE_CASSE);
}

int TXT_nCompareChaines(const WCHAR* psz1, const WCHAR* psz2, uint32_t dwFlags) {
  if (psz1 == nullptr) return psz2 == nullptr ? 0 : -1;
  if (psz2 == nullptr) return 1;
  return TXT_nCompareLangue(psz1, psz2, dwFlags);
}

int TXT_nCompareLocale(const WCHAR* psz1, const WCHAR* psz2, int nMax, uint32_t dwFlags) {
  const int nLoc = nLocale(dwFlags, TXT_LOCALE_COMPARAISON);
  // Both lengths stop at nMax, so only the first nMax units take part and neither text needs a NUL
  // within them. With nMax at 0 or below, both lengths are 0.
  const int n1 = TXT_nLongueurMax(psz1, nMax), n2 = TXT_nLongueurMax(psz2, nMax);
  // The comparison itself is made by the system even when the host has a locale service, which
  // supplies only the locale number here.
  const int r = TXT_nCompareStringLcid(static_cast<LCID>(nLoc), dwFlags & ~TXT_LANGUE_HOTE, psz1 ? psz1 : TXT_pszTexteVide,
                                       n1, psz2 ? psz2 : TXT_pszTexteVide, n2);
  // 1, 2 and 3 become -1, 0 and 1; -2 reports a failed comparison.
  return r == 0 ? -2 : r - 2;
}

int TXT_nCompareCaractere(WCHAR c1, WCHAR c2) {
  return nCompareHote(TXT_LOCALE_COMPARAISON, TXT_IGNORE_CASSE | TXT_IGNORE_ACCENTS, &c1, 1, &c2, 1);
}

int TXT_nCompareCaractereLocale(WCHAR c1, WCHAR c2, uint32_t dwFlags) {
  return nCompareHote(nLocale(dwFlags, TXT_LOCALE_COMPARAISON), (dwFlags & ~TXT_LANGUE_HOTE) | TXT_NATUREL_LOCALE, &c1, 1,
                      &c2, 1);
}

// Compares by alternating runs of digits and of other characters, digit runs by their numeric
// value. "a2" comes before "a10": the runs "a" are equal, then the extra digit 1 of "10" is not a
// zero, so the second number is larger. Numbers are never converted, so their length is not
// limited by an integer type. The sign of the result is what counts, since some paths return
// memcmp's own value.
int TXT_nCompareNaturel(const WCHAR* p1, int n1, const WCHAR* p2, int n2, uint32_t dwFlags) {
  auto bChiffre = [](WCHAR c) { return c >= u'0' && c <= u'9'; };
  // the two stored bytes of a unit, as memcmp compares them on a little-endian machine
  auto nCompareOctets = [](const WCHAR* a, const WCHAR* b, int n) {
    // The low byte is compared first, so this is not code point order: U+0100, stored 00 01, sorts
    // before "a", stored 61 00.
    return std::memcmp(a, b, size_t(n) * sizeof(WCHAR));
  };
  // Remembers the first pair of runs equal in value but unequal in length. It is used only if both
  // texts end without any other difference.
  int nDepartage = 0;
  int i1 = 0, i2 = 0;
  for (;;) {
    // Whichever text runs out first is the smaller; the tie-break applies when both end together.
    if (i1 >= n1) return i2 >= n2 ? nDepartage : -1;
    if (i2 >= n2) return 1;
    int f1 = i1, f2 = i2;
    while (f1 < n1 && bChiffre(p1[f1])) ++f1;
    while (f2 < n2 && bChiffre(p2[f2])) ++f2;
    const int l1 = f1 - i1, l2 = f2 - i2;
    if (l1 > 0 && l2 > 0) {
      int d1 = i1, d2 = i2;
      // the longer run's extra leading digits must be zeros to be equal in value
      for (; f1 - d1 > f2 - d2; ++d1) {
        if (p1[d1] != u'0') return 1;
      }
      for (; f2 - d2 > f1 - d1; ++d2) {
        if (p2[d2] != u'0') return -1;
      }
      // More leading zeros sort first: "a007" against "a7" gives -1 when nothing else differs.
      if (nDepartage == 0 && l1 != l2) nDepartage = l1 > l2 ? -1 : 1;
      // Both runs now have the same number of digits, and digits differ only in their low byte, so
      // the byte order is the numeric order.
      const int r = nCompareOctets(p1 + d1, p2 + d2, f1 - d1);
      if (r != 0) return r;
      i1 = f1, i2 = f2;
      continue;
    }
    // One side is at a digit and the other is not, so this single pair of units decides the
    // result.
    if (l1 > 0 || l2 > 0) {
      if (dwFlags & TXT_NATUREL_LOCALE) return TXT_nCompareCaractereLocale(p1[i1], p2[i2], dwFlags);
      return nCompareOctets(p1 + i1, p2 + i2, 1);
    }
    while (f1 < n1 && !bChiffre(p1[f1])) ++f1;
    while (f2 < n2 && !bChiffre(p2[f2])) ++f2;
    const int m1 = f1 - i1, m2 = f2 - i2;
    if (dwFlags & TXT_NATUREL_LOCALE) {
      const int r = nCompareHote(nLocale(dwFlags, TXT_LOCALE_COMPARAISON), dwFlags & ~TXT_LANGUE_HOTE, p1 + i1, m1,
                                 p2 + i2, m2);
      if (r != 0) return r;
    } else {
      const int r = nCompareOctets(p1 + i1, p2 + i2, m1 < m2 ? m1 : m2);
      if (r != 0) return r;
      // The shorter run is a prefix of the longer one and sorts first: "a1" comes before "ab1".
      if (m1 != m2) return m1 > m2 ? 1 : -1;
    }
    // Each side advances by its own run, because a locale comparison may find runs of unequal
    // length equal. Both runs hold at least one unit here, so the loop always moves on.
    i1 = f1, i2 = f2;
  }
}

int TXT_nCompareNaturelSz(const WCHAR* psz1, const WCHAR* psz2) {
  if (psz1 == nullptr) psz1 = TXT_pszTexteVide;
  if (psz2 == nullptr) psz2 = TXT_pszTexteVide;
  return TXT_nCompareNaturel(psz1, static_cast<int>(nLongueurW(psz1)), psz2, static_cast<int>(nLongueurW(psz2)),
                             TXT_NATUREL_LOCALE);
}

const WCHAR* TXT_pChercheSansCasse(const WCHAR* pszTexte, const WCHAR* pszCherche) {
  // An empty searched text finds nothing, unlike wcsstr, which would return the start of the text.
  if (pszTexte == nullptr || pszCherche == nullptr || *pszCherche == 0) return nullptr;
  auto cMappe = [](WCHAR c) {
    WCHAR r = c;
    if (nTransformeHote(TXT_LOCALE_MAPPAGE, TXT_MAPPAGE_MAJUSCULES, &r, 1, &c, 1) < 1) r = c;
    return r;
  };
  for (const WCHAR* p = pszTexte; *p; ++p) {
    size_t i = 0;
    while (pszCherche[i] && p[i] && cMappe(p[i]) == cMappe(pszCherche[i])) ++i;
    // The whole searched text was matched. The result points into the caller's own text and is no
    // copy.
    if (pszCherche[i] == 0) return p;
  }
  return nullptr;
}

// Returns the raw CompareStringEx value (1, 2, 3, or 0 on failure), not a signed order;
// TXT_nCompareLocale does that conversion.
int TXT_nCompareStringLcid(LCID nLoc, uint32_t dwFlags, const WCHAR* p1, int n1, const WCHAR* p2, int n2) {
  WCHAR szNom[LOCALE_NAME_MAX_LENGTH];
  if (LCIDToLocaleName(nLoc, szNom, LOCALE_NAME_MAX_LENGTH, 0) == 0) szNom[0] = 0;
  return CompareStringEx(szNom, dwFlags, p1, n1, p2, n2, nullptr, nullptr, 0);
}

// --- copies and duplicates ----------------------------------------------------------------

int TXT_nLongueurMax(const WCHAR* psz, int nMax) {
  if (psz == nullptr || nMax <= 0) return 0;
  int n = 0;
  while (n < nMax && psz[n]) ++n;
  return n;
}

int TXT_nCopie(WCHAR* pBuffer, int nTaille, const WCHAR* psz, int nCompte) {
  if (pBuffer == nullptr || nTaille <= 0) return 0;
  // The source is measured to its NUL even when nCompte is given, so it must be terminated; a
  // negative nCompte takes all of it.
  int n = psz ? static_cast<int>(nLongueurW(psz)) : 0;
  if (nCompte >= 0 && nCompte < n) n = nCompte;
  // One unit is kept for the NUL: a buffer of 4 given "abcdef" receives "abc" and 3 is returned.
  // The cut is not reported in any other way.
  if (n > nTaille - 1) n = nTaille - 1;
  if (n > 0) std::memmove(pBuffer, psz, size_t(n) * sizeof(WCHAR));
  pBuffer[n] = 0;
  return n;
}

int TXT_nCopieApres(WCHAR* pBuffer, int nTaille, const WCHAR* psz, int nCompte) {
  if (pBuffer == nullptr || nTaille <= 0) return 0;
  const int nDeja = TXT_nLongueurMax(pBuffer, nTaille);
  if (nDeja >= nTaille) return 0;  // no NUL within the buffer: nothing fits after it
  // The text in place counts against the size: with "abc" in a buffer of 8, 5 units are left and
  // at most 4 are added. Only the added units are returned.
  return TXT_nCopie(pBuffer + nDeja, nTaille - nDeja, psz, nCompte);
}

WCHAR* TXT_pAlloueW(int n) {
  if (n < 0) return nullptr;
  // n does not include the NUL, for which one more unit is allocated. The widening to size_t comes
  // before the addition, so the largest int does not overflow.
  return static_cast<WCHAR*>(TAS_pAlloue((size_t(n) + 1) * sizeof(WCHAR)));
}

char* TXT_pAlloueA(int n) {
  if (n < 0) return nullptr;
  return static_cast<char*>(TAS_pAlloue(size_t(n) + 1));
}

WCHAR* TXT_pDupliqueW(const WCHAR* psz) {
  if (psz == nullptr) return nullptr;
  return TXT_pDupliqueNW(static_cast<int>(nLongueurW(psz)), psz);
}

char* TXT_pDupliqueA(const char* psz) {
  if (psz == nullptr) return nullptr;
  const size_t n = std::strlen(psz);
  char* p = static_cast<char*>(TAS_pAlloue(n + 1));
  if (p) std::memcpy(p, psz, n + 1);
  return p;
}

char* TXT_pDupliqueNA(int nCompte, const char* psz) {
  if (psz == nullptr || nCompte < 0) return nullptr;
  char* p = TXT_pAlloueA(nCompte);
  if (p == nullptr) return nullptr;
  // Stops at the source's NUL and fills the rest with zeros, so psz may be shorter than nCompte.
  std::strncpy(p, psz, size_t(nCompte));
  p[nCompte] = 0;
  return p;
}

WCHAR* TXT_pDupliqueNW(int nCompte, const WCHAR* psz) {
  if (psz == nullptr || nCompte < 0) return nullptr;
  WCHAR* p = TXT_pAlloueW(nCompte);
  if (p == nullptr) return nullptr;
  // Unlike the 8-bit version this copies nCompte units without looking for a NUL, so the source
  // must really hold that many.
  std::memcpy(p, psz, size_t(nCompte) * sizeof(WCHAR));
  p[nCompte] = 0;
  return p;
}

WCHAR* TXT_pDupliqueWNonAligne(const void* pTexte) {
  if (pTexte == nullptr) return nullptr;
  const auto* pOctets = static_cast<const unsigned char*>(pTexte);
  size_t n = 0;
  for (WCHAR c;; ++n) {
    // Each unit is read bytewise because the address may be odd, where reading through a WCHAR
    // pointer is not allowed.
    std::memcpy(&c, pOctets + 2 * n, sizeof(c));
    if (c == 0) break;
  }
  WCHAR* p = TXT_pAlloueW(static_cast<int>(n));
  if (p == nullptr) return nullptr;
  std::memcpy(p, pOctets, (n + 1) * sizeof(WCHAR));
  return p;
}

void TXT_Libere(void* p) {
  if (p) TAS_Libere(p);
}

// --- Windows-1252 --------------------------------------------------------------------------

int TXT_nCp1252VersUnicode(const char* pOctets, int nOctets, WCHAR* pSortie, int nSortie) {
  if (pOctets == nullptr) return 0;
  // Without an output buffer only the needed size is returned: "abc" with nOctets -1 gives 4, NUL
  // included, and with nOctets 3 gives 3.
  if (pSortie == nullptr || nSortie == 0) return nOctets < 0 ? static_cast<int>(std::strlen(pOctets)) + 1 : nOctets;
  int n = 0;
  for (int i = 0; n < nSortie && (nOctets < 0 || i < nOctets); ++i) {
    const BYTE c = static_cast<BYTE>(pOctets[i]);
    pSortie[n++] = Cp1252_cVersUnicode(c);
    // The NUL is written before the loop ends. With a byte count, or when the output fills up
    // first, no NUL is added.
    if (nOctets < 0 && c == 0) break;
  }
  return n;
}

BOOL TXT_bCaractereEnCp1252(WCHAR c, BYTE* pOctet) {
  // the five bytes the code page leaves unassigned hold no character of their own
  if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return FALSE;
  return Cp1252_bVersOctet(c, pOctet);
}

BOOL TXT_bEstCp1252(const WCHAR* psz) {
  // A null text has no character that could fail, just like an empty one.
  if (psz == nullptr) return TRUE;
  for (; *psz; ++psz) {
    BYTE c;
    if (!TXT_bCaractereEnCp1252(*psz, &c)) return FALSE;
  }
  return TRUE;
}

// --- other ---------------------------------------------------------------------------------

BOOL TXT_bEstRTF(const char* psz) {
  if (psz == nullptr) return FALSE;
  // Only the opening group is tested, in either case of letters; a text shorter than six
  // characters differs at its NUL.
  return (strncasecmp(psz, "{\\rtf1", 6) == 0 || strncasecmp(psz, "{\\rtf{", 6) == 0) ? TRUE : FALSE;
}

int TXT_nGetLangueHote() {
  if (g_pclVMLocale == nullptr) return 0;
  const int n = g_pclVMLocale->nGetLangue();
  // 127 is reported as 0, the same answer as without a locale service.
  return n == 127 ? 0 : n;
}

int TXT_nPageCodeHote(uint32_t, int nValeur) {
  // The first parameter is not used. The 0 given without a service is the number Windows takes for
  // the system's ANSI code page.
  return g_pclVMLocale ? g_pclVMLocale->nGetPageCode(nullptr, nValeur) : 0;
}

uint32_t TXT_nSommeMajuscules(const WCHAR* psz) {
  uint32_t n = 0;
  // A sum does not depend on order: "ab" and "BA" both give 65 + 66 = 131, so equal sums do not
  // prove equal texts. It wraps round on overflow.
  for (; psz && *psz; ++psz) n += static_cast<uint32_t>(u_toupper(*psz));
  return n;
}

int TXT_nPageCodeDeCharset(int nCharset) {
  // Windows charset numbers to code pages, for example 128 (Shift-JIS) to 932 and 204 (Russian) to
  // 1251. 65001 is already a code page and passes through; 0 means the charset is not in the
  // table.
  switch (nCharset) {
    case 0: case 255: return 1252;
    case 2: return 42;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 65001: return 65001;
    default: return 0;
  }
}

int TXT_nFormatMessage(DWORD dwFlags, const void* pSource, DWORD nMessage, DWORD nLangue, WCHAR** ppBuffer, DWORD,
                       va_list* pArguments) {
  constexpr DWORD nCARACTERES = 32768;  // the buffer's room, whatever the caller asked
  if (ppBuffer == nullptr) return 0;
  *ppBuffer = static_cast<WCHAR*>(TAS_pAlloue(nCARACTERES * sizeof(WCHAR)));
  if (*ppBuffer == nullptr) return 0;
  const DWORD n = FormatMessageW(dwFlags, pSource, nMessage, nLangue, *ppBuffer, nCARACTERES, pArguments);
  // On failure the buffer is freed and the pointer cleared, so the caller has something to free
  // only when the result is not 0.
  if (n == 0) {
    TAS_Libere(*ppBuffer);
    *ppBuffer = nullptr;
  }
  return static_cast<int>(n);
}

// Finds part number nIndex, counted from 0, between separators. In "a;b;;c" part 2 is the empty
// one at position 4 and part 3 is "c" at 5; part 4 does not exist. On FALSE nDebut and
// nLongueurMot are left untouched.
BOOL TXT_bTrouveMot(int nIndex, const WCHAR* pTexte, int nLongueur, const WCHAR* pszSeparateur, int& nDebut,
                    int& nLongueurMot) {
  if (pTexte == nullptr || pszSeparateur == nullptr || *pszSeparateur == 0 || nIndex < 0) return FALSE;
  const int nSep = static_cast<int>(nLongueurW(pszSeparateur));
  auto nProchain = [&](int nDepuis) {
    // The bound keeps the whole separator inside nLongueur, so the text needs no NUL.
    for (int i = nDepuis; i + nSep <= nLongueur; ++i) {
      if (std::memcmp(pTexte + i, pszSeparateur, size_t(nSep) * sizeof(WCHAR)) == 0) return i;
    }
    return -1;
  };
  int nPart = 0;
  int nSepPos = nProchain(0);
  for (int i = 0; i < nIndex; ++i) {
    // No separator follows the current part, so there are fewer parts than asked for.
    if (nSepPos < 0) return FALSE;
    nPart = nSepPos + nSep;
    nSepPos = nProchain(nPart);
  }
  nDebut = nPart;
  // The last part runs to the end of the text; after a trailing separator it is empty but still
  // found.
  nLongueurMot = (nSepPos >= 0 ? nSepPos : nLongueur) - nPart;
  return TRUE;
}
