#include "report/model/fields/CChampGrapheEtat.h"

#include <cstring>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/host/HostServices.h"
#include "foundation/values/CAny.h"
#include "outputs/export/IInfoChampImpression.h"
#include "outputs/styles/CDecor9Images.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/charts/CDessinateurGraphe.h"
#include "report/model/charts/STDescriptionGrapheEtat.h"
#include "report/model/fields/IFabriqueInfoChamp.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/definition/CLecteurDefinition.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/CEtatExe.h"

CChampGrapheEtat::CChampGrapheEtat(CEtatExe* pclEtat, CBlocExe* pclBloc)
    : NSPRN::CChampGrapheBaseCommun(pclEtat, pclBloc), m_pclParcours(new CParcoursSerieEtat), m_pclDecor9(new CDecor9Images) {}

CChampGrapheEtat::~CChampGrapheEtat() {
  if (m_pclInstanceLangage != nullptr && m_pclPasserelle != nullptr) m_pclPasserelle->LibereInstance(m_pclInstanceLangage);
  m_pclInstanceLangage = nullptr;
  // the old chart image files are the host's drawing of another process: nothing of this
  // process is left to remove
  if (m_pclDescription != nullptr) m_pclDescription->Release();
  m_pclDescription = nullptr;
  Reinitialise(TRUE);
  m_pclParcours->vRelease();
  m_pclDecor9->Release();
}

BOOL CChampGrapheEtat::bLitDescription(CZVBuffer* pclBuffer, uint32_t nPageDeCode) {
  Reinitialise(TRUE);
  if (!CChampImageEtat::bLitDescription(pclBuffer, nPageDeCode) || m_nTypeElement != eCHAMP_GRAPHE) return FALSE;
  if (m_pclDescription == nullptr) {
    if (!bLitParametresGraphe(*pclBuffer)) return FALSE;
    CLecteurDefinition cl(*pclBuffer);
    if (!cl.bSaute(4) || !m_clStyleImage.Lit(*pclBuffer) || !m_pclDecor9->Lit(*pclBuffer)) return FALSE;
    if (cl.bReste() && (m_pclEtat == nullptr || __nVersionDefinition() > VERSION_SANS_STYLE)) {
      uint32_t bStyle = 0;
      uint32_t nFin = 0;
      if (!(cl.bLitU32(bStyle) && cl.bDebutBloc(nFin))) return FALSE;
      if (bStyle != 0 && !m_clStyle.bLoad(*pclBuffer)) return FALSE;
      if (!cl.bFinBloc(nFin)) return FALSE;
    }
  }
  // registered once read whole, so that a field refused never stays in the report's list
  if (m_pclEtat != nullptr) m_pclEtat->AjouteChampGraphe(this);
  return TRUE;
}

BOOL CChampGrapheEtat::bEcritDescription(CZVBuffer* pclBuffer) {
  if (!CChampImageEtat::bEcritDescription(pclBuffer)) return FALSE;
  if (m_pclDescription != nullptr) return TRUE;
  CZVBuffer& cl = *pclBuffer;
  EcritParametresGraphe(cl);
  cl.EcritU32(0);
  m_clStyleImage.Ecrit(cl);
  m_pclDecor9->Ecrit(cl);
  cl.EcritU32(1);
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  m_clStyle.bSave(cl);
  cl.nFinEcritureBloc(nDebut);
  return TRUE;
}

STDescriptionGrapheEtat* CChampGrapheEtat::pclGetDescriptionGraphe(BOOL bCree) {
  if (m_pclDescription == nullptr && bCree) m_pclDescription = new STDescriptionGrapheEtat;
  return m_pclDescription;
}

void CChampGrapheEtat::AttacheDescriptionGraphe(STDescriptionGrapheEtat* pclDescription) {
  Reinitialise(FALSE);
  if (pclDescription != nullptr) pclDescription->AddRef();
  if (m_pclDescription != nullptr) m_pclDescription->Release();
  m_pclDescription = pclDescription;
}

void CChampGrapheEtat::NouvelleDescription() {
  auto* pclDescription = new STDescriptionGrapheEtat;
  AttacheDescriptionGraphe(pclDescription);
  pclDescription->Release();
}

void CChampGrapheEtat::ReinitialisePourImpression() {
  CChampImageEtat::ReinitialisePourImpression();
  // every print pass prepares the chart afresh: the host's running-code word that could hold it
  // back is not one this host keeps
  m_pclParcours->VideValeurs();
  if (m_pclDescription == nullptr) PrepareGraphe();
}

IPrnElement* CChampGrapheEtat::CreeElementsImpression(int nMot) {
  CTString sNom;
  bExporteGraphe(sNom);
  return CChampImageEtat::CreeElementsImpression(nMot);
}

IInfoChampImpression* CChampGrapheEtat::pclCreeInfoChampImpression(CPrnChamp* pclPrn) {
  IFabriqueInfoChamp* pclFabrique = CHAMP_pclGetFabriqueInfo();
  if (m_pclDescription != nullptr || pclFabrique == nullptr || pclPrn == nullptr)
    return CChampImageEtat::pclCreeInfoChampImpression(pclPrn);
  return pclFabrique->pclCreeInfoGraphe(pclPrn, this);
}

void CChampGrapheEtat::PreparePourImpression(CPrnBloc* pclBloc, int) {
  IPrnElement* pclElement = pclBloc != nullptr ? pclBloc->pclChercheElement(pszGetNom()) : nullptr;
  auto* pclInfo = pclElement != nullptr ? dynamic_cast<IInfoChampGraphe*>(pclElement->pGetInfoChampImpression()) : nullptr;
  if (pclInfo == nullptr || m_pclInstance == nullptr || m_pclPasserelle == nullptr) return;
  IDessinGraphe* pclDessin = m_pclInstance->pclGetObjetDessin();
  if (pclDessin == nullptr) return;
  const STRectGraphe rect{m_rect.dHaut, m_rect.dBas, m_rect.dGauche, m_rect.dDroite};
  auto* pclDessinateur = new CDessinateurGraphe(m_pclPasserelle, pclDessin, rect, m_clStyle, 1, pszGetNom(), nullptr);
  pclInfo->SetDessinateurGraphe(pclDessinateur);
  pclDessinateur->Release();
  m_pclPasserelle->RendObjetDessin(pclDessin);
}

bool CChampGrapheEtat::bExporteGraphe(CTString& sNom) {
  if (m_pclInstance == nullptr || m_pclPasserelle == nullptr) return FALSE;
  IDessinGraphe* pclDessin = m_pclInstance->pclGetObjetDessin();
  if (pclDessin == nullptr) return FALSE;
  const WCHAR* pszChemin = pclDessin->pszExporte(pszGetNom(), m_rect.dDroite - m_rect.dGauche, m_rect.dBas - m_rect.dHaut);
  const bool b = pszChemin != nullptr;
  if (b) {
    sNom.Set(pszChemin);
    SetTexte(pszChemin);
  }
  m_pclPasserelle->RendObjetDessin(pclDessin);
  return b;
}

// --- properties --------------------------------------------------------------------------------------

BOOL CChampGrapheEtat::bGetProp85(CAny* pclValeur, CXError* pclErreur) {
  if (m_pclDescription != nullptr) return CChampImageEtat::bGetProp85(pclValeur, pclErreur);
  bEchangeTexte(0, 1);
  PROPVAL_SetTexte(pclValeur, m_asTextes[0].pszGetTexte());
  return TRUE;
}

BOOL CChampGrapheEtat::bSetProp85(CAny* pclValeur, CXError* pclErreur) {
  if (m_pclDescription != nullptr) return CChampImageEtat::bSetProp85(pclValeur, pclErreur);
  m_asTextes[0].Set(PROPVAL_pszLitTexteOuVide(pclValeur));
  bEchangeTexte(0, 0);
  return TRUE;
}

BOOL CChampGrapheEtat::bSetPropTexte(CAny*, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_TEXTE_GRAPHE_REFUSE, 0);
  return FALSE;
}

// --- what the chart base asks ------------------------------------------------------------------------

BOOL CChampGrapheEtat::bSansVM() { return m_pclEtat == nullptr || m_pclEtat->bSansVM; }

IVM* CChampGrapheEtat::pclGetVMGraphe() { return bSansVM() ? nullptr : pclGetVM(); }

IRQContexte* CChampGrapheEtat::pclGetContexteRQGraphe() { return pclGetContexteRQ(); }

IVMPrincipal* CChampGrapheEtat::pclGetServicesVM() { return g_pclVMPrincipal; }

void CChampGrapheEtat::RemplitInfoSupport(uintptr_t* an) {
  if (an == nullptr) return;
  an[0] = 6;
  an[6] = reinterpret_cast<uintptr_t>(static_cast<IParcoursSeriePerso*>(m_pclParcours));
}

BOOL CChampGrapheEtat::AppliqueStyleSerie(int n, BOOL bLit, BOOL bForce) {
  if (n < 0 || n >= NB_STYLES) return FALSE;
  constexpr uint32_t TAILLE = TAILLE_STYLE - 4;  // a font description and its colour word
  STPolice& st = m_clStyle.m_astPolices[n];
  if (bLit) {
    __pStyle(n) = __pStylePropre(n);
    uint8_t* pBloc = __pStylePropre(n);
    const uint32_t nTaille = TAILLE_STYLE;
    std::memcpy(pBloc, &nTaille, 4);
    std::memcpy(pBloc + 4, &st, TAILLE);
    if (m_pclInstance == nullptr) return FALSE;
    const BOOL b = m_pclInstance->bGetStyleSerie(n, &__pStyle(n));
    if (__pStyle(n) != nullptr) std::memcpy(&st, __pStyle(n) + 4, TAILLE);
    return b;
  }
  if (!m_clStyle.bPoliceDefinie(n)) return TRUE;
  if (bForce) __pStyle(n) = __pStylePropre(n);
  if (__pStyle(n) == __pStylePropre(n)) std::memcpy(__pStylePropre(n) + 4, &st, TAILLE);
  return m_pclInstance != nullptr && m_pclInstance->bSetStyleSerie(n, __pStyle(n));
}

void CChampGrapheEtat::EnvoieParametres() {
  if (m_pclInstance == nullptr) return;
  bEchangeParametres(1, FALSE);
  for (int i = 0; i < 8; ++i) m_r376.SetMot(72 + 4 * static_cast<uint32_t>(i), static_cast<int32_t>(m_anMotsSerie[i]));
  bEchangeParametres(0, FALSE);
}

void CChampGrapheEtat::LitParametres() {
  for (int i = 0; i < 8; ++i) m_anMotsSerie[i] = static_cast<uint32_t>(m_r376.nMot(72 + 4 * static_cast<uint32_t>(i)));
}

// --- the report printer's calls ------------------------------------------------------------------------

BOOL CChampGrapheEtat::RAZSeriesSurBloc(const WCHAR* pszBloc, int) {
  const WCHAR* pszPropre = m_pclBloc != nullptr ? m_pclBloc->pszGetNom() : u"";
  m_pclParcours->RedemarreSeries(pszPropre, pszBloc);
  return TRUE;
}

BOOL CChampGrapheEtat::AjouteValeursSeries(const WCHAR* pszBloc, CXError* pclErreur, IEvaluateurSerie* pclEvaluateur) {
  m_pclParcours->AlimenteSeries(pszBloc, pclEvaluateur, this, pclErreur);
  return TRUE;
}

void CChampGrapheEtat::__SetBorne(double d, uint32_t nOctetDrapeau, uint32_t nOctetBorne) {
  if (m_pclInstance != nullptr) EchangeRecord176(1);
  const bool bAuto = d == BORNE_AUTOMATIQUE;
  m_r176.SetMot(nOctetDrapeau, bAuto ? 1 : 0);
  m_r176.SetReel(nOctetBorne, bAuto ? 0.0 : d);
  if (m_pclInstance != nullptr) EchangeRecord176(0);
}

void CChampGrapheEtat::SetBorneAxe1(double d) { __SetBorne(d, 4, 8); }
void CChampGrapheEtat::SetBorneAxe2(double d) { __SetBorne(d, 16, 24); }
