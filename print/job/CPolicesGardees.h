// The fonts of an output kept aside for a moment (a copy of its table and which font was
// current), to be given to another output; the copies are released with the holder.
#pragma once
#include "outputs/base/COutput.h"

class CPolicesGardees {
 public:
  CPolicesGardees() = default;
  CPolicesGardees(const CPolicesGardees&) = delete;
  CPolicesGardees& operator=(const CPolicesGardees&) = delete;
  ~CPolicesGardees() { m_tab.SupprimeTout(); }

  // Copies the output's fonts; false without an output or when a copy cannot be made.
  bool bPrend(COutput* pclSortie) {
    m_bPrises = pclSortie != nullptr && pclSortie->bExportePolices(m_tab, &m_pclCourante);
    return m_bPrises;
  }
  // The output takes the kept fonts as its table; nothing when none were kept.
  bool bRend(COutput* pclSortie) {
    return m_bPrises && pclSortie != nullptr && pclSortie->bImportePolices(m_tab, m_pclCourante);
  }

 private:
  COutput::CTablePolices m_tab;
  CFont* m_pclCourante = nullptr;
  bool m_bPrises = false;
};
