/*
 * Opens the inherited query source without stopping the print when the run fails, and reads an
 * item whose name is either plain or preceded by this query's own name.
 */
#include "report/sources/query/CSourceReqInvalide.h"

#include "foundation/errors/CXError.h"
#include "platform/vm/api/IRQContexte.h"
#include "report/model/names/STR.h"
#include "report/sources/framework/CParentheseRQ.h"
#include "report/sources/framework/RQ.h"

BOOL CSourceReqInvalide::bOuvre(uintptr_t nOptionA, uintptr_t nOptionB) {
  if (m_tabParametres.empty()) PrendParametresEtat();
  int nMode = static_cast<int>(static_cast<intptr_t>(nOptionB));
  // An omitted mode becomes 4 here, where the base class takes 0, so m_bSansTri is set as well.
  if (nMode == -1) nMode = 4;
  if (nMode == 4) m_bSansTri = true;
  if (m_pclContexte == nullptr) {
    pclGetErreur()->SetErreur(&gstModuleDef, 210016);
    return FALSE;
  }
  CParentheseRQ clParenthese(m_pclContexte, m_pclEtat);
  if (!bExecute(FALSE, reinterpret_cast<const WCHAR*>(nOptionA), nMode)) return bEchecExecution(FALSE);
  return bDecritRequete(FALSE);
}

BOOL CSourceReqInvalide::bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture*) {
  const CTString sNom(pszNom != nullptr ? pszNom : u"");
  if (sNom.nChercheCaractere(u'.', 0) < 0) return bLitRubriqueRequete(sNom.pszGetTexte(), pclValeur);
  CTString sRequete, sRubrique;
  sNom.bExtraitMot(0, u".", sRequete);
  sNom.bExtraitMot(1, u".", sRubrique);
  // For a query named Q1, "Q1.nom" goes on to read "nom", while "Q2.nom" is refused.
  if (!STR_bEgalSansBlancs(CXYStringW(sRequete.pszGetTexte()), pszGetNom())) return FALSE;
  return bLitRubriqueRequete(sRubrique.pszGetTexte(), pclValeur);
}
