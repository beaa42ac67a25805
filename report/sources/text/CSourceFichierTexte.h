// The text-file source whose records the report's own code reads: each run of the report's read
// process that asks for one more record gives one, and the items are read as a data file's.
#pragma once
#include "report/sources/framework/CSource.h"

class CSourceFichierTexte final : public CSource {
 public:
  using CSource::CSource;

  BOOL bLitPremier() override { return bLitSuivant(1); }
  // nArgument 0 reads nothing; otherwise the read process runs once.
  BOOL bLitSuivant(uintptr_t nArgument) override;
  BOOL bLitPrecedent() override { return TRUE; }
  void Ferme() override {}
  BOOL bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) override;
  BOOL bLitRubriqueChaine(const CXYString<WCHAR>&, CAny*, uint32_t) override { return FALSE; }
  BOOL bOuvre(uintptr_t, uintptr_t) override { return TRUE; }
  // The read process already ran for the record.
  int bExecuteLecture() override { return 1; }
};
