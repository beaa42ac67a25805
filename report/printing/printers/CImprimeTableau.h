// The table printer (report types 2 and 11) and its variant for reports with a body complement.
// A table keeps the first block that repeats on each page (its header) to print it again above
// the rows carried over to a new page.
#pragma once
#include "report/printing/printers/CImprimeEtat.h"

class CImprimeTableau : public CImprimeEtat {
 public:
  CImprimeTableau(CBigImpression* pclDriver, IComposanteImpression* pclComposante, CEtatExe* pclEtat,
                  IImpression* pclImpression, IRQContexte* pclContexteRQ, const CAny* pclParametres);

  CBlocExe* pclGetBlocEnTeteRepete() const { return m_pclBlocEnTeteRepete; }

 protected:
  CBlocExe* m_pclBlocEnTeteRepete = nullptr;
};

class CImprimeTableauComplCorps : public CImprimeTableau {
 public:
  using CImprimeTableau::CImprimeTableau;
};
