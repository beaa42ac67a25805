// The host painter "MainPnt" (kind 47, module 61): it makes drawing surfaces and host images.
// The object comes with one reference for its creator; vLibere gives it back.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class IBitmapHote;
class IImageHote;
class ISurfaceHote;

class IMainPnt {
 public:
  static constexpr int GENRE = 47;
  static constexpr int MODULE = 61;
  static constexpr const WCHAR* CLASSE = u"MainPnt";
  static constexpr int SURFACE_IMAGE = 4;  // a picture that starts fully transparent
  static constexpr int SURFACE_IMAGE_OPAQUE = 5;  // an opaque picture, white
  static constexpr int SURFACE_MESURE = 1;  // a surface that only lays texts out and holds no picture

  virtual uint32_t AddRef() = 0;
  virtual uint32_t vLibere() = 0;
  // A new, empty host image.
  virtual IImageHote* pCreeImage(int a, int b, int c) = 0;
  // A new surface of the size (width, height in device units), of the kind asked (other picture
  // kinds are white); null when the host cannot hold a picture that large.
  virtual ISurfaceHote* hCreeSurface(const int32_t anTaille[2], int nGenre) = 0;
  // A host image holding the picture of a bitmap.
  virtual IImageHote* pCreeImageDepuisSource(IBitmapHote* pclSource) = 0;

 protected:
  ~IMainPnt() = default;
};
