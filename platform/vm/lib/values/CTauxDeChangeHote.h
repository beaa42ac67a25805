// The host currency module's exchange-rate table: rate factors where 1 000 000 means 1, and the
// current target and source currencies.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/vm/api/TauxDeChange.h"

namespace klvm {

class CTauxDeChangeHote {
 public:
  // Replaces the table: one factor per currency.
  void SetTaux(const std::vector<uint32_t>& anFacteurs, uint16_t nCouranteCible, uint16_t nCouranteSource);
  STTableDevises* pGetTable() { return &m_stTable; }

 private:
  std::vector<uint32_t> m_anFacteurs;
  std::vector<STEntreeDevise> m_astEntrees;
  STTableDevises m_stTable{};
};

// The host's one table (empty until set), as "OBJ_pclGetTauxDeChange" gives it.
CTauxDeChangeHote& VALEURS_rTauxDeChange();

}  // namespace klvm
