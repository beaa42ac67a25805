// The background images of a report, one per integer key, shared between the report layout and
// the outputs. The table holds one reference per image; every operation takes its lock.
#pragma once
#include "foundation/containers/CHashIntToPtr.h"

class CImageExt;

class CImageFondEtat {
 public:
  CImageFondEtat() = default;
  CImageFondEtat(const CImageFondEtat&) = delete;
  CImageFondEtat& operator=(const CImageFondEtat&) = delete;
  virtual ~CImageFondEtat();

  // A key already present is kept unless bRemplace is set.
  BOOL bAjouteImage(int nCle, CImageExt* pclImage, BOOL bRemplace);
  // The image of the key with one reference for the caller, or null.
  CImageExt* pGetImage(int nCle);
  // Releases every image; the table stays usable.
  void Vide();

 private:
  CHashIntToPtr m_tabImages;
};
