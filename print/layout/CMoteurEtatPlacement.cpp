// Placing one block: the fit test, its position on the page or column, and its commands.
#include <cmath>
#include <new>

#include "print/layout/CMoteurEtat.h"

namespace {
// Rounding of millimetre sums stays far below this; the tolerance itself stays exact.
constexpr double kEpsilon = 1e-9;

// Hands a list made for one call over to the job on every way out.
class CListeLocale {
 public:
  // A null list makes the object create its own and hand it over when it goes out of scope; a list
  // given by the caller stays with the caller.
  CListeLocale(IJobMoteur* pclJob, IListeCmdMoteur* pclListe) : m_pclJob(pclJob) {
    m_pclListe = pclListe != nullptr ? pclListe : pclJob->pclNouvelleListe(1);
    m_bPropre = pclListe == nullptr;
  }
  ~CListeLocale() {
    if (m_bPropre && m_pclListe != nullptr) m_pclJob->TransfereListe(m_pclListe);
  }
  CListeLocale(const CListeLocale&) = delete;
  CListeLocale& operator=(const CListeLocale&) = delete;
  IListeCmdMoteur* pclGet() const { return m_pclListe; }

 private:
  IJobMoteur* m_pclJob;
  IListeCmdMoteur* m_pclListe;
  bool m_bPropre;
};

bool bTypeAvecEnTeteColonne(int nType) { return nType >= 4 && nType <= 8; }
}  // namespace

// Entry point for an element, also used again for remainders and retries. An element left out
// still answers 1, so the report goes on; 0 stops it.
BOOL CMoteurEtat::PrintElement(IListeCmdMoteur* pclListe, IPrnElement* pclElement, BOOL bAvance, double dEcart,
                               int* pbNeTientPas, BOOL bSansEnTete, int nProfondeur) {
  if (m_pclJob == nullptr) return 0;
  if (pclElement->dGetHauteur() == 0.0) return 1;
  if (nProfondeur >= kProfondeurMax) {
    Avertit();
    return 1;
  }
  // nProfondeur follows one element through its retries, but some nested calls start it again at
  // 0. This counter covers those as well.
  if (m_nImbrication >= kImbricationMax) {
    // page and column changes nested this deep make no progress: stop, and say so
    Avertit();
    return 1;
  }
  CListeLocale clListe(m_pclJob, pclListe);
  if (clListe.pclGet() == nullptr) return 0;
  // With m_bNbPages set, the worker is not started from here: a page total can only be written
  // into a command that has not yet been executed.
  if (!m_bNbPages) {
    m_pclJob->SetExecutionAsynchrone(1);
    m_pclJob->StartWorker();
  }
  m_nImbrication++;
  // The inner method has many ways out; the wrapper keeps the nesting count balanced for all of
  // them.
  const BOOL b = __PrintElement(clListe.pclGet(), pclElement, bAvance, dEcart, pbNeTientPas, bSansEnTete, nProfondeur);
  m_nImbrication--;
  return b;
}

// pbNeTientPas also carries the stage: non-null on a first try, when a keep-whole block may still
// move on, and null on the last try, when one that does not fit is left out.
BOOL CMoteurEtat::__PrintElement(IListeCmdMoteur* pclListe, IPrnElement* pclElement, BOOL bAvance, double dEcart,
                                 int* pbNeTientPas, BOOL bSansEnTete, int nProfondeur) {
  const int nType = pclElement->nGetType();
  if (bSortieFlux() && nType == eBLOC_COMPLEMENTCORPS) return 1;
  BOOL bPageDebutee = 0;
  if (m_bHautPageEnAttente) {
    // A break is written once per page: SautPage may have done it already, and the first page of
    // the report needs none.
    if (m_bSautEnAttente)
      m_bSautEnAttente = 0;
    else if (m_nPagesDemarrees > 0)
      AjouteSautPage(pclListe);
    if (!bDebutePage(pclListe, pclElement)) return 0;
    bPageDebutee = 1;
    // bDebutePage has already dealt with the start block, because its place depends on the page
    // top.
    if (nType == eBLOC_DEBUTDOCUMENT) return 1;
  }
  if (nType == eBLOC_FINDOCUMENT) {
    // Without this stop, bImprimeFinDocument would open another page for a block that no page can
    // hold.
    if (pbNeTientPas == nullptr && pclElement->bEstInsecable() && !bTient(pclElement)) {
      Avertit();
      return 1;
    }
    return bImprimeFinDocument(pclListe, pclElement);
  }
  if (m_stInfo.bModeColonne == 1 && !bSansEnTete && bTypeAvecEnTeteColonne(nType)) ImprimeEnTeteColonne(pclListe);
  if (bTient(pclElement)) {
    if (pbNeTientPas != nullptr) *pbNeTientPas = 0;
    return bPositionneElement(pclListe, pclElement, bAvance, dEcart);
  }
  const BOOL bInsecable = pclElement->bEstInsecable();
  if (pbNeTientPas == nullptr && bInsecable) {
    // it did not fit even on a fresh page or column
    Avertit();
    return 1;
  }
  if (pbNeTientPas != nullptr) *pbNeTientPas = 1;
  if (bInsecable) {
    if (!ColonneOuPageSuivante(pclListe)) return 0;
    // The null pointer allows no further move: a second refusal ends in the warning above.
    return PrintElement(pclListe, pclElement, bAvance, dEcart, nullptr, 0, nProfondeur + 1);
  }
  return bPlaceElement(pclListe, pclElement, bPageDebutee, nProfondeur);
}

BOOL CMoteurEtat::bTient(IPrnElement* pclElement) {
  if (bSortieFlux()) return 1;
  const double h = pclElement->dGetHauteur();
  const double r = m_dHauteurRestante;
  if (h == r || std::fabs(h - r) < 1e-8) return 1;
  // Under 0.1 mm left counts as full. Otherwise, with 0.05 left, a block of 0.12 would pass the
  // tolerance below, being only 0.07 over.
  if (std::fabs(r) < 0.1 - kEpsilon) return 0;
  // up to 0.1 mm over still fits; 10.8 - 10.7 is a little above 0.1 in binary
  if (h - r <= 0.1 + kEpsilon) return 1;
  return 0;
}

double CMoteurEtat::dDecalageColonne(double dLargeur) const {
  if (m_stInfo.bModeColonne != 1) return 0.0;
  // The step is the element's own width, so blocks line up only when they are as wide as a column.
  // With three columns of 60 mm, column 0 starts at 0 in order 1, and at 120 in the other order.
  const int k = m_nOrdreColonnes == 1 ? m_nColonne : m_stInfo.nNbColonnes - m_nColonne - 1;
  return k * dLargeur;
}

BOOL CMoteurEtat::bPositionneElement(IListeCmdMoteur* pclListe, IPrnElement* pclElement, BOOL bAvance,
                                     double dEcart) {
  const double w = pclElement->dGetLargeur();
  const double h = pclElement->dGetHauteur();
  double x1 = pclElement->dGetGauche();
  const BOOL bSousColonnes = pclElement->nGetType() == eBLOC_FINDOCUMENT &&
                             (m_stInfo.nOptions & INFOIMP_FIN_DANS_FLUX) && m_dFinColonneMin != -1.0;
  const double dRestant = bSousColonnes ? m_dFinColonneMin : m_dHauteurRestante;
  // Turns the remaining height into a position from the page's top: 297 - 15 - 262 = 20, just
  // under a 20 mm page top.
  const double y1 = m_dHauteurPage - m_stInfo.dReserveBasPage - dRestant;
  x1 += dDecalageColonne(w);
  // y1 is already fixed, so the advance, gap included, moves only the next element.
  if (bAvance) m_dHauteurRestante -= h + dEcart;
  return bImprimeBloc(pclListe, pclElement, x1, y1, x1 + w, y1 + h);
}

// The block's command goes out before those of its children, which are placed relative to its
// corner: a child at left 5, top 3 in a block at 20, 100 lands at 25, 103.
BOOL CMoteurEtat::bImprimeBloc(IListeCmdMoteur* pclListe, IPrnElement* pclElement, double x1, double y1, double x2,
                               double y2) {
  if (!bEmetElement(pclListe, pclElement, 1, {pclElement, x1, y1, x2, y2}, nullptr, 0)) return 0;
  pclElement->TrieElements(bSortieParPosition());
  // no output of this system builds images of single elements: every command carries none
  if (CTabPrnElements* ptab = pclElement->pclGetListeElements(); ptab != nullptr) {
    for (int i = 0; i < ptab->nGetNombre(); i++) {
      IPrnElement* c = (*ptab)[i];
      const double cx = x1 + c->dGetGauche();
      const double cy = y1 + c->dGetHaut();
      if (!bEmetElement(pclListe, c, 0, {c, cx, cy, cx + c->dGetLargeur(), cy + c->dGetHauteur()}, nullptr, 0))
        return 0;
    }
  }
  // bEmetElement detaches everything except blocks; a block must wait until its children are out.
  pclElement->Detache();
  return 1;
}

BOOL CMoteurEtat::bEmetElement(IListeCmdMoteur* pclListe, IPrnElement* pclElement, BOOL bBloc,
                               const STBlocPosition& st, IAddRefRelease* pclImage, BOOL bDejaDiffere) {
  // Nothing to show on this page in width counts as success; any overflow has been collected by
  // now.
  if (!bFiltreLargeur(pclElement, bBloc, pclImage, st)) return 1;
  // Such an element waits for ImprimeElementsDifferes at the end of the page, which passes
  // bDejaDiffere so that it is not put off again.
  if (!bDejaDiffere && pclElement->bGetIndicateurChamp6() && pclElement->nGetVersion() >= 7)
    return DiffereElement(pclElement, st);
  // The rectangle lists top and bottom before left and right, unlike STBlocPosition.
  const CRectBloc r{st.y1, st.y2, st.x1, st.x2};
  pclElement->SetRect(&r);
  if (!pclListe->bAjouteCmdBloc(pclElement, pclImage)) return 0;
  if (pclElement->bEstChamp() && pclElement->bAfficheNbPages()) {
    // The index is the one the command will have once this list joins the queue: with 40 queued
    // and 3 in the list, it is 42. The page is counted from 1, hence the + 1.
    auto* pst = new (std::nothrow)
        STInfoNbPage{m_pclJob->nGetNbCmd() + pclListe->nGetNombre() - 1, m_nPagesDemarrees + 1, 0,
                     pclElement->pclGetObjetPredefini()};
    if (pst == nullptr) return 0;
    const int nAvant = m_tabInfosNbPages.nGetNombre();
    m_tabInfosNbPages.Ajoute(pst);
    // An unchanged count is how a failed addition shows; the record then still belongs to this
    // method.
    if (m_tabInfosNbPages.nGetNombre() == nAvant) {
      delete pst;
      return 0;
    }
  }
  if (!bBloc) pclElement->Detache();
  return 1;
}

// Cuts the element if a zone allows it, moves to the next column or page, and prints the rest
// there. The rest may be cut again, one level deeper each time.
BOOL CMoteurEtat::bPlaceElement(IListeCmdMoteur* pclListe, IPrnElement* pclElement, BOOL bPageDebutee,
                                int nProfondeur) {
  CTabZones tabZones(1);
  if (!bCalculeZonesSecables(pclElement, tabZones)) return 0;
  const int nZones = tabZones.nGetNombre();
  const int k = nChoisitZone(tabZones);
  IPrnElement* pclReste = pclElement;
  BOOL bNouveau = 0;
  if (k >= 0) {
    double dDecalage = 0.0;
    pclReste = pclCoupeElement(pclListe, pclElement, *tabZones[k], &dDecalage);
    bNouveau = 1;
  }
  // The zones must outlive the cut, which reads one of them.
  for (int i = 0; i < nZones; i++) delete tabZones[i];
  if (pclReste == nullptr) {
    // the part above the cut is out, but no remainder could be made for the rest
    Avertit();
    return 0;
  }
  const int nType = pclReste->nGetType();
  // A remainder goes on as ordinary content; with its old type it would be handled once more as
  // the report's start or end.
  if (nType == eBLOC_DEBUTDOCUMENT || nType == eBLOC_FINDOCUMENT) pclReste->SetType(0);
  // Taken before the page changes, because NouvellePage sets the page top's height back to zero.
  const double dPleinePage = m_dHauteurPage - m_dHauteurHautPage - m_stInfo.dReserveBasPage;
  BOOL bOk = 1;
  // Three ways on: the next column; if overflow is waiting, its continuation pages and then a
  // break; or else closing this page and preparing a new one, whose break the next element writes.
  if (m_stInfo.bModeColonne == 1 && m_nColonne < m_stInfo.nNbColonnes - 1)
    bColonneSuivante();
  else if (FinPage(pclListe, 0))
    bOk = SautPage(pclListe, 1, 0);
  else if ((bOk = VideZonesEnAttente(pclListe, nullptr, 0.0)))
    NouvellePage();
  if (bOk && pclReste->dGetHauteur() > dPleinePage && (nZones == 0 || (bPageDebutee && k == -1))) {
    // taller than a page and no way to cut it: it would come back on every page
    Avertit();
    // Only a remainder made by the cut is owned here; the original element stays with the caller.
    if (bNouveau) pclReste->Release();
    return 1;
  }
  int bNeTientPas = 0;
  if (bOk) bOk = PrintElement(pclListe, pclReste, 1, 0.0, &bNeTientPas, 0, nProfondeur + 1);
  if (bNouveau) pclReste->Release();
  return bOk;
}
