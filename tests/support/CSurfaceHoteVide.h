// A host surface of 1000 x 1000 units that draws nothing: test surfaces derive from it and record
// what they look at. It counts its references and never deletes itself.
#pragma once
#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/ISurfaceHote.h"

class CSurfaceHoteVide : public ISurfaceHote {
 public:
  uint32_t AddRef() override { return uint32_t(++nRefs); }
  uint32_t vLibere() override { return uint32_t(--nRefs); }
  int nGetLargeur() const override { return 1000; }
  int nGetHauteur() const override { return 1000; }
  IPoliceHote* pCreePolice() override { return nullptr; }
  void vSelectionnePolice(IPoliceHote*) override {}
  BOOL bGetMetriques(IPoliceHote*, double[NB_METRIQUES]) override { return 0; }
  void DessineTexte(IPoliceHote*, const STAttributTexte*, const STRectEntier*, const WCHAR*, int32_t[2], int32_t*) override {}
  void vRemplitRectangle(const RECT&, const CBrosse&) override {}
  void vDessinePolyligne(const POINT*, int, const STParamMesure&) override {}
  void vDessineRectangle(const RECT&, const CBrosse*, const STParamMesure*) override {}
  void vDessineImage(IImageHote*, const IStyleImage*) override {}
  void vDessineImageDans(IImageHote*, const RECT&) override {}
  void vDessinePartieImage(IImageHote*, const RECT&, const RECT&) override {}
  IBitmapHote* pGetBitmap() override { return nullptr; }

  int nRefs = 1;
};
