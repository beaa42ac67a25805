/*
 * Gives a chart engine its drawing area, scale and target surface, with reference counts deciding
 * how long this support and the surface it holds stay alive.
 */
#include "report/model/charts/CSupportDessinGraphePRN.h"

#include "platform/vm/api/ISurfaceHote.h"

CSupportDessinGraphePRN::~CSupportDessinGraphePRN() {
  if (m_pclCible != nullptr) m_pclCible->vLibere();
}

uint32_t CSupportDessinGraphePRN::Release() {
  const uint32_t n = --m_nCompte;
  if (n == 0) delete this;
  return n;
}

BOOL CSupportDessinGraphePRN::bGetTaille(int32_t an[2]) {
  an[0] = m_rect.right - m_rect.left;
  an[1] = m_rect.bottom - m_rect.top;
  return TRUE;
}

ISurfaceHote* CSupportDessinGraphePRN::pclGetCible() {
  // The caller receives its own reference and must release it.
  if (m_pclCible != nullptr) m_pclCible->AddRef();
  return m_pclCible;
}

BOOL CSupportDessinGraphePRN::bGetOrigine(int32_t an[2]) {
  an[0] = m_rect.left;
  an[1] = m_rect.top;
  return TRUE;
}

BOOL CSupportDessinGraphePRN::bGetEchelle(int, double* pdX, double* pdY) {
  if (pdX != nullptr) *pdX = m_dEchelleX;
  if (pdY != nullptr) *pdY = m_dEchelleY;
  return TRUE;
}

void CSupportDessinGraphePRN::SetCible(ISurfaceHote* pclCible, const RECT& rc) {
  // The new target is referenced before the old one is released, so setting the same target again
  // can't drop its last reference.
  if (pclCible != nullptr) pclCible->AddRef();
  if (m_pclCible != nullptr) m_pclCible->vLibere();
  m_pclCible = pclCible;
  m_rect = rc;
}
