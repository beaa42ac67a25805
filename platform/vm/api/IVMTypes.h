// The host's type registry: the type handshake, type lookup by full type name and the binding
// objects through which library objects bind to host data items.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

// A host type, opaque to the library: only compared with null and handed back to the host.
class CTypeVM;
class IObjetComposante;
class IObjetHote;

class IVMTypes {
 public:
  // The type handshake that the host starts once its type table is loaded (record and word of
  // the host's command). Answers the level of the exchange: 2 and more when the library's
  // types are due to be resolved now.
  virtual int nEchange(void* pEnregistrement, uint32_t nExtra) = 0;
  // The type of a full type name ("+:000:0:VM:Cadre"), or null when the host has none.
  virtual CTypeVM* pclChercheType(const WCHAR* pszNomType, void* pEnregistrement) = 0;
  // A new binding object for an owner (one reference for the caller), or null.
  virtual void* pclCreeObjet(void* pProprietaire, void* pArgument) = 0;
  // The host object to attach to a language object (one reference for the caller), or null.
  virtual IObjetHote* pclCreeObjetHote(IObjetComposante* /*pclObjet*/, uintptr_t /*nMot1*/, uintptr_t /*nMot2*/) {
    return nullptr;
  }

 protected:
  ~IVMTypes() = default;
};
