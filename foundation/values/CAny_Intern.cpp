/*
 * Supplies the base behaviour of the embedded value, which also serves as the empty type. Reads
 * answer with a failure code and reset their size or pointer output, while the setters funnel down
 * to nSetDonnees and SetValeur, so a class that redefines those two gets the other setters with
 * them.
 */
#include "foundation/values/CAny_Intern.h"

#include "foundation/values/CAny.h"

const WCHAR ANY_pszVideW[1] = {0};
const char ANY_pszVideA[1] = {0};

namespace {

// The output pointer is optional; when given it is reset, so a caller that ignores the code does
// not read an old size.
int nRAZRenvoie(uint32_t* pn, int nCode) {
  if (pn != nullptr) *pn = 0;
  return nCode;
}
template <typename T>
int nRAZPtrRenvoie(T** pp, int nCode) {
  if (pp != nullptr) *pp = nullptr;
  return nCode;
}

}  // namespace

CAny_Intern::~CAny_Intern() = default;

// Copies no value, only the flags, and adds them to those the target already has. SetFlags masks
// out the type code, so the target must have been retyped beforehand.
void CAny_Intern::CopieVers(CAny* pclCible) const { pclCible->SetFlags(pclCible->wGetType() | (m_wType & TYPEVALEUR_FLAGS)); }

int CAny_Intern::nGetTaille(uint32_t* pnTaille) const { return nRAZRenvoie(pnTaille, VALEUR_NON_CONVERTIBLE); }
int CAny_Intern::nGetAdresse(void** ppAdresse) { return nRAZPtrRenvoie(ppAdresse, VALEUR_NON_CONVERTIBLE); }
int CAny_Intern::nGetValeur(void*) const { return VALEUR_NON_CONVERTIBLE; }
int CAny_Intern::nGetTailleDonnees(uint32_t* pnTaille) const { return nRAZRenvoie(pnTaille, VALEUR_NON_CONVERTIBLE); }
int CAny_Intern::nGetAdresseDonnees(void** ppAdresse) { return nRAZPtrRenvoie(ppAdresse, VALEUR_NON_CONVERTIBLE); }
int CAny_Intern::nGetDonnees(void*) const { return VALEUR_NON_CONVERTIBLE; }
// The byte count is dropped: a class whose data has a variable length has to redefine this.
int CAny_Intern::nSetDonnees(const void* pDonnees, uint32_t) {
  SetValeur(pDonnees);
  return VALEUR_OK;
}
void CAny_Intern::SetValeur(const void*) {}
// This code, unlike VALEUR_NON_CONVERTIBLE, is what makes CAny::nGetPtrTexteA and nGetPtrTexteW
// convert the value and ask again.
int CAny_Intern::nGetPtrTexteA(const char** ppszTexte) { return nRAZPtrRenvoie(ppszTexte, VALEUR_NON_SUPPORTE); }
int CAny_Intern::nGetPtrTexteW(const WCHAR** ppszTexte) { return nRAZPtrRenvoie(ppszTexte, VALEUR_NON_SUPPORTE); }
int CAny_Intern::nGetLongueur(uint32_t* pnLongueur) const { return nRAZRenvoie(pnLongueur, VALEUR_NON_SUPPORTE); }
BOOL CAny_Intern::bEstPositif() const { return TRUE; }
int CAny_Intern::nGetTailleBrute(uint32_t* pnTaille) const { return nGetTailleDonnees(pnTaille); }
int CAny_Intern::nGetDonneesBrutes(void* pSortie) const { return nGetDonnees(pSortie); }
// Returns a result code in spite of its prefix: non-zero here means failure, not true.
int CAny_Intern::bIncremente() { return VALEUR_NON_SUPPORTE; }
int CAny_Intern::bDecremente() { return VALEUR_NON_SUPPORTE; }
// The bytes go on as they are, with no character conversion.
int CAny_Intern::nSetDepuisAnsi(const char* pszTexte, uint32_t nOctets) { return nSetDonnees(pszTexte, nOctets); }
int CAny_Intern::nSetDepuisSzAnsi(const char* pszTexte) {
  SetValeur(pszTexte);
  return VALEUR_OK;
}
int CAny_Intern::nSetDepuisUnicode(const WCHAR* pszTexte, uint32_t nOctets) { return nSetDonnees(pszTexte, nOctets); }
int CAny_Intern::nSetDepuisSzUnicode(const WCHAR* pszTexte) {
  SetValeur(pszTexte);
  return VALEUR_OK;
}
// The code page is ignored by default here and in the three variants below.
int CAny_Intern::nSetDepuisAnsiPageCode(UINT, const char* pszTexte, uint32_t nOctets) {
  return nSetDepuisAnsi(pszTexte, nOctets);
}
int CAny_Intern::nSetDepuisSzAnsiPageCode(UINT, const char* pszTexte) { return nSetDepuisSzAnsi(pszTexte); }
int CAny_Intern::nSetDepuisUnicodePageCode(UINT, const WCHAR* pszTexte, uint32_t nOctets) {
  return nSetDepuisUnicode(pszTexte, nOctets);
}
int CAny_Intern::nSetDepuisSzUnicodePageCode(UINT, const WCHAR* pszTexte) { return nSetDepuisSzUnicode(pszTexte); }
int CAny_Intern::nSetDonneesOptions(const void* pDonnees, uint32_t nOctets, uint32_t) {
  return nSetDonnees(pDonnees, nOctets);
}
