/*
 * Splits a dotted name at its first dot and walks a report for an element bearing the first part,
 * ignoring case. Any remainder is searched by a nested visitor started on that element. The
 * derived visitor keeps the result only when it is a sub-report.
 */
#include "report/printing/component/CVisiteurChercheFromName.h"

#include "report/model/report/CEtatExe.h"
#include "report/model/visitors/IVisiteurEtatExe.h"

CVisiteurChercheFromName::CVisiteurChercheFromName(const WCHAR* pszNom, int32_t nMode) : m_nMode(nMode) {
  const WCHAR* psz = pszNom != nullptr ? pszNom : u"";
  int i = 0;
  while (psz[i] != 0 && psz[i] != u'.') ++i;
  m_sPremier.SetN(psz, i);
  // "A.B.C" gives "A" and "B.C"; "A" leaves the remainder empty.
  if (psz[i] == u'.') m_sReste.Set(psz + i + 1);
}

int CVisiteurChercheFromName::nVisiteElement(CObjetAPCodeETA* pclElement, int) {
  if ((m_nMode == 0 || m_nMode == 4) && m_bPremiereVisite) {
    m_bPremiereVisite = false;
    return VISITE_DESCEND;
  }
  if (pclElement == nullptr || !pclElement->sGetNom().bEgalSansCasse(m_sPremier)) return VISITE_DESCEND;
  if (m_sReste.bEstVide()) {
    m_pclTrouve = pclElement;
  } else {
    CVisiteurChercheFromName clSuite(m_sReste.pszGetTexte(), 1);
    pclElement->nAccepteVisiteur(&clSuite, 0);
    m_pclTrouve = clSuite.pclGetTrouve();
  }
  // The walk ends even when the remainder was not found: m_pclTrouve is then null and no later
  // namesake is tried.
  return VISITE_ARRETE;
}

int CVisiteurChercheSousEtatFromName::nVisiteElement(CObjetAPCodeETA* pclElement, int nContexte) {
  const int nResultat = CVisiteurChercheFromName::nVisiteElement(pclElement, nContexte);
  m_pclSousEtat = nullptr;
  if (m_pclTrouve != nullptr && m_pclTrouve->nGetTypeElement() == 0) {
    auto* pclEtat = dynamic_cast<CEtatExe*>(m_pclTrouve);
    if (pclEtat != nullptr && pclEtat->bEstSousEtat) m_pclSousEtat = pclEtat;
  }
  return nResultat;
}
