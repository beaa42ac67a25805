// The host's execution object of one call: what names the call, held by reference.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

struct STContextePropriete;
class CTypeVM;
class IObjetComposante;

class IVM {
 public:
  // (13, 1) and (13, 2): the two texts naming the call; (4, 0): the character set of the
  // calling code, carried as the pointer's value.
  virtual const WCHAR* pszGetInfo(int nGenre, int nIndice) = 0;
  // Takes a hold on the object; nLibere gives it back. Both answer the holds left.
  virtual int nAcquiert() = 0;
  virtual int nLibere() = 0;

  // --- the call of a language function --------------------------------------------------------
  // The id of the current host call (the caller id).
  virtual int nGetContexteAppel() = 0;
  // Hands a function's result back: the result handle of the call context, the address of the
  // value and its type code. The value stays the library's: the host copies what it keeps.
  virtual BOOL bRenvoieResultat(uintptr_t hResultat, const void* pValeur, uint32_t nCode) = 0;
  // Hands a property value back with the property context it was asked with.
  virtual BOOL bRenvoieValeurPropriete(STContextePropriete* pstContexte, const void* pValeur, uint32_t nCode) = 0;
  // The library tells the host that the print of the call has finished.
  virtual void vFinTraitement() {}

  // --- host objects -----------------------------------------------------------------------------
  // A new object of a host type: its component part with one reference for the caller, or null.
  virtual IObjetComposante* pclCreeObjetType(CTypeVM* /*pclType*/, uintptr_t /*nMot*/) { return nullptr; }
  // The type of a full type name ("+:061:5:PNT:Trait"), or null when the host has none.
  virtual CTypeVM* pclChercheType(const WCHAR* /*pszNomType*/) { return nullptr; }

  // --- warnings to the host -------------------------------------------------------------------
  // Whether the host takes the library's warnings during this call.
  virtual BOOL bAccepteMessages() { return FALSE; }
  // Hands a warning over (its error id and message text); the host copies what it keeps. Its
  // answer, 0 when nobody took it.
  virtual int nTransmetErreur(uint32_t, const WCHAR*) { return 0; }

 protected:
  ~IVM() = default;
};
