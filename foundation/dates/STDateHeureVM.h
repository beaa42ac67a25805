// The host's date-time record: 8 bytes, crossing the boundary with the host as they stand.
#pragma once
#include <cstdint>

struct STDateHeureVM {
  uint8_t nJour;           // 1..31
  uint8_t nMois;           // 1..12
  uint16_t nAnnee;         // 1..9999
  uint32_t nMillisecondes;  // since midnight, 0..86 399 999

  // day + month * 256 + year * 65536: orders like the date as an unsigned number
  uint32_t dwGetDate() const {
    return static_cast<uint32_t>(nJour) | (static_cast<uint32_t>(nMois) << 8) | (static_cast<uint32_t>(nAnnee) << 16);
  }
  void SetDate(uint32_t dwDate) {
    nJour = static_cast<uint8_t>(dwDate);
    nMois = static_cast<uint8_t>(dwDate >> 8);
    nAnnee = static_cast<uint16_t>(dwDate >> 16);
  }
};
static_assert(sizeof(STDateHeureVM) == 8, "the host date-time record is 8 bytes");
