// Host-string values: UTF-16 text, 8-bit text and binary content, shared with the host.
#include <cstring>
#include <string>

#include "foundation/host/HostServices.h"
#include "foundation/values/CAny.h"
#include "foundation/values/CAny_KL.h"
#include "platform/vm/api/IVMLocale.h"

namespace {

constexpr UINT CODE_PAGE_DEFAUT = 1252;

UINT nPageCodeHote(const char* pszTexte, uint32_t nOctets) {
  if (g_pclVMLocale == nullptr) return CODE_PAGE_DEFAUT;
  return static_cast<UINT>(g_pclVMLocale->nGetPageCode(pszTexte, static_cast<int>(nOctets)));
}

uint32_t nLongueurA(const char* psz) { return psz != nullptr ? static_cast<uint32_t>(std::strlen(psz)) : 0; }
uint32_t nLongueurW(const WCHAR* psz) {
  return psz != nullptr ? static_cast<uint32_t>(std::char_traits<WCHAR>::length(psz)) : 0;
}

}  // namespace

// --- UTF-16 -------------------------------------------------------------------------------------------

CAny_KLDSTRW::~CAny_KLDSTRW() { rZone<CXYStringW>().Vide(); }
int CAny_KLDSTRW::nGetTaille(uint32_t* pnTaille) const {
  *pnTaille = sizeof(CXYStringW);
  return VALEUR_OK;
}
int CAny_KLDSTRW::nGetValeur(void* pSortie) const {
  *static_cast<CXYStringW*>(pSortie) = rZone<CXYStringW>();
  return VALEUR_OK;
}
void CAny_KLDSTRW::SetValeur(const void* pValeur) {
  if (pValeur == nullptr) {
    rZone<CXYStringW>().Vide();
    return;
  }
  rZone<CXYStringW>() = *static_cast<const CXYStringW*>(pValeur);
}
int CAny_KLDSTRW::nSetDonnees(const void* pDonnees, uint32_t nOctets) {
  return rZone<CXYStringW>().nSet(static_cast<const WCHAR*>(pDonnees), nOctets / 2);
}
int CAny_KLDSTRW::nGetTailleDonnees(uint32_t* pnTaille) const {
  *pnTaille = rZone<CXYStringW>().nGetOctets() + 2;
  return VALEUR_OK;
}
int CAny_KLDSTRW::nGetTailleBrute(uint32_t* pnTaille) const {
  *pnTaille = rZone<CXYStringW>().nGetOctets();
  return VALEUR_OK;
}
int CAny_KLDSTRW::nGetLongueur(uint32_t* pnLongueur) const {
  *pnLongueur = rZone<CXYStringW>().nLongueur();
  return VALEUR_OK;
}
int CAny_KLDSTRW::nGetAdresseDonnees(void** ppAdresse) {
  const WCHAR* psz = nullptr;
  nGetPtrTexteW(&psz);
  *ppAdresse = const_cast<WCHAR*>(psz);
  return VALEUR_OK;
}
int CAny_KLDSTRW::nGetPtrTexteW(const WCHAR** ppszTexte) {
  const CXYStringW& s = rZone<CXYStringW>();
  *ppszTexte = s.bEstVide() ? ANY_pszVideW : s.pGetBuffer();
  return VALEUR_OK;
}
int CAny_KLDSTRW::nGetDonnees(void* pSortie) const {
  const CXYStringW& s = rZone<CXYStringW>();
  const uint32_t n = s.nGetOctets();
  if (n > 0) std::memcpy(pSortie, s.pGetBuffer(), n);
  std::memset(static_cast<uint8_t*>(pSortie) + n, 0, 2);
  return VALEUR_OK;
}
int CAny_KLDSTRW::nGetDonneesBrutes(void* pSortie) const {
  const CXYStringW& s = rZone<CXYStringW>();
  if (s.nGetOctets() > 0) std::memcpy(pSortie, s.pGetBuffer(), s.nGetOctets());
  return VALEUR_OK;
}
int CAny_KLDSTRW::nSetDepuisAnsi(const char* pszTexte, uint32_t nOctets) {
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
int CAny_KLDSTRW::nSetDepuisSzAnsiPageCode(UINT nCodePage, const char* pszTexte) {
  return nSetDepuisAnsiPageCode(nCodePage, pszTexte, pszTexte != nullptr ? nLongueurA(pszTexte) + 1 : 0);
}

// --- 8-bit ----------------------------------------------------------------------------------------------

CAny_KLDSTRA::~CAny_KLDSTRA() { rZone<CXYStringA>().Vide(); }
int CAny_KLDSTRA::nGetTaille(uint32_t* pnTaille) const {
  *pnTaille = sizeof(CXYStringA);
  return VALEUR_OK;
}
int CAny_KLDSTRA::nGetValeur(void* pSortie) const {
  *static_cast<CXYStringA*>(pSortie) = rZone<CXYStringA>();
  return VALEUR_OK;
}
void CAny_KLDSTRA::SetValeur(const void* pValeur) {
  if (pValeur == nullptr) {
    rZone<CXYStringA>().Vide();
    return;
  }
  rZone<CXYStringA>() = *static_cast<const CXYStringA*>(pValeur);
}
int CAny_KLDSTRA::nSetDonnees(const void* pDonnees, uint32_t nOctets) {
  return rZone<CXYStringA>().nSet(static_cast<const char*>(pDonnees), nOctets);
}
int CAny_KLDSTRA::nGetTailleDonnees(uint32_t* pnTaille) const {
  *pnTaille = rZone<CXYStringA>().nGetOctets() + 1;
  return VALEUR_OK;
}
int CAny_KLDSTRA::nGetTailleBrute(uint32_t* pnTaille) const {
  *pnTaille = rZone<CXYStringA>().nGetOctets();
  return VALEUR_OK;
}
int CAny_KLDSTRA::nGetLongueur(uint32_t* pnLongueur) const { return nGetTailleBrute(pnLongueur); }
int CAny_KLDSTRA::nGetAdresseDonnees(void** ppAdresse) {
  const char* psz = nullptr;
  nGetPtrTexteA(&psz);
  *ppAdresse = const_cast<char*>(psz);
  return VALEUR_OK;
}
int CAny_KLDSTRA::nGetPtrTexteA(const char** ppszTexte) {
  const CXYStringA& s = rZone<CXYStringA>();
  *ppszTexte = s.bEstVide() ? ANY_pszVideA : s.pGetBuffer();
  return VALEUR_OK;
}
int CAny_KLDSTRA::nGetDonnees(void* pSortie) const {
  nGetDonneesBrutes(pSortie);
  static_cast<char*>(pSortie)[rZone<CXYStringA>().nGetOctets()] = 0;
  return VALEUR_OK;
}
int CAny_KLDSTRA::nGetDonneesBrutes(void* pSortie) const {
  const CXYStringA& s = rZone<CXYStringA>();
  if (s.nGetOctets() > 0) std::memcpy(pSortie, s.pGetBuffer(), s.nGetOctets());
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
  return rZone<CXYStringA>().nSetDepuisUnicode(pszTexte, static_cast<int>(nOctets / 2), 0, nCodePage, 0, nullptr);
}
int CAny_KLDSTRA::nSetDepuisSzUnicodePageCode(UINT nCodePage, const WCHAR* pszTexte) {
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
int CAny_KLBIN::nGetTailleBrute(uint32_t* pnTaille) const { return nGetTailleDonnees(pnTaille); }
int CAny_KLBIN::nGetAdresseDonnees(void** ppAdresse) {
  CXYStringA& s = rZone<CXYStringA>();
  *ppAdresse = s.nGetOctets() > 0 ? s.pGetBuffer() : nullptr;
  return VALEUR_OK;
}
int CAny_KLBIN::nGetDonnees(void* pSortie) const {
  const CXYStringA& s = rZone<CXYStringA>();
  if (s.nGetOctets() > 0) std::memcpy(pSortie, s.pGetBuffer(), s.nGetOctets());
  return VALEUR_OK;
}
int CAny_KLBIN::nGetDonneesBrutes(void* pSortie) const { return nGetDonnees(pSortie); }
