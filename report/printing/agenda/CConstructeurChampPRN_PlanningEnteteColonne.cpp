/*
 * Lays the row of resource names that stands over the columns of a planning. bContinue hands the
 * header area to AjouteTitresRessources, which takes the grid, header width and column width from
 * the body builder as they are at that moment. The titles therefore have to be laid before the
 * body moves its grid.
 */
#include "report/printing/agenda/CConstructeurChampPRN_PlanningEnteteColonne.h"

#include <algorithm>

#include "platform/vm/api/IAgendaHote.h"
#include "report/model/agenda/IInfoDataAgenda.h"
#include "report/model/agenda/IStyleAgendaEtat.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/printing/agenda/AGENDAPlanning.h"
#include "report/printing/agenda/AGENDATraits.h"
#include "report/printing/agenda/CConstructeurChampPRN_PlanningRessourceColonne.h"

BOOL CConstructeurChampPRN_PlanningEnteteColonne::bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) {
  if (!bModeleVisible() || *ppclBloc == nullptr) return FALSE;
  m_rectTravail = m_rectEntete;
  AjouteTitresRessources(m_rectTravail, *ppclBloc, pstParam, 0.0);
  return TRUE;
}

void CConstructeurChampPRN_PlanningEnteteColonne::AjouteTitresRessources(const CRectBloc& A, IPrnElement* pclBloc,
                                                                         STParamConstructionAgenda* pstParam, double d) {
  if (!pstParam->bAvecRessource) return;
  IModeleAgendaHote* pclModele = m_pclCorps->pclGetModele();
  const WCHAR* pszPremiere = pstParam->sRessource.pGetBuffer() != nullptr ? pstParam->sRessource.pGetBuffer() : u"";
  const int nPremiere = PLANNING_nIndiceRessource(pclModele, pszPremiere);
  // A resource without an index in the model lays no title.
  if (nPremiere < 0) return;
  IInfoDataAgenda* pclData = m_pclCorps->pclGetInfoData();
  const int n = pclData->nGetNbAffiche();
  if (n <= 0) return;
  const double gl = m_pclCorps->GetRectGrille().dGauche, hw = m_pclCorps->dGetLargeurEntete();
  const double cw = m_pclCorps->dGetLargeurColonne();
  const COLORREF c0 = m_pclCorps->pclGetStyle()->nGetCouleur(0, nullptr);
  const int nPolice = m_pclCorps->nGetPolice(0);
  for (int i = 0; i < n; ++i) {
    const WCHAR* pszNom = PLANNING_pszRessource(pclModele, nPremiere + i);
    // The last piece can have fewer resources than the display count, so the first missing name
    // ends the row.
    if (pszNom == nullptr) break;
    CPrnChamp* pcl = pclCreeChamp(pclBloc, FALSE);
    pcl->SetType(TYPE_LIBELLE);
    CRectBloc r;
    // With the grid at 10, the area at 0, a header width of 20 and columns of 34, title 2 starts
    // at 98.
    r.dGauche = gl + A.dGauche + hw + i * cw;
    r.dDroite = r.dGauche + cw;
    // The title rests on the area's bottom less the margin; in an area lower than a title it
    // starts at the area's top and runs past the bottom.
    r.dHaut = std::max(A.dHaut, A.dBas - m_dHauteurTitre - d);
    r.dBas = r.dHaut + m_dHauteurTitre;
    pcl->SetRect(&r);
    // the last title closes the row
    const bool bDernier = i + 1 >= pclData->nGetNbAffiche() || PLANNING_pszRessource(pclModele, nPremiere + i + 1) == nullptr;
    AGENDA_TraceBordures(pcl, AGENDA_BORD_HAUT | AGENDA_BORD_GAUCHE | (bDernier ? AGENDA_BORD_DROIT : 0), c0, 0.001);
    pcl->EffaceFond(1);
    pcl->SetPolice(nPolice);
    pcl->SetTexte(pszNom);
    pcl->SetCadrageHorizontal(2);
    pcl->SetCadrageVertical(5);
    Ajoute(pclBloc, pcl);
  }
}
