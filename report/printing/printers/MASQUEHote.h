// The numeric masks of report fields and input fields: the runtime's numeric mask, showing the
// report model's overflow text, after the host's own number separators have been imposed.
#pragma once
#include "platform/win/WinTypes.h"

class CMasqueNumerique;
class CTString;

// The text report masks show for a number that does not fit.
void MASQUE_TexteDepassementEtat(CTString& clTexte);

// A new mask for the text (the caller deletes it), or null when none can be made.
CMasqueNumerique* MASQUE_pclCreeMasqueNumeriqueHote(const WCHAR* pszMasque);
