// A formatted-text content as the formatted-text utilities read it: the HTML content's two texts,
// the RTF text, the plain text to justify, its font and vertical alignment and its box. The
// content record of a measure or a drawing answers these from its own fields.
#pragma once
#include "platform/win/WinTypes.h"
#include "outputs/justification/IParseur.h"

class IContenuParseur {
 public:
  virtual const char* pszGetHtmlA() = 0;   // null or empty: none
  virtual const WCHAR* pszGetHtmlW() = 0;
  virtual const char* pszGetRtf() = 0;
  virtual const WCHAR* pszGetTexte() = 0;  // the plain text to justify
  virtual int nGetPolice() = 0;            // -1 by default
  virtual int nGetCadrageVertical() = 0;   // 4 top, 5 centre, 6 bottom
  virtual double dGetLargeurMm() = 0;
  virtual double dGetHauteurMm() = 0;
  virtual void SetBoiteMm(double dLargeur, double dHauteur) = 0;

 protected:
  ~IContenuParseur() = default;
};

// What a drawing of parser elements reports to its caller's drawing object.
class IObjetDessinParseur {
 public:
  virtual int nGetTypeObjet() = 0;  // 19: the pass count comes from the associated object
  // Receives each drawn text part with its device rectangle.
  virtual void vRecoitElementTexte(IElementParseurTexte* pTexte, const RECT* pRect) = 0;
  virtual int nGetPassesAssociees() = 0;

 protected:
  ~IObjetDessinParseur() = default;
};

// The inner margins, in millimetres, of the printable element a content is drawn in.
class IMargesElement {
 public:
  virtual double dGetMillieme1() = 0;  // horizontal
  virtual double dGetMillieme2() = 0;  // vertical

 protected:
  ~IMargesElement() = default;
};
