#include "report/model/fields/IFabriqueInfoChamp.h"

namespace {
// Constant-initialised, so that an installation from another unit's initialiser always holds.
IFabriqueInfoChamp* g_pclFabrique = nullptr;
}  // namespace

IFabriqueInfoChamp* CHAMP_pclGetFabriqueInfo() { return g_pclFabrique; }
void CHAMP_InstalleFabriqueInfo(IFabriqueInfoChamp* pclFabrique) { g_pclFabrique = pclFabrique; }
