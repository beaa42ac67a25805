// The frame style that draws nothing: one global instance, built at start-up, not reference
// counted and recognised by its address. Elements whose background is transparent share it.
//
// Its records follow the frame-style layout: the background record, then one line descriptor
// and one corner descriptor that answer for every side and every corner.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

// Background record (16 bytes): colour (0xFF000000 = none), filled flag, hatch, opacity.
struct STFondCadre {
  uint32_t nCouleur;
  uint32_t bRempli;
  uint32_t nHachure;
  uint8_t nOpacite;
  uint8_t tabReserve[3];
};
static_assert(sizeof(STFondCadre) == 16);

// Line descriptor of a side (32 bytes).
struct STTraitCadre {
  uint32_t nGenre;  // line kind 1 to 4
  uint32_t nReserve;
  double dEpaisseur;
  uint32_t nCouleur;
  uint32_t bVisible;
  uint8_t nAttribut;
  uint8_t tabReserve[7];
};
static_assert(sizeof(STTraitCadre) == 32);

// Corner descriptor (24 bytes).
struct STCoinCadre {
  uint32_t bArrondi;
  uint32_t nReserve;
  double dTaille2;
  double dTaille1;
};
static_assert(sizeof(STCoinCadre) == 24);

class CStyleCadreInvisible {
 public:
  CStyleCadreInvisible();
  virtual ~CStyleCadreInvisible() = default;

  // The background record: the word just after the object's class pointer.
  STFondCadre* pGetCouleurFond() { return &m_stFond; }
  const STTraitCadre* pGetTrait() const { return &m_stTrait; }
  const STCoinCadre* pGetCoin() const { return &m_stCoin; }

 private:
  STFondCadre m_stFond;
  STTraitCadre m_stTrait;
  STCoinCadre m_stCoin;
};

extern CStyleCadreInvisible g_clStyleCadreInvisible;

// Whether the style is the global invisible one (by its address).
BOOL STYLECADRE_bEstCadreInvisibleGlobal(const void* pclStyle);
