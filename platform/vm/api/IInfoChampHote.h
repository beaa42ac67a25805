// What the page object reads of the print information of a field that draws itself: its kind,
// what it has to draw, and its drawing on a surface. Fields of a host document are drawn by the
// page object on the page itself, where their text stays text.
#pragma once
#include <cstdint>

#include "platform/vm/api/IAddRefRelease.h"
#include "platform/win/WinGdi.h"

class ISurfaceHote;

class IInfoChampHote : public IAddRefRelease {
 public:
  virtual int nGetVersion() = 0;
  virtual int nGetTypeChamp() = 0;
  // Whether the field has something to draw for the drawing bits asked (in *pdwDessin), which
  // it narrows to those it draws.
  virtual BOOL bADessiner(uint32_t* pdwDessin) = 0;
  // Draws the field into the surface over the rectangle (device pixels) in the drawing mode.
  virtual BOOL bDessine(ISurfaceHote* pclSurface, const RECT& rc, uint32_t dwMode) = 0;
  // Whether the field is an element of a host document.
  virtual BOOL bEstDocument() { return 0; }

 protected:
  ~IInfoChampHote() = default;
};
