// Numeric and currency masks: digit places, separators of the region or of the language,
// signs, parentheses, sections and their colours, percentages, keyword masks, disk sizes,
// the overflow text, input masks, and formats imposed by the host.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/masks/CMasqueNumerique.h"
#include "tests/foundation/masks/LangueEssai.h"

namespace {

using std::u16string;
using kltest::Langue;
using kltest::PLangue;

// Works on a mask the caller keeps, so options set on it, or anything left by an earlier value,
// take part in the result. A failed Formate is recorded and the test goes on.
u16string sFormate(CMasqueNumerique& clMasque, const WCHAR* pszValeur) {
  CTString cl;
  EXPECT_TRUE(clMasque.Formate(pszValeur, cl));
  return kltest::sTexte(cl);
}

u16string sFormate(const WCHAR* pszMasque, const WCHAR* pszValeur, IInfoLangueHote* pclLangue = nullptr,
                   DWORD dwOptions = 0, PFNTEXTEDEPASSEMENT pfn = nullptr) {
  CMasqueNumerique clMasque(pszMasque, pfn);
  if (pclLangue != nullptr) {
    // The mask takes over one reference with SetMasque and gives it back when it is destroyed.
    // Without this AddRef the caller's own reference would be the one released.
    pclLangue->AddRef();
    clMasque.SetMasque(pclLangue, dwOptions, 1252);
  }
  return sFormate(clMasque, pszValeur);
}

// Cuts each UTF-16 unit down to one char. That is enough for failure messages, but characters
// outside ASCII are lost, so results must not be compared in this form.
std::string s8(const u16string& s) { return std::string(s.begin(), s.end()); }

// The separators and symbol every mask starts from: the region's, read at the first mask.
struct STRegion {
  WCHAR cDecimal, cMilliers;
  u16string sSymbole;
};
STRegion Region() {
  // Built for its effect on the process-wide format: the values returned by
  // MASQUE_GetFormatNumerique are filled in when a first mask is made, so this has to come before
  // the call.
  CMasqueNumerique clPremier(u"9", nullptr);
  const STFormatNumerique st = MASQUE_GetFormatNumerique();
  return {st.cSeparateurDecimal, st.cSeparateurMilliers, st.szSymboleMonetaire};
}

// "D" stands for the decimal separator, "G" for the group separator, "E" for the symbol.
u16string sAvec(const u16string& sModele, WCHAR cDecimal, WCHAR cMilliers, const u16string& sSymbole) {
  u16string s;
  for (WCHAR c : sModele) {
    // Each capital D, G or E is replaced wherever it stands, so a model can't hold one of them as
    // plain text. With ",", "." and "$", "1G234D50 E" becomes "1.234,50 $".
    if (c == u'D') s += cDecimal;
    else if (c == u'G') s += cMilliers;
    else if (c == u'E') s += sSymbole;
    else s += c;
  }
  return s;
}

TEST(NumericMask, DigitPlacesSignsAndSections) {
  // Expected texts are models for sAvec, so the rows hold whatever region the tests run in. In a
  // mask with ";" the first section serves positive values, the second negative ones and the third
  // zero. A doubled "$$" or "%%" writes the character itself, without a currency symbol or a
  // percentage.
  struct {
    const WCHAR* pszMasque;
    const WCHAR* pszValeur;
    const WCHAR* pszModele;
  } const cas[] = {
      {u"9 999,99", u"1234.5", u"1G234D50"},
      {u"9 999,99", u"12.", u"12D00"},
      {u"9 999,99", u"0", u"0D00"},
      {u"9 999,99", u"", u"0D00"},
      {u"9 999,99", u"+7", u"7D00"},
      {u"9 999", u"1", u"1"},
      {u"-999", u"-12", u"-12"},
      {u"999", u"-12", u"-12"},          // the sign is put in front
      {u"999 -", u"-12", u"12 -"},
      {u"999 -", u"12", u"12"},          // no space before the sign place of a positive value
      {u"+9 999", u"-5", u"-5"},
      {u"+9 999", u"5", u"5"},
      {u"+9;-9", u"5", u"+5"},           // with sections "+" is written
      {u"+9;-9", u"-5", u"-5"},
      {u"9;(9)", u"-5", u"(5)"},
      {u"(9 999,99)", u"-1234.5", u"(1G234D50)"},
      {u"(9 999,99)", u"1234.5", u"1G234D50"},
      {u"9 999,99;-9 999,99;Zéro", u"0", u"Zéro"},
      {u"9;-9;0,00 $", u"0.", u"0D00 E"},
      {u"9;-9;;", u"0", u""},           // an empty zero section shows nothing
      {u"9;-9", u"0", u"0"},             // no zero section: section 0
      {u"9 999,00", u"12", u"12"},       // a decimal before "0" writes nothing without decimals
      {u"9 999,00", u"12.5", u"12D5"},
      {u"0 000", u"5", u"0 005"},
      {u"$9 999", u"12", u"E12"},
      {u"$$9", u"1", u"$1"},
      {u"99 %%", u"5", u"5 %"},
      {u"99\\%", u"5", u"5\\%"},
      {u"999.", u"12", u"12."},          // a "." after the last place is written as it is
      {u"9.999", u"1234", u"1G234"},
      {u"[Rouge]9 999", u"1234", u"1G234"},
  };
  const STRegion st = Region();
  for (const auto& c : cas) {
    EXPECT_EQ(sFormate(c.pszMasque, c.pszValeur), sAvec(c.pszModele, st.cDecimal, st.cMilliers, st.sSymbole))
        << s8(c.pszMasque) << " " << s8(c.pszValeur);
  }
}

TEST(NumericMask, TheLanguageGivesTheSeparators) {
  struct {
    const WCHAR* pszTag;
    const WCHAR* pszAttendu;
  } const cas[] = {{u"fr-FR", u"1\u202F234,50"}, {u"en-US", u"1,234.50"}, {u"de-DE", u"1.234,50"}};
  for (const auto& c : cas) {
    PLangue pcl = Langue(c.pszTag);
    ASSERT_TRUE(pcl);
    EXPECT_EQ(sFormate(u"9 999,99", u"1234.5", pcl.get()), c.pszAttendu);
    // This mask has no place for a sign, so "-" goes before the whole text, group separators
    // included.
    EXPECT_EQ(sFormate(u"9 999,99", u"-1234.5", pcl.get()), u"-" + u16string(c.pszAttendu));
  }
  // the host asks for a space that does not break
  kltest::CLangueEssai clLangue;
  // The object's group separator is still a plain space; with this flag set it is written as
  // U+FFA0.
  clLangue.m_bEspaceInsecable = TRUE;
  EXPECT_EQ(sFormate(u"9 999", u"1234", &clLangue), u"1\uFFA0" u"234");
  // A mask with "$" takes its separators from the monetary format. The number format still holds
  // "," and " ", yet the result is "1'234.50 CHF".
  clLangue.m_stMonnaie.pszSymbole = u"CHF";
  clLangue.m_stMonnaie.pszDecimal = u".";
  clLangue.m_stMonnaie.pszMilliers = u"'";
  EXPECT_EQ(sFormate(u"9 999,99 $", u"1234.5", &clLangue), u"1'234.50 CHF");
  // With option 1 the separators still come from the language, but the symbol remains the
  // region's.
  EXPECT_EQ(sFormate(u"9 999,99 $", u"1234.5", &clLangue, 1), u"1'234.50 " + Region().sSymbole)
      << "option 1 keeps the symbol";
  clLangue.m_bStandard = TRUE;  // the region's, not the language's
  const STRegion st = Region();
  EXPECT_EQ(sFormate(u"9 999,99", u"1234.5", &clLangue), sAvec(u"1G234D50", st.cDecimal, st.cMilliers, st.sSymbole));
  // One is the count the object starts with, so each reference added by sFormate has been given
  // back by its mask.
  EXPECT_EQ(clLangue.m_nReferences, 1);
}

TEST(NumericMask, Percentages) {
  const STRegion st = Region();
  // The value is multiplied by 100 before it is laid out on the places: "0.25" becomes 25 and
  // "99,9%" writes "25D0%". Digits beyond the places are cut: "1.234" gives 123.4, shown as
  // "123%".
  struct {
    const WCHAR* pszMasque;
    const WCHAR* pszValeur;
    const WCHAR* pszModele;
  } const cas[] = {
      {u"99%", u"0.5", u"50%"},
      {u"99,9%", u"0.25", u"25D0%"},
      {u"99,9 %", u"0.005", u"0D5 %"},
      {u"999%", u"1.234", u"123%"},
      {u"99%", u"0", u"0%"},
      {u"99%", u"-0.5", u"-50%"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(sFormate(c.pszMasque, c.pszValeur), sAvec(c.pszModele, st.cDecimal, st.cMilliers, st.sSymbole))
        << s8(c.pszMasque) << " " << s8(c.pszValeur);
  }
  CTString cl;
  // The product is a text that can end with its decimal point, as "50." does, so formatting has to
  // accept such values. The first element names std::pair because the element type of the list
  // can't be deduced from bare braces.
  for (auto [pszValeur, pszAttendu] : {std::pair{u"0.5", u"50."}, {u"0.005", u"0.5"}, {u"12", u"1200."},
                                       {u"-1.2345", u"-123.45"}, {u"0", u"0"}}) {
    MASQUE_MultipliePar100(pszValeur, cl);
    EXPECT_EQ(kltest::sTexte(cl), pszAttendu);
  }
}

// Supplies the text shown in place of the plus signs when a value has too many digits for its
// mask.
void Depassement(CTString& cl) { cl.Set(u"#DEP"); }

TEST(NumericMask, ValuesThatDoNotFit) {
  EXPECT_EQ(sFormate(u"999", u"12345"), u"+++");  // the overflow "+++++" cut to the places
  // Six integer places leave room for the five plus signs, so nothing is cut here. The count takes
  // in integer places alone: "9 999,99" shows "++++" in the table of MasksOverValues.
  EXPECT_EQ(sFormate(u"999 999", u"1234567"), u"+++++");
  EXPECT_EQ(sFormate(u"999", u"12345", nullptr, 0, Depassement), u"#DEP");
  EXPECT_EQ(sFormate(u"999", u"#DEP", nullptr, 0, Depassement), u"#DEP") << "the overflow text is shown as it is";
}

// Every mask of the table over every value: the texts, group and decimal separators and
// symbol written G, D and E, as this formatter has always written them.
TEST(NumericMask, MasksOverValues) {
  // The order matters: each row below holds one text per value in this same sequence, so a value
  // added here needs a text at the same place in each row.
  const WCHAR* const aValeurs[] = {u"0", u"0.", u"7", u"-7", u"12.5", u"-12.5", u"1234.5", u"-1234.567",
                                   u"1234567", u"0.05", u"-0.5", u"", u"+3.", u"999999"};
  // Decimals are cut, not rounded: "-1234.567" gives "-1G234D56". The section and the sign follow
  // the value and not the digits shown, so "0.05" under "9;(9,9);Zero;[Vert]9" gives "0" rather
  // than "Zero", and "-0.5" under "999999" gives "-0".
  struct {
    const WCHAR* pszMasque;
    const WCHAR* pszModeles;  // the texts of the values, separated by "|"
  } const cas[] = {
      {u"9 999,99", u"0D00|0D00|7D00|-7D00|12D50|-12D50|1G234D50|-1G234D56|++++|0D05|-0D50|0D00|3D00|++++"},
      {u"+9 999 999,99", u"0D00|0D00|7D00|-7D00|12D50|-12D50|1G234D50|-1G234D56|1G234G567D00|0D05|-0D50|0D00|3D00|999G999D00"},
      {u"999 999 999,99 -", u"0D00|0D00|7D00|7D00 -|12D50|12D50 -|1G234D50|1G234D56 -|1G234G567D00|0D05|0D50 -|0D00|3D00|999G999D00"},
      {u"(9 999,00)", u"0|0|7|(7)|12D5|(12D5)|1G234D5|(1G234D56)|++++|0D05|(0D5)|0|3|++++"},
      {u"0 000,0", u"0G000|0G000|0G007|-0G007|0G012D5|-0G012D5|1G234D5|-1G234D5|++++|0G000D0|-0G000D5|0G000|0G003|++++"},
      {u"9 999,99;-9 999,99;0", u"0|0|7D00|-7D00|12D50|-12D50|1G234D50|-1G234D56|++++|0D05|-0D50|0|3D00|++++"},
      {u"9;(9,9);Zero;[Vert]9", u"Zero|Zero|7|(7D0)|+|+|+|+|+|0|(0D5)|Zero|3|+"},
      {u"$ 9 999,99", u"E 0D00|E 0D00|E 7D00|-E 7D00|E 12D50|-E 12D50|E 1G234D50|-E 1G234D56|++++|E 0D05|-E 0D50|E 0D00|E 3D00|++++"},
      {u"9 999,99 $$", u"0D00 $|0D00 $|7D00 $|-7D00 $|12D50 $|-12D50 $|1G234D50 $|-1G234D56 $|++++|0D05 $|-0D50 $|0D00 $|3D00 $|++++"},
      {u"99,9 %", u"0D0 %|0D0 %|++|++|++|++|++|++|++|5D0 %|-50D0 %|0D0 %|++|++"},
      {u"9.999,9", u"0D0|0D0|7D0|-7D0|12D5|-12D5|1G234D5|-1G234D5|++++|0D0|-0D5|0D0|3D0|++++"},
      {u"999999", u"0|0|7|-7|12|-12|1234|-1234|+++++|0|-0|0|3|999999"},
      {u"+999999999,99", u"0D00|0D00|7D00|-7D00|12D50|-12D50|1234D50|-1234D56|1234567D00|0D05|-0D50|0D00|3D00|999999D00"},
  };
  const STRegion st = Region();
  for (const auto& c : cas) {
    u16string sLus;
    // The separator is left out while sLus is empty, so the first text of a row must not be empty
    // or the "|" after it would be lost. Each row starts with the text of "0", which is never
    // empty here.
    for (const WCHAR* pszValeur : aValeurs) sLus += (sLus.empty() ? u"" : u"|") + sFormate(c.pszMasque, pszValeur);
    EXPECT_EQ(sLus, sAvec(c.pszModeles, st.cDecimal, st.cMilliers, st.sSymbole)) << s8(c.pszMasque);
  }
}

TEST(NumericMask, OneMaskFormatsValueAfterValueAsAFreshOneDoes) {
  const WCHAR* const aMasques[] = {u"9 999,99;[Rouge]-9 999,99;Z\u00e9ro;[Vert]9", u"(9 999,99)", u"99 %", u"+9;-9", u"$9 999"};
  // The values switch between sections and signs from one to the next, so a section, sign or digit
  // left over from the previous value would show as a difference from the fresh mask.
  const WCHAR* const aValeurs[] = {u"1234.5", u"-12", u"0", u"7", u"-0.5", u""};
  PLangue pclLangue = Langue(u"en-US");
  for (const WCHAR* pszMasque : aMasques) {
    // The cast gives both elements the same pointer type, which the list needs; the null one
    // stands for a mask without a language.
    for (IInfoLangueHote* pcl : {static_cast<IInfoLangueHote*>(nullptr), pclLangue.get()}) {
      CMasqueNumerique clGarde(pszMasque, nullptr);
      if (pcl != nullptr) {
        pcl->AddRef();
        clGarde.SetMasque(pcl, 0, 1252);
      }
      for (const WCHAR* pszValeur : aValeurs) {
        CMasqueNumerique clNeuf(pszMasque, nullptr);
        if (pcl != nullptr) {
          pcl->AddRef();
          clNeuf.SetMasque(pcl, 0, 1252);
        }
        EXPECT_EQ(sFormate(clGarde, pszValeur), sFormate(clNeuf, pszValeur)) << s8(pszMasque) << " " << s8(pszValeur);
        // Asked after Formate on both masks, so the colour too must not depend on the values the
        // kept mask has already seen.
        EXPECT_EQ(clGarde.nGetCouleurSection(pszValeur, 0), clNeuf.nGetCouleurSection(pszValeur, 0));
      }
    }
  }
}

TEST(NumericMask, SectionColours) {
  CMasqueNumerique clRouge(u"9 999;[Rouge]-9 999", nullptr);
  // A COLORREF holds red in its lowest byte and blue in its third, the reverse of the "#RRGGBB"
  // spelling: "#FF8000" therefore reads back as 0x0080FF.
  EXPECT_EQ(clRouge.nGetCouleurSection(u"-5", 0), 0x0000FFu);
  EXPECT_EQ(clRouge.nGetCouleurSection(u"5", 0), MASQUE_SANS_COULEUR);
  EXPECT_EQ(CMasqueNumerique(u"[#FF8000]9;9", nullptr).nGetCouleurSection(u"5", 0), 0x0080FFu);
  EXPECT_EQ(CMasqueNumerique(u"[Rouge]9", nullptr).nGetCouleurSection(u"5", 0), MASQUE_SANS_COULEUR)
      << "a mask without sections has no section colour";
  EXPECT_EQ(CMasqueNumerique(u"9;9;9;[Vert]9", nullptr).nGetCouleurQuatrieme(), 0x00FF00u);
  EXPECT_EQ(CMasqueNumerique(u"9;9;9", nullptr).nGetCouleurQuatrieme(), MASQUE_SANS_COULEUR);

  // "Rouge", "rouge" and "VERT" show that the case of these names doesn't matter. An unknown name
  // gives MASQUE_SANS_COULEUR and not 0, since 0 is the real colour black.
  struct {
    const WCHAR* pszNom;
    COLORREF n;
  } const cas[] = {
      {u"Rouge", 0x0000FF}, {u"rouge", 0x0000FF},       {u"Red", 0x0000FF},          {u"PastelBlue", 0xFF9999},
      {u"VERT", 0x00FF00},  {u"Orange", 0x40C0FF},      {u"PastelOrange", 0x47B3FF}, {u"Noir", 0x000000},
      {u"White", 0xFFFFFF}, {u"#0000FF", 0xFF0000},     {u"transparent", 0xFFFFFFFF}, {u"Transparent", MASQUE_SANS_COULEUR},
      {u"Mauve", MASQUE_SANS_COULEUR},
  };
  for (const auto& c : cas) EXPECT_EQ(MASQUE_nCouleurNommee(c.pszNom), c.n) << s8(c.pszNom);
}

TEST(NumericMask, DiskSizes) {
  const STRegion st = Region();
  // The value is divided by 1024 until it fits its unit: 1536 / 1024 is 1.5, written "1D50 KB",
  // while bytes have no decimals. PB is the last unit, so 2 * 1024^6 stays 2048 PB, without a
  // group separator.
  struct {
    const WCHAR* pszValeur;
    const WCHAR* pszModele;
  } const cas[] = {
      {u"1536", u"1D50 KB"},      {u"1", u"1 byte"},    {u"2", u"2 bytes"},
      {u"1023", u"1023 bytes"},   {u"1048576", u"1D00 MB"},
      {u"2305843009213693952", u"2048D00 PB"},  // 2 * 1024^6: past the last unit
  };
  for (const auto& c : cas) {
    EXPECT_EQ(sFormate(u"DiskSize", c.pszValeur), sAvec(c.pszModele, st.cDecimal, st.cMilliers, st.sSymbole));
  }
  PLangue pclFrancais = Langue(u"fr-FR");
  EXPECT_EQ(sFormate(u"DiskSize", u"1536", pclFrancais.get()), u"1,50 ko");
  kltest::CLangueEssai clLangue;
  // The object's first unit is "octet(s)": the "(s)" is dropped for one and becomes "s" for
  // several.
  EXPECT_EQ(sFormate(u"DiskSize", u"1", &clLangue), u"1 octet");
  EXPECT_EQ(sFormate(u"DiskSize", u"3", &clLangue), u"3 octets");
  EXPECT_EQ(sFormate(u"DiskSize", u"1536", &clLangue), u"1,50 Ko");
}

TEST(NumericMask, KeywordMasks) {
  {
    // two decimals in the region: the mask characters are used, whatever the separators
    kltest::CRegionEssai clRegion("fr-FR");
    CMasqueNumerique clMasque(u"NumSystemMask", nullptr);
    EXPECT_EQ(kltest::sTexte(clMasque.GetMasque()), u"+99 999 999 999 999 999,99");
    EXPECT_EQ(clMasque.nGetOptions(), MASQUE_OPTION_MOT_CLE);
    CMasqueNumerique clMonnaie(u"MoneySystemMask$", nullptr);
    EXPECT_EQ(kltest::sTexte(clMonnaie.GetMasque()), u"+99 999 999 999 999 999,99 $");
    EXPECT_EQ(clMonnaie.nGetOptions(), MASQUE_OPTION_MOT_CLE | MASQUE_OPTION_SYMBOLE);
  }
  {
    kltest::CRegionEssai clRegion("en-US");
    // The region decides the side of the symbol: before the number for en-US, after it with a
    // space for fr-FR.
    EXPECT_EQ(kltest::sTexte(CMasqueNumerique(u"MoneySystemMask$", nullptr).GetMasque()), u"$+99 999 999 999 999 999,99");
  }
  // With a language object the keyword follows that language and not the region. The ja-JP row
  // shows no decimals, and the negative en-US amount has its sign before the symbol.
  struct {
    const WCHAR* pszTag;
    const WCHAR* pszMasque;
    const WCHAR* pszValeur;
    const WCHAR* pszAttendu;
  } const cas[] = {
      {u"fr-FR", u"NumSystemMask", u"1234.5", u"1\u202F234,50"},
      {u"fr-FR", u"NumSystemMask", u"-1234.5", u"-1\u202F234,50"},
      {u"fr-FR", u"MoneySystemMask$", u"1234.5", u"1\u202F234,50 \u20AC"},
      {u"en-US", u"MoneySystemMask$", u"1234.5", u"$1,234.50"},
      {u"en-US", u"MoneySystemMask$", u"-1234.5", u"-$1,234.50"},
      {u"ja-JP", u"MoneySystemMask$", u"1234", u"\uFFE5" u"1,234"},
  };
  for (const auto& c : cas) {
    PLangue pcl = Langue(c.pszTag);
    EXPECT_EQ(sFormate(c.pszMasque, c.pszValeur, pcl.get()), c.pszAttendu) << s8(c.pszTag) << " " << s8(c.pszMasque);
  }
  EXPECT_EQ(kltest::sTexte(CMasqueNumerique(u"numsystemmask", nullptr).GetMasque()), u"numsystemmask")
      << "keywords are exact";

  CTString cl;
  // Three integer places are kept, but the separators of the five empty groups before them stay as
  // blanks.
  MASQUE_ConstruitMasqueNumerique(3, 2, u' ', u',', cl);
  EXPECT_EQ(kltest::sTexte(cl), u"+     999,99");
  // Zero decimals leave out the decimal separator as well, and twenty places make a first group of
  // two followed by six groups of three.
  MASQUE_ConstruitMasqueNumerique(20, 0, u' ', u',', cl);
  EXPECT_EQ(kltest::sTexte(cl), u"+99 999 999 999 999 999 999");
}

TEST(NumericMask, LanguageCurrencyForms) {
  // One mask with "+" or parentheses serves both signs when the two forms differ by the sign
  // alone. When the symbol changes side, as with 0 and 5, or the sign trails, as with 1 and 3, the
  // result has two sections. For 3 and 5 the forms differ just by a space, and the negative form's
  // spacing is used.
  struct {
    int nPositif, nNegatif;
    const WCHAR* pszAttendu;
  } const cas[] = {
      {0, 1, u"+$99 999 999 999 999 999,99"},
      {0, 0, u"($99 999 999 999 999 999,99)"},
      {3, 8, u"+99 999 999 999 999 999,99 $"},
      {3, 5, u"+99 999 999 999 999 999,99$"},  // spaces do not count
      {0, 5, u"$99 999 999 999 999 999,99;-99 999 999 999 999 999,99$"},
      {1, 3, u"99 999 999 999 999 999,99$;$99 999 999 999 999 999,99-"},
  };
  for (const auto& c : cas) {
    STFormatMonetaireHote st{2, 1, 3, u",", u" ", c.nPositif, c.nNegatif, u"$"};
    CTString cl;
    MASQUE_MasqueMonetaire(st, cl);
    EXPECT_EQ(kltest::sTexte(cl), c.pszAttendu) << c.nPositif << " " << c.nNegatif;
  }
  // The leading 0 removes the decimals and the fourth value, 0, asks for negatives in parentheses.
  STFormatNombreHote stNombre{0, 1, 3, 0, u",", u" "};
  CTString cl;
  MASQUE_MasqueDepuisFormat(stNombre, cl);
  EXPECT_EQ(kltest::sTexte(cl), u"(99 999 999 999 999 999)");
}

TEST(NumericMask, QuestionsOfTheReportPrinter) {
  CTString cl;
  // An input mask keeps what can be typed. The colour, further sections, percent sign, parentheses
  // and trailing space are dropped, and "+" is put in front where the display mask had a form for
  // negatives.
  CMasqueNumerique(u"DiskSize", nullptr).GetMasqueSaisie(cl);
  EXPECT_EQ(kltest::sTexte(cl), u"99 999 999 999 999 999");
  CMasqueNumerique(u"9 999,99;[Rouge]-9 999,99", nullptr).GetMasqueSaisie(cl);
  EXPECT_EQ(kltest::sTexte(cl), u"+9 999,99");
  CMasqueNumerique(u"99%", nullptr).GetMasqueSaisie(cl);
  EXPECT_EQ(kltest::sTexte(cl), u"99");
  CMasqueNumerique(u"(9 999) ", nullptr).GetMasqueSaisie(cl);
  EXPECT_EQ(kltest::sTexte(cl), u"+9 999");

  EXPECT_EQ(CMasqueNumerique(u"9 999,99", nullptr).nGetNbDecimales(FALSE), 2);
  // Places are counted in the first section and the space between them is skipped: "9 99" after
  // the comma makes three.
  EXPECT_EQ(CMasqueNumerique(u"9 999,9 99;9", nullptr).nGetNbDecimales(FALSE), 3);
  EXPECT_EQ(CMasqueNumerique(u"999", nullptr).nGetNbDecimales(FALSE), 0);
  CMasqueNumerique clLibre(u"9,99", nullptr);
  clLibre.SetOptionsAppelant(MASQUE_OPTION_DECIMALES_LIBRES);
  // Free decimals are reported as -1 when the argument is TRUE; with FALSE the places of the mask
  // are counted as usual.
  EXPECT_EQ(clLibre.nGetNbDecimales(TRUE), -1);
  EXPECT_EQ(clLibre.nGetNbDecimales(FALSE), 2);

  // The percentage is judged on the first section, so "9;99%" is not one, though its second
  // section makes it extended. An escaped or doubled "%" is plain text and counts for neither
  // question.
  for (auto [pszMasque, bPourcentage, bEtendu] :
       {std::tuple{u"99%", true, true}, {u"99\\%", false, false}, {u"99%%", false, false}, {u"9;99%", false, true},
        {u"(9)", false, true}, {u"-9", false, true}, {u"9 999,99", false, false}}) {
    CMasqueNumerique clMasque(pszMasque, nullptr);
    EXPECT_EQ(clMasque.bPourcentage(), bPourcentage) << s8(pszMasque);
    EXPECT_EQ(clMasque.bMasqueEtendu(), bEtendu) << s8(pszMasque);
  }
  EXPECT_TRUE(CMasqueNumerique(u"", nullptr).bEstVide());
}

// What the host imposes stays for the whole process: these run in a child process.
TEST(NumericMask, FormatsImposedByTheHost) {
  // The child reports through its exit code, and the empty pattern accepts whatever it prints.
  // clPropre is set up and the region's values are read before the three calls, which impose the
  // decimal separator (0), the group separator (1) and the symbol (2). Imposed values win over
  // those of fr-FR. With MASQUE_OPTION_SEPARATEURS_PROPRES the mask keeps the region's separators
  // but still takes the imposed "CHF", written out in the model because it has no D, G or E.
  EXPECT_EXIT(
      {
        CMasqueNumerique clPropre(u"9 999,99 $", nullptr);
        clPropre.SetOptionsAppelant(MASQUE_OPTION_SEPARATEURS_PROPRES);
        const STRegion st = Region();
        MASQUE_SetFormatNumerique(0, u".");
        MASQUE_SetFormatNumerique(1, u"'");
        MASQUE_SetFormatNumerique(2, u"CHF");
        PLangue pclFrancais = Langue(u"fr-FR");
        const u16string sImpose = sFormate(u"9 999,99 $", u"1234.5");
        const u16string sLangue = sFormate(u"9 999,99 $", u"1234.5", pclFrancais.get());
        const u16string sPropre = sFormate(clPropre, u"1234.5");
        const bool bBon = sImpose == u"1'234.50 CHF" && sLangue == u"1'234.50 CHF" &&
                          sPropre == sAvec(u"1G234D50 CHF", st.cDecimal, st.cMilliers, u"");
        if (!bBon) std::fprintf(stderr, "%s|%s|%s", s8(sImpose).c_str(), s8(sLangue).c_str(), s8(sPropre).c_str());
        std::exit(bBon ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
