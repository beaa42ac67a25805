// An element with its place on the page (left, top, right, bottom, page millimetres).
#pragma once

class IPrnElement;

struct STBlocPosition {
  IPrnElement* pclElement;
  double x1;
  double y1;
  double x2;
  double y2;
};
