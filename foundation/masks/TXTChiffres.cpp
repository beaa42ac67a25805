/*
 * Rewrites number texts digit by digit, without converting them to a binary number.
 * TXT_NormaliseNombre trims the text, sets the exponent aside or applies it, rounds to significant
 * digits, adjusts the decimals, drops the sign of a zero, and last handles width and trailing
 * zeros. Both rounding steps leave the carry to TXT_IncrementeChiffres. TXT_ExtraitChiffres stands
 * apart and only gathers digits.
 */
#include "foundation/masks/TXTChiffres.h"

#include "foundation/strings/CTString.h"

namespace {

constexpr size_t nLONGUEUR_EXPOSANT = 49;  // digits and point an applied exponent may make

bool bChiffre(WCHAR c) { return c >= u'0' && c <= u'9'; }

size_t nPoint(const std::u16string& s) { return s.find_first_of(u".,"); }

// Moves the point by the exponent ("E-2", "e+3"); false (text unchanged) when the exponent is
// not a number or the digits would grow past the limit.
bool bAppliqueExposant(std::u16string& s, const std::u16string& sExposant) {
  size_t i = 1;
  const bool bMoins = i < sExposant.size() && sExposant[i] == u'-';
  if (i < sExposant.size() && (sExposant[i] == u'-' || sExposant[i] == u'+')) ++i;
  if (i >= sExposant.size()) return false;
  long nExposant = 0;
  for (; i < sExposant.size(); ++i) {
    if (!bChiffre(sExposant[i])) return false;
    nExposant = nExposant * 10 + (sExposant[i] - u'0');
    // Checked at each digit, so a long exponent stops here before nExposant can overflow.
    if (nExposant > long(nLONGUEUR_EXPOSANT)) return false;
  }
  if (bMoins) nExposant = -nExposant;

  const bool bNegatif = !s.empty() && s[0] == u'-';
  std::u16string sCorps = bNegatif ? s.substr(1) : s;
  const size_t p = nPoint(sCorps);
  const WCHAR cPoint = p == std::u16string::npos ? u'.' : sCorps[p];
  std::u16string sChiffres = p == std::u16string::npos ? sCorps : sCorps.substr(0, p) + sCorps.substr(p + 1);
  // Place of the point among the digits alone. "1.5" with "E+3" gives 4, so "15" is padded to
  // "1500"; with "E-2" it gives -1, so one zero goes in front and the result is "0.015".
  long nPosition = long(p == std::u16string::npos ? sCorps.size() : p) + nExposant;
  if (nPosition > long(sChiffres.size())) sChiffres.append(size_t(nPosition) - sChiffres.size(), u'0');
  if (nPosition < 0) {
    sChiffres.insert(0, size_t(-nPosition), u'0');
    nPosition = 0;
  }
  // The 2 leaves room for the point and an added leading zero. s has not been written yet, so
  // returning false keeps it intact.
  if (sChiffres.size() + 2 > nLONGUEUR_EXPOSANT) return false;
  std::u16string sEntier = sChiffres.substr(0, size_t(nPosition));
  const std::u16string sDecimales = sChiffres.substr(size_t(nPosition));
  if (sEntier.empty()) sEntier = u"0";
  s = (bNegatif ? u"-" : u"") + sEntier;
  if (!sDecimales.empty()) s += cPoint + sDecimales;
  return true;
}

// Leading zeros do not count as significant, and dropped digits become zeros so that the others
// keep their place value. "12367" to 3 digits becomes "12300", then the 6 carries into the third
// digit: "12400".
void ArronditSignificatifs(std::u16string& s, int nSignificatifs) {
  size_t i = 0;
  while (i < s.size() && !(bChiffre(s[i]) && s[i] != u'0')) ++i;
  int nCompte = 0;
  for (; i < s.size() && nCompte < nSignificatifs; ++i) {
    if (bChiffre(s[i])) ++nCompte;
  }
  while (i < s.size() && !bChiffre(s[i])) ++i;
  if (i >= s.size()) return;
  const bool bHausse = s[i] >= u'5';
  for (size_t k = i; k < s.size(); ++k) {
    if (bChiffre(s[k])) s[k] = u'0';
  }
  if (bHausse && i > 0) TXT_IncrementeChiffres(s, int(i) - 1, 0);
}

void AjusteDecimales(std::u16string& s, int nDecimales) {
  size_t p = nPoint(s);
  if (nDecimales < 0) {
    // Without a point, trailing zeros belong to the integer: "100" must stay "100".
    if (p == std::u16string::npos) return;
    while (s.size() > p + 1 && s.back() == u'0') s.pop_back();
    if (s.size() == p + 1) s.pop_back();
    return;
  }
  if (p == std::u16string::npos) {
    if (nDecimales > 0) s += u'.' + std::u16string(size_t(nDecimales), u'0');
    return;
  }
  const size_t nPresentes = s.size() - p - 1;
  if (nPresentes > size_t(nDecimales)) {
    // Read before the resize cuts it off. "2.995" to 2 decimals is cut to "2.99", and the 5 then
    // carries it to "3.00".
    const WCHAR cSuivant = s[p + 1 + size_t(nDecimales)];
    s.resize(p + 1 + size_t(nDecimales));
    if (cSuivant >= u'5' && bChiffre(cSuivant)) TXT_IncrementeChiffres(s, int(s.size()) - 1, 0);
  } else {
    s.append(size_t(nDecimales) - nPresentes, u'0');
  }
  // The carry may have lengthened the integer part, so the point is sought again: "9.5" to 0
  // decimals is cut to "9.", becomes "10.", then loses its bare point.
  p = nPoint(s);
  if (p != std::u16string::npos && p + 1 == s.size()) s.pop_back();
}

bool bZero(const std::u16string& s) {
  for (WCHAR c : s) {
    if (bChiffre(c) && c != u'0') return false;
  }
  return true;
}

// Trailing zeros of the decimals, then a bare point; the padding and the exponent stay.
void SupprimeZerosFin(std::u16string& s) {
  if (s == u"*E*") return;
  const size_t nDernier = s.find_last_not_of(u' ');
  size_t nFin = nDernier == std::u16string::npos ? 0 : nDernier + 1;
  const size_t nE = s.find_first_of(u"Ee");
  // The zeros examined are those before the exponent: "1.500E+7" becomes "1.5E+7", and "2.00"
  // loses its point too.
  if (nE < nFin) nFin = nE;
  const size_t p = nPoint(s);
  if (p == std::u16string::npos || p >= nFin) return;
  size_t k = nFin;
  while (k > p + 1 && s[k - 1] == u'0') --k;
  if (k == p + 1) k = p;
  s.erase(k, nFin - k);
}

}  // namespace

void TXT_IncrementeChiffres(std::u16string& s, int nDernier, int nDebut) {
  int nPlusAGauche = -1;
  for (int i = nDernier; i >= nDebut && i >= 0; --i) {
    if (size_t(i) >= s.size() || !bChiffre(s[size_t(i)])) continue;
    nPlusAGauche = i;
    if (s[size_t(i)] != u'9') {
      ++s[size_t(i)];
      return;
    }
    s[size_t(i)] = u'0';
  }
  // Reached only when each digit met was a 9. Inserting at the leftmost digit keeps a sign in
  // front: "-9.9" turns to "-0.0", then "-10.0".
  if (nPlusAGauche >= 0) s.insert(size_t(nPlusAGauche), 1, u'1');
}

void TXT_NormaliseNombre(const WCHAR* pszTexte, CTString& clSortie, int nLargeur, int nDecimales, int nSignificatifs,
                         int nAlignement, BOOL bExposant, BOOL bSupprimeZeros) {
  std::u16string s(pszTexte ? pszTexte : u"");
  const size_t nDebut = s.find_first_not_of(u' ');
  s = nDebut == std::u16string::npos ? std::u16string() : s.substr(nDebut, s.find_last_not_of(u' ') - nDebut + 1);
  if (s.size() > size_t(TXT_TAILLE_NOMBRE)) {
    // beyond what a number text can be: shown as it is, or as not fitting a width
    clSortie.Set(nLargeur > 0 ? u"*E*" : s.c_str());
    return;
  }
  std::u16string sExposant;
  const size_t nE = s.find_first_of(u"Ee");
  // Set aside so that rounding cannot touch the exponent's digits; unless it gets applied, it is
  // put back after the decimals are adjusted.
  if (nE != std::u16string::npos) {
    sExposant = s.substr(nE);
    s.resize(nE);
  }
  if (!s.empty() && s[0] == u'+') s.erase(0, 1);
  if (bExposant && !sExposant.empty() && bAppliqueExposant(s, sExposant)) sExposant.clear();
  if (nSignificatifs > 0) ArronditSignificatifs(s, nSignificatifs);
  AjusteDecimales(s, nDecimales);
  // Tested after rounding, which can create the zero: "-0.004" to 2 decimals is "-0.00" and shows
  // as "0.00".
  if (!s.empty() && s[0] == u'-' && bZero(s)) s.erase(0, 1);
  s += sExposant;
  if (nLargeur > 0) {
    if (s.size() > size_t(nLargeur)) s = u"*E*";
    else if (nAlignement == 1) s.append(size_t(nLargeur) - s.size(), u' ');
    else s.insert(0, size_t(nLargeur) - s.size(), u' ');
  }
  if (bSupprimeZeros) SupprimeZerosFin(s);
  clSortie.Set(s.c_str());
}

void TXT_ExtraitChiffres(const WCHAR* pszTexte, CTString& clSortie) {
  std::u16string s;
  for (const WCHAR* p = pszTexte; p && *p; ++p) {
    if (bChiffre(*p)) s += *p;
  }
  clSortie.Ajoute(s.c_str());
}
