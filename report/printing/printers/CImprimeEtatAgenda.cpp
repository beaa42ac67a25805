#include "report/printing/printers/CImprimeEtatAgenda.h"

#include "report/model/fields/CChampAgendaEtat.h"
#include "report/printing/agenda/CFabriqueConstructeursAgenda.h"
#include "report/printing/printers/CEtatSource.h"
#include "report/sources/agenda/CSourceEtatAgenda.h"

void CImprimeEtatAgenda::InstalleGestionnairesPage(IImpression* pclImpression) {
  CImprimeEtat::InstalleGestionnairesPage(pclImpression);
  AGENDA_InstalleConstructeursImpression();
  if (m_pclSource != nullptr) {
    // the wrapper holds its own reference on the report's source
    auto* pclAgenda = new CSourceEtatAgenda(m_pclEtatSource, m_pclSource);
    m_pclSource->Release();
    m_pclSource = pclAgenda;
  }
  m_pclChampAgenda = ETAT_pclChercheChampAgenda(m_pclEtat, 4);
}
