// A host binding object (made by IVMTypes::pclCreeObjet with its holder): binds a library object
// to a data item of the host (a language variable, a member of an element) and reads and fills
// through that binding. The holder keeps a context word that the object fills when it binds and
// reads back afterwards. Error objects are the caller's; the host leaves failures in them.
// Values cross as the host lays them out: a type word and a value area whose texts are host
// strings for the receiver.
#pragma once
#include <cstdint>

#include "platform/vm/api/ValeursVM.h"
#include "platform/win/WinTypes.h"

class CXError;

// What a binding fills: the library object takes the value it is given (the area's texts become
// its own); FALSE when it refuses it.
class IRecepteurValeurHote {
 public:
  virtual BOOL bRecoitValeur(STValeurHote* pstValeur) = 0;

 protected:
  ~IRecepteurValeurHote() = default;
};

class ILiaisonHote {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // Binds to the named data item; 0 on failure.
  virtual int nLie(const WCHAR* pszNom, uintptr_t* pnContexte, CXError* pclErreur) = 0;
  // Binds to the item that the path names inside a value bound by name (the value's walks and
  // elements are those of IValeurLangage); 0 on failure.
  virtual int nLieEx(void* pValeur, const WCHAR* pszNom, const WCHAR* pszChemin, uintptr_t* pnContexte,
                     CXError* pclErreur) = 0;
  // Forgets the binding; the argument is handed on as the host wants it.
  virtual void Detache(uintptr_t nArgument) = 0;
  // The bound value; 0 on failure.
  virtual int nLitValeur(STValeurHote* pstValeur, uintptr_t nArgument) = 0;
  // Fills a library object from an element (an IElementLangage) through the binding: the bound
  // item of the element goes to the object; 0 on failure.
  virtual int nAppelle14(void* pElement, IRecepteurValeurHote* pclObjet, CXError* pclErreur, uintptr_t nArgument) = 0;
  // Reads the bound item's value; 0 on failure.
  virtual int nAppelle15(STValeurHote* pstValeur, CXError* pclErreur, uintptr_t nArgument) = 0;
  // Reads the bound item of an element (an IElementLangage) into the value; 0 on failure.
  virtual int nAppelle16(void* pElement, STValeurHote* pstValeur, CXError* pclErreur, uintptr_t nArgument) = 0;

 protected:
  ~ILiaisonHote() = default;
};
