// The host's locale services: language, code pages, comparison and case mapping.
#pragma once
#include <cstdint>
#include "platform/win/WinTypes.h"

class IVMLocale {
 public:
  virtual int nGetLangue() = 0;                                   // 127 reads as 0
  virtual int nGetPageCode(const char* pszTexte, int nOctets) = 0;  // code page of an 8-bit text
  virtual int nGetLocale() = 0;  // the locale used instead of the default when bit 28 of a flag word is set
  // Windows comparison flags: 1 ignore case, 2 ignore accents (non-spacing marks).
  // Lengths of -1 mean NUL-terminated. The sign gives the order; 0 when equal.
  virtual int nCompareLangue(DWORD dwFlags, const WCHAR* p1, int n1, const WCHAR* p2, int n2) = 0;
  virtual int nCompareLocale(int nLocale, DWORD dwFlags, const WCHAR* p1, int n1, const WCHAR* p2, int n2) = 0;
  // Maps characters: flags 1 upper case, 256 lower case.
  // Returns the number of units written.
  virtual int nTransformeCaracteres(DWORD dwFlags, WCHAR* pSortie, int nSortie, const WCHAR* pEntree, int nEntree) = 0;
  virtual int nTransformeLocale(int nLocale, DWORD dwFlags, WCHAR* pSortie, int nSortie, const WCHAR* pEntree,
                                int nEntree) = 0;

 protected:
  ~IVMLocale() = default;
};
