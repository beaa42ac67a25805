/*
 * Lays an agenda's days out as columns over a time scale. bConstruit turns the hours shown and the
 * field's size into the shared measures: height per minute, step height, column width and band
 * height. bContinue then reserves the piece's area, has the header laid, moves the grid to its
 * place and adds hour column, lines, labels, appointments and frame, all positioned from
 * m_rectGrille. Of the appointment overrides, CalculeRectRendezVous sets left and right and
 * CalculeZoneRendezVous sets top and bottom, and both treat the all-day band apart from the hours.
 */
#include "report/printing/agenda/CConstructeurChampPRN_AgendaJour.h"

#include <cmath>

#include "foundation/conversions/MATH.h"
#include "foundation/dates/DATE.h"
#include "foundation/masks/CMasqueDateHeure.h"
#include "foundation/strings/CTString.h"
#include "platform/vm/api/IAgendaHote.h"
#include "report/model/agenda/AGENDAInstant.h"
#include "report/model/agenda/CRendezVousAgenda.h"
#include "report/model/agenda/IInfoDataAgenda.h"
#include "report/model/agenda/IStyleAgendaEtat.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/model/fonts/IProxyPoliceTexte.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/printing/agenda/AGENDATraits.h"

namespace {

bool bCouleur(COLORREF n) { return !AGENDA_bCouleurTransparente(n); }
constexpr int BORD_HAUT = AGENDA_BORD_HAUT, BORD_BAS = AGENDA_BORD_BAS, BORD_GAUCHE = AGENDA_BORD_GAUCHE, BORD_DROIT = AGENDA_BORD_DROIT;

// The time of day on 1970-01-01.
CDateHeure clHeure(const STInstantHote& st) {
  CDateHeure cl = AGENDA_clDepuisHote(st);
  // The time is saved and put back around nSetTexte, whose text carries a date alone. With one
  // common date, two results differ by their hours only.
  const uint32_t n = cl.m_stDate.nMillisecondes;
  cl.nSetTexte(u"19700101");
  cl.m_stDate.nMillisecondes = n;
  return cl;
}

}  // namespace

CConstructeurChampPRN_AgendaJour::CConstructeurChampPRN_AgendaJour(CChampAgendaEtat* pclChamp)
    : CConstructeurChampPRN_PlanningBase(pclChamp) {}

// Defined here, where CMasqueDateHeure is complete: the class's header only forward-declares it,
// and the unique_ptr member needs the full type to delete it.
CConstructeurChampPRN_AgendaJour::~CConstructeurChampPRN_AgendaJour() = default;

int CConstructeurChampPRN_AgendaJour::nGetNbColonnes() {
  const int nVue = m_pclModele != nullptr ? m_pclModele->nGetVue() : -1;
  if (nVue == IModeleAgendaHote::VUE_JOUR) return 1;
  if (nVue == IModeleAgendaHote::VUE_SEMAINE) return static_cast<int>(m_dNbJours);
  return 0;
}

BOOL CConstructeurChampPRN_AgendaJour::bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) {
  if (!CConstructeurChampPRN_PlanningBase::bConstruit(pclProxyPolice, pclLangue)) return FALSE;
  m_pclMasqueHeure.reset(MASQUE_pclCreeMasqueHeure(m_pclStyle->pszGetMasqueHeure(nullptr), u"HHMMSS"));
  AGENDA_DonneLangue(m_pclMasqueHeure.get(), pclGetLangue());
  STInstantHote stPremiere{}, stDerniere{};
  m_pclModele->GetPremiereHeure(&stPremiere);
  m_pclModele->GetDerniereHeure(&stDerniere);
  const CDateHeure clPremiere = clHeure(stPremiere);
  CDateHeure clDerniere = clHeure(stDerniere);
  // 86399000 ms is 23:59:59. A last hour from there on is carried to the next day before the span
  // is measured, so the scale runs to the end of the day.
  if (clDerniere.m_stDate.nMillisecondes >= 86399000) clDerniere.bFinJourneeVersLendemain();
  int64_t nEtendue = 0;
  if (DATE_nEcartMillisecondes(&clDerniere.m_stDate, &clPremiere.m_stDate, &nEtendue) != 0) return FALSE;
  m_dHauteurBande = bBandeJourEntier() ? m_pclInfoData->nGetParametre21() / 1000.0 : 0.0;
  const double dDisponible = m_rectChamp.dGetHauteur() - m_dHauteurBande;
  // equal first and last hours leave no scale: nothing is laid rather than dividing by zero
  m_dMmParMinute = nEtendue > 0 ? dDisponible / (static_cast<double>(nEtendue) / 60000.0) : 0.0;
  // The hour column's width comes from nGetMode(), in thousandths like the band's height above.
  m_dLargeurHeures = m_pclInfoData->nGetMode() / 1000.0;
  const CDuree clPas = GetDureePas();
  // From 08:00 to 18:00 there are 600 minutes; over 240 mm that is 0.4 mm a minute, so a 30-minute
  // step is 12 mm high and 20 steps fit.
  m_dHauteurPas = m_dMmParMinute * static_cast<double>(clPas.m_nMillisecondes) / 60000.0;
  m_dMinutesPas = static_cast<double>(clPas.m_nMillisecondes) / 60000.0;
  // Rounded because the count is later truncated for the lines and rounded up for the labels: a
  // quotient a hair under 20 would lose a line, one a hair over would gain a label.
  m_dNbPas = m_dHauteurPas > 0 ? MATH_dArrondi(4, dDisponible / m_dHauteurPas) : 0.0;
  // the field's block as the report drew it claims the area when there is no template block
  m_rectZoneBloc = m_rectOrigine;
  m_dHauteurModele = 0;
  if (CBlocExe* pclModele = m_pclChamp->pclGetBlocAgenda()) {
    const STRectElement& b = pclModele->rectGet();
    m_dHauteurModele = b.dBas - b.dHaut;
    // The area holds the header above the field: a template 25 high and a field 240 high reserve 0
    // to 265.
    m_rectZoneBloc = CRectBloc{0, m_dHauteurModele + m_rectChamp.dGetHauteur(), m_rectOrigine.dGauche, m_rectOrigine.dDroite};
  }
  const int nColonnes = nGetNbColonnes();
  // The days share what the hour column leaves: 190 wide, less 15 for the hours, gives 25 to each
  // of 7 days.
  m_dLargeurJour = nColonnes > 0 ? (m_rectChamp.dGetLargeur() - m_dLargeurHeures) / nColonnes : 0.0;
  return TRUE;
}

BOOL CConstructeurChampPRN_AgendaJour::bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) {
  // Taken afresh for each piece, because DecaleGrille below changes m_rectGrille; otherwise one
  // piece's shift would carry into the next.
  m_rectGrille = m_rectChamp;
  const CRectBloc rectOrigine = m_rectOrigine;
  // the build's area stays as it is: the piece works on a copy
  CRectBloc rectZone = pstParam->bTraite ? m_rectGrille : m_rectZoneBloc;
  AjouteZone(ppclBloc, &rectZone);
  // the header is laid while the grid is still the field's rectangle
  PoseEntete(pstParam, ppclBloc, m_rectGrille, m_dHauteurModele);
  DecaleGrille(m_rectGrille, rectOrigine);
  // From here on everything reads the moved grid, so none of these steps can go before
  // DecaleGrille.
  __AjouteColonneHeures(*ppclBloc);
  __AjouteGrille(*ppclBloc);
  __AjouteLibellesHeures(*ppclBloc);
  PlaceRendezVous(*ppclBloc, pstParam);
  AjouteCadreGrille(*ppclBloc, m_rectGrille);
  return TRUE;
}

void CConstructeurChampPRN_AgendaJour::__AjouteColonneHeures(IPrnElement* pclBloc) {
  const COLORREF c1 = m_pclStyle->nGetCouleur(1, nullptr), c0 = m_pclStyle->nGetCouleur(0, nullptr);
  // Either colour is enough for the box; without colour 1 it has no background.
  if (!bCouleur(c1) && !bCouleur(c0)) return;
  CPrnChamp* pcl = pclCreeCadre(pclBloc);
  // the box ends at the grid's bottom (it would run past it by the band's height)
  const CRectBloc r{m_rectGrille.dHaut + m_dHauteurBande, m_rectGrille.dBas, m_rectGrille.dGauche,
                    m_rectGrille.dGauche + m_dLargeurHeures};
  pcl->SetRect(&r);
  if (bCouleur(c1)) pcl->SetCouleurFond(c1);
  else pcl->EffaceFond(1);
  Ajoute(pclBloc, pcl);
}

void CConstructeurChampPRN_AgendaJour::__AjouteGrille(IPrnElement* pclBloc) {
  const COLORREF c0 = m_pclStyle->nGetCouleur(0, nullptr);
  if (!bCouleur(c0)) return;
  auto boite = [&](const CRectBloc& r, int nBords) {
    CPrnChamp* pcl = pclCreeCadre(pclBloc);
    pcl->EffaceFond(1);
    AGENDA_TraceBordures(pcl, nBords, c0, 0.001);
    pcl->SetRect(&r);
    Ajoute(pclBloc, pcl);
  };
  const CRectBloc& g = m_rectGrille;
  if (m_dHauteurBande > 0)
    boite(CRectBloc{g.dHaut, g.dHaut + m_dHauteurBande, g.dGauche + m_dLargeurHeures, g.dDroite}, BORD_HAUT | BORD_DROIT);
  // The count is truncated, so an incomplete last step gets no line: 20.5 steps draw 20. The lines
  // also cross the hour column.
  for (int i = 0; i < static_cast<int>(m_dNbPas); ++i) {
    const double y = g.dHaut + m_dHauteurBande + i * m_dHauteurPas;
    boite(CRectBloc{y, y + m_dHauteurPas, g.dGauche, g.dDroite}, BORD_BAS);
  }
  // Each day draws its left side only, from the grid's top, so the line crosses the all-day band
  // too. The first one parts the hours from the days.
  for (int i = 0; i < nGetNbColonnes(); ++i) {
    const double x = g.dGauche + m_dLargeurHeures + i * m_dLargeurJour;
    boite(CRectBloc{g.dHaut, g.dBas, x, x + m_dLargeurJour}, BORD_GAUCHE);
  }
}

void CConstructeurChampPRN_AgendaJour::__AjouteLibellesHeures(IPrnElement* pclBloc) {
  if (!m_pclMasqueHeure || m_dHauteurPas <= 0) return;
  STInstantHote stPremiere{};
  m_pclModele->GetPremiereHeure(&stPremiere);
  CDateHeure t = AGENDA_clDepuisHote(stPremiere);
  // Labels go only to steps on the same minute of the hour as the first one. A scale from 08:30
  // (30600000 ms) gives 30, so 15-minute steps are labelled at 08:30, 09:30 and so on.
  const uint32_t nMinuteReference = t.m_stDate.nMillisecondes % 3600000 / 60000;
  CTString sEchantillon;
  // A sample time, 11:22:33 in the mask's storage format, stands for all labels: if it is too wide
  // for the hour column or too high for a step plus 1, no label is laid at all.
  m_pclMasqueHeure->Formate(u"112233", sEchantillon);
  const int nPolice = nGetPolice(4);
  IProxyPoliceTexte* pclProxy = pclGetProxyPolice();
  if (pclProxy->dMesureElement(sEchantillon.pszGetTexte(), nPolice) > m_dLargeurHeures ||
      pclProxy->dMesureTexte(sEchantillon.pszGetTexte(), -1, nPolice, 1000.0) > m_dHauteurPas + 1.0)
    return;
  double y = m_rectGrille.dHaut + m_dHauteurBande, dDernierBas = 0.0;
  // Rounded up, unlike the lines: an incomplete last step can still have its label.
  const int nFois = static_cast<int>(std::ceil(m_dNbPas));
  for (int i = 0; i < nFois; ++i) {
    if (t.m_stDate.nMillisecondes % 3600000 / 60000 == nMinuteReference && y >= dDernierBas) {
      CPrnChamp* pcl = pclCreeChamp(pclBloc, FALSE);
      pcl->SetType(TYPE_LIBELLE);
      pcl->EffaceFond(1);
      pcl->SetCadrageVertical(4);
      pcl->SetCadrageHorizontal(3);
      pcl->SetCleTri(1);
      CTString sHeure;
      const CXYStringW& sTexte = t.GetTexte();
      // The text starts with the eight characters of the date, and the mask expects HHMMSS, so the
      // date is skipped. A null buffer is shown as midnight.
      m_pclMasqueHeure->Formate(sTexte.pGetBuffer() != nullptr ? sTexte.pGetBuffer() + 8 : u"000000", sHeure);
      pcl->SetTexte(sHeure.pszGetTexte());
      pcl->SetPolice(nPolice);
      const CRectBloc r{y + 0.5, y + 0.5 + m_dHauteurPas + 1.0, m_rectGrille.dGauche,
                        m_rectGrille.dGauche + m_dLargeurHeures - 1.0};
      pcl->SetRect(&r);
      // The label ends 1.5 below the start of the next step, so the step right after a labelled
      // one fails the test on y and gets none.
      dDernierBas = r.dBas;
      Ajoute(pclBloc, pcl);
    }
    // Time and height advance together on each turn, labelled or not, or the labels would drift
    // from their rows.
    DATE_bAjouteMillisecondes(&t.m_stDate, static_cast<int64_t>(m_dMinutesPas) * 60000);
    y += m_dHauteurPas;
  }
}

double CConstructeurChampPRN_AgendaJour::dGetPositionHeure(const CDateHeure& clDate) {
  STInstantHote stPremiere{};
  m_pclModele->GetPremiereHeure(&stPremiere);
  CDateHeure clOrigine = clDate;
  // The origin is the first hour on the appointment's own date, so only the time of day counts.
  // With 08:00 first and 0.4 mm a minute, 09:30 lies 36 mm below the band; an earlier time gives a
  // negative distance.
  clOrigine.m_stDate.nMillisecondes = AGENDA_clDepuisHote(stPremiere).m_stDate.nMillisecondes;
  clOrigine.m_nNanosecondes = 0;
  int64_t n = 0;
  DATE_nEcartMillisecondes(&clDate.m_stDate, &clOrigine.m_stDate, &n);
  return m_rectGrille.dHaut + (static_cast<double>(n) / 60000.0) * m_dMmParMinute + m_dHauteurBande;
}

void CConstructeurChampPRN_AgendaJour::CalculeRectRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect,
                                                             STParamConstructionAgenda* pstParam) {
  CDateHeure clDebut, clFin;
  BornesVisibles(pcl, pstParam, &clDebut, &clFin);
  CDateHeure d, f;
  nInfoControle(&d, &f);
  // Both dates are cut to midnight so that the loop counts days. With its time left in, 10:00 on
  // the first day would already compare as later and land in the second column.
  d.SetMinuit();
  clDebut.SetMinuit();
  const int nColonnes = nGetNbColonnes();
  int i = 0;
  while (d.nCompare(clDebut) < 0) {
    // the last column is the last one: an appointment after it gets no extent
    if (i + 1 >= nColonnes) return;
    ++i;
    DATE_bAjouteJours(&d.m_stDate, 1);
  }
  // Reached without columns when the loop did not run; the rectangle stays as it came.
  if (nColonnes == 0) return;
  const double x = m_rectGrille.dGauche + m_dLargeurHeures + i * m_dLargeurJour;
  if (!(bBandeJourEntier() && pcl->m_bJourneeEntiere)) {
    pRect->dGauche = x;
    pRect->dDroite = x + m_dLargeurJour;
    if (pcl->m_nNbSuperposes > 0) {
      // m_nNbSuperposes is the last rank, hence the + 1. With 2 in a column 30 wide there are
      // three parts of 10, and rank 1 takes 10 to 20 from the column's left.
      const double dPart = m_dLargeurJour / (pcl->m_nNbSuperposes + 1);
      pRect->dGauche = pcl->m_nRang * dPart + x;
      pRect->dDroite = pRect->dGauche + dPart;
    }
    return;
  }
  int nJours = 0;
  // An all-day appointment spans its days in the band: first to third day is a difference of 2, so
  // three columns.
  DATE_bEcartJours(&clFin.m_stDate, &clDebut.m_stDate, &nJours);
  pRect->dGauche = x;
  pRect->dDroite = x + (nJours + 1) * m_dLargeurJour;
}

void CConstructeurChampPRN_AgendaJour::CalculeZoneRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect,
                                                             STParamConstructionAgenda* pstParam) {
  CDateHeure clDebut, clFin;
  BornesVisibles(pcl, pstParam, &clDebut, &clFin);
  if (!(bBandeJourEntier() && pcl->m_bJourneeEntiere)) {
    pRect->dHaut = dGetPositionHeure(clDebut);
    pRect->dBas = dGetPositionHeure(clFin);
    return;
  }
  pRect->dHaut = m_rectGrille.dHaut;
  pRect->dBas = m_rectGrille.dHaut + m_dHauteurBande;
  // In the band, overlaps share the height, not the width: a band 12 high with a last rank of 1
  // gives two rows of 6.
  if (pcl->m_nNbSuperposes > 0) {
    const double dPart = m_dHauteurBande / (pcl->m_nNbSuperposes + 1);
    pRect->dHaut = pcl->m_nRang * dPart + m_rectGrille.dHaut;
    pRect->dBas = pRect->dHaut + dPart;
  }
}

void CConstructeurChampPRN_AgendaJour::RetraitRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect) {
  // dGetPas() is the width of a whole day column, not of an overlap's share.
  RetraitDansColonne(pcl, pRect, dGetPas());
}
