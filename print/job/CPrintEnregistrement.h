// How the print job records a drawing call: the shared steps of every operation that queues
// one command for the worker.
#pragma once
#include <new>

#include "outputs/commands/CCmd.h"
#include "print/commands/CCmdImprimeTexte.h"
#include "print/job/CPrint.h"
#include "print/job/CXPrintAutoSynchro.h"
#include "print/job/CXTableauCmdEnAttente.h"

template <typename F>
BOOL CPrint::__bEnregistre(uint32_t nType, int nNbParametres, F&& remplit) {
  if (m_bAnnule.load()) return FALSE;
  if (!bOuvreDocument(FALSE, FALSE)) return FALSE;
  {
    CXPrintAutoSynchro verrou(this);
    if (m_bEchec) return FALSE;
    // The command is complete before the worker can see it: a command whose parameters could
    // not all be stored would draw zeros, so it is dropped and the call fails.
    CCmd* pclCmd = CMD_pNouvelleCommande(nType);
    if (pclCmd == nullptr) return FALSE;
    if (nNbParametres > 0) {
      if (!pclCmd->AlloueParametres(nNbParametres)) {
        delete pclCmd;
        return FALSE;
      }
      remplit(*pclCmd);
      if (pclCmd->pGetParam(nNbParametres - 1)->eGetTag() == PARAM_LIBRE) {
        delete pclCmd;
        return FALSE;
      }
    }
    if (!AppendCmd(pclCmd, FALSE)) return FALSE;
  }
  StartWorker();
  __AttendFileCourte();
  return TRUE;
}

