// The type codes of recorded commands: what the outputs read back and the print job's executor
// table is indexed by.
#pragma once
#include <cstdint>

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
// The RTF text kept in a command's RTF cache; never queued and without an executor.
inline constexpr uint32_t CMD_TEXTERTF = 35;

// Parameter positions read outside the executor of their command: a command that holds a
// printed element holds it first (the outputs, the layout engine and the pending lists read it
// there); a block command holds its image next.
enum : int {
  POSITION_ELEMENT = 0,
  POSITION_BLOC_IMAGE = 1,
};
