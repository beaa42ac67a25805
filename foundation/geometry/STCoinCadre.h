// One corner of a frame style (24 bytes): rounded flag, then the second and the first size.
#pragma once
#include <cstdint>

struct STCoinCadre {
  uint32_t bArrondi;
  uint32_t nReserve;
  double dTaille2;
  double dTaille1;
};
static_assert(sizeof(STCoinCadre) == 24, "a frame corner is 24 bytes");
