// A host binding object (made by IVMTypes::pclCreeObjet with its holder): binds a library object
// to a data item of the host (a language variable, a member of an element) and reads and fills
// through that binding. The holder keeps a context word that the object fills when it binds and
// reads back afterwards. Error objects are the caller's; the host leaves failures in them.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CAny;
class CXError;

class ILiaisonHote {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // Binds to the named data item; 0 on failure.
  virtual int nLie(const WCHAR* pszNom, uintptr_t* pnContexte, CXError* pclErreur) = 0;
  // Binds to the item that the path names inside a value bound by name; 0 on failure.
  virtual int nLieEx(void* pValeur, const WCHAR* pszNom, const WCHAR* pszChemin, uintptr_t* pnContexte,
                     CXError* pclErreur) = 0;
  // Forgets the binding; the argument is handed on as the host wants it.
  virtual void Detache(uintptr_t nArgument) = 0;
  // The bound value.
  virtual int nLitValeur(CAny* pclValeur, uintptr_t nArgument) = 0;
  // Fills a library object (a field's facade) from an element through the binding.
  virtual int nAppelle14(void* pElement, void* pObjet, CXError* pclErreur, uintptr_t nArgument) = 0;
  // Reads the bound item's value.
  virtual int nAppelle15(CAny* pclValeur, CXError* pclErreur, uintptr_t nArgument) = 0;
  // Reads the bound item of an element into the value.
  virtual int nAppelle16(void* pElement, CAny* pclValeur, CXError* pclErreur, uintptr_t nArgument) = 0;

 protected:
  ~ILiaisonHote() = default;
};
