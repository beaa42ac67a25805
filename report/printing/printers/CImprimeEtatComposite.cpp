/*
 * Prints the sub-reports of a composite one after another through a single driver. The run starts
 * with the composite's start process, walks the sub-reports by index, and finishes with the end
 * process unless a part ended the run. Each part is opened by the driver, paired with a stacked or
 * newly made printer, given its page size and kept parameters, printed by that printer's own
 * bImprime, then taken out of the run. Parameters must therefore be stored before the run reaches
 * their part. Three flags and the previous part carry what one part leaves for the next, and for
 * the final test on an empty document.
 */
#include "report/printing/printers/CImprimeEtatComposite.h"

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "platform/vm/api/IRQContexte.h"
#include "platform/vm/api/IVM.h"
#include "print/interface/IImpression.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/IComposanteImpression.h"
#include "report/printing/printers/CParamRequeteSousEtat.h"
#include "report/printing/printers/ETAT.h"

namespace {

// The kind of code context a part made from the composite's own runs in.
constexpr int GENRE_CONTEXTE_PARTIE = 12;
// The first version of the host's code contexts that take a database context.
constexpr uint32_t VERSION_VM_CONTEXTE_RQ = 0x6F0000;

}  // namespace

CImprimeEtatComposite::CImprimeEtatComposite(CBigImpression* pclDriver, IComposanteImpression* pclComposante,
                                             CEtatExe* pclEtat, IImpression* pclImpression, IRQContexte* pclContexteRQ,
                                             const CAny* pclParametres)
    : CImprimeEtat(pclDriver, pclComposante, pclEtat, pclImpression, pclContexteRQ, pclParametres),
      m_pclContexteRQ(pclContexteRQ) {
  if (m_pclContexteRQ != nullptr) m_pclContexteRQ->AddRef();
}

CImprimeEtatComposite::~CImprimeEtatComposite() {
  // The table holds plain pointers to sets owned by this printer, so they are deleted while the
  // table can still list them, before it is emptied.
  m_tabParamSousEtats.PourChaque([](CEtatExe*, CParamRequeteSousEtat* pst) { delete pst; });
  m_tabParamSousEtats.Vide();
  if (m_pclPartiePrecedente != nullptr) m_pclPartiePrecedente->Release();
  if (m_pclContexteRQ != nullptr) m_pclContexteRQ->Release();
}

// --- parameters of the parts --------------------------------------------------------------------

void CImprimeEtatComposite::__SupprimeParametres(CEtatExe* pclPartie) {
  CParamRequeteSousEtat* pst = nullptr;
  if (!m_tabParamSousEtats.bCherche(pclPartie, &pst, nullptr)) return;
  delete pst;
  m_tabParamSousEtats.bSupprime(pclPartie);
}

// A part has at most one set: the old one goes first. If the table refuses the new one it is
// deleted here, and the part is left with no kept values.
void CImprimeEtatComposite::MemoriseParametres(CEtatExe* pclPartie, const CAny* pclValeurs, int nNombre) {
  if (pclPartie == nullptr) return;
  __SupprimeParametres(pclPartie);
  auto* pst = new CParamRequeteSousEtat(pclValeurs, nNombre);
  if (!m_tabParamSousEtats.pAjoute(pclPartie, pst)) delete pst;
}

// The set stays owned by the table: the pointer is good until the part's values are replaced or
// this printer is destroyed. Null means nothing was kept.
const CParamRequeteSousEtat* CImprimeEtatComposite::pclGetParametres(CEtatExe* pclPartie) const {
  CParamRequeteSousEtat* pst = nullptr;
  return m_tabParamSousEtats.bCherche(pclPartie, &pst, nullptr) ? pst : nullptr;
}

void CImprimeEtatComposite::AppliqueParametres(CImprimeEtat* pclImprimeurPartie, CEtatExe* pclPartieListee) {
  if (pclImprimeurPartie == nullptr) return;
  CEtatExe* pclEtat = pclImprimeurPartie->pclGetEtat();
  // Values kept under the opened report win over those kept under the listed part. With neither,
  // the parameters of the printer's source are left untouched.
  const CParamRequeteSousEtat* pst = pclGetParametres(pclEtat);
  // a part naming another report keeps its parameters under the listed part
  if (pst == nullptr && pclEtat != pclPartieListee) pst = pclGetParametres(pclPartieListee);
  if (pst != nullptr) {
    if (pclEtat != nullptr) pclEtat->nNbParametresAppel = pst->nGetNombre();
    pclImprimeurPartie->SetParametresSource(pst->pclGetValeurs(), pst->nGetNombre());
  }
  pclImprimeurPartie->SetRefAppelant(m_stRefAppelant, nullptr, FALSE);
}

// --- the driver's switch ---------------------------------------------------------------------------

void CImprimeEtatComposite::SauveEtatImpression() {
  // There is one slot for the driver's switch, so a second save before a restore replaces the
  // first value.
  if (m_pclBigImpression != nullptr) m_nSansReserveBasDePageSauve = m_pclBigImpression->bGetReserveBasInterrupteur();
}

void CImprimeEtatComposite::RestaureEtatImpression() {
  if (m_pclBigImpression != nullptr) m_pclBigImpression->SetReserveBasInterrupteur(m_nSansReserveBasDePageSauve);
}

// --- printing the parts ----------------------------------------------------------------------------

BOOL CImprimeEtatComposite::bPreparePartie(CEtatExe* pclPartie, BOOL bPartieListee) {
  if (pclPartie == nullptr || m_pclBigImpression == nullptr) return FALSE;
  // The comparison is with the last part that printed, since skipped parts never become the
  // previous one; the first part has nothing to match. It comes before any change to the part, and
  // a refusal makes the caller cancel the whole run.
  if (m_pclPartiePrecedente != nullptr && m_pclPartiePrecedente->nFormatPapier != pclPartie->nFormatPapier) {
    if (CXError* pclErr = pclErreur()) pclErr->SetErreur(&gstModuleDef, ERR_FORMAT_PARTIE, pclPartie->sGetNom().pszGetTexte());
    return FALSE;
  }
  IVM* pclVMComposite = m_pclEtat != nullptr ? m_pclEtat->pclGetVM() : nullptr;
  // Only a part opened as listed, with no code context yet, gets one made from the composite's. A
  // report opened in its place keeps what it came with.
  if (bPartieListee && pclPartie->pclGetVM() == nullptr && pclVMComposite != nullptr) {
    IVM* pclNouveau = pclVMComposite->nService100(0, GENRE_CONTEXTE_PARTIE, pclVMComposite->nService102());
    if (pclNouveau != nullptr) {
      pclNouveau->SetObjetAttache(pclPartie->pclGetInterfaceHote());
      // the context is lent the facade: the reference the facade came with goes back
      pclPartie->Release();
    }
    pclPartie->SetVMPropre(pclNouveau);
  }
  pclPartie->pclImpression = m_pclBigImpression;
  double dLargeur = 0.0, dHauteur = 0.0;
  if (m_pclImpression != nullptr)
    m_pclImpression->SetZoneImpressionEx(1, &dLargeur, &dHauteur, pclPartie->dMargeHaut, pclPartie->dMargeBas,
                                         pclPartie->dMargeGauche, pclPartie->dMargeDroite);
  m_pclBigImpression->SetLargeurPage(dLargeur);
  m_pclBigImpression->SetHauteurPage(dHauteur);
  // A landscape part of 280 by 200 passes (280, 200); a portrait part of 200 by 280 is swapped and
  // also passes (280, 200).
  if (!pclPartie->bPortrait)
    m_pclBigImpression->SetEtenduesPage(dLargeur, dHauteur);
  else
    m_pclBigImpression->SetEtenduesPage(dHauteur, dLargeur);
  return TRUE;
}

CImprimeEtat* CImprimeEtatComposite::__pclImprimeurPartie(CEtatExe* pclPartie, bool* pbNouveau, bool* pbEchec) {
  *pbNouveau = false;
  *pbEchec = false;
  if (CImprimeEtat* pcl = m_pclBigImpression->pclChercheImprimeur(pclPartie->sGetNom().pszGetTexte(), nullptr)) {
    // a part named as a report of the run that holds it would print itself without end
    if (pcl == this || pcl->pclGetEtat() == m_pclEtat) {
      if (pclErreur() != nullptr) pclErreur()->SetErreur(&gstModuleDef, ERR_DEFINITION_INVALIDE);
      *pbEchec = true;
      return nullptr;
    }
    return pcl;
  }
  if (!pclPartie->pclCreeContexteRQ(0, m_pclContexteRQ, pclErreur())) {
    *pbEchec = true;
    return nullptr;
  }
  // a context of its own that knows databases reads through the part's
  IVM* pclVM = pclPartie->pclGetVM();
  // Only the high half of the version counts: 0x6F0012 becomes 0x6F0000 and passes, 0x6EFFFF
  // becomes 0x6E0000 and does not.
  if (pclVM != nullptr && (pclVM->nGetVersionInterface() & 0xFFFF0000u) >= VERSION_VM_CONTEXTE_RQ)
    pclVM->SetContexteRQ(pclPartie->pclGetContexteRQ());
  // Null without *pbEchec makes the caller skip this part and go on, whereas a failed database
  // context cancels the run.
  if (ETAT_pfnCreeImprimeEtat == nullptr) return nullptr;
  CImprimeEtat* pcl = ETAT_pfnCreeImprimeEtat(m_pclBigImpression, m_pclComposante, pclPartie, m_pclImpression,
                                              pclPartie->pclGetContexteRQ(), nullptr, 0);
  *pbNouveau = pcl != nullptr;
  return pcl;
}

// Takes over the caller's reference without adding one, so the caller must not release the part
// afterwards. Null just drops the part held.
void CImprimeEtatComposite::__GardePartiePrecedente(CEtatExe* pclPartie) {
  if (m_pclPartiePrecedente != nullptr) m_pclPartiePrecedente->Release();
  m_pclPartiePrecedente = pclPartie;
}

CImprimeEtatComposite::eSuite CImprimeEtatComposite::__ImprimePartie(int i, BOOL bSuite) {
  CBigImpression& clDriver = *m_pclBigImpression;
  CEtatExe* pclListee = m_pclEtat->pclGetSousEtat(i);
  // An error left by earlier work ends the run before the part is opened; a warning is cleared so
  // that it cannot be mistaken for this part's.
  if (CXError* pclErr = pclErreur()) {
    if (pclErr->nGetNiveau() == ERR_NIVEAU_ERREUR) {
      clDriver.Annule(1);
      return eSuite::FIN;
    }
    if (pclErr->nGetNiveau() == ERR_NIVEAU_AVERTISSEMENT) pclErr->Reinitialise();
  }
  CEtatExe* pclPartie = clDriver.pclOuvreSousEtat(pclListee, 1);
  if (pclPartie == nullptr) {
    CXError* pclErr = pclErreur();
    if (pclErr == nullptr || pclErr->nGetNiveau() == 1) return eSuite::SAUTE;
    clDriver.Annule(1);
    return eSuite::FIN;
  }
  // from here the part's reference is this loop's until it becomes the previous part
  auto Abandonne = [&](eSuite e) {
    pclPartie->Release();
    return e;
  };
  bool bNouveau = false, bEchec = false;
  CImprimeEtat* pclImprimeur = __pclImprimeurPartie(pclPartie, &bNouveau, &bEchec);
  if (bEchec) {
    clDriver.Annule(1);
    return Abandonne(eSuite::FIN);
  }
  if (pclImprimeur == nullptr) return Abandonne(eSuite::SAUTE);
  // a printer made here belongs to the run only once it is stacked
  auto AbandonneImprimeur = [&](eSuite e) {
    if (bNouveau) delete pclImprimeur;
    return Abandonne(e);
  };
  clDriver.InitHauteurPage(pclPartie);
  // The page is broken here only when the last printed part left elements waiting. The driver's
  // flag is 1 during the break if none wait any more (count 0) and 0 if some still do (count 3),
  // then is reset.
  if (m_bAttentePrecedente && m_pclImpression != nullptr) {
    clDriver.SetSautComposite(clDriver.nGetNbElementsEnAttente() == 0);
    m_pclImpression->bSautPageMoteur();
    clDriver.SetSautComposite(0);
  }
  if (!bPreparePartie(pclPartie, pclPartie == pclListee)) {
    clDriver.Annule(1);
    return AbandonneImprimeur(eSuite::FIN);
  }
  AppliqueParametres(pclImprimeur, pclListee);
  pclPartie->pclImprimeur = pclImprimeur;
  // A reused printer whose name is already stacked takes neither branch and goes on to print.
  if (!clDriver.bContientEtat(pclPartie->sGetNom().pszGetTexte())) {
    clDriver.AjouteImprimeur(pclImprimeur);
  } else if (bNouveau) {
    // another printer of that name is stacked meanwhile: the one made here has no place
    pclPartie->pclImprimeur = nullptr;
    return AbandonneImprimeur(eSuite::SAUTE);
  }
  // The printer is stacked by now, so it is handed back through the driver and not deleted, even
  // when it was made here.
  if (clDriver.bEstAnnule() || clDriver.bEstArrete()) {
    clDriver.__RemoveCallbackRAZNbPages(pclImprimeur, 1);
    return Abandonne(eSuite::FIN);
  }
  clDriver.PreparePagePartie();
  clDriver.SetImprimeurForce(pclImprimeur);
  DebutPartie(i);
  // The answer is not used: bImprime also returns TRUE after a cancel. The outcome is read from
  // the printer's record flag and the driver's state.
  pclImprimeur->bImprime(bSuite);
  if ((pclImprimeur->nGetDrapeaux() & IMPR_ENREGISTREMENT) != 0) m_bEnregistrementTrouve = true;
  // The first flag is overwritten by each printed part and decides the next page break;
  // m_bAttenteVue, once set, stays set for the rest of the run.
  m_bAttentePrecedente = clDriver.bMarqueElementsEnAttente() != 0;
  if (m_bAttentePrecedente)
    m_bAttenteVue = true;
  else
    clDriver.LiberePageEnAttente(1, 1);
  __GardePartiePrecedente(pclPartie);
  // The source is closed before the printer is handed back to the driver, after which the pointer
  // is no longer used.
  pclImprimeur->FermeSource();
  clDriver.__RemoveCallbackRAZNbPages(pclImprimeur, 1);
  return clDriver.bEstAnnule() || clDriver.bEstArrete() ? eSuite::FIN : eSuite::CONTINUE;
}

BOOL CImprimeEtatComposite::bImprime(BOOL bSuite) {
  if (m_pclEtat == nullptr || m_pclBigImpression == nullptr) return FALSE;
  CBigImpression& clDriver = *m_pclBigImpression;
  m_bEnregistrementTrouve = m_bAttentePrecedente = m_bAttenteVue = false;
  clDriver.bPrepareEtatComposite(m_pclEtat);
  m_pclEtat->nDebutComposite = 1;
  const BOOL bDebut = bExecuteTraitement(0, bSuite);
  m_pclEtat->nDebutComposite = 0;
  // A refused or cancelled start still answers TRUE; FALSE is kept for a missing report or driver.
  if (!bDebut || bAnnule()) return TRUE;
  // the composite's own blocks, printed between its parts, show their page tags as any report's
  RetientChampsDynamiques();
  clDriver.SetFinComposite(0);
  eSuite e = eSuite::CONTINUE;
  // The first null sub-report ends the list. A skipped part does not stop the loop, only FIN does.
  for (int i = 0; e != eSuite::FIN && m_pclEtat->pclGetSousEtat(i) != nullptr; ++i) e = __ImprimePartie(i, bSuite);
  // the previous part is only a page-format reference while the parts print
  __GardePartiePrecedente(nullptr);
  if (e == eSuite::FIN) return TRUE;
  clDriver.SetFinComposite(1);
  bExecuteTraitement(2, bSuite);
  // Tested after the end process, which thus runs for an empty composite too. Two parts without a
  // record cancel the document only if neither left elements waiting; one that did is enough to
  // keep it.
  if (!m_bEnregistrementTrouve && !m_bAttenteVue) {
    // an empty composite produces no document
    Arrete(1);
    clDriver.Annule(1);
  }
  return TRUE;
}
