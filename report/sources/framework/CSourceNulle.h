// The source without data: one record, whose items are read as the data-file sources read them.
#pragma once
#include "report/sources/framework/CSource.h"

class CSourceNulle final : public CSource {
 public:
  using CSource::CSource;
  BOOL bLitPremier() override { return TRUE; }
  BOOL bLitSuivant(uintptr_t) override { return FALSE; }
  BOOL bLitPrecedent() override { return FALSE; }
  void Ferme() override {}
  BOOL bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) override;
  BOOL bLitRubriqueChaine(const CXYString<WCHAR>&, CAny*, uint32_t) override { return FALSE; }
  BOOL bOuvre(uintptr_t, uintptr_t) override { return TRUE; }
  int nExecuteFiltre(CObjetAPCodeETA*) override { return 1; }
};
