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

BOOL CTableHoteVM::bLitCellule(int nLigne, int nColonne, BOOL bTexteAffiche, STValeurHote* pstValeur) {
  *pstValeur = STValeurHote{};
  if (!bLigne(nLigne) || !bColonne(nColonne)) return FALSE;
  const auto& tab = tabLignes[size_t(nLigne)].tabCellules;
  const CValeurVM x = size_t(nColonne) < tab.size() ? tab[size_t(nColonne)] : CValeurVM();
  std::u16string sTexte;
  if (const int32_t* pn = std::get_if<int32_t>(&x); pn != nullptr && !bTexteAffiche) {
    pstValeur->wType = TYPE_I4;
    std::memcpy(pstValeur->abZone, pn, sizeof *pn);
    return TRUE;
  }
  if (const double* pd = std::get_if<double>(&x); pd != nullptr && !bTexteAffiche) {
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

int CTableHoteVM::nGetNbSousLignes(int n) {
  if (!bLigne(n)) return 0;
  int k = n + 1;
  while (bLigne(k) && tabLignes[size_t(k)].nNiveau > tabLignes[size_t(n)].nNiveau) ++k;
  return k - n - 1;
}

}  // namespace klvm
