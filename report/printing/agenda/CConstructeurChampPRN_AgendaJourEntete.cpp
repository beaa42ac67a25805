#include "report/printing/agenda/CConstructeurChampPRN_AgendaJourEntete.h"

#include "foundation/dates/DATE.h"
#include "foundation/masks/CMasqueDateHeure.h"
#include "foundation/strings/CTString.h"
#include "platform/vm/api/IAgendaHote.h"
#include "report/model/agenda/IInfoDataAgenda.h"
#include "report/model/agenda/IStyleAgendaEtat.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/model/fonts/IProxyPoliceTexte.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/printing/agenda/AGENDATraits.h"
#include "report/printing/agenda/CConstructeurChampPRN_AgendaJour.h"
#include "report/printing/agenda/CSauveZoneEntete.h"

namespace {

const WCHAR* pszTexte(const CXYStringW& s) { return s.pGetBuffer() != nullptr ? s.pGetBuffer() : u""; }

}  // namespace

CConstructeurChampPRN_AgendaJourEntete::CConstructeurChampPRN_AgendaJourEntete(CConstructeurChampPRN_AgendaJour* pclCorps)
    : m_pclCorps(pclCorps) {}

CConstructeurChampPRN_AgendaJourEntete::~CConstructeurChampPRN_AgendaJourEntete() { m_pclCorps = nullptr; }

int CConstructeurChampPRN_AgendaJourEntete::nGetEtat() { return m_pclCorps != nullptr ? m_pclCorps->nGetEtat() : 0; }

BOOL CConstructeurChampPRN_AgendaJourEntete::bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) {
  if (!CConstructeurChampPRNBase::bConstruit(pclProxyPolice, pclLangue) || m_pclCorps == nullptr) return FALSE;
  IStyleAgendaEtat* pclStyle = m_pclCorps->pclGetStyle();
  IModeleAgendaHote* pclModele = m_pclCorps->pclGetModele();
  IProxyPoliceTexte* pclProxy = m_pclCorps->pclGetProxyPolice();
  if (pclStyle == nullptr || pclModele == nullptr || pclProxy == nullptr) return FALSE;
  m_pclModele = m_pclCorps->pclGetChamp() != nullptr ? m_pclCorps->pclGetChamp()->pclGetBlocAgenda() : nullptr;
  if (m_pclModele != nullptr) {
    const STRectElement& b = m_pclModele->rectGet();
    m_rectEntete = CRectBloc{0, b.dBas - b.dHaut, 0, b.dDroite - b.dGauche};
    m_pclMasqueJour.reset(MASQUE_pclCreeMasqueDate(pclStyle->pszGetMasqueJourAbrege(pclModele->nGetVue(), nullptr), nullptr));
    AGENDA_DonneLangue(m_pclMasqueJour.get(), pclGetLangue());
  }
  m_dHauteurTitre = pclProxy->dMesureTexte(u"Wy", -1, m_pclCorps->nGetPolice(1), 1000.0);
  IInfoDataAgenda* pclData = m_pclCorps->pclGetInfoData();
  m_dHauteurSemaine =
      pclData != nullptr && pclData->nGetParametre17() != 0 ? pclProxy->dMesureTexte(u"Wy", -1, m_pclCorps->nGetPolice(6), 1000.0) : 0.0;
  return TRUE;
}

BOOL CConstructeurChampPRN_AgendaJourEntete::bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) {
  if (m_pclModele == nullptr || m_pclModele->bEstVisible() == 0 || m_pclCorps == nullptr || *ppclBloc == nullptr) return TRUE;
  CSauveZoneEntete clGarde(m_rectEntete);
  __AjouteTitresJours(pstParam, *ppclBloc);
  __AjouteCadreTitres(*ppclBloc);
  __AjouteSemaine(pstParam, *ppclBloc);
  __AjouteTitrePeriode(pstParam, *ppclBloc);
  return TRUE;
}

void CConstructeurChampPRN_AgendaJourEntete::__AjouteTitresJours(STParamConstructionAgenda* pstParam, IPrnElement* pclBloc) {
  if (!m_pclMasqueJour) return;
  CDateHeure d = pstParam->clDebut;
  const COLORREF c0 = m_pclCorps->pclGetStyle()->nGetCouleur(0, nullptr);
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
    if (!DATE_bAjouteJours(&d.m_stDate, 1)) break;
  }
}

void CConstructeurChampPRN_AgendaJourEntete::__AjouteCadreTitres(IPrnElement* pclBloc) {
  CPrnChamp* pcl = pclCreeCadre(pclBloc);
  const CRectBloc r{m_rectEntete.dBas - m_dHauteurTitre - 1.0, m_rectEntete.dBas,
                    m_pclCorps->GetRectGrille().dGauche + m_pclCorps->dGetLargeurHeures(), m_pclCorps->GetRectGrille().dDroite};
  pcl->SetRect(&r);
  pcl->EffaceFond(1);
  AGENDA_TraceBordures(pcl, AGENDA_BORD_HAUT | AGENDA_BORD_GAUCHE | AGENDA_BORD_DROIT, m_pclCorps->pclGetStyle()->nGetCouleur(0, nullptr),
                       0.001);
  pcl->SetCleTri(2);
  Ajoute(pclBloc, pcl);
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
  if (m_pclCorps->pclGetModele()->nGetVue() != IModeleAgendaHote::VUE_SEMAINE) return;
  IInfoDataAgenda* pclData = m_pclCorps->pclGetInfoData();
  CXYStringW sTitre;
  pclData->FormateDate(pstParam->clDebut, pstParam->clFin, &sTitre);
  if (sTitre.bEstVide()) return;
  const CRectBloc r{m_rectEntete.dHaut - 2.0, m_rectEntete.dBas - (m_dHauteurSemaine + m_dHauteurTitre) - 2.0,
                    m_pclCorps->GetRectGrille().dGauche + m_pclCorps->dGetLargeurHeures(), m_rectEntete.dDroite};
  CPrnChamp* pcl = AGENDA_pclCreeLibelle(*this, pclBloc, r, pszTexte(sTitre), m_pclCorps->nGetPolice(5), 1, 6);
  pcl->SetHauteurVariable(0);
  Ajoute(pclBloc, pcl);
}
