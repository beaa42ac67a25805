#include "foundation/host/CAttenteUI.h"

#include <chrono>

#include "foundation/host/HostServices.h"
#include "platform/vm/api/IVMThreadUI.h"
#include "platform/win/WinSemaphore.h"

CAttenteUI::CAttenteUI(BOOL bThreadUI) : m_hSemaphore(INVALID_HANDLE_VALUE) {
  if (bThreadUI && g_pclVMThreadUI != nullptr && g_pclVMThreadUI->bPeutExecuter()) return;
  // null when the system has none to give: Attend then fails at once
  m_hSemaphore = CreateSemaphoreExW(nullptr, 0, 1, nullptr, 0, SEMAPHORE_ALL_ACCESS);
}

void CAttenteUI::Signale() {
  if (bPompe()) {
    m_bSignale.store(1, std::memory_order_release);
  } else if (m_hSemaphore != nullptr) {
    ReleaseSemaphore(m_hSemaphore, 1, nullptr);
  }
}

BOOL CAttenteUI::Attend(DWORD nDelaiMs) {
  if (bPompe()) return __bPompe(nDelaiMs);
  if (m_hSemaphore == nullptr) return FALSE;
  return WaitForSingleObject(m_hSemaphore, nDelaiMs) == WAIT_OBJECT_0;
}

BOOL CAttenteUI::__bPompe(DWORD nDelaiMs) {
  const auto tFin = std::chrono::steady_clock::now() + std::chrono::milliseconds(nDelaiMs);
  while (!m_bSignale.load(std::memory_order_acquire)) {
    // the work that signals is queued on this thread: an empty queue means it will never come
    if (g_pclVMThreadUI == nullptr || !g_pclVMThreadUI->bTraiteUnAppel())
      return m_bSignale.load(std::memory_order_acquire);
    if (std::chrono::steady_clock::now() >= tFin) return m_bSignale.load(std::memory_order_acquire);
  }
  return TRUE;
}

void CAttenteUI::Ferme() {
  if (!bPompe() && m_hSemaphore != nullptr) CloseHandle(m_hSemaphore);
  m_hSemaphore = bPompe() ? INVALID_HANDLE_VALUE : nullptr;
}
