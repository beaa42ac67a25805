/*
 * Splits the hierarchy text into level records and looks them up by depth, with a single record
 * answering for every depth in the recursive form.
 */
#include "report/sources/hierarchy/CTabNiveauHierarchie.h"

#include "foundation/strings/CTString.h"

namespace {

// A missing part gives an empty string, so the short line "CLIENT;CODE" is valid, with no label,
// link or parent.
CXYString<WCHAR> sPartie(const CTString& sLigne, int n) {
  CTString s;
  if (!sLigne.bExtraitMotCar(n, u';', s)) return CXYString<WCHAR>();
  return CXYString<WCHAR>(s.pszGetTexte());
}

}  // namespace

bool CTabNiveauHierarchie::bAnalyse(const WCHAR* pszTexte) {
  LibereTout();
  m_bRecursif = false;
  if (pszTexte == nullptr || pszTexte[0] == 0) return true;
  if (pszTexte[0] == u'@') {
    m_bRecursif = true;
    return bAjouteLigne(pszTexte + 1);
  }
  const CTString sTexte(pszTexte);
  CTString sLigne;
  // Stops at the first line without a file part; the levels read before it are kept and still make
  // the result true.
  for (int i = 0; sTexte.bExtraitMotCar(i, u'\t', sLigne) && bAjouteLigne(sLigne.pszGetTexte()); ++i) {
  }
  return !m_tab.empty();
}

bool CTabNiveauHierarchie::bAjouteLigne(const WCHAR* pszLigne) {
  const CTString sLigne(pszLigne != nullptr ? pszLigne : u"");
  CTString sFichier;
  if (!sLigne.bExtraitMotCar(0, u';', sFichier)) return false;
  STNiveauHierarchie st;
  st.sFichier = sFichier.pszGetTexte();
  st.sCle = sPartie(sLigne, 1);
  st.sLibelle = sPartie(sLigne, 2);
  st.sLien = sPartie(sLigne, 3);
  st.sParent = sPartie(sLigne, 4);
  nAjoute(st);
  return true;
}

int CTabNiveauHierarchie::nAjoute(const STNiveauHierarchie& st) {
  m_tab.push_back(st);
  return int(m_tab.size()) - 1;
}

const STNiveauHierarchie* CTabNiveauHierarchie::pstGetNiveau(int n) const {
  if (m_tab.empty() || n < 0) return nullptr;
  // A recursive hierarchy has one entry, so depth 5 gets entry 0.
  return !m_bRecursif && n < int(m_tab.size()) ? &m_tab[size_t(n)] : &m_tab[0];
}
