// The host's model object: hands out the model service, value and object that the host was
// given. Each creation of "MainModel" is a new object over the same host settings.
#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "platform/vm/api/IMainModel.h"
#include "platform/vm/lib/agenda/CAgendaVM.h"

namespace klvm {

// The stand-in host's model service: of the report elements it is told about, it keeps the
// scale their model was given (the product of the ratios, 1 for an element never scaled).
class CServiceModeleVM final : public IServiceModele {
 public:
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override;
  void AppliqueRapport(double dRapport, uintptr_t nReferenceModele) override;
  double dGetEchelle(uintptr_t nReferenceModele) const;
  // The scales of all the elements it was told about, in no particular order.
  std::vector<double> tabGetEchelles() const;

 private:
  ~CServiceModeleVM() = default;
  std::atomic<uint32_t> m_nCompte{1};
  mutable std::mutex m_verrou;
  std::map<uintptr_t, double> m_tabEchelles;
};

// What every "MainModel" object of one host answers. The host's own model service is there
// until another replaces it.
class CModeleHote {
 public:
  CModeleHote();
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
