/*
 * Resolves the path, then opens the file just long enough to read its first 20 bytes and return
 * one of them; every failure gives 0, the same answer as a stored zero byte.
 */
#include "foundation/files/FICHIEREntete.h"

#include "foundation/files/CNomFichier.h"
#include "foundation/files/FICHIER.h"
#include "platform/win/WinFile.h"
#include "platform/win/WinHandle.h"

int FICHIER_nLitOctetEntete(const WCHAR* pszChemin) {
  CNomFichier clNom;
  if (!pszChemin || !clNom.Set(pszChemin) || !FICHIER_bExiste(clNom.pszGetChemin())) return 0;
  CREATEFILE2_EXTENDED_PARAMETERS parametres{};
  parametres.dwSize = sizeof(parametres);
  parametres.dwFileFlags = FILE_FLAG_RANDOM_ACCESS;
  const HANDLE hFichier =
      CreateFile2(clNom.pszGetChemin(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, &parametres);
  if (hFichier == INVALID_HANDLE_VALUE || !hFichier) return 0;
  BYTE abEntete[20];
  DWORD nLu = 0;
  const BOOL bLu = ReadFile(hFichier, abEntete, sizeof(abEntete), &nLu, nullptr);
  CloseHandle(hFichier);
  // A short file still reads successfully, so the count is checked before abEntete[15] is trusted
  // to be filled.
  return bLu && nLu == sizeof(abEntete) ? abEntete[15] : 0;
}
