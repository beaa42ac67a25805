/*
 * Checks how a chart description is rebuilt from its stored bytes and written back. The reading
 * tests compose a record by hand, rewind the buffer and load it, covering layouts with and without
 * a version word and the values given to fields a layout does not store. The writing tests go
 * through one round-trip helper that saves, reloads and requires the whole buffer to be consumed.
 * Field order is the contract throughout: one word too many or too few shifts everything after it,
 * so several records end with a marker word that must be the next thing read.
 */
#include "report/model/charts/STDescriptionGrapheEtat.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/buffers/CZVBuffer.h"

namespace {

// Builds records word by word as the layout tables give them.
struct Octets {
  CZVBuffer cl;
  Octets& u(uint32_t n) {
    cl.EcritU32(n);
    return *this;
  }
  Octets& t(const char16_t* s) {
    cl.EcritTexte(s, TRUE, 1252);
    return *this;
  }
  Octets& d(double v) {
    cl.EcritDouble(v);
    return *this;
  }
  // Writing leaves the cursor at the end, so it has to go back to the start before a load. The
  // reference points into this object, which must outlive its use.
  CZVBuffer& relu() {
    cl.Seek(0, 0);
    return cl;
  }
};

// The part of the current layout after the series: label item to engine word 3.
Octets& Milieu(Octets& o, const char16_t* sTexteE = u"E") {
  // The four doubles are the bounds, and the closing 9 is engine word 3, which the version test
  // checks.
  return o.t(u"Libelle").u(1).t(u"B").u(1).u(0).t(u"Titre").t(u"D").t(sTexteE).t(u"PIED").u(7).u(8).d(1.5).d(2.5).d(-3).d(300).u(0).u(9);
}

TEST(STDescriptionGrapheEtat, ReadsTheOldLayoutWithoutVersionWord) {
  Octets o;
  // The first word is the series count itself: 3 here, whereas the versioned records in these
  // tests start with 56 or more.
  o.u(3);  // three old series, no version word
  o.u(11).t(u"A").u(0).u(12).t(u"B").u(1).u(13).t(u"C").u(2);
  o.t(u"Lib").t(u"TB").u(1).u(3);  // no label kind before 56; old kind 3
  o.u(0).t(u"Titre").t(u"D").t(u"E").t(u"PIED").u(5).u(6).d(1).d(2).d(3).d(4);
  STDescriptionGrapheEtat st;
  ASSERT_TRUE(st.bCharge(o.relu()));
  EXPECT_EQ(st.nGetNombre(), 3);
  EXPECT_EQ(st.m_nGenreLibelle, 0);
  EXPECT_EQ(st.m_nTypeGraphe, 3);
  EXPECT_EQ(st.m_bBorne, 0);
  EXPECT_EQ(st.pclGetSerie(1)->m_nMotSerie, 12);
  EXPECT_EQ(std::u16string(st.pclGetSerie(2)->pclGetAlim(0)->sNom.pszGetTexte()), u"C");
  EXPECT_EQ(st.pclGetSerie(2)->pclGetAlim(0)->nGenre, 2);
  EXPECT_EQ(std::u16string(st.m_sBlocSource.pszGetTexte()), u"PIED");
  EXPECT_EQ(st.m_dBorneHaute, 4.0);
  // The bytes stop after the fourth double, so this 1 does not come from the record.
  EXPECT_EQ(st.m_nMotMoteur3, 1);
  EXPECT_EQ(st.pclGetSerie(3), nullptr);
}

// Two stored series with one feed each, X and Y, become a single series with two feeds. It keeps
// the first one's series word, 21, and 22 is not kept there.
TEST(STDescriptionGrapheEtat, OldPointKindMakesOnePointSeriesOfTheFirstTwo) {
  Octets o;
  o.u(56).u(2);
  o.u(21).t(u"X").u(0).u(22).t(u"Y").u(1);
  o.t(u"Lib").u(1).t(u"TB").u(0).u(4);
  o.u(1).t(u"").t(u"").t(u"").t(u"CORPS").u(1).u(1).d(0).d(0).d(0).d(0);
  STDescriptionGrapheEtat st;
  ASSERT_TRUE(st.bCharge(o.relu()));
  ASSERT_EQ(st.nGetNombre(), 1);
  EXPECT_EQ(st.m_nGenreLibelle, 1);
  EXPECT_EQ(st.m_nTypeGraphe, 4);
  EXPECT_EQ(st.pclGetSerie(0)->nGetNbAlims(), 2);
  EXPECT_EQ(st.pclGetSerie(0)->m_nMotSerie, 21);
  EXPECT_EQ(std::u16string(st.pclGetSerie(0)->pclGetAlim(1)->sNom.pszGetTexte()), u"Y");
}

TEST(STDescriptionGrapheEtat, ReadsEachCurrentVersion) {
  struct Cas {
    uint32_t nVersion;
    // Expected engine words 5, 7, 11 and 13. Where a version does not store them, the reader must
    // supply 0, 0, 10 and 0.
    int32_t nMot5, nMot7, nMot11, nMot13;
  };
  // engine word 5 is 0 below 60; words 6-7 from 61, 8-11 from 62, 12-13 from 64
  const Cas tabCas[] = {{57, 0, 0, 10, 0}, {60, 55, 0, 10, 0}, {61, 55, 77, 10, 0}, {62, 55, 77, 111, 0},
                        {63, 55, 77, 111, 0}, {64, 55, 77, 111, 133}};
  for (const Cas& c : tabCas) {
    Octets o;
    o.u(c.nVersion).u(1).u(7);  // stock chart: four feeds per series
    o.u(2).u(42);
    for (const char16_t* s : {u"O", u"H", u"L", u"C"}) o.t(s).u(0);
    Milieu(o);
    if (c.nVersion >= 60) o.u(44).u(55);
    if (c.nVersion >= 61) o.u(66).u(77);
    if (c.nVersion >= 62) o.u(88).u(99).u(100).u(111);
    if (c.nVersion == 63) o.u(4);
    // The size word counts itself: 4 bytes plus two words of 4 gives 12. Version 63 has nothing
    // after it, hence 4.
    if (c.nVersion >= 64) o.u(12).u(122).u(133);
    o.u(0xABCD);  // what follows the record
    STDescriptionGrapheEtat st;
    CZVBuffer& cl = o.relu();
    ASSERT_TRUE(st.bCharge(cl)) << c.nVersion;
    uint32_t nSuite = 0;
    ASSERT_TRUE(cl.LitU32(&nSuite));
    // Reading the marker proves that the load stopped exactly at the end of the record, neither
    // short nor beyond.
    EXPECT_EQ(nSuite, 0xABCDu) << c.nVersion;
    ASSERT_EQ(st.pclGetSerie(0)->nGetNbAlims(), 4);
    EXPECT_EQ(std::u16string(st.pclGetSerie(0)->pclGetAlim(3)->sNom.pszGetTexte()), u"C");
    EXPECT_EQ(st.m_nMotMoteur3, 9);
    // Index i of this array holds engine word 4 + i, so index 0 is word 4, which reads as 30 when
    // the version is below 60.
    EXPECT_EQ(st.m_anMotsMoteur4a11[0], c.nVersion >= 60 ? 44 : 30) << c.nVersion;
    EXPECT_EQ(st.m_anMotsMoteur4a11[1], c.nMot5) << c.nVersion;
    EXPECT_EQ(st.m_anMotsMoteur4a11[3], c.nMot7) << c.nVersion;
    EXPECT_EQ(st.m_anMotsMoteur4a11[7], c.nMot11) << c.nVersion;
    EXPECT_EQ(st.m_anMotsMoteur12a13[1], c.nMot13) << c.nVersion;
  }
}

TEST(STDescriptionGrapheEtat, SizeWordSkipsWhatIsUnknownAndRefusesAnOverrun) {
  // Builds a version 64 record without series, with a chosen size word and number of trailing
  // words, so the two can disagree. The caller owns the returned object.
  auto Record = [](uint32_t nTaille, int nMotsApres) {
    auto* o = new Octets;
    o->u(64).u(0).u(1);
    Milieu(*o);
    for (int i = 0; i < 8; ++i) o->u(1);
    o->u(nTaille);
    for (int i = 0; i < nMotsApres; ++i) o->u(5);
    o->u(0xFEED);
    return o;
  };
  // Size 20 covers itself and four words. The reader knows 12 of those bytes and must skip the
  // other 8 to land on the marker.
  std::unique_ptr<Octets> pLong(Record(20, 4));  // two words beyond what version 64 knows
  STDescriptionGrapheEtat st;
  ASSERT_TRUE(st.bCharge(pLong->relu()));
  uint32_t n = 0;
  ASSERT_TRUE(pLong->cl.LitU32(&n));
  EXPECT_EQ(n, 0xFEEDu);
  std::unique_ptr<Octets> pCourt(Record(8, 2));  // says 8 while 12 bytes were read
  STDescriptionGrapheEtat st2;
  EXPECT_FALSE(st2.bCharge(pCourt->relu()));
  Octets coupe;
  coupe.u(64).u(5).u(1).u(2);  // five series promised, bytes run out
  STDescriptionGrapheEtat st3;
  EXPECT_FALSE(st3.bCharge(coupe.relu()));
}

// Writes the description and reads it back.
void AllerRetour(const STDescriptionGrapheEtat& st, STDescriptionGrapheEtat& lu, uint32_t* pnVersion = nullptr) {
  // The version is peeked from the first word, so the cursor is rewound again before the load. A
  // failed ASSERT here leaves only this helper; the calling test carries on.
  CZVBuffer cl;
  st.Sauve(cl);
  cl.Seek(0, 0);
  if (pnVersion != nullptr) {
    cl.LitU32(pnVersion);
    cl.Seek(0, 0);
  }
  ASSERT_TRUE(lu.bCharge(cl));
  EXPECT_EQ(cl.nGetCurseur(), cl.nGetTaille());
}

TEST(STDescriptionGrapheEtat, WritesTheShortFormOnlyForItsExactEngineWords) {
  STDescriptionGrapheEtat neuf;
  neuf.Ajoute(neuf.pclNouvelleSerie());
  neuf.pclGetSerie(0)->SetAlim(0, u"MONTANT", 0);
  neuf.m_sBlocSource.Set(u"PIED");
  uint32_t nVersion = 0;
  STDescriptionGrapheEtat lu;
  AllerRetour(neuf, lu, &nVersion);
  EXPECT_EQ(nVersion, 64u);  // engine word 5 is still 1
  // A version without word 5 would read back as 0, so a value of 1 needs the long form to survive.
  EXPECT_EQ(lu.m_anMotsMoteur4a11[1], 1);
  EXPECT_EQ(std::u16string(lu.pclGetSerie(0)->pclGetAlim(0)->sNom.pszGetTexte()), u"MONTANT");
  EXPECT_EQ(std::u16string(lu.m_sBlocSource.pszGetTexte()), u"PIED");

  STDescriptionGrapheEtat court;
  // With word 5 at 0 and the other late words untouched, the short form loses nothing: the reader
  // supplies 0 and 30 again for words 5 and 4. Word 3 and the low bound are stored in it, so their
  // changed values return.
  court.m_anMotsMoteur4a11[1] = 0;
  court.m_nMotMoteur3 = 4;
  court.m_dBorneBasse = -2;
  STDescriptionGrapheEtat lu2;
  AllerRetour(court, lu2, &nVersion);
  EXPECT_EQ(nVersion, 59u);
  EXPECT_EQ(lu2.m_anMotsMoteur4a11[1], 0);
  EXPECT_EQ(lu2.m_anMotsMoteur4a11[0], 30);
  EXPECT_EQ(lu2.m_nMotMoteur3, 4);
  EXPECT_EQ(lu2.m_dBorneBasse, -2.0);
}

TEST(STDescriptionGrapheEtat, TypeFiveNumberTravelsInsideTextE) {
  struct Cas {
    int32_t nType;
    const char16_t* sTexte;
    int32_t nNombre;
    const char16_t* sLu;
    int32_t nLu;
  };
  const Cas tabCas[] = {
      {5, u"Ventes", 2, u"Ventes", 2},
      {5, u"", 3, u"", 3},
      {9, u"A", 4, u"A", 4},  // every type whose reader splits keeps its number
      {16, u"Z", 1, u"Z", 1},
      {5, u"X \u00A41", 3, u"X", 1},  // a text that already carries a number keeps it
      {1, u"Plain", 2, u"Plain", 0},
  };
  // For the text that already ends in a number, the 1 in the text wins over the 3 in the field.
  // Type 1 does not carry the number, so 2 comes back as 0 and the text is unchanged.
  for (const Cas& c : tabCas) {
    STDescriptionGrapheEtat st;
    st.m_nTypeGraphe = c.nType;
    st.m_sTexteE.Set(c.sTexte);
    st.m_nNombreType5 = c.nNombre;
    STDescriptionGrapheEtat lu;
    AllerRetour(st, lu);
    EXPECT_EQ(std::u16string(lu.m_sTexteE.pszGetTexte()), c.sLu) << c.nType;
    EXPECT_EQ(lu.m_nNombreType5, c.nLu) << c.nType;
  }
  // stored bytes: the text, a blank, the currency sign and the number
  Octets o;
  o.u(64).u(0).u(9);
  Milieu(o, u"A \u00A47");
  for (int i = 0; i < 8; ++i) o.u(1);
  o.u(12).u(0).u(0);
  STDescriptionGrapheEtat st;
  ASSERT_TRUE(st.bCharge(o.relu()));
  EXPECT_EQ(std::u16string(st.m_sTexteE.pszGetTexte()), u"A");
  // The suffix is still cut from the text even though its number is rejected.
  EXPECT_EQ(st.m_nNombreType5, 0);  // 7 is outside 0-4
}

TEST(STDescriptionGrapheEtat, SeriesKindsCloneAndEngineCodes) {
  STDescriptionGrapheEtat st;
  // The type must be set before asking for a new series, since it decides the number of feeds:
  // four for type 7.
  st.m_nTypeGraphe = 7;
  std::unique_ptr<ZVEtatExe::CSerie> p(st.pclNouvelleSerie());
  EXPECT_EQ(p->nGetNbAlims(), 4);
  p->m_nMotSerie = 5;
  p->m_sNom.Set(u"nom");
  p->SetAlim(2, u"BAS", 1);
  std::unique_ptr<ZVEtatExe::CSerie> q(p->pclClone());
  EXPECT_EQ(q->nGetNbAlims(), 4);
  EXPECT_EQ(q->m_nMotSerie, 5);
  // A clone takes over the series word and the feeds but not the series name.
  EXPECT_TRUE(q->m_sNom.bEstVide());
  EXPECT_EQ(std::u16string(q->pclGetAlim(2)->sNom.pszGetTexte()), u"BAS");
  EXPECT_EQ(q->pclGetAlim(2)->nGenre, 1);
  p->SetAlim(0, nullptr, 0);
  EXPECT_TRUE(p->pclGetAlim(0)->sNom.bEstVide());
  const int32_t anAttendus[][2] = {{0, 1}, {1, 1}, {2, 9}, {3, 2}, {4, 5}, {5, 0}, {6, 6}, {7, 8}, {8, 7},
                                     {9, 23}, {12, 26}, {16, 30}, {17, 1}, {-3, 1}};
  // The last two rows, 17 and -3, lie outside the known types and fall back to code 1.
  for (const auto& a : anAttendus) EXPECT_EQ(GRAPHE_nCodeMoteur(a[0]), a[1]) << a[0];
}

}  // namespace
