// A value of the language that a report can be bound to (an array, a collection, a keyed
// collection, or any value the host walks both ways), and its elements. The host hands out the
// walks a value offers: its own two-way enumerator, an enumerator by identifier, an indexed
// collection or a keyed collection; whatever it gives comes with one reference for the caller.
#pragma once
#include <cstdint>

#include "platform/vm/api/IInterfaceObjetBase.h"
#include "platform/vm/api/ValeursVM.h"
#include "platform/win/WinTypes.h"

class CXError;

// One element of a value: a record of members, or a plain value.
class IElementLangage : public IAddRefRelease {
 public:
  // The item a path names in the element, the path as the library makes it from the value's
  // name and an item name ("clients.Nom", or "Nom"; the value's name alone: the element
  // itself). The value's texts are host strings for the caller. FALSE when there is no such item.
  virtual BOOL bLitItem(const WCHAR* pszNomValeur, const WCHAR* pszChemin, STValeurHote* pstValeur) = 0;

 protected:
  ~IElementLangage() = default;
};

// Walking answers: 0 an element was read (one reference for the caller in *ppElement), 1 out of
// range, 2 the element there is null.
enum : int { ENUM_ELEMENT = 0, ENUM_HORS = 1, ENUM_NUL = 2 };

// The two-way walk of a value (slots 7 to 11 of the host's object: first, next, last, previous,
// current); the context record is the caller's call context, handed on.
class IObjetEnumerateurDouble : public IInterfaceObjetBase {
 public:
  virtual int nReserve6() { return 2; }
  virtual int nPremier(IElementLangage** ppElement, void* pContexte, CXError* pclErreur) = 0;
  virtual int nSuivant(IElementLangage** ppElement, void* pContexte, CXError* pclErreur) = 0;
  virtual int nDernier(IElementLangage** ppElement, void* pContexte, CXError* pclErreur) = 0;
  virtual int nPrecedent(IElementLangage** ppElement, void* pContexte, CXError* pclErreur) = 0;
  virtual int nCourant(IElementLangage** ppElement, void* pContexte, CXError* pclErreur) = 0;
  virtual int nReserve12() { return 0; }
  virtual int nReserve13() { return 0; }

 protected:
  ~IObjetEnumerateurDouble() = default;
};

// An indexed collection (slot 7 the count, 8 the element at an index from 0) and a keyed one
// (slot 9 the element at an index, in the keys' order).
class ICollectionLangage : public IInterfaceObjetBase {
 public:
  virtual int nGetNombre() = 0;
  virtual IElementLangage* pclGetElement(int nIndice) = 0;
  virtual IElementLangage* pclGetElementCle(int nIndice) = 0;

 protected:
  ~ICollectionLangage() = default;
};

class IValeurLangage : public IInterfaceObjetBase {
 public:
  virtual IObjetEnumerateurDouble* pclGetEnumerateurDouble() { return nullptr; }    // 13
  virtual IObjetEnumerateurDouble* pclGetEnumerateurDoubleID() { return nullptr; }  // 14
  virtual ICollectionLangage* pclGetCollection() { return nullptr; }                // 15
  virtual ICollectionLangage* pclGetCollectionCle() { return nullptr; }             // 22

 protected:
  ~IValeurLangage() = default;
};
