// The extension of an image file's name, and whether it names a vector format.
#pragma once

#include "platform/win/WinTypes.h"

// The extension part of a path: from the last dot of its last component; null without one.
const WCHAR* IMG_pszExtension(const WCHAR* pszNom);
// Whether two extensions are equal, without regard to case or accents.
bool IMG_bEgalExtension(const WCHAR* pszExtension, const WCHAR* pszAttendue);
// Whether an extension (with or without its leading dot) names a vector format: pdf, svg or emf,
// compared whole without regard to case or accents.
BOOL IMG_bEstExtensionVectorielle(const WCHAR* pszExtension);
// Whether the file name's extension names a vector format.
BOOL IMG_bEstFichierVectoriel(const WCHAR* pszNom);
