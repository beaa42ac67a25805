// The executor of the page-format command: the fields it carries wait in the job until the next
// page break, which applies them to the output between the two pages.
#include "print/job/PRNExecuteurs.h"
#include "outputs/paper/CFormatPage.h"
#include "outputs/commands/CCmd.h"
#include "print/job/CPrint.h"
#include "print/job/CXPrintAutoSynchro.h"

namespace {

void ExecFormatPage(CPrint* pclJob, int, CCmd* pclCmd) {
  CFormatPage clFormat;
  BOOL bLu;
  {
    CXPrintAutoSynchro verrou(pclJob);
    bLu = CPrint::LitFormatPageCommande(clFormat, pclCmd);
  }
  if (bLu) pclJob->AjouteFormatEnAttente(clFormat);
}

const bool s_bExecuteursInstalles = PRN_bInstalleExecuteur(PRN_tabExecuteurs, CMD_FORMATPAGE, &ExecFormatPage);

}  // namespace

BOOL PRN_bExecuteursFormatInstalles() { return s_bExecuteursInstalles; }
