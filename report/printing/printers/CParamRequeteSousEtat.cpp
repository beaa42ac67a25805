/*
 * Copies the values one by one into an owned array; a null pointer or a count below 1 leaves it
 * empty.
 */
#include "report/printing/printers/CParamRequeteSousEtat.h"

CParamRequeteSousEtat::CParamRequeteSousEtat(const CAny* pclValeurs, int nNombre) {
  if (pclValeurs == nullptr || nNombre <= 0) return;
  m_tabValeurs = std::make_unique<CAny[]>(static_cast<size_t>(nNombre));
  for (int i = 0; i < nNombre; ++i) m_tabValeurs[i] = pclValeurs[i];
  m_nNombre = nNombre;
}
