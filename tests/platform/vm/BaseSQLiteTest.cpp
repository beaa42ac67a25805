// Items typed from the columns' declared types: a declared text size is read, and a size no item
// can have (one that overflows) falls back to the default.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/vm/lib/database/CBaseSQLite.h"

namespace {

TEST(BaseSQLite, ReadsDeclaredTextSizesAndRefusesOverflowingOnes) {
  const std::string sChemin = "/tmp/klprint-base-" + std::to_string(getpid()) + ".db";
  std::remove(sChemin.c_str());
  sqlite3* p = nullptr;
  ASSERT_EQ(sqlite3_open(sChemin.c_str(), &p), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(p, "CREATE TABLE T(Court TEXT(20), Immense TEXT(99999999999), Libre TEXT)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(p);
  {
    klvm::CBaseSQLite clBase(sChemin);
    ASSERT_TRUE(clBase.bEstOuverte());
    const klvm::STTableSQL* pclTable = clBase.pclTable(u"t");
    ASSERT_NE(pclTable, nullptr);
    ASSERT_EQ(pclTable->aColonnes.size(), 3u);
    EXPECT_EQ(pclTable->aColonnes[0].nTaille, 20);
    EXPECT_EQ(pclTable->aColonnes[1].nTaille, 255) << "an overflowing size is the default";
    EXPECT_EQ(pclTable->aColonnes[2].nTaille, 255);
  }
  std::remove(sChemin.c_str());
}

}  // namespace
