// The print job's list of device descriptions, one per page, so that the page sizes used while a
// report is laid out are found again when its pages are drawn. Each entry holds one reference;
// every operation takes the list's lock.
#pragma once
#include <mutex>

#include "foundation/containers/CTTableau.h"
#include "outputs/devices/IInfoDC.h"

class CTabInfoDC {
 public:
  CTabInfoDC() = default;
  CTabInfoDC(const CTabInfoDC&) = delete;
  CTabInfoDC& operator=(const CTabInfoDC&) = delete;
  ~CTabInfoDC() { vVide(); }

  void vAjoute(IInfoDC* pclInfo);
  // Puts the description before the entry at the index (at the end for the count), moving the
  // later pages up one place; an index outside 0..count stores nothing.
  void vInsere(IInfoDC* pclInfo, int nIndice);
  // Callers ask only for an index below the count, and for the last only when there is one;
  // anything else answers null.
  IInfoDC* pGetElement(int nIndice);
  IInfoDC* pGetDernier();
  // Replaces the entry at the index when it differs (the old one released, the new referenced).
  void vRemplace(IInfoDC* pclInfo, int nIndice);
  void vVide();
  int nGetNombre();

 private:
  std::recursive_mutex m_cs;
  CTTableauPtr_vRelease<IInfoDC> m_tab;
};
