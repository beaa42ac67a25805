/*
 * Runs the report printers of one print run, from stacking them to ending the job. AjouteEtat
 * makes a printer and pushes it, bImprime drives it and, for a main pass, ends the job, and the
 * reset methods clear what a print left so that the driver can print again. The steps communicate
 * through shared flags: m_bDemandeFin leads to a restart, m_bAnnule to closing the source without
 * ending the job, and m_nEtat decides whether a stacked printer counts as current. The driver owns
 * its stacked and finished printers and deletes them.
 */
#include "report/printing/driver/CBigImpression.h"

#include "foundation/dates/DATE.h"
#include "foundation/errors/CXError.h"
#include "platform/vm/api/IVM.h"
#include "print/interface/IImpression.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CFabriqueElementsDebord.h"
#include "report/model/printables/IInfoChampImpressionElement.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CVisiteursImpression.h"
#include "report/printing/driver/IComposanteImpression.h"
#include "report/printing/informations/CInfoChampImpression_ChampExeCadre.h"
#include "report/printing/informations/CPartieCleChamp.h"
#include "report/printing/printers/CImprimeEtat.h"

PFNCreeImprimeEtat ETAT_pfnCreeImprimeEtat = nullptr;

namespace {

// A report answers to its name or to the path it was loaded from, ignoring case; an empty path is
// not compared.
BOOL bMemeNom(CEtatExe* pclEtat, const WCHAR* pszNom) {
  if (pclEtat == nullptr) return 0;
  if (pclEtat->sGetNom().bEgalSansCasse(pszNom)) return 1;
  return pclEtat->sCheminChargement.nLongueur() > 0 && pclEtat->sCheminChargement.bEgalSansCasse(pszNom);
}

}  // namespace

CBigImpression::CBigImpression(IComposanteImpression* pclComposante, IImpression* pclImpression)
    : m_pclComposante(pclComposante),
      m_pclImpression(pclImpression),
      m_pclPoolCadres(new CPoolObjetsImpression(sizeof(CInfoChampImpression_ChampExeCadre), kTailleBlocCadres)),
      m_pclPoolChamps(new CPoolObjetsImpression(sizeof(CPrnChampDeriv), kTailleBlocChamps)),
      m_pclPoolComplements(new CPoolObjetsImpression(sizeof(CComplementChampDeriv), kTailleBlocComplements)) {
  InstalleGestionnairesVisibilite();
  m_tabCallbacksBlocs.reserve(7);
  // a held run's spilled commands take our fields and blocks out of memory with them
  CFabriqueElementsDebord::Installe();
  // and the frame information of a plain field leaves memory with its element's form
  PRN_InstalleLecteurFormeInfo(&CInfoChampImpression_ChampExeCadre::pclRelitForme);
}

CBigImpression::~CBigImpression() {
  // The job is closed first, while the printers, fonts and pending elements still exist.
  if (m_pclImpression != nullptr) m_pclImpression->vFermeJob();
  // the printers hold the reports whose blocks carry the run's callbacks
  VideCallbacksBlocs();
  for (int i = 0; i < m_tabImprimeurs.nGetNombre(); ++i) delete m_tabImprimeurs[i];
  m_tabImprimeurs.Libere();
  // Releases the pending elements, which has to happen while the pools below still exist.
  VideEtat();
  m_clEvtHaut.Vide();
  m_clEvtBas.Vide();
  m_tabRazNbPages.LibereTout();
  m_tabNumerotation.LibereTout();
  m_tabNouvellePage.LibereTout();
  for (int i = 0; i < m_tabNoms.nGetNombre(); ++i) delete m_tabNoms[i];
  m_tabNoms.Libere();
  for (CPartieCleChamp* pcl : m_apclPartiesCle)
    if (pcl != nullptr) pcl->Release();
  // pooled fields still held elsewhere would come back to a freed pool: the pool goes last
  delete m_pclPoolChamps;
  delete m_pclPoolCadres;
  delete m_pclPoolComplements;
}

// --- the printer stack ---------------------------------------------------------------------------

BOOL CBigImpression::AjouteEtat(CEtatExe* pclEtat, const void* pParametres, int nIdAppelant) {
  if (pclEtat == nullptr || ETAT_pfnCreeImprimeEtat == nullptr) return 0;
  CImprimeEtat* pclImprimeur = ETAT_pfnCreeImprimeEtat(this, m_pclComposante, pclEtat, m_pclImpression,
                                                       pclEtat->pclGetContexteRQ(), pParametres, nIdAppelant);
  if (pclImprimeur == nullptr) return 0;
  // The report points back to its run and printer; VideEtat clears the printer link when it
  // deletes a finished printer.
  pclEtat->pclImpression = this;
  pclEtat->pclImprimeur = pclImprimeur;
  AjouteImprimeur(pclImprimeur);
  // The name list keeps one entry per exact spelling. A report stacked twice has two printers but
  // one name, while "Bon" and "bon" are two names, although the printer searches ignore case.
  for (int i = 0; i < m_tabNoms.nGetNombre(); ++i)
    if (m_tabNoms[i]->bEgalExact(pclEtat->sGetNom().pszGetTexte())) return 1;
  m_tabNoms.Ajoute(new CTString(pclEtat->sGetNom().pszGetTexte()));
  return 1;
}

void CBigImpression::AjouteImprimeur(CImprimeEtat* pclImprimeur) {
  if (pclImprimeur == nullptr) return;
  m_tabImprimeurs.Ajoute(pclImprimeur);
  // RetireImprimeur does not lower this count, so it must not be read as the depth of the stack.
  m_nImprimeursEmpiles.fetch_add(1, std::memory_order_seq_cst);
}

// Takes the printer off the stack without deleting it; from then on the driver no longer frees it
// through this stack.
void CBigImpression::RetireImprimeur(int nIndex) {
  if (nIndex < 0 || nIndex >= m_tabImprimeurs.nGetNombre()) return;
  // a print that found no current printer leaves itself forced: not once it has left the driver
  if (m_tabImprimeurs[nIndex] == m_pclImprimeurForce) m_pclImprimeurForce = nullptr;
  m_tabImprimeurs.Supprime(nIndex);
}

CImprimeEtat* CBigImpression::pclGetImprimeur(int nIndex) const {
  return nIndex >= 0 && nIndex < m_tabImprimeurs.nGetNombre() ? m_tabImprimeurs[nIndex] : nullptr;
}

// A forced printer wins even when the run is at rest. Otherwise a run at rest has no current
// printer, and a running one uses the top of the stack.
CImprimeEtat* CBigImpression::pclGetImprimeurCourant() const {
  if (m_pclImprimeurForce != nullptr) return m_pclImprimeurForce;
  if (m_nEtat == ETAT_REPOS || m_tabImprimeurs.nGetNombre() == 0) return nullptr;
  return m_tabImprimeurs[m_tabImprimeurs.nGetNombre() - 1];
}

CEtatExe* CBigImpression::pclGetEtatCourant() const {
  CImprimeEtat* pcl = pclGetImprimeurCourant();
  return pcl != nullptr ? pcl->pclGetEtat() : nullptr;
}

CImprimeEtat* CBigImpression::pclGetImprimeurReferenceDirect() const {
  // a grouped report prints as its own main report: its pages follow its own settings
  CImprimeEtat* pclCourant = pclGetImprimeurCourant();
  if (pclCourant != nullptr && m_clGroupe.bContientImprimeur(pclCourant)) return pclCourant;
  return pclGetImprimeur(0);
}

// A reference set explicitly comes first, then a current printer that belongs to the group, then
// the bottom of the stack.
CImprimeEtat* CBigImpression::pclGetImprimeurReference() const {
  return m_pclImprimeurReference != nullptr ? m_pclImprimeurReference : pclGetImprimeurReferenceDirect();
}

CEtatExe* CBigImpression::pclGetEtatReference() const {
  CImprimeEtat* pcl = pclGetImprimeurReference();
  return pcl != nullptr ? pcl->pclGetEtat() : nullptr;
}

// Searches from the bottom, and pclChercheImprimeurNom from the top. With A, B, A stacked, looking
// for A gives index 0 and *pbEnBas 1 here, index 2 and 0 there.
CImprimeEtat* CBigImpression::pclChercheImprimeur(const WCHAR* pszNom, BOOL* pbEnBas) const {
  if (pbEnBas != nullptr) *pbEnBas = 0;
  if (pszNom == nullptr || pszNom[0] == 0) return nullptr;
  for (int i = 0; i < m_tabImprimeurs.nGetNombre(); ++i) {
    if (!bMemeNom(m_tabImprimeurs[i]->pclGetEtat(), pszNom)) continue;
    if (pbEnBas != nullptr) *pbEnBas = i == 0;
    return m_tabImprimeurs[i];
  }
  return nullptr;
}

CImprimeEtat* CBigImpression::pclChercheImprimeurNom(const WCHAR* pszNom, BOOL* pbEnBas) const {
  if (pbEnBas != nullptr) *pbEnBas = 0;
  if (pszNom == nullptr || pszNom[0] == 0) return nullptr;
  for (int i = m_tabImprimeurs.nGetNombre(); i-- > 0;) {
    if (!bMemeNom(m_tabImprimeurs[i]->pclGetEtat(), pszNom)) continue;
    if (pbEnBas != nullptr) *pbEnBas = i == 0;
    return m_tabImprimeurs[i];
  }
  return nullptr;
}

BOOL CBigImpression::bContientEtat(const WCHAR* pszNom) const { return pclChercheImprimeur(pszNom, nullptr) != nullptr; }

void CBigImpression::SetImprimeurForce(CImprimeEtat* pclImprimeur) {
  if (m_pclImprimeurForce != nullptr && pclImprimeur != nullptr && m_pclImprimeurForce != pclImprimeur) {
    CEtatExe* pclAncien = m_pclImprimeurForce->pclGetEtat();
    CEtatExe* pclNouveau = pclImprimeur->pclGetEtat();
    // When the column counts differ, the old printer sends its pending blocks before the switch,
    // so they are not left to a report laid out otherwise.
    if (pclAncien != nullptr && pclNouveau != nullptr && pclAncien->nNbColonnes != pclNouveau->nNbColonnes)
      m_pclImprimeurForce->EnvoieBlocsEnAttente(1);
  }
  m_pclImprimeurForce = pclImprimeur;
}

// --- running ---------------------------------------------------------------------------------------

BOOL CBigImpression::bImprimeEtat(const WCHAR* pszNom) {
  BOOL bEnBas = 0;
  CImprimeEtat* pclImprimeur = pclChercheImprimeur(pszNom, &bEnBas);
  // Only the bottom printer runs as the main pass, the one that ends the job.
  return pclImprimeur != nullptr && bImprime(pclImprimeur, bEnBas);
}

void CBigImpression::__CopieErreurJob() {
  CXError* pclJob = m_pclImpression->pGetErreurJob();
  CXError* pclComposante = m_pclComposante != nullptr ? m_pclComposante->pclGetErreur() : nullptr;
  // an error the report raised itself stays
  if (pclJob != nullptr && pclComposante != nullptr && pclJob->nGetNiveau() != 1 && pclComposante->nGetNiveau() == 1)
    pclComposante->Copie(*pclJob);
}

// Prints one report. Only a main pass (bPrincipal) ends the job; a nested one leaves it open for
// the report around it. A result of 1 does not mean that a document came out: a cancelled run and
// a failed job end return 1 too, so callers must look at the run's state or the component's error.
BOOL CBigImpression::bImprime(CImprimeEtat* pclImprimeur, BOOL bPrincipal) {
  if (pclImprimeur == nullptr) return 0;
  // a run made for this print has not been re-initialised: it takes the job's last page here
  if (bPrincipal && m_nEtat == ETAT_REPOS) m_nValeurJob = m_pclImpression->nGetValeurJob();
  m_pclImpression->vActiveModeEtat();
  m_bRepris = 0;
  pclImprimeur->SauveEtatImpression();
  CEtatExe* pclEtatImprime = pclImprimeur->pclGetEtat();
  IVM* pclVMEtat = pclEtatImprime != nullptr ? pclEtatImprime->pclGetVM() : nullptr;
  if (pclVMEtat != nullptr && pclVMEtat->bDemandeInfoEtat()) DATE_SetMaintenantUTC(&m_stDebutImpression);
  pclImprimeur->bImprime(!bPrincipal);
  // Tested before m_bAnnule: Termine sets both flags, and a requested restart would otherwise pass
  // for a plain cancellation.
  if (m_bDemandeFin) return __bRelanceImpression();
  // a run an error stopped is reported as failed: its document is given up, never ended as if
  // it were whole
  CXError* pclErreurRun = m_pclComposante != nullptr ? m_pclComposante->pclGetErreur() : nullptr;
  // Annule sets m_bAnnule, so the branch below closes the source and never reaches the job's end.
  if (bPrincipal && m_bArrete && !m_bAnnule && pclErreurRun != nullptr && pclErreurRun->nGetNiveau() == ERR_NIVEAU_ERREUR)
    Annule(1);
  BOOL bSuiteTraitee = 0;
  if (!m_bAnnule) {
    // Blocks were left pending by a report printed from a page foot. If the page does not
    // continue, a new one is set up before they are sent: with a page height of 280 and a foot of
    // 20, 260 remain and the position returns to 0. Otherwise they go out as part of the page end.
    if (m_bSuiteEnAttente) {
      m_bSuiteEnAttente = 0;
      bSuiteTraitee = 1;
      if (!m_bPageContinue) {
        LiberePageEnAttente(1, 1);
        InitHauteurPage(pclGetEtatReference());
        m_dHauteurRestante = m_dHauteurPage - dHauteurBasDePage(nullptr);
        m_pclImpression->SetPositionYEtat(0.0);
        pclImprimeur->EnvoieBlocsEnAttente(1);
        m_bRepris = 1;
      } else {
        pclImprimeur->EnvoieBlocsEnAttenteFinPage();
        m_bChangementPageEnAttente = 0;
      }
    }
    if (bPrincipal) {
      pclImprimeur->FinImpressionSource();
      TransmetStatistiques(pclEtatImprime != nullptr ? pclEtatImprime->pclGetVM() : nullptr);
      int nRelance = 0;
      const int nFin = m_pclImpression->nFinImpressionErreur(&nRelance);
      // 0 is a failed end, whose error is passed to the component. nRelance counts only when the
      // end succeeded, and then the whole run is printed again.
      if (nFin == 0) {
        __CopieErreurJob();
        pclImprimeur->FermeSource();
      } else if (nRelance != 0) {
        return __bRelanceImpression();
      } else {
        pclImprimeur->FermeSource();
      }
      m_nEtat = ETAT_REPOS;
      m_bImprime = 1;
    }
  } else {
    pclImprimeur->FermeSource();
  }
  __RemoveCallbackRAZNbPages(pclImprimeur, 0);
  if (!m_bAnnule && m_tabImprimeurs.nGetNombre() > 1 && !m_bInterrupteurReserve) {
    const double dReserve = dHauteurBasDePage(pclGetEtatCourant());
    m_pclImpression->SetReserveBasPage(dReserve);
    // The remaining height follows the change of foot: with 100 left, a reserve going from 30 to
    // 10 gives 120. It is not adjusted when a pending continuation has just been handled.
    if (!bSuiteTraitee) m_dHauteurRestante += m_dReserveBas - dReserve;
    m_dReserveBas = dReserve;
  }
  pclImprimeur->RestaureEtatImpression();
  return 1;
}

// Brings the run back to its first report alone, ready to print from page 1. The forced printer
// and the block callbacks are dropped first, since both refer to printers or reports about to go.
void CBigImpression::__ReinitPourReprise() {
  m_pclImprimeurForce = nullptr;
  VideCallbacksBlocs();
  while (m_tabImprimeurs.nGetNombre() > 1) {
    const int n = m_tabImprimeurs.nGetNombre() - 1;
    CImprimeEtat* pcl = m_tabImprimeurs[n];
    m_tabImprimeurs.Supprime(n);
    delete pcl;
  }
  VideEtat();
  CVisiteursImpression::ReinitialiseImpression(pclGetEtatReference());
  ReinitContexteEtat(pclGetEtatReference());
  m_bPremierDemarrage = 1;
  m_nNumeroPage = 1;
  m_bBasEnAttente = 0;
  m_bHautGenere = 0;
  m_bModeImbrique = 0;
  m_bBasGarde = 0;
  m_nValeurJob = m_pclImpression->nGetValeurJob();
  m_bAnnule = 0;
  // If this stayed set, bImprime would ask for another restart after each pass and never finish.
  m_bDemandeFin = 0;
  m_nEtat = ETAT_REPOS;
}

// Resets the run, has the destination chosen again and prints the reference report. With one
// printer left, the search finds it at the bottom, so it runs as the main pass. Returns 0 when no
// report or printer is left.
BOOL CBigImpression::__bRelanceImpression() {
  __ReinitPourReprise();
  CEtatExe* pclEtat = pclGetEtatReference();
  if (pclEtat == nullptr) return 0;
  IVM* pclContexte = m_pclComposante != nullptr ? m_pclComposante->pclGetContexteAppel() : nullptr;
  const int nId = m_pclComposante != nullptr ? m_pclComposante->nGetIdContexteAppel() : 0;
  m_pclImpression->bChoisitDestinationEx(pclContexte, nId, 0, pclEtat->sGetNom().pszGetTexte());
  BOOL bEnBas = 0;
  CImprimeEtat* pclImprimeur = pclChercheImprimeur(pclEtat->sGetNom().pszGetTexte(), &bEnBas);
  return pclImprimeur != nullptr && bImprime(pclImprimeur, bEnBas);
}

// --- ending ----------------------------------------------------------------------------------------

void CBigImpression::__ArreteTous() {
  // Only the bottom printer is given TRUE.
  for (int i = 0; i < m_tabImprimeurs.nGetNombre(); ++i) m_tabImprimeurs[i]->Arrete(i == 0);
}

// Gives the run up without ending its document; a second call does nothing. With bAvertit the job
// is told to stop, without it only the driver's side is ended.
void CBigImpression::Annule(BOOL bAvertit) {
  if (m_bAnnule) return;
  __ArreteTous();
  m_bAnnule = 1;
  m_nEtat = ETAT_ANNULE;
  if (bAvertit) m_pclImpression->vArreteImpression();
  m_tabEnAttente.LibereTout();
  m_tabEnAttenteSecondaire.LibereTout();
}

// Ends the job but leaves the run in the cancelled state. 0 is returned when it had already been
// stopped, where nTermine returns 1.
int CBigImpression::nFerme() {
  if (m_bAnnule) return 0;
  __ArreteTous();
  m_bAnnule = 1;
  m_nEtat = ETAT_ANNULE;
  return m_pclImpression->bFinImpression();
}

int CBigImpression::nTermine() {
  if (m_bAnnule) return 1;
  __ArreteTous();
  m_bAnnule = 1;
  // The state goes back to rest, yet m_bAnnule stays set, so a later Annule or nFerme finds
  // nothing to do until the run is reset.
  m_nEtat = ETAT_REPOS;
  return m_pclImpression->bFinImpression();
}

void CBigImpression::TermineSurEchec() {
  const CXError* pclErreur = m_pclComposante != nullptr ? m_pclComposante->pclGetErreur() : nullptr;
  if (pclErreur != nullptr && pclErreur->nGetNiveau() == ERR_NIVEAU_ERREUR)
    Annule(1);
  else
    nTermine();
}

// Asks for a restart rather than ending the job: the job is not touched here, and bImprime sees
// m_bDemandeFin once the printer returns.
void CBigImpression::Termine() {
  __ArreteTous();
  m_tabEnAttente.LibereTout();
  m_nEtat = ETAT_ANNULE;
  m_bAnnule = 1;
  m_bDemandeFin = 1;
}

// Clears what a print leaves behind: fonts, pending elements, kept page tops and feet, callbacks
// and finished printers. The stacked printers stay. Each pointer is reset after its release, so
// calling it again is harmless.
void CBigImpression::VideEtat() {
  m_pclImprimeurForce = nullptr;
  for (int i = 0; i < m_tabPolices.nGetNombre(); ++i) delete m_tabPolices[i];
  m_tabPolices.Libere();
  m_tabEnAttente.LibereTout();
  VideCallbacksBlocs();
  m_tabEnAttenteSecondaire.LibereTout();
  if (m_pclBasEnAttente != nullptr) m_pclBasEnAttente->Release();
  m_pclBasEnAttente = nullptr;
  m_bBasEnAttente = 0;
  m_tabHautGarde.LibereTout();
  m_bHautGenere = 0;
  __LibereBlocEnTeteRepete();
  m_bHautSecondaire = m_bBasSecondaire = m_bEnTeteSecondaire = 0;
  m_bBasGarde = 0;
  for (int i = 0; i < m_tabTermines.nGetNombre(); ++i) {
    CImprimeEtat* pcl = m_tabTermines[i];
    // The link is cleared only if it still names this printer; a report stacked again already
    // points to its new one.
    if (pcl->pclGetEtat() != nullptr && pcl->pclGetEtat()->pclImprimeur == static_cast<IImprimeurEtat*>(pcl))
      pcl->pclGetEtat()->pclImprimeur = nullptr;
    delete pcl;
  }
  m_tabTermines.Libere();
}

// Prepares another print on the same driver. Unlike __ReinitPourReprise it keeps the whole stack,
// so the other members of a group keep their printers. A null printer resets the driver alone.
void CBigImpression::ReinitPourImpression(CImprimeEtat* pclImprimeur) {
  VideEtat();
  m_bPremierDemarrage = 1;
  m_nNumeroPage = 1;
  m_bModeImbrique = 0;
  m_bElementsHaut = 0;
  if (pclImprimeur != nullptr) {
    pclImprimeur->Reinitialise();
    CVisiteursImpression::ReinitialiseImpression(pclImprimeur->pclGetEtat());
    ReinitContexteEtat(pclImprimeur->pclGetEtat());
  }
  // Read again for each print, since it is the last page to print.
  m_nValeurJob = m_pclImpression->nGetValeurJob();
  m_nEtat = ETAT_REPOS;
  m_bAnnule = 0;
  m_bDemandeFin = 0;
  m_pclImpression->vReserve142();
}

void CBigImpression::AcquiertObjGate() {
  // Without a component there is no gate to take, and LibereObjGate likewise does nothing.
  if (m_pclComposante != nullptr) m_pclComposante->AcquiertObjGate();
}

void CBigImpression::LibereObjGate() {
  if (m_pclComposante != nullptr) m_pclComposante->LibereObjGate();
}
