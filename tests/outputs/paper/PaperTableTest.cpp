// The paper table: lookups by number, Windows code and size, and the name texts as parameter
// texts of the keyword language.
#include <gtest/gtest.h>

#include <string>

#include "foundation/strings/CTString.h"
#include "outputs/paper/PAPIER.h"
#include "outputs/settings/CDriverInfo.h"
#include "tests/outputs/settings/SettingsTestDoubles.h"

namespace {

TEST(PaperTableTest, RowsAreNumberedInOrder) {
  for (int i = 0; i < PAPIER_NB_FORMATS; ++i) EXPECT_EQ(PAPIER_tabFormats[i].nNumero, i);
}

TEST(PaperTableTest, LookupByWindowsCode) {
  const struct {
    int nCode, nFormat;
  } tabCas[] = {{12, 10}, {2, -1}, {9, 2}, {8, 1}, {256, 0}, {41, 36}, {4, 15}, {0, -1}, {-1, -1}};
  for (const auto& st : tabCas) EXPECT_EQ(PAPIER_nDepuisCodeWindows(st.nCode), st.nFormat) << st.nCode;
}

TEST(PaperTableTest, WindowsCodeOfANumber) {
  const struct {
    int nFormat, nCode;
  } tabCas[] = {{37, 0}, {-1, 0}, {0, 256}, {1, 8}, {2, 9}, {17, 12}, {36, 41}};
  for (const auto& st : tabCas) EXPECT_EQ(PAPIER_nCodeWindows(st.nFormat), st.nCode) << st.nFormat;
}

TEST(PaperTableTest, LookupBySizeRoundsToTheUnitAndDoesNotTurn) {
  const struct {
    int nLargeur, nHauteur, nDiviseur, nFormat;
  } tabCas[] = {
      {210000, 297000, 1000, 2},
      {297000, 210000, 1000, 0},   // landscape A4 is no row
      {0, 0, 1, 0},                // row 0, the user-defined size
      {210499, 296501, 1000, 2},   // rounded to 210 x 297 mm
      {210500, 297000, 1000, 0},   // 211 mm
      {431800, 279400, 1000, 15},  // ledger is tabloid turned
      {279400, 431800, 1000, 14},  // tabloid comes before 11x17
      {210000, 297000, 10000, 2},  // 21 x 30 cm
      {98425, 190500, 1, 8},
      {210000, 297000, 0, 0},      // no unit, no match
      {210000, 297000, -1000, 0},
  };
  for (const auto& st : tabCas)
    EXPECT_EQ(PAPIER_nDepuisTaille(st.nLargeur, st.nHauteur, st.nDiviseur), st.nFormat)
        << st.nLargeur << " x " << st.nHauteur << " / " << st.nDiviseur;
}

TEST(PaperTableTest, SizeOfANumber) {
  int nLargeur = -1, nHauteur = -1;
  PAPIER_GetTaille(34, nLargeur, nHauteur);
  EXPECT_EQ(nLargeur, 377825);
  EXPECT_EQ(nHauteur, 279400);
  PAPIER_GetTaille(37, nLargeur, nHauteur);
  EXPECT_EQ(nLargeur, 0);
  EXPECT_EQ(nHauteur, 0);
}

class PaperNameTest : public CHostTest {};

TEST_F(PaperNameTest, NameTextOfANumber) {
  CTString clNom(u"avant");
  EXPECT_EQ(PAPIER_nNom(1, clNom), 1);
  EXPECT_TRUE(clNom.bEgalExact(u"FORMATPAPIER = A3"));
  PAPIER_nNom(37, clNom);
  EXPECT_TRUE(clNom.bEgalExact(u"FORMATPAPIER = A3"));
}

// Each row's name text selects the row's own paper; the custom paper of row 0 stays A4, its sizes
// come with the page height and width.
TEST_F(PaperNameTest, EveryNameTextSelectsItsOwnPaper) {
  for (const STFormatPapier& st : PAPIER_tabFormats) {
    CDriverInfo clInfo(nullptr, nullptr);
    clInfo.bAppliqueParametre(st.pszNom, 0, 1);
    EXPECT_EQ(clInfo.m_nFormatPapier, st.nNumero == 0 ? DMPAPER_A4 : st.nCodeWindows) << st.nNumero;
    EXPECT_EQ(clInfo.m_bPapierDonne, 1) << st.nNumero;
  }
}

}  // namespace
