// The host's view of a loaded klprint library: the shared object opened with dlopen and its
// entry points, resolved by name as the host resolves them.
#pragma once
#include <cstdint>
#include <string>

#include "platform/vm/api/CanalExecution.h"

namespace klvm {

class CBibliothequeKL {
 public:
  using PFN_Execution = ::PFN_Execution;
  using PFN_bExternalInitLibrary = int (*)(void* pInterface);
  using PFN_ExternalTermLibrary = void (*)(void*);
  using PFN_pQueryProxy = void* (*)(uint32_t nGenre);
  using PFN_InfoComposante = uintptr_t (*)(uint32_t nRequete, uint32_t nIndex);
  using PFN_CheckVersion = int (*)();
  using PFN_bInitKLFromVM = int (*)(void* hModuleHote, int nVersion, int nSousVersion);

  // Loads the library at the path (the one built beside the host when empty).
  // On failure bEstChargee() is false and sGetErreur() says why.
  explicit CBibliothequeKL(const std::string& sChemin = {});
  ~CBibliothequeKL();
  CBibliothequeKL(const CBibliothequeKL&) = delete;
  CBibliothequeKL& operator=(const CBibliothequeKL&) = delete;

  bool bEstChargee() const { return m_pModule != nullptr; }
  const std::string& sGetErreur() const { return m_sErreur; }
  void* pGetModule() const { return m_pModule; }
  void* pSymbole(const char* pszNom) const;

  PFN_Execution Execution = nullptr;
  PFN_bExternalInitLibrary bExternalInitLibrary = nullptr;
  PFN_ExternalTermLibrary ExternalTermLibrary = nullptr;
  PFN_pQueryProxy pQueryProxy = nullptr;
  PFN_InfoComposante InfoComposante = nullptr;
  PFN_CheckVersion CheckVersion = nullptr;
  // bind the host's value entry points, found by name in the host module given
  PFN_bInitKLFromVM bInitKLCalcFromVM = nullptr;
  PFN_bInitKLFromVM bInitKLConvFromVM = nullptr;

 private:
  void* m_pModule = nullptr;
  std::string m_sErreur;
};

}  // namespace klvm
