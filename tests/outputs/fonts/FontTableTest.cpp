/*
 * Exercises the fonts of an output, from the table that stores them to the records they are read
 * from and written to. A font is added by its attributes or under a chosen id, then looked up or
 * selected by id; the table also has a current font, which must follow replacements. The key text
 * built from the attributes decides whether an added font already exists. The later tests need no
 * output: they check the key itself, the conversion from and to LOGFONTW, and the binary form of
 * STPolice.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/buffers/CZVBuffer.h"
#include "outputs/fonts/CDescPolice.h"
#include "outputs/fonts/CPrinterFont.h"
#include "outputs/fonts/STPolice.h"
#include "tests/outputs/OutputTestDoubles.h"

namespace {

using kltest::CJobTest;
using kltest::CSortieNeutre;

// The key is copied into a standard string so that comparisons are exact, case included.
std::u16string sCle(CFont& cl) { return cl.nGetCleTexte(); }

class FontTableTest : public ::testing::Test {
 protected:
  // Adds a font with the remaining attributes fixed, so tests vary only name, size, colour and the
  // temporary flag. It returns the id; pbTrouve, when given, tells whether an existing font was
  // reused.
  int nAjoute(const WCHAR* pszNom, int nTaille, BOOL bTemporaire = 0, BOOL* pbTrouve = nullptr,
              COLORREF nCouleur = 0) {
    return m_clSortie.nAjoutePolice(pszNom, nTaille, POLICE_DEFAUT, 0, nCouleur, 0, 1, bTemporaire, pbTrouve);
  }
  // With no current font the result is -1, which matches no id used here.
  int nIdCourante() const { return m_clSortie.pGetPoliceCourante() ? m_clSortie.pGetPoliceCourante()->m_nId : -1; }

  // Declared before the output, which receives its address, so it is built first and destroyed
  // last.
  CJobTest m_clJob;
  CSortieNeutre m_clSortie{u"DEF_PRN_ZV7", &m_clJob, SORTIE_PRINTER};
};

TEST_F(FontTableTest, FindsAFontByItsAttributesAndGivesTheLowestFreeId) {
  ASSERT_TRUE(m_clSortie.nCreePoliceNom(0, 12, POLICE_DEFAUT, u"Arial", 0, 0, 0, 1));
  // Starts at a non-zero value, so the first check for false also proves that the call wrote it.
  BOOL bTrouve = -1;
  EXPECT_EQ(nAjoute(u"Times New Roman", 10, 0, &bTrouve), 1);
  EXPECT_FALSE(bTrouve);
  EXPECT_EQ(nAjoute(u"Arial", 12, 0, &bTrouve), 0);  // font 0 has these attributes
  EXPECT_TRUE(bTrouve);
  EXPECT_EQ(nAjoute(u"Times New Roman", 10, 0, &bTrouve), 1);
  EXPECT_TRUE(bTrouve);
  // The ids are now 0, 1 and 3. The next new font gets 4, one above the highest ordinary id: the
  // gap at 2 is not filled, and the temporary font added below does not raise the number.
  ASSERT_TRUE(m_clSortie.nCreePoliceNom(3, 9, POLICE_DEFAUT, u"Courier New", 0, 0, 0, 1));
  ASSERT_EQ(nAjoute(u"Arial", 20, 1), COutput::ID_POLICE_TEMPORAIRE);
  // ids of 10000 and above do not count
  EXPECT_EQ(nAjoute(u"Arial", 30), 4);
  EXPECT_NE(m_clSortie.pGetPolice(4), nullptr);
}

TEST_F(FontTableTest, TwoTemporaryFontsShareOneId) {
  ASSERT_EQ(nAjoute(u"Arial", 10, 1), COutput::ID_POLICE_TEMPORAIRE);
  ASSERT_TRUE(m_clSortie.bSelectionnePolice(COutput::ID_POLICE_TEMPORAIRE));
  ASSERT_EQ(nAjoute(u"Arial", 14, 1), COutput::ID_POLICE_TEMPORAIRE);
  // The second temporary font took the place of the first, hence one element. The first was
  // current, and the replacement becomes current without a new selection.
  EXPECT_EQ(m_clSortie.GetTablePolices().nGetNbElements(), 1u);
  ASSERT_NE(m_clSortie.pGetPoliceCourante(), nullptr);
  EXPECT_EQ(m_clSortie.pGetPoliceCourante()->m_nTaille, 14);  // the replacement became current
}

// With an empty table the selection fails and nothing is current. Once font 0 exists, the same
// call for id 7 succeeds, so true means that a font was selected, not that the id was found.
TEST_F(FontTableTest, SelectingAnUnknownIdFallsBackToFontZero) {
  EXPECT_FALSE(m_clSortie.bSelectionnePolice(7));
  EXPECT_EQ(m_clSortie.pGetPoliceCourante(), nullptr);
  m_clSortie.nCreePolice(0, 12, POLICE_DEFAUT, 32, 0, 0);
  EXPECT_TRUE(m_clSortie.bSelectionnePolice(7));
  EXPECT_EQ(nIdCourante(), 0);
}

TEST_F(FontTableTest, KeysThatDifferOnlyInCaseAreDifferentFonts) {
  // Base64 keys: find two colours whose keys are equal ignoring case
  CTString clCle0, clCle;
  CFont::__ConstruitCle(u"Arial", 12, 1, 0, 0, 0, 1, 0, clCle0);
  COLORREF nAutre = 0;
  // Colour 0 is the reference key, so nAutre at 0 can stand for "none found yet" and ends the loop
  // as soon as it changes.
  for (COLORREF c = 1; c < (1u << 20) && nAutre == 0; ++c) {
    CFont::__ConstruitCle(u"Arial", 12, 1, 0, c, 0, 1, 0, clCle);
    if (!clCle.bEgalExact(clCle0.pszGetTexte()) && clCle.bEgalSansCasse(clCle0)) nAutre = c;
  }
  // Without such a pair of colours the rest would prove nothing. With it, a search of the table
  // that ignored case would wrongly reuse the first font.
  ASSERT_NE(nAutre, 0u);
  const int nId1 = nAjoute(u"Arial", 12, 0, nullptr, 0);
  BOOL bTrouve = -1;
  const int nId2 = nAjoute(u"Arial", 12, 0, &bTrouve, nAutre);
  EXPECT_FALSE(bTrouve);
  EXPECT_NE(nId1, nId2);
  EXPECT_EQ(m_clSortie.pGetPolice(nId2)->m_nCouleur, nAutre);
}

TEST_F(FontTableTest, ReplacingAFontKeepsOthersUnderTheSameKey) {
  // two fonts with the same attributes under different ids share one key
  ASSERT_TRUE(m_clSortie.nCreePoliceNom(1, 12, POLICE_DEFAUT, u"Arial", 0, 0, 0, 1));
  // Creating under a given id does not look for an equal font, whereas nAjoutePolice would have
  // returned id 1. That is how two entries come to share a key.
  ASSERT_TRUE(m_clSortie.nCreePoliceNom(2, 12, POLICE_DEFAUT, u"Arial", 0, 0, 0, 1));
  ASSERT_TRUE(m_clSortie.bSelectionnePolice(1));
  // Font 1 is replaced while current. Removing the old entry by key alone could take font 2 with
  // it, so the checks below want font 2 intact, two elements in all, and the new font 1 as
  // current.
  ASSERT_TRUE(m_clSortie.nCreePoliceNom(1, 16, POLICE_GRAS, u"Arial", 0, 0, 0, 1));
  EXPECT_EQ(m_clSortie.pGetPolice(1)->m_nTaille, 16);
  ASSERT_NE(m_clSortie.pGetPolice(2), nullptr);
  EXPECT_EQ(m_clSortie.pGetPolice(2)->m_nTaille, 12);
  EXPECT_EQ(m_clSortie.pGetPoliceCourante(), m_clSortie.pGetPolice(1));
  EXPECT_EQ(m_clSortie.GetTablePolices().nGetNbElements(), 2u);
}

// The font of an id is kept between look-ups: each change of the table must show at the next.
TEST_F(FontTableTest, ALookUpAfterAChangeOfTheTableFindsWhatItHoldsNow) {
  ASSERT_TRUE(m_clSortie.nCreePoliceNom(2, 10, POLICE_DEFAUT, u"Arial", 0, 0, 0, 1));
  ASSERT_NE(m_clSortie.pGetPolice(2), nullptr);
  EXPECT_EQ(m_clSortie.pGetPolice(2)->m_nTaille, 10);
  ASSERT_TRUE(m_clSortie.nCreePoliceNom(2, 14, POLICE_DEFAUT, u"Arial", 0, 0, 0, 1));  // replaces font 2
  ASSERT_NE(m_clSortie.pGetPolice(2), nullptr);
  EXPECT_EQ(m_clSortie.pGetPolice(2)->m_nTaille, 14);
  // Looks up a missing id just before creating it: the failed result must not be remembered
  // either.
  EXPECT_EQ(m_clSortie.pGetPolice(5), nullptr);
  ASSERT_TRUE(m_clSortie.nCreePoliceNom(5, 9, POLICE_DEFAUT, u"Arial", 0, 0, 0, 1));
  ASSERT_NE(m_clSortie.pGetPolice(5), nullptr);
  EXPECT_EQ(m_clSortie.pGetPolice(5)->m_nTaille, 9);
  // emptied through the table itself, not through the output
  m_clSortie.GetTablePolices().SupprimeTout();
  EXPECT_EQ(m_clSortie.pGetPolice(5), nullptr);
  EXPECT_EQ(m_clSortie.pGetPolice(2), nullptr);
}

TEST_F(FontTableTest, ImportAndExportCopyTheFontsOfTheirKind) {
  CSortieNeutre clCalcul(u"CALCUL_OUTPUT", &m_clJob);
  auto* pclImprimante = new CPrinterFont(0, 12, POLICE_DEFAUT, u"Arial", 0, 0, 0, 1);
  // The table keeps its own reference when the font is added, so the test can release this one
  // straight afterwards.
  pclImprimante->AddRef();
  ASSERT_TRUE(m_clSortie.bAjoutePolice(pclImprimante));
  pclImprimante->Release();
  m_clSortie.nCreePoliceNom(5, 8, POLICE_ITALIQUE, u"Times New Roman", 0, 0xFF, 0, 1);
  ASSERT_TRUE(m_clSortie.bSelectionnePolice(5));
  COutput::CTablePolices clCopie;
  CFont* pclCourante = nullptr;
  ASSERT_TRUE(m_clSortie.bExportePolices(clCopie, &pclCourante));
  ASSERT_NE(pclCourante, nullptr);
  EXPECT_EQ(pclCourante->m_nId, 5);
  EXPECT_NE(pclCourante, m_clSortie.pGetPolice(5));  // a copy
  ASSERT_TRUE(clCalcul.bImportePolices(clCopie, nullptr));
  EXPECT_EQ(clCalcul.pGetPoliceCourante(), clCalcul.pGetPolice(0));  // no current given: font 0
  // The kind survives both copies: a printer font stays one in an output of another kind.
  EXPECT_EQ(clCalcul.pGetPolice(0)->m_nGenre, CFont::GENRE_PRINTER);
  EXPECT_EQ(clCalcul.pGetPolice(5)->m_nCouleur, 0xFFu);
  clCalcul.vReinitialisePolice();
  EXPECT_EQ(clCalcul.GetTablePolices().nGetNbElements(), 0u);
  EXPECT_EQ(clCalcul.pGetPoliceCourante(), nullptr);
}

TEST(FontTest, KeyTextIgnoresTheIdButNotTheTemporaryFlag) {
  CFont cl1(1, 12, POLICE_GRAS, u"Arial", 0, 0x123456, 0, 1);
  CFont cl2(42, 12, POLICE_GRAS, u"Arial", 0, 0x123456, 0, 1);
  CFont clTemp(1, 12, POLICE_GRAS, u"Arial", 1, 0x123456, 0, 1);
  EXPECT_EQ(sCle(cl1), sCle(cl2));
  EXPECT_NE(sCle(cl1), sCle(clTemp));
  EXPECT_FALSE(sCle(cl1).empty());
  // Starts as an empty font; Copie must fill the attributes and mark it valid, so that its key
  // equals that of the source.
  CFont clCopie;
  clCopie.Copie(cl2);
  EXPECT_TRUE(clCopie.m_bValide);
  EXPECT_EQ(sCle(clCopie), sCle(cl1));
}

// A family is accepted only as an exact value, with no rounding: 17 becomes 0, not 16.
TEST(FontTest, FamilyOutsideTheThreeKnownBecomesZero) {
  for (const auto& [nDonnee, nAttendue] : {std::pair{16, 16}, {32, 32}, {48, 48}, {17, 0}, {64, 0}}) {
    CFont cl(1, 10, POLICE_DEFAUT, nDonnee, 0, 0);
    EXPECT_EQ(cl.m_nFamille, nAttendue) << nDonnee;
    EXPECT_EQ(cl.m_nPoids, 400);
  }
}

TEST(DescPoliceTest, FromAndToLogFont) {
  LOGFONTW lf{};
  lf.lfHeight = -16;
  lf.lfWeight = 700;
  lf.lfItalic = 1;
  lf.lfOrientation = 455;
  lf.lfCharSet = 0;
  std::memcpy(lf.lfFaceName, u"Courier New", sizeof(u"Courier New"));
  CDescPolice cl;
  // 16 pixels at 96 per inch are 16 * 72 / 96 = 12 points. The returned value keeps the negative
  // sign, while m_nTaille holds the magnitude.
  EXPECT_EQ(cl.nDepuisLogFont(lf, 96, 1), -12);
  EXPECT_EQ(cl.m_nTaille, 12);
  EXPECT_EQ(cl.m_dwStyle, POLICE_GRAS | POLICE_ITALIQUE);
  // LOGFONTW counts tenths of a degree and the description whole degrees: 455 becomes 45, and the
  // way back gives 450, so the half degree is lost.
  EXPECT_EQ(cl.m_nAngle, 45);
  EXPECT_EQ(cl.m_nCouleur, 0);
  EXPECT_EQ(cl.nGetJeuCaracteres(), 0);
  // Left uninitialised, so the values checked below can only come from vVersLogFont.
  LOGFONTW lf2;
  cl.vVersLogFont(&lf2, 96);
  EXPECT_EQ(lf2.lfHeight, -16);
  EXPECT_EQ(lf2.lfWeight, 700);
  EXPECT_EQ(lf2.lfEscapement, 450);
  EXPECT_EQ(std::u16string(lf2.lfFaceName), u"Courier New");
}

TEST(DescPoliceTest, FaceKeepsThirtyOneCharacters) {
  CDescPolice cl;
  EXPECT_EQ(std::u16string(cl.m_szNom), u"Arial");
  const std::u16string s40(40, u'x');
  cl.vSetNom(s40.c_str());
  // Forty characters are cut to 31, leaving room for the terminator in a face name of 32.
  EXPECT_EQ(std::u16string(cl.m_szNom), std::u16string(31, u'x'));
}

class STPoliceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Init must come first: the round trip compares whole structures byte by byte, so the bytes
    // after the face name's terminator must also match in both.
    m_st.Init();
    m_st.m_lf.lfHeight = -20;
    m_st.m_lf.lfWidth = 7;
    m_st.m_lf.lfWeight = 700;
    m_st.m_lf.lfUnderline = 1;
    m_st.m_lf.lfCharSet = 238;
    m_st.m_lf.lfPitchAndFamily = 34;
    std::memcpy(m_st.m_lf.lfFaceName, u"Times New Roman", sizeof(u"Times New Roman"));
    m_st.m_nCouleur = 0x00112233;
    m_st.m_nExtra = 77;
  }
  STPolice m_st;
};

TEST_F(STPoliceTest, RoundTripsByteExactly) {
  CZVBuffer cl;
  PRN_EcritPolice(cl, m_st);
  const std::vector<uint8_t> aEcrits(cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille());
  cl.Seek(0, 0);
  STPolice stLu;
  stLu.Init();
  ASSERT_TRUE(stLu.Lit(cl));
  EXPECT_EQ(std::memcmp(&stLu, &m_st, sizeof(STPolice)), 0);
  EXPECT_EQ(cl.nGetCurseur(), cl.nGetTaille());
  CZVBuffer cl2;
  // Writing the record just read must give the same bytes, which also shows that Ecrit and
  // PRN_EcritPolice share one layout.
  stLu.Ecrit(cl2);
  EXPECT_EQ(std::vector<uint8_t>(cl2.pGetDonnees(), cl2.pGetDonnees() + cl2.nGetTaille()), aEcrits);
  // block length, presence 1, then the 28 fixed bytes
  EXPECT_EQ(aEcrits[0], aEcrits.size());
  EXPECT_EQ(aEcrits[4], 1);
  // The fixed part starts at offset 8, after the length and the presence mark, each of four bytes.
  // Its first byte is the low byte of the height, enough to read -20 back.
  EXPECT_EQ(static_cast<int8_t>(aEcrits[8]), -20);
}

TEST_F(STPoliceTest, AbsentOrTruncatedRecordsChangeNothing) {
  CZVBuffer clAbsent;
  const uint32_t nDebut = clAbsent.nDebutEcritureBloc();
  // A presence of 0 is a valid record without a font: reading succeeds and leaves the target as it
  // was.
  clAbsent.EcritU32(0);
  clAbsent.nFinEcritureBloc(nDebut);
  clAbsent.Seek(0, 0);
  STPolice st = m_st;
  EXPECT_TRUE(st.Lit(clAbsent));
  EXPECT_EQ(std::memcmp(&st, &m_st, sizeof(st)), 0);

  CZVBuffer cl;
  m_st.Ecrit(cl);
  // a block length that stops inside the face text
  uint8_t* p = cl.pGetDonnees();
  // The fixed part ends at 4 + 4 + 28 = 36, so a length of 40 leaves only four bytes for the face
  // text. The height lies inside the block, yet it must stay 0: a failed read stores nothing, not
  // even the fields it could reach.
  p[0] = 40;
  cl.Seek(0, 0);
  STPolice stLu;
  stLu.Init();
  EXPECT_FALSE(stLu.Lit(cl));
  EXPECT_EQ(stLu.m_lf.lfHeight, 0);
  EXPECT_EQ(cl.nGetCurseur(), 40u);  // moved to the recorded end
}

// Pitch and family are ignored as well as the width. The extra value counts, and so does the case
// of the face name.
TEST_F(STPoliceTest, EqualityIgnoresTheWidth) {
  LOGFONTW lf = m_st.m_lf;
  lf.lfWidth = 99;
  lf.lfPitchAndFamily = 0;
  EXPECT_TRUE(m_st.bEgal(lf, 0x00112233, 77));
  EXPECT_FALSE(m_st.bEgal(lf, 0x00112233, 78));
  lf.lfFaceName[0] = u't';
  EXPECT_FALSE(m_st.bEgal(lf, 0x00112233, 77));
}

}  // namespace
