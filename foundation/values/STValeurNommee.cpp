#include "foundation/values/STValeurNommee.h"

STValeurNommee::STValeurNommee(const CXYString<WCHAR>& sNom, uint32_t nMot) : m_sNom(sNom), m_nMot(nMot) {}

BOOL STValeurNommee::bSetValeur(const CAny& clValeur) {
  if (clValeur.nGetType() == 0 || clValeur.bEstNull()) return FALSE;
  if (m_clValeur.nGetType() != 0 && !m_clValeur.bEstNull()) {
    // the key follows the type of what is read; a key that cannot take that type has changed
    bool bComparable = true;
    if (m_clValeur.nGetType() != clValeur.nGetType()) bComparable = m_clValeur.nConvertit(clValeur.nGetType(), 0, 0) < 100;
    int nEgal = 0;
    if (bComparable && m_clValeur.nEgalite(clValeur, &nEgal, 0) < 100 && nEgal) return FALSE;
  }
  m_clValeur = clValeur;
  return TRUE;
}
