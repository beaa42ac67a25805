/*
 * Picks the printer class that matches a report's type code, builds it, and also holds the test of
 * whether a height fits. ETAT_InstalleFabrique publishes the creation functions through global
 * pointers, so it has to run before anything creates a printer through them. On the general path
 * the type selects a class, the object is allocated without throwing, then it receives its page
 * handlers and the caller's context id before it is returned. The document pointer takes a shorter
 * path that does neither of these last two steps.
 */
#include "report/printing/printers/ETAT.h"

#include <new>
#include <type_traits>

#include "report/model/blocks/CBlocExe.h"
#include "report/model/names/STR.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/CEtatPourTT.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CImprimeEnchainementEtat.h"
#include "report/printing/printers/CImprimeEtatAgenda.h"
#include "report/printing/printers/CImprimeEtatComposite.h"
#include "report/printing/printers/CImprimeEtiquette.h"
#include "report/printing/printers/CImprimeFiche.h"
#include "report/printing/printers/CImprimeTableCroisee.h"
#include "report/printing/printers/CImprimeTableau.h"
#include "report/printing/printers/CImprimeTT.h"
#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "report/printing/component/CComposanteEtat.h"
#include "report/printing/driver/IComposanteImpression.h"
#include "report/printing/table/CConstructeurEtatSurTable.h"

namespace {

constexpr double kEpsilon = 1e-9;

// A separate complement block is enough for any report. With bTableau, a body block flagged
// m_bCompleteAvecCorps counts too; forms pass false, so that flag does not change their printer.
bool bAComplementCorps(CEtatExe* pclEtat, bool bTableau) {
  if (pclEtat->pclGetBlocParType(eBLOC_COMPLEMENTCORPS) != nullptr) return true;
  if (!bTableau) return false;
  CBlocExe* pclCorps = pclEtat->pclGetBlocParType(eBLOC_CORPS);
  return pclCorps != nullptr && pclCorps->m_bCompleteAvecCorps != 0;
}

// Adapts the factory to a pointer type that carries the context and parameters as void*. The casts
// check nothing, so the caller must really pass an IRQContexte and a CAny.
CImprimeEtat* pclFabrique(CBigImpression* pclDriver, IComposanteImpression* pclComposante, CEtatExe* pclEtat,
                          IImpression* pclImpression, void* pclContexteRQ, const void* pParametres, int nId) {
  return ETAT_pclCreeImprimeEtat(pclDriver, pclComposante, pclEtat, pclImpression,
                                 static_cast<IRQContexte*>(pclContexteRQ), static_cast<const CAny*>(pParametres), nId);
}

// Adds no reference, unlike the document case of the factory: the printer keeps the one the caller
// brings, and on a null result that reference is still the caller's to release.
CImprimeEtat* pclCreeImprimeDocument(CBigImpression* pclDriver, IComposanteImpression* pclComposante,
                                     IImpression* pclImpression, CEtatPourTT* pclEtat) {
  return new (std::nothrow) CImprimeTT(pclDriver, pclComposante, pclImpression, pclEtat);
}

// The caller is told why its report does not print.
void SignaleSansImprimeur(IComposanteImpression* pclComposante, int nType) {
  CXError* pclErreur = pclComposante != nullptr ? pclComposante->pclGetErreur() : nullptr;
  if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_TYPE_ETAT_SANS_IMPRIMEUR, nType);
}

}  // namespace

CImprimeEtat* ETAT_pclCreeImprimeEtat(CBigImpression* pclDriver, IComposanteImpression* pclComposante,
                                      CEtatExe* pclEtat, IImpression* pclImpression, IRQContexte* pclContexteRQ,
                                      const CAny* pclParametres, int nContexteAppelant) {
  if (pclEtat == nullptr) return nullptr;
  // every printer takes the same arguments: only its class follows the report
  auto Nouveau = [&](auto type) -> CImprimeEtat* {
    using T = typename decltype(type)::type;
    // The empty type_identity argument only carries the class for T to be deduced; a failed
    // allocation gives null, tested after the switch.
    return new (std::nothrow) T(pclDriver, pclComposante, pclEtat, pclImpression, pclContexteRQ, pclParametres);
  };
  CImprimeEtat* pcl = nullptr;
  switch (pclEtat->nTypeEtat) {
    case 1:
    case 3:
    case 5:
      pcl = bAComplementCorps(pclEtat, false) ? Nouveau(std::type_identity<CImprimeFicheComplCorps>{})
                                              : Nouveau(std::type_identity<CImprimeFiche>{});
      break;
    case 2:
    case 11:
      pcl = bAComplementCorps(pclEtat, true) ? Nouveau(std::type_identity<CImprimeTableauComplCorps>{})
                                             : Nouveau(std::type_identity<CImprimeTableau>{});
      break;
    case 4:
      pcl = pclEtat->nVarianteEtiquettes != 0 ? Nouveau(std::type_identity<CImprimeEtiquette55>{})
                                              : Nouveau(std::type_identity<CImprimeEtiquette>{});
      break;
    case 6:
      pcl = Nouveau(std::type_identity<CImprimeTableCroisee>{});
      break;
    case eETAT_COMPOSITE:
      pcl = Nouveau(std::type_identity<CImprimeEtatComposite>{});
      break;
    case eETAT_AGENDA:
    case eETAT_PLANNING:
      pcl = Nouveau(std::type_identity<CImprimeEtatAgenda>{});
      break;
    case eETAT_DOCUMENT:
      // the document printer keeps the reference it is given: this one is the factory's
      pclEtat->AddRef();
      pcl = new (std::nothrow) CImprimeTT(pclDriver, pclComposante, pclImpression, pclEtat);
      // No printer took the reference added above, so it is given back here; otherwise the
      // report's count would stay one too high.
      if (pcl == nullptr) pclEtat->Release();
      break;
    default:
      SignaleSansImprimeur(pclComposante, pclEtat->nTypeEtat);
      return nullptr;
  }
  // Only a failed allocation gets here, and it records no error, unlike an unserved type.
  if (pcl == nullptr) return nullptr;
  pcl->InstalleGestionnairesPage(pclImpression);
  // A negative id wraps: -1 is stored as 4294967295.
  pcl->SetContexteAppelant(static_cast<uint32_t>(nContexteAppelant));
  return pcl;
}

uint32_t g_nOptionMasqueEtat = 0;

void ETAT_InstalleFabrique() {
  ETAT_pfnCreeImprimeEtat = &pclFabrique;
  ETAT_pfnCreeImprimeEnchainement = &ETAT_pclCreeImprimeEnchainement;
  ETAT_pfnCreeImprimeDocument = &pclCreeImprimeDocument;
  ETAT_pfnConstruitEtatSurTable = &ETAT_bConstruitEtatSurTable;
}

// In binary 0.8 - 0.7 gives about 0.10000000000000009, which a bare test against 0.1 would reject;
// kEpsilon absorbs that excess. 0.85 against 0.7 still exceeds.
bool ETAT_bHauteurDepasse(double dHauteur, double dDisponible) { return dHauteur - dDisponible > 0.1 + kEpsilon; }

