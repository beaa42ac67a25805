/*
 * Checks how image styles, nine-part decorations and bar code parameters are stored in a CZVBuffer
 * and read back. The usual path is to fill an object, write it, rewind the buffer, read into a
 * second object and write that one again, so that the two byte sequences can be compared. Other
 * tests alter the bytes by hand to imitate shorter, longer or cut records, and check where the
 * cursor stops and what the reader keeps. Limits of setters and the rules for copying are covered
 * beside this. The tests share no state, only the helpers that fill objects and extract bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/buffers/CZVBuffer.h"
#include "outputs/styles/CDecor9Images.h"
#include "outputs/styles/CParamCodeBarre.h"
#include "outputs/styles/CStyleImage.h"

namespace {

// Copies the whole content whatever the cursor position, so it can be used before or after a read.
std::vector<uint8_t> aOctets(const CZVBuffer& cl) { return {cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille()}; }

// The offset counts bytes, not words, and four bytes must remain from there. Copying avoids
// reading a word through a pointer that may not be aligned.
uint32_t nMot(const std::vector<uint8_t>& a, size_t n) {
  uint32_t u;
  std::memcpy(&u, a.data() + n, 4);
  return u;
}

// Consecutive setters get different values, so that two neighbouring fields exchanged in the
// stored layout would show.
CStyleImageLocal StyleRempli() {
  CStyleImageLocal cl;
  cl.vSetSource(3);
  cl.vSetMode(4);
  cl.vSetTaille(640, 480);
  cl.vSetAlignement(2);
  cl.vSetOption(5);
  cl.vSetPosition(POINT{7, 8});
  cl.vSetValeurA(11);
  cl.vSetValeurB(12);
  cl.vSetCouleur(0x00ABCDEF);
  cl.vSetEchelle(0.5, 2.0);
  cl.vSetDecalage(-3, 4);
  cl.vSetValeurC(13);
  cl.vSetValeurD(14);
  cl.vSetValeurE(15);
  cl.vSetValeurF(16);
  return cl;
}

TEST(StyleImageTest, RoundTripsByteExactlyInTheStoredLayout) {
  const CStyleImageLocal cl = StyleRempli();
  CZVBuffer clBuffer;
  cl.Ecrit(clBuffer);
  const std::vector<uint8_t> a = aOctets(clBuffer);
  // The 88 bytes are 12 words up to the colour (48), two scales of 8 bytes (16) and six more words
  // (24). The offsets checked below follow from this: colour at 44, second scale at 56, offset at
  // 64, last value at 84.
  ASSERT_EQ(a.size(), 88u);
  EXPECT_EQ(nMot(a, 0), 12u);
  EXPECT_EQ(nMot(a, 4), 3u);
  EXPECT_EQ(nMot(a, 28), 7u);
  EXPECT_EQ(nMot(a, 44), 0x00ABCDEFu);
  double d;
  std::memcpy(&d, a.data() + 56, 8);
  EXPECT_EQ(d, 2.0);
  EXPECT_EQ(static_cast<int32_t>(nMot(a, 64)), -3);
  EXPECT_EQ(nMot(a, 84), 16u);
  // Writing and reading share one cursor, so the buffer has to be rewound before the read.
  clBuffer.Seek(0, 0);
  CStyleImageLocal clLu;
  ASSERT_TRUE(clLu.Lit(clBuffer));
  EXPECT_TRUE(clLu.bEstMisEchelle());
  // Writing the read object again compares every stored field at once, including those without a
  // check of their own.
  CZVBuffer clEncore;
  clLu.Ecrit(clEncore);
  EXPECT_EQ(aOctets(clEncore), a);
}

TEST(StyleImageTest, OlderVersionsAreShorter) {
  // version 10: fields up to the transparent colour; scales and offset keep their values
  CZVBuffer cl10;
  cl10.EcritU32(10);
  // Eleven words after the version make 12 * 4 = 48 bytes, which is where the cursor must stop,
  // just before the extra word.
  for (uint32_t n : {2u, 3u, 10u, 20u, 1u, 0u, 0u, 0u, 0u, 0u, 0x112233u}) cl10.EcritU32(n);
  cl10.EcritU32(0xDEADBEEF);  // whatever follows is not read
  cl10.Seek(0, 0);
  CStyleImageLocal cl;
  ASSERT_TRUE(cl.Lit(cl10));
  EXPECT_EQ(cl10.nGetCurseur(), 48u);
  double dX = 0, dY = 0;
  cl.vGetEchelle(&dX, &dY);
  EXPECT_EQ(dX, 1.0);
  EXPECT_EQ(cl.nGetDecalageX(), 0);
  COLORREF c = 0;
  cl.vGetCouleur(&c);
  EXPECT_EQ(c, 0x112233u);
  // below 10 the first word is the source word itself: 40 bytes, repaired on reading
  CZVBuffer cl9;
  // Ten words without a version. The source and mode words are 0 here and both come back as 1.
  for (uint32_t n : {0u, 0u, 1u, 1u, 0u, 0u, 0u, 0u, 0u, 0u}) cl9.EcritU32(n);
  cl9.Seek(0, 0);
  CStyleImageLocal clAncien;
  ASSERT_TRUE(clAncien.Lit(cl9));
  EXPECT_EQ(cl9.nGetCurseur(), 40u);
  EXPECT_EQ(clAncien.nGetSource(), 1u);
  EXPECT_EQ(clAncien.nGetMode(), 1u);
}

TEST(StyleImageTest, TruncatedRecordIsRefusedAndChangesNothing) {
  CZVBuffer cl;
  StyleRempli().Ecrit(cl);
  // Byte 60 lies inside the second scale, so most of the record is readable. The reader must still
  // take nothing over and put the cursor back to 0.
  cl.SetTaille(60);
  cl.Seek(0, 0);
  CStyleImageLocal clLu;
  EXPECT_FALSE(clLu.Lit(cl));
  EXPECT_EQ(clLu.nGetSource(), 1u);
  EXPECT_EQ(cl.nGetCurseur(), 0u);
}

TEST(StyleImageTest, SettersKeepTheirLimits) {
  CStyleImageLocal cl;
  // Sizes are held between 1 and 65535: 0 is raised and 70000 is lowered.
  cl.vSetTaille(0, 70000);
  EXPECT_EQ(cl.nGetTaille(), 1);
  EXPECT_EQ(cl.nGetTaille2(), 65535);
  cl.vSetMode(7);
  EXPECT_EQ(cl.nGetMode(), 2u);
  // All three values have bits set above the 24 colour bits; after them the colour reads as
  // 0xFF00FF.
  for (COLORREF c : {0xFF000000u, 0xFFFFFFFFu, 0xFBADC0DEu}) cl.vSetCouleur(c);
  COLORREF c = 0;
  cl.vGetCouleur(&c);
  EXPECT_EQ(c, 0xFF00FFu);
  // 0x10004 gives the same type as 4, but 0x10001 does not give the type of 1, so the upper bits
  // count for one code and not for the other.
  for (const auto& [nSource, nType] : {std::pair{1u, 0}, {4u, 0}, {0x10004u, 0}, {0x10001u, 1}, {2u, 1}, {0u, 1}}) {
    cl.vSetSource(nSource);
    EXPECT_EQ(cl.nGetTypeSource(), nType) << nSource;
  }
  EXPECT_EQ(cl.nDecrementeCompteur(5), 1);
  EXPECT_EQ(cl.nGetCompteur(), 4);
  // a copy starts at position (0, 0)
  const CStyleImageLocal clSource = StyleRempli();
  const CStyleImageLocal clCopie(clSource);
  POINT pt{1, 1};
  clCopie.vGetPosition(&pt);
  EXPECT_EQ(pt.x, 0);
  EXPECT_EQ(clCopie.nGetTaille(), 640);
}

TEST(Decor9ImagesTest, SlicesModesAndPartsRoundTrip) {
  auto* pcl = new CDecor9Images;
  IDecor9Images* pclInterface = pcl->pclGetInterface();
  // The negative margin is raised to 0. The slices are stored in another order than the arguments:
  // the third margin, 20, is found at index 1.
  pclInterface->vSetMarges(-5, 10, 20, 30);
  int a, b, c, d;
  pclInterface->vGetMarges(&a, &b, &c, &d);
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{0, 10, 20, 30}));
  EXPECT_EQ(pcl->m_anTranches[1], 20);
  pclInterface->vSetModeB(4);
  const int anParties[9] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
  pclInterface->vSetParametres(anParties);
  CZVBuffer cl;
  pcl->Ecrit(cl);
  ASSERT_EQ(cl.nGetTaille(), 68u);
  EXPECT_EQ(nMot(aOctets(cl), 0), 701u);
  cl.Seek(0, 0);
  auto* pclLu = new CDecor9Images;
  ASSERT_TRUE(pclLu->Lit(cl));
  EXPECT_EQ(pclLu->pclGetInterface()->nGetModeB(), 4);
  EXPECT_EQ(pclLu->m_anParties[0], 9);
  EXPECT_EQ(pclLu->pGetTranchesTravail()[3], 30);
  CZVBuffer clEncore;
  pclLu->Ecrit(clEncore);
  EXPECT_EQ(aOctets(clEncore), aOctets(cl));
  cl.SetTaille(20);
  cl.Seek(0, 0);
  EXPECT_FALSE(pclLu->Lit(cl));
  // Objects made with new are given up through Release, here once through the interface and once
  // on the object itself.
  pclInterface->Release();
  pclLu->Release();
}

TEST(Decor9ImagesTest, ParameterRecordRoundTripsAndSkipsLongerBlocks) {
  STParamDecor9Images st;
  st.Init();
  st.anTranches[2] = 77;
  st.anParties[8] = 5;
  CZVBuffer cl;
  st.Ecrit(cl);
  ASSERT_EQ(cl.nGetTaille(), 72u);
  // a later version's longer block
  std::vector<uint8_t> a = aOctets(cl);
  a.insert(a.end(), {1, 2, 3, 4});
  // The block starts with its own length, which must include the four added bytes: 72 + 4 = 76.
  // One byte is enough because the length stays below 256. The 0xAA added afterwards lies outside
  // the block and must remain unread.
  a[0] = uint8_t(a.size());
  a.insert(a.end(), {0xAA});
  CZVBuffer clLong;
  clLong.Ecrit(a.data(), uint32_t(a.size()));
  clLong.Seek(0, 0);
  STParamDecor9Images stLu;
  stLu.Init();
  ASSERT_TRUE(stLu.Lit(clLong));
  EXPECT_EQ(stLu.anTranches[2], 77);
  EXPECT_EQ(stLu.anParties[8], 5);
  EXPECT_EQ(clLong.nGetCurseur(), 76u);
  // With the index at 0 the factor is not taken, and 3.0 leaves the 1.0 in place.
  stLu.nIndice = 0;
  stLu.vSetFacteurX(3.0);
  EXPECT_EQ(stLu.dFacteurX, 1.0);
}

// Differs only in the version it reports, which is what vCopieDe must look at when it decides
// about option 5.
class CParamVersion2 : public CParamCodeBarre {
 public:
  int nGetVersion() const override { return 2; }
};

CParamCodeBarre ParamRempli() {
  CParamCodeBarre cl;
  cl.vSetOptionChamp(1);
  cl.vSetCouleurFond(0x00102030);
  cl.vSetTypeCodeBarre(17);
  cl.vSetValeurTexte(u"4006381333931");
  const int32_t an[4] = {10, 20, 300, 400};
  cl.vSetRectangle(an);
  cl.vSetOption1(0x80000000);
  cl.vSetValeur1(1.5);
  cl.vSetIndex(3);
  cl.vSetValeur2(-2.25);
  cl.vSetOption4(4);
  cl.vSetOption5(5);
  return cl;
}

TEST(ParamCodeBarreTest, RoundTripsByteExactly) {
  // The default object covers the empty text and the unset index, the filled one a block whose
  // size depends on its text.
  for (const CParamCodeBarre& clSource : {CParamCodeBarre(), ParamRempli()}) {
    CZVBuffer cl;
    clSource.Ecrit(cl);
    cl.Seek(0, 0);
    CParamCodeBarre clLu;
    // Starts from a value that neither source has, so a reader that skipped option 5 would be
    // noticed.
    clLu.vSetOption5(99);
    ASSERT_TRUE(clLu.Lit(cl));
    EXPECT_EQ(cl.nGetCurseur(), cl.nGetTaille());
    EXPECT_EQ(std::u16string(clLu.pszGetValeur()), std::u16string(clSource.pszGetValeur()));
    EXPECT_EQ(clLu.nGetIndex(), clSource.nGetIndex());
    EXPECT_EQ(clLu.nGetOption5(), clSource.nGetOption5());
    CZVBuffer clEncore;
    clLu.Ecrit(clEncore);
    EXPECT_EQ(aOctets(clEncore), aOctets(cl));
  }
  EXPECT_EQ(CParamCodeBarre().nGetIndex(), 0xFFFFFFFFu);
}

TEST(ParamCodeBarreTest, ShortLongAndTruncatedBlocks) {
  CZVBuffer cl;
  ParamRempli().Ecrit(cl);
  std::vector<uint8_t> a = aOctets(cl);
  // a block of an earlier version without option 5: the reader keeps its own
  std::vector<uint8_t> aCourt(a.begin(), a.end() - 4);
  // Option 5 is the last word of the block. The length in front has to shrink with it, since it
  // tells the reader that the field is absent.
  aCourt[0] = uint8_t(aCourt.size());
  CZVBuffer clCourt;
  clCourt.Ecrit(aCourt.data(), uint32_t(aCourt.size()));
  clCourt.Seek(0, 0);
  CParamCodeBarre clLu;
  clLu.vSetOption5(42);
  ASSERT_TRUE(clLu.Lit(clCourt));
  EXPECT_EQ(clLu.nGetOption5(), 42u);
  EXPECT_EQ(clLu.nGetTypeCodeBarre(), 17);
  // a longer block is read whole and passed over
  std::vector<uint8_t> aLong = a;
  aLong.insert(aLong.end(), {9, 9, 9, 9, 9, 9});
  aLong[0] = uint8_t(aLong.size());
  CZVBuffer clLong;
  clLong.Ecrit(aLong.data(), uint32_t(aLong.size()));
  clLong.Seek(0, 0);
  ASSERT_TRUE(clLu.Lit(clLong));
  EXPECT_EQ(clLong.nGetCurseur(), aLong.size());
  // a block that ends inside the value: refused, nothing changed
  std::vector<uint8_t> aTronque(a.begin(), a.begin() + 24);
  // The length agrees with the 24 bytes present, so the refusal must come from the text running
  // past the end of the block.
  aTronque[0] = 24;
  CZVBuffer clTronque;
  clTronque.Ecrit(aTronque.data(), uint32_t(aTronque.size()));
  clTronque.Seek(0, 0);
  CParamCodeBarre clVide;
  EXPECT_FALSE(clVide.Lit(clTronque));
  EXPECT_EQ(clVide.nGetTypeCodeBarre(), 0);
  EXPECT_EQ(std::u16string(clVide.pszGetValeur()), u"");
}

TEST(ParamCodeBarreTest, CopyFromAnEarlierVersionKeepsOption5) {
  CParamVersion2 clAncien;
  clAncien.vSetOption5(7);
  clAncien.vSetTypeCodeBarre(3);
  CParamCodeBarre cl;
  cl.vSetOption5(1);
  // From a version 2 source the type 3 is taken, but option 5 stays at 1 instead of becoming 7.
  // The copy constructor below, between equal versions, does take it.
  cl.vCopieDe(&clAncien);
  EXPECT_EQ(cl.nGetOption5(), 1u);
  EXPECT_EQ(cl.nGetTypeCodeBarre(), 3);
  const CParamCodeBarre clCopie(ParamRempli());
  EXPECT_EQ(clCopie.nGetOption5(), 5u);
  EXPECT_EQ(std::u16string(clCopie.pszGetValeur()), u"4006381333931");
  cl.vSetValeurTexte(u"");
  EXPECT_EQ(std::u16string(cl.pszGetValeur()), u"");
}

}  // namespace
