// The typed-class base and the inline families: integers, floats, currency, records, characters.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/currency/CY.h"
#include "foundation/values/CAny.h"
#include "foundation/values/CAny_KL.h"
#include "platform/win/WinText.h"

// --- base -----------------------------------------------------------------------------------------

void CAny_KLBase::__CopieAvec(CAny* pclCible, const void* pValeur, bool bAvecFlags) const {
  // The type is set before pclValeur() is asked for, so that SetValeur reaches the value object of
  // the new type. The target's flags are then overwritten: with this value's bits under
  // TYPEVALEUR_FLAGS, or with 0.
  pclCible->SetType(nGetCode());
  pclCible->pclValeur()->SetValeur(pValeur);
  pclCible->SetFlags(bAvecFlags ? (m_wType & TYPEVALEUR_FLAGS) : 0);
}

void CAny_KLBase::CopieVers(CAny* pclCible) const { __CopieAvec(pclCible, m_abValeur, true); }

int CAny_KLBase::nGetAdresse(void** ppAdresse) {
  if (ppAdresse != nullptr) *ppAdresse = m_abValeur;
  return VALEUR_OK;
}

// --- inline values ----------------------------------------------------------------------------------

template <uint32_t TAILLE>
int CAny_KLEnLigne<TAILLE>::nGetTaille(uint32_t* pnTaille) const {
  *pnTaille = TAILLE;
  return VALEUR_OK;
}
template <uint32_t TAILLE>
int CAny_KLEnLigne<TAILLE>::nGetTailleDonnees(uint32_t* pnTaille) const {
  *pnTaille = TAILLE;
  return VALEUR_OK;
}
template <uint32_t TAILLE>
int CAny_KLEnLigne<TAILLE>::nGetTailleBrute(uint32_t* pnTaille) const {
  *pnTaille = TAILLE;
  return VALEUR_OK;
}
template <uint32_t TAILLE>
int CAny_KLEnLigne<TAILLE>::nGetAdresseDonnees(void** ppAdresse) {
  *ppAdresse = this->m_abValeur;
  return VALEUR_OK;
}
template <uint32_t TAILLE>
int CAny_KLEnLigne<TAILLE>::nGetValeur(void* pSortie) const {
  std::memcpy(pSortie, this->m_abValeur, TAILLE);
  return VALEUR_OK;
}
template <uint32_t TAILLE>
int CAny_KLEnLigne<TAILLE>::nGetDonnees(void* pSortie) const {
  return nGetValeur(pSortie);
}
template <uint32_t TAILLE>
int CAny_KLEnLigne<TAILLE>::nGetDonneesBrutes(void* pSortie) const {
  return nGetValeur(pSortie);
}
template <uint32_t TAILLE>
void CAny_KLEnLigne<TAILLE>::SetValeur(const void* pValeur) {
  // memmove lets the source overlap this value's own area. A null source leaves the old bytes as
  // they are, whereas nSetDonnees turns null into zeros.
  if (pValeur != nullptr) std::memmove(this->m_abValeur, pValeur, TAILLE);
}
template <uint32_t TAILLE>
int CAny_KLEnLigne<TAILLE>::nSetDonnees(const void* pDonnees, uint32_t nOctets) {
  // never reads past the data given, even when it is shorter than the value
  uint8_t ab[TAILLE] = {};
  // Short data fills the first bytes and the rest become zero, with no sign extension: an I4 given
  // the single byte FF holds 255, not -1. Data longer than TAILLE is cut.
  if (pDonnees != nullptr) std::memcpy(ab, pDonnees, nOctets < TAILLE ? nOctets : TAILLE);
  std::memcpy(this->m_abValeur, ab, TAILLE);
  return VALEUR_OK;
}

// The member bodies live in this source file, so each size used elsewhere has to be instantiated
// here or the link fails.
template class CAny_KLEnLigne<1>;
template class CAny_KLEnLigne<2>;
template class CAny_KLEnLigne<4>;
template class CAny_KLEnLigne<8>;
template class CAny_KLEnLigne<10>;
template class CAny_KLEnLigne<16>;

// --- numbers ----------------------------------------------------------------------------------------

template <typename T, eDEPASSEMENT REGLE>
BOOL CAny_KLNombre<T, REGLE>::bEstPositif() const {
  // Zero counts as positive. Unsigned types and booleans answer TRUE without reading the value.
  if constexpr (std::is_unsigned_v<T> || REGLE == eDEPASSEMENT::BOOLEEN) {
    return TRUE;
  } else {
    T v;
    std::memcpy(&v, this->m_abValeur, sizeof(T));
    return v >= 0;
  }
}

// Adds nSens to the value in place and returns 1 when the type's overflow rule flags the step,
// else 0. Integers store the wrapped result even when 1 is returned, so the caller must look at
// the result to know the value wrapped.
template <typename T, eDEPASSEMENT REGLE>
int CAny_KLNombre<T, REGLE>::__nPas(int nSens) {
  if constexpr (REGLE == eDEPASSEMENT::BOOLEEN) {
    return VALEUR_NON_SUPPORTE;
  } else {
    T v;
    // The area is a plain byte array; copying it into a T avoids aliasing and alignment trouble.
    std::memcpy(&v, this->m_abValeur, sizeof(T));
    int nDepasse = 0;
    if constexpr (std::is_floating_point_v<T>) {
      const double d = static_cast<double>(v) + nSens;
      if constexpr (REGLE == eDEPASSEMENT::REEL32) {
        // The sum is made in double and tested before it is narrowed. An infinity is brought back
        // to FLT_MAX or -FLT_MAX and returns 1. FLT_MAX plus 1 rounds back to FLT_MAX in double,
        // so it stays put and returns 0.
        nDepasse = std::fabs(d) > 3.4028234663852886e38 ? 1 : 0;
        v = nDepasse ? (d > 0 ? FLT_MAX : -FLT_MAX) : static_cast<float>(d);
      } else {
        v = d;
      }
    } else {
      using U = std::make_unsigned_t<T>;
      // The addition is done unsigned because signed overflow is undefined in C++. A step of -1
      // becomes the all-ones pattern, and adding it subtracts one modulo the width.
      const U nAvant = static_cast<U>(v);
      const U nApres = static_cast<U>(nAvant + static_cast<U>(nSens));  // wraps to the width
      if constexpr (REGLE == eDEPASSEMENT::SIGNE || REGLE == eDEPASSEMENT::SIGNE32) {
        using S = std::make_signed_t<T>;
        const S s = static_cast<S>(v);
        // The true sum is worked out in 64 bits and compared with the limits of the narrow type.
        // For an I1 at 127 and a step of 1, nSigne is 128, above 127, so 1 is returned while the
        // stored byte wraps to -128.
        const int64_t nSigne = static_cast<int64_t>(s) + nSens;
        nDepasse = nSigne < std::numeric_limits<S>::min() || nSigne > std::numeric_limits<S>::max();
      } else if constexpr (REGLE == eDEPASSEMENT::NON_SIGNE) {
        // UI1, UI2, UI4: the next value past the maximum, or a step down from 0
        nDepasse = nSens > 0 ? (nAvant == std::numeric_limits<T>::max()) : (nAvant == 0);
      } else if constexpr (REGLE == eDEPASSEMENT::NON_SIGNE64) {
        nDepasse = static_cast<int64_t>(nApres) < 0;
      }
      // Under JAMAIS none of the tests above apply and nDepasse is still 0: an int64_t at its
      // maximum wraps to its minimum and returns 0.
      v = static_cast<T>(nApres);
    }
    std::memcpy(this->m_abValeur, &v, sizeof(T));
    return nDepasse;
  }
}

// The pairs of type and rule that exist. The rule is chosen at compile time, so a new numeric type
// needs both a rule and a line here.
template class CAny_KLNombre<int32_t, eDEPASSEMENT::BOOLEEN>;
template class CAny_KLNombre<uint8_t, eDEPASSEMENT::NON_SIGNE>;
template class CAny_KLNombre<uint16_t, eDEPASSEMENT::NON_SIGNE>;
template class CAny_KLNombre<uint32_t, eDEPASSEMENT::NON_SIGNE>;
template class CAny_KLNombre<uint64_t, eDEPASSEMENT::NON_SIGNE64>;
template class CAny_KLNombre<int8_t, eDEPASSEMENT::SIGNE>;
template class CAny_KLNombre<int16_t, eDEPASSEMENT::SIGNE>;
template class CAny_KLNombre<int32_t, eDEPASSEMENT::SIGNE32>;
template class CAny_KLNombre<int64_t, eDEPASSEMENT::JAMAIS>;
template class CAny_KLNombre<float, eDEPASSEMENT::REEL32>;
template class CAny_KLNombre<double, eDEPASSEMENT::JAMAIS>;

// --- currency -----------------------------------------------------------------------------------------

BOOL CAny_KLCY::bEstPositif() const { return !CY_bEstNegatif(reinterpret_cast<const WORD*>(m_abValeur)); }

namespace {
// Adds nSens, converted to an amount, to the amount at pZone. The sum is made on a local copy and
// written back only on success, so when CY_pAjoute gives null the stored amount is unchanged and 1
// is returned. This differs from __nPas, which stores its wrapped or clamped result.
int nPasMontant(uint8_t* pZone, int nSens) {
  WORD aw[CY_NB_MOTS], awUn[CY_NB_MOTS];
  std::memcpy(aw, pZone, sizeof(aw));
  CY_DepuisEntier(awUn, nSens);
  if (CY_pAjoute(aw, CY_NB_MOTS, awUn) == nullptr) return 1;
  std::memcpy(pZone, aw, sizeof(aw));
  return 0;
}
}  // namespace

int CAny_KLCY::bIncremente() { return nPasMontant(m_abValeur, 1); }
int CAny_KLCY::bDecremente() { return nPasMontant(m_abValeur, -1); }

// --- characters ---------------------------------------------------------------------------------------

namespace {

// Converts one UTF-16 unit to one byte, or '?' when the code page does not give exactly one byte.
// U+00E9 gives E9 in 1252, but two bytes in UTF-8 and therefore '?'.
char cVersOctet(UINT nCodePage, WCHAR c) {
  char szOctet[4] = {};
  if (c == 0) return 0;
  const int n = WideCharToMultiByte(nCodePage, 0, &c, 1, szOctet, sizeof(szOctet), nullptr, nullptr);
  return n == 1 ? szOctet[0] : '?';
}

// The reverse of cVersOctet: the byte 0x80 in 1252 gives U+20AC. When the call does not produce
// exactly one unit the result is U+FFFD.
WCHAR cVersUnite(UINT nCodePage, char c) {
  WCHAR cUnite = 0;
  if (c == 0) return 0;
  return MultiByteToWideChar(nCodePage, 0, &c, 1, &cUnite, 1) == 1 ? cUnite : static_cast<WCHAR>(0xFFFD);
}

}  // namespace

void CAny_KLCARA::SetValeur(const void* pValeur) {
  m_abValeur[0] = pValeur != nullptr ? *static_cast<const uint8_t*>(pValeur) : 0;
  // The second byte is the terminator that lets nGetPtrTexteA hand out the area itself as a text.
  // A null source stores the NUL character, unlike CAny_KLEnLigne::SetValeur, which would keep the
  // old one.
  m_abValeur[1] = 0;
}
int CAny_KLCARA::nSetDonnees(const void* pDonnees, uint32_t nOctets) {
  SetValeur(nOctets > 0 ? pDonnees : nullptr);
  return VALEUR_OK;
}
int CAny_KLCARA::nGetPtrTexteA(const char** ppszTexte) {
  *ppszTexte = reinterpret_cast<const char*>(m_abValeur);
  return VALEUR_OK;
}
// A character value has length 1 even when it holds NUL.
int CAny_KLCARA::nGetLongueur(uint32_t* pnLongueur) const {
  *pnLongueur = 1;
  return VALEUR_OK;
}
int CAny_KLCARA::nSetDepuisSzUnicode(const WCHAR* pszTexte) { return nSetDepuisSzUnicodePageCode(1252, pszTexte); }
int CAny_KLCARA::nSetDepuisUnicodePageCode(UINT nCodePage, const WCHAR* pszTexte, uint32_t nOctets) {
  // nOctets counts bytes, so at least 2 are needed for one unit; with fewer, the value becomes
  // NUL. Further units are ignored.
  return nSetDepuisSzUnicodePageCode(nCodePage, nOctets >= 2 ? pszTexte : nullptr);
}
int CAny_KLCARA::nSetDepuisSzUnicodePageCode(UINT nCodePage, const WCHAR* pszTexte) {
  m_abValeur[0] = static_cast<uint8_t>(pszTexte != nullptr ? cVersOctet(nCodePage, pszTexte[0]) : 0);
  m_abValeur[1] = 0;
  return VALEUR_OK;
}

void CAny_KLCARW::SetValeur(const void* pValeur) {
  // The unit and its terminator are built locally and then copied together, so pValeur may point
  // into this value's own area.
  WCHAR az[2] = {0, 0};
  if (pValeur != nullptr) std::memcpy(az, pValeur, sizeof(WCHAR));
  std::memcpy(m_abValeur, az, sizeof(az));
}
int CAny_KLCARW::nSetDonnees(const void* pDonnees, uint32_t nOctets) {
  // A single byte is not half a character: anything under 2 bytes stores NUL.
  SetValeur(nOctets >= sizeof(WCHAR) ? pDonnees : nullptr);
  return VALEUR_OK;
}
int CAny_KLCARW::nGetPtrTexteW(const WCHAR** ppszTexte) {
  *ppszTexte = reinterpret_cast<const WCHAR*>(m_abValeur);
  return VALEUR_OK;
}
int CAny_KLCARW::nGetLongueur(uint32_t* pnLongueur) const {
  *pnLongueur = 1;
  return VALEUR_OK;
}
int CAny_KLCARW::nSetDepuisAnsi(const char* pszTexte, uint32_t nOctets) {
  return nSetDepuisAnsiPageCode(1252, pszTexte, nOctets);
}
int CAny_KLCARW::nSetDepuisSzAnsi(const char* pszTexte) { return nSetDepuisSzAnsiPageCode(1252, pszTexte); }
int CAny_KLCARW::nSetDepuisAnsiPageCode(UINT nCodePage, const char* pszTexte, uint32_t nOctets) {
  return nSetDepuisSzAnsiPageCode(nCodePage, nOctets > 0 ? pszTexte : nullptr);
}
int CAny_KLCARW::nSetDepuisSzAnsiPageCode(UINT nCodePage, const char* pszTexte) {
  // Only the first byte is converted, so a character that takes several bytes in the code page is
  // not assembled here.
  const WCHAR c = pszTexte != nullptr ? cVersUnite(nCodePage, pszTexte[0]) : 0;
  SetValeur(&c);
  return VALEUR_OK;
}
