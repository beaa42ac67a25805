/*
 * Lays out the header above a planning whose resources are rows: the period title, day titles,
 * month bands, week numbers, step cells and hour labels. It owns no time scale: widths, step
 * counts and the grid come from the body builder, which must be built first. The build prepares
 * the masks and the height at which the hours row starts; each piece then draws from them. A title
 * mask in several parts switches to a layout with month bands in the upper third and day titles
 * below.
 */
#include "report/printing/agenda/ConstructionBlocEntetePlanning.h"

#include <algorithm>
#include <vector>

#include "foundation/dates/DATE.h"
#include "foundation/masks/CMasqueDateHeure.h"
#include "foundation/strings/CTString.h"
#include "outputs/elements/IStyleCadrePRN.h"
#include "platform/vm/api/IAgendaHote.h"
#include "report/model/agenda/AGENDAInstant.h"
#include "report/model/agenda/IInfoDataAgenda.h"
#include "report/model/agenda/IStyleAgendaEtat.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/model/fonts/IProxyPoliceTexte.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/printing/agenda/AGENDAPlanning.h"
#include "report/printing/agenda/AGENDATraits.h"
#include "report/printing/agenda/CConstructeurChampPRN_PlanningRessourceLigne.h"
#include "report/printing/agenda/CSauveZoneEntete.h"

namespace {

constexpr int CLE_TITRE = 2, CLE_HEURE = 3;

// Gives an empty text for a null buffer; the pointer stays valid only as long as the string it
// comes from.
const WCHAR* pszTexte(const CXYStringW& s) { return s.pGetBuffer() != nullptr ? s.pGetBuffer() : u""; }

void Formate(CMasqueDateHeure* pclMasque, const CDateHeure& d, CTString& sSortie) {
  CDateHeure cl = d;
  pclMasque->Formate(cl.pszGetDate(), sSortie);
}

}  // namespace

BOOL ConstructionBlocEntetePlanning::bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) {
  if (!bConstruitEntete(pclProxyPolice, pclLangue) || m_pclCorps->pclGetChamp() == nullptr) return FALSE;
  IStyleAgendaEtat* pclStyle = m_pclCorps->pclGetStyle();
  // With one or two steps a day there are no hours to show, and this flag then turns off the hour
  // labels, their frame and the step cells.
  m_bHeures = !m_pclCorps->bPasJournalier();
  IProxyPoliceTexte* pclProxy = pclGetProxyPolice();
  if (m_pclModele != nullptr) {
    // Comes before the hours offset is computed, because it can change the top and bottom of the
    // header that the offset is measured from.
    __PrendHauteurChampColonne();
    const CTString sMasque(pclStyle->pszGetMasqueTitreJour(PLANNING_nModePeriode(m_pclCorps->pclGetModele()), nullptr));
    CTString sPartie;
    // Cleared first, so that a new build with fewer parts in its mask does not keep a mask from
    // the previous one.
    m_pclMasqueTitre1.reset();
    m_pclMasqueTitre2.reset();
    m_pclMasqueTitre3.reset();
    // The mask holds up to three parts separated by a bar. Alone, the first formats the day title;
    // with a second, it formats the month band, and the second and third become the two lines of
    // the day title.
    if (sMasque.bExtraitMot(0, u"|", sPartie)) m_pclMasqueTitre1 = MasqueDate(sPartie.pszGetTexte(), u"AAAAMMJJ");
    if (sMasque.bExtraitMot(1, u"|", sPartie)) m_pclMasqueTitre2 = MasqueDate(sPartie.pszGetTexte(), u"AAAAMMJJ");
    if (sMasque.bExtraitMot(2, u"|", sPartie)) m_pclMasqueTitre3 = MasqueDate(sPartie.pszGetTexte(), u"AAAAMMJJ");
    m_pclMasqueHeure.reset(MASQUE_pclCreeMasqueHeure(pclStyle->pszGetMasqueHeure(nullptr), u"HHMMSS"));
    AGENDA_DonneLangue(m_pclMasqueHeure.get(), pclLangue);
    CTString sHeure;
    // A sample time, formatted only to measure how high an hour label is.
    m_pclMasqueHeure->Formate(u"112233", sHeure);
    const double dLargeurJour = m_pclCorps->dGetLargeurPas() * m_pclCorps->dGetPasParJour();
    // Distance from the header's top to the hours row: a header 15 high with hour text 4 high
    // gives 11, and the labels fill the last 4.
    m_dDecalageHeures = m_rectEntete.dGetHauteur() -
                        pclProxy->dMesureTexte(sHeure.pszGetTexte(), -1, m_pclCorps->nGetPolice(4), dLargeurJour);
  }
  // A capital and a letter with a descender give the full height of a line, and the large width
  // keeps them on one line. Week numbers are raised by this height.
  m_dHauteurTitre = pclProxy->dMesureTexte(u"Wy", -1, m_pclCorps->nGetPolice(1), 1000.0);
  return TRUE;
}

// A planning with a column number takes its header's top and bottom from the template block's
// first field of the same column; its left and right stay the block's.
void ConstructionBlocEntetePlanning::__PrendHauteurChampColonne() {
  const int32_t nColonne = m_pclCorps->pclGetChamp()->nGetNumeroColonne();
  // Without a positive column number, or when no field of the template block has it, the header
  // keeps the block's own height.
  if (nColonne <= 0) return;
  for (int i = 0; i < m_pclModele->nGetNbChamps(); ++i) {
    CChampExe* pcl = m_pclModele->pclGetChamp(i);
    if (pcl == nullptr || pcl->nGetNumeroColonne() != nColonne) continue;
    m_rectEntete.dHaut = pcl->rectGet().dHaut;
    m_rectEntete.dBas = pcl->rectGet().dBas;
    return;
  }
}

BOOL ConstructionBlocEntetePlanning::bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) {
  if (!bModeleVisible()) return FALSE;
  // The header takes its widths from the body's scale, so the scale must already match this month
  // here, whichever of the two is laid first. An unchanged day count returns at once.
  if (PLANNING_nModePeriode(m_pclCorps->pclGetModele()) == PLANNING_MODE_MOIS &&
      !m_pclCorps->bCalculeEchelle(DATE_nJoursDansMois(pstParam->clDebut.m_stDate.nMois, pstParam->clDebut.m_stDate.nAnnee),
                                   FALSE))
    return FALSE;
  // A block handed in by the caller is drawn into as it is; only a missing one is created, with
  // the header's area.
  if (*ppclBloc == nullptr) {
    CRectBloc r = m_rectEntete;
    AjouteZone(ppclBloc, &r);
  }
  IPrnElement* pclBloc = *ppclBloc;
  // Must stay a named variable: it restores the area when it goes out of scope, and a temporary
  // would do so before anything is drawn.
  const CSauveZoneEntete clGarde(m_rectEntete);
  if (bEnteteLignes()) __AjouteTitrePeriode(pclBloc, pstParam);
  __AjouteTitresJours(pclBloc, pstParam);
  __AjouteCellulesPas(pclBloc, pstParam);
  __AjouteLibellesHeures(pclBloc);
  __AjouteCadreHeures(pclBloc);
  return TRUE;
}

void ConstructionBlocEntetePlanning::__AjouteTitrePeriode(IPrnElement* pclBloc, STParamConstructionAgenda* pstParam) {
  CXYStringW s;
  m_pclCorps->pclGetInfoData()->FormateDate(pstParam->clDebut, pstParam->clFin, &s);
  if (s.bEstVide()) return;
  CRectBloc r = m_rectEntete;
  // Starts after the resource names, so the title stands over the time axis only.
  r.dGauche += m_pclCorps->dGetLargeurEntete();
  Ajoute(pclBloc, AGENDA_pclCreeLibelle(*this, pclBloc, r, pszTexte(s), m_pclCorps->nGetPolice(5), 1, 4));
}

void ConstructionBlocEntetePlanning::__AjouteTitresJours(IPrnElement* pclBloc, STParamConstructionAgenda* pstParam) {
  if (!m_pclMasqueTitre1) return;
  CConstructeurChampPRN_PlanningRessourceLigne& c = *m_pclCorps;
  const double gl = c.GetRectGrille().dGauche, gr = c.GetRectGrille().dDroite;
  const double dLargeurJour = c.dGetLargeurPas() * c.dGetPasParJour();
  IProxyPoliceTexte* pclProxy = pclGetProxyPolice();
  CDateHeure d = pstParam->clDebut;
  // The font number only rises along the loop, to the greatest one a title has needed so far, and
  // serves as the least value for the next title.
  int nPolice = c.nGetPolice(1);
  std::vector<CPrnChamp*> tabTitres;
  int nMoisBande = -1;
  // Counts days through steps: with 100 steps at 20 a day, i runs from 0 to 4.
  for (int i = 0; c.dGetPasParJour() > 0 && i * c.dGetPasParJour() < c.nGetNbPas(); ++i) {
    CRectBloc r = m_rectEntete;
    r.dGauche = gl + c.dGetLargeurEntete() + i * dLargeurJour;
    r.dDroite = r.dGauche + dLargeurJour;
    // The margin of 0.1 absorbs rounding, which could otherwise drop the last day. The extra width
    // is added after this test, or the last title would fail it.
    if (r.dDroite > gr + 0.1) break;
    r.dDroite += 1.0;
    int nCadrageH = 1, nCadrageV = 6;
    // Without hours the title takes the foot of the header. With hours it goes from the top to 1.0
    // above the hours row: a top at 10 and an offset of 11 give a bottom at 20.
    if (!m_bHeures) {
      r.dHaut = m_rectEntete.dBas - m_dDecalageHeures - 1.0;
      nCadrageH = 2;
    } else {
      r.dBas = m_rectEntete.dHaut + m_dDecalageHeures - 1.0;
    }
    CTString sTexte;
    BOOL bVariable = 0;
    if (!m_pclMasqueTitre2) {
      Formate(m_pclMasqueTitre1.get(), d, sTexte);
    } else {
      Formate(m_pclMasqueTitre2.get(), d, sTexte);
      if (m_pclMasqueTitre3) {
        CTString s3;
        Formate(m_pclMasqueTitre3.get(), d, s3);
        CTString sUn = sTexte;
        sTexte.Vide();
        sTexte.Ajoute3(sUn.pszGetTexte(), u"\r\n", s3.pszGetTexte());
      }
      // Keeps the lower two thirds for the day: a title from 10 to 40 now starts at 20, leaving 10
      // to 20 for the month band.
      r.dHaut = r.dBas - 2 * (r.dBas - r.dHaut) / 3;
      nCadrageV = 5;
      nCadrageH = 2;
      bVariable = 1;
    }
    CPrnChamp* pcl = AGENDA_pclCreeLibelle(*this, pclBloc, r, sTexte.pszGetTexte(), nPolice, nCadrageH, nCadrageV);
    pcl->SetHauteurVariable(bVariable);
    pcl->SetCleTri(CLE_TITRE);
    nPolice = std::max(nPolice, c.nGetPoliceAjustee(1, r, sTexte.pszGetTexte()));
    pcl->SetPolice(nPolice);
    // A title still too high in the adjusted font is left out. It never joins the block or the
    // list, so it is released here.
    if (pclProxy->dMesureTexte(sTexte.pszGetTexte(), -1, nPolice, r.dGetLargeur()) < r.dGetHauteur()) {
      tabTitres.push_back(pcl);
      Ajoute(pclBloc, pcl);
    } else {
      pcl->Release();
    }
    // The month starts at -1, which no date has, so the first day shown gets a band even in the
    // middle of a month.
    if (m_pclMasqueTitre2 && d.m_stDate.nMois != nMoisBande) {
      nMoisBande = d.m_stDate.nMois;
      __AjouteBandeMois(pclBloc, d, r);
    }
    if (DATE_nJourSemaine(&d.m_stDate) == 1) __AjouteSemaine(pclBloc, d, r);
    DATE_bAjouteJours(&d.m_stDate, 1);
  }
  // Titles added early may have a lower font number than later ones needed; this second pass gives
  // the whole row the same font.
  for (CPrnChamp* pcl : tabTitres) pcl->SetPolice(nPolice);
}

void ConstructionBlocEntetePlanning::__AjouteBandeMois(IPrnElement* pclBloc, const CDateHeure& d, const CRectBloc& rTitre) {
  CConstructeurChampPRN_PlanningRessourceLigne& c = *m_pclCorps;
  CRectBloc r;
  r.dGauche = rTitre.dGauche;
  // The month's full day count sets the width, 31 days of 6 making 186, and the grid's right edge
  // limits it.
  r.dDroite = std::min(r.dGauche + DATE_nJoursDansMois(d.m_stDate.nMois, d.m_stDate.nAnnee) * c.dGetLargeurPas() *
                                       c.dGetPasParJour(),
                       c.GetRectGrille().dDroite);
  r.dHaut = m_rectEntete.dHaut;
  // One third of the height down to the title's bottom: with a header top at 10 and a title bottom
  // at 40, the band ends at 20, where the day titles start.
  r.dBas = m_rectEntete.dHaut + (rTitre.dBas - m_rectEntete.dHaut) / 3;
  CTString sTexte;
  Formate(m_pclMasqueTitre1.get(), d, sTexte);
  CPrnChamp* pcl =
      AGENDA_pclCreeLibelle(*this, pclBloc, r, sTexte.pszGetTexte(), c.nGetPoliceAjustee(1, r, sTexte.pszGetTexte()), 1, 5);
  pcl->SetCleTri(CLE_TITRE);
  AGENDA_TraceBordures(pcl, 0xF, c.pclGetStyle()->nGetCouleur(0, nullptr), 0.001);
  // Thickens the left side only, to mark where a month begins; it comes after the borders are
  // traced, as that call sets all four sides to 0.001.
  if (IStyleCadrePRN* pclStyle = pcl->pGetStyleCadre2()) {
    if (STTraitCadre* pst = pclStyle->pGetTrait9(IStyleCadrePRN::COTE_GAUCHE)) pst->dEpaisseur = 0.2;
  }
  Ajoute(pclBloc, pcl);
}

// A Monday's week number, over its title; it spans the week (as far as the grid goes).
void ConstructionBlocEntetePlanning::__AjouteSemaine(IPrnElement* pclBloc, const CDateHeure& d, const CRectBloc& rTitre) {
  CConstructeurChampPRN_PlanningRessourceLigne& c = *m_pclCorps;
  IInfoDataAgenda* pclData = c.pclGetInfoData();
  // A zero in this parameter turns the week numbers off.
  if (pclData == nullptr || pclData->nGetParametre17() == 0) return;
  CXYStringW s;
  c.FormateSemaine(d, &s);
  if (s.bEstVide()) return;
  CRectBloc r = rTitre;
  // Moves the day title's rectangle up by one line without changing its height.
  r.dHaut -= m_dHauteurTitre;
  r.dBas -= m_dHauteurTitre;
  r.dDroite = std::min(r.dGauche + 7 * c.dGetLargeurPas() * c.dGetPasParJour(), c.GetRectGrille().dDroite);
  CPrnChamp* pcl = AGENDA_pclCreeLibelle(*this, pclBloc, r, pszTexte(s), c.nGetPolice(6), 1, 6);
  pcl->SetHauteurVariable(0);
  Ajoute(pclBloc, pcl);
}

void ConstructionBlocEntetePlanning::__AjouteCellulesPas(IPrnElement* pclBloc, STParamConstructionAgenda* pstParam) {
  // Daily steps with a single-part mask need neither cells nor separators in the header.
  if (!m_bHeures && !m_pclMasqueTitre2) return;
  CConstructeurChampPRN_PlanningRessourceLigne& c = *m_pclCorps;
  CRectBloc r = m_rectEntete;
  // The left edge is the grid's, names included, because the body's routine adds the width of the
  // names itself; adding it here would shift the columns twice.
  r.dGauche = c.GetRectGrille().dGauche;
  // Cells start under the month band, a third of the way down, or at the hours row when there is
  // no band.
  r.dHaut += m_pclMasqueTitre2 ? m_rectEntete.dGetHauteur() / 3 : m_dDecalageHeures;
  // Drawn by the body's own routine, so the header's columns fall exactly over those of the rows.
  // Without hours it adds only the day separators.
  c.AjouteCellulesPas(pclBloc, r, pstParam, m_bHeures, FALSE);
  if (!m_pclMasqueTitre2) return;
  CPrnChamp* pcl = pclCreeCadre(pclBloc);
  CRectBloc rCadre = m_rectEntete;
  rCadre.dGauche = c.GetRectGrille().dGauche + c.dGetLargeurEntete();
  rCadre.dDroite = c.GetRectGrille().dDroite;
  pcl->SetRect(&rCadre);
  pcl->EffaceFond(1);
  AGENDA_TraceBordures(pcl, 0xF, c.pclGetStyle()->nGetCouleur(0, nullptr), 0.001);
  Ajoute(pclBloc, pcl);
}

void ConstructionBlocEntetePlanning::__AjouteLibellesHeures(IPrnElement* pclBloc) {
  if (!m_pclMasqueHeure || !m_bHeures) return;
  CConstructeurChampPRN_PlanningRessourceLigne& c = *m_pclCorps;
  STInstantHote stPremiere{};
  c.pclGetModele()->GetPremiereHeure(&stPremiere);
  const CDateHeure clPremiere = AGENDA_clDepuisHote(stPremiere);
  // Labels go to the steps whose minutes match the first hour's: from 8:30 in steps of 15 minutes,
  // 8:30, 9:30 and 10:30 are candidates.
  const uint32_t nMinuteReference = clPremiere.m_stDate.nMillisecondes % 3600000 / 60000;
  const int nPolice = c.nGetPolice(4);
  IProxyPoliceTexte* pclProxy = pclGetProxyPolice();
  double x = c.GetRectGrille().dGauche + c.dGetLargeurEntete(), dDerniereDroite = 0.0;
  for (int j = 0; j < c.dGetNbJoursEchelle(); ++j) {
    CDateHeure t = clPremiere;
    for (int i = 0; i < c.dGetPasParJour(); ++i) {
      // A label must also start past the end of the previous one. With hours 4 apart and labels 7
      // wide, the one at 0 ends at 7, the one at 4 is skipped and the one at 8 is drawn.
      if (t.m_stDate.nMillisecondes % 3600000 / 60000 == nMinuteReference && x >= dDerniereDroite) {
        WCHAR szChiffres[7];
        PLANNING_ChiffresHeure(t, szChiffres);
        CTString sHeure;
        m_pclMasqueHeure->Formate(szChiffres, sHeure);
        CRectBloc r{m_rectEntete.dHaut + m_dDecalageHeures, m_rectEntete.dBas, x, x + c.dGetLargeurPas()};
        CPrnChamp* pcl = AGENDA_pclCreeLibelle(*this, pclBloc, r, sHeure.pszGetTexte(), nPolice, 1, 6);
        // the text stands within the label's side margins: a label as wide as its text only would
        // break it over two lines
        const double dTexte = pclProxy->dMesureElement(sHeure.pszGetTexte(), nPolice) + 2 * pcl->dGetMillieme1();
        r.dDroite = x + std::max(c.dGetLargeurPas(), dTexte);
        pcl->SetRect(&r);
        pcl->SetCleTri(CLE_HEURE);
        dDerniereDroite = r.dDroite;
        Ajoute(pclBloc, pcl);
      }
      // Time and position advance together on each step, labelled or not; the time returns to the
      // first hour each day while x runs on across the days.
      DATE_bAjouteMillisecondes(&t.m_stDate, static_cast<int64_t>(c.dGetMinutesPas()) * 60000);
      x += c.dGetLargeurPas();
    }
  }
}

void ConstructionBlocEntetePlanning::__AjouteCadreHeures(IPrnElement* pclBloc) {
  if (!m_bHeures) return;
  CConstructeurChampPRN_PlanningRessourceLigne& c = *m_pclCorps;
  CPrnChamp* pcl = pclCreeCadre(pclBloc);
  // Covers the hours row over the time axis, to the right of the names.
  const CRectBloc r{m_rectEntete.dHaut + m_dDecalageHeures, m_rectEntete.dBas, c.GetRectGrille().dGauche + c.dGetLargeurEntete(),
                    c.GetRectGrille().dDroite};
  pcl->SetRect(&r);
  // The frame lies over the cells and labels of the row, so it has no background that could hide
  // them.
  pcl->EffaceFond(1);
  AGENDA_TraceBordures(pcl, AGENDA_BORD_HAUT | AGENDA_BORD_GAUCHE | AGENDA_BORD_DROIT, c.pclGetStyle()->nGetCouleur(0, nullptr),
                  0.001);
  pcl->SetCleTri(CLE_TITRE);
  Ajoute(pclBloc, pcl);
}
