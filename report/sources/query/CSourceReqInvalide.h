// The query source of a report whose query the editor could not check: run and walked as the
// query source, opened more simply, its items named "query.item" or "item".
#pragma once
#include "report/sources/query/CSourceReq.h"

class CSourceReqInvalide final : public CSourceReq {
 public:
  using CSourceReq::CSourceReq;

  BOOL bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) override;
  // A mode of -1 browses without sort; no query already running is reused, no query file tried.
  BOOL bOuvre(uintptr_t nOptionA, uintptr_t nOptionB) override;
};
