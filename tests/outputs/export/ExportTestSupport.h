// What the export suites share: a fresh folder per test, reading files back, and pictures of a
// page drawn by headless Chromium.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/LitFichier.h"

class CImageExt;

namespace kltest {

// A new empty folder, removed with everything in it at the end of the scope. Defined here, so
// that suites of other programs can use it without the rest of this file.
class CDossierTemporaire {
 public:
  CDossierTemporaire() {
    std::string sModele = (std::filesystem::temp_directory_path() / "klexport-XXXXXX").string();
    if (mkdtemp(sModele.data()) != nullptr) m_sChemin = sModele;
  }
  ~CDossierTemporaire() {
    std::error_code e;
    if (!m_sChemin.empty()) std::filesystem::remove_all(m_sChemin, e);
  }
  CDossierTemporaire(const CDossierTemporaire&) = delete;
  CDossierTemporaire& operator=(const CDossierTemporaire&) = delete;

  const std::string& s() const { return m_sChemin; }
  std::u16string su() const { return std::u16string(m_sChemin.begin(), m_sChemin.end()); }
  std::string sFichier(const std::string& sNom) const { return m_sChemin + "/" + sNom; }

 private:
  std::string m_sChemin;
};

bool bFichierExiste(const std::string& sChemin);
// The names in a folder, sorted.
std::string sListeDossier(const std::string& sDossier);

// A loaded image (one reference for the caller) of a host image of the size in pixels, in one
// colour (COLORREF).
CImageExt* pclImageUnie(int nLargeur, int nHauteur, uint32_t nCouleur);

// The Chromium program, or empty when none is installed.
std::string sChromium();
// A screenshot of the page at one screen pixel per CSS pixel, or null.
cairo_surface_t* pCaptureChromium(const std::string& sFichierHtml, int nLargeur, int nHauteur);
// The pixel's colour as 0xRRGGBB; outside the picture 0xFF000000, which matches no colour.
uint32_t nPixel(cairo_surface_t* pImage, int nX, int nY);
// Whether the pixel is close to the colour (each channel within the tolerance).
bool bProche(uint32_t nPixel, uint32_t nCouleur, int nTolerance = 40);

}  // namespace kltest
