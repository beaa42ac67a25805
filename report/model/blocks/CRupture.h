// A break of a report: the break item (the bound item of its header block), its current value,
// the header and footer blocks it ties together and the break number that pairs them.
#pragma once
#include <cstdint>

#include "foundation/strings/CXYString.h"
#include "foundation/values/CAny.h"

class CBlocExe;

class CRupture {
 public:
  CRupture(const CXYString<WCHAR>& sNom, int32_t nNumero) : m_sNom(sNom), m_nNumero(nNumero) {}

  CXYString<WCHAR> m_sNom;
  uint32_t m_nMot = 0;
  CAny m_clValeur;
  uint32_t m_nMot2 = 0;
  uint32_t m_nMot3 = 0;
  CBlocExe* m_pclEntete = nullptr;
  CBlocExe* m_pclPied = nullptr;
  int32_t m_nNumero;
};
