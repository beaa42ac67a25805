// The maker of the agenda fields' builders and of the font proxy they measure with, installed
// for the report model at start-up.
#include "report/printing/agenda/CFabriqueConstructeursAgenda.h"

#include "platform/vm/api/IAgendaHote.h"
#include "report/model/agenda/IInfoDataAgenda.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/agenda/CConstructeurChampPRN_AgendaJour.h"
#include "report/printing/agenda/CConstructeurChampPRN_AgendaJourEntete.h"
#include "report/printing/agenda/CConstructeurChampPRN_AgendaMois.h"
#include "report/printing/agenda/CConstructeurChampPRN_AgendaMoisEntete.h"
#include "report/printing/agenda/CConstructeurChampPRN_PlanningEnteteColonne.h"
#include "report/printing/agenda/CConstructeurChampPRN_PlanningRessourceColonne.h"
#include "report/printing/agenda/CConstructeurChampPRN_PlanningRessourceLigne.h"
#include "report/printing/agenda/ConstructionBlocEntetePlanning.h"
#include "report/printing/fonts/CProxyPoliceTexteExec.h"
#include "report/printing/printers/CImprimeEtatAgenda.h"

namespace {

// Makes builders in pairs: the body is the return value and the header, which is constructed on
// that body, goes out through the second parameter. It has no state, so one instance serves all
// fields.
class CFabriqueConstructeursAgenda final : public IFabriqueConstructeursAgenda {
 public:
  // The header pointer is cleared before any test, so a null return always comes with a null
  // header.
  IConstructeurChampPRN* pclCreeConstructeurs(CChampAgendaEtat* pclChamp, IConstructeurChampPRN** ppclEntete) override {
    *ppclEntete = nullptr;
    if (pclChamp == nullptr) return nullptr;
    // Tested first because a planning is also an agenda field; its builders depend on the
    // orientation, not on the view read below.
    if (auto* pclPlanning = dynamic_cast<CChampPlanningEtat*>(pclChamp)) return pclCreePlanning(pclPlanning, ppclEntete);
    IInfoDataAgenda* pclData = pclChamp->pclGetInfoData();
    IModeleAgendaHote* pclModele = pclData != nullptr ? pclData->pclGetChamp() : nullptr;
    if (pclModele == nullptr) return nullptr;
    const int nVue = pclModele->nGetVue();
    // The reference obtained from pclGetChamp is given back here on the single path that holds
    // one, after the view has been read, since the model may not be used afterwards.
    pclModele->Release();
    if (nVue == IModeleAgendaHote::VUE_MOIS) {
      auto* pclMois = new CConstructeurChampPRN_AgendaMois(pclChamp);
      *ppclEntete = new CConstructeurChampPRN_AgendaMoisEntete(pclMois);
      return pclMois;
    }
    // Day and week share one pair of builders; any view other than these and the month gets none.
    if (nVue != IModeleAgendaHote::VUE_JOUR && nVue != IModeleAgendaHote::VUE_SEMAINE) return nullptr;
    auto* pclJour = new CConstructeurChampPRN_AgendaJour(pclChamp);
    *ppclEntete = new CConstructeurChampPRN_AgendaJourEntete(pclJour);
    return pclJour;
  }

  // Resources as columns (orientation 1) or as rows, each body with its header on it.
  static IConstructeurChampPRN* pclCreePlanning(CChampPlanningEtat* pclChamp, IConstructeurChampPRN** ppclEntete) {
    // Any orientation other than 1 falls through to rows.
    if (pclChamp->nGetOrientation() == 1) {
      auto* pclCorps = new CConstructeurChampPRN_PlanningRessourceColonne(pclChamp);
      *ppclEntete = new CConstructeurChampPRN_PlanningEnteteColonne(pclCorps);
      return pclCorps;
    }
    auto* pclCorps = new CConstructeurChampPRN_PlanningRessourceLigne(pclChamp);
    *ppclEntete = new ConstructionBlocEntetePlanning(pclCorps);
    return pclCorps;
  }

  IProxyPoliceTexte* pclCreeProxyPolice(CEtatExe* pclEtat) override {
    // The font proxy measures with the printer's driver, so a report without a printer of this
    // type gets null.
    auto* pclImprimeur = pclEtat != nullptr ? dynamic_cast<CImprimeEtat*>(pclEtat->pclImprimeur) : nullptr;
    if (pclImprimeur == nullptr) return nullptr;
    // A printer that is not the agenda one still gets a proxy, with a null print object.
    auto* pclAgenda = dynamic_cast<CImprimeEtatAgenda*>(pclImprimeur);
    auto* pcl = new CProxyPoliceTexteExec(pclImprimeur->pclGetDriver(), pclAgenda != nullptr ? pclAgenda->pclGetImpression() : nullptr);
    return pcl;
  }
};

}  // namespace

void AGENDA_InstalleConstructeursImpression() {
  // Static because the report model is given its address and uses it after this call; calling
  // again installs the same object.
  static CFabriqueConstructeursAgenda s_clFabrique;
  AGENDA_InstalleFabriqueConstructeurs(&s_clFabrique);
}
