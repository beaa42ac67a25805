/*
 * Walks linked records depth first and answers the printer's questions about levels. Opening
 * parses the level lines and runs the first level's query; reading then filters each level on the
 * current record of the level above. The current level is -1 once the walk has ended. In the
 * recursive form one file serves every depth, so the place in each ancestor level is saved before
 * going down and restored on the way up, and the path of record numbers reveals links that loop
 * back. The level questions move the file's position and then put it back.
 */
#include "report/sources/hierarchy/CSourceFichierHierarchique.h"

#include <algorithm>

#include "foundation/errors/CXError.h"
#include "foundation/strings/CTString.h"
#include "foundation/text/TXT.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/IRQContexte.h"
#include "report/sources/framework/CParentheseRQ.h"
#include "report/sources/framework/RQ.h"
#include "report/sources/framework/SRC.h"

namespace {

// Options of the layer's reads: entering a level, moving on in it.
constexpr int OPTION_ENTREE = 0x4000, OPTION_SUITE = 0x80;

}  // namespace

CSourceFichierHierarchique::CSourceFichierHierarchique(IEtatSource* pclEtat, IRQContexte* pclContexte)
    : CSource(pclEtat, pclContexte) {}

// The saved positions are released through the context, which therefore has to outlive the source.
// Ferme leaves m_pclExecution alone, so its reference is dropped here.
CSourceFichierHierarchique::~CSourceFichierHierarchique() {
  Ferme();
  if (m_pclExecution != nullptr) m_pclExecution->Release();
}

// Gives an empty text rather than null for a missing level or name, so the result can go straight
// into the context's calls.
const WCHAR* CSourceFichierHierarchique::__pszFichier(int n) const {
  const STNiveauHierarchie* pst = __pstNiveau(n);
  return pst != nullptr && pst->sFichier.pGetBuffer() != nullptr ? pst->sFichier.pGetBuffer() : u"";
}

const WCHAR* CSourceFichierHierarchique::__pszCle(int n) const {
  const STNiveauHierarchie* pst = __pstNiveau(n);
  return pst != nullptr && pst->sCle.pGetBuffer() != nullptr ? pst->sCle.pGetBuffer() : u"";
}

const WCHAR* CSourceFichierHierarchique::pszGetNom() { return m_nNiveau >= 0 ? __pszFichier(m_nNiveau) : u""; }

// Returns -1 when nothing could be saved. Any other id belongs to the caller, who must give it to
// LiberePosition.
int CSourceFichierHierarchique::__nSauvePositionNiveau(int n) {
  int nId = -1;
  if (n < 0 || m_pclContexte == nullptr || !m_pclContexte->bSauveIdPosition(&nId, __pszFichier(n), nullptr)) return -1;
  return nId;
}

void CSourceFichierHierarchique::__MemorisePositionNiveau(int n) {
  // Filtering on the children moves the one file a recursive hierarchy reads, which would lose the
  // parent's place. With a file named per level there is nothing to store.
  if (!m_tabNiveaux.bRecursif() || n < 0) return;
  // New slots hold -1, meaning none: storing level 2 in an empty table gives -1, -1 and the new
  // id.
  if (m_tabPositions.size() <= size_t(n)) m_tabPositions.resize(size_t(n) + 1, -1);
  // An id still in the slot is released first, or overwriting it would leak the position.
  if (m_tabPositions[size_t(n)] != -1) m_pclContexte->LiberePosition(m_tabPositions[size_t(n)]);
  m_tabPositions[size_t(n)] = __nSauvePositionNiveau(n);
}

bool CSourceFichierHierarchique::__bExecuteNiveau(int n) {
  int nActive = 0;
  m_pclContexte->bRequeteActive(__pszFichier(n), &nActive);
  // A query that is already active is not run again. Every level's run shares m_pclExecution, so
  // bOuvre has to create it first.
  if (nActive != 0 || m_pclContexte->bExecuteRequete(m_pclExecution, __pszFichier(n), nullptr, 0, 0, 1, nullptr)) return true;
  RQ_CopieErreur(m_pclContexte, pclGetErreur());
  return false;
}

bool CSourceFichierHierarchique::__bFiltreNiveau(int n) {
  // A level left by going down has its place saved, and restoring it replaces the filtering. The
  // id stays in the table, because bLitSuivant still needs it when it climbs back.
  if (size_t(n) < m_tabPositions.size() && m_tabPositions[size_t(n)] != -1 &&
      m_pclContexte->bRestaureIdPosition(m_tabPositions[size_t(n)], IRQContexte::eRESTAURE_NIVEAU))
    return true;
  const STNiveauHierarchie* pst = __pstNiveau(n);
  if (pst == nullptr) return false;
  if (n > 0) {
    STValeurRQ stParent;
    // The parent's value is read and copied before level n's query runs, since in the recursive
    // form both levels are the same file.
    if (!m_pclContexte->bLitValeurCourante(__pszFichier(n - 1), pst->sParent.pGetBuffer(), &stParent, -1)) return false;
    CAny clParent;
    RQ_VersValeur(stParent, &clParent);  // the value's texts are ours from here
    if (!__bExecuteNiveau(n)) return false;
    const STValeurRQ st = RQ_stVue(clParent);
    // The same value serves as both bounds, which keeps the records whose link equals the parent's
    // item: for a parent holding 7, the range is 7 to 7.
    return m_pclContexte->bFiltreBornes(__pszFichier(n), pst->sLien.pGetBuffer(), &st, &st, 0) != FALSE;
  }
  if (m_tabNiveaux.bRecursif() && !pst->sLien.bEstVide()) {
    // the roots: the records that link to nothing
    CAny clVide;
    // An empty text as both bounds selects the records whose link is empty.
    clVide.SetTexteWN(u"");
    const STValeurRQ st = RQ_stVue(clVide);
    return m_pclContexte->bFiltreBornes(__pszFichier(0), pst->sLien.pGetBuffer(), &st, &st, 0) != FALSE;
  }
  // The first level of a plain hierarchy has no parent, so its records are read unfiltered.
  return true;
}

bool CSourceFichierHierarchique::__bBoucle(int n) {
  if (!m_tabNiveaux.bRecursif()) return false;
  int64_t nNumero = -1;
  m_pclContexte->nGetNumeroEnregistrement(&nNumero, __pszFichier(n));
  // Keeps the ancestors, levels 0 to n - 1, and drops what an earlier branch left. With the path
  // 5, 9, 12, entering level 2 leaves 5, 9; record 5 is then a loop, while record 14 gives 5, 9,
  // 14.
  m_tabChemin.resize(size_t(n));
  if (nNumero >= 0 && std::find(m_tabChemin.begin(), m_tabChemin.end(), nNumero) != m_tabChemin.end()) return true;
  m_tabChemin.push_back(nNumero);
  return false;
}

BOOL CSourceFichierHierarchique::bOuvre(uintptr_t, uintptr_t) {
  m_nNiveau = 0;
  Ferme();
  if (!m_tabNiveaux.bAnalyse(m_pclEtat->pszGetFichier())) return FALSE;
  m_nNbMaxEnregistrements = 0;
  // An empty text parses to no level at all; a blank one is added so that level 0 exists for the
  // calls that follow.
  if (m_tabNiveaux.nGetNombre() == 0) m_tabNiveaux.nAjoute(STNiveauHierarchie());
  // A recursive hierarchy needs both items: the link to filter roots and children, the parent item
  // to supply the value the children are matched with.
  if (m_tabNiveaux.bRecursif() && (__pstNiveau(0)->sLien.bEstVide() || __pstNiveau(0)->sParent.bEstVide())) {
    pclGetErreur()->SetErreur(&gstModuleDef, ERR_HIERARCHIE_INVALIDE);
    return FALSE;
  }
  if (m_pclContexte == nullptr) return FALSE;
  CParentheseRQ clParenthese(m_pclContexte, m_pclEtat);
  // The reference from an earlier opening is dropped before its pointer is replaced.
  if (m_pclExecution != nullptr) m_pclExecution->Release();
  m_pclExecution = m_pclEtat->pclCreeExecution();
  // Deeper levels are not run here; __bFiltreNiveau runs them once a parent record is known.
  return __bExecuteNiveau(0) ? TRUE : FALSE;
}

// Also resets the walk for bOuvre and bLitPremier, so it must keep the parsed levels and
// m_pclExecution.
void CSourceFichierHierarchique::Ferme() {
  if (m_pclContexte != nullptr)
    for (int nId : m_tabPositions)
      if (nId != -1) m_pclContexte->LiberePosition(nId);
  m_tabPositions.clear();
  m_tabChemin.clear();
}

BOOL CSourceFichierHierarchique::bLitPremier() {
  if (m_pclContexte == nullptr) return FALSE;
  CParentheseRQ clParenthese(m_pclContexte, m_pclEtat);
  m_nNiveau = 0;
  // Has to come before the filter: a position still saved for level 0 would be restored there
  // instead of selecting the roots.
  Ferme();
  __bFiltreNiveau(0);
  const BOOL b = m_pclContexte->bLitPremier(__pszFichier(0), __pszCle(0), OPTION_ENTREE);
  if (!b) {
    // A failed read without an error is simply an empty level; with one, the error is copied and
    // the print is cancelled.
    if (RQ_nNiveauErreur(m_pclContexte) != ERR_NIVEAU_AUCUNE) {
      RQ_CopieErreur(m_pclContexte, pclGetErreur(), ERR_NIVEAU_ERREUR);
      Ferme();
      m_pclEtat->AnnuleImpression();
    }
    m_nNiveau = -1;
    return FALSE;
  }
  // Starts the path with the root; it is compared with an empty list, so no loop can be found
  // here.
  __bBoucle(0);
  return TRUE;
}

BOOL CSourceFichierHierarchique::bLitSuivant(uintptr_t) {
  if (m_pclContexte == nullptr || m_nNiveau < 0) return FALSE;
  CParentheseRQ clParenthese(m_pclContexte, m_pclEtat);
  int c = m_nNiveau;
  int nEntree = -1;
  // Children come first. With levels 0 to 2 and the current record at level 1, the loop tries the
  // first record of level 2, then the next of level 1, then the next of level 0, and ends at -1.
  if (__bNiveauPlusProfond(c)) {
    __MemorisePositionNiveau(c);
    ++c;
    __bFiltreNiveau(c);
    nEntree = c;
  }
  while (c >= 0) {
    if (size_t(c) < m_tabPositions.size() && m_tabPositions[size_t(c)] != -1) {
      const int nId = m_tabPositions[size_t(c)];
      // The slot is cleared because the id is released just below; otherwise Ferme would release
      // it a second time.
      m_tabPositions[size_t(c)] = -1;
      // Brings back the level's bounds along with its place, so the next read continues among the
      // siblings of the record that was left.
      m_pclContexte->bRestaureIdPosition(nId, IRQContexte::eRESTAURE_BORNES);
      m_pclContexte->LiberePosition(nId);
    }
    const BOOL bLu = c == nEntree ? m_pclContexte->bLitPremier(__pszFichier(c), __pszCle(c), OPTION_ENTREE)
                                  : m_pclContexte->bLitSuivant(__pszFichier(c), __pszCle(c), OPTION_SUITE);
    int nHors = 0;
    m_pclContexte->bHorsFichier(&nHors, __pszFichier(c));
    // A read can succeed and still land outside the level's bounds, so both results count.
    if (bLu && nHors == 0) {
      if (c == nEntree && __bBoucle(c)) {
        // a record that is its own ancestor would be entered again and again
        pclGetErreur()->SetErreur(&gstModuleDef, ERR_HIERARCHIE_INVALIDE);
        m_pclEtat->ArreteImpression();
        m_nNiveau = -1;
        return FALSE;
      }
      // For a sibling the call just updates the path: 5, 9, 12 becomes 5, 14 when record 14
      // follows record 9 at level 1.
      if (c != nEntree) __bBoucle(c);
      break;
    }
    --c;
  }
  m_nNiveau = c;
  return c >= 0;
}

BOOL CSourceFichierHierarchique::bAllerAuNiveau(int nNiveau) {
  if (nNiveau < 0 || m_pclContexte == nullptr) return TRUE;
  CParentheseRQ clParenthese(m_pclContexte, m_pclEtat);
  int nId = -1;
  // Asking about another level moves away from the current record, so its place is kept to be
  // restored at the end.
  if (nNiveau != m_nNiveau) {
    nId = __nSauvePositionNiveau(m_nNiveau);
    __bFiltreNiveau(nNiveau);
  }
  BOOL bResultat = TRUE;
  int nHors = 0;
  m_pclContexte->bHorsFichier(&nHors, __pszFichier(nNiveau));
  // Reads one record ahead to see whether it is still in the level, then steps back. Being outside
  // already, or failing to read, leaves the answer at TRUE.
  if (nHors == 0 && m_pclContexte->bLitSuivant(__pszFichier(nNiveau), __pszCle(nNiveau), OPTION_SUITE)) {
    m_pclContexte->bHorsFichier(&nHors, __pszFichier(nNiveau));
    bResultat = nHors != 0;
    m_pclContexte->bLitPrecedent(__pszFichier(nNiveau), __pszCle(nNiveau), OPTION_SUITE);
  }
  if (nId != -1) {
    m_pclContexte->bRestaureIdPosition(nId, IRQContexte::eRESTAURE_BORNES);
    m_pclContexte->LiberePosition(nId);
  }
  return bResultat;
}

BOOL CSourceFichierHierarchique::bASousNiveau() {
  if (m_nNiveau < 0 || m_pclContexte == nullptr) return TRUE;
  if (!__bNiveauPlusProfond(m_nNiveau)) return FALSE;
  CParentheseRQ clParenthese(m_pclContexte, m_pclEtat);
  const int c = m_nNiveau;
  // The first child is really read to get the answer. The id stays local, so the positions saved
  // by the walk are untouched.
  const int nId = __nSauvePositionNiveau(c);
  __bFiltreNiveau(c + 1);
  const BOOL bLu = m_pclContexte->bLitPremier(__pszFichier(c + 1), __pszCle(c + 1), OPTION_ENTREE);
  int nHors = 1;
  if (bLu) m_pclContexte->bHorsFichier(&nHors, __pszFichier(c + 1));
  if (nId != -1) {
    m_pclContexte->bRestaureIdPosition(nId, IRQContexte::eRESTAURE_BORNES);
    m_pclContexte->LiberePosition(nId);
  }
  return bLu && nHors == 0;
}

BOOL CSourceFichierHierarchique::bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) {
  *pclValeur = CAny();
  if (m_nNiveau < 0 || m_pclContexte == nullptr || pszNom == nullptr) return FALSE;
  const CTString sNom(pszNom);
  CTString sRubrique(pszNom);
  const int nPoint = sNom.nChercheCaractere(u'.', 0);
  if (nPoint >= 0) {
    CTString sFichier;
    sNom.Gauche(sFichier, nPoint);
    // A file prefix must name the current level's file: at a level on CLIENT, "CLIENT.NOM" reads
    // NOM and "COMMANDE.NOM" is refused.
    if (TXT_nCompareLangue(sFichier.pszGetTexte(), __pszFichier(m_nNiveau), 3) != 0) return FALSE;
    sNom.Milieu(sRubrique, nPoint + 1);
  }
  STValeurRQ st;
  if (m_pclContexte->bRubriqueExiste(__pszFichier(m_nNiveau), sRubrique.pszGetTexte()) &&
      m_pclContexte->bLitValeurCourante(__pszFichier(m_nNiveau), sRubrique.pszGetTexte(), &st, -1)) {
    RQ_VersValeur(st, pclValeur);
    return pclValeur->nGetType() != TYPE_VIDE;
  }
  const BOOL bRestaure = pstOptions != nullptr && (pstOptions->nOptions & LECTURE_RESTAURE) != 0;
  // A name that is not a readable item of the file is analysed whole, prefix included.
  return SRC_bAnalyseNomRubrique(this, pszNom, pclValeur, bRestaure);
}

BOOL CSourceFichierHierarchique::bRemplitChamp(CChampExe* pclChamp) {
  if (m_pclEtat->pszGetRubriqueChamp(pclChamp) == nullptr) return FALSE;
  const STNiveauHierarchie* pst = m_nNiveau >= 0 ? __pstNiveau(m_nNiveau) : nullptr;
  if (!m_pclEtat->bChampHierarchique(pclChamp) || pst == nullptr) return CSource::bRemplitChamp(pclChamp);
  // a hierarchical label shows the current level's label item
  CAny clValeur;
  const int nType = m_pclEtat->nGetTypeElementChamp(pclChamp);
  BOOL bLu = FALSE;
  // These two element types try the label as a linked item first; when that fails, and for the
  // other types, it is read by name below.
  if (nType == 18 || nType == 23) bLu = bLitRubriqueLiee(pst->sLibelle, &clValeur, 0);
  if (!bLu) {
    const STOptionsLecture stOptions;
    bLitRubrique(pst->sLibelle.pGetBuffer() != nullptr ? pst->sLibelle.pGetBuffer() : u"", &clValeur, &stOptions);
  }
  // The field receives the value even when it is empty; the result tells the caller which case it
  // was.
  m_pclEtat->SetValeurChamp(pclChamp, clValeur);
  return clValeur.nGetType() != TYPE_VIDE;
}
