// The holder of a host binding object: the object is made on first use through the host's type
// registry and bound to a data item of the host; the holder keeps the context word the binding
// fills. Without a binding object, binding answers 0 and the reading and forwarding operations
// answer 1 (nothing to do). A value the binding object reads becomes the caller's value only
// when the read succeeds.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CAny;
class CXError;
class ILiaisonHote;
class IRecepteurValeurHote;

class CLiaisonVM {
 public:
  CLiaisonVM() { RAZObjetEtCompteur(); }
  ~CLiaisonVM();
  CLiaisonVM(const CLiaisonVM&) = delete;
  CLiaisonVM& operator=(const CLiaisonVM&) = delete;

  // Binds to the named data item; failures go to the error object.
  int nLie(const WCHAR* pszNom, CXError* pclErreur);
  // Binds to the item of the path inside the value bound by name.
  int nLieEx(void* pValeur, const WCHAR* pszNom, const WCHAR* pszChemin, CXError* pclErreur);
  int nLitValeur(CAny* pclValeur, uintptr_t nArgument);
  int nAppelle14(void* pElement, IRecepteurValeurHote* pclObjet, CXError* pclErreur, uintptr_t nArgument);
  int nAppelle15(CAny* pclValeur, CXError* pclErreur, uintptr_t nArgument);
  int nAppelle16(void* pElement, CAny* pclValeur, CXError* pclErreur, uintptr_t nArgument);
  // Hands the argument to the binding, releases the binding object and forgets it.
  void Detache(uintptr_t nArgument);

  ILiaisonHote* pclGetObjet() const { return m_pclObjet; }
  uintptr_t nGetContexte() const { return m_nContexte; }

 private:
  void RAZObjetEtCompteur() {
    m_pclObjet = nullptr;
    m_nContexte = 0;
  }
  // The binding object, made when there is none yet; null when the host makes none.
  ILiaisonHote* __pclObjet(CXError* pclErreur);

  ILiaisonHote* m_pclObjet;
  uintptr_t m_nContexte;
};
