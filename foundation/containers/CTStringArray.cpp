/*
 * Manages an array of pointers to heap strings that the array owns. Additions build a new CTString
 * and pass it to __Insere, which either places it or deletes it; removals delete the string before
 * its pointer leaves the array. Sorting moves the pointers and not the strings. Joining and
 * splitting work on separate copies, so their input or output may be a string of this same array.
 */
#include "foundation/containers/CTStringArray.h"

#include <unicode/uchar.h>

#include <cstdlib>
#include <new>

namespace {

// Orders by code unit value, with no language rules: "Zoo" comes before "apple" because Z is 0x5A
// and a is 0x61. A text that is the start of another comes first, as its zero is the lower unit.
int nCompareUnites(const WCHAR* a, const WCHAR* b) {
  for (;; ++a, ++b) {
    if (*a != *b) return *a < *b ? -1 : 1;
    if (*a == 0) return 0;
  }
}

// Folds one unit at a time, so the two halves of a surrogate pair are compared as they are.
int nCompareSansCasse(const WCHAR* a, const WCHAR* b) {
  for (;; ++a, ++b) {
    const UChar32 ca = u_tolower(*a), cb = u_tolower(*b);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (*a == 0) return 0;
  }
}

// qsort passes the address of an array element, and the element is itself a pointer, hence the
// double indirection.
const WCHAR* pszDe(const void* p) { return (*static_cast<CTString* const*>(p))->pszGetTexte(); }

int nTriCroissant(const void* a, const void* b) { return nCompareUnites(pszDe(a), pszDe(b)); }
int nTriSansCasse(const void* a, const void* b) { return nCompareSansCasse(pszDe(a), pszDe(b)); }
// Swapping the operands reverses the order.
int nTriDecroissant(const void* a, const void* b) { return nCompareUnites(pszDe(b), pszDe(a)); }

}  // namespace

CTStringArray::~CTStringArray() { SupprimeTout(); }

// Takes ownership of pclTexte in every case. A null from a failed allocation is ignored, so the
// callers add nothing and report nothing.
void CTStringArray::__Insere(CTString* pclTexte, int nIndex) {
  if (pclTexte == nullptr) return;
  const int nAvant = nGetNombre();
  CTTableau<CTString*>::InsereA(pclTexte, nIndex);
  if (nGetNombre() == nAvant) delete pclTexte;  // the array could not grow
}

void CTStringArray::Ajoute(const WCHAR* pszTexte) { __Insere(new (std::nothrow) CTString(pszTexte), nGetNombre()); }
void CTStringArray::Ajoute(const CTString& clTexte) { Ajoute(clTexte.pszGetTexte()); }

void CTStringArray::nAjouteN(const WCHAR* pszTexte, int nLongueur) {
  __Insere(new (std::nothrow) CTString(pszTexte, nLongueur), nGetNombre());
}

void CTStringArray::AjouteRepete(const WCHAR* pszTexte, int n) {
  for (int i = 0; i < n; ++i) Ajoute(pszTexte);
}

void CTStringArray::AjouteTableau(const CTStringArray& clAutre) {
  const int n = clAutre.nGetNombre();  // fixed first: the other may be this array
  for (int i = 0; i < n; ++i) Ajoute(*clAutre.pGetA(i));
}

void CTStringArray::InsereA(const WCHAR* pszTexte, int nIndex) { __Insere(new (std::nothrow) CTString(pszTexte), nIndex); }
void CTStringArray::InsereA(const CTString& clTexte, int nIndex) { InsereA(clTexte.pszGetTexte(), nIndex); }

void CTStringArray::SetA(const WCHAR* pszTexte, int nIndex) {
  if (nIndex < 0 || nIndex >= nGetNombre()) return;
  auto* pclNouveau = new (std::nothrow) CTString(pszTexte);
  // The old string stays in place when the new one cannot be allocated.
  if (pclNouveau == nullptr) return;
  CTString* pclAncien = GetAt(nIndex);
  (*this)[nIndex] = pclNouveau;
  delete pclAncien;  // after the copy: the text may have been the replaced string's
}

void CTStringArray::SetA(const CTString& clTexte, int nIndex) { SetA(clTexte.pszGetTexte(), nIndex); }

void CTStringArray::SupprimeA(int nIndex) {
  if (nIndex < 0 || nIndex >= nGetNombre()) return;
  // The string goes first, while its pointer can still be read from the array.
  delete GetAt(nIndex);
  Supprime(nIndex, 1);
}

void CTStringArray::SupprimeTout() {
  for (int i = 0; i < nGetNombre(); ++i) delete GetAt(i);
  m_nNombre = 0;
}

void CTStringArray::SupprimeFin(int n) {
  if (n <= 0) return;
  // Asking for more than there is empties the array. With 5 strings and n = 2, indexes 3 and 4 are
  // deleted.
  if (n > nGetNombre()) n = nGetNombre();
  for (int i = nGetNombre() - n; i < nGetNombre(); ++i) delete GetAt(i);
  CTTableau<CTString*>::SupprimeFin(n);
}

// A negative start counts as 0 and a start past the end gives -1, so passing the last result plus
// one finds the next match.
int CTStringArray::nCherche(const WCHAR* pszTexte, BOOL bExact, int nDebut) const {
  for (int i = nDebut < 0 ? 0 : nDebut; i < nGetNombre(); ++i) {
    const CTString* pcl = GetAt(i);
    if (bExact ? pcl->bEgalExact(pszTexte) : pcl->bEgalSansCasse(pszTexte)) return i;
  }
  return -1;
}

void CTStringArray::Trie() {
  if (nGetNombre() > 1) std::qsort(pGetDonnees(), size_t(nGetNombre()), sizeof(CTString*), nTriCroissant);
}

void CTStringArray::TrieSansCasse() {
  // qsort promises no order between equal elements, so texts that differ only in case may end up
  // either way round.
  if (nGetNombre() > 1) std::qsort(pGetDonnees(), size_t(nGetNombre()), sizeof(CTString*), nTriSansCasse);
}

void CTStringArray::TrieDecroissant() {
  if (nGetNombre() > 1) std::qsort(pGetDonnees(), size_t(nGetNombre()), sizeof(CTString*), nTriDecroissant);
}

BOOL CTStringArray::bJoint(CTString& clSortie, const WCHAR* pszSeparateur) const {
  const int n = nGetNombre();
  // An empty array succeeds and leaves clSortie as it was.
  if (n == 0) return TRUE;
  const CTString clSeparateur(pszSeparateur);
  // Summed in 64 bits so that the limit below can be tested without overflow. Three texts of 4
  // units with a separator of 2 give 2 * 2 + 12 = 16.
  int64_t nTotal = int64_t(n - 1) * clSeparateur.nLongueur();
  for (int i = 0; i < n; ++i) nTotal += GetAt(i)->nLongueur();
  if (nTotal >= 0x7FFFFFFF) return FALSE;
  CTString clResultat;
  if (!clResultat.Reserve(int(nTotal))) return FALSE;
  clResultat.SetExact(u"", 0);
  for (int i = 0; i < n; ++i) {
    if (i > 0) clResultat.Ajoute(clSeparateur.pszGetTexte());
    clResultat.Ajoute(GetAt(i)->pszGetTexte());
  }
  // clSortie is written only once the result is built, so it may be one of the strings being
  // joined, and a refusal above leaves it unchanged.
  clSortie = static_cast<CTString&&>(clResultat);
  return TRUE;
}

void CTStringArray::Decoupe(const CTString& clTexte, const WCHAR* pszSeparateur) {
  const CTString clCopie(clTexte);  // the text may be one of this array's strings
  SupprimeTout();
  CTString clPartie;
  for (int i = 0; clCopie.bExtraitMot(i, pszSeparateur, clPartie); ++i) Ajoute(clPartie);
}

// The temporary string lives until the call returns.
void CTStringArray::Decoupe(const WCHAR* pszTexte, const WCHAR* pszSeparateur) { Decoupe(CTString(pszTexte), pszSeparateur); }
