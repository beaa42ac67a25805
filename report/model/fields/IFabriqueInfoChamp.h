// The print informations that some field kinds make of their own kind (predefined, check box,
// input, hierarchical item). They are report printing's; it installs its maker at start-up. Without one a field
// takes the run's ordinary information.
#pragma once
#include <cstdint>

class CChampExe;
class IInfoChampImpression;
class IPrnElement;

class IFabriqueInfoChamp {
 public:
  // Each gives a new information for the printed element made from the field, with one
  // reference for the caller; null when none can be made.
  virtual IInfoChampImpression* pclCreeInfoPredefini(IPrnElement* pclElement, CChampExe* pclChamp,
                                                     int32_t nValeurPredefinie) = 0;
  virtual IInfoChampImpression* pclCreeInfoInterrupteur(IPrnElement* pclElement, CChampExe* pclChamp) = 0;
  virtual IInfoChampImpression* pclCreeInfoSaisie(IPrnElement* pclElement, CChampExe* pclChamp) = 0;
  // A hierarchical item: indented by its level, with its tree lines.
  virtual IInfoChampImpression* pclCreeInfoRubHierarchique(IPrnElement* pclElement, CChampExe* pclChamp) = 0;
  // The label that carries a hierarchical item's text, with its indentation pair.
  virtual IInfoChampImpression* pclCreeInfoLibHierarchique(IPrnElement* pclElement, CChampExe* pclChamp,
                                                           int32_t nRetrait, int32_t nSecond) = 0;
  // A chart: drawn by the chart drawer its field hands it.
  virtual IInfoChampImpression* pclCreeInfoGraphe(IPrnElement* pclElement, CChampExe* pclChamp) = 0;

 protected:
  ~IFabriqueInfoChamp() = default;
};

// The installed maker, or null; set once by the static initialisers.
IFabriqueInfoChamp* CHAMP_pclGetFabriqueInfo();
void CHAMP_InstalleFabriqueInfo(IFabriqueInfoChamp* pclFabrique);
