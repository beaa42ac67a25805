/*
 * Switches an input field between two sources of text: the observer's typed text while one is
 * attached, and the field's own input text otherwise.
 */
#include "report/model/fields/CChampSaisie.h"

#include "report/model/fields/IObservateurSaisie.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/fields/IFabriqueInfoChamp.h"
#include "report/model/printables/CPrnChamp.h"

BOOL CChampSaisie::bGetPropValeur(CAny* pclValeur, CXError*) {
  if (pclValeur == nullptr) return FALSE;
  const WCHAR* pszTexte = m_sSaisieTexte.pszGetTexte();
  if (m_pclObservateur != nullptr) {
    auto* pclSaisie = dynamic_cast<IObservateurSaisie*>(m_pclObservateur);
    // An observer of another kind gives a null text; the field's own input text is not used
    // instead.
    pszTexte = pclSaisie != nullptr ? pclSaisie->pszGetTexteSaisie() : nullptr;
  }
  PROPVAL_SetTexte(pclValeur, pszTexte);
  TexteVersVM(pclValeur);
  return TRUE;
}

BOOL CChampSaisie::SetValeur(const CAny& clValeur, uint32_t nDrapeaux) {
  // With an observer attached the input text is left alone, but the value is still stored below,
  // as it is when the text conversion fails.
  if (m_pclObservateur == nullptr) {
    CAny clTexte(clValeur);
    CXYStringW sTexte;
    if (!VALEUR_bEchec(clTexte.nGetTexteW(&sTexte, 0))) SetTexteSaisie(sTexte.bEstVide() ? u"" : sTexte.pGetBuffer());
  }
  return CChampExe::SetValeur(clValeur, nDrapeaux);
}

IInfoChampImpression* CChampSaisie::pclCreeInfoChampImpression(CPrnChamp* pclPrn) {
  IFabriqueInfoChamp* pclFabrique = CHAMP_pclGetFabriqueInfo();
  if (pclFabrique == nullptr) return CChampExe::pclCreeInfoChampImpression(pclPrn);
  return pclFabrique->pclCreeInfoSaisie(pclPrn, this);
}
