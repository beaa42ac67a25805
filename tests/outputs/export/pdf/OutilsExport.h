// What the export tests check files with: the command-line tools a user would run on them, and
// PDF pages rasterised to pixels.
#pragma once
#include <cairo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/outputs/export/ExportTestSupport.h"
#include "tests/support/Commande.h"

namespace kltest {

// A file of the folder.
inline std::string operator/(const CDossierTemporaire& clDossier, const std::string& sNom) {
  return clDossier.sFichier(sNom);
}

// A page of a PDF rasterised by pdftoppm, read back as pixels.
class CPageRasterisee {
 public:
  CPageRasterisee(const std::string& sPdf, int nPage, int nDpi, const std::string& sPrefixe) : m_nDpi(nDpi) {
    const std::string sCommande = "pdftoppm -png -r " + std::to_string(nDpi) + " -f " + std::to_string(nPage) + " -l " +
                                  std::to_string(nPage) + " -singlefile '" + sPdf + "' '" + sPrefixe + "'";
    if (stExecute(sCommande).nCode == 0) m_sPng = sPrefixe + ".png";
    if (!m_sPng.empty()) m_pSurface = cairo_image_surface_create_from_png(m_sPng.c_str());
  }
  ~CPageRasterisee() {
    if (m_pSurface) cairo_surface_destroy(m_pSurface);
  }
  bool bValide() const { return m_pSurface && cairo_surface_status(m_pSurface) == CAIRO_STATUS_SUCCESS; }
  const std::string& sPng() const { return m_sPng; }
  int nLargeur() const { return cairo_image_surface_get_width(m_pSurface); }
  int nHauteur() const { return cairo_image_surface_get_height(m_pSurface); }
  // 0x00RRGGBB of the pixel at a place given in millimetres.
  uint32_t nPixelMm(double dXMm, double dYMm) const { return nPixel(nPx(dXMm), nPx(dYMm)); }
  uint32_t nPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= nLargeur() || y >= nHauteur()) return 0xFFFFFF;
    cairo_surface_flush(m_pSurface);
    const unsigned char* p = cairo_image_surface_get_data(m_pSurface) + y * cairo_image_surface_get_stride(m_pSurface);
    return reinterpret_cast<const uint32_t*>(p)[x] & 0xFFFFFF;
  }
  int nPx(double dMm) const { return static_cast<int>(dMm / 25.4 * m_nDpi); }
  double dMm(int nPx) const { return (nPx + 0.5) * 25.4 / m_nDpi; }

 private:
  int m_nDpi;
  std::string m_sPng;
  cairo_surface_t* m_pSurface = nullptr;
};

}  // namespace kltest
