// The export base: document and page life cycle, file naming, the options record, page units
// and the drawing surface the measures go through.
#include "outputs/export/CHtml.h"

#include <cerrno>
#include <cmath>
#include <string>
#include <mutex>

#include "foundation/errors/CXError.h"
#include "foundation/files/FICHIER.h"
#include "foundation/host/HostServices.h"
#include "foundation/messages/MSG.h"
#include "foundation/sync/CSemaphore.h"
#include "outputs/base/PRNSortie.h"
#include "outputs/devices/COutputDC.h"
#include "outputs/devices/IInfoDC.h"
#include "outputs/fonts/CPrinterFont.h"
#include "outputs/settings/CPrinterInfo.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/IVMPrincipal.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "foundation/errors/PRNErreur.h"
#include "foundation/errors/CPrintException.h"
#include "platform/win/WinError.h"
#include "platform/win/WinSystemError.h"

namespace {

// Floor, plus one when the fraction is above one half: an exact half rounds down.
int nArrondiPage(double v) {
  // 2.5 gives 2 and 2.51 gives 3; as the floor goes towards minus infinity, -2.5 gives -3.
  const double dEntier = std::floor(v);
  return static_cast<int>(dEntier) + (v - dEntier > 0.5 ? 1 : 0);
}

// The characters a file name cannot hold, replaced in this order.
constexpr WCHAR s_acInterdits[] = u"\\/:*?\"<>|";

// Works in place, one character for one, so the length never changes: "a:b?" becomes "a_b_".
void RemplaceInterdits(WCHAR* pszNom) {
  for (const WCHAR* pc = s_acInterdits; *pc != 0; ++pc) {
    for (WCHAR* p = pszNom; *p != 0; ++p) {
      if (*p == *pc) *p = u'_';
    }
  }
}

// The separator the folder's path already uses; the platform's own for a bare folder.
WCHAR cSeparateurDe(const WCHAR* pszDossier) {
  // Searched from the end, so the last separator decides when a path mixes both kinds: "C:\a/b"
  // answers '/'.
  for (const WCHAR* p = pszDossier + std::char_traits<WCHAR>::length(pszDossier); p != pszDossier; --p) {
    if (p[-1] == u'/' || p[-1] == u'\\') return p[-1];
  }
  return u'/';
}

// The failure of an export file: the destination refused, a line naming the file, the system's
// code and its text.
void ErreurFichier(CXError& clErreur, int nMessage, const WCHAR* pszFichier, uint32_t nSysteme) {
  // The code is set first, then the line naming the file, then the system's text. A system code of
  // 0 adds no text line.
  clErreur.SetErreur(&gstModuleDef, CHtml::ERREUR_DESTINATION);
  clErreur.AjouteLigneMessageRessource(&gstModuleDef, nMessage, pszFichier);
  clErreur.SetErreurSysteme(nSysteme);
  if (nSysteme != 0) clErreur.AjouteLigneMessage(clErreur.pszGetTexteSysteme());
}

}  // namespace

CHtml::CHtml(const WCHAR* pszNom, IExportJob* pclJob, CPrinterInfo* pclReglages, BOOL bDerive, BOOL bExport)
    : CPrinter(pszNom, pclJob, 1), m_pclJobExport(pclJob), m_bExport(bExport) {
  m_nType = bDerive ? SORTIE_HTML_BASE : SORTIE_HTML;
  m_pclReglages = pclReglages;  // the printer output's: shared, not owned
}

CHtml::~CHtml() {
  // bFinDocument clears m_pclPage, so this concerns only a document that was never ended. The
  // images of a finished one stay on disk even if the job is cancelled later.
  if (m_pclPage != nullptr && m_pclJobExport != nullptr && m_pclJobExport->bEstAnnule()) {
    // an aborted job leaves no image beside an export
    for (int i = 0; i < m_tabImages.nGetNombre(); ++i) FICHIER_bSupprimeForce(m_tabImages.pGetA(i)->pszGetTexte(), nullptr);
    // a document given up is never written, however few pages it got (a one-page document
    // released would be finished as if it were whole)
    m_pclPage->vAbandonne();
  }
  if (m_pclPage != nullptr) m_pclPage->vLibere();
  m_pclPage = nullptr;
  __SupprimeTemporaires();
  if (m_pclOptions != nullptr) m_pclOptions->vLibere();
  __LibereStylesChamp();
}

// The list is emptied with the files, so the destructor's call after bFinDocument finds nothing
// left to delete.
void CHtml::__SupprimeTemporaires() {
  for (int i = 0; i < m_tabTemporaires.nGetNombre(); ++i) {
    FICHIER_bSupprimeForce(m_tabTemporaires.pGetA(i)->pszGetTexte(), nullptr);
  }
  m_tabTemporaires.SupprimeTout();
}

// --- document and pages ----------------------------------------------------------------------------

IPageHTML* CHtml::pCreePageHtml() {
  // The failure is reported here and not in pCreePageModule, which stays silent and only answers
  // null.
  IPageHTML* pclPage = pCreePageModule(IPageHTML::MODULE_HTML);
  if (pclPage == nullptr) PRN_SignaleErreur(MSG_CTStringMessage(&gstModuleDef, MESSAGE_PAS_DE_PAGE).pszGetTexte());
  return pclPage;
}

IPageHTML* CHtml::pCreePageModule(int nModule) {
  IVMPrincipal* pclPrincipal = m_pclJobExport != nullptr ? m_pclJobExport->pGetPrincipal() : nullptr;
  if (pclPrincipal == nullptr) return nullptr;
  _CXErrorModule9 clErreur;
  return static_cast<IPageHTML*>(
      pclPrincipal->pclCreeObjetModule(IPageHTML::GENRE, nModule, IPageHTML::CLASSE, &clErreur));
}

BOOL CHtml::bDebutDocument(const WCHAR*, const WCHAR*, int, CSemaphore* pclSemaphorePage, int, int) {
  // A document already begun keeps its page object and its semaphore: a second call answers 1 and
  // ignores its arguments.
  if (m_pclPage != nullptr) return 1;
  m_pclSemaphorePage = pclSemaphorePage;
  m_pclPage = pCreePageHtml();
  return m_pclPage != nullptr;
}

BOOL CHtml::bDebutPage() {
  if (m_pclPage == nullptr) return 0;
  m_bFondPage = 0;
  BOOL bResultat;
  // The first page works out the file name and the options before anything is written; the later
  // ones only ask the page object for a new page. vReserve116 gets 0 here, and 1 when
  // bInitialiseExport opens the file.
  if (m_pclJobExport->nGetNbPages() == 0) {
    bResultat = __bPremierePage();
  } else {
    bResultat = m_pclPage->bNouvellePage();
    vReserve116(0);
  }
  // One count is released once the page has been started, also when bResultat is 0.
  if (m_pclSemaphorePage != nullptr) m_pclSemaphorePage->nLibere(1, nullptr);
  // PDF prepares its surface position on each page; types 7 and 8 do so only when the output was
  // not made as an export.
  if (m_nType == SORTIE_PDF || ((m_nType == 7 || m_nType == 8) && !m_bExport)) vInitPage(1);
  return bResultat;
}

// Goes from the job's target path to an open file: folder, work folder, full name, options record,
// then the opening. A folder or file that cannot be used leaves by the exception of
// __EchecFichier, so a return is always true.
bool CHtml::__bPremierePage() {
  m_bExportOuvert = 0;
  m_nErrnoOuverture = 0;
  WCHAR szDossier[FICHIER_TAILLE_CHEMIN] = {}, szNom[FICHIER_TAILLE_CHEMIN] = {};
  WCHAR szExtension[FICHIER_TAILLE_CHEMIN] = {};
  FICHIER_DecoupeCheminDossier(m_pclJobExport->pszGetCheminCible(), szDossier, szNom, szExtension);
  if (!FICHIER_bNomValide(szNom)) RemplaceInterdits(szNom);
  if (szDossier[0] == 0) {
    // The host type decides the first choice. If the job gives no temporary folder, szDossier is
    // still empty and the local folder is taken.
    if (g_nTypeHote == IExportJob::HOTE_DOSSIER_JOB) m_pclJobExport->GetRepertoireTemporaire(szDossier);
    if (szDossier[0] == 0) FICHIER_GetRepertoireLocal(szDossier);
    FICHIER_SupprimeSeparateurFinal(szDossier);
  } else {
    // a relative folder is resolved once, here: the folder made and the file written are then
    // the same one whoever resolves them later
    WCHAR szComplet[FICHIER_TAILLE_CHEMIN] = {};
    const int nComplet = FICHIER_nCheminComplet(szDossier, FICHIER_TAILLE_CHEMIN - 1, szComplet);
    // Copied only when the whole path fits; otherwise the folder stays as it was given. The added
    // 1 carries the terminating zero.
    if (nComplet > 0 && nComplet < FICHIER_TAILLE_CHEMIN - 1)
      std::char_traits<WCHAR>::copy(szDossier, szComplet, size_t(nComplet) + 1);
    FICHIER_SupprimeSeparateurFinal(szDossier);
    if (!FICHIER_bExiste(szDossier) && !FICHIER_bCreeRepertoire(szDossier, nullptr)) {
      __EchecFichier(MESSAGE_DOSSIER_NON_CREE, szDossier, GetLastError());
    }
    // Catches a path that exists but is a file: no creation was tried, so there is no system error
    // to read and ENOTDIR is given instead.
    if (!FICHIER_bEstRepertoire(szDossier)) __EchecFichier(MESSAGE_DOSSIER_NON_CREE, szDossier, WIN_nErreurDepuisErrno(ENOTDIR));
  }
  m_clRepertoireSortie = szDossier;
  if (g_nTypeHote == IExportJob::HOTE_DOSSIER_JOB) {
    m_clRepertoireTravail = szDossier;
  } else {
    WCHAR szTravail[FICHIER_TAILLE_CHEMIN] = {};
    FICHIER_GetRepertoireTemporaire(szTravail);
    FICHIER_SupprimeSeparateurFinal(szTravail);
    m_clRepertoireTravail = szTravail;
  }
  CTString clFichier;
  // The name is joined with the separator its folder already uses. No dot is added between name
  // and extension, because the extension brings its own: ".htm" after "bill" gives "bill.htm".
  const WCHAR szSeparateur[2] = {cSeparateurDe(szDossier), 0};
  clFichier.Format(u"%s%s%s%s", szDossier, szSeparateur, szNom,
                   szExtension[0] != 0 ? szExtension : pszExtension());
  m_sNomFichier.nSetSz(clFichier.pszGetTexte());

  // An earlier file stays until the new one is complete: the page object puts the finished file
  // over it. Only a name that no file can take is refused here.
  if (!m_pclJobExport->bGarderFichier() && FICHIER_bEstRepertoire(clFichier.pszGetTexte())) {
    __EchecFichier(MESSAGE_FICHIER, clFichier.pszGetTexte(), WIN_nErreurDepuisErrno(EISDIR));
  }
  m_pclJobExport->SetNomFichierSortie(clFichier.pszGetTexte());

  // The record of an earlier document is released before its pointer is replaced; the last one is
  // released by the destructor.
  if (m_pclOptions != nullptr) m_pclOptions->vLibere();
  m_pclOptions = m_pclPage->pGetOptions();
  // The reference taken here is given back after bInitialiseExport, since the record passed to the
  // opening carries this pointer.
  IVM* pclVM = m_pclJobExport->bModeEtat() ? m_pclJobExport->pGetObjetExterne() : m_pclJobExport->pGetObjetVM();
  if (m_pclOptions != nullptr) {
    STOptionsPageHTML& st = *m_pclOptions->pGetOptions();
    st.nMot04C = 1;
    st.nMot010 = 1;
    st.bBaseExport = bEstBaseExport();
    st.nCouleurFond = m_nCouleurFondPage;
    st.nImageHote = m_pclJobExport->nGetImageHote();
    st.pszRepertoireTravail = m_clRepertoireTravail.pszGetTexte();
    const STInfoRepertoire* pstRepertoire = m_pclJobExport->pGetInfoRepertoire();
    st.pszCheminWeb = pstRepertoire != nullptr ? pstRepertoire->pszCheminWeb : u"";
    st.pObjetVM = reinterpret_cast<uintptr_t>(pclVM);
    // Called after the common fields, so a derived export can change them. The option bits below
    // are added with |= and keep those it has set.
    vRemplitOptionsPage(st);
    if (m_bExport && (m_nType == SORTIE_HTML || m_nType == SORTIE_HTML_BASE || m_nType == SORTIE_XML || m_nType == 11)) {
      st.dwOptions |= 1;
    }
    if (m_pclJobExport->bGarderFichier()) {
      st.dwOptions |= OPTION_GARDER_FICHIER;
      st.nPageGardee = m_pclJobExport->nGetPageGardee();
    }
  }
  // In report mode the file is opened here only when an existing one is kept. Otherwise 1 is
  // answered with m_bExportOuvert still 0, and the opening is left to a later bInitialiseExport.
  const BOOL bResultat =
      !m_pclJobExport->bModeEtat() || m_pclJobExport->bGarderFichier() ? bInitialiseExport() : 1;
  // Read before nLibere, which could change errno before the failure is reported.
  const int nErrno = errno;
  if (pclVM != nullptr) pclVM->nLibere();
  if (!bResultat) __EchecFichier(MESSAGE_FICHIER_NON_CREE, clFichier.pszGetTexte(), WIN_nErreurDepuisErrno(nErrno));
  return true;
}

void CHtml::__EchecFichier(int nMessage, const WCHAR* pszFichier, uint32_t nSysteme) {
  CPrintException clException = CPrintException::CPrintExceptionTexte(1, u"", 1, 1);
  // The error is filled inside the exception itself, so the catcher gets the message, the file and
  // the system's reason together.
  ErreurFichier(clException.m_clErreur, nMessage, pszFichier, nSysteme);
  clException.m_bAErreur = 1;
  throw clException;
}

void CHtml::vRemplitOptionsPage(STOptionsPageHTML& st) { st.nNbPasses = m_pclJobExport->nGetNbPasses(); }

void CHtml::vInitPage(BOOL) {
  // Asking for the surface also serves to open it; without one there is no position to set.
  COutputDC* pclSurface = pGetOutputDC(0, 0);
  if (pclSurface != nullptr) pclSurface->vSetPositionDepuisInfo();
}

BOOL CHtml::bInitialiseExport() {
  if (m_pclPage == nullptr) return 0;
  // Opens once per document: later calls answer 1 at once, while a failed opening leaves the flag
  // at 0 and the next call tries again. __bPremierePage resets the flag.
  if (!m_bExportOuvert) {
    vReserve116(1);
    if (!m_pclPage->bOuvre(pszGetNomFichierSortie(), m_pclOptions)) {
      // the reason the file could not be made, for the document's end to report: errno will be
      // long gone by then
      m_nErrnoOuverture = errno != 0 ? errno : EIO;
      return 0;
    }
    m_bExportOuvert = 1;
  }
  return 1;
}

BOOL CHtml::bFinPage() {
  // The page background has to join the page before the base class ends it.
  __EmetFondPage();
  return COutput::bFinPage();
}

BOOL CHtml::bFinDocument() {
  if (m_pclPage == nullptr) return 1;
  bSelectionnePolice(ID_POLICE_DEFAUT);
  bSauteLignes(1);
  if (m_pclPage != nullptr) m_pclJobExport->SetDocumentTermine();
  // The page object finishes the file here; the job has already been told that the document is
  // complete.
  const BOOL bResultat = m_pclPage->bTermine();
  if (!bResultat) {
    // The reason kept from a failed opening comes first, because errno may since have been
    // overwritten by other calls.
    const int nErrno = m_nErrnoOuverture != 0 ? m_nErrnoOuverture : errno;
    _CXErrorModule9 clErreur;
    ErreurFichier(clErreur, MESSAGE_FICHIER_NON_ECRIT, pszGetNomFichierSortie(), WIN_nErreurDepuisErrno(nErrno));
    // Handed to the job rather than thrown, so the release of the page object and the removal of
    // the temporary files below still take place.
    m_pclJobExport->SetErreurDocument(clErreur);
  }
  m_pclPage->vLibere();
  m_pclPage = nullptr;
  __SupprimeTemporaires();
  return bResultat;
}

BOOL CHtml::bAbandonneDocument() {
  if (m_pclPage == nullptr) return 1;
  // Only the job and the page object are told. m_pclPage stays set, and the destructor releases
  // it.
  m_pclJobExport->Abort(0);
  // the file is given up now: by the time this output is destroyed the job may have been reset
  // for the next document, and a page object released unabandoned finishes its file
  m_pclPage->vAbandonne();
  return 1;
}

// --- units -------------------------------------------------------------------------------------

int CHtml::nMmVersUnitePage(int nAxe, BOOL bDecalage, int nResolution, double dMm) {
  if (bDecalage) {
    IInfoDC* pclInfo = __pGetInfoDC();
    // The margin is added in millimetres, before the scaling, so it is rounded together with the
    // position and not on its own.
    if (pclInfo != nullptr) dMm += nAxe != 0 ? pclInfo->dGetMargeGaucheMm() : pclInfo->dGetMargeHautMm();
  }
  const int nParPouce = nResolution != 0 ? nResolution : RESOLUTION_PAGE;
  // At resolution 0, 12.7 mm gives 50 units. With an offset and a margin of 5 mm, 17.7 mm is 69.69
  // units, rounded to 70.
  return nArrondiPage(dMm * (nParPouce / 25.4));
}

// The inverse of nMmVersUnitePage: 50 units at resolution 0 give 12.7 mm, and the margin is taken
// off after the scaling. Nothing is rounded here, so a length sent there and back differs by at
// most half a unit.
double CHtml::dUnitePageVersMm(int nValeur, int nAxe, BOOL bDecalage, int nResolution) {
  const int nParPouce = nResolution != 0 ? nResolution : RESOLUTION_PAGE;
  double dMm = nValeur * 25.4 / nParPouce;
  if (bDecalage) {
    IInfoDC* pclInfo = __pGetInfoDC();
    if (pclInfo != nullptr) dMm -= nAxe != 0 ? pclInfo->dGetMargeGaucheMm() : pclInfo->dGetMargeHautMm();
  }
  return dMm;
}

int CHtml::nMmVersUniteX(int nResolution, double dMm) {
  // Resolution 0 goes through the virtual conversion, which a derived export may replace. Any
  // other resolution is scaled directly; neither way adds the margin.
  return nResolution == 0 ? nMmVersUnitePage(1, 0, 0, dMm) : nArrondiPage(dMm * (nResolution / 25.4));
}

int CHtml::nMmVersUniteY(int nResolution, double dMm) {
  return nResolution == 0 ? nMmVersUnitePage(0, 0, 0, dMm) : nArrondiPage(dMm * (nResolution / 25.4));
}

double CHtml::dGetTailleUnite(int nIdPolice, int nAxe) {
  // Font -1 stands for plain millimetres, so its unit is 1. For a real font the unit is the line
  // height on axis 0 and the average character width on the other; 0.0 means that it could not be
  // measured.
  if (nIdPolice == -1) return 1.0;
  hGetDC();
  CPrinterFont* pclPolice = __pPoliceMesure(nIdPolice, false);
  COutputDC* pclSurface = pGetOutputDC(0, 0);
  if (pclPolice == nullptr || pclSurface == nullptr) return 0.0;
  TEXTMETRICW tm{};
  {
    // One lock covers finding the font, selecting it and reading its metrics, so the selection
    // cannot change in between for callers that take the same lock. The conversion works on the
    // local copy and needs no lock.
    std::lock_guard<std::recursive_mutex> garde(GetVerrou());
    IPoliceHote* pclSysteme = pclPolice->pGetPoliceSysteme(this, pclSurface, 0);
    if (pclSysteme == nullptr) return 0.0;
    pclSurface->pGetSurfaceHote()->vSelectionnePolice(pclSysteme);
    PRN_GetTextMetrics(pclSurface->pGetSurfaceHote(), &tm, pclSysteme);
  }
  return dUniteVersMm(nAxe == 0 ? tm.tmHeight : tm.tmAveCharWidth, nAxe);
}

double CHtml::dGetHauteurUtile(int nIdPolice) {
  const double dUnite = dGetTailleUnite(nIdPolice, 0);
  // An unmeasured font answers 0.0, which must be stopped before the division.
  if (dUnite == 0.0) return 0.0;
  const double d = dUniteVersMm(65535, 0) / dUnite;  // an export page has no practical height limit
  // Whole lines only for a font; for -1 the result is a length in millimetres and keeps its
  // fraction.
  return nIdPolice == -1 ? d : std::floor(d);
}

double CHtml::dGetLargeurUtile(int nIdPolice) {
  double dLargeur = 0.0;
  {
    std::lock_guard<std::recursive_mutex> garde(GetVerrou());
    IInfoDC* pclInfo = __pGetInfoDC();
    // Without a surface description the width stays 0, and so does the answer.
    if (pclInfo != nullptr) dLargeur = pclInfo->dGetLargeurUtileMm();
  }
  const double dUnite = dGetTailleUnite(nIdPolice, 1);
  if (dUnite == 0.0) return 0.0;
  const double d = dLargeur / dUnite;
  // A width of 190 mm and an average character of 2.6 mm give 73.07, so 73 characters.
  return nIdPolice == -1 ? d : std::floor(d);
}

// --- the page surface ----------------------------------------------------------------------------

IInfoDC* CHtml::__pGetInfoDC() {
  COutputDC* pclSurface = pGetOutputDC(0, 0);
  return pclSurface != nullptr ? pclSurface->pGetInfoDC() : nullptr;
}

IInfoDC* CHtml::__pGetInfoDCOuvert() {
  // Takes the surface the settings already hold, so it must have been opened before; null without
  // settings or surface.
  COutputDC* pclSurface = m_pclReglages != nullptr ? m_pclReglages->pclGetOutputDC() : nullptr;
  return pclSurface != nullptr ? pclSurface->pGetInfoDC() : nullptr;
}

CPrinterFont* CHtml::__pPoliceMesure(int nIdPolice, bool bDefaut) {
  CFont* pclPolice = pGetPolice(nIdPolice);
  // The default font steps in only on request. dGetTailleUnite passes false, so an unknown font
  // gives it no size rather than the default font's.
  if (pclPolice == nullptr && bDefaut) pclPolice = pGetPolice(ID_POLICE_DEFAUT);
  return pclPolice != nullptr ? pclPolice->pclGetPoliceImprimante() : nullptr;
}
