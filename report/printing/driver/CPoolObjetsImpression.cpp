/*
 * Serves fixed-size slots from a free list, refilled by carving up a whole block when it runs
 * empty. Blocks are chained through their first word, and so are free slots, which costs no extra
 * memory. Callers hold the lock around taking and returning slots.
 */
#include "report/printing/driver/CPoolObjetsImpression.h"

#include <cstdlib>

namespace {

constexpr size_t kAlignement = alignof(std::max_align_t);

// Rounds up to a multiple: with an alignment of 16, 20 gives 32 and 32 stays 32.
size_t nArrondi(size_t n) { return (n + kAlignement - 1) / kAlignement * kAlignement; }

}  // namespace

// A slot must at least hold the free-list link.
CPoolObjetsImpression::CPoolObjetsImpression(size_t nTailleSlot, size_t nTailleBloc)
    : m_nTailleSlot(nArrondi(nTailleSlot < sizeof(STLien) ? sizeof(STLien) : nTailleSlot)),
      m_nTailleBloc(nTailleBloc) {
  const size_t nEntete = nArrondi(sizeof(STLien));
  m_nSlotsParBloc = m_nTailleBloc > nEntete ? (m_nTailleBloc - nEntete) / m_nTailleSlot : 0;
}

CPoolObjetsImpression::~CPoolObjetsImpression() {
  while (m_pBlocs != nullptr) {
    STLien* pSuivant = m_pBlocs->pSuivant;
    std::free(m_pBlocs);
    m_pBlocs = pSuivant;
  }
}

void* CPoolObjetsImpression::pAlloueBloc(size_t nTaille) { return std::calloc(1, nTaille); }

void* CPoolObjetsImpression::pPrendSlot() {
  if (m_pLibres == nullptr) {
    if (m_nSlotsParBloc == 0) return nullptr;
    auto* pBloc = static_cast<STLien*>(pAlloueBloc(m_nTailleBloc));
    if (pBloc == nullptr) return nullptr;
    pBloc->pSuivant = m_pBlocs;
    m_pBlocs = pBloc;
    // slots threaded in address order, so the first slot of the block is handed out first
    char* pPremier = reinterpret_cast<char*>(pBloc) + nArrondi(sizeof(STLien));
    STLien* pSuivant = nullptr;
    for (size_t i = m_nSlotsParBloc; i-- > 0;) {
      auto* pSlot = reinterpret_cast<STLien*>(pPremier + i * m_nTailleSlot);
      pSlot->pSuivant = pSuivant;
      pSuivant = pSlot;
    }
    m_pLibres = pSuivant;
  }
  STLien* pSlot = m_pLibres;
  // Only the link word is overwritten, so a reused slot still carries its former contents.
  m_pLibres = pSlot->pSuivant;
  return pSlot;
}

void CPoolObjetsImpression::RendMemoire(void* pMemoire) {
  if (pMemoire == nullptr) return;
  auto* pSlot = static_cast<STLien*>(pMemoire);
  pSlot->pSuivant = m_pLibres;
  m_pLibres = pSlot;
}

// Takes the lock itself; a thread already holding it must not call this, as the mutex is not
// recursive.
int CPoolObjetsImpression::nGetNbBlocs() {
  CVerrouPool clVerrou(*this);
  int n = 0;
  for (STLien* p = m_pBlocs; p != nullptr; p = p->pSuivant) ++n;
  return n;
}
