// The stand-in host's project settings: the mirrored-layout option reports follow when their own
// option says "as the project". Counted; the one who asked releases it.
#pragma once
#include <atomic>

#include "platform/vm/api/IParametresProjet.h"

namespace klvm {

class CParametresProjet final : public IParametresProjet {
 public:
  CParametresProjet(bool bOption, int nJeuCaracteres) : m_bOption(bOption), m_nJeuCaracteres(nJeuCaracteres) {}

  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override {
    const uint32_t n = --m_nCompte;
    if (n == 0) delete this;
    return n;
  }
  int nGetJeuCaracteres() override { return m_nJeuCaracteres; }
  BOOL bOptionProjet() override { return m_bOption ? TRUE : FALSE; }

 private:
  ~CParametresProjet() = default;

  std::atomic<uint32_t> m_nCompte{1};
  const bool m_bOption;
  const int m_nJeuCaracteres;
};

}  // namespace klvm
