// The host's model object: hands out the model service, value and object that the host was
// given. Each creation of "MainModel" is a new object over the same host settings.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/vm/api/IMainModel.h"
#include "platform/vm/lib/agenda/CAgendaVM.h"

namespace klvm {

// What every "MainModel" object of one host answers.
class CModeleHote {
 public:
  void SetValeur(uintptr_t nValeur);
  void SetObjet(IObjetModele* pclObjet);
  // The host keeps a reference to the service until another replaces it or the host ends.
  void SetService(IServiceModele* pclService);
  ~CModeleHote();

  uintptr_t nGetValeur() const;
  IObjetModele* pclGetObjet() const;
  // The service with one reference for the caller, or null.
  IServiceModele* pclPrendService() const;
  // The agenda and planning control types, made on first use and kept by the host; the
  // caller's reference is its own.
  CTypeAgendaVM* pclPrendTypeAgenda(bool bPlanning);

 private:
  mutable std::mutex m_verrou;
  uintptr_t m_nValeur = 0;
  IObjetModele* m_pclObjet = nullptr;
  IServiceModele* m_pclService = nullptr;
  CTypeAgendaVM* m_pclTypes[2] = {nullptr, nullptr};
};

class CMainModel final : public IMainModel {
 public:
  explicit CMainModel(CModeleHote& clModele) : m_clModele(clModele) {}
  CMainModel(const CMainModel&) = delete;
  CMainModel& operator=(const CMainModel&) = delete;

  uint32_t vLibere() override;
  uintptr_t nGetValeurModele() override { return m_clModele.nGetValeur(); }
  IObjetModele* pclGetObjetModele() override { return m_clModele.pclGetObjet(); }
  IServiceModele* pclGetServiceModele() override { return m_clModele.pclPrendService(); }
  ITypeAgendaHote* pclGetTypeAgenda(BOOL bPlanning) override { return m_clModele.pclPrendTypeAgenda(bPlanning != 0); }

 private:
  ~CMainModel() = default;

  std::atomic<uint32_t> m_nCompte{1};
  CModeleHote& m_clModele;
};

}  // namespace klvm
