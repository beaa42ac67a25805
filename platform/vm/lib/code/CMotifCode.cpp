/*
 * Replaces the language's find, match, gmatch and gsub with a backtracking matcher whose steps are
 * charged to the run in progress. Installe puts the four functions in a table, each carrying the
 * charge function as its first upvalue. A call sets up a CMotifCode over the text and the pattern,
 * then for a pattern match calls Repart before pAccorde at each start it tries. pAccorde and its
 * helpers call one another and share the captures, the depth left and the step count. Compte
 * gathers steps and Solde charges them, before captures are pushed or a replacement runs.
 */
#include "platform/vm/lib/code/CMotifCode.h"

#include <lua.hpp>

#include <cctype>
#include <cstring>
#include <initializer_list>
#include <new>

namespace klvm {

// This file raises the language's errors by a jump over its frames: nothing here may have a
// destructor that matters.

namespace {

constexpr char kEchappe = '%';
constexpr const char* kSpeciaux = "^$*+?.([%-";
// Both values stand in a capture's n where a length would be; being negative, neither can be taken
// for one. The first marks a '(' whose ')' is not reached yet, the second a '()', which yields a
// place instead of text.
constexpr ptrdiff_t kCaptureOuverte = -1;
constexpr ptrdiff_t kCapturePosition = -2;
// The nesting of the matcher, as the language's own allows.
constexpr int kProfondeurMax = 200;
// Steps done before they are charged to the run.
constexpr uint32_t kPasParCharge = 1000;

// The character tests of the C library are undefined for negative values, which a plain char can
// give for bytes above 127.
unsigned char uc(char c) { return static_cast<unsigned char>(c); }

// The letter is looked up in lower case and an upper case one inverts the answer: %D accepts
// whatever %d refuses. A character that names no class stands for itself, so %. accepts only a
// dot.
bool bDansClasse(int c, int nClasse) {
  bool b = false;
  switch (std::tolower(nClasse)) {
    case 'a': b = std::isalpha(c) != 0; break;
    case 'c': b = std::iscntrl(c) != 0; break;
    case 'd': b = std::isdigit(c) != 0; break;
    case 'g': b = std::isgraph(c) != 0; break;
    case 'l': b = std::islower(c) != 0; break;
    case 'p': b = std::ispunct(c) != 0; break;
    case 's': b = std::isspace(c) != 0; break;
    case 'u': b = std::isupper(c) != 0; break;
    case 'w': b = std::isalnum(c) != 0; break;
    case 'x': b = std::isxdigit(c) != 0; break;
    default: return nClasse == c;
  }
  return std::isupper(nClasse) != 0 ? !b : b;
}

// A set [...] from p (at its '[') to pFin (at its ']').
bool bDansEnsemble(int c, const char* p, const char* pFin) {
  // The answer for a member of the set; a leading '^' swaps it, and falling out of the loop gives
  // the opposite one.
  bool bOui = true;
  if (*(p + 1) == '^') {
    bOui = false;
    ++p;
  }
  while (++p < pFin) {
    if (*p == kEchappe) {
      ++p;
      if (bDansClasse(c, uc(*p))) return bOui;
    } else if (*(p + 1) == '-' && p + 2 < pFin) {
      // In [a-z], p jumps from 'a' to 'z' and the bounds are read at p - 2 and p. A '-' just
      // before the ']' has no upper bound and is compared as itself.
      p += 2;
      if (uc(*(p - 2)) <= c && c <= uc(*p)) return bOui;
    } else if (uc(*p) == c) {
      return bOui;
    }
  }
  return !bOui;
}

// A position of the language (1-based, negative from the end) as an offset in the text.
size_t nDebut(lua_Integer nPosition, size_t nLongueur) {
  // With a text of 5 characters, 3 gives offset 2 and -2 gives 3; 0 and -9 both give 0. A position
  // past the end is not cut back, so callers compare the result with the length.
  if (nPosition > 0) return size_t(nPosition) - 1;
  if (nPosition == 0 || nPosition < -lua_Integer(nLongueur)) return 0;
  return size_t(lua_Integer(nLongueur) + nPosition);
}

// No character of a pattern in the text (which may hold zeros).
bool bSansSpeciaux(const char* p, size_t n) {
  // strpbrk stops at a zero byte, so the pattern is searched piece by piece, each step going past
  // one zero. For "a\0b" (n = 3), nLu goes 0, 2, 4 and the loop ends. It relies on the zero the
  // language keeps after every string.
  size_t nLu = 0;
  do {
    if (std::strpbrk(p + nLu, kSpeciaux) != nullptr) return false;
    nLu += std::strlen(p + nLu) + 1;
  } while (nLu <= n);
  return true;
}

}  // namespace

CMotifCode::CMotifCode(lua_State* L, const char* pSource, size_t nSource, const char* pMotif, size_t nMotif)
    : m_L(L), m_pDebutSource(pSource), m_pFinSource(pSource + nSource), m_pFinMotif(pMotif + nMotif) {
  m_pfnConsomme = pfnConsommeDe(L);
}

// Valid only while one of the installed functions runs, since upvalue 1 is that of the running
// function.
CMotifCode::PFN_Consomme CMotifCode::pfnConsommeDe(lua_State* L) {
  return reinterpret_cast<PFN_Consomme>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Needed before each attempt: a failed or interrupted one may leave captures or depth behind.
void CMotifCode::Repart() {
  m_nNiveau = 0;
  m_nProfondeur = kProfondeurMax;
}

void CMotifCode::Compte() {
  if (++m_nPas >= kPasParCharge) Solde();
}

void CMotifCode::Solde() {
  // The count is cleared before the charge, which may raise an error and not return; a gmatch
  // state outlives that error and would otherwise charge the same steps twice.
  const uint32_t n = m_nPas;
  m_nPas = 0;
  if (m_pfnConsomme != nullptr && n != 0) m_pfnConsomme(m_L, n);
}

// Returns the place just after one single-character item, where a repetition sign may stand: for
// "%a+" the '+', for "[0-9]*" the '*'.
const char* CMotifCode::pFinClasse(const char* p) {
  switch (*p++) {
    case kEchappe:
      if (p == m_pFinMotif) luaL_error(m_L, "malformed pattern (ends with '%%')");
      return p + 1;
    case '[':
      if (*p == '^') ++p;
      // One character is consumed before the first test for ']', so in "[]]" the first ']' is a
      // member of the set and the second closes it.
      do {
        if (p == m_pFinMotif) luaL_error(m_L, "malformed pattern (missing ']')");
        if (*(p++) == kEchappe && p < m_pFinMotif) ++p;
      } while (*p != ']');
      return p + 1;
    default:
      return p;
  }
}

bool CMotifCode::bUn(const char* s, const char* p, const char* pFin) {
  Compte();
  if (s >= m_pFinSource) return false;
  const int c = uc(*s);
  switch (*p) {
    case '.': return true;
    case kEchappe: return bDansClasse(c, uc(*(p + 1)));
    case '[': return bDansEnsemble(c, p, pFin - 1);
    default: return uc(*p) == c;
  }
}

// p is at the two delimiters that follow %b. On "(a(b)c)d" with "()" the count goes 1, 2, 1, 0 and
// the result points at 'd'. The closing character is tested first, so two equal delimiters end at
// the next occurrence.
const char* CMotifCode::pEquilibre(const char* s, const char* p) {
  if (p >= m_pFinMotif - 1) luaL_error(m_L, "malformed pattern (missing arguments to '%%b')");
  if (s >= m_pFinSource || *s != *p) return nullptr;
  const char cOuvre = *p, cFerme = *(p + 1);
  int nOuverts = 1;
  while (++s < m_pFinSource) {
    Compte();
    if (*s == cFerme) {
      if (--nOuverts == 0) return s + 1;
    } else if (*s == cOuvre) {
      ++nOuverts;
    }
  }
  return nullptr;
}

// Takes as many characters as possible, then gives them back one at a time until the rest of the
// pattern matches. For "aaab" and "a*ab", i reaches 3, the rest fails there and matches at 2.
const char* CMotifCode::pPlusLong(const char* s, const char* p, const char* pFin) {
  ptrdiff_t i = 0;
  while (bUn(s + i, p, pFin)) ++i;
  for (; i >= 0; --i)
    if (const char* r = pAccorde(s + i, pFin + 1)) return r;
  return nullptr;
}

// Tries the rest of the pattern before taking each further character, so "<.->" on "<a><b>" stops
// at "<a>".
const char* CMotifCode::pPlusCourt(const char* s, const char* p, const char* pFin) {
  for (;;) {
    if (const char* r = pAccorde(s, pFin + 1)) return r;
    if (!bUn(s, p, pFin)) return nullptr;
    ++s;
  }
}

const char* CMotifCode::pOuvreCapture(const char* s, const char* p, ptrdiff_t nGenre) {
  if (m_nNiveau >= kCapturesMax) luaL_error(m_L, "too many captures");
  m_atabCaptures[m_nNiveau] = {s, nGenre};
  ++m_nNiveau;
  const char* r = pAccorde(s, p);
  // Undone on failure, so that the caller's next alternative sees the captures as they were
  // before.
  if (r == nullptr) --m_nNiveau;
  return r;
}

int CMotifCode::nCaptureAFermer() {
  // The innermost open capture is the one a ')' closes; position captures never count as open.
  for (int i = m_nNiveau - 1; i >= 0; --i)
    if (m_atabCaptures[i].n == kCaptureOuverte) return i;
  return luaL_error(m_L, "invalid pattern capture");
}

const char* CMotifCode::pFermeCapture(const char* s, const char* p) {
  const int i = nCaptureAFermer();
  m_atabCaptures[i].n = s - m_atabCaptures[i].p;
  const char* r = pAccorde(s, p);
  // Reopened on failure, because backtracking may close this capture again further on.
  if (r == nullptr) m_atabCaptures[i].n = kCaptureOuverte;
  return r;
}

int CMotifCode::nCaptureCitee(int nChiffre) {
  const int i = nChiffre - '1';
  // Refuses %0, a capture not yet begun and one still open, as in "(a%1)", which has no length to
  // compare.
  if (i < 0 || i >= m_nNiveau || m_atabCaptures[i].n == kCaptureOuverte)
    return luaL_error(m_L, "invalid capture index %%%d", i + 1);
  return i;
}

const char* CMotifCode::pRepeteCapture(const char* s, int nChiffre) {
  const STCapture& st = m_atabCaptures[nCaptureCitee(nChiffre)];
  const auto n = size_t(st.n);
  // The comparison is charged by its length, one step for each 64 bytes on top of the usual one.
  m_nPas += uint32_t(n / 64);
  Compte();
  if (size_t(m_pFinSource - s) >= n && std::memcmp(st.p, s, n) == 0) return s + n;
  return nullptr;
}

// The text from s that the pattern from p matches: its end, or null.
const char* CMotifCode::pAccorde(const char* s, const char* p) {
  // Allows 200 nested calls and raises the error on the next one. Simple items go round the loop
  // below instead of recursing, so a long plain pattern uses no depth.
  if (m_nProfondeur-- == 0) luaL_error(m_L, "pattern too complex");
  Compte();
  for (bool bSuite = true; bSuite && p != m_pFinMotif;) {
    bSuite = false;  // each case that goes on with the rest of the pattern says so
    switch (*p) {
      case '(':
        s = *(p + 1) == ')' ? pOuvreCapture(s, p + 2, kCapturePosition) : pOuvreCapture(s, p + 1, kCaptureOuverte);
        break;
      case ')':
        s = pFermeCapture(s, p + 1);
        break;
      case '$':
        // A '$' is an anchor only as the pattern's last character; elsewhere it falls through and
        // is matched as itself.
        if (p + 1 == m_pFinMotif) {
          s = s == m_pFinSource ? s : nullptr;
          break;
        }
        [[fallthrough]];
      default:
        if (*p == kEchappe && *(p + 1) == 'b') {
          s = pEquilibre(s, p + 2);
          if (s != nullptr) {
            p += 4;
            bSuite = true;
          }
          break;
        }
        if (*p == kEchappe && *(p + 1) == 'f') {
          p += 2;
          if (*p != '[') luaL_error(m_L, "missing '[' after '%%f' in pattern");
          const char* pFin = pFinClasse(p);
          // The frontier %f consumes no text: it needs the previous character outside the set and
          // the next one inside, with a zero standing for either edge of the text. The start is
          // that of the whole text, so a search begun further on still sees the character before
          // it.
          const char cAvant = s == m_pDebutSource ? '\0' : *(s - 1);
          const char cIci = s < m_pFinSource ? *s : '\0';
          if (!bDansEnsemble(uc(cAvant), p, pFin - 1) && bDansEnsemble(uc(cIci), p, pFin - 1)) {
            p = pFin;
            bSuite = true;
          } else {
            s = nullptr;
          }
          break;
        }
        if (*p == kEchappe && std::isdigit(uc(*(p + 1))) != 0) {
          s = pRepeteCapture(s, uc(*(p + 1)));
          if (s != nullptr) {
            p += 2;
            bSuite = true;
          }
          break;
        }
        {
          // At the pattern's end, pFin points at the string's closing zero, which is none of the
          // repetition signs below.
          const char* pFin = pFinClasse(p);  // at the repetition, if any
          if (!bUn(s, p, pFin)) {
            if (*pFin == '*' || *pFin == '?' || *pFin == '-') {
              p = pFin + 1;
              bSuite = true;
            } else {
              s = nullptr;
            }
            break;
          }
          switch (*pFin) {
            case '?':
              if (const char* r = pAccorde(s + 1, pFin + 1)) {
                s = r;
              } else {
                p = pFin + 1;
                bSuite = true;
              }
              break;
            case '+':
              // The character at s has already matched, which is the one '+' requires; the rest
              // may be none.
              s = pPlusLong(s + 1, p, pFin);
              break;
            case '*':
              s = pPlusLong(s, p, pFin);
              break;
            case '-':
              s = pPlusCourt(s, p, pFin);
              break;
            default:
              ++s;
              p = pFin;
              bSuite = true;
          }
        }
    }
  }
  ++m_nProfondeur;
  return s;
}

// Returns the text's length and start, or for a position capture pushes its 1-based place and
// returns kCapturePosition; the caller must then use that pushed value. Without captures, index 0
// is the whole match.
ptrdiff_t CMotifCode::nLitCapture(int i, const char* s, const char* e, const char** pp) {
  if (i >= m_nNiveau) {
    if (i != 0) luaL_error(m_L, "invalid capture index %%%d", i + 1);
    *pp = s;
    return e - s;
  }
  const STCapture& st = m_atabCaptures[i];
  *pp = st.p;
  // A pattern such as "(a" matches without complaint and is refused only here, when its capture is
  // read.
  if (st.n == kCaptureOuverte) luaL_error(m_L, "unfinished capture");
  if (st.n == kCapturePosition) lua_pushinteger(m_L, lua_Integer(st.p - m_pDebutSource) + 1);
  return st.n;
}

void CMotifCode::PousseCapture(int i, const char* s, const char* e) {
  const char* p = nullptr;
  const ptrdiff_t n = nLitCapture(i, s, e, &p);
  if (n != kCapturePosition) lua_pushlstring(m_L, p, size_t(n));
}

// The captures (the whole match when there are none and s is given); how many.
int CMotifCode::nPousseCaptures(const char* s, const char* e) {
  const int n = m_nNiveau == 0 && s != nullptr ? 1 : m_nNiveau;
  luaL_checkstack(m_L, n, "too many captures");
  for (int i = 0; i < n; ++i) PousseCapture(i, s, e);
  return n;
}

// string.find and string.match: the first match from the start, its captures (find: after its
// bounds); a plain search for find when asked or when the pattern has nothing special.
int CMotifCode::nTrouve(lua_State* L, bool bPosition) {
  size_t nSource = 0, nMotif = 0;
  const char* pSource = luaL_checklstring(L, 1, &nSource);
  const char* pMotif = luaL_checklstring(L, 2, &nMotif);
  const size_t nInit = nDebut(luaL_optinteger(L, 3, 1), nSource);
  if (nInit > nSource) {
    luaL_pushfail(L);
    return 1;
  }
  CMotifCode cl(L, pSource, nSource, pMotif, nMotif);
  if (bPosition && (lua_toboolean(L, 4) || bSansSpeciaux(pMotif, nMotif))) {
    // each place the first character is found costs a comparison of the whole text sought
    const char* p = pSource + nInit;
    const char* pFin = pSource + nSource;
    if (nMotif == 0) {
      lua_pushinteger(L, lua_Integer(nInit) + 1);
      lua_pushinteger(L, lua_Integer(nInit));
      return 2;
    }
    while (size_t(pFin - p) >= nMotif) {
      // The range leaves out the last nMotif - 1 characters, so the comparison below cannot run
      // past the text.
      p = static_cast<const char*>(std::memchr(p, pMotif[0], size_t(pFin - p) - nMotif + 1));
      if (p == nullptr) break;
      cl.m_nPas += uint32_t(nMotif / 64);
      cl.Compte();
      if (std::memcmp(p, pMotif, nMotif) == 0) {
        lua_pushinteger(L, lua_Integer(p - pSource) + 1);
        lua_pushinteger(L, lua_Integer(p - pSource) + lua_Integer(nMotif));
        return 2;
      }
      ++p;
    }
    luaL_pushfail(L);
    return 1;
  }
  const bool bAncre = *pMotif == '^';
  if (bAncre) ++pMotif;
  const char* s = pSource + nInit;
  do {
    cl.Repart();
    if (const char* e = cl.pAccorde(s, pMotif)) {
      cl.Solde();
      if (!bPosition) return cl.nPousseCaptures(s, e);
      lua_pushinteger(L, lua_Integer(s - pSource) + 1);
      lua_pushinteger(L, lua_Integer(e - pSource));
      // The null s keeps the whole match from being pushed when the pattern has no capture; the 2
      // counts the bounds.
      return cl.nPousseCaptures(nullptr, nullptr) + 2;
    }
  } while (s++ < cl.m_pFinSource && !bAncre);
  cl.Solde();
  luaL_pushfail(L);
  return 1;
}

int CMotifCode::nFind(lua_State* L) { return nTrouve(L, true); }
int CMotifCode::nMatch(lua_State* L) { return nTrouve(L, false); }

namespace {
// What string.gmatch's iterator keeps between its calls (its texts stay in the iterator's upvalues).
struct STParcours {
  const char* pCourant;
  const char* pMotif;
  const char* pDernier;  // the end of the last match, which an empty match may not repeat
};
}  // namespace

int CMotifCode::nGmatch(lua_State* L) {
  size_t nSource = 0, nMotif = 0;
  const char* pSource = luaL_checklstring(L, 1, &nSource);
  const char* pMotif = luaL_checklstring(L, 2, &nMotif);
  size_t nInit = nDebut(luaL_optinteger(L, 3, 1), nSource);
  // One past the end makes the iterator's loop finish at once, without a match.
  if (nInit > nSource) nInit = nSource + 1;
  lua_settop(L, 2);
  // The state lives in the interpreter's memory because it must outlast this call; it is released
  // without any destructor. A leading '^' is not removed here, so pAccorde matches it as an
  // ordinary character.
  void* p = lua_newuserdatauv(L, sizeof(CMotifCode) + sizeof(STParcours), 0);
  new (p) CMotifCode(L, pSource, nSource, pMotif, nMotif);
  new (static_cast<char*>(p) + sizeof(CMotifCode)) STParcours{pSource + nInit, pMotif, nullptr};
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_rotate(L, 1, 1);  // the charge first, then the texts and the state
  // Upvalues: the charge, the text, the pattern, the state. Holding both strings keeps the state's
  // raw pointers into them valid.
  lua_pushcclosure(L, nGmatchSuivant, 4);
  return 1;
}

int CMotifCode::nGmatchSuivant(lua_State* L) {
  void* p = lua_touserdata(L, lua_upvalueindex(4));
  CMotifCode& cl = *static_cast<CMotifCode*>(p);
  STParcours& st = *reinterpret_cast<STParcours*>(static_cast<char*>(p) + sizeof(CMotifCode));
  // The iterator may be called from another coroutine than the one that made it, and errors and
  // results belong to the caller's stack.
  cl.m_L = L;
  for (const char* s = st.pCourant; s <= cl.m_pFinSource; ++s) {
    cl.Repart();
    const char* e = cl.pAccorde(s, st.pMotif);
    if (e != nullptr && e != st.pDernier) {
      st.pCourant = st.pDernier = e;
      cl.Solde();
      return cl.nPousseCaptures(s, e);
    }
  }
  st.pCourant = cl.m_pFinSource + 1;
  cl.Solde();
  return 0;
}

// The replacement text with %0-%9 and %%.
void CMotifCode::AjouteRemplacement(void* pBuffer, const char* s, const char* e) {
  auto* pb = static_cast<luaL_Buffer*>(pBuffer);
  size_t n = 0;
  // A number given as the replacement becomes a string in its stack slot here, which then holds
  // the text.
  const char* pTexte = lua_tolstring(m_L, 3, &n);
  const char* p = nullptr;
  while ((p = static_cast<const char*>(std::memchr(pTexte, kEchappe, n))) != nullptr) {
    luaL_addlstring(pb, pTexte, size_t(p - pTexte));
    ++p;
    if (*p == kEchappe) {
      luaL_addchar(pb, *p);
    } else if (*p == '0') {
      luaL_addlstring(pb, s, size_t(e - s));
    } else if (std::isdigit(uc(*p)) != 0) {
      const char* pCapture = nullptr;
      const ptrdiff_t nCapture = nLitCapture(*p - '1', s, e, &pCapture);
      if (nCapture == kCapturePosition)
        luaL_addvalue(pb);
      else
        luaL_addlstring(pb, pCapture, size_t(nCapture));
    } else {
      luaL_error(m_L, "invalid use of '%c' in replacement string", kEchappe);
    }
    // For "<%1>", n goes from 4 to 1 and pTexte moves to the final ">".
    n -= size_t(p + 1 - pTexte);
    pTexte = p + 1;
  }
  luaL_addlstring(pb, pTexte, n);
}

// The match's replacement by the third argument; false when it keeps the match's text.
bool CMotifCode::bAjouteValeur(void* pBuffer, const char* s, const char* e, int nGenre) {
  auto* pb = static_cast<luaL_Buffer*>(pBuffer);
  if (nGenre == LUA_TFUNCTION) {
    lua_pushvalue(m_L, 3);
    const int n = nPousseCaptures(s, e);
    lua_call(m_L, n, 1);
  } else if (nGenre == LUA_TTABLE) {
    // The key is the first capture, or the whole match when there is none.
    PousseCapture(0, s, e);
    lua_gettable(m_L, 3);
  } else {
    AjouteRemplacement(pb, s, e);
    return true;
  }
  // Nil or false keeps the matched text, which is still copied since a later match may change the
  // result.
  if (!lua_toboolean(m_L, -1)) {
    lua_pop(m_L, 1);
    luaL_addlstring(pb, s, size_t(e - s));
    return false;
  }
  if (!lua_isstring(m_L, -1)) luaL_error(m_L, "invalid replacement value (a %s)", luaL_typename(m_L, -1));
  luaL_addvalue(pb);
  return true;
}

int CMotifCode::nGsub(lua_State* L) {
  size_t nSource = 0, nMotif = 0;
  const char* pSource = luaL_checklstring(L, 1, &nSource);
  const char* pMotif = luaL_checklstring(L, 2, &nMotif);
  const int nGenre = lua_type(L, 3);
  const lua_Integer nMax = luaL_optinteger(L, 4, lua_Integer(nSource) + 1);
  luaL_argexpected(L, nGenre == LUA_TNUMBER || nGenre == LUA_TSTRING || nGenre == LUA_TFUNCTION || nGenre == LUA_TTABLE,
                   3, "string/function/table");
  const bool bAncre = *pMotif == '^';
  if (bAncre) {
    ++pMotif;
    // Shortened along with the start, so that the matcher's end of the pattern stays in place.
    --nMotif;
  }
  CMotifCode cl(L, pSource, nSource, pMotif, nMotif);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  const char* s = pSource;
  const char* pDernier = nullptr;
  lua_Integer n = 0;
  bool bChange = false;
  while (n < nMax) {
    cl.Repart();
    const char* e = cl.pAccorde(s, pMotif);
    // An empty match right where the last one ended is not counted: "abc" with "%w*" gives one
    // replacement, not two.
    if (e != nullptr && e != pDernier) {
      ++n;
      cl.Solde();  // before the replacement, which may run code
      bChange = cl.bAjouteValeur(&b, s, e, nGenre) || bChange;
      s = pDernier = e;
    } else if (s < cl.m_pFinSource) {
      luaL_addchar(&b, *s++);
    } else {
      break;
    }
    if (bAncre) break;
  }
  cl.Solde();
  // Without any replacement the original string is returned and the buffer is dropped.
  if (!bChange) {
    lua_pushvalue(L, 1);
  } else {
    luaL_addlstring(&b, s, size_t(cl.m_pFinSource - s));
    luaL_pushresult(&b);
  }
  lua_pushinteger(L, n);
  return 2;
}

void CMotifCode::Installe(lua_State* L, int nIndexTable, PFN_Consomme pfnConsomme) {
  // Made absolute first, because each push below would shift a relative index.
  nIndexTable = lua_absindex(L, nIndexTable);
  struct STFonction {
    const char* pszNom;
    lua_CFunction pfn;
  };
  for (const STFonction& st : {STFonction{"find", nFind}, STFonction{"match", nMatch}, STFonction{"gmatch", nGmatch},
                               STFonction{"gsub", nGsub}}) {
    lua_pushlightuserdata(L, reinterpret_cast<void*>(pfnConsomme));
    lua_pushcclosure(L, st.pfn, 1);
    lua_setfield(L, nIndexTable, st.pszNom);
  }
}

}  // namespace klvm
