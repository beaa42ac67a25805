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

#include "outputs/commands/eTYPECMD.h"
#include "platform/win/WinTypes.h"

class CCmd;
class CPrint;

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
