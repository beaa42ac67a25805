#include "platform/win/WinHandle.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <unordered_map>

#include "platform/win/WinError.h"

namespace klwin {
namespace {

struct STTableHandles {
  std::mutex verrou;
  std::unordered_map<uintptr_t, std::shared_ptr<CObjetNoyau>> mapObjets;
};

// Handles are never reused, so a stale handle cannot name a later object, not even one of a
// table made again. Multiples of 4, never null and never INVALID_HANDLE_VALUE.
std::atomic<uintptr_t> s_nProchainHandle{4};

// Made on first use. Freed when the module is unloaded (or the process ends) with no handle
// open, so that a host unloading the library finds nothing of it still allocated; a table
// that still holds objects stays, since destructors that run later may still close them.
std::atomic<STTableHandles*> s_pstTable{nullptr};

STTableHandles& Table() {
  STTableHandles* pstTable = s_pstTable.load(std::memory_order_acquire);
  if (pstTable != nullptr) return *pstTable;
  auto* pstNouvelle = new STTableHandles;
  if (s_pstTable.compare_exchange_strong(pstTable, pstNouvelle, std::memory_order_acq_rel)) return *pstNouvelle;
  delete pstNouvelle;  // another thread made it first
  return *pstTable;
}

struct CLiberationTable {
  ~CLiberationTable() {
    STTableHandles* pstTable = s_pstTable.load(std::memory_order_acquire);
    if (pstTable == nullptr) return;
    {
      std::lock_guard<std::mutex> garde(pstTable->verrou);
      if (!pstTable->mapObjets.empty()) return;
    }
    if (s_pstTable.compare_exchange_strong(pstTable, nullptr, std::memory_order_acq_rel)) delete pstTable;
  }
} s_clLiberationTable;

}  // namespace

DWORD CObjetNoyau::nAttend(DWORD) {
  SetLastError(ERROR_INVALID_HANDLE);
  return WAIT_FAILED;
}

DWORD CObjetAttente::nAttend(DWORD dwMillisecondes) {
  std::unique_lock<std::mutex> garde(m_verrou);
  const auto bPret = [this] { return bEstSignale(); };
  if (dwMillisecondes == INFINITE) {
    m_condition.wait(garde, bPret);
  } else if (!m_condition.wait_for(garde, std::chrono::milliseconds(dwMillisecondes), bPret)) {
    return WAIT_TIMEOUT;
  }
  Consomme();
  return WAIT_OBJECT_0;
}

HANDLE hAjouteObjet(std::shared_ptr<CObjetNoyau> pclObjet) {
  if (!pclObjet) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto& stTable = Table();
  std::lock_guard<std::mutex> garde(stTable.verrou);
  try {
    const uintptr_t nHandle = s_nProchainHandle.load(std::memory_order_relaxed);
    stTable.mapObjets.emplace(nHandle, std::move(pclObjet));
    s_nProchainHandle.store(nHandle + 4, std::memory_order_relaxed);  // under the table's lock
    return reinterpret_cast<HANDLE>(nHandle);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}

std::shared_ptr<CObjetNoyau> pclObjet(HANDLE hObjet) {
  auto& stTable = Table();
  std::lock_guard<std::mutex> garde(stTable.verrou);
  const auto it = stTable.mapObjets.find(reinterpret_cast<uintptr_t>(hObjet));
  if (it == stTable.mapObjets.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second;
}

}  // namespace klwin

BOOL CloseHandle(HANDLE hObjet) {
  std::shared_ptr<klwin::CObjetNoyau> pclFerme;  // destroyed outside the table's lock
  auto& stTable = klwin::Table();
  {
    std::lock_guard<std::mutex> garde(stTable.verrou);
    const auto it = stTable.mapObjets.find(reinterpret_cast<uintptr_t>(hObjet));
    if (it == stTable.mapObjets.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    pclFerme = std::move(it->second);
    stTable.mapObjets.erase(it);
  }
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE hObjet, DWORD dwMillisecondes) {
  const auto pcl = klwin::pclObjet(hObjet);
  if (!pcl) return WAIT_FAILED;
  return pcl->nAttend(dwMillisecondes);
}
