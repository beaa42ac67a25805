// The whole content of a file a test reads back; empty when it cannot be read.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kltest {

inline std::string sLitFichier(const std::filesystem::path& che) {
  std::ifstream f(che, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace kltest
