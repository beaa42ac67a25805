// Image drawing parameters handed to the host's drawing object, sized by their first word.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

struct STParamImage {
  // What an image parameter record may own; deleted by Libere.
  class CObjet {
   public:
    virtual ~CObjet() = default;
  };

  static constexpr uint32_t TAILLE = 52;  // the size word, as the host reads it
  static constexpr COLORREF COULEUR_TRANSPARENTE = 0x00FF00FF;

  uint32_t nTaille;
  int32_t n04;
  COLORREF nCouleurTransparente;
  uint32_t an12[4];
  uint32_t nMode;  // the eighth word
  uint32_t n32;
  uint8_t n36;
  uint8_t n37;
  uint8_t ab38[2];
  uint32_t n40;
  CObjet* pclObjet;
  uint32_t n48;

  // Bytes 38 and 39 are left as they are.
  void Init();
  void Libere();
};
