// An HTML text in the two encodings the outputs need: 8-bit and UTF-16. A null text reads as
// the empty text.
#pragma once
#include "foundation/strings/CXYString.h"

class CContenuHTML {
 public:
  CContenuHTML(const char* pszTexteA = nullptr, const WCHAR* pszTexteW = nullptr);
  virtual ~CContenuHTML();

  const char* pszGetTexteA() const;
  const WCHAR* pszGetTexteW() const;
  BOOL bTexteAVide() const { return pszGetTexteA()[0] == 0; }
  void SetTextes(const char* pszTexteA, const WCHAR* pszTexteW);

 private:
  CXYString<char> m_sTexteA;
  CXYString<WCHAR> m_sTexteW;
};
