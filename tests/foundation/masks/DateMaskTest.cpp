// Date and time masks: stored values written through display masks, with and without a language
// object, names, markers, keywords, and display texts read back into stored values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/masks/CMasqueDateHeure.h"
#include "foundation/masks/MASQUE.h"
#include "foundation/text/TXT.h"
#include "platform/win/WinTime.h"
#include "tests/foundation/masks/LangueEssai.h"

namespace {

using kltest::CLangueEssai;
using kltest::Langue;
using kltest::PLangue;

// The text shown; the mask takes a reference of its own to the language object.
std::u16string sFormate(const WCHAR* pszMasque, BOOL bDate, const WCHAR* pszFormat, const WCHAR* pszValeur,
                        IInfoLangueHote* pclLangue = nullptr, int nPageCode = 1252) {
  CMasqueDateHeure clMasque(pszMasque, bDate, pszFormat);
  if (pclLangue != nullptr) {
    pclLangue->AddRef();
    clMasque.SetMasque(pclLangue, 0, nPageCode);
  }
  CTString clSortie;
  EXPECT_TRUE(clMasque.Formate(pszValeur, clSortie));
  return kltest::sTexte(clSortie);
}

// Every case is shown the same with no language object and with the host's objects of two
// languages: the digits and the markers do not depend on the language.
TEST(DateMask, DigitsAndMarkersWithAndWithoutALanguage) {
  struct {
    const WCHAR* pszMasque;
    BOOL bDate;
    const WCHAR* pszFormat;
    const WCHAR* pszValeur;
    const WCHAR* pszAttendu;
  } const cas[] = {
      {u"JJ/MM/AAAA", TRUE, nullptr, u"19700101", u"01/01/1970"},
      {u"J/M/AA", TRUE, nullptr, u"19700101", u"1/1/70"},
      {u"J/M/AA", TRUE, nullptr, u"20241231", u"31/12/24"},
      {u"JJ/MM/AAAA", TRUE, nullptr, u"", u"__/__/____"},
      {u"JJ/MM/AAAA", TRUE, nullptr, u"19700100", u"__/01/1970"},  // a day of 0 is missing
      {u"YYYY-MM-DD", TRUE, nullptr, u"20000229", u"2000-02-29"},
      {u"HH:MM AM", FALSE, nullptr, u"143005", u"02:30 PM"},
      {u"HH:MM AM", FALSE, nullptr, u"000000", u"12:00 AM"},
      {u"H:MM:SS", FALSE, nullptr, u"090705", u"9:07:05"},
      {u"HH:MM", FALSE, nullptr, u"", u"__:__"},
      // with a date-time storage format "MM" is the month and "mm" the minutes
      {u"JJ/MM/AAAA HH:mm:SS", TRUE, u"AAAAMMJJHHmmSS", u"19700102030405", u"02/01/1970 03:04:05"},
      {u"HH:mm:SS.CCC", TRUE, u"AAAAMMJJHHmmSSCCC", u"19700102030405067", u"03:04:05.067"},
      {u"SS,CC", TRUE, u"AAAAMMJJHHmmSSCC", u"1970010203040567", u"05,67"},
  };
  PLangue pclAnglais = Langue(u"en-US"), pclFrancais = Langue(u"fr-FR");
  ASSERT_TRUE(pclAnglais && pclFrancais);
  for (IInfoLangueHote* pclLangue : {static_cast<IInfoLangueHote*>(nullptr), pclAnglais.get(), pclFrancais.get()}) {
    for (const auto& c : cas) {
      EXPECT_EQ(sFormate(c.pszMasque, c.bDate, c.pszFormat, c.pszValeur, pclLangue), c.pszAttendu)
          << std::string(c.pszMasque, c.pszMasque + std::char_traits<char16_t>::length(c.pszMasque))
          << (pclLangue ? " with a language" : " without a language");
    }
  }
}

TEST(DateMask, NamesComeFromTheLanguageElseFromTheMessages) {
  struct {
    const WCHAR* pszMasque;
    const WCHAR* pszValeur;
    const WCHAR* pszSans;
    const WCHAR* pszFrancais;
  } const cas[] = {
      {u"JJJJ J MMMM AAAA", u"19700101", u"Thursday 1 January 1970", u"jeudi 1 janvier 1970"},
      {u"Jjjj J Mmmm AAAA", u"19700101", u"Thursday 1 January 1970", u"Jeudi 1 Janvier 1970"},
      {u"jjj J mmm", u"19700101", u"thu 1 jan", u"jeu 1 jan"},
      {u"L", u"19700104", u"S", u"D"},  // the initial of the day name
      {u"L JJ", u"19700104", u"S 04", u"D 04"},
      {u"Le JJ", u"19700104", u"Le 04", u"Le 04"},  // "L" before a letter is a literal
      // abbreviations of names beginning with "jui" keep four characters
      {u"MMM", u"19700701", u"Jul", u"juil"},
      {u"MMM", u"19700601", u"Jun", u"juin"},
      {u"Jjjj", u"", u"", u""},  // no day of week without a date
      {u"MMMM", u"", u"__", u"__"},
  };
  PLangue pclFrancais = Langue(u"fr-FR");
  ASSERT_TRUE(pclFrancais);
  for (const auto& c : cas) {
    EXPECT_EQ(sFormate(c.pszMasque, TRUE, nullptr, c.pszValeur), c.pszSans);
    EXPECT_EQ(sFormate(c.pszMasque, TRUE, nullptr, c.pszValeur, pclFrancais.get()), c.pszFrancais);
  }
}

TEST(DateMask, LanguageRecordsAndTheirStandardAnswers) {
  CLangueEssai clLangue;
  clLangue.m_stDate.tabTextes[LANGUE_DATE_JOURS] = u"星期一;星期二;星期三;星期四;星期五;星期六;星期日";
  clLangue.m_stDate.tabTextes[LANGUE_DATE_MOIS] = u"Jan;Feb";  // too short: later months from the messages
  clLangue.m_stHeure.tabTextes[LANGUE_HEURE_MATIN] = u"du matin";
  clLangue.m_stHeure.tabTextes[LANGUE_HEURE_APRES_MIDI] = u"du soir";
  // these code pages write the day names after a two-character prefix
  EXPECT_EQ(sFormate(u"Jjjj", TRUE, nullptr, u"19700101", &clLangue, 936), u"四");
  EXPECT_EQ(sFormate(u"Jjjj", TRUE, nullptr, u"19700101", &clLangue, 1252), u"星期四");
  EXPECT_EQ(sFormate(u"MMMM", TRUE, nullptr, u"19700201", &clLangue), u"Feb");
  EXPECT_EQ(sFormate(u"MMMM", TRUE, nullptr, u"19700301", &clLangue), u"March");
  EXPECT_EQ(sFormate(u"HH:MM AM", FALSE, nullptr, u"143005", &clLangue), u"02:30 du soir");
  clLangue.m_bStandard = TRUE;  // the names are not the language's any more; the markers stay
  EXPECT_EQ(sFormate(u"Jjjj", TRUE, nullptr, u"19700101", &clLangue, 936), u"Thursday");
  EXPECT_EQ(sFormate(u"HH:MM AM", FALSE, nullptr, u"093005", &clLangue), u"09:30 du matin");
  EXPECT_EQ(clLangue.m_nReferences, 1) << "each mask released the reference it was given";
}

TEST(DateMask, TwoDigitsClampAndUnderscores) {
  struct {
    WORD n;
    const WCHAR* pszAttendu;
  } const cas[] = {{5, u"05"}, {99, u"99"}, {100, u"100"}, {101, u"99"}, {MASQUE_MANQUANT, u"__"}};
  for (const auto& c : cas) {
    CTString cl;
    MASQUE_AjouteDeuxChiffres(cl, c.n);
    EXPECT_EQ(kltest::sTexte(cl), c.pszAttendu) << c.n;
  }
}

TEST(DateMask, MarkerTest) {
  EXPECT_TRUE(MASQUE_bAMarqueurMatinSoir(u"HH:MM AM"));
  EXPECT_TRUE(MASQUE_bAMarqueurMatinSoir(u"HH AP"));
  EXPECT_TRUE(MASQUE_bAMarqueurMatinSoir(u"PM HH"));
  EXPECT_FALSE(MASQUE_bAMarqueurMatinSoir(u"AAAAMMJJ"));
  EXPECT_FALSE(MASQUE_bAMarqueurMatinSoir(u"HH:MM"));
}

TEST(DateMask, ADayAloneTakesTheCurrentMonthAndYear) {
  SYSTEMTIME stMaintenant;
  GetSystemTime(&stMaintenant);
  const std::u16string s = sFormate(u"JJ/MM/AAAA", TRUE, u"JJ", u"15");
  const std::string sMois = (stMaintenant.wMonth < 10 ? "0" : "") + std::to_string(stMaintenant.wMonth);
  const std::string sAttendu = "15/" + sMois + "/" + std::to_string(stMaintenant.wYear);
  EXPECT_EQ(s, std::u16string(sAttendu.begin(), sAttendu.end()));
}

TEST(DateMask, AValueThatCannotBeReadShowsWhatWasRead) {
  EXPECT_EQ(sFormate(u"JJ/MM/AAAA", TRUE, nullptr, u"1970AB01"), u"__/__/1970");
  EXPECT_EQ(sFormate(u"HH:MM:SS", FALSE, nullptr, u"1430"), u"14:30:00");  // short: seconds become 0
}

// A display text read with the display mask as the storage format gives the stored value back.
TEST(DateMask, DisplayTextsReadBackIntoStoredValues) {
  struct {
    const WCHAR* pszAffichage;
    BOOL bDate;
    const WCHAR* pszStockage;
    const WCHAR* pszStocke;
  } const cas[] = {
      {u"JJ/MM/AAAA", TRUE, u"AAAAMMJJ", u"19700101"},
      {u"JJ/MM/AAAA", TRUE, u"AAAAMMJJ", u"20240229"},
      {u"Jjjj J Mmmm AAAA", TRUE, u"AAAAMMJJ", u"19700101"},
      {u"JJ Mmm AAAA", TRUE, u"AAAAMMJJ", u"20241105"},
      {u"HH:MM:SS AM", FALSE, u"HHMMSS", u"143005"},
      {u"HH:MM:SS AM", FALSE, u"HHMMSS", u"001500"},
  };
  PLangue pclFrancais = Langue(u"fr-FR");
  for (IInfoLangueHote* pclLangue : {static_cast<IInfoLangueHote*>(nullptr), pclFrancais.get()}) {
    for (const auto& c : cas) {
      const std::u16string sAffiche = sFormate(c.pszAffichage, c.bDate, c.pszStockage, c.pszStocke, pclLangue);
      // the same storage format read from the display text
      EXPECT_EQ(sFormate(c.pszStockage, c.bDate, c.pszAffichage, sAffiche.c_str(), pclLangue), c.pszStocke)
          << std::string(sAffiche.begin(), sAffiche.end());
    }
  }
  // names are found again whatever their case
  EXPECT_EQ(sFormate(u"AAAAMMJJ", TRUE, u"JJ Mmm AAAA", u"05 NOV 2024"), u"20241105");
}

TEST(DateMask, KeywordsStandForTheRegionalMasks) {
  PLangue pclAnglais = Langue(u"en-US");
  WCHAR* pszTag = MASQUE_pszLangueCourante();
  const bool bRegional = pszTag != nullptr;
  TXT_Libere(pszTag);
  struct {
    const WCHAR* pszMasque;
    BOOL bDate;
    const WCHAR* pszFormat;
    const WCHAR* pszSans;  // the library's defaults: no regional settings in the test environment
    const WCHAR* pszAnglais;
  } const cas[] = {
      {u"UseSystemMask", TRUE, nullptr, u"JJ/MM/AAAA", u"M/J/AAAA"},
      {u"usesystemmask", TRUE, nullptr, u"JJ/MM/AAAA", u"M/J/AAAA"},
      {u"UseSystemMask", FALSE, nullptr, u"HH:MM:SS", u"H:MM:SS AM"},
      {u"UseSystemMask", TRUE, u"AAAAMMJJHHmmSS", u"JJ/MM/AAAA HH:mm:SS", u"M/J/AAAA H:mm:SS AM"},
      {u"JJ.MM", TRUE, nullptr, u"JJ.MM", u"JJ.MM"},
  };
  for (const auto& c : cas) {
    CMasqueDateHeure clMasque(c.pszMasque, c.bDate, c.pszFormat);
    CTString cl;
    ASSERT_TRUE(clMasque.bGetMasque(cl));
    // the library's defaults stand in when the environment names no language
    if (!bRegional) {
      EXPECT_EQ(kltest::sTexte(cl), c.pszSans);
    }
    pclAnglais->AddRef();
    clMasque.SetMasque(pclAnglais.get(), 0, 1252);
    ASSERT_TRUE(clMasque.bGetMasque(cl));
    EXPECT_EQ(kltest::sTexte(cl), c.pszAnglais);
  }
  EXPECT_EQ(sFormate(u"UseSystemMask", TRUE, nullptr, u"19700105", pclAnglais.get()), u"1/5/1970");
  EXPECT_EQ(sFormate(u"UseSystemMask", FALSE, nullptr, u"143005", pclAnglais.get()), u"2:30:05 PM");
}

}  // namespace
