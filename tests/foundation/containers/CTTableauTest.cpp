/*
 * These tests check the containers that hold their elements in arrays or linked records: the
 * growing array and its pointer-releasing variants, the string array, the cursor list, the C-style
 * array and the raw buffer. They look at capacity after growth as well as at content, since the
 * growth rule is part of what is expected. Failed allocations are provoked through TAS_EchoueApres
 * and ended with TAS_ArreteEchecs, and the container must then hold what it held before. Several
 * cases pass a container a pointer into its own storage.
 */
#include "foundation/containers/CTTableau.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/containers/CListeCurseur.h"
#include "foundation/containers/CSimpleBuffer.h"
#include "foundation/containers/CTStringArray.h"
#include "foundation/containers/TABC.h"
#include "foundation/memory/TAS.h"

namespace {

struct STGros {
  char octets[300];
};

// Copies up to nGetNombre, not up to the capacity, so unused slots never enter a comparison.
std::vector<int> vContenu(const CTTableau<int>& t) { return std::vector<int>(t.pGetDonneesT(), t.pGetDonneesT() + t.nGetNombre()); }

TEST(CTTableau, GrowthSteps) {
  CTTableau<int> petit(1);
  for (int i = 0; i < 101; ++i) petit.Ajoute(i);
  EXPECT_EQ(petit.nGetCapacite(), 101);
  petit.Ajoute(101);
  EXPECT_EQ(petit.nGetCapacite(), 121);  // a step of 1 becomes 20 past 100 small elements
  CTTableau<STGros> gros(1);
  const STGros g{};
  // The same number of additions took the small elements from 101 to 121.
  for (int i = 0; i < 102; ++i) gros.Ajoute(g);
  EXPECT_EQ(gros.nGetCapacite(), 102);  // elements over 256 bytes keep the step of 1
  CTTableau<int> dix(10);
  dix.Reserve(25);
  EXPECT_EQ(dix.nGetCapacite(), 30);  // one growth, a multiple of the step
  dix.Reserve(30);
  EXPECT_EQ(dix.nGetCapacite(), 30);
}

TEST(CTTableau, SetAtAgranditFillsTheGap) {
  CTTableau<int> t(20);
  t.SetAtAgrandit(5, 9, -1);
  EXPECT_EQ(vContenu(t), (std::vector<int>{-1, -1, -1, -1, -1, 9}));
  // 25 is the index 5 plus the step of 20; rounding to a multiple of the step, as Reserve does
  // above, would have given 20.
  EXPECT_EQ(t.nGetCapacite(), 25);
  t.SetAtAgrandit(2, 7, 0);
  // Index 6 is the current count, so the array grows by one with no gap and the fill value 0
  // appears nowhere.
  t.SetAtAgrandit(6, 8, 0);
  EXPECT_EQ(vContenu(t), (std::vector<int>{-1, -1, 7, -1, -1, 9, 8}));
}

TEST(CTTableau, InsertRemoveTransferCompact) {
  CTTableau<int> t(4);
  for (int i : {1, 2, 4}) t.Ajoute(i);
  // The value comes first, then the index: 3 goes in at index 2, between 2 and 4.
  t.InsereA(3, 2);
  t.InsereA(0, 0);
  EXPECT_EQ(vContenu(t), (std::vector<int>{0, 1, 2, 3, 4}));
  t.Supprime(t.nGetNombre() - 1, 1);
  // The index comes first, then the count: from {0, 1, 2, 3} this takes out 1 and 2.
  t.Supprime(1, 2);
  EXPECT_EQ(vContenu(t), (std::vector<int>{0, 3}));
  t.Compacte();
  EXPECT_EQ(t.nGetCapacite(), 2);
  CTTableau<int> u(4);
  // The source gives up its block and is left empty with a null data pointer, so the two arrays
  // never share storage.
  u.Transfere(t);
  EXPECT_EQ(vContenu(u), (std::vector<int>{0, 3}));
  EXPECT_EQ(t.nGetNombre(), 0);
  EXPECT_EQ(t.pGetDonnees(), nullptr);
  CTTableau<int> v;
  v.SetDonnees(5, 3);
  EXPECT_EQ(vContenu(v), (std::vector<int>{5, 5, 5}));
  EXPECT_EQ(v.nGetCapacite(), 3);
}

TEST(CTTableau, FailedGrowthKeepsTheContent) {
  CTTableau<int> t(10);
  for (int i = 0; i < 10; ++i) t.Ajoute(i);
  // The array is full at 10, so both the addition and the insertion below must allocate, and both
  // fail.
  TAS_EchoueApres(0);
  t.Ajoute(10);
  t.InsereA(-1, 0);
  TAS_ArreteEchecs();
  EXPECT_EQ(t.nGetNombre(), 10);
  EXPECT_EQ(t.nGetCapacite(), 10);
  EXPECT_EQ(vContenu(t)[9], 9);
  // Rounded up to the step of 10, the count becomes 1073741830; at 4 bytes each that is
  // 4294967320, just above 2^32.
  t.Reserve(0x3FFFFFFF);  // a byte size past 32 bits is refused
  EXPECT_EQ(t.nGetCapacite(), 10);
  EXPECT_EQ(vContenu(t)[0], 0);
  CTTableau<int> vide(20);
  TAS_EchoueApres(0);
  vide.Ajoute(1);
  TAS_ArreteEchecs();
  EXPECT_EQ(vide.nGetCapacite(), 0);  // no capacity without data
  EXPECT_EQ(vide.nGetNombre(), 0);
}

// Starts with one reference and deletes itself when the last is released, so it has to be created
// with new. s_nVivants counts the live objects, which shows a leak as a positive number.
struct CCompte {
  static int s_nVivants;
  int nRefs = 1;
  CCompte() { ++s_nVivants; }
  ~CCompte() { --s_nVivants; }
  void Release() {
    if (--nRefs == 0) delete this;
  }
};
int CCompte::s_nVivants = 0;

TEST(CTTableauPtr, ReleasersFreeEveryNonNullElement) {
  {
    CTTableauPtr_Release<CCompte> t;
    t.Ajoute(new CCompte);
    t.Ajoute(nullptr);
    t.Ajoute(new CCompte);
    EXPECT_EQ(CCompte::s_nVivants, 2);
    t.LibereTout();
    EXPECT_EQ(CCompte::s_nVivants, 0);
    EXPECT_EQ(t.nGetNombre(), 0);
    // Added after LibereTout to show that the array is still usable and that its destructor
    // releases what came later.
    t.Ajoute(new CCompte);
  }
  EXPECT_EQ(CCompte::s_nVivants, 0);  // the destructor released the last one
  {
    CTTableauPtr_DeleteRCV<CCompte> t;
    t.Ajoute(new CCompte);
  }
  EXPECT_EQ(CCompte::s_nVivants, 0);
}

std::vector<std::u16string> vTextes(const CTStringArray& t) {
  std::vector<std::u16string> v;
  for (int i = 0; i < t.nGetNombre(); ++i) v.emplace_back(t.pGetA(i)->pszGetTexte());
  return v;
}

TEST(CTStringArray, SplitJoinAndSort) {
  CTStringArray t;
  // Two adjacent separators give an empty string between them, while an empty text gives no string
  // at all.
  t.Decoupe(u"a,,b", u",");
  EXPECT_EQ(vTextes(t), (std::vector<std::u16string>{u"a", u"", u"b"}));
  t.Decoupe(u"", u",");
  EXPECT_EQ(t.nGetNombre(), 0);
  CTString out(u"untouched");
  // Joining an empty array succeeds but leaves the output as it was, so a caller cannot count on
  // it being cleared.
  EXPECT_TRUE(t.bJoint(out, u", "));
  EXPECT_EQ(std::u16string(out.pszGetTexte()), u"untouched");
  t.Ajoute(u"a");
  t.Ajoute(u"b");
  EXPECT_TRUE(t.bJoint(out, u", "));
  EXPECT_EQ(std::u16string(out.pszGetTexte()), u"a, b");
  t.SupprimeTout();
  for (const WCHAR* p : {u"b", u"B", u"a", u"ab"}) t.Ajoute(p);
  t.Trie();
  // The order follows the character codes: 'B' is 0x42 and 'a' is 0x61.
  EXPECT_EQ(vTextes(t), (std::vector<std::u16string>{u"B", u"a", u"ab", u"b"}));
  t.TrieDecroissant();
  EXPECT_EQ(vTextes(t), (std::vector<std::u16string>{u"b", u"ab", u"a", u"B"}));
  // Takes out "b", which would tie with "B" once case is ignored and leave the expected order
  // resting on how the sort treats equal items.
  t.SupprimeA(0);
  t.TrieSansCasse();
  EXPECT_EQ(vTextes(t), (std::vector<std::u16string>{u"a", u"ab", u"B"}));
}

TEST(CTStringArray, SearchSetAndRemove) {
  CTStringArray t;
  t.AjouteRepete(u"x", 2);
  t.Ajoute(u"abc");
  t.nAjouteN(u"defgh", 3);
  t.InsereA(u"first", 0);
  EXPECT_EQ(vTextes(t), (std::vector<std::u16string>{u"first", u"x", u"x", u"abc", u"def"}));
  // With FALSE case is ignored. The last argument is the index where the search starts, itself
  // included; starting at 5, the count, finds nothing.
  EXPECT_EQ(t.nCherche(u"ABC", FALSE, 0), 3);
  EXPECT_EQ(t.nCherche(u"ABC", TRUE, 0), -1);
  EXPECT_EQ(t.nCherche(u"x", TRUE, 2), 2);
  EXPECT_EQ(t.nCherche(u"x", TRUE, 5), -1);
  t.SetA(u"y", 1);
  t.SetA(*t.pGetA(1), 2);  // from the string being replaced's neighbour
  t.SetA(t.pGetA(3)->pszGetTexte(), 3);  // from the string being replaced
  EXPECT_EQ(vTextes(t), (std::vector<std::u16string>{u"first", u"y", u"y", u"abc", u"def"}));
  t.SupprimeFin(2);
  EXPECT_EQ(vTextes(t), (std::vector<std::u16string>{u"first", u"y", u"y"}));
  CTStringArray u;
  u.AjouteTableau(t);
  // The source grows while it is being read, and its storage may move; the 3 strings must be added
  // once, giving 6.
  u.AjouteTableau(u);
  EXPECT_EQ(u.nGetNombre(), 6);
}

TEST(CListeCurseur, InsertBeforeAndAfterTheCursor) {
  CListeCurseur l(sizeof(char));
  const char a = 'A', b = 'B', c = 'C';
  l.Insere(&a, FALSE);
  l.Insere(&b, FALSE);
  // TRUE inserts before the cursor, which is on 'B', and the cursor moves to the new record: A, C,
  // B with index 1.
  l.Insere(&c, TRUE);
  std::string s;
  for (auto* n = l.pGetTete(); n; n = n->pSuivant) s += *static_cast<char*>(n->pEnregistrement());
  EXPECT_EQ(s, "ACB");
  EXPECT_EQ(*static_cast<char*>(l.pGetCourant()), 'C');
  EXPECT_EQ(l.nGetIndexCourant(), 1);
  // Removing 'C' moves the cursor back to 'A', not on to 'B'.
  l.SupprimeCourant();
  EXPECT_EQ(*static_cast<char*>(l.pGetCourant()), 'A');
  EXPECT_EQ(l.nGetIndexCourant(), 0);
  EXPECT_EQ(l.nGetNombre(), 2);
  EXPECT_EQ(*static_cast<char*>(l.pSuivant()), 'B');
  EXPECT_EQ(l.pSuivant(), nullptr);
  l.SupprimeCourant();
  l.SupprimeCourant();
  EXPECT_EQ(l.nGetIndexCourant(), -1);
  EXPECT_EQ(l.pGetCourant(), nullptr);
  l.Vide();
  l.Insere(&a, TRUE);  // an emptied list takes records again
  EXPECT_EQ(*static_cast<char*>(l.pGetCourant()), 'A');
}

TEST(TABC, ResizeZeroFillsTheAddedElements) {
  TABC t;
  TABC_Init(&t, sizeof(int), 2);
  EXPECT_EQ(t.nNombre, 2u);
  static_cast<int*>(t.pDonnees)[0] = 7;
  ASSERT_TRUE(TABC_Redimensionne(&t, sizeof(int), 4, TRUE));
  EXPECT_EQ(static_cast<int*>(t.pDonnees)[0], 7);
  EXPECT_EQ(static_cast<int*>(t.pDonnees)[3], 0);
  // A size of zero counts as success and leaves neither a block nor a capacity.
  ASSERT_TRUE(TABC_Redimensionne(&t, sizeof(int), 0, TRUE));
  EXPECT_EQ(t.pDonnees, nullptr);
  EXPECT_EQ(t.nCapacite, 0u);
  TABC_Libere(&t);
}

TEST(CSimpleBuffer, SizeChangesDropTheContent) {
  CSimpleBuffer b("abcd", 4);
  EXPECT_EQ(std::memcmp(b.pGetDonnees(), "abcd", 4), 0);
  const void* pAvant = b.pGetDonnees();
  b.SetTaille(4);
  // Asking for the current size keeps the same block.
  EXPECT_EQ(b.pGetDonnees(), pAvant);
  // The source lies inside the block being replaced, so its bytes must be read before that block
  // is released or overwritten.
  b.SetContenu(static_cast<const char*>(b.pGetDonnees()) + 1, 2);  // from its own bytes
  EXPECT_EQ(std::memcmp(b.pGetDonnees(), "bc", 2), 0);
  b.SetTaille(0);
  EXPECT_EQ(b.pGetDonnees(), nullptr);
}

}  // namespace
