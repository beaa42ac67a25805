/*
 * Builds the key and the value that identify one printing of a report field. Each constructor
 * given a field takes the next number from the field's own counter and copies the field's value.
 * The key is then either written at once or left to a shared key part until pszGetCle or a copy
 * needs it. The atomic flag tells readers whether the key is ready, and one file-wide lock covers
 * late writing.
 */
#include "report/printing/informations/CInfoChampImpression_BaseChamp.h"

#include <mutex>

#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/printing/informations/CPartieCleChamp.h"

namespace {

// Keys are rarely asked for: one lock serves every information that writes its key late.
std::mutex g_clVerrouCles;

const WCHAR* pszNomBloc(CChampExe* pclChamp) {
  return pclChamp->pclGetBloc() != nullptr ? pclChamp->pclGetBloc()->pszGetNom() : nullptr;
}

}  // namespace

uint32_t CInfoChampImpression_BaseChamp::__nCompte(CChampExe* pclChamp) {
  // the field may print on the report thread while another run's worker reads it
  return std::atomic_ref<uint32_t>(pclChamp->m_nCompteurImpression).fetch_add(1) + 1;
}

CInfoChampImpression_BaseChamp::CInfoChampImpression_BaseChamp(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs)
    : CInfoChampImpression_BaseEtat(pclElement) {
  // Without a field the flag keeps its default of true, so pszGetCle never touches the null key
  // part.
  if (pclChamp == nullptr) return;
  const uint32_t n = __nCompte(pclChamp);
  CPartieCleChamp::EcritCle(m_sCle, nImprimeurs, pszNomBloc(pclChamp), pclChamp->pszGetNom(), n);
  m_clValeur = pclChamp->m_clValeur;
}

CInfoChampImpression_BaseChamp::CInfoChampImpression_BaseChamp(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs,
                                                               CPartieCleChamp* pclPartieCle)
    : CInfoChampImpression_BaseEtat(pclElement) {
  if (pclChamp == nullptr) return;
  // The number is taken now even though the key may come later, since further prints move the
  // field's counter on.
  m_nCompte = __nCompte(pclChamp);
  m_nImprimeurs = nImprimeurs;
  if (pclPartieCle != nullptr) {
    pclPartieCle->AddRef();
    m_pclPartieCle = pclPartieCle;
    // This is the one place that clears the flag, and the key part is already set, which pszGetCle
    // relies on.
    m_bCleEcrite.store(false, std::memory_order_relaxed);
  } else {
    CPartieCleChamp::EcritCle(m_sCle, nImprimeurs, pszNomBloc(pclChamp), pclChamp->pszGetNom(), m_nCompte);
  }
  m_clValeur = pclChamp->m_clValeur;
}

CInfoChampImpression_BaseChamp::CInfoChampImpression_BaseChamp(const CInfoChampImpression_BaseChamp& clAutre)
    : CInfoChampImpression_BaseEtat(clAutre) {
  // the copy's key is the source's: written now when the source has not written it yet
  if (clAutre.m_bCleEcrite.load(std::memory_order_acquire)) return;
  // The new object keeps no key part and its flag stays true, so its key must be complete here.
  std::lock_guard<std::mutex> clVerrou(g_clVerrouCles);
  if (clAutre.m_bCleEcrite.load(std::memory_order_relaxed)) m_sCle = clAutre.m_sCle;
  else clAutre.m_pclPartieCle->EcritCle(m_sCle, clAutre.m_nImprimeurs, clAutre.m_nCompte);
}

CInfoChampImpression_BaseChamp::~CInfoChampImpression_BaseChamp() {
  // The reference is held until destruction, even once the key is written.
  if (m_pclPartieCle != nullptr) m_pclPartieCle->Release();
}

const WCHAR* CInfoChampImpression_BaseChamp::pszGetCle() {
  if (!m_bCleEcrite.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> clVerrou(g_clVerrouCles);
    // Another thread may have written the key while this one waited for the lock.
    if (!m_bCleEcrite.load(std::memory_order_relaxed)) {
      m_pclPartieCle->EcritCle(m_sCle, m_nImprimeurs, m_nCompte);
      // Set after the text is complete: a reader that sees true without the lock also sees the
      // finished key.
      m_bCleEcrite.store(true, std::memory_order_release);
    }
  }
  return m_sCle.pszGetTexte();
}
