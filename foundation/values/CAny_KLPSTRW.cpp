// Heap-text values: a NUL-terminated text the value owns, on the C heap.
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/values/CAny.h"
#include "foundation/values/CAny_KL.h"
#include "platform/win/WinText.h"

namespace {

// Counts characters up to the first NUL, not bytes; null counts as 0.
template <typename T>
uint32_t nLongueur(const T* p) {
  return p != nullptr ? static_cast<uint32_t>(std::char_traits<T>::length(p)) : 0;
}

// Picks the shared empty text of the right width, which getters return in place of a null pointer.
template <typename T>
const T* pVide();
template <>
const char* pVide<char>() {
  return ANY_pszVideA;
}
template <>
const WCHAR* pVide<WCHAR>() {
  return ANY_pszVideW;
}

// A heap UTF-16 copy of an 8-bit text in a code page; null for a null or empty text.
WCHAR* pVersW(UINT nCodePage, const char* pszTexte, int nOctets) {
  if (pszTexte == nullptr || nOctets <= 0) return nullptr;
  // The first call measures and the second fills. With an explicit length the API writes no
  // terminator, so the extra zeroed unit from calloc supplies it: two UTF-8 bytes for U+00E9 give
  // 1 unit in an allocation of 2.
  const int nUnites = MultiByteToWideChar(nCodePage, 0, pszTexte, nOctets, nullptr, 0);
  auto* p = static_cast<WCHAR*>(std::calloc(static_cast<size_t>(nUnites) + 1, sizeof(WCHAR)));
  if (p != nullptr && nUnites > 0) MultiByteToWideChar(nCodePage, 0, pszTexte, nOctets, p, nUnites);
  return p;
}

// A heap 8-bit copy of a UTF-16 text in a code page; null for a null or empty text.
char* pVersA(UINT nCodePage, const WCHAR* pszTexte, int nUnites) {
  if (pszTexte == nullptr || nUnites <= 0) return nullptr;
  // Same measure-then-fill scheme as pVersW, here with the size in bytes, since one unit may need
  // several.
  const int nOctets = WideCharToMultiByte(nCodePage, 0, pszTexte, nUnites, nullptr, 0, nullptr, nullptr);
  auto* p = static_cast<char*>(std::calloc(static_cast<size_t>(nOctets) + 1, 1));
  if (p != nullptr && nOctets > 0) WideCharToMultiByte(nCodePage, 0, pszTexte, nUnites, p, nOctets, nullptr, nullptr);
  return p;
}

}  // namespace

template <typename T>
CAny_KLPSTR<T>::~CAny_KLPSTR() {
  std::free(rZone<T*>());
}

template <typename T>
T* CAny_KLPSTR<T>::__pCopie(const T* pTexte, int nCompte) {
  // Nothing to copy gives null, which is how an empty text is stored; the getters turn it back
  // into a real empty text.
  if (pTexte == nullptr || nCompte <= 0) return nullptr;
  // The count is widened before 1 is added, so the largest int does not overflow.
  auto* p = static_cast<T*>(std::malloc((static_cast<size_t>(nCompte) + 1) * sizeof(T)));
  if (p == nullptr) return nullptr;
  std::memcpy(p, pTexte, static_cast<size_t>(nCompte) * sizeof(T));
  p[nCompte] = 0;
  return p;
}

// Takes ownership of pNouveau, which must come from malloc or calloc because it ends in free.
// Callers build the new text before calling, so the source may be the text currently held.
template <typename T>
void CAny_KLPSTR<T>::__Remplace(T* pNouveau) {
  T* pAncien = rZone<T*>();
  rZone<T*>() = pNouveau;
  std::free(pAncien);
}

template <typename T>
void CAny_KLPSTR<T>::SetCopieN(const T* pTexte, int nCompte) {
  __Remplace(__pCopie(pTexte, nCompte));
}
template <typename T>
void CAny_KLPSTR<T>::SetCopie(const T* pszTexte) {
  __Remplace(__pCopie(pszTexte, static_cast<int>(nLongueur(pszTexte))));
}
template <typename T>
void CAny_KLPSTR<T>::LibereTexte() {
  __Remplace(nullptr);
}

template <typename T>
void CAny_KLPSTR<T>::CopieVers(CAny* pclCible) const {
  // The target's SetValeur makes its own heap copy, measured to the first NUL, so characters
  // stored after an embedded NUL are not carried over.
  __CopieAvec(pclCible, __pTexte(), true);
}
template <typename T>
int CAny_KLPSTR<T>::nGetTaille(uint32_t* pnTaille) const {
  *pnTaille = sizeof(T*);
  return VALEUR_OK;
}
// The pointer is lent: it stays valid only until the text is replaced or the value destroyed.
template <typename T>
int CAny_KLPSTR<T>::nGetValeur(void* pSortie) const {
  *static_cast<const T**>(pSortie) = __pTexte() != nullptr ? __pTexte() : pVide<T>();
  return VALEUR_OK;
}
// For an empty value this is the address of the shared empty text, which must not be written to.
template <typename T>
int CAny_KLPSTR<T>::nGetAdresseDonnees(void** ppAdresse) {
  *ppAdresse = const_cast<T*>(__pTexte() != nullptr ? __pTexte() : pVide<T>());
  return VALEUR_OK;
}
// The sizes go in pairs: this one with nGetDonnees, terminator included, and nGetTailleBrute with
// nGetDonneesBrutes, without it. For a UTF-16 "abc" they are 8 and 6 bytes, and nGetLongueur gives
// 3.
template <typename T>
int CAny_KLPSTR<T>::nGetTailleDonnees(uint32_t* pnTaille) const {
  *pnTaille = (nLongueur(__pTexte()) + 1) * sizeof(T);
  return VALEUR_OK;
}
template <typename T>
int CAny_KLPSTR<T>::nGetLongueur(uint32_t* pnLongueur) const {
  *pnLongueur = nLongueur(__pTexte());
  return VALEUR_OK;
}
template <typename T>
int CAny_KLPSTR<T>::nGetTailleBrute(uint32_t* pnTaille) const {
  *pnTaille = nLongueur(__pTexte()) * sizeof(T);
  return VALEUR_OK;
}
template <typename T>
int CAny_KLPSTR<T>::nGetDonnees(void* pSortie) const {
  // An empty value still writes one terminator, matching the size nGetTailleDonnees reports.
  const T* p = __pTexte() != nullptr ? __pTexte() : pVide<T>();
  std::memcpy(pSortie, p, (nLongueur(p) + 1) * sizeof(T));
  return VALEUR_OK;
}
template <typename T>
int CAny_KLPSTR<T>::nGetDonneesBrutes(void* pSortie) const {
  if (__pTexte() != nullptr) std::memcpy(pSortie, __pTexte(), nLongueur(__pTexte()) * sizeof(T));
  return VALEUR_OK;
}
template <typename T>
void CAny_KLPSTR<T>::SetValeur(const void* pValeur) {
  SetCopie(static_cast<const T*>(pValeur));
}
template <typename T>
int CAny_KLPSTR<T>::nSetDonnees(const void* pDonnees, uint32_t nOctets) {
  // Bytes become whole characters and a remainder is dropped: 5 bytes of UTF-16 give 2 characters.
  SetCopieN(static_cast<const T*>(pDonnees), static_cast<int>(nOctets / sizeof(T)));
  return VALEUR_OK;
}
template <typename T>
int CAny_KLPSTR<T>::nSetDonneesOptions(const void* pDonnees, uint32_t nOctets, uint32_t nOptions) {
  // The cap keeps the count positive as an int, with room for one more.
  const int nCompte = static_cast<int>(nOctets > 0x7FFFFFFE ? 0x7FFFFFFE : nOctets);  // characters here
  // With bit 0 clear this is a plain copy of nCompte characters, and the answer is VALEUR_OK even
  // if the allocation failed.
  if ((nOptions & 1) == 0) {
    SetCopieN(static_cast<const T*>(pDonnees), nCompte);
    return VALEUR_OK;
  }
  // a zeroed buffer of nCompte characters and a terminator, holding the data up to its first NUL
  auto* p = static_cast<T*>(std::calloc(static_cast<size_t>(nCompte) + 1, sizeof(T)));
  // Null data with bit 0 set still gives the zeroed buffer. For a count of 5 and the text "ab", 6
  // characters are allocated and nGetLongueur reports 2.
  if (p != nullptr && pDonnees != nullptr) {
    const T* pSource = static_cast<const T*>(pDonnees);
    for (int i = 0; i < nCompte && pSource[i] != 0; ++i) p[i] = pSource[i];
  }
  // The old text is freed even when the allocation failed, so after VALEUR_TROP_GRAND the value is
  // empty.
  __Remplace(p);
  return p != nullptr ? VALEUR_OK : VALEUR_TROP_GRAND;
}

template class CAny_KLPSTR<char>;
template class CAny_KLPSTR<WCHAR>;

// --- 8-bit ------------------------------------------------------------------------------------------

int CAny_KLPSTRA::nGetPtrTexteA(const char** ppszTexte) {
  *ppszTexte = __pTexte() != nullptr ? __pTexte() : ANY_pszVideA;
  return VALEUR_OK;
}
int CAny_KLPSTRA::nSetDepuisSzUnicode(const WCHAR* pszTexte) { return nSetDepuisSzUnicodePageCode(1252, pszTexte); }
int CAny_KLPSTRA::nSetDepuisUnicode(const WCHAR* pszTexte, uint32_t nOctets) {
  return nSetDepuisUnicodePageCode(1252, pszTexte, nOctets);
}
int CAny_KLPSTRA::nSetDepuisUnicodePageCode(UINT nCodePage, const WCHAR* pszTexte, uint32_t nOctets) {
  // nOctets is in bytes, two per UTF-16 unit. The new text is complete before __Remplace frees the
  // old one.
  __Remplace(pVersA(nCodePage, pszTexte, static_cast<int>(nOctets / 2)));
  return VALEUR_OK;
}
int CAny_KLPSTRA::nSetDepuisSzUnicodePageCode(UINT nCodePage, const WCHAR* pszTexte) {
  __Remplace(pVersA(nCodePage, pszTexte, static_cast<int>(nLongueur(pszTexte))));
  return VALEUR_OK;
}

// --- UTF-16 -----------------------------------------------------------------------------------------

int CAny_KLPSTRW::nGetPtrTexteW(const WCHAR** ppszTexte) {
  *ppszTexte = __pTexte() != nullptr ? __pTexte() : ANY_pszVideW;
  return VALEUR_OK;
}
int CAny_KLPSTRW::nSetDepuisAnsi(const char* pszTexte, uint32_t nOctets) {
  return nSetDepuisAnsiPageCode(1252, pszTexte, nOctets);
}
int CAny_KLPSTRW::nSetDepuisSzAnsi(const char* pszTexte) { return nSetDepuisSzAnsiPageCode(1252, pszTexte); }
int CAny_KLPSTRW::nSetDepuisAnsiPageCode(UINT nCodePage, const char* pszTexte, uint32_t nOctets) {
  // Without the cap a huge size would turn negative as an int and pVersW would treat the text as
  // empty.
  __Remplace(pVersW(nCodePage, pszTexte, static_cast<int>(nOctets > 0x7FFFFFFE ? 0x7FFFFFFE : nOctets)));
  return VALEUR_OK;
}
int CAny_KLPSTRW::nSetDepuisSzAnsiPageCode(UINT nCodePage, const char* pszTexte) {
  return nSetDepuisAnsiPageCode(nCodePage, pszTexte, nLongueur(pszTexte));
}
