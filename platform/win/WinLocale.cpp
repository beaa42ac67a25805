/*
 * Answers regional-setting queries by opening ICU formatters for a locale and rewriting what they
 * say in the Windows forms. GetLocaleInfoEx turns the language tag into an ICU locale, bValeur
 * picks the source for the requested type, and the helpers below it read a symbol, a pattern or a
 * name into a UTF-16 string that is finally copied out with its NUL. Number patterns are reduced
 * to a short form and looked up in order tables, while date patterns are translated letter by
 * letter. No formatter is kept between calls. The input language is read separately, from
 * environment variables.
 */
#include "platform/win/WinLocale.h"

#include <unicode/udat.h>
#include <unicode/uloc.h>
#include <unicode/unum.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/win/WinError.h"

namespace {

// Capacity in UTF-16 units of the stack buffers handed to ICU. A result that fills the buffer
// completely is refused as well, since ICU then has no room for the NUL and reports only a
// warning, which U_FAILURE does not catch.
constexpr int nTAILLE_ICU = 256;

// ICU patterns often use the no-break space (U+00A0) or its narrow form (U+202F) where the Windows
// forms have a plain space, so the three count as the same.
bool bEspace(char16_t c) { return c == u' ' || c == 0x00A0 || c == 0x202F; }

// The ICU locale of a tag; false when the tag is not well formed.
bool bLocaleIcu(const WCHAR* pszLocale, std::string& sLocale) {
  // A tag is plain ASCII, so a unit of 0x80 or more is refused before the cast to char could cut
  // it down to some other letter.
  std::string sTag;
  for (const WCHAR* p = pszLocale; p && *p; ++p) {
    if (*p >= 0x80) return false;
    sTag += static_cast<char>(*p);
  }
  // A null pointer and an empty text both arrive here with nothing collected, and both mean the
  // default locale.
  if (sTag.empty()) {
    sLocale = uloc_getDefault();
    return true;
  }
  char tab[ULOC_FULLNAME_CAPACITY];
  UErrorCode e = U_ZERO_ERROR;
  int32_t nLu = 0;
  uloc_forLanguageTag(sTag.c_str(), tab, sizeof(tab), &nLu, &e);
  // ICU can stop at the first bad subtag and still report success, so the length it parsed must
  // cover the whole tag. An empty result is refused too, because it names no particular locale.
  if (U_FAILURE(e) || nLu != static_cast<int32_t>(sTag.size()) || tab[0] == 0) return false;
  sLocale = tab;
  return true;
}

// Deleters that tie ICU's C handles to unique_ptr, so the early returns in the helpers close them.
struct CFermeNombre {
  void operator()(UNumberFormat* p) const { unum_close(p); }
};
struct CFermeDate {
  void operator()(UDateFormat* p) const { udat_close(p); }
};
using PNombre = std::unique_ptr<UNumberFormat, CFermeNombre>;
using PDate = std::unique_ptr<UDateFormat, CFermeDate>;

// Opens a number formatter, or gives null on an ICU error, so callers test just the pointer.
PNombre Nombre(const std::string& sLocale, UNumberFormatStyle eStyle) {
  UErrorCode e = U_ZERO_ERROR;
  PNombre p(unum_open(eStyle, nullptr, 0, sLocale.c_str(), nullptr, &e));
  if (U_FAILURE(e)) p.reset();
  return p;
}

// The time style comes before the date style, as in udat_open; two swapped arguments would still
// compile. The zone is fixed to UTC because callers read patterns and names from the formatter and
// never format a time.
PDate Date(const std::string& sLocale, UDateFormatStyle eHeure, UDateFormatStyle eDate) {
  UErrorCode e = U_ZERO_ERROR;
  PDate p(udat_open(eHeure, eDate, sLocale.c_str(), u"UTC", -1, nullptr, 0, &e));
  if (U_FAILURE(e)) p.reset();
  return p;
}

// The style matters as well as the symbol: the currency style is opened for the monetary
// separators, which may differ from the plain ones in the same locale.
bool bSymbole(const std::string& sLocale, UNumberFormatStyle eStyle, UNumberFormatSymbol eSymbole, std::u16string& s) {
  PNombre p = Nombre(sLocale, eStyle);
  if (!p) return false;
  char16_t tab[nTAILLE_ICU];
  UErrorCode e = U_ZERO_ERROR;
  int32_t n = unum_getSymbol(p.get(), eSymbole, tab, nTAILLE_ICU, &e);
  if (U_FAILURE(e) || n >= nTAILLE_ICU) return false;
  s.assign(tab, size_t(n));
  return true;
}

// The positive and negative subpatterns; ICU's implicit negative form is the minus sign in front.
bool bMotifs(const std::string& sLocale, UNumberFormatStyle eStyle, std::u16string& sPositif, std::u16string& sNegatif) {
  PNombre p = Nombre(sLocale, eStyle);
  if (!p) return false;
  char16_t tab[nTAILLE_ICU];
  UErrorCode e = U_ZERO_ERROR;
  int32_t n = unum_toPattern(p.get(), false, tab, nTAILLE_ICU, &e);
  if (U_FAILURE(e) || n >= nTAILLE_ICU) return false;
  std::u16string s(tab, size_t(n));
  const size_t nPointVirgule = s.find(u';');
  sPositif = s.substr(0, nPointVirgule);
  // Without a semicolon, substr above has taken the whole pattern as the positive part, and the
  // negative is built from it: "#,##0.00" gives "-#,##0.00".
  sNegatif = nPointVirgule == std::u16string::npos ? u"-" + sPositif : s.substr(nPointVirgule + 1);
  return true;
}

// A number pattern reduced to the letters of the Windows order tables: "n" for the number,
// "$" for the currency sign, "-", parentheses and single spaces.
std::u16string sFormeOrdre(const std::u16string& sMotif) {
  std::u16string s;
  bool bNombre = false;
  // A run of digit places, grouping commas and decimal point becomes one "n", and U+00A4, the
  // pattern's currency placeholder, becomes "$". So "#,##0.00 ¤" gives "n $", and its implicit
  // negative "-#,##0.00 ¤" gives "-n $". Other characters are dropped but still end the run.
  for (char16_t c : sMotif) {
    if (c == u'#' || c == u'0' || c == u',' || c == u'.' || (c >= u'1' && c <= u'9')) {
      if (!bNombre) s += u'n';
      bNombre = true;
      continue;
    }
    bNombre = false;
    if (c == 0x00A4) s += u'$';
    else if (c == u'-' || c == u'(' || c == u')') s += c;
    else if (bEspace(c)) s += u' ';
  }
  return s;
}

// Position of the form in a table, by exact match; that position is the value returned to the
// caller. A form the table lacks gives nDefaut.
int nIndexForme(const std::u16string& sForme, const char16_t* const* ppFormes, int nFormes, int nDefaut) {
  for (int i = 0; i < nFormes; ++i) {
    if (sForme == ppFormes[i]) return i;
  }
  return nDefaut;
}

// The index in these tables is the Windows setting value, so entries must not be reordered. "-n $"
// stands at 8 among the negative currency forms, and "n $" at 3 among the positive ones.
constexpr const char16_t* s_tabNegatifsMonetaires[16] = {
    u"($n)", u"-$n", u"$-n", u"$n-", u"(n$)", u"-n$", u"n-$", u"n$-",
    u"-n $", u"-$ n", u"n $-", u"$ n-", u"$ -n", u"n- $", u"($ n)", u"(n $)"};
constexpr const char16_t* s_tabPositifsMonetaires[4] = {u"$n", u"n$", u"$ n", u"n $"};
constexpr const char16_t* s_tabNegatifsNombres[5] = {u"(n)", u"-n", u"- n", u"n-", u"n -"};

// An ICU date pattern in the Windows pattern letters; quoted literals are kept as they stand
// (both use single quotes), letters without a Windows form are left out.
std::u16string sMotifWindows(const std::u16string& sIcu) {
  // Walks the pattern run by run, since the length of a run carries meaning. "d MMM y" becomes "d
  // MMM yyyy", and "h:mm a" becomes "h:mm tt".
  std::u16string s;
  for (size_t i = 0; i < sIcu.size();) {
    const char16_t c = sIcu[i];
    if (c == u'\'') {
      size_t nFin = sIcu.find(u'\'', i + 1);
      // A quoted part is copied with both quotes, so letters inside it are not taken for fields.
      // With no closing quote, the rest of the pattern is the literal.
      nFin = nFin == std::u16string::npos ? sIcu.size() : nFin + 1;
      s.append(sIcu, i, nFin - i);
      i = nFin;
      continue;
    }
    size_t n = 1;
    while (i + n < sIcu.size() && sIcu[i + n] == c) ++n;
    i += n;
    // Day, hour, minute and second fields have one- and two-letter forms here, so longer runs are
    // cut to two.
    const size_t n2 = n < 2 ? n : 2;
    switch (c) {
      // A year run of any length gives four digits: "M/d/yy" becomes "M/d/yyyy".
      case u'y': case u'u': s += u"yyyy"; break;
      // One or two letters ask for the month number, three for the short name, and four or more
      // for the full name.
      case u'M': case u'L': s.append(n <= 2 ? n : (n == 3 ? 3 : 4), u'M'); break;
      case u'd': s.append(n2, u'd'); break;
      case u'E': case u'c': case u'e': s += n <= 3 ? u"ddd" : u"dddd"; break;
      case u'H': case u'k': s.append(n2, u'H'); break;
      case u'h': case u'K': s.append(n2, u'h'); break;
      case u'm': s.append(n2, u'm'); break;
      case u's': s.append(n2, u's'); break;
      case u'a': case u'b': case u'B': s += u"tt"; break;
      default:
        // Only unhandled ASCII letters are left out; separators and other characters keep their
        // run length, with special spaces turned into plain ones.
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) break;
        s.append(n, bEspace(c) ? u' ' : c);
    }
  }
  return s;
}

bool bMotifDate(const std::string& sLocale, UDateFormatStyle eHeure, UDateFormatStyle eDate, std::u16string& s) {
  PDate p = Date(sLocale, eHeure, eDate);
  if (!p) return false;
  char16_t tab[nTAILLE_ICU];
  UErrorCode e = U_ZERO_ERROR;
  int32_t n = udat_toPattern(p.get(), false, tab, nTAILLE_ICU, &e);
  if (U_FAILURE(e) || n >= nTAILLE_ICU) return false;
  // letters left out (an era) may leave spaces at the ends
  s = sMotifWindows(std::u16string(tab, size_t(n)));
  // Trims both ends: "G y" loses its era letter, becomes " yyyy" and ends as "yyyy". A pattern
  // with nothing but spaces gives an empty text, which still counts as success.
  const size_t nDebut = s.find_first_not_of(u' ');
  s = nDebut == std::u16string::npos ? std::u16string() : s.substr(nDebut, s.find_last_not_of(u' ') - nDebut + 1);
  return true;
}

// nIndex follows ICU's own base for the symbol type: weekdays run from 1, months and the morning
// and afternoon markers from 0.
bool bNom(const std::string& sLocale, UDateFormatSymbolType eType, int nIndex, std::u16string& s) {
  PDate p = Date(sLocale, UDAT_DEFAULT, UDAT_DEFAULT);
  if (!p) return false;
  char16_t tab[nTAILLE_ICU];
  UErrorCode e = U_ZERO_ERROR;
  int32_t n = udat_getSymbols(p.get(), eType, nIndex, tab, nTAILLE_ICU, &e);
  if (U_FAILURE(e) || n >= nTAILLE_ICU) return false;
  s.assign(tab, size_t(n));
  return true;
}

// The digits and sign are ASCII, so widening char by char gives valid UTF-16.
std::u16string sEntier(int n) {
  std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// The count comes from the locale's own currency, so it need not be 2: Japanese in Japan gives 0.
bool bDecimalesMonetaires(const std::string& sLocale, std::u16string& s) {
  PNombre p = Nombre(sLocale, UNUM_CURRENCY);
  if (!p) return false;
  s = sEntier(unum_getAttribute(p.get(), UNUM_MAX_FRACTION_DIGITS));
  return true;
}

// Chains bMotifs, sFormeOrdre and nIndexForme, then writes the index as decimal text. An unknown
// form falls back to nDefaut and succeeds; only an ICU failure returns false.
bool bOrdre(const std::string& sLocale, UNumberFormatStyle eStyle, bool bNegatif, const char16_t* const* ppFormes,
            int nFormes, int nDefaut, std::u16string& s) {
  std::u16string sPositif, sNegatif;
  if (!bMotifs(sLocale, eStyle, sPositif, sNegatif)) return false;
  s = sEntier(nIndexForme(sFormeOrdre(bNegatif ? sNegatif : sPositif), ppFormes, nFormes, nDefaut));
  return true;
}

// Days are asked Monday first; ICU counts them from Sunday = 1.
int nJourIcu(LCTYPE nType, LCTYPE nPremier) { return int((nType - nPremier + 1) % 7) + 1; }

// Names are requested through ranges of consecutive types, tested before the switch. Monday,
// offset 0, maps to ICU day 2, and Sunday, offset 6, wraps to 1. A false return from an ICU helper
// sets no error itself; the caller has set one beforehand.
bool bValeur(const std::string& sLocale, LCTYPE nType, std::u16string& s) {
  if (nType >= LOCALE_SDAYNAME1 && nType < LOCALE_SDAYNAME1 + 7)
    return bNom(sLocale, UDAT_STANDALONE_WEEKDAYS, nJourIcu(nType, LOCALE_SDAYNAME1), s);
  if (nType >= LOCALE_SABBREVDAYNAME1 && nType < LOCALE_SABBREVDAYNAME1 + 7)
    return bNom(sLocale, UDAT_STANDALONE_SHORT_WEEKDAYS, nJourIcu(nType, LOCALE_SABBREVDAYNAME1), s);
  if (nType >= LOCALE_SMONTHNAME1 && nType < LOCALE_SMONTHNAME1 + 12)
    return bNom(sLocale, UDAT_STANDALONE_MONTHS, int(nType - LOCALE_SMONTHNAME1), s);
  if (nType >= LOCALE_SABBREVMONTHNAME1 && nType < LOCALE_SABBREVMONTHNAME1 + 12)
    return bNom(sLocale, UDAT_STANDALONE_SHORT_MONTHS, int(nType - LOCALE_SABBREVMONTHNAME1), s);
  switch (nType) {
    case LOCALE_SDECIMAL: return bSymbole(sLocale, UNUM_DECIMAL, UNUM_DECIMAL_SEPARATOR_SYMBOL, s);
    case LOCALE_STHOUSAND: return bSymbole(sLocale, UNUM_DECIMAL, UNUM_GROUPING_SEPARATOR_SYMBOL, s);
    case LOCALE_SMONDECIMALSEP: return bSymbole(sLocale, UNUM_CURRENCY, UNUM_MONETARY_SEPARATOR_SYMBOL, s);
    case LOCALE_SMONTHOUSANDSEP:
      return bSymbole(sLocale, UNUM_CURRENCY, UNUM_MONETARY_GROUPING_SEPARATOR_SYMBOL, s);
    case LOCALE_SCURRENCY: return bSymbole(sLocale, UNUM_CURRENCY, UNUM_CURRENCY_SYMBOL, s);
    // ICU keeps no count of decimals for plain numbers; two is what the platform shows
    case LOCALE_IDIGITS: s = u"2"; return true;
    case LOCALE_ICURRDIGITS: return bDecimalesMonetaires(sLocale, s);
    case LOCALE_ICURRENCY: return bOrdre(sLocale, UNUM_CURRENCY, false, s_tabPositifsMonetaires, 4, 0, s);
    case LOCALE_INEGCURR: return bOrdre(sLocale, UNUM_CURRENCY, true, s_tabNegatifsMonetaires, 16, 1, s);
    case LOCALE_INEGNUMBER: return bOrdre(sLocale, UNUM_DECIMAL, true, s_tabNegatifsNombres, 5, 1, s);
    case LOCALE_SSHORTDATE: return bMotifDate(sLocale, UDAT_NONE, UDAT_SHORT, s);
    case LOCALE_STIMEFORMAT: return bMotifDate(sLocale, UDAT_MEDIUM, UDAT_NONE, s);
    case LOCALE_S1159: return bNom(sLocale, UDAT_AM_PMS, 0, s);
    case LOCALE_S2359: return bNom(sLocale, UDAT_AM_PMS, 1, s);
    default: SetLastError(ERROR_INVALID_FLAGS); return false;
  }
}

}  // namespace

int GetLocaleInfoEx(const WCHAR* pszLocale, LCTYPE nType, WCHAR* pszData, int nData) {
  std::string sLocale;
  if (nData < 0 || (nData > 0 && pszData == nullptr) || !bLocaleIcu(pszLocale, sLocale)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string s;
  // Set before the lookup so that an ICU failure has an error code; bValeur replaces it for an
  // unknown type. It also stays set after a success, so the last error has meaning only when 0 is
  // returned.
  SetLastError(ERROR_INVALID_PARAMETER);
  if (!bValeur(sLocale, nType, s)) return 0;
  // Counts the NUL, so an empty value still needs one unit. With a size of 0 this count is
  // returned and pszData is never touched, which lets a caller measure first.
  const int nUnites = static_cast<int>(s.size()) + 1;
  if (nData == 0) return nUnites;
  if (nUnites > nData) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The check above guarantees room for the text and the NUL that c_str() supplies; a short buffer
  // is left unwritten.
  std::memcpy(pszData, s.c_str(), sizeof(WCHAR) * size_t(nUnites));
  return nUnites;
}

BOOL WIN_bLangueSaisieCourante(std::u16string& sTag) {
  const char* psz = std::getenv("LC_ALL");
  // An empty LC_ALL counts as unset. One holding "C" does not: it hides LANG, and the function
  // returns FALSE.
  if (psz == nullptr || *psz == 0) psz = std::getenv("LANG");
  if (psz == nullptr) return FALSE;
  // "fr_FR.UTF-8@euro": the language and region, the code set and modifier dropped
  std::string s(psz, std::strcspn(psz, ".@"));
  if (s.empty() || s == "C" || s == "POSIX") return FALSE;
  // sTag is changed only from here on, so a FALSE return leaves the caller's text as it was.
  sTag.clear();
  for (char c : s) sTag += static_cast<char16_t>(c == '_' ? '-' : c);
  return TRUE;
}
