/*
 * Keeps one path in one of two places, with an empty m_sLong meaning that the inline buffer holds
 * it. Every store fills one place and empties the other, so the readers need no flag. Set resolves
 * the path first; the constructor stores it as given.
 */
#include "foundation/files/CNomFichier.h"

#include <string>

#include "foundation/files/FICHIER.h"

namespace {

constexpr std::u16string_view svPrefixeLong = u"\\\\?\\";

}  // namespace

CNomFichier::CNomFichier(const WCHAR* pszChemin) {
  if (pszChemin != nullptr) __Stocke(pszChemin, std::char_traits<WCHAR>::length(pszChemin));
}

void CNomFichier::__Stocke(const WCHAR* pszChemin, size_t nLongueur) {
  if (nLongueur <= size_t(nCAPACITE_INTERNE)) {
    std::char_traits<WCHAR>::move(m_szChemin, pszChemin, nLongueur);
    m_szChemin[nLongueur] = 0;
    m_sLong.Vide();
  } else {
    m_sLong.nSet(pszChemin, uint32_t(nLongueur));
    m_szChemin[0] = 0;
  }
}

const WCHAR* CNomFichier::pszGetChemin() const {
  return m_sLong.bEstVide() ? m_szChemin : m_sLong.pGetBuffer();
}

int CNomFichier::nLongueur() const {
  return m_sLong.bEstVide() ? int(std::char_traits<WCHAR>::length(m_szChemin)) : int(m_sLong.nLongueur());
}

BOOL CNomFichier::Set(const WCHAR* pszChemin) {
  // the source may be this holder's own text: work from a copy
  std::u16string sSource(pszChemin ? pszChemin : u"");
  WCHAR szCourt[nCAPACITE_INTERNE + 1];
  int n = FICHIER_nCheminComplet(sSource.c_str(), nCAPACITE_INTERNE, szCourt);
  std::u16string sComplet;
  // A value this large is the size needed, NUL included. A folder of 200 characters and a name of
  // 100 give 302, and the second call has room for 303.
  if (n >= nCAPACITE_INTERNE) {
    sComplet.assign(size_t(n) + 1, u'\0');
    int nLong = FICHIER_nCheminComplet(sSource.c_str(), n + 1, sComplet.data());
    // A second result that still does not fit counts as no path.
    sComplet.resize(nLong > n ? 0 : size_t(nLong));
  } else if (n > 0) {
    sComplet.assign(szCourt, size_t(n));
  }
  if (sComplet.size() > size_t(nCAPACITE_INTERNE) && sComplet.compare(0, svPrefixeLong.size(), svPrefixeLong) != 0) {
    sComplet.insert(0, svPrefixeLong);
  }
  if (sComplet.size() >= size_t(nCAPACITE_INTERNE)) {
    // long paths live in the host string, 260 characters included
    m_sLong.nSet(sComplet.data(), uint32_t(sComplet.size()));
    m_szChemin[0] = 0;
  } else {
    __Stocke(sComplet.data(), sComplet.size());
  }
  return sComplet.empty() ? FALSE : TRUE;
}

const WCHAR* CNomFichier::pszNormalise() {
  std::u16string s(pszGetChemin());
  size_t nDebut = s.find_last_of(u"\\/");
  // Only the last extension is cut afterwards: "C:\a\b.tar.gz" becomes "b.tar".
  s.erase(0, nDebut == std::u16string::npos ? 0 : nDebut + 1);
  size_t nPoint = s.find_last_of(u'.');
  if (nPoint != std::u16string::npos) s.erase(nPoint);
  __Stocke(s.data(), s.size());
  return pszGetChemin();
}
