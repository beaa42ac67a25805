// The execution object: the library's end of the command channel, bound to the host module
// that the open record names. Binding fetches the host's services into the globals of
// foundation/host/HostServices.h through the host's own Execution entry.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/vm/api/CanalExecution.h"

class IVMPrincipal;

class CInformationModule {};
class CInformationDLL : public CInformationModule {};

class CBaseExecutionDLL : public CInformationDLL {
 public:
  // The answer of a successful binding.
  virtual int nGetEtat();
  // Every open, with words 2 and 3 of the open record.
  virtual void Ouvre(uint32_t nValeur2, uint32_t nValeur3);
  // The last close, before the object is deleted.
  virtual void Ferme(void* pEnregistrement, int nRaison);
  virtual void Commande4879(void* pEnregistrement, uint32_t nExtra);
  virtual void Commande5684(void* pEnregistrement, uint32_t nExtra);
  virtual void Commande5864(void* pEnregistrement, uint32_t nExtra);
  // Resolves the library's host types once the host's type table is complete.
  virtual int bResoutTypes(void* pEnregistrement);
  virtual int bCommande5238(void* pEnregistrement, uint32_t nExtra);
  virtual ~CBaseExecutionDLL() = default;

  // Binds to the host module: finds its "Execution" entry and asks the services in their
  // order. A null module binds nothing and answers nGetEtat(); a module without the entry
  // answers 0 and leaves the object unbound.
  int bLieHote(HMODULE hModule, IVMPrincipal* pclVMPrincipal);
  // Forgets the host's service objects bLieHote kept: after the last close they may be gone, and a
  // later open binds them again.
  static void OublieServicesHote();
  bool bEstLie() const { return m_pfnExecutionHote.load() != nullptr; }
  HMODULE hGetModule() const { return m_hModule; }

  bool bEnFermeture() const { return m_nFermeture.load() != 0; }
  void SetFermeture() { m_nFermeture.store(1); }

  // Sends a command to the host's Execution entry; 0 when the object is not bound.
  uintptr_t nEnvoieHote(uint32_t nCommande, uintptr_t nArgument, void* pObjet) const;

 private:
  HMODULE m_hModule = nullptr;
  // read by the print job's worker threads
  std::atomic<PFN_ExecutionHote> m_pfnExecutionHote{nullptr};
  std::atomic<uint32_t> m_nFermeture{0};
};

class CPrnExecutionDLL final : public CBaseExecutionDLL {
 public:
  // Looks up "+:000:0:VM:Cadre" and then "+:008:2:STD:Certificat"; fails at the first missing.
  int bResoutTypes(void* pEnregistrement) override;
};

// The one execution object, made by the first open; null while the channel is closed.
extern std::atomic<CPrnExecutionDLL*> g_pclExecutionDLL;
// Opens not yet closed.
extern std::atomic<int32_t> g_nNbOuvertures;
