// Name comparison with blanks around ignored.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "report/model/names/STR.h"

namespace {

// Checks two string helpers against tables of cases: a comparison that ignores blanks around both
// texts as well as letter case and accents, and a trim that strips one given character from both
// ends. After its table, each test tries a CXYString of its own.
TEST(STR, CompareSansBlancs) {
  struct Cas {
    const char16_t* a;
    const char16_t* b;
    // Mode 1 lets the first text run on past the second: "Client.Nom" matches "client", but the
    // shorter "Cl" still sorts before "Client".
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

TEST(STR, RogneCaractereRemovesTheCharacterFromBothEndsOnly) {
  struct Cas {
    const char16_t* texte;
    char16_t c;
    const char16_t* resultat;
  } cas[] = {
      {u"**Total*", u'*', u"Total"}, {u"*a*b*", u'*', u"a*b"}, {u"****", u'*', u""},
      {u"Total", u'*', u"Total"},    {u"", u'*', u""},        {u"  x ", u' ', u"x"},
  };
  for (size_t i = 0; i < std::size(cas); ++i) {
    CXYString<WCHAR> s(cas[i].texte);
    STR_RogneCaractere(s, cas[i].c);
    // A fully trimmed string is compared through a literal, so the test does not depend on its
    // buffer pointer.
    EXPECT_EQ(std::u16string(s.bEstVide() ? u"" : s.pGetBuffer(), s.nLongueur()), cas[i].resultat) << "case " << i;
  }
  // a text shared with another string is cut in its own copy
  CXYString<WCHAR> s(u"-a-");
  const CXYString<WCHAR> sPartage(s);
  STR_RogneCaractere(s, u'-');
  EXPECT_EQ(std::u16string(s.pGetBuffer(), s.nLongueur()), u"a");
  EXPECT_EQ(std::u16string(sPartage.pGetBuffer(), sPartage.nLongueur()), u"-a-");
}

}  // namespace
