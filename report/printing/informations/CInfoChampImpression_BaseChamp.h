// The print information of a printed field made from a report field: its key is unique within
// the run (the printers started so far, the block, the field and the field's own print count)
// and its value is the field's value at the time it printed.
#pragma once
#include <atomic>

#include "report/printing/informations/CInfoChampImpression_BaseEtat.h"

class CChampExe;
class CPartieCleChamp;

class CInfoChampImpression_BaseChamp : public CInfoChampImpression_BaseEtat {
 public:
  // nImprimeurs: how many report printers the run has started so far.
  CInfoChampImpression_BaseChamp(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs);
  // The same, with the names of the key taken from the shared part (one reference added): the key
  // is written when first asked for.
  CInfoChampImpression_BaseChamp(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs,
                                 CPartieCleChamp* pclPartieCle);
  CInfoChampImpression_BaseChamp(const CInfoChampImpression_BaseChamp& clAutre);

  const WCHAR* pszGetCle() override;

 protected:
  ~CInfoChampImpression_BaseChamp() override;

 private:
  // The field's print count, kept for the key.
  uint32_t __nCompte(CChampExe* pclChamp);

  CPartieCleChamp* m_pclPartieCle = nullptr;  // while the key is not written
  int32_t m_nImprimeurs = 0;
  uint32_t m_nCompte = 0;
  std::atomic<bool> m_bCleEcrite{true};
};
