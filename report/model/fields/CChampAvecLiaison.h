// A field bound by name to a data item of the report's source (or to a report field): the
// base of the data-item, calculated, predefined, check box and link fields.
#pragma once
#include "report/model/fields/CChampExe.h"

class CChampAvecLiaison : public CChampExe {
 public:
  using CChampExe::CChampExe;

  BOOL bEstChampLie() override { return TRUE; }
  // Bound to a language variable: the binding name begins with ":" and, in a report whose
  // source is a bound language value, does not designate that source.
  BOOL bLieAVariable();
  // The binding name begins with ":" and designates the report's source.
  BOOL bLieALaSource();
  // The variable's value when bound to one, else the value computed for the current record.
  BOOL bLitValeur(CAny* pclSortie, int nArgument);
  // The field's reset, then a binding to a variable is made again (its errors are dropped).
  void ReinitialisePourImpression() override;
  // The binding name as a text; the empty text when there is none.
  BOOL bGetPropLiaison(CAny* pclValeur, CXError* pclErreur) override;
  // The value read as a text becomes the binding name; a running print binds the field again.
  BOOL bSetPropLiaison(CAny* pclValeur, CXError* pclErreur) override;
  // The value of the bound item for the current record: read through the item description
  // the field holds when that one can be read now, else filled by the running print's source;
  // 0 for a field with neither a binding name nor a hierarchy, or whose read failed.
  BOOL bCalculeValeur(ISourceEtat* pclSource, int nArgument) override;

 protected:
  // The value back to the empty text (text and date value types) or to the integer 0: what
  // a field whose value comes from the records shows before the first one.
  void RemetValeurAZero();

 private:
  // Detaches the binding object and binds it to the variable named after the ":".
  int __nLieVariable(CXError* pclErreur);
};
