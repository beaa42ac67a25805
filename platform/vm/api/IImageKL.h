// The image interface a report's image field (and a chart field) shows the host program, which
// sees the field as an image of the language and may draw it or draw on it. The host calls it by
// slot, so every operation keeps its place; the reserved slots answer 0.
#pragma once
#include <cstdint>

#include "platform/vm/api/IInterfaceObjetBase.h"

class ISurfaceHote;

#define KL_IMAGEKL_RESERVE(n) \
  virtual uintptr_t nReserve##n() { return 0; }

class IImageKL : public IInterfaceObjetBase {
 public:
  static constexpr int GENRE = 11;

  // 6: destroys the object
  virtual void Detruit() = 0;
  // 7: GENRE
  virtual int nGetGenre() = 0;
  // 8: the picture, loaded first when need be, with one reference for the caller; null when it
  // cannot be loaded
  virtual ISurfaceHote* pclGetImage() = 0;
  // 9: nGetFormatImage(a, b, 0)
  virtual uintptr_t nAppelleSlot23(uintptr_t a, uintptr_t b) = 0;
  KL_IMAGEKL_RESERVE(10)
  // 11: the picture made again without its named image, drawn onto the target over its size
  virtual void Dessine(ISurfaceHote* pclCible) = 0;
  KL_IMAGEKL_RESERVE(12)
  // 13, 14: the size in 96-dpi pixels
  virtual int nGetLargeur() = 0;
  virtual int nGetHauteur() = 0;
  // 15, 16: an object the program associates with the image (16 takes a reference on it)
  virtual IAddRefRelease* nGetMot2() = 0;
  virtual void SetObjet2(IAddRefRelease* pclObjet) = 0;
  // 17: the picture's information word (the handle of its bitmap), loaded first; 0 without one
  virtual uintptr_t nGetInfoImage() = 0;
  // 18: with a non-zero argument, drops the picture (the next use makes it again)
  virtual void LibereImage(int bLibere) = 0;
  KL_IMAGEKL_RESERVE(19)
  KL_IMAGEKL_RESERVE(20)
  KL_IMAGEKL_RESERVE(21)
  KL_IMAGEKL_RESERVE(22)
  // 23: the encoding the picture is saved in for the query (a, b), loaded first; 0 when it
  // cannot be had
  virtual uintptr_t nGetFormatImage(uintptr_t a, uintptr_t b, uintptr_t c) = 0;
  KL_IMAGEKL_RESERVE(24)
  // 25: the object's host facade, with one reference for the caller
  virtual void* pclGetIObjetHote() = 0;
  KL_IMAGEKL_RESERVE(26)
  KL_IMAGEKL_RESERVE(27)
  KL_IMAGEKL_RESERVE(28)
  // 29: the scale the picture is drawn at
  virtual double dGetEchelle() = 0;

 protected:
  ~IImageKL() = default;
};

#undef KL_IMAGEKL_RESERVE
