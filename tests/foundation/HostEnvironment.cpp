// The foundation suites run with the stand-in host's allocator and locale.
#include "tests/support/HostFixture.h"

namespace {
[[maybe_unused]] ::testing::Environment* const s_pEnvironnement =
    ::testing::AddGlobalTestEnvironment(new kltest::CEnvironnementHote);
}

// The painter's suites reach fontconfig, pango and glib, which keep process-wide caches until
// exit; they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\nleak:libpangocairo-1.0.so\n"
         "leak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libharfbuzz.so\nleak:libcairo.so\n";
}
