/*
 * Hands item names to the shared name analysis; the restore flag comes from the options, false
 * without any.
 */
#include "report/sources/framework/CSourceNulle.h"

#include "report/sources/framework/SRC.h"

BOOL CSourceNulle::bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) {
  const BOOL bRestaure = pstOptions != nullptr && (pstOptions->nOptions & LECTURE_RESTAURE) != 0;
  return SRC_bAnalyseNomRubrique(this, pszNom, pclValeur, bRestaure);
}
