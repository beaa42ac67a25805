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
#include "report/printing/fonts/CProxyPoliceTexteExec.h"
#include "report/printing/printers/CImprimeEtatAgenda.h"

namespace {

class CFabriqueConstructeursAgenda final : public IFabriqueConstructeursAgenda {
 public:
  IConstructeurChampPRN* pclCreeConstructeurs(CChampAgendaEtat* pclChamp, IConstructeurChampPRN** ppclEntete) override {
    *ppclEntete = nullptr;
    // plannings have layouts of their own, not built here
    if (pclChamp == nullptr || dynamic_cast<CChampPlanningEtat*>(pclChamp) != nullptr) return nullptr;
    IInfoDataAgenda* pclData = pclChamp->pclGetInfoData();
    IModeleAgendaHote* pclModele = pclData != nullptr ? pclData->pclGetChamp() : nullptr;
    if (pclModele == nullptr) return nullptr;
    const int nVue = pclModele->nGetVue();
    pclModele->Release();
    if (nVue == IModeleAgendaHote::VUE_MOIS) {
      auto* pclMois = new CConstructeurChampPRN_AgendaMois(pclChamp);
      *ppclEntete = new CConstructeurChampPRN_AgendaMoisEntete(pclMois);
      return pclMois;
    }
    if (nVue != IModeleAgendaHote::VUE_JOUR && nVue != IModeleAgendaHote::VUE_SEMAINE) return nullptr;
    auto* pclJour = new CConstructeurChampPRN_AgendaJour(pclChamp);
    *ppclEntete = new CConstructeurChampPRN_AgendaJourEntete(pclJour);
    return pclJour;
  }

  IProxyPoliceTexte* pclCreeProxyPolice(CEtatExe* pclEtat) override {
    auto* pclImprimeur = pclEtat != nullptr ? dynamic_cast<CImprimeEtat*>(pclEtat->pclImprimeur) : nullptr;
    if (pclImprimeur == nullptr) return nullptr;
    auto* pclAgenda = dynamic_cast<CImprimeEtatAgenda*>(pclImprimeur);
    auto* pcl = new CProxyPoliceTexteExec(pclImprimeur->pclGetDriver(), pclAgenda != nullptr ? pclAgenda->pclGetImpression() : nullptr);
    return pcl;
  }
};

}  // namespace

void AGENDA_InstalleConstructeursImpression() {
  static CFabriqueConstructeursAgenda s_clFabrique;
  AGENDA_InstalleFabriqueConstructeurs(&s_clFabrique);
}
