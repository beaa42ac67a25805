// The process-wide cache of the regional settings that the display masks read, and the language
// tag they are read for.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/win/WinLocale.h"
#include "platform/win/WinTypes.h"

class CTString;

enum : int {
  MASQUE_INFO_DECIMALES_MONETAIRES = 0,
  MASQUE_INFO_POSITION_SYMBOLE = 1,
  MASQUE_INFO_DECIMALES = 2,
  MASQUE_INFO_SYMBOLE = 3,
  MASQUE_INFO_SEPARATEUR_DECIMAL = 4,
  MASQUE_INFO_FORMAT_DATE = 5,
  MASQUE_INFO_SEPARATEUR_MILLIERS = 6,
  MASQUE_INFO_FORMAT_HEURE = 7,
  MASQUE_NOMBRE_INFOS_LOCALE = 8,
};

inline constexpr int MASQUE_TAILLE_INFO_LOCALE = 16;  // units, the NUL included

// An entry is written once, before its flag is set; a set flag is never cleared.
struct STInfoLocale {
  WCHAR szTexte[MASQUE_TAILLE_INFO_LOCALE];
  std::atomic<uint32_t> bCache;
};

extern STInfoLocale MASQUE_tabInfoLocale[MASQUE_NOMBRE_INFOS_LOCALE];
extern const LCTYPE MASQUE_tabTypesLocale[MASQUE_NOMBRE_INFOS_LOCALE];

// The regional value of the entry, or the default when no language is known or the platform
// has no value. Values shorter than 16 units are kept for the rest of the process.
void MASQUE_GetInfoLocale(int nIndex, const WCHAR* pszDefaut, CTString& clSortie);
// The language tag of the current input method, on the C heap (TXT_Libere); null without one.
WCHAR* MASQUE_pszLangueCourante();
