// Breaks: each level keeps the key of its current group; when a key changes, the footers of the
// closing groups print (innermost first) with the group's last record current, then the
// headers of the new groups (outermost first) with the new record current.
#include "foundation/values/CAny.h"
#include "foundation/values/STValeurNommee.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/blocks/CRupture.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/sources/framework/ISourceEtat.h"

namespace {

bool bAUneRubrique(const CRupture* pclRupture) { return pclRupture->m_sNom.nLongueur() >= 1; }

// The level breaks when the value is neither empty nor NULL and differs from the key, which then
// takes it.
bool bChangeCle(CRupture* pclRupture, const CAny& clValeur) {
  STValeurNommee st(pclRupture->m_sNom, 0);
  st.m_clValeur = pclRupture->m_clValeur;
  if (!st.bSetValeur(clValeur)) return false;
  pclRupture->m_clValeur = st.m_clValeur;
  return true;
}

}  // namespace

BOOL ETAT::bLitCleRupture(ISourceEtat* pclSource, CRupture* pclRupture, CAny* pclValeur) {
  if (pclSource == nullptr) return FALSE;
  if (pclSource->bLitRubriqueChaine(pclRupture->m_sNom, pclValeur, 0)) return TRUE;
  // a data file answers the read by name only for its browse and sort keys: any other break item
  // (a plain item, an item of a linked file) is read as the fields read theirs
  const WCHAR* pszNom = pclRupture->m_sNom.pGetBuffer();
  const STOptionsLecture stOptions;
  return pclSource->bLitRubrique(pszNom != nullptr ? pszNom : u"", pclValeur, &stOptions);
}

BOOL CImprimeEtat::__bExecuteTraitementRupture(CRupture* pclRupture, CAny* pclResultat) {
  if (pclRupture->m_pclEntete == nullptr || bAnnule()) return FALSE;
  if (!CObjetAPCodeETA::bExecuteTraitement(pclRupture->m_pclEntete, pclVM(), eTRAIT_RUPTURE, pclErreur(), 0,
                                           pclResultat, 0)) {
    m_pclBigImpression->TermineSurEchec();
    return FALSE;
  }
  return TRUE;
}

bool CImprimeEtat::__bRuptureParTraitement(CRupture* pclRupture) {
  CAny clResultat;
  if (!__bExecuteTraitementRupture(pclRupture, &clResultat)) return false;
  if (clResultat.nGetType() == 0) return false;
  if (clResultat.nGetType() == TYPE_BOOL) {
    CAny clBooleen = clResultat;
    int n = 0;
    clBooleen.nConvertit(TYPE_BOOL, 0, 0);
    clBooleen.nGetEntier(&n);
    return n != 0;
  }
  return bChangeCle(pclRupture, clResultat);
}

int CImprimeEtat::__nNiveauRupture() {
  for (int i = 0; i < m_pclEtat->nGetNbRuptures(); ++i) {
    CRupture* pclRupture = m_pclEtat->pclGetRupture(i);
    if (!bAUneRubrique(pclRupture)) {
      if (__bRuptureParTraitement(pclRupture)) return i;
      continue;
    }
    CAny clValeur;
    ETAT::bLitCleRupture(m_pclSource, pclRupture, &clValeur);
    if (bChangeCle(pclRupture, clValeur)) return i;
  }
  return -1;
}

void CImprimeEtat::__InitRuptures() {
  for (int i = 0; i < m_pclEtat->nGetNbRuptures(); ++i) {
    CRupture* pclRupture = m_pclEtat->pclGetRupture(i);
    if (bAUneRubrique(pclRupture)) {
      CAny clValeur;
      ETAT::bLitCleRupture(m_pclSource, pclRupture, &clValeur);
      pclRupture->m_clValeur = clValeur;
    } else {
      __bRuptureParTraitement(pclRupture);
    }
    if (!bAnnule() && pclRupture->m_pclEntete != nullptr) ImprimeBlocRupture(pclRupture, pclRupture->m_pclEntete);
  }
}

int CImprimeEtat::nDetecteRuptures() {
  if (m_pclEtat->nGetNbRuptures() == 0) return 0;
  const int i = __nNiveauRupture();
  if (i < 0) return 0;
  CRupture* pclRupture = m_pclEtat->pclGetRupture(i);
  bLitEnregistrementPrecedent();
  FermeRuptures(i);
  if (pclRupture->m_pclPied != nullptr) ImprimeBlocRupture(pclRupture, pclRupture->m_pclPied);
  bLitEnregistrementSuivant(nullptr, 0, 0);
  // a footer whose option word asks for it has the page after it begin now, with the first
  // record of the new group
  if (pclRupture->m_pclPied != nullptr && pclRupture->m_pclPied->nGetOptionBloc() != 0)
    m_pclBigImpression->bPlaceBlocPage();
  RAZCalculsRupture(i);
  if (pclRupture->m_pclEntete != nullptr) ImprimeBlocRupture(pclRupture, pclRupture->m_pclEntete);
  ImprimeHautsRupture(i);
  return 1;
}

void CImprimeEtat::ImprimeBlocRupture(CRupture* pclRupture, CBlocExe* pclBloc) {
  const bool bRedemarre = pclRupture->m_pclEntete != nullptr && pclRupture->m_pclEntete->m_bRedemarreNumerotation != 0;
  const bool bEntete = pclBloc->nGetTypeElementCode() == eBLOC_HAUTRUPTURE;
  if (bRedemarre && bEntete) __MemoriseCalculs();
  CBlocExe* pclUtilise = nullptr;
  IPrnElement* pclElement = pclGenereBlocOuRemplacant(pclBloc, &pclUtilise);
  if (pclElement != nullptr)
    EnvoieBloc(pclElement, pclUtilise, 1);
  else
    CumuleCalculsBlocNonImprime(pclUtilise);
  if (pclUtilise != nullptr) TermineBloc(pclUtilise);
  if (bRedemarre) {
    if (bEntete) {
      // the numbering restarts at the header: the page changes before it when the pending
      // blocks are sent, unless it is the first of them
      int n = m_pclBigImpression->nGetNbElementsEnAttente() - (pclElement != nullptr ? 1 : 0);
      m_nPageDebutRupture = n == 0 ? -1 : n;
    } else {
      m_nPageDebutRupture = -1;
    }
  }
  if (pclUtilise != nullptr && !bAnnule()) ExecuteTraitementApres(pclUtilise);
  if (pclElement != nullptr) pclElement->Release();
}

void CImprimeEtat::__MemoriseCalculs() {
  for (int i = 0; i < m_pclEtat->tabCalculs.nGetNombre(); ++i) m_pclEtat->tabCalculs[i]->MemoriseValeur();
}

void CImprimeEtat::RAZCalculsRupture(int n) {
  for (int i = n; i < m_pclEtat->nGetNbRuptures(); ++i) {
    CRupture* pclRupture = m_pclEtat->pclGetRupture(i);
    for (int j = 0; j < m_pclEtat->tabCalculs.nGetNombre(); ++j) {
      CCalcul* pclCalcul = m_pclEtat->tabCalculs[j];
      if (pclCalcul->pclGetRupture() == pclRupture) pclCalcul->RAZSurRupture();
    }
  }
  // the first value of the new group shows even when it repeats the last one of the group before
  CBlocExe* pclCorps = m_pclEtat->pclGetBlocParType(eBLOC_CORPS);
  for (int i = 0; pclCorps != nullptr && i < pclCorps->nGetNbChamps(); ++i) pclCorps->pclGetChamp(i)->m_bPremiereValeur = 1;
}

void CImprimeEtat::ImprimeHautsRupture(int n) {
  if (bAnnule()) return;
  m_nDrapeaux &= ~IMPR_PARITE;
  for (int i = n + 1; i < m_pclEtat->nGetNbRuptures(); ++i) {
    CRupture* pclRupture = m_pclEtat->pclGetRupture(i);
    CAny clValeur;
    if (bAUneRubrique(pclRupture))
      ETAT::bLitCleRupture(m_pclSource, pclRupture, &clValeur);
    else
      __bExecuteTraitementRupture(pclRupture, &clValeur);
    pclRupture->m_clValeur = clValeur;
    if (pclRupture->m_pclEntete != nullptr) ImprimeBlocRupture(pclRupture, pclRupture->m_pclEntete);
  }
}

void CImprimeEtat::FermeRuptures(int n) {
  if (bAnnule()) return;
  for (int i = m_pclEtat->nGetNbRuptures() - 1; i > n; --i) {
    CRupture* pclRupture = m_pclEtat->pclGetRupture(i);
    if (pclRupture->m_pclPied != nullptr) ImprimeBlocRupture(pclRupture, pclRupture->m_pclPied);
  }
}
