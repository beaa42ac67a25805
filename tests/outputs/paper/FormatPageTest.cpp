// Page formats: the fields by mask, merging, reference counting, and the stored blocks of the
// printer-parameter record and of the page format, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/buffers/CZVBuffer.h"
#include "outputs/paper/CFormatPage.h"
#include "tests/outputs/settings/SettingsTestDoubles.h"

namespace {

// A field reads as -1 until its bit is in the mask, whatever value the member itself holds.
TEST(FormatPageTest, FieldsByMask) {
  CFormatPage clFormat;
  EXPECT_EQ(clFormat.nGetChamp(PRN_MASQUE_PAPIER), -1);
  EXPECT_EQ(clFormat.bAFormatPapier(), 0);

  STParamPrinter stParam;
  stParam.m_nOrientation = 2;
  stParam.m_nFormatPapier = 8;
  stParam.m_nLongueurPage = 4200;
  stParam.m_nLargeurPage = 2970;
  stParam.m_nFormat5 = 5;
  stParam.m_nCopies = 3;
  // The number of copies is not a page format field: asked for alone it changes nothing and the
  // call returns 0. Mixed with the paper below, it is dropped and the paper is kept.
  EXPECT_EQ(clFormat.bSetChamps(stParam, PRN_MASQUE_COPIES), 0);
  EXPECT_EQ(clFormat.m_nMasque, 0u);
  EXPECT_EQ(clFormat.bSetChamps(stParam, PRN_MASQUE_PAPIER | PRN_MASQUE_COPIES), 1);
  EXPECT_EQ(clFormat.m_nMasque, PRN_MASQUE_PAPIER);
  EXPECT_EQ(clFormat.nGetChamp(PRN_MASQUE_PAPIER), 8);
  EXPECT_EQ(clFormat.nGetChamp(PRN_MASQUE_LONGUEUR), -1);
  EXPECT_EQ(clFormat.nGetChamp(PRN_MASQUE_COPIES), -1);
  EXPECT_EQ(clFormat.bAFormatPapier(), 1);

  EXPECT_EQ(clFormat.bSetChamps(stParam, PRN_MASQUE_TOUT), 1);
  // A request for everything is cut down to the page format bits, which is why m_nCopies stays 0
  // although the source holds 3.
  EXPECT_EQ(clFormat.m_nMasque, PRN_MASQUE_FORMAT_PAGE);
  EXPECT_EQ(clFormat.nGetChamp(PRN_MASQUE_ORIENTATION), 2);
  EXPECT_EQ(clFormat.nGetChamp(PRN_MASQUE_LONGUEUR), 4200);
  EXPECT_EQ(clFormat.nGetChamp(PRN_MASQUE_LARGEUR), 2970);
  EXPECT_EQ(clFormat.nGetChamp(PRN_MASQUE_FORMAT5), 5);
  EXPECT_EQ(clFormat.m_nCopies, 0);

  clFormat.vEfface();
  EXPECT_EQ(clFormat.m_nMasque, 0u);
  EXPECT_EQ(clFormat.m_nFormatPapier, 0);
  EXPECT_EQ(clFormat.m_nOrientation, 0);
}

// The merged mask is the union of both. Orientation is in both masks and the other's 2 wins, the
// length is added, and the paper stays 9 because the other's 77 is outside its mask.
TEST(FormatPageTest, MergeTakesOnlyTheOthersFields) {
  CFormatPage clBase, clAutre;
  STParamPrinter stParam;
  stParam.m_nOrientation = 1;
  stParam.m_nFormatPapier = 9;
  clBase.bSetChamps(stParam, PRN_MASQUE_ORIENTATION | PRN_MASQUE_PAPIER);
  stParam.m_nOrientation = 2;
  stParam.m_nLongueurPage = 1000;
  clAutre.bSetChamps(stParam, PRN_MASQUE_ORIENTATION | PRN_MASQUE_LONGUEUR);
  clAutre.m_nFormatPapier = 77;  // not in its mask
  clBase.vFusionne(clAutre);
  EXPECT_EQ(clBase.m_nMasque, PRN_MASQUE_ORIENTATION | PRN_MASQUE_PAPIER | PRN_MASQUE_LONGUEUR);
  EXPECT_EQ(clBase.m_nOrientation, 2);
  EXPECT_EQ(clBase.m_nFormatPapier, 9);
  EXPECT_EQ(clBase.m_nLongueurPage, 1000);

  CFormatPage clCopie;
  clCopie.m_nCopies = 4;
  // Unlike the merge, a copy takes the field values whether or not the mask covers them, hence the
  // 77. The number of copies is left alone.
  clCopie.Copie(clAutre);
  EXPECT_EQ(clCopie.m_nMasque, clAutre.m_nMasque);
  EXPECT_EQ(clCopie.m_nFormatPapier, 77);
  EXPECT_EQ(clCopie.m_nCopies, 4);
}

TEST(FormatPageTest, MaskOfPageFormatFields) {
  // Neither bit belongs to a page format, so even together they give 0; each of the five below is
  // enough by itself.
  EXPECT_EQ(PRN_bMasqueFormatPage(PRN_MASQUE_COPIES | PRN_MASQUE_IDENTIFIANT), 0);
  for (DWORD dw : {PRN_MASQUE_ORIENTATION, PRN_MASQUE_PAPIER, PRN_MASQUE_LONGUEUR, PRN_MASQUE_LARGEUR, PRN_MASQUE_FORMAT5})
    EXPECT_EQ(PRN_bMasqueFormatPage(dw), 1) << dw;
}

TEST(FormatPageTest, LastReleaseDeletes) {
  CFormatPage* pclFormat = new CFormatPage;
  // A new object already holds one reference, so this makes two and two releases are due. The
  // pointer must not be used after the second.
  EXPECT_EQ(pclFormat->AddRef(), 2u);
  pclFormat->vRelease();
  pclFormat->vRelease();  // the sanitizer build reports a leak or a double delete here
}

// --- stored blocks -----------------------------------------------------------------------------

class CBytes {
 public:
  // Writes the lowest byte first by shifting, so the expected bytes do not depend on the host: 104
  // becomes 68 00 00 00 in hexadecimal.
  CBytes& U32(uint32_t n) {
    for (int i = 0; i < 4; ++i) m_tab.push_back(uint8_t(n >> (8 * i)));
    return *this;
  }
  CBytes& Octets(std::initializer_list<uint8_t> l) {
    m_tab.insert(m_tab.end(), l);
    return *this;
  }
  // A marked UTF-8 text record.
  CBytes& Texte(const std::string& sUtf8) {
    // The length covers the whole record: 4 bytes of opening mark, 4 of length, the text, its
    // final zero and 4 of closing mark, so 13 more than the text. "A" gives 14. It counts UTF-8
    // bytes, not characters.
    U32(0xF188CEFF).U32(uint32_t(sUtf8.size() + 13));
    m_tab.insert(m_tab.end(), sUtf8.begin(), sUtf8.end());
    m_tab.push_back(0);
    return U32(0xE198EDFE);
  }
  // Patches the length word at nDebut to cover everything written since.
  CBytes& FinBloc(size_t nDebut) {
    // The length includes its own word, so four placeholder bytes must already stand at nDebut.
    // Call this last, since bytes added later are not counted.
    const uint32_t n = uint32_t(m_tab.size() - nDebut);
    for (int i = 0; i < 4; ++i) m_tab[nDebut + i] = uint8_t(n >> (8 * i));
    return *this;
  }
  size_t nTaille() const { return m_tab.size(); }
  const std::vector<uint8_t>& Tab() const { return m_tab; }

 private:
  std::vector<uint8_t> m_tab;
};

std::vector<uint8_t> Contenu(const CZVBuffer& clBuffer) {
  // Takes the whole buffer from its first byte, wherever the cursor stands.
  return std::vector<uint8_t>(clBuffer.pGetDonnees(), clBuffer.pGetDonnees() + clBuffer.nGetTaille());
}

void Charge(CZVBuffer& clBuffer, const std::vector<uint8_t>& tab) {
  clBuffer.Ecrit(tab.data(), uint32_t(tab.size()));
  // Writing leaves the cursor after the data; without the rewind a read would start at the end.
  clBuffer.Seek(0, 0);
}

class StoredFormatPageTest : public CHostTest {
 protected:
  // Works on the shared base record, so it fills both a CParamPrinter and a CFormatPage. Nearly
  // all values differ, so swapped fields show up. m_nMot16 and the driver data are filled although
  // they are not stored, so that reading back can show them missing.
  static void Remplit(STParamPrinter& st) {
    st.m_nIdentifiant = 1;
    st.m_nOrientation = 2;
    st.m_nFormatPapier = 8;
    st.m_nLongueurPage = 4200;
    st.m_nLargeurPage = 2970;
    st.m_clTexte1.Set(u"A");
    st.m_nFormat5 = 5;
    for (int i = 0; i < 4; ++i) st.m_anMots8a11[i] = 6 + i;
    st.m_nCopies = 3;
    for (int i = 0; i < 3; ++i) st.m_anMots13a15[i] = 10 + i;
    st.m_nMot16 = 99;
    st.m_clDonneesPilote = CXYString<WCHAR>(u"pilote");
    st.m_clNomImprimante.Set(u"Imprimante \u00e9");
  }

  // The record's block as a writer of this version lays it out; nExtra bytes of a later
  // version before its end.
  static CBytes BlocParam(CBytes clBytes, size_t nExtra = 0) {
    // The bytes come in by value and may already hold a block, so the start is noted for the
    // length to be patched in the right place. This is what lets BlocMasque be chained after
    // BlocParam.
    const size_t nDebut = clBytes.nTaille();
    clBytes.U32(0).U32(0).U32(1).U32(2).U32(8).U32(4200).U32(2970).Texte("A");
    clBytes.U32(5).U32(6).U32(7).U32(8).U32(9).U32(3).U32(10).U32(11).U32(12);
    clBytes.Texte("Imprimante \xC3\xA9");
    // Added before the length is patched, so the block's length covers them and a reader can step
    // over them.
    for (size_t i = 0; i < nExtra; ++i) clBytes.Octets({0xAB});
    return clBytes.FinBloc(nDebut);
  }
  static CBytes BlocMasque(CBytes clBytes, uint32_t nMasque, size_t nExtra = 0) {
    const size_t nDebut = clBytes.nTaille();
    // Three words, 12 bytes without extras: the length, a zero and the mask.
    clBytes.U32(0).U32(0).U32(nMasque);
    for (size_t i = 0; i < nExtra; ++i) clBytes.Octets({0xCD});
    return clBytes.FinBloc(nDebut);
  }
  // Leaves out m_nMot16 and the driver data, which the block does not carry. For each array, its
  // last stored element is checked.
  static void VerifieChamps(const STParamPrinter& st) {
    EXPECT_EQ(st.m_nIdentifiant, 1);
    EXPECT_EQ(st.m_nOrientation, 2);
    EXPECT_EQ(st.m_nFormatPapier, 8);
    EXPECT_EQ(st.m_nLongueurPage, 4200);
    EXPECT_EQ(st.m_nLargeurPage, 2970);
    EXPECT_TRUE(st.m_clTexte1.bEgalExact(u"A"));
    EXPECT_EQ(st.m_nFormat5, 5);
    EXPECT_EQ(st.m_anMots8a11[3], 9);
    EXPECT_EQ(st.m_nCopies, 3);
    EXPECT_EQ(st.m_anMots13a15[2], 12);
    EXPECT_TRUE(st.m_clNomImprimante.bEgalExact(u"Imprimante \u00e9"));
  }
};

TEST_F(StoredFormatPageTest, RecordBlockIsByteExactAndReadsBack) {
  CParamPrinter clParam;
  Remplit(clParam);
  CZVBuffer clBuffer;
  clParam.Ecrit(clBuffer);
  const CBytes clAttendu = BlocParam(CBytes());
  // Seven words make 28 bytes, the text "A" 14, nine words 36 and the printer name 26, as its 12
  // characters take 13 bytes in UTF-8: 104 in all.
  ASSERT_EQ(clAttendu.nTaille(), 104u);
  EXPECT_EQ(Contenu(clBuffer), clAttendu.Tab());

  clBuffer.Seek(0, 0);
  CParamPrinter clLu;
  EXPECT_EQ(clLu.Lit(clBuffer), 1);
  VerifieChamps(clLu);
  EXPECT_EQ(clLu.m_nMot16, 0);
  EXPECT_EQ(clLu.m_clDonneesPilote.nLongueur(), 0);
  // The cursor must stop exactly at the block's end, because in a page format the mask block
  // follows directly.
  EXPECT_EQ(clBuffer.nGetCurseur(), 104u);
}

TEST_F(StoredFormatPageTest, EmptyTextsAreOneByte) {
  CParamPrinter clParam;
  CZVBuffer clBuffer;
  clParam.Ecrit(clBuffer);
  CBytes clAttendu;
  clAttendu.U32(0).U32(0);
  for (int i = 0; i < 5; ++i) clAttendu.U32(0);
  // An empty text is a lone zero byte, without marks or length, so the block shrinks to 66 bytes.
  clAttendu.Octets({0});
  for (int i = 0; i < 9; ++i) clAttendu.U32(0);
  clAttendu.Octets({0}).FinBloc(0);
  EXPECT_EQ(Contenu(clBuffer), clAttendu.Tab());
}

TEST_F(StoredFormatPageTest, PageFormatIsTwoBlocksAndRoundTrips) {
  CFormatPage clFormat;
  Remplit(clFormat);
  clFormat.m_nMasque = PRN_MASQUE_PAPIER | PRN_MASQUE_ORIENTATION;
  CZVBuffer clBuffer;
  clFormat.Ecrit(clBuffer);
  // The parameter block comes first, then the mask block: 104 + 12 = 116 bytes.
  EXPECT_EQ(Contenu(clBuffer), BlocMasque(BlocParam(CBytes()), 0xC).Tab());

  CZVBuffer clRelu;
  Charge(clRelu, Contenu(clBuffer));
  CFormatPage clLu;
  EXPECT_EQ(clLu.Lit(clRelu), 1);
  VerifieChamps(clLu);
  EXPECT_EQ(clLu.m_nMasque, 0xCu);
  EXPECT_EQ(clLu.m_nMot16, 0);
  EXPECT_EQ(clLu.m_clDonneesPilote.nLongueur(), 0);

  // Writing what was read must give the same bytes again, so nothing stored is lost or altered on
  // the way.
  CZVBuffer clEncore;
  clLu.Ecrit(clEncore);
  EXPECT_EQ(Contenu(clEncore), Contenu(clBuffer));
}

TEST_F(StoredFormatPageTest, ExtraBytesOfALaterWriterAreSkipped) {
  CBytes clBytes = BlocMasque(BlocParam(CBytes(), 12), 0x16C, 8);
  clBytes.U32(0x5A5A5A5A);  // what follows the page format
  CZVBuffer clBuffer;
  Charge(clBuffer, clBytes.Tab());
  CFormatPage clLu;
  EXPECT_EQ(clLu.Lit(clBuffer), 1);
  VerifieChamps(clLu);
  EXPECT_EQ(clLu.m_nMasque, 0x16Cu);
  uint32_t nSuite = 0;
  // Reading this word correctly shows that both blocks were left by their length, past the 12 and
  // the 8 extra bytes, and not after the last known field.
  EXPECT_EQ(clBuffer.LitU32(&nSuite), 1);
  EXPECT_EQ(nSuite, 0x5A5A5A5Au);
}

TEST_F(StoredFormatPageTest, ShortBlockIsReportedAndReadNoFurther) {
  // A block whose length covers only its first word and three fields, then the mask block.
  CBytes clBytes;
  // Five words, 20 bytes: the length, a zero, then identifier, orientation and paper. The page
  // length would come next but lies outside the block.
  clBytes.U32(0).U32(0).U32(1).U32(2).U32(8).FinBloc(0);
  clBytes = BlocMasque(clBytes, 0x8);
  CZVBuffer clBuffer;
  Charge(clBuffer, clBytes.Tab());
  CFormatPage clLu;
  // A value the data does not contain, to show whether a field beyond the block gets written.
  clLu.m_nLongueurPage = 777;
  // The 0 reports the short block, yet the fields read before the end are kept and the mask is
  // found at byte 20 through the block's length.
  EXPECT_EQ(clLu.Lit(clBuffer), 0);
  EXPECT_EQ(clLu.m_nFormatPapier, 8);
  EXPECT_EQ(clLu.m_nLongueurPage, 777);  // beyond the block: left as it was
  EXPECT_EQ(clLu.m_nMasque, 0x8u);       // the next block is still found
}

TEST_F(StoredFormatPageTest, TruncatedDataIsReportedWithoutReadingPastIt) {
  const std::vector<uint8_t> tabComplet = BlocMasque(BlocParam(CBytes()), 0xC).Tab();
  // The cuts fall at different places: no data, inside the first length word, 2 bytes into the
  // first text record, just before the closing mark of the printer name, and one byte short of the
  // mask's end.
  for (size_t n : {size_t(0), size_t(3), size_t(30), size_t(100), tabComplet.size() - 1}) {
    CZVBuffer clBuffer;
    Charge(clBuffer, std::vector<uint8_t>(tabComplet.begin(), tabComplet.begin() + n));
    CFormatPage clLu;
    EXPECT_EQ(clLu.Lit(clBuffer), 0) << n;
    EXPECT_LE(clBuffer.nGetCurseur(), clBuffer.nGetTaille()) << n;
  }
}

TEST_F(StoredFormatPageTest, RoundTripThroughACompressedBuffer) {
  CFormatPage clFormat;
  Remplit(clFormat);
  clFormat.m_nMasque = PRN_MASQUE_FORMAT_PAGE;
  CZVBuffer clEcrit(1, 0, 64);
  clFormat.Ecrit(clEcrit);
  // Encoding comes after the last write and before the bytes are handed over, since the reading
  // side takes them as encoded data.
  ASSERT_EQ(clEcrit.bEncode(), 1);

  // Built with the same arguments as the writing buffer. The encoded bytes go in through
  // EcritEncode instead of Ecrit, and the rewind lets Lit start at the first block.
  CZVBuffer clLecture(1, 0, 64);
  clLecture.EcritEncode(clEcrit.pGetDonnees(), clEcrit.nGetTaille());
  clLecture.Seek(0, 0);
  CFormatPage clLu;
  EXPECT_EQ(clLu.Lit(clLecture), 1);
  VerifieChamps(clLu);
  EXPECT_EQ(clLu.m_nMasque, PRN_MASQUE_FORMAT_PAGE);
}

}  // namespace
