// A point of a polygon, in millimetres from the top-left corner of the print zone.
#pragma once

struct STPointMM {
  double x;
  double y;
};
