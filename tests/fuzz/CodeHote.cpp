// Arbitrary text loaded as code of the host's language and, when it compiles, run: the loader
// and the interpreter stay within the instruction budget and the memory ceiling, and whatever
// the code tries ends in a value or an error, never outside the sandbox.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vm/lib/code/CMoteurCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pOctets, size_t nOctets) {
  // one interpreter for the whole run, as a host session keeps one
  static klvm::CMoteurCode s_clMoteur(100'000, 16u << 20);
  std::string sErreur;
  klvm::CProcedureCode* pcl =
      s_clMoteur.pclCompile("fuzz", std::string_view(reinterpret_cast<const char*>(pOctets), nOctets), sErreur);
  if (pcl == nullptr) return 0;
  klvm::STValeurCode stResultat;
  s_clMoteur.bExecute(*pcl, {}, stResultat, sErreur);
  pcl->Release();
  return 0;
}
