/*
 * Gathers commands and owns them until Transfere passes them to the job or deletes them. Both
 * bAjouteCmd methods build a command and finish in __bAjoute, which deletes it on failure.
 * Capturing lists nest: each remembers the list it replaced and restores it on destruction, so
 * they must be destroyed in reverse order of creation.
 */
#include "print/job/CXTableauCmdEnAttente.h"

#include <new>

#include "outputs/commands/CCmd.h"
#include "print/job/CPrint.h"

CXTableauCmdEnAttente::CXTableauCmdEnAttente(CPrint* pclJob, BOOL bCapture)
    : CTTableauPtr<CCmd>(20), m_pclJob(pclJob), m_bCapture(bCapture) {
  if (m_bCapture) {
    m_pclPrecedente = m_pclJob->pGetListeEnAttente();
    m_pclJob->SetListeEnAttente(this);
  }
}

CXTableauCmdEnAttente::~CXTableauCmdEnAttente() {
  // The previous list is put back first, so this one is no longer the job's capture target while
  // its commands are handed over.
  if (m_bCapture) m_pclJob->SetListeEnAttente(m_pclPrecedente);
  Transfere();
}

void CXTableauCmdEnAttente::Transfere() {
  const BOOL bLance = m_pclJob->bMoteurLance();
  for (int i = 0; i < CTTableauPtr<CCmd>::nGetNombre(); ++i) {
    CCmd* pclCmd = GetAt(i);
    if (pclCmd == nullptr) continue;
    // dropped commands are deleted: nothing else owns them
    if (bLance) m_pclJob->AppendCmd(pclCmd, TRUE); else delete pclCmd;
  }
  Libere();
}

BOOL CXTableauCmdEnAttente::__bAjoute(CCmd* pclCmd) {
  const int nAvant = CTTableauPtr<CCmd>::nGetNombre();
  Ajoute(pclCmd);
  // A count that has not grown means the append failed; the command is deleted here, so callers
  // must not touch it after FALSE.
  if (CTTableauPtr<CCmd>::nGetNombre() > nAvant) return TRUE;
  delete pclCmd;
  return FALSE;
}

BOOL CXTableauCmdEnAttente::bAjouteCmdBloc(IPrnElement* pclElement, IAddRefRelease* pclImage) {
  auto* pclCmd = new (std::nothrow) CCmd(CMD_BLOC);
  if (pclCmd == nullptr || !pclCmd->AlloueParametres(2)) {
    delete pclCmd;
    return FALSE;
  }
  pclCmd->bAjouteParamObjet(pclElement);
  pclCmd->bAjouteParamObjetCompte(pclImage);
  return __bAjoute(pclCmd);
}

BOOL CXTableauCmdEnAttente::bAjouteCmdSautPage() {
  auto* pclCmd = new (std::nothrow) CCmd(CMD_SAUTPAGE);
  return pclCmd != nullptr && __bAjoute(pclCmd);
}
