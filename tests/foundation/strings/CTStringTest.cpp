/*
 * Exercises the string class from construction to failed allocation: each test builds a text,
 * changes or searches it, and compares the result through the helper s(). Several tests pass a
 * string a pointer into its own buffer or itself as the output, where the old text must survive
 * until it has been read. Allocation failures are switched on with TAS_EchoueApres and off with
 * TAS_ArreteEchecs, and these two calls must stay paired so that later tests can allocate.
 */
#include "foundation/strings/CTString.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/memory/TAS.h"

namespace {

// Copies the text up to its NUL. This also works for a string without a buffer, because
// pszGetTexte returns an empty text for it.
std::u16string s(const CTString& t) { return t.pszGetTexte(); }

// An empty string can have no buffer or a buffer with only the NUL, and callers must not see a
// difference. A null pointer compares as an empty text.
TEST(CTString, NullAndEmptyBufferReadTheSame) {
  CTString a, b(u"x");
  b.Tronque(0);  // an allocated buffer holding only the NUL
  for (const CTString* p : {&a, &b}) {
    EXPECT_EQ(p->nLongueur(), 0);
    EXPECT_EQ(s(*p), u"");
    EXPECT_TRUE(p->bEgalExact(u""));
    EXPECT_TRUE(p->bEgalSansCasse(static_cast<const WCHAR*>(nullptr)));
  }
  EXPECT_TRUE(a.bEgalSansCasse(b));
  CTString c(u"abc");
  c.Set(u"");
  EXPECT_EQ(c.pszGetTexte()[0], 0);
  CTString d(u"abc");
  d.SetN(u"xyz", 0);
  EXPECT_TRUE(d.bEstVide());
}

TEST(CTString, AppendingAndInserting) {
  CTString t(u"x");
  t.AjouteN(u"ab", 3);  // the NUL counted third is dropped
  EXPECT_EQ(s(t), u"xab");
  t.AjouteN(u"zz", 0);
  EXPECT_EQ(s(t), u"xab");
  // Written as a subtraction because 2147483648 doesn't fit an int and the smallest value has no
  // literal of its own.
  t.AjouteEntier(-2147483647 - 1);
  EXPECT_EQ(s(t), u"xab-2147483648");
  CTString i(u"abc");
  // The count -1 takes the whole inserted text, and a position past the end is brought back to the
  // end.
  i.Insere(u"xy", -1, 99);
  EXPECT_EQ(s(i), u"abcxy");
  i.Set(u"abc");
  i.Insere(u"xy", -1, 1);
  EXPECT_EQ(s(i), u"axybc");
  // The source lies in the buffer being shifted: xy is taken from axybc and put in front, which
  // gives xyaxybc.
  i.Insere(i.pszGetTexte() + 1, 2, 0);  // from its own buffer
  EXPECT_EQ(s(i), u"xyaxybc");
  CTString j;
  // A null part is skipped, so only a and c are added.
  j.Ajoute3(u"a", nullptr, u"c");
  j.Ajoute3(u"d", u"e", u"f");
  EXPECT_EQ(s(j), u"acdef");
  j.InsereCaractereDebut(u'>');
  EXPECT_EQ(s(j), u">acdef");
  CTString k;
  j.Concatene(k, u"!");
  EXPECT_EQ(s(k), u">acdef!");
}

TEST(CTString, CuttingAndPadding) {
  struct Cas { const WCHAR* texte; int debut, nombre; const WCHAR* attendu; };
  // Positions count from 0. Removing 99 characters from position 1 stops at the end and leaves a,
  // a start past the end changes nothing, and two characters from position 1 of abcd leave ad.
  for (const Cas& c : {Cas{u"abc", 1, 99, u"a"}, Cas{u"abc", 4, 1, u"abc"}, Cas{u"abcd", 1, 2, u"ad"}}) {
    CTString t(c.texte);
    t.Supprime(c.debut, c.nombre);
    EXPECT_EQ(s(t), c.attendu);
  }
  CTString t(u"ab");
  t.SetLongueur(5, u'*');
  EXPECT_EQ(s(t), u"ab***");
  t.SetLongueur(1, u'*');
  EXPECT_EQ(s(t), u"a");
  CTString e(u"a  ");
  e.SupprimeEspacesFin();
  EXPECT_EQ(s(e), u"a");
  e.Set(u"   ");
  e.SupprimeEspacesFin();
  EXPECT_EQ(s(e), u"");
  e.Set(u" \t x y \n");
  EXPECT_EQ(std::u16string(e.pszSupprimeEspaces()), u"x y");
  e.Set(u"--a-b--");
  // Removes the character at both ends only; the one between a and b stays.
  e.SupprimeCaracteres(u'-');
  EXPECT_EQ(s(e), u"a-b");
}

TEST(CTString, ExtractingParts) {
  const CTString t(u"abc");
  CTString o;
  t.Droite(o, 10);
  EXPECT_EQ(s(o), u"abc");
  t.Gauche(o, 10);
  EXPECT_EQ(s(o), u"abc");
  t.Milieu(o, 4);
  EXPECT_EQ(s(o), u"");
  t.Droite(o, 2);
  EXPECT_EQ(s(o), u"bc");
  const CTString mots(u"a;;b");
  const std::u16string attendus[] = {u"a", u"", u"b"};
  for (int i = 0; i < 3; ++i) {
    // Words are counted with the empty ones, so a;;b has three and index 1 is empty. bExtraitJeton
    // below skips empty parts, and there index 1 is b.
    ASSERT_TRUE(mots.bExtraitMot(i, u";", o));
    EXPECT_EQ(s(o), attendus[i]);
  }
  EXPECT_FALSE(mots.bExtraitMotCar(3, u';', o));
  ASSERT_TRUE(mots.bExtraitJeton(0, u";", o));
  EXPECT_EQ(s(o), u"a");
  ASSERT_TRUE(mots.bExtraitJeton(1, u";", o));
  EXPECT_EQ(s(o), u"b");
  o.Set(u"kept");
  // There is no third token, and a failed extraction leaves the output as it was. Index -1, in
  // contrast, succeeds and empties it.
  EXPECT_FALSE(mots.bExtraitJeton(2, u";", o));
  EXPECT_EQ(s(o), u"kept");
  EXPECT_TRUE(mots.bExtraitJeton(-1, u";", o));
  EXPECT_EQ(s(o), u"");
  CTString self(u"abcdef");
  self.SousChaine(self, 2, 2);  // out is the object itself
  EXPECT_EQ(s(self), u"cd");
}

TEST(CTString, SearchingAndComparing) {
  const CTString t(u"Hello World");
  // The search starts at position 5, so the o at 4 is passed over, and the result still counts
  // from the start of the text.
  EXPECT_EQ(t.nCherche(u"o", 5), 7);
  EXPECT_EQ(t.nChercheCaractere(u'W', 0), 6);
  EXPECT_EQ(t.nChercheSansCasse(u"WORLD", 0), 6);
  EXPECT_EQ(t.nChercheSansCasse(u"WORLDS", 0), -1);
  EXPECT_EQ(CTString().nCherche(u"a", 0), -1);
  // The start is compared loosely but the end exactly, so world isn't accepted as the end of Hello
  // World.
  EXPECT_TRUE(t.bCommencePar(u"h\u00C9llo"));  // ignoring case and accents
  EXPECT_TRUE(t.bCommencePar(u""));
  EXPECT_FALSE(CTString().bCommencePar(u"x"));
  EXPECT_TRUE(t.bFinitPar(u"World"));
  EXPECT_FALSE(t.bFinitPar(u"world"));  // exact case
  EXPECT_TRUE(t.bFinitPar(u""));
  EXPECT_TRUE(CTString(u"\u00C9vian").bEgalSansCasse(u"EVIAN"));
  EXPECT_FALSE(CTString(u"Evian").bEgalSansCasse(u""));
}

TEST(CTString, CaseMappingThroughTheHost) {
  CTString t(u"\u00E9t\u00E9 ok");
  t.Majuscules();
  EXPECT_EQ(s(t), u"\u00C9T\u00C9 OK");
  t.Minuscules();
  EXPECT_EQ(s(t), u"\u00E9t\u00E9 ok");
}

TEST(CTString, Replacing) {
  // The casse flag set to TRUE ignores case: x then also removes X. The start position leaves
  // earlier matches alone, so aXa from 1 keeps its first a.
  struct Cas { const WCHAR* texte; const WCHAR* cherche; const WCHAR* remplace; BOOL casse; int debut; const WCHAR* attendu; };
  const Cas tab[] = {
      {u"aXa", u"a", u"xyz", FALSE, 1, u"aXxyz"},
      {u"xAX", u"x", u"", TRUE, 0, u"A"},
      {u"aaaa", u"aa", u"b", FALSE, 0, u"bb"},       // occurrences do not overlap
      {u"abc", u"z", u"y", FALSE, 0, u"abc"},
      {u"abab", u"ab", u"ab", FALSE, 0, u"abab"},
      {u"page ... of ..", u"...", u"12", FALSE, 0, u"page 12 of .."},  // a tail shorter than the search
  };
  for (const Cas& c : tab) {
    CTString t(c.texte);
    t.RemplaceEx(c.cherche, c.remplace, c.casse, c.debut);
    EXPECT_EQ(s(t), c.attendu) << std::u16string(c.texte).size();
  }
  // Every a doubles, so 3000 units become 6000.
  std::u16string sLong(3000, u'a');
  CTString t(sLong.c_str());
  t.Remplace(u"a", u"bc", 0);  // past the stack buffer
  std::u16string sAttendu;
  for (int i = 0; i < 3000; ++i) sAttendu += u"bc";
  EXPECT_EQ(s(t), sAttendu);
}

TEST(CTString, FormattingIsBoundedAndRefusesPercentN) {
  CTString t;
  t.Format(u"%s=%d", u"ab", 5);
  EXPECT_EQ(s(t), u"ab=5");
  // The argument points into the text that Format replaces, so the result must be complete before
  // the old text goes.
  t.Format(u"[%s]", t.pszGetTexte());  // an argument from the text being replaced
  EXPECT_EQ(s(t), u"[ab=5]");
  // The full result would have 301 digits, a point and 300 decimals, 602 units in all.
  t.Format(u"%.300f", 1e300);  // longer than the 512-unit estimate: cut, never past the buffer
  EXPECT_EQ(t.nLongueur(), 512);
  int n = 7;
  t.Format(u"a%nb", &n);
  // The variable keeps its 7: %n writes nothing, and the output ends where it stood.
  EXPECT_EQ(n, 7);
  EXPECT_EQ(s(t), u"a");
}

TEST(CTString, FailedGrowthKeepsTheText) {
  CTString t(u"keep");
  EXPECT_FALSE(t.Reserve(0x7FFFFFFF));
  EXPECT_EQ(s(t), u"keep");
  // Makes allocations fail from the next request on, so both Reserve and the longer SetLongueur
  // have to leave the old text alone.
  TAS_EchoueApres(0);
  EXPECT_FALSE(t.Reserve(100));
  t.SetLongueur(50, u'*');
  TAS_ArreteEchecs();
  EXPECT_EQ(s(t), u"keep");
}


// A text set again keeps its buffer while the new one fits: what reads back is the new text,
// shorter or longer, also when it was taken from the text's own buffer.
TEST(CTString, SetAgainReadsTheNewTextWhereverItComesFrom) {
  CTString t(u"abcdefghij");
  // Remembers the address, so the check below can tell a kept buffer from a new one with the same
  // text.
  const WCHAR* pAvant = t.pszGetTexte();
  t.Set(u"xy");
  EXPECT_EQ(s(t), u"xy");
  EXPECT_EQ(t.nLongueur(), 2);
  EXPECT_EQ(t.pszGetTexte(), pAvant);  // the room of ten units kept
  t.Set(u"0123456789");
  EXPECT_EQ(s(t), u"0123456789");
  t.Set(t.pszGetTexte() + 4);  // its own tail
  EXPECT_EQ(s(t), u"456789");
  // Source and target overlap: from 456789 the three units after the first are moved to the front.
  t.SetExact(t.pszGetTexte() + 1, 3);
  EXPECT_EQ(s(t), u"567");
  const std::u16string sLong(300, u'z');
  t.Set(sLong.c_str());  // past the room: a new buffer
  EXPECT_EQ(s(t), sLong);
  CTString u(u"kept");
  // With every allocation failing, this passes only if the shorter text goes into the room that
  // kept already has.
  TAS_EchoueApres(0);
  u.Set(u"ok");  // fits: no request to fail
  TAS_ArreteEchecs();
  EXPECT_EQ(s(u), u"ok");
}

}  // namespace
