/*
 * Registrations fill five tables under one mutex, and each request for an object, a proxy or a
 * module handle reads them back through Trouve. What Trouve returns is a copy, so the mutex is
 * free again before a factory runs. A factory can therefore register or look up other entries
 * without deadlock. The kind asked for is no part of any key: it is only passed on to the factory.
 */
#include "platform/vm/lib/CVMPrincipal.h"

namespace klvm {
namespace {

// A null name becomes the empty text, so it finds what was registered under an empty name.
std::u16string sTexte(const WCHAR* psz) { return psz != nullptr ? std::u16string(psz) : std::u16string(); }

}  // namespace

// Answers by value because a reference into the table could dangle once the lock is released. A
// missing key gives an empty function or a null handle.
template <class Table, class Cle>
typename Table::mapped_type CVMPrincipal::Trouve(const Table& table, const Cle& cle) {
  std::lock_guard<std::mutex> garde(m_verrou);
  const auto it = table.find(cle);
  return it != table.end() ? it->second : typename Table::mapped_type{};
}

void CVMPrincipal::EnregistreClasse(std::u16string sClasse, int nModule, FabriqueObjet pfnFabrique) {
  std::lock_guard<std::mutex> garde(m_verrou);
  // Registering the same class and module again replaces the earlier factory.
  m_mapClasses[{std::move(sClasse), nModule}] = std::move(pfnFabrique);
}

void CVMPrincipal::EnregistreObjetNomme(uintptr_t nProprietaire, int nModule, std::u16string sNom,
                                        FabriqueObjet pfnFabrique) {
  std::lock_guard<std::mutex> garde(m_verrou);
  m_mapObjetsNommes[{nProprietaire, nModule, std::move(sNom)}] = std::move(pfnFabrique);
}

void CVMPrincipal::RetireObjetsDe(uintptr_t nProprietaire) {
  std::lock_guard<std::mutex> garde(m_verrou);
  // The owner is the first part of the key. Objects already made are untouched; only their
  // factories go.
  std::erase_if(m_mapObjetsNommes, [nProprietaire](const auto& e) { return std::get<0>(e.first) == nProprietaire; });
}

void CVMPrincipal::EnregistreProxy(std::u16string sNom, int nModule, FabriqueProxy pfnFabrique) {
  std::lock_guard<std::mutex> garde(m_verrou);
  m_mapProxies[{std::move(sNom), nModule}] = std::move(pfnFabrique);
}

void CVMPrincipal::EnregistreProxiesModule(int nModule, FabriqueProxy pfnFabrique) {
  std::lock_guard<std::mutex> garde(m_verrou);
  if (pfnFabrique) {
    m_mapProxiesModules[nModule] = std::move(pfnFabrique);
  } else {
    m_mapProxiesModules.erase(nModule);
  }
}

void CVMPrincipal::EnregistreModule(int nIndice, HMODULE hModule) {
  std::lock_guard<std::mutex> garde(m_verrou);
  m_mapModules[nIndice] = hModule;
}

void* CVMPrincipal::pclCreeObjetModule(int nGenre, int nModule, const WCHAR* pszClasse, CXError* pclErreur) {
  const auto pfn = Trouve(m_mapClasses, std::make_pair(sTexte(pszClasse), nModule));
  return pfn ? pfn(nGenre, pclErreur) : nullptr;
}

void* CVMPrincipal::pclGetObjetNomme(uintptr_t nIdentiteProprietaire, int nModule, int nGenre, int,
                                     const WCHAR* pszNom, CXError* pclErreur) {
  const auto pfn = Trouve(m_mapObjetsNommes, std::make_tuple(nIdentiteProprietaire, nModule, sTexte(pszNom)));
  return pfn ? pfn(nGenre, pclErreur) : nullptr;
}

HMODULE CVMPrincipal::hGetModule(int nIndice, CXError*) { return Trouve(m_mapModules, nIndice); }

void* CVMPrincipal::pclGetProxyModule(int nGenre, int nModule, uint32_t nVersionMin, int, const WCHAR* pszNom,
                                      int nModuleDemandeur, CXError* pclErreur) {
  // An exact name wins over the module's general factory, which is tried only when the name gives
  // none.
  auto pfn = Trouve(m_mapProxies, std::make_pair(sTexte(pszNom), nModule));
  if (!pfn) pfn = Trouve(m_mapProxiesModules, nModule);
  return pfn ? pfn(nGenre, nVersionMin, nModuleDemandeur, pclErreur) : nullptr;
}

}  // namespace klvm
