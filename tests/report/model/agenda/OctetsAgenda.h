// Stored agenda records built byte by byte from their record tables, so that the readers are
// checked against the layout itself and not only against the library's own writers.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kltest {

struct COctets {
  std::vector<uint8_t> tab;

  COctets& U32(uint32_t n) {
    for (int i = 0; i < 4; ++i) tab.push_back(static_cast<uint8_t>(n >> (8 * i)));
    return *this;
  }
  COctets& Double(double d) {
    uint64_t n;
    std::memcpy(&n, &d, 8);
    for (int i = 0; i < 8; ++i) tab.push_back(static_cast<uint8_t>(n >> (8 * i)));
    return *this;
  }
  // A text as the tables store it: the empty-text byte, or a marked UTF-8 record (begin mark,
  // total length, the bytes, NUL, end mark).
  COctets& Texte(const std::string& sUtf8) {
    if (sUtf8.empty()) {
      tab.push_back(0);
      return *this;
    }
    U32(0xF188CEFF).U32(static_cast<uint32_t>(sUtf8.size() + 13));
    tab.insert(tab.end(), sUtf8.begin(), sUtf8.end());
    tab.push_back(0);
    return U32(0xE198EDFE);
  }
  COctets& Octets(const std::vector<uint8_t>& v) {
    tab.insert(tab.end(), v.begin(), v.end());
    return *this;
  }
  // u32 size then the bytes.
  COctets& Donnees(const std::vector<uint8_t>& v) { return U32(static_cast<uint32_t>(v.size())).Octets(v); }
  // The content in a block introduced by its length, the length word included.
  static COctets Bloc(const COctets& clContenu) {
    COctets cl;
    cl.U32(static_cast<uint32_t>(clContenu.tab.size() + 4));
    return cl.Octets(clContenu.tab);
  }
};

}  // namespace kltest
