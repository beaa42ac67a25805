/*
 * Keeps a typed value as an object built by hand in a byte buffer, and works on it through that
 * object's methods. Text, integer and real reads ask the embedded value first; the text getters
 * and nConvertit turn to the host's conversion when it cannot answer, through a temporary area
 * that is handed back to the host once read. Arithmetic and comparisons look up a host entry
 * point, pass it both value areas with their types, and return its result code. Type code and
 * flags share one 16-bit word, so it matters whether a test reads the whole word (wGetType) or the
 * bare code (nGetType).
 */
#include "foundation/values/CAny.h"

#include <cstring>
#include <string>

#include "foundation/values/CAny_KL.h"
#include "foundation/values/CalculVM.h"

CAny* g_pclValeurPlus = nullptr;

namespace {

// Classes whose value area holds a reference: their bytes mean nothing once released.
bool bTientReference(int nCode) {
  // A class that holds a reference must be listed here: otherwise a retype with bGarde would copy
  // back the bytes of a reference that the old class has already released.
  switch (nCode) {
    case TYPE_DECIMAL: case TYPE_DSTRW: case TYPE_PSTRA: case TYPE_DSTRA: case TYPE_BIN: case TYPE_MEMOIMG:
    case TYPE_CONVOYEUR: case TYPE_POLICE: case TYPE_TABVALANY: case TYPE_OBJET_BASE: case TYPE_PSTRW:
    case TYPE_DINO: case TYPE_OBJET_HOTE: case TYPE_OBJET_BASE_135: case TYPE_OBJET_BASE_136: case TYPE_OBJET_BASE_141:
    case TYPE_OBJET_BASE_142: case TYPE_OBJET_BASE_143: case TYPE_DSTRW_148: case TYPE_DSTRW_149:
      return true;
    default:
      return false;
  }
}

// A value area the host converts into, aligned for the references it may hold.
struct alignas(8) STZoneTemporaire {
  // 20 bytes plus 4 make 24, a multiple of the 8-byte alignment. The area starts at zero, so a
  // pointer the host did not write reads as null.
  uint8_t ab[VALEUR_TAILLE_ZONE + 4] = {};
  template <typename T>
  T pLitPointeur() const {
    T p;
    std::memcpy(&p, ab, sizeof(p));
    return p;
  }
};

}  // namespace

CAny::CAny() noexcept : m_nReserve(0) { __Vide(); }

CAny::CAny(const CAny& clAutre) : m_nReserve(0) {
  // SetType reads the current type word and destroys the current object, so an empty one has to
  // exist first.
  __Vide();
  if (this == &clAutre) return;
  SetType(clAutre.nGetType());
  clAutre.pclValeur()->CopieVers(this);
}

// A byte array runs no destructor, so the embedded object has to be ended explicitly.
CAny::~CAny() { pclValeur()->~CAny_Intern(); }

CAny& CAny::operator=(const CAny& clAutre) {
  // Without this test the next line would destroy the very value about to be copied.
  if (this == &clAutre) return *this;
  pclValeur()->~CAny_Intern();
  __Vide();
  SetType(clAutre.nGetType());
  clAutre.pclValeur()->CopieVers(this);
  return *this;
}

// Constructs over the buffer without destroying what was there: the caller must have ended the
// previous object, as operator= does.
void CAny::__Vide() {
  new (m_abObjet) CAny_Intern();
  pclValeur()->m_wType = 0;
  std::memset(pclValeur()->m_abValeur, 0, VALEUR_TAILLE_ZONE);
}

void CAny::SetNull(bool bNull) {
  uint16_t& w = pclValeur()->m_wType;
  w = static_cast<uint16_t>(bNull ? (w | TYPEVALEUR_NULL) : (w & ~TYPEVALEUR_NULL));
}

void CAny::SetFlags(uint16_t wFlags) {
  uint16_t& w = pclValeur()->m_wType;
  w = static_cast<uint16_t>((w & ~TYPEVALEUR_FLAGS) | (wFlags & TYPEVALEUR_FLAGS));
}

void CAny::__Construit(int nType, BOOL bGarde) {
  const int nAncien = nGetType();
  uint8_t abGarde[VALEUR_TAILLE_ZONE];
  // Saved before the destructor runs, because destroying and constructing in place may change the
  // area.
  std::memcpy(abGarde, pGetZone(), VALEUR_TAILLE_ZONE);
  pclValeur()->~CAny_Intern();
  // The word returned is stored, not nType, as the two can differ: 15 comes back as 8.
  const uint16_t wType = ANY_wConstruitClasse(m_abObjet, nType);
  pclValeur()->m_wType = wType;
  // a kept value keeps its bytes, unless they were a reference the old class just released
  if (bGarde && !bTientReference(nAncien)) {
    std::memcpy(pGetZone(), abGarde, VALEUR_TAILLE_ZONE);
  } else {
    // Also reached with bGarde set when the old class held a reference: a dynamic text retyped to
    // an integer with bGarde gets the integer's default, not the bytes of a pointer.
    ANY_SetDefaut(pclValeur());
  }
}

void CAny::SetType(int nType, BOOL bGarde) {
  // The whole word is compared, so a value carrying a flag is rebuilt even for its own code:
  // SetType(8) on a NULL integer clears the flag and gives the default. Asking for 15 on a value
  // stored as 8 rebuilds it too.
  if (wGetType() == nType) return;
  __Construit(nType, bGarde);
}

void CAny::SetValeurBrute(int nType, const void* pValeur) {
  // The area is taken over as it stands: no default value is made first, since a default
  // decimal would be overwritten and lost.
  pclValeur()->~CAny_Intern();
  pclValeur()->m_wType = ANY_wConstruitClasse(m_abObjet, nType);
  // Tests the code just stored, not nType: a code without a class gives the empty type, whose area
  // stays zero whatever the host produced.
  if (nGetType() != TYPE_VIDE) {
    std::memcpy(pGetZone(), pValeur, VALEUR_TAILLE_ZONE);
  } else {
    std::memset(pGetZone(), 0, VALEUR_TAILLE_ZONE);
  }
}

int CAny::nConvertit(int nType, int nOptionsA, int nOptionsB) {
  // Compares the bare code, so a NULL value already of this type succeeds and keeps its flag.
  if (nGetType() == nType) return VALEUR_OK;
  if (g_pfnConversionDepassement == nullptr) return VALEUR_NON_CONVERTIBLE;
  STZoneTemporaire stTemporaire;
  // The host takes option B before option A. The direct call in nGetTexteW passes 0 then nOptions,
  // which matches nConvertit(type, nOptions, 0).
  const int nResultat = g_pfnConversionDepassement(pGetZone(), nGetType(), stTemporaire.ab, nType, nOptionsB, nOptionsA);
  if (VALEUR_bEchec(nResultat)) return nResultat;
  // Retyping stores a new type word, so the flags are taken out now and put back after the value
  // is set.
  const uint16_t wFlags = wGetType() & TYPEVALEUR_FLAGS;
  SetType(nType);
  const int nCode = nType & 0xFF;
  // For these types SetValeur expects the pointer held in the area; for the others it expects the
  // address of the area itself.
  if (nCode == TYPE_DECIMAL || nCode == TYPE_PSTRA || nCode == TYPE_PSTRW) {
    pclValeur()->SetValeur(stTemporaire.pLitPointeur<const void*>());
  } else {
    pclValeur()->SetValeur(stTemporaire.ab);
  }
  SetFlags(wFlags);
  // Must follow SetValeur, which still reads the temporary area.
  if (g_pfnFinConversion != nullptr) g_pfnFinConversion(stTemporaire.ab, nType);
  return nResultat;
}

int CAny::nGetPtrTexteA(const char** ppszTexte, int nOptions) {
  const char* psz = nullptr;
  int nResultat = pclValeur()->nGetPtrTexteA(&psz);
  // Only this code leads to a conversion; other failures go straight to the caller. The pointer is
  // asked for again afterwards because the conversion replaced the embedded object. If the
  // conversion fails, *ppszTexte is not written.
  if (nResultat == VALEUR_NON_SUPPORTE) {
    nResultat = nConvertit(TYPE_DSTRA, nOptions, 0);
    if (VALEUR_bEchec(nResultat)) return nResultat;
    nResultat = pclValeur()->nGetPtrTexteA(&psz);
  }
  if (ppszTexte != nullptr) *ppszTexte = psz;
  return nResultat;
}

int CAny::nGetPtrTexteW(const WCHAR** ppszTexte, int nOptions) {
  const WCHAR* psz = nullptr;
  int nResultat = pclValeur()->nGetPtrTexteW(&psz);
  // After this conversion the value stays a text: an integer read this way no longer answers
  // nGetEntier. nGetTexteW gives the text without that effect.
  if (nResultat == VALEUR_NON_SUPPORTE) {
    nResultat = nConvertit(TYPE_DSTRW, nOptions, 0);
    if (VALEUR_bEchec(nResultat)) return nResultat;
    nResultat = pclValeur()->nGetPtrTexteW(&psz);
  }
  if (ppszTexte != nullptr) *ppszTexte = psz;
  return nResultat;
}

int CAny::nGetTexteW(CXYStringW* pclSortie, int nOptions) {
  const int nCode = nGetType();
  if (nCode == TYPE_DSTRW || nCode == TYPE_DSTRW_148 || nCode == TYPE_DSTRW_149) {
    return pclValeur()->nGetValeur(pclSortie);
  }
  const WCHAR* psz = nullptr;
  // A null pointer counts as no answer and goes on to the host's conversion.
  if (!VALEUR_bEchec(pclValeur()->nGetPtrTexteW(&psz)) && psz != nullptr) return pclSortie->nSetSz(psz);
  if (g_pfnConversionDepassement == nullptr) return VALEUR_NON_CONVERTIBLE;
  STZoneTemporaire stTemporaire;
  const int nResultat = g_pfnConversionDepassement(pGetZone(), nCode, stTemporaire.ab, TYPE_DSTRW, 0, nOptions);
  if (VALEUR_bEchec(nResultat)) return nResultat;
  *pclSortie = *reinterpret_cast<const CXYStringW*>(stTemporaire.ab);
  // Comes after the assignment, since the string assigned to the output lives in the temporary
  // area.
  if (g_pfnFinConversion != nullptr) g_pfnFinConversion(stTemporaire.ab, TYPE_DSTRW);
  return nResultat;
}

int CAny::nGetEntier(int* pnSortie) const {
  *pnSortie = 0;
  const void* p = pGetZone();
  // Switches on the whole word, so a NULL or otherwise flagged integer falls to the default case
  // and gives 0 with a failure code.
  switch (wGetType()) {
    case TYPE_BOOL: case TYPE_I4: case TYPE_UIX: {
      int32_t n;
      std::memcpy(&n, p, sizeof(n));
      *pnSortie = n;
      return VALEUR_OK;
    }
    case TYPE_UI1: *pnSortie = *static_cast<const uint8_t*>(p); return VALEUR_OK;
    case TYPE_I1: *pnSortie = *static_cast<const int8_t*>(p); return VALEUR_OK;
    // Both are read as 16 unsigned bits, then widened by type: the bytes FF FF give -1 as TYPE_I2
    // and 65535 as TYPE_UI2.
    case TYPE_UI2: case TYPE_I2: {
      uint16_t n;
      std::memcpy(&n, p, sizeof(n));
      *pnSortie = wGetType() == TYPE_I2 ? static_cast<int16_t>(n) : n;
      return VALEUR_OK;
    }
    default:
      return VALEUR_NON_SUPPORTE;
  }
}

int CAny::nGetReel(double* pdSortie) const {
  if (wGetType() == TYPE_R4) {
    float f;
    std::memcpy(&f, pGetZone(), sizeof(f));
    *pdSortie = f;
    return VALEUR_OK;
  }
  if (wGetType() == TYPE_R8) {
    std::memcpy(pdSortie, pGetZone(), sizeof(double));
    return VALEUR_OK;
  }
  // The output is left untouched here, unlike nGetEntier, which sets it to 0 first.
  return VALEUR_NON_SUPPORTE;
}

int CAny::nGetBinaire(CXYStringA* pclSortie) const {
  // Tested first: a flagged word differs from TYPE_BIN, so the next test would report a NULL
  // binary as unsupported.
  if (bEstNull()) return VALEUR_NULL;
  if (wGetType() != TYPE_BIN) return VALEUR_NON_SUPPORTE;
  return pclValeur()->nGetValeur(pclSortie);
}

void CAny::SetTexteW(const CXYStringW& clTexte) {
  // the text may be this value's own string: keep a hold on it across the retype
  const CXYStringW clCopie(clTexte);
  SetType(TYPE_DSTRW);
  pclValeur()->SetValeur(&clCopie);
  SetFlags(0);
}

void CAny::SetTexteWN(const WCHAR* pszTexte) {
  // Copied first because the pointer may lie in this value's own text, which the retype can
  // release. A null becomes the empty text.
  const std::u16string sCopie(pszTexte != nullptr ? pszTexte : u"");
  SetType(TYPE_DSTRW);
  // The size is in bytes without the terminator: "abc" passes 6.
  pclValeur()->nSetDonnees(sCopie.c_str(), static_cast<uint32_t>(sCopie.size() * sizeof(WCHAR)));
  SetFlags(0);
}

void CAny::SetDuree(int64_t nMillisecondes) {
  SetType(TYPE_DUREE);
  pclValeur()->SetValeur(&nMillisecondes);
  SetFlags(0);
}

void CAny::SetEntier(int nValeur) {
  SetType(TYPE_I4);
  pclValeur()->SetValeur(&nValeur);
  SetFlags(0);
}

void CAny::SetPtrTexteW(const WCHAR* pszTexte) {
  const std::u16string sCopie(pszTexte != nullptr ? pszTexte : u"");
  SetType(TYPE_PSTRW);
  // A null stays null here, where SetTexteWN stores an empty text.
  pclValeur()->SetValeur(pszTexte != nullptr ? sCopie.c_str() : nullptr);
  SetFlags(0);
}

BOOL CAny::bTypeTexteAnsi(int nType) {
  switch (nType) {
    // Takes a bare code, as a flag bit would match no case. 16 and 20 are absent although
    // bTypeTexte accepts them.
    case 17: case 18: case 19: case 21: case 22: case 23: case 134: return TRUE;
    default: return FALSE;
  }
}

BOOL CAny::bTypeTexte(int nType) {
  return (nType >= 16 && nType <= 23) || nType == TYPE_CARW || nType == TYPE_PSTRW || nType == 134;
}

// --- operators on the host's entry points -------------------------------------------------------------

int CAny::__nOperation(int nEntree, const CAny& clAutre, CAny* pclResultat, int nOptions) const {
  const auto pfn = CALCUL_pfnEntree<PFN_OperationVM>(nEntree);
  if (pfn == nullptr) return VALEUR_NON_SUPPORTE;  // not bound by the host
  // Read before the result is stored, since pclResultat may be one of the operands.
  const bool bNull = bEstNull() || clAutre.bEstNull();
  STZoneTemporaire stResultat;
  int nTypeResultat = 0;
  const int nResultat = pfn(pGetZone(), nGetType(), clAutre.pGetZone(), clAutre.nGetType(), stResultat.ab,
                            &nTypeResultat, nOptions, 0);
  if (VALEUR_bEchec(nResultat)) return nResultat;
  // The result takes over what the area holds, so the area is not released here. On failure,
  // above, pclResultat keeps its old value.
  pclResultat->SetValeurBrute(nTypeResultat, stResultat.ab);
  // Has to follow SetValeurBrute, which rewrites the type word and its flags.
  if (bNull) pclResultat->SetNull(true);
  return nResultat;
}

int CAny::__nComparaison(int nEntree, const CAny& clAutre, int* pnResultat, int nOptions) const {
  if (bEstNull() || clAutre.bEstNull()) return VALEUR_NULL;
  const auto pfn = CALCUL_pfnEntree<PFN_ComparaisonVM>(nEntree);
  if (pfn == nullptr) return VALEUR_NON_SUPPORTE;
  // Passes the whole type words, where __nOperation passes bare codes; NULL is already excluded,
  // so only the 0x400 flag can still be present.
  return pfn(pGetZone(), wGetType(), clAutre.pGetZone(), clAutre.wGetType(), pnResultat, nOptions, 0);
}

int CAny::nAddition(const CAny& clAutre, CAny* pclResultat, int nOptions) const {
  return __nOperation(CALCUL_ADDITION, clAutre, pclResultat, nOptions);
}
int CAny::nSoustraction(const CAny& clAutre, CAny* pclResultat, int nOptions) const {
  return __nOperation(CALCUL_SOUSTRACTION, clAutre, pclResultat, nOptions);
}
int CAny::nMultiplication(const CAny& clAutre, CAny* pclResultat, int nOptions) const {
  return __nOperation(CALCUL_MULTIPLICATION, clAutre, pclResultat, nOptions);
}
int CAny::nDivision(const CAny& clAutre, CAny* pclResultat, int nOptions) const {
  return __nOperation(CALCUL_DIVISION, clAutre, pclResultat, nOptions);
}
int CAny::nEgalite(const CAny& clAutre, int* pnResultat, int nOptions) const {
  return __nComparaison(CALCUL_EGALITE, clAutre, pnResultat, nOptions);
}
int CAny::nSuperieur(const CAny& clAutre, int* pnResultat, int nOptions) const {
  return __nComparaison(CALCUL_SUPERIEUR, clAutre, pnResultat, nOptions);
}
int CAny::nInferieur(const CAny& clAutre, int* pnResultat, int nOptions) const {
  return __nComparaison(CALCUL_INFERIEUR, clAutre, pnResultat, nOptions);
}
int CAny::nDifferent(const CAny& clAutre, int* pnResultat, int nOptions) const {
  int n = 0;
  const int nResultat = __nComparaison(CALCUL_EGALITE, clAutre, &n, nOptions);
  // Equality turned round: an answer of 1 gives 0. On failure *pnResultat is not written.
  if (!VALEUR_bEchec(nResultat)) *pnResultat = n == 0 ? 1 : 0;
  return nResultat;
}
int CAny::nSuperieurOuEgal(const CAny& clAutre, int* pnResultat, int nOptions) const {
  int n = 0;
  const int nResultat = __nComparaison(CALCUL_INFERIEUR, clAutre, &n, nOptions);
  // Greater or equal is taken as not lower: for 5 and 5 the host answers 0 to "lower", which gives
  // 1.
  if (!VALEUR_bEchec(nResultat)) *pnResultat = n == 0 ? 1 : 0;
  return nResultat;
}
bool CAny::bDifferentDe(const CAny& clAutre) const {
  int n = 1;
  // A NULL operand makes the comparison fail, so two NULL values count as different.
  return VALEUR_bEchec(nDifferent(clAutre, &n, 0)) || n != 0;
}
bool CAny::bSuperieurA(const CAny& clAutre) const {
  int n = 0;
  return !VALEUR_bEchec(nSuperieur(clAutre, &n, 0)) && n != 0;
}

int ANY_nGetTexteDynamique(const CAny& clValeur, CXYStringW* pclSortie) {
  if (clValeur.bEstNull()) return VALEUR_NULL;
  // nGetValeur writes through an untyped pointer, so the class must be the one that fills a
  // CXYStringW. Types 148 and 149, which nGetTexteW accepts, are refused here.
  if (clValeur.nGetType() != TYPE_DSTRW) return VALEUR_NON_SUPPORTE;
  return clValeur.pclValeur()->nGetValeur(pclSortie);
}

int ANY_nEntierDefaut(const CAny& clValeur, int nDefaut) {
  int n = 0;
  if (!VALEUR_bEchec(clValeur.nGetEntier(&n))) return n;
  // nConvertit works in place, so a copy is converted and the caller's value keeps its type. A
  // copy still flagged NULL ends in the default, because nConvertit keeps the flag and nGetEntier
  // refuses a flagged word.
  CAny clCopie(clValeur);
  if (!VALEUR_bEchec(clCopie.nConvertit(TYPE_I4, 0, 0)) && !VALEUR_bEchec(clCopie.nGetEntier(&n))) return n;
  return nDefaut;
}
