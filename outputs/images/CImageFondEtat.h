// The background images of a report, one per integer key, shared between the report layout and
// the outputs. The table holds one reference per image; every operation takes its lock.
// An entry is any counted object: the outputs' own images, or the background information the
// report side hands to the layout engine.
#pragma once
#include "foundation/containers/CHashIntToPtr.h"
#include "foundation/objects/IAddRefRelease.h"

class CImageFondEtat {
 public:
  CImageFondEtat() = default;
  CImageFondEtat(const CImageFondEtat&) = delete;
  CImageFondEtat& operator=(const CImageFondEtat&) = delete;
  virtual ~CImageFondEtat();

  // A key already present is kept unless bRemplace is set.
  BOOL bAjouteImage(int nCle, IAddRefRelease* pclImage, BOOL bRemplace);
  // The image of the key with one reference for the caller, or null.
  IAddRefRelease* pGetImage(int nCle);

 private:
  CHashIntToPtr m_tabImages;
};
