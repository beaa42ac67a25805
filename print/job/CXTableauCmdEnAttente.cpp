#include "print/job/CXTableauCmdEnAttente.h"

#include "print/commands/CCmd.h"
#include "print/job/CPrint.h"

CXTableauCmdEnAttente::CXTableauCmdEnAttente(CPrint* pclJob, BOOL bCapture)
    : CTTableauPtr<CCmd>(20), m_pclJob(pclJob), m_bCapture(bCapture) {
  if (m_bCapture) m_pclJob->SetListeEnAttente(this);
}

CXTableauCmdEnAttente::~CXTableauCmdEnAttente() {
  if (m_bCapture) m_pclJob->SetListeEnAttente(nullptr);
  Transfere();
}

void CXTableauCmdEnAttente::Transfere() {
  const BOOL bLance = m_pclJob->bMoteurLance();
  for (int i = 0; i < nGetNombre(); ++i) {
    CCmd* pclCmd = GetAt(i);
    if (pclCmd == nullptr) continue;
    // dropped commands are deleted: nothing else owns them
    if (bLance) m_pclJob->AppendCmd(pclCmd, TRUE); else delete pclCmd;
  }
  Libere();
}
