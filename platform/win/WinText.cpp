/*
 * Converts text between byte code pages and UTF-16, compares it and maps its case, using iconv and
 * ICU. Both conversion functions check their arguments, choose a converter by code page and send
 * its output through CSortie, which stores units or merely counts them; nTermine then turns the
 * outcome into a count, or into 0 with the last error set. Comparison uses collators shared by the
 * process under a mutex, the latest also remembered per thread. Mapping builds its whole result in
 * memory before touching the caller's buffer.
 */
#include "platform/win/WinText.h"

#include <iconv.h>
#include <unicode/ucol.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/WinError.h"

namespace {

constexpr char16_t cREMPLACEMENT = 0xFFFD;

// Windows-1252 bytes 0x80-0x9F; the five bytes the code page leaves unassigned keep their value.
constexpr char16_t s_tab1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Outside 0x80-0x9F a byte and its code point have the same value; inside, the table decides, so
// 0x80 gives U+20AC.
char16_t Cp1252VersUnicode(unsigned char c) { return (c >= 0x80 && c < 0xA0) ? s_tab1252[c - 0x80] : c; }

// Inverse of Cp1252VersUnicode. U+20AC is found at index 0 and gives 0x80; U+0081 is found at
// index 1 and gives 0x81; U+0080 is in neither range nor table and fails. On failure *pOctet is
// left unwritten.
bool bUnicodeVersCp1252(char32_t c, unsigned char* pOctet) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
    *pOctet = static_cast<unsigned char>(c);
    return true;
  }
  for (int i = 0; i < 32; ++i) {
    if (s_tab1252[i] == c) {
      *pOctet = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

// Collects converted output, counting only when there is no buffer, failing when it is full.
template <typename T>
class CSortie {
 public:
  CSortie(T* pBuffer, int nTaille) : m_pBuffer(pBuffer), m_nTaille(nTaille) {}
  // A size of 0 selects counting: the buffer, which may then be null, is never touched and no
  // write fails. Otherwise the first unit too many sets m_bPlein, and the converters stop on the
  // false result.
  bool bEcrit(T c) {
    if (m_nTaille != 0) {
      if (m_nEcrits >= m_nTaille) {
        m_bPlein = true;
        return false;
      }
      m_pBuffer[m_nEcrits] = c;
    }
    ++m_nEcrits;
    return true;
  }
  bool bPlein() const { return m_bPlein; }
  int nEcrits() const { return m_nEcrits; }

 private:
  T* m_pBuffer;
  int m_nTaille;
  int m_nEcrits = 0;
  bool m_bPlein = false;
};

// Shared ending of both conversions. Converters return a negative value only for input refused in
// strict mode; a full buffer is known from clSortie alone. Units already stored stay in the
// caller's buffer even when the result is 0.
template <typename T>
int nTermine(const CSortie<T>& clSortie, bool bInvalide) {
  if (bInvalide) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  if (clSortie.bPlein()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  return clSortie.nEcrits();
}

// Length of a byte sequence's well-formed UTF-8 character at p, 0 when ill-formed. Surrogate code
// points, overlong forms and values past U+10FFFF are ill-formed.
int nLitUtf8(const unsigned char* p, int nReste, char32_t* pc) {
  const unsigned char c = p[0];
  if (c < 0x80) {
    *pc = c;
    return 1;
  }
  int n;
  char32_t v;
  // Bounds of the second byte only; later bytes use 80-BF. E0 needs at least A0 and F0 at least 90
  // to rule out overlong forms, ED stops at 9F to exclude surrogates, and F4 stops at 8F to stay
  // within U+10FFFF.
  unsigned char nMin = 0x80, nMax = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2, v = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3, v = c & 0x0F;
    if (c == 0xE0) nMin = 0xA0;
    if (c == 0xED) nMax = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, v = c & 0x07;
    if (c == 0xF0) nMin = 0x90;
    if (c == 0xF4) nMax = 0x8F;
  } else {
    return 0;
  }
  for (int i = 1; i < n; ++i) {
    // a cut sequence is replaced as a whole: its well-formed prefix is one maximal subpart
    if (i >= nReste) return -i;
    const unsigned char s = p[i];
    // A negative result is the length of the ill-formed prefix, without the offending byte, which
    // is then read again as a new start. E2 82 41 gives -2, so the caller writes one U+FFFD and
    // then 'A'.
    if (s < (i == 1 ? nMin : 0x80) || s > (i == 1 ? nMax : 0xBF)) return -i;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    v = (v << 6) | (s & 0x3F);
  }
  *pc = v;
  return n;
}

int nMultiOctetUtf8(DWORD dwFlags, const unsigned char* p, int n, CSortie<WCHAR>& clSortie) {
  for (int i = 0; i < n;) {
    char32_t c = 0;
    int nLus = nLitUtf8(p + i, n - i, &c);
    if (nLus <= 0) {
      // Only this case returns -1; stopping on a full buffer returns 0 and is reported through
      // clSortie.
      if (dwFlags & MB_ERR_INVALID_CHARS) return -1;
      // one replacement per maximal ill-formed subpart, as Windows does
      i += nLus == 0 ? 1 : -nLus;
      if (!clSortie.bEcrit(cREMPLACEMENT)) return 0;
      continue;
    }
    i += nLus;
    if (c >= 0x10000) {
      // Characters beyond U+FFFF take two units: U+1F600 becomes D83D DE00.
      if (!clSortie.bEcrit(static_cast<WCHAR>(U16_LEAD(c))) || !clSortie.bEcrit(static_cast<WCHAR>(U16_TRAIL(c))))
        return 0;
    } else if (!clSortie.bEcrit(static_cast<WCHAR>(c))) {
      return 0;
    }
  }
  return 0;
}

// The next code point of UTF-16 text; unpaired surrogates come back as themselves with *pbSeul.
char32_t nLitUtf16(const WCHAR* p, int n, int* pi, bool* pbSeul) {
  char32_t c = p[*pi];
  *pbSeul = false;
  ++*pi;
  // Only a lead followed by a trail within the text consumes two units. A lone surrogate consumes
  // one, so the unit after it is examined on its own. The caller must ensure *pi < n.
  if (U16_IS_LEAD(c) && *pi < n && U16_IS_TRAIL(p[*pi])) {
    c = U16_GET_SUPPLEMENTARY(c, p[*pi]);
    ++*pi;
  } else if (U16_IS_SURROGATE(c)) {
    *pbSeul = true;
  }
  return c;
}

int nLargeUtf8(DWORD dwFlags, const WCHAR* p, int n, CSortie<char>& clSortie) {
  for (int i = 0; i < n;) {
    bool bSeul = false;
    char32_t c = nLitUtf16(p, n, &i, &bSeul);
    if (bSeul) {
      // In strict mode an unpaired surrogate fails the whole call; otherwise it becomes U+FFFD,
      // written as EF BF BD.
      if (dwFlags & WC_ERR_INVALID_CHARS) return -1;
      c = cREMPLACEMENT;
    }
    // The lead byte carries the length and the top bits, each later byte six more: U+20AC takes
    // three bytes, E2 82 AC.
    char tab[4];
    int nOctets;
    if (c < 0x80) {
      tab[0] = static_cast<char>(c), nOctets = 1;
    } else if (c < 0x800) {
      tab[0] = static_cast<char>(0xC0 | (c >> 6)), tab[1] = static_cast<char>(0x80 | (c & 0x3F)), nOctets = 2;
    } else if (c < 0x10000) {
      tab[0] = static_cast<char>(0xE0 | (c >> 12)), tab[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      tab[2] = static_cast<char>(0x80 | (c & 0x3F)), nOctets = 3;
    } else {
      tab[0] = static_cast<char>(0xF0 | (c >> 18)), tab[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      tab[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F)), tab[3] = static_cast<char>(0x80 | (c & 0x3F));
      nOctets = 4;
    }
    for (int k = 0; k < nOctets; ++k) {
      if (!clSortie.bEcrit(tab[k])) return 0;
    }
  }
  return 0;
}

// iconv's name of a Windows code page, empty when there is none.
std::string sNomIconv(UINT nCodePage) {
  // These cases must come before the ranges below: 1200 and 1201 lie between 437 and 1258 and
  // would otherwise become "CP1200" and "CP1201".
  switch (nCodePage) {
    case 1200: return "UTF-16LE";
    case 1201: return "UTF-16BE";
    case 12000: return "UTF-32LE";
    case 20127: return "ASCII";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 20932: case 51932: return "EUC-JP";
    case 50220: case 50221: case 50222: return "ISO-2022-JP";
    case 51936: return "EUC-CN";
    case 51949: return "EUC-KR";
    case 54936: return "GB18030";
    case 65000: return "UTF-7";
    case 1361: return "JOHAB";
    case 10000: return "MACINTOSH";
    default: break;
  }
  // The number after 28590 is the ISO part: 28605 gives "ISO-8859-15".
  if (nCodePage >= 28591 && nCodePage <= 28606) return "ISO-8859-" + std::to_string(nCodePage - 28590);
  // Not every number in this range is a real code page; iconv_open rejects names it does not know,
  // and the callers test bValide for that.
  if (nCodePage == 37 || (nCodePage >= 437 && nCodePage <= 1258) || nCodePage == 20273) {
    return "CP" + std::to_string(nCodePage);
  }
  return {};
}

// Owns the iconv descriptor and closes it on destruction, unless opening failed. Pass it by
// reference, as nParIconv does: a copy would close the same descriptor twice.
struct STIconv {
  iconv_t h;
  explicit STIconv(const std::string& sVers, const std::string& sDepuis) : h(iconv_open(sVers.c_str(), sDepuis.c_str())) {}
  ~STIconv() {
    if (bValide()) iconv_close(h);
  }
  bool bValide() const { return h != reinterpret_cast<iconv_t>(-1); }
};

// Converts through iconv; an input unit iconv cannot convert is replaced (or fails).
template <typename TEntree, typename TSortie>
int nParIconv(STIconv& clIconv, const TEntree* p, int n, bool bStrict, TSortie cRemplacement, CSortie<TSortie>& clSortie,
              bool* pbRemplace) {
  char* pEntree = const_cast<char*>(reinterpret_cast<const char*>(p));
  size_t nEntree = size_t(n) * sizeof(TEntree);
  while (nEntree > 0) {
    TSortie tab[64];
    char* pOut = reinterpret_cast<char*>(tab);
    size_t nOut = sizeof(tab);
    // iconv advances pEntree and lowers nEntree itself, so each turn resumes where the last
    // stopped. Output passes through a 64-unit block; E2BIG only means that this block is full.
    size_t r = iconv(clIconv.h, &pEntree, &nEntree, &pOut, &nOut);
    int nProduits = static_cast<int>((sizeof(tab) - nOut) / sizeof(TSortie));
    // What was converted before an error is delivered first, so the replacement lands in its right
    // place. errno is tested after this loop, so nothing in it may change errno.
    for (int i = 0; i < nProduits; ++i) {
      if (!clSortie.bEcrit(tab[i])) return 0;
    }
    // Covers both input that cannot be converted and a sequence cut off at the end of the text.
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      if (bStrict) return -1;
      // skip one input unit (a surrogate pair as a whole) and put the replacement in its place
      size_t nSaut = sizeof(TEntree);
      if constexpr (sizeof(TEntree) == 2) {
        if (nEntree >= 4 && U16_IS_LEAD(*reinterpret_cast<const WCHAR*>(pEntree))) nSaut = 4;
      }
      nSaut = nSaut < nEntree ? nSaut : nEntree;
      pEntree += nSaut, nEntree -= nSaut;
      if (pbRemplace) *pbRemplace = true;
      if (!clSortie.bEcrit(cRemplacement)) return 0;
    }
  }
  return 0;
}

// The ICU locale of a Windows locale name; null or empty is the user's default.
std::string sLocaleIcu(const WCHAR* pszLocale) {
  std::string sNom;
  // Language tags are ASCII; any other unit becomes '_' so that it cannot turn into a different
  // valid letter.
  for (const WCHAR* p = pszLocale; p && *p; ++p) sNom += static_cast<char>(*p < 0x80 ? *p : '_');
  char tab[ULOC_FULLNAME_CAPACITY];
  UErrorCode e = U_ZERO_ERROR;
  if (sNom.empty()) {
    std::string sDefaut = uloc_getDefault();
    // the POSIX locale's collation is byte order; the user's default here is the root rules
    return (sDefaut == "en_US_POSIX" || sDefaut == "c") ? std::string("root") : sDefaut;
  }
  // Turns a tag such as "fr-FR" into ICU's "fr_FR". A name that cannot be parsed falls back to the
  // root rules instead of failing.
  uloc_forLanguageTag(sNom.c_str(), tab, sizeof(tab), nullptr, &e);
  return U_SUCCESS(e) && tab[0] ? std::string(tab) : std::string("root");
}

// Collators by locale and options, opened once; ucol_strcoll on a shared collator is safe.
UCollator* pCollateur(const std::string& sLocale, DWORD dwFlags) {
  static std::mutex s_cs;
  static std::map<std::pair<std::string, DWORD>, std::unique_ptr<UCollator, void (*)(UCollator*)>> s_tab;
  // Only the flags that change the collator enter the key, so calls differing in others, such as
  // SORT_STRINGSORT, share one entry.
  const DWORD dwCle = dwFlags & (NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS | SORT_DIGITSASNUMBERS |
                                 LINGUISTIC_IGNORECASE | LINGUISTIC_IGNOREDIACRITIC);
  // Held through opening and insertion, so two threads asking for the same key cannot both open
  // it.
  std::lock_guard<std::mutex> verrou(s_cs);
  auto it = s_tab.find({sLocale, dwCle});
  if (it != s_tab.end()) return it->second.get();
  UErrorCode e = U_ZERO_ERROR;
  UCollator* pcl = ucol_open(sLocale.c_str(), &e);
  if (U_FAILURE(e)) return nullptr;
  const bool bCasse = dwCle & (NORM_IGNORECASE | LINGUISTIC_IGNORECASE);
  const bool bAccents = dwCle & (NORM_IGNORENONSPACE | LINGUISTIC_IGNOREDIACRITIC);
  // ICU strengths are levels: primary compares base letters, secondary adds accents, tertiary adds
  // case. Ignoring accents therefore drops case as well.
  UColAttributeValue nForce = bAccents ? UCOL_PRIMARY : bCasse ? UCOL_SECONDARY : UCOL_TERTIARY;
  ucol_setStrength(pcl, nForce);
  // Brings case back when only accents are to be ignored: "é" then equals "e", while "E" still
  // differs from "e".
  if (bAccents && !bCasse) ucol_setAttribute(pcl, UCOL_CASE_LEVEL, UCOL_ON, &e);
  if (dwCle & NORM_IGNORESYMBOLS) ucol_setAttribute(pcl, UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, &e);
  // Compares runs of digits by value, so "2" sorts before "10".
  if (dwCle & SORT_DIGITSASNUMBERS) ucol_setAttribute(pcl, UCOL_NUMERIC_COLLATION, UCOL_ON, &e);
  // The collator is published only once fully configured, and must not be altered afterwards
  // because threads share it. Entries are never removed, which keeps the raw pointers cached by
  // CompareStringEx valid.
  s_tab.emplace(std::make_pair(sLocale, dwCle), std::unique_ptr<UCollator, void (*)(UCollator*)>(pcl, ucol_close));
  return pcl;
}

int nLongueur(const WCHAR* p, int n) {
  if (n >= 0) return n;
  int i = 0;
  while (p[i]) ++i;
  return i + 1;  // the NUL counts
}

// The first range relies on the order of ICU's category values, from dash punctuation to other
// symbols. Tabs and line feeds are control characters and so do not count as symbols.
bool bEstSymbole(char32_t c) {
  const int8_t t = u_charType(c);
  return (t >= U_DASH_PUNCTUATION && t <= U_OTHER_SYMBOL) || t == U_SPACE_SEPARATOR || t == U_LINE_SEPARATOR ||
         t == U_PARAGRAPH_SEPARATOR || t == U_INITIAL_PUNCTUATION || t == U_FINAL_PUNCTUATION ||
         t == U_CONNECTOR_PUNCTUATION;
}

}  // namespace

WCHAR Cp1252_cVersUnicode(BYTE c) { return Cp1252VersUnicode(c); }
// pOctet may be null when the caller only wants to know whether a byte exists; it is written only
// on success.
BOOL Cp1252_bVersOctet(WCHAR c, BYTE* pOctet) {
  unsigned char n = 0;
  const bool b = !U16_IS_SURROGATE(c) && bUnicodeVersCp1252(c, &n);
  if (b && pOctet) *pOctet = n;
  return b ? TRUE : FALSE;
}

int MultiByteToWideChar(UINT nCodePage, DWORD dwFlags, const char* pOctets, int nOctets, WCHAR* pSortie, int nSortie) {
  // A null output is accepted only with size 0, the request for the needed length. An empty input
  // is an error, not an empty result.
  if (pOctets == nullptr || nOctets == 0 || nSortie < 0 || (pSortie == nullptr && nSortie != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(pOctets);
  const int n = nOctets < 0 ? static_cast<int>(std::strlen(pOctets)) + 1 : nOctets;
  CSortie<WCHAR> clSortie(pSortie, nSortie);
  if (nCodePage == CP_ACP) nCodePage = 1252;
  int r = 0;
  if (nCodePage == 1252) {
    // The strict flag plays no part here because every byte has a character. The loop ends early
    // only on a full buffer, which nTermine then reports.
    for (int i = 0; i < n && clSortie.bEcrit(Cp1252VersUnicode(p[i])); ++i) {
    }
  } else if (nCodePage == CP_UTF8) {
    r = nMultiOctetUtf8(dwFlags, p, n, clSortie);
  } else {
    const std::string sNom = sNomIconv(nCodePage);
    // The "?" merely lets the constructor run when the code page has no name; the sNom.empty()
    // test below refuses that case whatever iconv_open returned.
    STIconv clIconv("UTF-16LE", sNom.empty() ? "?" : sNom);
    if (sNom.empty() || !clIconv.bValide()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    r = nParIconv<char, WCHAR>(clIconv, pOctets, n, dwFlags & MB_ERR_INVALID_CHARS, cREMPLACEMENT, clSortie, nullptr);
  }
  return nTermine(clSortie, r < 0);
}

int WideCharToMultiByte(UINT nCodePage, DWORD dwFlags, const WCHAR* pTexte, int nTexte, char* pSortie, int nSortie,
                        const char* pszDefaut, BOOL* pbDefautUtilise) {
  if (pTexte == nullptr || nTexte == 0 || nSortie < 0 || (pSortie == nullptr && nSortie != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (nCodePage == CP_ACP) nCodePage = 1252;
  if (nCodePage == CP_UTF8 && (pszDefaut != nullptr || pbDefautUtilise != nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);  // UTF-8 holds every character: no default applies
    return 0;
  }
  const int n = nLongueur(pTexte, nTexte);
  // Only the first byte of the default is used, and an empty default counts as none.
  const char cDefaut = pszDefaut && *pszDefaut ? *pszDefaut : '?';
  bool bRemplace = false;
  CSortie<char> clSortie(pSortie, nSortie);
  int r = 0;
  if (nCodePage == CP_UTF8) {
    r = nLargeUtf8(dwFlags, pTexte, n, clSortie);
  } else if (nCodePage == 1252) {
    for (int i = 0; i < n;) {
      bool bSeul = false;
      unsigned char c;
      // A surrogate pair is read as one character and so yields a single default byte. An unpaired
      // surrogate is not in the table and takes the same path.
      if (!bUnicodeVersCp1252(nLitUtf16(pTexte, n, &i, &bSeul), &c)) {
        c = static_cast<unsigned char>(cDefaut);
        bRemplace = true;
      }
      if (!clSortie.bEcrit(static_cast<char>(c))) break;
    }
  } else {
    const std::string sNom = sNomIconv(nCodePage);
    STIconv clIconv(sNom.empty() ? "?" : sNom, "UTF-16LE");
    if (sNom.empty() || !clIconv.bValide()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    // Never strict: what the code page cannot hold is replaced and noted in bRemplace, and the
    // call does not fail for it.
    r = nParIconv<WCHAR, char>(clIconv, pTexte, n, false, cDefaut, clSortie, &bRemplace);
  }
  if (pbDefautUtilise) *pbDefautUtilise = bRemplace ? TRUE : FALSE;
  return nTermine(clSortie, r < 0);
}

int CompareStringEx(const WCHAR* pszLocale, DWORD dwFlags, const WCHAR* p1, int n1, const WCHAR* p2, int n2, void*,
                    void*, LPARAM) {
  if (p1 == nullptr || p2 == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // callers compare many texts under one locale and flags: the last collator is kept per thread
  thread_local std::u16string t_sLocale = u"?";
  thread_local DWORD t_dwFlags = 0;
  thread_local UCollator* t_pcl = nullptr;
  const std::u16string sLocale = pszLocale ? std::u16string(pszLocale) : std::u16string();
  // A hit avoids both the locale parsing and the mutex in pCollateur. A failed opening leaves the
  // pointer null, so the next call tries again.
  if (t_pcl == nullptr || sLocale != t_sLocale || dwFlags != t_dwFlags) {
    t_pcl = pCollateur(sLocaleIcu(pszLocale), dwFlags);
    t_sLocale = sLocale;
    t_dwFlags = dwFlags;
  }
  UCollator* pcl = t_pcl;
  if (pcl == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Here -1 lets ICU find the NUL itself. Unlike in the conversions, a length of 0 is valid and
  // means an empty text.
  switch (ucol_strcoll(pcl, reinterpret_cast<const UChar*>(p1), n1 < 0 ? -1 : n1, reinterpret_cast<const UChar*>(p2),
                       n2 < 0 ? -1 : n2)) {
    case UCOL_LESS: return CSTR_LESS_THAN;
    case UCOL_EQUAL: return CSTR_EQUAL;
    default: return CSTR_GREATER_THAN;
  }
}

int LCMapStringEx(const WCHAR*, DWORD dwFlags, const WCHAR* pSource, int nSource, WCHAR* pSortie, int nSortie, void*,
                  void*, LPARAM) {
  // Upper and lower case together contradict each other and are refused.
  if (pSource == nullptr || nSource == 0 || nSortie < 0 || (pSortie == nullptr && nSortie != 0) ||
      ((dwFlags & LCMAP_UPPERCASE) && (dwFlags & LCMAP_LOWERCASE))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int n = nLongueur(pSource, nSource);
  std::u16string sTexte(pSource, pSource + n);
  // below U+00C0 no character carries an accent: most texts skip the normalisation
  bool bAccents = false;
  for (char16_t c : sTexte) bAccents |= c >= 0xC0;
  if ((dwFlags & NORM_IGNORENONSPACE) && bAccents) {
    // decompose, drop the combining marks, recompose what is left
    UErrorCode e = U_ZERO_ERROR;
    const UNormalizer2* pNfd = unorm2_getNFDInstance(&e);
    const UNormalizer2* pNfc = unorm2_getNFCInstance(&e);
    // Canonical decomposition makes UTF-16 text at most four times longer, so this size suffices.
    std::u16string sDecompose(size_t(n) * 4 + 4, u'\0');
    int32_t nDec = unorm2_normalize(pNfd, reinterpret_cast<const UChar*>(sTexte.data()), n,
                                    reinterpret_cast<UChar*>(sDecompose.data()), static_cast<int32_t>(sDecompose.size()), &e);
    // ICU calls do nothing once e holds a failure, so one test covers the three calls above. On
    // failure the text simply keeps its accents.
    if (U_SUCCESS(e)) {
      std::u16string sSans;
      for (int i = 0; i < nDec;) {
        bool bSeul;
        const int nDebut = i;
        char32_t c = nLitUtf16(sDecompose.data(), nDec, &i, &bSeul);
        // "é" decomposes to 'e' and U+0301, and only the 'e' is kept. Spacing marks belong to
        // another category and stay.
        if (u_charType(c) != U_NON_SPACING_MARK) sSans.append(sDecompose, nDebut, i - nDebut);
      }
      std::u16string sCompose(sSans.size() + 4, u'\0');
      int32_t nComp = unorm2_normalize(pNfc, reinterpret_cast<const UChar*>(sSans.data()), static_cast<int32_t>(sSans.size()),
                                       reinterpret_cast<UChar*>(sCompose.data()), static_cast<int32_t>(sCompose.size()), &e);
      if (U_SUCCESS(e)) sTexte.assign(sCompose, 0, nComp);
    }
  }
  std::u16string sResultat;
  sResultat.reserve(sTexte.size());
  for (int i = 0; i < static_cast<int>(sTexte.size());) {
    bool bSeul;
    char32_t c = nLitUtf16(sTexte.data(), static_cast<int>(sTexte.size()), &i, &bSeul);
    if ((dwFlags & NORM_IGNORESYMBOLS) && c != 0 && bEstSymbole(c)) continue;
    if (!bSeul) {
      // Ignoring case folds to upper case and takes precedence over LCMAP_LOWERCASE. The mapping
      // is one code point to one, so "ß" stays as it is.
      if (dwFlags & (LCMAP_UPPERCASE | NORM_IGNORECASE)) c = u_toupper(c);
      else if (dwFlags & LCMAP_LOWERCASE) c = u_tolower(c);
    }
    if (c >= 0x10000) {
      sResultat += static_cast<char16_t>(U16_LEAD(c));
      sResultat += static_cast<char16_t>(U16_TRAIL(c));
    } else {
      sResultat += static_cast<char16_t>(c);
    }
  }
  if (nSortie == 0) return static_cast<int>(sResultat.size());
  // Nothing is written when the buffer is too small, unlike the conversions, which leave what
  // fitted.
  if (static_cast<int>(sResultat.size()) > nSortie) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The source was copied at the start, so the output may be the same buffer as the input.
  std::memcpy(pSortie, sResultat.data(), sResultat.size() * sizeof(WCHAR));
  return static_cast<int>(sResultat.size());
}

namespace {
// A wholly empty result means an unknown id. The invariant locale gives a lone NUL instead, so its
// length is 1 and it counts as a success.
std::u16string sNomDeLocale(LCID nLocale) {
  std::string sIcu;
  if (nLocale == LOCALE_INVARIANT) {
    sIcu.clear();
  } else if (nLocale == 0 || nLocale == LOCALE_USER_DEFAULT || nLocale == LOCALE_SYSTEM_DEFAULT) {
    sIcu = uloc_getDefault();
  } else {
    char tab[ULOC_FULLNAME_CAPACITY];
    UErrorCode e = U_ZERO_ERROR;
    int32_t n = uloc_getLocaleForLCID(nLocale, tab, sizeof(tab), &e);
    if (U_FAILURE(e) || n <= 0) return {};
    sIcu.assign(tab, n);
  }
  std::string sTag;
  // The POSIX default has no useful language tag of its own and is reported as "en-US".
  if (!sIcu.empty() && sIcu != "en_US_POSIX" && sIcu != "c") {
    char tab[ULOC_FULLNAME_CAPACITY];
    UErrorCode e = U_ZERO_ERROR;
    int32_t n = uloc_toLanguageTag(sIcu.c_str(), tab, sizeof(tab), 1, &e);
    if (U_SUCCESS(e)) sTag.assign(tab, n);
  } else if (!sIcu.empty()) {
    sTag = "en-US";
  }
  // The NUL is part of the string, so its size is the count to return: "fr-FR" gives 6.
  return std::u16string(sTag.begin(), sTag.end()) + u'\0';
}
}  // namespace

int LCIDToLocaleName(LCID nLocale, WCHAR* pszNom, int nNom, DWORD) {
  // the answer for one id never changes: the last one is kept per thread
  thread_local LCID t_nLocale = 0xFFFFFFFF;
  thread_local std::u16string t_sNom;
  // The starting id 0xFFFFFFFF goes with an empty name, so asking for that very id fails as
  // unknown without a lookup.
  if (nLocale != t_nLocale) {
    t_sNom = sNomDeLocale(nLocale);
    t_nLocale = nLocale;
  }
  if (t_sNom.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::u16string& sTag = t_sNom;
  const int nRequis = static_cast<int>(sTag.size());
  // Size 0 asks for the needed length, so pszNom may be null here.
  if (nNom == 0) return nRequis;
  if (pszNom == nullptr || nNom < nRequis) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  for (size_t i = 0; i < sTag.size(); ++i) pszNom[i] = sTag[i];  // the NUL included
  return nRequis;
}
