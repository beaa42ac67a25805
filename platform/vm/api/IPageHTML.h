// The host's page object "PageHTML": the exports fill it with elements, page by page, and it
// writes the export file (HTML for module 29, PDF for 37, XML for 4).
//
// Call order for a document: pGetOptions (the exports fill the options record), bOuvre, then
// for each page its elements (pCreeElement, the setters, bAjouteElement, vLibere), bNouvellePage
// before every later page, and bTermine at the end; vAbandonne after an aborted job; vLibere
// releases the object.
//
// Positions and sizes are in page units (pixels at 100 per inch for HTML and XML, thousandths of
// a millimetre for PDF) unless a setter says device units. Texts are copied by the receiver;
// counted objects get a reference of the receiver's own.
#pragma once
#include <cstdint>
#include <cstddef>

#include "platform/win/WinGdi.h"

class IAddRefRelease;
class IImageHote;
class IStyleCSS;
class IStyleImage;

// Kinds of element (eELEMENTPAGE).
enum eELEMENTPAGE : int {
  ELEMENTPAGE_TEXTE = 0,
  ELEMENTPAGE_LIEN_TEXTE = 2,  // a link that carries a second text
  ELEMENTPAGE_LIEN = 3,
  ELEMENTPAGE_IMAGE = 21,
  ELEMENTPAGE_LIGNE_H_PDF = 25,
  ELEMENTPAGE_LIGNE_V_PDF = 26,
  ELEMENTPAGE_LIGNE = 27,
  ELEMENTPAGE_RECTANGLE = 28,
  ELEMENTPAGE_ELLIPSE = 29,
  ELEMENTPAGE_CODEBARRE_PDF = 41,
  ELEMENTPAGE_STYLE = 49,
};

// The options record that the exports fill at the first page, before bOuvre. Words keep the
// order of the page object's record; words that hold a text or an object are pointer-sized.
// Texts are lent for the life of the document.
// An option bit of word 0x0C4: the PDF protection asked for could not be taken (a text the
// cipher cannot use). The document must not be written at all, rather than unprotected.
inline constexpr uint32_t OPTION_PDF_PROTECTION_REFUSEE = 0x80000000u;
// An option bit of word 0x0C4: the export keeps the file that is there (a drawing printed into
// the file it came from): the document's pages go over the file's pages from the one word 0x170
// names on, and pages past the file's last follow it. A page object that cannot add to that
// file fails the document's end (and writes nothing) rather than replace it.
inline constexpr uint32_t OPTION_GARDER_FICHIER = 0x40000000u;
// The longest password AES-256 encryption takes, in bytes of UTF-8.
inline constexpr size_t TAILLE_MAX_MOT_DE_PASSE_PDF = 127;

struct STOptionsPageHTML {
  int32_t nVersion;            // 0x000: the record's version, set by the page object
  int32_t anReserve004[1];
  int32_t bBaseExport;         // 0x008: the export is the base of a derived one
  int32_t anReserve00C[1];
  int32_t nMot010;             // 0x010: 1
  COLORREF nCouleurFond;       // 0x014: page background colour
  int32_t anReserve018[13];
  int32_t nMot04C;             // 0x04C: 1
  int32_t anReserve050[25];
  const WCHAR* pszCheminWeb;   // 0x0B4: web path of the export folder
  uintptr_t nImageHote;        // 0x0B8: the host image service value
  int32_t anReserve0BC[2];
  uint32_t dwOptions;          // 0x0C4: bit 0 export mode; the PDF protection bits
  const WCHAR* pszTextePdf1;   // 0x0C8: first PDF protection text
  int32_t anReserve0CC[6];
  int32_t nNombrePdf;          // 0x0E4: the PDF protection number
  const WCHAR* pszRepertoireTravail;  // 0x0E8: folder of the image files
  int32_t anReserve0EC[18];
  int32_t nMot134;             // 0x134: PDF font substitution
  const WCHAR* pszTextePdf2;   // 0x138: second PDF protection text
  int32_t anReserve13C[12];
  uintptr_t pObjetVM;          // 0x16C: the host execution object of the job
  int32_t nPageGardee;         // 0x170: with OPTION_GARDER_FICHIER, the kept page (from 1) the first page goes over
  int32_t anReserve174[4];
  int32_t nNbPasses;           // 0x184: 2 while a report's first pass is not done, else 1
};

// The PDF page part of the options (PDF only).
class IPagePdf {
 public:
  virtual uint32_t vLibere() = 0;
  virtual int nGetNombre() = 0;
  virtual void vGetRectangle1(int32_t anRect[4]) = 0;
  virtual void vGetRectangle2(int32_t anRect[4]) = 0;
  virtual void vSetRectangle(const int32_t anRect[4]) = 0;
  virtual void vSetNomExport(const WCHAR* pszNom, int nMot) = 0;

 protected:
  ~IPagePdf() = default;
};

class IOptionsPageHTML {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t vLibere() = 0;
  virtual int nGetVersion() = 0;
  // The record the exports fill; it lives as long as the options object.
  virtual STOptionsPageHTML* pGetOptions() = 0;
  virtual int nReserve4() = 0;
  virtual int nReserve5() = 0;
  virtual int nReserve6() = 0;
  // The PDF page part with one reference for the caller, or null.
  virtual IPagePdf* pGetPagePdf() = 0;

 protected:
  ~IOptionsPageHTML() = default;
};

// The PDF part of an element (PDF only).
class IElementPdf {
 public:
  virtual uint32_t vLibere() = 0;
  virtual int nGetNombre() = 0;
  virtual void vSetMot(int nMot) = 0;
  virtual void vSetPositions(const int32_t* pnPositions, int nNombre) = 0;
  virtual void vSetIndicateur(int nIndicateur) = 0;

 protected:
  ~IElementPdf() = default;
};

// The picture part of an element, when the page object keeps one.
class IImageElementPage {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t vLibere() = 0;
  virtual void vSetRectangle(const RECT& rc) = 0;
  // The picture's display style, lent.
  virtual IStyleImage* pGetStyleImage() = 0;

 protected:
  ~IImageElementPage() = default;
};

// One element of a page. Each setter (from slot 6 on) is followed by the reading of the same
// field; a reading of a field never set answers 0, null or the empty text.
class IElementPageHTML {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t vLibere() = 0;
  // 2 and above accept vSetModeHtml.
  virtual int nGetVersion() = 0;
  virtual void vSetModeHtml(BOOL bModeHtml) = 0;
  // The PDF part with one reference for the caller, or null.
  virtual IElementPdf* pGetPartiePdf() = 0;
  virtual int nReserve5() = 0;

  virtual void vSetActif(BOOL bActif) = 0;  // slot 6
  virtual BOOL bGetActif() = 0;
  virtual void vSetType(eELEMENTPAGE eType) = 0;
  virtual eELEMENTPAGE nGetType() = 0;
  // 0 block, 1 image, 2 drawing, 3 text or band.
  virtual void vSetCategorie(int nCategorie) = 0;  // slot 10
  virtual int nGetCategorie() = 0;
  virtual void vSetTexte(const WCHAR* pszTexte) = 0;
  virtual const WCHAR* pszGetTexte() = 0;
  virtual void vSetHauteurVariable(BOOL bVariable) = 0;
  virtual BOOL bGetHauteurVariable() = 0;
  virtual void vSetX(int nX) = 0;  // slot 16
  virtual int nGetX() = 0;
  virtual void vSetY(int nY) = 0;
  virtual int nGetY() = 0;
  virtual void vSetX2(int nX) = 0;  // slot 20
  virtual int nGetX2() = 0;
  virtual void vSetY2(int nY) = 0;
  virtual int nGetY2() = 0;
  // The element's rectangle again in device units.
  virtual void vSetXUnite(int nX) = 0;  // slot 24
  virtual int nGetXUnite() = 0;
  virtual void vSetYUnite(int nY) = 0;
  virtual int nGetYUnite() = 0;
  // The handle word of the drawing surface the element was measured on.
  virtual void vSetDC(uintptr_t hDC) = 0;  // slot 28
  virtual uintptr_t hGetDC() = 0;
  virtual void vSetResolution(int nResolution) = 0;  // slot 30
  virtual int nGetResolution() = 0;
  // Where a field's own drawing goes inside the element.
  virtual void vSetXContenu(int nX) = 0;  // slot 32
  virtual int nGetXContenu() = 0;
  virtual void vSetYContenu(int nY) = 0;
  virtual int nGetYContenu() = 0;
  virtual void vSetLargeurUnite(int nLargeur) = 0;  // slot 36
  virtual int nGetLargeurUnite() = 0;
  virtual void vSetHauteurUnite(int nHauteur) = 0;  // slot 38
  virtual int nGetHauteurUnite() = 0;
  // CSS records: the element's own and that of a field's content.
  virtual void vSetStyle(IStyleCSS* pclStyle) = 0;  // slot 40
  virtual IStyleCSS* pGetStyle() = 0;
  virtual void vSetStyleContenu(IStyleCSS* pclStyle) = 0;
  virtual IStyleCSS* pGetStyleContenu() = 0;
  virtual void vSetStyleImage(IStyleImage* pclStyle) = 0;  // slot 44
  virtual IStyleImage* pGetStyleImage() = 0;
  virtual void vSetOptionTexte(int nOption) = 0;  // slot 46
  virtual int nGetOptionTexte() = 0;
  virtual void vSetValeurAffichee(const WCHAR* pszValeur) = 0;
  virtual const WCHAR* pszGetValeurAffichee() = 0;
  virtual void vSetValeurBrute(const WCHAR* pszValeur) = 0;  // slot 50
  virtual const WCHAR* pszGetValeurBrute() = 0;
  virtual void vSetTypeValeur(int nType) = 0;
  virtual int nGetTypeValeur() = 0;
  virtual void vSetOptionChamp1(int nOption) = 0;  // slot 54
  virtual int nGetOptionChamp1() = 0;
  virtual void vSetOptionChamp2(int nOption) = 0;
  virtual int nGetOptionChamp2() = 0;
  virtual void vSetLargeur(int nLargeur) = 0;  // slot 58
  virtual int nGetLargeur() = 0;
  virtual void vSetHauteur(int nHauteur) = 0;  // slot 60
  virtual int nGetHauteur() = 0;
  virtual void vSetLargeurContenu(int nLargeur) = 0;  // slot 62
  virtual int nGetLargeurContenu() = 0;
  virtual void vSetHauteurContenu(int nHauteur) = 0;
  virtual int nGetHauteurContenu() = 0;
  // A link's address (1) and target (2); a field's two annex texts.
  virtual void vSetTexteAnnexe1(const WCHAR* pszTexte) = 0;  // slot 66
  virtual const WCHAR* pszGetTexteAnnexe1() = 0;
  virtual void vSetTexteAnnexe2(const WCHAR* pszTexte) = 0;
  virtual const WCHAR* pszGetTexteAnnexe2() = 0;
  virtual void vSetTexteLien(const WCHAR* pszTexte) = 0;  // slot 70
  virtual const WCHAR* pszGetTexteLien() = 0;
  virtual void vSetParamPolice(int nParam) = 0;
  virtual int nGetParamPolice() = 0;
  // The print information of a field that draws itself (counted).
  virtual void vSetInfoChamp(IAddRefRelease* pclInfo) = 0;  // slot 74
  virtual IAddRefRelease* pGetInfoChamp() = 0;
  // An image file written beside the export: its name, without folder.
  virtual void vSetNomFichierImage(const WCHAR* pszNom) = 0;  // slot 76
  virtual const WCHAR* pszGetNomFichierImage() = 0;
  // The text of a styled element.
  virtual void vSetContenuStyle(const WCHAR* pszContenu) = 0;  // slot 78
  virtual const WCHAR* pszGetContenuStyle() = 0;
  // The value of a picture drawn by a field; the picture part, when the page object keeps one
  // (one reference for the caller).
  virtual void vSetValeurImage(uintptr_t nValeur) = 0;  // slot 80
  virtual IImageElementPage* pGetImageElement() = 0;
  // Line thickness and border of drawings, in page units; line style; colours.
  virtual void vSetEpaisseur(int nEpaisseur) = 0;  // slot 82
  virtual int nGetEpaisseur() = 0;
  virtual void vSetEpaisseurBordure(int nEpaisseur) = 0;
  virtual int nGetEpaisseurBordure() = 0;
  virtual void vSetCouleurBordure(COLORREF nCouleur) = 0;  // slot 86
  virtual COLORREF nGetCouleurBordure() = 0;
  // The background word of a box (the fill: 0 none).
  virtual void vSetCouleurFond(int32_t nFond) = 0;
  virtual int32_t nGetCouleurFond() = 0;
  virtual void vSetStyleTrait(int nStyle) = 0;  // slot 90
  virtual int nGetStyleTrait() = 0;
  // Corner radii of boxes; 1 and 1 on a line ask for rounded ends.
  virtual void vSetRayonX(int nRayon) = 0;
  virtual int nGetRayonX() = 0;
  virtual void vSetRayonY(int nRayon) = 0;  // slot 94
  virtual int nGetRayonY() = 0;
  virtual void vSetOptionLigne1(int nOption) = 0;
  virtual int nGetOptionLigne1() = 0;
  virtual void vSetOptionLigne2(int nOption) = 0;  // slot 98
  virtual int nGetOptionLigne2() = 0;
  virtual void vSetRectangleImage(const RECT& rc) = 0;  // slot 100
  virtual void vGetRectangleImage(RECT* prc) = 0;
  virtual int nReserve102() = 0;
  // The host image shown by the element (counted) and its displayed size in page units.
  virtual void vSetImage(IImageHote* pclImage) = 0;  // slot 103
  virtual IImageHote* pGetImage() = 0;
  virtual void vSetLargeurAffichee(int nLargeur) = 0;  // slot 105
  virtual int nGetLargeurAffichee() = 0;
  virtual void vSetHauteurAffichee(int nHauteur) = 0;  // slot 107
  virtual int nGetHauteurAffichee() = 0;

 protected:
  ~IElementPageHTML() = default;
};

class IPageHTML {
 public:
  static constexpr int GENRE = 0;
  static constexpr int MODULE_HTML = 29;
  static constexpr int MODULE_PDF = 37;
  static constexpr int MODULE_XML = 4;
  static constexpr const WCHAR* CLASSE = u"PageHTML";

  virtual uint32_t vLibere() = 0;
  // The options object with one reference for the caller.
  virtual IOptionsPageHTML* pGetOptions() = 0;
  // Opens the document on the file (the empty text: the page object's own choice); 0 on failure,
  // with errno saying why. The file appears under its name, whole, only at bTermine.
  virtual BOOL bOuvre(const WCHAR* pszFichier, IOptionsPageHTML* pclOptions) = 0;
  virtual BOOL bSetFormatPage(const void* pstFormat, void* pclParametres) = 0;
  virtual void vSetOptionPdf(IOptionsPageHTML* pclOptions) = 0;
  // A new element with one reference for the caller, or null.
  virtual IElementPageHTML* pCreeElement() = 0;
  // The element joins the current page (the page object takes its own reference).
  virtual BOOL bAjouteElement(IElementPageHTML* pclElement) = 0;
  virtual BOOL bNouvellePage() = 0;
  // Writes what is left and puts the complete file in place; 0 (errno saying why, any earlier
  // file of that name untouched) when the file could not be written.
  virtual BOOL bTermine() = 0;
  // Pages begun so far.
  virtual int nGetNombrePages() = 0;
  // The document is given up: nothing of it is left, an earlier file of that name stays.
  virtual void vAbandonne() = 0;

 protected:
  ~IPageHTML() = default;
};
