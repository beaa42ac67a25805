// The host's main service: host objects made by class name, named objects of an owner,
// module handles and proxies of other host modules.
//
// Host objects are handed over as untyped pointers: each class has its own interface (and its
// own release operation), which the caller knows from the class it asked for. Every object
// comes with one reference for the caller. The error object, when given, is the caller's;
// the host may leave the reason of a failure in it.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CXError;

class IVMPrincipal {
 public:
  // A new host object of the class (kind, module number, class name), or null.
  virtual void* pclCreeObjetModule(int nGenre, int nModule, const WCHAR* pszClasse, CXError* pclErreur) = 0;
  // The object named pszNom that the owner (by its identity word) holds for a module, or null.
  virtual void* pclGetObjetNomme(uintptr_t nIdentiteProprietaire, int nModule, int nGenre, int nOption,
                                 const WCHAR* pszNom, CXError* pclErreur) = 0;
  // The handle of the host's module number nIndice, or null.
  virtual HMODULE hGetModule(int nIndice, CXError* pclErreur) = 0;
  // A proxy object of another host module (kind, module number, lowest interface version it
  // must offer, name, module that asks), or null.
  virtual void* pclGetProxyModule(int nGenre, int nModule, uint32_t nVersionMin, int nOption, const WCHAR* pszNom,
                                  int nModuleDemandeur, CXError* pclErreur) = 0;

 protected:
  ~IVMPrincipal() = default;
};
