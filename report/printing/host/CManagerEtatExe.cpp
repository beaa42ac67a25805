/*
 * Turns the host's calls into operations on the print run whose code is calling, looked up afresh
 * at each call so that nothing has to be kept between them. Other calls set values shared by the
 * whole process or create print elements and field information for the caller. The bookmark call
 * takes a longer way: from the host's call context to the report object whose code runs, then to
 * its report and that report's printer. Without a calling run the run operations do nothing, and
 * queries keep their initial 0 or null.
 */
#include "report/printing/host/CManagerEtatExe.h"

#include <new>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "outputs/elements/IPrnElement.h"
#include "platform/vm/api/IObjetCodeHote.h"
#include "platform/vm/api/IVM.h"
#include "report/model/elements/CCommunExe.h"
#include "report/model/objects/CObjetAPCodeETA.h"
#include "report/model/objects/IContexteExecutionEtat.h"
#include "report/model/objects/IObjetAPCodeETA.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/component/CComposanteEtat.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/host/MGR.h"
#include "report/printing/informations/CIInfoChampImpression_iImprimeImage.h"
#include "report/printing/informations/CInfoChampImpression_iCadre.h"
#include "report/printing/informations/CInfoChampImpression_iImprimeSignature.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/printing/printers/ETAT.h"

namespace {

// The operation on the calling run; nothing outside a report run.
template <typename F>
void SurImpressionAppelante(F&& f) {
  if (CBigImpression* pclImpression = MGR_pclGetImpressionAppelante()) f(*pclImpression);
}

// The process the report component runs now is one of the two around the printing of a block.
bool bTraitementImpression(IContexteExecutionEtat* pclContexte) {
  if (pclContexte == nullptr) return false;
  const uint32_t nTraitement = pclContexte->nGetTraitementCourant();
  return nTraitement == eTRAIT_AVANTIMPRESSION || nTraitement == eTRAIT_APRESIMPRESSION;
}

void Signale(CXError* pclErreur, uint32_t nIdErreur) {
  // Without an error object the error is dropped; the caller then learns of the failure from the
  // returned value alone.
  if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, nIdErreur);
}

// The report object whose code runs, behind the facade the host gives, checked as the bookmark
// queue needs it; null (with the error raised) when it does not qualify.
CObjetAPCodeETA* pclObjetSignet(IObjetAPCodeETA& clFacade, CXError* pclErreur) {
  // The type is tested before the object is asked for, so a facade of type 0 gets the error for a
  // missing object, not the one for code outside a print.
  if (clFacade.nGetTypeElement() == 0) {
    Signale(pclErreur, ERR_SIGNET_SANS_OBJET);
    return nullptr;
  }
  CObjetAPCodeETA* pclObjet = clFacade.pclGetObjet();
  // Having a report object is not enough: its execution context must be in the process before or
  // after the printing of a block. Any other process, or no context, is refused with the same
  // error as a missing object.
  if (pclObjet == nullptr || !bTraitementImpression(CObjetAPCodeETA::pclGetContexteExecution(pclObjet))) {
    Signale(pclErreur, ERR_SIGNET_HORS_ETAT);
    return nullptr;
  }
  return pclObjet;
}

}  // namespace

void CManagerEtatExe::ArreteImpressionAppelante() {
  SurImpressionAppelante([](CBigImpression& cl) { cl.SetArrete(TRUE); });
}

void CManagerEtatExe::TermineImpressionAppelante() {
  SurImpressionAppelante([](CBigImpression& cl) { cl.Termine(); });
}

void CManagerEtatExe::SetNumeroPage(int nPage) {
  // The test comes before the run is looked up, so 0 or a negative number leaves the current
  // numbering as it is.
  if (nPage < 1) return;
  SurImpressionAppelante([nPage](CBigImpression& cl) { cl.SetNumeroPage(nPage); });
}

void CManagerEtatExe::FermeImpressionAppelante() {
  SurImpressionAppelante([](CBigImpression& cl) { cl.nFerme(); });
}

// Kept for the whole process rather than for the calling run, so it can be set outside any run and
// stays until it is set again.
void CManagerEtatExe::SetOptionMasque(uint32_t nValeur) { g_nOptionMasqueEtat = nValeur; }

void CManagerEtatExe::SetParamPolice(uint32_t nValeur) { CBigImpression::SetParamPolice(nValeur); }

void CManagerEtatExe::SetModeChargement(uint32_t nValeur) { g_nModeChargement = nValeur; }

// Answers null when memory runs out instead of throwing into the host. The manager keeps no
// pointer to the element.
IPrnElement* CManagerEtatExe::pclCreePrnChamp() { return new (std::nothrow) CPrnChamp; }

IPrnElement* CManagerEtatExe::pclCreePrnBloc() { return new (std::nothrow) CPrnBloc; }

int CManagerEtatExe::nGetNumeroPage() {
  // This 0 is the answer when no run is calling, as the operation below is then skipped.
  int nPage = 0;
  SurImpressionAppelante([&nPage](CBigImpression& cl) { nPage = cl.nGetNumeroPage(); });
  return nPage;
}

BOOL CManagerEtatExe::bAjouteSignet(void* pContexte, CXError* pclErreur, void* pNoeud) {
  // A missing node is refused without an error, whereas a missing call context raises one. A
  // caller that gets 0 can therefore not count on the error object being filled.
  if (pNoeud == nullptr) return 0;
  auto* pclVM = static_cast<IVM*>(pContexte);
  if (pclVM == nullptr) {
    Signale(pclErreur, ERR_SIGNET_SANS_OBJET);
    return 0;
  }
  IObjetCodeHote* pclCode = pclVM->pclGetObjetDeValeur();
  IObjetAPCodeETA* pclFacade = pclCode != nullptr ? pclCode->pclGetInterface() : nullptr;
  if (pclFacade == nullptr) return 0;
  CObjetAPCodeETA* pclObjet = pclObjetSignet(*pclFacade, pclErreur);
  // The facade is needed only for the checks; it is given back before their result is tested, so a
  // refusal releases it as well.
  pclFacade->Release();
  if (pclObjet == nullptr) return 0;
  // the printer of the report whose code runs attaches the node to its next printed block
  CEtatExe* pclEtat = dynamic_cast<CEtatExe*>(pclObjet);
  // The running code may belong to the report itself or to one of its elements. The first cast
  // covers the report; for an element, the report is the one that owns it.
  if (pclEtat == nullptr) {
    auto* pclCommun = dynamic_cast<CCommunExe*>(pclObjet);
    pclEtat = pclCommun != nullptr ? pclCommun->pclGetEtat() : nullptr;
  }
  // The report holds its printer under a more general type, hence the cast. A report that has no
  // printer, or one of another kind, answers 0 without an error.
  auto* pclImprimeur = pclEtat != nullptr ? dynamic_cast<CImprimeEtat*>(pclEtat->pclImprimeur) : nullptr;
  if (pclImprimeur == nullptr) return 0;
  return pclImprimeur->bAjouteSignet(static_cast<INoeudSignet*>(pNoeud));
}

void CManagerEtatExe::AnnuleImpressionAppelante(int) {
  SurImpressionAppelante([](CBigImpression& cl) { cl.Annule(FALSE); });
}

IInfoChampImpression* CManagerEtatExe::pclCreeInfoCadre(const int32_t anTaille[4]) {
  // Without the four sizes there is nothing to build from, so null is answered, as it is when
  // memory runs out.
  if (anTaille == nullptr) return nullptr;
  return new (std::nothrow) CInfoChampImpression_iCadre(anTaille);
}

IInfoChampImpression* CManagerEtatExe::pclCreeInfoImage(const int32_t anTaille[4]) {
  if (anTaille == nullptr) return nullptr;
  return new (std::nothrow) CIInfoChampImpression_iImprimeImage(anTaille);
}

IInfoChampImpression* CManagerEtatExe::pclCreeInfoSignature(const int32_t anTaille[4]) {
  if (anTaille == nullptr) return nullptr;
  return new (std::nothrow) CInfoChampImpression_iImprimeSignature(anTaille);
}

void CManagerEtatExe::LibereValeurObjet(IPrnElement* pclElement, void*) {
  if (pclElement != nullptr) pclElement->pclGetObjetSource();
}

IInfoEtatCourant* CManagerEtatExe::nGetInfoEtatCourant() {
  IInfoEtatCourant* pclInfo = nullptr;
  SurImpressionAppelante([&pclInfo](CBigImpression& cl) {
    CImprimeEtat* pclImprimeur = cl.pclGetImprimeurReference();
    CEtatExe* pclEtat = pclImprimeur != nullptr ? pclImprimeur->pclGetEtat() : nullptr;
    IVM* pclVM = pclEtat != nullptr ? pclEtat->pclGetVM() : nullptr;
    // Each step from the run to its reference printer, report and context may be missing, and the
    // answer then stays null. The context is first asked whether it wants report information; only
    // then is the object fetched, and it is passed on without taking a reference here.
    if (pclVM != nullptr && pclVM->bDemandeInfoEtat()) pclInfo = static_cast<IInfoEtatCourant*>(pclVM->pclGetInfoEtat());
  });
  return pclInfo;
}
