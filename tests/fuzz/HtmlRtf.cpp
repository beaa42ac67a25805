// Arbitrary HTML (UTF-16LE), as a program hands it to the stand-in host's converter, turned into
// RTF: the result is plain ASCII without control characters, and its braces balance, whatever
// the text holds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/vm/lib/htmlrtf/CConvertisseurHtmlRtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pOctets, size_t nOctets) {
  if (nOctets > (1u << 16)) return 0;
  std::u16string sHtml;
  for (size_t i = 0; i + 1 < nOctets; i += 2) sHtml.push_back(char16_t(pOctets[i] | (pOctets[i + 1] << 8)));
  const std::u16string sRtf = klvm::HTMLRTF_sConvertit(sHtml);
  int nGroupes = 0;
  for (size_t i = 0; i < sRtf.size(); ++i) {
    const char16_t c = sRtf[i];
    if ((c < 0x20 && c != u'\r' && c != u'\n') || c > 0x7E) std::abort();
    if (c == u'\\') ++i;
    else if (c == u'{') ++nGroupes;
    else if (c == u'}' && --nGroupes < 0) std::abort();
  }
  if (nGroupes != 0) std::abort();
  return 0;
}
