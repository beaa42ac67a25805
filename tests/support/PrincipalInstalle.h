// Makes a principal object the process's for as long as it lives; the one before comes back
// when it goes. Declared after the principal in a fixture, it installs it for one test.
#pragma once
#include "foundation/host/HostServices.h"

namespace kltest {

class CPrincipalInstalle {
 public:
  explicit CPrincipalInstalle(IVMPrincipal* pclPrincipal) : m_pclAncien(g_pclVMPrincipal) {
    g_pclVMPrincipal = pclPrincipal;
  }
  ~CPrincipalInstalle() { g_pclVMPrincipal = m_pclAncien; }
  CPrincipalInstalle(const CPrincipalInstalle&) = delete;
  CPrincipalInstalle& operator=(const CPrincipalInstalle&) = delete;

 private:
  IVMPrincipal* m_pclAncien;
};

}  // namespace kltest
