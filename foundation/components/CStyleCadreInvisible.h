// The frame style that draws nothing: one global instance, built at start-up, not reference
// counted and recognised by its address. Elements whose background is transparent share it.
//
// Its records follow the frame-style layout: the background record, then one line descriptor
// and one corner descriptor that answer for every side and every corner.
#pragma once
#include <cstdint>

#include "foundation/geometry/STCoinCadre.h"
#include "foundation/geometry/STFondCadre.h"
#include "foundation/geometry/STTraitCadre.h"
#include "platform/win/WinTypes.h"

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
