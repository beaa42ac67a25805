// The host's object gateway: keeps the modules registered with it and the main service it was
// activated with. Its version text and its answer to registrations are settings of the host.
#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/vm/api/IObjGate.h"

class IVMMemoire;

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
  // Rich-text objects: property 1 holds their RTF bytes, any other property an integer.
  IObjetPasserelle* pclCreeObjet(int nGenre) override;
  BOOL bSetProprieteEntier(uintptr_t nObjet, int nPropriete, int32_t nValeur) override;
  BOOL bSetProprieteOctets(uintptr_t nObjet, int nPropriete, const char* pOctets, uint32_t nOctets) override;
  BOOL bGetProprieteOctets(uintptr_t nObjet, int nPropriete, CXYString<char>* pResultat) override;
  // The window's objects, by the handle each holds while it lives.
  BOOL nGetPropriete(uintptr_t hObjet, int nPropriete, STValeurHote* pstValeur, void* pclErreur) override;
  IObjetFenetreHote* nService13(uintptr_t nIdentifiant, int nMot) override;

  // The allocator of the host strings the gateway fills.
  void SetMemoire(IVMMemoire* pclMemoire) { m_pclMemoire = pclMemoire; }
  // The objects it made that are still alive.
  size_t nGetNbObjets() const;
  // An integer property of a live object; false when it has none.
  bool bLitEntier(uintptr_t nObjet, int nPropriete, int32_t& nValeur) const;

  void SetVersion(std::u16string sVersion) { m_sVersion = std::move(sVersion); }
  void SetAccepteEnregistrement(bool bAccepte) { m_bAccepte = bAccepte; }
  // (module, version) of each accepted registration, in order.
  std::vector<std::pair<std::u16string, std::u16string>> aEnregistrements() const;
  IVMPrincipal* pclGetPrincipalActif() const;
  uint32_t nGetCompte() const { return m_nCompte.load(); }

 private:
  ~CObjGate() = default;
  class CObjetRTF;
  struct STObjet {
    std::string sTexte;
    bool bTexte = false;
    std::map<int, int32_t> mapEntiers;
  };
  void Oublie(uintptr_t nObjet);

  std::atomic<uint32_t> m_nCompte{1};
  mutable std::mutex m_verrou;
  std::u16string m_sVersion = u"28.00A";
  bool m_bAccepte = true;
  std::vector<std::pair<std::u16string, std::u16string>> m_aEnregistrements;
  IVMPrincipal* m_pclPrincipal = nullptr;
  IVMMemoire* m_pclMemoire = nullptr;
  std::map<uintptr_t, STObjet> m_mapObjets;
  uintptr_t m_nDernierObjet = 0;
};

}  // namespace klvm
