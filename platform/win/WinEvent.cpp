/*
 * Builds events on the shared waitable-object base: an event adds a signalled flag and a rule for
 * what a successful wait does to it. Setting or resetting goes from the handle to the object, then
 * changes the flag under the base's mutex and wakes waiters through its condition.
 */
#include "platform/win/WinEvent.h"

#include "platform/win/WinError.h"

namespace {

class CEvenementNoyau final : public klwin::CObjetAttente {
 public:
  CEvenementNoyau(bool bManuel, bool bInitial) : m_bManuel(bManuel), m_bSignale(bInitial) {}

  void Positionne(bool bSignale) {
    // The flag changes under the mutex, so a waiter cannot test it and then miss the notification.
    std::lock_guard<std::mutex> garde(m_verrou);
    m_bSignale = bSignale;
    if (!bSignale) return;
    if (m_bManuel) {
      m_condition.notify_all();
    } else {
      // One wake is enough, as the first waiter through consumes the signal.
      m_condition.notify_one();
    }
  }

 private:
  bool bEstSignale() const override { return m_bSignale; }
  // An auto-reset event drops its signal here; a manual one keeps it until ResetEvent.
  void Consomme() override {
    if (!m_bManuel) m_bSignale = false;
  }

  const bool m_bManuel;
  bool m_bSignale;
};

BOOL bPositionne(HANDLE hEvenement, bool bSignale) {
  const auto pclEvenement = klwin::pclObjetDe<CEvenementNoyau>(hEvenement);
  // Null when the handle does not name an event.
  if (!pclEvenement) return FALSE;
  pclEvenement->Positionne(bSignale);
  return TRUE;
}

}  // namespace

HANDLE CreateEventExW(LPSECURITY_ATTRIBUTES, LPCWSTR pszNom, DWORD dwDrapeaux, DWORD) {
  if (pszNom != nullptr) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  return klwin::hCreeObjet<CEvenementNoyau>((dwDrapeaux & CREATE_EVENT_MANUAL_RESET) != 0,
                                             (dwDrapeaux & CREATE_EVENT_INITIAL_SET) != 0);
}

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES pAttributs, BOOL bManuel, BOOL bInitial, LPCWSTR pszNom) {
  const DWORD dwDrapeaux = (bManuel ? CREATE_EVENT_MANUAL_RESET : 0) | (bInitial ? CREATE_EVENT_INITIAL_SET : 0);
  return CreateEventExW(pAttributs, pszNom, dwDrapeaux, EVENT_ALL_ACCESS);
}

BOOL SetEvent(HANDLE hEvenement) { return bPositionne(hEvenement, true); }

BOOL ResetEvent(HANDLE hEvenement) { return bPositionne(hEvenement, false); }
