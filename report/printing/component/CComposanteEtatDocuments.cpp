// The report component's document functions: a word-processing document the host holds prints
// through a report of its own, at once or as a member of the run's chain.
#include "foundation/errors/STModuleDef.h"
#include "platform/vm/api/IDocumentHote.h"
#include "platform/vm/api/IVM.h"
#include "print/interface/IImpression.h"
#include "report/model/report/CEtatPourTT.h"
#include "report/printing/component/CComposanteEtat.h"
#include "report/printing/component/IImprimeurEnchainement.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CImprimeEtat.h"

// Prints host-held documents either at once, through a printer made by the installed creator, or
// by adding them to the run's chain. The entry points take a document reference from the host
// object, pass it to a common body and give it back afterwards. That body brings the layout up to
// date before choosing between the chain and an immediate print. An immediate print uses the
// current run, so the run must exist first; adding to the chain needs the chain opened first.
PFNCreeImprimeDocument ETAT_pfnCreeImprimeDocument = nullptr;

// The object must be an IObjetDocumentHote, since the cast from void* checks nothing. The caller
// owns the returned reference and gives it back with ETAT_LibereObjetRef.
IAddRefRelease* CComposanteEtat::__pclDocumentDe(void* pclObjet, BOOL bAutrePartie) {
  if (pclObjet == nullptr) return nullptr;
  auto* pclHote = static_cast<IObjetDocumentHote*>(pclObjet);
  return bAutrePartie ? pclHote->pclGetDocumentAutre() : pclHote->pclGetDocument();
}

void CComposanteEtat::AjouteObjetEnchainement(void* pclObjet) {
  if (pclObjet == nullptr) {
    SetErreur(&gstModuleDef, ERR_DOCUMENT_ABSENT);
    return;
  }
  IAddRefRelease* pclDocument = __pclDocumentDe(pclObjet, FALSE);
  __AjouteEnchainement(pclDocument, FALSE);
  ETAT_LibereObjetRef(&pclDocument);
}

void CComposanteEtat::AjouteObjetEnchainement2(void* pclObjet) {
  IAddRefRelease* pclDocument = __pclDocumentDe(pclObjet, TRUE);
  __AjouteEnchainement(pclDocument, FALSE);
  ETAT_LibereObjetRef(&pclDocument);
}

void CComposanteEtat::AjouteEtatObjetEnchainement(void* pclObjet) {
  if (pclObjet == nullptr) {
    SetErreur(&gstModuleDef, ERR_DOCUMENT_ABSENT);
    return;
  }
  InitEnchainement();
  // InitEnchainement returns no status, so a failed opening shows only in the entry index.
  if (!bEntreeEnchainementValide()) {
    SetErreur(&gstModuleDef, ERR_ENCHAINEMENT_ABSENT);
    return;
  }
  IAddRefRelease* pclDocument = __pclDocumentDe(pclObjet, FALSE);
  __AjouteObjetEnchainement(pclDocument, TRUE);
  ETAT_LibereObjetRef(&pclDocument);
}

void CComposanteEtat::__AjouteEnchainement(IAddRefRelease* pclDocument, BOOL bAjouteEnchainement) {
  __ActualiseObjetContexte();
  if (m_pclImpression == nullptr) {
    m_pclImpression = new CBigImpression(this, m_pclImpressionJob);
    // The bound values come from the last printed report, so a new run starts without them.
    ViderValeursLiees();
  }
  __AjouteObjetEnchainement(pclDocument, bAjouteEnchainement);
  // a chain being filled keeps its driver (and its members) until it is printed
  if (!bAjouteEnchainement && !m_bEnchainementOuvert && m_pclImpression != nullptr && __bImpressionTerminee())
    SupprimeImpression();
}

void CComposanteEtat::__AjouteObjetEnchainement(IAddRefRelease* pclDocument, BOOL bAjouteEnchainement) {
  // the document's layout is brought up to date before it prints
  auto* pclDoc = static_cast<IDocumentHote*>(pclDocument);
  if (IContenuDocumentHote* pclContenu = pclDoc != nullptr ? pclDoc->pclGetContenu() : nullptr) {
    // States 0 and 1 print as they are; from 2 up the layout is redone first.
    if (pclContenu->nGetEtatMiseEnPage() > 1) pclContenu->MetEnPage();
    pclContenu->Release();
  }
  if (bAjouteEnchainement) {
    IImprimeurEnchainement* pclEnchainement = __pclEnchainement();
    if (pclEnchainement == nullptr) return;
    auto* pclEtat = new CEtatPourTT(pclDocument);
    pclEtat->bMembreEnchainement = true;
    pclEnchainement->AjouteEtat(pclEtat);
    pclEtat->Release();  // the chain took its own
    return;
  }
  if (ETAT_pfnCreeImprimeDocument == nullptr) {
    // nothing here prints documents
    __SignaleNonDisponible();
    return;
  }
  auto* pclEtat = new CEtatPourTT(pclDocument);
  // the creator's reference passes to the printer
  CImprimeEtat* pclImprimeur = ETAT_pfnCreeImprimeDocument(m_pclImpression, this, m_pclImpressionJob, pclEtat);
  if (pclImprimeur == nullptr) {
    // Without a printer nobody took over the creator's reference, so it is given back here.
    pclEtat->Release();
    return;
  }
  pclImprimeur->InstalleGestionnairesPage(m_pclImpressionJob);
  m_pclImpression->AjouteImprimeur(pclImprimeur);
  if (m_pclImpressionJob != nullptr) {
    // The guard's scope ends before __FinTraitement, which therefore runs with the previous host
    // reference back in place.
    const CRefHoteInstallee clRef(*this);
    __ImprimePourAppelant(pclImprimeur);
  }
  __FinTraitement();
}

void CComposanteEtat::__ImprimePourAppelant(CImprimeEtat* pclImprimeur) {
  CEtatExe* pclEtat = pclImprimeur->pclGetEtat();
  // m_stRefHote must already describe the caller, which is why the guard is installed before this
  // method is called.
  pclImprimeur->SetRefAppelant(m_stRefHote, nullptr, TRUE);
  // its code runs in the caller's context, lent for the print only
  pclEtat->SetVM(pclVM());
  // printed from a page foot, the print is nested in that page
  const BOOL bImbrique = m_pclImpression->pclGetImprimeurCourant() != nullptr && m_pclImpression->bGenereBasDePage();
  // Read before bImprime, as printing changes the driver's state: an idle driver makes this the
  // main print, a busy one a secondary print.
  const BOOL bPrincipal = m_pclImpression->nGetEtat() == CBigImpression::ETAT_REPOS;
  if (!m_pclImpression->bImprime(pclImprimeur, bPrincipal)) {
    // The job's error becomes the component's unless its level is 1.
    CXError* pclJob = m_pclImpressionJob->pGetErreurJob();
    if (pclJob != nullptr && pclJob->nGetNiveau() != 1) CopieErreur(*pclJob);
  }
  if (bImbrique) m_pclImpression->SetSuiteEnAttente(0);
  pclEtat->SetVM(nullptr);
}

// The earlier chain's flag and index are cleared first, so that InitEnchainement does not take
// that chain for the current one.
IImprimeurEnchainement* CComposanteEtat::pclOuvreEnchainementNeuf() {
  m_bEnchainementOuvert = 0;
  m_nEntreeEnchainement = -1;
  InitEnchainement();
  return __pclEnchainement();
}

void CComposanteEtat::AjouteMembreEnchainement(CEtatExe* pclMembre) {
  if (pclMembre == nullptr) return;
  // A member with a document is added through that document; any other is opened again by its
  // report name, and the result value is dropped.
  if (IAddRefRelease* pclDocument = pclMembre->pclGetDocumentAssocie()) {
    __AjouteObjetEnchainement(pclDocument, TRUE);
    pclDocument->Release();
    return;
  }
  CAny clResultat;
  __ImprimeEtat(clResultat, pclMembre->sGetNom().pszGetTexte(), TRUE);
}

// Unlike __AjouteEnchainement, this leaves the finished run in place: RetablitImpression deletes
// it when the detached run comes back.
void CComposanteEtat::ImprimeDocument(IAddRefRelease* pclDocument) {
  if (m_pclImpression == nullptr) m_pclImpression = new CBigImpression(this, m_pclImpressionJob);
  m_pclImpression->MarqueReimpression();
  __AjouteObjetEnchainement(pclDocument, FALSE);
}
