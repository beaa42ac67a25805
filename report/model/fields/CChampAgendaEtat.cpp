/*
 * Builds the printed element of one calendar period, as an agenda or as a planning against
 * resources. CreeElementsImpressionDansBloc supplies a font proxy, then CreeElementsImpression
 * prepares the builders, fills in the period and has the element built. An agenda moves its period
 * on straight after the build; a planning first goes through its resources, and moves on when the
 * block-sent handler calls SurBlocEnvoye. The period itself lives in the control's model, reached
 * through the agenda data, so InitApresCreation must run before any of this.
 */
#include "report/model/fields/CChampAgendaEtat.h"

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/strings/PRNChaine.h"
#include "foundation/host/MODEL.h"
#include "foundation/values/CAny.h"
#include "outputs/elements/IPrnElement.h"
#include "platform/vm/api/IAgendaHote.h"
#include "report/model/agenda/AGENDAInstant.h"
#include "report/model/agenda/CInfoDataAgenda.h"
#include "report/model/agenda/IConstructeurChampPRN.h"
#include "report/model/agenda/IStyleAgendaEtat.h"
#include "outputs/fonts/CDescPolice.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CBlocEnvoyeEventHandler.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/report/IImprimeurEtat.h"
#include "report/model/definition/CLecteurDefinition.h"
#include "report/model/fonts/IProxyPoliceTexte.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/report/CEtatExe.h"

namespace {

// Clearing the pointer makes a second call harmless and lets the owner test for null.
template <typename T>
void Libere(T*& p) {
  if (p != nullptr) p->Release();
  p = nullptr;
}

// The model of the field's control with a reference for the caller, null without one.
IModeleAgendaHote* pclModele(IInfoDataAgenda* pclData) { return pclData != nullptr ? pclData->pclGetChamp() : nullptr; }

// Holds the model's reference for the length of a scope, so that every early return gives it back.
// Copying is barred because two holders would release one reference twice. p is null without data
// or model, and users must test it.
struct CModele {
  IModeleAgendaHote* p;
  explicit CModele(IInfoDataAgenda* pclData) : p(pclModele(pclData)) {}
  ~CModele() {
    if (p) p->Release();
  }
  CModele(const CModele&) = delete;
  CModele& operator=(const CModele&) = delete;
};

// The model is needed just long enough to ask for its resources; it is released when the
// constructor ends, while the reference on the resources stays until the destructor.
struct CRessources {
  IRessourcesAgendaHote* p;
  explicit CRessources(IInfoDataAgenda* pclData) : p(nullptr) {
    CModele cl(pclData);
    if (cl.p) p = cl.p->pclGetRessources();
  }
  ~CRessources() {
    if (p) p->Release();
  }
  CRessources(const CRessources&) = delete;
  CRessources& operator=(const CRessources&) = delete;
};

}  // namespace

CChampAgendaEtat::CChampAgendaEtat(CEtatExe* pclEtat, CBlocExe* pclBloc) : CChampExe(pclEtat, pclBloc) {}

CChampAgendaEtat::~CChampAgendaEtat() {
  LibereConstructeurs();
  Libere(m_pclInfoData);
}

// This cannot be done in the constructor: pclGetTypeControle is virtual, and there a planning
// would still get the agenda's control type. A repeated call replaces the earlier data.
void CChampAgendaEtat::InitApresCreation() {
  ITypeAgendaHote* pclType = pclGetTypeControle();
  Libere(m_pclInfoData);
  m_pclInfoData = new CInfoDataAgenda(pclType);
  if (pclType != nullptr) pclType->Release();
}

CBlocExe* CChampAgendaEtat::pclGetBlocAgenda() {
  return m_pclEtat != nullptr ? m_pclEtat->pclGetBlocParType(TYPE_BLOC_AGENDA) : nullptr;
}

ITypeAgendaHote* CChampAgendaEtat::pclGetTypeControle() { return MODEL_pclGetTypeAgenda(false, nullptr); }

// The caller gets a bare address without a reference, since cl gives its own back on return.
uintptr_t CChampAgendaEtat::nOperationAgenda() {
  CModele cl(m_pclInfoData);
  return reinterpret_cast<uintptr_t>(cl.p);  // the data keeps the model alive
}

void CChampAgendaEtat::LibereConstructeurs() {
  Libere(m_pclConstructeurEntete);
  Libere(m_pclConstructeur);
}

// Dropping the builders makes the next print create them anew, with that run's font proxy.
void CChampAgendaEtat::ReinitialisePourImpression() {
  CChampExe::ReinitialisePourImpression();
  LibereConstructeurs();
}

BOOL CChampAgendaEtat::bPrepareConstructeurs(STParamConstructionAgenda* pstParam) {
  if (m_pclConstructeur != nullptr) return TRUE;
  IFabriqueConstructeursAgenda* pclFabrique = AGENDA_pclGetFabriqueConstructeurs();
  if (pclFabrique == nullptr) return FALSE;
  // A header builder may remain from an attempt that gave no main builder; it is released before
  // its pointer is handed over to be filled again.
  LibereConstructeurs();
  m_pclConstructeur = pclFabrique->pclCreeConstructeurs(this, &m_pclConstructeurEntete);
  if (m_pclConstructeur == nullptr) return FALSE;
  BOOL bOk = m_pclConstructeur->bConstruit(pstParam->pclProxyPolice, pstParam->pclLangue);
  // A view may have no header builder, which is no failure. When there is one it is built even if
  // the main one failed, and either failure makes the result FALSE.
  if (m_pclConstructeurEntete != nullptr && !m_pclConstructeurEntete->bConstruit(pstParam->pclProxyPolice, pstParam->pclLangue))
    bOk = FALSE;
  return bOk;
}

IConstructeurChampPRN* CChampAgendaEtat::pclGetConstructeurEntete(STParamConstructionAgenda* pstParam) {
  if (!bPrepareConstructeurs(pstParam) || m_pclConstructeurEntete == nullptr) return nullptr;
  m_pclConstructeurEntete->AddRef();
  return m_pclConstructeurEntete;
}

// Without a model, both bounds are converted from zeroed instants.
void CChampAgendaEtat::GetPeriode(CDateHeure* pclDebut, CDateHeure* pclFin) {
  CModele cl(m_pclInfoData);
  STInstantHote stDebut{}, stFin{};
  if (cl.p) cl.p->GetPremierPas(&stDebut, &stFin);
  *pclDebut = AGENDA_clDepuisHote(stDebut);
  *pclFin = AGENDA_clDepuisHote(stFin);
}

// Takes the start of the current period, lets the model move it on, and stores it as the current
// date, from which GetPeriode then reads the following period.
void CChampAgendaEtat::AvancePeriode() {
  CModele cl(m_pclInfoData);
  if (cl.p == nullptr) return;
  STInstantHote stDebut{}, stFin{};
  cl.p->GetPremierPas(&stDebut, &stFin);
  cl.p->Avance(&stDebut);
  cl.p->SetDateCourante(stDebut);
}

void CChampAgendaEtat::RemplitEvenement(STParamConstructionAgenda* pstParam) { GetPeriode(&pstParam->clDebut, &pstParam->clFin); }

// The period must be filled in before AvancePeriode, or the element would show the following one.
// A failed build still moves the period on; missing builders return earlier and leave it alone.
IPrnElement* CChampAgendaEtat::CreeElementsImpression(STParamConstructionAgenda* pstParam) {
  if (!bPrepareConstructeurs(pstParam) || m_pclConstructeur == nullptr) return nullptr;
  RemplitEvenement(pstParam);
  IPrnElement* pclBloc = nullptr;
  // A builder may fail and still leave a block behind; it is released here so that the caller gets
  // null.
  if (!m_pclConstructeur->bReconstruitSiDemande(pstParam, &pclBloc) && pclBloc != nullptr) {
    pclBloc->Release();
    pclBloc = nullptr;
  }
  AvancePeriode();
  return pclBloc;
}

IPrnElement* CChampAgendaEtat::CreeElementsImpression(int nMot) { return CreeElementsImpressionDansBloc(nMot, nullptr); }

// The font proxy lives for this one build and is given back after it. The call with the parameters
// is virtual, so a planning takes its own path from here, and its RemplitEvenement replaces the
// resource index set from nMot.
IPrnElement* CChampAgendaEtat::CreeElementsImpressionDansBloc(int nMot, IPrnElement* pclBloc) {
  IFabriqueConstructeursAgenda* pclFabrique = AGENDA_pclGetFabriqueConstructeurs();
  STParamConstructionAgenda st;
  st.pclProxyPolice = pclFabrique != nullptr ? pclFabrique->pclCreeProxyPolice(m_pclEtat) : nullptr;
  if (st.pclProxyPolice == nullptr) return nullptr;
  st.nIndiceRessource = nMot;
  st.pclBlocImprime = pclBloc;
  IPrnElement* pclElement = CreeElementsImpression(&st);
  st.pclProxyPolice->vRelease();
  return pclElement;
}

// --- indexed access: the control's appointments, a planning's resources by name ------------------------------

BOOL CChampAgendaEtat::bRenvoieElement(CAny* pclValeur, int nGenre, int nIndice) {
  CModele cl(m_pclInfoData);
  ITypeAgendaHote* pclType = pclGetTypeControle();
  // Needs both the control type and the model. nIndice counts from 0 here, unlike the number a
  // program gives.
  IElementAgendaHote* pclElement = pclType != nullptr && cl.p != nullptr ? pclType->pclCreeElement(cl.p, nGenre, nIndice) : nullptr;
  if (pclType) pclType->Release();
  if (pclElement == nullptr) return FALSE;
  PROPVAL_SetReference(pclValeur, pclElement);
  pclElement->Release();  // the value holds its own
  return TRUE;
}

// pclValeur carries the number in and the object out, so the number is read before anything is
// stored. With 5 appointments, number 5 asks for index 4, and 6 gives the error naming 6 and the
// bounds 1 and 5.
BOOL CChampAgendaEtat::bGetElementIndice(CAny* pclValeur, CXError* pclErreur) {
  CModele cl(m_pclInfoData);
  const int nNombre = cl.p != nullptr ? cl.p->nGetNbRendezVous() : 0;
  if (nNombre < 1) {
    if (pclErreur) pclErreur->SetErreur(&gstModuleDef, ERR_AGENDA_SANS_ELEMENT, pszGetNom());
    return FALSE;
  }
  int32_t nIndice = 0;
  // A null or unreadable value counts as 0, which lies below the first number and so ends in the
  // out-of-bounds error.
  if (pclValeur == nullptr || !PROPVAL_bLitEntier(pclValeur, nIndice)) nIndice = 0;
  if (nIndice >= 1 && nIndice <= nNombre && bRenvoieElement(pclValeur, IElementAgendaHote::ELEMENT_RENDEZVOUS, nIndice - 1))
    return TRUE;
  if (pclErreur) {
    CXYStringW sIndice, sNombre;
    PRN_FormateChaine(sIndice, u"%d", nIndice);
    PRN_FormateChaine(sNombre, u"%d", nNombre);
    pclErreur->SetErreur(&gstModuleDef, ERR_AGENDA_INDICE_HORS_BORNES, sIndice.pGetBuffer(), u"1", sNombre.pGetBuffer());
  }
  return FALSE;
}

// The element already laid out depends on the height, so an existing builder is asked to build
// again; a refused height leaves it as it was.
BOOL CChampAgendaEtat::bSetPropHauteur(CAny* pclValeur, CXError* pclErreur) {
  if (!CChampExe::bSetPropHauteur(pclValeur, pclErreur)) return FALSE;
  if (m_pclConstructeur != nullptr) m_pclConstructeur->DemandeReconstruction();
  return TRUE;
}

// --- 86: the control's option of selector 2 -------------------------------------------------------------

BOOL CChampAgendaEtat::bGetProp86(CAny* pclValeur, CXError*) {
  CModele cl(m_pclInfoData);
  PROPVAL_SetEntier(pclValeur, cl.p != nullptr ? cl.p->nLitReglage(2, 0) : 0);
  return TRUE;
}

BOOL CChampAgendaEtat::bSetProp86(CAny* pclValeur, CXError*) {
  const int nType = pclValeur != nullptr ? pclValeur->nGetType() : 0;
  int32_t n = 0;
  // A null value has type 0 here and is refused by the type test, before any attempt to read it.
  if ((nType != 8 && nType != 4 && nType != 1) || !PROPVAL_bLitEntier(pclValeur, n)) return FALSE;
  CModele cl(m_pclInfoData);
  if (cl.p != nullptr) cl.p->nEcritReglage(2, n);
  return TRUE;
}

// --- 87, 88: the bounds of the period shown; 89: its title ---------------------------------------------

BOOL CChampAgendaEtat::bGetProp87(CAny* pclValeur, CXError*) {
  CDateHeure clDebut, clFin;
  GetPeriode(&clDebut, &clFin);
  PROPVAL_SetTexte(pclValeur, clDebut.pszGetDate());
  return TRUE;
}

BOOL CChampAgendaEtat::bGetProp88(CAny* pclValeur, CXError*) {
  CDateHeure clDebut, clFin;
  GetPeriode(&clDebut, &clFin);
  PROPVAL_SetTexte(pclValeur, clFin.pszGetDate());
  return TRUE;
}

BOOL CChampAgendaEtat::bGetProp89(CAny* pclValeur, CXError*) {
  CDateHeure clDebut, clFin;
  GetPeriode(&clDebut, &clFin);
  CXYStringW s;
  // The data words the title from both bounds, so the text follows the period as it moves.
  if (m_pclInfoData != nullptr) m_pclInfoData->FormateDate(clDebut, clFin, &s);
  PROPVAL_SetTexte(pclValeur, s.pGetBuffer() != nullptr ? s.pGetBuffer() : u"");
  return TRUE;
}

BOOL CChampAgendaEtat::bSetProp89(CAny* pclValeur, CXError*) {
  if (m_pclInfoData == nullptr) return FALSE;
  m_pclInfoData->SetTexteDefini(CXYStringW(PROPVAL_pszLitTexteOuVide(pclValeur)));
  return TRUE;
}

// Font and colour are copied into locals, so the style can be released before the value is filled.
BOOL CChampAgendaEtat::__bGetPoliceStyle(int nPartie, CAny* pclValeur) {
  IStyleAgendaEtat* pclStyle = m_pclInfoData != nullptr ? m_pclInfoData->pclGetStyle() : nullptr;
  if (pclStyle == nullptr) return FALSE;
  LOGFONTW lf{};
  COLORREF nCouleur = 0;
  pclStyle->GetPolice(nPartie, &lf, &nCouleur);
  pclStyle->Release();
  SetValeurPolice(pclValeur, lf, nCouleur);
  return TRUE;
}

BOOL CChampAgendaEtat::__bSetPoliceStyle(int nPartie, CAny* pclValeur, CXError* pclErreur) {
  LOGFONTW lf{};
  const CDescPolice* pclDesc = pclValeur != nullptr && !pclValeur->bEstNull() ? pclLitValeurPolice(pclValeur, &lf) : nullptr;
  IStyleAgendaEtat* pclStyle = m_pclInfoData != nullptr ? m_pclInfoData->pclGetStyle() : nullptr;
  // Either one may be missing without the other, so a style already obtained has to be released
  // before refusing.
  if (pclDesc == nullptr || pclStyle == nullptr) {
    if (pclStyle) pclStyle->Release();
    return bRefuse(pclErreur);
  }
  const COLORREF nCouleur = static_cast<COLORREF>(pclDesc->m_nCouleur);
  pclStyle->SetPolice(nPartie, &lf, &nCouleur);
  pclStyle->Release();
  return TRUE;
}

// --- class part: the agenda data's record in a block -----------------------------------------------------

BOOL CChampAgendaEtat::LitPartieClasse(CZVBuffer* pclBuffer, uint32_t nSousVersion) {
  // Sub-version 0 has no block for this part; trying to read one would consume the data that
  // follows.
  if (nSousVersion < 1) return TRUE;
  CLecteurDefinition cl(*pclBuffer);
  uint32_t nFin = 0;
  if (!cl.bDebutBloc(nFin)) return FALSE;
  if (m_pclInfoData == nullptr || !m_pclInfoData->bLoad(*pclBuffer)) return FALSE;
  return cl.bFinBloc(nFin);
}

void CChampAgendaEtat::EcritPartieClasse(CZVBuffer* pclBuffer) {
  // The block is opened and closed even without agenda data, so the length written always matches
  // its content.
  const uint32_t nDebut = pclBuffer->nDebutEcritureBloc();
  if (m_pclInfoData != nullptr) m_pclInfoData->bSave(*pclBuffer);
  pclBuffer->nFinEcritureBloc(nDebut);
}

// --- planning -----------------------------------------------------------------------------------------------

CChampPlanningEtat::~CChampPlanningEtat() { __LibereGestionnaire(); }

// Detaching comes first: if the printer keeps a reference, the handler can no longer call a field
// that is gone. Then it leaves the printer's event, and last the field's own reference is given
// back.
void CChampPlanningEtat::__LibereGestionnaire() {
  if (m_pclGestionnaire == nullptr) return;
  m_pclGestionnaire->Detache();
  IImprimeurEtat* pclImprimeur = m_pclEtat != nullptr ? m_pclEtat->pclImprimeur : nullptr;
  if (CEvtProviderBlocEnvoye* pclEvt = pclImprimeur != nullptr ? pclImprimeur->pclGetEvtBlocEnvoye() : nullptr)
    pclEvt->RemoveHandler(m_pclGestionnaire);
  m_pclGestionnaire->Release();
  m_pclGestionnaire = nullptr;
}

// The index returns to 0 so that the next print starts with the first resource.
void CChampPlanningEtat::ReinitialisePourImpression() {
  CChampAgendaEtat::ReinitialisePourImpression();
  __LibereGestionnaire();
  m_nRessourceCourante = 0;
}

BOOL CChampPlanningEtat::bPrepareConstructeurs(STParamConstructionAgenda* pstParam) {
  const BOOL b = CChampAgendaEtat::bPrepareConstructeurs(pstParam);
  IImprimeurEtat* pclImprimeur = m_pclEtat != nullptr ? m_pclEtat->pclImprimeur : nullptr;
  CEvtProviderBlocEnvoye* pclEvt = pclImprimeur != nullptr ? pclImprimeur->pclGetEvtBlocEnvoye() : nullptr;
  // This runs before each build, and the null test keeps the handler from being registered twice.
  // While the report has no printer event, the next build tries again. The reference from new is
  // the field's, given back by __LibereGestionnaire.
  if (m_pclGestionnaire == nullptr && pclEvt != nullptr) {
    m_pclGestionnaire = new CBlocEnvoyeEventHandler(this);
    pclEvt->AjouteHandler(m_pclGestionnaire);
  }
  return b;
}

ITypeAgendaHote* CChampPlanningEtat::pclGetTypeControle() { return MODEL_pclGetTypeAgenda(true, nullptr); }

BOOL CChampPlanningEtat::bGetElementIndice(CAny* pclValeur, CXError* pclErreur) {
  const int nType = pclValeur != nullptr && !pclValeur->bEstNull() ? pclValeur->nGetType() : 0;
  // These types are read as an appointment number. A null value counts as type 0 and goes on as a
  // name, an empty one.
  if ((nType >= 2 && nType <= 9) || nType == 14) return CChampAgendaEtat::bGetElementIndice(pclValeur, pclErreur);
  CModele cl(m_pclInfoData);
  if (cl.p == nullptr) {
    if (pclErreur) pclErreur->SetErreur(&gstModuleDef, ERR_PLANNING_SANS_AGENDA, pszGetNom());
    return FALSE;
  }
  // The name is copied because bRenvoieElement stores its object in the same value, and the error
  // below still needs the text.
  const CXYStringW sNom(PROPVAL_pszLitTexteOuVide(pclValeur));
  const WCHAR* pszNom = sNom.pGetBuffer() != nullptr ? sNom.pGetBuffer() : u"";
  CRessources clRessources(m_pclInfoData);
  const int nIndice = clRessources.p != nullptr ? clRessources.p->nChercheRessource(pszNom) : -1;
  if (nIndice >= 0 && bRenvoieElement(pclValeur, IElementAgendaHote::ELEMENT_RESSOURCE, nIndice)) return TRUE;
  if (pclErreur) pclErreur->SetErreur(&gstModuleDef, ERR_PLANNING_ELEMENT_INCONNU, pszNom);
  return FALSE;
}

int CChampPlanningEtat::nGetOrientation() {
  CRessources cl(m_pclInfoData);
  return cl.p != nullptr ? cl.p->nGetOrientation() : 0;
}

// The base fills in the period, then the resource is added. With bTraite set, the first resource
// is used and the current index is ignored. When there is no name at the index, the parameters say
// so with an empty text and index -1.
void CChampPlanningEtat::RemplitEvenement(STParamConstructionAgenda* pstParam) {
  CChampAgendaEtat::RemplitEvenement(pstParam);
  CRessources cl(m_pclInfoData);
  const int nIndice = pstParam->bTraite ? 0 : m_nRessourceCourante;
  const WCHAR* pszNom = cl.p != nullptr ? cl.p->pszGetRessource(nIndice) : nullptr;
  pstParam->bAvecRessource = pszNom != nullptr;
  pstParam->sRessource = pszNom != nullptr ? pszNom : u"";
  pstParam->nIndiceRessource = pszNom != nullptr ? nIndice : -1;
}

// Follows the agenda's steps but ends by moving the resource index, not the period: the same
// period must be built again for the remaining resources.
IPrnElement* CChampPlanningEtat::CreeElementsImpression(STParamConstructionAgenda* pstParam) {
  if (!bPrepareConstructeurs(pstParam) || m_pclConstructeur == nullptr) return nullptr;
  RemplitEvenement(pstParam);
  IPrnElement* pclBloc = nullptr;
  if (!m_pclConstructeur->bReconstruitSiDemande(pstParam, &pclBloc) && pclBloc != nullptr) {
    pclBloc->Release();
    pclBloc = nullptr;
  }
  MajDepuisControle(pstParam);
  return pclBloc;
}

// Showing 3 of 8 resources as columns, the index goes 0, 3, 6; the next would be 9, past the end,
// so the block is flagged as the period's last. As rows it moves by 1. A build with bTraite set
// leaves the index alone.
void CChampPlanningEtat::MajDepuisControle(STParamConstructionAgenda* pstParam) {
  if (pstParam->bTraite) return;
  CRessources cl(m_pclInfoData);
  const int nPas = nGetOrientation() == 1 && m_pclInfoData != nullptr ? m_pclInfoData->nGetNbAffiche() : 1;
  // A shown count of 0 moves by 1 all the same; otherwise the index would stand still and the
  // resources would never run out.
  const int nSuivant = m_nRessourceCourante + (nPas > 0 ? nPas : 1);
  if (cl.p != nullptr && nSuivant < cl.p->nGetNombre()) {
    m_nRessourceCourante = nSuivant;
    return;
  }
  // the last resources of the period: the block is printed once more no longer, and the page
  // ends after it so that it is sent (and the period moves on) before the next one is built
  if (pstParam->pclBlocImprime != nullptr && pstParam->pclBlocImprime->pclGetComplement() != nullptr) {
    pstParam->pclBlocImprime->pclGetComplement()->m_nDrapeaux |= 1u;
    // The layout flag exists in the derived complement alone, hence the cast; another complement
    // gets just the general flag.
    if (auto* pcl = dynamic_cast<CComplementBlocDeriv*>(pstParam->pclBlocImprime->pclGetComplement()))
      pcl->m_nDrapeauxMiseEnPage |= CComplementBlocDeriv::MISE_EN_PAGE_1;
    // The handler compares this address with that of each block sent, and calls SurBlocEnvoye when
    // they match.
    if (m_pclGestionnaire != nullptr) m_pclGestionnaire->SetBlocAttendu(pstParam->pclBlocImprime);
  }
}

// Period and index change together: the index still points at the old period's last resources
// until this call.
void CChampPlanningEtat::SurBlocEnvoye() {
  AvancePeriode();
  m_nRessourceCourante = 0;
}

// Fills in the current period without moving it on. The header therefore has to be built before
// the body of the same period, for after an agenda's build it would show the next one. The
// reference pclGetConstructeurEntete adds is released here.
BOOL AGENDA_RemplitEvenement(CChampAgendaEtat* pclChamp, IPrnElement** ppclBloc, IProxyPoliceTexte* pclProxyPolice,
                             void* pclLangue) {
  if (pclChamp == nullptr || pclProxyPolice == nullptr) return FALSE;
  STParamConstructionAgenda st;
  st.pclProxyPolice = pclProxyPolice;
  st.pclLangue = pclLangue;
  IConstructeurChampPRN* pclEntete = pclChamp->pclGetConstructeurEntete(&st);
  if (pclEntete == nullptr) return FALSE;
  pclChamp->RemplitEvenement(&st);
  const BOOL b = pclEntete->bReconstruitSiDemande(&st, ppclBloc);
  pclEntete->Release();
  return b;
}

// The search ends at the first block of the wanted type: if that one holds no such field the
// answer is null, and later blocks of the type are not tried.
CChampAgendaEtat* ETAT_pclChercheChampAgenda(CEtatExe* pclEtat, int nTypeBloc) {
  if (pclEtat == nullptr) return nullptr;
  for (int b = 0; b < pclEtat->nGetNbBlocs(); ++b) {
    CBlocExe* pclBloc = pclEtat->pclGetBloc(b);
    if (pclBloc == nullptr || pclBloc->nGetTypeElementCode() != nTypeBloc) continue;
    for (int c = 0; c < pclBloc->nGetNbChamps(); ++c) {
      const int nType = pclBloc->pclGetChamp(c)->nGetTypeElementCode();
      // One cast serves both types, as the planning class derives from the agenda class.
      if (nType == eCHAMP_AGENDA || nType == eCHAMP_PLANNING) return static_cast<CChampAgendaEtat*>(pclBloc->pclGetChamp(c));
    }
    return nullptr;
  }
  return nullptr;
}
