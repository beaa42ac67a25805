// Host images of the painter "MainPnt": a picture decoded from a file or from bytes in memory,
// measured in pixels and handed out as bitmaps ready to draw.
//
// Every object comes with one reference for its creator; vLibere gives one back and the object
// deletes itself at the last. Error objects are the caller's; the host may leave the reason of a
// failed load in them.
#pragma once
#include <cstdint>

#include "platform/win/WinGdi.h"

class CKLMemoImage;
class CXError;
class IChargeurImage;
class IRecepteurOctets;
class IStyleImage;
class ISurfaceHote;

// An image value of the language's runtime: it knows its extents and gives a host image for a
// query of three words (256, 32 and a background colour).
class IObjetImage {
 public:
  virtual int nGetEtendue1() const = 0;
  virtual int nGetEtendue2() const = 0;
  // A host image with one reference for the caller, or null.
  virtual class IImageHote* pclGetImageHote(int a, int b, COLORREF nCouleur) = 0;

 protected:
  ~IObjetImage() = default;
};

// The image record of a print command, as a host image loads it: an image name, the bytes of an
// image held in memory, and a host image already loaded for it.
struct STDescripteurImage {
  static constexpr uint32_t FLAG_OBJET = 16;  // the record carries an image object of its own

  const WCHAR* pszNom = nullptr;   // file or image name
  uint32_t nFlags = 0;
  IObjetImage* pclObjet = nullptr;  // the record's own image object (with FLAG_OBJET)
  class IImageHote* pclImage = nullptr;  // loaded host image, or null
  const void* pOctets = nullptr;   // an image in memory, when pszNom names none
  uint32_t nOctets = 0;
};

// A picture ready to draw: the host applies the style and the rectangles it was given.
class IBitmapHote {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t vLibere() = 0;
  // The handle word of the picture (what drawing calls take).
  virtual uintptr_t nGetHandle() const = 0;
  virtual int nGetLargeur() const = 0;
  virtual int nGetHauteur() const = 0;
  // Copies what the host draws by from the style.
  virtual void vAppliqueStyle(const IStyleImage& clStyle) = 0;
  virtual void vSetRectangleSource(const RECT& rc) = 0;
  virtual void vSetRectangleDestination(const RECT& rc) = 0;
  virtual void vSetRectangleArrondi(const RECT& rc, int nTailleX, int nTailleY) = 0;
  // Writes the picture to a new file in a format of the host (4 GIF); a file of that name is
  // never replaced. 0 when nothing was written.
  virtual BOOL bSauve(const WCHAR* pszFichier, int nFormat, const void* pOptions) = 0;

 protected:
  ~IBitmapHote() = default;
};

// Makes pictures of another size.
class IRedimensionneurHote {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t vLibere() = 0;
  // A bitmap of the size (width, height), or null.
  virtual IBitmapHote* pGetBitmap(const int32_t anTaille[2]) = 0;

 protected:
  ~IRedimensionneurHote() = default;
};

class IImageHote {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t vLibere() = 0;

  // An option of bCharge: a document of pages (PDF) loads too. Its pages are measured in
  // thousandths of a millimetre as they show (turned as the document says), bSetValeur chooses
  // the page (from 0), and it gives no bitmap: a vector picture (a document page, an SVG
  // drawing) is drawn by rendering it into a bitmap first (pclRendDans).
  static constexpr int CHARGE_DOCUMENT = 2;

  // --- loading: each replaces what the image held; 0 when nothing could be decoded --------------
  // The image of a name (a file path) with the call-context value of the caller.
  virtual BOOL bCharge(uintptr_t nContexte, const WCHAR* pszNom, int nOption, CXError* pclErreur) = 0;
  // The image of a print command's image record.
  virtual BOOL bChargeDescripteur(uintptr_t nContexte, const STDescripteurImage* pstDescripteur,
                                  CXError* pclErreur) = 0;
  // The three words of a drawing command: two values and a name.
  virtual BOOL bChargeFichier(uintptr_t nValeur1, uintptr_t nValeur2, const WCHAR* pszNom, CXError* pclErreur) = 0;
  // An image held in memory (PNG, JPEG, GIF or SVG bytes).
  virtual BOOL bChargeMemoire(const void* pOctets, uint32_t nOctets, CXError* pclErreur) = 0;

  // --- what was loaded -----------------------------------------------------------------------
  virtual int nGetLargeur() const = 0;  // pixels (a document's page: see CHARGE_DOCUMENT), 0 before a load
  virtual int nGetHauteur() const = 0;
  // "PNG", "JPEG", "GIF", "PDF", "SVG", or an empty text before a load.
  virtual const WCHAR* pszGetFormat() const = 0;
  // A bitmap of the picture (one reference for the caller), or null; with bRendu the host may
  // render one that it has not got yet.
  virtual IBitmapHote* pGetBitmap(BOOL bRendu, int nMot) = 0;
  // Whether the picture draws as it is (a raster picture that was loaded).
  virtual BOOL bTest() const = 0;
  // Hands a value to the image; 0 when it takes none.
  virtual BOOL bSetValeur(uintptr_t nValeur) = 0;
  virtual IRedimensionneurHote* pGetRedimensionneur(CXError* pclErreur) = 0;
  // Renders the picture at the size (width, height in pixels) into the bitmap, a picture surface
  // of at least that size, and answers a new image holding the rendering (one reference for the
  // caller); null when the picture cannot be rendered at that size (the caller may try smaller).
  virtual IImageHote* pclRendDans(ISurfaceHote* pclBitmap, const int32_t anTaille[2]) = 0;

  // --- transparency: what decides whether what lies beneath the picture shows through ---------
  // Whether some pixel of the picture is not fully opaque; 0 before a load.
  virtual BOOL bATransparence() const = 0;
  // Whether the picture's format names a colour drawn as transparent (a GIF's transparent
  // index), whether or not a pixel uses it; 0 before a load.
  virtual BOOL bACouleurTransparente() const = 0;
  // Bits per pixel of the picture's format: 32 when it has an alpha channel (or, for a GIF, a
  // transparent colour), 24 without, 0 before a load.
  virtual int nGetBitsParPixel() const = 0;

  // --- what an image memo asks of the image it holds or has made ---------------------------
  // Loads the image a memo value stands for, with the loader the memo was handed; 0 when the
  // memo names no image this host knows.
  virtual BOOL bChargeMemo(IChargeurImage* pclChargeur, CKLMemoImage* pclMemo) = 0;
  // The encoding the image is saved in for the query (a, b); 0 when it cannot be encoded.
  virtual int nGetFormatEncodage(int a, int b) = 0;
  // The image encoded in that format, handed to the receiver; 0 on failure.
  virtual BOOL bEncode(int nFormat, IRecepteurOctets& clRecepteur) = 0;

 protected:
  ~IImageHote() = default;
};
