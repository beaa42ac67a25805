// The library's counted start and stop, its entry routine, and its process-wide objects by kind.
#pragma once
#include <atomic>
#include <cstdint>

// Starts not yet stopped.
extern std::atomic<int32_t> g_nNbInitBibliotheque;
// The host interface given to the first start; null before it and after the last stop.
extern void* g_pInterfaceInit;

// The work of the first start and of the last stop.
int EXT_bInitBibliotheque(void* pInterface);
void EXT_TermineBibliotheque();

// The body of pQueryProxy.
void* EXT_pclQueryProxy(uint32_t nGenre);

// The library's entry routine; reason 0 is the process (or the library) going away.
int DLL_bPointEntree(void* pInstance, uint32_t nRaison, void* pReserve);
