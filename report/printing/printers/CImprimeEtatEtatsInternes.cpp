// Internal-report fields: the report a field names is printed by its own printer in the same
// driver, which collects the generated blocks instead of sending them to the page; the blocks
// are then moved into the host block from the field's top-left corner, and the field and the
// host block grow by what they take beyond the field.
#include <algorithm>
#include <cmath>

#include "foundation/errors/CXError.h"
#include "foundation/values/CAny.h"
#include "outputs/elements/CRectBloc.h"
#include "outputs/images/CImageExt.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "print/interface/IImpression.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampEtatInterne.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnChampDeriv.h"
#include "report/model/printables/CPrnElement.h"
#include "report/model/printables/PRNDecale.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/IComposanteImpression.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/sources/framework/ISourceEtat.h"

namespace {

// Frames of stacked blocks closer than this are joined exactly.
constexpr double kJointCadres = 0.001;

// Hands back a copy of the rectangle; a change made to it reaches the element once SetRect is
// called with it.
CRectBloc rectDe(IPrnElement* pclElement) {
  CRectBloc r;
  pclElement->GetRect(&r);
  return r;
}

// Moves the bottom edge alone, so the top stays in place and the height grows by dDelta; what lies
// below is not pushed down here.
void AgranditBas(IPrnElement* pclElement, double dDelta) {
  CRectBloc r = rectDe(pclElement);
  r.dBas += dDelta;
  pclElement->SetRect(&r);
}

// An element that is not a CPrnElement passes through unmarked, because the cast then gives null.
void MarqueDeplace(IPrnElement* pclElement) {
  if (auto* pcl = dynamic_cast<CPrnElement*>(pclElement)) pcl->SetDuplique(TRUE);
}

// The blocks an enclosing internal report collected so far stay out of the way of a nested one.
class CMiseAPartSecondaires {
 public:
  // Saves the driver's list and then empties it, in that order, so the loop of
  // ImprimeEtatInterneDansChamp finds just the blocks of the report it ran. Without this, the
  // blocks of the enclosing report would be moved into the nested field.
  explicit CMiseAPartSecondaires(CBigImpression& clDriver) : m_tab(clDriver.tabGetElementsSecondaires()) {
    for (int i = 0; i < m_tab.nGetNombre(); ++i) m_tabGardes.Ajoute(m_tab[i]);
    m_tab.SupprimeFin(m_tab.nGetNombre());
  }
  ~CMiseAPartSecondaires() {
    // Inserting at index i puts the saved blocks back at the front in their old order: A and B
    // saved, with X left in the list, give A, B, X.
    for (int i = 0; i < m_tabGardes.nGetNombre(); ++i) m_tab.InsereA(m_tabGardes[i], i);
  }
  // A copy would put the same saved blocks back a second time when it is destroyed.
  CMiseAPartSecondaires(const CMiseAPartSecondaires&) = delete;
  CMiseAPartSecondaires& operator=(const CMiseAPartSecondaires&) = delete;

 private:
  // A reference to the driver's own list, so the driver has to outlive this object.
  CTTableauPtr_nRelease<IPrnElement>& m_tab;
  CTabPrnElements m_tabGardes;
};

}  // namespace

// Looks among the driver's printers first. When none matches, the composante is asked to open the
// report inside the running print and the search is repeated, since opening is expected to have
// added the printer. Gives null without a composante or when the opening fails.
CImprimeEtat* CImprimeEtat::pclChercheImprimeurEtatInterne(const WCHAR* pszNom) {
  CImprimeEtat* pcl = m_pclBigImpression->pclChercheImprimeur(pszNom, nullptr);
  if (pcl != nullptr || m_pclComposante == nullptr) return pcl;
  if (!m_pclComposante->bOuvreEtatDansImpression(pszNom)) return nullptr;
  return m_pclBigImpression->pclChercheImprimeur(pszNom, nullptr);
}

// Works band by band: the reports of a band are printed and their blocks placed, then the band's
// fields grow and what lies below moves down, before the next band starts. A later field is
// therefore already at its final top when its own report is placed.
void CImprimeEtat::ImprimeEtatsInternes(IPrnElement* pclBloc) {
  CTabPrnElements* ptabBloc = pclBloc != nullptr ? pclBloc->pclGetListeElementsSiExiste() : nullptr;
  if (ptabBloc == nullptr || m_pclBigImpression == nullptr || m_pclEtat == nullptr) return;
  CBigImpression& clDriver = *m_pclBigImpression;
  CTabPrnElements tabChamps, tabTous, tabFixes;
  for (int i = 0; i < ptabBloc->nGetNombre(); ++i) {
    IPrnElement* pcl = (*ptabBloc)[i];
    if (pcl == nullptr) continue;
    // Candidates for the downward shift. Blocks generated by a band join this list once that band
    // is finished, so the growth of a later band can move them as well.
    tabTous.Ajoute(pcl);
    if (pcl->nGetType() == eCHAMP_ETATINTERNE) tabChamps.Ajoute(pcl);
  }
  // Kept for the test at the end, where a page foot is refused if it has become taller.
  const double dHauteurAvant = pclBloc->dGetHauteur();
  // The driver is stopped even when there is no error object to take the message.
  auto Arrete = [&](uint32_t nErreur, const WCHAR* pszArgument) {
    if (pclErreur() != nullptr) pclErreur()->SetErreur(&gstModuleDef, nErreur, pszArgument);
    clDriver.SetArrete(TRUE);
  };

  while (tabChamps.nGetNombre() > 0) {
    // one band: the first field left and every field beside it
    IPrnElement* pclPremier = tabChamps[0];
    CTabPrnElements tabBande;
    tabBande.Ajoute(pclPremier);
    // Taking the first field out on each pass is what makes the outer loop end, even when no other
    // field joins its band.
    tabChamps.Supprime(0);
    // The index stays put after a removal, because the next field has slid into that position.
    for (int i = 0; i < tabChamps.nGetNombre();) {
      if (PRN_bElementEnDessous(pclPremier, tabChamps[i], &tabFixes)) {
        tabBande.Ajoute(tabChamps[i]);
        tabChamps.Supprime(i);
      } else {
        ++i;
      }
    }
    CTabPrnElements tabMembres, tabDeplaces;
    CTTableau<double> tabCroissances;
    IPrnElement* pclPlusBas = nullptr;
    double dCroissanceBas = 0.0, dBasMax = 0.0;
    for (int i = 0; i < tabBande.nGetNombre(); ++i) {
      if (bAnnule()) return;
      IPrnElement* pclChamp = tabBande[i];
      // The field's text names the report. It is copied here because the text is cleared below,
      // before the name is used for the search and for error messages.
      const CXYString<WCHAR> sNom(pclChamp->pszGetTexte());
      // A field without a name is left out of tabMembres, so its bottom has no part in the choice
      // of the lowest field.
      if (sNom.nLongueur() == 0) continue;
      // Catches a report that names itself, whatever the letter case, before a search is made;
      // longer loops are caught by the test on the printer found.
      if (m_pclEtat->sGetNom().bEgalSansCasse(sNom.pGetBuffer())) {
        Arrete(ERR_ETAT_INTERNE_CIRCULAIRE, sNom.pGetBuffer());
        return;
      }
      pclChamp->SetTexte(u"");
      CImprimeEtat* pclImprimeur = pclChercheImprimeurEtatInterne(sNom.pGetBuffer());
      // a report reading its records is printing this field around itself
      if (pclImprimeur == this || (pclImprimeur != nullptr && (pclImprimeur->nGetDrapeaux() & IMPR_ENBOUCLE) != 0)) {
        Arrete(ERR_ETAT_INTERNE_CIRCULAIRE, sNom.pGetBuffer());
        return;
      }
      double dCroissance = 0.0;
      // When no printer or report is found, the field remains a member of the band with a growth
      // of 0 and keeps its size.
      CEtatExe* pclEtat = pclImprimeur != nullptr ? pclImprimeur->pclGetEtat() : nullptr;
      if (pclEtat != nullptr) {
        auto* pclSource = dynamic_cast<CChampEtatInterne*>(pclChamp->pclGetObjetSource());
        if (pclSource != nullptr) {
          CAny clPlan;
          if (pclSource->bGetPropPlan(&clPlan, nullptr))
            for (int b = 0; b < pclEtat->nGetNbBlocs(); ++b) pclEtat->pclGetBloc(b)->bSetPropPlan(&clPlan, pclErreur());
        }
        // the internal report's background goes under the page that shows it
        if (CImageExt* pclFond = clDriver.pclGetImageFondEtat(pclEtat)) {
          if (m_pclImpression != nullptr) m_pclImpression->AjouteImageFondCourante(pclFond);
          pclFond->Release();
        }
        // The internal report runs with the host's caller context and context object, and both old
        // values come back afterwards. The additional reference keeps the old object alive while
        // another one takes its place in the report.
        const uint32_t nContexteAvant = pclImprimeur->nGetContexteAppelant();
        IAddRefRelease* pclObjetAvant = pclEtat->pclObjetContexte;
        if (pclObjetAvant != nullptr) pclObjetAvant->AddRef();
        pclImprimeur->SetContexteAppelant(m_nContexteAppelant);
        pclEtat->SetObjetContexte(m_pclEtat->pclObjetContexte);
        {
          // The scope matters: the destructor runs after VideElementsSecondaires, so the enclosing
          // report's blocks return to a list already cleared of the nested ones.
          CMiseAPartSecondaires clMiseAPart(clDriver);
          ImprimeEtatInterneDansChamp(pclBloc, pclChamp, pclImprimeur, &dCroissance, &tabDeplaces);
          pclImprimeur->SetContexteAppelant(nContexteAvant);
          pclEtat->SetObjetContexte(pclObjetAvant);
          if (pclObjetAvant != nullptr) pclObjetAvant->Release();
          // Read from the report before the callback removal below lets its finished printers go.
          if (pclSource != nullptr) pclSource->SetValeurAssociee(pclEtat->vValeurAssociee);
          // the host has no say on keeping the finished printers of the report: they go
          clDriver.__RemoveCallbackRAZNbPages(pclImprimeur, TRUE);
          clDriver.VideElementsSecondaires();
        }
      }
      tabMembres.Ajoute(pclChamp);
      tabCroissances.Ajoute(dCroissance);
      // The lowest field is judged by its bottom after growth: bottom 50 growing by 10 reaches 60,
      // bottom 40 growing by 30 reaches 70, so the second is kept with its 30. On a tie the
      // earlier field stays.
      const double dBas = rectDe(pclChamp).dBas + dCroissance;
      if (pclPlusBas == nullptr || dBas > dBasMax) {
        pclPlusBas = pclChamp;
        dBasMax = dBas;
        dCroissanceBas = dCroissance;
      }
    }
    // Has to come before the generated blocks join tabTous: they already stand at their final
    // place, and a shift by their own band's growth would push them too far.
    if (dCroissanceBas > 0.0) PRN_DecaleElementsSousPosition(pclPlusBas, pclBloc, &tabTous, dCroissanceBas);
    // The lowest field is skipped because its growth was handed to the shift above; its neighbours
    // just stretch.
    for (int i = 0; i < tabMembres.nGetNombre(); ++i)
      if (tabMembres[i] != pclPlusBas) AgranditBas(tabMembres[i], tabCroissances[i]);
    double dBasCadre = 0.0;
    for (int i = 0; i < tabDeplaces.nGetNombre(); ++i) {
      IPrnElement* pcl = tabDeplaces[i];
      if (pcl->nGetType() == eBLOC_CORPS) {
        CRectBloc r = rectDe(pcl);
        // Closes rounding gaps between body frames: after a bottom of 12.3, a top of 12.3004
        // becomes 12.3, while a top of 12.31 is left alone. The bottom does not move, so the
        // correction does not add up down the stack.
        if (std::fabs(r.dHaut - dBasCadre) < kJointCadres) {
          r.dHaut = dBasCadre;
          pcl->SetRect(&r);
        }
        dBasCadre = r.dBas;
      }
      tabTous.Ajoute(pcl);
    }
  }
  const int nType = pclBloc->nGetType();
  // The two page blocks obey different limits: a page top may grow as long as it fits the height
  // left, whereas a page foot may not grow at all.
  if (nType == eBLOC_HAUTDEPAGE && clDriver.dGetHauteurRestante() < pclBloc->dGetHauteur())
    Arrete(ERR_ETAT_INTERNE_HAUT_DE_PAGE, m_pclEtat->sGetNom().pszGetTexte());
  else if (nType == eBLOC_BASDEPAGE && pclBloc->dGetHauteur() > dHauteurAvant)
    Arrete(ERR_ETAT_INTERNE_BAS_DE_PAGE, m_pclEtat->sGetNom().pszGetTexte());
}

// Prints one internal report with the driver temporarily set to a page as wide as the field, then
// moves the collected blocks into the host block. The field itself is not enlarged here: the
// excess height goes out through pdCroissance and the caller applies it to the whole band.
void CImprimeEtat::ImprimeEtatInterneDansChamp(IPrnElement* pclBloc, IPrnElement* pclChamp, CImprimeEtat* pclImprimeur,
                                               double* pdCroissance, CTabPrnElements* ptabDeplaces) {
  // Set before the early returns, so the caller reads 0 when nothing could be printed.
  if (pdCroissance != nullptr) *pdCroissance = 0.0;
  CEtatExe* pclEtat = pclImprimeur != nullptr ? pclImprimeur->pclGetEtat() : nullptr;
  if (pclBloc == nullptr || pclChamp == nullptr || pclEtat == nullptr || m_pclBigImpression == nullptr) return;
  CBigImpression& clDriver = *m_pclBigImpression;
  pclEtat->RecopieParametres(m_pclEtat);
  const int32_t nEtatAvant = pclEtat->nEtatInterne;
  // The marker is changed for this run alone and put back after it: 0 becomes 1, and 2 becomes 3
  // when the host is itself an internal report. Other values stay as they are.
  if (nEtatAvant == 0)
    pclEtat->nEtatInterne = 1;
  else if (nEtatAvant == 2 && bEstEtatInterne())
    pclEtat->nEtatInterne = 3;
  // the page the report was designed on, before it is fitted to the field
  const double dHauteurEtat = pclEtat->dHauteurPage - pclEtat->dMargeHaut - pclEtat->dMargeBas;
  const double dLargeurChamp = pclChamp->dGetLargeur();
  // The design height above must be read first, since this call refits the page. A 297 page with
  // margins of 10 and 10 gives 277, which the driver then receives as its page height.
  pclEtat->AjusteTaillePage(dLargeurChamp, pclChamp->dGetHauteur());
  clDriver.AjoutePolicesEtat(pclEtat);

  // These three values and the nesting mode belong to the host's page. They are put back at the
  // end, so there must be no return between here and there.
  const double dRestanteAvant = clDriver.dGetHauteurRestante();
  const double dHauteurAvant = clDriver.dGetHauteurPage();
  const double dLargeurAvant = clDriver.dGetLargeurPage();
  // an internal report inside an internal report: the enclosing one still collects afterwards
  const BOOL bModeAvant = clDriver.bGetModeImbrique();
  clDriver.SetHauteurPage(dHauteurEtat);
  clDriver.SetLargeurPage(dLargeurChamp);
  // Computed after the page height and width are set, so that it describes the internal report's
  // page and not the host's.
  clDriver.SetHauteurRestante(clDriver.dHauteurUtile(nullptr));
  clDriver.SetModeImbrique(TRUE);
  pclImprimeur->bImprime(TRUE);
  if (ISourceEtat* pclSource = pclImprimeur->pclGetSource()) pclSource->Ferme();
  pclEtat->nEtatInterne = nEtatAvant;

  CRectBloc rectChamp = rectDe(pclChamp);
  // The field's sort key is the starting point for the keys of everything it brings in.
  const int nBase = pclChamp->nGetCleTri();
  const double dX = rectChamp.dGauche;
  double dY = rectChamp.dHaut, dTotal = 0.0, dRangee = 0.0;
  int nRestants = 0;
  int nCleMax = nBase;
  CTTableauPtr_nRelease<IPrnElement>& tab = clDriver.tabGetElementsSecondaires();
  const bool bEtiquettes = pclEtat->nTypeEtat == eETAT_ETIQUETTE;
  for (int i = 0; i < tab.nGetNombre(); ++i) {
    IPrnElement* pclGenere = tab[i];
    if (pclGenere == nullptr) continue;
    const double h = pclGenere->dGetHauteur();
    nCleMax = std::max(nCleMax, nDeplaceBlocEtatInterne(dX, dY, pclBloc, pclGenere, nBase, ptabDeplaces));
    // The assignment inside the condition opens a row when a body block arrives. With 3 labels
    // across and heights 20, 25, 20, the three share one dY, then dY moves on by 25. Once a row is
    // open, whatever block comes next counts as a label. A width of 0 labels falls back to plain
    // stacking.
    if (bEtiquettes && (nRestants != 0 || (pclGenere->nGetType() == eBLOC_CORPS &&
                                           (nRestants = pclEtat->nNbEtiquettesEnLargeur) != 0))) {
      // a row of labels shares its top; the row takes the height of its tallest label
      dRangee = std::max(dRangee, h);
      if (--nRestants == 0) {
        dY += dRangee;
        dTotal += dRangee;
        dRangee = 0.0;
      }
    } else {
      dY += h;
      dTotal += h;
    }
  }
  // a last row left short of labels takes its room too
  dTotal += dRangee;
  // The children moved to the host block took a reference of their own in nDeplaceBlocEtatInterne,
  // so they survive this release.
  tab.LibereTout();
  // Just the excess counts: blocks totalling 80 in a field 50 high give 30, and a total of 40
  // leaves the 0 set at the start.
  if (pdCroissance != nullptr && dTotal > rectChamp.dGetHauteur()) *pdCroissance = dTotal - rectChamp.dGetHauteur();
  // Puts the field's key after those of its contents: with a highest key of 9 the field gets 10.
  pclChamp->SetCleTri(nCleMax + 1);

  clDriver.SetHauteurPage(dHauteurAvant);
  clDriver.SetLargeurPage(dLargeurAvant);
  clDriver.SetHauteurRestante(dRestanteAvant);
  clDriver.SetModeImbrique(bModeAvant);
}

// Draws the frame from the driver's pool with the host report's inner margins, then gives it the
// source's frame, the key and the rectangle. Returns null when the pool supplies none, in which
// case the caller moves the children without a frame.
CPrnChampDeriv* CImprimeEtat::pclCadreCopie(IPrnElement* pclSource, int nCle, const CRectBloc& rect) {
  CComplementBloc* pclComplement = pclSource->pclGetComplement();
  CPrnChampDeriv* pclCadre = m_pclBigImpression->pclGetComplementChampDeriv(
      pclComplement != nullptr ? pclComplement->sGetNom().pszGetTexte() : u"", m_pclEtat->dMargeInterneHorizontale,
      m_pclEtat->dMargeInterneVerticale);
  if (pclCadre == nullptr) return nullptr;
  pclCadre->CopieCadreDepuis(pclSource);
  pclCadre->SetCleTri(nCle);
  pclCadre->SetRect(&rect);
  return pclCadre;
}

// Flattens one generated block into the host block: a copy of its frame first, then its children,
// turned from block coordinates into host coordinates. Returns the highest sort key given out, or
// nBase when there are no children.
int CImprimeEtat::nDeplaceBlocEtatInterne(double dX, double dY, IPrnElement* pclBloc, IPrnElement* pclGenere, int nBase,
                                          CTabPrnElements* ptabDeplaces) {
  CTabPrnElements* ptabBloc = pclBloc != nullptr ? pclBloc->pclGetListeElements() : nullptr;
  if (ptabBloc == nullptr || pclGenere == nullptr) return nBase;
  CRectBloc r = rectDe(pclGenere);
  const double h = r.dBas - r.dHaut;
  // The generated top is dropped in favour of dY, but the left is shifted and not replaced, so
  // labels side by side keep their columns.
  r.dHaut = dY;
  r.dBas = dY + h;
  r.dGauche += dX;
  r.dDroite += dX;
  if (CPrnChampDeriv* pclCadre = pclCadreCopie(pclGenere, nBase, r)) {
    pclCadre->SetInsecable(pclGenere->bEstInsecable());
    pclCadre->SetDuplique(TRUE);
    ptabBloc->Ajoute(pclCadre);  // the block holds the pool's reference
    if (ptabDeplaces != nullptr) ptabDeplaces->Ajoute(pclCadre);
  }
  // Already includes dX. A child at 5 in a block at 10, for a field at 40, lands at 40 + 10 + 5 =
  // 55; with dY at 100 its top of 2 becomes 102.
  const double dGauche = r.dGauche;
  int nCleMax = nBase;
  bool bPremier = true;
  CTabPrnElements* ptabEnfants = pclGenere->pclGetListeElementsSiExiste();
  for (int i = 0; ptabEnfants != nullptr && i < ptabEnfants->nGetNombre(); ++i) {
    IPrnElement* pclEnfant = (*ptabEnfants)[i];
    if (pclEnfant == nullptr) continue;
    CRectBloc rEnfant = rectDe(pclEnfant);
    rEnfant.dHaut += dY;
    rEnfant.dBas += dY;
    rEnfant.dGauche += dGauche;
    rEnfant.dDroite += dGauche;
    pclEnfant->SetRect(&rEnfant);
    // Adding the base keeps the children's order among themselves: key 4 on a base of 7 becomes
    // 11.
    const int nCle = pclEnfant->nGetCleTri() + nBase;
    pclEnfant->SetCleTri(nCle);
    // The first child's key replaces the starting value outright; from the second child on, the
    // larger key wins.
    nCleMax = bPremier ? nCle : std::max(nCleMax, nCle);
    bPremier = false;
    MarqueDeplace(pclEnfant);
    // The child will sit in both the generated block's list and the host's, so the host needs its
    // own reference.
    pclEnfant->AddRef();
    ptabBloc->Ajoute(pclEnfant);
    if (ptabDeplaces != nullptr) ptabDeplaces->Ajoute(pclEnfant);
  }
  return nCleMax;
}
