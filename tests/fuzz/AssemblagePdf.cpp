// Arbitrary bytes as the parts of a PDF put together (the first byte says how many pages each
// has, the bytes are its first part and, again, one to follow it): the reading may refuse them
// but never crash, and what it writes after the first part is an update that ends the file.
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "platform/vm/lib/page/CAssemblagePdf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
  if (n == 0 || n > (1u << 18)) return 0;
  const size_t nPages = p[0] % 8;
  std::vector<int> anPremiere(nPages), anSuivante(nPages);
  std::iota(anPremiere.begin(), anPremiere.end(), 0);
  std::iota(anSuivante.begin(), anSuivante.end(), int(nPages));
  const std::string_view sPartie(reinterpret_cast<const char*>(p + 1), n - 1);
  std::string sSuite;
  klvm::CAssemblagePdf clAssemblage([&sSuite](std::string_view s) { sSuite.append(s); });
  const klvm::CAssemblagePdf::FnLecture fnLit = klvm::CAssemblagePdf::fnLitMemoire(sPartie);
  if (!clAssemblage.bAjoute(fnLit, sPartie.size(), anPremiere) || !clAssemblage.bAjoute(fnLit, sPartie.size(), anSuivante) ||
      !clAssemblage.bTermine())
    return 0;
  if (sSuite.size() < 6 || sSuite.compare(sSuite.size() - 6, 6, "%%EOF\n") != 0 || sSuite.find("/Prev") == std::string::npos)
    std::abort();
  return 0;
}
