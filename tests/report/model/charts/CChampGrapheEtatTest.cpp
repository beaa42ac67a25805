// The chart field: its parameter section read at every version with its fix-ups and written
// back, the field's part of the definition through the report loader, the old chart
// description of item 24, its title property and axis bounds, and its chart style record.
#include "report/model/fields/CChampGrapheEtat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/files/FICHIER.h"
#include "foundation/host/HostServices.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IInterfaceObjetBase.h"
#include "platform/vm/api/ValeursVM.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/charts/CMoteurGraphe.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/charts/CSupportDessinGraphePRN.h"
#include "report/model/charts/STDescriptionGrapheEtat.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/IImpressionEtat.h"
#include "tests/support/CImpressionEnregistree.h"
#include "tests/report/model/EtatEssai.h"
#include "tests/support/HostFixture.h"
#include "tests/support/SerieEssai.h"
#include "tests/support/CImpressionEtatNeutre.h"
#include "tests/support/ContexteExecutionEssai.h"
#include "tests/support/DossierEssai.h"
#include "tests/support/TexteUtf16.h"
#include "tests/support/PrincipalInstalle.h"

namespace {

// Takes the bytes from the start of the buffer over its whole size, whatever the read position, so
// a buffer already read to its end can still be compared with one just written.
std::vector<uint8_t> Octets(CZVBuffer& cl) { return {cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille()}; }

// Fills the record with one byte value, then writes its own size over the first four bytes, as
// stored records have it. Record(100, 0x22) gives word 0 = 100 and 0x22222222 in each word from 4
// to 96. The size must be at least 4, or the copy runs past the vector.
std::vector<uint8_t> Record(uint32_t nTaille, uint8_t nRemplissage) {
  std::vector<uint8_t> v(nTaille, nRemplissage);
  std::memcpy(v.data(), &nTaille, 4);
  return v;
}

// Writes a section followed by a marker word, rewinds and reads it into a field that has no
// report. The marker shows where the reader stopped: a reader that consumes too little or too much
// of the section leaves nSuite with something other than 0xC0FFEE.
struct Lu {
  CChampGrapheEtat champ{nullptr, nullptr};
  CZVBuffer cl;
  bool bLu = false;
  explicit Lu(const def::SectionGraphe& s) {
    def::EcritSectionGraphe(cl, s);
    cl.EcritU32(0xC0FFEE);  // what follows the section
    cl.Seek(0, 0);
    bLu = champ.bLitParametresGraphe(cl);
  }
  // Consumes the marker, so it gives it once per object. The result starts at 0, so a read that
  // fills nothing cannot pass for the marker.
  uint32_t nSuite() {
    uint32_t n = 0;
    cl.LitU32(&n);
    return n;
  }
};

// Pins the values a field has before any read. They matter beyond new fields, because a stored
// record shorter than its place leaves the defaults standing past its last byte. nMot and dReel
// take byte offsets, hence the 4 * n for word n.
TEST(ParametresGraphe, NewFieldHoldsTheDefaultRecords) {
  CChampGrapheEtat c(nullptr, nullptr);
  EXPECT_EQ(c.m_r176.nMot(0), 176);
  EXPECT_EQ(c.m_r176.nMot(4), 1);
  EXPECT_EQ(c.m_r176.nMot(16), 1);
  EXPECT_EQ(c.m_r176.nMot(4 * 40), 1);
  EXPECT_EQ(c.m_r376.nMot(0), 376);
  EXPECT_EQ(c.m_r376.nMot(4), 2);
  EXPECT_EQ(c.m_r376.nMot(4 * 19), 0xFFF0F0);
  EXPECT_EQ(c.m_r376.ab[112], 0xFF);
  EXPECT_EQ(c.m_r376.dReel(288), 335.0);
  EXPECT_EQ(c.m_r376.nMot(4 * 80), -3);
  // nMot gives a signed word, and this value has its top bit set, so it is compared as unsigned.
  EXPECT_EQ(static_cast<uint32_t>(c.m_r376.nMot(4 * 85)), 0xFBADC0DEu);
  EXPECT_EQ(c.m_r376.nMot(4 * 92), 6);
  EXPECT_EQ(c.m_r72.nMot(0), 72);
  EXPECT_EQ(c.m_r72.dReel(16), -0.349);
  EXPECT_EQ(c.m_r72.ab[36], 0x46);
  float f = 0;
  // The record is a plain byte array, so the float at byte 40 is copied out instead of being read
  // through a cast pointer.
  std::memcpy(&f, c.m_r72.ab.data() + 40, 4);
  EXPECT_EQ(f, 1.28f);
  EXPECT_EQ(c.m_r72.nMot(4 * 16), 0xD0D0D0);
  EXPECT_EQ(c.m_nTypeGrapheSauve, 2);
  EXPECT_EQ(c.nGetVersionGraphe(), 4335);
}

// The same filled section is stored at each version, and the expectations say which parts that
// version yields. Parts a version does not know must stay at 0 in the field, and the marker must
// still follow, even at 1099, the highest version accepted.
TEST(ParametresGraphe, EachVersionReadsItsFieldsAndMovesToTheSectionEnd) {
  struct Cas {
    uint32_t nVersion;
    // Holds for C in the checks below. A is tested apart because it comes earlier: at 1017 A is
    // read as 7 while C is still 0, and at 1019 both are 7.
    uint32_t nReserve;      // A, B and C as read
    uint32_t nD;            // D as read
    uint32_t nOption0;      // from 1002
    size_t nExtra;          // from 1003
    const char16_t* sMasque;  // text 16
  };
  // Rows sit on both sides of a change. D is 0 at 1003 and 9 at 1007, the first option is 0 at
  // 1001 and 5 at 1002, and the stored mask "mine" gives way to "CCC" up to 1021 and survives from
  // 1022.
  const Cas tabCas[] = {
      {1001, 0, 0, 0, 0, u"CCC"}, {1002, 0, 0, 5, 0, u"CCC"}, {1003, 0, 0, 5, 3, u"CCC"}, {1007, 0, 9, 5, 3, u"CCC"},
      {1017, 0, 9, 5, 3, u"CCC"}, {1019, 7, 9, 5, 3, u"CCC"}, {1021, 7, 9, 5, 3, u"CCC"}, {1022, 7, 9, 5, 3, u"mine"},
      {1099, 7, 9, 5, 3, u"mine"}};
  for (const Cas& c : tabCas) {
    def::SectionGraphe s;
    s.version = c.nVersion;
    s.textes.assign(23, u"t");
    s.textes[0] = u"Titre";
    s.textes[16] = u"mine";
    s.r176 = Record(176, 0);
    s.r376 = Record(376, 0);
    s.r72 = Record(72, 0);
    s.options = {5, 6, 7, 8};
    s.extra = {1, 2, 3};
    s.reserveD = 9;
    s.reserveA = s.reserveB = s.reserveC = 7;
    Lu l(s);
    ASSERT_TRUE(l.bLu) << c.nVersion;
    EXPECT_EQ(l.nSuite(), 0xC0FFEEu) << c.nVersion;
    EXPECT_TRUE(l.champ.bParametresCharges());
    EXPECT_EQ(std::u16string(l.champ.sGetTexte(0).pszGetTexte()), u"Titre");
    EXPECT_EQ(std::u16string(l.champ.sGetTexte(16).pszGetTexte()), c.sMasque) << c.nVersion;
    EXPECT_EQ(l.champ.m_nReserveA, c.nVersion >= 1017 ? 7u : 0u) << c.nVersion;
    EXPECT_EQ(l.champ.m_nReserveC, c.nReserve) << c.nVersion;
    EXPECT_EQ(l.champ.m_nReserveD, c.nD) << c.nVersion;
    EXPECT_EQ(l.champ.m_anOptions[0], c.nOption0) << c.nVersion;
    EXPECT_EQ(l.champ.m_r376.nMot(0), 376);
    // The record is stored full of zeros, so a 1 here can come only from the fix-up for versions
    // below 1022.
    EXPECT_EQ(l.champ.m_r376.nMot(364), c.nVersion < 1022 ? 1 : 0) << c.nVersion;
  }
}

// The stored size of a record need not be the field's. Bytes that exist are copied up to the
// field's own size, the surplus is skipped, and a short record leaves the remaining defaults for
// the fix-ups to adjust. Texts past the 23rd are read and not kept.
TEST(ParametresGraphe, StoredRecordsOfOtherSizesAndTheirFixUps) {
  def::SectionGraphe s;
  s.version = 1022;
  s.textes.assign(25, u"x");
  s.textes[24] = u"dropped";
  s.r176 = Record(176, 0x11);
  s.r376 = Record(100, 0x22);  // short: the rest keeps its defaults
  s.r72 = Record(80, 0x33);    // long: 8 bytes skipped
  s.series = {{9, 9, 9}, {}};
  Lu l(s);
  ASSERT_TRUE(l.bLu);
  EXPECT_EQ(l.nSuite(), 0xC0FFEEu);
  // The stored size word was 100. The field puts back its own 376, since the record in memory has
  // its full length whatever was read.
  EXPECT_EQ(l.champ.m_r376.nMot(0), 376);
  // The last word the 100 stored bytes cover, 96 to 99. The offsets checked after it lie beyond
  // them, so they show either a default or a fix-up.
  EXPECT_EQ(static_cast<uint32_t>(l.champ.m_r376.nMot(96)), 0x22222222u);
  EXPECT_EQ(l.champ.m_r376.nMot(104), 0);  // N < 113 with a type not 11-22
  EXPECT_EQ(l.champ.m_r376.nMot(4 * 46), -1);  // a default the fix-ups leave
  EXPECT_EQ(l.champ.m_r376.nMot(212), 0);
  EXPECT_EQ(l.champ.m_r376.nMot(4 * 60), 100);  // default beyond the stored bytes
  EXPECT_EQ(l.champ.m_r72.nMot(0), 72);
  // The last byte kept of the 80 stored. The marker read earlier shows that the other 8 were
  // passed over and not taken for the next part.
  EXPECT_EQ(l.champ.m_r72.ab[71], 0x33);
  // Without an engine the series stay as raw data waiting to be made. The empty one counts too, so
  // the series keep their positions.
  EXPECT_EQ(l.champ.nGetNbDonneesEnAttente(), 2);
  EXPECT_EQ(std::u16string(l.champ.sGetTexte(22).pszGetTexte()), u"x");
}

// The records are filled with 0x55, so a word that still reads 0x55555555 was left alone and
// another value was set by a fix-up. Word 108 of R176, for instance, becomes 1 at version 1012 and
// keeps its filling at 1014.
TEST(ParametresGraphe, OldVersionFixUpsTouchTheirWords) {
  struct Cas {
    uint32_t nVersion;
    uint32_t nOctet176;  // a word of R176 the fix-ups set
    int32_t n176;
    uint32_t nOctet376;
    int32_t n376;
  };
  // The last row shows that the current version is not exempt: word 348 of R376 is cleared at 1022
  // as well, while word 148 of R176 is left as stored.
  const Cas tabCas[] = {{1003, 4, 0, 108, 0},   {1005, 4, 0x55555555, 232, 0}, {1007, 148, 1, 244, 1},
                        {1010, 152, 4, 264, 1}, {1012, 108, 1, 276, 0},       {1014, 108, 0x55555555, 312, 1},
                        {1015, 148, 0x55555555, 316, 0}, {1020, 148, 0x55555555, 344, 0},
                        {1021, 148, 0x55555555, 368, 6}, {1022, 148, 0x55555555, 348, 0}};
  for (const Cas& c : tabCas) {
    def::SectionGraphe s;
    s.version = c.nVersion;
    s.r176 = Record(176, 0x55);
    s.r376 = Record(376, 0x55);
    s.r72 = Record(72, 0x55);
    Lu l(s);
    ASSERT_TRUE(l.bLu) << c.nVersion;
    EXPECT_EQ(l.champ.m_r176.nMot(c.nOctet176), c.n176) << c.nVersion;
    EXPECT_EQ(l.champ.m_r376.nMot(c.nOctet376), c.n376) << c.nVersion;
    // The saved type is word 4 of the stored R376, taken as it is, with no check that it is a
    // known chart type.
    EXPECT_EQ(l.champ.m_nTypeGrapheSauve, 0x55555555);
  }
  // a short 376-byte record of a type 11-22 takes byte 112 from the 72-byte record
  def::SectionGraphe s;
  std::vector<uint8_t> r376 = Record(100, 0);
  // Sets the low byte of the type word at offset 4, the other three being 0, so the type is 12.
  // With only 100 bytes stored, byte 112 is not in the record and has to come from elsewhere.
  r376[4] = 12;
  s.r376 = r376;
  s.r72 = Record(72, 0x0F);
  Lu l(s);
  ASSERT_TRUE(l.bLu);
  // The 0x0F of the 72-byte record arrives as 0xF0, so the byte is transformed on the way and not
  // simply copied.
  EXPECT_EQ(l.champ.m_r376.ab[112], 0xF0);
}

TEST(ParametresGraphe, RefusesVersionsOutOfRangeAndCutSections) {
  // The two values just outside the accepted range of 1001 to 1099. Each side has its own error,
  // kept in the field, which has no running code to raise it into.
  for (uint32_t v : {1000u, 1100u}) {
    def::SectionGraphe s;
    s.version = v;
    Lu l(s);
    EXPECT_FALSE(l.bLu);
    EXPECT_EQ(l.champ.nGetErreurSection(), v == 1000 ? NSPRN::ERR_VERSION_GRAPHE_ANCIENNE : NSPRN::ERR_VERSION_GRAPHE_RECENTE);
    EXPECT_FALSE(l.champ.bParametresCharges());
  }
  CZVBuffer cl;
  cl.EcritU32(1022);
  // The length counts its own word and what follows it, so 16 would fit here. The announced 400
  // has to be refused before anything is read on the strength of it.
  cl.EcritU32(400);  // a length past the bytes
  cl.EcritU32(2);
  cl.EcritU32(4);
  cl.EcritU32(0);
  cl.Seek(0, 0);
  CChampGrapheEtat c(nullptr, nullptr);
  EXPECT_FALSE(c.bLitParametresGraphe(cl));
}

// A section without its records (present 0) still takes the fix-ups of its last words: the date
// masks below 1022 and word 248 below 1020; those of the records stay out.
TEST(ParametresGraphe, AnEmptySectionStillTakesTheFixUpsOfItsLastWords) {
  struct Cas {
    uint32_t nVersion;
    const char16_t* sTexte22;  // the year mask, or nothing
    int32_t n248;
  };
  // The rows bracket both limits. Word 248 goes from 1 at 1019 to 0 at 1020, and the year mask is
  // still put in at 1021 but no longer at 1022.
  for (const Cas& c : {Cas{1003, u"AAAA", 1}, Cas{1019, u"AAAA", 1}, Cas{1020, u"AAAA", 0}, Cas{1021, u"AAAA", 0},
                       Cas{1022, u"", 0}}) {
    def::SectionGraphe s;
    s.version = c.nVersion;
    s.present = 0;
    Lu l(s);
    ASSERT_TRUE(l.bLu) << c.nVersion;
    EXPECT_EQ(l.nSuite(), 0xC0FFEEu) << c.nVersion;
    const CTString& sTexte = l.champ.sGetTexte(22);
    // A text never set may give a null pointer, and building a string from null is undefined, so
    // it is turned into an empty one first.
    EXPECT_EQ(std::u16string(sTexte.pszGetTexte() != nullptr ? sTexte.pszGetTexte() : u""), c.sTexte22) << c.nVersion;
    EXPECT_EQ(l.champ.m_r376.nMot(248), c.n248) << c.nVersion;
    // The default 1 must stand. When records are present at 1003, their fix-ups set this word to
    // 0, so a 0 here would mean they ran on records that were never read.
    EXPECT_EQ(l.champ.m_r376.nMot(108), 1) << "a fix-up of the records: " << c.nVersion;
    EXPECT_EQ(l.champ.m_r176.nMot(148), 0) << c.nVersion;
    // The read succeeds, yet the field does not count its parameters as loaded: that needs the
    // records, not just a well-formed section.
    EXPECT_FALSE(l.champ.bParametresCharges());
  }
  // the same section word by word: version, length, 2, 4, present 0, then D, A, B and C
  {
    CZVBuffer cl;
    // The length 32 covers eight words: itself, then 2, 4, present, D, A, B and C. The version
    // word in front is outside it, which makes 36 bytes in all.
    for (uint32_t n : {1019u, 32u, 2u, 4u, 0u, 0u, 0u, 0u, 0u}) cl.EcritU32(n);
    cl.EcritU32(0xC0FFEE);
    cl.Seek(0, 0);
    CChampGrapheEtat c(nullptr, nullptr);
    ASSERT_TRUE(c.bLitParametresGraphe(cl));
    uint32_t nSuite = 0;
    cl.LitU32(&nSuite);
    EXPECT_EQ(nSuite, 0xC0FFEEu);
    EXPECT_EQ(std::u16string(c.sGetTexte(16).pszGetTexte()), u"CCC");
    EXPECT_EQ(c.m_r376.nMot(248), 1);
  }
  // word 208 set keeps word 248 as it is
  def::SectionGraphe s;
  s.version = 1019;
  s.present = 0;
  CChampGrapheEtat c(nullptr, nullptr);
  // Set before the read. With present 0 no record overwrites it, so the fix-up finds word 208 at 5
  // and leaves word 248 at 0, where version 1019 would otherwise give 1.
  c.m_r376.SetMot(208, 5);
  CZVBuffer cl;
  def::EcritSectionGraphe(cl, s);
  cl.Seek(0, 0);
  ASSERT_TRUE(c.bLitParametresGraphe(cl));
  EXPECT_EQ(c.m_r376.nMot(248), 0);
}

// A field with nothing loaded writes present 0 and no records. The words after it are D = 0, then
// A, B and C = 1, and the length 32 is the 36 bytes less the version word.
TEST(ParametresGraphe, WritesAnEmptyFieldInThirtySixBytes) {
  CChampGrapheEtat c(nullptr, nullptr);
  CZVBuffer cl;
  c.EcritParametresGraphe(cl);
  const std::vector<uint32_t> attendu = {1022, 32, 2, 4, 0, 0, 1, 1, 1};
  ASSERT_EQ(cl.nGetTaille(), 36u);
  std::vector<uint32_t> lu(9);
  std::memcpy(lu.data(), cl.pGetDonnees(), 36);
  EXPECT_EQ(lu, attendu);
}

// Each part gets its own content, so that two parts exchanged or dropped on the way change the
// bytes. The texts run from "texte A" to "texte W", the records have three different fillings, and
// one series is empty to check that its zero length is written too.
TEST(ParametresGraphe, Version1022WritesBackByteForByte) {
  def::SectionGraphe s;
  s.textes.assign(23, u"");
  for (int i = 0; i < 23; ++i) s.textes[i] = u"texte " + std::u16string(1, char16_t(u'A' + i));
  s.r176 = Record(176, 0x10);
  s.r376 = Record(376, 0x20);
  // Cleared in the source too, or the comparison would differ in these four bytes: the reader sets
  // word 348 to 0 even at version 1022.
  std::fill(s.r376.begin() + 348, s.r376.begin() + 352, 0);  // the reader clears that word
  s.r72 = Record(72, 0x30);
  s.series = {{1, 2, 3, 4}, {}, {5}};
  s.options = {1, 2, 3, 4};
  s.extra = {7, 7};
  s.reserveD = 3;
  // Unlike the 1 a new field writes for A, so the test shows that the word read is the one written
  // back.
  s.reserveA = 0;
  CZVBuffer clSource;
  def::EcritSectionGraphe(clSource, s);
  clSource.Seek(0, 0);
  CChampGrapheEtat c(nullptr, nullptr);
  ASSERT_TRUE(c.bLitParametresGraphe(clSource));
  CZVBuffer clEcrit;
  c.EcritParametresGraphe(clEcrit);
  EXPECT_EQ(Octets(clEcrit), Octets(clSource));
}

// --- the field in a report ----------------------------------------------------------------------------

class ChampGraphe : public kltest::ValeursHoteTest {
 protected:
  // A chart with a valid section and a style record that stores more than the field keeps, six
  // fonts and nine colours. Fonts 3 and 4 have different names, so the tests can tell which of
  // them ended up in a place.
  static def::Champ Graphe(const std::u16string& nom) {
    def::Champ c;
    c.element.nom = nom;
    c.element.type = eCHAMP_GRAPHE;
    c.element.rect = {0, 50, 0, 100};
    c.graphe.section.textes.assign(23, u"");
    c.graphe.section.textes[0] = u"Ventes";
    c.graphe.section.r376 = Record(376, 0);
    c.graphe.policesStyle = {u"Arial", u"Arial", u"Arial", u"Verdana", u"Courier New", u"Extra"};
    c.graphe.couleursStyle = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    return c;
  }
  // A report of one block, "Corps", holding the given fields. The version is that of the report,
  // which decides whether a chart has a style record, and is separate from the version of the
  // chart section inside it.
  static def::Etat Etat(std::vector<def::Champ> champs, uint16_t v = 86) {
    def::Etat e;
    e.version = v;
    e.nom = u"G";
    def::Bloc b;
    b.element.nom = u"Corps";
    b.element.rect = {0, 60, 0, 190};
    b.champs = std::move(champs);
    e.blocs.push_back(b);
    return e;
  }
  // The first field of the first block, or null if it is not a chart. The report owns it, so the
  // pointer is good only as long as the report is held.
  static CChampGrapheEtat* Champ(essai::EtatTenu& e) { return dynamic_cast<CChampGrapheEtat*>(e->pclGetBloc(0)->pclGetChamp(0)); }
};

// Compares the first writing with the writing of its reload, not with the source: the surplus font
// and colour are dropped at the first load, so only from then on must the bytes stay the same.
TEST_F(ChampGraphe, LoadsThroughTheReportAndWritesItselfBack) {
  for (uint16_t v : {70, 86}) {
    CXError clErreur(&gstModuleDef);
    essai::EtatTenu e = essai::Charge(Etat({Graphe(u"Graphe1")}, v), clErreur);
    ASSERT_NE(e.pcl, nullptr) << v;
    CChampGrapheEtat* c = Champ(e);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(e->tabGraphes.nGetNombre(), 1);
    EXPECT_EQ(std::u16string(c->sGetTexte(0).pszGetTexte()), u"Ventes");
    if (v > 70) {
      // six fonts and nine colours stored: the fixed five and eight are kept, the rest skipped
      EXPECT_EQ(std::u16string(c->clGetStyle().m_astPolices[4].m_lf.lfFaceName), u"Courier New");
      EXPECT_EQ(c->clGetStyle().m_anCouleurs[7], 8u);
    } else {
      // At report version 70 the fonts of the definition do not reach the field, and its style
      // stays undefined.
      EXPECT_FALSE(c->clGetStyle().bPoliceDefinie(0));
    }
    const std::vector<uint8_t> octets = essai::Ecrit(*e.pcl);
    essai::EtatTenu e2 = essai::Charge(octets, clErreur);
    ASSERT_NE(e2.pcl, nullptr) << v;
    EXPECT_EQ(std::u16string(Champ(e2)->sGetTexte(0).pszGetTexte()), u"Ventes");
    EXPECT_EQ(essai::Ecrit(*e2.pcl), octets) << v;
  }
}

// A chart field removed from its report leaves the report's chart list with it.
TEST_F(ChampGraphe, ARemovedChartLeavesTheReportsChartList) {
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(Etat({Graphe(u"Graphe1"), Graphe(u"Graphe2")}), clErreur);
  ASSERT_NE(e.pcl, nullptr);
  ASSERT_EQ(e->tabGraphes.nGetNombre(), 2);
  // Fetched before the removal, because the fields after the removed one may change index.
  // Comparing pointers then shows that the right chart left the list, not just that one did.
  CChampGrapheEtat* pclReste = dynamic_cast<CChampGrapheEtat*>(e->pclGetBloc(0)->pclGetChamp(1));
  e->SupprimeChamp(Champ(e));
  ASSERT_EQ(e->tabGraphes.nGetNombre(), 1);
  EXPECT_EQ(e->tabGraphes[0], pclReste);
}

// With style version 1, font 4 takes the value of font 3, so the stored "Courier New" becomes
// "Verdana" for type 2. Type 32 keeps its own font 4.
TEST_F(ChampGraphe, OldStyleRecordCopiesTheFourthFontUnlessTheKindKeepsIt) {
  for (int32_t nType : {2, 32}) {
    def::Champ g = Graphe(u"G");
    g.graphe.versionStyle = 1;
    std::vector<uint8_t> r376 = Record(376, 0);
    // The type word of R376, at offset 4, decides whether the font is kept, so the style cannot be
    // settled without the chart section.
    std::memcpy(r376.data() + 4, &nType, 4);
    g.graphe.section.r376 = r376;
    CXError clErreur(&gstModuleDef);
    essai::EtatTenu e = essai::Charge(Etat({g}), clErreur);
    ASSERT_NE(e.pcl, nullptr);
    EXPECT_EQ(std::u16string(Champ(e)->clGetStyle().m_astPolices[4].m_lf.lfFaceName), nType == 32 ? u"Courier New" : u"Verdana");
  }
}

// The description is written by its own class and placed in the definition as raw bytes, with
// grapheDecrit announcing it. It has to survive the load, a writing of the report and a second
// load.
TEST_F(ChampGraphe, OldDescriptionOfItem24IsKeptAndWrittenBack) {
  STDescriptionGrapheEtat st;
  st.m_nTypeGraphe = 3;
  st.Ajoute(st.pclNouvelleSerie());
  st.pclGetSerie(0)->SetAlim(0, u"TOTAL", 0);
  st.m_sTexteC.Set(u"Chiffre");
  CZVBuffer cl;
  st.Sauve(cl);
  def::Champ g = Graphe(u"Ancien");
  g.grapheDecrit = 1;
  g.descriptionGraphe.assign(cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille());
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(Etat({g}), clErreur);
  ASSERT_NE(e.pcl, nullptr);
  STDescriptionGrapheEtat* p = Champ(e)->pclGetDescription();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_nTypeGraphe, 3);
  EXPECT_EQ(std::u16string(p->pclGetSerie(0)->pclGetAlim(0)->sNom.pszGetTexte()), u"TOTAL");
  // with an old description the title property is refused
  CAny clValeur;
  CXError clErreurProp(&gstModuleDef);
  // The title lives among the parameters of the current kind of chart, and an old description
  // keeps its own texts, so the property answers nothing here.
  EXPECT_FALSE(Champ(e)->bGetProp85(&clValeur, &clErreurProp));
  const std::vector<uint8_t> octets = essai::Ecrit(*e.pcl);
  essai::EtatTenu e2 = essai::Charge(octets, clErreur);
  ASSERT_NE(e2.pcl, nullptr);
  ASSERT_NE(Champ(e2)->pclGetDescription(), nullptr);
  EXPECT_EQ(std::u16string(Champ(e2)->pclGetDescription()->m_sTexteC.pszGetTexte()), u"Chiffre");
  // a field of another kind reads the description and keeps none
  def::Champ r;
  // The bytes of the description must be consumed even by a label that has no use for them, or the
  // rest of the definition would be read out of place.
  r.element.nom = u"Rub";
  r.element.type = eCHAMP_LIBELLE;
  r.grapheDecrit = 1;
  r.descriptionGraphe = g.descriptionGraphe;
  essai::EtatTenu e3 = essai::Charge(Etat({r}), clErreur);
  ASSERT_NE(e3.pcl, nullptr);
  EXPECT_EQ(e3->pclGetBloc(0)->pclGetChamp(0)->pclGetDescriptionGraphe(FALSE), nullptr);
}

// A section of a version out of range raises its error into the error object of the code that
// runs, with the module's name; without running code the field keeps the error to itself.
TEST_F(ChampGraphe, AVersionOutOfRangeIsRaisedIntoTheRunningCodesErrors) {
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(Etat({Graphe(u"G")}), clErreur);
  ASSERT_NE(e.pcl, nullptr);
  kltest::CContexteExecutionEssai clContexte;
  kltest::CVMAvecContexte clVM(&clContexte);
  // Must be set before the read, since the field looks for the running code's error object through
  // its report at the moment it fails.
  e->pclVM = &clVM;
  for (uint32_t v : {1000u, 1100u}) {
    def::SectionGraphe s;
    s.version = v;
    CZVBuffer cl;
    def::EcritSectionGraphe(cl, s);
    cl.Seek(0, 0);
    // Cleared for each version, so the error left by 1000 cannot be taken for the one expected
    // from 1100.
    clContexte.clErreur.Reinitialise();
    EXPECT_FALSE(Champ(e)->bLitParametresGraphe(cl));
    EXPECT_EQ(clContexte.clErreur.nGetIdErreur(), v == 1000 ? NSPRN::ERR_VERSION_GRAPHE_ANCIENNE : NSPRN::ERR_VERSION_GRAPHE_RECENTE);
    EXPECT_NE(clContexte.clErreur.nGetNiveau(), 1u) << v;
    EXPECT_NE(std::u16string(clContexte.clErreur.pszGetMessage()).find(u"ZVPRN"), std::u16string::npos) << v;
  }
  // The VM is a local declared after the report and is destroyed before it. Unhooking it keeps the
  // report from holding a dead pointer while it is released.
  e->pclVM = nullptr;
}

// An old chart's picture files in the application's temporary folder: the one its element
// names and those numbered after its description, removed with the field unless the report
// keeps its geometry. The data folder is the test's own.
class ImagesAnciennes : public kltest::DossierEssaiTest {
 protected:
  ImagesAnciennes() : DossierEssaiTest("klprint-chart-files-") {}
  void SetUp() override {
    DossierEssaiTest::SetUp();
    std::string sErreur;
    ASSERT_TRUE(kltest::bLieValeursHote(&sErreur)) << sErreur;
    // The value is copied because the pointer from getenv may no longer be valid after setenv. The
    // separate flag tells a variable that was unset from one set to an empty text, so TearDown can
    // restore either.
    const char* psz = getenv("KLPRINT_DATA_DIR");
    m_sAncien = psz != nullptr ? psz : "";
    m_bAncien = psz != nullptr;
    // Comes before the temporary folder is asked for, so that the answer lies inside the test's
    // own folder and no real file can be removed.
    setenv("KLPRINT_DATA_DIR", m_cheDossier.c_str(), 1);
    ASSERT_TRUE(FICHIER_GetRepertoireTemporaire(m_szTemp));
    // The tests append a file name directly to this path.
    FICHIER_AjouteSeparateur(m_szTemp);
  }
  void TearDown() override {
    if (m_bAncien) setenv("KLPRINT_DATA_DIR", m_sAncien.c_str(), 1);
    else unsetenv("KLPRINT_DATA_DIR");
    DossierEssaiTest::TearDown();
  }
  // A report of one old chart named "Ancien" whose description has made nImages - 1 pictures.
  essai::EtatTenu Charge(int32_t nImages) {
    STDescriptionGrapheEtat st;
    st.Ajoute(st.pclNouvelleSerie());
    CZVBuffer cl;
    st.Sauve(cl);
    def::Champ g;
    g.element.nom = u"Ancien";
    g.element.type = eCHAMP_GRAPHE;
    g.element.rect = {0, 50, 0, 100};
    g.grapheDecrit = 1;
    g.descriptionGraphe.assign(cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille());
    def::Etat e;
    def::Bloc b;
    b.element.nom = u"Corps";
    b.element.rect = {0, 60, 0, 190};
    b.champs = {g};
    e.blocs.push_back(b);
    CXError clErreur(&gstModuleDef);
    essai::EtatTenu etat = essai::Charge(e, clErreur);
    if (etat.pcl != nullptr) Graphe(etat)->pclGetDescription()->m_nImageSuivante = nImages;
    return etat;
  }
  static CChampGrapheEtat* Graphe(essai::EtatTenu& e) { return dynamic_cast<CChampGrapheEtat*>(e->pclGetBloc(0)->pclGetChamp(0)); }
  // The numbered picture i of the chart's description, as a file of the test's folder.
  std::filesystem::path Numerotee(essai::EtatTenu& e, int i) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "Ancien_%x_%d.emf", Graphe(e)->pclGetDescription()->nGetIdentite(), i);
    return m_cheDossier / "Temp" / sz;
  }
  // The stream is a temporary, so the file is complete and closed when the function returns. The
  // folder must already exist.
  static void Cree(const std::filesystem::path& che) { std::ofstream(che) << "emf"; }

  WCHAR m_szTemp[FICHIER_TAILLE_CHEMIN] = {};
  std::string m_sAncien;
  bool m_bAncien = false;
};

TEST_F(ImagesAnciennes, AnOldChartRemovesThePicturesOfItsDescriptionWhenItGoes) {
  essai::EtatTenu e = Charge(3);
  ASSERT_NE(e.pcl, nullptr);
  const std::filesystem::path cheTexte = m_cheDossier / "Temp" / "dessin.emf";
  const std::vector<std::filesystem::path> tabNumerotees = {Numerotee(e, 1), Numerotee(e, 2), Numerotee(e, 3)};
  for (const auto& che : tabNumerotees) Cree(che);
  Cree(cheTexte);
  Graphe(e)->SetTexte((std::u16string(m_szTemp) + u"dessin.emf").c_str());
  // Assigning an empty holder releases the report and its chart with it, which is when the
  // pictures are removed.
  e = essai::EtatTenu();
  EXPECT_FALSE(std::filesystem::exists(cheTexte)) << "the picture its element names";
  EXPECT_FALSE(std::filesystem::exists(tabNumerotees[0]));
  EXPECT_FALSE(std::filesystem::exists(tabNumerotees[1]));
  // With the next number at 3, removal stops after picture 2. That this file is still there also
  // shows that the test's files were really made.
  EXPECT_TRUE(std::filesystem::exists(tabNumerotees[2])) << "the description made two pictures only";
}

TEST_F(ImagesAnciennes, FilesOutsideTheTemporaryFolderOrOfAKeptGeometryStay) {
  // the element names a file of another folder
  const std::filesystem::path cheAilleurs = m_cheDossier / "dessin.emf";
  Cree(cheAilleurs);
  {
    // Held in an inner scope, so the chart is gone before the file is looked for. The next number
    // 1 means no numbered pictures, which leaves only the one the element names.
    essai::EtatTenu e = Charge(1);
    ASSERT_NE(e.pcl, nullptr);
    Graphe(e)->SetTexte(kltest::sUtf16(cheAilleurs.string()).c_str());
  }
  EXPECT_TRUE(std::filesystem::exists(cheAilleurs));
  // a report printed with its geometry kept leaves every picture
  essai::EtatTenu e = Charge(2);
  ASSERT_NE(e.pcl, nullptr);
  const std::filesystem::path cheNumerotee = Numerotee(e, 1);
  Cree(cheNumerotee);
  // Set just before the release, as it is read when the chart goes.
  e->bGeometrieFigee = true;
  e = essai::EtatTenu();
  EXPECT_TRUE(std::filesystem::exists(cheNumerotee));
  // a chart of the current kind has no such pictures
  essai::EtatTenu e2 = Charge(2);
  ASSERT_NE(e2.pcl, nullptr);
  // Taken while the description still exists: the conversion drops it, and with it the identity
  // and the count the removal goes by.
  const std::filesystem::path cheCourant = Numerotee(e2, 1);
  Cree(cheCourant);
  Graphe(e2)->ConvertitDescription();
  e2 = essai::EtatTenu();
  EXPECT_TRUE(std::filesystem::exists(cheCourant));
}

TEST_F(ChampGraphe, TitlePropertyAndAxisBoundsWithoutAnInstance) {
  CChampGrapheEtat c(nullptr, nullptr);
  CAny clValeur;
  PROPVAL_SetTexte(&clValeur, u"Nouveau titre");
  CXError clErreur(&gstModuleDef);
  ASSERT_TRUE(c.bSetProp85(&clValeur, &clErreur));
  CAny clLu;
  ASSERT_TRUE(c.bGetProp85(&clLu, &clErreur));
  EXPECT_EQ(std::u16string(PROPVAL_pszLitTexteOuVide(&clLu)), u"Nouveau titre");
  EXPECT_FALSE(c.bSetPropTexte(&clValeur, &clErreur));
  // Each bound is a flag and a value. Automatic sets the flag at 4 to 1 and the value at 8 to 0,
  // whereas giving 250.5 for the other axis bound sets its flag at 16 to 0 and stores the number
  // at 24.
  c.SetBorneAxe1(CChampGrapheEtat::BORNE_AUTOMATIQUE);
  EXPECT_EQ(c.m_r176.nMot(4), 1);
  EXPECT_EQ(c.m_r176.dReel(8), 0.0);
  c.SetBorneAxe2(250.5);
  EXPECT_EQ(c.m_r176.nMot(16), 0);
  EXPECT_EQ(c.m_r176.dReel(24), 250.5);
  // without an engine every exchange does nothing
  EXPECT_FALSE(c.bEchangeTout(0));
  c.PrepareGraphe();
  EXPECT_EQ(c.pclGetInstance(), nullptr);
}

// Values are taken when the series' source block prints, not the block holding the chart. "Pied"
// adds one and "Corps" adds none, so the count stays at 1 until "Corps" restarts the chart.
TEST_F(ChampGraphe, PrintedBlocksFeedTheSeriesAndEachPrintStartsFromNone) {
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(Etat({Graphe(u"G")}), clErreur);
  ASSERT_NE(e.pcl, nullptr);
  CChampGrapheEtat* c = Champ(e);
  kltest::SerieEssai serie;
  ASSERT_TRUE(c->pclGetParcours()->bDeclareSerie(&serie, u"X", u"0\t1", u"Pied"));
  kltest::EvaluateurUn ev;
  // Series are found by the address they were declared with, so the object is converted to ISerie
  // first: the address of the derived object might differ. The count is read anew at each call.
  const auto nValeurs = [&] { return c->pclGetParcours()->pclGetSerie(reinterpret_cast<uintptr_t>(static_cast<ISerie*>(&serie)))->nGetNbValeurs(); };
  EXPECT_TRUE(c->AjouteValeursSeries(u"Pied", &clErreur, &ev));
  EXPECT_TRUE(c->AjouteValeursSeries(u"Corps", &clErreur, &ev));
  EXPECT_EQ(nValeurs(), 1);
  EXPECT_TRUE(c->RAZSeriesSurBloc(u"Autre", 0));
  EXPECT_EQ(nValeurs(), 1);
  EXPECT_TRUE(c->RAZSeriesSurBloc(u"Corps", 0));  // the chart's own block restarts it
  EXPECT_EQ(nValeurs(), 0);
  c->AjouteValeursSeries(u"Pied", &clErreur, &ev);
  c->ReinitialisePourImpression();
  EXPECT_EQ(nValeurs(), 0);
  // A new print drops the values but not the declaration, so the series can be fed again without
  // being declared a second time.
  EXPECT_EQ(c->pclGetParcours()->nGetNbSeries(), 1u);
}

// Version 1200 is above the accepted range. The refusal of the section makes the whole load fail,
// and no report with a half-read chart comes back.
TEST_F(ChampGraphe, WrongElementTypeOrCutPartFailsTheLoad) {
  def::Champ g = Graphe(u"G");
  g.graphe.section.version = 1200;
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(Etat({g}), clErreur);
  EXPECT_EQ(e.pcl, nullptr);
}

// --- the old description made into engine parameters ------------------------------------------------

// A series the conversion makes: what it was told.
class SerieNotee final : public ISerie {
 public:
  uint32_t AddRef() override { return ++nRefs; }
  // The count is copied before the delete, since the member no longer exists when the value is
  // returned.
  uint32_t vLibere() override {
    const uint32_t n = --nRefs;
    if (n == 0) delete this;
    return n;
  }
  uint32_t nSerialise(uint8_t**) override { return 0; }
  void LibereDonnees(uint8_t*) override {}
  void SetNom(const WCHAR* p) override { sNom = p; }
  void SetGenre(int n) override { nGenre = n; }
  int nGetGenre() override { return nGenre; }
  void SetSource(const WCHAR* a, const WCHAR* b, const WCHAR* c) override {
    sItem = a;
    sNombres = b;
    sBloc = c;
  }
  void SetMotCompte(uint32_t n) override { nCompte = n; }
  void SetCouleur(uint32_t n) override { nCouleur = n; }
  // Notes only whether a source of values was given. The pointer is not kept, so the series takes
  // no reference to it.
  void SetParcours(IParcoursSeriePerso* p) override { bParcours = p != nullptr; }
  IAddRefRelease* pclGetObjetLangage() override { return nullptr; }
  uint32_t nRefs = 1;
  std::u16string sNom, sItem, sNombres, sBloc;
  // Starts at -1 so that a kind of 0 in the checks means the conversion did set it.
  int nGenre = -1;
  uint32_t nCompte = 0, nCouleur = 0;
  bool bParcours = false;
};

// A gate that makes noted series and no instance.
class PasserelleNotee final : public IPasserelleGraphe {
 public:
  uint32_t AddRef() override { return ++nRefs; }
  // Counts without deleting, because the gate is a local of the test. It must be declared before
  // the chart that uses it, so that it is destroyed after it.
  uint32_t vLibere() override { return --nRefs; }
  IInstanceGraphe* pclNouvelleInstance(const WCHAR*, int) override { return nullptr; }
  void LibereInstance(IInstanceGraphe*) override {}
  IInstanceGraphe* pclInstanceLangage(const WCHAR*) override { return nullptr; }
  ISerie* pclNouvelleSerie() override { return Note(series); }
  ISerie* pclSerieDepuisDonnees(const uint8_t*, uint32_t, const uintptr_t*, IInstanceGraphe*, uint32_t) override { return nullptr; }
  ISerie* pclNouvelExtra() override { return Note(extras); }
  ISerie* pclExtraDepuisDonnees(const uint8_t*, uint32_t, const uintptr_t*, IInstanceGraphe*, uint32_t) override { return nullptr; }
  void RendObjetDessin(IDessinGraphe*) override {}
  // The new series has one reference for the caller, and a second is added here. The test can thus
  // read what was noted even after the chart has released its own.
  static ISerie* Note(std::vector<SerieNotee*>& v) {
    auto* p = new SerieNotee;
    p->AddRef();  // the test's own
    v.push_back(p);
    return p;
  }
  // Gives back the test's references. A series the chart has already released is deleted at this
  // point.
  ~PasserelleNotee() {
    for (auto* v : {&series, &extras})
      for (SerieNotee* p : *v) p->vLibere();
  }
  uint32_t nRefs = 1;
  std::vector<SerieNotee*> series, extras;
};

// A chart field on a gate of the test's.
class ChampAncien final : public CChampGrapheEtat {
 public:
  // Takes the reference for the field before storing the gate. The gate is set after the base
  // constructor has run, so nothing in that constructor can reach it.
  explicit ChampAncien(IPasserelleGraphe& p, CEtatExe* pclEtat = nullptr) : CChampGrapheEtat(pclEtat, nullptr) {
    p.AddRef();
    m_pclPasserelle = &p;
  }
};

// An instance that answers nothing and keeps the drawing support it is handed.
class InstanceSupport final : public IInstanceGraphe {
 public:
  uint32_t AddRef() override { return ++nRefs; }
  // Does not delete at zero: the instance is a member of its gate and lives as long as it does.
  uint32_t Release() override { return --nRefs; }
  void SetVMEtContexte(IVM*, IRQContexte*) override {}
  const WCHAR* pszGetTexte(int) override { return nullptr; }
  BOOL bSetTexte(int, const WCHAR*) override { return TRUE; }
  BOOL bGetStyleSerie(int, uint8_t**) override { return FALSE; }
  BOOL bSetStyleSerie(int, const uint8_t*) override { return TRUE; }
  BOOL bGetRecord176(uint8_t**) override { return FALSE; }
  BOOL bSetRecord176(const uint8_t*) override { return TRUE; }
  BOOL bGetRecord376(uint8_t**) override { return FALSE; }
  BOOL bSetRecord376(const uint8_t*) override { return TRUE; }
  BOOL bGetRecord72(uint8_t**) override { return FALSE; }
  BOOL bSetRecord72(const uint8_t*) override { return TRUE; }
  ISerie* pclGetSerie(int) override { return nullptr; }
  int nGetNbSeries() override { return 0; }
  BOOL bCreeSerie(int, const uint32_t*) override { return FALSE; }
  BOOL bSetSerie(int, ISerie*) override { return TRUE; }
  void DebutSetSeries() override {}
  BOOL bGetOptions(uint32_t[4]) override { return FALSE; }
  BOOL bSetOptions(const uint32_t[4]) override { return TRUE; }
  ISerie* pclGetExtra() override { return nullptr; }
  BOOL bSetExtra(ISerie*) override { return TRUE; }
  IDessinGraphe* pclGetObjetDessin() override { return nullptr; }
  // The new support is referenced before the old one is released, so being handed the same object
  // twice does not destroy it. Null drops the current one. The counter goes up at each call, null
  // included.
  BOOL bSetSupportDessin(ISupportDessinGraphe* p) override {
    if (p != nullptr) p->AddRef();
    if (pclSupport != nullptr) pclSupport->Release();
    pclSupport = p;
    ++nSupports;
    return TRUE;
  }
  IAccrocheImpressionGraphe* pclGetAccrocheImpression(void*) override { return nullptr; }
  ISerie* pclGetSerieParNom(const WCHAR*) override { return nullptr; }
  ~InstanceSupport() {
    if (pclSupport != nullptr) pclSupport->Release();
  }
  uint32_t nRefs = 1;
  ISupportDessinGraphe* pclSupport = nullptr;
  int nSupports = 0;
};

// A gate whose instances are the one instance of the test.
class PasserelleInstance final : public IPasserelleGraphe {
 public:
  uint32_t AddRef() override { return ++nRefs; }
  uint32_t vLibere() override { return --nRefs; }
  // Hands out the same object each time and only counts. LibereInstance counts down, so 0 at the
  // end means each instance handed out was given back.
  IInstanceGraphe* pclNouvelleInstance(const WCHAR*, int) override {
    ++nInstances;
    return &instance;
  }
  void LibereInstance(IInstanceGraphe*) override { --nInstances; }
  IInstanceGraphe* pclInstanceLangage(const WCHAR*) override { return nullptr; }
  ISerie* pclNouvelleSerie() override { return nullptr; }
  ISerie* pclSerieDepuisDonnees(const uint8_t*, uint32_t, const uintptr_t*, IInstanceGraphe*, uint32_t) override { return nullptr; }
  ISerie* pclNouvelExtra() override { return nullptr; }
  ISerie* pclExtraDepuisDonnees(const uint8_t*, uint32_t, const uintptr_t*, IInstanceGraphe*, uint32_t) override { return nullptr; }
  void RendObjetDessin(IDessinGraphe*) override {}
  InstanceSupport instance;
  uint32_t nRefs = 1;
  int nInstances = 0;
};

// Each preparation hands the new instance a drawing support of the chart's own, which tells
// whether the chart runs without code; the chart keeps no reference to it.
TEST(SupportGraphe, EachPreparedInstanceGetsItsDrawingSupport) {
  PasserelleInstance passerelle;
  {
    ChampAncien c(passerelle);
    c.PrepareGraphe();
    ASSERT_EQ(passerelle.nInstances, 1);
    ASSERT_EQ(passerelle.instance.nSupports, 1);
    auto* pclSupport = dynamic_cast<CSupportDessinGraphePRN*>(passerelle.instance.pclSupport);
    ASSERT_NE(pclSupport, nullptr);
    EXPECT_TRUE(pclSupport->bSansVM()) << "a chart without a report runs without code";
    // AddRef answers the new count, so 2 means there was one reference before, the instance's. The
    // Release that follows restores it.
    EXPECT_EQ(pclSupport->AddRef(), 2u) << "only the instance holds it";
    pclSupport->Release();
    // The instance drops the first support when it receives the second. As it held the only
    // reference, pclSupport must not be used from here on.
    c.PrepareGraphe();
    EXPECT_EQ(passerelle.instance.nSupports, 2) << "a new instance, a new support";
  }
  // Held outside the chart's scope, so that the report outlives the chart pointing to it.
  essai::EtatTenu e(new CEtatExe);
  {
    ChampAncien c(passerelle, e.pcl);
    c.PrepareGraphe();
    auto* pclSupport = dynamic_cast<CSupportDessinGraphePRN*>(passerelle.instance.pclSupport);
    ASSERT_NE(pclSupport, nullptr);
    EXPECT_FALSE(pclSupport->bSansVM()) << "a report loaded with code";
  }
  EXPECT_EQ(passerelle.nInstances, 0);
}

// Puts a distinct value in each place of the old description and looks for it in the engine's
// records. The texts change order: C becomes the title 0, E the text 1 and D the text 2.
TEST(ConversionGraphe, TheOldDescriptionBecomesParametersAndOneSeriesPerFeed) {
  PasserelleNotee passerelle;
  ChampAncien c(passerelle);
  c.NouvelleDescription();
  STDescriptionGrapheEtat& d = *c.pclGetDescription();
  d.m_nTypeGraphe = 3;  // lines: the engine's 2
  d.m_sTexteC.Set(u"Titre");
  d.m_sTexteD.Set(u"Axe 2");
  d.m_sTexteE.Set(u"Axe 1");
  d.m_sRubriqueLibelle.Set(u"MOIS");
  d.m_nGenreLibelle = 1;
  d.m_bRedemarre = 1;
  d.m_sBlocSource.Set(u"PIED");
  // With this at 0 and a source block named, the series come out with a source and kind 6. The
  // next test sets neither, and its series get kind 0 and no source.
  d.m_bSansAlim = 0;
  d.m_dBorneHaute = 500.0;
  d.m_anMotsMoteur4a11[1] = 1;   // the mode word
  d.m_anMotsMoteur4a11[3] = 90;  // the angle in degrees
  d.m_anMotsMoteur4a11[7] = 12;  // let through by the bound switch
  d.m_anMotsMoteur12a13[0] = 77;
  auto* pclVide = new ZVEtatExe::CSerie(0);  // a series without feeds gives no series
  d.Ajoute(pclVide);
  auto* pclSerie = new ZVEtatExe::CSerie(3);
  pclSerie->m_nMotSerie = 0x0000FF;
  for (int v = 0; v < 3; ++v) pclSerie->SetAlim(v, v == 1 ? u"MONTANT" : u"QTE", v);
  d.Ajoute(pclSerie);
  auto* pclNommee = new ZVEtatExe::CSerie(1);
  pclNommee->m_sNom.Set(u"Ventes");
  d.Ajoute(pclNommee);

  // Removes the description, so the reference d is dead after this call.
  c.ConvertitDescription();
  EXPECT_EQ(c.pclGetDescription(), nullptr);
  EXPECT_TRUE(c.bParametresCharges());
  EXPECT_EQ(std::u16string(c.sGetTexte(0).pszGetTexte()), u"Titre");
  EXPECT_EQ(std::u16string(c.sGetTexte(1).pszGetTexte()), u"Axe 1");
  EXPECT_EQ(std::u16string(c.sGetTexte(2).pszGetTexte()), u"Axe 2");
  EXPECT_EQ(c.m_r376.nMot(4), 2);
  EXPECT_EQ(c.m_nTypeGrapheSauve, 2);
  // The mode word 1 becomes 3 in the engine's record. The angle just after goes from degrees to
  // radians, 90 giving half of pi, hence the comparison with a tolerance.
  EXPECT_EQ(c.m_r376.nMot(8), 3);
  EXPECT_NEAR(c.m_r376.dReel(64), 3.14159265359 / 2, 1e-9);
  EXPECT_EQ(c.m_r376.nMot(16), 12);
  EXPECT_EQ(c.m_nMot4Sauve, 12);
  EXPECT_EQ(c.m_r176.nMot(4), 1);  // lower bound 0: automatic
  EXPECT_EQ(c.m_r176.nMot(16), 0);
  EXPECT_EQ(c.m_r176.dReel(24), 500.0);
  EXPECT_EQ(c.m_r176.nMot(88), 77);

  ASSERT_EQ(passerelle.extras.size(), 1u);
  const SerieNotee& x = *passerelle.extras[0];
  EXPECT_EQ(x.sItem, u"MOIS");
  EXPECT_EQ(x.sNombres, u"1\t1");
  EXPECT_EQ(x.sBloc, u"PIED");
  EXPECT_EQ(x.nGenre, 6);
  EXPECT_TRUE(x.bParcours);
  // The empty series gives none, the second gives three for its three feeds and the named one
  // gives one: 0 + 3 + 1 = 4.
  ASSERT_EQ(passerelle.series.size(), 4u);
  EXPECT_EQ(c.nGetNbSeries(), 4);
  // An unnamed series is named after its place in the description and its feed, both from 1. The
  // empty series still takes place 1, so the next is S2. A series with a name keeps it.
  const std::u16string noms[4] = {u"S2V1", u"S2V2", u"S2V3", u"Ventes"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(passerelle.series[i]->sNom, noms[i]);
  const SerieNotee& s2 = *passerelle.series[1];
  EXPECT_EQ(s2.sItem, u"MONTANT");
  EXPECT_EQ(s2.sNombres, u"1\t1");
  EXPECT_EQ(s2.sBloc, u"PIED");
  EXPECT_EQ(s2.nCouleur, 0x0000FFu);
  EXPECT_EQ(s2.nGenre, 6);
}

TEST(ConversionGraphe, WithoutFeedsTheSeriesDeclareNoSource) {
  PasserelleNotee passerelle;
  ChampAncien c(passerelle);
  c.NouvelleDescription();
  STDescriptionGrapheEtat& d = *c.pclGetDescription();
  d.m_sRubriqueLibelle.Set(u"MOIS");
  d.Ajoute(d.pclNouvelleSerie());
  d.pclGetSerie(0)->SetAlim(0, u"QTE", 0);
  c.ConvertitDescription();
  ASSERT_EQ(passerelle.series.size(), 1u);
  // A kind that was set, not one left out: the noted series starts at -1.
  EXPECT_EQ(passerelle.series[0]->nGenre, 0);
  EXPECT_TRUE(passerelle.series[0]->sItem.empty() && passerelle.series[0]->sBloc.empty());
  ASSERT_EQ(passerelle.extras.size(), 1u);
  EXPECT_EQ(passerelle.extras[0]->nGenre, 0);
  EXPECT_TRUE(passerelle.extras[0]->sItem.empty());
}

TEST_F(ChampGraphe, AnOldChartRunsNoCodeAndItsValueIsItsName) {
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(Etat({Graphe(u"Courbe")}), clErreur);
  ASSERT_NE(e.pcl, nullptr);
  CChampGrapheEtat* c = Champ(e);
  c->SetIdCodeValeur(42);
  EXPECT_TRUE(c->bACodeAttache(eTRAIT_AVANTIMPRESSION));
  c->NouvelleDescription();
  // The code number 42 is still set. Having an old description is enough to make the chart answer
  // that it runs no code.
  EXPECT_FALSE(c->bACodeAttache(eTRAIT_AVANTIMPRESSION));
  CAny clValeur;
  ASSERT_TRUE(c->bGetPropValeur(&clValeur, &clErreur));
  // The element's name, not its title, which is "Ventes" in this definition.
  EXPECT_EQ(std::u16string(PROPVAL_pszLitTexteOuVide(&clValeur)), u"Courbe");
  // without a print job no destination takes the chart
  EXPECT_FALSE(c->bDestinationCompatible());
}

// The stand-in engine made the process's: charts get their gate and instances. A report run
// with code has the running code's context that lets its charts be made.
class ChampGrapheMoteur : public ChampGraphe {
 protected:
  void SetUp() override {
    klvm::EnregistreMoteurGraphe(m_clPrincipal);
  }
  // The report only points to the fixture's VM, which outlives it because the report is a local of
  // the test body.
  void AvecCode(essai::EtatTenu& e) { e->pclVM = &m_clVM; }
  // The order of these members matters. The installer takes the address of the principal and the
  // VM that of the context, so each comes after what it points to and is destroyed before it.
  klvm::CVMPrincipal m_clPrincipal;
  kltest::CPrincipalInstalle m_clInstalle{&m_clPrincipal};
  kltest::CContexteExecutionEssai m_clContexte;
  kltest::CVMAvecContexte m_clVM{&m_clContexte};
};

// A print reset makes the chart of a report without code, or of a report whose running code
// lets it; otherwise the chart waits without engine objects.
TEST_F(ChampGrapheMoteur, APrintResetMakesTheChartWhenTheRunningCodeLetsIt) {
  struct Cas {
    const char* pszCas;
    bool bSansVM;
    bool bVM, bContexte;
    uintptr_t nMot;
    bool bInstance;
  };
  // A report loaded without code needs no permission. With code, it takes a VM, a running context
  // and a word other than 0 in that context: lacking one of the three, the reset leaves the chart
  // without an instance.
  const Cas tabCas[] = {
      {"a report loaded without code", true, false, false, 0, true},
      {"running code that lets it", false, true, true, 1, true},
      {"running code that holds it back", false, true, true, 0, false},
      {"a VM without running code", false, true, false, 0, false},
      {"a report with code but no VM", false, false, false, 0, false},
  };
  for (const Cas& c : tabCas) {
    SCOPED_TRACE(c.pszCas);
    CXError clErreur(&gstModuleDef);
    essai::EtatTenu e = essai::Charge(def::Octets(Etat({Graphe(u"G")})), clErreur, c.bSansVM);
    ASSERT_NE(e.pcl, nullptr);
    m_clContexte.nMot = c.nMot;
    // New at each turn and destroyed before the report, so the report is unhooked from it at the
    // end of the turn.
    kltest::CVMAvecContexte clSansContexte;
    if (c.bVM) e->pclVM = c.bContexte ? &m_clVM : &clSansContexte;
    Champ(e)->ReinitialisePourImpression();
    EXPECT_EQ(Champ(e)->pclGetInstance() != nullptr, c.bInstance);
    e->pclVM = nullptr;
  }
  m_clContexte.nMot = 1;
}

TEST_F(ChampGrapheMoteur, SeriesByIndexAndTheChartItselfAreLanguageObjects) {
  def::Champ g = Graphe(u"G");
  klvm::STSerieStockee st;
  st.sNom = u"Ventes";
  g.graphe.section.series = {st.Octets()};
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(Etat({g}), clErreur);
  ASSERT_NE(e.pcl, nullptr);
  AvecCode(e);
  CChampGrapheEtat* c = Champ(e);
  // Before this the stored series is only waiting data. The reset makes the instance and turns
  // that data into a series, which indexing needs.
  c->ReinitialisePourImpression();
  ASSERT_NE(c->pclGetInstance(), nullptr);
  ASSERT_EQ(c->nGetNbSeries(), 1);

  CAny clPremiere;
  clPremiere.SetEntier(1);
  ASSERT_TRUE(c->bGetElementIndice(&clPremiere, &clErreur));
  EXPECT_EQ(clPremiere.nGetType(), TYPE_OBJET_HOTE);
  EXPECT_NE(PROPVAL_pclLitObjetHote(&clPremiere), nullptr);
  // The expected refusal goes to an error object of its own, so that it does not leave its mark on
  // the one used by the calls that must succeed.
  CXError clRefus(&gstModuleDef);
  CAny clZero;
  clZero.SetEntier(0);
  // Indexes count from 1, so 0 is refused instead of giving the first series.
  EXPECT_FALSE(c->bGetElementIndice(&clZero, &clRefus));
  EXPECT_EQ(clRefus.nGetIdErreur(), NSPRN::ERR_SERIE_INDICE);
  // past the last: a chart of a report run with code makes the series asked for
  CAny clDeuxieme;
  clDeuxieme.SetEntier(2);
  EXPECT_TRUE(c->bGetElementIndice(&clDeuxieme, &clErreur));
  EXPECT_EQ(c->nGetNbSeries(), 2);

  // kind 2 is the instance; an old chart has a language instance of its own
  auto* pclInstance = static_cast<IInstanceGraphe*>(c->pGetInterfaceSpecifique(2));
  EXPECT_EQ(pclInstance, c->pclGetInstance());
  // The caller receives a reference of its own with the interface and has to release it.
  if (pclInstance != nullptr) pclInstance->Release();
  c->NouvelleDescription();
  auto* pclLangage = static_cast<IInstanceGraphe*>(c->pGetInterfaceSpecifique(2));
  ASSERT_NE(pclLangage, nullptr);
  // This second call also hands over a reference, hence the two releases that follow.
  EXPECT_EQ(pclLangage, c->pGetInterfaceSpecifique(2)) << "made once";
  pclLangage->Release();
  pclLangage->Release();
  EXPECT_EQ(c->pGetInterfaceSpecifique(3), nullptr);
}

// A report run whose print job has a destination.
class RunDestination final : public kltest::CImpressionEtatNeutre {
 public:
  IImpression* pclGetInterfaceImpression() override { return &impression; }
  kltest::CImpressionEnregistree impression;
};

TEST_F(ChampGraphe, TheDestinationsTheEngineDrawsFor) {
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(Etat({Graphe(u"G")}), clErreur);
  ASSERT_NE(e.pcl, nullptr);
  RunDestination run;
  e->pclImpression = &run;
  struct Cas {
    int nDestination;
    bool bCompatible;
  };
  for (const Cas& c : {Cas{1, true}, {3, true}, {4, false}, {12, false}, {13, true}, {15, false}, {16, true}, {1000, true},
                       {1001, false}, {12351, true}, {0, false}}) {
    // The recorded print job finds its answer by the name of the method, so this text has to
    // follow if nGetDestination is renamed.
    run.impression.SetResultat("nGetDestination", c.nDestination);
    EXPECT_EQ(Champ(e)->bDestinationCompatible(), c.bCompatible) << c.nDestination;
  }
  // The run is destroyed before the report, which must not keep pointing to it.
  e->pclImpression = nullptr;
}

TEST_F(ChampGrapheMoteur, ACopyAndAFinishedPrintHaveTheirChart) {
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(Etat({Graphe(u"G")}), clErreur);
  ASSERT_NE(e.pcl, nullptr);
  AvecCode(e);
  CChampGrapheEtat* c = Champ(e);
  auto* pclCopie = dynamic_cast<CChampGrapheEtat*>(c->pclDuplique(u"G2", -1, -1.0, -1.0));
  ASSERT_NE(pclCopie, nullptr);
  // The copy has its engine instance at once, with no print reset in between, and carries the
  // original's texts.
  EXPECT_NE(pclCopie->pclGetInstance(), nullptr);
  EXPECT_EQ(std::u16string(pclCopie->sGetTexte(0).pszGetTexte()), u"Ventes");
  c->ReinitialisePourImpression();
  // The instance comes and goes in steps: the reset makes it, the end of the subscription drops it
  // and the release after printing makes one again. Pointers to it must therefore not be kept from
  // one step to the next.
  c->DesabonneImpression();
  EXPECT_EQ(c->pclGetInstance(), nullptr);
  c->LibereApresImpression();
  EXPECT_NE(c->pclGetInstance(), nullptr) << "code reaching the chart between prints finds it";
}

}  // namespace

