#include "outputs/css/CSS.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/vm/api/IPseudoElementCSS.h"
#include "platform/win/WinMath.h"

namespace {

using I = IPseudoElementCSS;

// The HTML sizes in points, and the thresholds between them. The relative sizes count from a
// base index into the sizes (3 with the serif flag, 2 without); the default size is just below it.
constexpr int s_anTailles[8] = {7, 10, 12, 14, 18, 24, 36, 48};
constexpr int s_anSeuils[6] = {10, 12, 14, 18, 24, 36};

int nBase(BOOL bSerif) { return bSerif ? 3 : 2; }
int nHauteur(int nPoints) { return MulDiv(-96, nPoints, 72); }

// A height from a double, saturated rather than overflowing for absurd sizes.
int nEntier(double d) {
  if (std::isnan(d)) return 0;
  constexpr double dMax = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(d, -dMax, dMax));
}
int nHauteurDepuisPoints(double dPoints) { return -nEntier(std::floor(dPoints * 96 / 72 + 0.5)); }

}  // namespace

int CSS_nTaillePoliceEnPoints(int nUnite, BOOL bSerif, double v) {
  const int b = nBase(bSerif);
  const int nDefaut = nHauteur(s_anTailles[b - 1]);
  switch (nUnite) {
    case I::UNITCSS_AUCUNE:
    case I::UNITCSS_RELATIVE1:
    case I::UNITCSS_RELATIVE2:
      return nDefaut;
    case I::UNITCSS_CM:
      return nHauteurDepuisPoints(v * 72 / 2.54);
    case I::UNITCSS_MM:
      return nHauteurDepuisPoints(v * 72 / 25.4);
    case I::UNITCSS_IN:
      return nHauteurDepuisPoints(v * 72);
    case I::UNITCSS_PT:
      return nHauteurDepuisPoints(v);
    case I::UNITCSS_PC:
      return -nEntier(std::floor(v * 1152 / 72 + 0.5));
    case I::UNITCSS_PX:
      return -nEntier(std::trunc(v));
    case I::UNITCSS_POURCENT:
      return nEntier(std::trunc(nDefaut * v / 100));
    case I::UNITCSS_PLUSGRAND:
      return nHauteur(s_anTailles[b + 1]);
    case I::UNITCSS_PLUSPETIT:
      return nHauteur(s_anTailles[b - 1]);
    default:
      break;
  }
  if (nUnite >= I::UNITCSS_TAILLE1 && nUnite <= I::UNITCSS_TAILLE7) {
    // the seven absolute sizes: the size table without its largest entry
    return nHauteur(s_anTailles[nUnite - I::UNITCSS_TAILLE1]);
  }
  if (nUnite >= I::UNITCSS_PLUS1 && nUnite <= I::UNITCSS_PLUS6) {
    return nHauteur(s_anTailles[std::min(b + (nUnite - I::UNITCSS_PLUSPETIT), 7)]);
  }
  if (nUnite >= I::UNITCSS_MOINS1 && nUnite <= I::UNITCSS_MOINS6) {
    return nHauteur(s_anTailles[std::max(b - (nUnite - I::UNITCSS_PLUS6), 0)]);
  }
  return 0;
}

int CSS_nTailleHtml(int nTaille) {
  const long long m = std::llabs(static_cast<long long>(nTaille));
  int i = 0;
  while (i < 6 && m >= s_anSeuils[i]) ++i;
  return i + 1;
}

BOOL CSS_bEgalSansCasse(const WCHAR* psz1, const WCHAR* psz2) {
  if (psz1 == nullptr || psz2 == nullptr) return psz1 == psz2;
  for (;; ++psz1, ++psz2) {
    if (*psz1 != *psz2 && u_tolower(*psz1) != u_tolower(*psz2)) return FALSE;
    if (*psz1 == 0) return TRUE;
  }
}
