// The old-style HTML font description that the page object reads: face, size text, bold,
// italic, underline, strike and character set, at fixed offsets.
#pragma once
#include <cstddef>

#include "platform/win/WinTypes.h"

struct STPoliceHtml {
  WCHAR szFace[201];   // the family list, at most 200 units, always terminated in unit 200
  WCHAR szTaille[3];   // empty, "1" to "7", "+1" or "-1"
  int32_t bGras;       // 1 for the bold weight code
  int32_t bItalique;   // 1 for the italic style word 2
  int32_t nSouligne;   // the decoration word masked with 2
  int32_t nBarre;      // the decoration word masked with 8
  BYTE abReserve[8];   // left as the caller had it
  BYTE nJeuCaracteres;
};
static_assert(offsetof(STPoliceHtml, szTaille) == 402);
static_assert(offsetof(STPoliceHtml, bGras) == 408);
static_assert(offsetof(STPoliceHtml, nBarre) == 420);
static_assert(offsetof(STPoliceHtml, nJeuCaracteres) == 432);
