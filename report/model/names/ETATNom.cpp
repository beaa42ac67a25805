/*
 * Decides whether a bound name points at a source by dropping one leading colon from each text,
 * then accepting equality or the source followed by a dot.
 */
#include "report/model/names/ETATNom.h"

#include "report/model/names/STR.h"

bool ETAT_bCommenceParDeuxPoints(const WCHAR* pszTexte) { return pszTexte != nullptr && pszTexte[0] == u':'; }

void ETAT_SupprimeDeuxPointsInitial(CXYString<WCHAR>& sTexte) {
  if (sTexte.nLongueur() > 0 && sTexte.pGetBuffer()[0] == u':') {
    // The rest is copied out first because the source pointer lies inside the buffer of sTexte
    // itself.
    CXYString<WCHAR> sReste(sTexte.pGetBuffer() + 1);
    sTexte = sReste;
  }
}

bool ETAT_bCommencePar(const CXYString<WCHAR>& sTexte, const WCHAR* pszDebut) {
  return STR_nCompareSansBlancs(sTexte.pGetBuffer(), static_cast<int>(sTexte.nLongueur()), pszDebut, -1, 1) == 0;
}

bool ETAT_bNomDesigne(const WCHAR* pszNom, const WCHAR* pszCible) {
  if (pszNom == nullptr || pszCible == nullptr) return false;
  CXYString<WCHAR> sNom(pszNom);
  CXYString<WCHAR> sCible(pszCible);
  ETAT_SupprimeDeuxPointsInitial(sNom);
  ETAT_SupprimeDeuxPointsInitial(sCible);
  if (STR_bEgalSansBlancs(sNom, sCible.pGetBuffer())) return true;
  if (sNom.nLongueur() < sCible.nLongueur()) return false;
  // "CLIENT.NOM" designates "CLIENT" because character 6 is the dot; "CLIENTS" has an S there and
  // does not.
  return ETAT_bCommencePar(sNom, sCible.pGetBuffer()) && sNom.nLongueur() > sCible.nLongueur() &&
         sNom.pGetBuffer()[sCible.nLongueur()] == u'.';
}
