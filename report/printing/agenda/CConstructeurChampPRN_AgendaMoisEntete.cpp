/*
 * Draws the top of a month agenda in two stacked parts, the month's title and below it the weekday
 * titles, then boxes the weekday row. bConstruit prepares the date masks and the row height from
 * the body's style and fonts. bContinue takes the left, right and cell width from the body, so the
 * body must have measured its grid before this runs.
 */
#include "report/printing/agenda/CConstructeurChampPRN_AgendaMoisEntete.h"

#include "foundation/dates/DATE.h"
#include "foundation/masks/CMasqueDateHeure.h"
#include "foundation/strings/CTString.h"
#include "platform/vm/api/IAgendaHote.h"
#include "report/model/agenda/IStyleAgendaEtat.h"
#include "report/model/fonts/IProxyPoliceTexte.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/printing/agenda/AGENDATraits.h"
#include "report/printing/agenda/CConstructeurChampPRN_AgendaMois.h"
#include "report/printing/agenda/CSauveZoneEntete.h"

BOOL CConstructeurChampPRN_AgendaMoisEntete::bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) {
  if (!bConstruitEntete(pclProxyPolice, pclLangue)) return FALSE;
  IProxyPoliceTexte* pclProxy = m_pclCorps->pclGetProxyPolice();
  const int nVue = m_pclCorps->pclGetModele()->nGetVue();
  // Without a template block the masks stay empty, and bContinue checks for them before it formats
  // a date.
  if (m_pclModele != nullptr) {
    m_pclMasqueJour = MasqueDate(m_pclCorps->pclGetStyle()->pszGetMasqueJourAbrege(nVue, nullptr));
    m_pclMasqueMois = MasqueDate(m_pclCorps->pclGetStyle()->pszGetMasqueMois(nVue, nullptr));
  }
  // The sample pairs a capital with a letter that descends below the baseline, so the row height
  // covers both.
  m_dHauteurTitre = pclProxy->dMesureTexte(u"Wy", -1, m_pclCorps->nGetPolice(4), 1000.0);
  return TRUE;
}

BOOL CConstructeurChampPRN_AgendaMoisEntete::bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) {
  // Having nothing to draw still counts as success, so the caller goes on with the body.
  if (!bModeleVisible() || m_pclCorps == nullptr || *ppclBloc == nullptr ||
      !m_pclMasqueJour || !m_pclMasqueMois)
    return TRUE;
  CSauveZoneEntete clGarde(m_rectEntete);
  // the body's grid has its final left and right by now
  m_rectEntete.dGauche = m_pclCorps->GetRectGrille().dGauche;
  m_rectEntete.dDroite = m_pclCorps->GetRectGrille().dDroite;
  __AjouteTitreMois(*ppclBloc);
  __AjouteJoursSemaine(pstParam, *ppclBloc);
  AjouteCadreTitres(*ppclBloc, m_dHauteurTitre, m_rectEntete.dGauche, m_rectEntete.dDroite);
  return TRUE;
}

void CConstructeurChampPRN_AgendaMoisEntete::__AjouteTitreMois(IPrnElement* pclBloc) {
  CDateHeure clPremier = m_pclCorps->GetPremierDuMois();
  CTString sTitre;
  m_pclMasqueMois->Formate(clPremier.pszGetDate(), sTitre);
  // The weekday row keeps the bottom strip of m_dHauteurTitre + 1. In a header from 0 to 20 with a
  // title height of 5, the month takes 0 to 14 and the weekdays 14 to 20.
  const CRectBloc r{m_rectEntete.dHaut, m_rectEntete.dBas - (m_dHauteurTitre + 1.0), m_rectEntete.dGauche, m_rectEntete.dDroite};
  Ajoute(pclBloc, AGENDA_pclCreeLibelle(*this, pclBloc, r, sTitre.pszGetTexte(), m_pclCorps->nGetPolice(5), 1, 6));
}

void CConstructeurChampPRN_AgendaMoisEntete::__AjouteJoursSemaine(STParamConstructionAgenda* pstParam, IPrnElement* pclBloc) {
  CDateHeure d = pstParam->clDebut;
  const int w0 = DATE_nJourSemaine(&d.m_stDate);
  const COLORREF c0 = m_pclCorps->pclGetStyle()->nGetCouleur(0, nullptr);
  const int nPolice = m_pclCorps->nGetPolice(4);
  const double dLargeur = m_pclCorps->dGetLargeurCellule();
  // seven titles from the weekday of the period's start, as the grid's columns
  for (int i = 0; i < 7; ++i) {
    CTString sJour;
    m_pclMasqueJour->Formate(d.pszGetDate(), sJour);
    const double x = m_rectEntete.dGauche + i * dLargeur;
    const CRectBloc r{m_rectEntete.dBas - m_dHauteurTitre - 1.0, m_rectEntete.dBas, x, x + dLargeur};
    CPrnChamp* pcl = AGENDA_pclCreeLibelle(*this, pclBloc, r, sJour.pszGetTexte(), nPolice, 2, 5);
    // False once the weekday comes round to the first one again, which is at the seventh title, or
    // when the date cannot advance. That title gets no right line, since the box closes the row,
    // and the loop ends.
    const bool bSuite = DATE_bAjouteJours(&d.m_stDate, 1) && DATE_nJourSemaine(&d.m_stDate) != w0;
    if (bSuite) AGENDA_TraceBordures(pcl, AGENDA_BORD_DROIT, c0, 0.001);
    Ajoute(pclBloc, pcl);
    if (!bSuite) break;
  }
}

