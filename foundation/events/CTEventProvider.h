// An event of a source object: a list of counted handlers, each called in the order it was
// added with the event's argument record. The provider holds one reference on every handler.
#pragma once
#include <cstdint>

#include "foundation/containers/CTTableau.h"

template <typename TSource, typename TArgs>
class CTEventProvider {
 public:
  class IEventHandler {
   public:
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    // The record lives only for the call: a handler keeps what it needs with its own references.
    virtual void OnEvenement(TArgs& stArgs) = 0;

   protected:
    ~IEventHandler() = default;
  };

  CTEventProvider() = default;
  ~CTEventProvider() { Vide(); }
  CTEventProvider(const CTEventProvider&) = delete;
  CTEventProvider& operator=(const CTEventProvider&) = delete;

  // Takes a reference of its own on the handler.
  void AjouteHandler(IEventHandler* pclHandler) {
    if (pclHandler == nullptr) return;
    pclHandler->AddRef();
    m_tabHandlers.Ajoute(pclHandler);
  }
  // The last entry of that handler is released and removed; nothing when it is absent.
  void RemoveHandler(IEventHandler* pclHandler) {
    for (int i = m_tabHandlers.nGetNombre() - 1; i >= 0; --i) {
      if (m_tabHandlers[i] != pclHandler) continue;
      m_tabHandlers.Supprime(i);
      pclHandler->Release();
      return;
    }
  }
  // Calls every handler in list order. The handlers are held during the calls, so one that
  // removes itself or another from the list is still valid until every call returned.
  void Declenche(TArgs& stArgs) {
    const int n = m_tabHandlers.nGetNombre();
    if (n == 0) return;
    CTTableauPtr<IEventHandler> tabCopie(n);
    for (int i = 0; i < n; ++i) {
      m_tabHandlers[i]->AddRef();
      tabCopie.Ajoute(m_tabHandlers[i]);
    }
    for (int i = 0; i < n; ++i) tabCopie[i]->OnEvenement(stArgs);
    for (int i = 0; i < n; ++i) tabCopie[i]->Release();
  }
  // Releases every handler; the list becomes empty.
  void Vide() {
    for (int i = 0; i < m_tabHandlers.nGetNombre(); ++i) m_tabHandlers[i]->Release();
    m_tabHandlers.Libere();
  }
  int nGetNbHandlers() const { return m_tabHandlers.nGetNombre(); }

 private:
  CTTableauPtr<IEventHandler> m_tabHandlers;
};
