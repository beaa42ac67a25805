#include "platform/win/WinHandle.h"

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
  // Handles are never reused, so a stale handle cannot name a later object. Multiples of 4,
  // never null and never INVALID_HANDLE_VALUE.
  uintptr_t nProchain = 4;
};

// Never destroyed: handles may still be closed by destructors that run at process exit.
STTableHandles& Table() {
  static STTableHandles* const s_pstTable = new STTableHandles;
  return *s_pstTable;
}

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
    const uintptr_t nHandle = stTable.nProchain;
    stTable.mapObjets.emplace(nHandle, std::move(pclObjet));
    stTable.nProchain += 4;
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
