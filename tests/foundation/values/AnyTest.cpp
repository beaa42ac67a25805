// Typed values on their own: retyping, copies and NULL flags, integer reads, increments at the
// type limits, text storage and delimited texts.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "platform/vm/api/IAddRefRelease.h"
#include "foundation/strings/CTString.h"
#include "foundation/values/CAny.h"
#include "foundation/values/TXTDelimite.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ValeursEssai.h"

namespace {

class AnyTest : public ::testing::Test {
 protected:
  // Runs before each test, so values are built with the host services in place.
  void SetUp() override { kltest::InstalleServicesHote(); }
};

using kltest::clValeur;

// Copies the raw bytes of the value's storage with no conversion, so T must have the size of the
// stored type. memcpy avoids any alignment or aliasing question.
template <typename T>
T tLit(const CAny& cl) {
  T v{};
  std::memcpy(&v, cl.pGetZone(), sizeof(T));
  return v;
}

// Result codes below 100 are accepted, not just 0. A null pointer is shown as "<null>", which
// keeps it distinct from an empty text in the comparisons.
std::u16string sTexteW(CAny& cl) {
  const WCHAR* psz = nullptr;
  EXPECT_LT(cl.pclValeur()->nGetPtrTexteW(&psz), 100);
  return psz != nullptr ? std::u16string(psz) : u"<null>";
}

// A counted object that records its references.
class CObjetCompte : public IAddRefRelease {
 public:
  uint32_t AddRef() override { return ++m_nCompte; }
  // Reaching zero destroys nothing, so the object can stay on a test's stack and its count can be
  // read after the values are gone.
  uint32_t Release() override { return --m_nCompte; }
  uint32_t m_nCompte = 1;
};

TEST_F(AnyTest, RetypingStoresTheTableCodesAndDefaults) {
  CAny cl;
  // The number given is looked up rather than stored as it is: 15 becomes TYPE_I4, and 20 leaves
  // the value without a type.
  cl.SetType(15);
  EXPECT_EQ(cl.wGetType(), TYPE_I4);
  cl.SetType(20);  // no class
  EXPECT_EQ(cl.wGetType(), 0);
  // A time starts as nine zeros in both character widths, while a date starts empty.
  cl.SetType(TYPE_TIMEA);
  const char* psz = nullptr;
  ASSERT_EQ(cl.pclValeur()->nGetPtrTexteA(&psz), 0);
  EXPECT_STREQ(psz, "000000000");
  cl.SetType(TYPE_DATEW);
  EXPECT_EQ(sTexteW(cl), u"");
  cl.SetType(TYPE_TIMEW);
  EXPECT_EQ(sTexteW(cl), u"000000000");
  cl.SetType(TYPE_DSTRW_148);
  EXPECT_EQ(cl.wGetType(), TYPE_DSTRW_148);
  EXPECT_EQ(sTexteW(cl), u"");

  // a NULL-flagged value is rebuilt, flags cleared
  CAny clNull = clValeur<int32_t>(TYPE_I4, 7);
  clNull.SetNull(true);
  // Setting the type it already has is not a no-op here: the 7 is replaced by 0 and the NULL flag
  // goes.
  clNull.SetType(TYPE_I4);
  EXPECT_EQ(clNull.wGetType(), TYPE_I4);
  EXPECT_EQ(tLit<int32_t>(clNull), 0);
  // kept bytes of an inline value survive a retype
  CAny clGarde = clValeur<int32_t>(TYPE_I4, -1);
  // The second argument keeps the stored bytes, so -1 reads back as 0xFFFFFFFF in the unsigned
  // type.
  clGarde.SetType(TYPE_UI4, TRUE);
  EXPECT_EQ(tLit<uint32_t>(clGarde), 0xFFFFFFFFu);
}

TEST_F(AnyTest, CopiesCarryNullExceptForObjects) {
  CAny clI4 = clValeur<int32_t>(TYPE_I4, 42);
  clI4.SetFlags(TYPEVALEUR_NULL | TYPEVALEUR_FLAG400);
  const CAny clCopie(clI4);
  // The flags share one word with the type code, so a copy is compared with both combined.
  EXPECT_EQ(clCopie.wGetType(), TYPE_I4 | TYPEVALEUR_NULL | TYPEVALEUR_FLAG400);
  EXPECT_EQ(tLit<int32_t>(clCopie), 42);

  CObjetCompte clObjet;
  {
    CAny clObj;
    clObj.SetType(TYPE_OBJET_BASE_141);
    // The value takes its own reference, from 1 to 2, and the copy below takes a third.
    clObj.pclValeur()->SetValeur(&clObjet);
    clObj.SetNull(true);
    EXPECT_EQ(clObjet.m_nCompte, 2u);
    CAny clObjCopie;
    clObjCopie = clObj;
    EXPECT_EQ(clObjCopie.wGetType(), TYPE_OBJET_BASE_141);  // flags dropped
    EXPECT_EQ(clObjet.m_nCompte, 3u);
    clObjCopie = clObjCopie;  // self-assignment changes nothing
    EXPECT_EQ(clObjet.m_nCompte, 3u);
  }
  // Both values ended with the block and gave back one reference each.
  EXPECT_EQ(clObjet.m_nCompte, 1u);

  CAny clVide;
  // The NULL flag can stand without any type, and a copy carries it all the same.
  clVide.SetFlags(TYPEVALEUR_NULL);
  const CAny clVideCopie(clVide);
  EXPECT_EQ(clVideCopie.wGetType(), TYPEVALEUR_NULL);

  CAny clTexte;
  clTexte.SetTexteWN(u"partage");
  CAny clTexteCopie(clTexte);
  // Replacing the source text must not reach the copy made before.
  clTexte.SetTexteWN(u"autre");
  EXPECT_EQ(sTexteW(clTexteCopie), u"partage");
}

TEST_F(AnyTest, IntegerAndRealReads) {
  // nResultat is the code and nAttendu the number written. The I1 byte 0xC8 is read as signed, 200
  // - 256 = -56. A real or a 64-bit integer gives 105 even if its value would fit, and the output
  // becomes 0.
  struct {
    CAny cl;
    int nResultat;
    int nAttendu;
  } const cas[] = {
      {clValeur<uint8_t>(TYPE_UI1, 200), 0, 200},
      {clValeur<uint8_t>(TYPE_I1, 0xC8), 0, -56},
      {clValeur<int16_t>(TYPE_I2, -300), 0, -300},
      {clValeur<uint16_t>(TYPE_UI2, 65535), 0, 65535},
      {clValeur<int32_t>(TYPE_BOOL, 1), 0, 1},
      {clValeur<uint32_t>(TYPE_UIX, 7), 0, 7},
      {clValeur<double>(TYPE_R8, 2.5), 105, 0},
      {clValeur<int64_t>(TYPE_I8, 5), 105, 0},
  };
  for (const auto& c : cas) {
    // Starting from 99 shows that a refused read still writes its 0.
    int n = 99;
    EXPECT_EQ(c.cl.nGetEntier(&n), c.nResultat) << c.cl.wGetType();
    EXPECT_EQ(n, c.nAttendu) << c.cl.wGetType();
  }
  CAny clNull = clValeur<int32_t>(TYPE_I4, 3);
  // The flag takes precedence: the stored 3 is not returned.
  clNull.SetNull(true);
  int n = 99;
  EXPECT_EQ(clNull.nGetEntier(&n), 105);
  EXPECT_EQ(n, 0);
  double d = 0;
  EXPECT_EQ(clValeur<float>(TYPE_R4, 1.5f).nGetReel(&d), 0);
  EXPECT_EQ(d, 1.5);
  // Real reads don't convert either, so an integer is refused.
  EXPECT_EQ(clValeur<int32_t>(TYPE_I4, 1).nGetReel(&d), 105);
}

// An integer as it stands, else through a converted copy, else the default; the value is left
// as it was.
TEST_F(AnyTest, AnIntegerWithADefault) {
  std::string sErreur;
  ASSERT_TRUE(kltest::bLieValeursHote(&sErreur)) << sErreur;
  CAny clChiffres, clMot;
  clChiffres.SetTexteWN(u"12");
  clMot.SetTexteWN(u"douze");
  // The 64-bit 5, refused by nGetEntier, is obtained here through conversion. A word that is no
  // number and a value without a type give the default.
  struct {
    const char* pszCas;
    CAny cl;
    int nAttendu;
  } const cas[] = {
      {"integer", clValeur<int32_t>(TYPE_I4, 7), 7},
      {"64-bit integer", clValeur<int64_t>(TYPE_I8, 5), 5},
      {"digits", clChiffres, 12},
      {"word", clMot, -1},
      {"empty", CAny(), -1},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(ANY_nEntierDefaut(c.cl, -1), c.nAttendu) << c.pszCas;
  }
  // The table holds copies, so the original is read here directly; its type must still be text
  // afterwards.
  EXPECT_EQ(ANY_nEntierDefaut(clChiffres, -1), 12);
  EXPECT_EQ(clChiffres.nGetType(), TYPE_DSTRW);
}

// Only a dynamic UTF-16 text is copied out; a NULL value or another type leaves the output as it
// was and says why.
TEST_F(AnyTest, ADynamicTextIsCopiedOutAndNothingElse) {
  std::string sErreur;
  ASSERT_TRUE(kltest::bLieValeursHote(&sErreur)) << sErreur;
  CAny clNull;
  clNull.SetTexteWN(u"caché");
  // The value is a dynamic text as well, so the expected VALEUR_NULL shows that the flag is
  // reported ahead of the type.
  clNull.SetNull(true);
  CAny clFixe;
  clFixe.SetPtrTexteW(u"fixe");
  struct {
    const char* pszCas;
    CAny cl;
    int nCode;
    std::u16string sSortie;
  } const cas[] = {
      {"dynamic text", kltest::clTexte(u"Région"), 0, u"Région"},
      {"NULL", clNull, VALEUR_NULL, u"avant"},
      {"integer", clValeur<int32_t>(TYPE_I4, 7), VALEUR_NON_SUPPORTE, u"avant"},
      {"fixed text", clFixe, VALEUR_NON_SUPPORTE, u"avant"},
  };
  for (const auto& c : cas) {
    // The initial text makes an untouched output visible in the refused cases.
    CXYStringW sSortie(u"avant");
    EXPECT_EQ(ANY_nGetTexteDynamique(c.cl, &sSortie), c.nCode) << c.pszCas;
    EXPECT_EQ(std::u16string(sSortie.pGetBuffer(), sSortie.nLongueur()), c.sSortie) << c.pszCas;
  }
}

TEST_F(AnyTest, IncrementsAtTheTypeLimits) {
  // nRetour is 1 when the step passes a limit, and the integer wraps: UI1 255 plus one stores 0.
  // The 64-bit rows differ: I8 wraps from its maximum with 0, while UI8 gives 1 on passing
  // 0x7FFFFFFFFFFFFFFF. A BOOL is refused with 105 and keeps its value.
  struct {
    CAny cl;
    bool bIncremente;
    int nRetour;
    int64_t nApres;
  } cas[] = {
      {clValeur<uint8_t>(TYPE_UI1, 255), true, 1, 0},
      {clValeur<uint8_t>(TYPE_UI1, 254), true, 0, 255},
      {clValeur<uint32_t>(TYPE_UI4, 0), false, 1, 0xFFFFFFFF},
      {clValeur<uint16_t>(TYPE_UI2, 65535), true, 1, 0},
      {clValeur<int8_t>(TYPE_I1, 127), true, 1, -128},
      {clValeur<int8_t>(TYPE_I1, -128), false, 1, 127},
      {clValeur<int16_t>(TYPE_I2, -32768), true, 0, -32767},
      {clValeur<int32_t>(TYPE_I4, std::numeric_limits<int32_t>::max()), true, 1, std::numeric_limits<int32_t>::min()},
      {clValeur<int32_t>(TYPE_UIX, std::numeric_limits<int32_t>::min()), false, 1, std::numeric_limits<int32_t>::max()},
      {clValeur<int64_t>(TYPE_I8, std::numeric_limits<int64_t>::max()), true, 0, std::numeric_limits<int64_t>::min()},
      {clValeur<uint64_t>(TYPE_UI8, 0x7FFFFFFFFFFFFFFFull), true, 1, std::numeric_limits<int64_t>::min()},
      {clValeur<uint64_t>(TYPE_UI8, 5), false, 0, 4},
      {clValeur<int32_t>(TYPE_BOOL, 0), true, 105, 0},
  };
  for (auto& c : cas) {
    const int n = c.bIncremente ? c.cl.pclValeur()->bIncremente() : c.cl.pclValeur()->bDecremente();
    EXPECT_EQ(n, c.nRetour) << c.cl.wGetType();
    // Starts at zero because only nTaille bytes are copied over it; the upper bytes of a narrower
    // type must be clear for the comparison.
    int64_t nApres = 0;
    uint32_t nTaille = 0;
    c.cl.pclValeur()->nGetTaille(&nTaille);
    std::memcpy(&nApres, c.cl.pGetZone(), nTaille);
    // Narrow signed values need their sign restored. The I1 byte 0x80 arrives as 128, and shifting
    // by 56 bits left then right gives -128. Unsigned types skip this, so UI4 stays 0xFFFFFFFF.
    if (nTaille < 8 && (c.cl.wGetType() == TYPE_I1 || c.cl.wGetType() == TYPE_I2 || c.cl.wGetType() == TYPE_I4 ||
                        c.cl.wGetType() == TYPE_UIX)) {
      nApres = static_cast<int64_t>(nApres << (64 - 8 * nTaille)) >> (64 - 8 * nTaille);  // sign-extend
    }
    EXPECT_EQ(nApres, c.nApres) << c.cl.wGetType();
  }
  CAny clR4 = clValeur<float>(TYPE_R4, std::numeric_limits<float>::max());
  EXPECT_EQ(clR4.pclValeur()->bIncremente(), 0);  // +1 is lost in the float, within range
  // Infinity is outside the range, so it is reported, unlike the largest finite value above.
  CAny clR4Inf = clValeur<float>(TYPE_R4, std::numeric_limits<float>::infinity());
  EXPECT_EQ(clR4Inf.pclValeur()->bIncremente(), 1);
  CAny clR8 = clValeur<double>(TYPE_R8, 1e308);
  EXPECT_EQ(clR8.pclValeur()->bIncremente(), 0);

  CAny clCY;
  clCY.SetType(TYPE_CY);
  // Ten bytes with the lowest word first; 0x7FFF on top makes it the largest signed 80-bit number.
  WORD awMax[5] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x7FFF};
  clCY.pclValeur()->SetValeur(awMax);
  // At its limit this type keeps its value, where the integers above wrap.
  EXPECT_EQ(clCY.pclValeur()->bIncremente(), 1);
  EXPECT_EQ(std::memcmp(clCY.pGetZone(), awMax, 10), 0);
  EXPECT_EQ(clCY.pclValeur()->bDecremente(), 0);  // exactly one unit less
  // One unit is 1000000 in the stored number. Its remainder modulo 65536 is 16960, so the lowest
  // word goes from 65535 to 48575.
  EXPECT_EQ(tLit<WORD>(clCY), 0xFFFF - 1000000 % 65536 + 0);
}

TEST_F(AnyTest, TextStorageSizesAndCopies) {
  CAny cl;
  cl.SetTexteWN(u"abc");
  uint32_t n = 0;
  // Three measures of the same text: 8 bytes with the terminator, 6 without it, and 3 characters.
  cl.pclValeur()->nGetTailleDonnees(&n);
  EXPECT_EQ(n, 8u);
  cl.pclValeur()->nGetTailleBrute(&n);
  EXPECT_EQ(n, 6u);
  cl.pclValeur()->nGetLongueur(&n);
  EXPECT_EQ(n, 3u);

  cl.pclValeur()->nSetDepuisSzAnsi("ab");  // counted with its terminator
  cl.pclValeur()->nGetLongueur(&n);
  EXPECT_EQ(n, 3u);
  const WCHAR* psz = nullptr;
  cl.pclValeur()->nGetPtrTexteW(&psz);
  // Compared by count because the terminator is one of the three characters.
  EXPECT_EQ(std::u16string(psz, 3), std::u16string(u"ab\0", 3));

  // the NUL-terminated setters of host-string types store a copy of the text
  std::u16string sSource = u"copie";
  cl.pclValeur()->nSetDepuisSzUnicode(sSource.c_str());
  sSource[0] = u'X';
  EXPECT_EQ(sTexteW(cl), u"copie");
  CAny clA;
  clA.SetType(TYPE_DSTRA);
  char szSource[] = "octets";
  clA.pclValeur()->nSetDepuisSzAnsi(szSource);
  szSource[0] = 'X';
  const char* pszA = nullptr;
  clA.pclValeur()->nGetPtrTexteA(&pszA);
  EXPECT_STREQ(pszA, "octets");
  // The wide text is converted to the 8-bit type, with the euro sign as byte 0x80.
  clA.pclValeur()->nSetDepuisSzUnicode(u"\u20ACuro");
  clA.pclValeur()->nGetPtrTexteA(&pszA);
  EXPECT_STREQ(pszA, "\x80uro");

  CAny clBool;
  clBool.SetType(TYPE_BOOL);
  // Two bytes for a value stored on four: the rest must end up clear for it to read as 1.
  const uint8_t ab[2] = {1, 0};
  clBool.pclValeur()->nSetDonnees(ab, 2);
  EXPECT_EQ(tLit<int32_t>(clBool), 1);

  CAny clBin, clDstra;
  clBin.SetType(TYPE_BIN);
  clDstra.SetType(TYPE_DSTRA);
  // A non-null start shows that the call writes null for an empty binary value. An empty 8-bit
  // text gives the address of a common empty string instead.
  void* p = &clBin;
  clBin.pclValeur()->nGetAdresseDonnees(&p);
  EXPECT_EQ(p, nullptr);
  clDstra.pclValeur()->nGetAdresseDonnees(&p);
  EXPECT_EQ(p, ANY_pszVideA);

  CAny clPstr;
  clPstr.SetPtrTexteW(u"tas");
  CAny clPstrCopie(clPstr);
  // A null pointer is stored as an empty text, and the copy keeps its own characters.
  clPstr.SetPtrTexteW(nullptr);
  EXPECT_EQ(sTexteW(clPstrCopie), u"tas");
  EXPECT_EQ(sTexteW(clPstr), u"");
  // Takes three of the six characters and terminates them.
  clPstrCopie.pclValeur()->nSetDonneesOptions(u"abcdef", 3, 1);
  EXPECT_EQ(sTexteW(clPstrCopie), u"abc");

  CAny clCar;
  clCar.SetType(TYPE_CARW);
  // The type holds one character, so the first byte is converted and the x is dropped.
  clCar.pclValeur()->nSetDepuisSzAnsi("\x80x");
  EXPECT_EQ(sTexteW(clCar), u"\u20AC");
}

TEST_F(AnyTest, ConvertingToTheSameTypeNeedsNoHost) {
  CAny cl = clValeur<int32_t>(TYPE_I4, 9);
  // Host values are not bound in this test, unlike those that convert, and a conversion to the
  // current type must succeed without them.
  EXPECT_EQ(cl.nConvertit(TYPE_I4, 0, 0), 0);
  EXPECT_EQ(tLit<int32_t>(cl), 9);
}

TEST_F(AnyTest, DelimitedTexts) {
  CAny cl;
  // An opening mark without a closing one is refused, and the value stays without a type.
  EXPECT_EQ(TXT_bLitTexteDelimite(u"x\x1BKabc", &cl), 0);
  EXPECT_EQ(cl.wGetType(), 0);
  // Text outside the two marks is ignored. Inside, \n becomes a line feed, a doubled backslash
  // becomes one and \0 a zero character, while the unknown \q stays as written.
  ASSERT_EQ(TXT_bLitTexteDelimite(u"pre\x1BKa\\nb\\q\\\\\\0\x1BKpost", &cl), 1);
  EXPECT_EQ(cl.wGetType(), TYPE_DSTRW);
  uint32_t n = 0;
  cl.pclValeur()->nGetLongueur(&n);
  const WCHAR* psz = nullptr;
  cl.pclValeur()->nGetPtrTexteW(&psz);
  // Seven characters with the zero one at the end, hence the comparison by count.
  EXPECT_EQ(std::u16string(psz, n), std::u16string(u"a\nb\\q\\\0", 7));

  CTString sSortie(u"inchangé");
  // Without marks the call returns 0 and the output keeps its previous text.
  EXPECT_EQ(TXT_bExtraitTexteDelimite(u"rien", &sSortie), 0);
  EXPECT_EQ(std::u16string(sSortie.pszGetTexte()), u"inchangé");
  EXPECT_EQ(TXT_bExtraitTexteDelimite(u"\x1BKval\x1BK", &sSortie), 1);
  EXPECT_EQ(std::u16string(sSortie.pszGetTexte()), u"val");
}

}  // namespace
