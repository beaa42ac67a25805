// Style value records (plain values and values that follow a resolver's entry) and line styles.
#include <gtest/gtest.h>

#include "outputs/styles/CStyleTrait.h"
#include "outputs/styles/STValeurStyle.h"
#include "tests/outputs/css/CSSTestDoubles.h"

namespace {

using csstest::CResolveurTest;
using U = IPseudoElementCSS;

// The default arguments give a plain record: no table entry and 100 percent. The two fields are
// assigned directly, not through a setter, so a case can combine an identifier with an own value
// that vSetValeur would not leave standing.
STValeurStyle Valeur(DWORD nValeur, uint64_t nIdentifiant = STValeurStyle::IDENTIFIANT_AUCUN, int nPourcentage = 100) {
  STValeurStyle st(nValeur);
  st.nIdentifiant = nIdentifiant;
  st.nPourcentage = nPourcentage;
  return st;
}

TEST(ValeurStyleTest, EqualityComparesIdentifierAndPercentageAndPlainValuesOnly) {
  struct {
    STValeurStyle a, b;
    BOOL bEgal;
  } const astCas[] = {
      {Valeur(5), Valeur(5), TRUE},
      {Valeur(5), Valeur(6), FALSE},
      // an entry of the style table decides the value, so the plain values do not count
      {Valeur(5, 42), Valeur(6, 42), TRUE},
      {Valeur(5, 42), Valeur(5, 43), FALSE},
      {Valeur(5, 42, 100), Valeur(5, 42, 50), FALSE},
      {Valeur(5, STValeurStyle::IDENTIFIANT_AUCUN, 100), Valeur(5, STValeurStyle::IDENTIFIANT_AUCUN, 50), FALSE},
  };
  // Both methods are asked about the same pair, so bDifferent must stay the exact opposite of
  // bEgal in every row, including the rows that differ in percentage alone.
  for (const auto& st : astCas) {
    EXPECT_EQ(st.a.bEgal(st.b), st.bEgal) << st.a.nValeur << "/" << st.b.nValeur;
    EXPECT_EQ(st.a.bDifferent(st.b), !st.bEgal);
  }
  // The complement takes no part in equality: a record with complement 7 still equals a fresh one
  // with the same value, identifier and percentage.
  STValeurStyle stComplement = Valeur(5);
  stComplement.nComplement = 7;
  EXPECT_TRUE(stComplement.bEgal(Valeur(5)));
}

TEST(ValeurStyleTest, ResolverReferencesFollowTheRecordsThatHoldIt) {
  // Declared outside the inner block so that it outlives both records. The last count can then
  // show that their destructors gave the references back.
  CResolveurTest clResolveur;
  {
    STValeurStyle a(1);
    a.vSetObjet(&clResolveur);
    a.vSetObjet(&clResolveur);  // the same one: no second reference
    EXPECT_EQ(clResolveur.nReferences(), 1);
    STValeurStyle b(2);
    // Copying replaces the whole record: b takes a's value 1 and also a reference of its own on
    // the resolver, so the count goes from 1 to 2.
    b.Copie(a);
    EXPECT_EQ(clResolveur.nReferences(), 2);
    EXPECT_EQ(b.pclResolveur, &clResolveur);
    EXPECT_EQ(b.nValeur, 1u);
    // A copy onto itself must neither add a reference nor drop the one held, so the count stays at
    // 2.
    b.Copie(b);
    EXPECT_EQ(clResolveur.nReferences(), 2);
    b.Copie(STValeurStyle(3));  // no resolver: b lets its reference go
    EXPECT_EQ(clResolveur.nReferences(), 1);
    EXPECT_EQ(b.pclResolveur, nullptr);

    // Setting a plain value cuts the link to the table entry: the identifier goes back to
    // IDENTIFIANT_AUCUN and the complement becomes 0xFFFFFFFF. The percentage of 50 and the
    // resolver survive, so the count does not move here.
    a.nIdentifiant = 9;
    a.nPourcentage = 50;
    a.vSetValeur(0x00123456);
    EXPECT_EQ(a.nIdentifiant, STValeurStyle::IDENTIFIANT_AUCUN);
    EXPECT_EQ(a.nComplement, 0xFFFFFFFFu);
    EXPECT_EQ(a.nPourcentage, 50);
    EXPECT_EQ(a.pclResolveur, &clResolveur);
  }
  EXPECT_EQ(clResolveur.nReferences(), 0);
}

// The address tells where the value came from: if pResout() gives the address of st.nValeur, the
// record fell back on its own value. That fallback is expected while the resolver is absent and
// also when it has no entry for the identifier.
TEST(ValeurStyleTest, ResolvesThroughTheEntryOnlyWithResolverAndIdentifier) {
  CResolveurTest clResolveur;
  clResolveur.Definit(7, 0x00804020);
  STValeurStyle st(0x00000001);

  st.nIdentifiant = 7;  // an identifier without resolver: the own value
  EXPECT_EQ(st.pResout().pGetAdresse(), &st.nValeur);
  EXPECT_EQ(st.nResout(), 0x00000001u);

  st.vSetObjet(&clResolveur);
  st.nIdentifiant = 8;  // the resolver does not know it
  EXPECT_EQ(st.pResout().pGetAdresse(), &st.nValeur);
  EXPECT_EQ(st.nResout(), 0x00000001u);

  st.nIdentifiant = 7;
  st.nPourcentage = 50;
  // The resolved entry itself is unscaled; the percentage acts in nResout() alone. At 50 percent
  // the byte at bits 16 to 23 goes from 0x80 to 0x40, while 0x40 and 0x20 below it stay as they
  // are.
  EXPECT_EQ(*st.pResout(), 0x00804020u);
  EXPECT_EQ(st.nResout(), 0x00404020u);
  // The results of pResout() above were temporaries, gone at the end of their statements, so no
  // entry may still be held.
  EXPECT_EQ(clResolveur.nEntreesVivantes(), 0);
}

// The entry that holds the effective value must stay alive while the value is read.
TEST(ValeurStyleTest, ResolvedAddressStaysValidWhileItIsHeld) {
  CResolveurTest clResolveur;
  clResolveur.Definit(7, 0x00ABCDEF);
  STValeurStyle st(0);
  st.vSetObjet(&clResolveur);
  st.nIdentifiant = 7;
  {
    // Keeping the result in a named object is what holds the entry: one entry lives until the
    // block closes, then the count falls to 0.
    const STValeurStyle::CValeurResolue clValeur = st.pResout();
    EXPECT_NE(clValeur.pGetAdresse(), &st.nValeur);
    EXPECT_EQ(clResolveur.nEntreesVivantes(), 1);
    EXPECT_EQ(*clValeur.pGetAdresse(), 0x00ABCDEFu);
  }
  EXPECT_EQ(clResolveur.nEntreesVivantes(), 0);
  // Asking whether the colour is defined must not leave an entry held either, hence the second
  // count after it.
  EXPECT_TRUE(st.bCouleurDefinie());
  EXPECT_EQ(clResolveur.nEntreesVivantes(), 0);
}

// The new object starts with one reference, which belongs to the caller. Hand it to a PTrait or
// call vRelease(), never delete.
CStyleTrait* NouveauTrait(int nStyle, DWORD nCouleur, double dLargeur, U::eUNITCSS nUnite = U::UNITCSS_PX) {
  auto* pcl = new CStyleTrait;
  pcl->m_nStyle = nStyle;
  pcl->m_stCouleur.vSetValeur(nCouleur);
  pcl->m_clEpaisseur = CValeurUniteCSS(dLargeur, nUnite);
  return pcl;
}

// Gives one reference back instead of deleting, because the trait counts its references and
// destroys itself with the last one.
struct CLibereTrait {
  void operator()(CStyleTrait* p) const { p->vRelease(); }
};
using PTrait = std::unique_ptr<CStyleTrait, CLibereTrait>;

// The width is truncated, 2.7 to 2, and the unit is not converted. A style of 0 or below, or a
// colour with no plain value such as 0xFFFFFFFF, brings the result to 0.
TEST(StyleTraitTest, EffectiveWidthNeedsAStyleAndAPlainColour) {
  struct {
    int nStyle;
    DWORD nCouleur;
    double dLargeur;
    U::eUNITCSS nUnite;
    int nAttendu;
  } const astCas[] = {
      {3, 0x00FF0000, 2.7, U::UNITCSS_PX, 2},
      {3, 0x00FF0000, 2.7, U::UNITCSS_AUCUNE, 2},  // whatever the unit
      {3, 0x00FF0000, 2.7, U::UNITCSS_CM, 2},
      {3, 0xFFFFFFFF, 2.7, U::UNITCSS_PX, 0},
      {3, 0xFFFFFFFD, 2.7, U::UNITCSS_PX, 0},      // the marker is no colour to draw with
      {-1, 0x00FF0000, 2.7, U::UNITCSS_PX, 0},
      {0, 0x00FF0000, 2.7, U::UNITCSS_PX, 0},
      {1, 0x00000000, 1e300, U::UNITCSS_PX, 0},     // a width no int holds draws nothing
  };
  for (const auto& st : astCas) {
    PTrait p(NouveauTrait(st.nStyle, st.nCouleur, st.dLargeur, st.nUnite));
    EXPECT_EQ(p->nGetEpaisseurEffective(), st.nAttendu) << st.nStyle << " " << std::hex << st.nCouleur;
  }
}

TEST(StyleTraitTest, LineWithoutStyleColourOrWidthUnitDrawsNothing) {
  CStyleTrait clTrait;
  EXPECT_TRUE(clTrait.bEstSansTrait());
  // Even the marker 0xFFFFFFFD counts as a colour that was set, although it gives an effective
  // width of 0. Style, colour and unit are tried one at a time with a reset between, so each must
  // be enough alone.
  clTrait.m_stCouleur.vSetValeur(0xFFFFFFFD);
  EXPECT_FALSE(clTrait.bEstSansTrait());
  clTrait.vReinitialise();
  clTrait.m_clEpaisseur.nUnite = U::UNITCSS_PX;
  EXPECT_FALSE(clTrait.bEstSansTrait());
  clTrait.vReinitialise();
  clTrait.m_nStyle = 2;
  EXPECT_FALSE(clTrait.bEstSansTrait());
}

// Zero is zero in centimetres or pixels, but a width with no unit stays different from one with a
// unit. The traits d, e and f each differ from b in one thing: width, style or colour.
TEST(StyleTraitTest, ComparesZeroWidthsWhateverTheirDefinedUnits) {
  PTrait a(NouveauTrait(1, 0, 0.0, U::UNITCSS_CM));
  PTrait b(NouveauTrait(1, 0, 0.0, U::UNITCSS_PX));
  PTrait c(NouveauTrait(1, 0, 0.0, U::UNITCSS_AUCUNE));
  PTrait d(NouveauTrait(1, 0, 1.0, U::UNITCSS_PX));
  PTrait e(NouveauTrait(2, 0, 0.0, U::UNITCSS_PX));
  PTrait f(NouveauTrait(1, 5, 0.0, U::UNITCSS_PX));
  EXPECT_TRUE(a->bCompare(*b));
  EXPECT_FALSE(c->bCompare(*b));
  EXPECT_FALSE(d->bCompare(*b));
  EXPECT_FALSE(e->bCompare(*b));
  EXPECT_FALSE(f->bCompare(*b));
}

TEST(StyleTraitTest, CopyTakesWidthStyleAndColourWithItsResolver) {
  CResolveurTest clResolveur;
  {
    PTrait pSource(NouveauTrait(4, 0x00112233, 1.5, U::UNITCSS_MM));
    pSource->m_stCouleur.vSetObjet(&clResolveur);
    CStyleTrait clCopie;
    clCopie.vCopieDe(*pSource);
    EXPECT_TRUE(clCopie.bCompare(*pSource));
    EXPECT_EQ(clCopie.m_clEpaisseur.nUnite, U::UNITCSS_MM);
    EXPECT_EQ(clCopie.m_stCouleur.pclResolveur, &clResolveur);
    EXPECT_EQ(clResolveur.nReferences(), 2);
    // Resetting the copy gives back its own reference and no more: the source keeps the resolver,
    // so the count is 1 and not 0.
    clCopie.vReinitialise();
    EXPECT_EQ(clResolveur.nReferences(), 1);
    EXPECT_TRUE(clCopie.bEstSansTrait());
  }
  EXPECT_EQ(clResolveur.nReferences(), 0);
}

// The trait goes from one reference to two and back to one, and still holds the resolver then.
// After the last release pcl must not be touched, so the deletion is observed through the
// resolver's count.
TEST(StyleTraitTest, LastReleaseDeletesALineStyleOfItsOwn) {
  CResolveurTest clResolveur;
  CStyleTrait* pcl = NouveauTrait(1, 0, 1.0);
  pcl->m_stCouleur.vSetObjet(&clResolveur);
  EXPECT_EQ(pcl->AddRef(), 2u);
  pcl->vLibereParam();
  EXPECT_EQ(pcl->nGetReference(), 1u);
  EXPECT_EQ(clResolveur.nReferences(), 1);
  pcl->vRelease();  // deleted: its colour lets the resolver go
  EXPECT_EQ(clResolveur.nReferences(), 0);
}

}  // namespace
