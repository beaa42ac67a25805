// Reports built in memory for the driver's tests (kept apart from the print engine's headers,
// which name block types as the report model does).
#pragma once
#include "platform/win/WinGdi.h"

class CChampExe;
class CEtatExe;

namespace klessai {

// A report of that name on a page of 210 x 297 mm with a body block of 20 mm, and a page
// header and page footer block of those heights (none for a height below 0); one release frees it.
CEtatExe* pclEtatEssai(const char16_t* pszNom, double dHaut, double dBas);
// A field with the font in the report's first block of that type.
CChampExe* pclAjouteChamp(CEtatExe* pclEtat, int nTypeBloc, const LOGFONTW& lf);
void SetVisibiliteBloc(CEtatExe* pclEtat, int nTypeBloc, int nVisibilite);
// The visibility of the report's first block of that type, -1 without one.
int nVisibiliteBloc(CEtatExe* pclEtat, int nTypeBloc);

}  // namespace klessai
