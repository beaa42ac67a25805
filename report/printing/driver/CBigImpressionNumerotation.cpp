// Page numbering: the origin that page-number fields count from, and the callback lists.
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CImprimeEtat.h"

void CBigImpression::RazNombrePages() {
  m_nOrigine = m_nNumeroPage;
  // with nothing pending yet, the current page is the first page of the new numbering
  if (m_tabEnAttente.nGetNombre() == 0 && m_nNumeroPage >= 2) m_nOrigine = m_nNumeroPage - 1;
  TAB_AppelleCallbacks(m_tabRazNbPages);
}

void CBigImpression::RestaureOrigineNumerotation() {
  m_nOrigine = m_nNumeroPage;
  TAB_AppelleCallbacks(m_tabNumerotation);
}

CTabCallbacks& CBigImpression::tabGetCallbacks(eLISTECALLBACK e) {
  switch (e) {
    case CALLBACK_RAZ_NBPAGES:
      return m_tabRazNbPages;
    case CALLBACK_NUMEROTATION:
      return m_tabNumerotation;
    default:
      return m_tabNouvellePage;
  }
}

ISimpleCallBackCompte* CBigImpression::pclAjouteCallback(CTabCallbacks& tabListe, void (CBigImpression::*pfn)()) {
  auto* pcl = new CImplSimpleCallBack_VOID<CBigImpression>(this, pfn);
  tabListe.Ajoute(pcl);
  pcl->AddRef();
  return pcl;
}

void CBigImpression::__RemoveCallbackRAZNbPages(CImprimeEtat* pclImprimeur, BOOL bSupprimeAnciens) {
  int nIndex = -1;
  for (int i = 0; i < m_tabImprimeurs.nGetNombre(); ++i)
    if (m_tabImprimeurs[i] == pclImprimeur) nIndex = i;
  if (nIndex < 0) return;
  m_tabImprimeurs.Supprime(nIndex);
  if ((pclImprimeur->nGetDrapeaux() & IMPRIMEUR_LIBERE_APRES) && pclImprimeur != m_pclImprimeurForce)
    pclImprimeur->LibereImpression();
  CEtatExe* pclEtat = pclImprimeur->pclGetEtat();
  if (bSupprimeAnciens && pclEtat != nullptr) {
    for (int i = m_tabTermines.nGetNombre(); i-- > 0;) {
      CImprimeEtat* pcl = m_tabTermines[i];
      CEtatExe* pclAutre = pcl->pclGetEtat();
      if (pcl == m_pclImprimeurForce || !(pcl->nGetDrapeaux() & IMPRIMEUR_LIBERE_APRES) || pclAutre == nullptr ||
          !pclAutre->sGetNom().bEgalSansCasse(pclEtat->sGetNom()))
        continue;
      if (pclAutre->pclImprimeur == static_cast<IImprimeurEtat*>(pcl)) pclAutre->pclImprimeur = nullptr;
      m_tabTermines.Supprime(i);
      delete pcl;
    }
  }
  m_tabTermines.Ajoute(pclImprimeur);
}
