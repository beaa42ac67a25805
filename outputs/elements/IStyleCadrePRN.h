// The frame of a field's print information as the printer outputs fill and read it: the frame
// style with its four border records and its background record, and the frame part of a print
// information object that gives the style. The report side implements them.
#pragma once
#include <cstdint>

#include "foundation/geometry/STCoinCadre.h"
#include "foundation/geometry/STFondCadre.h"
#include "foundation/geometry/STTraitCadre.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/win/WinTypes.h"

class IInfoChampImpression;
class IObjetComposante;

class IStyleCadrePRN : public IAddRefRelease {
 public:
  // Side codes of the border records.
  enum : int { COTE_GAUCHE = 1, COTE_DROIT = 2, COTE_HAUT = 4, COTE_BAS = 8 };

  // The border record of the side (one of the side codes), or null for another code.
  virtual STTraitCadre* pGetTrait9(int nCote) = 0;
  virtual STFondCadre* pGetCouleurFond2() = 0;
  // With nMode 1: the corner radii in mm.
  virtual void vReserve22(int nMode, double dRayonX, double dRayonY) = 0;

  // The border records to write, in the order of the frame objects' side bits 1, 4, 2, 8 (top,
  // left, bottom, right).
  virtual STTraitCadre* pGetTrait1() { return pGetTrait9(COTE_HAUT); }
  virtual STTraitCadre* pGetTrait3() { return pGetTrait9(COTE_GAUCHE); }
  virtual STTraitCadre* pGetTrait5() { return pGetTrait9(COTE_BAS); }
  virtual STTraitCadre* pGetTrait7() { return pGetTrait9(COTE_DROIT); }
  // The four corner records to write; null for a style that keeps none.
  virtual STCoinCadre* pGetDescripteurB1() { return nullptr; }
  virtual STCoinCadre* pGetDescripteurB3() { return nullptr; }
  virtual STCoinCadre* pGetDescripteurB5() { return nullptr; }
  virtual STCoinCadre* pGetDescripteurB7() { return nullptr; }

 protected:
  ~IStyleCadrePRN() = default;
};

// The frame part of a print information object; its count is the whole object's.
class IInfoChampImpression_CadreEtat : public IAddRefRelease {
 public:
  virtual int nGetVersion() = 0;  // 2
  // The frame style to draw with, one reference for the caller; null without one.
  virtual IStyleCadrePRN* pclGetStyleCadre() = 0;

 protected:
  ~IInfoChampImpression_CadreEtat() = default;
};

// The print information objects that have a frame part give it through this.
class IInfoChampImpressionCadre {
 public:
  // The frame part with one reference for the caller, or null.
  virtual IInfoChampImpression_CadreEtat* pclGetCadreEtat() = 0;

 protected:
  ~IInfoChampImpressionCadre() = default;
};

// The frame part of a print information object, with one reference; null when it has none.
IInfoChampImpression_CadreEtat* PRN_pclGetCadreEtat(IInfoChampImpression* pclInfo);

// Fills the style's borders and corners from a language frame object given by its component part
// (the frame of a PDF signature); nothing when either is null or the part is no frame object.
void PRN_RemplitCadreObjet(IObjetComposante* pclCadre, IStyleCadrePRN* pclStyle);

// Writes the background of a frame style: the shade (clamped to 0..200) of the colour, filled
// unless the fill style is 1, with the hatch of fill styles 2 to 7. Nothing for a shade of 0 or
// a colour of -1.
void PRN_vAppliqueFondCadre(IStyleCadrePRN* pclStyle, int nNuance, COLORREF nCouleur, int nStyleRemplissage);
