#include "report/printing/agenda/CConstructeurChampPRN_PlanningEnteteColonneBase.h"

#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/model/fonts/IProxyPoliceTexte.h"
#include "report/printing/agenda/CConstructeurChampPRN_PlanningRessourceColonne.h"

int CConstructeurChampPRN_PlanningEnteteColonneBase::nGetEtat() { return m_pclCorps != nullptr ? m_pclCorps->nGetEtat() : 0; }

BOOL CConstructeurChampPRN_PlanningEnteteColonneBase::bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) {
  if (!CConstructeurChampPRNBase::bConstruit(pclProxyPolice, pclLangue) || m_pclCorps == nullptr) return FALSE;
  m_pclModele = m_pclCorps->pclGetChamp() != nullptr ? m_pclCorps->pclGetChamp()->pclGetBlocAgenda() : nullptr;
  if (m_pclModele == nullptr) return TRUE;
  const STRectElement& b = m_pclModele->rectGet();
  m_rectEntete = CRectBloc{0, b.dBas - b.dHaut, 0, b.dDroite - b.dGauche};
  m_dHauteurTitre = pclGetProxyPolice()->dMesureTexte(u"Wy", -1, m_pclCorps->nGetPolice(0), 1000.0) + 2.0;
  return TRUE;
}
