// The process-wide cache of regional values: filled on first read for the current language,
// kept afterwards, never filled from a default, and filled safely by threads reading together.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "foundation/masks/MASQUE.h"
#include "foundation/strings/CTString.h"
#include "foundation/text/TXT.h"
#include "tests/foundation/masks/LangueEssai.h"

namespace {

// The text is copied into a standard string before the CTString goes away, so callers compare
// contents and not pointers.
std::u16string sInfo(int nIndex, const WCHAR* pszDefaut) {
  CTString cl;
  MASQUE_GetInfoLocale(nIndex, pszDefaut, cl);
  return kltest::sTexte(cl);
}

TEST(LocaleCache, AValueIsKeptAfterItsFirstRead) {
  kltest::CRegionEssai clRegion("fr-FR");
  EXPECT_EQ(sInfo(MASQUE_INFO_SEPARATEUR_DECIMAL, u"."), u",");
  EXPECT_TRUE(MASQUE_tabInfoLocale[MASQUE_INFO_SEPARATEUR_DECIMAL].bCache.load());
  EXPECT_EQ(std::u16string(MASQUE_tabInfoLocale[MASQUE_INFO_SEPARATEUR_DECIMAL].szTexte), u",");
  // The variable is changed directly because a second CRegionEssai would empty the cache. The
  // decimal separator stays "," while the date format, not yet read, comes from en-US.
  setenv("LC_ALL", "en-US", 1);
  EXPECT_EQ(sInfo(MASQUE_INFO_SEPARATEUR_DECIMAL, u"."), u",") << "a change of region is not seen";
  EXPECT_EQ(sInfo(MASQUE_INFO_FORMAT_DATE, u"dd/MM/yyyy"), u"M/d/yyyy") << "an entry not read yet is";
}

TEST(LocaleCache, WithoutALanguageTheDefaultIsNotKept) {
  kltest::CRegionEssai clRegion("C");
  EXPECT_EQ(MASQUE_pszLangueCourante(), nullptr);
  EXPECT_EQ(sInfo(MASQUE_INFO_SYMBOLE, u"D"), u"D");
  EXPECT_FALSE(MASQUE_tabInfoLocale[MASQUE_INFO_SYMBOLE].bCache.load());
  setenv("LC_ALL", "en-US", 1);
  EXPECT_EQ(sInfo(MASQUE_INFO_SYMBOLE, u"D"), u"$");
  // The last valid index is MASQUE_NOMBRE_INFOS_LOCALE - 1; an index outside the table on either
  // side gets the default back.
  EXPECT_EQ(sInfo(-1, u"D"), u"D");
  EXPECT_EQ(sInfo(MASQUE_NOMBRE_INFOS_LOCALE, u"D"), u"D");
}

TEST(LocaleCache, LongValuesAreReadEachTime) {
  kltest::CRegionEssai clRegion("fr-CA");
  const std::u16string s = sInfo(MASQUE_INFO_FORMAT_HEURE, u"HH:mm:ss");
  // A text this long leaves no room for its terminator in an entry of MASQUE_TAILLE_INFO_LOCALE
  // characters, so bCache stays 0 and the next read follows the new region.
  EXPECT_GE(s.size(), size_t(MASQUE_TAILLE_INFO_LOCALE)) << std::string(s.begin(), s.end());
  EXPECT_FALSE(MASQUE_tabInfoLocale[MASQUE_INFO_FORMAT_HEURE].bCache.load());
  setenv("LC_ALL", "de-DE", 1);
  EXPECT_EQ(sInfo(MASQUE_INFO_FORMAT_HEURE, u"HH:mm:ss"), u"HH:mm:ss");
}

TEST(LocaleCache, ThreadsFillingTogetherReadTheSameValues) {
  kltest::CRegionEssai clRegion("de-DE");
  std::vector<std::u16string> tabAttendus;
  {
    // Its destructor empties the cache and puts back the outer "de-DE", so the threads start from
    // unread entries in the same region.
    kltest::CRegionEssai clAutre("de-DE");  // read once, then the cache starts empty again
    for (int i = 0; i < MASQUE_NOMBRE_INFOS_LOCALE; ++i) tabAttendus.push_back(sInfo(i, u"?"));
  }
  constexpr int nFils = 8;
  std::vector<std::vector<std::u16string>> tabLus(nFils);
  std::vector<std::thread> tabFils;
  for (int f = 0; f < nFils; ++f) {
    // Each thread appends to its own inner vector, and the outer one already has its final size,
    // so no lock is needed.
    tabFils.emplace_back([&tabLus, f] {
      for (int nTour = 0; nTour < 20; ++nTour) {
        for (int i = 0; i < MASQUE_NOMBRE_INFOS_LOCALE; ++i) {
          CTString cl;
          // The offset makes the threads begin on different entries: thread 3 starts at entry 3,
          // so tabLus[3][0] is compared with tabAttendus[3].
          MASQUE_GetInfoLocale((i + f) % MASQUE_NOMBRE_INFOS_LOCALE, u"?", cl);
          if (nTour == 0) tabLus[f].push_back(kltest::sTexte(cl));
        }
      }
    });
  }
  for (std::thread& t : tabFils) t.join();
  for (int f = 0; f < nFils; ++f) {
    for (int i = 0; i < MASQUE_NOMBRE_INFOS_LOCALE; ++i)
      EXPECT_EQ(tabLus[f][size_t(i)], tabAttendus[size_t((i + f) % MASQUE_NOMBRE_INFOS_LOCALE)]) << f << " " << i;
  }
  EXPECT_EQ(std::u16string(MASQUE_tabInfoLocale[MASQUE_INFO_SEPARATEUR_MILLIERS].szTexte), u".");
}

}  // namespace
