/*
 * Presents several fields of a report as one element by passing property calls and visitors on to
 * them. The member list is filled once, in the constructor, and not refreshed, so a field added
 * later is not seen. The members are not owned and must outlive the group's use of them.
 */
#include "report/model/elements/CGroupe.h"

#include "foundation/errors/CXError.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/visitors/IVisiteurEtatExe.h"

CGroupe::CGroupe(const WCHAR* pszNom, CEtatExe* pclEtat) : CCommunExe(pclEtat), m_sNomGroupe(pszNom) {
  // The base builds the full name from m_sNom, so the name is set there as well as in
  // m_sNomGroupe.
  m_sNom.Set(pszNom);
  // made on demand for whoever looks it up: the first holder takes the first reference
  m_nReferences = 0;
  // Without a report the list stays empty: reads then fail with ERR_GROUPE_VIDE, while writes have
  // nothing to do and return TRUE.
  if (pclEtat != nullptr) pclEtat->ListeChampsDuGroupe(pszNom, m_tabMembres);
}

CGroupe::~CGroupe() = default;

BOOL CGroupe::bGetPropNom(CAny* pclValeur, CXError*) {
  PROPVAL_SetTexte(pclValeur, m_sNomGroupe.pszGetTexte());
  return TRUE;
}

// The group itself is not shown to the visitor, and its members receive context 0 whatever the
// caller gave. A stop from one member ends the walk and goes up to the caller.
int CGroupe::nAccepteVisiteur(IVisiteurEtatExe* pclVisiteur, int) {
  for (int i = 0; i < m_tabMembres.nGetNombre(); ++i) {
    if (m_tabMembres[i]->nAccepteVisiteur(pclVisiteur, 0) == VISITE_ARRETE) return VISITE_ARRETE;
  }
  return VISITE_SAUTE;
}

// A write stops at the first refusal without undoing: if the second of three members refuses, the
// first keeps the new value and the third its old one.
#define KL_DEFINIT_ACCESSEUR_GROUPE(Nom)                                                           \
  BOOL CGroupe::bGetProp##Nom(CAny* pclValeur, CXError* pclErreur) {                               \
    if (m_tabMembres.nGetNombre() == 0) {                                                          \
      if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_GROUPE_VIDE, 0);           \
      return FALSE;                                                                                \
    }                                                                                              \
    return m_tabMembres[0]->bGetProp##Nom(pclValeur, pclErreur);                                   \
  }                                                                                                \
  BOOL CGroupe::bSetProp##Nom(CAny* pclValeur, CXError* pclErreur) {                               \
    for (int i = 0; i < m_tabMembres.nGetNombre(); ++i) {                                          \
      if (!m_tabMembres[i]->bSetProp##Nom(pclValeur, pclErreur)) return FALSE;                     \
    }                                                                                              \
    return TRUE;                                                                                   \
  }
// The same list declares the methods in the class, so a name added there gets both its declaration
// and its body.
KL_ACCESSEURS_GROUPE(KL_DEFINIT_ACCESSEUR_GROUPE)
#undef KL_DEFINIT_ACCESSEUR_GROUPE

BOOL CGroupe::bGetProp18(CAny* pclValeur, CXError* pclErreur) {
  // Written by hand because the list would also produce a write for 18.
  if (m_tabMembres.nGetNombre() == 0) {
    if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_GROUPE_VIDE, 0);
    return FALSE;
  }
  return m_tabMembres[0]->bGetProp18(pclValeur, pclErreur);
}
