// The report that prints a word-processing document the host holds: no data source, a
// narrower set of print options, and the print job started with the report's print flag.
#pragma once
#include "report/model/report/CEtatExe.h"

class CEtatPourTT : public CEtatExe {
 public:
  // The options a document print may use; an ordinary report allows 0x1FFFF.
  static constexpr uint32_t MASQUE_OPTIONS_DOCUMENT = 0x1FC49;

  // Takes its own reference to the document (which may be null).
  explicit CEtatPourTT(IAddRefRelease* pclDocument);
  ~CEtatPourTT() override;

  IAddRefRelease* pclGetDocumentAssocie() override;
  bool bGetDrapeauImpression() override { return true; }

 private:
  IAddRefRelease* m_pclDocument;
};
