// Report printing's maker of the field kinds' own print informations, installed for the report
// model's fields at start-up. The key of each information counts the report printers the field's
// run has started, as the run's own informations do.
#pragma once
#include "report/model/fields/IFabriqueInfoChamp.h"

class CFabriqueInfoChamp final : public IFabriqueInfoChamp {
 public:
  IInfoChampImpression* pclCreeInfoPredefini(IPrnElement* pclElement, CChampExe* pclChamp,
                                             int32_t nValeurPredefinie) override;
  IInfoChampImpression* pclCreeInfoInterrupteur(IPrnElement* pclElement, CChampExe* pclChamp) override;
  IInfoChampImpression* pclCreeInfoSaisie(IPrnElement* pclElement, CChampExe* pclChamp) override;
  IInfoChampImpression* pclCreeInfoRubHierarchique(IPrnElement* pclElement, CChampExe* pclChamp) override;
  IInfoChampImpression* pclCreeInfoLibHierarchique(IPrnElement* pclElement, CChampExe* pclChamp, int32_t nRetrait,
                                                   int32_t nSecond) override;
  IInfoChampImpression* pclCreeInfoGraphe(IPrnElement* pclElement, CChampExe* pclChamp) override;

  // The report printers the field's run has started; 0 outside a run.
  static int nGetNbImprimeurs(CChampExe* pclChamp);
};
