// The host's type registry: a table of host types by full type name, the level of the type
// handshake, and the factory of binding objects.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/vm/api/IVMTypes.h"

// A host type: what the library holds as an opaque handle.
class CTypeVM {
 public:
  explicit CTypeVM(std::u16string sNom) : m_sNom(std::move(sNom)) {}
  const std::u16string& sGetNom() const { return m_sNom; }

 private:
  std::u16string m_sNom;
};

namespace klvm {

class CVMTypes final : public IVMTypes {
 public:
  using FabriqueLiaison = std::function<void*(void* pProprietaire, void* pArgument)>;

  virtual ~CVMTypes() = default;

  // Adds a type (or finds the one of that name); its handle stays valid as long as the registry.
  CTypeVM* pclAjouteType(const std::u16string& sNom);
  void RetireType(const std::u16string& sNom);
  // The level nEchange answers: 1 while the table is loading, 2 once it is complete.
  void SetNiveauEchange(int nNiveau);
  void SetFabriqueLiaison(FabriqueLiaison pfnFabrique);
  // Every name pclChercheType was asked, in order.
  std::vector<std::u16string> aTypesCherches() const;

  int nEchange(void* pEnregistrement, uint32_t nExtra) override;
  CTypeVM* pclChercheType(const WCHAR* pszNomType, void* pEnregistrement) override;
  void* pclCreeObjet(void* pProprietaire, void* pArgument) override;

 private:
  mutable std::mutex m_verrou;
  std::map<std::u16string, std::unique_ptr<CTypeVM>> m_mapTypes;
  // types withdrawn while the library may still hold their handles
  std::vector<std::unique_ptr<CTypeVM>> m_aRetires;
  std::vector<std::u16string> m_aCherches;
  int m_nNiveau = 2;
  FabriqueLiaison m_pfnLiaison;
};

}  // namespace klvm
