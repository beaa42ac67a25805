/*
 * Prints agenda reports and, through a second printer class, the internal report that draws one
 * appointment. Installing the page handlers wraps the report's source in an agenda source,
 * registers a page-top handler with the driver and looks up the agenda field, which
 * pclGenereBlocAgenda later needs to fill its template block. The handler is built on the printer,
 * so each way of ending a print detaches it before the base class cleans up. The appointment
 * printer must be given its appointment, model and control type before it prints, since its code
 * context is built from all three.
 */
#include "report/printing/printers/CImprimeEtatAgenda.h"

#include "foundation/errors/CXError.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IAgendaHote.h"
#include "platform/vm/api/IInfoLangueHote.h"
#include "platform/vm/api/IVM.h"
#include "report/model/agenda/CRendezVousAgenda.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/agenda/CFabriqueConstructeursAgenda.h"
#include "report/printing/fonts/CProxyPoliceTexteExec.h"
#include "report/printing/printers/CEtatSource.h"
#include "report/printing/printers/CEvtPostGenereHautDePageHandlerAgenda.h"
#include "report/sources/agenda/CSourceEtatAgenda.h"

CImprimeEtatAgenda::~CImprimeEtatAgenda() { __LibereGestionnaireAgenda(); }

void CImprimeEtatAgenda::InstalleGestionnairesPage(IImpression* pclImpression) {
  CImprimeEtat::InstalleGestionnairesPage(pclImpression);
  AGENDA_InstalleConstructeursImpression();
  if (m_pclSource != nullptr) {
    // the wrapper holds its own reference on the report's source
    auto* pclAgenda = new CSourceEtatAgenda(m_pclEtatSource, m_pclSource);
    // The wrapper is built before this release, so the source keeps at least one reference
    // throughout. From here on the member owns the wrapper instead of the bare source.
    m_pclSource->Release();
    m_pclSource = pclAgenda;
  }
  // The null test keeps a second installation from adding another handler to the driver's list.
  if (m_pclGestionnaireAgenda == nullptr && m_pclBigImpression != nullptr) {
    m_pclGestionnaireAgenda = new CEvtPostGenereHautDePageHandlerAgenda(this);
    m_pclGestionnaireAgenda->AddRef();  // the driver's
    m_pclBigImpression->clGetEvtHautDePage().Ajoute(m_pclGestionnaireAgenda);
  }
  m_pclChampAgenda = ETAT_pclChercheChampAgenda(m_pclEtat, 4);
}

void CImprimeEtatAgenda::__LibereGestionnaireAgenda() {
  // LibereImpression, TermineImpression and the destructor may all come here for one print; the
  // pointer set to null below makes the later calls do nothing.
  if (m_pclGestionnaireAgenda == nullptr) return;
  // the driver's page-top list has no removal: the handler it keeps does nothing any more
  m_pclGestionnaireAgenda->Detache();
  m_pclGestionnaireAgenda->Release();
  m_pclGestionnaireAgenda = nullptr;
}

void CImprimeEtatAgenda::LibereImpression() {
  __LibereGestionnaireAgenda();
  CImprimeEtat::LibereImpression();
}

void CImprimeEtatAgenda::TermineImpression() {
  __LibereGestionnaireAgenda();
  CImprimeEtat::TermineImpression();
}

IPrnElement* CImprimeEtatAgenda::pclGenereBlocAgenda() {
  CBlocExe* pclBloc = nullptr;
  IPrnElement* pcl = pclGenereBloc(CChampAgendaEtat::TYPE_BLOC_AGENDA, &pclBloc);
  if (pcl != nullptr && m_pclChampAgenda != nullptr) {
    auto* pclProxy = new CProxyPoliceTexteExec(m_pclBigImpression, m_pclImpression);
    IVM* pclHote = pclVM();
    IInfoLangueHote* pclLangue = pclHote != nullptr ? pclHote->pclGetInfoLangue() : nullptr;
    // The element is passed by address, so the one returned is whatever pcl holds after the
    // filling.
    AGENDA_RemplitEvenement(m_pclChampAgenda, &pcl, pclProxy, pclLangue);
    if (pclLangue != nullptr) pclLangue->Release();
    pclProxy->vRelease();
  }
  // Without a block there is nothing to finalise. A block that gave no element still goes through
  // FinaliseBloc, and the caller then gets null.
  if (pclBloc == nullptr) {
    if (pcl != nullptr) pcl->Release();
    return nullptr;
  }
  FinaliseBloc(CChampAgendaEtat::TYPE_BLOC_AGENDA, pclBloc);
  return pcl;
}

// ---- the internal report of an appointment --------------------------------------------------------------

namespace {

// AddRef comes before Release so that setting the object already held is harmless: a count of 1
// goes to 2 and back to 1, never through 0.
template <typename T>
void Remplace(T*& pclGarde, T* pclNouveau) {
  if (pclNouveau) pclNouveau->AddRef();
  if (pclGarde) pclGarde->Release();
  pclGarde = pclNouveau;
}

}  // namespace

CImpressionEtatInternePersoAgenda::~CImpressionEtatInternePersoAgenda() {
  Remplace<CRendezVousAgenda>(m_pclRendezVous, nullptr);
  Remplace<IModeleAgendaHote>(m_pclDonneesConstructeur, nullptr);
  Remplace<ITypeAgendaHote>(m_pclTypeControle, nullptr);
}

void CImpressionEtatInternePersoAgenda::SetTypeControle(ITypeAgendaHote* pclType) { Remplace(m_pclTypeControle, pclType); }

void CImpressionEtatInternePersoAgenda::SetDonneesConstructeur(IModeleAgendaHote* pclModele) {
  Remplace(m_pclDonneesConstructeur, pclModele);
}

void CImpressionEtatInternePersoAgenda::SetRendezVous(CRendezVousAgenda* pclRendezVous) {
  Remplace(m_pclRendezVous, pclRendezVous);
}

BOOL CImpressionEtatInternePersoAgenda::bInstalleContexteCode() {
  if (m_pclRendezVous == nullptr || m_pclDonneesConstructeur == nullptr || m_pclTypeControle == nullptr) return FALSE;
  IElementAgendaHote* pclElement = m_pclTypeControle->pclCreeElement(
      m_pclDonneesConstructeur, IElementAgendaHote::ELEMENT_RENDEZVOUS, m_pclRendezVous->m_nIndiceHote);
  if (pclElement == nullptr) return FALSE;
  CAny clValeur;
  PROPVAL_SetReference(&clValeur, pclElement);
  _CXErrorModule9 clErreur;  // what the host says of it is not the print's concern
  // Without a report or a host the object is simply not handed over. The result stays TRUE, as it
  // only tells that the element was created.
  if (IVM* pclHote = m_pclEtat != nullptr ? m_pclEtat->pclGetVM() : nullptr) pclHote->bAjouteCode(&clValeur, &clErreur);
  pclElement->Release();
  return TRUE;
}

void CImpressionEtatInternePersoAgenda::ImprimeDansChamp(CImprimeEtat* pclImprimeurBloc, IPrnElement* pclBloc,
                                                          IPrnElement* pclChamp) {
  if (pclImprimeurBloc == nullptr) return;
  // The result is ignored on purpose of the flow: the report prints even when no appointment
  // object could be made.
  bInstalleContexteCode();
  pclImprimeurBloc->ImprimeEtatInterneDansChamp(pclBloc, pclChamp, this, nullptr, nullptr);
}
