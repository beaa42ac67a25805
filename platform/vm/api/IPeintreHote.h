// What the painter helpers ask of a painter object of the host (a drawing surface or an image of
// "MainPnt"): its drawing object, whose target opens and finishes drawings and tells whether a
// drawing is still pending. Counted objects come with one reference for the caller.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class ICibleDessinHote {
 public:
  // Opens a drawing on the target (three words for the host; the helpers give zeros).
  virtual BOOL bDebut(uintptr_t a, uintptr_t b, uintptr_t c) = 0;
  // Finishes the pending drawing opened last.
  virtual BOOL bFin(uintptr_t a, uintptr_t b, uintptr_t c) = 0;
  // Whether a drawing is still pending.
  virtual BOOL bEncore() = 0;

 protected:
  ~ICibleDessinHote() = default;
};

class IDessinHote {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // The target the drawing object draws on, kept by the drawing object; null when it has none.
  virtual ICibleDessinHote* pclGetCible() = 0;

 protected:
  ~IDessinHote() = default;
};

class IPeintreHote {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // The painter's drawing object (one reference for the caller), or null.
  virtual IDessinHote* pclGetDessin() = 0;
  // The surface the painter draws images on (one reference for the caller), or null when it
  // draws none.
  virtual class ISurfaceHote* pclGetSurface() { return nullptr; }

 protected:
  ~IPeintreHote() = default;
};
