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

// The host's folders the library asks for: its temporary folder (0, 97), the name of the web site
// it serves (31, 103) and that site's local folder (31, 122).
inline constexpr int MODULE_TEMPORAIRE_VM = 0, FONCTION_TEMPORAIRE_VM = 97;
inline constexpr int MODULE_WEB_VM = 31, FONCTION_NOM_WEB_VM = 103, FONCTION_DOSSIER_WEB_VM = 122;
// The host's messages: the current context (1, 312, the caller id), a title (1, 96), a question
// (1, 6: non-zero for yes) and a message (1, 0).
inline constexpr int MODULE_MESSAGES_VM = 1, FONCTION_CONTEXTE_VM = 312, FONCTION_TITRE_VM = 96,
                     FONCTION_QUESTION_VM = 6, FONCTION_MESSAGE_VM = 0;

// The language's functions, added to the table (an entry already there is kept).
void AjouteFonctionsLangage(FonctionsHote& tabFonctions);

}  // namespace klvm
