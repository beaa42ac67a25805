/*
 * Works on path texts, finds folders, and creates, deletes, inspects and loads files. Most file
 * operations first resolve the path through CNomFichier, which calls back into
 * FICHIER_nCheminComplet here. A failure passes through bEchec, which fills the caller's error
 * object and leaves the system code as the last error. The error object is optional throughout.
 * Loading a text reads the bytes from a stream and then lets TXT_bDecodeOctets determine the
 * encoding.
 */
#include "foundation/files/FICHIER.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "foundation/errors/CXError.h"
#include "foundation/files/CNomFichier.h"
#include "foundation/streams/CDiskFile.h"
#include "foundation/text/TXT.h"
#include "platform/win/WinError.h"
#include "platform/win/WinFolders.h"
#include "platform/win/WinText.h"

namespace {

using Traits = std::char_traits<WCHAR>;

bool bSeparateur(WCHAR c) { return c == u'\\' || c == u'/'; }
size_t nLongueur(const WCHAR* psz) { return psz ? Traits::length(psz) : 0; }

// Writes at most MAX_PATH characters and the NUL, so a full result needs a buffer of MAX_PATH + 1.
// A null output means the caller does not want that part.
void Copie(WCHAR* pszSortie, std::u16string_view sv) {
  if (pszSortie == nullptr) return;
  size_t n = std::min(sv.size(), size_t(MAX_PATH));
  Traits::copy(pszSortie, sv.data(), n);
  pszSortie[n] = 0;
}

// Where the components that ".." may remove begin: after a drive, a UNC server and share, or the
// long-path prefix before either.
size_t nLongueurRacine(std::u16string_view sv) {
  // The result is the index just past the root: 2 for "C:\a", 6 for "\\?\C:\a", 11 for
  // "\\srv\share\a" and 17 for "\\?\UNC\srv\share\a".
  size_t n = 0;
  if (sv.substr(0, 8) == u"\\\\?\\UNC\\") {
    n = 8;
  } else if (sv.substr(0, 4) == u"\\\\?\\") {
    n = 4;
    if (sv.size() >= 6 && sv[5] == u':') return 6;
    return n;
  } else if (sv.size() >= 2 && sv[1] == u':') {
    return 2;
  } else if (sv.size() >= 2 && bSeparateur(sv[0]) && bSeparateur(sv[1])) {
    n = 2;
  } else {
    return 0;
  }
  // server, then share
  for (int nPartie = 0; nPartie < 2 && n < sv.size(); ++nPartie) {
    while (n < sv.size() && !bSeparateur(sv[n])) ++n;
    // Only the separator after the server is stepped over, so the length ends right after the
    // share.
    if (nPartie == 0 && n < sv.size()) ++n;
  }
  return n;
}

// Drive: "X:" or "\\server\share"; the rest follows it.
size_t nLongueurLecteur(std::u16string_view sv) {
  // The long-path prefix has no case of its own here: in "\\?\C:\a" the "?" is taken as the server
  // and "C:" as the share, giving "\\?\C:".
  if (sv.size() >= 2 && sv[1] == u':') return 2;
  if (sv.size() >= 2 && bSeparateur(sv[0]) && bSeparateur(sv[1])) {
    size_t n = 2;
    while (n < sv.size() && !bSeparateur(sv[n])) ++n;
    if (n < sv.size()) ++n;
    while (n < sv.size() && !bSeparateur(sv[n])) ++n;
    return n;
  }
  return 0;
}

// Resets the caller's error object, which the failure reports then fill.
CXError* pclErreurRemise(CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->Reinitialise();
  return pclErreur;
}

template <typename... A>
BOOL bEchec(CXError* pclErreur, DWORD nSysteme, uint32_t nIdMessage, const WCHAR* pszChemin, const A&... args) {
  if (pclErreur != nullptr) FICHIER_SignaleEchec(*pclErreur, nSysteme, nIdMessage, pszChemin, args...);
  // Set last, because building the report may itself change the thread's last error.
  SetLastError(nSysteme);
  return FALSE;
}

// Opens a file for reading as the loaders do; the stream's error goes to the caller's object.
CDiskFile* pclOuvreLecture(const WCHAR* pszChemin, CXError* pclErreur) {
  // On success the caller owns one reference on the stream and must release it.
  auto* pcl = new (std::nothrow) CDiskFile;
  if (pcl == nullptr) return nullptr;
  pcl->AddRef();
  if (!pcl->bOuvre(pszChemin, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                   FILE_FLAG_RANDOM_ACCESS, nullptr)) {
    // The error object belongs to the stream, so its contents are moved out before the release.
    if (pclErreur != nullptr) pclErreur->Transfere(*pcl->pGetInfoA());
    pcl->Release();
    return nullptr;
  }
  return pcl;
}

BOOL bLitAttributs(const WCHAR* pszChemin, DWORD& dwAttributs) {
  CNomFichier clNom;
  // Both ways of failing leave INVALID_FILE_ATTRIBUTES in dwAttributs, so the callers can use the
  // value without testing first.
  if (!clNom.Set(pszChemin)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    dwAttributs = INVALID_FILE_ATTRIBUTES;
    return FALSE;
  }
  dwAttributs = GetFileAttributesW(clNom.pszGetChemin());
  return dwAttributs != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

// --- paths -----------------------------------------------------------------------------------

int FICHIER_nCheminComplet(const WCHAR* pszChemin, int nCapacite, WCHAR* pszSortie) {
  // Returns 0 when there is no path, the needed size with its NUL when nCapacite is too small
  // (nothing is written then), else the length without the NUL. For "C:\ab", a capacity of 5
  // returns 6, while 6 writes the text and returns 5. A result below the capacity is therefore a
  // success.
  int n = int(nLongueur(pszChemin));
  if (n == 0) return 0;
  std::u16string s;
  // A leading separator or a drive letter is enough to bypass the data folder, so "\x" and "C:x"
  // are taken as they are.
  if (bSeparateur(pszChemin[0]) || (n >= 2 && pszChemin[1] == u':')) {
    if (n + 1 > nCapacite) return n + 1;
    s.assign(pszChemin, size_t(n));
  } else {
    WCHAR szDossier[FICHIER_TAILLE_CHEMIN];
    if (!FICHIER_GetRepertoireLocal(szDossier)) return 0;
    int nDossier = int(nLongueur(szDossier));
    // The two extra characters are the separator and the NUL.
    if (nDossier + n + 2 > nCapacite) return nDossier + n + 2;
    s.assign(szDossier);
    s += u'\\';
    s.append(pszChemin, size_t(n));
  }
  Traits::copy(pszSortie, s.data(), s.size());
  pszSortie[s.size()] = 0;
  // Normalising only removes characters, so the capacity checked above remains sufficient.
  FICHIER_NormaliseChemin(pszSortie);
  return int(nLongueur(pszSortie));
}

void FICHIER_NormaliseChemin(WCHAR* pszChemin) {
  if (pszChemin == nullptr) return;
  std::u16string s(pszChemin);
  size_t nRacine = nLongueurRacine(s);
  size_t nDepuis = 0;
  // Each pass removes one ".." with the component before it. In "C:\a\..\b" the match is at 4 and
  // the component starts at 3, so five characters go and "C:\b" remains. Only a ".." between two
  // backslashes matches; one at the very end stays.
  for (size_t i; (i = s.find(u"\\..\\", nDepuis)) != std::u16string::npos;) {
    size_t j = i == 0 ? std::u16string::npos : s.rfind(u'\\', i - 1);
    size_t nComposant = j == std::u16string::npos ? 0 : j + 1;
    if (nComposant < nRacine || nComposant == i) {
      // In "C:\..\b" the component would start at 0, inside the root of length 2, so the result is
      // "C:\b" and the drive survives.
      s.erase(i, 3);  // nothing above the root (or an empty component): only the "\.." goes
    } else if (s.compare(nComposant, i - nComposant, u"..") == 0) {
      // Searching on from the next character keeps this ".." and prevents the loop from finding it
      // for ever.
      nDepuis = i + 1;  // a leading ".." of a relative path stays
    } else {
      s.erase(nComposant, i + 4 - nComposant);
    }
  }
  // The search starts at the end of the root, so the "\.\" inside a device path such as "\\.\COM1"
  // is not removed.
  for (size_t k; (k = s.find(u"\\.\\", nRacine > 0 ? nRacine - 1 : 0)) != std::u16string::npos;) s.erase(k, 2);
  Traits::copy(pszChemin, s.data(), s.size());
  pszChemin[s.size()] = 0;
}

void FICHIER_DecoupeChemin(const WCHAR* pszChemin, WCHAR* pszLecteur, WCHAR* pszRepertoire, WCHAR* pszNom,
                           WCHAR* pszExtension) {
  std::u16string_view sv(pszChemin ? pszChemin : u"");
  // A path longer than MAX_PATH is treated as empty, and every requested part comes back empty.
  if (sv.size() > MAX_PATH) sv = {};
  // The four parts put end to end give the path again: "C:\d\f.tar.gz" splits into "C:", "\d\",
  // "f.tar" and ".gz".
  size_t nLecteur = nLongueurLecteur(sv);
  std::u16string_view svReste = sv.substr(nLecteur);
  size_t nSeparateur = svReste.find_last_of(u"\\/");
  size_t nRepertoire = nSeparateur == std::u16string_view::npos ? 0 : nSeparateur + 1;
  std::u16string_view svFichier = svReste.substr(nRepertoire);
  size_t nPoint = svFichier.find_last_of(u'.');
  // Without a dot the whole file name is the name, and the extension is empty.
  if (nPoint == std::u16string_view::npos) nPoint = svFichier.size();
  Copie(pszLecteur, sv.substr(0, nLecteur));
  Copie(pszRepertoire, svReste.substr(0, nRepertoire));
  Copie(pszNom, svFichier.substr(0, nPoint));
  Copie(pszExtension, svFichier.substr(nPoint));
}

void FICHIER_DecoupeCheminDossier(const WCHAR* pszChemin, WCHAR* pszDossier, WCHAR* pszNom, WCHAR* pszExtension) {
  // A null path leaves the outputs untouched, so a caller that may pass one must initialise them.
  if (pszChemin == nullptr) return;
  WCHAR szLecteur[FICHIER_TAILLE_CHEMIN], szRepertoire[FICHIER_TAILLE_CHEMIN];
  FICHIER_DecoupeChemin(pszChemin, szLecteur, szRepertoire, pszNom, pszExtension);
  if (pszDossier == nullptr) return;
  // The drive and the directory are appended one after the other, so the buffer has to start
  // empty.
  pszDossier[0] = 0;
  TXT_nCopieApres(pszDossier, FICHIER_TAILLE_CHEMIN, szLecteur, -1);
  TXT_nCopieApres(pszDossier, FICHIER_TAILLE_CHEMIN, szRepertoire, -1);
}

void FICHIER_SepareRepertoireNom(const WCHAR* pszChemin, WCHAR* pszRepertoire, WCHAR* pszNom) {
  WCHAR szDossier[FICHIER_TAILLE_CHEMIN] = {}, szNom[FICHIER_TAILLE_CHEMIN] = {};
  WCHAR szExtension[FICHIER_TAILLE_CHEMIN] = {};
  FICHIER_DecoupeCheminDossier(pszChemin, szDossier, szNom, szExtension);
  // The outputs are appended to, not cleared: both buffers must already hold a terminated text,
  // normally an empty one.
  if (pszRepertoire != nullptr) TXT_nCopieApres(pszRepertoire, FICHIER_TAILLE_CHEMIN, szDossier, -1);
  if (pszNom != nullptr) {
    TXT_nCopieApres(pszNom, FICHIER_TAILLE_CHEMIN, szNom, -1);
    TXT_nCopieApres(pszNom, FICHIER_TAILLE_CHEMIN, szExtension, -1);
  }
}

// Returns a pointer into the caller's text, not a copy. "C:f" gives "f", and a path ending in a
// separator gives the empty text.
const WCHAR* FICHIER_pszNomFichier(const WCHAR* pszChemin) {
  if (pszChemin == nullptr) return nullptr;
  const WCHAR* p = pszChemin;
  if (p[0] != 0 && p[1] == u':') p += 2;
  for (const WCHAR* q = p; *q != 0; ++q) {
    if (bSeparateur(*q)) p = q + 1;
  }
  return p;
}

void FICHIER_ChangeExtension(WCHAR* pszChemin, int nTaille, const WCHAR* pszExtension) {
  if (pszChemin == nullptr || nTaille <= 0) return;
  // Only dots in the file name count, so "a.b\c" with "txt" becomes "a.b\c.txt" and the folder
  // keeps its dot.
  WCHAR* pszFichier = const_cast<WCHAR*>(FICHIER_pszNomFichier(pszChemin));
  WCHAR* pPoint = nullptr;
  for (WCHAR* p = pszFichier; *p != 0; ++p) {
    if (*p == u'.') pPoint = p;
  }
  if (pPoint != nullptr) *pPoint = 0;
  // A null or empty extension just removes the old one.
  if (pszExtension == nullptr || pszExtension[0] == 0) return;
  if (pszExtension[0] != u'.') TXT_nCopieApres(pszChemin, nTaille, u".", -1);
  TXT_nCopieApres(pszChemin, nTaille, pszExtension, -1);
}

void FICHIER_AjouteSeparateur(WCHAR* pszChemin, int nTaille) {
  size_t n = nLongueur(pszChemin);
  // Room is needed for the separator and the NUL: "C:" fits in a buffer of 4 but not of 3. When it
  // does not fit, the path is left as it is.
  if (n == 0 || pszChemin[n - 1] == u'\\' || int(n) + 2 > nTaille) return;
  pszChemin[n] = u'\\';
  pszChemin[n + 1] = 0;
}

void FICHIER_SupprimeSeparateurFinal(WCHAR* pszChemin) {
  // Removes every trailing separator, the root's included: "C:\" becomes "C:".
  size_t n = nLongueur(pszChemin);
  while (n > 0 && bSeparateur(pszChemin[n - 1])) pszChemin[--n] = 0;
}

BOOL FICHIER_bNomValide(const WCHAR* pszNom) {
  // A null or empty name passes. Separators and the colon are refused, so a path does not pass as
  // a name.
  if (pszNom == nullptr) return TRUE;
  return std::u16string_view(pszNom).find_first_of(u"\\/:*?\"<>|") == std::u16string_view::npos;
}

// --- folders ---------------------------------------------------------------------------------

namespace {

BOOL bDossier(BOOL (*pfn)(std::u16string&), WCHAR* pszDossier) {
  if (pszDossier == nullptr) return FALSE;
  pszDossier[0] = 0;
  std::u16string s;
  // The folder lookup fills a string that can run out of memory; the exception is turned into
  // FALSE here, since callers expect only a result.
  try {
    if (!pfn(s)) return FALSE;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  if (s.size() > MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return FALSE;
  }
  Copie(pszDossier, s);
  return TRUE;
}

}  // namespace

BOOL FICHIER_GetRepertoireLocal(WCHAR* pszDossier) { return bDossier(WIN_bDossierLocal, pszDossier); }

BOOL FICHIER_GetRepertoireTemporaire(WCHAR* pszDossier, CXError* pclErreur) {
  pclErreurRemise(pclErreur);
  if (bDossier(WIN_bDossierTemporaire, pszDossier)) return TRUE;
  if (pclErreur != nullptr) {
    // No error id is raised here: the object gets the level, the module's texts and the system's
    // code, but no message.
    pclErreur->SetNiveau(ERR_NIVEAU_ERREUR);
    pclErreur->SetModule(&gstModuleDef, TRUE);
    pclErreur->SetErreurSysteme(GetLastError());
  }
  return FALSE;
}

// --- files -----------------------------------------------------------------------------------

BOOL FICHIER_bChargeFichier(CXYString<char>& clOctets, const WCHAR* pszChemin, CXError* pclErreur) {
  pclErreurRemise(pclErreur);
  CDiskFile* pcl = pclOuvreLecture(pszChemin, pclErreur);
  if (pcl == nullptr) return FALSE;
  BOOL bOk = FALSE;
  int64_t nTaille = pcl->nGetTaille();
  // An empty file is a success with empty contents, and no read is attempted.
  if (nTaille == 0) {
    clOctets.Vide();
    bOk = TRUE;
  } else if (nTaille > 0 && nTaille < int64_t(XYSTRING_LONGUEUR_MAX)) {
    if (clOctets.nSetTaille(uint32_t(nTaille), 0) != 0) {
      bEchec(pclErreur, ERROR_NOT_ENOUGH_MEMORY, 28003, pcl->pszGetNom(), pcl->pszGetNom());
    } else {
      bOk = pcl->bLit(clOctets.pGetBuffer(), uint32_t(nTaille), nullptr);
    }
  } else if (nTaille > 0) {
    bEchec(pclErreur, ERROR_NOT_ENOUGH_MEMORY, 28003, pcl->pszGetNom(), pcl->pszGetNom());
  }
  // The stream's error is taken only when it has one; otherwise it would replace the memory error
  // raised above with an empty object.
  if (!bOk && pclErreur != nullptr && pcl->pGetInfoA()->nGetNiveau() != ERR_NIVEAU_AUCUNE) {
    pclErreur->Transfere(*pcl->pGetInfoA());
  }
  // A failed read may have filled part of the buffer, so the caller gets nothing rather than a
  // fragment.
  if (!bOk) clOctets.Vide();
  pcl->Release();
  return bOk;
}

BOOL FICHIER_bChargeFichierTexte(CXYString<WCHAR>& clTexte, const WCHAR* pszChemin, uint32_t nCodePage,
                                 int* pnEncodage) {
  clTexte.Vide();
  CDiskFile* pcl = pclOuvreLecture(pszChemin, nullptr);
  if (pcl == nullptr) return FALSE;
  BOOL bOk = FICHIER_bLitTexteFlux(clTexte, pcl, nCodePage, pnEncodage);
  pcl->Release();
  return bOk;
}

BOOL FICHIER_bLitTexteFlux(CXYString<WCHAR>& clTexte, IXStream* pclFlux, uint32_t nCodePage, int* pnEncodage) {
  if (pclFlux == nullptr) return FALSE;
  int64_t nTaille = pclFlux->nGetTaille();
  int64_t nPosition = pclFlux->nGetPosition();
  if (nTaille < 0) return FALSE;
  // from the position to the end
  int64_t nALire = nTaille > nPosition ? nTaille - nPosition : 0;
  // A position at or past the end is a success with an empty text; pnEncodage is not written in
  // that case. With size 100 and position 40, the 60 remaining bytes are read.
  if (nALire == 0) {
    clTexte.Vide();
    return TRUE;
  }
  if (nALire >= int64_t(XYSTRING_LONGUEUR_MAX)) return FALSE;
  CXYString<char> clOctets;
  if (clOctets.nSetTaille(uint32_t(nALire), 0) != 0) return FALSE;
  if (!pclFlux->bLit(clOctets.pGetBuffer(), uint32_t(nALire), nullptr)) return FALSE;
  // The decoder may swap bytes in place, which is fine because this buffer is local.
  return TXT_bDecodeOctets(clTexte, reinterpret_cast<uint8_t*>(clOctets.pGetBuffer()), uint32_t(nALire), nCodePage,
                           pnEncodage);
}

BOOL FICHIER_bCreeRepertoire(const WCHAR* pszChemin, CXError* pclErreur) {
  pclErreurRemise(pclErreur);
  CNomFichier clNom;
  if (!clNom.Set(pszChemin)) return bEchec(pclErreur, ERROR_PATH_NOT_FOUND, 28126, pszChemin ? pszChemin : u"", pszChemin ? pszChemin : u"");
  std::u16string s(clNom.pszGetChemin());
  while (!s.empty() && bSeparateur(s.back())) s.pop_back();
  size_t nRacine = nLongueurRacine(s);
  // a drive letter and ":" come with their separator
  if (nRacine < s.size() && bSeparateur(s[nRacine])) ++nRacine;
  // Creates the missing parents from the root down. For "C:\a\b\c" the start is 3, the loop
  // handles "C:\a" and "C:\a\b", and the call after it makes the last folder.
  for (size_t k = nRacine; k < s.size(); ++k) {
    if (!bSeparateur(s[k])) continue;
    std::u16string sDossier = s.substr(0, k);
    if (GetFileAttributesW(sDossier.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
    // The folder may have been created by someone else since the test above, so "already exists"
    // is not a failure.
    if (!CreateDirectoryW(sDossier.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
      DWORD nSysteme = GetLastError();
      return bEchec(pclErreur, nSysteme, 28126, sDossier.c_str(), sDossier.c_str());
    }
  }
  if (CreateDirectoryW(s.c_str(), nullptr)) return TRUE;
  DWORD nSysteme = GetLastError();
  // An existing folder counts as success, but a file of the same name does not.
  if (nSysteme == ERROR_ALREADY_EXISTS) {
    DWORD dw = GetFileAttributesW(s.c_str());
    if (dw != INVALID_FILE_ATTRIBUTES && (dw & FICHIER_ATTRIBUT_DOSSIER)) return TRUE;
  }
  return bEchec(pclErreur, nSysteme, 28126, s.c_str(), s.c_str());
}

namespace {

BOOL bSupprime(const WCHAR* pszChemin, CXError* pclErreur, bool bForce) {
  pclErreurRemise(pclErreur);
  CNomFichier clNom;
  const WCHAR* pszAffiche = pszChemin ? pszChemin : u"";
  if (!clNom.Set(pszChemin)) return bEchec(pclErreur, ERROR_PATH_NOT_FOUND, 28123, pszAffiche, pszAffiche);
  const WCHAR* pszComplet = clNom.pszGetChemin();
  if (DeleteFileW(pszComplet)) return TRUE;
  DWORD nSysteme = GetLastError();
  // Only a refused access is retried, once, after the read-only attribute is removed; the other
  // attributes are kept.
  if (bForce && nSysteme == ERROR_ACCESS_DENIED) {
    DWORD dw = GetFileAttributesW(pszComplet);
    if (dw != INVALID_FILE_ATTRIBUTES && SetFileAttributesW(pszComplet, dw & ~DWORD(FILE_ATTRIBUTE_READONLY)) &&
        DeleteFileW(pszComplet)) {
      return TRUE;
    }
    // The report gives the code of the step that failed last, not that of the first deletion.
    nSysteme = GetLastError();
  }
  return bEchec(pclErreur, nSysteme, 28123, pszComplet, pszComplet);
}

}  // namespace

BOOL FICHIER_bSupprime(const WCHAR* pszChemin, CXError* pclErreur) { return bSupprime(pszChemin, pclErreur, false); }
BOOL FICHIER_bSupprimeForce(const WCHAR* pszChemin, CXError* pclErreur) {
  return bSupprime(pszChemin, pclErreur, true);
}

BOOL FICHIER_bLitAttributs(const WCHAR* pszChemin, uint32_t* pnAttributs, uint32_t* pnErreurSysteme,
                           CXError* pclErreur) {
  pclErreurRemise(pclErreur);
  DWORD dw;
  BOOL bOk = bLitAttributs(pszChemin, dw);
  // Read before the report can change it. The value has a meaning only when the function returns
  // FALSE.
  DWORD nSysteme = GetLastError();
  if (pnAttributs) *pnAttributs = dw;
  if (pnErreurSysteme) *pnErreurSysteme = nSysteme;
  if (bOk) return TRUE;
  const WCHAR* pszAffiche = pszChemin ? pszChemin : u"";
  return bEchec(pclErreur, nSysteme, 28130, pszAffiche, dw, pszAffiche);
}

BOOL FICHIER_bGetAttributs(uint32_t* pnAttributs, const WCHAR* pszChemin, CXError* pclErreur) {
  uint32_t nSysteme;
  return FICHIER_bLitAttributs(pszChemin, pnAttributs, &nSysteme, pclErreur);
}

BOOL FICHIER_bExiste(const WCHAR* pszChemin, CXError* pclErreur) {
  uint32_t nAttributs;
  // A path that does not exist is reported like any other failure, so a FALSE also fills the
  // caller's error object.
  return FICHIER_bGetAttributs(&nAttributs, pszChemin, pclErreur);
}

BOOL FICHIER_bEstRepertoire(const WCHAR* pszChemin, CXError* pclErreur) {
  uint32_t nAttributs;
  // FALSE has two meanings: with an error in the object the attributes could not be read, and with
  // an empty object the path is not a folder.
  return FICHIER_bGetAttributs(&nAttributs, pszChemin, pclErreur) && (nAttributs & FICHIER_ATTRIBUT_DOSSIER) != 0;
}

BOOL FICHIER_bEstFichier(const WCHAR* pszChemin, CXError* pclErreur) {
  if (pszChemin == nullptr) return FALSE;
  uint32_t nAttributs;
  return FICHIER_bGetAttributs(&nAttributs, pszChemin, pclErreur) && (nAttributs & FICHIER_ATTRIBUT_DOSSIER) == 0;
}

BOOL FICHIER_bSetAttributs(const WCHAR* pszChemin, uint32_t nAttributs, CXError* pclErreur) {
  pclErreurRemise(pclErreur);
  // The path goes to the system as given, without CNomFichier, so a relative one is not resolved
  // against the data folder.
  if (pszChemin != nullptr && SetFileAttributesW(pszChemin, nAttributs)) return TRUE;
  DWORD nSysteme = pszChemin ? GetLastError() : DWORD(ERROR_INVALID_PARAMETER);
  const WCHAR* pszAffiche = pszChemin ? pszChemin : u"";
  return bEchec(pclErreur, nSysteme, 28130, pszAffiche, nAttributs, pszAffiche);
}

BOOL FICHIER_bGetNomTemporaire(WCHAR* pszNom, const WCHAR* pszDossier, const WCHAR* pszPrefixe, CXError* pclErreur) {
  pclErreurRemise(pclErreur);
  const WCHAR* pszAffiche = pszDossier ? pszDossier : u"";
  const WCHAR* pszPrefixeAffiche = pszPrefixe ? pszPrefixe : u"";
  CNomFichier clNom;
  if (pszNom == nullptr || !clNom.Set(pszDossier)) {
    return bEchec(pclErreur, ERROR_INVALID_PARAMETER, 28134, pszAffiche, pszAffiche, pszPrefixeAffiche);
  }
  // With 0 as the number, the system picks a unique name and creates the empty file, which the
  // caller then has to delete.
  if (GetTempFileNameW(clNom.pszGetChemin(), pszPrefixe, 0, pszNom) != 0) return TRUE;
  pszNom[0] = 0;
  return bEchec(pclErreur, GetLastError(), 28134, pszAffiche, pszAffiche, pszPrefixeAffiche);
}

// --- texts of files ------------------------------------------------------------------------------

BOOL TXT_bDecodeOctets(CXYString<WCHAR>& clTexte, uint8_t* pOctets, uint32_t nOctets, uint32_t nCodePage,
                       int* pnEncodage) {
  // Reported encodings are 0 for the caller's code page, 1 for UTF-8 and 2 for UTF-16.
  int nEncodage = 0;
  auto litUtf16 = [&](uint32_t nDebut) {
    nEncodage = 2;
    std::u16string s;
    // An odd last byte is dropped: with 5 bytes and a start of 2, only the pair at 2 and 3 is
    // read.
    for (uint32_t i = nDebut; i + 1 < nOctets; i += 2) s.push_back(WCHAR(pOctets[i] | (pOctets[i + 1] << 8)));
    clTexte.nSet(s.data(), uint32_t(s.size()));
  };
  if (nOctets >= 2 && pOctets[0] == 0xFE && pOctets[1] == 0xFF) {
    // Big-endian text is swapped in the caller's own buffer, mark included: FE FF 00 41 becomes FF
    // FE 41 00, which then reads as "A".
    for (uint32_t i = 0; i + 1 < nOctets; i += 2) std::swap(pOctets[i], pOctets[i + 1]);
    litUtf16(2);
  } else if (nOctets >= 2 && pOctets[0] == 0xFF && pOctets[1] == 0xFE) {
    litUtf16(2);
  } else {
    const char* p = reinterpret_cast<const char*>(pOctets);
    uint32_t n = nOctets;
    bool bUtf8 = nOctets >= 3 && pOctets[0] == 0xEF && pOctets[1] == 0xBB && pOctets[2] == 0xBF;
    if (bUtf8) {
      p += 3;
      n -= 3;
    } else {
      // Without a mark, the bytes count as UTF-8 only if they are entirely valid. Plain ASCII
      // therefore reports 1, and a single invalid sequence sends the whole text to nCodePage.
      bUtf8 = n == 0 || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, p, int(n), nullptr, 0) > 0;
    }
    nEncodage = bUtf8 ? 1 : 0;
    // Nothing may be left after a mark, and the system conversion refuses a length of 0.
    if (n == 0) clTexte.Vide();
    else clTexte.nSetDepuisMultiOctet(p, int(n), 0, bUtf8 ? CP_UTF8 : nCodePage, 0);
  }
  if (pnEncodage != nullptr) *pnEncodage = nEncodage;
  return TRUE;
}

void TXT_SupprimeEspacesInitiaux(WCHAR* pszTexte) {
  if (pszTexte == nullptr) return;
  // Trims spaces at both ends, but not tabs or line breaks. For "  ab " the kept range is 2 to 4,
  // so two characters move to the front; the ranges may overlap, hence move.
  size_t n = Traits::length(pszTexte);
  size_t nDebut = 0;
  while (nDebut < n && pszTexte[nDebut] == u' ') ++nDebut;
  while (n > nDebut && pszTexte[n - 1] == u' ') --n;
  Traits::move(pszTexte, pszTexte + nDebut, n - nDebut);
  pszTexte[n - nDebut] = 0;
}
