// The application's data folders, in place of the Windows Runtime's application data.
//
// The local folder is the host's setting KLPRINT_DATA_DIR (an absolute POSIX path), else
// "klprint" in the XDG data folder ($XDG_DATA_HOME, else $HOME/.local/share). The temporary
// folder is "Temp" inside the local folder, so that the library never writes into a folder that
// other users share. Both are created on first use, and both are given in the library's path
// syntax ("C:\...").
#pragma once
#include <string>

#include "platform/win/WinTypes.h"

// FALSE with the Windows error set when the folder cannot be found or made.
BOOL WIN_bDossierLocal(std::u16string& sDossier);
BOOL WIN_bDossierTemporaire(std::u16string& sDossier);
