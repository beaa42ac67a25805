/*
 * Answers whether a line draws and how wide, and copies, resets or compares line styles through
 * the IStyleTrait getters. Colour tests use the resolved colour, so an answer can change with the
 * resolver's entry while this object stays the same.
 */
#include "outputs/styles/CStyleTrait.h"

#include <cmath>
#include <limits>

BOOL CStyleTrait::bEstSansTrait() const {
  return m_nStyle == 0 && !m_stCouleur.bCouleurDefinie() && m_clEpaisseur.nUnite == IPseudoElementCSS::UNITCSS_AUCUNE;
}

int CStyleTrait::nGetEpaisseurEffective() const {
  if (m_nStyle == 0 || m_nStyle == STYLE_SURCHARGE) return 0;
  // Both the no-colour value and the override marker have a non-zero high byte and so give no
  // width.
  if ((*m_stCouleur.pResout() & 0xFF000000) != 0) return 0;
  const double d = m_clEpaisseur.dValeur;
  // widths beyond what an int holds (or not a number) draw no line rather than overflow
  if (!(std::fabs(d) < static_cast<double>(std::numeric_limits<int>::max()))) return 0;
  // The fraction is dropped: 2.9 gives 2 and 0.5 gives 0.
  return static_cast<int>(d);
}

void CStyleTrait::vCopieDe(const IStyleTrait& clAutre) {
  if (&clAutre == this) return;
  m_clEpaisseur = *clAutre.pGetEpaisseur();
  m_nStyle = clAutre.nGetStyle();
  m_stCouleur.Copie(*clAutre.pGetCouleur());
}

void CStyleTrait::vReinitialise() {
  m_clEpaisseur = CValeurUniteCSS();
  m_nStyle = 0;
  m_stCouleur.Copie(STValeurStyle(STValeurStyle::COULEUR_AUCUNE));
}

BOOL CStyleTrait::bCompare(const IStyleTrait& clAutre) const {
  return m_clEpaisseur.bEgal(*clAutre.pGetEpaisseur()) && m_nStyle == clAutre.nGetStyle() &&
         !m_stCouleur.bDifferent(*clAutre.pGetCouleur());
}
