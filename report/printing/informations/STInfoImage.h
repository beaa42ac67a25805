// The image a print information carries: how it is shown (display kind, mode, page or frame),
// where it lies and which part of it shows, and where it comes from (a file, an image value of
// the language, the report object's host context through which the host resolves it), with a
// nine-part decoration when it has one. It owns its decoration and holds the memo and the context
// with a reference each.
#pragma once
#include <cstdint>

#include "foundation/strings/CTString.h"
#include "outputs/images/IMGExtension.h"
#include "outputs/elements/IInfoChampImpression_Image.h"
#include "platform/vm/api/STDecoupe9Parties.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinTypes.h"

class CKLMemoImage;
class IConvertisseurPeintre;
class IImageHote;
class IPrnElement;
class ISurfaceHote;
class IVM;
struct STParamDecor9Images;

// How the host cuts a picture for a nine-part decoration.
STDecoupe9Parties Decoupe9Parties(const STParamDecor9Images& st);
// The image as the surface can draw it, with one reference for the caller: unchanged when the
// surface draws it as it is, a vector picture rendered into a bitmap otherwise (as large as the
// painter gives and the picture renders, halving its size until both do), null when no bitmap
// could be had. bPartie: a part of the picture is asked for; bTransparent: what lies beneath may
// show through, so the bitmap starts see-through.
IImageHote* IMG_pclPrepareImage(ISurfaceHote* pclSurface, IImageHote* pclImage, IConvertisseurPeintre* pclPeintre,
                                BOOL bPartie, BOOL bTransparent);
// What draws the image on the surface (one reference for the caller): the surface itself, unless
// its image drawer neither takes the image nor draws it itself, when the drawer's painter does;
// null when that painter draws on no surface.
ISurfaceHote* IMG_pclChoisitTraceur(ISurfaceHote* pclSurface, IImageHote* pclImage);

struct STInfoImage {
  // State bits: the image may let the background show through, an image is present, the state
  // is still to be evaluated (either of its two bits).
  enum : uint8_t { ETAT_TRANSPARENT = 0x01, ETAT_PRESENT = 0x02, ETAT_A_EVALUER_BAS = 0x10, ETAT_A_EVALUER = 0x30 };

  STInfoImage() = default;
  STInfoImage(const STInfoImage& st) { Copie(st); }
  STInfoImage& operator=(const STInfoImage&) = delete;
  ~STInfoImage();

  // The other's settings and sources; a decoration or a context of this record stays when the
  // other has none.
  void Copie(const STInfoImage& st);
  // Default values: no image, no decoration, no context, the state still to evaluate.
  void Init();
  // Default values, then what the element's complement says of its image (kinds, rectangles,
  // page, file name, image value) and, from its report object, the host context, the nine-part
  // decoration and whether an opaque frame lies behind.
  void InitDepuisElement(IPrnElement* pclElement);
  // Whether an element has an image to describe: its complement names a file or holds an image
  // value; a block's image also needs its report to keep it on the current destination.
  static BOOL bElementAImage(IPrnElement* pclElement);
  // Nothing when it is the memo already held; null forgets it.
  void SetMemo(CKLMemoImage* pclMemo);
  void SetContexte(IVM* pclContexte);
  // Made (with default values) when missing, then the given one copied in.
  void SetDecor9(const STParamDecor9Images* pstParam);

  // The state is evaluated once, loading the image; later queries answer from the bits.
  BOOL bImagePresente();
  BOOL bLaisseVoirFond();
  // The image from the file name, else from the memo (its file, its ready image or its bytes),
  // with one reference for the caller; null when nothing loads. The surface it is to be drawn
  // on, when known, is told to the painter.
  IImageHote* pclChargeImage(ISurfaceHote* pclSurface = nullptr) const;
  // Draws the loaded image into the destination (device units): as a nine-part decoration when
  // it has one, else following the display kind: the source part, natural size, stretching,
  // proportional fitting, centring, tiles; every part outside the destination is cut. A vector
  // picture the surface cannot draw is rendered first; nothing is drawn when it cannot be.
  void Dessine(ISurfaceHote* pclSurface, IImageHote* pclImage, IConvertisseurPeintre* pclPeintre,
               const RECT& rcDestination);

  int32_t nModeAffichage = 3;
  int32_t nMode = 1;
  int32_t nValeur = -1;
  double adRectImage[4] = {};   // mm {top, bottom, left, right}
  double adRectSource[4] = {};  // mm, same order
  RECT rcSourcePixels{};
  CTString sNomFichier;
  STParamDecor9Images* pstDecor9 = nullptr;
  IVM* pclContexte = nullptr;
  CKLMemoImage* pclMemo = nullptr;
  uint8_t nEtat = ETAT_A_EVALUER;

 private:
  void __RafraichitEtat();
  // The name the image loads from: the record's file, else the memo's.
  const WCHAR* __pszNom() const;
};

// The image part of a print information over its record.
class CPartieImage final : public IInfoChampImpression_Image {
 public:
  explicit CPartieImage(STInfoImage& st) : m_st(st) {}
  int nGetVersion() override { return 4; }
  void SetModeAffichage(int n) override { m_st.nModeAffichage = n; }
  void SetParametre2(int n) override { m_st.nMode = n; }
  void SetParametre3(int n) override { m_st.nValeur = n; }
  void SetRect(const double adRect[4]) override;
  void SetRectSource(const RECT* prcSource) override;
  void SetNomFichier(const WCHAR* pszNom) override { m_st.sNomFichier.Set(pszNom); }
  void SetObjetImage(CKLMemoImage* pclMemo) override { m_st.SetMemo(pclMemo); }
  void SetParamDecor9Images(const STParamDecor9Images* pstParam) override { m_st.SetDecor9(pstParam); }
  void SetContexteHote(IVM* pclContexte) override { m_st.SetContexte(pclContexte); }
  int nGetModeAffichage() override { return m_st.nModeAffichage; }
  int nGetParametre2() override { return m_st.nMode; }
  int nGetParametre3() override { return m_st.nValeur; }
  STParamDecor9Images* pGetParamDecor9Images() override { return m_st.pstDecor9; }
  void GetNomFichier(CTString& clNom) override { clNom = m_st.sNomFichier; }
  CKLMemoImage* pclGetObjetImage() override { return m_st.pclMemo; }

 private:
  STInfoImage& m_st;
};
