// Values of the tests, made as the library's own code makes them: a native value of a type, an
// integer, a UTF-16 text, a currency amount from its text.
#pragma once
#include "foundation/currency/CY.h"
#include "foundation/values/CAny.h"

namespace kltest {

template <typename T>
CAny clValeur(int nType, T v) {
  CAny cl;
  cl.SetType(nType);
  cl.pclValeur()->SetValeur(&v);
  return cl;
}

inline CAny clEntier(int n) {
  CAny cl;
  cl.SetEntier(n);
  return cl;
}

inline CAny clTexte(const char16_t* psz) {
  CAny cl;
  cl.SetTexteWN(psz);
  return cl;
}

inline CAny clMontant(const char16_t* psz) {
  STMontantCY st{};
  CY_pDepuisTexte(st.aw, psz);
  CAny cl;
  cl.SetType(TYPE_CY);
  cl.pclValeur()->SetValeur(st.aw);
  return cl;
}

}  // namespace kltest
