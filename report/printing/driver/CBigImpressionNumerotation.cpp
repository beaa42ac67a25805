// Page numbering: the origin that page-number fields count from, and the callback lists.
#include <utility>

#include "report/model/blocks/CBlocExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/visitors/IVisiteurEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CImprimeEtat.h"

namespace {

// Calls fn(block) for every block of the report and of its internal reports that restarts the
// numbering; fields are not visited.
template <typename F>
class CVisiteurBlocsNumerotation final : public IVisiteurEtatExe {
 public:
  explicit CVisiteurBlocsNumerotation(F fn) : m_fn(std::move(fn)) {}
  int nVisiteEtat(CEtatExe*, int) override { return VISITE_DESCEND; }
  int nVisiteBloc(CBlocExe* pclBloc, int) override {
    if (pclBloc->m_bRedemarreNumerotation != 0) m_fn(pclBloc);
    return VISITE_SAUTE;
  }
  int nVisiteChamp(CChampExe*, int) override { return VISITE_SAUTE; }

 private:
  F m_fn;
};

template <typename F>
void PourChaqueBlocNumerotation(CEtatExe* pclEtat, F fn) {
  if (pclEtat == nullptr) return;
  CVisiteurBlocsNumerotation<F> clVisiteur(std::move(fn));
  pclEtat->nAccepteVisiteur(&clVisiteur, 0);
}

}  // namespace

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
  // the list takes over the reference the callback is made with
  auto* pcl = new CImplSimpleCallBack_VOID<CBigImpression>(this, pfn);
  tabListe.Ajoute(pcl);
  return pcl;
}

ISimpleCallBackCompte* CBigImpression::pclGetCallbackBloc(CBlocExe* pclBloc) const {
  auto it = m_tabCallbacksBlocs.find(pclBloc);
  return it != m_tabCallbacksBlocs.end() ? it->second : nullptr;
}

void CBigImpression::__EnregistreCallbacksBlocs(CEtatExe* pclEtat) {
  PourChaqueBlocNumerotation(pclEtat, [this](CBlocExe* pclBloc) {
    if (m_tabCallbacksBlocs.count(pclBloc) != 0) return;
    auto* pcl = new CImplSimpleCallBack_VOID<CBigImpression>(this, &CBigImpression::RestaureOrigineNumerotation);
    pclBloc->tabGetRappels().Ajoute(pcl);
    m_tabCallbacksBlocs.emplace(pclBloc, pcl);
  });
}

void CBigImpression::__RetireCallbacksBlocs(CEtatExe* pclEtat) {
  PourChaqueBlocNumerotation(pclEtat, [this](CBlocExe* pclBloc) {
    auto it = m_tabCallbacksBlocs.find(pclBloc);
    if (it == m_tabCallbacksBlocs.end()) return;
    TAB_bSupprimeCallback(pclBloc->tabGetRappels(), it->second);
    // the entry goes too: a report printed again in the run registers its blocks again
    m_tabCallbacksBlocs.erase(it);
  });
}

void CBigImpression::VideCallbacksBlocs() {
  for (auto& [pclBloc, pclCallback] : m_tabCallbacksBlocs) TAB_bSupprimeCallback(pclBloc->tabGetRappels(), pclCallback);
  m_tabCallbacksBlocs.clear();
  m_tabCallbacksBlocs.reserve(7);
}

void CBigImpression::__RemoveCallbackRAZNbPages(CImprimeEtat* pclImprimeur, BOOL bSupprimeAnciens) {
  int nIndex = -1;
  for (int i = 0; i < m_tabImprimeurs.nGetNombre(); ++i)
    if (m_tabImprimeurs[i] == pclImprimeur) nIndex = i;
  // grouped reports keep their printers: the host may ask for any member again
  if (nIndex < 0 || m_clGroupe.bContientImprimeur(pclImprimeur)) return;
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
  __RetireCallbacksBlocs(pclEtat);
  m_tabTermines.Ajoute(pclImprimeur);
}
