#include "foundation/streams/IXStream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t nTailleFormat = 1024;
constexpr uint32_t nUnitesMorceau = 80;  // characters of a chunk, for both widths

template <typename T>
constexpr T cCR = T('\r');
template <typename T>
constexpr T cLF = T('\n');

}  // namespace

int IXStream::nEcritFormatW(const WCHAR* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  int n = nEcritFormatWV(pszFormat, args);
  va_end(args);
  return n;
}

int IXStream::nEcritFormatA(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  int n = nEcritFormatAV(pszFormat, args);
  va_end(args);
  return n;
}

int IXStream::nEcritFormatWV(const WCHAR* pszFormat, va_list args) {
  CTString cl;
  cl.FormatV(pszFormat, args);
  uint32_t n = std::min<uint32_t>(uint32_t(cl.nLongueur()), nTailleFormat);
  return bEcrit(cl.pszGetTexte(), n * sizeof(WCHAR), nullptr);
}

int IXStream::nEcritFormatAV(const char* pszFormat, va_list args) {
  char szTexte[nTailleFormat];
  int n = vsnprintf(szTexte, sizeof szTexte, pszFormat, args);
  if (n < 0) return FALSE;
  return bEcrit(szTexte, uint32_t(strnlen(szTexte, sizeof szTexte)), nullptr);
}

// Reads chunks of 80 characters until an end of line. A CR that ends a full chunk is read again
// at the head of the next one, so that a CR LF split by the chunk boundary counts as one end.
template <typename T>
BOOL IXStream::__bLitLigne(T* pszBuffer, uint32_t nCapacite, uint32_t* pbCoupe, uint32_t dwFlags) {
  if (pbCoupe != nullptr) *pbCoupe = 0;
  if (pszBuffer == nullptr || nCapacite == 0) return FALSE;
  pszBuffer[0] = 0;
  // a buffer without room for one character could only ever answer "cut" and never move on
  if (nCapacite < 2) return FALSE;
  const bool bCrLfSeul = (dwFlags & XSTREAM_LIGNE_CRLF_SEUL) != 0;
  uint32_t nDans = 0;
  bool bRassemble = false;
  T tabMorceau[nUnitesMorceau];
  for (;;) {
    int64_t nDebut = nGetPosition();
    uint32_t nLu = 0;
    if (!bLit(tabMorceau, sizeof tabMorceau, &nLu)) return FALSE;
    uint32_t n = nLu / sizeof(T);
    if (nLu % sizeof(T) != 0 && !bDeplace(nDebut + int64_t(n) * int64_t(sizeof(T)), XSTREAM_DEBUT)) return FALSE;
    // at the end of the stream, the text gathered so far is the last line
    if (n == 0) return bRassemble ? TRUE : FALSE;
    bRassemble = true;
    const bool bPlein = n == nUnitesMorceau;

    uint32_t nTexte = n, nSuite = n;  // text to take, and where the stream goes on
    bool bFin = false;
    for (uint32_t i = 0; i < n; ++i) {
      if (tabMorceau[i] != cCR<T> && (bCrLfSeul || tabMorceau[i] != cLF<T>)) continue;
      if (tabMorceau[i] == cCR<T> && i + 1 == n && bPlein) {
        nTexte = nSuite = i;  // decided with the next chunk
        break;
      }
      if (tabMorceau[i] == cCR<T> && i + 1 < n && tabMorceau[i + 1] == cLF<T>) {
        nTexte = i;
        nSuite = i + 2;
        bFin = true;
        break;
      }
      if (bCrLfSeul) continue;  // a lone CR stays in the text
      nTexte = i;
      nSuite = i + 1;
      bFin = true;
      break;
    }

    uint32_t nPlace = nCapacite - 1 - nDans;
    if (nTexte > nPlace) {
      memcpy(pszBuffer + nDans, tabMorceau, nPlace * sizeof(T));
      pszBuffer[nCapacite - 1] = 0;
      if (pbCoupe != nullptr) *pbCoupe = 1;
      return bDeplace(nDebut + int64_t(nPlace) * int64_t(sizeof(T)), XSTREAM_DEBUT);
    }
    memcpy(pszBuffer + nDans, tabMorceau, nTexte * sizeof(T));
    nDans += nTexte;
    pszBuffer[nDans] = 0;
    int64_t nPositionSuite = nDebut + int64_t(nSuite) * int64_t(sizeof(T));
    if (nSuite != n && !bDeplace(nPositionSuite, XSTREAM_DEBUT)) return FALSE;
    if (bFin || !bPlein) return TRUE;
  }
}

BOOL IXStream::bLitLigneW(WCHAR* pszBuffer, uint32_t nCapacite, uint32_t* pbCoupe, uint32_t dwFlags) {
  return __bLitLigne(pszBuffer, nCapacite, pbCoupe, dwFlags);
}

BOOL IXStream::bLitLigneA(char* pszBuffer, uint32_t nCapacite, uint32_t* pbCoupe, uint32_t dwFlags) {
  return __bLitLigne(pszBuffer, nCapacite, pbCoupe, dwFlags);
}
