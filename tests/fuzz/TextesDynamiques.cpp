// Report texts with "[%" expression "%]" parts, as report definitions and data hand them over:
// the first byte chooses an 8-bit RTF text (the rest as bytes) or a UTF-16 plain text (the rest
// as little-endian units). With no report and no data source every tag stays as it was written.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/strings/CXYString.h"
#include "report/printing/printers/CParsePattern.h"

namespace {

template <typename T>
void Analyse(const std::basic_string<T>& s, int bRTF) {
  CXYString<T> sTexte;
  if (!s.empty()) sTexte.nSet(s.data(), static_cast<uint32_t>(s.size()));
  auto* pclParse = new CParsePattern<T>(sTexte, bRTF, nullptr, nullptr);
  if (bRTF) pclParse->DetecteCp1252();
  pclParse->Analyse();
  // every tag sits between two literal parts
  if (pclParse->nGetNbLitteraux() != pclParse->nGetNbTags() + 1) std::abort();
  int nJeu = -1;
  CXYString<T> sResultat;
  pclParse->GetResultat(sResultat, &nJeu);
  if (nJeu != 0) std::abort();
  // nothing is evaluated: tags are only trimmed, an unterminated one kept as it is
  if (!bRTF && sResultat.nLongueur() > s.size()) std::abort();
  std::string sRTF;
  pclParse->EncodeRTF(std::u16string(s.begin(), s.end()), sRTF);
  pclParse->DetruitEtLibere();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pOctets, size_t nOctets) {
  if (nOctets == 0 || nOctets > (1u << 16)) return 0;
  if ((pOctets[0] & 1) != 0) {
    Analyse(std::string(reinterpret_cast<const char*>(pOctets + 1), nOctets - 1), 1);
  } else {
    std::u16string s;
    for (size_t i = 1; i + 1 < nOctets; i += 2) s.push_back(char16_t(pOctets[i] | (pOctets[i + 1] << 8)));
    Analyse(s, 0);
  }
  return 0;
}
