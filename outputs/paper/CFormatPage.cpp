#include "outputs/paper/CFormatPage.h"

namespace {

// The page-format fields in the order they are merged.
struct STChampFormat {
  DWORD dwBit;
  INT STParamPrinter::*pChamp;
};
const STChampFormat s_tabChamps[] = {
    {PRN_MASQUE_FORMAT5, &STParamPrinter::m_nFormat5},
    {PRN_MASQUE_PAPIER, &STParamPrinter::m_nFormatPapier},
    {PRN_MASQUE_LONGUEUR, &STParamPrinter::m_nLongueurPage},
    {PRN_MASQUE_LARGEUR, &STParamPrinter::m_nLargeurPage},
    {PRN_MASQUE_ORIENTATION, &STParamPrinter::m_nOrientation},
};

}  // namespace

void CFormatPage::vRelease() {
  if (--m_nReference == 0) delete this;
}

void CFormatPage::Copie(const CFormatPage& clAutre) {
  m_nMasque = clAutre.m_nMasque;
  for (const STChampFormat& st : s_tabChamps) this->*st.pChamp = clAutre.*st.pChamp;
}

void CFormatPage::vFusionne(const CFormatPage& clAutre) {
  bSetChamps(clAutre, clAutre.m_nMasque);
}

void CFormatPage::vEfface() {
  m_nMasque = 0;
  for (const STChampFormat& st : s_tabChamps) this->*st.pChamp = 0;
}

BOOL CFormatPage::bSetChamps(const STParamPrinter& stParam, DWORD dwMasque) {
  BOOL bPris = 0;
  for (const STChampFormat& st : s_tabChamps) {
    if (!(dwMasque & st.dwBit)) continue;
    this->*st.pChamp = stParam.*st.pChamp;
    m_nMasque |= st.dwBit;
    bPris = 1;
  }
  return bPris;
}

int CFormatPage::nGetChamp(DWORD dwBit) const {
  for (const STChampFormat& st : s_tabChamps)
    if (st.dwBit == dwBit) return (m_nMasque & dwBit) ? this->*st.pChamp : -1;
  return -1;
}

