// The host module that the library binds to. The open record hands the library this module's
// handle, and the library finds the host's own "Execution" entry in it by name, as it does in
// the real host. The entry forwards to the host core that installed itself here; without one
// it answers 0. A shared lock is held across each call, so a host that withdraws waits for the
// calls in flight (the library's worker threads call in too).
#include <cstdint>
#include <mutex>
#include <shared_mutex>

namespace {

using PFN_ExecutionInstallee = uintptr_t (*)(void* pContexte, uint32_t nCommande, uintptr_t nArgument, void* pObjet);

std::shared_mutex g_verrou;
PFN_ExecutionInstallee g_pfnExecution = nullptr;
void* g_pContexte = nullptr;

}  // namespace

#define KLVM_EXPORT extern "C" __attribute__((visibility("default")))

KLVM_EXPORT uintptr_t Execution(uint32_t nCommande, uintptr_t nArgument, void* pObjet) {
  std::shared_lock<std::shared_mutex> garde(g_verrou);
  return g_pfnExecution != nullptr ? g_pfnExecution(g_pContexte, nCommande, nArgument, pObjet) : 0;
}

KLVM_EXPORT void KLVM_InstalleExecution(PFN_ExecutionInstallee pfnExecution, void* pContexte) {
  std::unique_lock<std::shared_mutex> garde(g_verrou);
  g_pfnExecution = pfnExecution;
  g_pContexte = pContexte;
}

// Withdraws the host with this context; a host installed since stays.
KLVM_EXPORT void KLVM_RetireExecution(void* pContexte) {
  std::unique_lock<std::shared_mutex> garde(g_verrou);
  if (g_pContexte != pContexte) return;
  g_pfnExecution = nullptr;
  g_pContexte = nullptr;
}
