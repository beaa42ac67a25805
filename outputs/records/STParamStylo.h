// The pen record handed unchanged to the host painter for line drawing.
#pragma once
#include <cstddef>
#include <cstdint>

struct STParamStylo {
  uint32_t nTaille;          // 64
  uint32_t nStyle;
  int32_t nEpaisseur;        // pixels
  uint32_t nCouleur;
  uint32_t nMot16;           // 0
  uint8_t nOctet20;          // 255
  uint8_t abReserve21[3];    // zero
  uint32_t nMot24;           // 0
  uint32_t nMot28;           // 2
  double dValeur32;          // 10.0
  uint32_t nMot40;           // 0
  uint32_t nMot44;           // 0
  uint32_t nMot48;           // 0
  uint32_t nReserve52;       // zero
  double dEpaisseur;         // the width again

  // Fills every byte of the record; a null colour reads as 0.
  void Init(uint32_t nStyleStylo, int32_t nLargeur, const uint32_t* pnCouleur);
};
static_assert(sizeof(STParamStylo) == 64, "the painter reads a 64-byte pen record");
static_assert(offsetof(STParamStylo, nOctet20) == 20 && offsetof(STParamStylo, dValeur32) == 32 &&
                  offsetof(STParamStylo, nMot48) == 48 && offsetof(STParamStylo, dEpaisseur) == 56,
              "pen record offsets");
