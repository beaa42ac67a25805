/*
 * Holds the exchange-rate factors and builds over them the table that VALEURS_rTauxDeChange's
 * single instance exposes to the host.
 */
#include "platform/vm/lib/values/CTauxDeChangeHote.h"

#include <cstring>

namespace klvm {

void CTauxDeChangeHote::SetTaux(const std::vector<uint32_t>& anFacteurs, uint16_t nCouranteCible,
                                uint16_t nCouranteSource) {
  m_anFacteurs = anFacteurs;
  m_astEntrees.assign(anFacteurs.size(), STEntreeDevise{});
  for (size_t i = 0; i < m_astEntrees.size(); ++i) {
    // the currency module's entry names its currency; ours holds its index
    const uint32_t n = static_cast<uint32_t>(i);
    std::memcpy(m_astEntrees[i].ab, &n, sizeof(n));
  }
  // The table keeps raw pointers into both vectors, whose storage may move when they are assigned,
  // so the pointers are taken again after each change.
  m_stTable.pnFacteurs = m_anFacteurs.empty() ? nullptr : m_anFacteurs.data();
  m_stTable.pstEntrees = m_astEntrees.empty() ? nullptr : m_astEntrees.data();
  m_stTable.nNbDevises = static_cast<uint16_t>(m_anFacteurs.size());
  m_stTable.nCouranteCible = nCouranteCible;
  m_stTable.nCouranteSource = nCouranteSource;
}

CTauxDeChangeHote& VALEURS_rTauxDeChange() {
  static CTauxDeChangeHote gclTaux;
  return gclTaux;
}

}  // namespace klvm
