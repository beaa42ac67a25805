#include "report/model/fields/CChampAvecLiaison.h"

#include "report/model/objects/PROPValeur.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/IImprimeurEtat.h"

BOOL CChampAvecLiaison::bGetPropLiaison(CAny* pclValeur, CXError*) {
  if (pclValeur == nullptr) return FALSE;
  PROPVAL_SetTexte(pclValeur, m_sLiaison.bEstVide() ? u"" : m_sLiaison.pGetBuffer());
  return TRUE;
}

BOOL CChampAvecLiaison::bSetPropLiaison(CAny* pclValeur, CXError*) {
  if (pclValeur == nullptr) return FALSE;
  SetLiaison(PROPVAL_pszLitTexteOuVide(pclValeur));
  IImprimeurEtat* pclImprimeur = m_pclEtat != nullptr ? m_pclEtat->pclImprimeur : nullptr;
  return pclImprimeur != nullptr ? pclImprimeur->bLieElement(this) : TRUE;
}

BOOL CChampAvecLiaison::bCalculeValeur(ISourceEtat*, int nArgument) {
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
