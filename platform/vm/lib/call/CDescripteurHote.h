// The host's reading of a component descriptor: the records in place, checked before use, and the
// names block unpacked. The head descriptor comes from InfoComposante (query 45); the others
// follow it through pSuivant.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/vm/api/STDescripteurComposante.h"

namespace klvm {

using PFN_InfoComposante = uintptr_t (*)(uint32_t nRequete, uint32_t nIndex);

// One syntax as the host calls it.
struct STSyntaxeHote {
  const STSyntaxeDesc* pstSyntaxe = nullptr;
  uint32_t nResultat = 0;
  std::span<const uint32_t> tabParametres;  // the listed parameter codes
  bool bArgumentsEnPlus = false;            // further arguments may follow the listed ones
};

class CDescripteurHote {
 public:
  // Checks the record and everything it points to; bValide() tells whether the host may use it.
  explicit CDescripteurHote(const STDescripteurComposante* pstDescripteur);

  bool bValide() const { return m_sErreur.empty(); }
  const std::string& sGetErreur() const { return m_sErreur; }
  const STDescripteurComposante& stGet() const { return *m_pstDescripteur; }

  uint32_t nGetModule() const { return m_pstDescripteur->nModule; }
  std::span<const STFonctionDesc> tabFonctions() const;
  std::span<const STConstanteDesc> tabConstantes() const;
  std::span<const char* const> tabTypesExternes() const;
  std::span<const STTypeDesc* const> tabTypes() const;
  size_t nNbSyntaxes() const;  // over all functions

  // Function by number (1-based), syntax by index (0-based).
  const STFonctionDesc* pGetFonction(uint32_t nFonction) const;
  std::optional<STSyntaxeHote> GetSyntaxe(uint32_t nFonction, uint32_t nSyntaxe) const;
  // The constant of that number, or null.
  const STConstanteDesc* pGetConstante(uint32_t nId) const;

  // The names block: (kind, key) -> name.
  const std::map<std::pair<eGENRENOM, uint32_t>, std::string>& tabNoms() const { return m_tabNoms; }
  std::string sGetNom(eGENRENOM nGenre, uint32_t nCle) const;

 private:
  void __Verifie();
  bool __bLitNoms();

  const STDescripteurComposante* m_pstDescripteur;
  std::map<std::pair<eGENRENOM, uint32_t>, std::string> m_tabNoms;
  std::string m_sErreur;
};

// The descriptor chain of a library, read from InfoComposante: empty with the reason when the
// library answers no descriptor or one the host cannot use.
struct STChaineDescripteurs {
  std::vector<CDescripteurHote> tabDescripteurs;
  std::string sErreur;
  const CDescripteurHote* pGetModule(uint32_t nModule) const;
};
STChaineDescripteurs LitChaineDescripteurs(PFN_InfoComposante pfnInfoComposante);

// The syntax's parameters and result as listed in its type list: the result code first, then
// exactly the listed count, then 0.
std::optional<STSyntaxeHote> SyntaxeDepuisDesc(const STSyntaxeDesc& stSyntaxe);

}  // namespace klvm
