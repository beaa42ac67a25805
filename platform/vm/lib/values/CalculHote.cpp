// The host's value entry points: arithmetic, comparison and conversion over every type code,
// with the value layer's result codes. The host decides the type of a result: a double when an
// operand is one, else a decimal, else currency, else an integer (I4, or I8 for 64-bit operands
// and results past 32 bits); the division of two integers gives a double.
#include <dlfcn.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/vm/lib/values/CTauxDeChangeHote.h"
#include "platform/vm/lib/values/ValeurHote.h"
#include "platform/vm/lib/values/ValeursHote.h"

namespace klvm {

namespace {

enum eOPERATION { OP_ADDITION, OP_SOUSTRACTION, OP_MULTIPLICATION, OP_DIVISION, OP_MODULO };
// How texts compare: as they stand, ignoring case, or ignoring case, accents and outer spaces.
enum eSOUPLESSE { EXACT, SOUPLE, TRES_SOUPLE };
enum eRELATION { EGAL, COMMENCE, CONTIENT, TERMINE };

// Keeps the low byte, which is the type code. The comparisons that report NULL call bNull on the
// full type before reducing it.
int nCode(int nType) { return nType & 0xFF; }
bool bNull(int nType) { return (nType & TYPEVALEUR_NULL) != 0; }
bool bTexteOuDate(int t) { return VALEUR_bEstTexte(t) || VALEUR_bEstDateHeure(t); }
bool bTexte8(int t) { return t == TYPE_DSTRA || t == TYPE_PSTRA || t == TYPE_CARA; }
bool b64Bits(int t) { return t == TYPE_I8 || t == TYPE_UI8; }

// Returns 0 when the operation has no meaning for the two types. The tests run by precedence, so
// their order is the rule: an I4 with a CY gives a CY, but a CY with an R8 gives an R8.
uint16_t wTypeOperation(int ta, int tb, eOPERATION eOp) {
  ta = nCode(ta);
  tb = nCode(tb);
  // Two texts add by concatenation, which stays in 8-bit characters only when both operands are
  // 8-bit.
  if (eOp == OP_ADDITION && VALEUR_bEstTexte(ta) && VALEUR_bEstTexte(tb)) {
    return bTexte8(ta) && bTexte8(tb) ? TYPE_DSTRA : TYPE_DSTRW;
  }
  // Tested ahead of the other number rules, so that a duration plus an integer stays a duration
  // instead of becoming that integer type.
  if ((ta == TYPE_DUREE || tb == TYPE_DUREE) && (eOp == OP_ADDITION || eOp == OP_SOUSTRACTION)) {
    return (VALEUR_bEstNombre(ta) && VALEUR_bEstNombre(tb)) ? TYPE_DUREE : 0;
  }
  if (!VALEUR_bEstNombre(ta) || !VALEUR_bEstNombre(tb)) return 0;
  if (ta == TYPE_R4 || ta == TYPE_R8 || tb == TYPE_R4 || tb == TYPE_R8) return TYPE_R8;
  if (ta == TYPE_DECIMAL || tb == TYPE_DECIMAL) return TYPE_DECIMAL;
  if (ta == TYPE_CY || tb == TYPE_CY) return TYPE_CY;
  // Reached by integers only, as the wider types have returned above: 7 / 2 gives the double 3.5.
  if (eOp == OP_DIVISION) return TYPE_R8;
  return (b64Bits(ta) || b64Bits(tb)) ? TYPE_I8 : TYPE_I4;
}

// Leaves the result in a, which is therefore both first operand and output. bReel chooses double
// arithmetic even for two exact operands, as the division of integers needs.
int nCalcule(STNombreHote& a, const STNombreHote& b, eOPERATION eOp, bool bReel) {
  if (bReel) {
    const double x = a.dValeur(), y = b.dValeur();
    double r = 0.0;
    switch (eOp) {
      case OP_ADDITION: r = x + y; break;
      case OP_SOUSTRACTION: r = x - y; break;
      case OP_MULTIPLICATION: r = x * y; break;
      // A zero divisor is reported as an error here, because floating-point division would quietly
      // give an infinity or a NaN.
      case OP_DIVISION: if (y == 0.0) return VALEUR_TROP_GRAND; r = x / y; break;
      // fmod takes the sign of the dividend: -7 modulo 3 gives -1.
      case OP_MODULO: if (y == 0.0) return VALEUR_TROP_GRAND; r = std::fmod(x, y); break;
    }
    a.bReel = true;
    a.dReel = r;
    return VALEUR_OK;
  }
  // The exact operations return false both for an overflow and for a zero divisor, so the two
  // cases share one result code.
  bool bReussi = false;
  switch (eOp) {
    case OP_ADDITION: bReussi = a.clExact.bAjoute(b.clExact); break;
    case OP_SOUSTRACTION: bReussi = a.clExact.bSoustrait(b.clExact); break;
    case OP_MULTIPLICATION: bReussi = a.clExact.bMultiplie(b.clExact); break;
    case OP_DIVISION: bReussi = a.clExact.bDivise(b.clExact); break;
    case OP_MODULO: bReussi = a.clExact.bModulo(b.clExact); break;
  }
  return bReussi ? VALEUR_OK : VALEUR_TROP_GRAND;
}

int nOperation(const void* pA, int ta, const void* pB, int tb, void* pResultat, int* pnType, eOPERATION eOp) {
  ta = nCode(ta);
  tb = nCode(tb);
  const uint16_t wType = wTypeOperation(ta, tb, eOp);
  if (wType == 0) return VALEUR_NON_CONVERTIBLE;
  // The zone is cleared before the operands are read, so pResultat must not overlap pA or pB. If
  // the calculation then fails, the caller finds a zeroed zone with the type already set.
  std::memset(pResultat, 0, VALEUR_TAILLE_ZONE);
  *pnType = wType;
  if (wType == TYPE_DSTRW || wType == TYPE_DSTRA) {
    std::u16string sA, sB;
    VALEUR_nLitTexte(pA, ta, &sA);
    VALEUR_nLitTexte(pB, tb, &sB);
    return VALEUR_nEcritTexte(sA + sB, pResultat, wType);
  }
  STNombreHote a, b;
  VALEUR_nLitNombre(pA, ta, &a);
  VALEUR_nLitNombre(pB, tb, &b);
  const int nResultat = nCalcule(a, b, eOp, wType == TYPE_R8);
  if (nResultat != VALEUR_OK) return nResultat;
  // an integer result past 32 bits moves to I8
  if (wType == TYPE_I4) {
    // Two I4 of 2 000 000 000 add up to 4 000 000 000, above INT32_MAX, so the type reported and
    // written becomes I8. wTypeOperation cannot foresee this, as it sees types and not values.
    __int128 n = 0;
    if (a.clExact.bVersEntier(&n) && (n < INT32_MIN || n > INT32_MAX)) *pnType = TYPE_I8;
  }
  return VALEUR_nEcritNombre(a, pResultat, *pnType);
}

// Gives the form under which two texts are compared; both sides must be folded with the same
// eSouplesse.
std::u16string sPlie(const std::u16string& s, eSOUPLESSE e) {
  if (e == EXACT || s.empty()) return s;
  std::u16string sSource = s;
  if (e == TRES_SOUPLE) {
    UErrorCode nErreur = U_ZERO_ERROR;
    const UNormalizer2* pNfd = unorm2_getNFDInstance(&nErreur);
    // Sized for the worst case, as canonical decomposition can turn one UTF-16 unit into four.
    std::u16string sNfd(s.size() * 4 + 8, u'\0');
    const int32_t n = unorm2_normalize(pNfd, s.data(), static_cast<int32_t>(s.size()), sNfd.data(),
                                       static_cast<int32_t>(sNfd.size()), &nErreur);
    sSource.clear();
    if (U_SUCCESS(nErreur)) {
      for (int32_t i = 0; i < n; ++i) {
        // Decomposition has split an accented letter into its base letter and a combining mark, so
        // dropping the marks turns "é" into "e".
        if (u_charType(sNfd[i]) != U_NON_SPACING_MARK) sSource += sNfd[i];
      }
    }
    // Only the plain space is trimmed; a text made of nothing else finds no position and becomes
    // empty.
    const size_t nDebut = sSource.find_first_not_of(u' ');
    const size_t nFin = sSource.find_last_not_of(u' ');
    sSource = nDebut == std::u16string::npos ? u"" : sSource.substr(nDebut, nFin - nDebut + 1);
  }
  UErrorCode nErreur = U_ZERO_ERROR;
  // Full case folding can lengthen a text, up to three units for one: "ß" becomes "ss", so
  // "Straße" and "STRASSE" fold alike.
  std::u16string sPlie(sSource.size() * 3 + 4, u'\0');
  const int32_t n = u_strFoldCase(sPlie.data(), static_cast<int32_t>(sPlie.size()), sSource.data(),
                                  static_cast<int32_t>(sSource.size()), U_FOLD_CASE_DEFAULT, &nErreur);
  sPlie.resize(U_SUCCESS(nErreur) ? static_cast<size_t>(n) : 0);
  return sPlie;
}

// -1, 0, 1 in *pn; 103 for a NULL operand, 102 for types that do not compare.
int nCompare(const void* pA, int ta, const void* pB, int tb, eSOUPLESSE eSouplesse, int* pn) {
  // Must come before nCode, which strips the type down to its low byte.
  if (bNull(ta) || bNull(tb)) return VALEUR_NULL;
  ta = nCode(ta);
  tb = nCode(tb);
  STNombreHote a, b;
  bool bNombres = VALEUR_bEstNombre(ta) && VALEUR_bEstNombre(tb);
  if (!bNombres && (VALEUR_bEstNombre(ta) || VALEUR_bEstNombre(tb)) && (bTexteOuDate(ta) || bTexteOuDate(tb))) {
    // a text against a number compares as numbers when the text reads as one
    std::u16string s;
    const bool bTexteA = !VALEUR_bEstNombre(ta);
    VALEUR_nLitTexte(bTexteA ? pA : pB, bTexteA ? ta : tb, &s);
    STNombreHote& stTexte = bTexteA ? a : b;
    // A text that does not read as a number makes the whole comparison fail instead of counting as
    // different. Against an I4 of 12, the text "12.50" is the greater.
    if (!stTexte.clExact.bDepuisTexte(s)) return VALEUR_NON_CONVERTIBLE;
    // The number goes into the slot the text did not take, so a still stands for pA and the sign
    // of the result keeps its meaning.
    VALEUR_nLitNombre(bTexteA ? pB : pA, bTexteA ? tb : ta, bTexteA ? &b : &a);
    bNombres = true;
  } else if (bNombres) {
    VALEUR_nLitNombre(pA, ta, &a);
    VALEUR_nLitNombre(pB, tb, &b);
  }
  if (bNombres) {
    // One double operand is enough to compare as doubles; otherwise the exact decimals are
    // compared without rounding.
    if (a.bReel || b.bReel) {
      const double x = a.dValeur(), y = b.dValeur();
      *pn = x < y ? -1 : (x > y ? 1 : 0);
    } else {
      *pn = a.clExact.nCompare(b.clExact);
    }
    return VALEUR_OK;
  }
  if (bTexteOuDate(ta) && bTexteOuDate(tb)) {
    std::u16string sA, sB;
    VALEUR_nLitTexte(pA, ta, &sA);
    VALEUR_nLitTexte(pB, tb, &sB);
    // Texts are ordered by UTF-16 code units after folding, not by the rules of a language.
    const int n = sPlie(sA, eSouplesse).compare(sPlie(sB, eSouplesse));
    *pn = n < 0 ? -1 : (n > 0 ? 1 : 0);
    return VALEUR_OK;
  }
  return VALEUR_NON_CONVERTIBLE;
}

// Works on the text form of both operands, numbers included, unlike nCompare, which prefers a
// numeric comparison.
int nRelationTexte(const void* pA, int ta, const void* pB, int tb, eRELATION eRelation, eSOUPLESSE eSouplesse,
                   int* pnResultat) {
  if (bNull(ta) || bNull(tb)) return VALEUR_NULL;
  std::u16string sA, sB;
  if (VALEUR_nLitTexte(pA, nCode(ta), &sA) != VALEUR_OK || VALEUR_nLitTexte(pB, nCode(tb), &sB) != VALEUR_OK) {
    return VALEUR_NON_CONVERTIBLE;
  }
  sA = sPlie(sA, eSouplesse);
  sB = sPlie(sB, eSouplesse);
  bool b = false;
  switch (eRelation) {
    case EGAL: b = sA == sB; break;
    // compare limits the range to the length of sA, so a text shorter than sB simply does not
    // match. An empty sB matches here and in the two cases below.
    case COMMENCE: b = sA.compare(0, sB.size(), sB) == 0 && sA.size() >= sB.size(); break;
    case CONTIENT: b = sA.find(sB) != std::u16string::npos; break;
    // The size test must stay first: for a shorter sA the subtraction would wrap around and
    // compare would throw.
    case TERMINE: b = sA.size() >= sB.size() && sA.compare(sA.size() - sB.size(), sB.size(), sB) == 0; break;
  }
  *pnResultat = b ? 1 : 0;
  return VALEUR_OK;
}

// A value that reads as a number is true when it is not zero; otherwise its text form decides, and
// an empty or unreadable one is false.
bool bVrai(const void* p, int t) {
  STNombreHote st;
  if (VALEUR_nLitNombre(p, nCode(t), &st) == VALEUR_OK) return st.bReel ? st.dReel != 0.0 : !st.clExact.bEstZero();
  std::u16string s;
  return VALEUR_nLitTexte(p, nCode(t), &s) == VALEUR_OK && !s.empty();
}

// Fixes the operation at compile time, so that each one has a function of its own with the
// signature the table needs. The two trailing integers are ignored.
template <eOPERATION OP>
int nOperationEx(const void* pA, int ta, const void* pB, int tb, void* pResultat, int* pnType, int, int) {
  return nOperation(pA, ta, pB, tb, pResultat, pnType, OP);
}
template <eOPERATION OP>
uint16_t wTypeEx(int ta, int tb) {
  return wTypeOperation(ta, tb, OP);
}

// TEST maps the -1, 0 or 1 of nCompare to the answer wanted. On failure *pnResultat keeps its
// former value, so the caller must check the code first.
template <int (*TEST)(int)>
int nComparaisonEx(const void* pA, int ta, const void* pB, int tb, int* pnResultat, int, int) {
  int n = 0;
  const int nResultat = nCompare(pA, ta, pB, tb, EXACT, &n);
  if (nResultat == VALEUR_OK) *pnResultat = TEST(n);
  return nResultat;
}
int nSigne(int n) { return n; }
int nEstEgal(int n) { return n == 0 ? 1 : 0; }
int nEstSuperieur(int n) { return n > 0 ? 1 : 0; }
int nEstInferieur(int n) { return n < 0 ? 1 : 0; }

template <eRELATION R, eSOUPLESSE S>
int nRelationEx(const void* pA, int ta, const void* pB, int tb, int* pnResultat, int, int) {
  return nRelationTexte(pA, ta, pB, tb, R, S, pnResultat);
}

int nPresqueEgalEx(const void* pA, int ta, const void* pB, int tb, int* pnResultat, int, int) {
  if (bNull(ta) || bNull(tb)) return VALEUR_NULL;
  if (VALEUR_bEstNombre(nCode(ta)) && VALEUR_bEstNombre(nCode(tb))) {
    STNombreHote a, b;
    VALEUR_nLitNombre(pA, nCode(ta), &a);
    VALEUR_nLitNombre(pB, nCode(tb), &b);
    // The tolerance follows the larger magnitude but does not go below 1e-9: around 1e12 a gap of
    // 1000 still counts as equal, while 0 and 5e-10 are equal through the minimum.
    const double x = a.dValeur(), y = b.dValeur();
    *pnResultat = std::fabs(x - y) <= 1e-9 * std::fmax(1.0, std::fmax(std::fabs(x), std::fabs(y))) ? 1 : 0;
    return VALEUR_OK;
  }
  // A number against a text is compared as two texts here, not as numbers.
  return nRelationTexte(pA, ta, pB, tb, EGAL, SOUPLE, pnResultat);
}

// Accepts the pairs of types that nCompare handles. A yes for a number with a text is only about
// types: the comparison can still fail if that text does not read as a number.
int bCanCompareEx(int ta, int tb) {
  ta = nCode(ta);
  tb = nCode(tb);
  const bool bNombres = VALEUR_bEstNombre(ta) && VALEUR_bEstNombre(tb);
  const bool bTextes = bTexteOuDate(ta) && bTexteOuDate(tb);
  const bool bMixte = (VALEUR_bEstNombre(ta) && bTexteOuDate(tb)) || (bTexteOuDate(ta) && VALEUR_bEstNombre(tb));
  return bNombres || bTextes || bMixte ? 1 : 0;
}

template <bool ET>
int nLogiqueEx(const void* pA, int ta, const void* pB, int tb, void* pResultat, int* pnType, int, int) {
  // Evaluated before the zone is cleared, so the operands are read intact even if one shares the
  // result's memory. The second operand is not read when the first settles the answer.
  const bool b = ET ? (bVrai(pA, ta) && bVrai(pB, tb)) : (bVrai(pA, ta) || bVrai(pB, tb));
  std::memset(pResultat, 0, VALEUR_TAILLE_ZONE);
  const int32_t n = b ? 1 : 0;
  std::memcpy(pResultat, &n, sizeof(n));
  *pnType = TYPE_BOOL;
  return VALEUR_OK;
}

int nNONLogiqueEx(const void* pA, int ta, void* pResultat, int* pnType, int, int) {
  // Here the clearing comes before the operand is read, so pResultat must not be pA.
  std::memset(pResultat, 0, VALEUR_TAILLE_ZONE);
  const int32_t n = bVrai(pA, ta) ? 0 : 1;
  std::memcpy(pResultat, &n, sizeof(n));
  *pnType = TYPE_BOOL;
  return VALEUR_OK;
}

int nNegationEx(const void* pA, int ta, void* pResultat, int* pnType, int, int) {
  const int t = nCode(ta);
  STNombreHote a;
  // A boolean is refused even where it reads as a number; nNONLogiqueEx is the operation that
  // inverts it.
  if (VALEUR_nLitNombre(pA, t, &a) != VALEUR_OK || t == TYPE_BOOL) return VALEUR_NON_CONVERTIBLE;
  if (a.bReel) {
    a.dReel = -a.dReel;
  } else {
    a.clExact.Negation();
  }
  // The operand is already held in a, so the zone can be cleared. The unsigned types tested next
  // cannot hold a negative result and move to I8: a UI4 of 5 gives an I8 of -5.
  std::memset(pResultat, 0, VALEUR_TAILLE_ZONE);
  *pnType = (t == TYPE_UI1 || t == TYPE_UI2 || t == TYPE_UI4 || t == TYPE_UIX || t == TYPE_BOOL) ? TYPE_I8 : t;
  return VALEUR_nEcritNombre(a, pResultat, *pnType);
}

int nConversionDepassementExt(const void* pSource, int nTypeSource, void* pCible, int nTypeCible, int, int) {
  const int ts = nCode(nTypeSource), tc = nCode(nTypeCible);
  // Source and target must be separate zones, since the target is wiped before the source is read.
  std::memset(pCible, 0, VALEUR_TAILLE_ZONE);
  if (ts == tc) return VALEUR_nCopie(pSource, pCible, tc);
  const bool bCibleTexte = VALEUR_bEstTexte(tc) || tc == TYPE_BIN;
  // Two numeric types convert directly through STNombreHote, without passing through a text.
  if (VALEUR_bEstNombre(tc) && VALEUR_bEstNombre(ts)) {
    STNombreHote st;
    VALEUR_nLitNombre(pSource, ts, &st);
    return VALEUR_nEcritNombre(st, pCible, tc);
  }
  // every other conversion goes through the text form of the source
  const bool bSourceLisible = VALEUR_bEstNombre(ts) || VALEUR_bEstTexte(ts) || VALEUR_bEstDateHeure(ts) || ts == TYPE_BIN;
  // Both ends are checked before any text is made: the source must have a text form and the target
  // must be able to take one.
  if (!bSourceLisible || !(bCibleTexte || VALEUR_bEstNombre(tc) || VALEUR_bEstDateHeure(tc))) {
    return VALEUR_NON_CONVERTIBLE;
  }
  std::u16string s;
  VALEUR_nLitTexte(pSource, ts, &s);
  // The text of a date-time holds the date in its first 8 characters and the time after them, so
  // each target keeps its own part. When nothing follows the date, nine zeros stand for the time.
  if (tc == TYPE_DATEA || tc == TYPE_DATEW) {
    if (ts == TYPE_DATETIME) s = s.substr(0, 8);
  } else if (tc == TYPE_TIMEA || tc == TYPE_TIMEW) {
    if (ts == TYPE_DATETIME) s = s.size() > 8 ? s.substr(8) : u"000000000";
  } else if (tc == TYPE_DATETIME && (ts == TYPE_TIMEA || ts == TYPE_TIMEW)) {
    return VALEUR_NON_CONVERTIBLE;  // a time alone has no date
  }
  // The writer parses the text for the target type, so a text that does not suit it is reported
  // through this result code.
  return VALEUR_nEcritTexte(s, pCible, tc);
}

void FinConversion(void* pValeur, int nType) { VALEUR_Libere(pValeur, nCode(nType)); }

void* pQueryProxy(uint32_t nService) {
  // The cast comes before the conversion to void* because the receiver will read the pointer as an
  // IVMDecimal*. An unknown service number gives null.
  return nService == VM_PROXY_DECIMAL ? static_cast<IVMDecimal*>(&VALEURS_rDecimal()) : nullptr;
}

STTableDevises* OBJ_pclGetTauxDeChange() { return VALEURS_rTauxDeChange().pGetTable(); }

// Erases the signature for storage in the table; a caller must cast back to the exact function
// type before calling.
template <typename F>
FARPROC pfn(F f) {
  return reinterpret_cast<FARPROC>(f);
}

STValeursHote stConstruitTable() {
  STValeursHote st{};
  // Entries are known only by their position, so adding, removing or swapping a line below shifts
  // what the host calls. The static_cast on an entry makes the compiler check its signature before
  // pfn erases it.
  FARPROC* p = st.apfnCalcul;
  const PFN_ComparaisonVM pfnTexteEgal = nRelationEx<EGAL, SOUPLE>;
  *p++ = pfn(static_cast<PFN_PeutComparerVM>(bCanCompareEx));
  *p++ = pfn(static_cast<PFN_TypeResultatVM>(wTypeEx<OP_ADDITION>));
  *p++ = pfn(static_cast<PFN_TypeResultatVM>(wTypeEx<OP_SOUSTRACTION>));
  *p++ = pfn(static_cast<PFN_TypeResultatVM>(wTypeEx<OP_MULTIPLICATION>));
  *p++ = pfn(static_cast<PFN_TypeResultatVM>(wTypeEx<OP_DIVISION>));
  *p++ = pfn(static_cast<PFN_TypeResultatVM>(wTypeEx<OP_MODULO>));
  *p++ = pfn(static_cast<PFN_ComparaisonVM>(nComparaisonEx<nSigne>));
  *p++ = pfn(static_cast<PFN_ComparaisonVM>(nComparaisonEx<nEstEgal>));
  *p++ = pfn(static_cast<PFN_ComparaisonVM>(nComparaisonEx<nEstSuperieur>));
  *p++ = pfn(static_cast<PFN_ComparaisonVM>(nComparaisonEx<nEstInferieur>));
  *p++ = pfn(static_cast<PFN_ComparaisonVM>(nPresqueEgalEx));
  *p++ = pfn(pfnTexteEgal);
  *p++ = pfn(static_cast<PFN_ComparaisonVM>(nRelationEx<COMMENCE, EXACT>));
  *p++ = pfn(static_cast<PFN_ComparaisonVM>(nRelationEx<COMMENCE, SOUPLE>));
  *p++ = pfn(static_cast<PFN_ComparaisonVM>(nRelationEx<COMMENCE, TRES_SOUPLE>));
  *p++ = pfn(static_cast<PFN_ComparaisonVM>(nRelationEx<CONTIENT, EXACT>));
  *p++ = pfn(static_cast<PFN_ComparaisonVM>(nRelationEx<CONTIENT, SOUPLE>));
  *p++ = pfn(static_cast<PFN_ComparaisonVM>(nRelationEx<CONTIENT, TRES_SOUPLE>));
  *p++ = pfn(static_cast<PFN_ComparaisonVM>(nRelationEx<TERMINE, EXACT>));
  *p++ = pfn(static_cast<PFN_ComparaisonVM>(nRelationEx<TERMINE, SOUPLE>));
  *p++ = pfn(static_cast<PFN_ComparaisonVM>(nRelationEx<TERMINE, TRES_SOUPLE>));
  *p++ = pfn(static_cast<PFN_OperationVM>(nLogiqueEx<true>));
  *p++ = pfn(static_cast<PFN_OperationVM>(nLogiqueEx<false>));
  *p++ = pfn(static_cast<PFN_UnaireVM>(nNONLogiqueEx));
  *p++ = pfn(static_cast<PFN_UnaireVM>(nNegationEx));
  *p++ = pfn(static_cast<PFN_OperationVM>(nOperationEx<OP_ADDITION>));
  *p++ = pfn(static_cast<PFN_OperationVM>(nOperationEx<OP_SOUSTRACTION>));
  *p++ = pfn(static_cast<PFN_OperationVM>(nOperationEx<OP_MULTIPLICATION>));
  *p++ = pfn(static_cast<PFN_OperationVM>(nOperationEx<OP_DIVISION>));
  *p++ = pfn(static_cast<PFN_OperationVM>(nOperationEx<OP_MODULO>));
  st.pfnConversion = nConversionDepassementExt;
  st.pfnFinConversion = FinConversion;
  st.pfnQueryProxy = pQueryProxy;
  st.pfnTauxDeChange = OBJ_pclGetTauxDeChange;
  return st;
}

}  // namespace

const STValeursHote& VALEURS_rTable() {
  // Built once, on the first call, and kept until the program ends, so the address given to the
  // host stays valid.
  static const STValeursHote gstTable = stConstruitTable();
  return gstTable;
}

bool VALEURS_bInstalle(void* hModuleHote, IVMMemoire* pclMemoire) {
  // The memory service is set even when the installation then fails, so a false result does not
  // mean that nothing changed.
  VALEURS_SetMemoire(pclMemoire);
  if (hModuleHote == nullptr) return false;
  // The host module exports its installer by name; a module without that symbol gives false and
  // receives no table.
  const auto pfnInstalle = reinterpret_cast<PFN_InstalleValeurs>(dlsym(hModuleHote, VM_pszInstalleValeurs));
  if (pfnInstalle == nullptr) return false;
  pfnInstalle(&VALEURS_rTable());
  return true;
}

}  // namespace klvm
