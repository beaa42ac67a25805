/*
 * Holds the fonts and colours of a chart and reads or writes them as a versioned record. A setter
 * stores the value first and then has the owner field apply it to the chart. Getters given an
 * index out of range leave the output alone, or return 0 for a font colour.
 */
#include "report/model/charts/CStyleChampGrapheEtat.h"

#include <cstring>

#include "foundation/buffers/CZVBuffer.h"
#include "report/model/charts/CChampGrapheBaseCommun.h"
#include "report/model/definition/CLecteurDefinition.h"

CStyleChampGrapheEtat::CStyleChampGrapheEtat(NSPRN::CChampGrapheBaseCommun* pclChamp) : m_pclChamp(pclChamp) {
  std::memset(m_astPolices, 0, sizeof(m_astPolices));
  for (uint32_t& n : m_anCouleurs) n = COULEUR_NON_DEFINIE;
}

// With no owner the copy's setters do nothing, so a drawer printing with it keeps the style as it
// was when copied.
CStyleChampGrapheEtat::CStyleChampGrapheEtat(const CStyleChampGrapheEtat& cl) : m_pclChamp(nullptr) {
  std::memcpy(m_astPolices, cl.m_astPolices, sizeof(m_astPolices));
  std::memcpy(m_anCouleurs, cl.m_anCouleurs, sizeof(m_anCouleurs));
}

namespace {
bool bIndice(int n, int nMax) { return n >= 0 && n < nMax; }
}  // namespace

void CStyleChampGrapheEtat::GetPolice(int n, STPolice* pst) {
  if (pst != nullptr && bIndice(n, NB_POLICES)) *pst = m_astPolices[n];
}

void CStyleChampGrapheEtat::SetPolice(int n, const STPolice* pst) {
  if (m_pclChamp == nullptr || pst == nullptr || !bIndice(n, NB_POLICES)) return;
  m_astPolices[n] = *pst;
  m_pclChamp->AppliqueStyleSerie(n, FALSE, TRUE);
}

uint32_t CStyleChampGrapheEtat::nGetCouleurPolice(int n) { return bIndice(n, NB_POLICES) ? m_astPolices[n].m_nCouleur : 0; }

void CStyleChampGrapheEtat::SetCouleurPolice(int n, uint32_t nCouleur) {
  if (m_pclChamp == nullptr || !bIndice(n, NB_POLICES)) return;
  m_astPolices[n].m_nCouleur = nCouleur;
  m_pclChamp->AppliqueStyleSerie(n, FALSE, TRUE);
}

void CStyleChampGrapheEtat::GetCouleur(uint32_t* pn, int n) {
  if (pn != nullptr && bIndice(n, NB_COULEURS)) *pn = m_anCouleurs[n];
}

void CStyleChampGrapheEtat::SetCouleur(int n, const uint32_t* pn) {
  if (m_pclChamp == nullptr || pn == nullptr || !bIndice(n, NB_COULEURS)) return;
  m_anCouleurs[n] = *pn;
  m_pclChamp->bEchangeParametres(0, TRUE);
  m_pclChamp->AppliqueStylesSeries();
}

bool CStyleChampGrapheEtat::bLoad(CZVBuffer& clBuffer) {
  CLecteurDefinition cl(clBuffer);
  uint32_t nVersion = 0;
  if (!cl.bLitU32(nVersion)) return false;
  // Version 0 stands for a record with nothing after it: the current style stays and the load
  // succeeds.
  if (nVersion == 0) return true;
  uint32_t nPolices = 0;
  if (!cl.bLitCompte(nPolices, 4)) return false;
  for (uint32_t i = 0; i < nPolices; ++i) {
    // Reading starts from the slot's present font. Records from the sixth on go into a temporary,
    // which still moves the buffer forward to the colours.
    STPolice st = i < NB_POLICES ? m_astPolices[i] : STPolice{};
    if (!st.Lit(clBuffer)) return false;
    if (i < NB_POLICES) m_astPolices[i] = st;
  }
  uint32_t nCouleurs = 0;
  if (!cl.bLitCompte(nCouleurs, 4)) return false;
  for (uint32_t i = 0, n = 0; i < nCouleurs; ++i) {
    if (!cl.bLitU32(n)) return false;
    // With fewer than eight stored colours, the remaining slots keep what they had,
    // COULEUR_NON_DEFINIE in a new style.
    if (i < NB_COULEURS) m_anCouleurs[i] = n;
  }
  // Version 1 records take font 3 for slot 4 as well, except for chart types 32 and 37. The
  // owner's m_nTypeGrapheSauve must therefore be set before this load.
  if (nVersion <= 1 && m_pclChamp != nullptr && m_pclChamp->m_nTypeGrapheSauve != 32 && m_pclChamp->m_nTypeGrapheSauve != 37)
    m_astPolices[4] = m_astPolices[3];
  return true;
}

void CStyleChampGrapheEtat::bSave(CZVBuffer& cl) const {
  cl.EcritU32(VERSION);
  cl.EcritU32(NB_POLICES);
  for (const STPolice& st : m_astPolices) st.Ecrit(cl);
  cl.EcritU32(NB_COULEURS);
  for (uint32_t n : m_anCouleurs) cl.EcritU32(n);
}
