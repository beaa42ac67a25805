// File names, paths and whole-file helpers.
//
// The library works inside an application package whose only writable places are its data
// folders: a relative path is resolved against the local data folder, never a current folder.
// Paths keep the library's syntax (backslashes, a drive letter or a UNC prefix); a resolved
// path of 261 characters or more carries the long-path prefix "\\?\".
//
// The helpers that take an error object reset it first and, on failure, fill it as a disk
// stream does: level 3, the system error and its text, the module texts, a message naming the
// path and information item 1 = the path. Without an error object they only answer.
#pragma once
#include <cstdint>

#include "foundation/errors/CXError.h"
#include "foundation/strings/CXYString.h"
#include "platform/win/WinFile.h"
#include "platform/win/WinTypes.h"

class IXStream;

inline constexpr int FICHIER_TAILLE_CHEMIN = MAX_PATH + 1;  // a path buffer: 260 characters and the NUL
inline constexpr uint32_t FICHIER_ATTRIBUT_DOSSIER = 16;

// The failure report of a file operation: level 3, this library's module texts, the system
// error and its text, the numbered message formatted with the arguments, item 1 = the name.
template <typename... A>
void FICHIER_SignaleEchec(CXError& clErreur, uint32_t nSysteme, uint32_t nIdMessage, const WCHAR* pszNom,
                          const A&... args) {
  clErreur.SetNiveau(ERR_NIVEAU_ERREUR);
  clErreur.SetModule(&gstModuleDef, TRUE);
  clErreur.SetErreurSysteme(nSysteme);
  clErreur.AjouteMessageRessource(&gstModuleDef, nIdMessage, args...);
  clErreur.SetInfo(1, pszNom);
}

// --- paths -----------------------------------------------------------------------------------
// The full path in pszSortie and its length; a path that starts with a separator or whose
// second character is ":" is taken as it is, any other is put after the local data folder and
// "\". When the result needs more than nCapacite characters with the NUL, the length needed
// (with the NUL) is returned instead and pszSortie holds no usable path. An empty path gives 0.
int FICHIER_nCheminComplet(const WCHAR* pszChemin, int nCapacite, WCHAR* pszSortie);
// In place: each "\..\" removes itself and the component before it, never the root; then each
// "\.\" becomes "\".
void FICHIER_NormaliseChemin(WCHAR* pszChemin);
// Splits a path into drive ("C:" or "\\server\share"), directory (up to and including the last
// separator), name and extension (from the last "."). Each output may be null and must hold
// FICHIER_TAILLE_CHEMIN characters; a path of 261 characters or more gives four empty parts.
void FICHIER_DecoupeChemin(const WCHAR* pszChemin, WCHAR* pszLecteur, WCHAR* pszRepertoire, WCHAR* pszNom,
                           WCHAR* pszExtension);
// The folder (drive followed by directory), name and extension of a path, as
// FICHIER_DecoupeChemin splits it; each output may be null. A null path writes nothing.
void FICHIER_DecoupeCheminDossier(const WCHAR* pszChemin, WCHAR* pszDossier, WCHAR* pszNom, WCHAR* pszExtension);
// Appends drive and directory to the first buffer, name and extension to the second (each of
// FICHIER_TAILLE_CHEMIN characters).
void FICHIER_SepareRepertoireNom(const WCHAR* pszChemin, WCHAR* pszRepertoire, WCHAR* pszNom);
// The file name within a path: after a drive letter and ":", and after the last separator.
const WCHAR* FICHIER_pszNomFichier(const WCHAR* pszChemin);
// Replaces the extension of the file part, or appends it; "txt" and ".txt" do the same.
void FICHIER_ChangeExtension(WCHAR* pszChemin, int nTaille, const WCHAR* pszExtension);
void FICHIER_AjouteSeparateur(WCHAR* pszChemin, int nTaille = FICHIER_TAILLE_CHEMIN);
void FICHIER_SupprimeSeparateurFinal(WCHAR* pszChemin);
// 1 when the name holds none of \ / : * ? " < > |
BOOL FICHIER_bNomValide(const WCHAR* pszNom);

// --- folders (FICHIER_TAILLE_CHEMIN characters; false, buffer empty, when there is none) -----
BOOL FICHIER_GetRepertoireLocal(WCHAR* pszDossier);
BOOL FICHIER_GetRepertoireTemporaire(WCHAR* pszDossier, CXError* pclErreur = nullptr);

// --- files -------------------------------------------------------------------------------------
BOOL FICHIER_bChargeFichier(CXYString<char>& clOctets, const WCHAR* pszChemin, CXError* pclErreur);
// Encoding out: 2 UTF-16, 1 UTF-8, 0 the code page.
BOOL FICHIER_bChargeFichierTexte(CXYString<WCHAR>& clTexte, const WCHAR* pszChemin, uint32_t nCodePage,
                                 int* pnEncodage);
BOOL FICHIER_bLitTexteFlux(CXYString<WCHAR>& clTexte, IXStream* pclFlux, uint32_t nCodePage, int* pnEncodage);
BOOL FICHIER_bCreeRepertoire(const WCHAR* pszChemin, CXError* pclErreur);
BOOL FICHIER_bSupprime(const WCHAR* pszChemin, CXError* pclErreur);
// Also deletes a read-only file, clearing the read-only attribute first.
BOOL FICHIER_bSupprimeForce(const WCHAR* pszChemin, CXError* pclErreur);
// Attributes out: -1 when they cannot be read; system error out: the last error.
BOOL FICHIER_bLitAttributs(const WCHAR* pszChemin, uint32_t* pnAttributs, uint32_t* pnErreurSysteme,
                           CXError* pclErreur);
BOOL FICHIER_bGetAttributs(uint32_t* pnAttributs, const WCHAR* pszChemin, CXError* pclErreur);
BOOL FICHIER_bExiste(const WCHAR* pszChemin, CXError* pclErreur = nullptr);
BOOL FICHIER_bEstRepertoire(const WCHAR* pszChemin, CXError* pclErreur = nullptr);
BOOL FICHIER_bEstFichier(const WCHAR* pszChemin, CXError* pclErreur = nullptr);
// The path is used as it is given, not resolved.
BOOL FICHIER_bSetAttributs(const WCHAR* pszChemin, uint32_t nAttributs, CXError* pclErreur);
// A new empty temporary file in the folder (made exclusively by the system); its name goes to
// pszNom (FICHIER_TAILLE_CHEMIN characters).
BOOL FICHIER_bGetNomTemporaire(WCHAR* pszNom, const WCHAR* pszDossier, const WCHAR* pszPrefixe, CXError* pclErreur);

// --- texts of files ------------------------------------------------------------------------------
// Decodes bytes by their byte-order mark: FE FF UTF-16 big-endian (the bytes are swapped in
// place), FF FE UTF-16, EF BB BF UTF-8; without a mark valid UTF-8 is read as UTF-8 and any
// other bytes in the code page. Encoding out: 2 UTF-16, 1 UTF-8, 0 the code page.
BOOL TXT_bDecodeOctets(CXYString<WCHAR>& clTexte, uint8_t* pOctets, uint32_t nOctets, uint32_t nCodePage,
                       int* pnEncodage);
// Removes leading and trailing spaces in place.
void TXT_SupprimeEspacesInitiaux(WCHAR* pszTexte);
