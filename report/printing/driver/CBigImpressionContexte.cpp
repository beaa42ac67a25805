// The host side of a report's print: a fresh host context for a report printed again, and the
// statistics of a main report's print for the code that asked for them.
#include "foundation/dates/DATE.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/IInfoEtatCourant.h"
#include "platform/vm/api/IVM.h"
#include "print/interface/IImpression.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/IComposanteImpression.h"

namespace {

// The kind of context a report's code runs in.
constexpr int GENRE_CONTEXTE_ETAT = 3;

}  // namespace

void CBigImpression::ReinitContexteEtat(CEtatExe* pclEtat) {
  if (pclEtat == nullptr) return;
  uintptr_t nMot = 0;
  if (IVM* pclAncien = pclEtat->pclGetVM()) {
    nMot = pclAncien->nService102();
    // a context the report holds goes back; one it was lent stays its lender's
    pclEtat->LibereVM();
  }
  IVM* pclAppel = m_pclComposante != nullptr ? m_pclComposante->pclGetContexteAppel() : nullptr;
  IVM* pclNouveau = pclAppel != nullptr ? pclAppel->nService100(0, GENRE_CONTEXTE_ETAT, nMot) : nullptr;
  if (pclNouveau != nullptr) {
    pclNouveau->SetObjetAttache(pclEtat->pclGetInterfaceHote());
    // the context is lent the facade (the report detaches it before it goes): the reference the
    // facade came with goes back
    pclEtat->Release();
  }
  pclEtat->SetVMPropre(pclNouveau);
  // a component with no current object leaves the report the one it was opened with
  if (IAddRefRelease* pclObjet = m_pclComposante != nullptr ? m_pclComposante->pclGetObjetCourantHote() : nullptr)
    pclEtat->SetObjetContexte(pclObjet);
  pclEtat->InitChamp();
}

void CBigImpression::TransmetStatistiques(IVM* pclVM) {
  if (m_nStatistiquesCoupees >= 1 || pclVM == nullptr || !pclVM->bDemandeInfoEtat()) return;
  STDateHeureVM stMaintenant;
  DATE_SetMaintenantUTC(&stMaintenant);
  int64_t nEcart = 0;
  // no start recorded: nothing to say
  if (!DATE_bEcartMillisecondes(&stMaintenant, &m_stDebutImpression, &nEcart)) return;
  const int nPages = m_pclImpression->nSetNumeroPage(-1);
  auto* pclInfo = static_cast<IInfoEtatCourant*>(pclVM->pclGetInfoEtat());
  if (pclInfo == nullptr) return;
  pclInfo->TransmetStatistiques(nPages, nEcart);
  pclInfo->Release();
}
