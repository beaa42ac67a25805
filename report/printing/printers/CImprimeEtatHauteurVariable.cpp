// Variable-height fields: the elements of a generated block whose content needs more room than
// their rectangle grow. Elements of one horizontal band grow together: each by its own growth (or
// by the largest growth of those with the same top and bottom), and the band's tallest one moves
// everything below it down and makes the block taller.
#include "foundation/geometry/STRectDouble.h"
#include "foundation/strings/CXYString.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "outputs/elements/CContenuHTML.h"
#include "print/interface/IImpression.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnElement.h"
#include "report/model/printables/PRNDecale.h"
#include "report/printing/printers/CImprimeEtat.h"

namespace {

// Counts characters up to the terminating zero; a null pointer gives 0.
int nLongueur(const WCHAR* p) {
  int n = 0;
  while (p != nullptr && p[n] != 0) ++n;
  return n;
}

// Same top and same bottom, within 0.3 mm.
bool bMemeBande(IPrnElement* a, IPrnElement* b) {
  return PT_bEgalTolerance({a->dGetHaut(), PRN_dBas(a)}, {b->dGetHaut(), PRN_dBas(b)}) != 0;
}

// The element's RTF (its formatted text, one byte a character) measured at the width; a rendering
// the measurement prepares goes to the element.
double dMesureRTF(IImpression& clImpression, IPrnElement& e, double dLargeur, bool bAvecOption) {
  // Stays empty when the element has no formatted text, and the measurement still runs on the
  // empty string.
  CXYString<char> sRTF;
  if (const CXYString<WCHAR>* ps = e.pGetTexteFormate()) sRTF.nConvertitDepuis(*ps, 1252, 0, nullptr);
  IAddRefRelease* pclAvant = e.pclGetContenuRTF();
  IAddRefRelease* pclRendu = pclAvant;
  const double d = bAvecOption ? clImpression.dMesureContenuEx(dLargeur, sRTF, e.bGetIndicateurChamp7(), 1, &pclRendu)
                               : clImpression.dMesureContenuExDefaut(dLargeur, sRTF, 1, &pclRendu);
  // The measurement may replace the rendering passed in. Just a new, non-null one is given to the
  // element, and the reference received here is then released; an unchanged one must not be
  // released, as this function took no reference to it.
  if (pclRendu != pclAvant && pclRendu != nullptr) {
    e.SetContenuRTF(pclRendu);
    pclRendu->Release();
  }
  return d;
}

// The two arrays are matched by index, so an entry has to leave both at once; otherwise later
// elements would take a neighbour's growth.
void Retire(CTTableauPtr<IPrnElement>& tabElements, CTTableau<double>& tabCroissances, int i) {
  tabElements.Supprime(i);
  tabCroissances.Supprime(i);
}

}  // namespace

// Sorts the elements into measured ones, each with its growth at the same index, and fixed ones
// used in the band test. Returns TRUE only if at least one content overflows its rectangle, which
// lets the caller leave the block untouched otherwise.
BOOL CImprimeEtat::bMesureChampsHauteurVariable(IPrnElement* pclBloc, CTTableau<double>& tabCroissances,
                                                CTTableauPtr<IPrnElement>& tabMesures, CTabPrnElements& tabFixes) {
  CTabPrnElements* ptab = pclBloc->pclGetListeElementsSiExiste();
  if (ptab == nullptr || m_pclImpression == nullptr) return FALSE;
  BOOL bGrandit = FALSE;
  for (int i = 0; i < ptab->nGetNombre(); ++i) {
    IPrnElement* e = (*ptab)[i];
    if (e == nullptr) continue;
    CComplementBloc* pclComplement = e->pclGetComplement();
    if (pclComplement == nullptr || pclComplement->m_bHauteurVariable == 0) {
      // Such an element has no growth of its own but joins the measured ones with 0, so it can
      // stretch along with neighbours that share its top and bottom.
      if (e->nGetOptionChamp1() == 2) {
        tabMesures.Ajoute(e);
        tabCroissances.Ajoute(0.0);
      } else {
        tabFixes.Ajoute(e);
      }
      continue;
    }
    const int nType = e->nGetType();
    // Images and bar codes with variable height enter neither list: they are not stretched here
    // and do not count as fixed elements.
    if (nType == eCHAMP_IMAGE || nType == eCHAMP_IMAGE_23 || nType == eCHAMP_CODEBARRE) continue;
    // The margin is taken off both sides: a width of 60 with a margin of 2 leaves 56 for the
    // content. With nothing left, the element is skipped.
    const double w = e->dGetLargeur() - 2.0 * e->dGetMillieme1();
    if (w <= 0.0) continue;
    CContenuHTML* pclHTML = e->pclGetContenuHTML();
    const bool bHTML = pclHTML != nullptr && !pclHTML->bTexteAVide();
    double c = 0.0;
    // The kind of content picks the measurement. A text field holding formatted text is measured
    // as RTF even if it also has HTML content, since the HTML branch demands that there be no
    // formatted text. Type eCHAMP_38 keeps a content height of 0.
    if (nType == eCHAMP_RTF) {
      c = dMesureRTF(*m_pclImpression, *e, w, false);
    } else if (nType == eCHAMP_HTML || (nType == eCHAMP_TEXTE && !e->bATexteFormate() && bHTML)) {
      c = m_pclImpression->dMesureContenu(w, pclHTML, 1);
    } else if (nType == eCHAMP_TEXTE && e->bATexteFormate()) {
      c = dMesureRTF(*m_pclImpression, *e, w, true);
    } else if (nType != CPrnElement::eCHAMP_38) {
      const WCHAR* psz = e->pszGetTexte();
      c = m_pclImpression->dMesureTexteRicheLargeur(psz, nLongueur(psz), e->nGetPolice(), w, e->nGetCadrageHorizontal());
    }
    const double n = c + 2.0 * e->dGetMillieme2();
    const double h = e->dGetHauteur();
    tabMesures.Ajoute(e);
    // Fields grow but do not shrink: content 18 with a margin of 1 needs 20, so a height of 15
    // grows by 5; content 10 needs 12 and gives 0.
    tabCroissances.Ajoute(n > h ? n - h : 0.0);
    if (n > h) bGrandit = TRUE;
  }
  return bGrandit && tabMesures.nGetNombre() > 0;
}

// Collects the entry at nIndice and the later ones with the same top and bottom, and reports their
// largest growth. Returns FALSE when the entry is alone.
BOOL CImprimeEtat::bRegroupeBande(int nIndice, CTTableauPtr<IPrnElement>& tabGroupe, CTTableau<double>& tabCroissances,
                                  CTTableauPtr<IPrnElement>& tabBande, double* pdCroissance) {
  IPrnElement* pclPremier = tabGroupe[nIndice];
  tabBande.Ajoute(pclPremier);
  *pdCroissance = tabCroissances[nIndice];
  for (int j = nIndice + 1; j < tabGroupe.nGetNombre();) {
    if (!bMemeBande(pclPremier, tabGroupe[j])) {
      ++j;
      continue;
    }
    tabBande.Ajoute(tabGroupe[j]);
    if (tabCroissances[j] > *pdCroissance) *pdCroissance = tabCroissances[j];
    // Removed from the group so that the caller's loop does not stretch it again. Just entries
    // after nIndice go, so the caller's index stays valid.
    Retire(tabGroupe, tabCroissances, j);
  }
  return tabBande.nGetNombre() > 1;
}

// Measures first, then treats the elements band by band. The other members of a band stretch in
// place, and the one reaching lowest is handed to PRN_DecaleElementsDessous with its growth.
void CImprimeEtat::AjusteChampsHauteurVariable(IPrnElement* pclBloc) {
  if (pclBloc == nullptr) return;
  const int nTypeBloc = pclBloc->nGetType();
  // The page foot, like type 10, keeps its designed height whatever its fields contain.
  if (nTypeBloc == eBLOC_BASDEPAGE || nTypeBloc == 10) return;
  CTTableauPtr<IPrnElement> tabMesures;
  CTTableau<double> tabCroissances;
  CTabPrnElements tabFixes;
  if (!bMesureChampsHauteurVariable(pclBloc, tabCroissances, tabMesures, tabFixes)) return;
  while (tabMesures.nGetNombre() > 0) {
    // the first element left and those of its band
    CTTableauPtr<IPrnElement> tabGroupe;
    CTTableau<double> tabGroupeCroissances;
    IPrnElement* pclPremier = tabMesures[0];
    tabGroupe.Ajoute(pclPremier);
    tabGroupeCroissances.Ajoute(tabCroissances[0]);
    Retire(tabMesures, tabCroissances, 0);
    for (int i = 0; i < tabMesures.nGetNombre();) {
      // The comparison is with the first element alone: one that is beside some other member but
      // not beside the first waits for a later pass.
      if (!PRN_bElementEnDessous(tabMesures[i], pclPremier, &tabFixes)) {
        ++i;
        continue;
      }
      tabGroupe.Ajoute(tabMesures[i]);
      tabGroupeCroissances.Ajoute(tabCroissances[i]);
      Retire(tabMesures, tabCroissances, i);
    }
    if (tabGroupe.nGetNombre() == 1) {
      if (tabGroupeCroissances[0] > 0.0) PRN_DecaleElementsDessous(pclPremier, pclBloc, tabGroupeCroissances[0]);
      continue;
    }
    // the member reaching lowest moves what lies below the band
    IPrnElement* pclPlusBas = tabGroupe[0];
    double dPlusBas = 0.0, g = tabGroupeCroissances[0];
    // Done before the loop below, which removes entries from the group and changes bottoms. Bottom
    // 30 growing by 5 gives 35 and beats 32 growing by 0, so the first is chosen and g is 5.
    for (int i = 0; i < tabGroupe.nGetNombre(); ++i) {
      const double d = PRN_dBas(tabGroupe[i]) + tabGroupeCroissances[i];
      if (d > dPlusBas) {
        dPlusBas = d;
        pclPlusBas = tabGroupe[i];
        g = tabGroupeCroissances[i];
      }
    }
    for (int i = 0; i < tabGroupe.nGetNombre(); ++i) {
      CTTableauPtr<IPrnElement> tabBande;
      double dBande = 0.0;
      // An element alone in its band uses its own growth, while those sharing top and bottom all
      // take dBande, so their lower edges stay level. The lowest member is passed over in both
      // cases, because its growth is applied after the loop.
      if (!bRegroupeBande(i, tabGroupe, tabGroupeCroissances, tabBande, &dBande)) {
        if (tabGroupe[i] != pclPlusBas) PRN_AgranditBas(tabGroupe[i], tabGroupeCroissances[i]);
        continue;
      }
      for (int j = 0; j < tabBande.nGetNombre(); ++j)
        if (tabBande[j] != pclPlusBas) PRN_AgranditBas(tabBande[j], dBande);
    }
    if (g > 0.0) PRN_DecaleElementsDessous(pclPlusBas, pclBloc, g);
  }
}
