// Arbitrary bytes read as a chunked RTF text; a text read is written back and must read the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/host/HostServices.h"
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
  return 0;
}
