// The print information of a printable element, as the print engine and the exports use it:
// its counting and version, its type, what it has to draw, and its drawing
// into a picture or, through the unit converters it is handed, by the page object. Report
// printing implements it; it is counted and travels with its element to the outputs.
#pragma once
#include <cstdint>

#include "platform/vm/api/IInfoChampHote.h"
#include "platform/win/WinGdi.h"

class IConvertisseurCouleur;
class IConvertisseurPeintre;
class ISurfaceHote;

// The input part of an input field: its colour and the id of its font.
class IInfoChampImpression_Saisie {
 public:
  virtual COLORREF nGetAttribut7() = 0;
  virtual int nGetAttribut17() = 0;

 protected:
  ~IInfoChampImpression_Saisie() = default;
};

// The page object holds it as a counted object and draws the fields of host documents itself,
// hence the host's base.
class IInfoChampImpression : public IInfoChampHote {
 public:
  // Field types the exports tell apart.
  enum : int { IMAGE = 18, GRAPHE = 21, IMAGE2 = 23, INTERRUPTEUR = 26, SAISIE = 28, SIGNATURE = 37 };

  // nGetVersion answers 21 in every implementation.
  // The content rectangle (left, top, right, bottom) in thousandths of a millimetre.
  virtual void GetTailleContenu(int32_t anRect[4]) = 0;
  // The unit converter the field draws with (the field keeps its own reference).
  virtual void SetObjetCadre(IConvertisseurPeintre* pclConvertisseur, BOOL bFlag) = 0;
  // The colour converter (the field keeps its own reference).
  virtual void SetObjetLie(IConvertisseurCouleur* pclConvertisseur) = 0;
  // The input part of an input field (lent), or null.
  virtual IInfoChampImpression_Saisie* pclGetSaisie() = 0;
  // The display mode of the field's frame style, 2 without a frame.
  virtual int nGetModeCadre() = 0;

 protected:
  ~IInfoChampImpression() = default;
};
