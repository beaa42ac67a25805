// Puts a header builder's area back as the build computed it when a piece ends, on every path,
// so that what a piece changes in it never reaches the next piece.
#pragma once
#include "outputs/elements/CRectBloc.h"

class CSauveZoneEntete {
 public:
  explicit CSauveZoneEntete(CRectBloc& rect) : m_rect(rect), m_rectCopie(rect) {}
  ~CSauveZoneEntete() { m_rect = m_rectCopie; }
  CSauveZoneEntete(const CSauveZoneEntete&) = delete;
  CSauveZoneEntete& operator=(const CSauveZoneEntete&) = delete;

 private:
  CRectBloc& m_rect;
  CRectBloc m_rectCopie;
};
