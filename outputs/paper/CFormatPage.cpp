/*
 * Handles a page format as five record fields plus m_nMasque, which tells which of them hold a
 * value. Copying, merging, clearing and lookup walk s_tabChamps instead of naming the fields, so a
 * further page-format field needs a row there as well as its bit in PRN_MASQUE_FORMAT_PAGE.
 * Storage adds a second block, for the mask, after the record's own.
 */
#include "outputs/paper/CFormatPage.h"

#include "foundation/buffers/CLecteurBloc.h"
#include "foundation/buffers/CZVBuffer.h"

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

// The count starts at 1, so a format that is a member or a local variable must never have that
// first reference released.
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

// Bits without a row in the table are dropped: on a cleared format, PRN_MASQUE_TOUT leaves
// m_nMasque at 0x16C. Fields not named by dwMasque keep their value and their bit.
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

// dwBit must be a single bit; a combination such as 0xC equals no row and gives -1.
int CFormatPage::nGetChamp(DWORD dwBit) const {
  for (const STChampFormat& st : s_tabChamps)
    if (st.dwBit == dwBit) return (m_nMasque & dwBit) ? this->*st.pChamp : -1;
  return -1;
}

void CFormatPage::Ecrit(CZVBuffer& clBuffer) const {
  CParamPrinter::Ecrit(clBuffer);
  const uint32_t nDebut = clBuffer.nDebutEcritureBloc();
  clBuffer.EcritU32(0);
  clBuffer.EcritU32(m_nMasque);
  clBuffer.nFinEcritureBloc(nDebut);
}

BOOL CFormatPage::Lit(CZVBuffer& clBuffer) {
  const BOOL bParam = CParamPrinter::Lit(clBuffer);
  CLecteurBloc clBloc(clBuffer);
  // Seeded with the current mask, so a read that stores nothing leaves it unchanged.
  INT nIgnore = 0, nMasque = static_cast<INT>(m_nMasque);
  clBloc.bLitI32(nIgnore);
  clBloc.bLitI32(nMasque);
  m_nMasque = static_cast<DWORD>(nMasque);
  return clBloc.bValide() && bParam;
}
