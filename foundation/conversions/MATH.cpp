/*
 * Scales the value, moves it half a unit away from zero, truncates and scales back: -1.25 to one
 * place goes through -12.5 and -13 to -1.3.
 */
#include "foundation/conversions/MATH.h"

#include <cmath>
#include <cstdint>

double MATH_dArrondi(int nDecimales, double dValeur) {
  const double dFacteur = nDecimales <= 0 ? 1.0 : nDecimales == 2 ? 100.0 : std::pow(10.0, nDecimales);
  const double dEchelle = dValeur * dFacteur + (dValeur < 0 ? -0.5 : 0.5);
  int32_t n;
  // NaN fails both range tests below and has no defined integer conversion, so it is caught first.
  if (std::isnan(dEchelle)) n = 0;
  else if (dEchelle >= 2147483647.0) n = INT32_MAX;
  else if (dEchelle <= -2147483648.0) n = INT32_MIN;
  else n = static_cast<int32_t>(dEchelle);
  return n / dFacteur;
}
