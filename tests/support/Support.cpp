// Fixture writers shared by the test suites.
#include "tests/support/Paths.h"
