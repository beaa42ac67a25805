// The process's print interface, initialised, over the stand-in host with its painter: the job
// it holds measures and draws through the library's outputs.
#pragma once
#include <gtest/gtest.h>

#include "foundation/host/HostServices.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "print/interface/CInterfPrn.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PrincipalInstalle.h"

namespace kltest {

class InterfPrnFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    InstalleServicesHote();
    klvm::EnregistrePeintre(m_clPrincipal);
    m_pclInterface = static_cast<CInterfPrn*>(PRN_pclQueryInterfPrn());
    ASSERT_TRUE(m_pclInterface->bInitEx(3, nullptr, nullptr));
  }
  void TearDown() override {
    m_pclInterface->pJob()->WaitWorkerIdle(0);
    m_pclInterface->vRelease();
  }

  klvm::CVMPrincipal m_clPrincipal;
  kltest::CPrincipalInstalle m_clInstalle{&m_clPrincipal};
  CInterfPrn* m_pclInterface = nullptr;
};

}  // namespace kltest
