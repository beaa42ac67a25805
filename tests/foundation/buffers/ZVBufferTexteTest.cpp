/*
 * Checks CZVBuffer down to exact bytes: how it writes texts, byte blocks and font descriptions,
 * and how it reads them back. A round trip writes, returns to the start with Seek(0, 0), then
 * reads in the order of writing. Expected and damaged records are assembled by hand with Marque,
 * so writer and reader are not only compared with each other. Many cases also check the cursor: a
 * successful read must end exactly behind its item, and a refused one must leave the cursor in
 * place so that another format can be tried there.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/containers/CSimpleBuffer.h"
#include "foundation/strings/CTString.h"
#include "foundation/strings/CXYString.h"
#include "platform/win/WinGdi.h"
#include "tests/support/HostFixture.h"

namespace {
using Octets = std::vector<uint8_t>;

Octets Contenu(const CZVBuffer& cl) { return Octets(cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille()); }

// Rewinds after writing, so that reads and the nGetCurseur checks count from the first loaded
// byte.
void Charge(CZVBuffer& cl, const Octets& o) {
  cl.Ecrit(o.data(), static_cast<uint32_t>(o.size()));
  cl.Seek(0, 0);
}

std::u16string Texte(const CTString& s) { return s.pszGetTexte(); }

const Octets DEBUT = {0xFF, 0xCE, 0x88, 0xF1};
const Octets FIN = {0xFE, 0xED, 0x98, 0xE1};

// Builds a marked record: start mark, 32-bit length with the low byte first, UTF-8 text, NUL, end
// mark. The length counts the whole record, so the fixed parts add 4 + 4 + 1 + 4 = 13 and "A"
// gives 14, or 0E 00 00 00. A nonzero nLongueur replaces the computed length without changing the
// rest, which is how the damaged records are made.
Octets Marque(const std::string& sUtf8, uint32_t nLongueur = 0) {
  Octets o = DEBUT;
  const uint32_t n = nLongueur ? nLongueur : static_cast<uint32_t>(sUtf8.size() + 13);
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(n >> 8 * i));
  o.insert(o.end(), sUtf8.begin(), sUtf8.end());
  o.push_back(0);
  o.insert(o.end(), FIN.begin(), FIN.end());
  return o;
}
}  // namespace

TEST(ZVBufferTexte, MarkedRecordsAndTheEmptyTextByte) {
  CZVBuffer cl;
  // An empty text has two stored forms: EcritChaine reduces it to a single zero byte, while
  // TEXTE_MARQUE further down writes the full 13-byte record around no text.
  cl.EcritChaine(CTString(u""));
  EXPECT_EQ(Contenu(cl), (Octets{0x00}));
  CZVBuffer a;
  a.EcritChaine(CTString(u"A"));
  EXPECT_EQ(Contenu(a), (Octets{0xFF, 0xCE, 0x88, 0xF1, 0x0E, 0x00, 0x00, 0x00, 0x41, 0x00, 0xFE, 0xED, 0x98, 0xE1}));
  CZVBuffer vide3;
  vide3.EcritTexteFormat(u"", CZVBuffer::TEXTE_MARQUE, 1252);
  EXPECT_EQ(Contenu(vide3), (Octets{0xFF, 0xCE, 0x88, 0xF1, 0x0D, 0x00, 0x00, 0x00, 0x00, 0xFE, 0xED, 0x98, 0xE1}));
  CZVBuffer w;
  // A null pointer is written like an empty text, as one zero byte; the record of the next text
  // follows directly. The two UTF-8 bytes of é make that record's length 15.
  w.EcritChaineW(nullptr);
  w.EcritChaineW(u"é");
  EXPECT_EQ(Contenu(w), []() {
    Octets o = {0};
    const Octets m = Marque("\xC3\xA9");
    o.insert(o.end(), m.begin(), m.end());
    return o;
  }());
  CZVBuffer rien;
  // The lenient format exists for reading only, and 9 is no format at all; both writes must add
  // nothing to the buffer.
  rien.EcritTexteFormat(u"x", CZVBuffer::TEXTE_LECTURE_SOUPLE, 1252);
  rien.EcritTexteFormat(u"x", 9, 1252);
  EXPECT_EQ(rien.nGetTaille(), 0u);
}

TEST(ZVBufferTexte, EachFormatReadsBackWhatItWrote) {
  // The 3000 Cyrillic letters take 6000 bytes in UTF-8, so byte count and unit count differ widely
  // and a mix-up of the two would show.
  const std::u16string aTextes[] = {u"", u"A", u"Été à 5 €", std::u16string(3000, u'ж')};
  struct Cas { int nFormat; UINT nCodePage; };
  const Cas aCas[] = {{1, 1252}, {2, 1252}, {2, 65001}, {3, 1252}, {4, 1252}};
  for (const auto& c : aCas) {
    for (const auto& s : aTextes) {
      // Code page 1252 has no ж, so this pair could not give the text back; é, à and € do exist
      // there and stay in the test.
      if (c.nFormat == 2 && c.nCodePage == 1252 && s.find(u'ж') != std::u16string::npos) continue;
      CZVBuffer cl;
      cl.EcritTexteFormat(s.c_str(), c.nFormat, c.nCodePage);
      cl.EcritU32(0x12345678);  // what follows must be found where it was written
      cl.Seek(0, 0);
      // Starts with a text in it, so that reading the empty string has to clear the target and not
      // just leave it alone.
      CTString lu(u"old");
      ASSERT_TRUE(cl.LitChaineCp(lu, c.nFormat, c.nCodePage)) << c.nFormat << " " << s.size();
      EXPECT_EQ(Texte(lu), s) << c.nFormat;
      uint32_t n = 0;
      EXPECT_TRUE(cl.LitU32(&n));
      EXPECT_EQ(n, 0x12345678u) << c.nFormat << " " << s.size();
    }
  }
}

TEST(ZVBufferTexte, Format0FallsBackToAPlainTextInTheCodePage) {
  CZVBuffer cl;
  // Two plain texts back to back: the first read takes A, B and the NUL, which puts the cursor at
  // 3, where the second begins.
  Charge(cl, {0x41, 0x42, 0x00, 0xE9, 0x00});
  CTString s;
  ASSERT_TRUE(cl.LitChaine(s));
  EXPECT_EQ(Texte(s), u"AB");
  EXPECT_EQ(cl.nGetCurseur(), 3u);
  ASSERT_TRUE(cl.LitChaine(s));
  EXPECT_EQ(Texte(s), u"é");  // byte E9 in code page 1252

  CZVBuffer m;
  Octets o = Marque("texte");
  // One byte beyond the record shows that the read stops at the record's own end: 5 letters + 13 =
  // 18, not 19.
  o.push_back(0x33);
  Charge(m, o);
  ASSERT_TRUE(m.LitChaine(s));
  EXPECT_EQ(Texte(s), u"texte");
  EXPECT_EQ(m.nGetCurseur(), 18u);
}

TEST(ZVBufferTexte, RecordsThatDoNotCheckOutAreNotRecognised) {
  struct Cas { const char* nom; Octets o; };
  // The explicit size 4 keeps the inner NUL in the std::string; without it the string would end at
  // "ab" and the record would be valid.
  Octets nulDedans = Marque(std::string("ab\0c", 4));  // length counts 4 bytes, the text stops at 2
  Octets finFausse = Marque("abc");
  finFausse.back() ^= 1;
  // The record really has 16 bytes. A length of 40 reaches past the data, and 12 is less than the
  // 13 that even an empty text needs.
  Octets tropLong = Marque("abc", 40);
  Octets tropCourt = Marque("abc", 12);
  const Cas aCas[] = {{"NUL inside", nulDedans}, {"bad end mark", finFausse},
                      {"length past the data", tropLong}, {"length below the minimum", tropCourt}};
  for (const auto& c : aCas) {
    CZVBuffer cl;
    Charge(cl, c.o);
    CTString s(u"inchange");
    EXPECT_FALSE(cl.bReconnaitChaineUTF8(CZVBuffer::TEXTE_MARQUE_OU_VIDE)) << c.nom;
    EXPECT_FALSE(cl.LitChaineCp(s, CZVBuffer::TEXTE_MARQUE_OU_VIDE, 1252)) << c.nom;
    EXPECT_FALSE(cl.LitChaineCp(s, CZVBuffer::TEXTE_MARQUE, 1252)) << c.nom;
    EXPECT_EQ(Texte(s), u"inchange") << c.nom;
    EXPECT_EQ(cl.nGetCurseur(), 0u) << c.nom;
    // format 0 reads the bytes up to the first NUL, inside the length word, as a plain text
    EXPECT_TRUE(cl.LitChaineCp(s, CZVBuffer::TEXTE_LECTURE_SOUPLE, 1252)) << c.nom;
    // The four mark bytes and the low length byte are nonzero and become one unit each in code
    // page 1252, giving 5. The second length byte is the NUL, so the cursor ends at 6.
    EXPECT_EQ(s.nLongueur(), 5) << c.nom;
    EXPECT_EQ(cl.nGetCurseur(), 6u) << c.nom;
  }
}

TEST(ZVBufferTexte, FormatsRefuseWhatTheyDoNotAccept) {
  CTString s(u"inchange");
  CZVBuffer plain;
  Charge(plain, {'h', 'i', 0});
  // The same plain bytes would be readable under format 0; the strict formats must refuse them for
  // want of a start mark, and 7 is refused as an unknown format.
  EXPECT_FALSE(plain.LitChaineCp(s, CZVBuffer::TEXTE_MARQUE_OU_VIDE, 1252));
  EXPECT_FALSE(plain.LitChaineCp(s, CZVBuffer::TEXTE_MARQUE, 1252));
  EXPECT_FALSE(plain.LitChaineCp(s, 7, 1252));
  EXPECT_FALSE(plain.bPasseChaine(CZVBuffer::TEXTE_MARQUE));
  EXPECT_EQ(plain.nGetCurseur(), 0u);
  CZVBuffer vide;
  Charge(vide, {0});
  EXPECT_FALSE(vide.LitChaineCp(s, CZVBuffer::TEXTE_MARQUE, 1252));  // format 3 takes no empty-text byte
  EXPECT_TRUE(vide.LitChaineCp(s, CZVBuffer::TEXTE_MARQUE_OU_VIDE, 1252));
  EXPECT_TRUE(s.bEstVide());
  EXPECT_EQ(vide.nGetCurseur(), 1u);
  // a plain text without its NUL inside the data is not read past the end
  CZVBuffer coupe;
  Charge(coupe, {'a', 'b', 'c'});
  EXPECT_FALSE(coupe.LitChaineCp(s, CZVBuffer::TEXTE_CODE_PAGE, 1252));
  EXPECT_FALSE(coupe.LitChaineCp(s, CZVBuffer::TEXTE_LECTURE_SOUPLE, 1252));
  EXPECT_FALSE(coupe.LitChaineCp(s, CZVBuffer::TEXTE_UTF8, 1252));
  // A size query answers -1 when there is no complete text, which keeps failure apart from an
  // empty text.
  EXPECT_EQ(coupe.nLitTexteW(nullptr, -1, CZVBuffer::TEXTE_UTF8, 1252), -1);
  CZVBuffer fin;
  EXPECT_FALSE(fin.LitChaineCp(s, CZVBuffer::TEXTE_LECTURE_SOUPLE, 1252));
}

TEST(ZVBufferTexte, ReadingIntoACallerBuffer) {
  CZVBuffer cl;
  cl.EcritTexteFormat(u"Bonjour", CZVBuffer::TEXTE_MARQUE, 1252);
  cl.Ecrit("suite", 6);
  cl.Seek(0, 0);
  // With a null target the call only measures: 7 letters plus the NUL make 8, and the cursor stays
  // so that the real read can follow.
  EXPECT_EQ(cl.nLitTexteW(nullptr, -1, CZVBuffer::TEXTE_MARQUE, 1252), 8);
  EXPECT_EQ(cl.nGetCurseur(), 0u);
  WCHAR ab[5];
  std::fill(std::begin(ab), std::end(ab), u'#');
  // A target that is too small shortens the copy, not the read: the cursor still moves by the full
  // record, 7 + 13 = 20, so the next item is found.
  EXPECT_EQ(cl.nLitTexteW(ab, 5, CZVBuffer::TEXTE_MARQUE, 1252), 5);
  EXPECT_EQ(std::u16string(ab), u"Bonj");  // cut, the last unit NUL
  EXPECT_EQ(cl.nGetCurseur(), 20u);         // past the whole record
  WCHAR grand[16];
  std::fill(std::begin(grand), std::end(grand), u'#');
  EXPECT_EQ(cl.nLitTexteCp(grand, 16, 1252), 6);
  EXPECT_EQ(std::u16string(grand), u"suite");
  // The array was filled with '#', so a zero in the last unit, far behind the 6 returned, shows
  // that the rest of the target is cleared too.
  EXPECT_EQ(grand[15], 0);
  EXPECT_EQ(cl.nLitTexteW(grand, 16, CZVBuffer::TEXTE_MARQUE, 1252), -1);
  cl.Seek(0, 0);
  // Skipping needs the right format for each item, just as reading does: 20 bytes of record, then
  // 6 of plain text, leave nothing.
  EXPECT_TRUE(cl.bPasseChaine(CZVBuffer::TEXTE_MARQUE));
  EXPECT_TRUE(cl.bPasseChaine(CZVBuffer::TEXTE_CODE_PAGE));
  EXPECT_EQ(cl.nGetRestant(), 0u);
}

class ZVBufferHote : public ::testing::Test {
 protected:
  // Runs before each test of this fixture, whose body builds CXYStringW objects; the CTString
  // cases do without it.
  void SetUp() override { kltest::InstalleServicesHote(); }
};

TEST_F(ZVBufferHote, TextsIntoHostStrings) {
  CZVBuffer cl;
  cl.EcritChaineW(u"hôte");
  cl.EcritChaineW(u"");
  cl.Seek(0, 0);
  CXYStringW s;
  ASSERT_TRUE(cl.LitChaineXY(s));
  EXPECT_EQ(std::u16string(s.pGetBuffer(), s.nLongueur()), u"hôte");
  ASSERT_TRUE(cl.LitChaineXYCp(s, CZVBuffer::TEXTE_MARQUE_OU_VIDE, 1252));
  EXPECT_TRUE(s.bEstVide());
  EXPECT_FALSE(cl.LitChaineXYCp(s, CZVBuffer::TEXTE_MARQUE, 1252));
}

TEST(ZVBufferTexte, ByteBlocks) {
  const uint8_t ab[] = {1, 2, 3, 0, 5};
  CSimpleBuffer bloc(ab, 5), vide;
  CZVBuffer cl;
  // A block is a 32-bit count, low byte first, then the raw bytes. Zero bytes inside are ordinary
  // data, and an empty block is just a count of 0.
  cl.EcritBuffer(bloc);
  cl.EcritBuffer(vide);
  EXPECT_EQ(Contenu(cl), (Octets{5, 0, 0, 0, 1, 2, 3, 0, 5, 0, 0, 0, 0}));
  cl.Seek(0, 0);
  CSimpleBuffer lu;
  ASSERT_TRUE(cl.LitBuffer(lu));
  ASSERT_EQ(lu.nGetTaille(), 5u);
  EXPECT_EQ(std::memcmp(lu.pGetDonnees(), ab, 5), 0);
  // The target still holds five bytes from the read before, so an empty block must replace the
  // content and not append to it.
  ASSERT_TRUE(cl.LitBuffer(lu));
  EXPECT_EQ(lu.nGetTaille(), 0u);
  // a count the data does not hold is refused before anything is allocated
  CZVBuffer faux;
  // The count reads as 0x7FFFFFF0 while only two bytes follow.
  Charge(faux, {0xF0, 0xFF, 0xFF, 0x7F, 1, 2});
  EXPECT_FALSE(faux.LitBuffer(lu));
  EXPECT_EQ(faux.nGetCurseur(), 0u);
  CZVBuffer copie(bloc);
  EXPECT_EQ(Contenu(copie), Octets(ab, ab + 5));
  EXPECT_EQ(copie.nGetCurseur(), 0u);
}

TEST(ZVBufferTexte, FontDescriptions) {
  LOGFONTW lf{};
  lf.lfHeight = -16;
  lf.lfWeight = 700;
  lf.lfItalic = 1;
  lf.lfCharSet = 0;
  lf.lfPitchAndFamily = 34;
  const std::u16string sNom = u"Times New Roman";
  // Copies no terminator; the name ends properly because lf{} has zeroed the array.
  std::copy(sNom.begin(), sNom.end(), lf.lfFaceName);
  CZVBuffer cl;
  ASSERT_TRUE(CZVBuffer::bEcritLogFont(cl, &lf));
  // The fields before the face are five 32-bit values and eight single bytes, 28 in all. The face
  // adds 13 + 15, so the total is 56.
  ASSERT_EQ(cl.nGetTaille(), 28u + 13 + sNom.size());
  EXPECT_EQ(Octets(cl.pGetDonnees(), cl.pGetDonnees() + 8), (Octets{0xF0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
  EXPECT_EQ(cl.pGetDonnees()[28], 0xFF);  // the face follows as a marked record
  cl.Seek(0, 0);
  LOGFONTW lu;
  // A filler that differs from lf makes each field the reader forgets show up in the comparison.
  std::memset(&lu, 0x77, sizeof lu);
  ASSERT_TRUE(CZVBuffer::bLitLogFont(cl, &lu));
  EXPECT_EQ(std::memcmp(&lu, &lf, 28), 0);
  EXPECT_EQ(std::u16string(lu.lfFaceName), sNom);

  // the older form: 32 raw bytes of the face in code page 1252
  const char szNom[32] = "Caf\xE9";
  // Has the same 28 leading bytes as the newer form. Byte 28 is 'C' here and not the 0xFF of a
  // start mark, and the fixed-size name brings the cursor to 60.
  Octets ancien(28 + 32);
  std::memcpy(ancien.data(), cl.pGetDonnees(), 28);
  std::memcpy(ancien.data() + 28, szNom, 32);
  CZVBuffer vieux;
  Charge(vieux, ancien);
  ASSERT_TRUE(CZVBuffer::bLitLogFont(vieux, &lu));
  EXPECT_EQ(std::u16string(lu.lfFaceName), u"Café");
  EXPECT_EQ(vieux.nGetCurseur(), 60u);

  // a face of 32 units without a terminator: no read past the name, and it comes back terminated
  std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), u'x');
  CZVBuffer plein;
  CZVBuffer::bEcritLogFont(plein, &lf);
  plein.Seek(0, 0);
  ASSERT_TRUE(CZVBuffer::bLitLogFont(plein, &lu));
  EXPECT_EQ(std::u16string(lu.lfFaceName), std::u16string(31, u'x'));

  CZVBuffer court;
  // Shorter than the 28 fixed bytes, so the read must report failure.
  Charge(court, Octets(20, 0));
  EXPECT_FALSE(CZVBuffer::bLitLogFont(court, &lu));
}
