/*
 * Crosses from the information interface to its image side by dynamic_cast; a null pointer or an
 * object without that side gives null.
 */
#include "outputs/elements/IInfoChampImpression_Image.h"

#include "outputs/export/IInfoChampImpression.h"

IInfoChampImpression_Image* PRN_pclGetImage(IInfoChampImpression* pclInfo) {
  auto* pclAvecImage = dynamic_cast<IInfoChampImpressionImage*>(pclInfo);
  return pclAvecImage != nullptr ? pclAvecImage->pclGetImage() : nullptr;
}
