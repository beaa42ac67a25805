// The arguments of a numbered message: each keeps its own type, so that a message text, which
// may come from the host, only ever chooses where an argument goes and how it is laid out,
// never how the argument is read.
#pragma once
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "foundation/strings/CTString.h"
#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"

class CArgumentMessage {
 public:
  enum EType : uint8_t { eTEXTE, eTEXTE8, eENTIER, eNATUREL, eREEL, ePOINTEUR };

  CArgumentMessage(const WCHAR* pszTexte) : m_eType(eTEXTE), m_pszTexte(pszTexte) {}  // NOLINT
  CArgumentMessage(const char* pszUtf8) : m_eType(eTEXTE8), m_pszTexte8(pszUtf8) {}   // NOLINT
  CArgumentMessage(const CTString& cl) : CArgumentMessage(cl.pszGetTexte()) {}        // NOLINT
  CArgumentMessage(const CXYString<WCHAR>& cl)                                        // NOLINT
      : m_eType(eTEXTE), m_pszTexte(cl.pGetBuffer()), m_nLongueur(int(cl.nLongueur())) {}
  template <std::integral T>
  CArgumentMessage(T n)  // NOLINT: numbers convert
      : m_eType(std::is_signed_v<T> && !std::is_same_v<T, bool> ? eENTIER : eNATUREL), m_nOctets(uint8_t(sizeof(T))) {
    if constexpr (std::is_signed_v<T> && !std::is_same_v<T, bool>) m_nEntier = n;
    else m_nNaturel = uint64_t(n);
  }
  template <typename T>
    requires std::is_enum_v<T>
  CArgumentMessage(T e) : CArgumentMessage(std::underlying_type_t<T>(e)) {}  // NOLINT
  CArgumentMessage(double d) : m_eType(eREEL), m_dReel(d) {}                  // NOLINT
  CArgumentMessage(const void* p) : m_eType(ePOINTEUR), m_pPointeur(p) {}     // NOLINT

  EType eGetType() const { return m_eType; }
  const WCHAR* pszGetTexte() const { return m_pszTexte; }
  int nGetLongueur() const { return m_nLongueur; }  // -1: up to the NUL
  const char* pszGetTexte8() const { return m_pszTexte8; }
  int64_t nGetEntier() const { return m_nEntier; }
  // The bits of a number as its own type holds them (a negative int reads as 32 bits).
  uint64_t nGetBits() const {
    uint64_t n = m_eType == eENTIER ? uint64_t(m_nEntier) : m_nNaturel;
    return m_nOctets >= 8 ? n : n & ((uint64_t(1) << (8 * m_nOctets)) - 1);
  }
  uint64_t nGetNaturel() const { return m_nNaturel; }
  double dGetReel() const { return m_dReel; }
  const void* pGetPointeur() const { return m_pPointeur; }

 private:
  EType m_eType;
  union {
    const WCHAR* m_pszTexte;
    const char* m_pszTexte8;
    int64_t m_nEntier;
    uint64_t m_nNaturel;
    double m_dReel;
    const void* m_pPointeur;
  };
  int m_nLongueur = -1;
  uint8_t m_nOctets = 8;  // size of a number's own type
};

// The argument list of the ...V forms.
class CListeArgumentsMessage {
 public:
  CListeArgumentsMessage() = default;
  CListeArgumentsMessage(const CArgumentMessage* pArguments, int nNombre) : m_pArguments(pArguments), m_nNombre(nNombre) {}

  int nGetNombre() const { return m_nNombre; }
  const CArgumentMessage& operator[](int i) const { return m_pArguments[i]; }

 private:
  const CArgumentMessage* m_pArguments = nullptr;
  int m_nNombre = 0;
};

// Calls f with the argument list built from the arguments.
template <typename F, typename... A>
decltype(auto) MSG_AvecArguments(F&& f, const A&... args) {
  if constexpr (sizeof...(A) == 0) {
    return f(CListeArgumentsMessage());
  } else {
    const CArgumentMessage tab[] = {CArgumentMessage(args)...};
    return f(CListeArgumentsMessage(tab, int(sizeof...(A))));
  }
}
