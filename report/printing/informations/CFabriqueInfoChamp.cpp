/*
 * Creates the print information object for each special kind of report field and registers itself
 * with the report model during static initialisation. Each creation method passes the element, the
 * field and a printer count taken at that moment to the matching constructor. The factory has no
 * state of its own and keeps no pointer to what it creates.
 */
#include "report/printing/informations/CFabriqueInfoChamp.h"

#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/informations/CInfoChampImpression_Graphe.h"
#include "report/printing/informations/CInfoChampImpression_Interrupteur.h"
#include "report/printing/informations/CInfoChampImpression_LibHierarchique.h"
#include "report/printing/informations/CInfoChampImpression_Predefini.h"
#include "report/printing/informations/CInfoChampImpression_RubHierarchique.h"
#include "report/printing/informations/CInfoChampImpression_Saisie.h"

namespace {

// Must stay above the installer: objects in one source file are constructed in order of
// definition, so the factory exists before its address is handed out. Its static storage keeps
// that address valid while the program runs.
CFabriqueInfoChamp g_clFabrique;

struct CInstallation {
  CInstallation() { CHAMP_InstalleFabriqueInfo(&g_clFabrique); }
} g_clInstallation;

}  // namespace

// Goes from the field to its report and on to the report's current run. A null field, a field
// without a report, or a run that is not a CBigImpression gives 0, so callers need no test of
// their own.
int CFabriqueInfoChamp::nGetNbImprimeurs(CChampExe* pclChamp) {
  CEtatExe* pclEtat = pclChamp != nullptr ? pclChamp->pclGetEtat() : nullptr;
  auto* pclDriver = pclEtat != nullptr ? dynamic_cast<CBigImpression*>(pclEtat->pclImpression) : nullptr;
  return pclDriver != nullptr ? pclDriver->nGetNbImprimeursEmpiles() : 0;
}

IInfoChampImpression* CFabriqueInfoChamp::pclCreeInfoPredefini(IPrnElement* pclElement, CChampExe* pclChamp,
                                                               int32_t nValeurPredefinie) {
  auto* pcl = new CInfoChampImpression_Predefini(pclElement, pclChamp, nGetNbImprimeurs(pclChamp));
  // The predefined value is not a constructor argument, so it is set before the object is handed
  // out.
  pcl->SetValeurPredefinie(nValeurPredefinie);
  return pcl;
}

IInfoChampImpression* CFabriqueInfoChamp::pclCreeInfoInterrupteur(IPrnElement* pclElement, CChampExe* pclChamp) {
  return new CInfoChampImpression_Interrupteur(pclElement, pclChamp, nGetNbImprimeurs(pclChamp));
}

IInfoChampImpression* CFabriqueInfoChamp::pclCreeInfoGraphe(IPrnElement* pclElement, CChampExe* pclChamp) {
  return new CInfoChampImpression_Graphe(pclElement, pclChamp, nGetNbImprimeurs(pclChamp));
}

IInfoChampImpression* CFabriqueInfoChamp::pclCreeInfoSaisie(IPrnElement* pclElement, CChampExe* pclChamp) {
  return new CInfoChampImpression_Saisie(pclElement, pclChamp, nGetNbImprimeurs(pclChamp));
}

IInfoChampImpression* CFabriqueInfoChamp::pclCreeInfoRubHierarchique(IPrnElement* pclElement, CChampExe* pclChamp) {
  return new CInfoChampImpression_RubHierarchique(pclElement, pclChamp, nGetNbImprimeurs(pclChamp));
}

IInfoChampImpression* CFabriqueInfoChamp::pclCreeInfoLibHierarchique(IPrnElement* pclElement, CChampExe* pclChamp,
                                                                     int32_t nRetrait, int32_t nSecond) {
  return new CInfoChampImpression_LibHierarchique(pclElement, pclChamp, nGetNbImprimeurs(pclChamp), nRetrait, nSecond);
}
