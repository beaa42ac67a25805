/*
 * Gives the header builders their template block, that block's size as an area, and the box around
 * a row of titles.
 */
#include "report/printing/agenda/CConstructeurChampPRNEntete.h"

#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/model/printables/CPrnChamp.h"

CBlocExe* AGENDA_pclBlocModele(CChampAgendaEtat* pclChamp, CRectBloc* pZone) {
  CBlocExe* pclBloc = pclChamp != nullptr ? pclChamp->pclGetBlocAgenda() : nullptr;
  if (pclBloc == nullptr) return nullptr;
  // Only the size is kept: a block from 20 to 45 down and 10 to 200 across gives {0, 25, 0, 190}.
  const STRectElement& b = pclBloc->rectGet();
  *pZone = CRectBloc{0, b.dBas - b.dHaut, 0, b.dDroite - b.dGauche};
  return pclBloc;
}

bool AGENDA_bBlocVisible(const CBlocExe* pclBloc) { return pclBloc != nullptr && pclBloc->bEstVisible() != 0; }

void AGENDA_AjouteCadreTitres(CConstructeurChampPRNBase& clConstructeur, IPrnElement* pclBloc, const CRectBloc& rect,
                              COLORREF nCouleur) {
  CPrnChamp* pcl = clConstructeur.pclCreeCadre(pclBloc);
  pcl->SetRect(&rect);
  pcl->EffaceFond(1);
  AGENDA_TraceBordures(pcl, AGENDA_BORD_HAUT | AGENDA_BORD_GAUCHE | AGENDA_BORD_DROIT, nCouleur, 0.001);
  pcl->SetCleTri(2);
  // Appended last, since Ajoute takes the reference.
  CConstructeurChampPRNBase::Ajoute(pclBloc, pcl);
}
