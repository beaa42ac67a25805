/*
 * Runs a builder's life and makes its printed elements. bConstruit gathers the font proxy,
 * language and painter; bReconstruitSiDemande repeats that when the rebuild flag is up, then
 * passes control to the derived bContinue. The derived builder reserves an area with AjouteZone,
 * makes elements with the pclCree methods and hands each to Ajoute, after which it no longer owns
 * them.
 */
#include "report/printing/agenda/CConstructeurChampPRNBase.h"

#include "foundation/host/HostServices.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/IVMPrincipal.h"
#include "report/model/fonts/IProxyPoliceTexte.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/printables/CStyleCadreSimple.h"
#include "report/printing/informations/CInfoChampImpression_CadrePrnElement.h"

namespace {

// A frame style with no background and no line, one reference.
void DonneStyle(CPrnElement* pcl) {
  auto* pclStyle = new CStyleCadreSimple(COULEUR_SANS_FOND);
  pcl->SetStyleCadre(pclStyle);
  pclStyle->Release();
}

}  // namespace

CConstructeurChampPRNBase::~CConstructeurChampPRNBase() {
  if (m_pclPeintre) m_pclPeintre->vLibere();
  if (m_pclProxyPolice) m_pclProxyPolice->vRelease();
}

uint32_t CConstructeurChampPRNBase::Release() {
  // fetch_sub gives the count before the decrement, so 1 means this was the last reference.
  // Acquire-release order lets the deleting thread see what the others wrote before letting go.
  const uint32_t nAvant = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
  if (nAvant <= 1) {
    delete this;
    return 0;
  }
  return nAvant - 1;
}

BOOL CConstructeurChampPRNBase::bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) {
  m_bReconstruire = 0;
  m_pclLangue = pclLangue;
  // Counted before the old one is released, since bReconstruitSiDemande can pass the kept proxy
  // back in: releasing it first could destroy it.
  if (pclProxyPolice) pclProxyPolice->AddRef();
  if (m_pclProxyPolice) m_pclProxyPolice->vRelease();
  m_pclProxyPolice = pclProxyPolice;
  IMainPnt* pclPeintre = g_pclVMPrincipal != nullptr ? static_cast<IMainPnt*>(g_pclVMPrincipal->pclCreeObjetModule(
                                                          IMainPnt::GENRE, IMainPnt::MODULE, IMainPnt::CLASSE, nullptr))
                                                    : nullptr;
  if (m_pclPeintre) m_pclPeintre->vLibere();
  m_pclPeintre = pclPeintre;
  return m_pclPeintre != nullptr && m_pclProxyPolice != nullptr;
}

BOOL CConstructeurChampPRNBase::bReconstruitSiDemande(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) {
  // The kept proxy goes before the parameters' one. The flag starts at 1, so a first call builds.
  if (m_pclProxyPolice == nullptr && pstParam->pclProxyPolice == nullptr) return FALSE;
  if (m_bReconstruire &&
      !bConstruit(m_pclProxyPolice != nullptr ? m_pclProxyPolice : pstParam->pclProxyPolice, m_pclLangue))
    return FALSE;
  return bContinue(pstParam, ppclBloc);
}

CPrnBloc* CConstructeurChampPRNBase::pclCreeBloc() {
  auto* pcl = new CPrnBloc;
  pcl->bInit();
  DonneStyle(pcl);
  pcl->SetType(0);
  pcl->EffaceFond(1);
  pcl->SetOptionBloc(nGetEtat() != 0);
  return pcl;
}

CPrnChamp* CConstructeurChampPRNBase::pclCreeChamp(IPrnElement* pclBloc, BOOL bAvecImage) {
  auto* pcl = new CPrnChamp;
  pcl->bInit();
  DonneStyle(pcl);
  pcl->SetCadrageHorizontal(-1);
  pcl->SetCadrageVertical(-1);
  pcl->SetPaireMillieme(500, 500);
  pcl->SetOptionBloc(pclBloc != nullptr && pclBloc->bGetOptionBloc());
  auto* pclInfo = new CInfoChampImpression_CadrePrnElement(pcl, bAvecImage);
  pcl->AdopteInfoChampImpression(pclInfo);
  return pcl;
}

CPrnChamp* CConstructeurChampPRNBase::pclCreeCadre(IPrnElement* pclBloc) {
  CPrnChamp* pcl = pclCreeChamp(pclBloc, FALSE);
  pcl->SetType(TYPE_CADRE);
  return pcl;
}

void CConstructeurChampPRNBase::Ajoute(IPrnElement* pclBloc, IPrnElement* pclElement) {
  auto* pcl = dynamic_cast<CPrnBloc*>(pclBloc);
  if (pcl == nullptr) {
    // A null parent, or one that is not a block, takes no children. The reference is dropped here,
    // so the caller gives it up in both cases.
    pclElement->Release();
    return;
  }
  pcl->AjouteElement(pclElement);
}

void CConstructeurChampPRNBase::AjouteZone(IPrnElement** ppclBloc, CRectBloc* pRect) {
  if (*ppclBloc == nullptr) {
    *ppclBloc = pclCreeBloc();
    (*ppclBloc)->SetRect(pRect);
    return;
  }
  // Both edges move down by the block's old bottom, and only then does the block grow. With a
  // block from 0 to 50 and an area from 0 to 30, the area becomes 50 to 80 and the block ends at
  // 80.
  CRectBloc rcBloc;
  (*ppclBloc)->GetRect(&rcBloc);
  const double dHauteur = pRect->dGetHauteur();
  pRect->dHaut += rcBloc.dBas;
  pRect->dBas += rcBloc.dBas;
  rcBloc.dBas += dHauteur;
  (*ppclBloc)->SetRect(&rcBloc);
}
