// A test environment with the stand-in host's allocator and locale installed in the library's
// globals (g_pclVMMemoire, g_pclVMLocale). Suites that need host strings or the host's
// language rules register it once:
//   ::testing::AddGlobalTestEnvironment(new kltest::CEnvironnementHote);
// or call kltest::InstalleServicesHote() from a fixture.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/vm/lib/CVMLocale.h"
#include "platform/vm/lib/CVMMemoire.h"

namespace kltest {

// The process-wide stand-ins (created on first use, installed into the globals each call).
klvm::CVMMemoire& InstalleServicesHote();
klvm::CVMMemoire& MemoireHote();
klvm::CVMLocale& LocaleHote();
// Installs the services and binds the host's value arithmetic, comparison and conversion entry
// points as the library binds them against the real host; false (with a reason) when it fails.
bool bLieValeursHote(std::string* psErreur);

// A suite whose tests need those entry points, bound once before its first test.
class ValeursHoteTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string sErreur;
    ASSERT_TRUE(bLieValeursHote(&sErreur)) << sErreur;
  }
};

class CEnvironnementHote : public ::testing::Environment {
 public:
  void SetUp() override { InstalleServicesHote(); }
};

}  // namespace kltest
