// A surface's image drawer for tests, with a unit object whose mode the test sets and reads: the
// print informations set the mode around what they draw, and choose their scale by it.
#pragma once
#include "platform/vm/api/ISurfaceHote.h"

class CObjetUniteEssai final : public IObjetUniteHote {
 public:
  int nGetMode() override { return nMode; }
  void SetMode(int n) override { nMode = n; }
  int nMode = 0;
};

// Counts its references from 0 and never deletes itself; without bUnite it has no unit object.
class CDessineurImageEssai final : public IDessineurImageHote {
 public:
  uint32_t AddRef() override { return ++nRefs; }
  uint32_t vLibere() override { return --nRefs; }
  IPeintreHote* pclGetPeintre() override { return nullptr; }
  void vSetPeintre(IPeintreHote*) override {}
  BOOL bAccepte(IImageHote*) override { return 1; }
  IObjetUniteHote* pclGetObjetUnite() override { return bUnite ? &clUnite : nullptr; }
  CObjetUniteEssai clUnite;
  bool bUnite = true;
  uint32_t nRefs = 0;
};
