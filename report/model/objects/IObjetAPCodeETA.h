// The facade through which the host reaches a report object: the reference count, the owner,
// its code identifier, its name and its properties by number. Every operation forwards to the
// owner; the facade holds no state of its own.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CAny;
class CObjetAPCodeETA;
class CXError;

class IObjetAPCodeETA {
 public:
  virtual void Detruit() = 0;             // 0: deletes the facade (the owner's destructor does)
  virtual uint32_t AddRef() = 0;          // 1: one more reference on the owner
  virtual uint32_t Release() = 0;         // 2: releases the owner
  virtual CObjetAPCodeETA* pclGetObjet() = 0;  // 3
  virtual const WCHAR* pszGetNom() = 0;   // 4
  virtual void SetNom(const WCHAR* pszNom) = 0;  // 5
  virtual uint64_t nGetIdCode() = 0;      // 6
  virtual void NouvelIdCode() = 0;        // 7
  virtual BOOL bSetPropriete(uint32_t nPropriete, CAny* pclValeur, CXError* pclErreur) = 0;  // 70
  virtual BOOL bGetPropriete(uint32_t nPropriete, CAny* pclValeur, CXError* pclErreur) = 0;  // 71
  virtual int nGetTypeElement() = 0;      // 72

 protected:
  virtual ~IObjetAPCodeETA() = default;
};
