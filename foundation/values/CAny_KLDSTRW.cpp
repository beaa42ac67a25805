// Host-string values: UTF-16 text, 8-bit text and binary content, shared with the host.
#include <cstring>
#include <string>

#include "foundation/host/HostServices.h"
#include "foundation/values/CAny.h"
#include "foundation/values/CAny_KL.h"
#include "platform/vm/api/IVMLocale.h"

namespace {

// Stores text and binary content as host string objects placed in the value area, and converts
// between 8-bit and UTF-16 on the way in. CAny_KLDSTR holds the behaviour common to both widths,
// the W and A classes add the conversions, and CAny_KLBIN treats the same 8-bit string as plain
// bytes without a terminator. Accessors and setters work on that string object in place, so the
// area must already hold a valid one, which the zeros written by ANY_SetDefaut provide as an empty
// string.
constexpr UINT CODE_PAGE_DEFAUT = 1252;

// Lets the host choose the page for this particular text, with 1252 as the fallback when there is
// no locale service.
UINT nPageCodeHote(const char* pszTexte, uint32_t nOctets) {
  if (g_pclVMLocale == nullptr) return CODE_PAGE_DEFAUT;
  return static_cast<UINT>(g_pclVMLocale->nGetPageCode(pszTexte, static_cast<int>(nOctets)));
}

uint32_t nLongueurA(const char* psz) { return psz != nullptr ? static_cast<uint32_t>(std::strlen(psz)) : 0; }
uint32_t nLongueurW(const WCHAR* psz) {
  return psz != nullptr ? static_cast<uint32_t>(std::char_traits<WCHAR>::length(psz)) : 0;
}

}  // namespace

// --- either width ------------------------------------------------------------------------------------

template <typename T>
CAny_KLDSTR<T>::~CAny_KLDSTR() {
  // The area is a raw byte array, so no member destructor runs for the string and it has to be
  // emptied explicitly.
  rZone<CXYString<T>>().Vide();
}
template <typename T>
int CAny_KLDSTR<T>::nGetTaille(uint32_t* pnTaille) const {
  *pnTaille = sizeof(CXYString<T>);
  return VALEUR_OK;
}
// Assigns to the output, which must therefore already be a constructed CXYString<T> and not raw
// memory.
template <typename T>
int CAny_KLDSTR<T>::nGetValeur(void* pSortie) const {
  *static_cast<CXYString<T>*>(pSortie) = rZone<CXYString<T>>();
  return VALEUR_OK;
}
template <typename T>
void CAny_KLDSTR<T>::SetValeur(const void* pValeur) {
  // A null source empties the value; otherwise the assignment below also lets go of the previous
  // text.
  if (pValeur == nullptr) {
    rZone<CXYString<T>>().Vide();
    return;
  }
  rZone<CXYString<T>>() = *static_cast<const CXYString<T>*>(pValeur);
}
template <typename T>
int CAny_KLDSTR<T>::nSetDonnees(const void* pDonnees, uint32_t nOctets) {
  // The division drops an incomplete last unit: 7 bytes of UTF-16 become 3 units.
  return rZone<CXYString<T>>().nSet(static_cast<const T*>(pDonnees), nOctets / sizeof(T));
}
template <typename T>
int CAny_KLDSTR<T>::nGetTailleDonnees(uint32_t* pnTaille) const {
  *pnTaille = rZone<CXYString<T>>().nGetOctets() + sizeof(T);
  // Counts the terminator that nGetDonnees appends, while nGetTailleBrute leaves it out: "abc" in
  // UTF-16 is 8 bytes here and 6 there.
  return VALEUR_OK;
}
template <typename T>
int CAny_KLDSTR<T>::nGetTailleBrute(uint32_t* pnTaille) const {
  *pnTaille = rZone<CXYString<T>>().nGetOctets();
  return VALEUR_OK;
}
template <typename T>
int CAny_KLDSTR<T>::nGetLongueur(uint32_t* pnLongueur) const {
  *pnLongueur = rZone<CXYString<T>>().nLongueur();
  return VALEUR_OK;
}
template <typename T>
const T* CAny_KLDSTR<T>::__pszTexte() const {
  const CXYString<T>& s = rZone<CXYString<T>>();
  // An empty string may have no buffer, so callers get a shared empty text and can read the result
  // without a null test.
  if (!s.bEstVide()) return s.pGetBuffer();
  if constexpr (sizeof(T) == 1) return ANY_pszVideA;
  else return ANY_pszVideW;
}
// The const is cast away only to fit the signature: for an empty value the address is the shared
// constant, which must not be written to.
template <typename T>
int CAny_KLDSTR<T>::nGetAdresseDonnees(void** ppAdresse) {
  *ppAdresse = const_cast<T*>(__pszTexte());
  return VALEUR_OK;
}
template <typename T>
int CAny_KLDSTR<T>::nGetDonnees(void* pSortie) const {
  // Copies the text first, then clears one unit right behind it, so an empty value still yields a
  // terminator.
  nGetDonneesBrutes(pSortie);
  std::memset(static_cast<uint8_t*>(pSortie) + rZone<CXYString<T>>().nGetOctets(), 0, sizeof(T));
  return VALEUR_OK;
}
template <typename T>
int CAny_KLDSTR<T>::nGetDonneesBrutes(void* pSortie) const {
  const CXYString<T>& s = rZone<CXYString<T>>();
  // Skips the copy when there are no bytes, so the buffer pointer of an empty string is never
  // used.
  if (s.nGetOctets() > 0) std::memcpy(pSortie, s.pGetBuffer(), s.nGetOctets());
  return VALEUR_OK;
}

template class CAny_KLDSTR<char>;
template class CAny_KLDSTR<WCHAR>;

// --- UTF-16 -------------------------------------------------------------------------------------------

int CAny_KLDSTRW::nGetPtrTexteW(const WCHAR** ppszTexte) {
  *ppszTexte = __pszTexte();
  return VALEUR_OK;
}
int CAny_KLDSTRW::nSetDepuisAnsi(const char* pszTexte, uint32_t nOctets) {
  // The page comes from the host here, whereas the 8-bit class below converts with the fixed
  // default page.
  return nSetDepuisAnsiPageCode(nPageCodeHote(pszTexte, nOctets), pszTexte, nOctets);
}
int CAny_KLDSTRW::nSetDepuisSzAnsi(const char* pszTexte) {
  // counted with the terminator: the stored text ends with one U+0000 unit
  return nSetDepuisAnsi(pszTexte, pszTexte != nullptr ? nLongueurA(pszTexte) + 1 : 0);
}
int CAny_KLDSTRW::nSetDepuisSzUnicode(const WCHAR* pszTexte) { return rZone<CXYStringW>().nSetSz(pszTexte); }
int CAny_KLDSTRW::nSetDepuisAnsiPageCode(UINT nCodePage, const char* pszTexte, uint32_t nOctets) {
  return rZone<CXYStringW>().nSetDepuisMultiOctet(pszTexte, static_cast<int>(nOctets), 0, nCodePage, 0);
}
// Counts the terminator as nSetDepuisSzAnsi does, so "abc" passes 4 bytes; a null text passes 0.
int CAny_KLDSTRW::nSetDepuisSzAnsiPageCode(UINT nCodePage, const char* pszTexte) {
  return nSetDepuisAnsiPageCode(nCodePage, pszTexte, pszTexte != nullptr ? nLongueurA(pszTexte) + 1 : 0);
}

// --- 8-bit ----------------------------------------------------------------------------------------------

int CAny_KLDSTRA::nGetPtrTexteA(const char** ppszTexte) {
  *ppszTexte = __pszTexte();
  return VALEUR_OK;
}
int CAny_KLDSTRA::nSetDepuisSzAnsi(const char* pszTexte) { return rZone<CXYStringA>().nSetSz(pszTexte); }
int CAny_KLDSTRA::nSetDepuisUnicode(const WCHAR* pszTexte, uint32_t nOctets) {
  return nSetDepuisUnicodePageCode(CODE_PAGE_DEFAUT, pszTexte, nOctets);
}
int CAny_KLDSTRA::nSetDepuisSzUnicode(const WCHAR* pszTexte) {
  return nSetDepuisSzUnicodePageCode(CODE_PAGE_DEFAUT, pszTexte);
}
int CAny_KLDSTRA::nSetDepuisUnicodePageCode(UINT nCodePage, const WCHAR* pszTexte, uint32_t nOctets) {
  // The size arrives in bytes and the string wants units, hence the halving; an odd last byte is
  // dropped.
  return rZone<CXYStringA>().nSetDepuisUnicode(pszTexte, static_cast<int>(nOctets / 2), 0, nCodePage, 0, nullptr);
}
int CAny_KLDSTRA::nSetDepuisSzUnicodePageCode(UINT nCodePage, const WCHAR* pszTexte) {
  // The terminator is not counted in this direction: "abc" passes 6 bytes, which become 3 units,
  // unlike the conversions from 8-bit text above.
  return nSetDepuisUnicodePageCode(nCodePage, pszTexte, nLongueurW(pszTexte) * 2);
}

// --- binary ---------------------------------------------------------------------------------------------

CAny_KLBIN::~CAny_KLBIN() { rZone<CXYStringA>().Vide(); }
int CAny_KLBIN::nGetTaille(uint32_t* pnTaille) const {
  *pnTaille = sizeof(CXYStringA);
  return VALEUR_OK;
}
int CAny_KLBIN::nGetValeur(void* pSortie) const {
  *static_cast<CXYStringA*>(pSortie) = rZone<CXYStringA>();
  return VALEUR_OK;
}
void CAny_KLBIN::SetValeur(const void* pValeur) {
  // Null empties the value, as for the text classes.
  if (pValeur == nullptr) {
    rZone<CXYStringA>().Vide();
    return;
  }
  rZone<CXYStringA>().AffecteN(*static_cast<const CXYStringA*>(pValeur), -1);
}
int CAny_KLBIN::nSetDonnees(const void* pDonnees, uint32_t nOctets) {
  return rZone<CXYStringA>().nSetOctets(pDonnees, nOctets, 0);
}
int CAny_KLBIN::nGetTailleDonnees(uint32_t* pnTaille) const {
  *pnTaille = rZone<CXYStringA>().nGetOctets();
  return VALEUR_OK;
}
// Binary content has no terminator, so both sizes are the same.
int CAny_KLBIN::nGetTailleBrute(uint32_t* pnTaille) const { return nGetTailleDonnees(pnTaille); }
// Empty content gives a null address with VALEUR_OK, unlike the texts, so callers must check the
// pointer or the size before reading.
int CAny_KLBIN::nGetAdresseDonnees(void** ppAdresse) {
  CXYStringA& s = rZone<CXYStringA>();
  *ppAdresse = s.nGetOctets() > 0 ? s.pGetBuffer() : nullptr;
  return VALEUR_OK;
}
int CAny_KLBIN::nGetDonnees(void* pSortie) const {
  const CXYStringA& s = rZone<CXYStringA>();
  // Nothing is written for empty content, and no zero byte is added after the data; the output
  // needs exactly nGetTailleDonnees bytes.
  if (s.nGetOctets() > 0) std::memcpy(pSortie, s.pGetBuffer(), s.nGetOctets());
  return VALEUR_OK;
}
int CAny_KLBIN::nGetDonneesBrutes(void* pSortie) const { return nGetDonnees(pSortie); }
