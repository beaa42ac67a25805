// Cutting a block that does not fit at one of its breakable zones, and the deferred elements.
#include <algorithm>
#include <new>
#include <vector>

#include "print/layout/CMoteurEtat.h"

namespace {
// Compares the last four characters, ignoring the case of A to Z, so "PLAN.PDF" matches; anything
// shorter than four does not.
bool bFinitParPdf(const CTString& s) {
  const int n = s.nLongueur();
  if (n < 4) return false;
  static const char16_t kExtension[] = u".pdf";
  for (int i = 0; i < 4; i++) {
    char16_t c = s.nGetCaractere(n - 4 + i);
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kExtension[i]) return false;
  }
  return true;
}

int nNombreEnfants(IPrnElement* pclElement) {
  CTabPrnElements* ptab = pclElement->pclGetListeElements();
  return ptab != nullptr ? ptab->nGetNombre() : 0;
}

// sort key, then top, then left
bool bAvant(const STBlocPosition& a, const STBlocPosition& b) {
  const int ka = a.pclElement->nGetCleTri(), kb = b.pclElement->nGetCleTri();
  if (ka != kb) return ka < kb;
  // Equal positions answer false both ways, so the stable sort in ImprimePositions keeps their
  // list order.
  if (a.y1 != b.y1) return a.y1 < b.y1;
  return a.x1 < b.x1;
}
}  // namespace

// Sweeps down the children, with p as the lowest bottom of the keep-whole ones so far. In a block
// of 100 with keep-whole children at 10-30, 25-40 and 60-80, the zones are 0-10, 40-60 and 80-100.
// The sort by position is needed for the sweep.
BOOL CMoteurEtat::bCalculeZonesSecables(IPrnElement* pclElement, CTabZones& tabZones) {
  pclElement->TrieElements(1);
  double p = 0.0;
  auto bAjoute = [&](double dDebut, double dFin) {
    auto* pcl = new (std::nothrow) CZoneSecable(dDebut, dFin);
    if (pcl == nullptr) return false;
    const int nAvant = tabZones.nGetNombre();
    tabZones.Ajoute(pcl);
    if (tabZones.nGetNombre() != nAvant) return true;
    delete pcl;
    return false;
  };
  const int n = nNombreEnfants(pclElement);
  for (int i = 0; i < n; i++) {
    IPrnElement* c = (*pclElement->pclGetListeElements())[i];
    // A breakable child limits no zone: the cut may pass through it, and dRepartitEnfants then
    // splits it.
    if (!c->bEstInsecable()) continue;
    const double dHaut = c->dGetHaut();
    const double g = dHaut - p;
    // Two children that touch give a zone of no height, so a cut can still pass between them. At
    // the very top it would leave nothing above the cut, hence i > 0.
    if ((g > 0.0 || (g == 0.0 && i > 0)) && !bAjoute(p, dHaut)) return 0;
    p = std::max(p, dHaut + c->dGetHauteur());
  }
  // A block without keep-whole children gets one zone over its full height.
  if (pclElement->dGetHauteur() - p >= 0.0 && !bAjoute(p, pclElement->dGetHauteur())) return 0;
  return 1;
}

// Takes the zone holding the remaining height, or else the last one above it. With zones 0-10,
// 40-60 and 80-100, 50 left gives zone 1, and 70 left also gives zone 1, cut at its end, 60. -1
// means no cut: the block moves whole.
int CMoteurEtat::nChoisitZone(const CTabZones& tabZones) const {
  const double r = m_dHauteurRestante;
  const int n = tabZones.nGetNombre();
  for (int i = 0; i < n; i++) {
    if (tabZones[i]->m_dDebut <= r && r <= tabZones[i]->m_dFin) return i;
    if (r < tabZones[i]->m_dDebut) return i - 1;
  }
  return n >= 2 ? n - 2 : -1;
}

CMoteurEtat::STMemoBordures CMoteurEtat::MemoriseBordures(IPrnElement* pclElement) {
  // Read before the bottom edge is removed below, so the remainder can get it back; bit 0x1 is
  // dropped from the remainder's mask.
  STMemoBordures st{pclElement->bFondTransparent(), pclElement->nGetBorduresVisibles() & 0xE};
  // the part above the cut has no bottom edge; a field keeps its own
  if (!pclElement->bEstChamp()) pclElement->SetBorduresVisibles(pclElement->nGetBorduresVisibles() & ~0x2);
  return st;
}

// Prints the part above the cut and returns a new block with the rest, holding one reference for
// the caller, or null on failure. The original loses the children that move to the rest.
IPrnElement* CMoteurEtat::pclCoupeElement(IListeCmdMoteur* pclListe, IPrnElement* pclElement,
                                          const CZoneSecable& clZone, double* pdDecalage) {
  double dCoupe = std::min(clZone.m_dFin, m_dHauteurRestante);
  if (pclElement->nGetType() == eBLOC_CORPS) {
    CTString sImage;
    pclElement->GetDonneeImage(sImage);
    // A body block whose image name ends in .pdf is cut at the end of the zone, whatever height is
    // left on the page.
    if (bFinitParPdf(sImage)) dCoupe = clZone.m_dFin;
  }
  const double w = pclElement->dGetLargeur();
  const double x1 = pclElement->dGetGauche() + dDecalageColonne(w);
  const double y1 = m_dHauteurPage - m_stInfo.dReserveBasPage - m_dHauteurRestante;
  const STMemoBordures stBordures = MemoriseBordures(pclElement);
  CRectBloc r;
  // Rectangle and height are read before bEmetElement gives the block its clipped place on the
  // page; the remainder needs the old left, right and height.
  pclElement->GetRect(&r);
  const double h = pclElement->dGetHauteur();
  const STBlocPosition stClip{pclElement, x1, y1, x1 + w, y1 + dCoupe};
  if (!bEmetElement(pclListe, pclElement, 1, stClip, nullptr, 0)) return nullptr;

  CTabPrnElements tabDeplaces;
  double dHauteurReste = -1.0;
  const CRectBloc rClip{y1, y1 + dCoupe, x1, x1 + w};
  const double s = dRepartitEnfants(pclListe, pclElement, clZone, h, rClip, tabDeplaces, &dHauteurReste);
  // Lowered only now, because dRepartitEnfants works out the cut from the height that was left
  // before it.
  m_dHauteurRestante -= dCoupe;
  *pdDecalage = s;

  // The array holds a reference to each moved child, to be given back on failure as well as after
  // the copies are made.
  auto vLibereDeplaces = [&] {
    for (int i = 0; i < tabDeplaces.nGetNombre(); i++) tabDeplaces[i]->Release();
  };
  IPrnElement* pclReste = m_pclJob->pclCreeElement(pclElement->bEstChamp());
  if (pclReste == nullptr) {
    vLibereDeplaces();
    return nullptr;
  }
  pclReste->bInit();
  pclReste->Copie(pclElement);
  pclReste->EffaceFond(stBordures.bTransparent);
  // Without a height from the distribution, the rest is what lay under the cut plus the growth of
  // the split children: 100 - 60 + 5 = 45.
  const CRectBloc rReste{0.0, dHauteurReste != -1.0 ? dHauteurReste : h - dCoupe + s, r.dGauche, r.dDroite};
  pclReste->SetRect(&rReste);
  if (const CRectBloc* pz = pclElement->pGetRectZone(); pz != nullptr) {
    CRectBloc z = *pz;
    // The zone's top moves down with the cut but stops at its bottom: 10-90 with a cut at 60 and s
    // = 5 becomes 65-90.
    if (z.dBas - z.dHaut > 0.0) z.dHaut = std::min(z.dHaut + dCoupe - s, z.dBas);
    pclReste->SetRectZone(&z);
  }
  double dBasAligne = 0.0;
  BOOL bAligne = 0;
  for (int i = 0; i < tabDeplaces.nGetNombre(); i++) {
    IPrnElement* c = tabDeplaces[i];
    if (c->nGetOptionChamp1() != 2) continue;
    // The first such child sets the value outright, so a bottom below zero would not be hidden by
    // the initial 0.0.
    dBasAligne = bAligne ? std::max(dBasAligne, c->dGetHaut() + c->dGetHauteur()) : c->dGetHaut() + c->dGetHauteur();
    bAligne = 1;
  }
  pclReste->AjouteCopies(&tabDeplaces);
  vLibereDeplaces();
  // Copie ran after the bottom edge had been taken off the original, so the mask noted beforehand
  // is set here.
  pclReste->SetBorduresVisibles(stBordures.nMasqueReste);
  if (bAligne) {
    // children stretched to a common bottom keep it in the remainder
    if (CTabPrnElements* ptab = pclReste->pclGetListeElements(); ptab != nullptr) {
      for (int i = 0; i < ptab->nGetNombre(); i++) {
        IPrnElement* c = (*ptab)[i];
        if (c->nGetOptionChamp1() != 2 || c->bEstDuplique()) continue;
        CRectBloc rc;
        c->GetRect(&rc);
        rc.dBas = dBasAligne;
        c->SetRect(&rc);
      }
    }
  }
  return pclReste;
}

// Sorts the children into three groups: those above the cut are printed here, breakable ones
// crossing it are split, and the first other child and all after it move to the remainder. Returns
// the largest growth caused by a split.
double CMoteurEtat::dRepartitEnfants(IListeCmdMoteur* pclListe, IPrnElement* pclElement, const CZoneSecable& clZone,
                                     double h, const CRectBloc& rClip, CTabPrnElements& tabDeplaces,
                                     double* pdHauteur) {
  const double dCoupe = std::min(clZone.m_dFin, m_dHauteurRestante);
  double s = 0.0, L = 0.0;
  CTabPrnElements* ptab = pclElement->pclGetListeElements();
  const int n = ptab != nullptr ? ptab->nGetNombre() : 0;
  CTTableau<STBlocPosition> tabRestants(25);
  // gap of every later child under the last split child; entry n: the block's rest under it
  std::vector<double> tabEcarts;
  struct STCoupe {
    IPrnElement* pclReste;
    double s;
  };
  std::vector<STCoupe> tabCoupes;
  int nEcartsEnregistres = 0;
  int iPremierDeplace = n;
  for (int i = 0; i < n; i++) {
    IPrnElement* c = (*ptab)[i];
    const double dHaut = c->dGetHaut(), hc = c->dGetHauteur(), dGauche = c->dGetGauche(), wc = c->dGetLargeur();
    if (dHaut + hc <= dCoupe) {
      tabRestants.Ajoute({c, rClip.dGauche + dGauche, rClip.dHaut + dHaut, rClip.dGauche + dGauche + wc,
                          rClip.dHaut + dHaut + std::min(hc, m_dHauteurRestante)});
      continue;
    }
    if (!c->bEstInsecable() && dHaut < dCoupe) {
      const double dBas = dHaut + hc;
      // Filled afresh for each split child, so the gaps are those under the last one; L is that
      // child's bottom within the remainder.
      tabEcarts.assign(n + 1, -1.0);
      for (int j = i + 1; j < n; j++) tabEcarts[j] = (*ptab)[j]->dGetHaut() - dBas;
      tabEcarts[n] = h - dBas;
      nEcartsEnregistres = n - i;
      double sc = 0.0;
      IPrnElement* pclReste = pclCoupeChamp(c, clZone, rClip, &sc, tabRestants);
      if (pclReste != nullptr) {
        tabCoupes.push_back({pclReste, sc});
        s = std::max(s, sc);
        L = pclReste->dGetHaut() + pclReste->dGetHauteur();
      } else {
        // a child that cannot be cut stays where it is
        L = dBas;
        tabRestants.Ajoute({c, rClip.dGauche + dGauche, rClip.dHaut + dHaut, rClip.dGauche + dGauche + wc,
                            rClip.dHaut + dBas});
      }
      continue;
    }
    // Stopping at the first child that must move relies on the children being in order of
    // position, as bCalculeZonesSecables left them.
    iPremierDeplace = i;
    break;
  }
  for (auto& st : tabCoupes) tabDeplaces.Ajoute(st.pclReste);
  for (int j = iPremierDeplace; j < n; j++) {
    IPrnElement* c = (*ptab)[j];
    const double g = tabEcarts.empty() ? -1.0 : tabEcarts[j];
    // Keeps the gap under a split child whose rest has grown. With a cut at 60, a child at 40-80
    // whose rest ends at 25, and the next child at 90, the gap of 10 gives 35; a plain shift would
    // give 30. Children starting above the split child's bottom get the plain shift.
    const double t = (!tabEcarts.empty() && g >= 0.0) ? g + L : c->dGetHaut() - dCoupe;
    const CRectBloc r{t, t + c->dGetHauteur(), c->dGetGauche(), c->dGetGauche() + c->dGetLargeur()};
    c->SetRect(&r);
    tabDeplaces.Ajoute(c);  // takes over the block's reference
  }
  // Removed only after the loop, which still reads them by index from the block's list.
  if (iPremierDeplace < n) ptab->Supprime(iPremierDeplace, n - iPremierDeplace);
  *pdHauteur = nEcartsEnregistres > 1 ? tabEcarts[n] + L : -1.0;
  ImprimePositions(pclListe, tabRestants);
  for (auto& st : tabCoupes) {
    if (st.s >= s) continue;
    CRectBloc r;
    st.pclReste->GetRect(&r);
    // Split children that grew less are stretched to the common growth: with s = 5, one that grew
    // by 2 gains 3 more.
    r.dBas += s - st.s;
    st.pclReste->SetRect(&r);
  }
  return s;
}

BOOL CMoteurEtat::ImprimePositions(IListeCmdMoteur* pclListe, CTTableau<STBlocPosition>& tabPositions) {
  STBlocPosition* p = tabPositions.pGetDonneesT();
  const int n = tabPositions.nGetNombre();
  // An output sorted by position keeps the list's order; the others get the sort key first.
  if (!bSortieParPosition() && n > 1) std::stable_sort(p, p + n, bAvant);
  for (int i = 0; i < n; i++)
    if (!bEmetElement(pclListe, p[i].pclElement, 0, p[i], nullptr, 0)) return 0;
  return 1;
}

BOOL CMoteurEtat::DiffereElement(IPrnElement* pclElement, const STBlocPosition& st) {
  auto* pst = new (std::nothrow) STBlocPosition(st);
  if (pst == nullptr) return 0;
  pst->pclElement = pclElement;
  const int nAvant = m_tabDifferes.nGetNombre();
  m_tabDifferes.Ajoute(pst);
  if (m_tabDifferes.nGetNombre() == nAvant) {
    delete pst;
    return 0;
  }
  // The waiting entry holds its own reference, taken only once the array has accepted it;
  // VideElementsDifferes gives it back.
  pclElement->AddRef();
  return 1;
}

BOOL CMoteurEtat::ImprimeElementsDifferes(IListeCmdMoteur* pclListe) {
  BOOL bOk = 1;
  for (int i = 0; i < m_tabDifferes.nGetNombre() && bOk; i++) {
    STBlocPosition* pst = m_tabDifferes[i];
    bOk = bEmetElement(pclListe, pst->pclElement, 0, *pst, nullptr, 1);
  }
  // Emptied after a failure too, so nothing is carried over to the next page.
  VideElementsDifferes();
  return bOk;
}

void CMoteurEtat::VideElementsDifferes() {
  for (int i = 0; i < m_tabDifferes.nGetNombre(); i++) {
    m_tabDifferes[i]->pclElement->Release();
    delete m_tabDifferes[i];
  }
  m_tabDifferes.Libere();
}
