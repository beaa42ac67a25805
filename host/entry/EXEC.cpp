#include "host/entry/EXEC.h"

#include "host/entry/CBaseExecutionDLL.h"

namespace {

void EnvoieDepuisThread(uint32_t nCommande) {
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
  g_pclExecutionDLL.store(nullptr);
  delete pclExecution;
}
