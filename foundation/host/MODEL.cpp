/*
 * Asks the host's model object single questions. The public functions differ only in the lambda
 * and the answer type they pass to tDemandeModele, which creates the object, asks and releases it.
 */
#include "foundation/host/MODEL.h"

#include "foundation/host/HostServices.h"
#include "platform/vm/api/IMainModel.h"
#include "platform/vm/api/IVMPrincipal.h"

namespace {

// Runs one question on a new "MainModel" object and releases it.
template <typename T, typename F>
T tDemandeModele(CXError* pclErreur, F fnQuestion) {
  // T{} is a null pointer or 0, so a caller of MODEL_nGetValeurModele cannot tell a failure from a
  // real answer of 0.
  if (g_pclVMPrincipal == nullptr) return T{};
  auto* pclModele = static_cast<IMainModel*>(
      g_pclVMPrincipal->pclCreeObjetModule(IMainModel::GENRE, IMainModel::MODULE, IMainModel::CLASSE, pclErreur));
  if (pclModele == nullptr) return T{};
  // The answer is kept in a local because the model must still be alive while the question runs.
  const T tResultat = fnQuestion(*pclModele);
  pclModele->vLibere();
  return tResultat;
}

}  // namespace

IServiceModele* MODEL_pclGetServiceModele(CXError* pclErreur) {
  return tDemandeModele<IServiceModele*>(pclErreur, [](IMainModel& m) { return m.pclGetServiceModele(); });
}

uintptr_t MODEL_nGetValeurModele(CXError* pclErreur) {
  return tDemandeModele<uintptr_t>(pclErreur, [](IMainModel& m) { return m.nGetValeurModele(); });
}

IObjetModele* MODEL_pclGetObjetModele(CXError* pclErreur) {
  return tDemandeModele<IObjetModele*>(pclErreur, [](IMainModel& m) { return m.pclGetObjetModele(); });
}

ITypeAgendaHote* MODEL_pclGetTypeAgenda(bool bPlanning, CXError* pclErreur) {
  return tDemandeModele<ITypeAgendaHote*>(pclErreur, [bPlanning](IMainModel& m) { return m.pclGetTypeAgenda(bPlanning); });
}
