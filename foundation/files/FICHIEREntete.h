// One byte of a file's header, read without opening a stream.
#pragma once
#include "platform/win/WinTypes.h"

// The byte at offset 15 of the file's first 20 bytes; 0 when the file is missing, cannot be
// opened or is shorter than 20 bytes. A relative path is taken in the local data folder.
int FICHIER_nLitOctetEntete(const WCHAR* pszChemin);
