#include "platform/vm/lib/CObjGate.h"

namespace klvm {

uint32_t CObjGate::vLibere() {
  const uint32_t nReste = --m_nCompte;
  if (nReste == 0) delete this;
  return nReste;
}

BOOL CObjGate::Enregistre(const WCHAR* pszModule, const WCHAR* pszVersion) {
  std::lock_guard<std::mutex> garde(m_verrou);
  if (!m_bAccepte || pszModule == nullptr || *pszModule == 0) return FALSE;
  m_aEnregistrements.emplace_back(pszModule, pszVersion != nullptr ? pszVersion : u"");
  return TRUE;
}

BOOL CObjGate::Active(IVMPrincipal* pclVMPrincipal) {
  std::lock_guard<std::mutex> garde(m_verrou);
  // there is nothing to serve before a module registered
  if (pclVMPrincipal == nullptr || m_aEnregistrements.empty()) return FALSE;
  m_pclPrincipal = pclVMPrincipal;
  return TRUE;
}

std::vector<std::pair<std::u16string, std::u16string>> CObjGate::aEnregistrements() const {
  std::lock_guard<std::mutex> garde(m_verrou);
  return m_aEnregistrements;
}

IVMPrincipal* CObjGate::pclGetPrincipalActif() const {
  std::lock_guard<std::mutex> garde(m_verrou);
  return m_pclPrincipal;
}

}  // namespace klvm
