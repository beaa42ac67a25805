// A print run for field tests: only its font table does something, ids from 1001 in the order
// of registration, every registration a new record.
#pragma once
#include <cstring>
#include <vector>

#include "outputs/fonts/STPolice.h"
#include "report/model/report/IImpressionEtat.h"
#include "tests/support/CImpressionEtatNeutre.h"

class CImpressionPolices final : public kltest::CImpressionEtatNeutre {
 public:
  int nGetEtatImpression() override { return -1; }
  int nAjoutePolice(const LOGFONTW& lf, COLORREF nCouleur, uint32_t nExtra) override {
    STPolice st;
    std::memcpy(&st.m_lf, &lf, sizeof(LOGFONTW));
    st.m_nCouleur = nCouleur;
    st.m_nExtra = nExtra;
    m_tabPolices.push_back(st);
    return 1000 + static_cast<int>(m_tabPolices.size());
  }
  const STPolice* pclGetPolice(int nId) override {
    const int i = nId - 1001;
    return i >= 0 && i < static_cast<int>(m_tabPolices.size()) ? &m_tabPolices[static_cast<size_t>(i)] : nullptr;
  }
  int nGetNombre() const { return static_cast<int>(m_tabPolices.size()); }

 private:
  std::vector<STPolice> m_tabPolices;
};
