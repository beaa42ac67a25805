// The outputs of the print job: the named outputs of its list, the measuring output held apart,
// the output a destination code builds at document start, the copy of settings and fonts into
// the measuring output, the export folder and the small services the outputs ask of the job.
#include <filesystem>
#include <initializer_list>
#include <string>

#include "foundation/errors/CXError.h"
#include "foundation/files/FICHIER.h"
#include "foundation/messages/MSG.h"
#include "foundation/streams/CXFile.h"
#include "foundation/strings/CTString.h"
#include "foundation/text/TXT.h"
#include "foundation/values/CAny.h"
#include "foundation/values/ValeurCodeHote.h"
#include "outputs/base/COutput.h"
#include "outputs/export/CPdf.h"
#include "outputs/export/CXml.h"
#include "outputs/printer/CPrinter.h"
#include "outputs/settings/CDriverInfo.h"
#include "outputs/settings/CPrinterInfo.h"
#include "platform/vm/api/IVM.h"
#include "platform/win/WinFile.h"
#include "print/job/CPolicesGardees.h"
#include "print/job/CPrint.h"
#include "print/job/CXPrintAutoSynchro.h"

namespace {

constexpr uint32_t MSG_AUCUNE_SORTIE = 328;
// Readiness is asked this many times in a row before the output counts as never ready.
constexpr int NB_ESSAIS_PRET = 2001;

// The host's language functions the job calls: (module, number).
constexpr int MODULE_TEMPORAIRE = 0, FONCTION_TEMPORAIRE = 97;
constexpr int MODULE_WEB = 31, FONCTION_NOM_WEB = 103, FONCTION_DOSSIER_WEB = 122;
constexpr int MODULE_CONTEXTE = 1, FONCTION_CONTEXTE = 312, FONCTION_TITRE = 96, FONCTION_QUESTION = 6,
              FONCTION_MESSAGE = 0;
// The answers of a question: yes, no.
constexpr BOOL REPONSE_OUI = 6, REPONSE_NON = 7;

// Calls a host function by number with text arguments; its value into pclValeur when given. The
// host's answer: 0 when the function could not run.
int nAppelleHote(IVM* pclVM, int nModule, int nFonction, std::initializer_list<const WCHAR*> tabArguments,
                 CAny* pclValeur) {
  // The arguments are pushed in list order before the evaluation, and nEvalue is told how many
  // there are; what is pushed and what is announced must agree.
  for (const WCHAR* psz : tabArguments) pclVM->AjouteArgumentTexte(psz, 0);
  STValeurHote stValeur;
  // The receiver is a local of this call, so it is taken back right after the evaluation: left in
  // place, a later evaluation could write into a stack frame that is gone.
  pclVM->SetRecepteurEvaluation(pclValeur != nullptr ? &stValeur : nullptr);
  _CXErrorModule9 clErreur;  // the host's failure is its answer: nothing ran
  const int nReponse = pclVM->nEvalue(nModule, nFonction, 0, int(tabArguments.size()), &clErreur);
  pclVM->SetRecepteurEvaluation(nullptr);
  // A function that ran but whose value cannot be converted leaves a null value and still answers
  // nonzero, so a caller that needs the value tests both the answer and the null state.
  if (nReponse != 0 && pclValeur != nullptr && !VAL_bDepuisHote(stValeur, *pclValeur)) pclValeur->SetNull(true);
  return nReponse;
}

// A host function's text; false when it did not run or answered no text.
bool bTexteHote(IVM* pclVM, int nModule, int nFonction, std::initializer_list<const WCHAR*> tabArguments,
                CTString& clTexte) {
  CAny clValeur;
  // Emptied first, so that a failure at a later step leaves the caller no stale text.
  clTexte.Vide();
  if (nAppelleHote(pclVM, nModule, nFonction, tabArguments, &clValeur) == 0 || clValeur.bEstNull()) return false;
  CXYStringW clLu;
  if (VALEUR_bEchec(clValeur.nGetTexteW(&clLu, 0))) return false;
  // A null buffer becomes an empty text and the result is still true; SetRepertoireExport
  // therefore tests bEstVide as well.
  clTexte = clLu.pGetBuffer() != nullptr ? clLu.pGetBuffer() : u"";
  return true;
}

// A folder path with its ".." and "." components resolved and without a final separator.
void DossierNormalise(CTString& clDossier) {
  // The path is resolved as text, without looking at the disk, so a folder that does not exist yet
  // works too. On Windows "C:/web/../data/" becomes "C:\data\" and then, having no file name,
  // "C:\data". A bare root such as "C:\" keeps its separator, because "C:" alone means the current
  // folder of that drive.
  std::filesystem::path che = std::filesystem::path(std::u16string(clDossier.pszGetTexte())).lexically_normal();
  if (!che.has_filename() && che.has_parent_path() && che != che.root_path()) che = che.parent_path();
  clDossier = che.u16string().c_str();
}

// The settings the exports are built on; null for an output without printer settings.
CPrinterInfo* pReglagesImprimante(COutput* pclSortie) {
  return pclSortie != nullptr ? dynamic_cast<CPrinterInfo*>(pclSortie->pGetDriverInfo()) : nullptr;
}

}  // namespace

// The fonts travel through a CPolicesGardees, filled from the source and then given to the
// destination. Having nothing to copy, because an output is null or both are the same one, counts
// as success.
BOOL CPrint::bCopiePolices(COutput* pclSource, COutput* pclDestination) {
  if (pclSource == nullptr || pclDestination == nullptr || pclSource == pclDestination) return TRUE;
  CPolicesGardees clPolices;
  return clPolices.bPrend(pclSource) && clPolices.bRend(pclDestination);
}

// --- the output list -------------------------------------------------------------------------

COutput* CPrint::pChercheSortie(const WCHAR* pszNom) {
  // The lock covers the search, not the use of the result: the output still belongs to the list
  // and is deleted by __SupprimeSorties.
  CXPrintAutoSynchro verrou(this);
  for (int i = 0; i < m_tabSorties.nGetNombre(); ++i) {
    if (m_tabSorties[i]->GetNom().bEgalSansCasse(pszNom)) return m_tabSorties[i];
  }
  return nullptr;
}

// Takes over pclSortie whatever the outcome: a refused output is deleted here, so the caller must
// not touch its pointer after FALSE. A success also replaces the measuring output, which makes
// pointers to the former one stale.
BOOL CPrint::__bAjouteNouvelleSortie(COutput* pclSortie, BOOL bCourante) {
  if (!bAjouteSortie(pclSortie, bCourante, FALSE)) {
    delete pclSortie;
    return FALSE;
  }
  RecreeSortieMesure();
  return TRUE;
}

// The new output joins the list without being asked to become current; bGetSortieImprimante looks
// it up by name and makes it current itself.
BOOL CPrint::pCreeSortieImprimante(const WCHAR* pszNom) {
  auto* pclSortie = new (std::nothrow) CPrinter(pszNom, this, FALSE);
  return pclSortie != nullptr && __bAjouteNouvelleSortie(pclSortie, FALSE);
}

BOOL CPrint::bGetSortieImprimante(COutput** ppclSortie) {
  *ppclSortie = pGetSortieCourante();
  if (*ppclSortie != nullptr) return TRUE;
  // Without a current output the listed printer output is taken. If there is none it is created
  // and searched for again, since the creation answers success and not a pointer.
  COutput* pclImprimante = pChercheSortie(NOM_IMPRIMANTE);
  if (pclImprimante == nullptr && pCreeSortieImprimante(NOM_IMPRIMANTE)) pclImprimante = pChercheSortie(NOM_IMPRIMANTE);
  if (pclImprimante == nullptr) return FALSE;
  CXPrintAutoSynchro verrou(this);
  m_pclSortieCourante = pclImprimante;
  *ppclSortie = pclImprimante;
  return TRUE;
}

BOOL CPrint::pCreeSortieGenerique() {
  // Read before the new output is added as current, because it is the earlier output whose
  // settings are copied below.
  COutput* pclAvant = pGetSortieCourante();
  auto* pclGenerique = new (std::nothrow) CPrinter(COutput::NOM_GENERIQUE, this, FALSE);
  if (pclGenerique == nullptr || !__bAjouteNouvelleSortie(pclGenerique, TRUE)) return FALSE;
  CDriverInfo* pclReglages = pclGenerique->pGetDriverInfo();
  if (pclReglages != nullptr) {
    pclReglages->hGetDC();
    CDriverInfo* pclSource = pclAvant != nullptr ? pclAvant->pGetDriverInfo() : nullptr;
    if (pclSource != nullptr) pclReglages->bCopieParametres(*pclSource, 1, TRUE);
  }
  CXPrintAutoSynchro verrou(this);
  m_bSortieGenerique = TRUE;
  return TRUE;
}

// Builds an export on the settings of a printer output, which must already be in the list. With
// bGenerique a generic output is created in between and its settings serve instead. A failure
// after the first step leaves the current output changed, and the caller has to reckon with that.
template <typename TExport>
BOOL CPrint::__bCreeExport(const WCHAR* pszNom, BOOL bGenerique) {
  COutput* pclImprimante = pChercheSortie(NOM_IMPRIMANTE);
  if (pclImprimante == nullptr) return FALSE;
  {
    // Made current before the generic output is created, so that pCreeSortieGenerique copies the
    // settings of this printer output and not those of an export that was current.
    CXPrintAutoSynchro verrou(this);
    m_pclSortieCourante = pclImprimante;
  }
  if (bGenerique && !pCreeSortieGenerique()) return FALSE;
  CPrinterInfo* pclReglages = pReglagesImprimante(pGetSortieCourante());
  if (pclReglages == nullptr) return FALSE;
  auto* pclExport = new (std::nothrow) TExport(pszNom, this, pclReglages);
  return pclExport != nullptr && __bAjouteNouvelleSortie(pclExport, TRUE);
}

BOOL CPrint::pCreeSortiePDF(BOOL bGenerique) { return __bCreeExport<CPdf>(NOM_PDF, bGenerique); }

BOOL CPrint::pCreeSortieXML(BOOL bGenerique) { return __bCreeExport<CXml>(NOM_XML, bGenerique); }

// The new output is built before the lock and the old one deleted after it, so that the lock
// covers just the exchange of pointers. An old one that is also in the list is not deleted, or the
// list would keep a dangling pointer. When the allocation fails the job's pointer becomes null.
void CPrint::RecreeSortieMesure() {
  auto* pclNouvelle = new (std::nothrow) CPrinter(COutput::NOM_CALCUL, this, FALSE);
  COutput* pclAncienne;
  {
    CXPrintAutoSynchro verrou(this);
    pclAncienne = __pMesureHorsListe();
    m_pclSortieMesure = pclNouvelle;
  }
  delete pclAncienne;
}

// The pointers move to a local table and the job's fields are cleared under the lock; the outputs
// are then deleted outside it, when the job no longer refers to them. A measuring output that is
// not in the list survives this call.
void CPrint::__SupprimeSorties() {
  CTTableauPtr<COutput> tabSorties(4);
  {
    CXPrintAutoSynchro verrou(this);
    for (int i = 0; i < m_tabSorties.nGetNombre(); ++i) {
      tabSorties.Ajoute(m_tabSorties[i]);
      if (m_tabSorties[i] == m_pclSortieMesure) m_pclSortieMesure = nullptr;
    }
    m_tabSorties.Libere();
    m_pclSortieCourante = nullptr;
    m_bSortieGenerique = FALSE;
  }
  // the exports go before the printer outputs whose settings they share
  for (int i = tabSorties.nGetNombre() - 1; i >= 0; --i) delete tabSorties[i];
}

// Tells whether the measuring output must be deleted on its own: null means that the list holds it
// or that there is none. It takes no lock itself, so the caller holds the job's lock, as
// RecreeSortieMesure does.
COutput* CPrint::__pMesureHorsListe() {
  for (int i = 0; i < m_tabSorties.nGetNombre(); ++i) {
    if (m_tabSorties[i] == m_pclSortieMesure) return nullptr;
  }
  return m_pclSortieMesure;
}

// --- making an output ready -------------------------------------------------------------------

BOOL CPrint::EnsureOutput(BOOL bSignale) {
  COutput* pclCourante;
  {
    CXPrintAutoSynchro verrou(this);
    // The first failure below clears m_bSortieUtilisable and may report an error; a later call
    // that finds it cleared ends here, cancels the whole job and forgets the produced file.
    if (!m_bSortieUtilisable) {
      m_clFichierProduit.Vide();
      m_bAnnule.store(TRUE);
      m_bEchec = TRUE;
      return FALSE;
    }
    pclCourante = m_pclSortieCourante;
  }
  if (pclCourante != nullptr) {
    // The tries follow one another without a pause, and the first success ends them. The measuring
    // output is looked at then and rebuilt if it is missing or not ready, since measuring follows.
    for (int i = 0; i < NB_ESSAIS_PRET; ++i) {
      if (pclCourante->bEstPret()) {
        COutput* pclMesure = pGetSortieMesure();
        if (pclMesure == nullptr || !pclMesure->bEstPret()) RecreeSortieMesure();
        return TRUE;
      }
    }
  } else {
    COutput* pclImprimante = nullptr;
    if (bGetSortieImprimante(&pclImprimante)) {
      CDriverInfo* pclReglages = pclImprimante->pGetDriverInfo();
      if (pclReglages == nullptr || pclReglages->bOuvre()) return TRUE;
    } else {
      // No printer output could be found or built. The job stays marked usable and nothing is
      // reported, so a later call tries again.
      return FALSE;
    }
  }
  {
    CXPrintAutoSynchro verrou(this);
    m_bSortieUtilisable = FALSE;
  }
  if (bSignale) PRN_SignaleErreur(MSG_CTStringMessage(&gstModuleDef, MSG_AUCUNE_SORTIE).pszGetTexte());
  return FALSE;
}

// --- destinations ------------------------------------------------------------------------------

BOOL CPrint::ChoisitSortieDestination(int nCode) {
  // The current output and its fonts are noted before the switch, because creating an export
  // replaces the current output.
  COutput* pclAvant = pGetSortieCourante();
  CPolicesGardees clPolices;
  clPolices.bPrend(pclAvant);
  BOOL bFaite;
  switch (nCode) {
    case DESTINATION_XML: bFaite = pCreeSortieXML(FALSE); break;
    case DESTINATION_XML_GENERIQUE: bFaite = pCreeSortieXML(TRUE); break;
    case DESTINATION_PDF:
    case DESTINATION_PDF2:
    case DESTINATION_PDF3: bFaite = pCreeSortiePDF(FALSE); break;
    case DESTINATION_PDF_GENERIQUE: bFaite = pCreeSortiePDF(TRUE); break;
    default: return TRUE;  // the current output stays, with its fonts and its measuring output
  }
  COutput* pclNouvelle = pGetSortieCourante();
  // This runs whatever bFaite says: a creation that failed half way may already have made the
  // printer output current, and that one needs the fonts too.
  if (pclNouvelle != pclAvant) clPolices.bRend(pclNouvelle);
  RecreeSortieMesure();
  if (bSortieGenerique()) {
    if (CDriverInfo* pclReglages = pGetSortieMesure()->pGetDriverInfo()) pclReglages->vFermeSurface();
  }
  return bFaite;
}

// The same six codes as the switch of ChoisitSortieDestination; a code added to one belongs in the
// other.
BOOL CPrint::bDestinationExport(int nCode) {
  return nCode == DESTINATION_XML || nCode == DESTINATION_PDF || nCode == DESTINATION_XML_GENERIQUE ||
         nCode == DESTINATION_PDF_GENERIQUE || nCode == DESTINATION_PDF2 || nCode == DESTINATION_PDF3;
}

BOOL CPrint::bSortieGenerique() {
  CXPrintAutoSynchro verrou(this);
  return m_bSortieGenerique;
}

BOOL CPrint::bSynchroSortie(COutput* pclSortie, int nMode) {
  COutput* pclMesure;
  {
    CXPrintAutoSynchro verrou(this);
    // The page index starts at 0, so settings are copied while the job is on its first page; later
    // calls succeed without doing anything.
    if (m_nIndicePageCourante > 0) return TRUE;
    // Bit 2 of nMode forces the copy although m_bReglagesSortie is not set; bit 1, tested further
    // down, turns the last argument of bCopieParametres to FALSE.
    if (!m_bReglagesSortie && !(nMode & 2)) return TRUE;
    pclMesure = m_pclSortieMesure;
  }
  if (pclSortie == nullptr || pclMesure == nullptr || pclSortie == pclMesure) return TRUE;
  CDriverInfo* pclSource = pclSortie->pGetDriverInfo();
  CDriverInfo* pclCible = pclMesure->pGetDriverInfo();
  // an output without printer settings has none to copy; its fonts still go across
  if (pclSource != nullptr && pclCible != nullptr) {
    if (pclSource->hGetDC() == nullptr || pclCible->hGetDC() == nullptr) return FALSE;
    if (bModeEtat()) pclCible->vMarqueSurfaceModifiee();
    pclCible->bCopieParametres(*pclSource, 0, (nMode & 1) ? FALSE : TRUE);
    pclCible->vAppliquePapierSurface(-1);
  }
  bCopiePolices(pGetSortieCourante(), pclMesure);
  return TRUE;
}

void CPrint::vActualiseInfoDC() {
  COutput* pclCourante;
  {
    CXPrintAutoSynchro verrou(this);
    // Set before bSynchroSortie, which is called with mode 1 and would otherwise return at once
    // without copying.
    m_bReglagesSortie = TRUE;
    pclCourante = m_pclSortieCourante;
  }
  bSynchroSortie(pclCourante, 1);
  if (COutput* pclMesure = pGetSortieMesure()) {
    if (IInfoDC* pclInfo = pclMesure->pGetInfoDC()) {
      // The information goes to the last page by its index: 3 pages give 2, and no page yet gives
      // 0.
      SetInfoDC(nGetNbPages() > 0 ? nGetNbPages() - 1 : 0, pclInfo);
      pclInfo->vRelease();
    }
  }
  if (pclCourante != nullptr) pclCourante->vActualiseInfoDC();
}

// --- the export folder ---------------------------------------------------------------------------

void CPrint::SetRepertoireExport(int nMode, const WCHAR* pszChemin) {
  const CTString clChemin(pszChemin != nullptr ? pszChemin : u"");
  CTString clWeb, clLocal;
  // the host is asked outside the job's lock: its functions may call the library back
  if (IVM* pclVM = nMode == 0 ? pGetObjetVM() : nullptr) {
    CTString clNom;
    if (bTexteHote(pclVM, MODULE_WEB, FONCTION_NOM_WEB, {}, clNom) && !clNom.bEstVide()) {
      // With the name "shop" and the path "out" the web path is "/shop/out/"; without a path it is
      // "/shop/", which avoids a double slash.
      if (clChemin.bEstVide())
        clWeb.Format(u"/%s/", clNom.pszGetTexte());
      else
        clWeb.Format(u"/%s/%s/", clNom.pszGetTexte(), clChemin.pszGetTexte());
    }
    // The local folder is asked for once a web path exists, so clLocal is empty whenever clWeb is.
    if (!clWeb.bEstVide() && bTexteHote(pclVM, MODULE_WEB, FONCTION_DOSSIER_WEB, {}, clLocal) && !clLocal.bEstVide()) {
      DossierNormalise(clLocal);
      if (!clChemin.bEstVide()) {
        // A copy, because Format writes into clLocal while the former folder is one of its
        // arguments.
        const CTString clDossier(clLocal);
        clLocal.Format(u"%s/%s", clDossier.pszGetTexte(), clChemin.pszGetTexte());
        DossierNormalise(clLocal);
      }
    }
    pclVM->nLibere();
  }
  if (!clLocal.bEstVide() && !FICHIER_bExiste(clLocal.pszGetTexte())) FICHIER_bCreeRepertoire(clLocal.pszGetTexte(), nullptr);
  CXPrintAutoSynchro verrou(this);
  m_clRepertoireChemin = clChemin;
  m_clRepertoireWeb = clWeb;
  m_clRepertoireLocal = clLocal;
  m_stInfoRepertoire.nMode = nMode;
  // The structure holds pointers into the member strings, whose buffers may change with each
  // assignment: they are set again after the three strings, under the same lock.
  m_stInfoRepertoire.pszChemin = m_clRepertoireChemin.pszGetTexte();
  m_stInfoRepertoire.pszCheminWeb = m_clRepertoireWeb.pszGetTexte();
  m_stInfoRepertoire.pszRepertoireLocal = m_clRepertoireLocal.pszGetTexte();
}

// --- services to the outputs ---------------------------------------------------------------------

int CPrint::nInterrogeVM(IVM* pclObjet, CXError* pclErreur) {
  IVM* pclCible = pclObjet;
  // Both branches end with one reference held, acquired here for a given object or handed over by
  // pGetObjetVM, so the single nLibere below balances either.
  if (pclCible != nullptr) {
    pclCible->nAcquiert();
  } else {
    pclCible = pGetObjetVM();
  }
  if (pclCible == nullptr) return 0;
  const int nReponse = pclCible->bAccepteMessages() && pclErreur != nullptr
                           ? pclCible->nTransmetErreur(pclErreur->nGetIdErreur(), pclErreur->pszGetMessage())
                           : 0;
  pclCible->nLibere();
  return nReponse;
}

BOOL CPrint::bAppelleFonctionsHote(IVM* pclVM, int nIdAppelant, const WCHAR* pszTexte, const WCHAR* pszTitre,
                                   int nFlags) {
  const bool bQuestion = (nFlags & 4) != 0;
  // Bit 4 of nFlags asks a question. Without a host there is nobody to answer it, so the answer is
  // no; a plain message counts as done.
  if (pclVM == nullptr) return bQuestion ? REPONSE_NON : 1;
  CTString clIdAppelant;
  clIdAppelant.Format(u"%d", nIdAppelant);
  // The caller's identity is set before the title and the message, and put back to "0" at the end
  // so that it does not carry over to later calls.
  nAppelleHote(pclVM, MODULE_CONTEXTE, FONCTION_CONTEXTE, {clIdAppelant.pszGetTexte()}, nullptr);
  if (pszTitre != nullptr && *pszTitre != 0) nAppelleHote(pclVM, MODULE_CONTEXTE, FONCTION_TITRE, {pszTitre}, nullptr);
  const WCHAR* pszMessage = pszTexte != nullptr ? pszTexte : u"";
  BOOL bReponse = 1;
  if (bQuestion) {
    CAny clReponse;
    int nReponse = 0;
    // Yes takes three things: the function ran, its value reads as an integer, and that integer is
    // not 0. Anything else is a no.
    const bool bOui = nAppelleHote(pclVM, MODULE_CONTEXTE, FONCTION_QUESTION, {pszMessage}, &clReponse) != 0 &&
                      !VALEUR_bEchec(clReponse.nGetEntier(&nReponse)) && nReponse != 0;
    bReponse = bOui ? REPONSE_OUI : REPONSE_NON;
  } else {
    nAppelleHote(pclVM, MODULE_CONTEXTE, FONCTION_MESSAGE, {pszMessage}, nullptr);
  }
  nAppelleHote(pclVM, MODULE_CONTEXTE, FONCTION_CONTEXTE, {u"0"}, nullptr);
  return bReponse;
}

void CPrint::GetRepertoireTemporaire(WCHAR* pszDossier) {
  // The buffer must hold FICHIER_TAILLE_CHEMIN characters. It is empty from the start, which is
  // what the caller finds without a host or when the host gives no folder.
  pszDossier[0] = 0;
  IVM* pclVM = pGetObjetVM();
  if (pclVM == nullptr) return;
  CTString clDossier;
  if (bTexteHote(pclVM, MODULE_TEMPORAIRE, FONCTION_TEMPORAIRE, {}, clDossier))
    TXT_nCopie(pszDossier, FICHIER_TAILLE_CHEMIN, clDossier.pszGetTexte(), -1);
  pclVM->nLibere();
}

// --- room for an output file -------------------------------------------------------------------------

BOOL PRN_bSupprimeFichierExistant(const WCHAR* pszChemin, CXError* pclErreur) {
  uint32_t nAttributs = 0;
  uint32_t nSysteme = 0;
  if (!FICHIER_bLitAttributs(pszChemin, &nAttributs, &nSysteme, nullptr)) {
    // A missing file or folder is a success, since the place is already free; another system error
    // is passed on at level 3.
    if (nSysteme == ERROR_FILE_NOT_FOUND || nSysteme == ERROR_PATH_NOT_FOUND) return TRUE;
    if (pclErreur != nullptr) {
      pclErreur->SetErreurSysteme(nSysteme);
      pclErreur->SetNiveau(3);
    }
    return FALSE;
  }
  // a file another program holds (or a folder) cannot be opened so, and is left alone
  CXFile clFichier;
  if (!clFichier.bOuvre(pszChemin, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING, 0)) return FALSE;
  // Closed before the deletion: the handle was opened without sharing and would itself make the
  // deletion fail.
  clFichier.Ferme();
  return FICHIER_bSupprimeForce(pszChemin, pclErreur);
}
