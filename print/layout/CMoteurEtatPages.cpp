// Page top and bottom, the report start and end, page breaks and columns.
#include "print/layout/CMoteurEtat.h"

namespace {
void Libere(IPrnElement* p) {
  if (p != nullptr) p->Release();
}
}  // namespace

// The height starts at the full page; bImprimeHautDePage takes off the page top and the bottom
// reserve. m_dDebutColonnes is read only afterwards, because bColonneSuivante restarts each column
// at that height.
BOOL CMoteurEtat::bDebutePage(IListeCmdMoteur* pclListe, IPrnElement* pclElement) {
  m_dHauteurRestante = m_dHauteurPage = dHauteurUtile();
  m_dLargeurUtile = dLargeurUtile();
  if (!bImprimeHautDePage(pclListe, pclElement)) return 0;
  m_bHautPageEnAttente = 0;
  m_dDebutColonnes = m_dHauteurRestante;
  return 1;
}

// The report-start block at y under the page top: cut when too high and breakable, placed when
// it fits, left out when keep-whole and too high. *pbCoupe tells that it was cut (the cut's
// result is returned).
BOOL CMoteurEtat::bImprimeDebutDocument(IListeCmdMoteur* pclListe, IPrnElement* pclElement, double y, BOOL bReduit,
                                        BOOL* pbCoupe) {
  *pbCoupe = 0;
  const double h = pclElement->dGetHauteur();
  // Room between page top and bottom reserve: a 297 mm page with a 20 mm top and a 15 mm reserve
  // leaves 262 mm.
  const double dDispo = m_dHauteurPage - m_dHauteurHautPage - m_stInfo.dReserveBasPage;
  if (h > dDispo && !pclElement->bEstInsecable()) {
    *pbCoupe = 1;
    // Only the call made before the page top passes bReduit; the other comes after the caller has
    // already taken these heights off. Without it the cut would be chosen for too much room.
    if (bReduit) m_dHauteurRestante -= m_stInfo.dReserveBasPage + m_dHauteurHautPage;
    // this page's top is settled: the cut must not lay it out again
    m_bHautPageEnAttente = 0;
    return bPlaceElement(pclListe, pclElement, 0, 0);
  }
  if (h > dDispo) {
    Avertit();
    return 1;
  }
  const double x = pclElement->dGetGauche();
  if (!bImprimeBloc(pclListe, pclElement, x, y, x + pclElement->dGetLargeur(), y + h)) return 0;
  // bImprimeHautDePage works out from this drop how far down the page top must start.
  m_dHauteurRestante -= h;
  return 1;
}

BOOL CMoteurEtat::bImprimeHautDePage(IListeCmdMoteur* pclListe, IPrnElement* pclElement) {
  ITTableau<IPrnElement*>* ptabHaut = nullptr;
  m_dHauteurHautPage = 0.0;
  // bFiltreLargeur clears bit 1 once a page top overflows to the right. The continuation page then
  // gets the shifted copy from ImprimeBlocsDecales and asks for no second page top.
  if ((m_nMasque & 1) && m_stInfo.pfnHautDePage != nullptr)
    ptabHaut = m_stInfo.pfnHautDePage(m_stInfo.pContexte, m_nPageLargeur > 0);
  const int nHaut = ptabHaut != nullptr ? ptabHaut->nGetNombre() : 0;
  for (int i = 0; i < nHaut; i++) m_dHauteurHautPage += ptabHaut->pGetElement(i)->dGetHauteur();
  auto bFin = [&](BOOL b) {
    if (ptabHaut != nullptr) ptabHaut->Release();
    return b;
  };
  const BOOL bDebut = pclElement != nullptr && pclElement->nGetType() == eBLOC_DEBUTDOCUMENT;
  const BOOL bDebutAvant = (m_stInfo.nOptions & INFOIMP_DEBUT_AVANT_HAUT) != 0;
  double y = 0.0;
  BOOL bCoupe = 0;
  if (bDebutAvant && bDebut) {
    const double dAvant = m_dHauteurRestante;
    const BOOL b = bImprimeDebutDocument(pclListe, pclElement, 0.0, 1, &bCoupe);
    if (bCoupe || !b) return bFin(b);
    y = dAvant - m_dHauteurRestante;
  }
  m_dHauteurRestante -= m_stInfo.dReserveBasPage + m_dHauteurHautPage;
  if (m_dHauteurRestante < 0.0) {
    // the page top does not fit the page: none of it is printed
    Avertit();
    return bFin(1);
  }
  if (m_dHauteurHautPage != 0.0) {
    // The first page in width records where its top began, for example under a 30 mm start block.
    // Continuation pages have no start block, yet reuse that height so that the strips line up.
    // Zero means nothing recorded, until SautPage clears it.
    if (bGetModeLargeur()) {
      if (m_dHautHautPage == 0.0)
        m_dHautHautPage = y;
      else
        y = m_dHautHautPage;
    }
    for (int i = 0; i < nHaut; i++) {
      IPrnElement* b = ptabHaut->pGetElement(i);
      const double x = b->dGetGauche(), h = b->dGetHauteur();
      if (!bImprimeBloc(pclListe, b, x, y, x + b->dGetLargeur(), y + h)) return bFin(0);
      y += h;
    }
  }
  if (!bDebutAvant && bDebut) return bFin(bImprimeDebutDocument(pclListe, pclElement, y, 0, &bCoupe));
  return bFin(1);
}

// Closes the current page: a page top still due comes first, then deferred elements, the blocks
// that follow the flow, pclElement if given, and the page bottom. dDecalage raises the page bottom
// to leave room under it.
BOOL CMoteurEtat::VideZonesEnAttente(IListeCmdMoteur* pclListe, IPrnElement* pclElement, double dDecalage) {
  if (m_bHautPageEnAttente && !bDebutePage(pclListe, nullptr)) return 0;
  if (!ImprimeElementsDifferes(pclListe)) return 0;
  IPrnElement *pclBas = nullptr, *pclComplement = nullptr, *pclBloc10 = nullptr;
  int bDansFlux = 0;
  const double he = pclElement != nullptr ? pclElement->dGetHauteur() : 0.0;
  if (m_stInfo.pfnBasDePage != nullptr)
    m_stInfo.pfnBasDePage(m_stInfo.pContexte, &pclBas, &pclComplement, &pclBloc10, &bDansFlux,
                          m_dHauteurRestante - he);
  if (bSortieFlux()) bDansFlux = 1;
  BOOL bOk = 1;
  if ((m_nMasque & 4) && pclComplement != nullptr && pclComplement->dGetHauteur() != 0.0 && !bSortieFlux())
    bOk = bPositionneElement(pclListe, pclComplement, 1, 0.0);
  if (bOk && (m_nMasque & 8) && pclBloc10 != nullptr && pclBloc10->dGetHauteur() != 0.0)
    bOk = bPositionneElement(pclListe, pclBloc10, 1, 0.0);
  const double f = pclBas != nullptr ? pclBas->dGetHauteur() : 0.0;
  if (bOk && pclElement != nullptr) {
    // The block stands directly on the page bottom: with a 297 mm page, he = 30 and f = 15 it
    // spans 252 to 282, and the page bottom 282 to 297.
    const double x = pclElement->dGetGauche(), y = m_dHauteurPage - he - f;
    bOk = bImprimeBloc(pclListe, pclElement, x, y, x + pclElement->dGetLargeur(), y + he);
  }
  if (bOk && (m_nMasque & 2) && pclBas != nullptr && f != 0.0) {
    // A page bottom in the flow goes at the current position; otherwise it is measured from the
    // page's end.
    if (pclElement == nullptr && bDansFlux) {
      bOk = bPositionneElement(pclListe, pclBas, 1, 0.0);
    } else {
      const double x = pclBas->dGetGauche(), y = m_dHauteurPage - f - dDecalage;
      bOk = bImprimeBloc(pclListe, pclBas, x, y, x + pclBas->dGetLargeur(), y + f);
    }
  }
  Libere(pclBas);
  Libere(pclComplement);
  Libere(pclBloc10);
  return bOk;
}

BOOL CMoteurEtat::bImprimeFinDocument(IListeCmdMoteur* pclListe, IPrnElement* pclElement) {
  // The end block belongs to the whole page, so it must not take the offset of the column reached
  // last.
  m_nColonne = 0;
  if (bTient(pclElement)) {
    m_bFinImprimee = 1;
    const double h = pclElement->dGetHauteur();
    if ((m_stInfo.nOptions & INFOIMP_FIN_EN_BAS) && !bSortieFlux()) {
      // The end block takes the last h millimetres and the page bottom is raised by as much: with
      // h = 30 and a 15 mm bottom on 297 mm, the bottom spans 252 to 267 and the end block 267 to
      // 297.
      if (!VideZonesEnAttente(pclListe, nullptr, h)) return 0;
      const double x = pclElement->dGetGauche(), y = m_dHauteurPage - h;
      return bImprimeBloc(pclListe, pclElement, x, y, x + pclElement->dGetLargeur(), y + h);
    }
    if ((m_stInfo.nOptions & INFOIMP_FIN_DANS_FLUX) || bSortieFlux()) {
      if (!bPositionneElement(pclListe, pclElement, 1, 0.0)) return 0;
      return VideZonesEnAttente(pclListe, nullptr, 0.0);
    }
    return VideZonesEnAttente(pclListe, pclElement, 0.0);
  }
  if (!pclElement->bEstInsecable()) return bPlaceElement(pclListe, pclElement, 0, 0);
  if (!VideZonesEnAttente(pclListe, nullptr, 0.0)) return 0;
  NouvellePage();
  // The null pointer marks this as the last try: if the block is too high even for the fresh page,
  // __PrintElement warns and leaves it out instead of opening pages again.
  return PrintElement(pclListe, pclElement, 1, 0.0, nullptr, 0, 0);
}

// Ends the page and, while blocks overflow to the right, goes through the continuation pages too.
// With bUnique it makes one step only, which lets FinPage run the loop itself.
BOOL CMoteurEtat::SautPage(IListeCmdMoteur* pclListe, BOOL bTerminePage, BOOL bUnique) {
  if (!bSortieFlux()) {
    if (bTerminePage && !VideZonesEnAttente(pclListe, nullptr, 0.0)) return 0;
    NouvellePage();
  }
  if (m_nPagesDemarrees == 0) return 1;
  AjouteSautPage(pclListe);
  // Tells __PrintElement that the break command is already written, so that the next page top does
  // not add a second one.
  m_bSautEnAttente = 1;
  if (bOffsetsCollectes()) {
    // The index goes up before the replay, because bFiltreLargeur checks it when a replayed block
    // overflows again. A block from 0 to 500 on a 200 mm width is replayed at -200 to 300, then at
    // -400 to 100, and so takes three pages.
    m_nPageLargeur++;
    ImprimeBlocsDecales(pclListe);
    if (!bUnique) return SautPage(pclListe, 1, 0);
  } else {
    m_nPageLargeur = 0;
    // The strip is over: every zone may print again on the next page.
    m_nMasque = 255;
    m_dHautHautPage = 0.0;
  }
  return 1;
}

void CMoteurEtat::AjouteSautPage(IListeCmdMoteur* pclListe) { pclListe->bAjouteCmdSautPage(); }

// Answers whether overflow was waiting on entry. bPlaceElement then uses SautPage to close the
// last continuation page, which this loop leaves open. With bDejaTermine the first page's zones
// are not printed twice.
BOOL CMoteurEtat::FinPage(IListeCmdMoteur* pclListe, BOOL bDejaTermine) {
  const BOOL bAvait = bOffsetsCollectes();
  BOOL bTermine = !bDejaTermine;
  while (bOffsetsCollectes()) {
    if (!SautPage(pclListe, bTermine, 1)) return bAvait;
    bTermine = 1;
  }
  if (bDejaTermine && bAvait && !bSortieFlux()) VideZonesEnAttente(pclListe, nullptr, 0.0);
  return bAvait;
}

// Resets the state only. The page top waits for the first element, and the break command comes
// from SautPage or from that element.
void CMoteurEtat::NouvellePage() {
  if (m_pclJob != nullptr) m_pclJob->RetourDebutPage(1);
  m_bHautPageEnAttente = 1;
  m_bEnTeteColonneEnAttente = 1;
  m_nPagesDemarrees++;
  m_dHauteurHautPage = 0.0;
  m_dHauteurRestante = m_dDebutColonnes = m_dHauteurPage = dHauteurUtile();
  m_dLargeurUtile = dLargeurUtile();
  m_nColonne = 0;
  // -1.0 means that no column has ended on this page yet.
  m_dFinColonneMin = -1.0;
  m_tabSuites.SetAtAgrandit(m_nPagesDemarrees, 0, 0);
  MemoriseModeLargeur();
}

BOOL CMoteurEtat::bColonneSuivante() {
  // Keeps the smallest remaining height, which belongs to the longest column: columns ending with
  // 120 and 80 mm left give 80. bPositionneElement puts an end block in the flow under that point.
  if (m_dFinColonneMin == -1.0 || m_dHauteurRestante < m_dFinColonneMin) m_dFinColonneMin = m_dHauteurRestante;
  m_nColonne++;
  m_bEnTeteColonneEnAttente = 1;
  m_dHauteurPage = dHauteurUtile();
  m_dHauteurRestante = m_dDebutColonnes;
  return 1;
}

BOOL CMoteurEtat::ColonneOuPageSuivante(IListeCmdMoteur* pclListe) {
  if (m_stInfo.bModeColonne == 1 && m_nColonne < m_stInfo.nNbColonnes - 1) return bColonneSuivante();
  return SautPage(pclListe, 1, 0);
}

void CMoteurEtat::ImprimeEnTeteColonne(IListeCmdMoteur* pclListe) {
  if (!m_bEnTeteColonneEnAttente || m_stInfo.pfnEnTeteColonne == nullptr) return;
  // Cleared before printing, since the header itself passes through __PrintElement and could
  // otherwise ask for a header again.
  m_bEnTeteColonneEnAttente = 0;
  IPrnElement* pclEnTete = nullptr;
  m_stInfo.pfnEnTeteColonne(m_stInfo.pContexte, &pclEnTete);
  if (pclEnTete == nullptr) return;
  // the header sits just above the current position and takes no height from the column
  const double h = pclEnTete->dGetHauteur();
  // With 297 mm of page, a 15 mm reserve and 200 mm left, the position is 82; adding a 10 mm
  // header gives 72 to 82. bAvance is 0, so taking h off afterwards restores the height.
  m_dHauteurRestante += h;
  int bNeTientPas = 0;
  PrintElement(pclListe, pclEnTete, 0, 0.0, &bNeTientPas, 0, 0);
  m_dHauteurRestante -= h;
}
