// The data sources' reader of item values for the report model: a bound field that holds an
// item description reads its value the way every source reads one.
#pragma once
#include "report/model/fields/ILecteurRubrique.h"

class CLecteurRubriqueSource final : public ILecteurRubrique {
 public:
  // Makes the one reader the model's; the source factory calls it, so that it is there before
  // any source can hand a description to a field.
  static void Installe();

  BOOL bLitValeurRubrique(int nMode, IRQDescriptionRubrique* pclDescription, CAny* pclValeur, int nIndice,
                          CXError* pclErreur) override;
};
