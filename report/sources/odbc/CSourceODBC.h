// The ODBC source: the report names a connection, which this platform cannot open. The source
// gives the report a name of its own and its opening fails, so such a report prints no record.
#pragma once
#include "report/sources/framework/CSource.h"

inline constexpr uint32_t ERR_ODBC_INDISPONIBLE = 210078;

class CSourceODBC final : public CSource {
 public:
  CSourceODBC(IEtatSource* pclEtat, IRQContexte* pclContexte);

  BOOL bLitPremier() override { return FALSE; }
  BOOL bLitSuivant(uintptr_t) override { return FALSE; }
  BOOL bLitPrecedent() override { return FALSE; }
  void Ferme() override {}
  BOOL bLitRubrique(const WCHAR*, CAny*, const STOptionsLecture*) override { return FALSE; }
  BOOL bOuvre(uintptr_t nOptionA, uintptr_t nOptionB) override;
  void SetNomSource(const WCHAR* pszNom) override { m_sNom = pszNom != nullptr ? pszNom : u""; }
  BOOL bLitRubriqueLiee(const CXYString<WCHAR>&, CAny*, uint32_t) override { return FALSE; }
};
