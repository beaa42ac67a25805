// A CSS value with its unit: a double and a 32-bit unit code. N says which unit codes carry no
// length: for lengths (N = 0) the code 0 (not set) and 0xFFFFFFFF (the override marker), for
// background sizes (N = 1) every code outside the length units 1 to 9.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

template <class T, class E, int N>
class TValeurUniteCSS {
 public:
  TValeurUniteCSS() = default;
  TValeurUniteCSS(T dValeurInitiale, E nUniteInitiale) : dValeur(dValeurInitiale), nUnite(nUniteInitiale) {}

  static BOOL bUniteIndefinie(E nUnite1, E nUnite2) { return bIndefinie(nUnite1) || bIndefinie(nUnite2); }

  // Two zero lengths are the same whatever their units (0 cm is 0 px); a length whose unit is
  // undefined equals only the same pair.
  BOOL bEgal(const TValeurUniteCSS& clAutre) const {
    if (!bUniteIndefinie(nUnite, clAutre.nUnite) && dValeur == 0.0 && clAutre.dValeur == 0.0) return TRUE;
    return dValeur == clAutre.dValeur && nUnite == clAutre.nUnite;
  }
  BOOL bDifferent(const TValeurUniteCSS& clAutre) const { return !bEgal(clAutre); }

  T dValeur{};
  E nUnite{};

 private:
  static bool bIndefinie(E nUnite) {
    const auto n = static_cast<int32_t>(nUnite);
    if constexpr (N == 0) {
      return n == 0 || n == -1;
    } else {
      return n < 1 || n > 9;
    }
  }
};
