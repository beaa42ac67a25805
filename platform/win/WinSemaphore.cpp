/*
 * Implements counting semaphores as wait objects behind handles. Creation checks the range and
 * builds a CSemaphoreNoyau; release finds that object again from the handle and raises its count
 * under the lock inherited from klwin::CObjetAttente. The overrides bEstSignale and Consomme
 * supply the test and the decrement on the same count. A process-wide atomic tallies the releases
 * refused at the maximum.
 */
#include "platform/win/WinSemaphore.h"

#include "platform/win/WinError.h"

#include <atomic>

namespace {

std::atomic<long> s_nLiberationsRefusees{0};

class CSemaphoreNoyau final : public klwin::CObjetAttente {
 public:
  CSemaphoreNoyau(LONG nInitial, LONG nMaximum) : m_nCompte(nInitial), m_nMaximum(nMaximum) {}

  BOOL bLibere(LONG nCompte, LONG* pnPrecedent) {
    std::lock_guard<std::mutex> garde(m_verrou);
    // compared as a difference: count + nCompte could overflow
    if (nCompte > m_nMaximum - m_nCompte) {
      s_nLiberationsRefusees.fetch_add(1);
      SetLastError(ERROR_TOO_MANY_POSTS);
      return FALSE;
    }
    // Written only once the release is accepted, and before the addition, so a refused release
    // leaves the caller's variable untouched.
    if (pnPrecedent != nullptr) *pnPrecedent = m_nCompte;
    m_nCompte += nCompte;
    // One added unit can satisfy only one waiter; a larger release may let several through, so all
    // are woken.
    if (nCompte == 1) {
      m_condition.notify_one();
    } else {
      m_condition.notify_all();
    }
    return TRUE;
  }

 private:
  bool bEstSignale() const override { return m_nCompte > 0; }
  void Consomme() override { --m_nCompte; }

  LONG m_nCompte;
  const LONG m_nMaximum;
};

}  // namespace

HANDLE CreateSemaphoreExW(LPSECURITY_ATTRIBUTES, LONG nInitial, LONG nMaximum, LPCWSTR pszNom, DWORD, DWORD) {
  if (pszNom != nullptr) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  if (nMaximum < 1 || nInitial < 0 || nInitial > nMaximum) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return klwin::hCreeObjet<CSemaphoreNoyau>(nInitial, nMaximum);
}

BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG nCompte, LONG* pnPrecedent) {
  const auto pclSemaphore = klwin::pclObjetDe<CSemaphoreNoyau>(hSemaphore);
  if (!pclSemaphore) return FALSE;
  if (nCompte < 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return pclSemaphore->bLibere(nCompte, pnPrecedent);
}

long klwin::nGetLiberationsRefusees() { return s_nLiberationsRefusees.load(); }
