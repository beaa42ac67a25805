// The pen record is handed to the host as bytes: every word in its place, the rest zero.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "outputs/justification/JUST.h"

namespace {

void Mot(std::vector<uint8_t>& a, size_t n, uint32_t v) {
  for (int i = 0; i < 4; ++i) a[n + i] = uint8_t(v >> (8 * i));
}

void Double(std::vector<uint8_t>& a, size_t n, double d) {
  uint64_t v;
  std::memcpy(&v, &d, sizeof v);
  for (int i = 0; i < 8; ++i) a[n + i] = uint8_t(v >> (8 * i));
}

TEST(JUST, APenRecordHoldsItsWordsInOrderAndNothingElse) {
  struct STCas {
    int32_t nStyle, nEpaisseur;
    COLORREF nCouleur;
  };
  for (const STCas& c : {STCas{0, 7, 0x00C0C0C0}, STCas{3, 1, 0x00123456}}) {
    SCOPED_TRACE(c.nEpaisseur);
    STParamMesure st;
    std::memset(&st, 0xAA, sizeof st);  // what was there before must not show through
    JUST_InitParamMesure(&st, c.nStyle, c.nEpaisseur, c.nCouleur);
    std::vector<uint8_t> aAttendu(64, 0);
    Mot(aAttendu, 0, 64);
    Mot(aAttendu, 4, uint32_t(c.nStyle));
    Mot(aAttendu, 8, uint32_t(c.nEpaisseur));
    Mot(aAttendu, 12, c.nCouleur);
    Mot(aAttendu, 20, 0xFFFFFFFFu);
    Mot(aAttendu, 28, 2);
    Double(aAttendu, 32, 10.0);
    Double(aAttendu, 56, double(c.nEpaisseur));
    std::vector<uint8_t> a(64);
    std::memcpy(a.data(), &st, 64);
    EXPECT_EQ(a, aAttendu);
  }
  JUST_InitParamMesure(nullptr, 0, 1, 0);  // no record: nothing, no crash
}

}  // namespace
