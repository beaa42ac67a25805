// A printable element that wraps a field's print-time information (images, signatures printed
// by the job): it keeps one reference to the information for its whole life.
#pragma once
#include "outputs/elements/CPrnElementBase.h"
#include "outputs/export/IInfoChampImpression.h"

class CPrnElement_InfoChampImpression : public CPrnElementBase {
 public:
  // The information must not be null.
  explicit CPrnElement_InfoChampImpression(IInfoChampImpression* pclInfo);
  ~CPrnElement_InfoChampImpression() override;

  IInfoChampImpression* pGetInfoChampImpression() override { return m_pclInfo; }
  // The element type the job gives it (18 for an image).
  void SetType(int nType) override { m_nType = static_cast<uint16_t>(nType); }
  uint16_t nGetType() override { return m_nType; }

 private:
  IInfoChampImpression* m_pclInfo;
  uint16_t m_nType = 0;
};

// Builds the element over the rectangle (x1, y1)-(x2, y2) with its first reference; null when
// the information is null.
IPrnElement* PRN_pCreeElementInfoChamp(IInfoChampImpression* pclInfo, double x1, double y1, double x2, double y2);

// The size record of a rectangle in mm: {0, 0, (x2 - x1) x 1000, (y2 - y1) x 1000}, truncated;
// {0, 0, -1, -1} when x2 is -1.0 (no size).
void PRN_RectTailleMillieme(int32_t anTaille[4], double x1, double y1, double x2, double y2);
