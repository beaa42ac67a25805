// The foundation suites run with the stand-in host's allocator and locale.
#include "tests/support/HostFixture.h"

namespace {
[[maybe_unused]] ::testing::Environment* const s_pEnvironnement =
    ::testing::AddGlobalTestEnvironment(new kltest::CEnvironnementHote);
}

