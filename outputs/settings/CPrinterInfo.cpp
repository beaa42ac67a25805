/*
 * Opens a drawing surface through the output, owns it, and applies paper and orientation to it.
 * The setters, the record calls and the text call first go through __bOuvreSiFerme and give up
 * with 0 if opening is refused; after that they update the settings fields and refresh the
 * surface. The "given" and "explicit" flags, read together with the lasting m_bModeDefaut, decide
 * whether a default value may replace an earlier one. A successful open can still leave no
 * surface, so later steps test m_pclSurface.
 */
#include "outputs/settings/CPrinterInfo.h"

#include "foundation/strings/CTString.h"
#include "outputs/paper/PAPIER.h"
#include "outputs/paper/STParamPrinter.h"
#include "outputs/settings/IPrinterSurface.h"

CPrinterInfo::CPrinterInfo(IPrintJobAccess* pclJob, IPrinterSettingsOwner* pclSortie, BOOL bFerme)
    : CDriverInfo(pclJob, pclSortie), m_bFerme(bFerme) {}

CPrinterInfo::~CPrinterInfo() {
  // The settings own the surface. Clearing the pointer keeps the base destructor, which runs next,
  // from seeing freed memory.
  delete m_pclSurface;
  m_pclSurface = nullptr;
  m_bOuvert = 0;
}

// --- opening -------------------------------------------------------------------------------------

void CPrinterInfo::__OuvreSurface() {
  // Any earlier surface goes first, so a repeated open does not leak it. m_bOuvert is set only at
  // the end, once a surface exists and its device description has been created ahead of the paper.
  delete m_pclSurface;
  m_pclSurface = m_pclSortie ? m_pclSortie->pclCreeSurface() : nullptr;
  if (m_pclSurface == nullptr) return;
  m_pclSurface->bCreeInfoDC(-1);
  m_pclSurface->bAppliquePapier(-1, 0, 1);
  m_bOuvert = 1;
}

// 1 means that no physical printer is needed, not that a surface exists: without an owning output,
// __OuvreSurface leaves m_pclSurface null and this still returns 1. A virtual destination is
// tested first, so it opens even if bBesoinImprimante would refuse.
BOOL CPrinterInfo::bOuvre() {
  if (bDestinationVirtuelle()) {
    __OuvreSurface();
    return 1;
  }
  if (bReserve20()) return 1;
  if (bBesoinImprimante()) return 0;
  __OuvreSurface();
  return 1;
}

// Tests m_bOuvert, not m_bFerme: a surface closed through vFermeSurface is opened again by the
// next setter.
BOOL CPrinterInfo::__bOuvreSiFerme() { return m_bOuvert || bOuvre(); }

BOOL CPrinterInfo::bOuvreSurface(int a, int, int, BOOL bGarder) {
  if (m_pclSurface && !bGarder) {
    // Only a surface that takes settings clears m_bOuvert and so gets rebuilt below. Another kind
    // is dropped with the flag still set, and the call then ends on the null test with 0.
    if (m_pclSurface->bAccepteReglages()) m_bOuvert = 0;
    delete m_pclSurface;
    m_pclSurface = nullptr;
  }
  if (a) return 0;
  if (!m_bOuvert) return bOuvre();
  return m_pclSurface != nullptr;
}

void CPrinterInfo::vLibereSurfaceSeule() {
  delete m_pclSurface;
  m_pclSurface = nullptr;
  m_bOuvert = 0;
}

void CPrinterInfo::vFermeSurface() {
  vLibereSurfaceSeule();
  m_bFerme = 1;
}

void CPrinterInfo::vInitDefauts() {
  CDriverInfo::vInitDefauts();
  m_bFerme = 0;
}

// --- paper and orientation --------------------------------------------------------------------

bool CPrinterInfo::__bAppliquePapierSurface(int nCode) {
  if (!bSurfaceAccepteReglages()) return false;
  // The Windows code becomes a paper-table row; a negative row means an unknown code, and neither
  // surface nor settings change.
  const int nFormat = PAPIER_nDepuisCodeWindows(nCode);
  if (nFormat < 0) return false;
  m_pclSurface->SetPapier(nFormat);
  m_pclSurface->bAppliquePapier(-1, 0, 1);
  return true;
}

// The paper reaches the settings only once the surface has taken it.
void CPrinterInfo::__SetFormatPapierSurface(int nCode) {
  // A default paper never replaces an explicit one. The explicit mark is set only by the first
  // paper given outside default mode.
  if (m_bModeDefaut && m_bPapierExplicite) return;
  if (!__bAppliquePapierSurface(nCode)) return;
  if (!m_bModeDefaut && !m_bPapierDonne) m_bPapierExplicite = 1;
  m_nFormatPapier = nCode;
  m_bPapierDonne = 1;
}

void CPrinterInfo::vSetFormatPapierCode(int nCode) { __SetFormatPapierSurface(nCode); }

BOOL CPrinterInfo::bFormatPapierAccepte(int nCode, int a, int b, INT* pnPaire) {
  return CDriverInfo::bFormatPapierAccepte(nCode, a, b, pnPaire) ? 1 : 0;
}

BOOL CPrinterInfo::bSetOrientation(int nOrientation) {
  if (!__bOuvreSiFerme()) return 0;
  // In default mode, an orientation already given keeps its m_nOrientationBase, while
  // m_nOrientation below still takes the new value.
  if (!(m_bOrientationDonnee && m_bModeDefaut)) {
    m_nOrientationBase = nOrientation;
    if (!m_bOrientationDonnee && !m_bModeDefaut) m_bOrientationExplicite = 1;
  }
  m_bOrientationDonnee = 1;
  m_nOrientation = nOrientation;
  bRafraichit(-1);
  return 1;
}

BOOL CPrinterInfo::bAppliqueFormatPage(const CFormatPage*) {
  if (!__bOuvreSiFerme()) return 0;
  return bRafraichit(-1);
}

// --- parameter texts and records -------------------------------------------------------------------

BOOL CPrinterInfo::bAppliqueParametre(const WCHAR* pszTexte, BOOL bDefaut, BOOL bAppliquer, int nPapier) {
  if (!__bOuvreSiFerme()) return 0;
  CTString clCle, clValeur;
  __DecoupeParametre(pszTexte, clCle, clValeur);
  // The default flag must be in place before the keyword is applied, since the paper and
  // orientation setters read it. It is cleared while the paper is pushed to the surface, then left
  // at bDefaut for later calls.
  m_bModeDefaut = bAppliquer ? bDefaut : 0;
  __AppliqueMotCle(clCle, clValeur);
  if (bAppliquer) m_bModeDefaut = 0;
  if (m_pclSurface) {
    if (bAppliquer)
      vAppliquePapierSurface(nPapier);
    else
      m_bAAppliquer = 1;
  }
  m_bModeDefaut = bDefaut;
  return 1;
}

BOOL CPrinterInfo::bSetParamPrinter(const STParamPrinter& stParam, DWORD dwMasque, BOOL bDefaut, int nPapier) {
  // Settings that cannot be opened took nothing: the caller must hear of it.
  if (!__bOuvreSiFerme()) return 0;
  m_bModeDefaut = bDefaut;
  // Example: a first non-default record with orientation 1 sets base, current and explicit; a
  // later default record with 2 is then skipped, and 1 stays.
  if ((dwMasque & PRN_MASQUE_ORIENTATION) && !(bDefaut && m_bOrientationExplicite)) {
    if (!(m_bOrientationDonnee && bDefaut)) m_nOrientationBase = stParam.m_nOrientation;
    if (!bDefaut && !m_bOrientationDonnee) m_bOrientationExplicite = 1;
    m_bOrientationDonnee = 1;
    m_nOrientation = stParam.m_nOrientation;
  }
  if (dwMasque & PRN_MASQUE_PAPIER) __SetFormatPapierSurface(stParam.m_nFormatPapier);
  // Default mode is off only while the surface paper is applied; the refresh runs with the
  // caller's flag back in place.
  m_bModeDefaut = 0;
  if (m_pclSurface) vAppliquePapierSurface(nPapier);
  m_bModeDefaut = bDefaut;
  if (m_pclSurface) bRafraichit(nPapier);
  return 1;
}

BOOL CPrinterInfo::bGetParamPrinter(STParamPrinter& stParam, DWORD dwMasque) {
  if (!__bOuvreSiFerme()) return 0;
  if (dwMasque & PRN_MASQUE_IDENTIFIANT) stParam.m_nIdentifiant = m_nIdentifiant;
  // The identifier needs no surface. Without one that takes settings, the other fields of the
  // record stay untouched and the result is still 1.
  if (!bSurfaceAccepteReglages()) return 1;
  if (dwMasque & PRN_MASQUE_ORIENTATION) stParam.m_nOrientation = m_nOrientation;
  if (dwMasque & PRN_MASQUE_PAPIER) stParam.m_nFormatPapier = m_nFormatPapier;
  if (dwMasque & PRN_MASQUE_LONGUEUR) stParam.m_nLongueurPage = m_nHauteurPage;
  if (dwMasque & PRN_MASQUE_LARGEUR) stParam.m_nLargeurPage = m_nLargeurPage;
  if (dwMasque & PRN_MASQUE_COPIES) stParam.m_nCopies = m_nCopies;
  if (dwMasque & PRN_MASQUE_NOM_IMPRIMANTE) stParam.m_clNomImprimante.Set(pGetNomImprimante());
  return 1;
}

// --- copy --------------------------------------------------------------------------------------------

BOOL CPrinterInfo::bCopieParametres(const CDriverInfo& clSource, int a, BOOL bPrendre) {
  CDriverInfo::bCopieParametres(clSource, a, bPrendre);
  if (bSurfaceAccepteReglages()) {
    if (clSource.m_bOrientationDonnee) {
      // Settings orientation 1 becomes surface value 1 and any other becomes 0, so 2 gives
      // landscape. Without bPrendre the surface turns but the orientation fields are not set here.
      m_pclSurface->vSetOrientation(clSource.m_nOrientation == 1 ? 1 : 0);
      if (bPrendre) {
        m_bOrientationDonnee = 1;
        m_nOrientation = clSource.m_nOrientation;
        m_bOrientationExplicite = clSource.m_bOrientationExplicite;
      }
    }
    // Only the low 16 bits are checked, so 0x10009 is tested as 9. Page width and height are taken
    // here only along with an accepted paper.
    if (clSource.m_bPapierDonne && bFormatPapierAccepte(clSource.m_nFormatPapier & 0xFFFF, 0, 0, nullptr)) {
      if (bPrendre) {
        m_bPapierDonne = clSource.m_bPapierDonne;
        m_nFormatPapier = clSource.m_nFormatPapier;
        m_bPapierExplicite = clSource.m_bPapierExplicite;
        if (clSource.m_bLargeurDonnee) {
          m_bLargeurDonnee = 1;
          m_nLargeurPage = clSource.m_nLargeurPage;
          m_bLargeurExplicite = clSource.m_bLargeurExplicite;
        }
        if (clSource.m_bHauteurDonnee) {
          m_bHauteurDonnee = 1;
          m_nHauteurPage = clSource.m_nHauteurPage;
          m_bHauteurExplicite = clSource.m_bHauteurExplicite;
        }
      }
      m_pclSurface->vSetPapierWindows(clSource.m_nFormatPapier);
    }
  }
  // Reduced size is only switched on here; a source without it leaves this surface as it was.
  if (m_pclSurface && clSource.m_pclSurface && clSource.m_pclSurface->bGetTailleReduite())
    m_pclSurface->vSetTailleReduite(1);
  // Passes this object's own rectangle, not the source's, after the copy above is done.
  vSetRectanglePage(0, 1, m_rcPage.dHaut, m_rcPage.dBas, m_rcPage.dGauche, m_rcPage.dDroite);
  if (bPrendre) m_bModeDefaut = clSource.m_bModeDefaut;
  return 1;
}
