// The executor table of the print job: for each command type, the function that runs a command
// of that type on the job's current output.
//
// The table is part of the library's start-up: its empty entries (the types whose commands do
// nothing) are there from the start, and the print job gives every other type its executor from
// its own static initialiser, before the host can make a job. The table does not change after
// the static initialisers. An entry without an executor is null; so is the end entry.
#pragma once
#include <array>
#include <cstdint>

#include "platform/win/WinTypes.h"

class CCmd;
class CPrint;

// Command types (the type code of a recorded command).
#define PRN_LISTE_COMMANDES(X)                                                                               \
  X(0, CMD_CREEPOLICE) X(1, CMD_POLICEDEFAUT) X(2, CMD_MARGES) X(3, CMD_SELECTPOLICE)                       \
  X(4, CMD_CREEPOLICESURFACE) X(5, CMD_RECTANGLE) X(6, CMD_TEXTE) X(7, CMD_IMAGE) X(8, CMD_TRAITEX)          \
  X(9, CMD_POSITIONSAUTPAGE) X(10, CMD_SAUTPAGE) X(11, CMD_TRAIT) X(12, CMD_TRAITV) X(13, CMD_TRAITH)        \
  X(14, CMD_POSITIONX) X(15, CMD_POSITIONY) X(16, CMD_RECTANGLECADRE) X(17, CMD_FINDOCUMENT)                 \
  X(18, CMD_MARQUEUR) X(19, CMD_BLOC) X(20, CMD_CODEBARRE) X(21, CMD_TEXTEPOLICE) X(22, CMD_COLONNETEXTE)    \
  X(23, CMD_COLONNERTF) X(24, CMD_LIEN) X(25, CMD_BUFFER) X(26, CMD_RECTANGLEHTML) X(27, CMD_POLYGONE)       \
  X(28, CMD_PARAMETRE) X(29, CMD_RESERVE29) X(30, CMD_CODEBARREHOTE) X(31, CMD_RESERVE31)                    \
  X(32, CMD_ZONECLIQUABLE) X(33, CMD_COMMANDEPAGE) X(34, CMD_FORMATPAGE)

#define PRN_ENUM_COMMANDE(n, nom) nom = n,
enum eTYPECMD : uint32_t { PRN_LISTE_COMMANDES(PRN_ENUM_COMMANDE) };
#undef PRN_ENUM_COMMANDE

inline constexpr uint32_t PRN_NB_TYPES_COMMANDE = 35;

// Runs the command at index nIndice of the job's queue (-1 when it is not in the queue).
using PFN_EXECUTEUR = void (*)(CPrint* pclJob, int nIndice, CCmd* pclCmd);
using TableExecuteurs = std::array<PFN_EXECUTEUR, PRN_NB_TYPES_COMMANDE + 1>;

// Indexed by command type 0 to 34, then the null end entry.
extern TableExecuteurs PRN_tabExecuteurs;

// The one body of the commands that do nothing.
void PRN_ExecuteurVide(CPrint* pclJob, int nIndice, CCmd* pclCmd);
// The types whose commands do nothing: 18, 23, 29, 31 and 32.
constexpr bool PRN_bTypeVide(uint32_t nType) {
  return nType == CMD_MARQUEUR || nType == CMD_COLONNERTF || nType == CMD_RESERVE29 || nType == CMD_RESERVE31 ||
         nType == CMD_ZONECLIQUABLE;
}
// The table as start-up lays it out: the empty entries set, every other entry null.
constexpr TableExecuteurs PRN_tabExecuteursInitiale() {
  TableExecuteurs tab{};
  for (uint32_t nType = 0; nType < PRN_NB_TYPES_COMMANDE; ++nType) {
    if (PRN_bTypeVide(nType)) tab[nType] = &PRN_ExecuteurVide;
  }
  return tab;
}

// Gives a command type its executor in the table. Refused (FALSE, nothing changed): a type
// outside 0..34, a type whose commands do nothing, a null executor.
BOOL PRN_bInstalleExecuteur(TableExecuteurs& tab, uint32_t nType, PFN_EXECUTEUR pfnExecuteur);
// The executor of a type, or null (no executor yet, or a type outside the table).
PFN_EXECUTEUR PRN_pfnExecuteur(uint32_t nType);
