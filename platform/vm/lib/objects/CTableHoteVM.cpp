#include "platform/vm/lib/objects/CTableHoteVM.h"

#include <cstring>
#include <string>

#include "platform/vm/lib/values/ValeurHote.h"

namespace klvm {

uint32_t CTableHoteVM::Release() {
  if (--m_nCompte != 0) return m_nCompte;
  delete this;
  return 0;
}

namespace {

// A value as the host hands it over: numbers as numbers unless the shown text is asked for.
BOOL bEcritValeur(const CValeurVM& x, bool bTexte, STValeurHote* pstValeur) {
  std::u16string sTexte;
  if (const bool* pb = std::get_if<bool>(&x); pb != nullptr && !bTexte) {
    pstValeur->wType = TYPE_BOOL;
    pstValeur->abZone[0] = *pb ? 1 : 0;
    return TRUE;
  }
  if (const int32_t* pn = std::get_if<int32_t>(&x); pn != nullptr && !bTexte) {
    pstValeur->wType = TYPE_I4;
    std::memcpy(pstValeur->abZone, pn, sizeof *pn);
    return TRUE;
  }
  if (const double* pd = std::get_if<double>(&x); pd != nullptr && !bTexte) {
    pstValeur->wType = TYPE_R8;
    std::memcpy(pstValeur->abZone, pd, sizeof *pd);
    return TRUE;
  }
  if (const std::u16string* ps = std::get_if<std::u16string>(&x)) sTexte = *ps;
  else if (const int32_t* pn = std::get_if<int32_t>(&x)) {
    const std::string s = std::to_string(*pn);
    sTexte.assign(s.begin(), s.end());
  }
  pstValeur->wType = TYPE_DSTRW;
  return !VALEUR_bEchec(VALEUR_nEcritTexte(sTexte, pstValeur->abZone, TYPE_DSTRW));
}

}  // namespace

BOOL CTableHoteVM::bLitCellule(int nLigne, int nColonne, BOOL bTexteAffiche, STValeurHote* pstValeur) {
  *pstValeur = STValeurHote{};
  if (!bLigne(nLigne) || !bColonne(nColonne)) return FALSE;
  const auto& tab = tabLignes[size_t(nLigne)].tabCellules;
  return bEcritValeur(size_t(nColonne) < tab.size() ? tab[size_t(nColonne)] : CValeurVM(), bTexteAffiche != FALSE,
                      pstValeur);
}

BOOL CTableHoteVM::bPropriete(const std::map<int, CValeurVM>& map, int nCode, STValeurHote* pstValeur) {
  *pstValeur = STValeurHote{};
  const auto it = map.find(nCode);
  return it != map.end() && bEcritValeur(it->second, false, pstValeur);
}

BOOL CTableHoteVM::bGetProprieteColonne(int nColonne, int nCode, STValeurHote* pstValeur) {
  if (!bColonne(nColonne)) return FALSE;
  const STColonne& st = tabColonnes[size_t(nColonne)];
  // the width is the column's own setting
  if (nCode == 11) return bPropriete({{11, st.nLargeur}}, nCode, pstValeur);
  return bPropriete(st.mapProprietes, nCode, pstValeur);
}

BOOL CTableHoteVM::bGetProprieteCellule(int nLigne, int nColonne, int nCode, STValeurHote* pstValeur) {
  *pstValeur = STValeurHote{};
  if (!bLigne(nLigne) || !bColonne(nColonne)) return FALSE;
  const auto& map = tabLignes[size_t(nLigne)].mapProprietesCellules;
  const auto it = map.find({nColonne, nCode});
  return it != map.end() && bEcritValeur(it->second, false, pstValeur);
}

BOOL CTableHoteVM::bGetPropriete(int nCode, STValeurHote* pstValeur) { return bPropriete(mapProprietes, nCode, pstValeur); }

int CTableHoteVM::nGetNbSousLignes(int n) {
  if (!bLigne(n)) return 0;
  int k = n + 1;
  while (bLigne(k) && tabLignes[size_t(k)].nNiveau > tabLignes[size_t(n)].nNiveau) ++k;
  return k - n - 1;
}

}  // namespace klvm
