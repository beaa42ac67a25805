// The host string suites' fixture: the host services installed, and a failure when a test leaves
// a host buffer alive; and a host string's text as a standard one.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/strings/CXYString.h"
#include "tests/support/HostFixture.h"

namespace kltest {

inline std::u16string sTexte(const CXYStringW& s) {
  return std::u16string(s.pGetBuffer() ? s.pGetBuffer() : u"", s.nLongueur());
}

class CTestBuffersHote : public ::testing::Test {
 protected:
  void SetUp() override { m_nAvant = InstalleServicesHote().nGetBuffersVivants(); }
  void TearDown() override {
    MemoireHote().EchoueApres(-1);
    EXPECT_EQ(MemoireHote().nGetBuffersVivants(), m_nAvant) << "a host buffer leaked";
  }
  int64_t m_nAvant = 0;
};

}  // namespace kltest
