#include "outputs/elements/IManagerEtatExe.h"

#include <atomic>
#include <mutex>

#include "foundation/errors/CXError.h"
#include "platform/vm/api/IVMPrincipal.h"
#include "print/job/PRNJob.h"

namespace {

std::atomic<IManagerEtatExe*> g_pclManagerEtatHote{nullptr};
// Set once the host was asked (or a manager installed): the host is asked only once.
std::atomic<bool> g_bManagerDemande{false};
std::mutex g_csManager;

}  // namespace

IManagerEtatExe* PRN_pGetManagerEtatExe() {
  if (!g_bManagerDemande.load()) {
    std::lock_guard<std::mutex> verrou(g_csManager);
    IVMPrincipal* pclHote = g_bManagerDemande.load() ? nullptr : PRN_pGetVMPrincipal();
    // before the host's services are there nothing is asked, so a later use still asks
    if (pclHote != nullptr) {
      _CXErrorModule9 clErreur;
      g_pclManagerEtatHote.store(
          static_cast<IManagerEtatExe*>(pclHote->pclGetProxyModule(90, 21, 8, 1, u"ManagerEtatExe", 9, &clErreur)));
      g_bManagerDemande.store(true);
    }
  }
  return g_pclManagerEtatHote.load();
}

void PRN_SetManagerEtatExe(IManagerEtatExe* pclManager) {
  std::lock_guard<std::mutex> verrou(g_csManager);
  g_pclManagerEtatHote.store(pclManager);
  g_bManagerDemande.store(true);
}

void PRN_OublieManagerEtatExe() {
  std::lock_guard<std::mutex> verrou(g_csManager);
  g_pclManagerEtatHote.store(nullptr);
  g_bManagerDemande.store(false);
}
