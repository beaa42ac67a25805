#include "report/model/printables/CComplementBloc.h"

#include <cstdlib>

#include "platform/vm/api/IAddRefRelease.h"

CComplementBloc::CComplementBloc(const WCHAR* pszNom) : m_sNom(pszNom != nullptr ? pszNom : u"") {}

CComplementBloc::~CComplementBloc() {
  for (int i = 0; i < m_tabElements.nGetNombre(); ++i) {
    if (m_tabElements[i] != nullptr) m_tabElements[i]->Release();
  }
  m_tabElements.Libere();
  if (m_pclInterface != nullptr) m_pclInterface->Release();
}

uint32_t CComplementBloc::Release() {
  const int32_t n = m_nReferences.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (n == 0) delete this;
  return static_cast<uint32_t>(n);
}

void CComplementBloc::SetInterface(IAddRefRelease* pclInterface) {
  if (pclInterface != nullptr) pclInterface->AddRef();
  if (m_pclInterface != nullptr) m_pclInterface->Release();
  m_pclInterface = pclInterface;
}

namespace {

int nCompareReels(double a, double b) { return a > b ? 1 : (a < b ? -1 : 0); }

IPrnElement* pclElement(const void* p) { return *static_cast<IPrnElement* const*>(p); }

}  // namespace

int CComplementBloc::nComparePosition(const void* pA, const void* pB) {
  IPrnElement* a = pclElement(pA);
  IPrnElement* b = pclElement(pB);
  const int n = nCompareReels(a->dGetHaut(), b->dGetHaut());
  return n != 0 ? n : nCompareReels(a->dGetGauche(), b->dGetGauche());
}

int CComplementBloc::nCompareCleEtPosition(const void* pA, const void* pB) {
  const int a = pclElement(pA)->nGetCleTri();
  const int b = pclElement(pB)->nGetCleTri();
  if (a != b) return a > b ? 1 : -1;
  return nComparePosition(pA, pB);
}

void CComplementBloc::TrieElements(BOOL bParPosition) {
  if (m_tabElements.nGetNombre() < 2) return;
  std::qsort(m_tabElements.pGetDonneesT(), static_cast<size_t>(m_tabElements.nGetNombre()), sizeof(IPrnElement*),
             bParPosition ? nComparePosition : nCompareCleEtPosition);
}
