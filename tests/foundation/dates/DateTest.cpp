// The calendar: day numbers across the Julian/Gregorian change, date arithmetic, setters,
// texts and duration texts.
#include <gtest/gtest.h>

#include <string>

#include "foundation/dates/DATE.h"
#include "foundation/dates/DUREE.h"

namespace {

// Takes year, month, day and reorders them for the record, which starts with the day. Nothing is
// validated, so impossible dates can be built on purpose.
STDateHeureVM stDate(int a, int m, int j, uint32_t nMs = 0) {
  return STDateHeureVM{static_cast<uint8_t>(j), static_cast<uint8_t>(m), static_cast<uint16_t>(a), nMs};
}

// A refused date records a failure and gives -1, unless the call wrote something else; the caller
// goes on.
int nNumero(int a, int m, int j) {
  int n = -1;
  EXPECT_TRUE(DATE_bNumeroJour(j, m, a, &n)) << a << "-" << m << "-" << j;
  return n;
}

// n is the number of digits to write, from the year onwards; the buffer has one more unit for the
// terminator.
std::u16string sTexte(const STDateHeureVM& st, int n = DATE_TAILLE_TEXTE_COMPLET) {
  WCHAR sz[DATE_TAILLE_TEXTE_COMPLET + 1];
  DATE_nVersTexte(&st, sz, n);
  return sz;
}

TEST(DayNumber, KnownDates) {
  struct {
    int a, m, j, nNumero, nJourSemaine;
  } const cas[] = {
      {1800, 1, 1, 1, 3},          // a Wednesday
      {1799, 12, 31, 0, 2},
      {2000, 1, 1, 73049, 6},      // a Saturday
      {9999, 12, 31, 2994988, 5},  // a Friday
      {1582, 10, 15, -79335, 5},   // the first Gregorian day, a Friday
      {1582, 10, 4, -79336, 4},    // the last Julian day, a Thursday
  };
  // Day 1 is 1 January 1800, and earlier dates count down through 0 into negative numbers. 4 and
  // 15 October 1582 have consecutive numbers, because the dates between them do not exist.
  for (const auto& c : cas) {
    EXPECT_EQ(nNumero(c.a, c.m, c.j), c.nNumero) << c.a << "-" << c.m << "-" << c.j;
    const STDateHeureVM st = stDate(c.a, c.m, c.j);
    EXPECT_EQ(DATE_nJourSemaine(&st), c.nJourSemaine) << c.a << "-" << c.m << "-" << c.j;
  }
}

// Walks more than 3.6 million days from 0001-01-01 to 9999-12-31, comparing each date with the
// successor of the one before and converting it back to its number.
TEST(DayNumber, EveryNumberRoundTripsToTheNextDay) {
  int nPremier = 0;
  ASSERT_TRUE(DATE_bNumeroJour(1, 1, 1, &nPremier));
  int j0 = 0, m0 = 0, a0 = 0;
  ASSERT_TRUE(DATE_bNumeroJourVersDate(nPremier, &j0, &m0, &a0));
  // Packing a date as year * 10000 + month * 100 + day lets one comparison cover all three parts.
  EXPECT_EQ(a0 * 10000 + m0 * 100 + j0, 10101);
  for (int n = nPremier + 1; n <= DATE_NUMERO_MAX; ++n) {
    int j = 0, m = 0, a = 0;
    // ASSERT stops at the first bad day; EXPECT would go on and could report millions of them.
    ASSERT_TRUE(DATE_bNumeroJourVersDate(n, &j, &m, &a)) << n;
    // the next calendar day of the previous one, with the ten days of 1582 skipped
    int jAttendu = j0 + 1, mAttendu = m0, aAttendu = a0;
    if (a0 == 1582 && m0 == 10 && j0 == 4) jAttendu = 15;
    // After 31 December the day would be 32, so it returns to 1, the month passes 12 and returns
    // to 1, and the year goes up.
    if (jAttendu > DATE_nJoursDansMois(m0, a0)) {
      jAttendu = 1;
      if (++mAttendu > 12) {
        mAttendu = 1;
        ++aAttendu;
      }
    }
    ASSERT_EQ(a * 10000 + m * 100 + j, aAttendu * 10000 + mAttendu * 100 + jAttendu) << n;
    int nRetour = 0;
    ASSERT_TRUE(DATE_bNumeroJour(j, m, a, &nRetour));
    ASSERT_EQ(nRetour, n);
    // The date just checked becomes the base for the next prediction.
    j0 = j, m0 = m, a0 = a;
  }
  EXPECT_EQ(a0 * 10000 + m0 * 100 + j0, 99991231);
}

TEST(DayNumber, OutsideTheRecordsYearsIsRefused) {
  // The 7 is a marker: a refused number must leave the output as it was.
  int j = 7, m = 7, a = 7;
  EXPECT_FALSE(DATE_bNumeroJourVersDate(DATE_NUMERO_MAX + 1, &j, &m, &a));  // the day after 9999-12-31
  EXPECT_FALSE(DATE_bNumeroJourVersDate(nNumero(1, 1, 1) - 1, &j, &m, &a));
  EXPECT_EQ(j, 7);
  // The 5 ms show that a refused addition keeps the time as well as the date.
  STDateHeureVM st = stDate(9999, 12, 31, 5);
  EXPECT_FALSE(DATE_bAjouteJours(&st, 1));
  EXPECT_EQ(sTexte(st), u"99991231000000005");
}

// Up to 4 October 1582 every fourth year is a leap year, so 1500 is one; afterwards 1700 is not,
// while 2000 is, being divisible by 400. A valid text has exactly eight digits, and year 0 is
// refused.
TEST(Calendar, LeapYearsAndValidTexts) {
  EXPECT_TRUE(DATE_bTexteDateValide(u"15000229"));  // Julian leap year
  EXPECT_FALSE(DATE_bTexteDateValide(u"17000229"));
  EXPECT_TRUE(DATE_bTexteDateValide(u"20000229"));
  EXPECT_FALSE(DATE_bTexteDateValide(u"15821010"));  // never existed
  EXPECT_TRUE(DATE_bTexteDateValide(u"15821004"));
  EXPECT_TRUE(DATE_bTexteDateValide(u"15821015"));
  EXPECT_FALSE(DATE_bTexteDateValide(u"00001231"));
  EXPECT_FALSE(DATE_bTexteDateValide(u"2023123"));
  EXPECT_FALSE(DATE_bTexteDateValide(u"202312310"));
  EXPECT_FALSE(DATE_bTexteDateValide(u"2023-231"));
  EXPECT_FALSE(DATE_bTexteDateValide(u"20231301"));
  int nEcart = 0;
  // The gap is the second date minus the first, counted in real days, so the skipped dates add
  // nothing.
  EXPECT_TRUE(DATE_bEcartJoursTexte(u"15821004", u"15821015", &nEcart));
  EXPECT_EQ(nEcart, 1);
}

TEST(Arithmetic, MonthsAtMonthEnds) {
  struct {
    STDateHeureVM stDepart;
    int nMois;
    const char16_t* pszAttendu;
  } const cas[] = {
      {stDate(2023, 1, 31), 1, u"20230228"},   {stDate(2024, 1, 31), 1, u"20240229"},
      {stDate(2023, 1, 15), -1, u"20221215"},  {stDate(2023, 3, 31), -13, u"20220228"},
      {stDate(2023, 12, 31), 12, u"20241231"}, {stDate(2023, 5, 31), -5, u"20221231"},
  };
  // The day is cut to the length of the month reached: 31 January plus one month gives 28 or 29
  // February. Going back five months from May crosses the year, to December 2022.
  for (const auto& c : cas) {
    STDateHeureVM st = c.stDepart;
    DATE_AjouteMois(&st, c.nMois);
    EXPECT_EQ(sTexte(st, 8), c.pszAttendu) << c.nMois;
  }
  STDateHeureVM st = stDate(9999, 12, 1);
  DATE_AjouteMois(&st, 1);
  EXPECT_EQ(sTexte(st, 8), u"99991201");  // past 9999 nothing changes
  st = stDate(2024, 2, 29);
  // 29 February has no match in 2025, so the day falls back to the 28th.
  EXPECT_TRUE(DATE_bAjouteAnnees(&st, 1));
  EXPECT_EQ(sTexte(st, 8), u"20250228");
}

TEST(Arithmetic, MillisecondsCarryAndBorrow) {
  struct {
    STDateHeureVM stDepart;
    int64_t nMs;
    const char16_t* pszAttendu;
  } const cas[] = {
      {stDate(2023, 3, 1, 0), -1, u"20230228235959999"},
      {stDate(2023, 12, 31, 86399999), 1, u"20240101000000000"},
      {stDate(2023, 3, 1, 1000), -86400000LL * 2 - 1001, u"20230226235959999"},
      {stDate(2023, 3, 1, 0), 86400000LL * 365, u"20240229000000000"},
      {stDate(1582, 10, 4, 43200000), 43200000, u"15821015000000000"},
  };
  // In the third row, 1000 - 1001 leaves -1 ms, which borrows a day and gives 28 February at
  // 23:59:59.999; the two whole days then lead to the 26th. The last row crosses the gap of 1582:
  // noon on the 4th plus twelve hours is the 15th.
  for (const auto& c : cas) {
    STDateHeureVM st = c.stDepart;
    EXPECT_TRUE(DATE_bAjouteMillisecondes(&st, c.nMs));
    EXPECT_EQ(sTexte(st), c.pszAttendu) << c.nMs;
  }
  STDateHeureVM st = stDate(9999, 12, 31, 86399999);
  EXPECT_FALSE(DATE_bAjouteMillisecondes(&st, 1));
  EXPECT_EQ(sTexte(st), u"99991231235959999");  // unchanged, time included

  int64_t nEcart = 0;
  const STDateHeureVM a = stDate(2023, 3, 1, 0), b = stDate(2023, 2, 28, 86399999);
  // The result is a minus b. This form returns 0 or an error code, while the b form below returns
  // true or false.
  EXPECT_EQ(DATE_nEcartMillisecondes(&a, &b, &nEcart), 0);
  EXPECT_EQ(nEcart, 1);
  const STDateHeureVM invalide = stDate(2023, 2, 30);
  EXPECT_EQ(DATE_nEcartMillisecondes(&a, &invalide, &nEcart), DATE_ERREUR_DATE_INVALIDE);
  EXPECT_FALSE(DATE_bEcartMillisecondes(&invalide, &a, &nEcart));
}

TEST(Setters, RangesAndClamping) {
  STDateHeureVM st = stDate(2023, 3, 31, 45296789);  // 12:34:56.789
  // A refused hour leaves the whole value alone; an accepted minute, below, replaces just its own
  // two digits.
  EXPECT_FALSE(DATE_bSetHeure(&st, 24));
  EXPECT_EQ(sTexte(st), u"20230331123456789");
  EXPECT_TRUE(DATE_bSetMinute(&st, 0));
  EXPECT_EQ(sTexte(st), u"20230331120056789");
  EXPECT_TRUE(DATE_bSetMois(&st, 2));  // the day follows the shorter month
  EXPECT_EQ(sTexte(st, 8), u"20230228");
  // Unlike a refused hour, a refused day is still written to the record, so false here does not
  // mean unchanged.
  EXPECT_FALSE(DATE_bSetJour(&st, 0));  // stored as given
  EXPECT_EQ(st.nJour, 0);
  EXPECT_FALSE(DATE_bSetAnnee(&st, 10000));
  EXPECT_FALSE(DATE_bSetMilliseconde(&st, 1000));
  EXPECT_EQ(st.nMillisecondes % 1000, 789u);

  // The third field is the day of the week and the fourth is the day. That day, 31, is cut to 28
  // for February, while the hour of stCible, 1, remains.
  SYSTEMTIME stSysteme{2023, 2, 0, 31, 24, 5, 6, 7};  // hour 24 leaves the time's hour
  STDateHeureVM stCible = stDate(2000, 1, 1, 3600000);
  DATE_SetDepuisSystemTime(&stCible, &stSysteme);
  EXPECT_EQ(sTexte(stCible), u"20230228010506007");
}

TEST(Texts, DigitsCompareAndNumbers) {
  const STDateHeureVM st = stDate(2024, 7, 9, 3723004);
  EXPECT_EQ(sTexte(st), u"20240709010203004");
  // The count of digits selects the precision: 6 stops at the month, 12 at the minutes.
  EXPECT_EQ(sTexte(st, 6), u"202407");
  EXPECT_EQ(sTexte(st, 12), u"202407090102");
  WCHAR sz[10];
  DATE_nHeureEnTexte(&st, sz, 4);
  EXPECT_EQ(std::u16string(sz), u"0102");

  EXPECT_EQ(DATE_nCompareTextes(u"", u""), 0);
  // An empty text sorts before any digits, even zeros.
  EXPECT_LT(DATE_nCompareTextes(u"", u"0000"), 0);
  EXPECT_EQ(DATE_nCompareTextesN(u"1230", u"123"), 0);  // a prefix is equal
  EXPECT_GT(DATE_nCompareTextesN(u"1300", u"1259"), 0);

  // Reads two digits from index 4: "07" gives 7.
  EXPECT_EQ(DATE_nLitNombre(u"20240709", 4, 2, FALSE), 7);
  // Just one digit is left at index 3 where three are wanted. With TRUE it is padded on the right,
  // as a fraction would be, so 5 becomes 500; with FALSE a short field gives 0. At the end of the
  // text there is nothing to pad.
  EXPECT_EQ(DATE_nLitNombre(u"1235", 3, 3, TRUE), 500);
  EXPECT_EQ(DATE_nLitNombre(u"1235", 3, 3, FALSE), 0);
  EXPECT_EQ(DATE_nLitNombre(u"1235", 4, 3, TRUE), 0);

  const STDateHeureVM a = stDate(2024, 7, 9, 5), b = stDate(2024, 7, 9, 6), c = stDate(2024, 7, 10, 0);
  EXPECT_EQ(DATE_nCompare(&a, &b), -1);
  EXPECT_EQ(DATE_nCompareJour(&a, &b), 0);
  // The day decides before the time: c has fewer milliseconds than b but lies on the next day.
  EXPECT_EQ(DATE_nCompare(&c, &b), 1);
}

TEST(DurationText, FormatsAndHundredths) {
  struct {
    int64_t nMs;
    const char16_t* pszFormat;
    const char16_t* pszAttendu;
    int nRetour;
  } const cas[] = {
      {90061995, DUREE_FORMAT_CENTIEMES, u"1010101100", 10},  // 99.5 hundredths round to 100
      {90061995, DUREE_FORMAT_MILLIEMES, u"1010101995", 10},
      {90061994, DUREE_FORMAT_CENTIEMES, u"101010199", 9},
      {-3600000, DUREE_FORMAT_MILLIEMES, u"-0010000000", 10},
      {0, DUREE_FORMAT_MILLIEMES, u"0000000000", 10},
      {864000000000, DUREE_FORMAT_MILLIEMES, u"10000000000000", 14},
  };
  // 90061995 ms is 1 day 01:01:01.995. Rounding to 100 hundredths does not carry into the seconds,
  // so that text gains a third final digit. The value returned counts digits without the minus
  // sign: 10 for a text of eleven characters.
  for (const auto& c : cas) {
    WCHAR sz[32];
    EXPECT_EQ(DUREE_nVersTexte(&c.nMs, sz, c.pszFormat, 32), c.nRetour) << c.nMs;
    EXPECT_EQ(std::u16string(sz), c.pszAttendu) << c.nMs;
  }
  // Six units hold five digits and the terminator; the cut is reported as -1.
  WCHAR szCourt[6];
  const int64_t nMs = 90061995;
  EXPECT_EQ(DUREE_nVersTexte(&nMs, szCourt, DUREE_FORMAT_MILLIEMES, 6), -1);
  EXPECT_EQ(std::u16string(szCourt), u"10101");  // cut, never past the buffer
}

TEST(DurationText, RawReading) {
  int64_t n = 0;
  EXPECT_EQ(DUREE_nLitTexteBrut(&n, u"-0010000000"), 0);
  EXPECT_EQ(n, -3600000);
  EXPECT_EQ(DUREE_nLitTexteBrut(&n, u"\xFF0B" u"1010101995"), 0);
  EXPECT_EQ(n, 90061995);
  // The last nine digits are hours, minutes, seconds and milliseconds, and whatever stands before
  // them is the days: here 12 days and 01:02:03.004.
  EXPECT_EQ(DUREE_nLitTexteBrut(&n, u"12010203004"), 0);
  EXPECT_EQ(n, 12 * 86400000LL + 3723004);
  EXPECT_EQ(DUREE_nLitTexteBrut(&n, u"123"), DATE_ERREUR_DUREE_TROP_COURTE);
  // The sign does not count towards the minimum: nine digits remain, one fewer than needed.
  EXPECT_EQ(DUREE_nLitTexteBrut(&n, u"-123456789"), DATE_ERREUR_DUREE_TROP_COURTE);
  // Ten characters are long enough, so it is the letter that causes this other error.
  EXPECT_EQ(DUREE_nLitTexteBrut(&n, u"00100x0000"), DATE_ERREUR_NON_CONVERTIBLE);
}

}  // namespace
