/*
 * Crosses from the information interface to its text-analysis side by dynamic_cast; a null pointer
 * or an object without that side gives null.
 */
#include "outputs/elements/IInfoChampImpression_TexteAnalyse.h"

#include "outputs/export/IInfoChampImpression.h"

IInfoChampImpression_TexteAnalyse* PRN_pclGetTexteAnalyse(IInfoChampImpression* pclInfo) {
  auto* pclAvecAnalyse = dynamic_cast<IInfoChampImpressionTexteAnalyse*>(pclInfo);
  return pclAvecAnalyse != nullptr ? pclAvecAnalyse->pclGetTexteAnalyse() : nullptr;
}
