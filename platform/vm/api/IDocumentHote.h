// A word-processing document the host's document module holds, as the report functions that
// print documents receive it: the language object hands the document over, the document's
// content brings its layout up to date and walks its laid-out pages with a visitor, and each
// element of a page hands out the object that draws it.
//
// Rectangles are in 96-dpi pixels; sizes of pages in thousandths of a millimetre.
#pragma once
#include <cstdint>

#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/STRectEntier.h"
#include "platform/win/WinTypes.h"

class ISurfaceHote;
class IVisiteurDessinDocTexteMDL;

// What draws one element of a laid-out page (counted): its rectangle, and its drawing on a
// surface whose transformation the caller has set.
class IObjetDessinDocumentHote : public IAddRefRelease {
 public:
  virtual void GetRect(STRectEntier* pstRect) = 0;
  virtual void Dessine(ISurfaceHote* pclSurface) = 0;

 protected:
  ~IObjetDessinDocumentHote() = default;
};

// What draws a text zone: the drawing, and the words the zone's analysis gives.
class IAnalyseTexteHote : public IObjetDessinDocumentHote {
 public:
  // 5, 6, 7: counts of the analysed text (paragraphs, runs, characters).
  virtual int nAnalyse1(int a, int b) = 0;
  virtual int nAnalyse2(int a, int b) = 0;
  virtual int nAnalyse3(int a, int b) = 0;
  // 8, 9, 10: colour words (text, background of the text, background of the zone: 0xFF000000
  // for none).
  virtual uint32_t nGetAnalyse4(int b) = 0;
  virtual uint32_t nGetAnalyse5(int b) = 0;
  virtual uint32_t nGetAnalyse6(int b) = 0;

 protected:
  ~IAnalyseTexteHote() = default;
};

// The objects a walk visits: they belong to the walk, the visitor takes no reference to them.
class IPageDocumentHote {
 public:
  virtual void GetRect(STRectEntier* pstRect) = 0;
  // x the left margin, y the top margin, x + width the right one, y + height the bottom one.
  virtual void GetMarges(STRectEntier* pstRect) = 0;
  virtual void GetTaille(int32_t* pnLargeur, int32_t* pnHauteur) = 0;
  // Non-zero for a portrait page.
  virtual int nGetOrientation() = 0;

 protected:
  ~IPageDocumentHote() = default;
};

class IZoneTexteHote {
 public:
  virtual void GetRect(STRectEntier* pstRect) = 0;
  virtual int nGetMot3() = 0;
  virtual int nGetMot6() = 0;
  // One reference for the caller.
  virtual IAnalyseTexteHote* pclGetAnalyse() = 0;

 protected:
  ~IZoneTexteHote() = default;
};

class IElementDessinHote {
 public:
  virtual int nGetVersion() = 0;
  virtual void GetRect(STRectEntier* pstRect) = 0;
  // One reference for the caller.
  virtual IObjetDessinDocumentHote* pclGetDessin() = 0;
  // 0 in the text's line, 1 in front of it, 2 behind it (asked of versions above 2).
  virtual int nGetPlacement() = 0;

 protected:
  ~IElementDessinHote() = default;
};

class INumerotationHote {
 public:
  virtual void GetRect(STRectEntier* pstRect) = 0;
  // One reference for the caller.
  virtual IObjetDessinDocumentHote* pclGetDessin() = 0;

 protected:
  ~INumerotationHote() = default;
};

class IConteneurHote {
 public:
  // Relative to the container around it (or to the page's margins).
  virtual void GetRect(STRectEntier* pstRect) = 0;

 protected:
  ~IConteneurHote() = default;
};

// What the document's drawing object calls as it walks the pages: before and after each page
// (leaving 0, then 1), before and after each container's content, and once per element, in
// document order.
class IVisiteurDessinDocTexteMDL {
 public:
  virtual int nGetVersion() = 0;
  virtual int nVisitePage(IPageDocumentHote* pclPage, int nSortie) = 0;
  virtual int nVisiteZoneTexte(IZoneTexteHote* pclZone) = 0;
  virtual int nVisite3(void* pclObjet) = 0;
  virtual int nVisiteDessin(IElementDessinHote* pclDessin) = 0;
  virtual int nVisiteConteneur(IConteneurHote* pclConteneur, int nSortie) = 0;
  virtual int nVisiteNumerotation(INumerotationHote* pclNumerotation) = 0;

 protected:
  ~IVisiteurDessinDocTexteMDL() = default;
};

// What the document says of itself (counted).
class IDescriptionDocumentHote : public IAddRefRelease {
 public:
  // The file the document was read from, lent; empty for none.
  virtual const WCHAR* pszGetChemin() = 0;

 protected:
  ~IDescriptionDocumentHote() = default;
};

// The content of a document, which draws it (counted).
class IContenuDocumentHote : public IAddRefRelease {
 public:
  // 2: how far the layout is behind the text (above 1: it must be laid out again).
  virtual int nGetEtatMiseEnPage() = 0;
  // 4: walks the laid-out pages with the visitor.
  virtual int nParcourt(IVisiteurDessinDocTexteMDL* pclVisiteur, int nGenre) = 0;
  // 5, 6: the drawing mode word.
  virtual int nGetMode() = 0;
  virtual void SetMode(int nMode) = 0;
  // 7: lays the content out again.
  virtual void MetEnPage() = 0;

 protected:
  ~IContenuDocumentHote() = default;
};

// The document (counted).
class IDocumentHote : public IAddRefRelease {
 public:
  // 3: what it says of itself, one reference for the caller, or null.
  virtual IDescriptionDocumentHote* pclGetDescription() = 0;
  // 4: its content, one reference for the caller, or null.
  virtual IContenuDocumentHote* pclGetContenu() = 0;

 protected:
  ~IDocumentHote() = default;
};

// The language object that holds a document.
class IObjetDocumentHote {
 public:
  // 9 and 51: the document of the object's main part and of its other part, one reference for
  // the caller, or null.
  virtual IDocumentHote* pclGetDocument() = 0;
  virtual IDocumentHote* pclGetDocumentAutre() = 0;

 protected:
  ~IObjetDocumentHote() = default;
};
