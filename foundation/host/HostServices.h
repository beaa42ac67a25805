// The host's services, fetched once through the host's Execution entry when the command
// channel opens, and read by every part of the library afterwards.
#pragma once
#include <cstdint>

class IVMPrincipal;
class IVMMemoire;
class IVMTypes;
class IVMLocale;
class IVMThreadUI;
class CTypeVM;

extern IVMPrincipal* g_pclVMPrincipal;   // service 7 (or the open record's main object)
extern IVMTypes* g_pclVMTypes;           // service 9
extern IVMLocale* g_pclVMLocale;         // service 12, replaced by command 4878
extern IVMMemoire* g_pclVMMemoire;       // service 13
extern IVMThreadUI* g_pclVMThreadUI;     // service 16

extern uint32_t g_nTypeHote;             // service 1: host kind
// The host kind without the object gateway (it names its functions in another module).
inline constexpr uint32_t HOTE_SANS_PASSERELLE = 30;
extern uint32_t g_nValeurHote2;          // service 2
extern uint32_t g_nValeurHote3;          // service 3
extern uint32_t g_dwOptionsHote;         // service 4: option flags
extern uint32_t g_nValeurHote5;          // service 5
extern uint32_t g_nValeurHoteMax8;       // service 8: the largest answer seen
extern void* g_pServiceHote10;           // service 10
extern void* g_pServiceHote14;           // service 14
extern void* g_pServiceHote15;           // service 15
extern void* g_pServiceHote17;           // service 17

// Host types resolved once the host's type table is complete (command 4963); null until then.
extern CTypeVM* g_pclTypeCadre;       // "+:000:0:VM:Cadre"
extern CTypeVM* g_pclTypeCertificat;  // "+:008:2:STD:Certificat"
