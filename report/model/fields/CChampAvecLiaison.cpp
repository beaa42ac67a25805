/*
 * Resolves a field's binding name into a value, by one of two routes. A name starting with ":"
 * that stands for a variable goes through the binding object given by clGetLiaison; otherwise the
 * value comes from the held item description or from the running print. Setting the name binds at
 * once, and the print reset binds a variable again. The choice of route hangs on bLieAVariable,
 * which is worked out afresh from m_sLiaison and the report at each call.
 */
#include "report/model/fields/CChampAvecLiaison.h"

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "platform/vm/api/IRQContexte.h"
#include "report/model/fields/ILecteurRubrique.h"
#include "report/model/names/ETATNom.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/IImprimeurEtat.h"

BOOL CChampAvecLiaison::bGetPropLiaison(CAny* pclValeur, CXError*) {
  if (pclValeur == nullptr) return FALSE;
  PROPVAL_SetTexte(pclValeur, m_sLiaison.bEstVide() ? u"" : m_sLiaison.pGetBuffer());
  return TRUE;
}

BOOL CChampAvecLiaison::bLieAVariable() {
  if (!ETAT_bCommenceParDeuxPoints(m_sLiaison.pGetBuffer())) return FALSE;
  // With no report, or a source of another type, the prefix alone decides; the name is compared
  // with the source's only for eSOURCE_DATABINDING.
  if (m_pclEtat == nullptr || m_pclEtat->nTypeSource != eSOURCE_DATABINDING) return TRUE;
  return ETAT_bNomDesigne(m_sLiaison.pGetBuffer(), m_pclEtat->pszGetNomSource()) ? FALSE : TRUE;
}

BOOL CChampAvecLiaison::bLieALaSource() {
  if (!ETAT_bCommenceParDeuxPoints(m_sLiaison.pGetBuffer()) || m_pclEtat == nullptr) return FALSE;
  return ETAT_bNomDesigne(m_sLiaison.pGetBuffer(), m_pclEtat->pszGetNomSource()) ? TRUE : FALSE;
}

int CChampAvecLiaison::__nLieVariable(CXError* pclErreur) {
  CLiaisonVM& clLiaison = clGetLiaison();
  clLiaison.Detache(0);
  // The + 1 steps over the ":", so callers must have checked bLieAVariable first: on an empty name
  // it would point past the text.
  return clLiaison.nLie(m_sLiaison.pGetBuffer() + 1, pclErreur);
}

BOOL CChampAvecLiaison::bLitValeur(CAny* pclSortie, int nArgument) {
  if (pclSortie == nullptr) return FALSE;
  if (bLieAVariable()) return clGetLiaison().nLitValeur(pclSortie, 0);
  // The result is expected in m_clValeur, so the copy comes after the call, and a failure leaves
  // pclSortie untouched.
  if (!bCalculeValeur(nullptr, nArgument)) return FALSE;
  *pclSortie = m_clValeur;
  return TRUE;
}

void CChampAvecLiaison::ReinitialisePourImpression() {
  CChampExe::ReinitialisePourImpression();
  if (!bLieAVariable()) return;
  CXError clErreur(&gstModuleDef);
  __nLieVariable(&clErreur);
}

BOOL CChampAvecLiaison::bSetPropLiaison(CAny* pclValeur, CXError* pclErreur) {
  if (pclValeur == nullptr) return FALSE;
  SetLiaison(PROPVAL_pszLitTexteOuVide(pclValeur));
  if (bLieAVariable()) return __nLieVariable(pclErreur) != 0 ? TRUE : FALSE;
  IImprimeurEtat* pclImprimeur = m_pclEtat != nullptr ? m_pclEtat->pclImprimeur : nullptr;
  // With no print running the name is simply kept and the call succeeds.
  return pclImprimeur != nullptr ? pclImprimeur->bLieElement(this) : TRUE;
}

BOOL CChampAvecLiaison::bCalculeValeur(ISourceEtat*, int nArgument) {
  ILecteurRubrique* pclLecteur = CHAMP_pclGetLecteurRubrique();
  if (m_pclRubrique != nullptr && pclLecteur != nullptr && m_pclRubrique->bEstUtilisable()) {
    // a sub-report of a composite report takes its images as binary
    const int nMode = m_pclEtat != nullptr && m_pclEtat->bEstSousEtat ? 1 : 0;
    CAny clValeur;
    CXError clErreur(&gstModuleDef);
    if (!pclLecteur->bLitValeurRubrique(nMode, m_pclRubrique, &clValeur, static_cast<int>(m_nContexteRubrique),
                                        &clErreur))
      return FALSE;
    SetValeur(clValeur, 0);
    return TRUE;
  }
  // A hierarchical item can be filled without a binding name, so an empty name ends the call only
  // when that flag is 0.
  if (m_sLiaison.bEstVide() && m_bRubriqueHierarchique == 0) return FALSE;
  IImprimeurEtat* pclImprimeur = m_pclEtat != nullptr ? m_pclEtat->pclImprimeur : nullptr;
  return pclImprimeur != nullptr ? pclImprimeur->bRemplitChamp(this, nArgument) : FALSE;
}

void CChampAvecLiaison::RemetValeurAZero() {
  CAny clValeur;
  if (m_nTypeValeur == 0 || m_nTypeValeur == 2) {
    PROPVAL_SetTexte(&clValeur, u"");
  } else {
    clValeur.SetEntier(0);
  }
  StockeValeur(clValeur);
}
