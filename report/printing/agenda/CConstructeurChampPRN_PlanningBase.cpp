/*
 * Holds what the agenda and planning body builders share: measuring the field and its period,
 * choosing fonts and colours, numbering weeks and drawing appointments. bConstruit comes first,
 * since the other methods use the model, the style and the sizes it checks or computes. A derived
 * builder then places its grid with DecaleGrille and PoseEntete and calls PlaceRendezVous, which
 * asks it for a rectangle per appointment and passes that to AjouteRendezVous. There the
 * appointment is either printed through a report of its own into the same block or drawn as plain
 * boxes and labels. Sort keys give the drawn parts their layers.
 */
#include "report/printing/agenda/CConstructeurChampPRN_PlanningBase.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "foundation/agenda/AGENDA.h"
#include "foundation/conversions/COULEUR.h"
#include "foundation/dates/DATE.h"
#include "foundation/text/TXT.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/IComposanteImpression.h"
#include "report/printing/printers/CImprimeEtatAgenda.h"
#include "report/printing/printers/STRefObjetHote.h"
#include "foundation/images/CKLMemoImage.h"
#include "outputs/elements/IInfoChampImpression_Image.h"
#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/messages/MSG.h"
#include "foundation/strings/PRNChaine.h"
#include "foundation/text/STRRemplace.h"
#include "foundation/values/CAny.h"
#include "foundation/values/ValeurCodeHote.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/ValeursVM.h"
#include "outputs/elements/IStyleCadrePRN.h"
#include "outputs/fonts/STPolice.h"
#include "platform/vm/api/IAgendaHote.h"
#include "report/model/agenda/AGENDAInstant.h"
#include "report/model/agenda/CRendezVousAgenda.h"
#include "report/model/agenda/IInfoDataAgenda.h"
#include "report/model/agenda/IStyleAgendaEtat.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/model/fonts/IProxyPoliceTexte.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/objects/IObjetAPCodeETA.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/agenda/AGENDASuperposition.h"

namespace {

// The host's language function that numbers weeks, and the library's week label.
constexpr int MODULE_SEMAINE = 8, FONCTION_SEMAINE = 10;
constexpr uint32_t MSG_SEMAINE = 7016;
// The appointment report's element that takes the appointment's progress colour.
constexpr const WCHAR* NOM_FOND_AVANCEMENT = u"LIB_FondAvancement";
constexpr COLORREF BLANC = 0xFFFFFF;
constexpr COLORREF COULEUR_AUCUNE = 0xFF000000;

// Two values stand for no colour: the constant above and all bits set.
bool bCouleur(COLORREF n) { return n != COULEUR_AUCUNE && n != 0xFFFFFFFFu; }

// Lines of the sides in the mask (bit 0 top, 1 bottom, 2 left, 3 right) with a colour and width.
void Traits(CPrnElement* pcl, int nMasque, COLORREF nCouleur, double dEpaisseur) {
  // The mask decides which sides are visible; the loop then gives style, colour and width to
  // whichever of the four sides the element has.
  pcl->SetBorduresVisibles(nMasque);
  static const int COTES[4] = {IStyleCadrePRN::COTE_HAUT, IStyleCadrePRN::COTE_BAS, IStyleCadrePRN::COTE_GAUCHE,
                               IStyleCadrePRN::COTE_DROIT};
  IStyleCadrePRN* pclStyle = pcl->pGetStyleCadre2();
  for (int i = 0; i < 4 && pclStyle != nullptr; ++i) {
    STTraitCadre* pst = pclStyle->pGetTrait9(COTES[i]);
    if (pst == nullptr) continue;
    pst->nStyle = 1;
    pst->nCouleur = nCouleur;
    pst->dEpaisseur = dEpaisseur;
  }
}

// Gives an empty text for a string without a buffer, so callers can hand the result on without a
// null test.
const WCHAR* pszTexte(const CXYStringW& s) { return s.pGetBuffer() != nullptr ? s.pGetBuffer() : u""; }

// Hours and minutes of the day, in milliseconds.
uint32_t nHeureMinute(const CDateHeure& cl) { return cl.m_stDate.nMillisecondes / 60000 * 60000; }

template <typename T>
void Libere(T*& p) {
  // Clearing the pointer after the release makes a second call on it do nothing.
  if (p) p->Release();
  p = nullptr;
}

}  // namespace

CConstructeurChampPRN_PlanningBase::CConstructeurChampPRN_PlanningBase(CChampAgendaEtat* pclChamp) : m_pclChamp(pclChamp) {
  m_pclInfoData = pclChamp != nullptr ? pclChamp->pclGetInfoData() : nullptr;
  // Without a field or its data the model and style are not fetched, and bConstruit then refuses
  // to go on.
  if (m_pclInfoData == nullptr) return;
  // The data object is shared with the field, so the builder takes its own reference, given back
  // in the destructor.
  m_pclInfoData->AddRef();
  m_pclModele = m_pclInfoData->pclGetChamp();
  m_pclStyle = m_pclInfoData->pclGetStyle();
  CEtatExe* pclEtat = pclChamp->pclGetEtat();
  // The block's option is looked up when the report is not exactly one page wide and the field
  // sits in a block.
  if (pclEtat != nullptr && pclEtat->nNbPagesEnLargeur != 1 && pclChamp->pclGetBloc() != nullptr)
    m_nOptionBloc = pclChamp->pclGetBloc()->bUtiliseOptionBloc() != 0 ? 1 : 0;
}

// The model and style are released although the constructor adds no reference: the ones obtained
// from the getters belong to this builder. The data object goes last, after the two objects taken
// from it.
CConstructeurChampPRN_PlanningBase::~CConstructeurChampPRN_PlanningBase() {
  Libere(m_pclStyle);
  Libere(m_pclModele);
  Libere(m_pclInfoData);
}

BOOL CConstructeurChampPRN_PlanningBase::bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) {
  // The base class comes first because the font measures further down go through the font proxy.
  if (!CConstructeurChampPRNBase::bConstruit(pclProxyPolice, pclLangue)) return FALSE;
  if (m_pclModele == nullptr || m_pclStyle == nullptr) return FALSE;
  const STRectElement& r = m_pclChamp->rectGet();
  m_rectChamp = CRectBloc{r.dHaut, r.dBas, r.dGauche, r.dDroite};
  if (CBlocExe* pclBloc = m_pclChamp->pclGetBloc()) {
    const STRectElement& b = pclBloc->rectGet();
    // The block's rectangle is brought to a top-left corner of 0, 0 and keeps its size; a field
    // without a block uses its own rectangle instead.
    m_rectOrigine = CRectBloc{0, b.dBas - b.dHaut, 0, b.dDroite - b.dGauche};
  } else {
    m_rectOrigine = m_rectChamp;
  }
  CDateHeure clDebut, clFin;
  nInfoControle(&clDebut, &clFin);
  STInstantHote stPremiere{}, stDerniere{};
  m_pclModele->GetPremiereHeure(&stPremiere);
  m_pclModele->GetDerniereHeure(&stDerniere);
  // The period's dates take the first and last hours shown, cut to whole minutes, so 08:30:45
  // becomes 08:30. The nanoseconds are cleared as well, to keep them out of the comparison below.
  clDebut.m_stDate.nMillisecondes = nHeureMinute(AGENDA_clDepuisHote(stPremiere));
  clFin.m_stDate.nMillisecondes = nHeureMinute(AGENDA_clDepuisHote(stDerniere));
  clDebut.m_nNanosecondes = clFin.m_nNanosecondes = 0;
  m_dNbJours = 0;
  // a control without a period has no day (its hours alone would count as one every step)
  for (CDateHeure cl = clDebut; cl.m_stDate.dwGetDate() != 0 && clFin.nCompare(cl) > 0 && m_dNbJours < 10000;) {
    // Counts a day for each start hour that lies before the period's end. From the 3rd at 08:00 to
    // the 5th at 18:00, the 3rd, 4th and 5th count, which gives 3. The limit of 10000 bounds the
    // loop on an extreme period.
    m_dNbJours += 1;
    if (!DATE_bAjouteJours(&cl.m_stDate, 1)) break;
  }
  // A whole division: 15500 gives 15, and a value below 1000 gives no header width.
  const uint32_t nEntete = m_pclInfoData->nGetMode() / 1000;
  m_dLargeurEntete = nEntete > 0 ? static_cast<double>(nEntete) : 0.0;
  m_dHauteurLigne = pclGetProxyPolice()->dMesureTexte(u"W", 1, nGetPolice(2), 1000.0);
  return TRUE;
}

BOOL CConstructeurChampPRN_PlanningBase::bOrientationLignes() {
  // The exact opposite of bBandeJourEntier when there is a data object; without one the answer is
  // no.
  return m_pclInfoData != nullptr && m_pclInfoData->nAppelleChamp19(0, 0) == 0;
}

void CConstructeurChampPRN_PlanningBase::nInfoControle(CDateHeure* pclDebut, CDateHeure* pclFin) {
  // The instants start zeroed, so without a model the conversion gets zeroed instants. bConstruit
  // relies on an empty date to count no day.
  STInstantHote stDebut{}, stFin{};
  if (m_pclModele) m_pclModele->GetPremierPas(&stDebut, &stFin);
  *pclDebut = AGENDA_clDepuisHote(stDebut);
  *pclFin = AGENDA_clDepuisHote(stFin);
}

CDuree CConstructeurChampPRN_PlanningBase::GetDureePas() {
  CDuree cl;
  // Steps shorter than 300000 ms, five minutes, are raised to that: a one-minute step becomes
  // five, a ten-minute step stays. A missing model gives five minutes as well, so the step is
  // never zero.
  cl.m_nMillisecondes = std::max<int64_t>(m_pclModele != nullptr ? m_pclModele->nGetDuree(2) : 0, 300000);
  return cl;
}

CDuree CConstructeurChampPRN_PlanningBase::GetDureeAffichage() {
  CDuree cl;
  cl.m_nMillisecondes = m_pclModele != nullptr ? m_pclModele->nGetDuree(0) : 0;
  return cl;
}

bool CConstructeurChampPRN_PlanningBase::bBandeJourEntier() { return m_pclInfoData->nAppelleChamp19(0, 0) != 0; }

// Collects the display duration, the hours shown and the period, and leaves the clipping to the
// appointment itself. The model is used without a test, so bConstruit must have succeeded.
void CConstructeurChampPRN_PlanningBase::BornesVisibles(CRendezVousAgenda* pcl, const STParamConstructionAgenda* pstParam,
                                                        CDateHeure* pclDebut, CDateHeure* pclFin) {
  STInstantHote stPremiere{}, stDerniere{};
  m_pclModele->GetPremiereHeure(&stPremiere);
  m_pclModele->GetDerniereHeure(&stDerniere);
  CDateHeure clPremiere = AGENDA_clDepuisHote(stPremiere), clDerniere = AGENDA_clDepuisHote(stDerniere);
  CDateHeure clJour1 = pstParam->clDebut, clJour2 = pstParam->clFin;
  pcl->GetBornesVisibles(pclDebut, pclFin, GetDureeAffichage(), clPremiere, clDerniere, clJour1, clJour2, nullptr);
}

int CConstructeurChampPRN_PlanningBase::nGetPolice(int nPartie) {
  LOGFONTW lf{};
  COLORREF nCouleur = 0;
  // Without a style the zeroed font description is what gets registered; without a font proxy the
  // result is 0.
  if (m_pclStyle) m_pclStyle->GetPolice(nPartie, &lf, &nCouleur);
  return pclGetProxyPolice() != nullptr ? pclGetProxyPolice()->nAjoutePolice(lf, nCouleur, 0) : 0;
}

int CConstructeurChampPRN_PlanningBase::nGetPoliceAjustee(int nPartie, const CRectBloc& rect, const WCHAR* pszTexte) {
  LOGFONTW lf{};
  COLORREF nCouleur = 0;
  m_pclStyle->GetPolice(nPartie, &lf, &nCouleur);
  IProxyPoliceTexte* pclProxy = pclGetProxyPolice();
  int nPolice = pclProxy->nAjoutePolice(lf, nCouleur, 0);
  // Shrinks the font one unit at a time until the text fits the width less 2, or the height
  // reaches 1. The text may therefore still be too wide on return.
  while (pclProxy->dMesureElement(pszTexte, nPolice) > rect.dGetLargeur() - 2.0 && std::abs(lf.lfHeight) > 1) {
    // A Windows font height can be negative, so the step goes towards zero from either side: -12
    // becomes -11 and 12 becomes 11.
    lf.lfHeight += lf.lfHeight < 0 ? 1 : -1;
    nPolice = pclProxy->nAjoutePolice(lf, nCouleur, 0);
  }
  return nPolice;
}

void CConstructeurChampPRN_PlanningBase::RetraitDansColonne(const CRendezVousAgenda* pcl, CRectBloc* pRect, double dPas) {
  // The margin is 1 at most and a quarter of the step on narrow columns: a step of 2 gives 0.5, so
  // the margins cannot use up the column.
  const double m = std::min(1.0, 0.25 * dPas);
  pRect->dHaut += m;
  pRect->dBas -= m;
  if (pcl->m_nNbSuperposes < 1) {
    pRect->dGauche += m;
    pRect->dDroite -= m;
    return;
  }
  // Overlapping appointments share the column, so just its outer edges get a margin. With
  // m_nNbSuperposes at 2 the ranks are 0, 1 and 2: rank 0 moves its left side, rank 2 its right,
  // and rank 1 keeps both.
  if (pcl->m_nRang == 0) pRect->dGauche += m;
  if (pcl->m_nRang == pcl->m_nNbSuperposes) pRect->dDroite -= m;
}

// The default inset, which a derived builder may replace. Unlike RetraitDansColonne, among
// overlapping appointments it lifts the bottom of the last rank alone.
void CConstructeurChampPRN_PlanningBase::RetraitRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect) {
  const double m = std::min(1.0, dGetPas() / 4.0);
  if (pcl->m_nNbSuperposes <= 0) {
    pRect->dHaut += m;
    pRect->dBas -= m;
    pRect->dGauche += m;
    pRect->dDroite -= m;
    return;
  }
  pRect->dHaut += m;
  if (pcl->m_nRang == 0) {
    pRect->dGauche += m;
  } else if (pcl->m_nRang == pcl->m_nNbSuperposes) {
    pRect->dDroite -= m;
    pRect->dBas -= m;
  }
}

// Asks the host's language function when the report has a VM, and counts by itself when the report
// is marked as running without one. A negative result means no number could be found.
int CConstructeurChampPRN_PlanningBase::nGetNumeroSemaine(const CDateHeure& clDate) {
  CEtatExe* pclEtat = m_pclChamp != nullptr ? m_pclChamp->pclGetEtat() : nullptr;
  if (pclEtat == nullptr) return -1;
  if (IVM* pclVM = pclEtat->pclGetVM()) {
    CDateHeure clJour = clDate;
    const CXYStringW sDate(clJour.pszGetDate());
    pclVM->AjouteArgumentTexte(sDate.pGetBuffer() != nullptr ? sDate.pGetBuffer() : u"", TYPE_DATEW);
    STValeurHote st;
    pclVM->SetRecepteurEvaluation(&st);
    _CXErrorModule9 clErreur;
    const int n = pclVM->nEvalue(MODULE_SEMAINE, FONCTION_SEMAINE, 0, 1, &clErreur);
    // The receiver is a local variable, so the VM must let go of it before any of the returns
    // below.
    pclVM->SetRecepteurEvaluation(nullptr);
    CAny cl;
    if (n == 0 || st.wType == TYPE_VIDE || !VAL_bDepuisHote(st, cl)) return -1;
    // A value that is no integer gives 0, which FormateSemaine treats as no week.
    return ANY_nEntierDefaut(cl, 0);
  }
  if (!pclEtat->bSansVM) return -1;
  STDateHeureVM stJanvier = clDate.m_stDate;
  stJanvier.nJour = 1;
  stJanvier.nMois = 1;
  int nJours = 0;
  if (!DATE_bEcartJours(&clDate.m_stDate, &stJanvier, &nJours)) return -1;
  // Weeks here are runs of seven days from 1 January, whatever its weekday: 7 January is 6 days on
  // and gives week 1, 10 January is 9 days on and gives 9 / 7 + 1 = 2.
  return nJours / 7 + 1;
}

void CConstructeurChampPRN_PlanningBase::FormateSemaine(const CDateHeure& clDate, CXYStringW* psSortie) {
  *psSortie = CXYStringW();
  const int n = nGetNumeroSemaine(clDate);
  // The output was emptied above, so a date without a week number yields an empty text.
  if (n <= 0) return;
  CXYStringW sNombre;
  PRN_FormateChaine(sNombre, u"%d", n);
  const WCHAR* pszLibelle = m_pclStyle != nullptr ? m_pclStyle->pszGetLibelle() : nullptr;
  // The style's label wins when it has text: "S%1" with week 12 becomes "S12". Otherwise the
  // library's own message takes the number.
  if (pszLibelle != nullptr && pszLibelle[0] != 0) {
    // the label comes with the report: it is never a format, each "%1" takes the number
    *psSortie = CXYStringW(pszLibelle);
    STR_RemplaceTexteSz(psSortie, u"%1", sNombre.pGetBuffer(), 0);
    return;
  }
  MSG_bChargeTexteFormateXY(&gstModuleDef, MSG_SEMAINE, *psSortie, sNombre.pGetBuffer());
}

void CConstructeurChampPRN_PlanningBase::AjouteCadreGrille(IPrnElement* pclBloc, const CRectBloc& rect) {
  const COLORREF c = m_pclStyle->nGetCouleur(0, nullptr);
  // A style without a line colour gets no frame element at all.
  if (!bCouleur(c)) return;
  CPrnChamp* pcl = pclCreeChamp(pclBloc, FALSE);
  pcl->SetType(TYPE_CADRE);
  pcl->EffaceFond(1);
  Traits(pcl, 0xF, c, 0.001);
  pcl->SetRect(&rect);
  pcl->SetCleTri(CLE_GRILLE);
  Ajoute(pclBloc, pcl);
}

void CConstructeurChampPRN_PlanningBase::PlaceRendezVous(IPrnElement* pclBloc, STParamConstructionAgenda* pstParam) {
  std::vector<CRendezVousAgenda*> tab;
  // The list comes with a reference on each appointment, given back in the last loop. That loop
  // stands apart so that the continue below skips the drawing but not the release; a return added
  // in between would leak them.
  AGENDA_RendezVousPeriode(m_pclModele, pstParam->clDebut, pstParam->clFin,
                           pstParam->bAvecRessource ? pszTexte(pstParam->sRessource) : nullptr, tab);
  CDuree clMarge;
  clMarge.m_nMillisecondes = m_pclModele->nGetDuree(3);
  const bool bParJour = m_pclModele->nGetVue() == IModeleAgendaHote::VUE_MOIS;
  const bool bBande = bBandeJourEntier();
  // With an all-day band, timed and all-day appointments are laid out in separate areas, so their
  // overlaps are worked out in two passes. Both cases must finish before the first rectangle,
  // since rectangles and insets read the rank, column and overlap count from the appointments.
  if (bBande) {
    AGENDA_CalculeSuperpositions(tab, SUPERPOSITION_HORAIRES, bParJour, clMarge);
    AGENDA_CalculeSuperpositions(tab, SUPERPOSITION_JOURNEES, bParJour, clMarge);
  } else {
    AGENDA_CalculeSuperpositions(tab, SUPERPOSITION_TOUS, bParJour, clMarge);
  }
  STInstantHote stPremiere{}, stDerniere{};
  m_pclModele->GetPremiereHeure(&stPremiere);
  m_pclModele->GetDerniereHeure(&stDerniere);
  const uint32_t nPremiere = nHeureMinute(AGENDA_clDepuisHote(stPremiere));
  const uint32_t nDerniere = nHeureMinute(AGENDA_clDepuisHote(stDerniere));
  for (CRendezVousAgenda* pcl : tab) {
    if (pcl->bChevauche(pstParam->clDebut, pstParam->clFin, 0, nullptr)) {
      // Without a band, a timed appointment outside the hours shown is left out: with hours from
      // 08:00 to 18:00, one from 19:00 to 20:00 is skipped. The month view has no hour scale, so
      // it keeps such appointments.
      if (!bBande && !AGENDA_bJourneeEntiere(pcl) && !bParJour) {
        // the hours shown on the appointment's days
        CDateHeure d, f;
        pcl->GetBornes(&d, &f, nullptr);
        CDateHeure clPremiere = d, clDerniere = f;
        clPremiere.m_stDate.nMillisecondes = nPremiere;
        clDerniere.m_stDate.nMillisecondes = nDerniere;
        if (!pcl->bChevauche(clPremiere, clDerniere, 0, nullptr)) continue;
      }
      CRectBloc rect;
      // The two calls fill one rectangle between them, so its size means something only after
      // both. A derived class drops an appointment by leaving the height or width at zero.
      CalculeRectRendezVous(pcl, &rect, pstParam);
      CalculeZoneRendezVous(pcl, &rect, pstParam);
      if (rect.dGetHauteur() > 0 && rect.dGetLargeur() > 0) {
        AjouteRendezVous(pcl, pstParam, &rect, pclBloc);
        vReserve17(pcl, &rect, pclBloc, pstParam);
      }
    }
  }
  for (CRendezVousAgenda* pcl : tab) pcl->Release();
}

COLORREF CConstructeurChampPRN_PlanningBase::nGetCouleurRendezVous(CRendezVousAgenda* pcl) {
  COLORREF c = pcl->m_nCouleur;
  // An appointment without a colour of its own takes the one of its category.
  if (c == CRendezVousAgenda::COULEUR_DEFAUT || c == static_cast<COLORREF>(-3))
    c = AGENDA_nCouleurCategorie(pszTexte(pcl->m_sCategorie), 0);
  return nCouleurPeintre(c);
}

int CConstructeurChampPRN_PlanningBase::nGetPoliceTitre(CRendezVousAgenda* pcl, const CRectBloc& rect) {
  LOGFONTW lf{};
  COLORREF nCouleur = 0;
  m_pclStyle->GetPolice(2, &lf, &nCouleur);
  // The default text colour is derived from the appointment's fill, keeping hue and saturation.
  // Lightness moves to the other end for contrast: a dark fill of 40 gives text at 90, a light one
  // of 80 gives 80 * 0.3 = 24.
  if (nCouleur == CRendezVousAgenda::COULEUR_DEFAUT) {
    double hls[3];
    COULEUR_RGBVersHLS(hls, nGetCouleurRendezVous(pcl));
    hls[1] = hls[1] < 50 ? 90 : hls[1] * 0.3;
    nCouleur = COULEUR_HLSVersRGB(nullptr, hls[0], hls[1], hls[2]);
  }
  IProxyPoliceTexte* pclProxy = pclGetProxyPolice();
  int nPolice = pclProxy->nAjoutePolice(lf, nCouleur, 0);
  // With this option at 0 the title keeps the style's size, even if it overflows.
  if (m_pclStyle->nGetOption() == 0) return nPolice;
  const WCHAR* pszTitre = pszTexte(pcl->m_sTitre);
  auto reduit = [&] {
    lf.lfHeight += lf.lfHeight < 0 ? 1 : -1;
    nPolice = pclProxy->nAjoutePolice(lf, nCouleur, 0);
  };
  while (pclProxy->dMesureElement(pszTitre, nPolice) > rect.dGetLargeur() - 1.0 && std::abs(lf.lfHeight) > 1) reduit();
  // The second pass starts from the size the first one reached and measures the height of the
  // title wrapped to the width. An excess under 0.1 is accepted, and both passes stop at a font
  // height of 1.
  while (pclProxy->dMesureTexte(pszTitre, -1, nPolice, rect.dGetLargeur()) - (rect.dGetHauteur() - 1.0) >= 0.1 &&
         std::abs(lf.lfHeight) > 1)
    reduit();
  return nPolice;
}

void CConstructeurChampPRN_PlanningBase::AjouteRendezVous(CRendezVousAgenda* pcl, STParamConstructionAgenda*,
                                                          CRectBloc* pRect, IPrnElement* pclBloc) {
  // The inset applies to a copy, so PlaceRendezVous still hands the full rectangle to vReserve17
  // afterwards.
  CRectBloc r = *pRect;
  RetraitRendezVous(pcl, &r);
  const CXYStringW* psEtat = m_pclInfoData != nullptr ? m_pclInfoData->pGetTexte23() : nullptr;
  // A report named in the field's data takes over the whole drawing, and the grey frame is not
  // added then.
  if (psEtat != nullptr && !psEtat->bEstVide()) {
    AjouteRendezVousEtat(pcl, r, pclBloc);
    return;
  }
  AjouteRendezVousStandard(pcl, r, pclBloc);
  CPrnChamp* pclCadre = pclCreeCadre(pclBloc);
  pclCadre->SetRect(&r);
  Traits(pclCadre, 0xF, 0xC0C0C0, 0.01);
  pclCadre->EffaceFond(1);
  pclCadre->SetCleTri(CLE_CADRE);
  Ajoute(pclBloc, pclCadre);
}

void CConstructeurChampPRN_PlanningBase::AjouteRendezVousStandard(CRendezVousAgenda* pcl, const CRectBloc& R,
                                                                  IPrnElement* pclBloc) {
  const double h = R.dGetHauteur();
  // The title band is one text line plus 1, capped at the appointment's height. With a line of 5,
  // an appointment 20 high has a band of 6; one 3 high has a band of 3, too low for the line, and
  // gets no title.
  const double t = std::min(m_dHauteurLigne + 1.0, h);
  const COLORREF nBlanc = nCouleurPeintre(BLANC);
  auto boite = [&](const CRectBloc& r, COLORREF nFond, int nCle, bool bCadre) {
    CPrnChamp* pclBoite = bCadre ? pclCreeCadre(pclBloc) : pclCreeChamp(pclBloc, FALSE);
    pclBoite->SetType(TYPE_CADRE);
    pclBoite->SetCouleurFond(nFond);
    pclBoite->SetRect(&r);
    pclBoite->SetCleTri(nCle);
    Ajoute(pclBloc, pclBoite);
  };
  CRectBloc rBande = R;
  // With the background shown, the colour fills just the title band and white boxes make up the
  // rest; without it the colour fills the whole appointment.
  if (bAfficheFond()) rBande.dBas = R.dHaut + t;
  boite(rBande, nGetCouleurRendezVous(pcl), CLE_BANDE, true);
  if (bAfficheFond()) {
    CRectBloc rBas = R;
    rBas.dHaut = R.dHaut + h * 0.5;
    boite(rBas, nBlanc, CLE_BAS_CORPS, true);
    CRectBloc rCorps = R;
    rCorps.dHaut = R.dHaut + t;
    // Stops 1 above the bottom, but not above its own top: an appointment no higher than the band
    // gets an empty body rather than an inverted one.
    rCorps.dBas = std::max(R.dHaut + t, R.dBas - 1.0);
    boite(rCorps, nBlanc, CLE_CORPS, false);
  }
  if (!bAfficheTitre()) return;
  // a band cut short by a low appointment leaves no room for the title
  if (R.dGetLargeur() < 1.0 || m_dHauteurLigne >= t + 0.1) return;
  CRectBloc rTitre = R;
  rTitre.dGauche += 1.0;
  if (bAfficheFond()) rTitre.dBas = R.dHaut + t;
  auto libelle = [&](const CRectBloc& r, const WCHAR* pszTexte, int nPolice, int nCadrageH) {
    CPrnChamp* pclLibelle = pclCreeChamp(pclBloc, FALSE);
    pclLibelle->SetType(TYPE_LIBELLE);
    pclLibelle->EffaceFond(1);
    pclLibelle->SetHauteurVariable(1);
    pclLibelle->SetTexte(pszTexte);
    pclLibelle->SetRect(&r);
    pclLibelle->SetPolice(nPolice);
    pclLibelle->SetCadrageHorizontal(nCadrageH);
    pclLibelle->SetCadrageVertical(5);
    pclLibelle->SetCleTri(CLE_TEXTE);
    Ajoute(pclBloc, pclLibelle);
  };
  libelle(rTitre, pszTexte(pcl->m_sTitre), nGetPoliceTitre(pcl, rTitre), 1);
  const bool bImage = !pcl->m_sNomImage.bEstVide();
  if (bAfficheFond() && !pcl->m_sContenu.bEstVide()) {
    CRectBloc rDesc = R;
    rDesc.dGauche += 1.0;
    rDesc.dHaut += t;
    // Keeps the description clear of the icon's square in the top right corner.
    if (bImage) rDesc.dDroite -= TAILLE_ICONE;
    libelle(rDesc, pszTexte(pcl->m_sContenu), nGetPolice(3), -1);
  }
  if (bAfficheAvancement() && bImage && rTitre.dGetLargeur() >= TAILLE_ICONE) AjouteIcone(pcl, R, pclBloc);
}

// Returns null when the field's printer is not an agenda printer, when there is no report, or when
// memory runs out. Otherwise the caller owns the printer and must delete it.
CImpressionEtatInternePersoAgenda* CConstructeurChampPRN_PlanningBase::pclCreeImprimeRendezVous(CImprimeEtat* pclImprimeurChamp,
                                                                                            CEtatExe* pclEtat) {
  auto* pclAgenda = dynamic_cast<CImprimeEtatAgenda*>(pclImprimeurChamp);
  if (pclAgenda == nullptr || pclEtat == nullptr) return nullptr;
  return new (std::nothrow) CImpressionEtatInternePersoAgenda(pclAgenda->pclGetDriver(), pclAgenda->pclGetComposante(), pclEtat,
                                                              pclAgenda->pclGetImpression(), pclEtat->pclGetContexteRQ(), nullptr);
}

namespace {
IAddRefRelease* pclObjetCourantRef(IComposanteImpression* pclComposante) {
  const STRefObjetHote* pst = pclComposante->pstGetRefHoteAppel();
  return pst != nullptr ? pst->pclInterface : nullptr;
}
}  // namespace

CConstructeurChampPRN_PlanningBase::STContexteRendezVous CConstructeurChampPRN_PlanningBase::InstalleContexteEtatRendezVous(
    CEtatExe* pclEtat, IComposanteImpression* pclComposante) {
  STContexteRendezVous st;
  IVM* pclHote = pclComposante->pclGetVMRefHote();
  // The VM of the host reference comes first, the calling context second. With neither, no
  // temporary context is made, and just the context object is set.
  if (pclHote == nullptr) pclHote = pclComposante->pclGetContexteAppel();
  st.pclTemporaire = pclHote != nullptr ? pclHote->nService100(0, 3, pclHote->nService102()) : nullptr;
  if (st.pclTemporaire != nullptr) {
    if (IObjetAPCodeETA* pclFacade = pclEtat->pclGetInterface()) {
      st.pclTemporaire->SetObjetAttache(pclFacade);
      // The getter's reference is dropped once the object is attached.
      pclFacade->Release();
    }
    // The VM and its ownership flag are saved before SetVM replaces them;
    // RestaureContexteEtatRendezVous needs both.
    st.pclGarde = pclEtat->pclGetVM();
    st.bGardePropre = pclEtat->bContextePropre;
    pclEtat->SetVM(st.pclTemporaire);
  }
  pclEtat->SetObjetContexte(pclObjetCourantRef(pclComposante));
  return st;
}

void CConstructeurChampPRN_PlanningBase::RestaureContexteEtatRendezVous(CEtatExe* pclEtat, IComposanteImpression* pclComposante,
                                                                        const STContexteRendezVous& st) {
  if (st.pclTemporaire != nullptr) {
    // The saved VM goes back through the setter that matches its former ownership, so the report
    // regains the duty to free it only if it had it before. The temporary context is freed after
    // the report has stopped using it.
    if (st.bGardePropre)
      pclEtat->SetVMPropre(st.pclGarde);
    else
      pclEtat->SetVM(st.pclGarde);
    st.pclTemporaire->SetObjetAttache(nullptr);
    st.pclTemporaire->nLibere();
  }
  pclEtat->SetObjetContexte(pclObjetCourantRef(pclComposante));
}

// Prints one appointment through its own report: open it, tie a printer and a temporary context to
// it, print into a zone of the agenda's block, then undo each step. If no printer can be made, the
// report is still closed and released at the end.
void CConstructeurChampPRN_PlanningBase::AjouteRendezVousEtat(CRendezVousAgenda* pcl, const CRectBloc& R, IPrnElement* pclBloc) {
  CEtatExe* pclEtatChamp = m_pclChamp != nullptr ? m_pclChamp->pclGetEtat() : nullptr;
  auto* pclImprimeurChamp = pclEtatChamp != nullptr ? dynamic_cast<CImprimeEtat*>(pclEtatChamp->pclImprimeur) : nullptr;
  CBigImpression* pclDriver = pclImprimeurChamp != nullptr ? pclImprimeurChamp->pclGetDriver() : nullptr;
  IComposanteImpression* pclComposante = pclImprimeurChamp != nullptr ? pclImprimeurChamp->pclGetComposante() : nullptr;
  if (pclDriver == nullptr || pclComposante == nullptr) return;
  CEtatExe* pclEtat = pclComposante->pclOuvreEtatPartie(m_pclInfoData->pGetTexte23()->pGetBuffer());
  if (pclEtat == nullptr) return;
  CImpressionEtatInternePersoAgenda* pclImprimeur = pclCreeImprimeRendezVous(pclImprimeurChamp, pclEtat);
  if (pclImprimeur != nullptr) {
    pclEtat->pclImprimeur = pclImprimeur;
    pclEtat->pclImpression = pclDriver;
    ITypeAgendaHote* pclType = m_pclChamp->pclGetTypeControle();
    pclImprimeur->SetTypeControle(pclType);
    if (pclType) pclType->Release();
    pclImprimeur->SetDonneesConstructeur(m_pclModele);
    // the report inside an appointment spreads across pages as the report that holds it
    pclEtat->bPlusieursPagesEnLargeur = pclEtatChamp->bPlusieursPagesEnLargeur;
    const STContexteRendezVous stContexte = InstalleContexteEtatRendezVous(pclEtat, pclComposante);
    pclImprimeur->SetRendezVous(pcl);
    // Read before the printer is added, this count serves as its index for RetireImprimeur, so the
    // printing in between must leave the driver's list as it found it.
    const int nIndice = pclDriver->nGetNbImprimeurs();
    pclDriver->AjouteImprimeur(pclImprimeur);
    STRefObjetHote stAncienne;
    if (const STRefObjetHote* pstRef = pclComposante->pstGetRefHoteAppel())
      pclImprimeur->SetRefAppelant(*pstRef, &stAncienne, FALSE);
    CPrnChamp* pclZone = pclCreeChamp(pclBloc, FALSE);
    pclZone->SetType(TYPE_CADRE);
    pclZone->SetRect(&R);
    pclZone->SetCleTri(CLE_GRILLE);
    pclZone->AddRef();  // kept for the print, the block holds its own
    Ajoute(pclBloc, pclZone);
    pclImprimeur->ImprimeDansChamp(pclImprimeurChamp, pclBloc, pclZone);
    // Puts back the caller reference saved above; without a host reference, that is a default one.
    pclImprimeur->SetRefAppelant(stAncienne, nullptr, FALSE);
    pclDriver->RetireImprimeur(nIndice);
    pclImprimeur->SetRendezVous(nullptr);
    RestaureContexteEtatRendezVous(pclEtat, pclComposante, stContexte);
    pclZone->Release();
    // Runs after the print, since the elements to colour stand in the block only then.
    ColoreModeleRendezVous(pcl, pclBloc);
    // The report outlives the printer by a few lines, so its pointer is cleared before the delete.
    if (pclEtat->pclImprimeur == pclImprimeur) pclEtat->pclImprimeur = nullptr;
    delete pclImprimeur;
  }
  // opened again for every appointment: its context goes with it, not with the run
  pclComposante->LibereContexteEtatPartie(pclEtat);
  pclEtat->Release();
}

void CConstructeurChampPRN_PlanningBase::ColoreModeleRendezVous(CRendezVousAgenda* pcl, IPrnElement* pclBloc) {
  CTabPrnElements* ptab = pclBloc != nullptr ? pclBloc->pclGetListeElementsSiExiste() : nullptr;
  if (ptab == nullptr) return;
  const BOOL bOption = pclBloc->bGetOptionBloc();
  // each name takes its colour wherever it stands: the pass goes on after the first one met
  for (int i = 0; i < ptab->nGetNombre(); ++i) {
    IPrnElement* pclElement = (*ptab)[i];
    if (pclElement == nullptr) continue;
    if (auto* pclPrn = dynamic_cast<CPrnElement*>(pclElement)) pclPrn->SetOptionBloc(bOption);
    CComplementBloc* pclComplement = pclElement->pclGetComplement();
    // Elements still at the default colour are the ones to fill. The block also holds what earlier
    // appointments laid, and those keep the colour they were given, so this must run after each
    // appointment and not once at the end.
    if (pclComplement == nullptr || pclElement->nGetCouleurFond() != CRendezVousAgenda::COULEUR_DEFAUT) continue;
    const WCHAR* pszNom = pclComplement->sGetNom().pszGetTexte();
    if (pszNom == nullptr) continue;
    if (TXT_nCompareLangue(pszNom, pszGetNomModeleTitre(), 3) == 0) {
      pclElement->SetCouleurFond(nGetCouleurRendezVous(pcl));
    } else if (TXT_nCompareLangue(pszNom, NOM_FOND_AVANCEMENT, 3) == 0) {
      // The appointment's own progress colour comes first, and the style's colour stands in when
      // it has none.
      const COLORREF n = pcl->m_nCouleurAvancement != CRendezVousAgenda::COULEUR_DEFAUT ? pcl->m_nCouleurAvancement
                                                                                      : m_pclStyle->nGetCouleur(4, nullptr);
      pclElement->SetCouleurFond(nCouleurPeintre(n));
    }
  }
}

void CConstructeurChampPRN_PlanningBase::AjouteIcone(CRendezVousAgenda* pcl, const CRectBloc& R, IPrnElement* pclBloc) {
  CPrnChamp* pclIcone = pclCreeChamp(pclBloc, TRUE);
  pclIcone->SetType(TYPE_IMAGE);
  // A square in the top right corner of the appointment; the caller has checked that the title is
  // at least that wide.
  const CRectBloc r{R.dHaut, R.dHaut + TAILLE_ICONE, R.dDroite - TAILLE_ICONE, R.dDroite};
  pclIcone->SetRect(&r);
  pclIcone->SetBorduresVisibles(0);
  pclIcone->SetParametreA(1);
  pclIcone->SetParametreB(10);
  // a 16-pixel image in its 24-pixel square
  const CRectBloc rContenu{0, TAILLE_CONTENU_ICONE, 0, TAILLE_CONTENU_ICONE};
  pclIcone->SetRectZone(&rContenu);
  pclIcone->SetRectContenu(&rContenu);
  // An element without an image part is still added, but without a picture.
  if (IInfoChampImpression_Image* pclImage = PRN_pclGetImage(pclIcone->pGetInfoChampImpression())) {
    auto* pclMemo = new CKLMemoImage();  // no reference yet: the image part takes the first
    pclMemo->SetNomFichier(pszTexte(pcl->m_sNomImage));
    pclImage->SetObjetImage(pclMemo);
  }
  pclIcone->SetCleTri(CLE_TEXTE);
  Ajoute(pclBloc, pclIcone);
}

// Moves the grid by the origin's top and left. Both edges of a direction take the same shift, so
// the size is kept: 10 to 110 with a top of 5 becomes 15 to 115. An origin taken from a block
// starts at 0, 0 and moves nothing.
void CConstructeurChampPRN_PlanningBase::DecaleGrille(CRectBloc& rectGrille, const CRectBloc& rectOrigine) {
  rectGrille.dHaut += rectOrigine.dHaut;
  rectGrille.dBas += rectOrigine.dHaut;
  rectGrille.dGauche += rectOrigine.dGauche;
  rectGrille.dDroite += rectOrigine.dGauche;
}

void CConstructeurChampPRN_PlanningBase::PoseEntete(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc,
                                                    CRectBloc& rectGrille, double dHauteurModele) {
  // When the parameters are marked as handled, the header is not laid and the grid stays where it
  // is.
  if (pstParam->bTraite) return;
  AGENDA_RemplitEvenement(m_pclChamp, ppclBloc, pstParam->pclProxyPolice, pstParam->pclLangue);
  // The grid moves below the template after the header call, and the caller must lay its cells
  // after this: a grid from 0 to 180 under a template of 20 ends up from 20 to 200.
  rectGrille.dHaut += dHauteurModele;
  rectGrille.dBas += dHauteurModele;
}
