#include "report/printing/printers/CEvtPostGenereHautDePageHandlerAgenda.h"

#include "platform/vm/api/IAgendaHote.h"
#include "report/model/agenda/IInfoDataAgenda.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/printing/printers/CImprimeEtatAgenda.h"

namespace {

// A planning whose resources are columns lays its titles with its body: no block at the top.
bool bRessourcesEnColonnes(CChampAgendaEtat* pclChamp) {
  IInfoDataAgenda* pclData = pclChamp->pclGetInfoData();
  IModeleAgendaHote* pclModele = pclData != nullptr ? pclData->pclGetChamp() : nullptr;
  IRessourcesAgendaHote* pclRessources = pclModele != nullptr ? pclModele->pclGetRessources() : nullptr;
  const bool b = pclRessources != nullptr && pclRessources->nGetOrientation() == 1;
  if (pclRessources) pclRessources->Release();
  if (pclModele) pclModele->Release();
  return b;
}

}  // namespace

void CEvtPostGenereHautDePageHandlerAgenda::OnEvenement(CEvtPostGenereHautBasDePageArgs& stArgs) {
  if (m_pclImprimeur == nullptr || stArgs.nType != 0 || stArgs.pclImprimeur != m_pclImprimeur) return;
  if (stArgs.pclImpression == nullptr || stArgs.pclImpression->nGetNumeroPage() == 1 || stArgs.ptabElements == nullptr) return;
  CChampAgendaEtat* pclChamp = m_pclImprimeur->pclGetChampAgenda();
  if (pclChamp == nullptr || bRessourcesEnColonnes(pclChamp)) return;
  // the list takes the element's reference over
  if (IPrnElement* pcl = m_pclImprimeur->pclGenereBlocAgenda()) stArgs.ptabElements->Ajoute(pcl);
}
