// The functions of the host's language that the library calls by (module, number) and that every
// session of the stand-in host answers unless a caller registers its own.
#pragma once
#include <string>

#include "platform/vm/lib/call/CAppelVM.h"

namespace klvm {

// Module and number of the language's week-number function: a date "AAAAMMJJ" gives its week.
inline constexpr int MODULE_SEMAINE_VM = 8, FONCTION_SEMAINE_VM = 10;

// The ISO 8601 week of a date "AAAAMMJJ" (weeks start on Monday; week 1 holds the year's first
// Thursday), from 1 to 53; 0 for a text that is no valid date.
int nSemaineISO(const std::u16string& sDate);

// The language's functions, added to the table (an entry already there is kept).
void AjouteFonctionsLangage(FonctionsHote& tabFonctions);

}  // namespace klvm
