/*
 * Finds the print run behind the host code that is executing, and puts values saved with a source
 * position back into report fields. The lookup goes from the process-wide host pointer to a proxy,
 * then to the component and its run; a missing link gives null. The restore is separate and works
 * on the position and printer it is given.
 */
#include "report/printing/host/MGR.h"

#include "foundation/errors/CXError.h"
#include "foundation/host/HostServices.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/IVMPrincipal.h"
#include "report/model/objects/IContexteExecutionEtat.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/component/CComposanteEtat.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/sources/framework/CSourcePosition.h"

namespace {

// The host's call context of the code that runs now, with a hold for the caller.
constexpr int GENRE_PROXY_VM = 2;
constexpr uint32_t VERSION_PROXY_VM = 0x760016;

}  // namespace

CComposanteEtat* MGR_pclGetComposante(IVM* pclVM) {
  if (pclVM == nullptr) return nullptr;
  IContexteExecutionEtat* pclContexte =
      IContexteExecutionEtat::pclDeObjetHote(pclVM->pclGetObjet(IContexteExecutionEtat::GENRE_COMPOSANTE_ETAT));
  // The context may be of another type than the report component; the cast then gives null.
  return pclContexte != nullptr ? dynamic_cast<CComposanteEtat*>(pclContexte) : nullptr;
}

CBigImpression* MGR_pclGetImpressionAppelante() {
  IVMPrincipal* pclHote = g_pclVMPrincipal;
  if (pclHote == nullptr) return nullptr;
  _CXErrorModule9 clErreur;
  auto* pclVM = static_cast<IVM*>(pclHote->pclGetProxyModule(GENRE_PROXY_VM, 0, VERSION_PROXY_VM, 1, u"VM", 9, &clErreur));
  if (pclVM == nullptr) return nullptr;
  CComposanteEtat* pclComposante = MGR_pclGetComposante(pclVM);
  CBigImpression* pclImpression = pclComposante != nullptr ? pclComposante->pclGetImpression() : nullptr;
  // The hold ends only after the component, reached through the proxy, has been asked for its run.
  // No reference is added to the run for the caller.
  pclVM->nLibere();
  return pclImpression;
}

void MGR_RestaureValeursChamps(ISourcePosition* pclPosition, CImprimeEtat* pclImprimeur) {
  if (pclPosition == nullptr || pclImprimeur == nullptr || pclImprimeur->pclGetEtat() == nullptr) return;
  // Binding comes before the table test, so the fields are bound even when the position has no
  // values.
  pclImprimeur->LieChampsSource();
  CHashTableBounce* pclTable = pclPosition->pclGetTableValeurs();
  if (pclTable == nullptr) return;
  CEtatExe* pclEtat = pclImprimeur->pclGetEtat();
  for (int i = 0; i < pclEtat->nGetNbBlocs(); ++i) {
    CBlocExe* pclBloc = pclEtat->pclGetBloc(i);
    for (int j = 0; j < pclBloc->nGetNbChamps(); ++j) {
      CChampExe* pclChamp = pclBloc->pclGetChamp(j);
      // Fields of the same name, even in different blocks, look up the same entry.
      if (const STValeurPosition* pst = CSourcePosition::pstEntree(pclTable, pclChamp->pszGetNom(), false))
        pclChamp->StockeValeur(pst->clValeur);
    }
  }
}
