/*
 * Picks the data folder from the environment, creates it and returns it in the library's syntax.
 * Both public functions go through bDossier, which chooses a POSIX path, makes the missing
 * folders, then converts the path, stopping at the first step that fails. Nothing is cached, so
 * each call reads the environment again.
 */
#include "platform/win/WinFolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/win/WinError.h"
#include "platform/win/WinFile.h"
#include "platform/win/WinSystemError.h"

namespace {

bool bEchec(DWORD nErreur) {
  SetLastError(nErreur);
  return false;
}

// mkdir -p of an absolute POSIX path
bool bCreeDossiers(const std::string& sDossier) {
  // n is the length of the prefix to create, and starting at 1 skips the root: /a/b gives /a at n
  // = 2 and /a/b at n = 4.
  for (size_t n = 1; n <= sDossier.size(); ++n) {
    if (n != sDossier.size() && sDossier[n] != '/') continue;
    std::string sPartie = sDossier.substr(0, n);
    if (mkdir(sPartie.c_str(), 0700) != 0 && errno != EEXIST) return bEchec(WIN_nErreurDepuisErrno(errno));
  }
  // mkdir also reports EEXIST for a plain file, so the type has to be checked here.
  struct stat st;
  if (stat(sDossier.c_str(), &st) != 0) return bEchec(WIN_nErreurDepuisErrno(errno));
  if (!S_ISDIR(st.st_mode)) return bEchec(ERROR_DIRECTORY);
  return true;
}

bool bDossierPosix(std::string& sDossier) {
  const char* psz = getenv("KLPRINT_DATA_DIR");
  if (psz != nullptr && *psz != 0) {
    sDossier = psz;
  } else if ((psz = getenv("XDG_DATA_HOME")) != nullptr && *psz == '/') {
    sDossier = std::string(psz) + "/klprint";
  } else if ((psz = getenv("HOME")) != nullptr && *psz == '/') {
    sDossier = std::string(psz) + "/.local/share/klprint";
  } else {
    return bEchec(ERROR_PATH_NOT_FOUND);
  }
  if (sDossier[0] != '/') return bEchec(ERROR_INVALID_NAME);
  while (sDossier.size() > 1 && sDossier.back() == '/') sDossier.pop_back();
  return true;
}

bool bDossier(const char* pszSousDossier, std::u16string& sDossier) {
  std::string sPosix;
  if (!bDossierPosix(sPosix)) return false;
  if (pszSousDossier != nullptr) sPosix += pszSousDossier;
  if (!bCreeDossiers(sPosix)) return false;
  return WIN_bCheminDepuisPosix(sPosix, sDossier);
}

}  // namespace

BOOL WIN_bDossierLocal(std::u16string& sDossier) { return bDossier(nullptr, sDossier); }
BOOL WIN_bDossierTemporaire(std::u16string& sDossier) { return bDossier("/Temp", sDossier); }
