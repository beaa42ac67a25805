/*
 * Searches, cuts, joins and formats counted texts, mostly 8-bit host strings. The extracting
 * functions meet in STR_bExtraitOctets, which does the range checks and the copy. Where the output
 * may share text with the input, a second reference or a separate buffer keeps the old text alive
 * until the new one is made.
 */
#include "foundation/text/STR.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/strings/CXYString.h"
#include "foundation/text/TXT.h"

int STR_nChercheTexte(const WCHAR* pBuffer, int nLongueur, const WCHAR* pCherche, int nLongueurCherche, int nDebut) {
  // The sum is made in 64 bits so that a large nDebut cannot wrap round and pass the test.
  if (pBuffer == nullptr || pCherche == nullptr || nLongueurCherche < 1 || nDebut < 0 ||
      static_cast<int64_t>(nDebut) + nLongueurCherche > nLongueur) {
    return -1;
  }
  const size_t nOctets = size_t(nLongueurCherche) * sizeof(WCHAR);
  for (int i = nDebut; i <= nLongueur - nLongueurCherche; ++i) {
    // The first unit is compared before memcmp is called, which spares the call at most positions
    // that cannot match.
    if (pBuffer[i] == pCherche[0] && std::memcmp(pBuffer + i, pCherche, nOctets) == 0) return i;
  }
  return -1;
}

int STR_bExtraitOctets(const CXYString<char>& clSource, CXYString<char>& clSortie, int nDebut, int nOctets) {
  const CXYString<char> clGarde(clSource);  // out may be the source
  clSortie.Vide();
  const int n = static_cast<int>(clGarde.nGetOctets());
  if (nDebut < 0 || nDebut >= n || nOctets == 0) return 0;
  // With 10 bytes, nDebut 7 and nOctets 5, the sum 12 passes the end and 3 bytes are taken.
  if (nOctets < 0 || static_cast<int64_t>(nDebut) + nOctets > n) nOctets = n - nDebut;
  return clSortie.nSet(clGarde.pGetBuffer() + nDebut, static_cast<uint32_t>(nOctets));
}

CXYString<char>& STR_GaucheOctets(const CXYString<char>& clSource, CXYString<char>& clSortie, int nOctets) {
  return STR_MilieuOctets(clSource, clSortie, 0, nOctets);
}

CXYString<char>& STR_MilieuOctets(const CXYString<char>& clSource, CXYString<char>& clSortie, int nDebut, int nOctets) {
  if (STR_bExtraitOctets(clSource, clSortie, nDebut, nOctets) != 0) clSortie.Vide();
  return clSortie;
}

int STR_AjouteOctets(CXYString<char>& clCible, const CXYString<char>& clSource) { return clCible.nAjoute(clSource); }

int STR_nChercheOctets(const char* pBuffer, int nTaille, const char* pMotif, int nLongueurMotif, int nDebut) {
  if (pBuffer == nullptr || pMotif == nullptr || nLongueurMotif < 1 || nDebut < 0 ||
      static_cast<int64_t>(nDebut) + nLongueurMotif > nTaille) {
    return -1;
  }
  const char* pFin = pBuffer + nTaille;
  const char* p = std::search(pBuffer + nDebut, pFin, pMotif, pMotif + nLongueurMotif);
  // The pattern has at least one byte, so a match cannot start at pFin and that value can only
  // mean absent.
  return p == pFin ? -1 : static_cast<int>(p - pBuffer);
}

void STR_TronqueOctets(CXYString<char>& cl, int nOctets) {
  if (nOctets < 0 || static_cast<uint32_t>(nOctets) >= cl.nGetOctets()) return;
  if (cl.bEstPartage()) {
    // The extra reference keeps the bytes readable while cl is given its own shorter copy.
    const CXYString<char> clGarde(cl);
    cl.nSet(clGarde.pGetBuffer(), static_cast<uint32_t>(nOctets));
    return;
  }
  if (nOctets == 0) {
    cl.Vide();
    return;
  }
  cl.Tronque(nOctets);
}

int STR_nFormateOctets(CXYString<char>& cl, const char* pszFormat, ...) {
  if (pszFormat == nullptr) return XYSTRING_TROP_GRAND;
  va_list args;
  va_start(args, pszFormat);
  va_list copie;
  va_copy(copie, args);
  // Measuring uses up an argument list, so it works on the copy and leaves args for the real
  // formatting.
  const int n = std::vsnprintf(nullptr, 0, pszFormat, copie);
  va_end(copie);
  if (n < 0 || static_cast<uint32_t>(n) + 1 >= XYSTRING_LONGUEUR_MAX) {
    va_end(args);
    return XYSTRING_TROP_GRAND;
  }
  // Formatting into a separate buffer lets the arguments point into cl's own text, which is
  // replaced only afterwards.
  std::vector<char> tab(static_cast<size_t>(n) + 1);
  std::vsnprintf(tab.data(), tab.size(), pszFormat, args);
  va_end(args);
  return cl.nSet(tab.data(), static_cast<uint32_t>(n));
}

int STR_nUnicodeVersOctets(CXYString<char>& clSortie, const WCHAR* pszTexte) {
  return clSortie.nSetDepuisUnicode(pszTexte, -1, 0, static_cast<uint32_t>(TXT_nPageCodeHote(0, 0)), 0, nullptr);
}
