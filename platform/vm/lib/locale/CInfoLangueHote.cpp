/*
 * Gathers what a language needs for writing numbers, money, times, dates, sizes and durations,
 * once, when the object is made. pclCree builds the object and __bRemplit fills its records:
 * separators, forms and names come from GetLocaleInfoEx, unit abbreviations from ICU by formatting
 * a number and taking the digits out. The records hold bare pointers into strings the object owns,
 * so they are valid only as long as it is.
 */
#include "platform/vm/lib/locale/CInfoLangueHote.h"

#include <unicode/measunit.h>
#include <unicode/numberformatter.h>
#include <unicode/uchar.h>

#include <memory>
#include <new>

#include "platform/win/WinLocale.h"

namespace klvm {

namespace {

constexpr int nTAILLE = 256;

// The count returned includes the closing zero, hence n - 1. An empty value is a success; a value
// too long for the buffer is a failure.
bool bValeur(const std::u16string& sTag, LCTYPE nType, std::u16string& s) {
  WCHAR tab[nTAILLE];
  const int n = GetLocaleInfoEx(sTag.c_str(), nType, tab, nTAILLE);
  if (n <= 0) return false;
  s.assign(tab, size_t(n - 1));
  return true;
}

// Falls back to the default when the value is missing, empty or holds anything but the digits 0 to
// 9.
int nValeur(const std::u16string& sTag, LCTYPE nType, int nDefaut) {
  std::u16string s;
  if (!bValeur(sTag, nType, s) || s.empty()) return nDefaut;
  int n = 0;
  for (WCHAR c : s) {
    if (c < u'0' || c > u'9') return nDefaut;
    n = n * 10 + (c - u'0');
  }
  return n;
}

// The search resumes after the inserted text, so a replacement that contains the searched text
// cannot loop. sCherche must not be empty, as an empty text is found everywhere.
void Remplace(std::u16string& s, const std::u16string& sCherche, const std::u16string& sRemplace) {
  for (size_t p = s.find(sCherche); p != std::u16string::npos; p = s.find(sCherche, p + sRemplace.size()))
    s.replace(p, sCherche.size(), sRemplace);
}

// The platform's date and time formats in the tokens of the masks.
std::u16string sMasqueDate(std::u16string s) {
  // "dd/MM/yyyy" becomes "JJ/MM/AAAA"; the month token is the same in both notations.
  Remplace(s, u"d", u"J");
  Remplace(s, u"yyyy", u"AAAA");
  Remplace(s, u"yy", u"AA");
  return s;
}

std::u16string sMasqueHeure(std::u16string s) {
  // "h:mm:ss tt" becomes "H:MM:SS AM". The 12-hour h and the 24-hour H both end as H, which leaves
  // the AM token to tell them apart.
  Remplace(s, u"m", u"M");
  Remplace(s, u"s", u"S");
  Remplace(s, u"tt", u"AM");
  Remplace(s, u"h", u"H");
  return s;
}

std::u16string sListe(const std::u16string& sTag, LCTYPE nPremier, int nNombre) {
  std::u16string sListe, s;
  for (int i = 0; i < nNombre; ++i) {
    // The values are found by adding i to the first constant, so these must be consecutive. One
    // missing name empties the whole list, since a name is known by its position.
    if (!bValeur(sTag, nPremier + LCTYPE(i), s)) return {};
    if (i > 0) sListe += u';';
    sListe += s;
  }
  return sListe;
}

// The unit's abbreviation as the language writes it after a number: the number taken out.
std::u16string sUnite(const icu::Locale& clLocale, const icu::MeasureUnit& clUnite, UNumberUnitWidth eLargeur, double dValeur) {
  UErrorCode e = U_ZERO_ERROR;
  icu::UnicodeString s = icu::number::NumberFormatter::withLocale(clLocale)
                             .unit(clUnite)
                             .unitWidth(eLargeur)
                             .formatDouble(dValeur, e)
                             .toString(e);
  if (U_FAILURE(e)) return {};
  std::u16string sUnite;
  for (int32_t i = 0; i < s.length(); ++i) {
    const char16_t c = s.charAt(i);
    // Besides digits and blanks, the direction marks U+200F and U+061C go: they are invisible and
    // would stay in the abbreviation of a right-to-left language.
    if (!u_isdigit(c) && !u_isspace(c) && c != 0x00A0 && c != 0x202F && c != 0x200F && c != 0x061C) sUnite += c;
  }
  return sUnite;
}

// The units of sizes: the byte (with "(s)" when its plural only adds an "s"), then 1024 to 1024^5.
std::u16string sUnitesTaille(const icu::Locale& clLocale) {
  UErrorCode e = U_ZERO_ERROR;
  std::unique_ptr<icu::MeasureUnit> tab[] = {
      std::unique_ptr<icu::MeasureUnit>(icu::MeasureUnit::createByte(e)),
      std::unique_ptr<icu::MeasureUnit>(icu::MeasureUnit::createKilobyte(e)),
      std::unique_ptr<icu::MeasureUnit>(icu::MeasureUnit::createMegabyte(e)),
      std::unique_ptr<icu::MeasureUnit>(icu::MeasureUnit::createGigabyte(e)),
      std::unique_ptr<icu::MeasureUnit>(icu::MeasureUnit::createTerabyte(e)),
      std::unique_ptr<icu::MeasureUnit>(icu::MeasureUnit::createPetabyte(e)),
  };
  // ICU calls do nothing once the status holds an error, so one test covers the six units; it must
  // come before any is dereferenced.
  if (U_FAILURE(e)) return {};
  std::u16string sOctet = sUnite(clLocale, *tab[0], UNUM_UNIT_WIDTH_SHORT, 1);
  // If 1 gives "octet" and 2 gives "octets", the entry becomes "octet(s)".
  if (sUnite(clLocale, *tab[0], UNUM_UNIT_WIDTH_SHORT, 2) == sOctet + u"s") sOctet += u"(s)";
  std::u16string s = sOctet;
  for (int i = 1; i < 6; ++i) {
    const std::u16string sMultiple = sUnite(clLocale, *tab[i], UNUM_UNIT_WIDTH_SHORT, 1);
    // A missing unit or one with a ';' in it would shift the later ones, so the list is given up;
    // bUnitesTailleStandard then answers true.
    if (sMultiple.empty() || sMultiple.find(u';') != std::u16string::npos) return {};
    s += u';' + sMultiple;
  }
  return s;
}

// A duration mask of at most two units with the language's narrow unit letters; empty when a
// letter would read as a token of the duration masks.
std::u16string sMasqueDuree(const icu::Locale& clLocale) {
  UErrorCode e = U_ZERO_ERROR;
  std::unique_ptr<icu::MeasureUnit> tab[] = {
      std::unique_ptr<icu::MeasureUnit>(icu::MeasureUnit::createDay(e)),
      std::unique_ptr<icu::MeasureUnit>(icu::MeasureUnit::createHour(e)),
      std::unique_ptr<icu::MeasureUnit>(icu::MeasureUnit::createMinute(e)),
      std::unique_ptr<icu::MeasureUnit>(icu::MeasureUnit::createSecond(e)),
  };
  if (U_FAILURE(e)) return {};
  static constexpr const char16_t* s_tabJetons[] = {u"J", u"HH", u"MM", u"SS"};
  // With the letters d, h, m and s the mask comes out as "+2J d HH h MM m SS s CC".
  std::u16string s = u"+2";
  for (int i = 0; i < 4; ++i) {
    const std::u16string sLettres = sUnite(clLocale, *tab[i], UNUM_UNIT_WIDTH_NARROW, 2);
    if (sLettres.empty() || sLettres.find_first_of(u"JDHMSC0\\") != std::u16string::npos) return {};
    s += s_tabJetons[i];
    s += u' ' + sLettres + u' ';
  }
  return s + u"CC";
}

}  // namespace

CInfoLangueHote* CInfoLangueHote::pclCree(const WCHAR* pszTag) {
  // A null tag counts as an empty one. The object starts with one reference, so the Release below
  // destroys it when the filling fails.
  auto* pcl = new (std::nothrow) CInfoLangueHote(pszTag ? std::u16string(pszTag) : std::u16string());
  if (pcl != nullptr && !pcl->__bRemplit()) {
    pcl->Release();
    return nullptr;
  }
  return pcl;
}

uint32_t CInfoLangueHote::Release() {
  const uint32_t n = --m_nReferences;
  if (n == 0) delete this;
  return n;
}

// A list keeps its strings in place as it grows; in a vector, short strings would move and leave
// the records with dangling pointers.
const WCHAR* CInfoLangueHote::__pszGarde(std::u16string s) {
  m_tabTextes.push_back(std::move(s));
  return m_tabTextes.back().c_str();
}

bool CInfoLangueHote::__bRemplit() {
  std::u16string s;
  // The decimal separator serves as the test of the tag: without it the object is refused, while
  // values missing further on get a default or an empty text.
  if (!bValeur(m_sTag, LOCALE_SDECIMAL, s)) return false;
  auto pszTexte = [&](LCTYPE nType) { return __pszGarde(bValeur(m_sTag, nType, s) ? s : std::u16string()); };

  m_stNombre.nDecimales = nValeur(m_sTag, LOCALE_IDIGITS, 2);
  // Leading zero and groups of three are set here, not asked of the locale.
  m_stNombre.nZeroInitial = 1;
  m_stNombre.nGroupement = 3;
  // In the numbering of Windows, the default 1 puts the sign before the number, as in -1.1.
  m_stNombre.nFormeNegative = nValeur(m_sTag, LOCALE_INEGNUMBER, 1);
  m_stNombre.pszDecimal = pszTexte(LOCALE_SDECIMAL);
  m_stNombre.pszMilliers = pszTexte(LOCALE_STHOUSAND);

  m_stMonnaie.nDecimales = nValeur(m_sTag, LOCALE_ICURRDIGITS, 2);
  m_stMonnaie.nZeroInitial = 1;
  m_stMonnaie.nGroupement = 3;
  m_stMonnaie.pszDecimal = pszTexte(LOCALE_SMONDECIMALSEP);
  m_stMonnaie.pszMilliers = pszTexte(LOCALE_SMONTHOUSANDSEP);
  m_stMonnaie.nFormePositive = nValeur(m_sTag, LOCALE_ICURRENCY, 0);
  m_stMonnaie.nFormeNegative = nValeur(m_sTag, LOCALE_INEGCURR, 1);
  m_stMonnaie.pszSymbole = pszTexte(LOCALE_SCURRENCY);

  m_stHeure.tabTextes[LANGUE_HEURE_MATIN] = pszTexte(LOCALE_S1159);
  m_stHeure.tabTextes[LANGUE_HEURE_APRES_MIDI] = pszTexte(LOCALE_S2359);
  if (bValeur(m_sTag, LOCALE_STIMEFORMAT, s)) m_stHeure.tabTextes[LANGUE_HEURE_MASQUE] = __pszGarde(sMasqueHeure(s));

  if (bValeur(m_sTag, LOCALE_SSHORTDATE, s)) m_stDate.tabTextes[LANGUE_DATE_MASQUE] = __pszGarde(sMasqueDate(s));
  m_stDate.tabTextes[LANGUE_DATE_JOURS] = __pszGarde(sListe(m_sTag, LOCALE_SDAYNAME1, 7));
  m_stDate.tabTextes[LANGUE_DATE_MOIS] = __pszGarde(sListe(m_sTag, LOCALE_SMONTHNAME1, 12));

  UErrorCode e = U_ZERO_ERROR;
  const icu::Locale clLocale =
      m_sTag.empty() ? icu::Locale::getDefault() : icu::Locale::forLanguageTag(std::string(m_sTag.begin(), m_sTag.end()), e);
  m_sUnites = sUnitesTaille(clLocale);
  m_sMasqueDuree = sMasqueDuree(clLocale);
  // The record points into the member itself, which must not be changed after this.
  m_stDuree.tabTextes[LANGUE_DUREE_MASQUE] = m_sMasqueDuree.c_str();
  return true;
}

}  // namespace klvm
