/*
 * Ties a field to the running calculation that feeds it. CreeCalcul makes the calculation from the
 * field's settings and lists it in the report; from then on a new binding name or a value set by
 * the program is passed on to it, and its current value is copied back into the field.
 */
#include "report/model/fields/CChampACalcul.h"

#include "report/model/blocks/CBlocExe.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/report/CEtatExe.h"

int CChampACalcul::nGetCodeType(int nArgument) const {
  if (nArgument != 0) return 31;
  if (m_nTypeCalcul == CALCUL_DATE) return 24;
  if (m_nTypeCalcul == CALCUL_HEURE) return 25;
  return 31;
}

BOOL CChampACalcul::bSetPropLiaison(CAny* pclValeur, CXError* pclErreur) {
  if (pclValeur == nullptr) return FALSE;
  if (m_pclCalcul != nullptr) {
    // The text is taken from a copy, so the base class receives the caller's value as it came.
    CAny clTexte(*pclValeur);
    CXYStringW sNom;
    if (!VALEUR_bEchec(clTexte.nGetTexteW(&sNom, 0))) m_pclCalcul->SetNomRubrique(sNom);
  }
  return CChampAvecLiaison::bSetPropLiaison(pclValeur, pclErreur);
}

BOOL CChampACalcul::bSetPropValeur(CAny* pclValeur, CXError* pclErreur) {
  const BOOL bResultat = CChampAvecLiaison::bSetPropValeur(pclValeur, pclErreur);
  // The calculation takes the value whatever the base class answered.
  if (m_pclCalcul != nullptr && pclValeur != nullptr) m_pclCalcul->ForceValeur(*pclValeur);
  return bResultat;
}

BOOL CChampACalcul::bCalculeValeur(ISourceEtat*, int) {
  if (m_pclCalcul == nullptr) return FALSE;
  CAny clValeur;
  m_pclCalcul->CopieValeur(&clValeur);
  CChampExe::SetValeur(clValeur, 0);
  return TRUE;
}

BOOL CChampACalcul::SetValeur(CAny* pclValeur, int nOptions) {
  if (pclValeur == nullptr) return FALSE;
  return CChampExe::SetValeur(*pclValeur, static_cast<uint32_t>(nOptions));
}

bool CChampACalcul::bEtatChangePage() { return m_pclEtat != nullptr && m_pclEtat->bChangementPageEnCours; }

void CChampACalcul::CreeCalcul() {
  // A second call, or a field without a calculation type, changes nothing.
  if (m_pclCalcul != nullptr || m_nTypeCalcul == 0) return;
  if (m_nTypeCalcul == CALCUL_POURCENTAGE && m_pclEtat != nullptr) m_pclEtat->bCalculPrealable = true;
  // The field's own break comes first, then its block's. For calculation types that need a break,
  // the report's last one serves: index 2 of 3.
  CRupture* pclRupture = m_pclRupture;
  if (pclRupture == nullptr && m_pclBloc != nullptr) pclRupture = m_pclBloc->pclGetRupture();
  if (pclRupture == nullptr && CCalcul::bTypeRupture(m_nTypeCalcul) && m_pclEtat != nullptr) {
    pclRupture = m_pclEtat->pclGetRupture(m_pclEtat->nGetNbRuptures() - 1);
  }
  // a number mask is kept as its text
  CAny clMasque(m_clMasque);
  CXYStringW sMasque;
  clMasque.nGetTexteW(&sMasque, 0);
  m_pclCalcul = new CCalcul(this, m_sLiaison, m_nTypeCalcul, m_bCalculSurChamp, m_nTypeValeur,
                            sMasque.bEstVide() ? u"" : sMasque.pGetBuffer(), pclRupture, m_bConversionDevise,
                            m_nDeviseSource, m_nDeviseCible, m_nOptionDevise,
                            m_pclEtat != nullptr ? m_pclEtat->pclTableDevises : nullptr);
  if (m_pclEtat != nullptr) m_pclEtat->tabCalculs.Ajoute(m_pclCalcul);
  // The field shows the start value before any record has been counted.
  CAny clDepart;
  m_pclCalcul->CopieValeur(&clDepart);
  CChampExe::SetValeur(clDepart, 0);
}
