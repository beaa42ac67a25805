/*
 * Gives an output's settings their base behaviour: parameter texts become fields, and document and
 * page calls go on to the surface when there is one. A text enters by bAppliqueParametre, which
 * splits it, raises m_bModeDefaut for a default text and hands key and value to __AppliqueMotCle,
 * whose setters write the fields. The "given" and "explicit" flags decide whether a later default
 * may replace a value; vInitDefauts clears them, also when a document ends or is abandoned. The
 * base bOuvreSurface creates nothing, so code that needs a surface tests m_pclSurface again after
 * calling it.
 */
#include "outputs/settings/CDriverInfo.h"

#include <climits>

#include "foundation/strings/CTString.h"
#include "outputs/paper/PAPIER.h"
#include "outputs/settings/IPrintJobAccess.h"
#include "outputs/settings/IPrinterSurface.h"
#include "outputs/settings/eDESTINATIONPRN.h"

std::atomic<BOOL> PRN_bAnimationChampCliquable{1};
std::atomic<BOOL> PRN_bJustificationRTF{0};
std::atomic<BOOL> PRN_bRTF41{0};
// Unlike the three options above, this one and the two below keep their value through
// bReinitialise.
std::atomic<BOOL> PRN_bPersistanceGlobale{0};
std::atomic<BOOL> PRN_bPlacementCaractere{0};
std::atomic<BOOL> PRN_bAffichageImprimante{0};

namespace {

// A decimal integer from the leading digits of the text, as the C runtime reads one: white space
// and a sign may come first, reading stops at the first non-digit, no digits give 0. Values out
// of range saturate instead of overflowing.
int nLitEntier(const WCHAR* psz) {
  while (*psz == u' ' || (*psz >= u'\t' && *psz <= u'\r')) ++psz;
  const bool bNegatif = *psz == u'-';
  if (*psz == u'-' || *psz == u'+') ++psz;
  long long n = 0;
  for (; *psz >= u'0' && *psz <= u'9'; ++psz) {
    n = n * 10 + (*psz - u'0');
    // Stops once past 2147483648, the magnitude of INT_MIN, so "-2147483648" is still read
    // exactly. The value multiplied by 10 is at most that number, which leaves a long long far
    // from overflow however many digits follow.
    if (n > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (bNegatif) n = -n;
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

bool bEntre(int n, int nMin, int nMax) { return n >= nMin && n <= nMax; }

}  // namespace

CDriverInfo::CDriverInfo(IPrintJobAccess* pclJob, IPrinterSettingsOwner* pclSortie)
    : m_pclJob(pclJob), m_pclSortie(pclSortie) {}

// A CDriverInfo never creates a surface; printer settings release their own.
CDriverInfo::~CDriverInfo() { m_bOuvert = 0; }

bool CDriverInfo::bSurfaceAccepteReglages() const {
  return m_pclSurface != nullptr && m_pclSurface->bAccepteReglages();
}

// --- parameter texts ---------------------------------------------------------------------------

void CDriverInfo::__DecoupeParametre(const WCHAR* pszTexte, CTString& clCle, CTString& clValeur) {
  CTString clTexte(pszTexte);
  // In "COPIES = 3" the sign is at index 7: the key is cut from the 7 characters before it, the
  // value from index 8 on, and the spaces left around both are trimmed below. A second "=" stays
  // in the value.
  const int nEgal = clTexte.nChercheCaractere(u'=', 0);
  if (nEgal < 0) {
    clCle = clTexte;
    clValeur.Vide();
  } else {
    clTexte.Gauche(clCle, nEgal);
    clTexte.Milieu(clValeur, nEgal + 1);
  }
  clCle.pszSupprimeEspaces();
  clValeur.pszSupprimeEspaces();
}

BOOL CDriverInfo::bAppliqueParametre(const WCHAR* pszTexte, BOOL bDefaut, BOOL bAppliquer, int) {
  if (!bAppliquer) return 1;
  CTString clCle, clValeur;
  __DecoupeParametre(pszTexte, clCle, clValeur);
  // The setters take no default argument and read this field instead. It is cleared again after
  // the call, otherwise setters called directly later would be treated as defaults.
  m_bModeDefaut = bDefaut;
  __AppliqueMotCle(clCle, clValeur);
  m_bModeDefaut = 0;
  return 1;
}

// --- keyword setters with an effect ---------------------------------------------------------------

void CDriverInfo::__SetOrientationMotCle(int nOrientation) {
  if (m_bModeDefaut && m_bOrientationExplicite) return;
  // The base orientation is taken from the first one given since the last reset; later ones change
  // only m_nOrientation. PAYSAGE followed by PORTRAIT leaves a base of 2 and an orientation of 1.
  if (!m_bOrientationDonnee) {
    m_nOrientationBase = nOrientation;
    if (!m_bModeDefaut) m_bOrientationExplicite = 1;
  }
  m_bOrientationDonnee = 1;
  m_nOrientation = nOrientation;
}

void CDriverInfo::vSetFormatPapierA4(const WCHAR*) { vSetFormatPapierCode(DMPAPER_A4); }

void CDriverInfo::vSetFormatPapierCode(int nCode) {
  if (PAPIER_nDepuisCodeWindows(nCode) < 0) return;
  if (!m_bModeDefaut) {
    m_nFormatPapier = nCode;
    m_bPapierExplicite = 1;
    m_bPapierDonne = 1;
  } else if (!m_bPapierExplicite) {
    // Defaults may replace each other, the last one winning, until an explicit paper has been set.
    m_nFormatPapier = nCode;
    m_bPapierDonne = 1;
  }
}

// The caller passes the fields of one dimension by reference, so height and width keep separate
// flags. A null or empty text changes neither size nor flags, while a text without digits counts
// as given and stores 0.
void CDriverInfo::__SetTaillePage(const WCHAR* pszValeur, int& nTaille, BOOL& bDonnee, BOOL& bExplicite) {
  if (m_bModeDefaut && bExplicite) return;
  if (pszValeur == nullptr || *pszValeur == 0) return;
  if (!m_bModeDefaut && !bDonnee) bExplicite = 1;
  bDonnee = 1;
  nTaille = nLitEntier(pszValeur);
}

void CDriverInfo::vSetHauteurPage(const WCHAR* pszValeur) {
  __SetTaillePage(pszValeur, m_nHauteurPage, m_bHauteurDonnee, m_bHauteurExplicite);
}

void CDriverInfo::vSetLargeurPage(const WCHAR* pszValeur) {
  __SetTaillePage(pszValeur, m_nLargeurPage, m_bLargeurDonnee, m_bLargeurExplicite);
}

void CDriverInfo::vSetCopies(const WCHAR* pszValeur) {
  // Here the first default wins: once any count has been given, a later default is ignored. An
  // explicit text still replaces the count.
  if (m_bModeDefaut && m_bCopiesDonnees) return;
  if (pszValeur == nullptr || *pszValeur == 0) return;
  m_bCopiesDonnees = 1;
  m_nCopies = nLitEntier(pszValeur);
}

// --- records, orientation, page formats: nothing to do without a printer ----------------------

BOOL CDriverInfo::bSetParamPrinter(const STParamPrinter&, DWORD, BOOL, int) { return 1; }
BOOL CDriverInfo::bGetParamPrinter(STParamPrinter&, DWORD) { return 1; }
BOOL CDriverInfo::bSelectionneImprimante(const WCHAR*, int) { return 1; }
BOOL CDriverInfo::bConfigureImprimante(int) { return 1; }
BOOL CDriverInfo::bSetOrientation(int) { return 0; }
BOOL CDriverInfo::bAppliqueFormatPage(const CFormatPage*) { return 1; }
// Reports success without setting m_pclSurface; a class that has a surface to open overrides this.
BOOL CDriverInfo::bOuvreSurface(int, int, int, BOOL) { return 1; }

// --- resets and copies -----------------------------------------------------------------------

void CDriverInfo::vInitDefauts() {
  m_nReserve4 = 1;
  m_nReserve2 = 2;
  m_bModeDefaut = 0;
  // Only the flag is cleared: m_nCopies keeps its count, and the next default text may replace it.
  // bReinitialise is what puts the count back to 1.
  m_bCopiesDonnees = 0;
  m_bOrientationDonnee = m_bPapierDonne = m_bHauteurDonnee = m_bLargeurDonnee = 0;
  m_bHauteurExplicite = m_bOrientationExplicite = m_bPapierExplicite = m_bLargeurExplicite = 0;
  m_nReserve1 = m_nReserve3 = m_nReserve5 = 0;
  m_nOrientationBase = m_nOrientation = 0;
  m_nFormatPapier = m_nHauteurPage = m_nLargeurPage = 0;
  m_nReserve6 = m_nReserve7 = 0;
  m_rcPage = STMargesPage{};
}

BOOL CDriverInfo::bReinitialise() {
  if (m_pclSurface) m_pclSurface->vReinitialiseInfoDC(0, 0);
  m_nSpooler = 0;
  m_bMode55 = 0;
  m_bSubstitutionArial = 1;
  PRN_bJustificationRTF = 0;
  m_nCopies = 1;
  PRN_bRTF41 = 0;
  PRN_bAnimationChampCliquable = 1;
  // A virtual call, so a derived class's own defaults are reset here too.
  vInitDefauts();
  return 1;
}

BOOL CDriverInfo::bCopieParametres(const CDriverInfo& clSource, int, BOOL) {
  m_nSpooler = clSource.m_nSpooler;
  m_bSubstitutionArial = clSource.m_bSubstitutionArial;
  // 0 means that the source never received an orientation, so the one already held here is kept.
  // Copies, paper and page size are not copied at all.
  if (clSource.m_nOrientationBase != 0) m_nOrientationBase = clSource.m_nOrientationBase;
  m_nReserve3 = clSource.m_nReserve3;
  m_nReserve4 = clSource.m_nReserve4;
  m_nReserve1 = clSource.m_nReserve1;
  m_nReserve2 = clSource.m_nReserve2;
  const STMargesPage& rc = clSource.m_rcPage;
  // Going through the setter rather than assigning m_rcPage lets the surface receive the margins
  // too.
  vSetRectanglePage(0, 1, rc.dHaut, rc.dBas, rc.dGauche, rc.dDroite);
  return 1;
}

BOOL CDriverInfo::bCopieParametresSimple(const CDriverInfo& clSource, int a, BOOL bPrendre) {
  // The qualified name bypasses virtual dispatch: this runs the base copy even when a derived
  // class overrides bCopieParametres.
  return CDriverInfo::bCopieParametres(clSource, a, bPrendre);
}

// --- the surface -------------------------------------------------------------------------------

BOOL CDriverInfo::bFormatPapierAccepte(int nCode, int, int, INT* pnPaire) {
  if (pnPaire) pnPaire[0] = pnPaire[1] = 0;
  // Without a surface that takes settings there is nothing to restrict the paper, so any code is
  // accepted.
  if (!bSurfaceAccepteReglages()) return 1;
  // Between 1 and 41 this refuses 2, 3, 10, 18, 24 to 26, 29 and 30.
  return nCode == 1 || bEntre(nCode, 4, 9) || bEntre(nCode, 11, 17) || bEntre(nCode, 19, 23) ||
         nCode == 27 || nCode == 28 || bEntre(nCode, 31, 41) || nCode == 256;
}

BOOL CDriverInfo::bFinDocument() {
  // The settings are reset before the surface is told, so they are gone even when the surface
  // reports a failure.
  vInitDefauts();
  return m_pclSurface ? m_pclSurface->bFinDocument() : 1;
}

BOOL CDriverInfo::bAbandonneDocument() {
  vInitDefauts();
  return m_pclSurface ? m_pclSurface->bAbandonneDocument() : 1;
}

// A page needs a surface: without one this gives 0, whereas ending or abandoning a document gives
// 1.
BOOL CDriverInfo::bDebutPage(int a, int b) { return m_pclSurface ? m_pclSurface->bDebutPage(a, b) : 0; }
BOOL CDriverInfo::bFinPage(int a, int b) { return m_pclSurface ? m_pclSurface->bFinPage(a, b) : 0; }

void CDriverInfo::vLibereSurface() {
  if (m_pclSurface == nullptr) return;
  // Has to be asked before the delete. For a surface that takes no settings, m_bOuvert stays as it
  // was.
  if (m_pclSurface->bAccepteReglages()) m_bOuvert = 0;
  delete m_pclSurface;
  m_pclSurface = nullptr;
}

HANDLE CDriverInfo::hGetDC() {
  // Both tests are needed, since bOuvreSurface may return 1 and still leave no surface.
  if (!bOuvreSurface(0, 1, 1, 1) || m_pclSurface == nullptr) return nullptr;
  return m_pclSurface->hGetHandle();
}

void CDriverInfo::vAppliquePapierSurface(int nPapier) {
  if (bSurfaceAccepteReglages()) return;
  bOuvreSurface(0, 1, 1, 1);
  if (m_pclSurface == nullptr) return;
  // Stays -1 for an output that is not measuring, whatever nPapier says.
  int nIndex = -1;
  // Only the measuring output follows the page-by-page paper of the job.
  if (m_pclSortie && m_pclSortie->bEstCalcul())
    nIndex = (nPapier == -1 && m_pclJob) ? m_pclJob->nGetPositionSautPage() : nPapier;
  m_pclSurface->bAppliquePapier(nIndex, 0, 1);
}

BOOL CDriverInfo::bGetMargesEffectives(double adMarges[4]) {
  const double dX = m_pclSurface ? m_pclSurface->dGetDecalageXMm() : 0.0;
  const double dY = m_pclSurface ? m_pclSurface->dGetDecalageYMm() : 0.0;
  // Each side gets the larger of its margin and the surface offset: a left margin of 5 mm with an
  // offset of 6 mm gives 6. The same offset serves both opposite sides, and it is 0 without a
  // surface.
  adMarges[0] = m_rcPage.dGauche > dX ? m_rcPage.dGauche : dX;
  adMarges[1] = m_rcPage.dHaut > dY ? m_rcPage.dHaut : dY;
  adMarges[2] = m_rcPage.dDroite > dX ? m_rcPage.dDroite : dX;
  adMarges[3] = m_rcPage.dBas > dY ? m_rcPage.dBas : dY;
  return 1;
}

void CDriverInfo::vRafraichitInfoDC(int nValeur) {
  if (m_pclSurface == nullptr) {
    bOuvreSurface(0, 1, 1, 0);
    // The caller's value is dropped when the surface had to be opened here; it then refreshes with
    // 0.
    nValeur = 0;
  }
  if (m_pclSurface) m_pclSurface->vRafraichitInfoDC(nValeur);
}

void CDriverInfo::vMarqueSurfaceModifiee() {
  if (m_pclSurface) m_pclSurface->vMarqueModifiee();
}

void CDriverInfo::vSetTailleReduite(BOOL bReduite) {
  if (m_pclSurface) m_pclSurface->vSetTailleReduite(bReduite);
}

void CDriverInfo::vSetRectanglePage(int a, int b, double dHaut, double dBas, double dGauche, double dDroite) {
  if (m_pclSurface == nullptr) bOuvreSurface(0, 1, 1, 0);
  // The surface receives the values unchanged, -1.0 included; the tests below apply that marker to
  // m_rcPage only. The margins are recorded there even when no surface could be opened.
  if (m_pclSurface) m_pclSurface->vSetMarges(a, b, dHaut, dBas, dGauche, dDroite);
  if (dHaut != -1.0) m_rcPage.dHaut = dHaut;
  if (dBas != -1.0) m_rcPage.dBas = dBas;
  if (dGauche != -1.0) m_rcPage.dGauche = dGauche;
  if (dDroite != -1.0) m_rcPage.dDroite = dDroite;
}

// --- destinations --------------------------------------------------------------------------------

BOOL CDriverInfo::bDestinationVirtuelle() const {
  if (m_pclJob == nullptr) return 0;
  const int n = m_pclJob->nGetDestination();
  // Not the inverse of bBesoinImprimante: 0 to 3, 13 and 14 are listed only here, 4 to 12, -1 and
  // 12352 to 12356 only there, and the export range in both.
  return bEntre(n, 0, 3) || n == 13 || n == 14 || bEntre(n, DESTINATION_EXPORT_PREMIERE, DESTINATION_EXPORT_DERNIERE);
}

BOOL CDriverInfo::bBesoinImprimante() const {
  // Without a job the destination is unknown, and a printer is assumed to be needed.
  if (m_pclJob == nullptr) return 1;
  const int n = m_pclJob->nGetDestination();
  return !(bEntre(n, 4, 12) || n == -1 || bEntre(n, DESTINATION_EXPORT_PREMIERE, DESTINATION_EXPORT_DERNIERE) || bEntre(n, 12352, 12356));
}
