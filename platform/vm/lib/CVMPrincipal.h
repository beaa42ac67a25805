// The host's main service: registries of host objects.
//
// Classes are registered with a factory by class name and module number; named objects by
// owner identity, module and name; proxies of other modules by name and module; module
// handles by index. A lookup that finds nothing answers null. Factories are called outside
// the registry's lock, so they may use the registry themselves.
#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>

#include "platform/vm/api/IVMPrincipal.h"

namespace klvm {

class CVMPrincipal final : public IVMPrincipal {
 public:
  // Makes an object (kind asked, caller's error object) with one reference for the caller,
  // or answers null.
  using FabriqueObjet = std::function<void*(int nGenre, CXError* pclErreur)>;
  // Makes a proxy (kind, lowest version, module that asks, caller's error object), or null.
  using FabriqueProxy = std::function<void*(int nGenre, uint32_t nVersionMin, int nModuleDemandeur, CXError*)>;

  virtual ~CVMPrincipal() = default;

  void EnregistreClasse(std::u16string sClasse, int nModule, FabriqueObjet pfnFabrique);
  void EnregistreObjetNomme(uintptr_t nProprietaire, int nModule, std::u16string sNom, FabriqueObjet pfnFabrique);
  // Forgets every named object of an owner (the owner goes away).
  void RetireObjetsDe(uintptr_t nProprietaire);
  void EnregistreProxy(std::u16string sNom, int nModule, FabriqueProxy pfnFabrique);
  // The proxies of a module that no name answers for: the module's library makes them by kind.
  // A null factory forgets the module (its library goes away).
  void EnregistreProxiesModule(int nModule, FabriqueProxy pfnFabrique);
  void EnregistreModule(int nIndice, HMODULE hModule);

  void* pclCreeObjetModule(int nGenre, int nModule, const WCHAR* pszClasse, CXError* pclErreur) override;
  void* pclGetObjetNomme(uintptr_t nIdentiteProprietaire, int nModule, int nGenre, int nOption, const WCHAR* pszNom,
                         CXError* pclErreur) override;
  HMODULE hGetModule(int nIndice, CXError* pclErreur) override;
  void* pclGetProxyModule(int nGenre, int nModule, uint32_t nVersionMin, int nOption, const WCHAR* pszNom,
                          int nModuleDemandeur, CXError* pclErreur) override;

 private:
  template <class Table, class Cle>
  typename Table::mapped_type Trouve(const Table& table, const Cle& cle);

  std::mutex m_verrou;
  std::map<std::pair<std::u16string, int>, FabriqueObjet> m_mapClasses;
  std::map<std::tuple<uintptr_t, int, std::u16string>, FabriqueObjet> m_mapObjetsNommes;
  std::map<std::pair<std::u16string, int>, FabriqueProxy> m_mapProxies;
  std::map<int, FabriqueProxy> m_mapProxiesModules;
  std::map<int, HMODULE> m_mapModules;
};

}  // namespace klvm
