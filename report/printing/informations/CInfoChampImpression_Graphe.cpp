/*
 * Holds a counted reference to a chart drawer and lets it draw the field's content. A drawing
 * needs both a surface and a drawer; otherwise nothing is done. The mutex covers a whole drawing,
 * and a copy gets a mutex of its own.
 */
#include "report/printing/informations/CInfoChampImpression_Graphe.h"

#include "platform/vm/api/ISurfaceHote.h"

CInfoChampImpression_Graphe::CInfoChampImpression_Graphe(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs)
    : CInfoChampImpression_BaseChamp(pclElement, pclChamp, nImprimeurs) {}

CInfoChampImpression_Graphe::CInfoChampImpression_Graphe(const CInfoChampImpression_Graphe& cl)
    : CInfoChampImpression_BaseChamp(cl), IInfoChampGraphe() {
  // The drawer is duplicated, not shared, because this object's mutex could not hold back a
  // drawing made through another object.
  if (cl.m_pclDessinateur != nullptr) m_pclDessinateur = new CDessinateurGraphe(*cl.m_pclDessinateur);
}

CInfoChampImpression_Graphe::~CInfoChampImpression_Graphe() {
  if (m_pclDessinateur == nullptr) return;
  m_pclDessinateur->Libere();
  m_pclDessinateur->Release();
}

void CInfoChampImpression_Graphe::SetDessinateurGraphe(CDessinateurGraphe* pcl) {
  // the new reference first: the same drawer stays alive
  if (pcl != nullptr) pcl->AddRef();
  if (m_pclDessinateur != nullptr) m_pclDessinateur->Release();
  m_pclDessinateur = pcl;
}

IInfoChampImpression* CInfoChampImpression_Graphe::pclClonePour(IPrnElement* pclElement) {
  auto* pcl = new CInfoChampImpression_Graphe(*this);
  pcl->Lie(pclElement);
  return pcl;
}

void CInfoChampImpression_Graphe::DessineContenu(ISurfaceHote* pclSurface, const RECT& rc) {
  if (pclSurface == nullptr || m_pclDessinateur == nullptr) return;
  // Held until return, so saving, clipping, drawing and restoring the surface state form one unit
  // for this object.
  const std::lock_guard<std::mutex> verrou(m_verrou);
  // the chart draws inside its destination only, and leaves the surface as it found it
  pclSurface->vSauveEtat();
  pclSurface->vRestreint(rc, ISurfaceHote::RESTREINT_INTERSECTION);
  m_pclDessinateur->bDessine(pclSurface, rc);
  pclSurface->vRestaureEtat();
}
