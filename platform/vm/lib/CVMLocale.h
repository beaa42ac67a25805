// The host's locale services on ICU: language, code page, comparison with the Windows flags
// (1 ignore case, 2 ignore accents) and case mapping of one character or of a text.
#pragma once
#include "platform/vm/api/IVMLocale.h"

namespace klvm {

class CVMLocale final : public IVMLocale {
 public:
  // nLangue: the host language answered by nGetLangue; nLocale: the locale id of the host's
  // language (used for flag bit 28); nPageCode: the code page of 8-bit texts.
  explicit CVMLocale(int nLangue = 1, int nLocale = 1036, int nPageCode = 1252)
      : m_nLangue(nLangue), m_nLocale(nLocale), m_nPageCode(nPageCode) {}
  virtual ~CVMLocale() = default;

  int nGetLangue() override { return m_nLangue; }
  int nGetPageCode(const char* pszTexte, int nOctets) override;
  int nGetLocale() override { return m_nLocale; }
  int nCompareLangue(DWORD dwFlags, const WCHAR* p1, int n1, const WCHAR* p2, int n2) override;
  int nCompareLocale(int nLocale, DWORD dwFlags, const WCHAR* p1, int n1, const WCHAR* p2, int n2) override;
  int nTransformeCaracteres(DWORD dwFlags, WCHAR* pSortie, int nSortie, const WCHAR* pEntree, int nEntree) override;
  int nTransformeLocale(int nLocale, DWORD dwFlags, WCHAR* pSortie, int nSortie, const WCHAR* pEntree,
                        int nEntree) override;

 private:
  int m_nLangue;
  int m_nLocale;
  int m_nPageCode;
};

}  // namespace klvm
