/*
 * Each operation is passed as a lambda to one helper, which locks the shared engine, lends it this
 * object's ranges and runs the lambda. Both ranges must be set beforehand.
 */
#include "foundation/compression/CCompresseur.h"

#include <mutex>

#include "foundation/compression/CZLWCompresseur.h"

CCompresseur::CCompresseur(bool bCompresse)
    : m_pclMoteur(&CZLWCompresseur::clMoteur()),
      m_nMethode(bCompresse ? CCompresseurBase::METHODE_LZW : CCompresseurBase::METHODE_STOCKEE) {}

template <class F>
int CCompresseur::__nAppelle(F fOperation) {
  std::lock_guard<std::mutex> verrou(m_pclMoteur->GetVerrou());
  m_pclMoteur->SetEntree(m_pEntree, m_nTailleEntree);
  m_pclMoteur->SetSortie(m_pSortie, m_nCapaciteSortie);
  const int nResultat = fOperation();
  // Cleared while the lock is still held, so the engine keeps no pointer into a buffer its owner
  // may free after the call.
  m_pclMoteur->SetEntree(nullptr, 0);
  m_pclMoteur->SetSortie(nullptr, 0);
  return nResultat;
}

int CCompresseur::bCompresse() {
  if (m_nMethode == CCompresseurBase::METHODE_STOCKEE) {
    // a front end that does not compress still writes a container, the stored one
    return __nAppelle([this] { return m_pclMoteur->nCopieStockee(); });
  }
  return __nAppelle([this] { return m_pclMoteur->bCompresse(); });
}

int CCompresseur::bDecompresse() {
  return __nAppelle([this] { return m_pclMoteur->bDecompresse(); });
}
