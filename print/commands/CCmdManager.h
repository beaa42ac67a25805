// The command manager of a print job: what the job's commands ask of it (fonts of its outputs)
// and the search of a page's commands for drawn text.
#pragma once
#include "print/commands/ICmdManager.h"

class CPrint;

class CCmdManager : public ICmdManager {
 public:
  explicit CCmdManager(CPrint* pclJob) : m_pclJob(pclJob) {}
  CCmdManager(const CCmdManager&) = delete;
  CCmdManager& operator=(const CCmdManager&) = delete;

  BOOL bRenvoieVrai() override { return TRUE; }
  int nRenvoieFaux() override { return 0; }
  // Under the job lock: the page's continuation text first, then its queued commands, each with
  // every part that matches. The measuring output lays out the lines, so that the worker's
  // output is not touched.
  int nChercheCommandes(int nPage, const RECT& rc, CTTableau<ICmd*>& tabCommandes) override;
  int nSortieOp6(int a, int b) override;
  CFont* pGetPoliceCherchee(const CDescPolice* pclDescription) override {
    return pGetPoliceSortie(pclDescription, FALSE);
  }
  CFont* pGetPolice(int nId) override;
  CFont* pGetPoliceSortie(const CDescPolice* pclDescription, BOOL bTemporaire) override;

 private:
  CPrint* m_pclJob;
};
