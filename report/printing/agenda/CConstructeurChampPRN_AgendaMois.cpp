/*
 * Lays a period out as seven columns and as many rows as its weeks need, then drops the
 * appointments into the cells. bConstruit measures what stays fixed: the template, the day number
 * and the appointment line. bContinue then claims the zone, places the grid, sizes the cells in
 * __Mesure, and lets the header, cells, appointments and outer frame follow. PlaceRendezVous of
 * the base class calls back into CalculeRectRendezVous for left and right and
 * CalculeZoneRendezVous for top and bottom; both read the grid and cell sizes, so they need
 * __Mesure and PoseEntete done first.
 */
#include "report/printing/agenda/CConstructeurChampPRN_AgendaMois.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/dates/DATE.h"
#include "platform/vm/api/IAgendaHote.h"
#include "report/model/agenda/CRendezVousAgenda.h"
#include "report/model/agenda/IStyleAgendaEtat.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/model/fonts/IProxyPoliceTexte.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/printing/agenda/AGENDATraits.h"

CConstructeurChampPRN_AgendaMois::CConstructeurChampPRN_AgendaMois(CChampAgendaEtat* pclChamp)
    : CConstructeurChampPRN_PlanningBase(pclChamp) {}

CConstructeurChampPRN_AgendaMois::~CConstructeurChampPRN_AgendaMois() = default;

BOOL CConstructeurChampPRN_AgendaMois::bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) {
  if (!CConstructeurChampPRN_PlanningBase::bConstruit(pclProxyPolice, pclLangue)) return FALSE;
  // as the day view: the field's block as the report drew it claims the area without a template
  m_rectZoneBloc = m_rectOrigine;
  m_dHauteurModele = 0;
  // With a template block the claimed zone is the template height plus the field height: a
  // template of 20 over a field of 180 claims 0 to 200.
  if (CBlocExe* pclModele = m_pclChamp->pclGetBlocAgenda()) {
    const STRectElement& b = pclModele->rectGet();
    m_dHauteurModele = b.dBas - b.dHaut;
    m_rectZoneBloc = CRectBloc{0, m_dHauteurModele + m_rectChamp.dGetHauteur(), m_rectOrigine.dGauche, m_rectOrigine.dDroite};
  }
  m_dHauteurNumero = pclGetProxyPolice()->dMesureTexte(u"0123456789", -1, nGetPolice(1), 1000.0);
  m_dHauteurLigneRdv = m_dHauteurLigne + 2.0;
  return TRUE;
}

void CConstructeurChampPRN_AgendaMois::__Mesure(const CDateHeure& clDebut) {
  m_clPremierDuMois = clDebut;
  // Walks forward to the next day numbered 1. No month is longer than 31 days, so the bound is
  // enough, and a date that cannot advance ends the walk early.
  for (int i = 0; i < 31 && m_clPremierDuMois.m_stDate.nJour != 1; ++i)
    if (!DATE_bAjouteJours(&m_clPremierDuMois.m_stDate, 1)) break;
  m_clPremierDuMois.SetMinuit();
  CDateHeure clJour = clDebut;
  clJour.SetMinuit();
  int nAvant = 0;
  if (!DATE_bEcartJours(&m_clPremierDuMois.m_stDate, &clJour.m_stDate, &nAvant)) nAvant = 0;
  // Days from the period's start to the end of the month, rounded up to whole weeks. A start on 28
  // April gives 3 days before 1 May plus 31, so 34 days: 34 / 7 is 4 with 6 left over, hence 5
  // rows.
  const int a = nAvant + DATE_nJoursDansMois(m_clPremierDuMois.m_stDate.nMois, m_clPremierDuMois.m_stDate.nAnnee);
  m_nNbSemaines = a / 7 + (a % 7 > 0 ? 1 : 0);
  m_dLargeurCellule = m_rectChamp.dGetLargeur() / 7.0;
  // a period without a valid date has no week: nothing is laid rather than dividing by zero
  m_dHauteurCellule = m_nNbSemaines > 0 ? m_rectChamp.dGetHauteur() / m_nNbSemaines : 0.0;
  m_dLignesParCellule = m_dHauteurLigneRdv > 0 ? (m_dHauteurCellule - m_dHauteurNumero) / m_dHauteurLigneRdv : 0.0;
}

BOOL CConstructeurChampPRN_AgendaMois::bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) {
  m_rectGrille = m_rectChamp;
  const CRectBloc rectOrigine = m_rectOrigine;
  CRectBloc rectZone = pstParam->bTraite ? m_rectGrille : m_rectZoneBloc;
  AjouteZone(ppclBloc, &rectZone);
  DecaleGrille(m_rectGrille, rectOrigine);
  // Must run before PoseEntete, because the month header reads the cell width and the first of the
  // month from this object.
  __Mesure(pstParam->clDebut);
  // the header sees the grid's final left and right, before it moves below the template
  PoseEntete(pstParam, ppclBloc, m_rectGrille, m_dHauteurModele);
  __AjouteCellules(pstParam, *ppclBloc);
  PlaceRendezVous(*ppclBloc, pstParam);
  AjouteCadreGrille(*ppclBloc, m_rectGrille);
  return TRUE;
}

void CConstructeurChampPRN_AgendaMois::__AjouteCellules(STParamConstructionAgenda* pstParam, IPrnElement* pclBloc) {
  const COLORREF c0 = m_pclStyle->nGetCouleur(0, nullptr), c2 = m_pclStyle->nGetCouleur(2, nullptr);
  const int nPolice = nGetPolice(1);
  CDateHeure d = pstParam->clDebut;
  for (int w = 0; w < m_nNbSemaines; ++w) {
    for (int k = 0; k < 7; ++k) {
      const double y = m_rectGrille.dHaut + w * m_dHauteurCellule, x = m_rectGrille.dGauche + k * m_dLargeurCellule;
      const std::string sNumero = std::to_string(d.m_stDate.nJour);
      const std::u16string sJour(sNumero.begin(), sNumero.end());
      CPrnChamp* pcl = AGENDA_pclCreeLibelle(*this, pclBloc, CRectBloc{y, y + m_dHauteurCellule, x, x + m_dLargeurCellule},
                                              sJour.c_str(), nPolice, 3, 4);
      // the last row and column get no line of their own: the outer frame closes the grid
      if (!AGENDA_bCouleurTransparente(c0))
        AGENDA_TraceBordures(pcl, (w + 1 < m_nNbSemaines ? AGENDA_BORD_BAS : 0) | (k + 1 < 7 ? AGENDA_BORD_DROIT : 0), c0, 0.001);
      const bool bDansLeMois =
          d.m_stDate.nMois == m_clPremierDuMois.m_stDate.nMois && d.m_stDate.nAnnee == m_clPremierDuMois.m_stDate.nAnnee;
      // Both ends of the grid can be shaded: with a start on 28 April, 35 cells hold three April
      // days, all of May and 1 June.
      if (!bDansLeMois && !AGENDA_bCouleurTransparente(c2)) pcl->SetCouleurFond(c2);
      Ajoute(pclBloc, pcl);
      DATE_bAjouteJours(&d.m_stDate, 1);
    }
  }
}

int CConstructeurChampPRN_AgendaMois::__nJourRendezVous(CRendezVousAgenda* pcl, STParamConstructionAgenda* pstParam) {
  CDateHeure s = *pcl->pGetDebut(), d = pstParam->clDebut;
  s.SetMinuit();
  d.SetMinuit();
  int n = 0;
  // A day count that fails puts the appointment in the first cell too.
  if (!DATE_bEcartJours(&s.m_stDate, &d.m_stDate, &n)) return 0;
  // an appointment that began before the period shows in the first cell, not left of the grid
  return std::max(n, 0);
}

void CConstructeurChampPRN_AgendaMois::CalculeRectRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect,
                                                             STParamConstructionAgenda* pstParam) {
  const int n = __nJourRendezVous(pcl, pstParam);
  // The remainder by 7 is the column and the quotient, used in CalculeZoneRendezVous, the row: day
  // 9 falls in column 2 of row 1, both counted from 0.
  pRect->dGauche = (n % 7) * m_dLargeurCellule + m_rectGrille.dGauche;
  pRect->dDroite = pRect->dGauche + m_dLargeurCellule;
}

void CConstructeurChampPRN_AgendaMois::CalculeZoneRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect,
                                                             STParamConstructionAgenda* pstParam) {
  const int n = __nJourRendezVous(pcl, pstParam);
  const double dLigne = pcl->m_nColonne;
  if (dLigne > m_dLignesParCellule) {
    pRect->dHaut = pRect->dBas = m_rectGrille.dBas;
    return;
  }
  const double dHautCellule = m_rectGrille.dHaut + (n / 7) * m_dHauteurCellule;
  // Capping at the grid's bottom also collapses an appointment whose row lies below the last week.
  const double dBasCellule = std::min(dHautCellule + m_dHauteurCellule, m_rectGrille.dBas);
  const double y = std::min(dHautCellule + m_dHauteurNumero + dLigne * m_dHauteurLigneRdv, dBasCellule);
  pRect->dHaut = y;
  // A remainder under 0.1 counts as no room and gives a zero height instead of a sliver.
  pRect->dBas = std::abs(y - dBasCellule) < 0.1 ? y : std::min(y + m_dHauteurLigneRdv, dBasCellule);
}

// The inset is 1, or a quarter of the cell width when that is smaller. The bottom stays put, so
// the lines of a cell keep the lower edge that CalculeZoneRendezVous gave them.
void CConstructeurChampPRN_AgendaMois::RetraitRendezVous(CRendezVousAgenda*, CRectBloc* pRect) {
  const double m = 0.25 * m_dLargeurCellule > 1.0 ? 1.0 : 0.25 * m_dLargeurCellule;
  pRect->dHaut += m;
  pRect->dGauche += m;
  pRect->dDroite -= m;
}
