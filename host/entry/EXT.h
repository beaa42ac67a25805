// The library's counted start and stop, its entry routine, and its process-wide objects by kind.
#pragma once
#include <atomic>
#include <cstdint>

// Starts not yet stopped.
extern std::atomic<int32_t> g_nNbInitBibliotheque;
// The host interface given to the first start; null before it and after the last stop.
extern void* g_pInterfaceInit;

class CSauveEtatExe;
class CManagerEtatExe;
class CMainEtatExe;
// The report objects pQueryProxy hands out as kinds 80, 90 and 100, from the first start to the
// last stop (null outside, or when memory was short).
extern CSauveEtatExe* g_pclSauveEtatExe;
extern CManagerEtatExe* g_pclManagerEtatExe;
extern CMainEtatExe* g_pclMainEtatExe;

// The work of the first start and of the last stop.
int EXT_bInitBibliotheque(void* pInterface);
void EXT_TermineBibliotheque();

// The body of pQueryProxy.
void* EXT_pclQueryProxy(uint32_t nGenre);

// The library's entry routine; reason 0 is the process (or the library) going away.
int DLL_bPointEntree(void* pInstance, uint32_t nRaison, void* pReserve);
