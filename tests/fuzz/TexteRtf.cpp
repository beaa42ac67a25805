// Arbitrary text (UTF-16LE) read as an RTF document, as a field's formatted text reaches the PDF
// page: every paragraph has a run, sizes are never negative, and the text shown is never longer
// than the document, whatever it holds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/vm/lib/htmlrtf/CTexteRtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pOctets, size_t nOctets) {
  if (nOctets > (1u << 16)) return 0;
  std::u16string s = u"{\\rtf1 ";
  for (size_t i = 0; i + 1 < nOctets; i += 2) s.push_back(char16_t(pOctets[i] | (pOctets[i + 1] << 8)));
  const klvm::CTexteRtf cl = klvm::CTexteRtf::Lit(s);
  for (const klvm::STParagrapheRtf& st : cl.aGetParagraphes()) {
    if (st.aRuns.empty()) std::abort();
    for (const klvm::STRunRtf& stRun : st.aRuns)
      if (!(stRun.dTaillePt >= 0.0)) std::abort();
  }
  if (cl.sTexte().size() > s.size()) std::abort();
  return 0;
}
