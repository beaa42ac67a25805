/*
 * Builds a printable field whose memory may belong to a pool, and hands that memory back on the
 * last release. The field also carries the calculation of the report field it was filled from,
 * which lets it tell whether its text depends on the page count. That pointer is borrowed and
 * travels at the end of the compact form, after the base class's state.
 */
#include "report/model/printables/CPrnChampDeriv.h"

#include "print/interface/IFabriqueElementsDebord.h"

#include "report/model/fields/CChampExe.h"

#include "report/model/calculations/CCalcul.h"
#include "report/model/printables/CComplementBloc.h"

CPrnChampDeriv::CPrnChampDeriv(IReserveChampsPrn* pclReserve, const WCHAR* pszNom)
    : CPrnChampDeriv(pclReserve, new CComplementChampDeriv(pszNom)) {}

CPrnChampDeriv::CPrnChampDeriv(IReserveChampsPrn* pclReserve, CComplementChampDeriv* pclComplement)
    : m_pclReserve(pclReserve) {
  if (pclComplement == nullptr) return;
  pclComplement->m_nDrapeaux &= ~1u;
  SetComplement(pclComplement);
}

CPrnChampDeriv::~CPrnChampDeriv() { m_pclReserve = nullptr; }

uint32_t CPrnChampDeriv::Release() {
  const int32_t n = m_nReferences.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (n != 0) return static_cast<uint32_t>(n);
  // Copied first because the destructor clears m_pclReserve, while the pool is still needed to
  // take the memory and unlock.
  IReserveChampsPrn* pclReserve = m_pclReserve;
  if (pclReserve == nullptr) {
    delete this;
    return 0;
  }
  pclReserve->Verrouille();
  this->~CPrnChampDeriv();
  pclReserve->RendMemoire(this);
  pclReserve->Deverrouille();
  return 0;
}

BOOL CPrnChampDeriv::bDependNbPages() {
  if (m_pclSource == nullptr || m_pclCalculSource == nullptr) return 0;
  const int32_t nType = m_pclCalculSource->nGetType();
  return nType == CALCUL_NUMERO_PAGE || nType == CALCUL_PAGE_SUR_NOMBRE;
}

void CPrnChampDeriv::InitDepuisChamp(CChampExe* pclChamp, int nContexte) {
  if (pclChamp == nullptr) return;
  // nContexte arrives as bAlterne, so anything but 0 counts as an alternate record.
  InitCadreDepuisChamp(pclChamp, nContexte);
  pclChamp->RemplitPrnChamp(this);
  // a page-number field carried to another page is renumbered through its calculation
  m_pclCalculSource = pclChamp->m_pclCalcul;
}

void CPrnChampDeriv::EcritForme(CFormeEcrite& clForme) {
  CPrnChamp::EcritForme(clForme);
  clForme.EcritPointeur(m_pclCalculSource);
}

bool CPrnChampDeriv::bLitForme(CFormeLue& clForme) {
  return CPrnChamp::bLitForme(clForme) && clForme.bLitPointeur(m_pclCalculSource);
}
