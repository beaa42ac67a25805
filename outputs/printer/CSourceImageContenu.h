// The parts of a rich-content box that the engine's text parsers hand to an output, each with the
// box's rectangle in device units: an image source, a per-side border style and a background.
#pragma once
#include "platform/win/WinGdi.h"

class IImageHote;

class CSourceImageContenu {
 public:
  // The host image with a reference for the caller, or null.
  virtual IImageHote* pclGetImage() const = 0;
  // The part of the image to draw, in pixels.
  virtual RECT GetRectangle() const = 0;

 protected:
  ~CSourceImageContenu() = default;
};

class CStyleBordureContenu {
 public:
  virtual COLORREF nGetCouleurFond() const = 0;  // -1: none
  // Sides 0 top, 1 right, 2 bottom, 3 left: the width in device units and the colour.
  virtual int nGetLargeurCote(int nCote) const = 0;
  virtual COLORREF nGetCouleurCote(int nCote) const = 0;

 protected:
  ~CStyleBordureContenu() = default;
};

class CFondContenu {
 public:
  virtual COLORREF nGetCouleur() const = 0;

 protected:
  ~CFondContenu() = default;
};
