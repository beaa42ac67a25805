// The host's barcode object "CodeBarre" (kind 1, module 40; asked as a proxy with interface
// version 8 or below): it tells whether a value can be encoded in a barcode type, and why not,
// reads the language's barcode values into barcode parameters, settles the size a barcode
// field draws its barcode at, and draws a barcode on a drawing surface.
// The object comes with one reference for its creator; vLibere gives it back.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class IAddRefRelease;
class ISurfaceHote;
class IVM;

// What the barcode object reads of a barcode's parameters to draw it: the type, the text to
// encode (null reads as empty; lent for the call), the colour of the bars (0x00BBGGRR), and the
// rectangle (x and y of one corner, then of the opposite one) in units the scale turns into the
// surface's.
struct STParamCodeBarreHote {
  int nType = 0;
  const WCHAR* pszValeur = nullptr;
  uint32_t nCouleur = 0;
  int32_t anRectangle[4] = {};
};

class ICodeBarreHote {
 public:
  static constexpr int GENRE = 1;
  static constexpr int MODULE = 40;
  static constexpr uint32_t VERSION = 8;
  static constexpr const WCHAR* CLASSE = u"CodeBarre";

  // Barcode type codes, as the print function and the barcode parameters carry them.
  enum eTYPECODEBARRE : int {
    CB_EAN13 = 1,
    CB_EAN8 = 2,
    CB_UPCA = 3,
    CB_UPCE = 4,
    CB_CODE39 = 5,
    CB_CODE39_ETENDU = 6,
    CB_CODE93 = 7,
    CB_CODE128 = 8,
    CB_GS1_128 = 9,
    CB_ENTRELACE_2_PARMI_5 = 10,
    CB_CODABAR = 11,
    CB_MSI = 12,
    CB_CODE11 = 13,
    CB_ITF14 = 14,
    CB_POSTNET = 15,
    CB_PDF417 = 16,
    CB_QRCODE = 17,
    CB_DATAMATRIX = 18,
    CB_AZTEC = 19,
  };
  // Failure codes of nVerifie: 0 is success; 5 and above are refusals of the value (too long,
  // invalid characters, wrong check digit, ...); ERREUR_TYPE is a type code that names no barcode.
  static constexpr int ERREUR_TYPE = 8;

  virtual uint32_t AddRef() = 0;
  virtual uint32_t vLibere() = 0;
  // 0 when the value (UTF-16, null reads as empty) can be encoded as a barcode of the type;
  // otherwise a failure code, the reason being kept for pszGetErreur.
  virtual int nVerifie(int nType, const WCHAR* pszValeur) = 0;
  // The reason of the last refusal of nVerifie, or the empty text.
  virtual const WCHAR* pszGetErreur() const = 0;
  // Reads a barcode object of the language (what a typed value of type 111 holds; null reads as
  // no barcode) in the call context given: its barcode type and the text to encode, which stays
  // the object's. 0 when the object is one of the host's barcodes and its value can be encoded;
  // otherwise a failure code, the reason being kept for pszGetErreur.
  virtual int nLitCodeBarre(IAddRefRelease* pclObjet, IVM* pclContexte, int* pnType, const WCHAR** ppszValeur) = 0;

  // --- what a barcode field asks, in this order: the value, then its examination and size ----------
  // Takes a value given to a barcode field: a barcode object of the language (pclObjet, as
  // nLitCodeBarre reads it) or else a text (null reads as empty). 0 with the text to encode in
  // *ppszTexte (the object's, or kept by this object until its next call) and, for an object,
  // its barcode type in *pnType (a text leaves *pnType as it is); otherwise a refusal code, the
  // reason being kept for pszGetErreur.
  virtual int nPrepareValeur(IAddRefRelease* pclObjet, const WCHAR* pszTexte, IVM* pclContexte, int* pnType,
                             const WCHAR** ppszTexte) = 0;
  // Examines a barcode: non-zero when the text can be encoded in the type, its size then being
  // known (nGetTaille); 0 when there is nothing to size.
  virtual int nExamine(int nType, const WCHAR* pszTexte) = 0;
  // The size in pixels the barcode examined last needs; non-zero when none was examined.
  virtual int nGetTaille(int32_t* pnLargeur, int32_t* pnHauteur) = 0;
  // The barcode is drawn from the corner (x, y) at that size; non-zero when nothing was examined
  // or the size is not positive.
  virtual int nFixeTaille(int32_t nX, int32_t nY, int32_t nLargeur, int32_t nHauteur) = 0;

  // --- what a barcode's print information asks to draw it: the parameters, the scale, the drawing
  // Takes the barcode to draw (its text copied): 0 when it can be drawn; otherwise a refusal
  // code, the reason being kept for pszGetErreur, and nothing to draw.
  virtual int nSetParametres(const STParamCodeBarreHote& stParam) = 0;
  // The scale from the rectangle's units to the surface's (1.0 for a new object); answers the
  // scale it replaces.
  virtual double dSetEchelle(double dEchelle) = 0;
  // Draws the barcode taken last on the surface, in its rectangle times the scale (dReserve is
  // 0.0); non-zero when there is none or the surface cannot be drawn on.
  virtual int nDessine(ISurfaceHote* pclSurface, double dReserve) = 0;

 protected:
  ~ICodeBarreHote() = default;
};
