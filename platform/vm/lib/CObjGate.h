// The host's object gateway: keeps the modules registered with it and the main service it was
// activated with. Its version text and its answer to registrations are settings of the host.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/vm/api/IObjGate.h"

namespace klvm {

class CObjGate final : public IObjGate {
 public:
  // The host's own reference is the first; the object deletes itself at the last vLibere.
  CObjGate() = default;
  CObjGate(const CObjGate&) = delete;
  CObjGate& operator=(const CObjGate&) = delete;

  uint32_t AddRef() { return ++m_nCompte; }
  uint32_t vLibere() override;
  BOOL Enregistre(const WCHAR* pszModule, const WCHAR* pszVersion) override;
  const WCHAR* pszGetVersion() override { return m_sVersion.c_str(); }
  BOOL Active(IVMPrincipal* pclVMPrincipal) override;

  void SetVersion(std::u16string sVersion) { m_sVersion = std::move(sVersion); }
  void SetAccepteEnregistrement(bool bAccepte) { m_bAccepte = bAccepte; }
  // (module, version) of each accepted registration, in order.
  std::vector<std::pair<std::u16string, std::u16string>> aEnregistrements() const;
  IVMPrincipal* pclGetPrincipalActif() const;
  uint32_t nGetCompte() const { return m_nCompte.load(); }

 private:
  ~CObjGate() = default;

  std::atomic<uint32_t> m_nCompte{1};
  mutable std::mutex m_verrou;
  std::u16string m_sVersion = u"28.00A";
  bool m_bAccepte = true;
  std::vector<std::pair<std::u16string, std::u16string>> m_aEnregistrements;
  IVMPrincipal* m_pclPrincipal = nullptr;
};

}  // namespace klvm
