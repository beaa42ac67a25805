// A horizontal band of a block where a cut may pass: no keep-whole child crosses it. Positions
// in millimetres from the top of the block.
#pragma once

class CZoneSecable {
 public:
  CZoneSecable(double dDebut, double dFin) : m_dDebut(dDebut), m_dFin(dFin) {}
  virtual ~CZoneSecable() = default;

  double m_dDebut;
  double m_dFin;
};
