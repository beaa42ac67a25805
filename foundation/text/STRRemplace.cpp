/*
 * Replaces texts in two passes over the same source: the first counts the occurrences to get the
 * exact new length, the second writes the pieces into a new string. The old text stays in place
 * until the new one is complete, so a failed reservation changes nothing.
 */
#include "foundation/text/STRRemplace.h"

#include <utility>

#include "foundation/strings/CXYString.h"
#include "foundation/text/STR.h"

void STR_RemplaceTexte(CXYString<WCHAR>* pTexte, const WCHAR* pCherche, int nLongueurCherche,
                       const WCHAR* pRemplace, int nLongueurRemplace, int nDebut) {
  if (pTexte == nullptr || pTexte->bEstVide() || pCherche == nullptr || nLongueurCherche < 1) return;
  if (pRemplace == nullptr || nLongueurRemplace < 0) nLongueurRemplace = 0;
  const WCHAR* pSource = pTexte->pGetBuffer();
  const int nSource = static_cast<int>(pTexte->nLongueur());
  if (nDebut < 0) nDebut = 0;
  if (nDebut > nSource) return;

  int nOccurrences = 0;
  // The next search starts after the whole match, so "aa" is found once in "aaa". The writing pass
  // must step the same way, or the length reserved would not fit.
  for (int i = STR_nChercheTexte(pSource, nSource, pCherche, nLongueurCherche, nDebut); i >= 0;
       i = STR_nChercheTexte(pSource, nSource, pCherche, nLongueurCherche, i + nLongueurCherche))
    ++nOccurrences;
  if (nOccurrences == 0) return;

  // Replacing "X" by "--" in "aXbXc" gives 5 + (2 - 1) * 2 = 7.
  const long long nNouvelle =
      nSource + static_cast<long long>(nLongueurRemplace - nLongueurCherche) * nOccurrences;
  if (nNouvelle == 0) {
    pTexte->Vide();
    return;
  }
  if (nNouvelle > 0x7fffff00 / static_cast<long long>(sizeof(WCHAR))) return;
  CXYString<WCHAR> clNouveau;
  if (clNouveau.nReserve(static_cast<int>(nNouvelle)) != 0) return;  // the text stays as it was

  uint32_t nEcrit = 0;
  auto copie = [&](const WCHAR* p, int n) {
    if (n > 0) clNouveau.__CopieA(p, static_cast<uint32_t>(n), nEcrit);
    nEcrit += static_cast<uint32_t>(n);
  };
  // The part before nDebut is kept as it is, even if it holds the searched text.
  copie(pSource, nDebut);
  int nLu = nDebut;
  for (int i = STR_nChercheTexte(pSource, nSource, pCherche, nLongueurCherche, nDebut); i >= 0;
       i = STR_nChercheTexte(pSource, nSource, pCherche, nLongueurCherche, nLu)) {
    copie(pSource + nLu, i - nLu);
    copie(pRemplace, nLongueurRemplace);
    nLu = i + nLongueurCherche;
  }
  copie(pSource + nLu, nSource - nLu);
  *pTexte = std::move(clNouveau);
}

void STR_RemplaceTexteSz(CXYString<WCHAR>* pTexte, const WCHAR* pszCherche, const WCHAR* pszRemplace, int nDebut) {
  if (pszCherche == nullptr || pszCherche[0] == 0) return;
  auto nLongueur = [](const WCHAR* psz) {
    int n = 0;
    while (psz != nullptr && psz[n] != 0) ++n;
    return n;
  };
  STR_RemplaceTexte(pTexte, pszCherche, nLongueur(pszCherche), pszRemplace, nLongueur(pszRemplace), nDebut);
}
