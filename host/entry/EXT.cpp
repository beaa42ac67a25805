#include "host/entry/EXT.h"

#include <new>

#include "foundation/messages/MSG.h"
#include "foundation/values/CAny.h"
#include "host/descriptors/DESC.h"
#include "host/entry/EXEC.h"
#include "host/stubs/CorpsModule21.h"
#include "host/stubs/CorpsModule9.h"
#include "platform/vm/api/Exports.h"
#include "platform/win/WinThread.h"
#include "outputs/elements/IManagerEtatExe.h"
#include "print/interface/CInterfPrn.h"
#include "report/printing/host/CMainEtatExe.h"
#include "report/printing/host/CManagerEtatExe.h"
#include "report/printing/host/CSauveEtatExe.h"

std::atomic<int32_t> g_nNbInitBibliotheque{0};
void* g_pInterfaceInit = nullptr;
CSauveEtatExe* g_pclSauveEtatExe = nullptr;
CManagerEtatExe* g_pclManagerEtatExe = nullptr;
CMainEtatExe* g_pclMainEtatExe = nullptr;

namespace {

// Hooks of the first start and of the last stop, for the parts that own the objects:
// - message loading keeps the start interface (MSG_bSetInterfaceVM (interface, 0)) and forgets
//   it at the last stop (MSG_ViderInterfaceVM); the descriptor list keeps it too
//   (DESC_bSetInterfaceHote, which always succeeds);
// - the start-state objects are made in this order and freed in the reverse one: the typed
//   value g_pclValeurPlus, then, once the start interface is kept, the report-state objects
//   g_pclSauveEtatExe, g_pclManagerEtatExe and g_pclMainEtatExe, which pQueryProxy hands out
//   as kinds 80, 90 and 100. A failed allocation leaves its global null.
void EXT_TransmetInterface(void* pInterface) {
  MSG_bSetInterfaceVM(pInterface, 0);
  DESC_bSetInterfaceHote(pInterface);
}
void EXT_CreeObjetsDemarrage() {
  CAny* pclPlus = new (std::nothrow) CAny;
  if (pclPlus != nullptr) {
    pclPlus->SetType(TYPE_PSTRW);
    pclPlus->SetPtrTexteW(u"+++++");
    pclPlus->SetFlags(0);
  }
  g_pclValeurPlus = pclPlus;
}
void EXT_CreeObjetsEtat() {
  g_pclSauveEtatExe = new (std::nothrow) CSauveEtatExe;
  g_pclManagerEtatExe = new (std::nothrow) CManagerEtatExe;
  g_pclMainEtatExe = new (std::nothrow) CMainEtatExe(g_pclSauveEtatExe, g_pclManagerEtatExe);
}
void EXT_LibereObjetsEtat() {
  // the print engine may hold the manager the host handed it
  PRN_OublieManagerEtatExe();
  delete g_pclSauveEtatExe;
  g_pclSauveEtatExe = nullptr;
  delete g_pclManagerEtatExe;
  g_pclManagerEtatExe = nullptr;
  delete g_pclMainEtatExe;
  g_pclMainEtatExe = nullptr;
}
void EXT_LibereObjetsDemarrage() {
  delete g_pclValeurPlus;
  g_pclValeurPlus = nullptr;
}
void EXT_OublieInterface() { MSG_ViderInterfaceVM(); }

// How long the last stop waits for the print jobs' worker threads to end. They end once their
// queue is empty; the bound only keeps a stuck one from holding the host.
constexpr DWORD ATTENTE_FIN_TRAVAILLEURS_MS = 10000;

// Runs the entry routine's process detach when the library is unloaded or the process ends;
// an execution object still open then goes with the library, which can no longer be reached.
__attribute__((destructor)) void EXT_Dechargement() {
  DLL_bPointEntree(nullptr, 0, nullptr);
  EXEC_SupprimeExecution();
}

}  // namespace

int EXT_bInitBibliotheque(void* pInterface) {
  EXT_TransmetInterface(pInterface);
  EXT_CreeObjetsDemarrage();
  g_pInterfaceInit = pInterface;
  EXT_CreeObjetsEtat();
  return 1;
}

void EXT_TermineBibliotheque() {
  // a worker finishing its last command still runs library code and still tells the host that
  // it ends: the host may unload the library once the last stop returns
  // those that wait for work end now
  PRN_ArreteTravailleursAuRepos();
  klwin::bAttendFinThreads(ATTENTE_FIN_TRAVAILLEURS_MS);
  EXT_LibereObjetsEtat();
  EXT_LibereObjetsDemarrage();
  EXEC_LibereModule();
  EXT_OublieInterface();
  g_pInterfaceInit = nullptr;
  // the functions' bodies are the components': a stopped library serves none until a component
  // is initialised again
  g_stCorpsModule9 = STCorpsModule9{};
  g_stCorpsModule21 = STCorpsModule21{};
}

void* EXT_pclQueryProxy(uint32_t nGenre) {
  // Kinds 80, 90 and 100 take no reference: the objects live until the last stop.
  enum : uint32_t { ePROXY_IMPRESSION = 30, ePROXY_SAUVEETAT = 80, ePROXY_MANAGERETAT = 90, ePROXY_MAINETAT = 100 };
  switch (nGenre) {
    case ePROXY_IMPRESSION: return PRN_pclQueryInterfPrn();
    case ePROXY_SAUVEETAT: return static_cast<ISauveEtatExe*>(g_pclSauveEtatExe);
    case ePROXY_MANAGERETAT: return static_cast<IManagerEtatExe*>(g_pclManagerEtatExe);
    case ePROXY_MAINETAT: return static_cast<IMainEtatExe*>(g_pclMainEtatExe);
    default: return nullptr;
  }
}

int DLL_bPointEntree(void*, uint32_t nRaison, void*) {
  if (nRaison == 0) EXEC_DetacheModule();
  return 1;
}

KL_EXPORT int bExternalInitLibrary(void* pInterface) {
  if (g_nNbInitBibliotheque.fetch_add(1) > 0) return 1;
  return EXT_bInitBibliotheque(pInterface) ? 1 : 0;
}

KL_EXPORT void ExternalTermLibrary(void*) {
  // A stop without a start pending is ignored: counting below zero would make the next start
  // run the first start again over live objects and the stop after it never free them.
  int32_t nDemarrages = g_nNbInitBibliotheque.load();
  do {
    if (nDemarrages <= 0) return;
  } while (!g_nNbInitBibliotheque.compare_exchange_weak(nDemarrages, nDemarrages - 1));
  if (nDemarrages - 1 == 0) EXT_TermineBibliotheque();
}

KL_EXPORT void* pQueryProxy(uint32_t nGenre) { return EXT_pclQueryProxy(nGenre); }

KL_EXPORT uintptr_t InfoComposante(uint32_t nRequete, uint32_t nIndice) { return DESC_nInfoComposante(nRequete, nIndice); }
