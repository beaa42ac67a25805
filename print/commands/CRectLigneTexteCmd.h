// One drawn line of a text command, as the output laid it out: its rectangle in device units,
// its characters and the advance width of each.
#pragma once
#include <cstdint>
#include <vector>

#include "foundation/strings/CTString.h"
#include "platform/win/WinGdi.h"

class CRectLigneTexteCmd {
 public:
  RECT GetRect() const { return RECT{m_nGauche, m_nHaut, m_nDroite, m_nBas}; }
  // The index of the first character whose span (both ends included) holds x, with its start
  // and width; -1 when none does, the start then being the edge that x lies beyond (0 inside).
  int nIndiceCaractere(int x, int* pnDebut, int* pnLargeur) const;

  int32_t m_nGauche = 0;
  int32_t m_nHaut = 0;
  int32_t m_nDroite = 0;
  int32_t m_nBas = 0;
  CTString m_clTexte;
  // One advance per character; empty when the output gave none (every character is then 0 wide).
  std::vector<int32_t> m_tabLargeurs;
};
