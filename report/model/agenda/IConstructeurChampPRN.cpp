#include "report/model/agenda/IConstructeurChampPRN.h"

namespace {
// Constant-initialised, so that an installation from another unit's initialiser always holds.
IFabriqueConstructeursAgenda* g_pclFabrique = nullptr;
}  // namespace

IFabriqueConstructeursAgenda* AGENDA_pclGetFabriqueConstructeurs() { return g_pclFabrique; }
void AGENDA_InstalleFabriqueConstructeurs(IFabriqueConstructeursAgenda* pclFabrique) { g_pclFabrique = pclFabrique; }
