// A picture cut into nine parts (four corners, four edges, the centre) to decorate a rectangle
// of any size: the corners keep their size, the edges and the centre fill what lies between.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/win/WinGdi.h"

struct STDecoupe9Parties {
  enum : int32_t { MODE_ETIRE = 1, MODE_REPETE = 2 };

  // Image pixels cut off on the left, right, top and bottom.
  int32_t nGauche = 0, nDroite = 0, nHaut = 0, nBas = 0;
  // How the top and bottom edges, the left and right edges and the centre fill their room:
  // MODE_REPETE repeats the part at the corners' scale, any other value stretches it.
  int32_t nModeHorizontal = MODE_ETIRE, nModeVertical = MODE_ETIRE, nModeCentre = MODE_ETIRE;
  // Whether each part is drawn, row by row from the top-left corner.
  int32_t anParties[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  // Device units per image pixel for the corners and edge thicknesses; below 1 counts as 1.
  double dFacteurX = 1.0, dFacteurY = 1.0;
};

// One piece to draw: a part of the picture (image pixels) into a rectangle (device units).
struct STMorceau9Parties {
  RECT rcSource;
  RECT rc;
};

namespace decoupe9 {

// The two slices of one direction cut down to the picture, keeping their proportion.
inline void BornePixels(int32_t& a, int32_t& b, int nTaille) {
  a = std::max(0, a);
  b = std::max(0, b);
  if (a + b <= nTaille) return;
  const int64_t nSomme = int64_t(a) + b;
  a = static_cast<int32_t>(int64_t(a) * nTaille / nSomme);
  b = nTaille - a;
}

// The room of the two corners of one direction, shrunk together to fit the destination.
inline void BorneUnites(LONG& a, LONG& b, LONG nTaille) {
  if (a + b <= nTaille) return;
  const int64_t nSomme = int64_t(a) + b;
  a = static_cast<LONG>(int64_t(a) * nTaille / nSomme);
  b = nTaille - a;
}

// One direction of a part: where it starts and ends in the picture and on the surface.
struct STBande {
  LONG nSource0, nSource1, n0, n1;
};

// Adds the part cut from the source bands into the destination bands, stretched, or repeated at
// fx, fy device units per pixel.
inline void Ajoute(std::vector<STMorceau9Parties>& tab, const STBande& x, const STBande& y, bool bRepeteX,
                   bool bRepeteY, double fx, double fy) {
  const LONG nSourceL = x.nSource1 - x.nSource0, nSourceH = y.nSource1 - y.nSource0;
  if (nSourceL <= 0 || nSourceH <= 0 || x.n1 <= x.n0 || y.n1 <= y.n0) return;
  // a repeated part keeps the scale of the corners; the last repeat is cut by the room
  const LONG nPasX = bRepeteX ? std::max<LONG>(1, LONG(nSourceL * fx)) : x.n1 - x.n0;
  const LONG nPasY = bRepeteY ? std::max<LONG>(1, LONG(nSourceH * fy)) : y.n1 - y.n0;
  for (LONG py = y.n0; py < y.n1; py += nPasY) {
    const LONG py1 = std::min(py + nPasY, y.n1);
    const LONG sy1 = y.nSource0 + LONG(int64_t(nSourceH) * (py1 - py) / nPasY);
    for (LONG px = x.n0; px < x.n1; px += nPasX) {
      const LONG px1 = std::min(px + nPasX, x.n1);
      const LONG sx1 = x.nSource0 + LONG(int64_t(nSourceL) * (px1 - px) / nPasX);
      if (sx1 <= x.nSource0 || sy1 <= y.nSource0) continue;
      tab.push_back({RECT{x.nSource0, y.nSource0, sx1, sy1}, RECT{px, py, px1, py1}});
    }
  }
}

}  // namespace decoupe9

// The pieces that decorate the destination with a picture of the size given. Slices wider than
// the picture are cut down to it, and corners that do not fit the destination shrink together
// so that opposite corners never overlap; parts without pixels or room give nothing.
inline std::vector<STMorceau9Parties> DECOUPE_Calcule(const STDecoupe9Parties& st, int nLargeurImage, int nHauteurImage,
                                                      const RECT& rc) {
  using namespace decoupe9;
  std::vector<STMorceau9Parties> tab;
  if (nLargeurImage <= 0 || nHauteurImage <= 0 || rc.right <= rc.left || rc.bottom <= rc.top) return tab;
  int32_t g = st.nGauche, d = st.nDroite, h = st.nHaut, b = st.nBas;
  BornePixels(g, d, nLargeurImage);
  BornePixels(h, b, nHauteurImage);
  const double fx = std::max(1.0, st.dFacteurX), fy = std::max(1.0, st.dFacteurY);
  LONG ug = LONG(g * fx), ud = LONG(d * fx), uh = LONG(h * fy), ub = LONG(b * fy);
  BorneUnites(ug, ud, rc.right - rc.left);
  BorneUnites(uh, ub, rc.bottom - rc.top);
  const STBande ax[3] = {{0, g, rc.left, rc.left + ug},
                         {g, nLargeurImage - d, rc.left + ug, rc.right - ud},
                         {nLargeurImage - d, nLargeurImage, rc.right - ud, rc.right}};
  const STBande ay[3] = {{0, h, rc.top, rc.top + uh},
                         {h, nHauteurImage - b, rc.top + uh, rc.bottom - ub},
                         {nHauteurImage - b, nHauteurImage, rc.bottom - ub, rc.bottom}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (st.anParties[i * 3 + j] == 0) continue;
      const bool bCentre = i == 1 && j == 1;
      // the top and bottom edges run across, the left and right edges down
      const bool bRepeteX = bCentre ? st.nModeCentre == STDecoupe9Parties::MODE_REPETE
                                    : j == 1 && st.nModeHorizontal == STDecoupe9Parties::MODE_REPETE;
      const bool bRepeteY = bCentre ? st.nModeCentre == STDecoupe9Parties::MODE_REPETE
                                    : i == 1 && st.nModeVertical == STDecoupe9Parties::MODE_REPETE;
      Ajoute(tab, ax[j], ay[i], bRepeteX, bRepeteY, fx, fy);
    }
  }
  return tab;
}
