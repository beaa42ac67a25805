// The two operations of the report manager that work inside the calling run: printing its report
// again in a nested run, and running the process of the field behind a printed element on the
// record that element was printed from. Both detach the run from its component while they work,
// so that what they call builds new runs instead of extending the calling one.
#include <vector>

#include "foundation/values/CAny.h"
#include "outputs/elements/IPrnElement.h"
#include "outputs/export/IInfoChampImpression.h"
#include "print/interface/IImpression.h"
#include "report/model/elements/CCommunExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/fields/IObservateurChamp.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/component/CComposanteEtat.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/host/CManagerEtatExe.h"
#include "report/printing/host/MGR.h"
#include "platform/vm/api/IDocumentHote.h"
#include "report/printing/component/IImprimeurEnchainement.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/printing/printers/CImprimeEtatComposite.h"
#include "report/printing/printers/CImprimeTT.h"
#include "report/printing/printers/CParamRequeteSousEtat.h"
#include "report/sources/framework/ISourceEtat.h"
#include "report/sources/framework/ISourcePosition.h"

namespace {

// The public element type of input fields.
constexpr int TYPE_PUBLIC_SAISIE = 15;

CComposanteEtat* pclComposanteDe(CBigImpression& clImpression) {
  return dynamic_cast<CComposanteEtat*>(clImpression.pclGetComposante());
}

// --- printing again ---------------------------------------------------------------------------------

// The query parameters the report's source was read with.
std::vector<CAny> tabParametresSource(CImprimeEtat& clImprimeur) {
  std::vector<CAny> tab;
  ISourceEtat* pclSource = clImprimeur.pclGetSource();
  const int n = pclSource != nullptr ? pclSource->nGetNbParametres() : 0;
  const CAny* p = n > 0 ? pclSource->pGetParametres() : nullptr;
  if (p != nullptr) tab.assign(p, p + n);
  return tab;
}

// Prints the report just opened (the reference report of the component's new run) as the old
// one was printed; FALSE when there was nothing to print, the print interface then not told.
BOOL bImprimeDeNouveau(CComposanteEtat& clComposante, CBigImpression& clAppelante, CEtatExe* pclAncien,
                       const WCHAR* pszNom, intptr_t a, intptr_t b) {
  CBigImpression* pclNouvelle = clComposante.pclGetImpression();
  CEtatExe* pclNouveau = pclNouvelle != nullptr ? pclNouvelle->pclGetEtatReference() : nullptr;
  if (pclNouveau == nullptr) return FALSE;
  pclNouveau->RecopieParametres(pclAncien);
  // the host values are opaque words of the interface's reserved slots
  if (IImpression* pclInterface = clAppelante.pclGetImpressionJob())
    pclInterface->bReserve110Defaut(clComposante.nGetIdContexteAppel(), static_cast<int>(a), static_cast<int>(b));
  pclNouvelle->MarqueReimpression();
  CImprimeEtat* pclAncienImprimeur = clAppelante.pclGetImprimeurReference();
  CImprimeEtat* pclNouvelImprimeur = pclNouvelle->pclGetImprimeurReference();
  // the report's code runs again with the object that called the first print
  if (pclAncienImprimeur != nullptr && pclNouvelImprimeur != nullptr)
    pclNouvelImprimeur->SetRefAppelant(pclAncienImprimeur->stGetRefAppelant(), nullptr, TRUE);
  pclNouvelle->bImprimeEtat(pszNom);
  return TRUE;
}

// Prints the calling chain again: a chain of its own in a new run, with every member of the old
// one again (by its document or by name), its settings and the query parameters the old chain
// memorised for it; FALSE when no chain could be made.
BOOL bReimprimeEnchainement(CComposanteEtat& clComposante, CBigImpression& clAppelante, CImprimeEtat& clAncien,
                            intptr_t a, intptr_t b) {
  IImprimeurEnchainement* pclEnchainement = clComposante.pclOuvreEnchainementNeuf();
  CBigImpression* pclNouvelle = clComposante.pclGetImpression();
  auto* pclNouveau = pclEnchainement != nullptr ? dynamic_cast<CImprimeEtatComposite*>(pclEnchainement->pclGetImprimeur()) : nullptr;
  if (pclNouveau == nullptr || pclNouvelle == nullptr) return FALSE;
  auto* pclAncienneChaine = dynamic_cast<CImprimeEtatComposite*>(&clAncien);
  CEtatExe* pclAncien = clAncien.pclGetEtat();
  for (int i = 0; CEtatExe* pclMembre = pclAncien->pclGetSousEtat(i); ++i) {
    clComposante.AjouteMembreEnchainement(pclMembre);
    CEtatExe* pclNouveauMembre = pclNouveau->pclGetEtat()->pclGetSousEtat(i);
    if (pclNouveauMembre == nullptr) continue;
    pclNouveauMembre->RecopieParametres(pclMembre);
    const CParamRequeteSousEtat* pclParametres =
        pclAncienneChaine != nullptr ? pclAncienneChaine->pclGetParametres(pclMembre) : nullptr;
    if (pclParametres != nullptr && pclParametres->nGetNombre() > 0)
      pclNouveau->MemoriseParametres(pclNouveauMembre, pclParametres->pclGetValeurs(), pclParametres->nGetNombre());
  }
  clComposante.FermeEnchainement();
  pclNouveau->pclGetEtat()->RecopieParametres(pclAncien);
  if (IImpression* pclInterface = clAppelante.pclGetImpressionJob())
    pclInterface->bReserve110Defaut(clComposante.nGetIdContexteAppel(), static_cast<int>(a), static_cast<int>(b));
  pclNouvelle->MarqueReimpression();
  pclNouvelle->bImprime(pclNouveau, 1);
  return TRUE;
}

}  // namespace

void MGR_ReimprimeDocument(CBigImpression& clAppelante, CImprimeEtat& clImprimeur, intptr_t a, intptr_t b) {
  auto* pclComposante = dynamic_cast<CComposanteEtat*>(clAppelante.pclGetComposante());
  IDocumentHote* pclDocument = CImprimeTT::pclGetDocument(&clImprimeur);
  if (pclComposante == nullptr || pclDocument == nullptr) {
    if (pclDocument != nullptr) pclDocument->Release();
    return;
  }
  const CComposanteEtat::STImpressionDetachee stDetachee = pclComposante->stDetacheImpression();
  IImpression* pclInterface = clAppelante.pclGetImpressionJob();
  if (pclInterface != nullptr)
    pclInterface->bReserve110Defaut(pclComposante->nGetIdContexteAppel(), static_cast<int>(a), static_cast<int>(b));
  pclComposante->ImprimeDocument(pclDocument);
  pclComposante->RetablitImpression(stDetachee);
  if (pclInterface != nullptr) pclInterface->bLibereJobs();
  pclDocument->Release();
}

namespace {

// --- a printed element's process --------------------------------------------------------------------

CImprimeEtat* pclImprimeurDe(CChampExe* pclChamp) {
  CEtatExe* pclEtat = pclChamp != nullptr ? pclChamp->pclGetEtat() : nullptr;
  return pclEtat != nullptr ? dynamic_cast<CImprimeEtat*>(pclEtat->pclImprimeur) : nullptr;
}

// The position of the record the element was printed from: a report field's printed element
// keeps it as its counted action interface.
ISourcePosition* pclPositionImprimee(IPrnElement* pclElement) {
  auto* pclAction = static_cast<IAddRefRelease*>(pclElement->pGetInterfaceAction());
  return pclAction != nullptr ? dynamic_cast<ISourcePosition*>(pclAction) : nullptr;
}

// While it lives, the report's source is on the element's record and the report's fields hold
// the values printed with it; afterwards the source is back on its record and the fields hold
// their values again. The source is held meanwhile, as a process may replace it.
class CPositionElement {
 public:
  CPositionElement(CImprimeEtat* pclImprimeur, IPrnElement* pclElement)
      : m_pclImprimeur(pclImprimeur), m_pclSource(pclImprimeur != nullptr ? pclImprimeur->pclGetSource() : nullptr) {
    if (m_pclSource == nullptr) return;
    m_pclSource->AddRef();
    m_pclSauvee = m_pclSource->pclSauvePosition();
    if (m_pclSauvee != nullptr) {
      m_pclSauvee->AddRef();
      m_pclSource->MemoriseValeursChamps(m_pclSauvee);
    }
    if (ISourcePosition* pclImprimee = pclPositionImprimee(pclElement)) {
      m_pclSource->bRestaurePosition(pclImprimee);
      MGR_RestaureValeursChamps(pclImprimee, m_pclImprimeur);
    }
  }
  ~CPositionElement() {
    if (m_pclSource == nullptr) return;
    if (m_pclSauvee != nullptr) {
      m_pclSource->bRestaurePosition(m_pclSauvee);
      MGR_RestaureValeursChamps(m_pclSauvee, m_pclImprimeur);
      m_pclSauvee->Release();
    }
    m_pclSource->Release();
  }
  CPositionElement(const CPositionElement&) = delete;
  CPositionElement& operator=(const CPositionElement&) = delete;

 private:
  CImprimeEtat* m_pclImprimeur;
  ISourceEtat* m_pclSource;
  ISourcePosition* m_pclSauvee = nullptr;
};

// The host's object for the process (counted, or none), which the field's code reaches as its
// code context while it runs.
IAddRefRelease* pclArgumentHote(intptr_t nArgument) { return reinterpret_cast<IAddRefRelease*>(nArgument); }

// A click: the report functions its process calls act on the calling run, and the field's value
// is the one the clicked element shows.
void ExecuteClic(CComposanteEtat& clComposante, CBigImpression& clAppelante, IPrnElement* pclElement,
                 CChampExe* pclChamp, intptr_t nArgument) {
  clComposante.SetImpressionSecondaire(&clAppelante);
  if (pclChamp != nullptr && pclElement->bEstActif()) {
    pclChamp->SetPrnAffiche(pclElement);
    pclChamp->ExecuteTraitementClic(&clComposante, pclArgumentHote(nArgument));
    pclChamp->SetPrnAffiche(nullptr);
  }
  clComposante.SetImpressionSecondaire(nullptr);
}

// Another event: an input field reads what was typed into its printed element from that
// element's print information.
void ExecuteEvenement(CComposanteEtat& clComposante, IPrnElement* pclElement, CChampExe* pclChamp, intptr_t nArgument,
                      uint32_t nEvenement) {
  if (pclChamp == nullptr) return;
  const bool bSaisie = pclChamp->nGetTypeElement() == TYPE_PUBLIC_SAISIE;
  if (bSaisie) pclChamp->SetObservateur(dynamic_cast<IObservateurChamp*>(pclElement->pGetInfoChampImpression()));
  pclChamp->bExecuteTraitement(&clComposante, pclArgumentHote(nArgument), nEvenement);
  if (bSaisie) pclChamp->SetObservateur(nullptr);
}

}  // namespace

void CManagerEtatExe::ReimprimeEtatAppelant(intptr_t a, intptr_t b) {
  CBigImpression* pclAppelante = MGR_pclGetImpressionAppelante();
  if (pclAppelante == nullptr) return;
  CComposanteEtat* pclComposante = pclComposanteDe(*pclAppelante);
  CImprimeEtat* pclImprimeur = pclAppelante->pclGetImprimeurReferenceDirect();
  CEtatExe* pclAncien = pclImprimeur != nullptr ? pclImprimeur->pclGetEtat() : nullptr;
  if (pclComposante == nullptr || pclAncien == nullptr) return;
  if (pclImprimeur->bEstDocument()) {
    MGR_ReimprimeDocument(*pclAppelante, *pclImprimeur, a, b);
    return;
  }
  if (pclComposante->nGetEntreeEnchainement() >= 0) {
    const CComposanteEtat::STImpressionDetachee stChaine = pclComposante->stDetacheImpression();
    const BOOL bImprime = bReimprimeEnchainement(*pclComposante, *pclAppelante, *pclImprimeur, a, b);
    pclComposante->RetablitImpression(stChaine);
    if (bImprime && pclAppelante->pclGetImpressionJob() != nullptr) pclAppelante->pclGetImpressionJob()->bLibereJobs();
    return;
  }
  // a run that already ended a pass leaves the database context to the report
  const BOOL bDemandeContexte = !pclAppelante->bEstImprime();
  const CXYString<WCHAR> sNom(pclAncien->sGetNom().pszGetTexte());
  const WCHAR* pszNom = sNom.bEstVide() ? u"" : sNom.pGetBuffer();
  std::vector<CAny> tabParametres = tabParametresSource(*pclImprimeur);
  const CComposanteEtat::STImpressionDetachee stDetachee = pclComposante->stDetacheImpression();
  BOOL bImprime = FALSE;
  if (pclComposante->__OuvreEtat(pszNom, tabParametres.empty() ? nullptr : tabParametres.data(),
                                 static_cast<int>(tabParametres.size()), nullptr, TRUE, bDemandeContexte, TRUE))
    bImprime = bImprimeDeNouveau(*pclComposante, *pclAppelante, pclAncien, pszNom, a, b);
  // the nested run goes (a run made by a failed opening too), the calling one is current again
  pclComposante->RetablitImpression(stDetachee);
  if (bImprime && pclAppelante->pclGetImpressionJob() != nullptr) pclAppelante->pclGetImpressionJob()->bLibereJobs();
}

void CManagerEtatExe::nDeclencheTraitementChamp(IPrnElement* pclElement, intptr_t a, intptr_t b, intptr_t c, intptr_t) {
  nDeclencheTraitement(pclElement, static_cast<int>(eTRAIT_CLIC), a, b, c);
}

void CManagerEtatExe::nDeclencheTraitement(IPrnElement* pclElement, int nEvenement, intptr_t a, intptr_t b,
                                           intptr_t nArgument) {
  CBigImpression* pclAppelante = MGR_pclGetImpressionAppelante();
  if (pclAppelante == nullptr || pclElement == nullptr) return;
  CComposanteEtat* pclComposante = pclComposanteDe(*pclAppelante);
  if (pclComposante == nullptr) return;
  IImpression* pclInterface = pclAppelante->pclGetImpressionJob();
  const bool bClic = static_cast<uint32_t>(nEvenement) == eTRAIT_CLIC;
  const CComposanteEtat::STImpressionDetachee stDetachee = pclComposante->stDetacheImpression();
  if (bClic && pclInterface != nullptr)
    pclInterface->bReserve110(pclComposante->nGetIdContexteAppel(), static_cast<int>(a), pclElement->bEstActif(),
                              static_cast<int>(b));
  CCommunExe* pclObjet = pclElement->pclGetObjetSource();
  CChampExe* pclChamp = pclObjet != nullptr ? pclObjet->pclGetChamp() : nullptr;
  {
    const CPositionElement clPosition(pclImprimeurDe(pclChamp), pclElement);
    if (bClic)
      ExecuteClic(*pclComposante, *pclAppelante, pclElement, pclChamp, nArgument);
    else
      ExecuteEvenement(*pclComposante, pclElement, pclChamp, nArgument, static_cast<uint32_t>(nEvenement));
  }
  if (bClic && pclInterface != nullptr) pclInterface->bLibereJobs();
  pclComposante->RetablitImpression(stDetachee);
}
