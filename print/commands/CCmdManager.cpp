/*
 * Searches a page's commands for those that meet a rectangle and finds fonts in the job's outputs.
 * The search holds the job lock throughout and works with the measuring output, while font
 * requests go to the current output. Without a current output the font methods return null.
 */
#include "print/commands/CCmdManager.h"

#include "outputs/base/COutput.h"
#include "outputs/devices/IInfoDC.h"
#include "outputs/commands/CCmd.h"
#include "print/job/CPage.h"
#include "print/job/CPrint.h"
#include "print/job/CXPrintAutoSynchro.h"

int CCmdManager::nChercheCommandes(int nPage, const RECT& rc, CTTableau<ICmd*>& tabCommandes) {
  CXPrintAutoSynchro verrou(m_pclJob);
  // The table may already hold results: they are kept, and the return value counts only the
  // additions.
  const int nAvant = tabCommandes.nGetNombre();
  int nPremier = -1, nDernier = -1;
  m_pclJob->bGetPlageCommandesPage(nPage, &nPremier, &nDernier);
  // If the range stays at -1, -1, this gives 0..-1 and the loop below does not run.
  if (nPremier < 0) nPremier = 0;
  COutput* pclMesure = m_pclJob->pGetSortieMesure();
  IInfoDC* pclInfo = m_pclJob->pGetInfoDC(nPage, TRUE);
  CPage* pclPage = m_pclJob->pGetPage(nPage);
  if (pclPage != nullptr && pclPage->m_pclCommandeSuite != nullptr) {
    if (ICmd* pcl = pclPage->m_pclCommandeSuite->pChercheDansRectangle(pclMesure, pclInfo, rc, 0)) {
      tabCommandes.Ajoute(pcl);
    }
  }
  for (int i = nPremier; i <= nDernier; ++i) {
    CCmd* pclCmd = m_pclJob->pGetCommande(i);
    if (pclCmd == nullptr) continue;
    // The first null ends the series, so a command must number its matches without gaps: three
    // matching runs answer to 0, 1 and 2, then null to 3.
    for (int nOccurrence = 0;; ++nOccurrence) {
      ICmd* pcl = pclCmd->pChercheDansRectangle(pclMesure, pclInfo, rc, nOccurrence);
      if (pcl == nullptr) break;
      tabCommandes.Ajoute(pcl);
    }
  }
  // Released only here, since each search above may read the margins from it.
  if (pclInfo != nullptr) pclInfo->vRelease();
  return tabCommandes.nGetNombre() - nAvant;
}

int CCmdManager::nSortieOp6(int, int) {
  COutput* pclSortie = m_pclJob->pGetSortieCourante();
  return pclSortie != nullptr ? pclSortie->nReserve6() : 0;
}

CFont* CCmdManager::pGetPolice(int nId) {
  COutput* pclSortie = m_pclJob->pGetSortieCourante();
  return pclSortie != nullptr ? pclSortie->pGetPolice(nId) : nullptr;
}

CFont* CCmdManager::pGetPoliceSortie(const CDescPolice* pclDescription, BOOL bTemporaire) {
  COutput* pclSortie = m_pclJob->pGetSortieCourante();
  if (pclSortie == nullptr || pclDescription == nullptr) return nullptr;
  const int nId = pclSortie->nGetIdPolice(pclDescription, bTemporaire);
  // The font is declared to the measuring output too when it is a different object. The id it
  // returns there is ignored: nId belongs to the current output alone.
  if (COutput* pclMesure = m_pclJob->pGetSortieMesure(); pclMesure != nullptr && pclMesure != pclSortie) {
    pclMesure->nGetIdPolice(pclDescription, bTemporaire);
  }
  return pclSortie->pGetPolice(nId);
}
