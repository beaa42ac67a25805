/*
 * Builds a message from a text with numbered inserts, in three passes that must run in this order.
 * nDecoupe first cuts the text into literal pieces and inserts and checks each conversion, then
 * CArguments fetches the argument values by the types found, and last the pieces are written one
 * by one through CSortie, which guards the buffer's end. A bad conversion is therefore refused
 * before any argument is read. Errors travel as Windows codes up to FormatMessageW, which sets the
 * last error.
 */
#include "platform/win/WinFormat.h"

#include <climits>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/WinError.h"
#include "platform/win/WinSystemError.h"
#include "platform/win/WinText.h"

namespace {

constexpr int nTAILLE_CHAMP_MAX = 32767;  // width and precision of an insert
constexpr int nINSERT_MAX = 99;

// Decides both how an argument is taken from the va_list and how it is written out.
enum class eGenre { Signe, NonSigne, Pointeur, Caractere, Texte };

// One insert's conversion, checked before any argument is read.
struct STConversion {
  std::string sDrapeaux;
  // -1 means not given, which differs from 0: a precision of 0 cuts a text to nothing.
  int nLargeur = -1;
  int nPrecision = -1;
  unsigned nBits = 32;  // integers: the argument's width
  char cConversion = 's';
  eGenre eType = eGenre::Texte;
  bool bEtroit = false;  // texts and characters: 8-bit, in the system code page
};

// nInsert tells the two kinds apart: 0 marks a literal, whose stConversion is then unused.
struct STMorceau {
  std::u16string sTexte;  // literal text, or empty for an insert
  int nInsert = 0;        // 1 .. 99 for an insert
  STConversion stConversion;
};

bool bEstChiffre(char16_t c) { return c >= u'0' && c <= u'9'; }

// Takes the leading digits off sv. It fails without a digit or above the limit, and callers then
// give up on the whole conversion.
bool bLitNombre(std::u16string_view& sv, int& nValeur) {
  if (sv.empty() || !bEstChiffre(sv.front())) return false;
  nValeur = 0;
  while (!sv.empty() && bEstChiffre(sv.front())) {
    nValeur = nValeur * 10 + (sv.front() - u'0');
    // Checked after each digit, so the next step starts from at most 32767 and reaches at most
    // 327679, which cannot overflow an int.
    if (nValeur > nTAILLE_CHAMP_MAX) return false;
    sv.remove_prefix(1);
  }
  return true;
}

// Leaves sv untouched when the prefix does not match, so that callers can try one alternative
// after another.
bool bPrefixe(std::u16string_view& sv, std::u16string_view sPrefixe) {
  if (sv.substr(0, sPrefixe.size()) != sPrefixe) return false;
  sv.remove_prefix(sPrefixe.size());
  return true;
}

// Reads "flags width .precision size conversion" and nothing else. Returns the last error to
// set, or ERROR_SUCCESS.
DWORD nLitConversion(std::u16string_view sv, STConversion& st) {
  while (!sv.empty() && std::u16string_view(u"-+ #0").find(sv.front()) != std::u16string_view::npos) {
    st.sDrapeaux.push_back(static_cast<char>(sv.front()));
    sv.remove_prefix(1);
  }
  if (!sv.empty() && bEstChiffre(sv.front()) && !bLitNombre(sv, st.nLargeur)) return ERROR_INVALID_PARAMETER;
  if (bPrefixe(sv, u".")) {
    // A point without digits counts as precision 0, as in printf.
    st.nPrecision = 0;
    if (!sv.empty() && bEstChiffre(sv.front()) && !bLitNombre(sv, st.nPrecision)) return ERROR_INVALID_PARAMETER;
  }
  enum class eTaille { Aucune, Court, Octet, Long, LongLong, Pointeur, Large };
  eTaille eT = eTaille::Aucune;
  if (bPrefixe(sv, u"I64") || bPrefixe(sv, u"ll")) {
    eT = eTaille::LongLong;
  } else if (bPrefixe(sv, u"I32") || bPrefixe(sv, u"l")) {
    eT = eTaille::Long;
  } else if (bPrefixe(sv, u"I")) {
    eT = eTaille::Pointeur;
  } else if (bPrefixe(sv, u"hh")) {
    eT = eTaille::Octet;
  } else if (bPrefixe(sv, u"h")) {
    eT = eTaille::Court;
  } else if (bPrefixe(sv, u"w")) {
    eT = eTaille::Large;
  }
  // Exactly one character must remain. This refuses a missing conversion as well as text after it,
  // such as "dx".
  if (sv.size() != 1) return ERROR_INVALID_PARAMETER;
  const char16_t c = sv.front();
  st.cConversion = static_cast<char>(c);
  switch (c) {
    case u'd':
    case u'i':
    case u'o':
    case u'u':
    case u'x':
    case u'X':
      if (eT == eTaille::Large) return ERROR_INVALID_PARAMETER;
      st.eType = (c == u'd' || c == u'i') ? eGenre::Signe : eGenre::NonSigne;
      st.nBits = eT == eTaille::LongLong   ? 64
                 : eT == eTaille::Pointeur ? static_cast<unsigned>(sizeof(void*) * 8)
                 : eT == eTaille::Court    ? 16
                 : eT == eTaille::Octet    ? 8
                                           : 32;
      return ERROR_SUCCESS;
    case u'p':
      if (eT != eTaille::Aucune) return ERROR_INVALID_PARAMETER;
      st.eType = eGenre::Pointeur;
      return ERROR_SUCCESS;
    case u'c':
    case u's':
    case u'C':
    case u'S': {
      // c and s are UTF-16 unless h asks for 8 bits; C and S are 8-bit unless l or w asks for UTF-16
      const bool bMinuscule = c == u'c' || c == u's';
      const bool bLarge = eT == eTaille::Long || eT == eTaille::Large;
      if (eT != eTaille::Aucune && eT != eTaille::Court && !bLarge) return ERROR_INVALID_PARAMETER;
      st.eType = (c == u'c' || c == u'C') ? eGenre::Caractere : eGenre::Texte;
      st.bEtroit = bMinuscule ? eT == eTaille::Court : !bLarge;
      return ERROR_SUCCESS;
    }
    case u'n':  // would write into an argument
    default:    // floating point, '*' and anything else
      return ERROR_INVALID_PARAMETER;
  }
}

// Splits the message text into literal runs and inserts. Returns the last error to set.
DWORD nDecoupe(std::u16string_view sv, DWORD dwDrapeaux, std::vector<STMorceau>& aMorceaux) {
  const bool bIgnoreInserts = (dwDrapeaux & FORMAT_MESSAGE_IGNORE_INSERTS) != 0;
  const bool bSansSautsDeLigne = (dwDrapeaux & FORMAT_MESSAGE_MAX_WIDTH_MASK) == FORMAT_MESSAGE_MAX_WIDTH_MASK;
  // Gives the literal piece to append to, opening a new one at the start or after an insert, so
  // neighbouring characters share one piece.
  const auto Texte = [&aMorceaux]() -> std::u16string& {
    if (aMorceaux.empty() || aMorceaux.back().nInsert != 0) aMorceaux.emplace_back();
    return aMorceaux.back().sTexte;
  };
  while (!sv.empty()) {
    const char16_t c = sv.front();
    if (c == u'\r' || c == u'\n') {
      if (!bSansSautsDeLigne) {
        Texte().push_back(c);
        sv.remove_prefix(1);
        continue;
      }
      // A CR LF pair is one break and gives one space. The escapes %n and %r are handled further
      // down and keep their line breaks even in this mode.
      sv.remove_prefix(c == u'\r' && sv.size() > 1 && sv[1] == u'\n' ? 2 : 1);
      Texte().push_back(u' ');
      continue;
    }
    if (c != u'%') {
      Texte().push_back(c);
      sv.remove_prefix(1);
      continue;
    }
    // Remembers where the escape starts, so that it can be copied unchanged when inserts are
    // ignored.
    const std::u16string_view svEchappement = sv;
    sv.remove_prefix(1);
    if (sv.empty()) break;  // a lone % at the end gives nothing
    const char16_t d = sv.front();
    // Ends the message: whatever follows %0 is neither copied nor checked.
    if (d == u'0') break;
    if (!bEstChiffre(d)) {
      sv.remove_prefix(1);
      switch (d) {
        case u'n': Texte().append(u"\r\n"); break;
        case u'r': Texte().push_back(u'\r'); break;
        case u't': Texte().push_back(u'\t'); break;
        default: Texte().push_back(d); break;
      }
      continue;
    }
    int nInsert = d - u'0';
    sv.remove_prefix(1);
    // At most two digits belong to the number: %123 is insert 12 followed by the literal 3.
    if (!sv.empty() && bEstChiffre(sv.front()) && nInsert * 10 + (sv.front() - u'0') <= nINSERT_MAX) {
      nInsert = nInsert * 10 + (sv.front() - u'0');
      sv.remove_prefix(1);
    }
    STMorceau stInsert;
    stInsert.nInsert = nInsert;
    if (!sv.empty() && sv.front() == u'!') {
      // The search starts at 1 to pass the opening mark. For "!d!" nFin is 2, the conversion is
      // the one character between, and three characters are removed.
      const size_t nFin = sv.find(u'!', 1);
      if (nFin == std::u16string_view::npos) return ERROR_INVALID_PARAMETER;
      // Ignored inserts skip the check of the conversion, but a missing closing mark is still an
      // error.
      if (!bIgnoreInserts) {
        const DWORD dwErreur = nLitConversion(sv.substr(1, nFin - 1), stInsert.stConversion);
        if (dwErreur != ERROR_SUCCESS) return dwErreur;
      }
      sv.remove_prefix(nFin + 1);
    }
    if (bIgnoreInserts) {
      // The length is what was consumed since the %: in "%1!d! x" 7 characters were left before
      // and 2 after, so the 5 of "%1!d!" are copied.
      Texte().append(svEchappement.substr(0, svEchappement.size() - sv.size()));
    } else {
      aMorceaux.push_back(std::move(stInsert));
    }
  }
  return ERROR_SUCCESS;
}

// The argument of each insert, as a 64-bit word. With an array, element n-1 is insert n.
// A va_list is read once in insert order, each argument by the type that its first insert
// names (a number that no insert uses is read as a pointer-sized word).
class CArguments {
 public:
  // aMorceaux must stay unchanged while this runs, because aConversions points into it. In array
  // mode nothing is copied and nValeur reads the caller's array directly.
  CArguments(DWORD dwDrapeaux, va_list* pArguments, const std::vector<STMorceau>& aMorceaux) {
    if ((dwDrapeaux & FORMAT_MESSAGE_ARGUMENT_ARRAY) != 0) {
      m_pTableau = reinterpret_cast<const DWORD_PTR*>(pArguments);
      return;
    }
    std::vector<const STConversion*> aConversions(nINSERT_MAX + 1, nullptr);
    int nDernier = 0;
    for (const auto& st : aMorceaux) {
      if (st.nInsert == 0) continue;
      if (aConversions[st.nInsert] == nullptr) aConversions[st.nInsert] = &st.stConversion;
      if (st.nInsert > nDernier) nDernier = st.nInsert;
    }
    // Without inserts pArguments may be null, so it must not be touched.
    if (nDernier == 0) return;
    va_list ap;
    // Reading from a copy leaves the caller's list where it was.
    va_copy(ap, *pArguments);
    m_aValeurs.resize(nDernier + 1);
    // A va_list only moves forward, and each read must use the right type to find the next
    // argument. For "%2!I64d! %1" the pointer of insert 1 is read first, then the 64-bit integer
    // of insert 2.
    for (int n = 1; n <= nDernier; ++n) m_aValeurs[n] = nLitVa(ap, aConversions[n]);
    va_end(ap);
  }

  uint64_t nValeur(int nInsert) const {
    // nInsert must come from the pieces given to the constructor, which sized m_aValeurs to the
    // highest number among them.
    return m_pTableau != nullptr ? m_pTableau[nInsert - 1] : m_aValeurs[nInsert];
  }

 private:
  static uint64_t nLitVa(va_list& ap, const STConversion* pst) {
    if (pst == nullptr) return reinterpret_cast<uintptr_t>(va_arg(ap, void*));
    switch (pst->eType) {
      case eGenre::Signe:
      case eGenre::NonSigne:
        if (pst->nBits == 64) return static_cast<uint64_t>(va_arg(ap, long long));
        // C promotes char and short arguments to int, so the h and hh sizes are read as int too.
        // bAjouteEntier cuts the value down to nBits later.
        return static_cast<uint64_t>(static_cast<int64_t>(va_arg(ap, int)));
      case eGenre::Caractere:
        return static_cast<uint64_t>(va_arg(ap, int));
      case eGenre::Pointeur:
      case eGenre::Texte:
        break;
    }
    return reinterpret_cast<uintptr_t>(va_arg(ap, void*));
  }

  const DWORD_PTR* m_pTableau = nullptr;
  std::vector<uint64_t> m_aValeurs;
};

// The output buffer: nothing is written past its capacity, whatever the inserts.
class CSortie {
 public:
  // One unit is held back for the terminator. nTaille must be at least 1, since 0 would wrap round
  // to a huge capacity; FormatMessageW refuses 0 beforehand.
  CSortie(WCHAR* p, DWORD nTaille) : m_p(p), m_nPlace(nTaille - 1) {}

  bool bAjoute(std::u16string_view sv) {
    // m_n never exceeds m_nPlace, so the subtraction cannot wrap, while adding the sizes might. A
    // text that does not fit is not written at all.
    if (sv.size() > m_nPlace - m_n) return false;
    for (char16_t c : sv) m_p[m_n++] = c;
    return true;
  }
  bool bAjouteRepete(char16_t c, size_t n) {
    if (n > m_nPlace - m_n) return false;
    while (n-- > 0) m_p[m_n++] = c;
    return true;
  }
  size_t nPlace() const { return m_nPlace - m_n; }
  // Always has room for the terminator, thanks to the unit the constructor kept back.
  DWORD nTermine() {
    m_p[m_n] = 0;
    return static_cast<DWORD>(m_n);
  }

 private:
  WCHAR* m_p;
  size_t m_nPlace;
  size_t m_n = 0;
};

// Integers go through snprintf with a format built here from the checked conversion only.
bool bAjouteEntier(CSortie& clSortie, const STConversion& st, uint64_t nValeur) {
  // Shifting up and back down keeps the low nBits and extends them by sign or by zeros. With 16
  // bits the shift is 48, and 0xFFFF becomes -1 for d but 65535 for u.
  const unsigned nDecalage = 64 - st.nBits;
  std::string sFormat = "%" + st.sDrapeaux;
  if (st.nLargeur >= 0) sFormat += std::to_string(st.nLargeur);
  if (st.nPrecision >= 0) sFormat += "." + std::to_string(st.nPrecision);
  // The value has been widened to 64 bits by then, so ll fits whatever size the insert named.
  sFormat += "ll";
  sFormat += st.cConversion;
  const auto nEcrits = [&](char* p, size_t n) {
    if (st.eType == eGenre::Signe) {
      const long long n64 = static_cast<int64_t>(nValeur << nDecalage) >> nDecalage;
      return std::snprintf(p, n, sFormat.c_str(), n64);
    }
    const unsigned long long n64 = (nValeur << nDecalage) >> nDecalage;
    return std::snprintf(p, n, sFormat.c_str(), n64);
  };
  // The first run only measures. Comparing with the free space before allocating means that a
  // large width costs no memory when it cannot fit.
  const int nLongueur = nEcrits(nullptr, 0);
  if (nLongueur < 0 || static_cast<size_t>(nLongueur) > clSortie.nPlace()) return false;
  // The extra character takes snprintf's terminator and is dropped again below.
  std::string sTexte(static_cast<size_t>(nLongueur) + 1, '\0');
  nEcrits(sTexte.data(), sTexte.size());
  sTexte.resize(static_cast<size_t>(nLongueur));
  return clSortie.bAjoute(std::u16string(sTexte.begin(), sTexte.end()));
}

// Texts, characters and pointers: the precision cuts a text, the width pads with spaces.
bool bAjouteCorps(CSortie& clSortie, const STConversion& st, std::u16string_view svCorps) {
  // Only the width and the - flag matter here. svTexte has already applied the precision to texts,
  // and for characters and pointers it has no effect.
  const size_t nLargeur = st.nLargeur > 0 ? static_cast<size_t>(st.nLargeur) : 0;
  const size_t nBourrage = nLargeur > svCorps.size() ? nLargeur - svCorps.size() : 0;
  const bool bAGauche = st.sDrapeaux.find('-') != std::string::npos;
  // Padding goes on one side only: width 5 with "abc" writes two spaces before it, or after it
  // with -.
  return (bAGauche || clSortie.bAjouteRepete(u' ', nBourrage)) && clSortie.bAjoute(svCorps) &&
         (!bAGauche || clSortie.bAjouteRepete(u' ', nBourrage));
}

// A text argument, read no further than the precision: it may not be terminated within it.
template <class C>
std::basic_string_view<C> svTexte(uint64_t nValeur, const STConversion& st, const C* pszNul) {
  const auto* psz = reinterpret_cast<const C*>(static_cast<uintptr_t>(nValeur));
  // The replacement for a null pointer obeys the precision too: .3 gives "(nu".
  if (psz == nullptr) psz = pszNul;
  size_t n = 0;
  const size_t nMax = st.nPrecision >= 0 ? static_cast<size_t>(st.nPrecision) : static_cast<size_t>(-1);
  while (n < nMax && psz[n] != 0) ++n;
  return std::basic_string_view<C>(psz, n);
}

// An 8-bit text in the system code page, as UTF-16; false when it cannot be converted.
bool bVersLarge(std::string_view sv, std::u16string& sLarge) {
  sLarge.clear();
  // Handled apart because MultiByteToWideChar rejects a length of 0, and its result 0 is taken for
  // a failure below.
  if (sv.empty()) return true;
  if (sv.size() > static_cast<size_t>(INT_MAX)) return false;
  const int nOctets = static_cast<int>(sv.size());
  // The first call asks for the number of units, the second fills a string of just that size.
  const int nUnites = MultiByteToWideChar(CP_ACP, 0, sv.data(), nOctets, nullptr, 0);
  if (nUnites <= 0) return false;
  sLarge.resize(static_cast<size_t>(nUnites));
  return MultiByteToWideChar(CP_ACP, 0, sv.data(), nOctets, sLarge.data(), nUnites) == nUnites;
}

// ERROR_SUCCESS, or the error that stops the formatting.
DWORD nAjouteInsert(CSortie& clSortie, const STConversion& st, uint64_t nValeur) {
  std::u16string sCorps;
  switch (st.eType) {
    case eGenre::Signe:
    case eGenre::NonSigne:
      return bAjouteEntier(clSortie, st, nValeur) ? ERROR_SUCCESS : ERROR_INSUFFICIENT_BUFFER;
    case eGenre::Caractere:
      if (st.bEtroit) {
        const char c = static_cast<char>(nValeur);
        // The explicit length of 1 stands in for a terminator, which a single character lacks.
        if (!bVersLarge(std::string_view(&c, 1), sCorps)) return ERROR_NO_UNICODE_TRANSLATION;
      } else {
        sCorps.assign(1, static_cast<char16_t>(nValeur));
      }
      break;
    case eGenre::Pointeur: {
      char aHexa[2 * sizeof(void*) + 1];
      // Always full width and in capitals: with 8-byte pointers 0x1A2B gives 0000000000001A2B, and
      // null gives zeros rather than "(null)".
      std::snprintf(aHexa, sizeof aHexa, "%0*llX", static_cast<int>(2 * sizeof(void*)),
                    static_cast<unsigned long long>(nValeur));
      const std::string_view sv(aHexa);
      sCorps.assign(sv.begin(), sv.end());
      break;
    }
    case eGenre::Texte:
      if (!st.bEtroit) {
        // A UTF-16 text goes straight from the argument to the output, without a copy in sCorps.
        return bAjouteCorps(clSortie, st, svTexte<char16_t>(nValeur, st, u"(null)")) ? ERROR_SUCCESS
                                                                                    : ERROR_INSUFFICIENT_BUFFER;
      }
      // The precision counts bytes here, as the text is cut before conversion, while the width
      // counts UTF-16 units afterwards.
      if (!bVersLarge(svTexte<char>(nValeur, st, "(null)"), sCorps)) return ERROR_NO_UNICODE_TRANSLATION;
      break;
  }
  return bAjouteCorps(clSortie, st, sCorps) ? ERROR_SUCCESS : ERROR_INSUFFICIENT_BUFFER;
}

DWORD nEchec(DWORD dwErreur) {
  SetLastError(dwErreur);
  return 0;
}

}  // namespace

// Checks options, then pointers and size, then the message text, and only then reads arguments and
// writes.
DWORD FormatMessageW(DWORD dwDrapeaux, LPCVOID pSource, DWORD dwIdMessage, DWORD, LPWSTR pSortie, DWORD nTaille,
                     va_list* pArguments) {
  if (pSortie != nullptr && nTaille > 0) pSortie[0] = 0;  // a failure leaves an empty text
  // the system's texts carry no inserts here
  if ((dwDrapeaux & (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER |
                     FORMAT_MESSAGE_FROM_HMODULE)) == FORMAT_MESSAGE_FROM_SYSTEM) {
    return WIN_nTexteErreurSysteme(dwIdMessage, pSortie, nTaille);
  }
  constexpr DWORD dwNonOfferts =
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_FROM_SYSTEM;
  const DWORD dwLargeur = dwDrapeaux & FORMAT_MESSAGE_MAX_WIDTH_MASK;
  if ((dwDrapeaux & FORMAT_MESSAGE_FROM_STRING) == 0 || (dwDrapeaux & dwNonOfferts) != 0 ||
      (dwLargeur != 0 && dwLargeur != FORMAT_MESSAGE_MAX_WIDTH_MASK)) {
    return nEchec(ERROR_NOT_SUPPORTED);
  }
  if (pSource == nullptr || pSortie == nullptr) return nEchec(ERROR_INVALID_PARAMETER);
  // Must come before CSortie is built, which needs room for the terminator.
  if (nTaille == 0) return nEchec(ERROR_INSUFFICIENT_BUFFER);

  std::vector<STMorceau> aMorceaux;
  const DWORD dwErreur = nDecoupe(static_cast<const WCHAR*>(pSource), dwDrapeaux, aMorceaux);
  if (dwErreur != ERROR_SUCCESS) return nEchec(dwErreur);
  for (const auto& st : aMorceaux) {
    // Null arguments are accepted as long as the text has no insert.
    if (st.nInsert != 0 && pArguments == nullptr) return nEchec(ERROR_INVALID_PARAMETER);
  }

  const CArguments clArguments(dwDrapeaux, pArguments, aMorceaux);
  CSortie clSortie(pSortie, nTaille);
  for (const auto& st : aMorceaux) {
    DWORD dwErreurMorceau = ERROR_SUCCESS;
    if (st.nInsert != 0) {
      dwErreurMorceau = nAjouteInsert(clSortie, st.stConversion, clArguments.nValeur(st.nInsert));
    } else if (!clSortie.bAjoute(st.sTexte)) {
      dwErreurMorceau = ERROR_INSUFFICIENT_BUFFER;
    }
    if (dwErreurMorceau != ERROR_SUCCESS) {
      // Earlier pieces may already be in the buffer, so it is emptied again to keep a partial
      // message from the caller.
      pSortie[0] = 0;
      return nEchec(dwErreurMorceau);
    }
  }
  return clSortie.nTermine();
}
