/*
 * Tests colours for the style's unset values, draws borders on printed elements, makes labels and
 * passes the language object to date masks, as plain functions that keep no state of their own.
 */
#include "report/printing/agenda/AGENDATraits.h"

#include "foundation/masks/CMasque.h"
#include "outputs/elements/IStyleCadrePRN.h"
#include "platform/vm/api/IInfoLangueHote.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/printing/agenda/CConstructeurChampPRNBase.h"

BOOL AGENDA_bCouleurTransparente(COLORREF nCouleur) { return nCouleur == 0xFF000000u || nCouleur == 0xFFFFFFFFu; }

void AGENDA_TraceBordures(CPrnElement* pclElement, int nMasque, COLORREF nCouleur, double dEpaisseur) {
  pclElement->SetBorduresVisibles(nMasque);
  static const int COTES[4] = {IStyleCadrePRN::COTE_HAUT, IStyleCadrePRN::COTE_BAS, IStyleCadrePRN::COTE_GAUCHE,
                               IStyleCadrePRN::COTE_DROIT};
  // Line style, colour and width go to all four sides, also those outside nMasque: the mask set
  // above alone decides which sides show. An element without a frame style gets just the mask.
  IStyleCadrePRN* pclStyle = pclElement->pGetStyleCadre2();
  for (int i = 0; i < 4 && pclStyle != nullptr; ++i) {
    if (STTraitCadre* pst = pclStyle->pGetTrait9(COTES[i])) {
      pst->nStyle = 1;
      pst->nCouleur = nCouleur;
      pst->dEpaisseur = dEpaisseur;
    }
  }
}

CPrnChamp* AGENDA_pclCreeLibelle(CConstructeurChampPRNBase& clConstructeur, IPrnElement* pclBloc, const CRectBloc& rect,
                                 const WCHAR* pszTexte, int nPolice, int nCadrageH, int nCadrageV) {
  CPrnChamp* pcl = clConstructeur.pclCreeChamp(pclBloc, FALSE);
  pcl->SetType(CConstructeurChampPRNBase::TYPE_LIBELLE);
  pcl->EffaceFond(1);
  pcl->SetRect(&rect);
  pcl->SetTexte(pszTexte);
  pcl->SetPolice(nPolice);
  pcl->SetCadrageHorizontal(nCadrageH);
  // Both alignments are set here because pclCreeChamp leaves them at -1.
  pcl->SetCadrageVertical(nCadrageV);
  return pcl;
}

void AGENDA_DonneLangue(CMasque* pclMasque, void* pclLangue) {
  if (pclMasque == nullptr || pclLangue == nullptr) return;
  auto* pcl = static_cast<IInfoLangueHote*>(pclLangue);
  // This reference is the one the mask keeps; the run's own is not given away.
  pcl->AddRef();
  pclMasque->SetMasque(pcl, 0, 0);
}
