// The report functions' bodies as the report module's stubs reach them: each entry of the body
// record runs the report component's body of the same name.
#pragma once
#include "host/stubs/CorpsModule21.h"

// Fills the entries whose body the report component has; the others stay null, so that their
// syntaxes report themselves unavailable.
void COMPO_RemplitCorpsEtat(STCorpsModule21& st);

// Makes the report component on the process's print interface (the descriptor's factory).
IKLLibrary* COMPO_pclConstruitComposanteEtat();
