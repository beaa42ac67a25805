// Kernel objects behind HANDLE values, and waiting on them.
//
// Every object a HANDLE names lives in one process-wide table, so a closed or made-up handle
// fails with ERROR_INVALID_HANDLE instead of reaching freed memory. The table holds shared
// owners: a thread still waiting on an object keeps it alive while another closes the handle.
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

#include "platform/win/WinTypes.h"

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

namespace klwin {

class CObjetNoyau {
 public:
  virtual ~CObjetNoyau() = default;
  // WAIT_OBJECT_0 once signalled, WAIT_TIMEOUT when the time ran out; objects that cannot be
  // waited on answer WAIT_FAILED with ERROR_INVALID_HANDLE.
  virtual DWORD nAttend(DWORD dwMillisecondes);
};

// An object with a signalled state kept under its own lock: waiting blocks on the condition
// until bEstSignale() holds, then Consomme() takes the signal (both called with m_verrou held).
class CObjetAttente : public CObjetNoyau {
 public:
  DWORD nAttend(DWORD dwMillisecondes) override;

 protected:
  virtual bool bEstSignale() const = 0;
  virtual void Consomme() = 0;

  std::mutex m_verrou;
  std::condition_variable m_condition;
};

// A new handle for the object; null (with ERROR_NOT_ENOUGH_MEMORY) when it cannot be recorded.
HANDLE hAjouteObjet(std::shared_ptr<CObjetNoyau> pclObjet);
// The object of a live handle, or null with ERROR_INVALID_HANDLE.
std::shared_ptr<CObjetNoyau> pclObjet(HANDLE hObjet);

// Makes an object of type T and gives it a handle; null with ERROR_NOT_ENOUGH_MEMORY when short.
template <class T, class... Args>
HANDLE hCreeObjet(Args&&... args);

// The object of a live handle when it is a T, else null with ERROR_INVALID_HANDLE.
template <class T>
std::shared_ptr<T> pclObjetDe(HANDLE hObjet);

}  // namespace klwin

BOOL CloseHandle(HANDLE hObjet);
// WAIT_OBJECT_0, WAIT_TIMEOUT, or WAIT_FAILED (see GetLastError). INFINITE waits without limit.
DWORD WaitForSingleObject(HANDLE hObjet, DWORD dwMillisecondes);

// ---------------------------------------------------------------------------------------------
#include "platform/win/WinError.h"

template <class T, class... Args>
HANDLE klwin::hCreeObjet(Args&&... args) {
  std::shared_ptr<CObjetNoyau> pclObjet;
  try {
    pclObjet = std::make_shared<T>(std::forward<Args>(args)...);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return hAjouteObjet(std::move(pclObjet));
}

template <class T>
std::shared_ptr<T> klwin::pclObjetDe(HANDLE hObjet) {
  auto pcl = std::dynamic_pointer_cast<T>(pclObjet(hObjet));
  if (!pcl) SetLastError(ERROR_INVALID_HANDLE);
  return pcl;
}
