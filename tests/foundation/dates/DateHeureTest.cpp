// The date-time value, durations, grid rounding and the broken-down time's local/UTC
// conversions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "foundation/dates/CDateHeure.h"
#include "foundation/dates/CDuree.h"
#include "foundation/dates/CXTime.h"
#include "foundation/dates/DATE.h"
#include "foundation/strings/CTString.h"
#include "tests/support/HostFixture.h"

namespace {

// The host services are installed again before each test of this fixture.
class DateHeureTest : public ::testing::Test {
 protected:
  void SetUp() override { kltest::InstalleServicesHote(); }
};

std::u16string sTexte(CDateHeure& cl) {
  const CXYStringW& s = cl.GetTexte();
  return std::u16string(s.pGetBuffer(), s.nLongueur());
}

// The nanoseconds are the part below one millisecond, added to the millisecond count.
CDuree clDuree(int64_t nMs, uint32_t nNano = 0) {
  CDuree cl;
  cl.m_nMillisecondes = nMs;
  cl.m_nNanosecondes = nNano;
  return cl;
}

TEST_F(DateHeureTest, TextsSetTheValue) {
  struct {
    const char16_t* pszTexte;
    int nResultat;
    const char16_t* pszAttendu;
  } const cas[] = {
      {u"20231231", 0, u"20231231000000000"},     {u"2023123112", 0, u"20231231120000000"},
      {u"202312311", 111, nullptr},               {u"20231231123", 111, nullptr},
      {u"20231231123456", 0, u"20231231123456000"}, {u"202312311234567", 0, u"20231231123456700"},
      {u"20231231123456789x", 0, u"20231231123456789"}, {u"20231231246000", 111, nullptr},
      {u"20230229", 110, nullptr},                {u"2023123", 110, nullptr},
  };
  // 110 reports a bad date, such as 29 February 2023 or seven digits; 111 reports a bad time, such
  // as hour 24 or half an hour field. A lone digit after the seconds counts as tenths, so 7 gives
  // 700 ms, and text after the seventeenth digit is ignored.
  for (const auto& c : cas) {
    CDateHeure cl;
    // Eight units can be read from every row: the shortest text has seven, and its terminator is
    // the eighth.
    EXPECT_EQ(cl.nSetTexte(c.pszTexte), c.nResultat) << std::string(c.pszTexte, c.pszTexte + 8);
    if (c.pszAttendu != nullptr) {
      EXPECT_EQ(sTexte(cl), c.pszAttendu);
    }
  }
  CDateHeure cl(u"20240709083000");
  EXPECT_EQ(std::u16string(cl.pszGetDate()), u"20240709");
  const CXYStringW& sHeure = cl.GetHeureMinute();
  EXPECT_EQ(std::u16string(sHeure.pGetBuffer(), sHeure.nLongueur()), u"0830");
  EXPECT_EQ(cl.nGetNumeroJour(), DATE_nNumeroJourControle(9, 7, 2024));

  CDateHeure clSansControle;
  // This setter keeps 31 February as written and still converts the time, with the final 5 read as
  // 500 ms.
  clSansControle.nSetTexteDate(u"202302311234565");
  EXPECT_EQ(clSansControle.m_stDate.nJour, 31);  // no check
  EXPECT_EQ(clSansControle.m_stDate.nMillisecondes, 12u * 3600000 + 34 * 60000 + 56000 + 500);

  CTString s;
  DATE_VersCTString(&cl.m_stDate, &s);
  EXPECT_EQ(std::u16string(s.pszGetTexte()), u"20240709083000000");
}

TEST_F(DateHeureTest, DurationsCarryNanoseconds) {
  CDateHeure cl(u"20231231235959999");
  cl.m_nNanosecondes = 500000;
  // 500000 + 500000 ns make one millisecond. The carry then runs through the milliseconds, the
  // day, the month and the year.
  ASSERT_TRUE(cl.bAjouteDuree(clDuree(0, 500000)));
  EXPECT_EQ(cl.m_nNanosecondes, 0u);
  EXPECT_EQ(sTexte(cl), u"20240101000000000");

  CDateHeure a(u"20240101000000000"), b(u"20231231235959999");
  a.m_nNanosecondes = 100;
  b.m_nNanosecondes = 200;
  CDuree d;
  // The gap is a minus b: one millisecond less 100 ns, which borrows and leaves 0 ms and 999900
  // ns. The microseconds are truncated to 999.
  ASSERT_EQ(d.nEcart(a, b), 0);
  EXPECT_EQ(d.m_nMillisecondes, 0);
  EXPECT_EQ(d.m_nNanosecondes, 999900u);
  EXPECT_EQ(d.nGetMicrosecondes(), 999);
  CDateHeure invalide;
  invalide.m_stDate.nMois = 13;
  EXPECT_EQ(d.nEcart(a, invalide), DATE_ERREUR_DATE_INVALIDE);
}

TEST_F(DateHeureTest, RoundingToTheGrid) {
  struct {
    const char16_t* pszDepart;
    int64_t nIntervalleMs;
    uint32_t nIntervalleNano;
    const char16_t* pszAttendu;
    int nChange;
  } const cas[] = {
      {u"20240709104730000", 15 * 60000, 0, u"20240709104500000", 1},
      {u"20240709104730000", 2 * 3600000, 0, u"20240709100000000", 1},
      {u"20240709110000000", 2 * 3600000, 0, u"20240709100000000", 1},
      {u"20240709100000000", 2 * 3600000, 0, u"20240709100000000", 0},
      {u"20240709134500000", 90 * 60000, 0, u"20240709120000000", 1},  // two-hour steps
      {u"20240709104730000", 60000, 0, u"20240709104700000", 1},       // only the seconds go
      {u"20240709104737250", 5000, 0, u"20240709104735000", 1},
      {u"20240709104737250", 0, 0, u"20240709104737250", 0},
  };
  // Rounding goes down. Hour steps count from midnight, so 11:00 on a two-hour grid falls back to
  // 10:00. An interval of 90 minutes acts as two hours: 13:45 gives 12:00 and not 13:30. A zero
  // interval leaves the value alone.
  for (const auto& c : cas) {
    CDateHeure cl(c.pszDepart);
    // Starting at -1 tells an output that was not written from the expected 0 or 1.
    int nChange = -1;
    EXPECT_TRUE(cl.nArrondit(clDuree(c.nIntervalleMs, c.nIntervalleNano), &nChange));
    EXPECT_EQ(sTexte(cl), c.pszAttendu) << c.nIntervalleMs;
    EXPECT_EQ(nChange, c.nChange) << c.nIntervalleMs;
  }
  CDateHeure cl(u"20240709000000123");
  cl.m_nNanosecondes = 456000;
  int nChange = 0;
  EXPECT_TRUE(cl.nArrondit(clDuree(0, 250000), &nChange));  // a quarter of a millisecond
  EXPECT_EQ(cl.m_stDate.nMillisecondes, 123u);
  EXPECT_EQ(cl.m_nNanosecondes, 250000u);
  EXPECT_EQ(nChange, 1);
}

TEST_F(DateHeureTest, DayEdges) {
  CDateHeure cl(u"20240301");
  // Midnight becomes the last second of the day before, here 29 February of a leap year. The
  // second call finds no midnight and returns false.
  EXPECT_TRUE(cl.bMinuitVersVeille());
  EXPECT_EQ(sTexte(cl), u"20240229235959000");
  EXPECT_FALSE(cl.bMinuitVersVeille());
  // This is 23:59:59.500, within the day's last second, so the value moves on to the next
  // midnight.
  cl.m_stDate.nMillisecondes = 86399500;
  EXPECT_TRUE(cl.bFinJourneeVersLendemain());
  EXPECT_EQ(sTexte(cl), u"20240301000000000");

  CDateHeure clHeure(u"20240301");
  clHeure.SetHeureDecimale(10.75);
  EXPECT_EQ(sTexte(clHeure), u"20240301104500000");
  EXPECT_DOUBLE_EQ(clHeure.dGetHeureDecimale(), 10.75);
  // 24 hours is held at 23:59:59 of the same day instead of moving to the next.
  clHeure.SetHeureDecimale(24.0);
  EXPECT_EQ(sTexte(clHeure), u"20240301235959000");
  EXPECT_EQ(clHeure.nSetMillisecondes(86400000), TRUE);
  EXPECT_EQ(clHeure.m_stDate.nMillisecondes, 0u);  // a whole day leaves the hour at 0
  EXPECT_TRUE(clHeure.bEstRenseigne());
  clHeure.RAZ();
  EXPECT_TRUE(clHeure.bEstVide());
}

TEST(BrokenDownTime, MonthLengthsAndTimeZones) {
  EXPECT_EQ(CXTime::nJoursDansMois(1900, 2), 28);
  EXPECT_EQ(CXTime::nJoursDansMois(2000, 2), 29);
  EXPECT_EQ(CXTime::nJoursDansMois(2001, 13), -1);
  // The DATE functions differ here: they accept 29 February 1500 as a Julian date.
  EXPECT_EQ(CXTime::nJoursDansMois(1500, 2), 28);  // the Gregorian rule for every year

  const char* pszAncien = std::getenv("TZ");
  // The old value is copied because changing the environment can invalidate the pointer from
  // getenv, which afterwards serves only for its null test.
  const std::string sAncien = pszAncien != nullptr ? pszAncien : "";
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  struct {
    STDateHeureVM stLocal;
    uint32_t nHeureUTC;
  } const cas[] = {
      {{1, 7, 2024, 12 * 3600000 + 345}, 10},  // summer time, +2
      {{15, 1, 2024, 12 * 3600000}, 11},       // winter time, +1
  };
  for (const auto& c : cas) {
    CXTime clLocal, clUTC, clRetour;
    clLocal.SetDepuisDateHeure(&c.stLocal);
    // Despite the b prefix, these conversions return 0 on success.
    ASSERT_EQ(clLocal.bLocalVersUTC(&clUTC), 0);
    EXPECT_EQ(clUTC.pGetTm()->tm_hour, static_cast<int>(c.nHeureUTC));
    EXPECT_EQ(clUTC.nGetMillisecondes(), 0u);  // not carried
    ASSERT_EQ(clUTC.bUTCVersLocal(&clRetour), 0);
    STDateHeureVM stRetour{};
    clRetour.VersDateHeure(&stRetour);
    EXPECT_EQ(stRetour.dwGetDate(), c.stLocal.dwGetDate());
    // The 345 ms of the first row are lost on the way to UTC, so the return trip gives exactly
    // noon.
    EXPECT_EQ(stRetour.nMillisecondes, 12u * 3600000);
  }
  CXTime clAvant1970, clSortie;
  const STDateHeureVM st1969{31, 12, 1969, 0};
  clAvant1970.SetDepuisDateHeure(&st1969);
  EXPECT_NE(clAvant1970.bUTCVersLocal(&clSortie), 0);
  // A variable that was not set is removed again, since an empty TZ is not the same as none. The
  // tzset below makes the C library take the change into account.
  if (pszAncien != nullptr) {
    setenv("TZ", sAncien.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
