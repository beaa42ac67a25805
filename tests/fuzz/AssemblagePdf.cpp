// Arbitrary bytes as a part of a PDF put together (the first byte says how many pages it has):
// the reading may refuse it but never crash, and what it puts together from a part it took is
// itself a part it takes again, with the same pages.
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "platform/vm/lib/page/CAssemblagePdf.h"

namespace {

bool bAssemble(std::string_view sPartie, const std::vector<int>& anPages, std::string& sTout) {
  klvm::CAssemblagePdf clAssemblage([&sTout](std::string_view s) { sTout.append(s); });
  return clAssemblage.bAjoute(sPartie, anPages) && clAssemblage.bTermine();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
  if (n == 0 || n > (1u << 18)) return 0;
  std::vector<int> anPages(p[0] % 8);
  std::iota(anPages.begin(), anPages.end(), 0);
  const std::string_view sPartie(reinterpret_cast<const char*>(p + 1), n - 1);
  std::string sTout, sEncore;
  if (!bAssemble(sPartie, anPages, sTout)) return 0;
  if (!bAssemble(sTout, anPages, sEncore)) std::abort();
  return 0;
}
