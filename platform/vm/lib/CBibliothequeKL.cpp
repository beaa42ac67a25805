/*
 * Opens a shared object in the constructor, fills the public function pointers from it by name and
 * closes it in the destructor, after which the pointers must not be called.
 */
#include "platform/vm/lib/CBibliothequeKL.h"

#include <dlfcn.h>

namespace klvm {

CBibliothequeKL::CBibliothequeKL(const std::string& sChemin) {
  const std::string sFichier = sChemin.empty() ? std::string(KL_LIBRARY_PATH) : sChemin;
  m_pModule = dlopen(sFichier.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (m_pModule == nullptr) {
    // Read once, because dlerror clears its message; it may also be null, which a std::string must
    // not be built from.
    const char* pszErreur = dlerror();
    m_sErreur = pszErreur ? pszErreur : "dlopen failed";
    return;
  }
  // An entry the library does not export leaves its pointer null while bEstChargee() stays true.
  Execution = reinterpret_cast<PFN_Execution>(pSymbole("Execution"));
  bExternalInitLibrary = reinterpret_cast<PFN_bExternalInitLibrary>(pSymbole("bExternalInitLibrary"));
  ExternalTermLibrary = reinterpret_cast<PFN_ExternalTermLibrary>(pSymbole("ExternalTermLibrary"));
  pQueryProxy = reinterpret_cast<PFN_pQueryProxy>(pSymbole("pQueryProxy"));
  InfoComposante = reinterpret_cast<PFN_InfoComposante>(pSymbole("InfoComposante"));
  CheckVersion = reinterpret_cast<PFN_CheckVersion>(pSymbole("CheckVersion"));
  bInitKLCalcFromVM = reinterpret_cast<PFN_bInitKLFromVM>(pSymbole("bInitKLCalcFromVM"));
  bInitKLConvFromVM = reinterpret_cast<PFN_bInitKLFromVM>(pSymbole("bInitKLConvFromVM"));
}

CBibliothequeKL::~CBibliothequeKL() {
  if (m_pModule != nullptr) dlclose(m_pModule);
}

void* CBibliothequeKL::pSymbole(const char* pszNom) const {
  return m_pModule != nullptr ? dlsym(m_pModule, pszNom) : nullptr;
}

}  // namespace klvm
