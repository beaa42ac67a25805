// The host's HTML-to-RTF converter ("ConvertisseurHtmlRtf"), made on request by the printer
// output and released through its first operation.
#pragma once
#include "platform/win/WinTypes.h"

template <typename T>
class CXYString;

class IConvertisseurHtmlRtf {
 public:
  virtual void Release() = 0;
  // Converts a UTF-16 HTML text (nLongueur -1: NUL-terminated) into RTF in *pResultat.
  // dwOptions 0 is the only value the library passes. Nonzero when converted.
  virtual BOOL bConvertit(const WCHAR* pszHtml, int nLongueur, DWORD dwOptions, CXYString<WCHAR>* pResultat) = 0;

 protected:
  ~IConvertisseurHtmlRtf() = default;
};
