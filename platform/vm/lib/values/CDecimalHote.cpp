/*
 * Computes with decimal numbers held as a sign, a mantissa of up to 38 digits and a count of
 * decimals. The operations work on 256-bit integers and bring their result back through one
 * reduction that rounds half away from zero. They build the result aside and assign it on success,
 * so a failure leaves the number unchanged. A zero result carries no sign, which the comparison
 * depends on. Below the arithmetic, the host's decimal objects wrap such a number, and a single
 * service creates, counts and frees them.
 */
#include "platform/vm/lib/values/CDecimalHote.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace klvm {

namespace {

using U128 = CNombreDecimal::U128;

// An unsigned 256-bit integer, enough for a product or a scaled dividend of two mantissas.
struct U256 {
  // The least significant word comes first.
  uint64_t w[4] = {0, 0, 0, 0};

  static U256 De(U128 n) {
    U256 r;
    r.w[0] = static_cast<uint64_t>(n);
    r.w[1] = static_cast<uint64_t>(n >> 64);
    return r;
  }
  bool bTient128() const { return w[2] == 0 && w[3] == 0; }
  // Gives the low half, so it is the whole value only when bTient128 holds.
  U128 n128() const { return (static_cast<U128>(w[1]) << 64) | w[0]; }
  bool bZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
  int nCompare(const U256& b) const {
    for (int i = 3; i >= 0; --i) {
      if (w[i] != b.w[i]) return w[i] < b.w[i] ? -1 : 1;
    }
    return 0;
  }
  // false on overflow past 256 bits
  bool bMultiplie(uint64_t m) {
    // The carry fits: the largest product of two 64-bit words plus a 64-bit carry stays below
    // 2^128. On overflow the words already hold the cut result.
    U128 nRetenue = 0;
    for (uint64_t& x : w) {
      const U128 p = static_cast<U128>(x) * m + nRetenue;
      x = static_cast<uint64_t>(p);
      nRetenue = p >> 64;
    }
    return nRetenue == 0;
  }
  // A carry out of the top word is dropped without a sign, so the sum must fit in 256 bits.
  void Ajoute(const U256& b) {
    U128 nRetenue = 0;
    for (int i = 0; i < 4; ++i) {
      const U128 s = static_cast<U128>(w[i]) + b.w[i] + nRetenue;
      w[i] = static_cast<uint64_t>(s);
      nRetenue = s >> 64;
    }
  }
  void Soustrait(const U256& b) {  // requires *this >= b
    uint64_t nEmprunt = 0;
    for (int i = 0; i < 4; ++i) {
      // A negative difference wraps round in 128 bits and leaves its upper half non-zero, which
      // marks the borrow for the next word.
      const U128 s = static_cast<U128>(w[i]) - b.w[i] - nEmprunt;
      w[i] = static_cast<uint64_t>(s);
      nEmprunt = (s >> 64) != 0 ? 1 : 0;
    }
  }
  bool bBit(int i) const { return ((w[i / 64] >> (i % 64)) & 1) != 0; }
  void Decale1() {
    for (int i = 3; i > 0; --i) w[i] = (w[i] << 1) | (w[i - 1] >> 63);
    w[0] <<= 1;
  }
  // quotient and remainder by shift and subtract
  static void Divise(const U256& a, const U256& b, U256* pq, U256* pr) {
    // the usual case, mantissas and powers of ten that fit: one machine division
    if (a.bTient128() && b.bTient128() && !b.bZero()) {
      *pq = De(a.n128() / b.n128());
      *pr = De(a.n128() % b.n128());
      return;
    }
    // Binary long division: each turn brings down the next bit of a and subtracts b when it fits.
    // For 13 / 3 the bits 1, 1, 0, 1 give remainders 1, 0, 0, 1 and the quotient 0100, so 4
    // remainder 1. The outputs must not be the operands themselves, since the short path above
    // writes *pq before it reads a and b again.
    U256 q, r;
    for (int i = 255; i >= 0; --i) {
      r.Decale1();
      if (a.bBit(i)) r.w[0] |= 1;
      q.Decale1();
      if (r.nCompare(b) >= 0) {
        r.Soustrait(b);
        q.w[0] |= 1;
      }
    }
    *pq = q;
    *pr = r;
  }
};

// Multiplies by 64-bit halves: the low product goes in at word 0, the two cross products at word 1
// and the high product at word 2. The full product of two 128-bit numbers fits in 256 bits, so no
// carry is lost.
U256 Produit(U128 a, U128 b) {
  const uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
  const uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
  U256 r = U256::De(static_cast<U128>(a0) * b0);
  U256 t = U256::De(static_cast<U128>(a0) * b1);
  t.w[3] = t.w[2] = 0;
  U256 s;
  s.w[1] = t.w[0];
  s.w[2] = t.w[1];
  r.Ajoute(s);
  t = U256::De(static_cast<U128>(a1) * b0);
  s = U256{};
  s.w[1] = t.w[0];
  s.w[2] = t.w[1];
  r.Ajoute(s);
  t = U256::De(static_cast<U128>(a1) * b1);
  s = U256{};
  s.w[2] = t.w[0];
  s.w[3] = t.w[1];
  r.Ajoute(s);
  return r;
}

// Exact for n up to 77, since 10^77 is the largest power of ten below 2^256.
U256 Puissance10(int n) {
  U256 r = U256::De(1);
  for (int i = 0; i < n; ++i) r.bMultiplie(10);
  return r;
}

// 38 nines, which still fit below 2^127.
const U128 MANTISSE_MAX = [] {
  U128 n = 1;
  for (int i = 0; i < 38; ++i) n *= 10;
  return n - 1;
}();

}  // namespace

namespace {

// Brings a wide mantissa with a scale into 38 digits and 38 decimals, rounding half away from
// zero; false when the integer part alone is too big.
bool bReduit(U256 nMantisse, int nEchelle, U128* pnMantisse, uint8_t* pnEchelle) {
  const U256 nMax = U256::De(MANTISSE_MAX);
  // d is the number of decimals to drop; it starts at the excess over the allowed scale and grows
  // until the mantissa fits.
  int d = nEchelle > CNombreDecimal::ECHELLE_MAX ? nEchelle - CNombreDecimal::ECHELLE_MAX : 0;
  for (;; ++d) {
    if (d > nEchelle) return false;
    U256 q = nMantisse, r;
    if (d > 0) {
      // Each try divides the full mantissa again, so that rounding happens once: 1449 less two
      // digits gives 14, where going through 145 would give 15.
      const U256 p = Puissance10(d);
      U256::Divise(nMantisse, p, &q, &r);
      U256 r2 = r;
      r2.bMultiplie(2);
      if (r2.nCompare(p) >= 0) q.Ajoute(U256::De(1));
    }
    // The test follows the rounding because that may add a digit: 38 nines and a half become
    // 10^38, and one more decimal has to go.
    if (q.nCompare(nMax) <= 0) {
      *pnMantisse = q.n128();
      *pnEchelle = static_cast<uint8_t>(nEchelle - d);
      return true;
    }
  }
}

}  // namespace

// The value is n / 10^nEchelle: -1250 with 2 is -12.50. Nothing is checked here, so the caller
// must keep to 38 digits and a scale from 0 to 38.
CNombreDecimal CNombreDecimal::DepuisEntier(__int128 n, int nEchelle) {
  CNombreDecimal cl;
  cl.m_bNegatif = n < 0;
  // Negating as unsigned also covers the lowest __int128, whose magnitude the signed type cannot
  // hold.
  cl.m_nMantisse = n < 0 ? static_cast<U128>(0) - static_cast<U128>(n) : static_cast<U128>(n);
  cl.m_nEchelle = static_cast<uint8_t>(nEchelle);
  if (cl.m_nMantisse == 0) cl.m_bNegatif = false;
  return cl;
}

bool CNombreDecimal::bDepuisTexte(std::u16string_view sTexte) {
  size_t i = 0;
  const size_t n = sTexte.size();
  while (i < n && sTexte[i] == u' ') ++i;
  bool bMoins = false;
  if (i < n && (sTexte[i] == u'-' || sTexte[i] == u'+')) bMoins = sTexte[i++] == u'-';
  U256 nMantisse;
  // digits gather in a machine word, 18 at a time, before they reach the wide mantissa
  constexpr uint64_t BLOC_MAX = 1000000000000000000ULL;
  uint64_t nBloc = 0, nPuissance = 1;
  // Shifts the mantissa by as many digits as the block holds, then adds the block; an empty block
  // multiplies by 1 and adds 0.
  const auto Verse = [&] {
    nMantisse.bMultiplie(nPuissance);  // 70 digits stay far below 2^256
    nMantisse.Ajoute(U256::De(nBloc));
    nBloc = 0;
    nPuissance = 1;
  };
  int nEchelle = 0, nChiffres = 0;
  bool bPoint = false;
  for (; i < n; ++i) {
    const char16_t c = sTexte[i];
    if (c == u'.' && !bPoint) {
      bPoint = true;
      continue;
    }
    if (c < u'0' || c > u'9') break;
    // Leading and trailing zeros count towards the 70 digits too.
    if (nChiffres >= 70) return false;
    nBloc = nBloc * 10 + static_cast<uint64_t>(c - u'0');
    nPuissance *= 10;
    // At 18 digits the power reaches 10^18 and the block is emptied, so neither machine word can
    // overflow.
    if (nPuissance == BLOC_MAX) Verse();
    ++nChiffres;
    if (bPoint) ++nEchelle;
  }
  Verse();
  if (nChiffres == 0) return false;
  if (i < n && (sTexte[i] == u'e' || sTexte[i] == u'E')) {
    ++i;
    bool bExpMoins = false;
    if (i < n && (sTexte[i] == u'-' || sTexte[i] == u'+')) bExpMoins = sTexte[i++] == u'-';
    int nExposant = 0, nExpChiffres = 0;
    for (; i < n && sTexte[i] >= u'0' && sTexte[i] <= u'9'; ++i, ++nExpChiffres) {
      nExposant = nExposant * 10 + (sTexte[i] - u'0');
      // The bound stops the exponent before it could overflow an int.
      if (nExposant > 1000) return false;
    }
    if (nExpChiffres == 0) return false;
    if (bExpMoins) {
      nEchelle += nExposant;
    } else {
      // A positive exponent uses up the decimals first, then appends zeros: 1.25e3 goes from 125
      // with 2 decimals to 125 with none, then to 1250.
      for (; nExposant > 0 && nEchelle > 0; --nExposant) --nEchelle;
      for (; nExposant > 0; --nExposant) {
        if (!nMantisse.bMultiplie(10)) return false;
      }
    }
  }
  while (i < n && sTexte[i] == u' ') ++i;
  // Whatever the reading stopped at is refused here, such as a second point or a letter after the
  // number.
  if (i != n) return false;
  CNombreDecimal cl;
  if (!bReduit(nMantisse, nEchelle, &cl.m_nMantisse, &cl.m_nEchelle)) return false;
  cl.m_bNegatif = bMoins && cl.m_nMantisse != 0;
  *this = cl;
  return true;
}

namespace {

// The digits and decimals printf's "%.17g" writes for a in [1e-4, 1e16), where it writes no
// exponent: the 17 significant digits of a's scientific form, k = 16 - its exponent decimals,
// less the trailing decimal zeros. The digits come from std::to_chars, so the rounding is the
// text's own; what is saved is reading them back through the general decimal reader.
bool bDix7Chiffres(double a, U128* pnChiffres, int* pnDecimales) {
  // Written as a negation so that a NaN is refused as well.
  if (!(a >= 1e-4 && a < 1e16)) return false;
  char sz[32];  // "d.dddddddddddddddde-XX"
  const std::to_chars_result r = std::to_chars(sz, sz + sizeof(sz), a, std::chars_format::scientific, 16);
  // The digits are picked by position below, so the layout is verified first: one digit, the
  // point, 16 decimals, then the exponent.
  if (r.ec != std::errc() || r.ptr - sz < 19 || sz[1] != '.' || sz[18] != 'e') return false;
  uint64_t n = static_cast<uint64_t>(sz[0] - '0');
  for (int i = 2; i < 18; ++i) n = n * 10 + static_cast<uint64_t>(sz[i] - '0');
  int nExposant = 0;
  // from_chars accepts a minus sign but no plus sign, hence the skip.
  if (std::from_chars(sz + 19 + (sz[19] == '+'), r.ptr, nExposant).ec != std::errc()) return false;
  // For 2.5 the digits are 25000000000000000 and k is 16; dropping 15 zeros leaves 25 with 1
  // decimal. At the low end, 1e-4 gives k = 20, well within the scale allowed.
  int k = 16 - nExposant;
  if (k < 0) return false;
  while (k > 0 && n % 10 == 0) {
    n /= 10;
    --k;
  }
  *pnChiffres = n;
  *pnDecimales = k;
  return true;
}

}  // namespace

bool CNombreDecimal::bDepuisReel(double d) {
  if (!std::isfinite(d)) return false;
  U128 nChiffres = 0;
  int nDecimales = 0;
  // Zero and magnitudes outside the short path's range go through the text reader, which may still
  // refuse a value that is too big.
  if (!bDix7Chiffres(std::fabs(d), &nChiffres, &nDecimales)) return bDepuisReelParTexte(d);
  m_nMantisse = nChiffres;
  m_nEchelle = static_cast<uint8_t>(nDecimales);
  m_bNegatif = d < 0 && nChiffres != 0;
  return true;
}

bool CNombreDecimal::bDepuisReelParTexte(double d) {
  if (!std::isfinite(d)) return false;
  // the digits printf's "%.17g" gives, without its locale and stream machinery
  char sz[64];
  const std::to_chars_result r = std::to_chars(sz, sz + sizeof(sz), d, std::chars_format::general, 17);
  if (r.ec != std::errc()) return false;
  char16_t szTexte[sizeof(sz)];
  const std::ptrdiff_t n = r.ptr - sz;
  for (std::ptrdiff_t i = 0; i < n; ++i) szTexte[i] = static_cast<char16_t>(sz[i]);
  return bDepuisTexte(std::u16string_view(szTexte, static_cast<size_t>(n)));
}

std::u16string CNombreDecimal::sVersTexte() const {
  std::u16string sChiffres;
  U128 n = m_nMantisse;
  // The loop runs at least once, so that zero gives the digit 0.
  do {
    sChiffres.insert(sChiffres.begin(), static_cast<char16_t>(u'0' + static_cast<int>(n % 10)));
    n /= 10;
  } while (n != 0);
  while (sChiffres.size() <= m_nEchelle) sChiffres.insert(sChiffres.begin(), u'0');
  // The padding above leaves at least one digit before the point: 50 with 4 decimals becomes
  // 00050, splits into 0 and 0050, and is written 0.005.
  std::u16string sEntier = sChiffres.substr(0, sChiffres.size() - m_nEchelle);
  std::u16string sDecimales = sChiffres.substr(sChiffres.size() - m_nEchelle);
  while (!sDecimales.empty() && sDecimales.back() == u'0') sDecimales.pop_back();
  std::u16string s = m_bNegatif ? u"-" : u"";
  s += sEntier;
  if (!sDecimales.empty()) s += u"." + sDecimales;
  return s;
}

double CNombreDecimal::dVersReel() const {
  // Going through the text lets from_chars pick the nearest double in one rounding, where dividing
  // by a power of ten in floating point could round twice.
  const std::u16string s = sVersTexte();
  std::string sAscii(s.begin(), s.end());
  double d = 0.0;
  std::from_chars(sAscii.data(), sAscii.data() + sAscii.size(), d);
  return d;
}

bool CNombreDecimal::bVersEchelle(int nEchelle, __int128* pn) const {
  // in 128 bits when a power of ten there holds the step (the common case: a few decimals more
  // or less), with the wide path's rounding (half away from zero) and bound
  const int nEcart = nEchelle - m_nEchelle;
  if (nEcart >= -38 && nEcart <= 38) {
    U128 p = 1;
    for (int i = 0; i < (nEcart < 0 ? -nEcart : nEcart); ++i) p *= 10;
    U128 v = 0;
    bool bFait = false;
    // The bound is divided by p before the product is made, so the product cannot overflow: a
    // result stays below 2^126.
    if (nEcart >= 0 && m_nMantisse <= ((static_cast<U128>(1) << 126) - 1) / p) {
      v = m_nMantisse * p;
      bFait = true;
    } else if (nEcart < 0) {
      v = m_nMantisse / p;
      // Taking 12.345 to 2 decimals gives 1234 remainder 5; twice 5 reaches 10, so the result is
      // 1235.
      if ((m_nMantisse % p) * 2 >= p) ++v;
      bFait = (v >> 126) == 0;
    }
    if (bFait) {
      *pn = m_bNegatif ? -static_cast<__int128>(v) : static_cast<__int128>(v);
      return true;
    }
  }
  // What comes here is a step of more than 38 decimals or a result the short path could not hold.
  U256 n = U256::De(m_nMantisse);
  if (nEchelle >= m_nEchelle) {
    for (int i = m_nEchelle; i < nEchelle; ++i) {
      if (!n.bMultiplie(10)) return false;
    }
  } else {
    const U256 p = Puissance10(m_nEchelle - nEchelle);
    U256 q, r;
    U256::Divise(n, p, &q, &r);
    r.bMultiplie(2);
    if (r.nCompare(p) >= 0) q.Ajoute(U256::De(1));
    n = q;
  }
  if (!n.bTient128() || (n.n128() >> 126) != 0) return false;
  const __int128 v = static_cast<__int128>(n.n128());
  *pn = m_bNegatif ? -v : v;
  return true;
}

// Cuts the decimals without rounding: -12.99 gives -12, where bVersEchelle with 0 decimals gives
// -13.
bool CNombreDecimal::bVersEntier(__int128* pn) const {
  U128 n = m_nMantisse;
  for (int i = 0; i < m_nEchelle; ++i) n /= 10;
  if ((n >> 126) != 0) return false;
  *pn = m_bNegatif ? -static_cast<__int128>(n) : static_cast<__int128>(n);
  return true;
}

namespace {

// Both mantissas at the larger scale, as wide integers.
void Aligne(const U128 a, int sa, const U128 b, int sb, U256* pa, U256* pb, int* ps) {
  *pa = U256::De(a);
  *pb = U256::De(b);
  // 1.5 and 0.25 become 150 and 25 with 2 decimals. At most 38 factors of ten are added to a
  // 38-digit mantissa, which stays far inside 256 bits.
  const int s = sa > sb ? sa : sb;
  for (int i = sa; i < s; ++i) pa->bMultiplie(10);
  for (int i = sb; i < s; ++i) pb->bMultiplie(10);
  *ps = s;
}

}  // namespace

bool CNombreDecimal::bAjoute(const CNombreDecimal& clAutre) {
  U256 a, b;
  int s = 0;
  Aligne(m_nMantisse, m_nEchelle, clAutre.m_nMantisse, clAutre.m_nEchelle, &a, &b, &s);
  // With unlike signs the smaller magnitude is taken from the larger, whose sign is kept: 1.5 +
  // -2.25 gives 225 - 150 = 75 with 2 decimals, so -0.75.
  bool bMoins = m_bNegatif;
  if (m_bNegatif == clAutre.m_bNegatif) {
    a.Ajoute(b);
  } else if (a.nCompare(b) >= 0) {
    a.Soustrait(b);
  } else {
    b.Soustrait(a);
    a = b;
    bMoins = clAutre.m_bNegatif;
  }
  CNombreDecimal cl;
  if (!bReduit(a, s, &cl.m_nMantisse, &cl.m_nEchelle)) return false;
  cl.m_bNegatif = bMoins && cl.m_nMantisse != 0;
  *this = cl;
  return true;
}

bool CNombreDecimal::bSoustrait(const CNombreDecimal& clAutre) {
  CNombreDecimal clOppose = clAutre;
  // A zero operand keeps a plus sign when it is turned round, so no negative zero enters the sum.
  clOppose.m_bNegatif = !clAutre.m_bNegatif && clAutre.m_nMantisse != 0;
  return bAjoute(clOppose);
}

bool CNombreDecimal::bMultiplie(const CNombreDecimal& clAutre) {
  const bool bMoins = m_bNegatif != clAutre.m_bNegatif;
  CNombreDecimal cl;
  // The scales add up: 1.25 x 0.4 is 125 x 4 = 500 with 3 decimals. With up to 76 decimals in the
  // product, the reduction does the rounding.
  if (!bReduit(Produit(m_nMantisse, clAutre.m_nMantisse), m_nEchelle + clAutre.m_nEchelle, &cl.m_nMantisse,
               &cl.m_nEchelle)) {
    return false;
  }
  cl.m_bNegatif = bMoins && cl.m_nMantisse != 0;
  *this = cl;
  return true;
}

bool CNombreDecimal::bDivise(const CNombreDecimal& clAutre) {
  if (clAutre.m_nMantisse == 0) return false;
  const bool bMoins = m_bNegatif != clAutre.m_bNegatif;
  // 38 more decimals of quotient than the operands give, rounded once below
  U256 a = U256::De(m_nMantisse);
  for (int i = 0; i < 38; ++i) a.bMultiplie(10);
  U256 q, r;
  U256::Divise(a, U256::De(clAutre.m_nMantisse), &q, &r);
  r.bMultiplie(2);
  if (r.nCompare(U256::De(clAutre.m_nMantisse)) >= 0) q.Ajoute(U256::De(1));
  // Cannot be negative, since the divisor has at most 38 decimals.
  int nEchelle = m_nEchelle + 38 - clAutre.m_nEchelle;
  CNombreDecimal cl;
  if (!bReduit(q, nEchelle, &cl.m_nMantisse, &cl.m_nEchelle)) return false;
  // The added decimals are taken off again when they are zeros: 1 / 8 gives 125 followed by 35
  // zeros with 38 decimals, then 125 with 3.
  while (cl.m_nEchelle > 0 && cl.m_nMantisse % 10 == 0) {
    cl.m_nMantisse /= 10;
    --cl.m_nEchelle;
  }
  cl.m_bNegatif = bMoins && cl.m_nMantisse != 0;
  *this = cl;
  return true;
}

bool CNombreDecimal::bModulo(const CNombreDecimal& clAutre) {
  if (clAutre.m_nMantisse == 0) return false;
  U256 a, b, q, r;
  int s = 0;
  Aligne(m_nMantisse, m_nEchelle, clAutre.m_nMantisse, clAutre.m_nEchelle, &a, &b, &s);
  // On a common scale the integer remainder is the decimal one: 5.5 modulo 2 is 55 modulo 20 = 15
  // with 1 decimal, so 1.5, and -5.5 gives -1.5.
  U256::Divise(a, b, &q, &r);
  CNombreDecimal cl;
  if (!bReduit(r, s, &cl.m_nMantisse, &cl.m_nEchelle)) return false;
  cl.m_bNegatif = m_bNegatif && cl.m_nMantisse != 0;  // the sign of the dividend
  *this = cl;
  return true;
}

int CNombreDecimal::nCompare(const CNombreDecimal& clAutre) const {
  // Unlike signs settle the order at once, which holds because zero is kept without a sign.
  if (m_bNegatif != clAutre.m_bNegatif) return m_bNegatif ? -1 : 1;
  U256 a, b;
  int s = 0;
  Aligne(m_nMantisse, m_nEchelle, clAutre.m_nMantisse, clAutre.m_nEchelle, &a, &b, &s);
  const int n = a.nCompare(b);
  // Between two negative numbers the larger magnitude is the smaller number. Numbers differing in
  // scale alone compare equal, such as 1.5 and 1.50.
  return m_bNegatif ? -n : n;
}

// Writes 18 bytes: the scale, the sign in the top bit, then the mantissa with its lowest byte
// first. -12.5 gives 01 80 7D and fifteen zeros.
void CNombreDecimal::VersDonnees(uint8_t* pDonnees) const {
  pDonnees[0] = m_nEchelle;
  pDonnees[1] = m_bNegatif ? 0x80 : 0;
  for (int i = 0; i < 16; ++i) pDonnees[2 + i] = static_cast<uint8_t>(m_nMantisse >> (8 * i));
}

bool CNombreDecimal::bDepuisDonnees(const uint8_t* pDonnees) {
  U128 n = 0;
  for (int i = 15; i >= 0; --i) n = (n << 8) | pDonnees[2 + i];
  // Checks everything before the first field is written, so refused bytes leave the number as it
  // was. Any sign bit other than the top one is refused.
  if (pDonnees[0] > ECHELLE_MAX || n > MANTISSE_MAX || (pDonnees[1] & 0x7F) != 0) return false;
  m_nEchelle = pDonnees[0];
  m_nMantisse = n;
  m_bNegatif = (pDonnees[1] & 0x80) != 0 && n != 0;
  return true;
}

// --- objects and service -----------------------------------------------------------------------------

int CObjetDecimalHote::nGetDonnees(void* pSortie) {
  if (pSortie == nullptr) return 102;
  m_clNombre.VersDonnees(static_cast<uint8_t*>(pSortie));
  return 0;
}

int CObjetDecimalHote::nSetDonnees(const void* pDonnees, uint32_t nOctets) {
  // A longer buffer is accepted, and the bytes after the number are ignored.
  if (pDonnees == nullptr || nOctets < DECIMAL_TAILLE_DONNEES) return 102;
  return m_clNombre.bDepuisDonnees(static_cast<const uint8_t*>(pDonnees)) ? 0 : 102;
}

int CObjetDecimalHote::Copie(const IObjetDecimal* pclAutre) {
  if (pclAutre == nullptr) return 102;
  // The other object must come from this host, as rNombre casts it without a check.
  m_clNombre = CVMDecimalHote::rNombre(pclAutre);
  return 0;
}

// The caller gives the object back through Libere, which keeps the count of living objects right.
IObjetDecimal* CVMDecimalHote::pCree(int) {
  m_nVivants.fetch_add(1);
  return new CObjetDecimalHote;
}

void CVMDecimalHote::Libere(IObjetDecimal* pclDecimal) {
  if (pclDecimal == nullptr) return;
  m_nVivants.fetch_sub(1);
  delete static_cast<CObjetDecimalHote*>(pclDecimal);
}

CNombreDecimal& CVMDecimalHote::rNombre(const IObjetDecimal* pclDecimal) {
  // const is dropped so that one accessor serves reading and writing; a caller holding a const
  // object must not change the number.
  return const_cast<CObjetDecimalHote*>(static_cast<const CObjetDecimalHote*>(pclDecimal))->m_clNombre;
}

CVMDecimalHote& VALEURS_rDecimal() {
  // Built on the first call, in a way the language makes safe between threads, and shared by all
  // callers, so the count covers every object created through it.
  static CVMDecimalHote gclDecimal;
  return gclDecimal;
}

}  // namespace klvm
