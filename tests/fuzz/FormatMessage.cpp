// Arbitrary message texts, as a host's string loader may hand them over, formatted with typed
// arguments: the result stays within its bound and no argument is read as another type.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/messages/MSG.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pOctets, size_t nOctets) {
  std::u16string sModele;
  for (size_t i = 0; i + 1 < nOctets; i += 2) sModele.push_back(char16_t(pOctets[i] | (pOctets[i + 1] << 8)));
  const CArgumentMessage tab[] = {u"text", -5, 7u, 2.5, "utf-8", static_cast<const void*>(pOctets), int64_t(1) << 40};
  CTString cl;
  MSG_bFormateTexteV(sModele.c_str(), cl, CListeArgumentsMessage(tab, int(nOctets % 8)));
  if (cl.nLongueur() > MSG_TAILLE_FORMATAGE - 1) std::abort();
  return 0;
}
