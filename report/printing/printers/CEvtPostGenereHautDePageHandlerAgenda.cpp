#include "report/printing/printers/CEvtPostGenereHautDePageHandlerAgenda.h"

#include "report/model/fields/CChampAgendaEtat.h"
#include "report/printing/printers/CImprimeEtatAgenda.h"

namespace {

// Which pages take the template block. The agenda views lay their header with their first piece,
// so their template block heads the pages after the first; a planning of resources as columns
// lays its titles with every piece and takes none; one of resources as rows lays no header with
// its rows, so every page takes it, the first too.
enum class EPagesEntete { Aucune, ApresLaPremiere, Toutes };

EPagesEntete ePagesEntete(CChampAgendaEtat* pclChamp) {
  auto* pclPlanning = dynamic_cast<CChampPlanningEtat*>(pclChamp);
  if (pclPlanning == nullptr) return EPagesEntete::ApresLaPremiere;
  return pclPlanning->nGetOrientation() == 1 ? EPagesEntete::Aucune : EPagesEntete::Toutes;
}

}  // namespace

void CEvtPostGenereHautDePageHandlerAgenda::OnEvenement(CEvtPostGenereHautBasDePageArgs& stArgs) {
  if (m_pclImprimeur == nullptr || stArgs.nType != 0 || stArgs.pclImprimeur != m_pclImprimeur) return;
  if (stArgs.pclImpression == nullptr || stArgs.ptabElements == nullptr) return;
  CChampAgendaEtat* pclChamp = m_pclImprimeur->pclGetChampAgenda();
  if (pclChamp == nullptr) return;
  const EPagesEntete ePages = ePagesEntete(pclChamp);
  if (ePages == EPagesEntete::Aucune) return;
  if (ePages == EPagesEntete::ApresLaPremiere && stArgs.pclImpression->nGetNumeroPage() == 1) return;
  // the list takes the element's reference over
  if (IPrnElement* pcl = m_pclImprimeur->pclGenereBlocAgenda()) stArgs.ptabElements->Ajoute(pcl);
}
