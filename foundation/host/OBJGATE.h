// The host's object gateway "ObjGate", shared by every user in the process: the first user makes
// it and registers the library with it, the last one releases it. Used from the host's calling
// thread only, so the count and the pointer take no lock.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CXError;
class IObjGate;
class IVMPrincipal;

extern IObjGate* g_pclObjGate;   // null while nobody holds the gateway, or when it could not be made
extern int g_nObjGate;           // the users holding it
extern HMODULE g_hModuleObjGate;  // the host module handle given at registration

// The gateway's version must not be older than this one (natural order).
inline constexpr const WCHAR* OBJGATE_VERSION_MIN = u"10.00A";

// One more user. The first one makes the gateway (unless the host kind has none) and registers
// the library; every user gets 1 when the gateway is there and registered, else 0.
BOOL OBJGATE_bAcquiert(IVMPrincipal* pclVMPrincipal, CXError* pclErreur);
// Registers the library with the gateway and starts it; 0 at the first step that fails.
BOOL OBJGATE_bEnregistre(IVMPrincipal* pclVMPrincipal, CXError* pclErreur, HMODULE hModule);
// One user less; the last one releases the gateway.
void OBJGATE_Libere();
