// Composite reports: opening a part (a report of its own, or a part naming another report),
// preparing the composite's job from its first part, and the page geometry of a report printed
// inside the run.
#include "foundation/errors/CXError.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IVM.h"
#include "print/interface/IImpression.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/IComposanteImpression.h"
#include "report/printing/driver/STReglagesEtat.h"
#include "report/printing/printers/CImprimeEtat.h"

CEtatExe* CBigImpression::pclOuvreSousEtat(CEtatExe* pclPartie, BOOL bGardeContexte) {
  if (pclPartie == nullptr) return nullptr;
  if (pclPartie->nTypeEtat == eETAT_COMPOSITE) {
    __RefuseComposite(pclPartie);
    return nullptr;
  }
  if (pclPartie->nTypeEtat != eETAT_PARTIE) {
    pclPartie->AddRef();
    return pclPartie;
  }
  const WCHAR* pszNom = pclPartie->sNomSource.pGetBuffer();
  if (pszNom == nullptr || pszNom[0] == 0) return nullptr;
  if (CImprimeEtat* pclImprimeur = pclChercheImprimeur(pszNom, nullptr)) {
    CEtatExe* pclEtat = pclImprimeur->pclGetEtat();
    if (pclEtat != nullptr) pclEtat->AddRef();
    return pclEtat;
  }
  CEtatExe* pclEtat = m_pclComposante != nullptr ? m_pclComposante->pclOuvreEtatPartie(pszNom) : nullptr;
  if (pclEtat == nullptr) return nullptr;
  if (pclEtat->nTypeEtat == eETAT_COMPOSITE) {
    __RefuseComposite(pclEtat);
    pclEtat->Release();
    return nullptr;
  }
  pclEtat->RecopieParametres(pclPartie);
  pclEtat->bOuvertEnPartie = true;
  if (!bGardeContexte) {
    // the part prints in the composite's context, not in one of its own
    pclEtat->LibereVM();
  }
  return pclEtat;
}

// A part named or chained that is itself composite: the composite printer prints reports, not
// composites of them.
void CBigImpression::__RefuseComposite(CEtatExe* pclPartie) {
  if (CXError* pclErreur = m_pclComposante != nullptr ? m_pclComposante->pclGetErreur() : nullptr)
    pclErreur->SetErreur(&gstModuleDef, ERR_COMPOSITE_IMBRIQUE, pclPartie->sGetNom().pszGetTexte());
}

BOOL CBigImpression::__bComposantSansErreur() const {
  CXError* pclErreur = m_pclComposante != nullptr ? m_pclComposante->pclGetErreur() : nullptr;
  return pclErreur == nullptr || pclErreur->nGetNiveau() == 1;
}

CEtatExe* CBigImpression::__pclPremierePartie(CEtatExe* pclComposite) {
  CEtatExe* pclPartie = pclComposite->pclGetSousEtat(0);
  const BOOL bSansErreurAvant = __bComposantSansErreur();
  CEtatExe* pclOuvert = pclOuvreSousEtat(pclPartie, 0);
  if (pclOuvert != nullptr) return pclOuvert;
  // a part that cannot be opened prints itself, unless opening it raised an error (an error an
  // earlier call left in the component does not cancel this run)
  if (bSansErreurAvant && !__bComposantSansErreur()) {
    Annule(1);
    return nullptr;
  }
  pclPartie->AddRef();
  return pclPartie;
}

void CBigImpression::bPrepareEtatComposite(CEtatExe* pclComposite) {
  if (pclComposite == nullptr || pclComposite->nTypeEtat != eETAT_COMPOSITE || pclComposite->nGetNbSousEtats() == 0)
    return;
  CEtatExe* pclPartie = __pclPremierePartie(pclComposite);
  if (pclPartie == nullptr) return;
  InitHauteurPage(pclPartie);
  EnvoieFormatPage(pclPartie, m_pclImpression);
  pclPartie->pclImpression = this;
  InitImpression(pclComposite);
  CTString sImage;
  PrepareImageFond(pclPartie, sImage);
  if (bDemarreTravail(pclComposite, sImage.bEstVide() ? nullptr : sImage.pszGetTexte(), 1)) {
    bCalculeGeometriePage(pclPartie);
    for (int i = 0; i < pclComposite->nGetNbSousEtats(); ++i) pclComposite->pclGetSousEtat(i)->pclImpression = this;
  }
  pclPartie->Release();
}

void CBigImpression::InitHauteurPage(CEtatExe* pclEtat) {
  if (pclEtat == nullptr) return;
  CAny clValeur;
  int nAvant = 0;
  if (m_pclImpression->bGetProprieteFormatPage(&clValeur, 4)) clValeur.nGetEntier(&nAvant);
  const bool bOrientation = STReglagesEtat::Lit(*pclEtat).bOrientation;
  // page-format orientation: 1 portrait, 2 landscape; the page already stands as the report asks
  m_pclImpression->nSetProprieteFormatPageEntier(4, bOrientation ? 2 : 1, -1);
  if ((nAvant == 2) == bOrientation) return;
  m_dLargeurPage = bOrientation ? m_dHauteurOrientee : m_dLargeurOrientee;
  SetHauteurPage(bOrientation ? m_dLargeurOrientee : m_dHauteurOrientee);
  m_bInterrupteurReserve = 0;
}
