// The painter's surface creation handed to the host's user-interface thread, where the host
// painter makes its surfaces. The caller gets the surface back, or nothing when the thread did
// not come to the work within the delay (a wait never hangs; see CAttenteUI).
#pragma once
#include <cstdint>

#include "foundation/host/CAttenteUI.h"
#include "platform/win/WinTypes.h"

class IMainPnt;
class ISurfaceHote;

// Asks the painter for a surface of the kind and size (nGenre, *pnLargeur x *pnHauteur) on the
// user-interface thread: at once when this thread may run it, otherwise posted and waited for.
// The surface made (or null) replaces the one in *ppclResultat, which is released. FALSE when the
// work could not run in time: *ppclResultat is then left as it was.
BOOL ExecTreadUI_(ISurfaceHote** ppclResultat, IMainPnt* pclPeintre, int nGenre, int32_t* pnLargeur,
                  int32_t* pnHauteur, DWORD nDelaiMs = ATTENTEUI_DELAI_DEFAUT_MS);
