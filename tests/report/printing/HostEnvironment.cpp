// The report model suites run with the stand-in host's allocator and locale: host strings and
// name comparisons need them.
#include "tests/support/HostFixture.h"

namespace {
[[maybe_unused]] ::testing::Environment* const s_pEnvironnement =
    ::testing::AddGlobalTestEnvironment(new kltest::CEnvironnementHote);
}
