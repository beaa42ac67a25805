/*
 * Loads pictures from files, memory or another image, and gives them out as bitmaps, scaled
 * copies, renderings or PNG bytes. An image holds either a raster surface or a vector picture, and
 * each load that succeeds drops the other kind, so the getters can tell by what is present which
 * answer to give. A load that fails leaves the earlier picture in place, because the new one is
 * decoded or measured before anything is replaced. Surfaces are shared by cairo reference counts:
 * the objects made here take a reference of their own, and the code that created a surface then
 * drops its own.
 */
#include "platform/vm/lib/painter/CImageHote.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <qpdf/qpdf-c.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vm/api/ISourceImage.h"
#include "platform/vm/api/IStyleImage.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/lib/fonts/BibliothequesTexte.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "platform/vm/lib/painter/CSurfaceHote.h"
#include "platform/vm/lib/painter/EncodeurImage.h"
#include "platform/vm/lib/pdf/DocumentPdf.h"
#include "platform/win/WinFile.h"
#include "platform/win/WinText.h"

namespace klvm {
namespace {

// With a length of -1 the count includes the terminator, so n is 1 for an empty text and 0 on
// failure; both give an empty string. The last resize takes the terminator off again.
std::string sUtf8(const WCHAR* psz) {
  const int n = WideCharToMultiByte(65001, 0, psz, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string s(size_t(n), '\0');
  WideCharToMultiByte(65001, 0, psz, -1, s.data(), n, nullptr, nullptr);
  s.resize(size_t(n - 1));
  return s;
}

// The bytes of a regular file; false (errno saying why) for anything else: a folder, a device,
// a file that cannot be read.
bool bLitFichier(const WCHAR* pszNom, std::vector<uint8_t>& aOctets) {
  if (pszNom == nullptr || *pszNom == 0) {
    // Callers learn the cause only through errno, so a missing name is reported like a missing
    // file.
    errno = ENOENT;
    return false;
  }
  const int nFichier = open(sUtf8(pszNom).c_str(), O_RDONLY | O_CLOEXEC);
  if (nFichier < 0) return false;
  struct stat st {};
  bool bLu = fstat(nFichier, &st) == 0;
  // The type is checked on the open descriptor, so it is that of the very file about to be read.
  if (bLu && !S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    bLu = false;
  }
  aOctets.clear();
  uint8_t aTampon[65536];
  while (bLu) {
    const ssize_t n = read(nFichier, aTampon, sizeof aTampon);
    if (n == 0) break;
    if (n < 0) {
      // An interrupted read is tried again; any other error clears bLu, which ends the loop and
      // makes the result false.
      if (errno != EINTR) bLu = false;
      continue;
    }
    aOctets.insert(aOctets.end(), aTampon, aTampon + n);
  }
  // close may change errno, so the reason for a failed read is put back after it.
  const int nErrno = errno;
  close(nFichier);
  errno = nErrno;
  return bLu;
}

// The header of a PDF file, which may follow a little leading junk.
bool bEstPdf(const std::vector<uint8_t>& aOctets) {
  const std::string_view s(reinterpret_cast<const char*>(aOctets.data()), std::min<size_t>(aOctets.size(), 1024));
  return s.find("%PDF-") != std::string_view::npos;
}

// A point is 1/72 inch and an inch 25400 thousandths of a millimetre: 612 points give 215900.
int nMillemesDePoints(double dPoints) { return int(std::lround(dPoints * 25400.0 / 72.0)); }

class CRedimensionneurHote final : public CCompteHote<IRedimensionneurHote> {
 public:
  // Holds its own reference on the source, so it can still scale after the image that made it has
  // loaded something else or gone.
  explicit CRedimensionneurHote(cairo_surface_t* pSource) : m_pSource(cairo_surface_reference(pSource)) {}

  IBitmapHote* pGetBitmap(const int32_t anTaille[2]) override {
    cairo_surface_t* p = pSurfaceRedimensionnee(m_pSource, anTaille[0], anTaille[1]);
    if (p == nullptr) return nullptr;
    auto* pclBitmap = new CBitmapHote(p);
    // The bitmap has taken its own reference; dropping the creator's leaves the bitmap as sole
    // owner.
    cairo_surface_destroy(p);
    return pclBitmap;
  }

 private:
  ~CRedimensionneurHote() override { cairo_surface_destroy(m_pSource); }
  cairo_surface_t* m_pSource;
};

}  // namespace

// The caller owns the surface returned and must destroy it; an empty source or target size gives
// null. Each axis is scaled by itself, so proportions are not kept: 200 x 100 made 50 x 50 is
// scaled by 0.25 across and 0.5 down.
cairo_surface_t* pSurfaceRedimensionnee(cairo_surface_t* pSource, int nLargeur, int nHauteur) {
  const int nL = cairo_image_surface_get_width(pSource), nH = cairo_image_surface_get_height(pSource);
  if (nLargeur <= 0 || nHauteur <= 0 || nL <= 0 || nH <= 0) return nullptr;
  const auto verrou = VerrouPeintre();
  cairo_surface_t* p = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nLargeur, nHauteur);
  cairo_t* cr = cairo_create(p);
  cairo_scale(cr, double(nLargeur) / nL, double(nHauteur) / nH);
  cairo_set_source_surface(cr, pSource, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return p;
}

// --- CBitmapHote -------------------------------------------------------------------------------

CBitmapHote::CBitmapHote(cairo_surface_t* pSurface) : m_pSurface(cairo_surface_reference(pSurface)) {}

CBitmapHote::~CBitmapHote() { cairo_surface_destroy(m_pSurface); }

BOOL CBitmapHote::bSauve(const WCHAR* pszFichier, int nFormat, const void*) {
  std::string sChemin;
  // GIF is the only format written here, and the name must first convert to a POSIX path; the
  // options are ignored.
  if (pszFichier == nullptr || nFormat != FORMAT_SAUVE_GIF || !WIN_bCheminPosix(pszFichier, sChemin)) return 0;
  return bEcritGif(m_pSurface, sChemin) ? 1 : 0;
}

void CBitmapHote::vAppliqueStyle(const IStyleImage& clStyle) { m_nMode = clStyle.nGetMode(); }

void CBitmapHote::vSetRectangleArrondi(const RECT& rc, int nX, int nY) {
  m_rcArrondi = rc;
  m_nArrondiX = nX;
  m_nArrondiY = nY;
}

// --- CImageHote --------------------------------------------------------------------------------

CImageHote::~CImageHote() {
  if (m_pSurface) cairo_surface_destroy(m_pSurface);
}

// Takes a new reference, so the caller still has to drop its own, unlike __bRemplace, which takes
// over the one it is given.
CImageHote::CImageHote(cairo_surface_t* pSurface, eFormatImage eFormat)
    : m_pSurface(cairo_surface_reference(pSurface)), m_eFormat(eFormat), m_bTransparence(klvm::bATransparence(pSurface)) {}

// Takes over the caller's reference on the surface. Null, the sign of a failed decode, returns
// before anything is touched, so the image keeps what it had.
BOOL CImageHote::__bRemplace(cairo_surface_t* pSurface, eFormatImage eFormat, bool bCouleurTransparente) {
  if (pSurface == nullptr) return 0;
  // The page list must go with the vector picture: the size getters look at it first and would
  // otherwise still answer with a document's page size.
  m_aPages.clear();
  m_nPage = 0;
  m_pVecteur.reset();
  if (m_pSurface) cairo_surface_destroy(m_pSurface);
  m_pSurface = pSurface;
  m_eFormat = eFormat;
  // measured once: the picture does not change after its load
  m_bTransparence = klvm::bATransparence(pSurface);
  m_bCouleurTransparente = bCouleurTransparente;
  return 1;
}

const WCHAR* CImageHote::pszGetFormat() const {
  // Asked first because a vector picture leaves m_eFormat at Inconnu.
  if (m_pVecteur) return m_pVecteur->bEstPdf() ? u"PDF" : u"SVG";
  return pszNomFormat(m_eFormat);
}

int CImageHote::nGetBitsParPixel() const {
  // The flag was set by the loader: true for an SVG drawing, giving 32, and false for a document,
  // giving 24.
  if (m_pVecteur) return m_bTransparence ? 32 : 24;
  if (m_pSurface == nullptr) return 0;
  // every picture is held with an alpha channel: what counts is whether its format had one
  switch (m_eFormat) {
    case eFormatImage::Jpeg: return 24;
    case eFormatImage::Gif: return m_bCouleurTransparente ? 32 : 24;
    default: return cairo_image_surface_get_format(m_pSurface) == CAIRO_FORMAT_ARGB32 ? 32 : 24;
  }
}

BOOL CImageHote::bChargeMemoire(const void* pOctets, uint32_t nOctets, CXError*) {
  const auto* p = static_cast<const uint8_t*>(pOctets);
  // The SVG test runs only on bytes that no raster format claims. Once they are taken for SVG, a
  // failed parse ends the load with EINVAL and the raster decoder is not tried.
  if (p != nullptr && FormatImage(p, nOctets) == eFormatImage::Inconnu && CImageVectorielle::bEstSvg(p, nOctets)) {
    if (__bChargeSvg(p, nOctets)) return 1;
    errno = EINVAL;
    return 0;
  }
  eFormatImage eFormat = eFormatImage::Inconnu;
  bool bCouleur = false;
  // null: bytes that are no picture this loader knows, or one too large (errno tells)
  cairo_surface_t* pSurface = pDecodeImage(p, nOctets, &eFormat, &bCouleur);
  return __bRemplace(pSurface, eFormat, bCouleur);
}

BOOL CImageHote::bCharge(uintptr_t, const WCHAR* pszNom, int nOption, CXError*) {
  std::vector<uint8_t> aOctets;
  if (!bLitFichier(pszNom, aOctets)) return 0;
  return bChargeOctets(aOctets, nOption);
}

// A PDF is taken as a document only when the option asks for it; otherwise its bytes go the same
// way as any picture's. A document that cannot be loaded is refused with EINVAL, with no second
// attempt as a picture.
BOOL CImageHote::bChargeOctets(const std::vector<uint8_t>& aOctets, int nOption) {
  if (nOption == CHARGE_DOCUMENT && bEstPdf(aOctets)) {
    if (__bChargeDocument(aOctets)) return 1;
    errno = EINVAL;
    return 0;
  }
  return bChargeMemoire(aOctets.data(), static_cast<uint32_t>(aOctets.size()), nullptr);
}

// Resets the page list and the page shown as well, so a caller loading a document must set its
// pages after this call.
void CImageHote::__RemplaceVecteur(std::unique_ptr<CImageVectorielle> pVecteur, bool bTransparence) {
  if (m_pSurface) cairo_surface_destroy(m_pSurface);
  m_pSurface = nullptr;
  m_eFormat = eFormatImage::Inconnu;
  m_bTransparence = bTransparence;
  m_bCouleurTransparente = false;
  m_aPages.clear();
  m_nPage = 0;
  m_pVecteur = std::move(pVecteur);
}

bool CImageHote::__bChargeSvg(const uint8_t* pOctets, size_t nOctets) {
  const auto verrou = VerrouPeintre();
  std::unique_ptr<CImageVectorielle> p = CImageVectorielle::pSvg(pOctets, nOctets);
  if (p == nullptr) return false;
  // Passes true for transparency, since a drawing lets what lies beneath show where it draws
  // nothing.
  __RemplaceVecteur(std::move(p), true);
  return true;
}

bool CImageHote::__bChargeDocument(const std::vector<uint8_t>& aOctets) {
  // measuring takes what qpdf can make of a damaged file: nothing is written from it here
  PtrDocumentPdf pDocument = pNouveauDocumentPdf();
  if (!bLitPdfMemoire(pDocument.get(), aOctets.data(), aOctets.size(), false)) return false;
  // Sizes are gathered in a local list, so a page that cannot be measured refuses the whole
  // document while the image still holds its former picture.
  std::vector<std::pair<int, int>> aPages;
  const int nPages = qpdf_get_num_pages(pDocument.get());
  for (int i = 0; i < nPages; ++i) {
    STPagePdf st;
    if (!bGetPagePdf(pDocument.get(), i, st)) return false;
    aPages.emplace_back(nMillemesDePoints(st.dLargeurAffichee()), nMillemesDePoints(st.dHauteurAffichee()));
  }
  if (aPages.empty()) return false;
  __RemplaceVecteur(CImageVectorielle::pPdf(aOctets.data(), aOctets.size()), false);
  // Must follow __RemplaceVecteur, which empties m_aPages.
  m_aPages = std::move(aPages);
  return true;
}

// Pages count from 0: a document of three pages accepts 0 to 2, and a refused number leaves the
// shown page unchanged. Any other loaded picture accepts only 0, and an empty image accepts
// nothing.
BOOL CImageHote::bSetValeur(uintptr_t nPage) {
  if (!m_aPages.empty()) {
    if (nPage >= m_aPages.size()) return 0;
    m_nPage = nPage;
    return 1;
  }
  return (m_pSurface != nullptr || m_pVecteur != nullptr) && nPage == 0;
}

BOOL CImageHote::bChargeFichier(uintptr_t, uintptr_t, const WCHAR* pszNom, CXError* pclErreur) {
  return bCharge(0, pszNom, 0, pclErreur);
}

BOOL CImageHote::bChargeDescripteur(uintptr_t nContexte, const STDescripteurImage* pst, CXError* pclErreur) {
  if (pst == nullptr) return 0;
  // The sources are tried in order: a raster image, a file name, then bytes. An image without a
  // surface falls through to the next source, but a name that fails to load does not fall back to
  // the bytes.
  if (auto* pclImage = dynamic_cast<CImageHote*>(pst->pclImage); pclImage && pclImage->m_pSurface) {
    // The pixels are shared, not copied. The extra reference is taken before __bRemplace drops the
    // old surface, so the surface survives even when the descriptor names this same image.
    return __bRemplace(cairo_surface_reference(pclImage->m_pSurface), pclImage->m_eFormat,
                       pclImage->m_bCouleurTransparente);
  }
  if (pst->pszNom && *pst->pszNom) return bCharge(nContexte, pst->pszNom, 0, pclErreur);
  return pst->pOctets ? bChargeMemoire(pst->pOctets, pst->nOctets, pclErreur) : 0;
}

// The unit depends on what is held: thousandths of a millimetre for a document's page, pixels for
// a drawing or a raster picture. An empty image gives 0.
int CImageHote::nGetLargeur() const {
  if (!m_aPages.empty()) return m_aPages[m_nPage].first;
  if (m_pVecteur) return m_pVecteur->nGetLargeur();
  return m_pSurface ? cairo_image_surface_get_width(m_pSurface) : 0;
}

int CImageHote::nGetHauteur() const {
  if (!m_aPages.empty()) return m_aPages[m_nPage].second;
  if (m_pVecteur) return m_pVecteur->nGetHauteur();
  return m_pSurface ? cairo_image_surface_get_height(m_pSurface) : 0;
}

// Renders the chosen page into the caller's bitmap, then returns a new image holding a copy of it.
// The size asked for may be smaller than the bitmap but not larger; only that top left part is
// copied.
IImageHote* CImageHote::pclRendDans(ISurfaceHote* pclBitmap, const int32_t anTaille[2]) {
  auto* pclSurface = dynamic_cast<CSurfaceHote*>(pclBitmap);
  if (m_pVecteur == nullptr || pclSurface == nullptr || anTaille == nullptr) return nullptr;
  const int nLargeur = anTaille[0], nHauteur = anTaille[1];
  cairo_surface_t* pBitmap = pclSurface->pGetSurface();
  if (pBitmap == nullptr || nLargeur < 1 || nHauteur < 1 || nLargeur > pclSurface->nGetLargeur() ||
      nHauteur > pclSurface->nGetHauteur())
    return nullptr;
  const auto verrou = VerrouPeintre();
  pclSurface->vEfface();
  cairo_t* cr = cairo_create(pBitmap);
  const bool bRendu = m_pVecteur->bRend(cr, m_nPage, nLargeur, nHauteur);
  cairo_destroy(cr);
  if (!bRendu) return nullptr;
  // the rendering is the caller's: the bitmap may be drawn on again
  cairo_surface_flush(pBitmap);
  cairo_surface_t* pRendu = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nLargeur, nHauteur);
  cr = cairo_create(pRendu);
  // SOURCE copies colour and alpha as they are instead of blending them, so see-through parts stay
  // see-through.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, pBitmap, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  if (cairo_surface_status(pRendu) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(pRendu);
    return nullptr;
  }
  auto* pclRendu = new CImageHote(pRendu, eFormatImage::Inconnu);
  // The new image holds its own reference and has measured transparency on the rendered pixels.
  cairo_surface_destroy(pRendu);
  return pclRendu;
}

namespace {

// The size a vector picture asked for as a bitmap is rendered at: 150 per inch (its pages are
// measured in thousandths of a millimetre, a drawing in pixels at 96 per inch), halved until the
// painter's largest picture holds it.
std::pair<int, int> TailleRendu(bool bDocument, int nLargeur, int nHauteur) {
  // A page of 215900 x 279400 comes out at 1275 x 1650, and a drawing of 96 x 48 at 150 x 75.
  const double dEchelle = bDocument ? 150.0 / 25400.0 : 150.0 / 96.0;
  int64_t w = std::max<int64_t>(1, std::llround(nLargeur * dEchelle));
  int64_t h = std::max<int64_t>(1, std::llround(nHauteur * dEchelle));
  // Both sides are halved together to keep the proportions, apart from rounding, and neither falls
  // below 1. The 64-bit sides keep the product from overflowing an int.
  while (w > CPeintre::COTE_MAX || h > CPeintre::COTE_MAX || w * h > CPeintre::PIXELS_MAX) {
    w = std::max<int64_t>(1, w / 2);
    h = std::max<int64_t>(1, h / 2);
  }
  return {int(w), int(h)};
}

}  // namespace

IBitmapHote* CImageHote::pGetBitmap(BOOL bRendu, int) {
  // A raster picture's bitmap shares the image's own surface, whatever bRendu says; a vector one
  // is rendered only when bRendu is set.
  if (m_pSurface) return new CBitmapHote(m_pSurface);
  if (!bRendu || m_pVecteur == nullptr || nGetLargeur() <= 0 || nGetHauteur() <= 0) return nullptr;
  // a vector picture has no bitmap of its own: one is rendered for the caller, see-through
  // where the picture draws nothing
  const auto [w, h] = TailleRendu(!m_aPages.empty(), nGetLargeur(), nGetHauteur());
  cairo_surface_t* pRendu = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  bool bDessine = false;
  // cairo returns an error surface rather than null when it cannot create one, so the status is
  // tested, and the surface is destroyed below in either case.
  if (cairo_surface_status(pRendu) == CAIRO_STATUS_SUCCESS) {
    const auto verrou = VerrouPeintre();
    cairo_t* cr = cairo_create(pRendu);
    bDessine = m_pVecteur->bRend(cr, m_nPage, w, h);
    cairo_destroy(cr);
    cairo_surface_flush(pRendu);
  }
  // A failed rendering gives null rather than an empty bitmap.
  IBitmapHote* pclBitmap = bDessine ? new CBitmapHote(pRendu) : nullptr;
  cairo_surface_destroy(pRendu);
  return pclBitmap;
}

IRedimensionneurHote* CImageHote::pGetRedimensionneur(CXError*) {
  // Only a raster picture can be scaled this way; a vector one gives null and is rendered at the
  // wanted size instead.
  return m_pSurface ? new CRedimensionneurHote(m_pSurface) : nullptr;
}

}  // namespace klvm

namespace klvm {

BOOL CImageHote::bEncode(int nFormat, IRecepteurOctets& clRecepteur) {
  // A vector picture has no surface, so it is refused here as an unknown format is.
  if (m_pSurface == nullptr || nFormat != ENCODAGE_PNG) return FALSE;
  std::vector<unsigned char> aOctets;
  // cairo delivers the PNG in pieces; they are gathered so that the receiver is called once with
  // the whole file, and not at all if encoding fails.
  auto pfnEcrit = [](void* p, const unsigned char* pDonnees, unsigned int n) {
    auto* pa = static_cast<std::vector<unsigned char>*>(p);
    pa->insert(pa->end(), pDonnees, pDonnees + n);
    return CAIRO_STATUS_SUCCESS;
  };
  if (cairo_surface_write_to_png_stream(m_pSurface, pfnEcrit, &aOctets) != CAIRO_STATUS_SUCCESS) return FALSE;
  return clRecepteur.bRecoit(aOctets.data(), static_cast<uint32_t>(aOctets.size()));
}

}  // namespace klvm
