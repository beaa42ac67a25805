// The ODBC source, which this platform cannot open: its name, its failed opening and its reads.
#include <gtest/gtest.h>

#include "report/sources/framework/SRC.h"
#include "report/sources/odbc/CSourceODBC.h"
#include "tests/report/sources/SourceFixture.h"

namespace {

// Follows two ODBC sources made for one report through naming, a refused opening and failing
// reads. They are created directly, without a database layer, so the test releases both itself.
class OdbcSource : public kltest::CBaseTest {};

TEST_F(OdbcSource, TwoSourcesOfOneReportHaveTheirOwnNamesAndNeitherOpens) {
  kltest::CEtatTest& clEtat = m_clEtat;
  clEtat.nTypeSource = 7;
  ISourceEtat* pcl1 = SRC_pclCreeSourcePourEtat(&clEtat, nullptr, nullptr);
  // Copied now because creating the second source overwrites sNomSourceEcrit with its own name.
  const std::u16string s1 = clEtat.sNomSourceEcrit;
  ISourceEtat* pcl2 = SRC_pclCreeSourcePourEtat(&clEtat, nullptr, nullptr);
  ASSERT_NE(pcl1, nullptr);
  EXPECT_EQ(std::u16string(pcl1->pszGetNom()), s1);
  EXPECT_EQ(s1.substr(0, 4), u"ETAT");
  EXPECT_NE(std::u16string(pcl2->pszGetNom()), s1);
  EXPECT_EQ(std::u16string(pcl2->pszGetNom()), clEtat.sNomSourceEcrit);
  // every read fails, before and after the opening
  CAny clValeur;
  EXPECT_FALSE(pcl1->bLitPremier());
  EXPECT_FALSE(pcl1->bOuvre(0, 0));
  EXPECT_EQ(clEtat.clErreur.nGetIdErreur(), ERR_ODBC_INDISPONIBLE);
  EXPECT_EQ(clEtat.clErreur.nGetNiveau(), 3u);
  // Each call runs only if the one before it returned false, so all three are tried when the
  // expectation holds.
  EXPECT_FALSE(pcl1->bLitPremier() || pcl1->bLitSuivant(1) || pcl1->bLitPrecedent());
  EXPECT_FALSE(pcl1->bLitRubrique(u"x", &clValeur, nullptr));
  // A name given later replaces the generated one, even after a failed opening.
  pcl1->SetNomSource(u"Autre");
  EXPECT_EQ(std::u16string(pcl1->pszGetNom()), u"Autre");
  pcl1->Release();
  pcl2->Release();
}

}  // namespace
