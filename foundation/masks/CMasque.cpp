/*
 * Gives a display mask its plain default: the value is shown unchanged, bounds are ignored and no
 * mask text is offered. The state kept is a page code and one language object, released on
 * replacement or destruction.
 */
#include "foundation/masks/CMasque.h"

#include "platform/vm/api/IInfoLangueHote.h"

CMasque::~CMasque() { LibereObjetLangue(); }

BOOL CMasque::Formate(const WCHAR* pszValeur, CTString& clSortie, const CAny*) {
  clSortie.Set(pszValeur);
  return TRUE;
}

void CMasque::SetBornes(const CAny&, const CAny&) {}

void CMasque::SetMasque(IInfoLangueHote* pclLangue, DWORD dwOptions, int nPageCode) {
  SetObjetLangue(pclLangue, dwOptions, nPageCode);
}

BOOL CMasque::bGetMasque(CTString&) const { return FALSE; }

void CMasque::SetObjetLangue(IInfoLangueHote* pclLangue, DWORD, int nPageCode) {
  IInfoLangueHote* pclAncien = m_pclLangue;
  m_pclLangue = pclLangue;
  m_nPageCode = nPageCode;
  if (pclAncien != nullptr) pclAncien->Release();
}

void CMasque::LibereObjetLangue() {
  if (m_pclLangue != nullptr) m_pclLangue->Release();
  m_pclLangue = nullptr;
}
