// The print job's text position, page breaks, margins, page numbering and the end of the
// document. Each operation records its command and at once updates the job's own view of the
// position, so that the caller's next measure and the text flow see the new state.
#include <algorithm>
#include <new>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/containers/CSimpleBuffer.h"
#include "outputs/base/COutput.h"
#include "outputs/paper/CFormatPage.h"
#include "outputs/commands/CCmd.h"
#include "outputs/elements/IManagerEtatExe.h"
#include "print/job/CPage.h"
#include "print/job/CPrint.h"
#include "print/job/CPrintEnregistrement.h"
#include "print/job/CXPrintAutoSynchro.h"

namespace {

// Whether a page-format command changes the paper or the orientation: such a command starts
// the next page by itself.
BOOL bFormatChangePapier(const CCmd* pclCmd) {
  if (pclCmd == nullptr || pclCmd->nGetType() != CMD_FORMATPAGE) return FALSE;
  const CParamCmd* pclParam = pclCmd->pGetParam(0);
  const CSimpleBuffer* pclOctets = pclParam != nullptr ? pclParam->pclGetTexteLongueur() : nullptr;
  if (pclOctets == nullptr || pclOctets->pGetDonnees() == nullptr) return FALSE;
  CZVBuffer clBuffer;
  clBuffer.Ecrit(pclOctets->pGetDonnees(), pclOctets->nGetTaille());
  clBuffer.Seek(0, 0);
  CFormatPage clFormat;
  return clFormat.Lit(clBuffer) && clFormat.bAFormatPapier();
}

}  // namespace

// --- positions -------------------------------------------------------------------------------

BOOL CPrint::bSetPositionX(double dX) {
  if (!__bEnregistre(CMD_POSITIONX, 1, [&](CCmd& cmd) { cmd.bAjouteParamDouble(dX); })) return FALSE;
  CXPrintAutoSynchro verrou(this);
  m_dX = std::min(dX, m_dLargeurZone);
  return TRUE;
}

BOOL CPrint::bSetPositionY(double dY) {
  if (!__bEnregistre(CMD_POSITIONY, 1, [&](CCmd& cmd) { cmd.bAjouteParamDouble(dY); })) return FALSE;
  CXPrintAutoSynchro verrou(this);
  m_dY = std::min(dY, m_dHauteurZone);
  return TRUE;
}

// A report run places its elements itself and tells the job where it stands: that is the
// job's position from then on, as the placing of an element also makes it.
void CPrint::SetPositionXEtat(double dX) { PRN_EcritSousVerrou(this, m_dX, dX); }

void CPrint::SetPositionYEtat(double dY) { PRN_EcritSousVerrou(this, m_dY, dY); }

BOOL CPrint::bPositionneSautPage(int nLignes) {
  {
    CXPrintAutoSynchro verrou(this);
    m_nPositionSautPage = nLignes;
  }
  // pending MODE55 pieces end their line instead: no lines are skipped
  if (bMorceauxEnAttente()) return bEcritMorceauxTexte(FALSE) && bSetPositionX(0.0);
  if (!__bEnregistre(CMD_POSITIONSAUTPAGE, 1, [&](CCmd& cmd) { cmd.bAjouteParamEntier(nLignes); })) return FALSE;
  COutput* pclMesure = pGetSortieMesure();
  if (pclMesure == nullptr) return TRUE;
  STEtatTexte st = LitEtatTexte();
  // the measuring output skips the lines as the real one will, breaking the page where needed
  pclMesure->vSauteLignesSimule(nLignes, st.nPolice, &st.dX, st.dLargeurZone, st.dHauteurZone, &st.dY, &st.nPage);
  SetFinTexte(st.dX, st.dY, st.nPage);
  return TRUE;
}

// --- page breaks -----------------------------------------------------------------------------

BOOL CPrint::bSautPage() {
  if (m_bAnnule.load() || !bOuvreDocument(FALSE, FALSE) || bEchecImpression()) return FALSE;
  {
    CXPrintAutoSynchro verrou(this);
    const int n = m_tabCommandes.nGetNombre();
    if (m_bModeEtat && n > 0 && bFormatChangePapier(m_tabCommandes[n - 1])) return TRUE;
  }
  COutput* pclSortie = pGetSortieCourante();
  const BOOL bFlux = pclSortie != nullptr && bEstSortieFlux(pclSortie->nGetType());
  // a flow output has no pages: only the line starts again
  if (!bFlux && !__bEnregistre(CMD_SAUTPAGE, 0, [](CCmd&) {})) return FALSE;
  RetourDebutPage(TRUE);
  return TRUE;
}

int CPrint::nSetNumeroPage(int n) {
  if (m_bAnnule.load()) return 0;
  if (n > 0) {
    if (!bOuvreDocument(FALSE, FALSE) || bEchecImpression()) return 0;
    WaitWorkerIdle(0);
    BOOL bModeEtat;
    {
      CXPrintAutoSynchro verrou(this);
      m_nDecalageNumeroPage = n - m_nIndicePageCourante - 1;
      bModeEtat = m_bModeEtat;
    }
    IManagerEtatExe* pclManager = bModeEtat ? PRN_pGetManagerEtatExe() : nullptr;
    if (pclManager != nullptr) pclManager->SetNumeroPage(n);
  }
  CXPrintAutoSynchro verrou(this);
  return m_nIndicePageCourante + m_nDecalageNumeroPage + 1;
}

// --- margins and the print zone --------------------------------------------------------------

BOOL CPrint::bSetMarges(double dHaut, double dBas, double dGauche, double dDroite) {
  if (m_bAnnule.load()) return FALSE;
  // the output's page rectangle changes under no queued command
  WaitWorkerIdle(0);
  COutput* pclCourante = pGetSortieCourante();
  // a printer chosen with the margins flag takes them on the measuring output; so does a
  // worker held with commands waiting. The current output then takes them from their command,
  // after the commands queued before it.
  BOOL bSurMesure;
  {
    CXPrintAutoSynchro verrou(this);
    bSurMesure = m_bMargesMesure;
  }
  COutput* pclSortie = bSurMesure ? pGetSortieMesure() : pGetSortieReglage(pclCourante);
  if (pclSortie == nullptr || pclCourante == nullptr) return FALSE;
  // the document's start brings the measuring output into line with the current one: margins
  // that only the measuring output has must come after it
  if (pclSortie != pclCourante && !bOuvreDocument(FALSE, FALSE)) return FALSE;
  pclSortie->vSetRectanglePage(nullptr, 1, dHaut, dBas, dGauche, dDroite);
  const double dLargeur = pclSortie->dGetLargeurUtile(-1);
  const double dHauteur = pclSortie->dGetHauteurUtile(-1);
  {
    CXPrintAutoSynchro verrou(this);
    m_dLargeurZone = dLargeur;
    m_dHauteurZone = dHauteur;
    if (!bEstSortieFlux(pclCourante->nGetType())) m_dY = 0.0;
    m_bMargesDemandees = TRUE;
    m_dX = 0.0;
  }
  EnregistreMarges(dHaut, dBas, dGauche, dDroite);
  return TRUE;
}

void CPrint::EnregistreMarges(double dHaut, double dBas, double dGauche, double dDroite) {
  {
    CXPrintAutoSynchro verrou(this);
    // Only a margins command that no worker has started may take the new values: one being
    // executed has already read its old ones, which the new margins must not be lost behind.
    CCmd* pclDerniere = nullptr;
    if (m_pclListeEnAttente != nullptr) {
      const int n = m_pclListeEnAttente->nGetNombre();
      if (n > 0) pclDerniere = (*m_pclListeEnAttente)[n - 1];
    } else {
      const int nDerniere = __nFinCommandes() - 1;
      const int nPremiereLibre = m_bTravailleurActif.load() ? m_nIndiceSuivant + 1 : m_nIndiceSuivant;
      if (nDerniere >= 0 && nDerniere >= nPremiereLibre) pclDerniere = __pCommande(nDerniere);
    }
    if (pclDerniere != nullptr && pclDerniere->nGetType() == CMD_MARGES && pclDerniere->AlloueParametres(4)) {
      for (double d : {dHaut, dBas, dGauche, dDroite}) pclDerniere->bAjouteParamDouble(d);
      return;
    }
  }
  __bEnregistre(CMD_MARGES, 4, [&](CCmd& cmd) {
    for (double d : {dHaut, dBas, dGauche, dDroite}) cmd.bAjouteParamDouble(d);
  });
}

void CPrint::SetZoneImpression(BOOL bDrapeau, double* pdLargeur, double* pdHauteur, double dHaut, double dBas,
                               double dGauche, double dDroite) {
  if (m_bAnnule.load() || !bOuvreDocument(FALSE, FALSE) || bEchecImpression()) return;
  COutput* pclCourante = pGetSortieCourante();
  COutput* pclMesure = pGetSortieMesure();
  BOOL bMargesDemandees;
  {
    CXPrintAutoSynchro verrou(this);
    bMargesDemandees = m_bMargesDemandees;
  }
  if (!bMargesDemandees || bDrapeau) {
    if (CPage* pclPremiere = pGetPage(0)) {
      CXPrintAutoSynchro verrou(this);
      if (!pclPremiere->m_bRectangleExplicite) pclPremiere->SetRectangle(TRUE, dHaut, dBas, dGauche, dDroite);
    }
    // the commands queued so far are drawn with the rectangle they were recorded under: the
    // worker is done with the outputs before their rectangle changes
    if (m_idTravailleur.load() != std::this_thread::get_id()) WaitWorkerIdle(0);
    if (pclCourante != nullptr) pclCourante->vSetRectanglePage(nullptr, 1, dHaut, dBas, dGauche, dDroite);
    if (pclMesure != nullptr && pclMesure != pclCourante) {
      pclMesure->vSetRectanglePage(nullptr, 1, dHaut, dBas, dGauche, dDroite);
    }
  }
  if (pclMesure != nullptr) {
    const double dLargeur = pclMesure->dGetLargeurUtile(-1);
    const double dHauteur = pclMesure->dGetHauteurUtile(-1);
    if (pdLargeur != nullptr) *pdLargeur = dLargeur;
    if (pdHauteur != nullptr) *pdHauteur = dHauteur;
    CXPrintAutoSynchro verrou(this);
    m_dLargeurZone = dLargeur;
    m_dHauteurZone = dHauteur;
  }
  if (bDrapeau) EnregistreMarges(dHaut, dBas, dGauche, dDroite);
}

BOOL CPrint::bGetMarges(double adMarges[4]) {
  {
    CXPrintAutoSynchro verrou(this);
    if (!m_bMargesDemandees) return FALSE;
  }
  COutput* pclSortie = bSortieGenerique() ? pGetSortieMesure() : pGetSortieCourante();
  double adEffectives[4] = {};
  if (pclSortie == nullptr || !pclSortie->bGetMargesEffectives(adEffectives)) return FALSE;
  for (int i = 0; i < 4; ++i) adMarges[i] = adEffectives[i];
  return TRUE;
}

// --- end of the document ---------------------------------------------------------------------

BOOL CPrint::bVideFile() {
  if (!m_bDocumentCommence.load()) {
    CloseJob();
    return TRUE;
  }
  return __bEnregistre(CMD_MARQUEUR, 0, [](CCmd&) {});
}

BOOL CPrint::bFinDocument() {
  if (!m_bDocumentCommence.load() || m_bAnnule.load()) {
    WaitWorkerIdle(0);
    CloseJob();
    return __bDocumentReussi();
  }
  bEcritMorceauxTexte(FALSE);
  {
    CXPrintAutoSynchro verrou(this);
    m_bFinDocumentEnFile = TRUE;
    if (NewCmd(CMD_FINDOCUMENT) == nullptr) m_bFinDocumentEnFile = FALSE;
  }
  StartWorker();
  WaitWorkerIdle(0);
  return __bDocumentReussi();
}

BOOL CPrint::__bDocumentReussi() {
  CXPrintAutoSynchro verrou(this);
  return !m_bEchecDocument;
}
