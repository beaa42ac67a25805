/*
 * Lays a planning whose columns are resources and whose rows are days, each day holding a title,
 * an optional all-day band and a time scale, or a single plain row in month mode. bConstruit fixes
 * what all pieces share: column width, masks, minutes in a day and text heights. bContinue then
 * derives the piece's heights, lays the header, moves the grid and draws columns, appointments,
 * steps, day titles and frame. The hooks that place appointments read the members set by
 * bContinue, so they give right positions only while a piece is being laid.
 */
#include "report/printing/agenda/CConstructeurChampPRN_PlanningRessourceColonne.h"

#include <algorithm>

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
#include "report/printing/agenda/AGENDAPlanning.h"
#include "report/printing/agenda/AGENDATraits.h"

namespace {

// The values match CLE_GRILLE and CLE_BAS_CORPS of the base, below the keys of an appointment's
// body, band, text and frame, although the cells and titles are added after the appointments.
constexpr int CLE_CELLULE = 2, CLE_TITRE = 3;

const WCHAR* pszTexte(const CXYStringW& s) { return s.pGetBuffer() != nullptr ? s.pGetBuffer() : u""; }

}  // namespace

CConstructeurChampPRN_PlanningRessourceColonne::CConstructeurChampPRN_PlanningRessourceColonne(CChampAgendaEtat* pclChamp)
    : CConstructeurChampPRN_PlanningBase(pclChamp) {}

CConstructeurChampPRN_PlanningRessourceColonne::~CConstructeurChampPRN_PlanningRessourceColonne() = default;

// Month mode changes the whole geometry: a day is one row labelled at its left, with no hour
// steps.
bool CConstructeurChampPRN_PlanningRessourceColonne::__bMois() {
  return PLANNING_nModePeriode(m_pclModele) == PLANNING_MODE_MOIS;
}

BOOL CConstructeurChampPRN_PlanningRessourceColonne::bOrientationColonnes() { return bBandeJourEntier(); }

BOOL CConstructeurChampPRN_PlanningRessourceColonne::bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) {
  if (!CConstructeurChampPRN_PlanningBase::bConstruit(pclProxyPolice, pclLangue)) return FALSE;
  // no resource shown leaves the columns without a width: nothing is laid
  const int n = m_pclInfoData->nGetNbAffiche();
  // A field 190 wide with a header of 20 and 5 resources gives columns of 34. The divisor is the
  // display count, so a piece with fewer resources keeps the same width and is simply narrower.
  m_dLargeurColonne = n > 0 ? (m_rectChamp.dDroite - m_rectChamp.dGauche - m_dLargeurEntete) / n : 0.0;
  m_pclMasqueJour.reset(MASQUE_pclCreeMasqueDate(m_pclStyle->pszGetMasqueTitreJour(1, nullptr), u"AAAAMMJJ"));
  m_pclMasqueHeure.reset(MASQUE_pclCreeMasqueHeure(m_pclStyle->pszGetMasqueHeure(nullptr), u"HHMM"));
  AGENDA_DonneLangue(m_pclMasqueJour.get(), pclLangue);
  AGENDA_DonneLangue(m_pclMasqueHeure.get(), pclLangue);
  CDateHeure s, e;
  // The date given here is arbitrary: just the gap between the day's first and last hours is kept,
  // in minutes.
  PLANNING_Heures(m_pclModele, CDateHeure(u"19700101"), &s, &e);
  int64_t ms = 0;
  if (DATE_nEcartMillisecondes(&e.m_stDate, &s.m_stDate, &ms) != 0) return FALSE;
  m_dMinutesJour = static_cast<double>(ms) / 60000.0;
  m_rectPremiereZone = m_rectOrigine;
  m_dHauteurModele = 0;
  if (CBlocExe* pclModele = m_pclChamp->pclGetBlocAgenda()) {
    const STRectElement& b = pclModele->rectGet();
    m_dHauteurModele = b.dBas - b.dHaut;
    // The first piece's area starts at 0 and is high enough for the template block with the field
    // below it, at the origin's left and right.
    m_rectPremiereZone = CRectBloc{0, m_dHauteurModele + m_rectChamp.dGetHauteur(), m_rectOrigine.dGauche, m_rectOrigine.dDroite};
  }
  IProxyPoliceTexte* pclProxy = pclGetProxyPolice();
  m_dHauteurTitre = pclProxy->dMesureTexte(u"Wy", -1, nGetPolice(1), 1000.0) + 2.0;
  m_dHauteurLibelleHeure = pclProxy->dMesureTexte(u"Wy", -1, nGetPolice(4), 1000.0);
  return TRUE;
}

// Counts the resources the piece really has, from m_nPremiere on: with 5 displayed and only two
// names left, it gives 2. A negative m_nPremiere gives 0, so bContinue has to set it first.
int CConstructeurChampPRN_PlanningRessourceColonne::__nNbRessources() {
  const int n = m_pclInfoData->nGetNbAffiche();
  int k = 0;
  while (m_nPremiere >= 0 && k < n && PLANNING_pszRessource(m_pclModele, m_nPremiere + k) != nullptr) ++k;
  return k;
}

BOOL CConstructeurChampPRN_PlanningRessourceColonne::bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) {
  m_rectGrille = m_rectChamp;
  const CRectBloc rectOrigine = m_rectOrigine;
  // A parameter of 4000 gives a band 4 high; without a band the height is 0 and drops out of the
  // sums below.
  m_dHauteurBande = bBandeJourEntier() ? m_pclInfoData->nGetParametre21() / 1000.0 : 0.0;
  double dUtile;
  if (__bMois()) {
    m_nNbJoursPiece = DATE_nJoursDansMois(pstParam->clDebut.m_stDate.nMois, pstParam->clDebut.m_stDate.nAnnee);
    m_dHauteurJour = m_nNbJoursPiece > 0 ? m_rectGrille.dGetHauteur() / m_nNbJoursPiece : 0.0;
    m_dHauteurTitrePiece = m_dHauteurJour;
    dUtile = 0;
  } else {
    m_nNbJoursPiece = static_cast<int>(m_dNbJours);
    m_dHauteurJour = m_nNbJoursPiece > 0 ? m_rectGrille.dGetHauteur() / m_nNbJoursPiece : 0.0;
    m_dHauteurTitrePiece = m_dHauteurTitre;
    // In a field 250 high showing 5 days, a day takes 50; a title of 6 and a band of 4 leave 40
    // for the hours. Over 600 minutes that is 0.0667 per minute, so a 30-minute step is 2 high.
    dUtile = m_dHauteurJour - m_dHauteurTitre;
  }
  dUtile -= m_dHauteurBande;
  // a day whose first and last hours coincide has no time scale
  m_dMmParMinute = m_dMinutesJour > 0 ? dUtile / m_dMinutesJour : 0.0;
  m_dHauteurPas = m_dMmParMinute * (static_cast<double>(GetDureePas().m_nMillisecondes) / 60000.0);
  // a piece without its header takes the field's rectangle as its area
  CRectBloc rectZone = pstParam->bTraite ? m_rectGrille : m_rectPremiereZone;
  AjouteZone(ppclBloc, &rectZone);
  // the titles are laid while the grid is still the field's rectangle
  PoseEntete(pstParam, ppclBloc, m_rectGrille, m_dHauteurModele);
  DecaleGrille(m_rectGrille, rectOrigine);
  m_nPremiere = pstParam->bAvecRessource ? PLANNING_nIndiceRessource(m_pclModele, pszTexte(pstParam->sRessource)) : -1;
  const int k = __nNbRessources();
  // Without a resource the piece still has its area and header, and the build goes on.
  if (k == 0) return TRUE;
  IPrnElement* pclBloc = *ppclBloc;
  __AjouteColonnesRessources(pclBloc, pstParam);
  // The counter is a member because CalculeRectRendezVous reads it, during PlaceRendezVous, to
  // find the column being filled. Each turn works on its own copy of the parameters, so the
  // caller's resource is not changed.
  for (m_nColonne = 0; m_nColonne < k; ++m_nColonne) {
    STParamConstructionAgenda st = *pstParam;
    st.bAvecRessource = TRUE;
    st.sRessource = PLANNING_pszRessource(m_pclModele, m_nPremiere + m_nColonne);
    st.nIndiceRessource = m_nPremiere + m_nColonne;
    PlaceRendezVous(pclBloc, &st);
  }
  // The width covers the columns really laid, so the frame and the lines stop at the last
  // resource.
  const double W = m_dLargeurEntete + k * m_dLargeurColonne;
  __AjouteCellulesPas(pclBloc, W);
  __AjouteTitresJours(pclBloc, pstParam->clDebut, pstParam->clFin, W);
  CRectBloc rCadre = m_rectGrille;
  rCadre.dDroite = rCadre.dGauche + W;
  AjouteCadreGrille(pclBloc, rCadre);
  return TRUE;
}

void CConstructeurChampPRN_PlanningRessourceColonne::__AjouteColonnesRessources(IPrnElement* pclBloc,
                                                                               STParamConstructionAgenda* pstParam) {
  CDateHeure d = pstParam->clDebut;
  const int k = __nNbRessources();
  const COLORREF c0 = m_pclStyle->nGetCouleur(0, nullptr);
  const bool bCouleurWeekEnd = PLANNING_nModePeriode(m_pclModele) != IModeleAgendaHote::VUE_JOUR;
  for (int j = 0; j < m_nNbJoursPiece; ++j) {
    const bool bWeekEnd = bCouleurWeekEnd && PLANNING_bWeekEnd(d);
    for (int r = 0; r < k; ++r) {
      CPrnChamp* pcl = pclCreeCadre(pclBloc);
      CRectBloc rect;
      rect.dHaut = m_rectGrille.dHaut + j * m_dHauteurJour;
      rect.dBas = rect.dHaut + m_dHauteurJour;
      rect.dGauche = m_rectGrille.dGauche + m_dLargeurEntete + r * m_dLargeurColonne;
      rect.dDroite = rect.dGauche + m_dLargeurColonne;
      pcl->SetRect(&rect);
      // Left and bottom lines are enough: the neighbouring cells supply the others, and the frame
      // closes the grid's top and right.
      AGENDA_TraceBordures(pcl, AGENDA_BORD_GAUCHE | AGENDA_BORD_BAS, c0, 0.001);
      if (bWeekEnd) {
        pcl->SetCouleurFond(m_pclStyle->nGetCouleur(2, nullptr));
        pcl->EffaceFond(0);
      } else {
        pcl->EffaceFond(1);
      }
      Ajoute(pclBloc, pcl);
    }
    DATE_bAjouteJours(&d.m_stDate, 1);
  }
}

void CConstructeurChampPRN_PlanningRessourceColonne::__AjouteCellulesPas(IPrnElement* pclBloc, double W) {
  // A step height of 0 or less would make the division below meaningless.
  if (__bMois() || m_dHauteurPas <= 0) return;
  // rounded, so that a step that divides the day exactly keeps its last label
  const double n = MATH_dArrondi(6, (m_dHauteurJour - m_dHauteurTitrePiece - m_dHauteurBande) / m_dHauteurPas);
  const COLORREF c0 = m_pclStyle->nGetCouleur(0, nullptr);
  const int nPolice = nGetPolice(4);
  STInstantHote stPremiere{};
  m_pclModele->GetPremiereHeure(&stPremiere);
  const CDuree clPas = GetDureePas();
  for (int j = 0; j < m_nNbJoursPiece; ++j) {
    CRectBloc r{0, 0, m_rectGrille.dGauche, m_rectGrille.dGauche + W};
    r.dHaut = m_rectGrille.dHaut + j * m_dHauteurJour + m_dHauteurTitrePiece + m_dHauteurBande;
    r.dBas = r.dHaut + m_dHauteurPas;
    // The hour restarts at the control's first hour on each day.
    CDateHeure t = AGENDA_clDepuisHote(stPremiere);
    // The count can be fractional: 600 minutes in 45-minute steps give 13.333, hence 14 cells. The
    // last one runs past the day's end, but just its top line is drawn.
    for (int i = 0; i < n; ++i) {
      CPrnChamp* pcl = pclCreeCadre(pclBloc);
      pcl->SetRect(&r);
      pcl->EffaceFond(1);
      AGENDA_TraceBordures(pcl, AGENDA_BORD_HAUT, c0, 0.001);
      pcl->SetCleTri(CLE_CELLULE);
      Ajoute(pclBloc, pcl);
      // An incomplete last step gets no label, and a step lower than the label's text leaves all
      // labels out while the lines stay.
      if (m_dHauteurLibelleHeure <= m_dHauteurPas && i + 1 <= n) {
        CPrnChamp* pclLibelle = pclCreeChamp(pclBloc, FALSE);
        pclLibelle->SetType(TYPE_LIBELLE);
        const CRectBloc rLibelle{r.dHaut, r.dBas, m_rectGrille.dGauche, m_rectGrille.dGauche + m_dLargeurEntete};
        pclLibelle->SetRect(&rLibelle);
        pclLibelle->EffaceFond(1);
        pclLibelle->SetPolice(nPolice);
        CTString sHeure;
        m_pclMasqueHeure->Formate(pszTexte(t.GetHeureMinute()), sHeure);
        pclLibelle->SetTexte(sHeure.pszGetTexte());
        pclLibelle->SetCadrageHorizontal(2);
        pclLibelle->SetCadrageVertical(5);
        Ajoute(pclBloc, pclLibelle);
      }
      r.dHaut += m_dHauteurPas;
      r.dBas += m_dHauteurPas;
      t.bAjouteDuree(clPas);
    }
  }
}

void CConstructeurChampPRN_PlanningRessourceColonne::__AjouteTitresJours(IPrnElement* pclBloc, const CDateHeure& clDebut,
                                                                        const CDateHeure& clFin, double W) {
  CDateHeure t = clDebut;
  // With the end's hour on both sides, the test that ends the loop compares days. From the 1st at
  // 18:00 to the 3rd at 08:00, the 3rd would otherwise count as past the end and lose its title.
  t.SetHeureDe(clFin);
  const bool bMois = __bMois();
  const COLORREF c0 = m_pclStyle->nGetCouleur(0, nullptr);
  const int nPolice = nGetPolice(1);
  for (int i = 0; i < m_nNbJoursPiece; ++i) {
    CPrnChamp* pcl = pclCreeChamp(pclBloc, FALSE);
    pcl->SetType(TYPE_LIBELLE);
    CRectBloc r;
    r.dHaut = m_rectGrille.dHaut + i * m_dHauteurJour;
    r.dGauche = m_rectGrille.dGauche;
    if (bMois) {
      r.dBas = r.dHaut + m_dHauteurJour;
      r.dDroite = m_rectGrille.dGauche + m_dLargeurEntete;
      if (PLANNING_bWeekEnd(t)) {
        pcl->SetCouleurFond(m_pclStyle->nGetCouleur(2, nullptr));
        pcl->EffaceFond(0);
      } else {
        pcl->EffaceFond(1);
      }
      // The last day needs no bottom line, since the grid's frame passes there.
      AGENDA_TraceBordures(pcl, i + 1 < m_nNbJoursPiece ? AGENDA_BORD_BAS : 0, c0, 0.001);
    } else {
      // Outside month mode the title is a bar across the header and all the columns, at the top of
      // the day.
      r.dBas = r.dHaut + m_dHauteurTitrePiece;
      r.dDroite = m_rectGrille.dGauche + W;
      pcl->SetCleTri(CLE_TITRE);
      pcl->SetCouleurFond(m_pclStyle->nGetCouleur(3, nullptr));
      pcl->EffaceFond(0);
      AGENDA_TraceBordures(pcl, AGENDA_BORD_HAUT | AGENDA_BORD_GAUCHE | AGENDA_BORD_DROIT, c0, 0.001);
    }
    pcl->SetRect(&r);
    pcl->SetCadrageHorizontal(1);
    pcl->SetCadrageVertical(5);
    pcl->SetHauteurVariable(0);
    pcl->SetPolice(nPolice);
    CTString sTexte;
    m_pclMasqueJour->Formate(t.pszGetDate(), sTexte);
    pcl->SetTexte(sTexte.pszGetTexte());
    Ajoute(pclBloc, pcl);
    DATE_bAjouteJours(&t.m_stDate, 1);
    if (t.nCompare(clFin) > 0) break;
  }
}

// Turns an instant into a height on the page, from its day in the control's period and its gap
// within that day. With the heights above, day 2 and a gap of 90 minutes give 100 + 4 + 6 + 6, or
// 116 below the grid's top.
double CConstructeurChampPRN_PlanningRessourceColonne::dGetPositionHeure(const CDateHeure& t) {
  CDateHeure d, f;
  nInfoControle(&d, &f);
  int64_t ms = 0;
  const int nJour = PLANNING_nJourEtEcart(m_pclModele, d, t, &ms);
  double y = nJour * m_dHauteurJour + m_dHauteurBande;
  if (!__bMois()) y += m_dHauteurTitrePiece;
  return m_rectGrille.dHaut + y + m_dMmParMinute * static_cast<double>(ms) / 60000.0;
}

// Sets the left and right sides only; CalculeZoneRendezVous sets the top and bottom.
void CConstructeurChampPRN_PlanningRessourceColonne::CalculeRectRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect,
                                                                           STParamConstructionAgenda*) {
  // the appointment's column, as the resource columns lay it
  pRect->dGauche = m_rectGrille.dGauche + m_dLargeurEntete + m_nColonne * m_dLargeurColonne;
  pRect->dDroite = pRect->dGauche + m_dLargeurColonne;
  // An all-day appointment keeps the full column, because overlaps in the band are split by
  // height.
  if ((bBandeJourEntier() && pcl->m_bJourneeEntiere) || pcl->m_nNbSuperposes <= 0) return;
  // One overlap in a column of 34 gives two parts of 17, and the appointment at place 1 starts 17
  // further right.
  const double dPart = m_dLargeurColonne / (pcl->m_nNbSuperposes + 1);
  // This m_nColonne is the appointment's place among its overlaps, not the builder's resource
  // column of the same name.
  const int k = __bMois() ? pcl->m_nColonne : pcl->m_nRang;
  pRect->dGauche += k * dPart;
  pRect->dDroite = pRect->dGauche + dPart;
}

void CConstructeurChampPRN_PlanningRessourceColonne::CalculeZoneRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect,
                                                                           STParamConstructionAgenda* pstParam) {
  CDateHeure s, e;
  BornesVisibles(pcl, pstParam, &s, &e);
  pRect->dHaut = dGetPositionHeure(s);
  // In month mode an appointment fills its day's row whatever its hours.
  pRect->dBas = __bMois() ? pRect->dHaut + m_dHauteurJour : dGetPositionHeure(e);
  if (!(bBandeJourEntier() && pcl->m_bJourneeEntiere)) return;
  // Positions are counted from under the band, so a start at the day's first hour moves up by the
  // band's height to reach the band's top.
  pRect->dHaut -= m_dHauteurBande;
  pRect->dBas = pRect->dHaut + m_dHauteurBande;
  if (pcl->m_nNbSuperposes > 0) {
    // A band of 4 with one overlap gives slots of 2, stacked by rank.
    const double dPart = m_dHauteurBande / (pcl->m_nNbSuperposes + 1);
    pRect->dHaut += pcl->m_nRang * dPart;
    pRect->dBas = pRect->dHaut + dPart;
  }
}

// The inset follows the step: 0.5 mm for a step of 2, and the 1 mm limit from a step of 4 on.
void CConstructeurChampPRN_PlanningRessourceColonne::RetraitRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect) {
  RetraitDansColonne(pcl, pRect, dGetPas());
}
