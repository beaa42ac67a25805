/*
 * Drives a printer output by passing most requests to a settings object, m_pclReglages, which also
 * gives access to the drawing surface. Geometry calls open the surface with hGetDC, then hold the
 * device description for the length of the call. Fonts are created here and handed to the base
 * output's list, and their metrics are measured on the host surface when first needed. The
 * settings pointer can be null, so the methods test it and answer 0 or null. A document is begun
 * before its pages, because that call supplies the semaphore the pages release.
 */
#include "outputs/printer/CInfoDCTenue.h"
#include "outputs/printer/CPrinter.h"
#include "outputs/commands/CCmd.h"

#include <cmath>
#include <mutex>
#include <new>

#include "foundation/sync/CSemaphore.h"
#include "outputs/base/PRNSortie.h"
#include "outputs/devices/CInfoDC.h"
#include "outputs/devices/COutputDC.h"
#include "outputs/devices/IInfoDC.h"
#include "outputs/fonts/CDescPolice.h"
#include "outputs/fonts/CPrinterFont.h"
#include "outputs/images/CImageExt.h"
#include "outputs/printer/IPrinterJob.h"
#include "outputs/settings/CPrinterInfo.h"
#include "platform/vm/api/IConvertisseurHtmlRtf.h"
#include "platform/vm/api/ImprimantesHote.h"
#include "platform/vm/api/ISurfaceHote.h"

// --- life cycle ----------------------------------------------------------------------------------

CPrinter::CPrinter(const WCHAR* pszNom, IPrinterJob* pclJob, BOOL bReglagesPartages)
    : COutput(pszNom, pclJob), m_bReglagesPartages(bReglagesPartages), m_pclJobImprimante(pclJob) {
  m_nType = SORTIE_PRINTER;
  __CreePoliceDefaut();
  // With shared settings no object is created here, so m_pclReglages has to be supplied from
  // elsewhere before settings or surface calls can have an effect.
  if (!m_bReglagesPartages) {
    // the generic printer is recognised by its exact name
    const BOOL bGenerique = !m_clNom.bEstVide() && m_clNom.bEgalExact(NOM_GENERIQUE);
    // A failed allocation leaves the pointer null instead of throwing; the null tests in the other
    // methods cover that case too.
    m_pclReglages = new (std::nothrow) CPrinterInfo(pclJob, &m_clProprietaire, bGenerique);
  }
}

CPrinter::~CPrinter() {
  // Shared settings belong to someone else and are only forgotten; the object made by the
  // constructor is deleted.
  if (!m_bReglagesPartages) delete m_pclReglages;
  m_pclReglages = nullptr;
  if (m_pclConvertisseur) m_pclConvertisseur->Release();
  m_pclConvertisseur = nullptr;
  m_tabCommandes.LibereTout();
  m_tabImagesContenu.LibereTout();
}

// The constructor gives the settings object the address of m_clProprietaire, and the surface made
// here is tied to this output and its job. Null when memory runs out.
IPrinterSurface* CPrinter::CProprietaire::pclCreeSurface() {
  return new (std::nothrow) CScreenDC(m_clSortie.m_pclJobImprimante, &m_clSortie);
}

void CPrinter::__CreePoliceDefaut() {
  // the default face is one the host has; asking would open the surface while the output is
  // still being built
  __bAjoutePrinterFont([] {
    return new (std::nothrow)
        CPrinterFont(ID_POLICE_DEFAUT, TAILLE_POLICE_DEFAUT, POLICE_DEFAUT, NOM_POLICE_DEFAUT, 0, 0, 0, 1);
  });
  // Selecting comes after adding, since the selection goes by the font's number.
  bSelectionnePolice(ID_POLICE_DEFAUT);
}

bool CPrinter::__bSortieCouranteExport() const {
  return m_pclJobImprimante && IPrinterJob::bEstTypeExport(m_pclJobImprimante->nGetTypeSortieCourante());
}

// --- surface and settings ------------------------------------------------------------------------

CDriverInfo* CPrinter::pGetDriverInfo() { return m_pclReglages; }

COutputDC* CPrinter::pGetOutputDC(int, int) {
  if (m_pclReglages == nullptr) return nullptr;
  // Called for its effect: it opens the surface that the next line fetches. The handle itself is
  // not needed.
  m_pclReglages->hGetDC();
  return m_pclReglages->pclGetOutputDC();
}

COutputDC* CPrinter::pGetOutputDCPage(int a, int b) { return pGetOutputDC(a, b); }

HANDLE CPrinter::hGetDC() { return m_pclReglages ? m_pclReglages->hGetDC() : nullptr; }

ISurfaceHote* CPrinter::__pGetSurfaceHote() {
  COutputDC* pcl = pGetOutputDCPage(0, 0);
  return pcl ? pcl->pGetSurfaceHote() : nullptr;
}

void CPrinter::vNotifieDestination(int, int) {
  if (m_pclReglages) m_pclReglages->vReserve25();
}

void CPrinter::vSetModeInfoDC(int nMode) {
  // the surface is opened by the callers first; without it there is nothing to mark
  auto* pclSurface = m_pclReglages ? m_pclReglages->pclGetOutputDC() : nullptr;
  // Goes through pclGetOutputDC and not pGetOutputDC, so setting the mode never opens a surface by
  // itself. A description that is not a CInfoDC is left alone.
  IInfoDC* pclInfo = pclSurface ? pclSurface->pGetInfoDC() : nullptr;
  if (CInfoDC* pcl = dynamic_cast<CInfoDC*>(pclInfo)) pcl->m_nMode = nMode;
}

void CPrinter::vRafraichitDriver() {
  if (m_pclReglages) m_pclReglages->vRafraichitInfoDC(0);
}

void CPrinter::vSetModeSurface(int nMode) {
  // Unlike vSetModeInfoDC, this opens the surface when needed, because it passes through
  // pGetOutputDCPage.
  if (COutputDC* pcl = pGetOutputDCPage(0, 0)) pcl->bReserve40(nMode);
}

const WCHAR* CPrinter::pGetNomImprimante() { return m_pclReglages ? m_pclReglages->pGetNomImprimante() : nullptr; }

BOOL CPrinter::bSelectionneImprimante(const WCHAR* pszImprimante, int n) {
  return m_pclReglages ? m_pclReglages->bSelectionneImprimante(pszImprimante, n) : 0;
}

BOOL CPrinter::bConfigureImprimante(int nMode) { return m_pclReglages ? m_pclReglages->bConfigureImprimante(nMode) : 0; }

BOOL CPrinter::bAppliqueParametre(const WCHAR* pszTexte, BOOL bDefaut, BOOL bAppliquer, int nPapier) {
  return m_pclReglages ? m_pclReglages->bAppliqueParametre(pszTexte, bDefaut, bAppliquer, nPapier) : 0;
}

BOOL CPrinter::bParametreImprimante(int, int) { return m_pclReglages ? m_pclReglages->bParametreImprimante() : 0; }

BOOL CPrinter::bSetParamPrinter(const STParamPrinter& stParam, DWORD dwMasque, BOOL bDefaut, int nPapier) {
  return m_pclReglages ? m_pclReglages->bSetParamPrinter(stParam, dwMasque, bDefaut, nPapier) : 0;
}

BOOL CPrinter::bGetParamPrinter(STParamPrinter& stParam, DWORD dwMasque) {
  return m_pclReglages ? m_pclReglages->bGetParamPrinter(stParam, dwMasque) : 0;
}

int CPrinter::nGetMotParametre1() { return m_pclReglages ? m_pclReglages->m_nSpooler : 0; }
int CPrinter::nGetMotParametre2() { return m_pclReglages ? m_pclReglages->m_bMode55 : 0; }
int CPrinter::nGetMotParametre3() { return m_pclReglages ? m_pclReglages->m_nCopies : 0; }

void CPrinter::vSetIdentifiant(int nIdentifiant) {
  if (m_pclReglages) m_pclReglages->vSetIdentifiant(nIdentifiant);
}

// With host printers A and B, list 0 is "A", tab, "B"; another list is "A", line break, "B", tab,
// "A". Without printers the text is left empty.
BOOL CPrinter::bGetListeImprimantes(CTString& clListe, int nQuoi) {
  // No printer driver on this platform: the host's printers, the default first. List 0 has one
  // printer per field; any other list has them one per line in its first field and the default
  // printer in its second.
  const std::vector<std::u16string> tabNoms = klvm::ListeImprimantes();
  const WCHAR* pszSeparateur = nQuoi == 0 ? u"\t" : u"\r\n";
  clListe.Vide();
  for (const std::u16string& sNom : tabNoms) {
    if (!clListe.bEstVide()) clListe.Ajoute(pszSeparateur);
    clListe.Ajoute(sNom.c_str());
  }
  if (nQuoi != 0 && !tabNoms.empty()) {
    clListe.AjouteCaractere(u'\t');
    clListe.Ajoute(tabNoms.front().c_str());
  }
  // The result is the settings object's answer and says nothing about clListe, which is filled
  // even when 0 is returned.
  return m_pclReglages ? m_pclReglages->bGetListeImprimantes(nullptr) : 0;
}

BOOL CPrinter::bReglageImprimante(int, BOOL) { return m_pclReglages ? m_pclReglages->bReglageImprimante() : 0; }

void CPrinter::vInitDefauts() {
  if (m_pclReglages) m_pclReglages->vInitDefauts();
}

void CPrinter::vReglageSortie(int, int) {
  if (m_pclReglages) m_pclReglages->vReglageSortie();
}

void CPrinter::vSetRectanglePage(CCmd* pclCmd, BOOL bFlag, double dHaut, double dBas, double dGauche, double dDroite) {
  if (m_pclReglages == nullptr) return;
  // The settings receive the rectangle before the surface is told of the command. A surface that
  // does not exist yet is not opened for this.
  m_pclReglages->vSetRectanglePage(0, bFlag, dHaut, dBas, dGauche, dDroite);
  if (auto* pclSurface = m_pclReglages->pclGetOutputDC()) pclSurface->vReserve54(pclCmd);
}

BOOL CPrinter::bGetMargesEffectives(double adMarges[4]) {
  return m_pclReglages ? m_pclReglages->bGetMargesEffectives(adMarges) : 0;
}

BOOL CPrinter::bSetOrientation(int nOrientation) {
  return m_pclReglages ? m_pclReglages->bSetOrientation(nOrientation) : 0;
}

BOOL CPrinter::bAppliqueFormatPage(const CFormatPage* pclFormat) {
  return m_pclReglages ? m_pclReglages->bAppliqueFormatPage(pclFormat) : 0;
}

// --- geometry ------------------------------------------------------------------------------------

double CPrinter::dGetDecalageY() {
  // The surface is opened before the description is taken, and the geometry methods below keep
  // this order. Axis 0 is vertical and axis 1 horizontal, so the value and the axis passed to
  // dUniteVersMm must agree.
  hGetDC();
  CInfoDCTenue info(*this);
  return info ? info->dUniteVersMm(info->nGetDecalageY(), 0) : 0.0;
}

double CPrinter::dGetDecalageX() {
  hGetDC();
  CInfoDCTenue info(*this);
  return info ? info->dUniteVersMm(info->nGetDecalageX(), 1) : 0.0;
}

double CPrinter::dGetHauteurPage() {
  hGetDC();
  CInfoDCTenue info(*this);
  return info ? info->dUniteVersMm(info->nGetHauteur(), 0) : 0.0;
}

double CPrinter::dGetLargeurPage() {
  hGetDC();
  CInfoDCTenue info(*this);
  return info ? info->dUniteVersMm(info->nGetLargeur(), 1) : 0.0;
}

// The four margins are in device units, while the offsets and page sizes above are in millimetres;
// convert with dUniteVersMm before mixing them.
int CPrinter::nGetMargeGauche() {
  hGetDC();
  CInfoDCTenue info(*this);
  return info ? info->nGetMargeGauche() : 0;
}

int CPrinter::nGetMargeDroite() {
  hGetDC();
  CInfoDCTenue info(*this);
  return info ? info->nGetMargeDroite() : 0;
}

int CPrinter::nGetMargeHaut() {
  hGetDC();
  CInfoDCTenue info(*this);
  return info ? info->nGetMargeHaut() : 0;
}

int CPrinter::nGetMargeBas() {
  hGetDC();
  CInfoDCTenue info(*this);
  return info ? info->nGetMargeBas() : 0;
}

double CPrinter::dUniteVersMm(int nUnites, int nAxe) {
  hGetDC();
  CInfoDCTenue info(*this);
  return info ? info->dUniteVersMm(nUnites, nAxe) : 0.0;
}

// The axis comes first here but second in dUniteVersMm. Swapped arguments still compile, through
// implicit conversion between int and double.
int CPrinter::nMmVersUnite(int nAxe, double dMm) {
  hGetDC();
  CInfoDCTenue info(*this);
  return info ? info->nMmVersUnite(nAxe, dMm) : 0;
}

// Returns the metrics kept by the font when it has them; otherwise measures them on the host
// surface and stores them in the font for later calls. On 0 the caller must not use tm.
BOOL CPrinter::__bMetriques(CPrinterFont& clPolice, TEXTMETRICW& tm) {
  if (clPolice.bGetMetriques(&tm)) return 1;
  // Selecting the font and measuring it must not be interleaved with another thread's selection
  // under the same lock. The mutex is recursive, so a caller that already holds it can come
  // through here.
  std::lock_guard<std::recursive_mutex> garde(m_csSortie);
  COutputDC* pclSurface = pGetOutputDCPage(0, 0);
  ISurfaceHote* pclHote = pclSurface ? pclSurface->pGetSurfaceHote() : nullptr;
  if (pclHote == nullptr) return 0;
  // The font is attached to the surface before its handle is requested, and the handle is selected
  // before measuring, because the measuring call is given no font of its own.
  clPolice.SetSurface(pclSurface);
  auto* pclSysteme = static_cast<IPoliceHote*>(clPolice.nGetHandle(this));
  if (pclSysteme == nullptr) return 0;
  pclHote->vSelectionnePolice(pclSysteme);
  PRN_GetTextMetrics(pclHote, &tm, nullptr);
  clPolice.SetMetriques(tm);
  return 1;
}

// Gives the size in millimetres of one unit of the font: average character width for axis 1, text
// height for another axis. Font -1 means plain millimetres, hence 1.0. An unknown font or a failed
// measure gives 0.0, which callers must not divide by.
double CPrinter::dGetTailleUnite(int nIdPolice, int nAxe) {
  if (nIdPolice == -1) return 1.0;
  hGetDC();
  auto* pclPolice = dynamic_cast<CPrinterFont*>(pGetPolice(nIdPolice));
  TEXTMETRICW tm{};
  if (pclPolice == nullptr || !__bMetriques(*pclPolice, tm)) return 0.0;
  return nAxe == 1 ? dUniteVersMm(tm.tmAveCharWidth, 1) : dUniteVersMm(tm.tmHeight, 0);
}

// For font -1 the answer is in millimetres, otherwise in whole text lines. With 280 mm usable and
// a 4.5 mm line, 62.2 is cut to 62, as a partial line does not count.
double CPrinter::dGetHauteurUtile(int nIdPolice) {
  hGetDC();
  CInfoDCTenue info(*this);
  const double dHauteur = info ? info->dGetHauteurUtileMm() : 0.0;
  if (nIdPolice == -1) return dHauteur;
  const double dCellule = dGetTailleUnite(nIdPolice, 0);
  return dCellule > 0.0 ? std::floor(dHauteur / dCellule) : 0.0;
}

double CPrinter::dGetLargeurUtile(int nIdPolice) {
  hGetDC();
  CInfoDCTenue info(*this);
  const double dLargeur = info ? info->dGetLargeurUtileMm() : 0.0;
  if (nIdPolice == -1) return dLargeur;
  const double dCellule = dGetTailleUnite(nIdPolice, 1);
  // Whole characters of average width: 190 mm at 2.4 mm each gives 79. The test keeps an
  // unmeasured font, whose size is 0.0, from causing a division by zero.
  return dCellule > 0.0 ? std::floor(dLargeur / dCellule) : 0.0;
}

double CPrinter::dSetPositionX(double dX) {
  COutputDC* pcl = pGetOutputDC(0, 0);
  return pcl ? pcl->dSetPositionX(dX, 0) : 0.0;
}

double CPrinter::dSetPositionY(double dY) {
  COutputDC* pcl = pGetOutputDC(0, 0);
  if (pcl == nullptr) return 0.0;
  BOOL bDepassement = 0;
  // The overflow flag is set for export types, and for types 7 and 8 only when the job's
  // page-break word equals SAUT_PAGE_DEBORDEMENT. Without a job it stays 0.
  if (m_pclJobImprimante) {
    const int nType = m_pclJobImprimante->nGetTypeSortieCourante();
    bDepassement = IPrinterJob::bEstTypeExport(nType) ||
                   ((nType == 7 || nType == 8) &&
                    m_pclJobImprimante->nGetMotSautPage() == IPrinterJob::SAUT_PAGE_DEBORDEMENT);
  }
  return pcl->dSetPositionY(dY, bDepassement);
}

// --- fonts ---------------------------------------------------------------------------------------

template <class Fabrique>
BOOL CPrinter::__bAjoutePrinterFont(Fabrique&& fabrique) {
  CPrinterFont* pcl = fabrique();
  if (pcl == nullptr) return 0;
  // The temporary reference keeps the font alive during bAjoutePolice. Once it is given back, the
  // font lives on only through a reference taken by the list, so pcl must not be used after
  // Release.
  pcl->AddRef();
  const BOOL b = bAjoutePolice(pcl);
  pcl->Release();
  return b;
}

BOOL CPrinter::nCreePolice(int nId, int nTaille, DWORD dwStyle, int nFamille, COLORREF nCouleur, int nAngle) {
  return __bAjoutePrinterFont(
      [&] { return new (std::nothrow) CPrinterFont(nId, nTaille, dwStyle, nFamille, nCouleur, nAngle); });
}

BOOL CPrinter::nCreePoliceNom(int nId, int nTaille, DWORD dwStyle, const WCHAR* pszNom, BOOL bTemporaire,
                              COLORREF nCouleur, int nAngle, int nJeuCaracteres) {
  return __bAjoutePrinterFont([&] {
    auto* pcl =
        new (std::nothrow) CPrinterFont(nId, nTaille, dwStyle, pszNom, bTemporaire, nCouleur, nAngle, nJeuCaracteres);
    // Marked before the factory returns, so the font is already marked when it enters the list.
    if (pcl != nullptr) PRN_MarqueSubstitution(this, *pcl);
    return pcl;
  });
}

BOOL CPrinter::nCreePoliceSurface(int nId, int a, int b, const WCHAR* pszNom, int nTaille, DWORD dwStyle,
                                  COLORREF nCouleur) {
  // Fetched before the font is built, which opens the surface if necessary; the pointer handed to
  // the font is null when there is none.
  COutputDC* pclSurface = pGetOutputDC(0, 0);
  return __bAjoutePrinterFont([&] {
    return new (std::nothrow) CPrinterFont(nId, pclSurface, a, b, pszNom, 0, nTaille, dwStyle, nCouleur);
  });
}

int CPrinter::nGetIdPolice(const CDescPolice* pclDescription, BOOL bTemporaire) {
  if (pclDescription == nullptr) return 0;
  std::lock_guard<std::recursive_mutex> garde(m_csSortie);
  // COULEUR_AUCUNE is a marker and not a colour, so it is replaced by 0 before the cast to
  // COLORREF.
  const int32_t nCouleur = pclDescription->m_nCouleur == CDescPolice::COULEUR_AUCUNE ? 0 : pclDescription->m_nCouleur;
  return nAjoutePolice(pclDescription->m_szNom, pclDescription->m_nTaille, pclDescription->m_dwStyle, 0,
                       static_cast<COLORREF>(nCouleur), pclDescription->m_nAngle, pclDescription->nGetJeuCaracteres(),
                       bTemporaire, nullptr);
}

void CPrinter::vReinitialisePolice() {
  COutput::vReinitialisePolice();
  if (m_pclReglages) m_pclReglages->bReinitialise();
  // Recreated last, after both resets, so that the output again has its default font, selected.
  __CreePoliceDefaut();
}

// Works on a host font directly and measures it at each call, without the stored metrics that
// __bMetriques uses. The width is in device units, and a null font gives 0.
int CPrinter::nGetLargeurMoyenne(IPoliceHote* pclPolice) {
  if (pclPolice == nullptr) return 0;
  TEXTMETRICW tm;
  std::lock_guard<std::recursive_mutex> garde(m_csSortie);
  PRN_GetTextMetrics(__pGetSurfaceHote(), &tm, pclPolice);
  return tm.tmAveCharWidth;
}

// --- document and pages --------------------------------------------------------------------------

BOOL CPrinter::bDebutDocument(const WCHAR*, const WCHAR*, int, CSemaphore* pclSemaphorePage, int, int) {
  // Numbers are formatted by the library's own formatter, which ignores the locale: the
  // process's locale stays the host's.
  m_pclSemaphorePage = pclSemaphorePage;
  return m_pclReglages ? m_pclReglages->bDebutDocument() : 0;
}

BOOL CPrinter::bFinDocument() {
  const BOOL b = m_pclReglages ? m_pclReglages->bFinDocument() : 0;
  // The job is marked as finished only if the settings object really ended the document.
  if (b && m_pclJobImprimante) m_pclJobImprimante->SetDocumentTermine();
  return b;
}

BOOL CPrinter::bAbandonneDocument() {
  // The job is aborted first, and this happens even when there is no settings object to abandon
  // the document.
  if (m_pclJobImprimante) m_pclJobImprimante->Abort(0);
  return m_pclReglages ? m_pclReglages->bAbandonneDocument() : 0;
}

BOOL CPrinter::bDebutPage() {
  const BOOL b = m_pclReglages ? m_pclReglages->bDebutPage(0, 0) : 0;
  if (m_pclSemaphorePage == nullptr) return 0;
  // One count is released whether or not the page could be started, so a thread waiting for this
  // page is not left blocked by a failure; the failure is reported through b.
  m_pclSemaphorePage->nLibere(1, nullptr);
  return b;
}

BOOL CPrinter::bFinPage() {
  // The base class's end of page runs only after the settings object has ended the page, and is
  // skipped when that fails.
  if (m_pclReglages == nullptr || !m_pclReglages->bFinPage(0, 0)) return 0;
  return COutput::bFinPage();
}
