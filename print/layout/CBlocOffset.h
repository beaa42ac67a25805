// What lies beyond the right edge of a page: a copy of the element's place shifted left by one
// page width, printed on the continuation page in width.
#pragma once
#include <atomic>
#include <cstdint>

#include "foundation/containers/CTTableau.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/win/WinTypes.h"

class IPrnElement;

class CBlocOffset {
 public:
  // Holds a reference to the element and to the image; the count starts at 1.
  CBlocOffset(IPrnElement* pclElement, BOOL bBloc, IAddRefRelease* pclImage, double x1, double y1, double x2,
              double y2);
  CBlocOffset(const CBlocOffset&) = delete;
  CBlocOffset& operator=(const CBlocOffset&) = delete;

  uint32_t AddRef() { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t Release();

  double x1, y1, x2, y2;
  IPrnElement* m_pclElement;
  IAddRefRelease* m_pclImage;
  BOOL m_bBloc;

 private:
  virtual ~CBlocOffset();
  std::atomic<uint32_t> m_nCompte{1};
};

// A list of offsets; destroying or emptying it releases each one.
class CTabBlocOffset : public CTTableau<CBlocOffset*> {
 public:
  CTabBlocOffset() : CTTableau<CBlocOffset*>(20) {}
  ~CTabBlocOffset() override { Vide(); }
  BOOL AjouteBloc(IPrnElement* pclElement, BOOL bBloc, IAddRefRelease* pclImage, double x1, double y1, double x2,
                  double y2);
  void Vide();
};
