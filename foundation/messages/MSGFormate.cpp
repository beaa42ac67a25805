// Formatting of message texts with their typed arguments.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/messages/MSG.h"
#include "platform/win/WinText.h"

namespace {

constexpr int nLimiteLargeur = 1024;  // widths and precisions beyond this are cut to it

// An insert's layout between exclamation marks: printf flags, width, precision, conversion.
struct STMiseEnForme {
  // Five flags at most plus the closing zero, which the readers of this array rely on to find its
  // end.
  char szFlags[6] = {};
  // -1 means not given. It must differ from 0, because a precision of 0 is a real request that
  // cuts a text to nothing.
  int nLargeur = -1;
  int nPrecision = -1;
  char cConversion = 0;
};

// Collects the result and silently drops whatever exceeds nMax. Its size stays at or below m_nMax,
// which keeps the subtraction in the block append from wrapping around.
class CSortieBornee {
 public:
  explicit CSortieBornee(size_t nMax) : m_nMax(nMax) {}
  void Ajoute(WCHAR c) {
    if (m_s.size() < m_nMax) m_s.push_back(c);
  }
  void Ajoute(const WCHAR* p, size_t n) {
    m_s.append(p, std::min(n, m_nMax - m_s.size()));
  }
  void AjouteAscii(const char* p) {
    for (; *p != 0; ++p) Ajoute(WCHAR(static_cast<unsigned char>(*p)));
  }
  bool bPleine() const { return m_s.size() >= m_nMax; }
  const std::u16string& s() const { return m_s; }

 private:
  std::u16string m_s;
  size_t m_nMax;
};

bool bChiffre(WCHAR c) { return c >= u'0' && c <= u'9'; }

int nLitNombre(const WCHAR*& p) {
  int n = 0;
  while (bChiffre(*p)) {
    // Accumulation stops once n passes the limit, so a long run of digits cannot overflow, yet all
    // of them are consumed. "99999" stops at 9999 and is returned as 1024.
    if (n <= nLimiteLargeur) n = n * 10 + (*p - u'0');
    ++p;
  }
  return std::min(n, nLimiteLargeur);
}

// Reads the layout up to the closing "!"; false when it is not one this formatter knows, the
// insert then laid out by its argument's type alone.
bool bLitMiseEnForme(const WCHAR* p, const WCHAR* pFin, STMiseEnForme& st) {
  int nFlags = 0;
  // A leading 0 is taken as a flag, not as part of the width: "08d" gives flag 0 and width 8. The
  // limit of five leaves the last array element zero.
  while (p < pFin && (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') && nFlags < 5) {
    st.szFlags[nFlags++] = char(*p++);
  }
  // nLitNombre does not know pFin, but the "!" found there is not a digit and stops it.
  if (p < pFin && bChiffre(*p)) st.nLargeur = nLitNombre(p);
  if (p < pFin && *p == u'.') {
    ++p;
    // A point without digits gives precision 0, as in printf.
    st.nPrecision = nLitNombre(p);
  }
  // size prefixes say nothing here: the argument knows its own size
  while (p < pFin && (*p == u'h' || *p == u'l' || *p == u'L' || *p == u'w' || *p == u'I' || *p == u'z' ||
                      *p == u'j' || *p == u't' || bChiffre(*p))) {
    ++p;
  }
  // Exactly one character, the conversion, must be left. "I64d" passes because I, 6 and 4 were
  // skipped above; an empty layout or trailing characters are refused.
  if (p + 1 != pFin) return false;
  static const char16_t szConnues[] = u"diouxXcCsSeEfgGaAp";
  for (const char16_t* q = szConnues; *q != 0; ++q) {
    if (*q == *p) {
      st.cConversion = char(*p);
      return true;
    }
  }
  return false;
}

void AjouteTexte(CSortieBornee& sortie, const WCHAR* p, int n, const STMiseEnForme& st) {
  // Precision cuts the text before the width is applied: "abcdef" with width 8 and precision 3
  // gives five spaces and "abc". The filling is made of spaces even with the 0 flag.
  if (st.nPrecision >= 0 && n > st.nPrecision) n = st.nPrecision;
  int nRemplissage = st.nLargeur > n ? st.nLargeur - n : 0;
  bool bGauche = std::string_view(st.szFlags).find('-') != std::string_view::npos;
  if (!bGauche) for (int i = 0; i < nRemplissage; ++i) sortie.Ajoute(u' ');
  sortie.Ajoute(p, size_t(n));
  if (bGauche) for (int i = 0; i < nRemplissage; ++i) sortie.Ajoute(u' ');
}

// printf with a format made here from checked parts and an argument of the matching type.
template <typename V>
void AjouteNombre(CSortieBornee& sortie, const STMiseEnForme& st, const char* pszTaille, char cConversion, V v) {
  // Flag 0, width 8, size "ll" and conversion x build "%08llx". The caller must pass a size and
  // conversion that match the type V, since snprintf cannot check it.
  std::string sFormat = "%";
  // "#" has a meaning only for these conversions (and is undefined for the others)
  bool bDiese = std::string_view("oxXaAeEfgG").find(cConversion) != std::string_view::npos;
  for (const char* q = st.szFlags; *q != 0; ++q) {
    if (*q != '#' || bDiese) sFormat += *q;
  }
  if (st.nLargeur >= 0) sFormat += std::to_string(st.nLargeur);
  if (st.nPrecision >= 0) sFormat += "." + std::to_string(st.nPrecision);
  sFormat += pszTaille;
  sFormat += cConversion;
  // Large enough for the longest cases: a double in fixed notation has up to 309 digits before the
  // point, and width and precision are each held to 1024.
  char szNombre[2 * nLimiteLargeur + 400];
  snprintf(szNombre, sizeof szNombre, sFormat.c_str(), v);
  sortie.AjouteAscii(szNombre);
}

// The argument's own type decides how it is read, and the requested conversion only refines the
// output. A layout that does not suit the argument therefore cannot make printf read a value of
// the wrong type.
void AjouteArgument(CSortieBornee& sortie, const CArgumentMessage& arg, const STMiseEnForme& st) {
  char c = st.cConversion;
  bool bReel = c == 'e' || c == 'E' || c == 'f' || c == 'g' || c == 'G' || c == 'a' || c == 'A';
  bool bNaturel = c == 'o' || c == 'u' || c == 'x' || c == 'X';
  switch (arg.eGetType()) {
    case CArgumentMessage::eTEXTE: {
      const WCHAR* p = arg.pszGetTexte() ? arg.pszGetTexte() : u"";
      int n = arg.nGetLongueur();
      // A negative length marks a text ended by a zero, which is measured here.
      if (n < 0) n = int(std::char_traits<char16_t>::length(p));
      AjouteTexte(sortie, p, n, st);
      break;
    }
    case CArgumentMessage::eTEXTE8: {
      const char* p = arg.pszGetTexte8() ? arg.pszGetTexte8() : "";
      // The cap bounds the conversion work and keeps the length within int; the output could not
      // hold more characters anyway.
      int nOctets = int(std::min<size_t>(strlen(p), MSG_TAILLE_FORMATAGE));
      std::u16string s(size_t(nOctets), u'\0');
      // MultiByteToWideChar treats a length of 0 as an error, so an empty text skips the call.
      int n = nOctets ? MultiByteToWideChar(CP_UTF8, 0, p, nOctets, s.data(), nOctets) : 0;
      AjouteTexte(sortie, s.data(), std::max(n, 0), st);
      break;
    }
    case CArgumentMessage::eENTIER:
      if (bReel) AjouteNombre(sortie, st, "", c, double(arg.nGetEntier()));
      else if (bNaturel) AjouteNombre(sortie, st, "ll", c, static_cast<unsigned long long>(arg.nGetBits()));
      else if (c == 'c' || c == 'C') sortie.Ajoute(WCHAR(arg.nGetEntier()));
      else AjouteNombre(sortie, st, "ll", 'd', static_cast<long long>(arg.nGetEntier()));
      break;
    case CArgumentMessage::eNATUREL:
      if (bReel) AjouteNombre(sortie, st, "", c, double(arg.nGetNaturel()));
      else if (c == 'c' || c == 'C') sortie.Ajoute(WCHAR(arg.nGetNaturel()));
      else if (c == 'd' || c == 'i') AjouteNombre(sortie, st, "ll", c, static_cast<long long>(arg.nGetNaturel()));
      else AjouteNombre(sortie, st, "ll", bNaturel ? c : 'u', static_cast<unsigned long long>(arg.nGetNaturel()));
      break;
    case CArgumentMessage::eREEL:
      // An integer conversion on a real falls back to g: 3.5 laid out with d gives "3.5".
      AjouteNombre(sortie, st, "", bReel ? c : 'g', arg.dGetReel());
      break;
    case CArgumentMessage::ePOINTEUR: {
      STMiseEnForme stPointeur;
      stPointeur.szFlags[0] = '0';
      stPointeur.nLargeur = int(2 * sizeof(void*));
      AjouteNombre(sortie, stPointeur, "", 'X', reinterpret_cast<uintptr_t>(arg.pGetPointeur()));
      break;
    }
  }
}

}  // namespace

BOOL MSG_bFormateTexteV(const WCHAR* pszFormat, CTString& clSortie, const CListeArgumentsMessage& args) {
  // The limit is one character below the formatting size. A longer result is cut, not refused, and
  // still returns TRUE.
  CSortieBornee sortie(MSG_TAILLE_FORMATAGE - 1);
  const WCHAR* p = pszFormat ? pszFormat : u"";
  while (*p != 0 && !sortie.bPleine()) {
    if (*p != u'%') {
      sortie.Ajoute(*p++);
      continue;
    }
    const WCHAR* pInsert = p++;
    // A lone % at the very end also stops here and is dropped.
    if (*p == 0 || *p == u'0') break;  // %0 ends the text
    if (!bChiffre(*p)) {
      // %n line break, %r carriage return, %t tab, %b space; any other character stands for itself
      switch (*p) {
        case u'n': sortie.Ajoute(u"\r\n", 2); break;
        case u'r': sortie.Ajoute(u'\r'); break;
        case u't': sortie.Ajoute(u'\t'); break;
        case u'b': sortie.Ajoute(u' '); break;
        default: sortie.Ajoute(*p); break;
      }
      ++p;
      continue;
    }
    int nArgument = *p++ - u'0';
    // At most two digits are read: "%12" is argument 12, and "%123" is argument 12 followed by a
    // plain 3.
    if (bChiffre(*p)) nArgument = nArgument * 10 + (*p++ - u'0');
    STMiseEnForme st;
    if (*p == u'!') {
      const WCHAR* pFin = p + 1;
      while (*pFin != 0 && *pFin != u'!') ++pFin;
      // Without a closing "!" p stays on the opening one, and the layout is copied as ordinary
      // text by the next turns of the loop.
      if (*pFin == u'!') {
        // The reset matters because a refused layout may already have left flags or a width in st.
        if (!bLitMiseEnForme(p + 1, pFin, st)) st = STMiseEnForme();
        p = pFin + 1;
      }
    }
    if (nArgument >= 1 && nArgument <= args.nGetNombre()) {
      // Inserts count from 1, the list from 0. The argument goes straight to the output, so a %
      // inside it is not read as another insert.
      AjouteArgument(sortie, args[nArgument - 1], st);
    } else {
      // an insert without its argument stays visible as it was written
      sortie.Ajoute(pInsert, size_t(p - pInsert));
    }
  }
  // An empty result counts as failure, whether the format was null or empty or its inserts
  // produced nothing.
  if (sortie.s().empty()) {
    clSortie.Vide();
    return FALSE;
  }
  clSortie.SetExact(sortie.s().data(), int(sortie.s().size()));
  return TRUE;
}
