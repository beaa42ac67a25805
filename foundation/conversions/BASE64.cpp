/*
 * Turns bytes into unpadded Base64 text in two passes over one routine: a call without output
 * gives the length, then a second call with a buffer writes the text.
 */
#include "foundation/conversions/BASE64.h"

#include "foundation/text/TXT.h"

namespace {
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}  // namespace

int BASE64_nEncode(const void* pOctets, uint32_t nOctets, int nGroupesParLigne, WCHAR* pSortie) {
  const auto* p = static_cast<const uint8_t*>(pOctets);
  const uint32_t nParLigne = nGroupesParLigne < 1 ? 1 : static_cast<uint32_t>(nGroupesParLigne);
  const uint32_t nGroupes = nOctets / 3, nReste = nOctets % 3;
  // A remainder of 1 or 2 bytes takes 2 or 3 characters. Ten bytes at one group per line give 12 +
  // 2 + 6 = 20 units.
  const uint64_t nLongueur = uint64_t{nGroupes} * 4 + (nReste ? nReste + 1 : 0) + uint64_t{nGroupes / nParLigne} * 2;
  if (nLongueur > 0x7FFFFFFF) return -1;
  if (!pSortie) return static_cast<int>(nLongueur);
  if (!p) nOctets = 0;
  WCHAR* q = pSortie;
  for (uint32_t i = 0; i + 3 <= nOctets; i += 3) {
    // The first byte goes on top of the 24 bits: 4D 61 6E splits into 19, 22, 5, 46, which is
    // "TWFu".
    const uint32_t n = uint32_t{p[i]} << 16 | uint32_t{p[i + 1]} << 8 | p[i + 2];
    for (int k = 18; k >= 0; k -= 6) *q++ = static_cast<WCHAR>(ALPHABET[n >> k & 0x3F]);
    // The break follows the group that fills a line, even when no data comes after it.
    if ((i / 3 + 1) % nParLigne == 0) {
      *q++ = u'\r';
      *q++ = u'\n';
    }
  }
  if (nReste) {
    const uint32_t i = nGroupes * 3;
    // Missing low bits count as zero, so the single byte 4D gives "TQ".
    const uint32_t n = uint32_t{p[i]} << 16 | (nReste == 2 ? uint32_t{p[i + 1]} << 8 : 0);
    *q++ = static_cast<WCHAR>(ALPHABET[n >> 18 & 0x3F]);
    *q++ = static_cast<WCHAR>(ALPHABET[n >> 12 & 0x3F]);
    if (nReste == 2) *q++ = static_cast<WCHAR>(ALPHABET[n >> 6 & 0x3F]);
  }
  *q = 0;
  return static_cast<int>(q - pSortie);
}

int BASE64_pszEncode(const void* pOctets, uint32_t nOctets, int nGroupesParLigne, WCHAR** ppszSortie) {
  *ppszSortie = nullptr;
  const int nLongueur = BASE64_nEncode(pOctets, nOctets, nGroupesParLigne, nullptr);
  if (nLongueur < 0) return -1;
  WCHAR* psz = TXT_pAlloueW(nLongueur);  // room for the terminator too
  if (!psz) return -1;
  *ppszSortie = psz;
  return BASE64_nEncode(pOctets, nOctets, nGroupesParLigne, psz);
}
