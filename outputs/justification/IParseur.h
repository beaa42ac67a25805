// The formatted-text parser interface: a content laid out in a box, then asked for its elements,
// its heights, how many characters fit and the rectangles of a character range. Lengths are in
// whole pixels at 96 dots per inch.
#pragma once
#include <cstdint>

#include "platform/win/WinGdi.h"
#include "platform/win/WinTypes.h"
#include "outputs/justification/ITailleTexte.h"

class CDescPolice;
template <typename T>
class CTTableau;
template <typename T>
class CXYString;

// A start and an end character (the end excluded).
struct STBornesPlage {
  int32_t nDebut;
  int32_t nFin;
};

// A character range asked of a parser: the text, and the current one of a list of bounds.
struct STPlageTexte {
  LPCWSTR pszTexte;
  const STBornesPlage* pParametres;
  int32_t nNbParametres;
  int32_t nIndiceCourant;
};

class IElementParseurTexte {
 public:
  virtual LPCWSTR pGetTexte() = 0;
  virtual int nReserve1() = 0;  // -1
  virtual int nReserve2() = 0;  // -1
  // The font the element is drawn in.
  virtual void GetDescPolice(CDescPolice* pDesc) = 0;
  virtual int nReserve4() = 0;  // 0
  virtual int nReserve5() = 0;  // 0

 protected:
  ~IElementParseurTexte() = default;
};

class IElementParseur {
 public:
  virtual int nGetType() = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // Writes the element's rectangle and returns the vertical shift of its alignment.
  virtual int nGetRectangle(RECT* pRect) = 0;
  virtual IElementParseurTexte* pGetElementTexte() = 0;
  // The further parts of an element (image, frame, background), null when it has none.
  virtual void* pGetElementImage() = 0;
  virtual void* pGetElementCadre() = 0;
  virtual void* pGetElementFond() = 0;
  // Told when the drawing of the element ends.
  virtual int nFinDessin() = 0;
  virtual int nReserve9() = 0;
  virtual void vReserve10() = 0;

 protected:
  ~IElementParseur() = default;
};

class IParseur {
 public:
  virtual int nReserve0() = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // Lays the content out; the size's height is the box height. nParam is the caller's word.
  virtual BOOL bAnalyse(UINT_PTR nParam, const STTaille* pTaille) = 0;
  virtual int nGetNbElements() = 0;
  // A new element (one reference for the caller), null past the end.
  virtual IElementParseur* pGetElement(int i) = 0;
  // Number of characters that fit in the size's height.
  virtual int nPositionEnIndice(UINT_PTR nParam, const STTaille* pTaille) = 0;
  virtual int nGetHauteurTotale() = 0;
  // Appends one rectangle per line of the range to the list.
  virtual BOOL bRectanglesPlage(UINT_PTR nParam1, UINT_PTR nParam2, const STPlageTexte* pPlage,
                                CTTableau<RECT>* pRectangles) = 0;
  virtual void vReserve9() = 0;
  virtual int nGetHauteurPremiereLigne() = 0;
  // Releases the host string's reference and leaves it null.
  virtual void vReleaseTexte(CXYString<WCHAR>* pTexte) = 0;
  virtual BOOL bAnalyseDefaut(UINT_PTR nParam, const STTaille* pTaille) = 0;
  // A parser of the same content and box for another range, not laid out yet.
  virtual IParseur* pCreeSousParseur(int nPremier, int nDernier) = 0;
  virtual int nReserve14() = 0;

 protected:
  ~IParseur() = default;
};
