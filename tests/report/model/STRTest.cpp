// Name comparison with blanks around ignored.
#include <gtest/gtest.h>

#include "report/model/names/STR.h"

namespace {

TEST(STR, CompareSansBlancs) {
  struct Cas {
    const char16_t* a;
    const char16_t* b;
    int mode, resultat;
  } cas[] = {
      {u"  Client ", u"client", 0, 0},   {u"Clients", u"Client", 0, 1},  {u"Client", u"Clients", 0, -1},
      {u"Client.Nom", u"client", 1, 0},  {u"Cl", u"Client", 1, -1},       {u"", u"", 0, 0},
      {u"   ", u"a", 0, -1},             {u"a", u"  ", 0, 1},             {u"Éte", u"ete", 0, 0},
      {u"abc", u"abd", 0, -1},
  };
  for (const Cas& c : cas) EXPECT_EQ(STR_nCompareSansBlancs(c.a, -1, c.b, -1, c.mode), c.resultat) << c.mode;
  CXYString<WCHAR> s(u" Vente ");
  EXPECT_TRUE(STR_bEgalSansBlancs(s, u"VENTE  "));
  EXPECT_FALSE(STR_bEgalSansBlancs(s, u"Ventes"));
}

}  // namespace
