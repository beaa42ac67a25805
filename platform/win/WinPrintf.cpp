/*
 * Formats printf-style text into a fixed buffer by Windows rules, for both char and UTF-16 output.
 * The public functions pass a copy of the argument list to nFormate, which parses each conversion,
 * reads its argument at the right width and sends the result to a CEcrivain. Numbers are delegated
 * to snprintf through a rebuilt format, while texts and characters are converted between
 * Windows-1252 and UTF-16 and padded here. The writer alone touches the buffer, and it decides
 * between a length and -1.
 */
#include "platform/win/WinPrintf.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <type_traits>

#include "platform/win/WinText.h"

namespace {

// Bounded writer over the caller's buffer, which it does not own. m_nPos stays below m_nTaille
// whenever the size is not 0, so the closing NUL has a place.
template <typename C>
class CEcrivain {
 public:
  CEcrivain(C* pBuffer, size_t nTaille) : m_pBuffer(pBuffer), m_nTaille(nTaille) {}
  void Ecrit(C c) {
    // Keeps the last unit for the NUL: a buffer of 5 takes 4 characters, and the fifth sets
    // m_bCoupe. The position no longer moves after that, so the kept text is an unbroken beginning
    // of the full output.
    if (m_nPos + 1 < m_nTaille) m_pBuffer[m_nPos++] = c;
    else m_bCoupe = true;
  }
  void Repete(C c, int n) {
    for (int i = 0; i < n; ++i) Ecrit(c);
  }
  int nTermine() {
    // A size of 0 leaves no room even for the NUL, so the buffer is not touched and may be null.
    if (m_nTaille == 0) return -1;
    m_pBuffer[m_nPos] = 0;
    // A cut text is still terminated, but its length is replaced by -1.
    return m_bCoupe ? -1 : static_cast<int>(m_nPos);
  }
  void Refuse() { m_bCoupe = true; }

 private:
  C* m_pBuffer;
  size_t m_nTaille;
  size_t m_nPos = 0;
  bool m_bCoupe = false;
};

WCHAR cDepuis1252(char c) { return Cp1252_cVersUnicode(static_cast<BYTE>(c)); }

char cVers1252(WCHAR w) {
  // Stays as the replacement when the conversion stores no byte; its result is deliberately not
  // tested.
  BYTE c = '?';
  Cp1252_bVersOctet(w, &c);
  return static_cast<char>(c);
}

// a text of either width in the output's width
template <typename C, typename S>
std::basic_string<C> sEnLargeur(const S* p, int nMax) {
  std::basic_string<C> s;
  // The limit is tested before the unit is read, so a text with a precision need not end in a NUL:
  // "%.4s" reads at most four units. A negative nMax means no limit.
  for (int i = 0; (nMax < 0 || i < nMax) && p[i]; ++i) {
    if constexpr (std::is_same_v<C, S>) s += p[i];
    else if constexpr (std::is_same_v<C, WCHAR>) s += cDepuis1252(p[i]);
    else s += cVers1252(p[i]);
  }
  return s;
}

// One parsed conversion. The flags are kept as text for snprintf, and bGauche repeats '-' for the
// padding done by EcritCadre. A precision of -1 means none was given, which differs from 0.
struct STSpec {
  std::string sDrapeaux;
  int nLargeur = 0;
  int nPrecision = -1;
  bool bGauche = false;
};

// A text longer than the width gives a negative nPad, for which Repete writes nothing; the width
// never shortens a text. Padding uses spaces even when the 0 flag is present.
template <typename C>
void EcritCadre(CEcrivain<C>& clSortie, const std::basic_string<C>& s, const STSpec& spec) {
  const int nPad = spec.nLargeur - static_cast<int>(s.size());
  if (!spec.bGauche) clSortie.Repete(C(' '), nPad);
  for (C c : s) clSortie.Ecrit(c);
  if (spec.bGauche) clSortie.Repete(C(' '), nPad);
}

// The type of valeur must match pszTaille and cConversion, since snprintf trusts the format: "ll"
// goes with a 64-bit integer, an empty size with a double.
template <typename C, typename V>
void EcritNombre(CEcrivain<C>& clSortie, const STSpec& spec, const char* pszTaille, char cConversion, V valeur) {
  std::string sFormat = "%" + spec.sDrapeaux;
  if (spec.nLargeur > 0) sFormat += std::to_string(spec.nLargeur);
  if (spec.nPrecision >= 0) sFormat += "." + std::to_string(spec.nPrecision);
  sFormat += pszTaille;
  sFormat += cConversion;
  // The first call measures and the second fills a string of that size, so large widths and
  // precisions need no fixed limit here.
  const int n = std::snprintf(nullptr, 0, sFormat.c_str(), valeur);
  if (n < 0) return;
  std::string s(size_t(n) + 1, '\0');
  std::snprintf(s.data(), s.size(), sFormat.c_str(), valeur);
  for (int i = 0; i < n; ++i) clSortie.Ecrit(static_cast<C>(static_cast<unsigned char>(s[i])));
}

// Reads digits and leaves p after the last one. Once n reaches 100000000, further digits are
// skipped without being added, so the result is at most 999999999 and cannot overflow an int.
template <typename C>
int nNombre(const C*& p) {
  int n = 0;
  while (*p >= C('0') && *p <= C('9')) {
    if (n < 100000000) n = n * 10 + (*p - C('0'));
    ++p;
  }
  return n;
}

// Argument size named by the prefix. Large means UTF-16 for texts and characters, but integers
// marked with it are read as 32-bit, because long has 32 bits on Windows.
enum class eTaille { Defaut, Court, Octet, Long64, Pointeur, Large, Etroit };

template <typename C>
int nFormate(C* pBuffer, size_t nTaille, const C* pszFormat, va_list args) {
  constexpr bool bLarge = std::is_same_v<C, WCHAR>;
  CEcrivain<C> clSortie(pBuffer, nTaille);
  // A null format gives an empty text.
  if (pszFormat == nullptr) return clSortie.nTermine();
  for (const C* p = pszFormat; *p;) {
    if (*p != C('%')) {
      clSortie.Ecrit(*p++);
      continue;
    }
    ++p;
    // A lone '%' at the end of the format is dropped.
    if (*p == 0) break;
    if (*p == C('%')) {
      clSortie.Ecrit(*p++);
      continue;
    }
    STSpec spec;
    for (;; ++p) {
      if (*p == C('-')) spec.bGauche = true;
      else if (*p == C('+') || *p == C(' ') || *p == C('#') || *p == C('0')) spec.sDrapeaux += static_cast<char>(*p);
      else break;
    }
    // The loop records '-' only in bGauche; adding it here passes the same alignment to snprintf.
    if (spec.bGauche) spec.sDrapeaux += '-';
    if (*p == C('*')) {
      ++p;
      spec.nLargeur = va_arg(args, int);
      // A negative width from an argument means left alignment with its absolute value: -8 pads to
      // 8 on the right. INT32_MIN has no positive counterpart in an int, so it becomes 0.
      if (spec.nLargeur < 0) {
        spec.bGauche = true;
        spec.sDrapeaux += '-';
        spec.nLargeur = spec.nLargeur == INT32_MIN ? 0 : -spec.nLargeur;
      }
    } else {
      spec.nLargeur = nNombre(p);
    }
    if (*p == C('.')) {
      ++p;
      if (*p == C('*')) {
        ++p;
        spec.nPrecision = va_arg(args, int);
        // A negative precision argument counts as no precision. A '.' without digits goes through
        // nNombre instead and gives 0.
        if (spec.nPrecision < 0) spec.nPrecision = -1;
      } else {
        spec.nPrecision = nNombre(p);
      }
    }
    eTaille nTailleArg = eTaille::Defaut;
    if (*p == C('h')) {
      ++p;
      nTailleArg = eTaille::Court;
      if (*p == C('h')) ++p, nTailleArg = eTaille::Octet;
    } else if (*p == C('l')) {
      ++p;
      nTailleArg = eTaille::Large;  // 32-bit for integers, UTF-16 for texts
      if (*p == C('l')) ++p, nTailleArg = eTaille::Long64;
    } else if (*p == C('w')) {
      ++p, nTailleArg = eTaille::Large;
    } else if (*p == C('I')) {
      ++p;
      if (p[0] == C('6') && p[1] == C('4')) p += 2, nTailleArg = eTaille::Long64;
      else if (p[0] == C('3') && p[1] == C('2')) p += 2, nTailleArg = eTaille::Defaut;
      else nTailleArg = eTaille::Pointeur;
    } else if (*p == C('z') || *p == C('t') || *p == C('j')) {
      nTailleArg = *p == C('j') ? eTaille::Long64 : eTaille::Pointeur;
      ++p;
    } else if (*p == C('L') || *p == C('N') || *p == C('F')) {
      ++p;
    }
    const C cConv = *p;
    if (cConv == 0) break;
    ++p;
    switch (cConv) {
      case C('d'):
      case C('i'): {
        int64_t v;
        if (nTailleArg == eTaille::Long64) v = va_arg(args, long long);
        else if (nTailleArg == eTaille::Pointeur) v = static_cast<int64_t>(va_arg(args, intptr_t));
        else v = va_arg(args, int);
        // Small types are promoted to int when passed, so they are read as int and cut down here:
        // 70000 under "%hd" prints 4464. The value is then widened with its sign to match the "ll"
        // format.
        if (nTailleArg == eTaille::Court) v = static_cast<short>(v);
        else if (nTailleArg == eTaille::Octet) v = static_cast<signed char>(v);
        else if (nTailleArg != eTaille::Long64 && nTailleArg != eTaille::Pointeur) v = static_cast<int32_t>(v);
        EcritNombre(clSortie, spec, "ll", 'd', static_cast<long long>(v));
        break;
      }
      case C('u'):
      case C('o'):
      case C('x'):
      case C('X'): {
        uint64_t v;
        if (nTailleArg == eTaille::Long64) v = va_arg(args, unsigned long long);
        else if (nTailleArg == eTaille::Pointeur) v = static_cast<uint64_t>(va_arg(args, uintptr_t));
        else v = va_arg(args, unsigned int);
        if (nTailleArg == eTaille::Court) v = static_cast<unsigned short>(v);
        else if (nTailleArg == eTaille::Octet) v = static_cast<unsigned char>(v);
        EcritNombre(clSortie, spec, "ll", static_cast<char>(cConv), static_cast<unsigned long long>(v));
        break;
      }
      case C('e'): case C('E'): case C('f'): case C('F'):
      case C('g'): case C('G'): case C('a'): case C('A'):
        EcritNombre(clSortie, spec, "", static_cast<char>(cConv), va_arg(args, double));
        break;
      case C('p'): {
        STSpec specPointeur = spec;
        specPointeur.sDrapeaux = spec.bGauche ? "-" : "";
        // The precision forces the full digit count, 16 with 8-byte pointers, in capitals and
        // without "0x". Of the flags only '-' is kept.
        specPointeur.nPrecision = 2 * int(sizeof(void*));
        EcritNombre(clSortie, specPointeur, "ll", 'X', static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(va_arg(args, void*))));
        break;
      }
      case C('c'):
      case C('C'): {
        // the format's own width unless the size or the capital letter says otherwise
        const bool bCarLarge = nTailleArg == eTaille::Large ? true
                               : (nTailleArg == eTaille::Court || nTailleArg == eTaille::Octet) ? false
                               : (cConv == C('c')) == bLarge;
        const int v = va_arg(args, int);
        std::basic_string<C> s;
        if (bCarLarge) {
          const WCHAR w = static_cast<WCHAR>(v);
          s = sEnLargeur<C, WCHAR>(&w, 1);
          // sEnLargeur stops at a zero unit and would return nothing, so the zero is put in by
          // hand; it is written and counted like another character.
          if (w == 0) s.assign(1, C(0));
        } else {
          const char c = static_cast<char>(v);
          s = sEnLargeur<C, char>(&c, 1);
          if (c == 0) s.assign(1, C(0));
        }
        STSpec specCar = spec;
        specCar.nPrecision = -1;
        EcritCadre(clSortie, s, specCar);
        break;
      }
      case C('s'):
      case C('S'): {
        // A prefix decides first. Otherwise 's' has the width of the format and 'S' the opposite
        // one: "%S" takes UTF-16 in a char format and char in a UTF-16 format.
        const bool bTexteLarge = nTailleArg == eTaille::Large ? true
                                 : (nTailleArg == eTaille::Court || nTailleArg == eTaille::Octet) ? false
                                 : (cConv == C('s')) == bLarge;
        const void* pTexte = va_arg(args, const void*);
        std::basic_string<C> s;
        // The substitute obeys the precision too, so "%.3s" with a null pointer prints "(nu".
        if (pTexte == nullptr) {
          const char* pszNul = "(null)";
          s = sEnLargeur<C, char>(pszNul, spec.nPrecision);
        } else if (bTexteLarge) {
          s = sEnLargeur<C, WCHAR>(static_cast<const WCHAR*>(pTexte), spec.nPrecision);
        } else {
          s = sEnLargeur<C, char>(static_cast<const char*>(pTexte), spec.nPrecision);
        }
        EcritCadre(clSortie, s, spec);
        break;
      }
      case C('n'):
        // writing through an argument is refused: the output stops here
        clSortie.Refuse();
        return clSortie.nTermine();
      default:
        // An unknown conversion letter is written as it stands and takes no argument, except those
        // a '*' has already read.
        clSortie.Ecrit(cConv);
        break;
    }
  }
  return clSortie.nTermine();
}

// The caller's list stays untouched: the formatting reads a copy of it.
template <typename T>
int nFormateCopie(T* pBuffer, size_t nTaille, const T* pszFormat, va_list args) {
  va_list copie;
  va_copy(copie, args);
  int n = nFormate<T>(pBuffer, nTaille, pszFormat, copie);
  va_end(copie);
  return n;
}

}  // namespace

// Returns the units written without the NUL, or -1 when the output was cut or refused. The char
// version below behaves the same.
int CRT_vsnwprintf(WCHAR* pBuffer, size_t nTaille, const WCHAR* pszFormat, va_list args) {
  return nFormateCopie(pBuffer, nTaille, pszFormat, args);
}

int CRT_snwprintf(WCHAR* pBuffer, size_t nTaille, const WCHAR* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  // Goes through the va_list form, so both entry points share one behaviour.
  int n = CRT_vsnwprintf(pBuffer, nTaille, pszFormat, args);
  va_end(args);
  return n;
}

int CRT_vsnprintf(char* pBuffer, size_t nTaille, const char* pszFormat, va_list args) {
  return nFormateCopie(pBuffer, nTaille, pszFormat, args);
}

int CRT_snprintf(char* pBuffer, size_t nTaille, const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  int n = CRT_vsnprintf(pBuffer, nTaille, pszFormat, args);
  va_end(args);
  return n;
}
