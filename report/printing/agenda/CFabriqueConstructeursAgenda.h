// The maker of the agenda fields' builders and of the font proxy they measure with.
#pragma once

// Installs it for the report model; the agenda printer does so before a print.
void AGENDA_InstalleConstructeursImpression();
