// Arbitrary bytes read as a chunked RTF text; a text read is written back and must read the same,
// and its page-total fill shortens it by exactly what it replaced.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/host/HostServices.h"
#include "outputs/text/PRNTexteRtf.h"
#include "platform/vm/lib/CVMMemoire.h"
#include "report/model/rtf/CContenuRTF.h"
#include "report/model/rtf/RTF.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pOctets, size_t nOctets) {
  static klvm::CVMMemoire s_clMemoire;
  g_pclVMMemoire = &s_clMemoire;
  CZVBuffer cl;
  if (nOctets > 0) cl.Ecrit(pOctets, static_cast<uint32_t>(nOctets));
  CXYString<char> sTexte;
  if (!CContenuRTF::LitFlux(cl, sTexte)) return 0;
  CZVBuffer clEcrit;
  CContenuRTF::EcritFlux(clEcrit, sTexte);
  CXYString<char> sRelu;
  if (!CContenuRTF::LitFlux(clEcrit, sRelu) || sRelu.nGetOctets() != sTexte.nGetOctets() ||
      (sTexte.nGetOctets() > 0 && std::memcmp(sRelu.pGetBuffer(), sTexte.pGetBuffer(), sTexte.nGetOctets()) != 0)) {
    std::abort();
  }
  // the text also goes through the font-size scaling
  RTF_ReduitPolice(sTexte, 100.0, 80.0);
  // and, one byte a character as printed fields hold it, through the page-total fill, which
  // never touches anything but "..." in a text run
  CXYString<char16_t> sLarge;
  if (sTexte.nGetOctets() > 0) {
    std::u16string s(sTexte.pGetBuffer(), sTexte.pGetBuffer() + sTexte.nGetOctets());
    for (char16_t& c : s) c = static_cast<unsigned char>(c);
    if (s.find(u'\0') == std::u16string::npos) sLarge = CXYString<char16_t>(s.c_str());
  }
  const uint32_t nAvant = sLarge.nLongueur();
  const int n = PRN_nRemplaceDansTexteRtf(sLarge, u"...", u"7");
  if (sLarge.nLongueur() + 2 * static_cast<uint32_t>(n) != nAvant) std::abort();
  return 0;
}
