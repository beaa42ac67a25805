#include "outputs/elements/IStyleCadrePRN.h"

#include <algorithm>

#include "outputs/base/PRNSortie.h"
#include "outputs/export/IInfoChampImpression.h"

namespace {

constexpr int COTES_STYLE[] = {IStyleCadrePRN::COTE_HAUT, IStyleCadrePRN::COTE_GAUCHE, IStyleCadrePRN::COTE_BAS,
                               IStyleCadrePRN::COTE_DROIT};

// Calls the function on each side record the style has.
template <typename F>
void PourChaqueTrait(IStyleCadrePRN& clStyle, F fn) {
  for (int nCote : COTES_STYLE)
    if (STTraitCadre* pst = clStyle.pGetTrait9(nCote)) fn(*pst);
}

// Whether every side record the style has gives the same value.
template <typename F>
BOOL bTraitsIdentiques(IStyleCadrePRN& clStyle, F fnValeur) {
  const STTraitCadre* pstPremier = nullptr;
  bool bIdentiques = true;
  PourChaqueTrait(clStyle, [&](const STTraitCadre& st) {
    if (pstPremier == nullptr) pstPremier = &st;
    else if (!(fnValeur(st) == fnValeur(*pstPremier))) bIdentiques = false;
  });
  return bIdentiques ? TRUE : FALSE;
}

}  // namespace

void IStyleCadrePRN::SetEpaisseurTraits(double dEpaisseur) {
  PourChaqueTrait(*this, [&](STTraitCadre& st) { st.dEpaisseur = dEpaisseur; });
}

void IStyleCadrePRN::SetCouleurTraits(uint32_t nCouleur) {
  PourChaqueTrait(*this, [&](STTraitCadre& st) { st.nCouleur = nCouleur; });
}

void IStyleCadrePRN::SetCoins(bool bArrondi, double dRayonX, double dRayonY) {
  for (STCoinCadre* pst : {pGetDescripteurB1(), pGetDescripteurB3(), pGetDescripteurB5(), pGetDescripteurB7()}) {
    if (pst == nullptr) continue;
    pst->bArrondi = bArrondi ? 1 : 0;
    pst->dTaille1 = dRayonX;
    pst->dTaille2 = dRayonY;
  }
}

BOOL IStyleCadrePRN::bCouleursIdentiques() {
  return bTraitsIdentiques(*this, [](const STTraitCadre& st) { return st.nCouleur; });
}
BOOL IStyleCadrePRN::bEpaisseursIdentiques() {
  return bTraitsIdentiques(*this, [](const STTraitCadre& st) { return st.dEpaisseur; });
}
BOOL IStyleCadrePRN::bTypesTraitIdentiques() {
  return bTraitsIdentiques(*this, [](const STTraitCadre& st) { return st.nStyle; });
}

BOOL IStyleCadrePRN::bCoinsIdentiques() {
  const STCoinCadre* pstPremier = nullptr;
  for (const STCoinCadre* pst : {pGetDescripteurB1(), pGetDescripteurB3(), pGetDescripteurB5(), pGetDescripteurB7()}) {
    if (pst == nullptr) continue;
    if (pstPremier == nullptr) {
      pstPremier = pst;
    } else if (pst->bArrondi != pstPremier->bArrondi || pst->dTaille1 != pstPremier->dTaille1 ||
               pst->dTaille2 != pstPremier->dTaille2) {
      return FALSE;
    }
  }
  return TRUE;
}

IInfoChampImpression_CadreEtat* PRN_pclGetCadreEtat(IInfoChampImpression* pclInfo) {
  auto* pclAvecCadre = dynamic_cast<IInfoChampImpressionCadre*>(pclInfo);
  return pclAvecCadre != nullptr ? pclAvecCadre->pclGetCadreEtat() : nullptr;
}

void PRN_vAppliqueFondCadre(IStyleCadrePRN* pclStyle, int nNuance, COLORREF nCouleur, int nStyleRemplissage) {
  nNuance = std::clamp(nNuance, 0, 200);
  if (pclStyle == nullptr || nNuance == 0 || nCouleur == COLORREF(-1)) return;
  STFondCadre* pstFond = pclStyle->pGetCouleurFond2();
  if (pstFond == nullptr) return;
  pstFond->nCouleur = PRN_nNuanceCouleur(nCouleur, nNuance);
  pstFond->bRempli = nStyleRemplissage == 1 ? 0 : 1;
  // fill styles 2 to 7 are hatches; the others keep the hatch the style had
  static constexpr int32_t anHachures[] = {4, 5, 2, 3, 1, 0};
  if (nStyleRemplissage >= 2 && nStyleRemplissage <= 7) pstFond->nHachure = anHachures[nStyleRemplissage - 2];
}
