/*
 * A mutex guards the named types, the list of names searched, the handshake level and the binding
 * factory. Types are handed out as raw pointers, so a withdrawn one changes owner instead of being
 * destroyed.
 */
#include "platform/vm/lib/CVMTypes.h"

namespace klvm {

CTypeVM* CVMTypes::pclAjouteType(const std::u16string& sNom) {
  std::lock_guard<std::mutex> garde(m_verrou);
  // The lookup creates an empty slot for a new name, which the next line fills.
  auto& pcl = m_mapTypes[sNom];
  if (!pcl) pcl = std::make_unique<CTypeVM>(sNom);
  return pcl.get();
}

void CVMTypes::RetireType(const std::u16string& sNom) {
  std::lock_guard<std::mutex> garde(m_verrou);
  const auto it = m_mapTypes.find(sNom);
  if (it == m_mapTypes.end()) return;
  // Adding this name again later makes a new type with another handle.
  m_aRetires.push_back(std::move(it->second));
  m_mapTypes.erase(it);
}

void CVMTypes::SetNiveauEchange(int nNiveau) {
  std::lock_guard<std::mutex> garde(m_verrou);
  m_nNiveau = nNiveau;
}

void CVMTypes::SetFabriqueLiaison(FabriqueLiaison pfnFabrique) {
  std::lock_guard<std::mutex> garde(m_verrou);
  m_pfnLiaison = std::move(pfnFabrique);
}

std::vector<std::u16string> CVMTypes::aTypesCherches() const {
  std::lock_guard<std::mutex> garde(m_verrou);
  return m_aCherches;
}

int CVMTypes::nEchange(void*, uint32_t) {
  std::lock_guard<std::mutex> garde(m_verrou);
  return m_nNiveau;
}

CTypeVM* CVMTypes::pclChercheType(const WCHAR* pszNomType, void*) {
  std::lock_guard<std::mutex> garde(m_verrou);
  const std::u16string sNom = pszNomType != nullptr ? pszNomType : u"";
  // Recorded before the search, so names that are not found are listed too.
  m_aCherches.push_back(sNom);
  const auto it = m_mapTypes.find(sNom);
  return it != m_mapTypes.end() ? it->second.get() : nullptr;
}

void* CVMTypes::pclCreeObjet(void* pProprietaire, void* pArgument) {
  FabriqueLiaison pfn;
  {
    std::lock_guard<std::mutex> garde(m_verrou);
    // Copied so that the factory runs without the lock and may call the registry.
    pfn = m_pfnLiaison;
  }
  return pfn ? pfn(pProprietaire, pArgument) : nullptr;
}

}  // namespace klvm
