// Walks a report tree after a print: every block and field leaves the print, and with the full
// release each report also closes its printer's data source and frees its break and sort records.
#pragma once
#include "report/model/visitors/IVisiteurEtatExe.h"

class CVisiteurLibereImpression final : public IVisiteurEtatExe {
 public:
  explicit CVisiteurLibereImpression(bool bComplet) : m_bComplet(bComplet) {}
  int nVisiteEtat(CEtatExe* pclEtat, int nContexte) override;
  int nVisiteBloc(CBlocExe* pclBloc, int nContexte) override;
  int nVisiteChamp(CChampExe* pclChamp, int nContexte) override;
  // The report comes after its blocks and fields.
  int nGetOrdre(int /*nContexte*/) override { return 1; }

 private:
  bool m_bComplet;
};
