// The stand-in host's converter "ConvertisseurHtmlRtf" (kind 1, module 5): HTML in, RTF out.
//
// What it carries over: paragraphs (p, div, headings, list items, ...) as \par, line breaks as
// \line, bold, italic, underline, font size and colour, from the tags (b, strong, i, em, u, ins,
// font with size and color, h1-h6) and from style attributes (font-weight, font-style,
// text-decoration, font-size, color). White space collapses as a browser would, except inside
// pre; character references are decoded; scripts, styles and titles are dropped; every other tag
// is dropped and its text kept. Characters outside ASCII are written as \u escapes.
#pragma once
#include <atomic>
#include <string>
#include <string_view>

#include "platform/vm/api/IConvertisseurHtmlRtf.h"

class IVMMemoire;

namespace klvm {

class CVMPrincipal;

// The RTF document of an HTML text.
std::u16string HTMLRTF_sConvertit(std::u16string_view sHtml);

class CConvertisseurHtmlRtf final : public IConvertisseurHtmlRtf {
 public:
  // Result strings are made with the host's allocator.
  explicit CConvertisseurHtmlRtf(IVMMemoire& clMemoire) : m_clMemoire(clMemoire) {}

  void AddRef() { m_nCompte.fetch_add(1, std::memory_order_relaxed); }
  void Release() override;
  // 0, with the result untouched, without a text or a result string, or when the allocator
  // refuses the result.
  BOOL bConvertit(const WCHAR* pszHtml, int nLongueur, DWORD dwOptions, CXYString<WCHAR>* pResultat) override;

 private:
  ~CConvertisseurHtmlRtf() = default;

  IVMMemoire& m_clMemoire;
  std::atomic<uint32_t> m_nCompte{1};
};

// Registers "ConvertisseurHtmlRtf" (kind 1, module 5) with the host's main service.
void EnregistreConvertisseurHtmlRtf(CVMPrincipal& clPrincipal, IVMMemoire& clMemoire);

}  // namespace klvm
