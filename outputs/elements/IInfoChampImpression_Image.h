// The image part of a field's print information, as the print job fills it for an image printed
// from program code and the report side reads it back: display kind, mode, the page or frame to
// show, rectangles, the image's file name or memo value, a nine-part decoration and the host
// context through which the host resolves the image. The report side implements it.
//
// The operation order is the host's: every operation keeps its position.
#pragma once
#include "platform/win/WinGdi.h"

class CKLMemoImage;
class CTString;
class IInfoChampImpression;
class IVM;
struct STParamDecor9Images;

class IInfoChampImpression_Image {
 public:
  virtual int nGetVersion() = 0;                              // 0: 4
  virtual void SetModeAffichage(int nGenre) = 0;              // 1: display kind (the style's source word)
  virtual void SetParametre2(int nMode) = 0;                  // 2: the style's display mode
  virtual void SetParametre3(int nValeur) = 0;                // 3: page or frame to show
  virtual void SetRect(const double adRect[4]) = 0;           // 4: mm {top, bottom, left, right}
  virtual void SetRectSource(const RECT* prcSource) = 0;      // 5: the part to show, in device units
  virtual void SetNomFichier(const WCHAR* pszNom) = 0;        // 6
  // The part keeps its own reference to the memo (null forgets it).
  virtual void SetObjetImage(CKLMemoImage* pclMemo) = 0;      // 7
  virtual void SetParamDecor9Images(const STParamDecor9Images* pstParam) = 0;  // 8
  // The part takes its own hold on the context and gives back the one it had.
  virtual void SetContexteHote(IVM* pclContexte) = 0;         // 9
  virtual int nGetModeAffichage() = 0;                        // 10
  virtual int nGetParametre2() = 0;                           // 11
  virtual int nGetParametre3() = 0;                           // 12
  virtual STParamDecor9Images* pGetParamDecor9Images() = 0;   // 13
  virtual void GetNomFichier(CTString& clNom) = 0;            // 14
  // The memo, lent (no reference added), or null.
  virtual CKLMemoImage* pclGetObjetImage() = 0;               // 15

 protected:
  ~IInfoChampImpression_Image() = default;
};

// The print information objects that have an image part give it through this.
class IInfoChampImpressionImage {
 public:
  // The image part, lent (it lives as long as its information), or null.
  virtual IInfoChampImpression_Image* pclGetImage() = 0;

 protected:
  ~IInfoChampImpressionImage() = default;
};

// The image part of a print information object (lent), or null when it has none.
IInfoChampImpression_Image* PRN_pclGetImage(IInfoChampImpression* pclInfo);
