#include "foundation/host/OBJGATE.h"

#include "foundation/errors/STModuleDef.h"
#include "foundation/host/HostServices.h"
#include "foundation/text/TXT.h"
#include "platform/vm/api/IObjGate.h"
#include "platform/vm/api/IVMPrincipal.h"

IObjGate* g_pclObjGate = nullptr;
int g_nObjGate = 0;
HMODULE g_hModuleObjGate = nullptr;

namespace {

// Host kinds that have a gateway whatever their option flags say.
bool bHoteAvecPasserelle() {
  const bool bGenre = g_nTypeHote == 0 || g_nTypeHote == 6 || g_nTypeHote == 20;
  return bGenre || (g_dwOptionsHote & 1) != 0;
}

void OublieObjGate() {
  if (g_pclObjGate != nullptr) g_pclObjGate->vLibere();
  g_pclObjGate = nullptr;
}

}  // namespace

BOOL OBJGATE_bAcquiert(IVMPrincipal* pclVMPrincipal, CXError* pclErreur) {
  if (++g_nObjGate > 1) return g_pclObjGate != nullptr;
  // The first user makes the gateway. A first user that cannot have it keeps no hold, so that
  // a caller who gives nothing back on failure does not leave the count raised, and a later
  // user tries again instead of being told that an unregistered gateway is there.
  if (pclVMPrincipal != nullptr && bHoteAvecPasserelle()) {
    g_pclObjGate = static_cast<IObjGate*>(
        pclVMPrincipal->pclCreeObjetModule(IObjGate::GENRE, IObjGate::MODULE, IObjGate::CLASSE, pclErreur));
    if (g_pclObjGate != nullptr &&
        OBJGATE_bEnregistre(pclVMPrincipal, pclErreur, pclVMPrincipal->hGetModule(1, pclErreur)))
      return TRUE;
  }
  OublieObjGate();
  g_nObjGate = 0;
  return FALSE;
}

BOOL OBJGATE_bEnregistre(IVMPrincipal* pclVMPrincipal, CXError*, HMODULE hModule) {
  g_hModuleObjGate = hModule;
  if (g_pclObjGate == nullptr) return FALSE;
  if (!g_pclObjGate->Enregistre(gstModuleDef.pszFichier, gstModuleDef.pszVersion)) return FALSE;
  const WCHAR* pszVersion = g_pclObjGate->pszGetVersion();
  if (pszVersion == nullptr || TXT_nCompareNaturelSz(pszVersion, OBJGATE_VERSION_MIN) < 0) return FALSE;
  return g_pclObjGate->Active(pclVMPrincipal) ? TRUE : FALSE;
}

void OBJGATE_Libere() {
  // a release without a hold (after a refused acquire) must not take another user's hold
  if (g_nObjGate <= 0) return;
  if (--g_nObjGate == 0) OublieObjGate();
}
