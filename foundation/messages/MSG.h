// Numbered messages: the library's own message block, the host's string loader, and formatting.
//
// A message is looked up by number, first through the host's string loader when the host has
// installed one (CommandeComposante 2), else in the library's block. Formatting follows the
// message insert syntax: %1 .. %99 take the arguments in order, each optionally laid out by a
// format between exclamation marks (%2!08X!); %% gives "%", %n a line break, %0 ends the text.
// A loaded text only ever places typed arguments; it never decides how an argument is read.
// Formatted texts are bounded to MSG_TAILLE_FORMATAGE - 1 characters.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "foundation/messages/CArgumentMessage.h"
#include "foundation/strings/CTString.h"
#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"

struct STModuleDef;

inline constexpr int MSG_TAILLE_FORMATAGE = 32768;  // characters, with the NUL

// A lookup in a message block.
struct STRequeteRessource {
  uint32_t nIdMessage;  // compared as 16 bits
  uint32_t nReserve;
  const uint8_t* pCharge;      // out: the payload
  uint32_t nTailleCharge;      // out: its bytes
  uint32_t nOctetsParCaractere;  // out: 1 UTF-8, 2 UTF-16
  uint32_t nGenre;             // out: bits 0-1 of the record flags; -1 before the lookup
};

// A block of records: u16 record length (0 ends the block), u16 id, u8 flags (bit 6: UTF-16),
// u16 payload length, payload; little-endian, unaligned. The offset index is built once, on the
// first lookup, whichever thread comes first.
struct STBlocRessources {
  const uint8_t* pDebut;
  uint32_t nTaille;  // bytes the block may span
  int (*pfnCompare)(uint32_t nId, const uint8_t* pEnregistrement);
  std::vector<uint32_t> tabIndex;  // offsets of the records, then of the end
  uint32_t nNombre = 0;            // records
  std::once_flag flagIndex;
};

enum : uint8_t { MSG_FLAG_UTF16 = 0x40, MSG_MASQUE_GENRE = 0x03 };
inline constexpr uint16_t MSG_ID_DEBUT_BLOC = 257;
inline constexpr uint16_t MSG_ID_FIN_BLOC = 65535;

// The host's string loader: (message id, buffer, capacity in characters) -> the text's length
// in characters, 0 when it has no such message. Null until the host installs one.
using PFNCHARGECHAINEVM = int (*)(uint32_t nIdMessage, WCHAR* pszBuffer, int nCapacite);
extern std::atomic<PFNCHARGECHAINEVM> g_pfnChargeChaineVM;

int MSG_nCompareIdRessource(uint32_t nId, const uint8_t* pEnregistrement);
// Searches the records after the first one; fills the request's outputs when found.
BOOL MSG_bChercheRessource(STRequeteRessource* pRequete, STBlocRessources* pBloc);
// The same in the library's own block; the resource reader of the module record.
BOOL MSG_bChercheRessourceModule(STRequeteRessource* pRequete);
STBlocRessources& MSG_BlocModule();

// The unformatted text of a message (host loader first, else the module's block); false when
// neither has it, the output then unchanged.
BOOL MSG_bChargeTexteBrut(const STModuleDef* pModule, uint32_t nIdMessage, CTString& clSortie);

BOOL MSG_bChargeTexte(const STModuleDef* pModule, uint32_t nIdMessage, CTString& clSortie);
BOOL MSG_bChargeTexteXY(const STModuleDef* pModule, uint32_t nIdMessage, CXYString<WCHAR>& clSortie);
BOOL MSG_bChargeTexteFormateV(const STModuleDef* pModule, uint32_t nIdMessage, CTString& clSortie,
                              const CListeArgumentsMessage& args);
BOOL MSG_bChargeTexteFormateXYV(const STModuleDef* pModule, uint32_t nIdMessage, CXYString<WCHAR>& clSortie,
                                const CListeArgumentsMessage& args);
// Formats a ready text; false (output empty) when the formatting yields no text.
BOOL MSG_bFormateTexteV(const WCHAR* pszFormat, CTString& clSortie, const CListeArgumentsMessage& args);
CTString MSG_CTStringMessage(const STModuleDef* pModule, uint32_t nIdMessage);

template <typename... A>
BOOL MSG_bChargeTexteFormate(const STModuleDef* pModule, uint32_t nIdMessage, CTString& clSortie, const A&... args) {
  return MSG_AvecArguments(
      [&](const CListeArgumentsMessage& l) { return MSG_bChargeTexteFormateV(pModule, nIdMessage, clSortie, l); },
      args...);
}
template <typename... A>
BOOL MSG_bChargeTexteFormateXY(const STModuleDef* pModule, uint32_t nIdMessage, CXYString<WCHAR>& clSortie,
                               const A&... args) {
  return MSG_AvecArguments(
      [&](const CListeArgumentsMessage& l) { return MSG_bChargeTexteFormateXYV(pModule, nIdMessage, clSortie, l); },
      args...);
}
template <typename... A>
BOOL MSG_bFormateTexte(const WCHAR* pszFormat, CTString& clSortie, const A&... args) {
  return MSG_AvecArguments([&](const CListeArgumentsMessage& l) { return MSG_bFormateTexteV(pszFormat, clSortie, l); },
                           args...);
}
template <typename... A>
CTString MSG_CTStringMessageFormate(const STModuleDef* pModule, uint32_t nIdMessage, const A&... args) {
  CTString cl;
  MSG_bChargeTexteFormate(pModule, nIdMessage, cl, args...);
  return cl;
}
// Empties the host string, loads the message formatted into it, and returns it.
template <typename... A>
CXYString<WCHAR>& MSG_pChargeTexteFormateXY(CXYString<WCHAR>& clSortie, const STModuleDef* pModule,
                                            uint32_t nIdMessage, const A&... args) {
  clSortie.Vide();
  MSG_bChargeTexteFormateXY(pModule, nIdMessage, clSortie, args...);
  return clSortie;
}

// The start-up interface, kept from the first library start to the last stop; loading does not
// depend on it.
BOOL MSG_bSetInterfaceVM(void* pInterface, int nFlag);
void MSG_ViderInterfaceVM();
void* MSG_pGetInterfaceVM();
