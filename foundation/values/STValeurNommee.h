// A value known by a name: the base of a report's break records, whose key changes only when a
// value read differs from it.
#pragma once
#include <cstdint>

#include "foundation/strings/CXYString.h"
#include "foundation/values/CAny.h"

struct STValeurNommee {
  // Shares the name; the value starts empty.
  STValeurNommee(const CXYString<WCHAR>& sNom, uint32_t nMot);

  // 0 for an empty or NULL value. When the record holds a value that is not NULL, it is first
  // converted to the given value's type when the types differ; equal values leave it as it is
  // (0). Otherwise the record takes the value (1).
  BOOL bSetValeur(const CAny& clValeur);

  CXYString<WCHAR> m_sNom;
  CAny m_clValeur;
  uint32_t m_n1 = 0;
  uint32_t m_n2 = 0;
  uint32_t m_nMot;
};
