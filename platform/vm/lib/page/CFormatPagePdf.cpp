#include "platform/vm/lib/page/CFormatPagePdf.h"

#include <algorithm>

namespace klvm {

namespace {

struct STPapier {
  int nCode;
  double dLargeur, dHauteur;
};

constexpr STPapier s_aPapiers[] = {
    {1, 215.9, 279.4},      // Letter
    {2, 215.9, 279.4},      // Letter small
    {3, 279.4, 431.8},      // Tabloid
    {4, 431.8, 279.4},      // Ledger
    {5, 215.9, 355.6},      // Legal
    {6, 139.7, 215.9},      // Statement
    {7, 184.15, 266.7},     // Executive
    {8, 297.0, 420.0},      // A3
    {9, 210.0, 297.0},      // A4
    {10, 210.0, 297.0},     // A4 small
    {11, 148.0, 210.0},     // A5
    {12, 257.0, 364.0},     // B4
    {13, 182.0, 257.0},     // B5
    {14, 215.9, 330.2},     // Folio
    {15, 215.0, 275.0},     // Quarto
    {16, 254.0, 355.6},     // 10 x 14 in
    {17, 279.4, 431.8},     // 11 x 17 in
    {19, 98.425, 225.425},  // envelope #9
    {20, 104.775, 241.3},   // envelope #10
    {21, 114.3, 263.525},   // envelope #11
    {22, 114.3, 279.4},     // envelope #12
    {23, 127.0, 292.1},     // envelope #14
    {27, 110.0, 220.0},     // envelope DL
    {28, 162.0, 229.0},     // envelope C5
    {29, 324.0, 458.0},     // envelope C3
    {30, 229.0, 324.0},     // envelope C4
    {31, 114.0, 162.0},     // envelope C6
    {32, 114.0, 229.0},     // envelope C65
    {33, 250.0, 353.0},     // envelope B4
    {34, 176.0, 250.0},     // envelope B5
    {35, 176.0, 125.0},     // envelope B6
    {36, 110.0, 230.0},     // envelope Italy
    {37, 98.425, 190.5},    // envelope Monarch
    {38, 92.075, 165.1},    // envelope 6 3/4
    {39, 377.825, 279.4},   // US standard fanfold
    {40, 215.9, 304.8},     // German standard fanfold
    {41, 215.9, 330.2},     // German legal fanfold
    {70, 105.0, 148.0},     // A6
};

}  // namespace

bool CFormatPagePdf::bTaillePapier(int nCode, double& dLargeurMm, double& dHauteurMm) {
  for (const STPapier& st : s_aPapiers) {
    if (st.nCode != nCode) continue;
    dLargeurMm = st.dLargeur;
    dHauteurMm = st.dHauteur;
    return true;
  }
  return false;
}

bool CFormatPagePdf::bApplique(const STFormatPageHote& st) {
  if (st.nTaille != STFormatPageHote::TAILLE || st.nVersion < STFormatPageHote::VERSION) return false;
  if (st.bOrientationDonnee) m_bPaysage = st.bPaysage != 0;
  if (st.bFormatPapierDonne) bTaillePapier(st.nFormatPapier, m_dLargeurPapier, m_dHauteurPapier);
  // a size of nothing would make no page: such a length is left as it was
  if (st.bHauteurDonnee && st.nHauteur > 0) m_dHauteurPapier = st.nHauteur * MM_PAR_UNITE_PDF;
  if (st.bLargeurDonnee && st.nLargeur > 0) m_dLargeurPapier = st.nLargeur * MM_PAR_UNITE_PDF;
  const int32_t anDonnee[4] = {st.bMargeHautDonnee, st.bMargeBasDonnee, st.bMargeGaucheDonnee, st.bMargeDroiteDonnee};
  const int32_t anValeur[4] = {st.nMargeHaut, st.nMargeBas, st.nMargeGauche, st.nMargeDroite};
  for (int i = 0; i < 4; ++i)
    if (anDonnee[i]) m_dMarges[i] = std::max(0, anValeur[i]) * MM_PAR_UNITE_PDF;
  return true;
}

// The paper is described upright; a landscape page turns it so that its long side is across.
double CFormatPagePdf::dLargeurMm() const {
  return m_bPaysage ? std::max(m_dLargeurPapier, m_dHauteurPapier) : m_dLargeurPapier;
}

double CFormatPagePdf::dHauteurMm() const {
  return m_bPaysage ? std::min(m_dLargeurPapier, m_dHauteurPapier) : m_dHauteurPapier;
}

}  // namespace klvm
