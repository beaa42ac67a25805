/*
 * Scales an integer by a ratio, working on magnitudes and restoring the sign last.
 */
#include "platform/win/WinMath.h"

#include <cstdlib>
#include <limits>

int MulDiv(int nNombre, int nNumerateur, int nDenominateur) {
  if (nDenominateur == 0) return -1;
  const int64_t nProduit = static_cast<int64_t>(nNombre) * nNumerateur;
  const bool bNegatif = (nProduit < 0) != (nDenominateur < 0);
  const uint64_t nAbsProduit = static_cast<uint64_t>(nProduit < 0 ? -nProduit : nProduit);
  const uint64_t nAbsDiviseur = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(nDenominateur)));
  // Adding half the divisor first rounds: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7 gives -4.
  const uint64_t nQuotient = (nAbsProduit + nAbsDiviseur / 2) / nAbsDiviseur;
  // The negative side reaches one further, to -2147483648.
  if (nQuotient > static_cast<uint64_t>(std::numeric_limits<int>::max()) + (bNegatif ? 1u : 0u)) return -1;
  return bNegatif ? static_cast<int>(-static_cast<int64_t>(nQuotient)) : static_cast<int>(nQuotient);
}
