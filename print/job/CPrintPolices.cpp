// The fonts of the print job. A font is created at once in the current output and in the
// measuring output, so that measures on the caller's thread agree with what the worker draws, and
// the creation is also recorded so that the worker makes it again in its turn.
#include "foundation/errors/CXError.h"
#include "outputs/base/COutput.h"
#include "outputs/fonts/CDescPolice.h"
#include "outputs/fonts/CFont.h"
#include "platform/vm/api/IVM.h"
#include "outputs/commands/CCmd.h"
#include "print/job/CPrint.h"
#include "print/job/CXPrintAutoSynchro.h"

namespace {

constexpr uint32_t ERREUR_POLICE_SUBSTITUEE = 90036;
constexpr int32_t COULEUR_DEFAUT_DESCRIPTION = -3;

}  // namespace

template <typename FCree, typename FEnregistre>
void CPrint::__CreePolice(int nId, FCree&& cree, FEnregistre&& enregistre) {
  // the current output's table is about to change under a drawing worker, unless the layout
  // engine runs, which happens within the job's own processing
  if (!m_bMoteurOccupe.load()) WaitWorkerIdle(0);
  // while page totals hold the worker, the current output gets the font only through its command
  COutput* pclCourante = pGetSortieReglage(pGetSortieCourante());
  COutput* pclMesure = pGetSortieMesure();
  if (pclCourante != nullptr) cree(pclCourante);
  if (pclMesure != nullptr && pclMesure != pclCourante) cree(pclMesure);
  {
    // the worker is not woken for it: it runs with the next command that starts the worker
    CXPrintAutoSynchro verrou(this);
    CCmd* pclCmd = NewCmd(CMD_CREEPOLICE);
    if (pclCmd != nullptr && pclCmd->AlloueParametres(7)) enregistre(*pclCmd);
  }
  // selected after its creation, so that the worker selects the new definition
  if (nId == nGetPoliceCourante()) bSelectPolice(nId);
}

BOOL CPrint::nCreePolice(int nId, int nTaille, int a, int b, int c, int d) {
  if (m_bAnnule.load()) return FALSE;
  __CreePolice(
      nId, [&](COutput* pcl) { pcl->nCreePolice(nId, nTaille, DWORD(a), b, COLORREF(c), d); },
      [&](CCmd& cmd) {
        for (int n : {nId, nTaille, a, b, c, d}) cmd.bAjouteParamEntier(n);
      });
  return TRUE;
}

BOOL CPrint::nCreePoliceNom(int nId, int nTaille, int a, const WCHAR* pszNom, int b, int c, int d) {
  if (m_bAnnule.load()) return FALSE;
  nTaille = nTaille > TAILLE_POLICE_MAX ? TAILLE_POLICE_MAX : nTaille < TAILLE_POLICE_MIN ? TAILLE_POLICE_MIN : nTaille;
  __CreePolice(
      nId, [&](COutput* pcl) { pcl->nCreePoliceNom(nId, nTaille, DWORD(a), pszNom, 0, COLORREF(b), c, d); },
      [&](CCmd& cmd) {
        cmd.bAjouteParamEntier(nId);
        cmd.bAjouteParamEntier(nTaille);
        cmd.bAjouteParamEntier(a);
        cmd.bAjouteParamTexte(pszNom != nullptr ? pszNom : u"");
        cmd.bAjouteParamEntier(b);
        cmd.bAjouteParamEntier(c);
        cmd.bAjouteParamEntier(d);
      });
  SignalePoliceSubstituee(nId);
  return TRUE;
}

int CPrint::nCreePoliceSurface(int nId, int a, const WCHAR* pszNom, int b, int c, int d) {
  if (m_bAnnule.load()) return 0;
  WaitWorkerIdle(0);
  COutput* pclCourante = pGetSortieCourante();
  if (pclCourante == nullptr || !pclCourante->nCreePoliceSurface(nId, 0, a, pszNom, b, DWORD(c), COLORREF(d))) return 0;
  bCopiePolices(pclCourante, pGetSortieMesure());
  if (nId == nGetPoliceCourante()) bSelectPolice(nId);
  return nId;
}

BOOL CPrint::bSelectPolice(int nId) {
  if (m_bAnnule.load()) return FALSE;
  {
    CXPrintAutoSynchro verrou(this);
    CCmd* pclCmd = NewCmd(CMD_SELECTPOLICE);
    if (pclCmd != nullptr && pclCmd->AlloueParametres(1)) pclCmd->bAjouteParamEntier(nId);
  }
  StartWorker();
  {
    CXPrintAutoSynchro verrou(this);
    m_nPoliceCourante = nId;
  }
  SignalePoliceSubstituee(nId);
  return TRUE;
}

int CPrint::nGetPolice(const CDescPolice* pclDescription) {
  if (m_bAnnule.load() || pclDescription == nullptr) return 0;
  const CDescPolice& d = *pclDescription;
  const COLORREF nCouleur = d.m_nCouleur == COULEUR_DEFAUT_DESCRIPTION ? 0 : COLORREF(d.m_nCouleur);
  auto nAjoute = [&](COutput* pcl, BOOL* pbTrouve) {
    return pcl->nAjoutePolice(d.m_szNom, d.m_nTaille, d.m_dwStyle, 0, nCouleur, d.m_nAngle, d.nGetJeuCaracteres(), FALSE,
                              pbTrouve);
  };
  COutput* pclMesure = pGetSortieMesure();
  COutput* pclCourante = pGetSortieCourante();
  BOOL bTrouve = FALSE;
  const int nIdMesure = pclMesure != nullptr ? nAjoute(pclMesure, &bTrouve) : 0;
  if (bTrouve || pclCourante == nullptr || pclCourante == pclMesure) return nIdMesure;
  WaitWorkerIdle(0);
  BOOL bTrouveCourante = FALSE;
  return nAjoute(pclCourante, &bTrouveCourante);
}

void CPrint::SelectPoliceDesc(const CDescPolice* pclDescription) { bSelectPolice(nGetPolice(pclDescription)); }

const WCHAR* CPrint::pFormateSequencePolice(CTString& clSortie, const CDescPolice* pclDescription) {
  if (m_bAnnule.load()) {
    clSortie.Vide();
    return clSortie.pszGetTexte();
  }
  return COutput::pFormateSequencePolice(clSortie, nGetPolice(pclDescription));
}

double CPrint::dGetLargeurUtileDesc(const CDescPolice* pclDescription) {
  return dGetLargeurUtile(nGetPolice(pclDescription));
}

double CPrint::dGetHauteurUtileDesc(const CDescPolice* pclDescription) {
  return dGetHauteurUtile(nGetPolice(pclDescription));
}

int CPrint::nGetPoliceCourante() {
  CXPrintAutoSynchro verrou(this);
  return m_nPoliceCourante;
}

void CPrint::SignalePoliceSubstituee(int nId) {
  IVM* pclVM = pGetObjetVM();
  if (pclVM == nullptr) return;
  if (pclVM->bAccepteMessages()) {
    CTString clFace;
    BOOL bSubstituee = FALSE;
    // Looked up outside the job's lock, as the text side does: the output takes its own lock,
    // under which making a system font asks the job for its host object.
    COutput* pclMesure = pGetSortieMesure();
    if (CFont* pclPolice = pclMesure != nullptr ? pclMesure->pGetPolice(nId) : nullptr) {
      bSubstituee = pclPolice->m_bSubstitution;
      clFace = pclPolice->m_clNom;
    }
    if (bSubstituee) {
      _CXErrorModule9 clErreur(ERREUR_POLICE_SUBSTITUEE, clFace.pszGetTexte());
      nInterrogeVM(pclVM, &clErreur);
    }
  }
  pclVM->nLibere();
}
