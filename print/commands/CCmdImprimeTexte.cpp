/*
 * Creates the queued commands by type and gives the text-drawing ones their page search and their
 * font. A search first makes sure the command's lines are laid out by the output it is given, then
 * tests them against the rectangle. The block command chooses between two sources on each search:
 * its element's lines, or the cached runs of rich text. Fonts are held as ids, in a parameter or
 * in the element, and resolved through the command manager.
 */
#include "print/commands/CCmdImprimeTexte.h"

#include <new>

#include "outputs/devices/IInfoDC.h"
#include "print/commands/ICmdManager.h"
#include "outputs/elements/IInfoChampImpression_TexteAnalyse.h"
#include "outputs/elements/IPrnElement.h"

CCmd* CMD_pNouvelleCommande(uint32_t nType) {
  switch (nType) {
    case CMD_TEXTE:
      return new (std::nothrow) CCmdImprimeTexte();
    case CMD_BLOC:
      return new (std::nothrow) CCmdImprimeBloc();
    case CMD_COLONNETEXTE:
      return new (std::nothrow) CCmdImprimeColonneTexte();
    case CMD_COLONNERTF:
      return new (std::nothrow) CCmdImprimeColonneRTF();
    default:
      // An unlisted type is not an error: the plain command keeps the number it was given.
      return new (std::nothrow) CCmd(nType);
  }
}

namespace {

CFont* pPoliceParId(ICmdManager* pclManager, int nId) {
  return pclManager != nullptr ? pclManager->pGetPolice(nId) : nullptr;
}

}  // namespace

ICmd* CCmdImprimeTexte::pChercheDansRectangle(COutput* pclSortie, IInfoDC*, const RECT& rc, int nOccurrence) {
  // The lines count as one match for the whole command, so a caller that steps through occurrences
  // stops at 1.
  if (nOccurrence > 0) return nullptr;
  DisposeLignes(pclSortie, nGetEntier(PARAM_POLICE));
  // The class has several bases; the cast names the one through which the result is handed back.
  return bLigneDans(rc) ? static_cast<CCmd*>(this) : nullptr;
}

CFont* CCmdImprimeTexte::pGetPoliceCommande(ICmdManager* pclManager) {
  return pPoliceParId(pclManager, nGetEntier(PARAM_POLICE));
}

CFont* CCmdImprimeColonneTexte::pGetPoliceCommande(ICmdManager* pclManager) {
  return pPoliceParId(pclManager, nGetEntier(PARAM_POLICE));
}

BOOL CCmdImprimeBloc::__bATexte() {
  IPrnElement* pclElement = pclGetElement(POSITION_ELEMENT);
  if (pclElement == nullptr) return FALSE;
  const WCHAR* pszTexte = pclElement->pszGetTexte();
  // An empty string counts as no text, so such a block can still be searched through its runs.
  return pszTexte != nullptr && pszTexte[0] != 0;
}

BOOL CCmdImprimeBloc::__bAnalyseTexte() {
  IPrnElement* pclElement = pclGetElement(POSITION_ELEMENT);
  return pclElement != nullptr && PRN_pclGetTexteAnalyse(pclElement->pGetInfoChampImpression()) != nullptr;
}

const WCHAR* CCmdImprimeBloc::pGetTexte() {
  IPrnElement* pclElement = pclGetElement(POSITION_ELEMENT);
  return pclElement != nullptr ? pclElement->pszGetTexte() : nullptr;
}

ICmd* CCmdImprimeBloc::pChercheDansRectangle(COutput* pclSortie, IInfoDC* pclInfo, const RECT& rc, int nOccurrence) {
  if (!__bAnalyseTexte() && !__bATexte()) return pChercheRun(pclSortie, pclInfo, rc, nOccurrence);
  if (nOccurrence > 0) return nullptr;
  // Layout and shift share this test so that the margins are added once. With a left margin of 50,
  // a line at 10..200 moves to 60..250; shifting it on each search would bring it to 110..300 the
  // next time.
  if (m_tabLignes.nGetNombre() == 0) {
    // The element is there: both tests that lead here answer false without one.
    DisposeLignes(pclSortie, pclGetElement(POSITION_ELEMENT)->nGetPolice());
    // the element's lines come relative to the printable area; the page's lines include its margins
    const LONG nGauche = pclInfo != nullptr ? pclInfo->nGetMargeGauche() : 0;
    const LONG nHaut = pclInfo != nullptr ? pclInfo->nGetMargeHaut() : 0;
    for (int i = 0; i < m_tabLignes.nGetNombre(); ++i) {
      if (CRectLigneTexteCmd* pclLigne = m_tabLignes[i]) {
        pclLigne->m_nGauche += nGauche;
        pclLigne->m_nDroite += nGauche;
        pclLigne->m_nHaut += nHaut;
        pclLigne->m_nBas += nHaut;
      }
    }
  }
  return bLigneDans(rc) ? static_cast<CCmd*>(this) : nullptr;
}

CFont* CCmdImprimeBloc::pGetPoliceCommande(ICmdManager* pclManager) {
  // An element that has only a text analysis gives no font here; the text test also covers the
  // element being null.
  return __bATexte() ? pPoliceParId(pclManager, pclGetElement(POSITION_ELEMENT)->nGetPolice()) : nullptr;
}
