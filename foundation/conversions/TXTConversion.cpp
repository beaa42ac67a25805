/*
 * Copies and measures UTF-16 text, and checks the byte structure of UTF-8. The unaligned routines
 * go through nUnite and EcritUnite for their reads and writes, so the text may start at any byte
 * address.
 */
#include "foundation/conversions/TXTConversion.h"

#include <cstring>
#include <string>

namespace {
// One UTF-16 unit at any address.
WCHAR nUnite(const void* p, size_t i) {
  WCHAR c;
  // Reading through a WCHAR pointer at an odd address would be undefined; copying two bytes is
  // not.
  std::memcpy(&c, static_cast<const uint8_t*>(p) + 2 * i, 2);
  return c;
}
void EcritUnite(void* p, size_t i, WCHAR c) { std::memcpy(static_cast<uint8_t*>(p) + 2 * i, &c, 2); }
}  // namespace

int TXT_nCopieVers(const WCHAR* pszTexte, int nLongueur, WCHAR* pCible, int nTaille) {
  if (!pszTexte) return 0;
  if (nLongueur == -1) nLongueur = static_cast<int>(std::char_traits<WCHAR>::length(pszTexte)) + 1;
  if (nLongueur < 0) return 0;
  if (nTaille <= 0 || !pCible) return nLongueur;
  const int n = nTaille < nLongueur ? nTaille : nLongueur;
  std::memcpy(pCible, pszTexte, sizeof(WCHAR) * static_cast<size_t>(n));
  return n;
}

void TXT_CopieNonAlignee(void* pCible, const void* pSource) {
  size_t i = 0;
  for (WCHAR c; (c = nUnite(pSource, i)) != 0; ++i) EcritUnite(pCible, i, c);
  EcritUnite(pCible, i, 0);
}

int TXT_nLongueurNonAlignee(const void* pTexte) {
  if (!pTexte) return 0;
  int n = 0;
  while (nUnite(pTexte, static_cast<size_t>(n))) ++n;
  return n;
}

void TXT_CopieNNonAlignee(void* pCible, const void* pSource, int n) {
  int i = 0;
  for (; i < n; ++i) {
    const WCHAR c = nUnite(pSource, static_cast<size_t>(i));
    if (!c) break;
    EcritUnite(pCible, static_cast<size_t>(i), c);
  }
  // Zeros fill what is left, but a source of n or more units leaves the target without a
  // terminator.
  for (; i < n; ++i) EcritUnite(pCible, static_cast<size_t>(i), 0);
}

BOOL TXT_bEstUTF8Valide(const char* pOctets, int nOctets) {
  if (!pOctets) return nOctets == 0;
  const auto* p = reinterpret_cast<const uint8_t*>(pOctets);
  const bool bBorne = nOctets >= 0;
  const auto nFin = static_cast<size_t>(bBorne ? nOctets : 0);
  // A NUL ends the check even inside a given count, so bytes after it are not looked at.
  for (size_t i = 0; (!bBorne || i < nFin) && p[i]; ++i) {
    int nSuite;
    if (p[i] < 0x80) nSuite = 0;
    else if ((p[i] & 0xE0) == 0xC0) nSuite = 1;
    else if ((p[i] & 0xF0) == 0xE0) nSuite = 2;
    else if ((p[i] & 0xF8) == 0xF0) nSuite = 3;
    else return FALSE;
    for (; nSuite > 0; --nSuite) {
      ++i;
      // A sequence cut short by the end, the NUL or an ordinary byte fails here. E9 calls for two
      // continuation bytes, so E9 followed by "t" is refused.
      if ((bBorne && i >= nFin) || (p[i] & 0xC0) != 0x80) return FALSE;
    }
  }
  return TRUE;
}
