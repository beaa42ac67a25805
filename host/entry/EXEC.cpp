#include "host/entry/EXEC.h"

#include <mutex>

#include "host/entry/CBaseExecutionDLL.h"

namespace {

// A print job's worker thread may end while the host closes the channel: it holds this lock
// while it uses the execution object, and the object is taken away only under it. A std::mutex
// is initialised before any code runs, so the unload routine may use it too.
std::mutex g_verrouExecution;

void EnvoieDepuisThread(uint32_t nCommande) {
  std::lock_guard<std::mutex> garde(g_verrouExecution);
  const CPrnExecutionDLL* pclExecution = g_pclExecutionDLL.load();
  if (pclExecution != nullptr) pclExecution->nEnvoieHote(nCommande, 0, nullptr);
}

// The execution object when it may still tell the host that the library detaches.
CPrnExecutionDLL* pclExecutionDetachable() {
  CPrnExecutionDLL* pclExecution = g_pclExecutionDLL.load();
  if (pclExecution == nullptr || pclExecution->bEnFermeture() || !pclExecution->bEstLie()) return nullptr;
  return pclExecution;
}

}  // namespace

void EXEC_DebutThread() { EnvoieDepuisThread(eHOTE_DEBUTTHREAD); }

void EXEC_FinThread() { EnvoieDepuisThread(eHOTE_FINTHREAD); }

void EXEC_DetacheModule() {
  CPrnExecutionDLL* pclExecution = pclExecutionDetachable();
  if (pclExecution != nullptr) pclExecution->nEnvoieHote(eHOTE_DETACHE, 0, pclExecution);
}

void EXEC_LibereModule() {
  CPrnExecutionDLL* pclExecution = pclExecutionDetachable();
  if (pclExecution == nullptr) return;
  pclExecution->nEnvoieHote(eHOTE_DETACHE, 0, pclExecution);
  EXEC_SupprimeExecution();
}

void EXEC_SupprimeExecution() {
  CPrnExecutionDLL* pclExecution = nullptr;
  {
    std::lock_guard<std::mutex> garde(g_verrouExecution);
    pclExecution = g_pclExecutionDLL.exchange(nullptr);
  }
  delete pclExecution;
}
