// Text attributes handed to the host's text drawing: a 72-byte record that carries its size
// first, so that shorter, older records stay valid (setters skip fields the size does not cover).
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

// Default colour of text attributes; never changed.
inline constexpr COLORREF g_nCouleurDefaut = 0;

struct STAttributTexte {
  uint32_t nTaille;   // 0
  uint32_t n04;       // second argument of Init
  uint32_t n08;       // first argument of Init
  uint32_t n12;
  uint32_t n16;
  uint32_t n20;
  uint32_t n24;
  uint32_t n28;
  COLORREF nCouleur;  // 32
  uint8_t n36;
  uint8_t ab37[3];
  uint32_t n40;
  uint32_t n44;
  int32_t n48;
  uint32_t n52;
  uint32_t n56;
  int32_t nCodePage;  // 60
  int32_t n64;
  uint32_t n68;

  static constexpr uint32_t TAILLE = 72;

  // Callers clear the record first; bytes 37 to 39 are left as they are.
  void Init(uint32_t nPremier, uint32_t nSecond);
  void SetChamp44(uint32_t n);
  void SetChamp60(int32_t nCodePageTexte);
};
static_assert(sizeof(STAttributTexte) == STAttributTexte::TAILLE, "the host reads 72 bytes");
