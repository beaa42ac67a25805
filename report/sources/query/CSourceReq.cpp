/*
 * Runs a report's query through the database context and walks its records by the query's name,
 * which the run, the reads and the clean-up all pass to the context. bOuvre settles parameters and
 * mode, bExecute runs the query, and bDecritRequete then reads what the run produced; a query
 * already active skips the last two. bLitPremier takes a saved query state that bLitSuivant and
 * bLitPrecedent restore before they move, and that Ferme or the destructor frees. The item methods
 * strip prefixes from a name, then look it up in the current query.
 */
#include "report/sources/query/CSourceReq.h"

#include <atomic>

#include "foundation/errors/CXError.h"
#include "foundation/files/FICHIER.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/IRQContexte.h"
#include "report/model/names/STR.h"
#include "report/sources/framework/CParentheseRQ.h"
#include "report/sources/framework/RQ.h"
#include "report/sources/framework/SRC.h"

namespace {

// Set whenever the source has no database context to work with.
constexpr uint32_t ERR_SANS_CONTEXTE_RQ = 210016;
constexpr int TYPE_ETAT_TABLE_CROISEE = 6;

// Two query sources alive at once never run a report's own query under the same name.
std::atomic<int> g_nNumeroRequete{0};

const WCHAR* pszOuVide(const WCHAR* psz) { return psz != nullptr ? psz : u""; }

}  // namespace

// The array must hold at least as many values as the report's parameter count, since SetParametres
// reads that many. For a report of type 6, m_bGardeEtat is false and the reads neither save nor
// restore the query's state.
CSourceReq::CSourceReq(IEtatSource* pclEtat, IRQContexte* pclContexte, const CAny* pclParametres)
    : CSource(pclEtat, pclContexte),
      m_bGardeEtat(pclEtat->nGetTypeEtat() != TYPE_ETAT_TABLE_CROISEE),
      m_nNumero(++g_nNumeroRequete) {
  // the query the report names, until a name is given
  m_sNom = pszOuVide(pclEtat->pszGetFichier());
  SetParametres(pclParametres, pclEtat->nGetNbParametresRequete());
}

// Frees the saved state only; ending the query itself is left to Ferme.
CSourceReq::~CSourceReq() { LibereEtatRequete(); }

void CSourceReq::SetParametres(const CAny* pclParametres, int nNombre) {
  m_nNbParametres = nNombre > 0 ? nNombre : 0;
  if (pclParametres == nullptr) return;
  if (m_nNbParametres >= 1) m_clParametre1 = pclParametres[0];
  if (m_nNbParametres >= 2) m_clParametre2 = pclParametres[1];
  // The source keeps its own elements. The pointer must not come from m_tabParametres itself, for
  // instance through pGetParametres, because assign needs a range outside the vector.
  m_tabParametres.assign(pclParametres, pclParametres + m_nNbParametres);
}

std::vector<STValeurRQ> CSourceReq::tabParametresRQ() const {
  std::vector<STValeurRQ> tab;
  tab.reserve(m_tabParametres.size());
  // The reference matters: each entry is made from the stored element, not from a copy that would
  // end with the iteration.
  for (const CAny& cl : m_tabParametres) tab.push_back(RQ_stVue(cl));
  return tab;
}

namespace {

// An execution object, given back when it goes.
struct CExecutionTenue {
  // Takes over the caller's reference without adding one, so the destructor's single Release
  // balances it.
  explicit CExecutionTenue(IAddRefRelease* p) : pcl(p) {}
  // A copy would release the same reference twice.
  CExecutionTenue(const CExecutionTenue&) = delete;
  CExecutionTenue& operator=(const CExecutionTenue&) = delete;
  ~CExecutionTenue() {
    if (pcl != nullptr) pcl->Release();
  }
  IAddRefRelease* pcl;
};

}  // namespace

bool CSourceReq::bDescriptionPropre() {
  uint32_t n = 0;
  return m_pclEtat->pGetDescriptionRequete(&n) != nullptr && n != 0;
}

void CSourceReq::NommeRequetePropre() {
  // A report named Ventes whose source has number 3 runs its query as Ventes3. The name must be
  // set before the run, since the run and the later reads go by it.
  m_sNom.Printf(u"%s%d", pszOuVide(m_pclEtat->pszGetNom()), m_nNumero);
  m_pclEtat->SetNomSourceEtat(m_sNom.pGetBuffer());
}

void CSourceReq::LibereEtatRequete() {
  if (m_pclEtatRequete != nullptr) m_pclEtatRequete->Libere();
  // Cleared so that Ferme followed by the destructor frees the state once.
  m_pclEtatRequete = nullptr;
}

// Tries the report's own description first, then the current name, then the query file. An own
// description has no fallback: its result is returned as it is.
BOOL CSourceReq::bExecute(BOOL bAvecFichier, const WCHAR* pszTexte, int nMode) {
  // the report's code context the query's run may need, given back once it ran
  const CExecutionTenue clExecution(m_pclEtat->pclCreeExecution());
  void* pExecution = clExecution.pcl;
  // Must outlive the run, because pst points into this vector.
  const std::vector<STValeurRQ> tab = tabParametresRQ();
  const int n = int(tab.size());
  const STValeurRQ* pst = tab.empty() ? nullptr : tab.data();
  if (bDescriptionPropre()) {
    NommeRequetePropre();
    uint32_t nOctets = 0;
    const void* p = m_pclEtat->pGetDescriptionRequete(&nOctets);
    return m_pclContexte->bExecuteRequeteEtat(pExecution, pszGetNom(), p, nOctets, pszTexte, nMode, 1, n, pst);
  }
  const WCHAR* pszChemin = pszOuVide(m_pclEtat->pszGetCheminRequete());
  const auto bDepuisFichier = [&]() {
    const BOOL b = m_pclContexte->bExecuteRequete(pExecution, pszChemin, pszTexte, nMode, 1, n, pst);
    WCHAR szNom[FICHIER_TAILLE_CHEMIN] = {};
    FICHIER_DecoupeCheminDossier(pszChemin, nullptr, szNom, nullptr);
    // The source takes the name cut from the path even when the run failed, so whatever follows
    // goes by the file's query and no longer by the earlier name.
    m_sNom = szNom;
    return b;
  };
  if (!m_sNom.bEstVide()) {
    const BOOL b = m_pclContexte->bExecuteRequete(pExecution, pszGetNom(), pszTexte, nMode, 1, n, pst);
    // The file is tried only if the run by name left an error, the caller allows it and a path
    // exists. A failure without an error is returned directly.
    if (b || !bAvecFichier || RQ_nNiveauErreur(m_pclContexte) == ERR_NIVEAU_AUCUNE || pszChemin[0] == 0) return b;
    return bDepuisFichier();
  }
  return bAvecFichier && pszChemin[0] != 0 ? bDepuisFichier() : FALSE;
}

BOOL CSourceReq::bEchecExecution(BOOL bArrete) {
  // a run that failed without saying why is still a failure: no earlier result of that name is
  // walked in its place (the printer then names the report that cannot open its source)
  RQ_CopieErreur(m_pclContexte, pclGetErreur());
  if (bArrete) m_pclEtat->ArreteImpression();
  return FALSE;
}

BOOL CSourceReq::bDecritRequete(BOOL bArrete) {
  IRQDescriptionFichier* pclDescription = m_pclContexte->pclGetDescriptionFichier(pszGetNom());
  // Without a description, an error in the layer is treated as a failed run; with no error the
  // answer is a plain FALSE and the print is not stopped.
  if (pclDescription == nullptr)
    return RQ_nNiveauErreur(m_pclContexte) != ERR_NIVEAU_AUCUNE ? bEchecExecution(bArrete) : FALSE;
  // Read before the description is given back; bLitRubriqueLiee later chooses its way of reading
  // by this flag.
  m_bParNumero = pclDescription->nGetGenre() == IRQDescriptionFichier::eGENRE_REQUETE;
  pclDescription->Libere();
  int nNombre = 0;
  // The limit keeps its former value when the count cannot be had.
  if (m_pclContexte->nGetNbEnregistrements(&nNombre, pszGetNom(), 1)) m_nNbMaxEnregistrements = nNombre;
  return TRUE;
}

void CSourceReq::PrendParametresEtat() {
  // the print call stores them in the report once the source exists
  std::vector<CAny> tab;
  const int n = m_pclEtat->nGetNbParametresRequete();
  for (int i = 0; i < n; ++i) {
    const CAny* pcl = m_pclEtat->pclGetParametreEtat(i);
    // A missing parameter still takes a place, so the ones after it keep their index.
    tab.push_back(pcl != nullptr ? *pcl : CAny());
  }
  if (!tab.empty()) SetParametres(tab.data(), int(tab.size()));
}

BOOL CSourceReq::bOuvre(uintptr_t nOptionA, uintptr_t nOptionB) {
  // Parameters already given to the source win over the report's.
  if (m_tabParametres.empty()) PrendParametresEtat();
  // A query from the report's own description is not looked up here: it gets its name only in
  // bExecute.
  if (!bDescriptionPropre()) {
    int nActive = 0;
    if (m_pclContexte == nullptr) {
      pclGetErreur()->SetErreur(&gstModuleDef, ERR_SANS_CONTEXTE_RQ);
    } else if (m_pclContexte->bRequeteActive(pszGetNom(), &nActive) && nActive != 0) {
      // a query run elsewhere is walked as it is, and left running
      m_bExecute = false;
      return TRUE;
    }
  }
  int nMode = static_cast<int>(static_cast<intptr_t>(nOptionB));
  if (nMode == -1) nMode = 0;
  // bParcoursSansTri reports this flag, and CSourceReqCol relies on it to choose how it removes
  // duplicates.
  if (nMode == 4) m_bSansTri = true;
  const auto* pszTexte = reinterpret_cast<const WCHAR*>(nOptionA);
  m_sTexteOuverture.Set(pszTexte);
  if (m_pclContexte == nullptr) {
    pclGetErreur()->SetErreur(&gstModuleDef, ERR_SANS_CONTEXTE_RQ);
    m_pclEtat->ArreteImpression();
    return FALSE;
  }
  // Lives until the method returns, so the run, its description and any error copy happen inside
  // it.
  CParentheseRQ clParenthese(m_pclContexte, m_pclEtat);
  // With no name, description or path there is nothing to run, and the open fails without stopping
  // the print.
  if (m_sNom.bEstVide() && !bDescriptionPropre() && pszOuVide(m_pclEtat->pszGetCheminRequete())[0] == 0) return FALSE;
  if (!bExecute(TRUE, pszTexte, nMode)) return bEchecExecution(TRUE);
  return bDecritRequete(TRUE);
}

void CSourceReq::Reinitialise(uintptr_t, uintptr_t) {
  if (m_pclContexte == nullptr) {
    pclGetErreur()->SetErreur(&gstModuleDef, ERR_SANS_CONTEXTE_RQ);
    return;
  }
  int nActive = 0;
  // An active query left in place would be walked again by bOuvre instead of being run anew.
  if (m_pclContexte->bRequeteActive(pszGetNom(), &nActive) && nActive != 0) m_pclContexte->LibereRequete(pszGetNom());
}

void CSourceReq::Ferme() {
  if (m_pclContexte != nullptr) {
    // False when bOuvre found the query already active, so that one is not ended here.
    if (m_bExecute) m_pclContexte->TermineRequete(pszGetNom());
    if (bDescriptionPropre()) m_pclContexte->LibereRequete(pszGetNom());
  }
  // Outside the context test, so the state is freed even without a context.
  LibereEtatRequete();
}

// --- records --------------------------------------------------------------------------------------

BOOL CSourceReq::bEchecLecture() {
  RemonteErreurRQ();
  return FALSE;
}

BOOL CSourceReq::bLitPremier() {
  if (m_pclContexte == nullptr) return FALSE;
  // A new walk must not restore the state of the previous one.
  LibereEtatRequete();
  if (m_bGardeEtat) {
    // the state taken here is given back before each later read, in case another report ran a
    // query of the same name in between
    m_pclEtatRequete = m_pclContexte->pclSauveEtatRequete(pszGetNom());
    if (m_pclEtatRequete != nullptr) m_pclContexte->bRestaureEtatRequete(pszGetNom(), m_pclEtatRequete);
  }
  if (!m_pclContexte->bLitPremier(pszGetNom(), nullptr, IRQContexte::OPTION_LECTURE)) return bEchecLecture();
  // Second attempt, for when no state could be taken before the first read. If this also gives
  // none, later reads move without restoring.
  if (m_bGardeEtat && m_pclEtatRequete == nullptr) m_pclEtatRequete = m_pclContexte->pclSauveEtatRequete(pszGetNom());
  return TRUE;
}

BOOL CSourceReq::bLitSuivant(uintptr_t) {
  if (m_pclContexte == nullptr) return FALSE;
  // Has to precede the move, which starts from the restored state.
  if (m_pclEtatRequete != nullptr) m_pclContexte->bRestaureEtatRequete(pszGetNom(), m_pclEtatRequete);
  if (!m_pclContexte->bLitSuivant(pszGetNom(), nullptr, IRQContexte::OPTION_LECTURE)) return bEchecLecture();
  int nHors = 0;
  m_pclContexte->bHorsFichier(&nHors, nullptr);
  // Moving past the last record is not an error: the read succeeds, nHors is set and the walk ends
  // with FALSE.
  return nHors == 0;
}

BOOL CSourceReq::bLitPrecedent() {
  if (m_pclContexte == nullptr) return FALSE;
  if (m_pclEtatRequete != nullptr) m_pclContexte->bRestaureEtatRequete(pszGetNom(), m_pclEtatRequete);
  if (!m_pclContexte->bLitPrecedent(pszGetNom(), nullptr, IRQContexte::OPTION_LECTURE)) return bEchecLecture();
  return TRUE;
}

// --- items ----------------------------------------------------------------------------------------------

BOOL CSourceReq::bLitRubriqueRequete(const WCHAR* pszRubrique, CAny* pclValeur) {
  if (m_pclContexte == nullptr || !m_pclContexte->bRubriqueExiste(pszGetNom(), pszRubrique)) return FALSE;
  IRQDescriptionRubrique* pclDescription = m_pclContexte->pclGetDescriptionRubrique(pszGetNom(), pszRubrique);
  if (pclDescription == nullptr) return FALSE;
  SRC_bLitValeurRubrique(m_pclEtat->bImagesEnBinaire() ? 1 : 0, pclDescription, pclValeur, -1, pclGetErreur());
  pclDescription->Libere();
  return TRUE;
}

BOOL CSourceReq::bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture*) {
  CTString sRubrique(pszOuVide(pszNom));
  if (bDescriptionPropre()) {
    // "file$alias.item" in a report's own query names the item after the full stop
    const int nDollar = sRubrique.nChercheCaractere(u'$', 0);
    // In "clients$c.nom" the dollar is at 7 and the full stop at 9, so the text from 10, "nom", is
    // kept. A full stop before the dollar is not considered.
    const int nPoint = nDollar >= 0 ? sRubrique.nChercheCaractere(u'.', nDollar + 1) : -1;
    if (nPoint >= 0) {
      CTString sApres;
      sRubrique.Milieu(sApres, nPoint + 1);
      sRubrique = sApres;
    }
  }
  CTString sPrefixe;
  sPrefixe.SetConcatene(pszGetNom(), u".");
  const WCHAR* psz = sRubrique.pszGetTexte();
  while (*psz == u' ') ++psz;
  const int nPrefixe = sPrefixe.nLongueur();
  // For a query named Q1, " Q1.nom" loses its leading space above, then the 3 characters of "Q1.",
  // leaving "nom". Skipping the spaces first makes that count land after the full stop.
  if (STR_nCompareSansBlancs(psz, -1, sPrefixe.pszGetTexte(), nPrefixe, 1) == 0) psz += nPrefixe;
  return bLitRubriqueRequete(psz, pclValeur);
}

// The caller gives the description back with Libere, as bLitRubriqueRequete does.
IRQDescriptionRubrique* CSourceReq::pclGetDescriptionRubrique(const WCHAR* pszNom) {
  if (m_pclContexte == nullptr || !m_pclContexte->bRubriqueExiste(pszGetNom(), pszNom)) return nullptr;
  return m_pclContexte->pclGetDescriptionRubrique(pszGetNom(), pszNom);
}

BOOL CSourceReq::bLitRubriqueLiee(const CXYString<WCHAR>& clNom, CAny* pclValeur, uint32_t nSupplement) {
  const WCHAR* pszNom = clNom.pGetBuffer() != nullptr ? clNom.pGetBuffer() : u"";
  if (m_bParNumero) {
    const STOptionsLecture st{nSupplement != 0 ? uint32_t(LECTURE_IMAGE) : 0u, 0};
    return bLitRubrique(pszNom, pclValeur, &st);
  }
  return SRC_bLitMemoBinaire(this, pszGetNom(), pszNom, pclValeur);
}
