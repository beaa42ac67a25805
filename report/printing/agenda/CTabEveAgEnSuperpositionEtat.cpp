/*
 * Assigns overlapping appointments to columns kept open in a vector. A caller asks nChercheColonne
 * for an index, hands it to AjouteEvenement, and later calls FermeColonnes, the one place where
 * appointments receive their rank and span. Reinitialise drops open columns without writing
 * anything to them.
 */
#include "report/printing/agenda/CTabEveAgEnSuperpositionEtat.h"

#include "foundation/agenda/CEvenementAgenda.h"

namespace {

CDateHeure clDebut(CEvenementAgenda* pcl) {
  CDateHeure d, f;
  pcl->GetBornes(&d, &f, nullptr);
  return d;
}

}  // namespace

int CTabEveAgEnSuperpositionEtat::nPremiereColonneLibre(CEvenementAgenda* pclEvenement) const {
  const int n = nGetNbColonnes();
  if (n == 0) return 0;
  const CDateHeure s = clDebut(pclEvenement);
  if (m_tabColonnes.back().m_dhFin.nCompare(s) > 0) return n;
  // With column ends 10:00, 9:00 and 8:30 and a start at 9:15, the walk stops at 1, as column 0 is
  // still busy.
  int k = n - 1;
  while (k > 0 && m_tabColonnes[static_cast<size_t>(k - 1)].m_dhFin.nCompare(s) <= 0) --k;
  return k;
}

int CTabEveAgEnSuperpositionEtat::nChercheColonne(CEvenementAgenda* pclEvenement) const {
  if (m_tabColonnes.empty()) return 0;
  const CDateHeure s = clDebut(pclEvenement);
  const int k = nPremiereColonneLibre(pclEvenement);
  // Finds a gap before a busy column: with ends 9:00 and 11:00 and a start at 9:30, k is 2 but
  // column 0 is returned.
  for (int i = k - 1; i >= 0; --i)
    if (m_tabColonnes[static_cast<size_t>(i)].m_dhFin.nCompare(s) <= 0) return i;
  return k;
}

void CTabEveAgEnSuperpositionEtat::AjouteEvenement(CEvenementAgenda* pclEvenement, int nColonne, const CDuree& clPas) {
  CDateHeure d, f;
  pclEvenement->GetBornesAffichage(&d, &f, clPas, nullptr);
  if (nColonne < 0) nColonne = 0;
  if (nColonne >= nGetNbColonnes()) {
    m_tabColonnes.push_back(CColonneEveEtat{d, f, {}});
    nColonne = nGetNbColonnes() - 1;
    if (nGetNbColonnes() > m_nMaxColonnes) m_nMaxColonnes = nGetNbColonnes();
  }
  CColonneEveEtat& cl = m_tabColonnes[static_cast<size_t>(nColonne)];
  cl.m_tabEvenements.push_back(pclEvenement);
  if (d.nCompare(cl.m_dhDebut) < 0) cl.m_dhDebut = d;
  if (f.nCompare(cl.m_dhFin) > 0) cl.m_dhFin = f;
}

void CTabEveAgEnSuperpositionEtat::FermeColonnes(int nPremiere) {
  // Read once, before the pops: with 2 columns left of a maximum of 3, column 1 spans 2 and column
  // 0 spans 1.
  const int n = nGetNbColonnes();
  if (nPremiere < 0) nPremiere = 0;
  for (int c = n - 1; c >= nPremiere; --c) {
    // the last column of a group that had more columns before spans the ones no longer open
    const int nEtendue = c == n - 1 && n < m_nMaxColonnes ? m_nMaxColonnes - n + 1 : 1;
    for (CEvenementAgenda* pcl : m_tabColonnes[static_cast<size_t>(c)].m_tabEvenements)
      pcl->SetSuperposition(c, m_nMaxColonnes - 1, nEtendue);
    m_tabColonnes.pop_back();
  }
  if (nPremiere == 0) m_nMaxColonnes = 0;
}

void CTabEveAgEnSuperpositionEtat::Reinitialise() {
  m_tabColonnes.clear();
  m_nMaxColonnes = 0;
}
