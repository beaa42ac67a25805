// The exported Execution entry: the command channel the host opens to hand over its services.
#include <new>

#include "foundation/host/HostServices.h"
#include "host/entry/CBaseExecutionDLL.h"
#include "host/entry/EXEC.h"
#include "platform/vm/api/Exports.h"
#include "platform/vm/api/IVMTypes.h"

namespace {

// Answers 0 for a null record, for lack of memory or for a binding that fails. Only a successful
// open is counted, so each 1 given here calls for one close.
uint32_t nOuvre(const STOuvertureExecution* pstOuverture) {
  if (pstOuverture == nullptr) return 0;
  CPrnExecutionDLL* pclExecution = g_pclExecutionDLL.load();
  if (pclExecution == nullptr) {
    pclExecution = new (std::nothrow) CPrnExecutionDLL();
    if (pclExecution == nullptr) return 0;
    // Stored before it is bound: when bLieHote fails below, the object stays in the global and the
    // next open uses it instead of allocating another.
    g_pclExecutionDLL.store(pclExecution);
  }
  // An object whose binding failed binds again at the next open, so a host that opens again
  // with a good module is not left without its services.
  if (!pclExecution->bEstLie()) {
    // The pointer is taken only from a record of version 12 or more; with 11, the object is bound
    // with a null principal.
    IVMPrincipal* pclPrincipal = pstOuverture->nVersion >= 12 ? pstOuverture->pclVMPrincipal : nullptr;
    if (!pclExecution->bLieHote(pstOuverture->hModuleHote, pclPrincipal)) return 0;
  }
  pclExecution->Ouvre(pstOuverture->nValeur2, pstOuverture->nValeur3);
  g_nNbOuvertures.fetch_add(1);
  return 1;
}

uint32_t nFerme(void* pEnregistrement) {
  int32_t nOuvertures = g_nNbOuvertures.load();
  // Lowers the count but not below zero; a failed exchange reloads nOuvertures and the test runs
  // again. The variable keeps the value before the decrement: 3 leaves 2 and returns early, 1
  // leaves 0 and goes on to the teardown. A count already at 0 goes on too.
  while (nOuvertures != 0 && !g_nNbOuvertures.compare_exchange_weak(nOuvertures, nOuvertures - 1)) {
  }
  if (nOuvertures != 0 && nOuvertures - 1 != 0) return 1;
  CPrnExecutionDLL* pclExecution = g_pclExecutionDLL.load();
  if (pclExecution != nullptr) {
    // Marked as closing before Ferme runs: EXEC_DetacheModule and EXEC_LibereModule pass over a
    // closing object, so they send no detach meanwhile.
    pclExecution->SetFermeture();
    pclExecution->Ferme(pEnregistrement, 1);
    EXEC_SupprimeExecution();
  }
  CBaseExecutionDLL::OublieServicesHote();
  return 1;
}

uint32_t nTypesCharges(void* pEnregistrement, uint32_t nExtra) {
  // The answer is 2 only when the exchange gives at least 2 and the types stay unresolved, for
  // want of an object or because bResoutTypes fails.
  if (g_pclVMTypes == nullptr) return 1;
  if (g_pclVMTypes->nEchange(pEnregistrement, nExtra) < 2) return 1;
  CPrnExecutionDLL* pclExecution = g_pclExecutionDLL.load();
  if (pclExecution == nullptr) return 2;
  return pclExecution->bResoutTypes(pEnregistrement) ? 1 : 2;
}

// Commands that only reach the execution object, when there is one.
template <void (CBaseExecutionDLL::*pfnCommande)(void*, uint32_t)>
uint32_t nTransmet(void* pEnregistrement, uint32_t nExtra) {
  CPrnExecutionDLL* pclExecution = g_pclExecutionDLL.load();
  if (pclExecution != nullptr) (pclExecution->*pfnCommande)(pEnregistrement, nExtra);
  return 1;
}

}  // namespace

KL_EXPORT uint32_t Execution(uint32_t nCommande, void* pEnregistrement, uint32_t nExtra) {
  switch (nCommande) {
    case eEXEC_OUVRE:
      return nOuvre(static_cast<const STOuvertureExecution*>(pEnregistrement));
    case eEXEC_FERME:
      return nFerme(pEnregistrement);
    case eEXEC_SETSERVICECHAINES:
      // Stored as given, whether or not the channel is open; a null record clears the service.
      g_pclVMLocale = static_cast<IVMLocale*>(pEnregistrement);
      return 1;
    case eEXEC_COMMANDE4879:
      return nTransmet<&CBaseExecutionDLL::Commande4879>(pEnregistrement, nExtra);
    case eEXEC_COMMANDE5684:
      return nTransmet<&CBaseExecutionDLL::Commande5684>(pEnregistrement, nExtra);
    case eEXEC_COMMANDE5864:
      return nTransmet<&CBaseExecutionDLL::Commande5864>(pEnregistrement, nExtra);
    case eEXEC_TYPESCHARGES:
      return nTypesCharges(pEnregistrement, nExtra);
    case eEXEC_COMMANDE5238: {
      CPrnExecutionDLL* pclExecution = g_pclExecutionDLL.load();
      return pclExecution != nullptr && pclExecution->bCommande5238(pEnregistrement, nExtra) ? 1 : 0;
    }
    default:
      return 0;
  }
}
