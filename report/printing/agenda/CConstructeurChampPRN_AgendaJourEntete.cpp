/*
 * Lays the header above the day columns: a title per day, the box around them, the week number
 * and, in the week view, the period's text. bConstruit measures the row heights with the body's
 * fonts, and bContinue stacks the rows upwards from the bottom of the header area. Column
 * positions come from the body's grid, so the body must be built first and the header laid before
 * the grid is moved.
 */
#include "report/printing/agenda/CConstructeurChampPRN_AgendaJourEntete.h"

#include "foundation/dates/DATE.h"
#include "foundation/masks/CMasqueDateHeure.h"
#include "foundation/strings/CTString.h"
#include "platform/vm/api/IAgendaHote.h"
#include "report/model/agenda/IInfoDataAgenda.h"
#include "report/model/agenda/IStyleAgendaEtat.h"
#include "report/model/fonts/IProxyPoliceTexte.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/printing/agenda/AGENDATraits.h"
#include "report/printing/agenda/CConstructeurChampPRN_AgendaJour.h"
#include "report/printing/agenda/CSauveZoneEntete.h"

namespace {

// Gives an empty text for a null buffer, so that the labels get a valid pointer.
const WCHAR* pszTexte(const CXYStringW& s) { return s.pGetBuffer() != nullptr ? s.pGetBuffer() : u""; }

}  // namespace

BOOL CConstructeurChampPRN_AgendaJourEntete::bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) {
  if (!bConstruitEntete(pclProxyPolice, pclLangue)) return FALSE;
  IProxyPoliceTexte* pclProxy = m_pclCorps->pclGetProxyPolice();
  const int nVue = m_pclCorps->pclGetModele()->nGetVue();
  if (m_pclModele != nullptr) m_pclMasqueJour = MasqueDate(m_pclCorps->pclGetStyle()->pszGetMasqueJourAbrege(nVue, nullptr));
  // "Wy" has a capital and a descender, so its height suits any ordinary title; the width of 1000
  // leaves it on one line.
  m_dHauteurTitre = pclProxy->dMesureTexte(u"Wy", -1, m_pclCorps->nGetPolice(1), 1000.0);
  IInfoDataAgenda* pclData = m_pclCorps->pclGetInfoData();
  // A height of 0 stands for no week row: __AjouteSemaine then returns at once and the period's
  // text takes the room.
  m_dHauteurSemaine =
      pclData != nullptr && pclData->nGetParametre17() != 0 ? pclProxy->dMesureTexte(u"Wy", -1, m_pclCorps->nGetPolice(6), 1000.0) : 0.0;
  return TRUE;
}

BOOL CConstructeurChampPRN_AgendaJourEntete::bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) {
  // Having nothing to lay counts as success, so a hidden template block does not stop the report.
  // The output block must exist already, as the header does not make one.
  if (!bModeleVisible() || m_pclCorps == nullptr || *ppclBloc == nullptr) return TRUE;
  CSauveZoneEntete clGarde(m_rectEntete);
  __AjouteTitresJours(pstParam, *ppclBloc);
  AjouteCadreTitres(*ppclBloc, m_dHauteurTitre, m_pclCorps->GetRectGrille().dGauche + m_pclCorps->dGetLargeurHeures(),
                    m_pclCorps->GetRectGrille().dDroite);
  __AjouteSemaine(pstParam, *ppclBloc);
  __AjouteTitrePeriode(pstParam, *ppclBloc);
  return TRUE;
}

void CConstructeurChampPRN_AgendaJourEntete::__AjouteTitresJours(STParamConstructionAgenda* pstParam, IPrnElement* pclBloc) {
  if (!m_pclMasqueJour) return;
  CDateHeure d = pstParam->clDebut;
  const COLORREF c0 = m_pclCorps->pclGetStyle()->nGetCouleur(0, nullptr);
  // The body's own column count and widths are used, so each title stands over its day. With a
  // left of 0, hours 15 wide and days 25 wide, the third title runs from 65 to 90.
  const int n = m_pclCorps->nGetNbColonnes();
  const double gl = m_pclCorps->GetRectGrille().dGauche, hw = m_pclCorps->dGetLargeurHeures(), dw = m_pclCorps->dGetLargeurJour();
  const int nPolice = m_pclCorps->nGetPolice(1);
  for (int i = 0; i < n; ++i) {
    CTString sTitre;
    m_pclMasqueJour->Formate(d.pszGetDate(), sTitre);
    const double x = gl + hw + i * dw;
    const CRectBloc r{m_rectEntete.dBas - m_dHauteurTitre - 1.0, m_rectEntete.dBas, x, x + dw};
    CPrnChamp* pcl = AGENDA_pclCreeLibelle(*this, pclBloc, r, sTitre.pszGetTexte(), nPolice, 2, 5);
    pcl->SetHauteurVariable(0);
    // the titles after the first are parted from the one before by a hairline
    if (!AGENDA_bCouleurTransparente(c0) && i > 0) AGENDA_TraceBordures(pcl, AGENDA_BORD_GAUCHE, c0, 0.001);
    Ajoute(pclBloc, pcl);
    // Stops when the date cannot advance, rather than repeat a day's title.
    if (!DATE_bAjouteJours(&d.m_stDate, 1)) break;
  }
}

// The week number of the period's start, above the title row.
void CConstructeurChampPRN_AgendaJourEntete::__AjouteSemaine(STParamConstructionAgenda* pstParam, IPrnElement* pclBloc) {
  if (m_dHauteurSemaine <= 0.0) return;
  CXYStringW sSemaine;
  m_pclCorps->FormateSemaine(pstParam->clDebut, &sSemaine);
  if (sSemaine.bEstVide()) return;
  const CRectBloc r{m_rectEntete.dHaut, m_rectEntete.dBas - m_dHauteurTitre,
                    m_pclCorps->GetRectGrille().dGauche + m_pclCorps->dGetLargeurHeures(), m_rectEntete.dDroite};
  CPrnChamp* pcl = AGENDA_pclCreeLibelle(*this, pclBloc, r, pszTexte(sSemaine), m_pclCorps->nGetPolice(6), 1, 6);
  pcl->SetHauteurVariable(0);
  Ajoute(pclBloc, pcl);
}

void CConstructeurChampPRN_AgendaJourEntete::__AjouteTitrePeriode(STParamConstructionAgenda* pstParam, IPrnElement* pclBloc) {
  // Only the week view has a text for the whole period.
  if (m_pclCorps->pclGetModele()->nGetVue() != IModeleAgendaHote::VUE_SEMAINE) return;
  IInfoDataAgenda* pclData = m_pclCorps->pclGetInfoData();
  CXYStringW sTitre;
  pclData->FormateDate(pstParam->clDebut, pstParam->clFin, &sTitre);
  if (sTitre.bEstVide()) return;
  // The text ends 2 above the week and title rows. In an area from 0 to 25 with rows of 4 and 5 it
  // runs from -2 to 14; without a week row it reaches down to 18.
  const CRectBloc r{m_rectEntete.dHaut - 2.0, m_rectEntete.dBas - (m_dHauteurSemaine + m_dHauteurTitre) - 2.0,
                    m_pclCorps->GetRectGrille().dGauche + m_pclCorps->dGetLargeurHeures(), m_rectEntete.dDroite};
  CPrnChamp* pcl = AGENDA_pclCreeLibelle(*this, pclBloc, r, pszTexte(sTitre), m_pclCorps->nGetPolice(5), 1, 6);
  pcl->SetHauteurVariable(0);
  Ajoute(pclBloc, pcl);
}
