// A printable element for the job's block commands and report runs: a block of a type and a
// rectangle, or a field with fixed field parameters.
#pragma once
#include "outputs/elements/CPrnElementBase.h"

namespace kljob {

class CElementEssai : public CPrnElementBase {
 public:
  explicit CElementEssai(BOOL bChamp = FALSE, int nType = 4, double dHaut = 0.0, double dBas = 0.0)
      : m_bChamp(bChamp), m_nType(nType) {
    const CRectBloc r{dHaut, dBas, 0.0, 50.0};
    SetRect(&r);
    AddRef();
  }
  BOOL bEstChamp() override { return m_bChamp; }
  uint16_t nGetType() override { return static_cast<uint16_t>(m_nType); }
  int nGetParamChamp1() override { return 41; }
  int nGetOptionChamp3() override { return 43; }

 private:
  BOOL m_bChamp;
  int m_nType;
};

}  // namespace kljob
