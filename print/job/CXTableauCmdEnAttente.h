// A list of commands collected during one layout step and handed to the job's queue as a whole.
// A capturing list is the job's active pending list while it lives, so that the commands the job
// itself makes meanwhile land in it, in the order they were made; the list that was active
// before it becomes active again when it goes.
#pragma once
#include "foundation/containers/CTTableau.h"
#include "print/layout/IJobMoteur.h"

class CCmd;
class CPrint;

class CXTableauCmdEnAttente : public CTTableauPtr<CCmd>, public IListeCmdMoteur {
 public:
  CXTableauCmdEnAttente(CPrint* pclJob, BOOL bCapture);
  ~CXTableauCmdEnAttente() override;

  // Appends every command, in order, to the job's queue when a report run has been started on
  // the job; deletes them otherwise. The list is left empty.
  void Transfere();

  // --- what the layout engine adds ---
  BOOL bAjouteCmdBloc(IPrnElement* pclElement, IAddRefRelease* pclImage) override;
  BOOL bAjouteCmdSautPage() override;
  int nGetNombre() override { return CTTableauPtr<CCmd>::nGetNombre(); }

 private:
  BOOL __bAjoute(CCmd* pclCmd);

  CPrint* m_pclJob;
  BOOL m_bCapture;
  CXTableauCmdEnAttente* m_pclPrecedente = nullptr;
};
