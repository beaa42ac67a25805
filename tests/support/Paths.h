// Where the tests find the sources, the build and the host program.
#pragma once
#include <string>

namespace kltest {
inline std::string sSourceDir() { return KL_SOURCE_DIR; }
inline std::string sBinaryDir() { return KL_BINARY_DIR; }
inline std::string sKlvmProgram() { return KLVM_PROGRAM; }
}  // namespace kltest
