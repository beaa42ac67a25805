// The fonts registered for a report's print: each a LOGFONTW with its colour and style word,
// known by an id from 1001 up in the order of registration. A registered record never changes;
// a field whose font changes registers a changed copy and takes its id.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/win/WinGdi.h"

struct STPoliceEtat {
  LOGFONTW stPolice = {};
  uint32_t nCouleur = 0;
  uint32_t nStyle = 0;
};

class CTablePolicesEtat {
 public:
  static constexpr int32_t PREMIER_ID = 1001;

  // The id of the new record.
  int32_t nAjoutePolice(const LOGFONTW& stPolice, uint32_t nCouleur, uint32_t nStyle) {
    m_tabPolices.push_back(STPoliceEtat{stPolice, nCouleur, nStyle});
    return PREMIER_ID + static_cast<int32_t>(m_tabPolices.size()) - 1;
  }
  // The record of an id; null for an id no registration gave.
  const STPoliceEtat* pclGetPolice(int32_t nId) const {
    if (nId < PREMIER_ID || nId - PREMIER_ID >= static_cast<int32_t>(m_tabPolices.size())) return nullptr;
    return &m_tabPolices[static_cast<size_t>(nId - PREMIER_ID)];
  }
  int nGetNombre() const { return static_cast<int>(m_tabPolices.size()); }
  void Vide() { m_tabPolices.clear(); }

 private:
  std::vector<STPoliceEtat> m_tabPolices;
};
