/*
 * Caches the runs of rich text drawn by a command and searches them by rectangle. Drawing hands
 * each run to pCherche, which drops repeats by key and stores the others. A later pChercheRun asks
 * each stored run in turn, and a run builds its parameters and lines only when first searched.
 * From then on its lines are reused.
 */
#include "print/commands/CCmdRTF.h"

#include <new>

#include "outputs/base/COutput.h"
#include "outputs/devices/IInfoDC.h"
#include "print/commands/ICmdManager.h"

CCmdTexteRTF::CCmdTexteRTF(ISourceTexteRTF* pclSource, const RECT& rc)
    : CCmdTexte(nullptr), CCmd(CMD_TEXTERTF), m_rc(rc) {
  // The CCmdTexte base is built before CCmd, so the owner is null at first and set once both
  // exist.
  SetProprietaire(this);
  m_clTexte = pclSource->pszGetTexte();
  pclSource->RemplitPolice(&m_clPolice);
  if (const int32_t* pnPositions = pclSource->pGetPositions()) {
    // Reads as many positions as the text has characters, so the source must supply at least that
    // many.
    m_tabPositions.assign(pnPositions, pnPositions + m_clTexte.nLongueur());
  }
}

BOOL CCmdTexteRTF::__bConstruitParametres(COutput* pclSortie, IInfoDC* pclInfo, int* pnIdPolice) {
  *pnIdPolice = pclSortie->nGetIdPolice(&m_clPolice, 1);
  double adDecalages[4] = {};  // left, top, right, bottom
  if (pclInfo != nullptr) {
    adDecalages[0] = pclInfo->dGetMargeGaucheMm();
    adDecalages[1] = pclInfo->dGetMargeHautMm();
    adDecalages[2] = pclInfo->dGetMargeDroiteMm();
    adDecalages[3] = pclInfo->dGetMargeBasMm();
  }
  const bool bPositions = !m_tabPositions.empty();
  // Parameters are positional: 7 for text, place and font, then 4 margins make 11; the positions
  // add 3 more, 14. A change to the calls below must keep this count and order.
  if (!AlloueParametres(bPositions ? 14 : 11)) return FALSE;
  bAjouteParamTexte(m_clTexte.pszGetTexte());
  bAjouteParamEntier(0);
  bAjouteParamEntier(0);
  // The rectangle includes the margins, the parameters do not: a left edge at 30 mm with a 5 mm
  // margin is stored as 25.
  bAjouteParamDouble(pclSortie->dUniteVersMm(m_rc.left, 1) - adDecalages[0]);
  bAjouteParamDouble(pclSortie->dUniteVersMm(m_rc.top, 0) - adDecalages[1]);
  bAjouteParamEntier(0);
  bAjouteParamEntier(*pnIdPolice);
  for (double d : adDecalages) bAjouteParamDouble(d);
  if (bPositions) {
    bAjouteParamEntier(0);
    bAjouteParamEntier(0);
    // The length is in bytes: 5 positions give 20.
    bAjouteParamTexteLongueur(m_tabPositions.data(), uint32_t(m_tabPositions.size() * sizeof(int32_t)));
  }
  return TRUE;
}

ICmd* CCmdTexteRTF::pChercheDansRectangle(COutput* pclSortie, IInfoDC* pclInfo, const RECT& rc, int) {
  // The flag keeps a run whose layout gave no lines from adding its parameters again on the next
  // search.
  if (m_tabLignes.nGetNombre() == 0 && !m_bParametres) {
    // Leaves before the flag is set, so a search without an output does not prevent a later
    // layout.
    if (m_clTexte.bEstVide() || pclSortie == nullptr) return nullptr;
    m_bParametres = TRUE;
    int nIdPolice = 0;
    if (!__bConstruitParametres(pclSortie, pclInfo, &nIdPolice)) return nullptr;
    DisposeLignes(pclSortie, nIdPolice);
  }
  return bLigneDans(rc) ? static_cast<CCmd*>(this) : nullptr;
}

CFont* CCmdTexteRTF::pGetPoliceCommande(ICmdManager* pclManager) {
  return pclManager != nullptr ? pclManager->pGetPoliceSortie(&m_clPolice, 0) : nullptr;
}

void CCmdRTF::ConstruitCle(const WCHAR* pszTexte, const RECT& rc, CTString& clCle) {
  // The text comes last, after the four numbers, so dashes inside it cannot be confused with the
  // separators: "10-20-110-40-A-B".
  clCle.Format(u"%d-%d-%d-%d-%s", int(rc.left), int(rc.top), int(rc.right), int(rc.bottom),
               pszTexte != nullptr ? pszTexte : u"");
}

void CCmdRTF::pCherche(ISourceTexteRTF* pclSource, const RECT& rc) {
  if (pclSource == nullptr) return;
  CTString clCle;
  ConstruitCle(pclSource->pszGetTexte(), rc, clCle);
  if (m_pclCles == nullptr) m_pclCles.reset(new (std::nothrow) CHashStringToPtr);
  // without the key table (no memory) every run is taken, as a table that cannot grow does
  if (m_pclCles != nullptr && m_pclCles->pCherche(clCle.pszGetTexte(), nullptr) != nullptr) return;
  // an allocation failure leaves a null entry, which the searches skip
  m_tabRuns.Ajoute(new (std::nothrow) CCmdTexteRTF(pclSource, rc));
  // The value is null because only the presence of the key matters.
  if (m_pclCles != nullptr) m_pclCles->bAjoute(clCle.pszGetTexte(), nullptr);
}

ICmd* CCmdRTF::pChercheRun(COutput* pclSortie, IInfoDC* pclInfo, const RECT& rc, int nOccurrence) {
  int nTrouves = 0;
  for (int i = 0; i < m_tabRuns.nGetNombre(); ++i) {
    CCmdTexteRTF* pclRun = m_tabRuns[i];
    if (pclRun == nullptr || pclRun->pChercheDansRectangle(pclSortie, pclInfo, rc, 0) == nullptr) continue;
    // Counts matching runs, not table positions: if runs 0, 2 and 5 meet the rectangle, occurrence
    // 1 returns run 2. Each call counts again from the start.
    if (nTrouves++ == nOccurrence) return pclRun;
  }
  return nullptr;
}
