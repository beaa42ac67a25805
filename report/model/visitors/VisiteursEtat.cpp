/*
 * Implements the visitors that prepare a report for printing, restore its sub-reports, and set or
 * resize its blocks and fields. Values taken from the report visit are kept in members and used by
 * the later block and sub-report visits, so the report has to come first. CVisitInitialise and
 * CVisitClean form a pair linked by the table of VM contexts. The two stretch visitors change
 * rectangles in place, so walking the same tree twice applies the change twice.
 */
#include "report/model/visitors/VisiteursEtat.h"

#include <algorithm>

#include "platform/vm/api/IMainModel.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"

int CVisitInitialise::nVisiteEtat(CEtatExe* pclEtat, int) {
  // Until this visit m_pclVM is null, and that is what a sub-report would be lent.
  m_pclVM = pclEtat->pclGetVM();
  return VISITE_DESCEND;
}

int CVisitInitialise::nVisiteBloc(CBlocExe* pclBloc, int) {
  pclBloc->ReinitialisePourImpression();
  return VISITE_DESCEND;
}

int CVisitInitialise::nVisiteChamp(CChampExe* pclChamp, int) {
  pclChamp->ReinitialisePourImpression();
  return VISITE_DESCEND;
}

int CVisitInitialise::nVisiteEtatInterne(CEtatExe* pclEtat, int) {
  // the sub-report keeps its own context, held or lent, for when it is given back
  m_tabVMs.push_back(pclEtat->stGetContexteVM());
  pclEtat->SetVM(m_pclVM);
  return VISITE_DESCEND;
}

int CVisitClean::nVisiteEtatInterne(CEtatExe* pclEtat, int) {
  // Contexts are matched by position alone, so this walk has to meet the sub-reports in the order
  // in which they were stored. A sub-report beyond the end of the table keeps its current context.
  if (m_nSuivant < m_tabVMs.size()) pclEtat->SetContexteVM(m_tabVMs[m_nSuivant++]);
  return VISITE_SAUTE;
}

int CVisitSetLargeurSelonNbPages::nVisiteEtat(CEtatExe* pclEtat, int) {
  // A page of 210 with margins of 10 and 10, two pages across, gives (210 - 10 - 10) * 2 = 380.
  m_dLargeur = (pclEtat->dLargeurPage - pclEtat->dMargeGauche - pclEtat->dMargeDroite) * pclEtat->nNbPagesEnLargeur;
  return VISITE_DESCEND;
}

int CVisitSetLargeurSelonNbPages::nVisiteBloc(CBlocExe* pclBloc, int) {
  if (pclBloc->bUtiliseOptionBloc() != 0) pclBloc->rectGet().dDroite = pclBloc->rectGet().dGauche + m_dLargeur;
  return VISITE_SAUTE;
}

int CVisitSetImageFond::nVisiteBloc(CBlocExe* pclBloc, int) {
  pclBloc->SetTexte(u"");
  return VISITE_SAUTE;
}

int CVisiteurSetPlan::nVisiteBloc(CBlocExe* pclBloc, int) {
  pclBloc->m_nPlan = m_nPlan;
  return VISITE_SAUTE;
}

namespace {

// The result is at least 1, so callers can divide by it; a column count of 0 or less counts as one
// column.
int nColonnes(CBlocExe* pclBloc) {
  CEtatExe* pclEtat = pclBloc->pclGetEtat();
  return pclEtat != nullptr && pclBloc->bEstCorpsDeFicheOuTableau() && pclEtat->nNbColonnes > 0 ? pclEtat->nNbColonnes : 1;
}

// Written with negated comparisons so that a NaN coordinate also makes the rectangle empty.
bool bRectVide(const STRectElement& r) { return !(r.dGauche < r.dDroite) || !(r.dHaut < r.dBas); }

}  // namespace

int CVisiteurStretchAutomatique::nVisiteBloc(CBlocExe* pclBloc, int) {
  STRectElement& r = pclBloc->rectGet();
  // The width is recomputed from the new page width, not scaled: 600 over 3 columns gives 200.
  // Only the height follows the ratio, and the top left corner stays put.
  r.dDroite = r.dGauche + m_dNouvelleLargeur / nColonnes(pclBloc);
  r.dBas = r.dHaut + (r.dBas - r.dHaut) * m_dRapport;
  __SignaleRapport(*pclBloc);
  return VISITE_DESCEND;
}

void CVisiteurStretchAutomatique::__SignaleRapport(CCommunExe& clElement) {
  if (m_pclService != nullptr)
    m_pclService->AppliqueRapport(m_dRapport, reinterpret_cast<uintptr_t>(clElement.pclGetStyleCadre()));
}

int CVisiteurStretchAutomatique::nVisiteChamp(CChampExe* pclChamp, int) {
  STRectElement& r = pclChamp->rectGet();
  // Both sizes are taken before the edges move, since the far edges are rebuilt from them. With a
  // ratio of 1.5, a top of 10 and a bottom of 30 become 15 and 45.
  const double dHauteur = r.dBas - r.dHaut;
  const double dLargeur = r.dDroite - r.dGauche;
  r.dHaut *= m_dRapport;
  r.dBas = r.dHaut + dHauteur * m_dRapport;
  r.dGauche *= m_dRapport;
  r.dDroite = r.dGauche + dLargeur * m_dRapport;
  pclChamp->ReduitPolice(FALSE, m_dAncienneLargeur, m_dNouvelleLargeur);
  __SignaleRapport(*pclChamp);
  return VISITE_SAUTE;
}

int CVisiteurStretchAncrage::nVisiteBloc(CBlocExe* pclBloc, int) {
  CEtatExe* pclEtat = pclBloc->pclGetEtat();
  int nPages = 1;
  if (pclEtat != nullptr && pclEtat->bPlusieursPagesEnLargeur && pclBloc->bUtiliseOptionBloc() != 0) {
    nPages = std::max(1, pclEtat->nNbPagesEnLargeur);
  }
  STRectElement& r = pclBloc->rectGet();
  r.dDroite = r.dGauche + nPages * m_dNouvelleLargeur / nColonnes(pclBloc);
  // Anchoring rates are in thousandths: a rate of 500 with a height change of 40 adds 20.
  if ((pclBloc->m_nDrapeauxAncrage & 2) != 0) r.dBas += m_dDeltaHauteur * pclBloc->m_nTauxAncrage / 1000.0;
  if (bRectVide(r)) pclBloc->SetVisible(0);
  return VISITE_DESCEND;
}

int CVisiteurStretchAncrage::nVisiteChamp(CChampExe* pclChamp, int) {
  const uint32_t nDrapeaux = pclChamp->m_nAncrage;
  if (nDrapeaux == 0) return VISITE_SAUTE;
  CBlocExe* pclBloc = pclChamp->pclGetBloc();
  // A field in a block with columns gets only its column's share of the width change: 90 over 3
  // columns is 30.
  const double dDeltaLargeur = pclBloc != nullptr ? m_dDeltaLargeur / nColonnes(pclBloc) : m_dDeltaLargeur;
  STRectElement& r = pclChamp->rectGet();
  // The rate arrives as unsigned bits but is read as signed, so 0xFFFFFC18 counts as -1000 and
  // moves or shrinks the field the other way.
  auto dTaux = [](uint32_t n) { return static_cast<double>(static_cast<int32_t>(n)); };
  if ((nDrapeaux & 4) != 0) {
    const double d = dTaux(pclChamp->m_nAncrageDeplacementX) * dDeltaLargeur / 1000.0;
    r.dGauche += d;
    r.dDroite += d;
  }
  if ((nDrapeaux & 8) != 0) r.dDroite = r.dGauche + (r.dDroite - r.dGauche) + dTaux(pclChamp->m_nAncrageLargeur) * dDeltaLargeur / 1000.0;
  if (pclBloc != nullptr && (pclBloc->m_nDrapeauxAncrage & 2) != 0) {
    // Vertical changes use the block's own growth, not the page's. For a page change of 100 and a
    // block rate of 500 that is 50, of which a field rate of 200 takes 10.
    const double dDeltaBloc = pclBloc->m_nTauxAncrage * m_dDeltaHauteur / 1000.0;
    if ((nDrapeaux & 1) != 0) {
      const double d = dTaux(pclChamp->m_nAncrageDeplacementY) * dDeltaBloc / 1000.0;
      r.dHaut += d;
      r.dBas += d;
    }
    if ((nDrapeaux & 2) != 0) r.dBas = r.dHaut + (r.dBas - r.dHaut) + dTaux(pclChamp->m_nAncrageHauteur) * dDeltaBloc / 1000.0;
  }
  if (pclBloc != nullptr) {
    const STRectElement& rb = pclBloc->rectGet();
    const double dHauteurBloc = rb.dBas - rb.dHaut;
    const double dLargeurBloc = rb.dDroite - rb.dGauche;
    // Field coordinates are compared with the block's size, so they are relative to the block.
    // nVisiteBloc must already have resized it, otherwise the old size would be the limit.
    r.dBas = std::min(r.dBas, dHauteurBloc);
    r.dDroite = std::min(r.dDroite, dLargeurBloc);
    if (m_bProportionnel && (r.dHaut < 0 || r.dHaut > dHauteurBloc || r.dGauche < 0 || r.dGauche > dLargeurBloc)) {
      pclChamp->SetVisible(0);
    }
  }
  // The limits above can pull the far edge back to or before the near one; such a field is hidden.
  if (bRectVide(r)) pclChamp->SetVisible(0);
  return VISITE_SAUTE;
}
