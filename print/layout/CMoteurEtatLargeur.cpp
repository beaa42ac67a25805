// Pages in width: what overflows the right edge is carried, shifted by one page width, to the
// continuation page printed at the next page break.
#include "print/layout/CMoteurEtat.h"

BOOL CMoteurEtat::bFiltreLargeur(IPrnElement* pclElement, BOOL bBloc, IAddRefRelease* pclImage,
                                 const STBlocPosition& st) {
  if (!pclElement->bGetOptionBloc() || bSortieFlux()) return 1;
  if (m_nNbPagesLargeur > 0 && m_nPageLargeur >= m_nNbPagesLargeur - 1) return 1;
  const double W = m_dLargeurUtile;
  // without a width nothing can be shifted onto a next page
  if (W <= 0.0) return 1;
  if (st.x2 > W) {
    if (m_nPageLargeur >= kPagesLargeurMax - 1) {
      // an unlimited strip still ends: an element this wide would need pages without end
      Avertit();
    } else {
      if (m_ptabOffsetsCollectes == nullptr) m_ptabOffsetsCollectes = new CTabBlocOffset;
      m_ptabOffsetsCollectes->AjouteBloc(pclElement, bBloc, pclImage, st.x1 - W, st.y1, st.x2 - W, st.y2);
      switch (pclElement->nGetType()) {
        case eBLOC_HAUTDEPAGE: m_nMasque &= ~1u; break;
        case eBLOC_BASDEPAGE: m_nMasque &= ~2u; break;
        case eBLOC_COMPLEMENTCORPS: m_nMasque &= ~4u; break;
        case eBLOC_10: m_nMasque &= ~8u; break;
        default: break;
      }
    }
  }
  return st.x1 <= W && st.x2 >= 0.0;
}

void CMoteurEtat::ImprimeBlocsDecales(IListeCmdMoteur* pclListe) {
  const int p = m_nPagesDemarrees;
  if (p >= 1) m_tabSuites.SetAtAgrandit(p - 1, m_tabSuites.nGetNombre() > p - 1 ? m_tabSuites[p - 1] | 2 : 2, 0);
  m_tabSuites.SetAtAgrandit(p, m_tabSuites.nGetNombre() > p ? m_tabSuites[p] | 1 : 1, 0);
  delete m_ptabOffsetsRejoues;
  m_ptabOffsetsRejoues = m_ptabOffsetsCollectes;
  m_ptabOffsetsCollectes = nullptr;
  if (m_ptabOffsetsRejoues == nullptr) return;
  for (int i = 0; i < m_ptabOffsetsRejoues->nGetNombre(); i++) {
    CBlocOffset* o = (*m_ptabOffsetsRejoues)[i];
    IPrnElement* pclCopie = m_pclJob->pclCreeElement(o->m_pclElement->bEstChamp());
    if (pclCopie == nullptr) {
      Avertit();
      continue;
    }
    pclCopie->bInit();
    pclCopie->Copie(o->m_pclElement);
    const BOOL bOk = bEmetElement(pclListe, pclCopie, o->m_bBloc, {pclCopie, o->x1, o->y1, o->x2, o->y2},
                                  o->m_pclImage, 0);
    pclCopie->Release();
    if (!bOk) break;
  }
  delete m_ptabOffsetsRejoues;
  m_ptabOffsetsRejoues = nullptr;
}
