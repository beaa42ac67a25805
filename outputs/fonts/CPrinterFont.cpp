/*
 * Makes the system font behind a printer font on demand and caches it with the height and width it
 * was made for. A request computes the height from the surface's resolution, drops a cached font
 * that no longer fits, and has a new one made by the host surface of the output's page. The last
 * measured line is kept beside the system font and goes away with it. Building, caching and
 * releasing run under the font's lock, taken after the output's when there is one. A separate test
 * finds out whether the system replaces the font's face by another.
 */
#include "outputs/fonts/CPrinterFont.h"

#include <cstring>
#include <optional>

#include "outputs/base/COutput.h"
#include "outputs/base/IOutputJob.h"
#include "outputs/devices/COutputDC.h"
#include "outputs/devices/IInfoDC.h"
#include "foundation/text/TXT.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/ISurfaceHote.h"

namespace {

// The points a system font is made for: a font of size 0 is made at 10 points.
int nPoints(const CFont& clPolice) { return clPolice.m_nTaille != 0 ? clPolice.m_nTaille : 10; }

}  // namespace

CPrinterFont::CPrinterFont() { m_nGenre = GENRE_PRINTER; }

CPrinterFont::CPrinterFont(int nId, int nTaille, uint32_t dwStyle, int nFamille, COLORREF nCouleur, int nAngle)
    : CFont(nId, nTaille, dwStyle, nFamille, nCouleur, nAngle) {
  m_nGenre = GENRE_PRINTER;
}

CPrinterFont::CPrinterFont(int nId, int nTaille, uint32_t dwStyle, const WCHAR* pszNom, BOOL bTemporaire,
                           COLORREF nCouleur, int nAngle, int nJeuCaracteres)
    : CFont(nId, nTaille, dwStyle, pszNom, bTemporaire, nCouleur, nAngle, nJeuCaracteres) {
  m_nGenre = GENRE_PRINTER;
}

// The surface is kept as a bare pointer for nGetHandle, so it must outlive the handle requests;
// the angle is 0 and the character set 1.
CPrinterFont::CPrinterFont(int nId, COutputDC* pclSurface, int, int, const WCHAR* pszNom, BOOL bTemporaire,
                           int nTaille, uint32_t dwStyle, COLORREF nCouleur)
    : CFont(nId, nTaille, dwStyle, pszNom, bTemporaire, nCouleur, 0, 1) {
  m_nGenre = GENRE_PRINTER;
  m_pclSurface = pclSurface;
}

// Within a destructor the virtual call reaches this class's version, so a derived class has to
// release its own resources itself.
CPrinterFont::~CPrinterFont() {
  std::lock_guard<std::recursive_mutex> garde(m_csPolice);
  vLibereRessources(0, 0);
}

// Width 0 asks for the natural width, or for the variant that the style bits choose.
void* CPrinterFont::nGetHandle(COutput* pclSortie) { return pGetPoliceSysteme(pclSortie, m_pclSurface, 0); }

void CPrinterFont::vLibereRessources(int, int) {
  if (m_pclPoliceSysteme) m_pclPoliceSysteme->vLibere();
  m_pclPoliceSysteme = nullptr;
  // The kept line was measured with the font just released, so it cannot outlive it.
  m_stLigne.reset();
}

// A kept line answers only for the same surface and an identical rectangle, while the system font
// exists; otherwise the outputs are left untouched.
bool CPrinterFont::bLigneGardee(const COutputDC* pclSurface, const RECT& rc, int32_t anTaille[2],
                                int32_t* pnPlaces) const {
  if (!m_stLigne || m_pclPoliceSysteme == nullptr || m_stLigne->pclSurface != pclSurface ||
      std::memcmp(&m_stLigne->rc, &rc, sizeof(RECT)) != 0)
    return false;
  anTaille[0] = m_stLigne->anTaille[0];
  anTaille[1] = m_stLigne->anTaille[1];
  if (pnPlaces != nullptr) *pnPlaces = m_stLigne->nPlaces;
  return true;
}

void CPrinterFont::GardeLigne(const COutputDC* pclSurface, const RECT& rc, const int32_t anTaille[2], int32_t nPlaces) {
  if (m_pclPoliceSysteme == nullptr) return;
  m_stLigne = STLigne{pclSurface, rc, {anTaille[0], anTaille[1]}, nPlaces};
}

// The answer is lent: the font keeps the pointer and releases it when the height or width changes,
// so callers must not release it or hold it across such a change. Null means no surface
// information or a failed creation, which the next call tries again.
IPoliceHote* CPrinterFont::pGetPoliceSysteme(COutput* pclSortie, COutputDC* pclSurface, int nLargeur) {
  // the output's lock comes first wherever both are held
  std::optional<std::lock_guard<std::recursive_mutex>> gardeSortie;
  if (pclSortie) gardeSortie.emplace(pclSortie->GetVerrou());
  std::lock_guard<std::recursive_mutex> garde(m_csPolice);
  IInfoDC* pclInfo = pclSurface ? pclSurface->pGetInfoDC() : nullptr;
  if (pclInfo == nullptr) return nullptr;
  // The negative sign asks a LOGFONTW for character height rather than cell height.
  const int nHauteur = -pclInfo->nPointsVersUniteY(nPoints(*this));
  if (m_pclPoliceSysteme && (m_nHauteurCache != nHauteur || m_nLargeurCache != nLargeur)) vLibereRessources(0, 0);
  m_nHauteurCache = nHauteur;
  // The width kept is the one requested, not the one a variant ends up with; a variant asked for
  // with 0 is thus found again without being measured anew.
  m_nLargeurCache = nLargeur;
  if (m_pclPoliceSysteme == nullptr) m_pclPoliceSysteme = PRN_pCreePoliceSysteme(pclSortie, this, nHauteur, nLargeur);
  return m_pclPoliceSysteme;
}

void CPrinterFont::SetMetriques(const TEXTMETRICW& tm) {
  m_tm = tm;
  m_bMetriques = 1;
}

BOOL CPrinterFont::bGetMetriques(TEXTMETRICW* ptm) {
  if (!m_bMetriques || ptm == nullptr) return 0;
  *ptm = m_tm;
  return 1;
}

namespace {

// The scale that brings a font of whole device units to the exact size of its points (the
// device's own conversion, taken a hundred times finer): text is then measured at the size the
// exports hand on in points, at which their pages draw it.
double dEchelleExacte(COutputDC* pclPage, const CFont& clPolice, int nHauteur) {
  IInfoDC* pclInfo = pclPage ? pclPage->pGetInfoDC() : nullptr;
  // The correction applies only to a height that comes from the font's own points; other heights
  // keep scale 1. If 10 points convert to 13 units and 1000 points to 1333, the scale is 1333 /
  // 1300, about 1.025.
  if (pclInfo == nullptr || nHauteur >= 0 || -nHauteur != pclInfo->nPointsVersUniteY(nPoints(clPolice))) return 1.0;
  return pclInfo->nPointsVersUniteY(100 * nPoints(clPolice)) / (100.0 * -nHauteur);
}

// The font's own character set, or for 0 and 1 the one of the calling code when the host has one.
BYTE nJeuCaracteres(COutput* pclSortie, const CFont& clPolice) {
  const int nPropre = clPolice.m_nJeuCaracteres;
  if (nPropre != 0 && nPropre != 1) return static_cast<BYTE>(nPropre);
  IOutputJob* pclJob = pclSortie ? pclSortie->pGetJob() : nullptr;
  IVM* pclVM = pclJob ? pclJob->pGetObjetVM() : nullptr;
  if (pclVM == nullptr) return static_cast<BYTE>(nPropre);
  // The host returns this number in the pointer itself, so it is converted and never read as text.
  const auto nHote = static_cast<int>(reinterpret_cast<uintptr_t>(pclVM->pszGetInfo(4, 0)));
  pclVM->nLibere();
  return static_cast<BYTE>(nHote != 0 && nHote != 1 ? nHote : nPropre);
}

void RemplitLogFont(LOGFONTW& lf, COutput* pclSortie, const CFont& clPolice, int nHauteur, int nLargeur) {
  std::memset(&lf, 0, sizeof(lf));
  lf.lfHeight = nHauteur;
  lf.lfWidth = nLargeur;
  lf.lfEscapement = clPolice.m_nAngle * 10;
  lf.lfWeight = (clPolice.m_dwStyle & POLICE_GRAS) ? 700 : 400;
  lf.lfItalic = (clPolice.m_dwStyle & POLICE_ITALIQUE) ? 1 : 0;
  lf.lfUnderline = (clPolice.m_dwStyle & POLICE_SOULIGNE) ? 1 : 0;
  lf.lfStrikeOut = (clPolice.m_dwStyle & POLICE_BARRE) ? 1 : 0;
  lf.lfPitchAndFamily = static_cast<BYTE>(clPolice.m_nFamille);
  // With TRUE, a font marked as substituted is requested as Arial instead of its own face.
  const WCHAR* pszNom = clPolice.pszGetNom(TRUE);
  for (int i = 0; pszNom && i < LF_FACESIZE - 1 && pszNom[i]; ++i) lf.lfFaceName[i] = pszNom[i];
  lf.lfCharSet = nJeuCaracteres(pclSortie, clPolice);
}

// The width of the variants asked by the style bits, from the average character width.
int nLargeurVariante(uint32_t dwStyle, int nMoyenne) {
  // Variants multiply when several bits are set: an average of 10 with the 60 and 120 percent bits
  // gives 72000, divided twice by 100 to 7.2, rounded to 7. The result is at least 1, which also
  // ends the caller's loop, since 0 there means no width chosen yet.
  long long w = nMoyenne;
  int n = 0;
  if (dwStyle & POLICE_ETROITE) {
    w *= 60;
    n = 1;
  }
  if (dwStyle & POLICE_LARGE) {
    w *= 120;
    ++n;
  }
  if (dwStyle & POLICE_TRES_LARGE) {
    w *= 140;
    ++n;
  }
  double d = static_cast<double>(w);
  for (int i = 0; i < n; ++i) d /= 100.0;
  const int nLargeur = static_cast<int>(d + 0.5);
  return nLargeur <= 1 ? 1 : nLargeur;
}

}  // namespace

IPoliceHote* PRN_pCreePoliceSysteme(COutput* pclSortie, CPrinterFont* pclPolice, int nHauteur, int nLargeur) {
  if (pclSortie == nullptr || pclPolice == nullptr) return nullptr;
  // Runs at most twice. A width variant is first made at natural width to measure its average
  // character, then released and made again at the computed width, which is never 0.
  for (;;) {
    LOGFONTW lf;
    RemplitLogFont(lf, pclSortie, *pclPolice, nHauteur, nLargeur);
    COutputDC* pclPage = pclSortie->pGetOutputDCPage(0, 0);
    ISurfaceHote* pclSurfaceHote = pclPage ? pclPage->pGetSurfaceHote() : nullptr;
    IPoliceHote* pclSysteme = pclSurfaceHote ? pclSurfaceHote->pCreePolice() : nullptr;
    if (pclSysteme == nullptr) return nullptr;
    pclSysteme->vSetLogFont(&lf);
    pclSysteme->vSetOption(1);
    pclSysteme->vSetEchelle(dEchelleExacte(pclPage, *pclPolice, nHauteur));
    if (nLargeur != 0 || (pclPolice->m_dwStyle & POLICE_VARIANTES_LARGEUR) == 0) return pclSysteme;
    const int nMoyenne = pclSortie->nGetLargeurMoyenne(pclSysteme);
    pclSysteme->vLibere();
    nLargeur = nLargeurVariante(pclPolice->m_dwStyle, nMoyenne);
  }
}

void PRN_MarqueSubstitution(COutput* pclSortie, CPrinterFont& clPolice) {
  if (pclSortie == nullptr || clPolice.m_clNom.bEstVide()) return;
  // RemplitLogFont asks for the face with substitution allowed, so a flag left from an earlier
  // test would put Arial in the record. Clearing it also leaves the font unmarked when no test
  // font can be made.
  clPolice.m_bSubstitution = 0;  // the test must see the font's own face
  LOGFONTW lf;
  RemplitLogFont(lf, pclSortie, clPolice, 0, 0);
  COutputDC* pclPage = pclSortie->pGetOutputDCPage(0, 0);
  ISurfaceHote* pclSurfaceHote = pclPage ? pclPage->pGetSurfaceHote() : nullptr;
  IPoliceHote* pclTest = pclSurfaceHote ? pclSurfaceHote->pCreePolice() : nullptr;
  if (pclTest == nullptr) return;
  pclTest->vSetLogFont(&lf);
  const WCHAR* pszObtenue = pclTest->pszGetFaceObtenue();
  // compared with the face as the system received it, cut to the LOGFONTW's room
  clPolice.m_bSubstitution = pszObtenue != nullptr && TXT_nCompareSansCasse(pszObtenue, lf.lfFaceName, 0) != 0;
  // Released only after the comparison, since the face obtained was read from this object.
  pclTest->vLibere();
}
