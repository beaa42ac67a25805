/*
 * Checks a reader that returns the byte at index 15 of a file's twenty-byte header, or 0 when the
 * path is null, empty or absent.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/files/FICHIEREntete.h"
#include "tests/foundation/files/DossierTest.h"

class FichierEntete : public kltest::CTestDossier {};

TEST_F(FichierEntete, ByteFifteenOfTheFirstTwenty) {
  std::string sEntete(20, 'a');
  sEntete[15] = 20;
  Ecrit("etat.wde", sEntete + "reste");
  EXPECT_EQ(FICHIER_nLitOctetEntete(sChemin(u"etat.wde").c_str()), 20);
  EXPECT_EQ(FICHIER_nLitOctetEntete(u"etat.wde"), 20);  // relative: in the data folder
  Ecrit("exact.wde", sEntete);
  EXPECT_EQ(FICHIER_nLitOctetEntete(u"exact.wde"), 20);
  // Index 15 still exists in these nineteen bytes, but an incomplete header gives 0.
  Ecrit("court.wde", sEntete.substr(0, 19));
  EXPECT_EQ(FICHIER_nLitOctetEntete(u"court.wde"), 0);
  EXPECT_EQ(FICHIER_nLitOctetEntete(u"absent.wde"), 0);
  EXPECT_EQ(FICHIER_nLitOctetEntete(u""), 0);
  EXPECT_EQ(FICHIER_nLitOctetEntete(nullptr), 0);
}
