/*
 * Checks the 16-bit checksum and the CCryptHomeMade cipher: coding and decoding in place, the
 * object's own key, and deriving keys from texts. The helpers build a fresh cipher object for each
 * call, so no key carries over from one result to the next. The derivation keys are different:
 * they are static, shared by all objects, and can come from an environment variable. A test that
 * changes them must therefore put them back, and reading the variable is tested in a separate
 * process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "foundation/cipher/CCryptHomeMade.h"
#include "foundation/cipher/TXTSommeControle.h"
#include "foundation/strings/CXYString.h"
#include "tests/support/HostFixture.h"

namespace {
using Octets = std::vector<uint8_t>;
using Cle = CCryptHomeMade::Cle;

constexpr Cle CLE = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Gives repeatable bytes that do not recur within 256 positions, because 37 is odd: 11, 48, 85 and
// so on, wrapping at i = 7 from 270 to 14.
Octets Motif(size_t n) {
  Octets o(n);
  for (size_t i = 0; i < n; ++i) o[i] = static_cast<uint8_t>(i * 37 + 11);
  return o;
}

// Takes the bytes by value because bCode overwrites its input; the caller keeps the clear text for
// comparison. The size does not change.
Octets Code(Octets o, const Cle& cle) {
  CCryptHomeMade cl;
  cl.bCode(o.data(), static_cast<uint32_t>(o.size()), cle.data());
  return o;
}

// The mode has to be set before the text is processed, since it takes part in the result.
Cle Derive(const char* psz, uint32_t nMode = 0) {
  CCryptHomeMade cl;
  cl.SetModeCle(nMode);
  Cle cle{};
  cl.bTraiteSzCle(cle.data(), psz);
  return cle;
}
}  // namespace

// Whole groups of four bytes are added as 32-bit words, low byte first, and the remaining bytes
// one by one, so {1, 2, 3} gives 1 + 2 + 3 = 6. The fold then adds the upper half of the sum to
// the lower and keeps 16 bits.
TEST(SommeControle16, AddsWordsAndLeftoverBytesThenFolds) {
  struct Cas { Octets o; uint16_t attendu; };
  const Cas aCas[] = {
      {{1, 2, 3}, 6},
      {{1, 0, 1, 0}, 2},                       // the word 0x00010001 folds to 1 + 1
      {{0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFE},      // 0xFFFFFFFF + 0xFFFF, low half
      {{0x10, 0, 0, 0, 0x20, 0, 0, 0, 5}, 0x35},
      {{}, 0},
  };
  for (const auto& c : aCas) EXPECT_EQ(TXT_nSommeControle16(c.o.data(), static_cast<uint32_t>(c.o.size())), c.attendu);
  // words are read at any address
  const Octets o = {9, 1, 0, 1, 0};
  EXPECT_EQ(TXT_nSommeControle16(o.data() + 1, 4), 2);
}

TEST(CryptHomeMade, DecodeUndoesCodeForEveryLength) {
  // The lengths lie on and around multiples of 4 and of the 16-byte key, where a mistake with a
  // partial group would show.
  for (size_t n : {1u, 2u, 3u, 4u, 5u, 15u, 16u, 17u, 33u, 1000u, 1001u}) {
    const Octets clair = Motif(n);
    const Octets code = Code(clair, CLE);
    EXPECT_NE(code, clair) << n;
    Octets o = code;
    CCryptHomeMade cl;
    cl.bDecode(o.data(), static_cast<uint32_t>(n), CLE.data());
    EXPECT_EQ(o, clair) << n;
  }
}

TEST(CryptHomeMade, OutputIsPinnedForStoredRecords) {
  // records written under these constants must stay readable: a change here breaks stored files
  EXPECT_EQ(Code({'A', 'B', 'C', 'D', 'E', 'F', 'G'}, CLE), (Octets{0x7E, 0x39, 0x14, 0x9F, 0x59, 0x0C, 0xE0}));
  EXPECT_EQ(Code({'Z'}, CLE), (Octets{0xF5}));
}

TEST(CryptHomeMade, EveryByteDependsOnKeyAndNeighbours) {
  const Octets clair = Motif(64);
  const Octets base = Code(clair, CLE);
  Cle autre = CLE;
  autre[7] ^= 1;
  EXPECT_NE(Code(clair, autre), base);
  Octets change = clair;
  change[63] ^= 1;  // the last byte feeds the first
  EXPECT_NE(Code(change, CLE)[0], base[0]);
}

TEST(CryptHomeMade, EmptyRangeAndNullKey) {
  CCryptHomeMade cl;
  uint8_t b = 0x42;
  // A length of 0 counts as success and must not touch the byte behind the pointer.
  EXPECT_TRUE(cl.bCode(&b, 0, CLE.data()));
  EXPECT_EQ(b, 0x42);
  cl.bSetCleOctets(CLE.data(), 16);
  Octets o = Motif(40);
  // A null key selects the key stored in the object, so the result must equal coding with CLE
  // passed directly.
  cl.bCode(o.data(), 40, nullptr);
  EXPECT_EQ(o, Code(Motif(40), CLE));
  cl.bDecode(o.data(), 40, nullptr);
  EXPECT_EQ(o, Motif(40));
}

TEST(CryptHomeMade, SettingTheOwnKey) {
  CCryptHomeMade cl;
  const Octets vingt = Motif(20);
  cl.bSetCleOctets(vingt.data(), 20);
  EXPECT_EQ(Octets(cl.GetCle().begin(), cl.GetCle().end()), Octets(vingt.begin(), vingt.begin() + 16));
  // A longer key is cut to 16 bytes and a shorter one is filled with zeros. Bytes 5 to 15 must not
  // survive from the key set just before.
  cl.bSetCleOctets(vingt.data(), 5);
  Octets attendu(16, 0);
  std::copy(vingt.begin(), vingt.begin() + 5, attendu.begin());
  EXPECT_EQ(Octets(cl.GetCle().begin(), cl.GetCle().end()), attendu);
  // Each word is stored low byte first, so 0x04030201 becomes 1, 2, 3, 4 and the four words
  // together give CLE.
  cl.bSetCle(0x04030201, 0x08070605, 0x0C0B0A09, 0x100F0E0D);
  EXPECT_EQ(cl.GetCle(), CLE);
}

TEST(CryptHomeMade, KeyDerivationFromTexts) {
  const Cle vide = Derive("");
  EXPECT_EQ(Derive(nullptr), vide);
  EXPECT_EQ(Derive("secret"), Derive("secret"));
  EXPECT_NE(Derive("secret"), Derive("secreu"));
  EXPECT_NE(Derive("secret"), vide);
  EXPECT_NE(Derive("secret", 1), Derive("secret", 0));
  // longer than 16 bytes and than the stack work area: every byte takes part
  std::string sLong(3000, 'k');
  const Cle cLong = Derive(sLong.c_str());
  // Changes only the final byte, which a derivation that stopped early would miss.
  sLong[2999] = 'j';
  EXPECT_NE(Derive(sLong.c_str()), cLong);
  CCryptHomeMade cl;
  cl.bTraiteSz("secret");
  EXPECT_EQ(cl.GetCle(), Derive("secret"));
}

TEST(CryptHomeMade, KeysFromHostStringsGoThroughCodePage1252) {
  kltest::InstalleServicesHote();
  CCryptHomeMade cl;
  Cle cle{};
  // In code page 1252 é is the single byte E9, so the wide text must give the same key as the
  // narrow one. A conversion to UTF-8 would feed two bytes and give another key.
  ASSERT_TRUE(cl.bTraiteChaineCle(cle.data(), CXYStringW(u"Clé")));
  EXPECT_EQ(cle, Derive("Cl\xE9"));
  ASSERT_TRUE(cl.bTraiteChaineCle(cle.data(), CXYStringW()));
  EXPECT_EQ(cle, Derive(""));
  const std::u16string sLong(2000, u'é');  // past the stack work area
  ASSERT_TRUE(cl.bTraiteChaineCle(cle.data(), CXYStringW(sLong.c_str())));
  EXPECT_EQ(cle, Derive(std::string(2000, '\xE9').c_str()));
  cl.bTraiteChaine(CXYStringW(u"Clé"));
  EXPECT_EQ(cl.GetCle(), Derive("Cl\xE9"));
}

TEST(CryptHomeMade, DerivationKeysAreASetting) {
  Cle depart, brouillage;
  CCryptHomeMade::GetClesDerivation(&depart, &brouillage);
  const Cle avant = Derive("secret");
  Cle autre = brouillage;
  autre[0] ^= 0x80;
  CCryptHomeMade::SetClesDerivation(depart, autre);
  const Cle apres = Derive("secret");
  // Restored before the checks: the setting is static and would otherwise change the keys derived
  // by later tests in this process.
  CCryptHomeMade::SetClesDerivation(depart, brouillage);
  EXPECT_NE(apres, avant);
  EXPECT_EQ(Derive("secret"), avant);
}

namespace {
// The first 16 of the 32 bytes spelled in hexadecimal by the variable below; the second half is
// the other derivation key.
const Cle CLE_LUE = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Runs in a fresh process that inherits the variable, so the setting is read for the first time.
[[noreturn]] void VerifieClesLues(bool bAttendues) {
  Cle depart;
  CCryptHomeMade::GetClesDerivation(&depart, nullptr);
  // Only the exit code reaches the parent process: 0 means that the comparison came out as
  // expected.
  std::exit((depart == CLE_LUE) == bAttendues ? 0 : 1);
}
}  // namespace

TEST(CryptHomeMadeDeathTest, DerivationKeysComeFromTheEnvironment) {
  // This style starts the test program again for each death test instead of only forking, so the
  // child does not inherit keys already loaded by earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* const pszValide = "000102030405060708090a0b0c0d0e0fF0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF";
  // Differs from the valid text only in its last digit, G. The first key is intact, yet it must
  // not be taken: one bad digit rejects the whole variable.
  const char* const pszInvalide = "000102030405060708090a0b0c0d0e0fF0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFG";
  setenv("KLPRINT_CIPHER_KEYS", pszValide, 1);
  EXPECT_EXIT(VerifieClesLues(true), ::testing::ExitedWithCode(0), "");
  setenv("KLPRINT_CIPHER_KEYS", pszInvalide, 1);
  EXPECT_EXIT(VerifieClesLues(false), ::testing::ExitedWithCode(0), "");
  unsetenv("KLPRINT_CIPHER_KEYS");
}
