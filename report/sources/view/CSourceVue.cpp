/*
 * Browses a view through the query context, which is given the view's name on every call. bOuvre
 * must succeed first: it takes that name from the report's source value and stores the record
 * count. Without a context, opening, moves and descriptions all fail. Item values go through the
 * shared name analysis, while descriptions are looked up in the context directly.
 */
#include "report/sources/view/CSourceVue.h"

#include "foundation/errors/CXError.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IRQContexte.h"
#include "report/sources/framework/CParentheseRQ.h"
#include "report/sources/framework/RQ.h"
#include "report/sources/framework/SRC.h"

CSourceVue::CSourceVue(IEtatSource* pclEtat, IRQContexte* pclContexte) : CSource(pclEtat, pclContexte) {
  m_sNom = pclEtat->pszGetFichier();
}

void CSourceVue::SetNomSource(const WCHAR* pszNom) {
  if (pszNom == nullptr || pszNom[0] == 0) {
    m_sNom.Vide();
  } else {
    m_sNom = pszNom;
  }
}

BOOL CSourceVue::bLitPremier() {
  if (m_pclContexte == nullptr) return FALSE;
  // When the move fails, bEchecLecture decides the result.
  return m_pclContexte->bLitPremier(m_sVue.pszGetTexte(), nullptr, IRQContexte::OPTION_LECTURE) || bEchecLecture();
}

BOOL CSourceVue::bLitSuivant(uintptr_t) {
  if (m_pclContexte == nullptr) return FALSE;
  const BOOL b = m_pclContexte->bLitSuivant(m_sVue.pszGetTexte(), nullptr, IRQContexte::OPTION_LECTURE);
  // A failed move with an error level goes to bEchecLecture; one without is treated as the plain
  // end of the browse and gives FALSE below.
  if (!b && RQ_nNiveauErreur(m_pclContexte) != ERR_NIVEAU_AUCUNE) return bEchecLecture();
  int nHors = 0;
  m_pclContexte->bHorsFichier(&nHors, m_sVue.pszGetTexte());
  // A move that succeeded still gives FALSE when the context reports a position outside the file.
  return b && nHors == 0;
}

BOOL CSourceVue::bLitPrecedent() {
  if (m_pclContexte == nullptr) return FALSE;
  return m_pclContexte->bLitPrecedent(m_sVue.pszGetTexte(), nullptr, IRQContexte::OPTION_LECTURE) || bEchecLecture();
}

BOOL CSourceVue::bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) {
  const BOOL bRestaure = pstOptions != nullptr && (pstOptions->nOptions & LECTURE_RESTAURE) != 0;
  return SRC_bAnalyseNomRubrique(this, pszNom, pclValeur, bRestaure);
}

BOOL CSourceVue::bOuvre(uintptr_t, uintptr_t) {
  if (m_pclContexte == nullptr) return FALSE;
  // A name already set is kept, so opening again does not consult the source value.
  if (m_sVue.bEstVide()) {
    const CAny* pclSource = m_pclEtat->pclGetValeurSource();
    if (pclSource == nullptr || pclSource->bEstNull() || pclSource->nGetType() == TYPE_VIDE) return FALSE;
    CAny clCopie(*pclSource);
    const WCHAR* psz = nullptr;
    // Conversion codes from 100 up are failures; a null or empty text is refused too, as no view
    // could be named by it.
    if (clCopie.nGetPtrTexteW(&psz, 0) >= 100 || psz == nullptr || psz[0] == 0) return FALSE;
    m_sVue.Set(psz);
  }
  // Stays alive until the method returns, so it spans both the count and the copying of an error.
  CParentheseRQ clParenthese(m_pclContexte, m_pclEtat);
  int nNombre = 0;
  if (m_pclContexte->nGetNbEnregistrements(&nNombre, m_sVue.pszGetTexte(), 1)) {
    m_nNbMaxEnregistrements = nNombre;
    return TRUE;
  }
  // Only a real error is copied to the source and stops the printing; a count refused without an
  // error level just fails the opening.
  if (RQ_nNiveauErreur(m_pclContexte) != ERR_NIVEAU_AUCUNE) {
    RQ_CopieErreur(m_pclContexte, pclGetErreur());
    m_pclEtat->ArreteImpression();
  }
  return FALSE;
}

IRQDescriptionRubrique* CSourceVue::pclGetDescriptionRubrique(const WCHAR* pszNom) {
  if (m_pclContexte == nullptr || pszNom == nullptr) return nullptr;
  CTString clPartie;
  // A name that has a second part is refused; only single-part names are described.
  if (SRC_bPartie(pszNom, 1, clPartie)) return nullptr;
  SRC_bPartie(pszNom, 0, clPartie);
  // the item is what follows the file's name; the file is the view
  const int nPoint = clPartie.nChercheCaractere(u'.', 0);
  CTString clRubrique;
  if (nPoint >= 0) {
    // "CLIENT.NOM" is looked up as "NOM"; a name without a dot is used whole.
    clPartie.Milieu(clRubrique, nPoint + 1);
  } else {
    clRubrique = clPartie;
  }
  int nIndice = -1;
  if (!SRC_nLitIndiceRubrique(clRubrique, &nIndice)) return nullptr;
  // Existence is asked first, so an unknown item gives null without its description being
  // requested.
  if (!m_pclContexte->bRubriqueExiste(m_sVue.pszGetTexte(), clRubrique.pszGetTexte())) return nullptr;
  return m_pclContexte->pclGetDescriptionRubrique(m_sVue.pszGetTexte(), clRubrique.pszGetTexte());
}
