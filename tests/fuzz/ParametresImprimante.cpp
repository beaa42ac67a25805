// Arbitrary printer parameter texts ("key = value" lines, as reports, programs and settings files
// give them) applied to an output's settings, as explicit and as default values, then read back
// as a settings record.
#include <cstdint>
#include <string>

#include "outputs/paper/STParamPrinter.h"
#include "outputs/settings/CDriverInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pOctets, size_t nOctets) {
  if (nOctets < 1 || nOctets > (1u << 16)) return 0;
  // the first byte chooses how the lines are applied; the rest is UTF-16LE, one parameter a line
  const uint8_t nChoix = pOctets[0];
  std::u16string sTexte;
  for (size_t i = 1; i + 1 < nOctets; i += 2) sTexte.push_back(char16_t(pOctets[i] | (pOctets[i + 1] << 8)));

  CDriverInfo clInfo(nullptr, nullptr);
  size_t nDebut = 0;
  for (int nLigne = 0; nDebut <= sTexte.size(); ++nLigne) {
    size_t nFin = sTexte.find(u'\n', nDebut);
    if (nFin == std::u16string::npos) nFin = sTexte.size();
    const std::u16string sLigne = sTexte.substr(nDebut, nFin - nDebut);
    const int nBits = (nChoix >> (nLigne % 4 * 2)) & 3;
    clInfo.bAppliqueParametre(sLigne.c_str(), nBits & 1, (nBits & 2) == 0, int(nChoix % 40) - 1);
    nDebut = nFin + 1;
  }
  STParamPrinter st{};
  clInfo.bGetParamPrinter(st, 0xFFFFFFFF);
  return 0;
}
