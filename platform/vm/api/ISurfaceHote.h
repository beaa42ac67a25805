// Drawing surfaces of the painter "MainPnt": a picture of a given size in device units, with the
// text layout and font metrics of its fonts and the drawing of areas and images.
//
// Surfaces, fonts and bitmaps come with one reference for their creator and are given back with
// vLibere.
#pragma once
#include <cstdint>

#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/STDecoupe9Parties.h"
#include "platform/win/WinGdi.h"

class CBrosse;
class IBitmapHote;
class IImageHote;
class IStyleImage;
struct STAttributTexte;
struct STParamMesure;
struct STRectEntier;

// A drawing font of a surface, realised from a LOGFONTW whose height is in device units.
class IPoliceHote {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t vLibere() = 0;
  virtual void vSetLogFont(const LOGFONTW* pLogFont) = 0;
  virtual void vSetOption(int nOption) = 0;
  virtual void vSetEchelle(double dEchelle) = 0;
  // The face the system gave for the LOGFONTW set last: its face when that face, or a font the
  // system binds to it as the same face, was there; the face drawn in its place else. Null when
  // the host cannot tell (the face is then taken as there).
  virtual const WCHAR* pszGetFaceObtenue() { return nullptr; }

 protected:
  ~IPoliceHote() = default;
};

class IPeintreHote;

// The unit object of a surface that places what is drawn in units of its own: its mode word
// (1 while a host document's element draws itself on it).
class IObjetUniteHote {
 public:
  virtual int nGetMode() = 0;
  virtual void SetMode(int nMode) = 0;

 protected:
  ~IObjetUniteHote() = default;
};

// What a surface says of the images it is given: whether it draws an image as it is, and the
// painter it draws images through when it does not draw them itself.
class IDessineurImageHote {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t vLibere() = 0;
  // The painter value images are drawn through (no reference added), or null when the surface
  // draws them itself.
  virtual IPeintreHote* pclGetPeintre() = 0;
  // Gives the drawer its painter value back once the painter was taken from it.
  virtual void vSetPeintre(IPeintreHote* pclPeintre) = 0;
  // Whether the surface draws this image as it is; a vector picture it cannot draw is rendered
  // into a bitmap first.
  virtual BOOL bAccepte(IImageHote* pclImage) = 0;
  // The unit object of the surface (lent), or null when the surface counts in device units.
  virtual IObjetUniteHote* pclGetObjetUnite() { return nullptr; }

 protected:
  ~IDessineurImageHote() = default;
};

class ISurfaceHote {
 public:
  // Indexes of the metrics handed out as doubles: the words of a TEXTMETRICW, in its order.
  static constexpr int NB_METRIQUES = 11;

  virtual uint32_t AddRef() = 0;
  virtual uint32_t vLibere() = 0;
  virtual int nGetLargeur() const = 0;  // device units
  virtual int nGetHauteur() const = 0;

  // A new drawing font, realised once a LOGFONTW is given.
  virtual IPoliceHote* pCreePolice() = 0;
  // The font that text and metrics use when none is given; the surface keeps a reference.
  virtual void vSelectionnePolice(IPoliceHote* pclPolice) = 0;
  // The metrics of the font (the current one for null) as doubles; 0 without a font.
  virtual BOOL bGetMetriques(IPoliceHote* pclPolice, double adMetriques[NB_METRIQUES]) = 0;
  // Lays the text out in the rectangle with the font (the current one for null), following the
  // attributes: with word 12 set the text wraps at words within the width and runs down as many
  // lines as the height holds; otherwise it stays on one line. The size used (width, height) goes
  // to anTaille; the characters placed go to pnPlaces when it is given.
  virtual void DessineTexte(IPoliceHote* pclPolice, const STAttributTexte* pstAttributs, const STRectEntier* pstRect,
                            const WCHAR* pszTexte, int32_t anTaille[2], int32_t* pnPlaces) = 0;
  virtual void vRemplitRectangle(const RECT& rc, const CBrosse& clBrosse) = 0;
  // Strokes the points in order with the pen: its width (device units, at least 1), colour, line
  // ends and corners; every line is solid. Nothing for fewer than two points, or for a pen
  // record whose size word is not its size.
  virtual void vDessinePolyligne(const POINT* apt, int nPoints, const STParamMesure& stPlume) = 0;
  // A line between two points with the pen.
  virtual void vDessineLigne(const POINT& a, const POINT& b, const STParamMesure& stPlume) {
    const POINT at[] = {a, b};
    vDessinePolyligne(at, 2, stPlume);
  }
  // Fills the rectangle with the brush, when there is one, then strokes its four edges with the
  // pen, when there is one.
  virtual void vDessineRectangle(const RECT& rc, const CBrosse* pclBrosse, const STParamMesure* pstPlume) = 0;
  // Draws the image scaled into the whole surface.
  virtual void vDessineImage(IImageHote* pclImage, const IStyleImage* pclStyle) = 0;
  // Draws the image scaled into the rectangle (device units); nothing for an empty rectangle.
  virtual void vDessineImageDans(IImageHote* pclImage, const RECT& rc) = 0;
  // Draws the part rcSource (image pixels, left, top, right, bottom) of the image scaled into
  // the rectangle (device units); nothing when either is empty.
  virtual void vDessinePartieImage(IImageHote* pclImage, const RECT& rcSource, const RECT& rc) = 0;
  // Decorates the rectangle with the picture cut into nine parts, each piece drawn as a part.
  virtual void vDessineImage9Parties(IImageHote* pclImage, const STDecoupe9Parties& stDecoupe, const RECT& rc) {
    if (pclImage == nullptr) return;
    for (const STMorceau9Parties& st : DECOUPE_Calcule(stDecoupe, pclImage->nGetLargeur(), pclImage->nGetHauteur(), rc))
      vDessinePartieImage(pclImage, st.rcSource, st.rc);
  }
  // The picture drawn so far (one reference for the caller).
  virtual IBitmapHote* pGetBitmap() = 0;
  // The surface's image drawer (one reference for the caller), or null: the surface then draws
  // every image it is given as it is.
  virtual IDessineurImageHote* pclGetDessineurImage() { return nullptr; }
  // The transformation of what is drawn next: saved, restored (with the clipping), and
  // composed with a 3 x 3 matrix (row-major, last row 0 0 1) applied before the current one.
  // A surface that draws only in device units keeps none.
  virtual void vSauveEtat() {}
  virtual void vRestaureEtat() {}
  virtual void vAppliqueMatrice(const double /*adMatrice*/[9]) {}
  // Restricts what is drawn next to the rectangle (device units) until the state is restored.
  // Mode 2 meets the current restriction; a surface that cannot restrict ignores it.
  static constexpr int RESTREINT_INTERSECTION = 2;
  virtual void vRestreint(const RECT& /*rc*/, int /*nMode*/) {}
  // Restricts what is drawn next to the rectangle with rounded corners of the radii (device
  // units), meeting the current restriction; a surface that cannot round keeps the rectangle.
  virtual void vRestreintArrondi(const RECT& rc, int /*nRayonX*/, int /*nRayonY*/) { vRestreint(rc, RESTREINT_INTERSECTION); }

 protected:
  ~ISurfaceHote() = default;
};
