// The stand-in host's "Persistance" store: the texts live in memory for the life of the object.
#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/vm/api/IPersistanceHote.h"

namespace klvm {

class CVMPrincipal;

class CPersistanceHote final : public IPersistanceHote {
 public:
  // The store lives as long as the host: the references handed out are only counted.
  void Libere() override { --m_nReferences; }
  void Prend() { ++m_nReferences; }
  int nGetNbReferences() const { return m_nReferences; }
  BOOL bEcrit(const WCHAR* pszCle, const WCHAR* pszSousCle, const WCHAR* pszValeur, CXError* pclErreur,
              IVM* pclVM) override;
  BOOL bLit(const WCHAR* pszCle, const WCHAR* pszSousCle, WCHAR* pszSortie, uint32_t nTaille, const WCHAR* pszDefaut,
            CXError* pclErreur, IVM* pclVM) override;
  // What is kept under the key and sub-key; empty when nothing.
  std::u16string sLit(const std::u16string& sCle, const std::u16string& sSousCle) const;
  size_t nGetNbEcritures() const { return m_nEcritures; }

 private:
  mutable std::mutex m_verrou;
  std::map<std::pair<std::u16string, std::u16string>, std::u16string> m_mapTextes;
  size_t m_nEcritures = 0;
  std::atomic<int> m_nReferences{0};
};

// Registers the store as the named object of that owner.
void EnregistrePersistance(CVMPrincipal& clPrincipal, uintptr_t nProprietaire, CPersistanceHote& clPersistance);

// An owner that answers the identity it was given.
class CProprietaireHote final : public IProprietaireHote {
 public:
  explicit CProprietaireHote(uintptr_t nIdentite) : m_nIdentite(nIdentite) {}
  uintptr_t nGetIdentite(int nGenre) override { return nGenre == IDENTITE ? m_nIdentite : 0; }

 private:
  uintptr_t m_nIdentite;
};

}  // namespace klvm
