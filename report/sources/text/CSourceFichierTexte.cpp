/*
 * The report's own read process moves from record to record here, and item names are resolved by
 * the shared name analysis rather than by parsing a file.
 */
#include "report/sources/text/CSourceFichierTexte.h"

#include "foundation/values/CAny.h"
#include "report/sources/framework/SRC.h"

BOOL CSourceFichierTexte::bLitSuivant(uintptr_t nArgument) {
  if (nArgument == 0) return TRUE;
  if (!m_pclEtat->bATraitementLecture() || m_pclEtat->bImpressionAnnulee()) return FALSE;
  CAny clResultat;
  if (!m_pclEtat->bExecuteLecture(&clResultat)) {
    m_pclEtat->TermineImpression();
    return FALSE;
  }
  // An empty result counts as a record read; any other must convert to the integer 1, so 0, 2 or a
  // failed conversion gives FALSE.
  if (clResultat.nGetType() == TYPE_VIDE) return TRUE;
  int n = 0;
  CAny clEntier(clResultat);
  return !VALEUR_bEchec(clEntier.nConvertit(TYPE_I4, 0, 0)) && clEntier.nGetEntier(&n) < 100 && n == 1;
}

BOOL CSourceFichierTexte::bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) {
  const BOOL bRestaure = pstOptions != nullptr && (pstOptions->nOptions & LECTURE_RESTAURE) != 0;
  return SRC_bAnalyseNomRubrique(this, pszNom, pclValeur, bRestaure);
}
