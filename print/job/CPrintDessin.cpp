// The drawing calls of the print job that the job's own life cycle relies on: lines, framed
// rectangles, page breaks, waking the worker and the end of the document.
#include "outputs/base/COutput.h"
#include "print/commands/CCmd.h"
#include "print/job/CPrint.h"
#include "print/job/CXPrintAutoSynchro.h"

template <typename F>
BOOL CPrint::__bEnregistre(uint32_t nType, int nNbParametres, F&& remplit) {
  if (m_bAnnule.load()) return FALSE;
  if (!bOuvreDocument(FALSE, FALSE)) return FALSE;
  {
    CXPrintAutoSynchro verrou(this);
    if (m_bEchec) return FALSE;
    CCmd* pclCmd = NewCmd(nType);
    if (pclCmd == nullptr) return FALSE;
    if (nNbParametres > 0 && pclCmd->AlloueParametres(nNbParametres)) remplit(*pclCmd);
  }
  StartWorker();
  return TRUE;
}

BOOL CPrint::bTrait(int a, int b, double dX1, double dY1, double dX2, double dY2, double dEpaisseur) {
  return __bEnregistre(CMD_TRAIT, 7, [&](CCmd& cmd) {
    cmd.bAjouteParamDouble(dX1);
    cmd.bAjouteParamDouble(dY1);
    cmd.bAjouteParamDouble(dX2);
    cmd.bAjouteParamDouble(dY2);
    cmd.bAjouteParamDouble(dEpaisseur);
    cmd.bAjouteParamEntier(a);
    cmd.bAjouteParamEntier(b);
  });
}

BOOL CPrint::bRectangleCadre(int a, int b, int nStyle, int d, double dY1, double dX1, double dY2, double dX2,
                             double dStylo) {
  return __bEnregistre(CMD_RECTANGLECADRE, 9, [&](CCmd& cmd) {
    cmd.bAjouteParamDouble(dY1);
    cmd.bAjouteParamDouble(dX1);
    cmd.bAjouteParamDouble(dY2);
    cmd.bAjouteParamDouble(dX2);
    cmd.bAjouteParamDouble(dStylo);
    cmd.bAjouteParamEntier(a);
    cmd.bAjouteParamEntier(b);
    cmd.bAjouteParamEntier(nStyle);
    cmd.bAjouteParamEntier(d);
  });
}

BOOL CPrint::bSautPage() {
  COutput* pclSortie = pGetSortieCourante();
  const BOOL bFlux = pclSortie != nullptr && bEstSortieFlux(pclSortie->nGetType());
  if (!bFlux && !__bEnregistre(CMD_SAUTPAGE, 0, [](CCmd&) {})) return FALSE;
  RetourDebutPage(TRUE);
  return TRUE;
}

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
    return TRUE;
  }
  {
    CXPrintAutoSynchro verrou(this);
    m_bFinDocumentEnFile = TRUE;
    if (NewCmd(CMD_FINDOCUMENT) == nullptr) m_bFinDocumentEnFile = FALSE;
  }
  StartWorker();
  WaitWorkerIdle(0);
  return TRUE;
}
