// The executor of the polygon command: the recorded pairs become points again and go to the
// job's current output with the pen width and the four integers.
#include <algorithm>
#include <vector>

#include "print/job/PRNExecuteurs.h"
#include "outputs/base/COutput.h"
#include "outputs/commands/CCmd.h"
#include "print/job/CPrint.h"
#include "print/job/CXPrintAutoSynchro.h"
#include "print/job/STPointMM.h"

namespace {

void ExecPolygone(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  std::vector<STPointMM> tabPoints;
  double dStylo = 0.0;
  int an[4] = {};
  COutput* pclSortie;
  {
    CXPrintAutoSynchro verrou(pclJob);
    // a count that does not match the parameters recorded is cut to what is there
    const int n = std::max(0, std::min(pclCmd->nGetEntier(0), (pclCmd->nGetNbParametres() - 6) / 2));
    tabPoints.reserve(size_t(n));
    for (int k = 0; k < n; ++k) tabPoints.push_back({pclCmd->dGetDouble(1 + 2 * k), pclCmd->dGetDouble(2 + 2 * k)});
    dStylo = pclCmd->dGetDouble(1 + 2 * n);
    for (int k = 0; k < 4; ++k) an[k] = pclCmd->nGetEntier(2 + 2 * n + k);
    pclSortie = pclJob->pGetSortieCourante();
  }
  if (pclSortie != nullptr) pclSortie->vDessinePolygone(tabPoints.data(), an[0], an[1], dStylo, an[2], an[3]);
}

const bool s_bInstalles = PRN_bInstalleExecuteur(PRN_tabExecuteurs, CMD_POLYGONE, &ExecPolygone);

}  // namespace

BOOL PRN_bExecuteursFormesInstalles() { return s_bInstalles; }
