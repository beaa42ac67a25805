// Duration masks: the most significant units with their letters and suffixes, keywords and the
// language's own mask, stored texts, and texts read back with a mask.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/dates/DUREE.h"
#include "foundation/masks/CMasqueDuree.h"
#include "platform/vm/lib/locale/CInfoLangueHote.h"
#include "tests/foundation/masks/LangueEssai.h"

namespace {

std::u16string sFormate(const WCHAR* pszMasque, const WCHAR* pszValeur, IInfoLangueHote* pclLangue = nullptr,
                        const WCHAR* pszFormat = u"") {
  CMasqueDuree clMasque(pszMasque, pszFormat);
  if (pclLangue != nullptr) {
    pclLangue->AddRef();
    clMasque.SetMasque(pclLangue, 0, 1252);
  }
  CTString cl;
  EXPECT_TRUE(clMasque.Formate(pszValeur, cl));
  return kltest::sTexte(cl);
}

int64_t nLit(const WCHAR* pszTexte, const WCHAR* pszMasque) {
  int64_t n = -12345;
  EXPECT_EQ(DUREE_nDepuisTexteMasque(&n, pszTexte, pszMasque), 0);
  return n;
}

TEST(DurationMask, MostSignificantUnits) {
  struct {
    const WCHAR* pszMasque;
    const WCHAR* pszValeur;  // days, then HHMMSSLLL
    const WCHAR* pszAttendu;
  } const cas[] = {
      {u"HH:MM", u"0013000000", u"01:30 m"},
      {u"HH:MM", u"0000000000", u""},  // nothing written, the ":" after it dropped, no suffix
      {u"HH:MM", u"2010000000", u"49:00 m"},  // no day token: the days become hours
      {u"+2J j HH h MM m SS s CC", u"1023000000", u"1 j 02 h "},
      {u"+2J j HH h MM m SS s CC", u"0000005000", u"05 s 00"},
      {u"DureeProjetMask", u"1023000000", u"1 j 02 h "},
      {u"usedatepickerdurationmask", u"0000005000", u"05 s 00"},
      {u"+1HH:MM:SS", u"0013000000", u"01 h"},  // the ":" is dropped once the units are shown
      {u"H.MM.SS", u"0010203000", u"1.02.03 s"},
      {u"SS.CCC", u"0000001005", u"01.005 ms"},
      {u"S CCC", u"0000000007", u"0 007"},    // the space is the seconds' own text: no suffix
      {u"SS 00C", u"0000000007", u"7 ms"},    // with "00C", zero seconds are left out
      {u"SS,CC", u"0000001994", u"01,99"},
      {u"SS,CC", u"0000001996", u"01,99"},    // rounding stays within the two places
      {u"HH:MM:SS", u"-5000", u"-05 s"},      // padded after its sign
  };
  for (const auto& c : cas) {
    EXPECT_EQ(sFormate(c.pszMasque, c.pszValeur), c.pszAttendu)
        << std::string(c.pszMasque, c.pszMasque + std::char_traits<char16_t>::length(c.pszMasque));
  }
}

TEST(DurationMask, StoredTexts) {
  struct {
    const WCHAR* pszTexte;
    const WCHAR* pszFormat;
    int64_t nAttendu;
  } const cas[] = {
      {u"0013000000", u"", 90 * 60000},
      {u"1000000001", u"", 86400001},
      {u"-5000", u"", -5000},               // padded to "-0000005000"
      {u"130", u"HHMM", 90 * 60000},         // padded, then read from the end with the format
      {u"-130", u"HHMM", -90 * 60000},       // the sign stays before the padding zeros
      {u"12030405006", u"JHHMMSSLLL", 12 * 86400000LL + 3 * 3600000 + 4 * 60000 + 5000 + 6},
  };
  for (const auto& c : cas) {
    int64_t n = 0;
    DUREE_LitTexte(c.pszTexte, &n, c.pszFormat);
    EXPECT_EQ(n, c.nAttendu) << std::string(c.pszTexte, c.pszTexte + std::char_traits<char16_t>::length(c.pszTexte));
  }
  CTString cl;
  DUREE_NormaliseTexte(u"-12-3", cl);
  EXPECT_EQ(kltest::sTexte(cl), u"-0000000123");
}

TEST(DurationMask, TextsWithUnitLetters) {
  EXPECT_EQ(nLit(u"01:30", u"HH:MM"), 90 * 60000);
  EXPECT_EQ(nLit(u"2 03:04", u"J HH:MM"), 2 * 86400000LL + 3 * 3600000 + 4 * 60000);
  EXPECT_EQ(nLit(u"123 00:00", u"J HH:MM"), 123 * 86400000LL);  // any number of day digits
  EXPECT_EQ(nLit(u"-1 00:01", u"+J HH:MM"), -(86400000LL + 60000));
  EXPECT_EQ(nLit(u"-501:30", u"+HH:MM"), 90 * 60000) << "a dash before other digits is no sign";
  EXPECT_EQ(nLit(u"12.5", u"SS.L"), 12500);
  EXPECT_EQ(nLit(u"12.05", u"SS.LL"), 12050);
  EXPECT_EQ(nLit(u"12.005", u"SS.LLL"), 12005);
  EXPECT_EQ(nLit(u"", u"HH:MM"), 0);
  // day digits beyond any real duration do not overflow
  EXPECT_GT(nLit(u"99999999999999999999999 00:00", u"J HH:MM"), 0);
}

TEST(DurationMask, DisplayTextsReadBackWithTheirMask) {
  const WCHAR* pszMasque = u"+3HHhMMmSSs";
  for (const WCHAR* pszStocke : {u"0010203000", u"0235959000", u"0000000000"}) {
    int64_t nStocke = 0;
    ASSERT_EQ(DUREE_nLitTexteBrut(&nStocke, pszStocke), 0);
    const std::u16string sAffiche = sFormate(pszMasque, pszStocke);
    if (nStocke == 0) {
      EXPECT_EQ(sAffiche, u"00s") << "only the seconds are written for nothing";
      continue;
    }
    EXPECT_EQ(nLit(sAffiche.c_str(), pszMasque), nStocke) << std::string(sAffiche.begin(), sAffiche.end());
  }
}

TEST(DurationMask, TheLanguagesOwnMask) {
  kltest::CLangueEssai clLangue;
  clLangue.m_stDuree.tabTextes[LANGUE_DUREE_MASQUE] = u"HH:MM";
  EXPECT_EQ(sFormate(u"DureeProjetMask", u"0013000000", &clLangue), u"01:30 m");
  EXPECT_EQ(sFormate(u"UseDatePickerDurationMask", u"0013000000", &clLangue), u"01 h 30 m ")
      << "only the project keyword takes the language's mask";
  clLangue.m_stDuree.tabTextes[LANGUE_DUREE_MASQUE] = nullptr;
  EXPECT_EQ(sFormate(u"DureeProjetMask", u"0013000000", &clLangue), u"01 h 30 m ");
  EXPECT_EQ(clLangue.m_nReferences, 1);

  // the host's objects write the units as the language abbreviates them
  std::unique_ptr<klvm::CInfoLangueHote, void (*)(klvm::CInfoLangueHote*)> pclFrancais(
      klvm::CInfoLangueHote::pclCree(u"fr-FR"), [](klvm::CInfoLangueHote* p) { p->Release(); });
  ASSERT_TRUE(pclFrancais);
  EXPECT_EQ(sFormate(u"DureeProjetMask", u"0013000000", pclFrancais.get()), u"01 h 30 min ");
  EXPECT_EQ(sFormate(u"DureeProjetMask", u"2013000000", pclFrancais.get()), u"2 j 01 h ");
}

}  // namespace
