/*
 * Reads the records of one data file, either straight through the database layer along the browse
 * key or through an in-memory table of positions. bOuvre chooses the path: it asks the layer about
 * the file, applies the bounds, then counts the records or walks them once to fill m_clTable. The
 * reads step through the table when it has entries and call the layer otherwise. An entry's
 * position is a record number when m_bParNumero is set, else a saved position of the layer, so
 * filling, moving and freeing must agree on that flag. Ferme gives back what the opening took.
 */
#include "report/sources/datafile/CSourceFichier.h"

#include "foundation/errors/CXError.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IRQContexte.h"
#include "report/model/report/CRubTri.h"
#include "report/sources/framework/CParentheseRQ.h"
#include "report/model/names/STR.h"
#include "report/sources/framework/RQ.h"
#include "report/sources/framework/SRC.h"

namespace {

constexpr int OPTION = IRQContexte::OPTION_LECTURE;

// Accepts integer and boolean answers; a conversion result of 100 or more is a failure, and the
// caller must then not use *pn.
bool bEntierDe(CAny& cl, int* pn) {
  const int nType = cl.nGetType();
  return (nType == TYPE_I4 || nType == TYPE_UI4 || nType == TYPE_BOOL) && cl.nGetEntier(pn) < 100;
}

}  // namespace

CSourceFichier::CSourceFichier(IEtatSource* pclEtat, IRQContexte* pclContexte) : CSource(pclEtat, pclContexte) {
  m_sNom = pclEtat->pszGetFichier();
  m_sCle.Set(pclEtat->pszGetRubriqueParcours());
}

CSourceFichier::~CSourceFichier() {
  __LibereProcedures();
  __LibereTable();
}

// Null and empty both clear the name. The split name kept by bLitRubriqueChaine needs no reset
// here, since it is compared with the source's name at each use.
void CSourceFichier::SetNomSource(const WCHAR* pszNom) {
  if (pszNom == nullptr || pszNom[0] == 0) {
    m_sNom.Vide();
  } else {
    m_sNom = pszNom;
  }
}

bool CSourceFichier::bPositionCourante(int64_t* pnPosition) {
  // By number, a position of -1 counts as a failure even when the layer's call succeeds.
  if (m_bParNumero) return m_pclContexte->nGetNumeroEnregistrement(pnPosition, pszGetNom()) && *pnPosition != -1;
  int nId = -1;
  if (!m_pclContexte->bSauveIdPosition(&nId, pszGetNom(), m_sCle.pszGetTexte())) return false;
  *pnPosition = nId;
  return true;
}

BOOL CSourceFichier::bEmpilePosition() {
  int64_t nPosition = 0;
  if (!bPositionCourante(&nPosition)) {
    CopieErreurRQ();
    return FALSE;
  }
  // These entries carry no key: the filtered walk without sort items does not call Trie.
  return m_clTable.bAjoute(nPosition, nullptr, 0);
}

// The index may stand one step outside the table, and the read then fails without touching the
// layer. With 3 entries, a next read from index 2 moves to 3 and fails; a previous read from there
// comes back to 2.
BOOL CSourceFichier::bAllerEntreeTriee() {
  if (m_nEntreeCourante < 0 || m_nEntreeCourante >= m_clTable.nGetNombre()) return FALSE;
  const int64_t nPosition = m_clTable[m_nEntreeCourante].nPosition;
  // The narrowing to int loses nothing: without numbers, bPositionCourante stored an int
  // identifier here.
  const BOOL b = m_bParNumero ? m_pclContexte->bLitNumero(pszGetNom(), nPosition, OPTION)
                              : m_pclContexte->bRestaureIdPosition(int(nPosition), IRQContexte::eRESTAURE_ENTREE);
  return b || bEchecLecture();
}

BOOL CSourceFichier::bLitPremier() {
  if (m_pclContexte == nullptr) return FALSE;
  // Table mode counts even with no entry: a filter that kept nothing must give no first record,
  // where a direct read would bring back the records it refused.
  if (m_bModeTable || !m_clTable.bEstVide()) {
    m_nEntreeCourante = 0;
    return bAllerEntreeTriee();
  }
  if (m_pclContexte->bLitPremier(pszGetNom(), m_sCle.pszGetTexte(), OPTION)) return TRUE;
  if (RQ_nNiveauErreur(m_pclContexte) != ERR_NIVEAU_AUCUNE) {
    // the layer's reason is taken before closing asks the layer anything else
    bEchecLecture();
    Ferme();
  }
  return FALSE;
}

BOOL CSourceFichier::bLitSuivant(uintptr_t) {
  if (m_pclContexte == nullptr) return FALSE;
  if (!m_clTable.bEstVide()) {
    ++m_nEntreeCourante;
    return bAllerEntreeTriee();
  }
  // the end of the records is the layer saying so; any other failure is no end
  return m_pclContexte->bLitSuivant(pszGetNom(), m_sCle.pszGetTexte(), OPTION) || bEchecLecture();
}

BOOL CSourceFichier::bLitPrecedent() {
  if (m_pclContexte == nullptr) return FALSE;
  if (!m_clTable.bEstVide()) {
    --m_nEntreeCourante;
    return bAllerEntreeTriee();
  }
  return m_pclContexte->bLitPrecedent(pszGetNom(), m_sCle.pszGetTexte(), OPTION) || bEchecLecture();
}

void CSourceFichier::__LibereProcedures() {
  for (int i = 0; i < m_tabProcedures.nGetNombre(); ++i) {
    CProcedure* pcl = m_tabProcedures[i];
    // The description holds one reference of its own, while the compiled procedure goes back to
    // the report state that created it.
    if (pcl->pclDescription != nullptr) pcl->pclDescription->Libere();
    if (pcl->pclProcedure != nullptr) m_pclEtat->LibereProcedure(pcl->pclProcedure);
    delete pcl;
  }
  m_tabProcedures.Libere();
  // bPrepareTri adds up the key lengths from zero and sets the flag again, so both must be reset
  // with the procedures.
  m_nLongueurCles = 0;
  m_bClesCalculees = false;
}

// Saved positions belong to the layer and are released one by one; record numbers hold nothing.
// This must run while m_bParNumero still has the value under which the table was filled.
void CSourceFichier::__LibereTable() {
  if (!m_bParNumero && m_pclContexte != nullptr)
    for (int i = 0; i < m_clTable.nGetNombre(); ++i) m_pclContexte->LiberePosition(int(m_clTable[i].nPosition));
  m_clTable.Vide();
}

void CSourceFichier::Ferme() {
  __LibereTable();
  if (m_bBornesAppliquees && m_pclContexte != nullptr) {
    // The filter is lifted before the position saved ahead of it is restored, the reverse of the
    // order in bAppliqueBornes.
    m_pclContexte->AnnuleFiltre(pszGetNom(), m_sCle.pszGetTexte());
    m_pclContexte->bRestaureIdPosition(m_nPositionBornes, IRQContexte::eRESTAURE_BORNES);
    // the layer's saved position would outlive the source otherwise
    m_pclContexte->LiberePosition(m_nPositionBornes);
    m_nPositionBornes = -1;
    m_bBornesAppliquees = false;
  }
  __LibereProcedures();
}

// Puts the report's bounds on the browse key as a range filter. A bound that is absent, empty or
// null leaves its side open, and with both sides open no filter is set, so m_bBornesAppliquees
// stays false.
BOOL CSourceFichier::bAppliqueBornes() {
  if (!m_pclEtat->bBornesSurCle()) return TRUE;
  const CAny* pclDebut = m_pclEtat->pclGetBorne(false);
  const CAny* pclFin = m_pclEtat->pclGetBorne(true);
  const auto bEnVigueur = [](const CAny* pcl) { return pcl != nullptr && pcl->nGetType() != TYPE_VIDE && !pcl->bEstNull(); };
  if (!bEnVigueur(pclDebut) && !bEnVigueur(pclFin)) return TRUE;
  // The conversions below work on copies, so the report's own bounds keep their type.
  CAny clDebut, clFin;
  if (bEnVigueur(pclDebut)) clDebut = *pclDebut;
  if (bEnVigueur(pclFin)) clFin = *pclFin;
  IRQDescriptionRubrique* pclDescription = m_pclContexte->pclGetDescriptionRubrique(pszGetNom(), m_sCle.pszGetTexte());
  if (pclDescription == nullptr) return FALSE;
  const int nType = pclDescription->nGetType();
  // Only the type is needed, and releasing the description here spares the failure returns below
  // from doing it.
  pclDescription->Libere();
  if (clDebut.nGetType() != TYPE_VIDE && VALEUR_bEchec(clDebut.nConvertit(nType, 0, 0))) return FALSE;
  if (clFin.nGetType() != TYPE_VIDE && VALEUR_bEchec(clFin.nConvertit(nType, 0, 0))) return FALSE;
  if (!m_pclContexte->bSauveIdPosition(&m_nPositionBornes, pszGetNom(), m_sCle.pszGetTexte())) {
    CopieErreurRQ();
    return FALSE;
  }
  // Set before the filter is tried, so that Ferme restores and releases the saved position even
  // when the layer refuses the filter.
  m_bBornesAppliquees = true;
  // an open side: the empty 8-bit text below everything, the byte 0xFF above
  if (clDebut.nGetType() == TYPE_VIDE) clDebut.SetType(TYPE_DSTRA);
  if (clFin.nGetType() == TYPE_VIDE) {
    clFin.SetType(TYPE_DSTRA);
    const char cHaut = char(0xFF);
    clFin.pclValeur()->nSetDonnees(&cHaut, 1);
  }
  const STValeurRQ stDebut = RQ_stVue(clDebut), stFin = RQ_stVue(clFin);
  if (m_pclContexte->bFiltreBornes(pszGetNom(), m_sCle.pszGetTexte(), &stDebut, &stFin, 0)) return TRUE;
  CopieErreurRQ();  // a refused filter is a failure, even without an error
  return FALSE;
}

// Walks the file once from the first record, counting those kept. With bTable each kept record
// gets an entry with its sort key; with a filter alone, an entry without key; with neither, it is
// just counted.
BOOL CSourceFichier::__bParcourtFichier(bool bTable) {
  const WCHAR* pszCle = m_sCle.pszGetTexte();
  if (!m_pclContexte->bLitPremier(pszGetNom(), pszCle, OPTION)) {
    // Finding no record is not a failure here: the end test at the top of the loop then ends the
    // walk.
    if (!bLectureVide(pszGetNom())) {
      RQ_CopieErreur(m_pclContexte, pclGetErreur(), ERR_NIVEAU_ERREUR);
      return FALSE;
    }
  }
  const bool bFiltre = m_pclEtat->bATraitementFiltre();
  // Set before the loop so that it holds even if no record is kept.
  if (bTable || bFiltre) m_bModeTable = true;
  for (;;) {
    int nHors = 0;
    m_pclContexte->bHorsFichier(&nHors, nullptr);
    if (nHors != 0) break;
    m_pclEtat->AjouteEnregistrementLu();
    // The base class's version is named because this class's override answers 1 without running
    // the filter. An answer of 1 keeps the record, 2 ends the walk and others skip it: answers 1,
    // 0, 1, 2 give two kept records out of four read.
    const int nFiltre = bFiltre ? CSource::nExecuteFiltre(nullptr) : 1;
    if (nFiltre == 2) break;
    if (nFiltre == 1) {
      ++m_nNbMaxEnregistrements;
      const BOOL bEntree = bTable ? __bAjouteEntreeCourante() : (bFiltre ? bEmpilePosition() : TRUE);
      if (!bEntree) {
        m_pclEtat->RazEnregistrementsLus();
        return FALSE;
      }
    }
    // the end of the records ends the walk; a read that fails otherwise fails it
    if (!m_pclContexte->bLitSuivant(pszGetNom(), pszCle, OPTION) && !bLectureVide(pszGetNom())) {
      RQ_CopieErreur(m_pclContexte, pclGetErreur(), ERR_NIVEAU_ERREUR);
      m_pclEtat->RazEnregistrementsLus();
      return FALSE;
    }
  }
  m_pclEtat->RazEnregistrementsLus();
  return TRUE;
}

BOOL CSourceFichier::bPrepareParcours() {
  // A file read whole without a key has no order to follow, so its table is built by record
  // number.
  if (m_sCle.bEstVide() && m_bTableEntiere) return bConstruitTableParNumero();
  if (!m_sCle.bEstVide() && !bAppliqueBornes()) return FALSE;
  // With neither bounds nor filter, the layer's own count is enough and the file need not be read.
  if (!m_bBornesAppliquees && !m_pclEtat->bATraitementFiltre()) {
    int nNombre = 0;
    if (!m_pclContexte->nGetNbEnregistrements(&nNombre, pszGetNom(), 1)) {
      CopieErreurRQ();
      return FALSE;
    }
    m_nNbMaxEnregistrements = nNombre;
    return TRUE;
  }
  // bounds or a filter: count (and with a filter, keep) the records they let through
  m_nNbMaxEnregistrements = 0;
  return __bParcourtFichier(false);
}

BOOL CSourceFichier::bOuvre(uintptr_t, uintptr_t) {
  if (m_pclContexte == nullptr) return FALSE;
  CParentheseRQ clParenthese(m_pclContexte, m_pclEtat);
  m_nNbMaxEnregistrements = 0;
  m_bModeTable = false;
  m_bTableEntiere = false;
  STValeurRQ st;
  if (m_pclContexte->bGetInfoFichier(pszGetNom(), 0, IRQContexte::eINFO_GENRE, &st)) {
    CAny clGenre;
    RQ_VersValeur(st, &clGenre);
    int k = 0;
    if (bEntierDe(clGenre, &k)) {  // an answer that is no number changes nothing
      // For these four values positions are record numbers; any other integer answer selects saved
      // positions.
      m_bParNumero = k == 51 || k == 55 || k == 56 || k == 79;
      m_bTableEntiere = k == IRQContexte::eGENRE_TABLE_ENTIERE;
    }
  } else if (RQ_nNiveauErreur(m_pclContexte) != ERR_NIVEAU_AUCUNE) {
    CopieErreurRQ();
    return FALSE;
  }
  // The structure is cleared so that nothing of the first answer remains for the second request.
  st = STValeurRQ{};
  if (m_pclContexte->bGetInfoFichier(pszGetNom(), 0, IRQContexte::eINFO_NOM_LOGIQUE, &st)) {
    CAny clNom;
    RQ_VersValeur(st, &clNom);
    const WCHAR* psz = nullptr;
    if (clNom.nGetPtrTexteW(&psz, 0) < 100) {
      m_sNomLogique.Set(psz);
      // The logical name helps decide whether a name is the browse key, so the kept split is no
      // longer valid.
      m_bNomDecoupe = false;
    }
  }
  if (m_pclEtat->nGetNbTris() == 0) return bPrepareParcours();

  // With sort items the order matters: linked names are resolved before keys are read through
  // them, bounds limit the walk, bPrepareTri sizes the keys before entries are built, and sorting
  // waits for the last entry.
  ResoutRubriquesLiees();
  if (m_sCle.bEstVide() && m_bTableEntiere) return bConstruitTableParNumero();
  if (!m_sCle.bEstVide() && !bAppliqueBornes()) return FALSE;
  if (!bPrepareTri()) return FALSE;
  if (!__bParcourtFichier(true)) return FALSE;
  Trie();
  return TRUE;
}


BOOL CSourceFichier::bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) {
  const BOOL bRestaure = pstOptions != nullptr && (pstOptions->nOptions & LECTURE_RESTAURE) != 0;
  return SRC_bAnalyseNomRubrique(this, pszNom, pclValeur, bRestaure);
}

IRQDescriptionRubrique* CSourceFichier::pclGetDescriptionRubrique(const WCHAR* pszNom) {
  return SRC_pclGetDescriptionRubrique(this, pszNom);
}

BOOL CSourceFichier::bLitRubriqueLiee(const CXYString<WCHAR>& clNom, CAny* pclValeur, uint32_t nSupplement) {
  // The base class is named on purpose: this class's own bLitRubriqueChaine would answer for the
  // browse key and the sort items.
  if (m_bParNumero) return CSource::bLitRubriqueChaine(clNom, pclValeur, nSupplement);
  const WCHAR* psz = clNom.pGetBuffer();
  if (psz == nullptr || psz[0] == 0) return FALSE;
  return SRC_bAnalyseNomMemo(this, psz, pclValeur, nSupplement != 0);
}

// Answers for the browse key, read directly, and for the report's sort items; any other name gives
// FALSE. The split is redone only when the name, the source's name or the flag says it is out of
// date.
BOOL CSourceFichier::bLitRubriqueChaine(const CXYString<WCHAR>& clNom, CAny* pclValeur, uint32_t nSupplement) {
  const WCHAR* pszNom = clNom.pGetBuffer() != nullptr ? clNom.pGetBuffer() : u"";
  if (!m_bNomDecoupe || !m_sNomDecoupe.bEgalExact(pszNom) || !m_sSourceDecoupe.bEgalExact(pszGetNom())) {
    CTString clPartie;
    SRC_bPartie(pszNom, 0, clPartie);
    m_stNomDecoupe = STNomRubrique{};
    SRC_DecoupePartie(clPartie, m_stNomDecoupe);
    // clPartie is reused here just for the test; the first part has already been split into
    // m_stNomDecoupe.
    m_bNomAvecLien = SRC_bPartie(pszNom, 1, clPartie);
    m_sNomDecoupe.Set(pszNom);
    m_sSourceDecoupe.Set(pszGetNom());
    // the browse key of the source's own file reads directly; a name that goes on through a link
    // from it names the linked item, not the key
    const STNomRubrique& st = m_stNomDecoupe;
    m_bNomEstCle = false;
    // A direct read needs a file part, no link part, and an item equal to the browse key whatever
    // the case.
    if (!m_bNomAvecLien && !m_sCle.bEstVide() && !st.sFichier.bEstVide() && m_sCle.bEgalSansCasse(st.sRubrique)) {
      STRubrique stLocal;
      const STRubrique& stNom = stRubrique(st.sFichier.pszGetTexte(), st.sRubrique.pszGetTexte(), stLocal);
      m_bNomEstCle = stNom.bFichierSource || st.sFichier.bEgalExact(m_sNomLogique.pszGetTexte());
      // Copied into the member because stNom may refer to stLocal, which ends with this block.
      if (m_bNomEstCle) m_stCleDecoupe = stNom;
    }
    m_bNomDecoupe = true;
  }
  // the direct read below reaches the database layer only: no other name is split meanwhile
  if (m_bNomEstCle) return bLitValeurResolue(m_stNomDecoupe.sFichier.pszGetTexte(), m_stCleDecoupe, pclValeur);

  const int nTris = m_pclEtat->nGetNbTris();
  // Procedures match sort items by index; before the sort is prepared there are none and the loop
  // does nothing.
  for (int i = 0; i < nTris && i < m_tabProcedures.nGetNombre(); ++i) {
    CRubTri* pclTri = m_pclEtat->pclGetTri(i);
    if (!bMemeRubrique(pszNom, pclTri)) continue;
    CProcedure* pclProcedure = m_tabProcedures[i];
    STOptionsLecture stOptions;
    if (nSupplement != 0) stOptions = {LECTURE_RESTAURE, nSupplement};
    const WCHAR* pszLie = pclTri->m_sNomLie.pGetBuffer();
    const bool bLie = pszLie != nullptr && pszLie[0] != 0;
    if (pclProcedure->pclDescription == nullptr) {
      CAny clIgnore;
      // Read for its effect on the linked files, which the procedure relies on; the value itself
      // is dropped.
      if (bLie) bLitRubrique(pszLie, &clIgnore, &stOptions);
      return pclProcedure->pclProcedure != nullptr && m_pclEtat->bEvalueProcedure(pclProcedure->pclProcedure, pclValeur);
    }
    return bLitRubrique(bLie ? pszLie : pclTri->m_sNom.pGetBuffer(), pclValeur, &stOptions);
  }
  return FALSE;
}

// Tries record numbers from 1 until the layer reports the end. If 1 and 3 are active, 2 is a hole
// and 4 is past the end, the table gets entries for 1 and 3.
BOOL CSourceFichier::bConstruitTableParNumero() {
  if (!bPrepareTri()) return FALSE;
  m_bModeTable = true;
  m_pclEtat->RazEnregistrementsLus();
  const bool bFiltre = m_pclEtat->bATraitementFiltre();
  const WCHAR* pszFichier = pszGetNom();
  for (int64_t n = 1;; ++n) {
    int nEtat = 0, nHors = 0;
    if (!m_pclContexte->bGetEtatEnregistrement(&nEtat, pszFichier, n)) {
      RQ_CopieErreur(m_pclContexte, pclGetErreur());
      return FALSE;
    }
    // The read is made whatever the record's state, because the end test follows it. A failure
    // without an error is a hole or the end, not a reason to stop with FALSE.
    const BOOL bLu = m_pclContexte->bLitNumero(pszFichier, n, OPTION);
    if (!bLu && RQ_nNiveauErreur(m_pclContexte) != ERR_NIVEAU_AUCUNE) {
      RQ_CopieErreur(m_pclContexte, pclGetErreur());
      return FALSE;
    }
    m_pclContexte->bHorsFichier(&nHors, pszFichier);
    if (nHors != 0) break;
    if (nEtat != 1 || !bLu) continue;  // a hole in the numbers
    m_pclEtat->AjouteEnregistrementLu();
    const int nFiltre = bFiltre ? CSource::nExecuteFiltre(nullptr) : 1;
    if (nFiltre == 2) break;
    if (nFiltre != 1) continue;
    if (!__bAjouteEntreeCourante()) return FALSE;
    ++m_nNbMaxEnregistrements;
  }
  m_pclEtat->RazEnregistrementsLus();
  Trie();
  return TRUE;
}
