/*
 * Moves values between the host's typed value areas and two common forms, a number (exact decimal
 * or double) and a UTF-16 text. Reading a numeric area as text goes through the number form first,
 * and writing a text to a numeric area parses it and hands it to the number writer, where the
 * range checks sit. Strings are shared by a count in the header before their characters, while
 * heap texts and decimal objects belong to one area each. The writers store over the area without
 * releasing its old content, so an area in use must go through VALEUR_Libere first. The allocator
 * has to be set before a string is made.
 */
#include "platform/vm/lib/values/ValeurHote.h"

#include <atomic>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/win/WinText.h"

namespace klvm {

namespace {

IVMMemoire* g_pclMemoire = nullptr;

using I128 = __int128;

// The copy through memcpy lets an area be read at whatever alignment it has. T must be trivially
// copyable.
template <typename T>
T tLit(const void* pZone) {
  T v;
  std::memcpy(&v, pZone, sizeof(T));
  return v;
}
template <typename T>
void Ecrit(void* pZone, const T& v) {
  std::memcpy(pZone, &v, sizeof(T));
}

std::u16string sDepuis1252(const char* p, size_t n) {
  std::u16string s;
  if (p == nullptr || n == 0) return s;
  s.resize(n);
  // Code page 1252 has one byte per character, so n units are room enough. A result of zero or
  // less gives an empty text.
  const int nUnites = MultiByteToWideChar(1252, 0, p, static_cast<int>(n), s.data(), static_cast<int>(n));
  s.resize(nUnites > 0 ? static_cast<size_t>(nUnites) : 0);
  return s;
}

std::string sVers1252(const std::u16string& s) {
  std::string sOctets;
  if (s.empty()) return sOctets;
  sOctets.resize(s.size() * 2 + 4);
  const int n = WideCharToMultiByte(1252, 0, s.data(), static_cast<int>(s.size()), sOctets.data(),
                                    static_cast<int>(sOctets.size()), nullptr, nullptr);
  sOctets.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return sOctets;
}

std::u16string sAscii(const char* psz) { return std::u16string(psz, psz + std::strlen(psz)); }

// The 80-bit currency amount of a value area, as millionths.
I128 nLitMontant(const void* pZone) {
  uint16_t aw[5];
  std::memcpy(aw, pZone, sizeof(aw));
  unsigned __int128 u = 0;
  // The words lie least significant first, so the loop starts at aw[4] to end with aw[0] in the
  // low bits.
  for (int i = 4; i >= 0; --i) u = (u << 16) | aw[i];
  // Bit 79 is the sign. Filling bits 80 to 127 keeps a negative amount negative: ten bytes of 0xFF
  // read as -1, not as 2^80 - 1.
  if ((aw[4] & 0x8000) != 0) u |= ~((static_cast<unsigned __int128>(1) << 80) - 1);
  return static_cast<I128>(u);
}
// Stores the low 80 bits in two's complement and drops the rest, so the caller must have checked
// the range.
void EcritMontant(void* pZone, I128 n) {
  unsigned __int128 u = static_cast<unsigned __int128>(n);
  uint16_t aw[5];
  for (int i = 0; i < 5; ++i, u >>= 16) aw[i] = static_cast<uint16_t>(u);
  std::memcpy(pZone, aw, sizeof(aw));
}

// An empty text passes, so callers test the length themselves.
bool bChiffres(const std::u16string& s) {
  for (char16_t c : s) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}
// Does not check for digits, so bChiffres must have passed. It stops at the end of the text:
// "20240229" from 4 for 2 gives 2.
int nNombre(const std::u16string& s, size_t nDebut, size_t nCompte) {
  int n = 0;
  for (size_t i = nDebut; i < nDebut + nCompte && i < s.size(); ++i) n = n * 10 + (s[i] - u'0');
  return n;
}

// Up to 1582 every fourth year is leap, later the century rule applies: 1500 is leap, 1900 is not,
// 2000 is.
bool bBissextile(int a) { return a <= 1582 ? a % 4 == 0 : ((a % 4 == 0 && a % 100 != 0) || a % 400 == 0); }

// "AAAAMMJJ" of a date of the host's calendar (Julian up to 1582-10-04), or the empty date.
bool bDateValide(const std::u16string& s) {
  if (s.empty()) return true;
  if (s.size() != 8 || !bChiffres(s)) return false;
  static constexpr int anJours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int a = nNombre(s, 0, 4), m = nNombre(s, 4, 2), j = nNombre(s, 6, 2);
  if (a < 1 || m < 1 || m > 12 || j < 1) return false;
  // The ten days dropped in the change of calendar: 15821004 is followed by 15821015.
  if (a == 1582 && m == 10 && j >= 5 && j <= 14) return false;
  return j <= anJours[m - 1] + (m == 2 && bBissextile(a) ? 1 : 0);
}

// "HHMM", "HHMMSS" or "HHMMSSmmm", completed to nine digits.
bool bHeureValide(std::u16string* ps) {
  std::u16string& s = *ps;
  if (!(s.size() == 4 || s.size() == 6 || s.size() == 9) || !bChiffres(s)) return false;
  // Padding on the right gives fixed positions to the checks here and to the callers: "0930"
  // becomes "093000000". The milliseconds need no check, as three digits cannot pass 999.
  s.resize(9, u'0');
  return nNombre(s, 0, 2) <= 23 && nNombre(s, 2, 2) <= 59 && nNombre(s, 4, 2) <= 59;
}

std::u16string sTexteFixe(const void* pZone, int nType) {
  const int nUnites = (nType == TYPE_DATEA || nType == TYPE_DATEW) ? 8 : 9;
  std::u16string s;
  for (int i = 0; i < nUnites; ++i) {
    // The 8-bit forms go through unsigned char, since a negative char would widen to 0xFFxx. A
    // zero unit ends the text early, which is how an empty date reads as "".
    const char16_t c = (nType == TYPE_DATEW || nType == TYPE_TIMEW) ? static_cast<const char16_t*>(pZone)[i]
                                                                     : static_cast<unsigned char>(static_cast<const char*>(pZone)[i]);
    if (c == 0) break;
    s += c;
  }
  return s;
}

// Writes no terminator and leaves the units after the text as they were. An empty date therefore
// writes nothing and reads back as empty only from a zeroed area.
void EcritTexteFixe(const std::u16string& s, void* pZone, int nType) {
  const bool bLarge = nType == TYPE_DATEW || nType == TYPE_TIMEW;
  for (size_t i = 0; i < s.size() && i < 9; ++i) {
    if (bLarge) {
      static_cast<char16_t*>(pZone)[i] = s[i];
    } else {
      static_cast<char*>(pZone)[i] = static_cast<char>(s[i]);
    }
  }
}

// The eight bytes of a date-time area as they are stored, with the time as milliseconds since
// midnight. The order and width of the fields are the format, because the record is copied in and
// out whole.
struct STDateHote {
  uint8_t nJour, nMois;
  uint16_t nAnnee;
  uint32_t nMs;
};

std::u16string sDateHeure(const STDateHote& st) {
  if (st.nJour == 0 && st.nMois == 0 && st.nAnnee == 0 && st.nMs == 0) return u"";
  char sz[24];
  // The remainders hold each field to its width, so the result is 17 digits and fits the buffer. 5
  // March 2024 with 34200500 ms gives "20240305093000500".
  std::snprintf(sz, sizeof(sz), "%04u%02u%02u%02u%02u%02u%03u", st.nAnnee % 10000u, st.nMois % 100u, st.nJour % 100u,
                (st.nMs / 3600000u) % 100u, st.nMs / 60000u % 60u, st.nMs / 1000u % 60u, st.nMs % 1000u);
  return sAscii(sz);
}

std::u16string sDuree(int64_t nMs) {
  // Negating as unsigned gives the right magnitude even for INT64_MIN, which has no positive
  // int64_t.
  const uint64_t u = nMs < 0 ? 0 - static_cast<uint64_t>(nMs) : static_cast<uint64_t>(nMs);
  char sz[48];
  // The days come first without padding, then nine fixed digits that nLitDuree counts from the
  // end: 90061001 ms gives "1010101001", one day, 01:01:01 and 001 ms.
  std::snprintf(sz, sizeof(sz), "%s%llu%02u%02u%02u%03u", nMs < 0 ? "-" : "", static_cast<unsigned long long>(u / 86400000),
                static_cast<unsigned>(u / 3600000 % 24), static_cast<unsigned>(u / 60000 % 60),
                static_cast<unsigned>(u / 1000 % 60), static_cast<unsigned>(u % 1000));
  return sAscii(sz);
}

int nLitDuree(std::u16string s, int64_t* pn) {
  bool bMoins = false;
  if (!s.empty() && (s[0] == u'-' || s[0] == u'+')) {
    bMoins = s[0] == u'-';
    s.erase(0, 1);
  }
  // The sign is already gone, so ten digits means at least one for the days. This test comes
  // before the digit test, so a short text with letters is reported as too short.
  if (s.size() < 10) return VALEUR_DUREE_TROP_COURTE;
  // Twenty digits leave at most eleven for the days, and 99999999999 days in milliseconds, about
  // 8.64e18, still fit in an int64_t.
  if (!bChiffres(s) || s.size() > 20) return VALEUR_NON_CONVERTIBLE;
  const size_t j = s.size() - 9;
  int64_t n = 0;
  for (size_t i = 0; i < j; ++i) n = n * 10 + (s[i] - u'0');
  n = n * 86400000 + nNombre(s, j, 2) * 3600000LL + nNombre(s, j + 2, 2) * 60000LL + nNombre(s, j + 4, 2) * 1000LL +
      nNombre(s, j + 6, 3);
  *pn = bMoins ? -n : n;
  return VALEUR_OK;
}

std::u16string sReel(double d) {
  char sz[64];
  // Gives the shortest text that reads back as the same double, whatever the locale. It writes no
  // terminator, so r.ptr marks the end.
  const auto r = std::to_chars(sz, sz + sizeof(sz), d);
  return std::u16string(sz, r.ptr);
}

// Must pass before EcritEntier, which cuts to the width without a word. Working in 128 bits lets
// the UINT64_MAX bound compare without wrapping.
bool bDansIntervalle(I128 n, int nType) {
  switch (nType) {
    case TYPE_UI1: return n >= 0 && n <= 0xFF;
    case TYPE_UI2: return n >= 0 && n <= 0xFFFF;
    case TYPE_UI4: case TYPE_UIX: return n >= 0 && n <= 0xFFFFFFFFLL;
    case TYPE_UI8: return n >= 0 && n <= static_cast<I128>(UINT64_MAX);
    case TYPE_I1: return n >= INT8_MIN && n <= INT8_MAX;
    case TYPE_I2: return n >= INT16_MIN && n <= INT16_MAX;
    case TYPE_I4: case TYPE_I4_ALIAS: return n >= INT32_MIN && n <= INT32_MAX;
    case TYPE_I8: case TYPE_DUREE: return n >= INT64_MIN && n <= INT64_MAX;
    default: return true;
  }
}

// Signed and unsigned types of one width share a case because their low bits are the same: -1 as
// TYPE_I2 is stored as 0xFFFF. Only the bytes of that width are written.
void EcritEntier(I128 n, void* pZone, int nType) {
  switch (nType) {
    case TYPE_UI1: case TYPE_I1: Ecrit(pZone, static_cast<uint8_t>(n)); break;
    case TYPE_UI2: case TYPE_I2: Ecrit(pZone, static_cast<uint16_t>(n)); break;
    case TYPE_UI4: case TYPE_UIX: case TYPE_I4: case TYPE_I4_ALIAS: Ecrit(pZone, static_cast<uint32_t>(n)); break;
    default: Ecrit(pZone, static_cast<uint64_t>(n)); break;
  }
}

}  // namespace

// The pointer is kept, not owned. Strings are given back to whichever allocator is set at that
// moment, so changing it while strings live would send them to the wrong one.
void VALEURS_SetMemoire(IVMMemoire* pclMemoire) { g_pclMemoire = pclMemoire; }
IVMMemoire* VALEURS_pMemoire() { return g_pclMemoire; }

namespace CHAINE {

void* pCree(const void* pOctets, uint32_t nOctets) {
  // An empty string is represented by a null pointer, which the other CHAINE functions accept.
  if (nOctets == 0 || g_pclMemoire == nullptr) return nullptr;
  void* p = nullptr;
  if (g_pclMemoire->nAlloue(&p, nOctets, 0) != 0 || p == nullptr) return nullptr;
  std::memcpy(p, pOctets, nOctets);
  // Two zero bytes end both 8-bit and UTF-16 texts. They lie past nOctets, so the allocator must
  // provide room beyond the size asked for.
  std::memset(static_cast<char*>(p) + nOctets, 0, 2);
  // The length is in bytes and leaves out the terminator. The count is not touched here, so it
  // starts as the allocator set it.
  VM_pEnteteChaine(p)->nLongueur = nOctets;
  return p;
}
void Partage(void* pCaracteres) {
  if (pCaracteres != nullptr) VM_pEnteteChaine(pCaracteres)->nCompteur.fetch_add(1);
}
void Libere(void* pCaracteres) {
  if (pCaracteres == nullptr) return;
  // fetch_sub returns the count before the decrease, so only the holder that sees 1 gives the
  // block back, even with several threads releasing.
  if (VM_pEnteteChaine(pCaracteres)->nCompteur.fetch_sub(1) == 1 && g_pclMemoire != nullptr) {
    g_pclMemoire->Libere(pCaracteres);
  }
}
uint32_t nOctets(const void* pCaracteres) { return pCaracteres != nullptr ? VM_pEnteteChaine(pCaracteres)->nLongueur : 0; }

}  // namespace CHAINE

// Must list the same types as the cases of VALEUR_nLitNombre. An integer type added here but not
// to bDansIntervalle and EcritEntier would be written as eight bytes with no range check.
bool VALEUR_bEstNombre(int nType) {
  switch (nType) {
    case TYPE_BOOL: case TYPE_UI1: case TYPE_UI2: case TYPE_UI4: case TYPE_UI8: case TYPE_I1: case TYPE_I2:
    case TYPE_I4: case TYPE_I4_ALIAS: case TYPE_I8: case TYPE_CY: case TYPE_R4: case TYPE_R8: case TYPE_DECIMAL:
    case TYPE_UIX: case TYPE_DUREE:
      return true;
    default:
      return false;
  }
}

bool VALEUR_bEstTexte(int nType) {
  switch (nType) {
    case TYPE_DSTRW: case TYPE_DSTRW_148: case TYPE_DSTRW_149: case TYPE_CARA: case TYPE_PSTRA: case TYPE_DSTRA:
    case TYPE_CARW: case TYPE_PSTRW:
      return true;
    default:
      return false;
  }
}

bool VALEUR_bEstDateHeure(int nType) {
  return nType == TYPE_DATEA || nType == TYPE_DATEW || nType == TYPE_TIMEA || nType == TYPE_TIMEW ||
         nType == TYPE_DATETIME;
}

int VALEUR_nLitNombre(const void* pZone, int nType, STNombreHote* pstNombre) {
  // Filled apart and copied out at the end, so a refusal leaves the caller's number unchanged.
  STNombreHote st;
  switch (nType) {
    case TYPE_BOOL: st.clExact = CNombreDecimal::DepuisEntier(tLit<int32_t>(pZone) != 0 ? 1 : 0); break;
    case TYPE_UI1: st.clExact = CNombreDecimal::DepuisEntier(tLit<uint8_t>(pZone)); break;
    case TYPE_UI2: st.clExact = CNombreDecimal::DepuisEntier(tLit<uint16_t>(pZone)); break;
    case TYPE_UI4: case TYPE_UIX: st.clExact = CNombreDecimal::DepuisEntier(tLit<uint32_t>(pZone)); break;
    case TYPE_UI8: st.clExact = CNombreDecimal::DepuisEntier(tLit<uint64_t>(pZone)); break;
    case TYPE_I1: st.clExact = CNombreDecimal::DepuisEntier(tLit<int8_t>(pZone)); break;
    case TYPE_I2: st.clExact = CNombreDecimal::DepuisEntier(tLit<int16_t>(pZone)); break;
    case TYPE_I4: case TYPE_I4_ALIAS: st.clExact = CNombreDecimal::DepuisEntier(tLit<int32_t>(pZone)); break;
    case TYPE_I8: case TYPE_DUREE: st.clExact = CNombreDecimal::DepuisEntier(tLit<int64_t>(pZone)); break;
    // The scale of 6 places the decimal point: a stored 1500000 reads as 1.5.
    case TYPE_CY: st.clExact = CNombreDecimal::DepuisEntier(nLitMontant(pZone), 6); break;
    case TYPE_DECIMAL: {
      const auto* pcl = tLit<const IObjetDecimal*>(pZone);
      if (pcl == nullptr) return VALEUR_NON_CONVERTIBLE;
      st.clExact = CVMDecimalHote::rNombre(pcl);
      break;
    }
    // Floating values stay doubles here; VALEUR_nEcritNombre makes them exact when the target type
    // needs it.
    case TYPE_R4: st.bReel = true; st.dReel = tLit<float>(pZone); break;
    case TYPE_R8: st.bReel = true; st.dReel = tLit<double>(pZone); break;
    default:
      return VALEUR_NON_CONVERTIBLE;
  }
  *pstNombre = st;
  return VALEUR_OK;
}

int VALEUR_nLitTexte(const void* pZone, int nType, std::u16string* psTexte) {
  switch (nType) {
    case TYPE_DSTRW: case TYPE_DSTRW_148: case TYPE_DSTRW_149: {
      // The length comes from the header, not from a terminator, so zero characters inside the
      // string are kept.
      const auto* p = tLit<const char16_t*>(pZone);
      *psTexte = p != nullptr ? std::u16string(p, CHAINE::nOctets(p) / 2) : u"";
      return VALEUR_OK;
    }
    case TYPE_DSTRA: case TYPE_BIN: {
      const auto* p = tLit<const char*>(pZone);
      *psTexte = sDepuis1252(p, CHAINE::nOctets(p));
      return VALEUR_OK;
    }
    case TYPE_PSTRA: {
      // Heap texts have no header, so the terminator gives their length.
      const auto* p = tLit<const char*>(pZone);
      *psTexte = p != nullptr ? sDepuis1252(p, std::strlen(p)) : u"";
      return VALEUR_OK;
    }
    case TYPE_PSTRW: {
      const auto* p = tLit<const char16_t*>(pZone);
      *psTexte = p != nullptr ? std::u16string(p) : u"";
      return VALEUR_OK;
    }
    case TYPE_CARA: *psTexte = sDepuis1252(static_cast<const char*>(pZone), *static_cast<const char*>(pZone) ? 1 : 0); return VALEUR_OK;
    case TYPE_CARW: {
      const char16_t c = tLit<char16_t>(pZone);
      *psTexte = c != 0 ? std::u16string(1, c) : u"";
      return VALEUR_OK;
    }
    case TYPE_DATEA: case TYPE_DATEW: case TYPE_TIMEA: case TYPE_TIMEW: *psTexte = sTexteFixe(pZone, nType); return VALEUR_OK;
    case TYPE_DATETIME: *psTexte = sDateHeure(tLit<STDateHote>(pZone)); return VALEUR_OK;
    // A duration is also a number, but has its own case so that it reads as days and time instead
    // of a bare count of milliseconds.
    case TYPE_DUREE: *psTexte = sDuree(tLit<int64_t>(pZone)); return VALEUR_OK;
    default: {
      STNombreHote st;
      if (VALEUR_nLitNombre(pZone, nType, &st) != VALEUR_OK) return VALEUR_NON_CONVERTIBLE;
      *psTexte = st.bReel ? sReel(st.dReel) : st.clExact.sVersTexte();
      return VALEUR_OK;
    }
  }
}

int VALEUR_nEcritNombre(const STNombreHote& stNombre, void* pZone, int nType) {
  switch (nType) {
    case TYPE_R4: {
      const double d = stNombre.dValeur();
      // Refuses finite values beyond float range; infinities and NaN pass through to the float.
      if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return VALEUR_TROP_GRAND;
      Ecrit(pZone, static_cast<float>(d));
      return VALEUR_OK;
    }
    case TYPE_R8: Ecrit(pZone, stNombre.dValeur()); return VALEUR_OK;
    case TYPE_BOOL: {
      // Tests for zero without rounding, so 0.4 gives 1.
      const bool b = stNombre.bReel ? stNombre.dReel != 0.0 : !stNombre.clExact.bEstZero();
      Ecrit(pZone, static_cast<int32_t>(b ? 1 : 0));
      return VALEUR_OK;
    }
    default:
      break;
  }
  CNombreDecimal clExact = stNombre.clExact;
  // From here on the targets are exact, so a double must first become a decimal; one that cannot
  // is answered as too large.
  if (stNombre.bReel && !clExact.bDepuisReel(stNombre.dReel)) return VALEUR_TROP_GRAND;
  if (nType == TYPE_DECIMAL) {
    // The area owns this new object until VALEUR_Libere hands it back.
    IObjetDecimal* pcl = VALEURS_rDecimal().pCree(0);
    CVMDecimalHote::rNombre(pcl) = clExact;
    Ecrit(pZone, pcl);
    return VALEUR_OK;
  }
  if (nType == TYPE_CY) {
    I128 n = 0;
    // The stored amount is a signed 80-bit count of millionths. The test is symmetric, so -2^79 is
    // refused as well.
    const I128 nLimite = static_cast<I128>(1) << 79;
    if (!clExact.bVersEchelle(6, &n) || n >= nLimite || n <= -nLimite) return VALEUR_TROP_GRAND;
    EcritMontant(pZone, n);
    return VALEUR_OK;
  }
  if (!VALEUR_bEstNombre(nType)) return VALEUR_NON_CONVERTIBLE;
  I128 n = 0;
  // Both tests come before the write, so a refusal leaves the area as it was: 300 for TYPE_UI1 is
  // refused, where EcritEntier would have stored 44.
  if (!clExact.bVersEntier(&n) || !bDansIntervalle(n, nType)) return VALEUR_TROP_GRAND;
  EcritEntier(n, pZone, nType);
  return VALEUR_OK;
}

int VALEUR_nEcritTexte(const std::u16string& sTexte, void* pZone, int nType) {
  switch (nType) {
    case TYPE_DSTRW: case TYPE_DSTRW_148: case TYPE_DSTRW_149:
      Ecrit(pZone, CHAINE::pCree(sTexte.data(), static_cast<uint32_t>(sTexte.size() * 2)));
      return VALEUR_OK;
    case TYPE_DSTRA: case TYPE_BIN: {
      const std::string s = sVers1252(sTexte);
      Ecrit(pZone, CHAINE::pCree(s.data(), static_cast<uint32_t>(s.size())));
      return VALEUR_OK;
    }
    case TYPE_PSTRA: {
      const std::string s = sVers1252(sTexte);
      // The extra zeroed byte is the terminator. The block comes from calloc, not from the host's
      // allocator, because VALEUR_Libere returns it with std::free.
      char* p = static_cast<char*>(std::calloc(s.size() + 1, 1));
      if (p != nullptr) std::memcpy(p, s.data(), s.size());
      Ecrit(pZone, p);
      return VALEUR_OK;
    }
    case TYPE_PSTRW: {
      auto* p = static_cast<char16_t*>(std::calloc(sTexte.size() + 1, sizeof(char16_t)));
      if (p != nullptr) std::memcpy(p, sTexte.data(), sTexte.size() * 2);
      Ecrit(pZone, p);
      return VALEUR_OK;
    }
    case TYPE_CARA: {
      const std::string s = sVers1252(sTexte.substr(0, 1));
      static_cast<char*>(pZone)[0] = s.empty() ? 0 : s[0];
      return VALEUR_OK;
    }
    case TYPE_CARW: Ecrit(pZone, sTexte.empty() ? char16_t(0) : sTexte[0]); return VALEUR_OK;
    case TYPE_DATEA: case TYPE_DATEW:
      if (!bDateValide(sTexte)) return VALEUR_DATE_INVALIDE;
      EcritTexteFixe(sTexte, pZone, nType);
      return VALEUR_OK;
    case TYPE_TIMEA: case TYPE_TIMEW: {
      std::u16string s = sTexte;
      if (!bHeureValide(&s)) return VALEUR_HEURE_INVALIDE;
      EcritTexteFixe(s, pZone, nType);
      return VALEUR_OK;
    }
    case TYPE_DATETIME: {
      // Writes nothing, so the area must already be all zeros, the form sDateHeure reads as empty.
      if (sTexte.empty()) return VALEUR_OK;
      const std::u16string sDate = sTexte.substr(0, 8);
      if (sTexte.size() < 8 || !bDateValide(sDate)) return VALEUR_DATE_INVALIDE;
      // A date alone means midnight. "202403050930" splits into "20240305" and "0930", stored as
      // 34200000 ms.
      std::u16string sHeure = sTexte.size() > 8 ? sTexte.substr(8) : u"0000";
      if (!bHeureValide(&sHeure)) return VALEUR_HEURE_INVALIDE;
      const STDateHote st{static_cast<uint8_t>(nNombre(sDate, 6, 2)), static_cast<uint8_t>(nNombre(sDate, 4, 2)),
                          static_cast<uint16_t>(nNombre(sDate, 0, 4)),
                          static_cast<uint32_t>(nNombre(sHeure, 0, 2) * 3600000 + nNombre(sHeure, 2, 2) * 60000 +
                                                nNombre(sHeure, 4, 2) * 1000 + nNombre(sHeure, 6, 3))};
      Ecrit(pZone, st);
      return VALEUR_OK;
    }
    case TYPE_DUREE: {
      int64_t n = 0;
      const int nResultat = nLitDuree(sTexte, &n);
      if (nResultat == VALEUR_OK) Ecrit(pZone, n);
      return nResultat;
    }
    default: {
      if (!VALEUR_bEstNombre(nType)) return VALEUR_NON_CONVERTIBLE;
      STNombreHote st;
      // The text goes straight to the exact decimal, so no digits are lost through a double before
      // the range check.
      if (!st.clExact.bDepuisTexte(sTexte)) return VALEUR_NON_CONVERTIBLE;
      return VALEUR_nEcritNombre(st, pZone, nType);
    }
  }
}

int VALEUR_nCopie(const void* pSource, void* pCible, int nType) {
  switch (nType) {
    case TYPE_DSTRW: case TYPE_DSTRW_148: case TYPE_DSTRW_149: case TYPE_DSTRA: case TYPE_BIN: {
      void* p = tLit<void*>(pSource);
      // Each area now counts as a holder, so source and copy must both be released.
      CHAINE::Partage(p);
      Ecrit(pCible, p);
      return VALEUR_OK;
    }
    case TYPE_PSTRA: case TYPE_PSTRW: case TYPE_DECIMAL: {
      // These blocks carry no count here, so two areas with one pointer would release it twice.
      // The copy is rebuilt from the text form.
      std::u16string s;
      VALEUR_nLitTexte(pSource, nType, &s);
      return VALEUR_nEcritTexte(s, pCible, nType);
    }
    default:
      // The remaining types hold their value in the area itself. The whole area is copied, so both
      // sides must have VALEUR_TAILLE_ZONE bytes.
      std::memcpy(pCible, pSource, VALEUR_TAILLE_ZONE);
      return VALEUR_OK;
  }
}

// nType must be the type the area was written with, since it picks which of three ways of
// releasing applies.
void VALEUR_Libere(void* pZone, int nType) {
  switch (nType) {
    case TYPE_DSTRW: case TYPE_DSTRW_148: case TYPE_DSTRW_149: case TYPE_DSTRA: case TYPE_BIN:
      CHAINE::Libere(tLit<void*>(pZone));
      break;
    case TYPE_PSTRA: case TYPE_PSTRW: std::free(tLit<void*>(pZone)); break;
    case TYPE_DECIMAL: VALEURS_rDecimal().Libere(tLit<IObjetDecimal*>(pZone)); break;
    default: break;
  }
  // Clearing the pointer makes a second release of a string or heap text do nothing.
  Ecrit(pZone, static_cast<void*>(nullptr));
}

}  // namespace klvm
