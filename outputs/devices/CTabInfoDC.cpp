/*
 * Keeps page descriptions in an array under one recursive lock, taking a reference when an entry
 * is really stored and dropping it when the entry is replaced. vAjoute and vInsere judge success
 * by whether the count grew. The lookups answer a borrowed pointer without a new reference, so it
 * stays good only while the list or another holder keeps the description.
 */
#include "outputs/devices/CTabInfoDC.h"

void CTabInfoDC::vAjoute(IInfoDC* pclInfo) {
  std::lock_guard<std::recursive_mutex> garde(m_cs);
  const int nAvant = m_tab.nGetNombre();
  m_tab.Ajoute(pclInfo);
  // a growth the heap refused stores nothing: no reference is then taken
  if (m_tab.nGetNombre() > nAvant && pclInfo) pclInfo->AddRef();
}

void CTabInfoDC::vInsere(IInfoDC* pclInfo, int nIndice) {
  std::lock_guard<std::recursive_mutex> garde(m_cs);
  const int nAvant = m_tab.nGetNombre();
  m_tab.InsereA(pclInfo, nIndice);
  // an index out of range or a refused growth stores nothing, and takes no reference
  if (m_tab.nGetNombre() > nAvant && pclInfo) pclInfo->AddRef();
}

IInfoDC* CTabInfoDC::pGetElement(int nIndice) {
  std::lock_guard<std::recursive_mutex> garde(m_cs);
  return nIndice >= 0 && nIndice < m_tab.nGetNombre() ? m_tab[nIndice] : nullptr;
}

IInfoDC* CTabInfoDC::pGetDernier() {
  std::lock_guard<std::recursive_mutex> garde(m_cs);
  return m_tab.nGetNombre() > 0 ? m_tab[m_tab.nGetNombre() - 1] : nullptr;
}

void CTabInfoDC::vRemplace(IInfoDC* pclInfo, int nIndice) {
  std::lock_guard<std::recursive_mutex> garde(m_cs);
  // Storing the same pointer again must stop here: releasing it first could destroy the
  // description before AddRef is reached.
  if (nIndice < 0 || nIndice >= m_tab.nGetNombre() || m_tab[nIndice] == pclInfo) return;
  if (m_tab[nIndice]) m_tab[nIndice]->vRelease();
  m_tab[nIndice] = pclInfo;
  if (pclInfo) pclInfo->AddRef();
}

void CTabInfoDC::vVide() {
  std::lock_guard<std::recursive_mutex> garde(m_cs);
  m_tab.LibereTout();
}

int CTabInfoDC::nGetNombre() {
  std::lock_guard<std::recursive_mutex> garde(m_cs);
  return m_tab.nGetNombre();
}
