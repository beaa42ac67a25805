/*
 * Lays out the printed row of one resource: its name at the left, then step cells, day separators,
 * the all-day band and the appointments along a time axis. The build computes a scale (step count,
 * step width, steps a day, millimetres a minute) that the drawing and positioning methods read
 * from members, so it must exist before they run. Each piece then resets the grid rectangle,
 * shifts it and draws into it. In month mode a piece first adapts the scale to its month's day
 * count. The header builder reads the same scale and calls the same cell routine, which keeps both
 * aligned.
 */
#include "report/printing/agenda/CConstructeurChampPRN_PlanningRessourceLigne.h"

#include <algorithm>
#include <cmath>

#include "foundation/conversions/COULEUR.h"
#include "foundation/dates/DATE.h"
#include "platform/vm/api/IAgendaHote.h"
#include "platform/vm/api/IVM.h"
#include "report/model/agenda/AGENDAInstant.h"
#include "report/model/agenda/CRendezVousAgenda.h"
#include "report/model/agenda/IInfoDataAgenda.h"
#include "report/model/agenda/IStyleAgendaEtat.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/agenda/AGENDAPlanning.h"
#include "report/printing/agenda/AGENDATraits.h"
#include "report/printing/agenda/PLANNING.h"

namespace {

// A name label whose style colour equals this value gets its background erased instead of painted.
constexpr COLORREF COULEUR_AUCUNE = 0xFF000000;
constexpr int64_t MS_HEURE = 3600000;

// Turns a null buffer into an empty text, so callers need no test. The pointer belongs to the
// string passed in and must not outlive it.
const WCHAR* pszTexte(const CXYStringW& s) { return s.pGetBuffer() != nullptr ? s.pGetBuffer() : u""; }

}  // namespace

CConstructeurChampPRN_PlanningRessourceLigne::CConstructeurChampPRN_PlanningRessourceLigne(CChampAgendaEtat* pclChamp)
    : CConstructeurChampPRN_PlanningBase(pclChamp) {}

// The parameter is an integer in thousandths of the layout unit: 7500 gives a band 7.5 high.
double CConstructeurChampPRN_PlanningRessourceLigne::__dHauteurBande() { return m_pclInfoData->nGetParametre21() / 1000.0; }

BOOL CConstructeurChampPRN_PlanningRessourceLigne::bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) {
  // Later steps use the data, the model and the style without testing them again, so the build
  // stops here when one is absent.
  if (m_pclInfoData == nullptr || m_pclModele == nullptr || m_pclStyle == nullptr || m_pclChamp == nullptr) return FALSE;
  if (!CConstructeurChampPRN_PlanningBase::bConstruit(pclProxyPolice, pclLangue)) return FALSE;
  // Forced, because a new build can bring other hours or another field width with the same day
  // count, and an unforced call would then keep the old scale.
  if (!bCalculeEchelle(m_dNbJours, TRUE)) return FALSE;
  m_rectGrille = m_rectChamp;
  DecaleGrille(m_rectGrille, m_rectOrigine);
  double hls[3];
  COULEUR_RGBVersHLS(hls, m_pclStyle->nGetCouleur(0, nullptr));
  // Only the lightness changes, by 4 percent: 0.50 becomes 0.48, so the separator keeps the hue
  // and saturation of colour part 0.
  m_nCouleurSeparateur = COULEUR_HLSVersRGB(nullptr, hls[0], hls[1] * 0.96, hls[2]);
  return TRUE;
}

// Example: 5 days from 8:00 to 18:00 in steps of 30 minutes on an axis 200 wide. H is 50 hours and
// sh 0.5, which gives 100 steps, 20 a day, 2 an hour, each 2 wide, or 2/30 a minute.
BOOL CConstructeurChampPRN_PlanningRessourceLigne::bCalculeEchelle(double dNbJours, BOOL bForce) {
  if (!bForce && m_dNbJoursEchelle == dNbJours) return TRUE;
  m_dNbJoursEchelle = dNbJours;
  m_nNbPas = 0;
  // Cleared before the early returns below: a scale left at zero has a step width under 0.1, and
  // the cell routine then draws nothing.
  m_dPasParHeure = m_dPasParJour = m_dMmParMinute = m_dLargeurPas = m_dMinutesPas = 0;
  int64_t nPas = GetDureePas().m_nMillisecondes;
  CDateHeure a, b;
  nInfoControle(&a, &b);
  CDateHeure s, e;
  PLANNING_Heures(m_pclModele, a, &s, &e);
  int64_t ms = 0;
  if (DATE_nEcartMillisecondes(&e.m_stDate, &s.m_stDate, &ms) != 0) return FALSE;
  // equal first and last hours, or no day: no scale, nothing is laid
  if (ms <= 0 || dNbJours <= 0) return TRUE;
  const double dHeuresJour = static_cast<double>(ms) / MS_HEURE;
  double H = dHeuresJour * dNbJours;
  // A step longer than the visible day is cut to it: 12 hours over a day of 10 becomes 10, so each
  // day still has one step.
  nPas = std::min(nPas, ms);
  double sh = static_cast<double>(nPas) / MS_HEURE;
  // In month mode, or with a step duration of 24 hours or more, a step is a whole day whatever
  // hours are visible: 31 days give H = 744 and 744 / 24 = 31 steps.
  if (PLANNING_nModePeriode(m_pclModele) == PLANNING_MODE_MOIS || m_pclModele->nGetDuree(2) >= 1440 * 60000) {
    sh = 24.0;
    H = dNbJours * 24.0;
  }
  // The cast drops an incomplete last step: one day of 10 hours in steps of 3 gives 3 steps. The
  // width below still comes from H, so the last hour stays uncovered.
  m_nNbPas = static_cast<int>(H / sh);
  m_dMinutesPas = std::trunc(sh * 60.0);
  m_dPasParJour = m_nNbPas / dNbJours;
  m_dLargeurPas = ((m_rectChamp.dDroite - m_rectChamp.dGauche - m_dLargeurEntete) / H) * sh;
  m_dMmParMinute = m_dMinutesPas > 0 ? m_dLargeurPas / m_dMinutesPas : 0.0;
  // Divides by the visible hours, not by H, which counts 24 hours a day for daily steps. One step
  // for a 10-hour day gives 0.1, and any value up to 1 makes each cell draw its left border.
  m_dPasParHeure = m_nNbPas / (dHeuresJour * dNbJours);
  return TRUE;
}

BOOL CConstructeurChampPRN_PlanningRessourceLigne::bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) {
  // Successive pieces can be months of different lengths, so the scale follows the piece's month
  // before anything is drawn. Two months of 31 days in a row reuse it.
  if (PLANNING_nModePeriode(m_pclModele) == PLANNING_MODE_MOIS &&
      !bCalculeEchelle(DATE_nJoursDansMois(pstParam->clDebut.m_stDate.nMois, pstParam->clDebut.m_stDate.nAnnee), FALSE))
    return FALSE;
  // Restarts from the field's rectangle, otherwise the shift of the previous piece would add to
  // this one's.
  m_rectGrille = m_rectChamp;
  CRectBloc rectOrigine = m_rectOrigine;
  AjouteZone(ppclBloc, &rectOrigine);
  DecaleGrille(m_rectGrille, rectOrigine);
  // a planning without resources shows none: the piece keeps its area only
  if (!pstParam->bAvecRessource) return TRUE;
  IPrnElement* pclBloc = *ppclBloc;
  __AjouteNomRessource(pclBloc, pszTexte(pstParam->sRessource));
  CRectBloc A = m_rectGrille;
  // The band takes the top of the row and the timed part the rest: with a grid from 20 to 50 and a
  // band of 6, B runs from 20 to 26 and A from 26 to 50. B gets separators and its bottom line but
  // no step cells.
  if (bBandeJourEntier()) {
    A.dHaut += __dHauteurBande();
    CRectBloc B = m_rectGrille;
    B.dBas = B.dHaut + __dHauteurBande();
    AjouteCellulesPas(pclBloc, B, pstParam, FALSE, TRUE);
  }
  AjouteCellulesPas(pclBloc, A, pstParam, TRUE, FALSE);
  PlaceRendezVous(pclBloc, pstParam);
  AjouteCadreGrille(pclBloc, m_rectGrille);
  return TRUE;
}

void CConstructeurChampPRN_PlanningRessourceLigne::__AjouteNomRessource(IPrnElement* pclBloc, const WCHAR* pszNom) {
  // Without a header width at the left there is no room for a name, and the axis starts at the
  // grid's edge.
  if (m_dLargeurEntete <= 0.1) return;
  CPrnChamp* pcl = pclCreeChamp(pclBloc, FALSE);
  pcl->SetType(TYPE_LIBELLE);
  pcl->SetTexte(pszNom);
  const COLORREF c = m_pclStyle->nGetCouleur(1, nullptr);
  pcl->SetCouleurFond(c);
  pcl->EffaceFond(c == COULEUR_AUCUNE ? 1 : 0);
  pcl->SetCadrageVertical(5);
  pcl->SetCadrageHorizontal(2);
  pcl->SetPolice(nGetPolice(0));
  pcl->SetHauteurVariable(1);
  CRectBloc r = m_rectGrille;
  // The same width shifts the first step in the cells and in dGetPositionHeure, so the name ends
  // where the axis begins.
  r.dDroite = r.dGauche + m_dLargeurEntete;
  pcl->SetRect(&r);
  Ajoute(pclBloc, pcl);
}

// The colour part is written only when the answer is 0, so the caller's own default stays for a
// working day. The weekend is tested first: a marked Saturday gets part 7, not 6.
BOOL CConstructeurChampPRN_PlanningRessourceLigne::bEstJourOuvre(const CDateHeure& clDate, int* pnPartieCouleur) {
  if (PLANNING_bWeekEnd(clDate)) {
    *pnPartieCouleur = 7;
    return FALSE;
  }
  // the days the host marks (holidays, closures), asked of the report's host context
  CEtatExe* pclEtat = m_pclChamp != nullptr ? m_pclChamp->pclGetEtat() : nullptr;
  if (PLANNING_bTesteDateHote(pclEtat != nullptr ? pclEtat->pclGetVM() : nullptr, clDate)) {
    *pnPartieCouleur = 6;
    return FALSE;
  }
  return TRUE;
}

void CConstructeurChampPRN_PlanningRessourceLigne::AjouteCellulesPas(IPrnElement* pclBloc, const CRectBloc& R0,
                                                                     STParamConstructionAgenda* pstParam, BOOL bCellules,
                                                                     BOOL bLigneBande) {
  // Also covers the empty scale, whose width is 0; the band line is then left out too.
  if (m_dLargeurPas < 0.1) return;
  CDateHeure t = pstParam->clDebut;
  CDateHeure a, b;
  nInfoControle(&a, &b);
  // The first and last hours are put on the piece's first day, so that comparing t with b below
  // tells when the visible part of that day ends.
  a.m_stDate.SetDate(t.m_stDate.dwGetDate());
  b.m_stDate.SetDate(t.m_stDate.dwGetDate());
  const bool bHeures = m_pclModele->nGetDuree(2) < 1440 * 60000 && PLANNING_nModePeriode(m_pclModele) != PLANNING_MODE_MOIS &&
                       !bPasJournalier();
  const COLORREF c0 = m_pclStyle->nGetCouleur(0, nullptr);
  // Truncated for the modulo below: steps of 2 hours give 0.5, hence 0, which is why the border
  // test checks for a positive value before dividing.
  const int nPasParHeure = static_cast<int>(m_dPasParHeure);
  const int nPasParJour = static_cast<int>(std::ceil(m_dPasParJour));
  for (int i = 0; i < m_nNbPas; ++i) {
    CRectBloc R = R0;
    R.dGauche = R0.dGauche + m_dLargeurEntete + i * m_dLargeurPas;
    R.dDroite = R.dGauche + m_dLargeurPas;
    int nPartie = 2;
    bool bCellule = true, bOmbre = true;
    // Within a day every second step gets a cell, the even ones. With whole or half days each step
    // gets one, and only a day that is not worked is painted, in the colour part bEstJourOuvre
    // returns.
    if (!bPasJournalier()) bCellule = i % 2 == 0;
    else bOmbre = !bEstJourOuvre(t, &nPartie);
    if (bCellule && bCellules) {
      CPrnChamp* pcl = pclCreeCadre(pclBloc);
      pcl->SetRect(&R);
      if (bOmbre) {
        if (m_dPasParJour > 1.0 && !bPasJournalier()) {
          pcl->EffaceFond(1);
        } else {
          pcl->SetCouleurFond(m_pclStyle->nGetCouleur(nPartie, nullptr));
          pcl->EffaceFond(0);
        }
      }
      // Marks the hours: with steps of 15 minutes there are 4 an hour, so cells 0, 4 and 8 have a
      // left border. At one step an hour or fewer, each cell drawn has one.
      const bool bGauche = m_dPasParHeure <= 1.0 || (nPasParHeure > 0 && i % nPasParHeure == 0);
      AGENDA_TraceBordures(pcl, bGauche ? AGENDA_BORD_GAUCHE : 0, c0, 0.001);
      Ajoute(pclBloc, pcl);
    }
    // The first step of a day carries the separator: at 20 steps a day, steps 0, 20 and 40. It is
    // wider when the row shows hours.
    if (m_dPasParJour >= 1.0 && nPasParJour > 0 && i % nPasParJour == 0) {
      CPrnChamp* pcl = pclCreeCadre(pclBloc);
      CRectBloc r = R;
      r.dDroite = R.dGauche + (bHeures ? 2.0 : 0.2);
      pcl->SetRect(&r);
      pcl->SetCouleurFond(bHeures ? m_nCouleurSeparateur : c0);
      pcl->EffaceFond(0);
      pcl->SetCleTri(CLE_GRILLE);
      Ajoute(pclBloc, pcl);
    }
    // t must advance once for each step, drawn or not, as the working-day test reads its date.
    // When this passes the end of the day, t restarts from b's date, so a day added here is not
    // counted twice.
    if (m_dPasParJour == 1.0) DATE_bAjouteJours(&t.m_stDate, 1);
    else DATE_bAjouteMillisecondes(&t.m_stDate, static_cast<int64_t>(m_dMinutesPas) * 60000);
    if (t.nCompare(b) >= 0) {
      // the visible part of the day is over: the next day's first hour
      t = b;
      t.m_stDate.nMillisecondes = a.m_stDate.nMillisecondes;
      DATE_bAjouteJours(&t.m_stDate, 1);
      a.m_stDate.SetDate(t.m_stDate.dwGetDate());
      b.m_stDate.SetDate(t.m_stDate.dwGetDate());
    }
  }
  if (bLigneBande) {
    CPrnChamp* pcl = pclCreeCadre(pclBloc);
    CRectBloc r = R0;
    r.dGauche = R0.dGauche + m_dLargeurEntete;
    // A rectangle without height, at the foot of the band: its top border alone makes the line.
    r.dHaut = r.dBas = R0.dHaut + __dHauteurBande();
    pcl->SetRect(&r);
    pcl->EffaceFond(1);
    AGENDA_TraceBordures(pcl, AGENDA_BORD_HAUT, c0, 0.1);
    pcl->SetCleTri(CLE_GRILLE);
    Ajoute(pclBloc, pcl);
  }
}

// Whole days count by their steps and the rest by minutes. With 20 steps of 2 a day and 2/30 a
// minute, day index 1 and a gap of 120 minutes give 40 + 8 after the name's width.
double CConstructeurChampPRN_PlanningRessourceLigne::dGetPositionHeure(const CDateHeure& t) {
  CDateHeure d, f;
  nInfoControle(&d, &f);
  int64_t ms = 0;
  const int nJour = PLANNING_nJourEtEcart(m_pclModele, d, t, &ms);
  return m_rectGrille.dGauche + m_dLargeurEntete + nJour * m_dLargeurPas * m_dPasParJour +
         m_dMmParMinute * static_cast<double>(ms) / 60000.0;
}

void CConstructeurChampPRN_PlanningRessourceLigne::CalculeRectRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect,
                                                                         STParamConstructionAgenda* pstParam) {
  CDateHeure s, e;
  BornesVisibles(pcl, pstParam, &s, &e);
  // An appointment with no visible extent leaves the rectangle as the caller passed it. Otherwise
  // only left and right are set here; CalculeZoneRendezVous sets top and bottom.
  if (s.nCompare(e) >= 0) return;
  pRect->dGauche = dGetPositionHeure(s);
  pRect->dDroite = dGetPositionHeure(e);
}

void CConstructeurChampPRN_PlanningRessourceLigne::CalculeZoneRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect,
                                                                         STParamConstructionAgenda*) {
  pRect->dHaut = m_rectGrille.dHaut;
  pRect->dBas = m_rectGrille.dBas;
  // Same split as in bContinue: all-day appointments stay inside the band and the others below it.
  // Without a band both use the full height.
  if (bBandeJourEntier()) {
    if (pcl->m_bJourneeEntiere) pRect->dBas = pRect->dHaut + __dHauteurBande();
    else pRect->dHaut += __dHauteurBande();
  }
  // The count excludes the appointment itself, so 2 means three equal shares: in a zone from 20 to
  // 50, rank 1 goes from 30 to 40.
  if (pcl->m_nNbSuperposes > 0) {
    const double dPart = (pRect->dBas - pRect->dHaut) / (pcl->m_nNbSuperposes + 1);
    pRect->dHaut += pcl->m_nRang * dPart;
    pRect->dBas = pRect->dHaut + dPart;
  }
}
