// The content of a rich text: its HTML source (8-bit, as the engine and the converter take it)
// and a second text. Both are counted host strings; copies share them.
#pragma once
#include "foundation/strings/CXYString.h"

class CContenuHTML {
 public:
  CContenuHTML() = default;
  CContenuHTML(const CContenuHTML& clAutre) = default;
  CContenuHTML& operator=(const CContenuHTML& clAutre) = default;
  virtual ~CContenuHTML() = default;

  CXYString<char> m_clSource;
  CXYString<WCHAR> m_clTexte2;
};
