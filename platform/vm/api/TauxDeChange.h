// The exchange-rate table that the host's currency module hands out through its export
// "OBJ_pclGetTauxDeChange". A rate factor is an integer where 1 000 000 means 1.
#pragma once
#include <cstdint>

struct STEntreeDevise {
  uint8_t ab[16];  // the currency module's own description of a currency
};
static_assert(sizeof(STEntreeDevise) == 16, "a currency entry is 16 bytes");

struct STTableDevises {
  uint32_t* pnFacteurs;
  STEntreeDevise* pstEntrees;
  uint16_t nNbDevises;
  uint16_t nCouranteCible;   // current currency for targets (index 65535 with the alternative flag)
  uint16_t nCouranteSource;  // current currency for sources (index 65535 otherwise)
};

using PFN_GetTauxDeChange = STTableDevises* (*)();
