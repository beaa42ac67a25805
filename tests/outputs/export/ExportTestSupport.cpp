/*
 * Makes the material that export tests work on and compares what comes out: solid images, folder
 * listings, and a page drawn by an installed Chromium. A capture runs the browser in a child
 * process with a temporary profile, waits for it, and loads the picture it wrote into a cairo
 * surface. The caller owns that surface, must test it for null, then reads it with nPixel() and
 * compares with bProche(). Failures come back as null, false or an empty string.
 */
#include "tests/outputs/export/ExportTestSupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/vm/api/CBrosse.h"
#include "outputs/base/PeintreHote.h"
#include "outputs/images/CImageExt.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/ISurfaceHote.h"

namespace kltest {

namespace fs = std::filesystem;

// The colour passes through a chain: a filled surface, its bitmap, a host image made by a painter,
// then the loaded image. The helpers are released here; the host image goes last, after CImageExt
// has been given it.
CImageExt* pclImageUnie(int nLargeur, int nHauteur, uint32_t nCouleur) {
  ISurfaceHote* pclSurface = PRN_pclCreeSurfaceHote(nLargeur, nHauteur);
  pclSurface->vRemplitRectangle(RECT{0, 0, nLargeur, nHauteur}, CBrosse(nCouleur));
  IBitmapHote* pclBitmap = pclSurface->pGetBitmap();
  IMainPnt* pclPeintre = PRN_pclCreePeintre(nullptr);
  IImageHote* pclHote = pclPeintre->pCreeImageDepuisSource(pclBitmap);
  pclPeintre->vLibere();
  pclBitmap->vLibere();
  pclSurface->vLibere();
  auto* pcl = new CImageExt(u"", pclHote);
  pcl->AddRef();
  pclHote->vLibere();
  return pcl;
}


bool bFichierExiste(const std::string& sChemin) {
  std::error_code e;
  // The overload with an error code returns false where the other would throw, for example on a
  // folder that may not be read.
  return fs::exists(sChemin, e);
}

std::string sListeDossier(const std::string& sDossier) {
  std::vector<std::string> aNoms;
  std::error_code e;
  for (const auto& entree : fs::directory_iterator(sDossier, e)) aNoms.push_back(entree.path().filename().string());
  // A directory is read in no fixed order, so the names are sorted to let a test compare the whole
  // string, such as "a.css b.html". A folder that cannot be opened gives an empty string.
  std::sort(aNoms.begin(), aNoms.end());
  std::string s;
  for (const auto& sNom : aNoms) s += (s.empty() ? "" : " ") + sNom;
  return s;
}

std::string sChromium() {
  for (const char* psz : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
    if (access(psz, X_OK) == 0) return psz;
  }
  return {};
}

cairo_surface_t* pCaptureChromium(const std::string& sFichierHtml, int nLargeur, int nHauteur) {
  const std::string sProgramme = sChromium();
  if (sProgramme.empty()) return nullptr;
  // A private profile keeps the run apart from any other browser session. The folder goes when the
  // function returns, picture included, which is fine because cairo has loaded the pixels by then.
  CDossierTemporaire clProfil;
  const std::string sImage = clProfil.sFichier("capture.png");
  std::vector<std::string> aArguments = {sProgramme,
                                         "--headless",
                                         "--disable-gpu",
                                         "--no-first-run",
                                         "--disable-background-networking",
                                         "--disable-component-update",
                                         "--disable-sync",
                                         "--hide-scrollbars",
                                         "--force-device-scale-factor=1",
                                         "--user-data-dir=" + clProfil.sFichier("profil"),
                                         "--window-size=" + std::to_string(nLargeur) + "," + std::to_string(nHauteur),
                                         "--screenshot=" + sImage,
                                         "file://" + sFichierHtml};
  // Chromium refuses to start as root with its sandbox on. The option goes right after the program
  // name, which must stay first.
  if (geteuid() == 0) aArguments.insert(aArguments.begin() + 1, "--no-sandbox");
  std::vector<char*> apsz;
  // These pointers lead into the strings of aArguments, so that vector must not change from here
  // on. execv() needs the closing null.
  for (auto& s : aArguments) apsz.push_back(s.data());
  apsz.push_back(nullptr);
  const pid_t nProcessus = fork();
  if (nProcessus == 0) {
    // the browser's chatter is of no use to the test
    if (freopen("/dev/null", "w", stderr) == nullptr || freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
    execv(apsz[0], apsz.data());
    // Reached when execv() fails. _exit() ends the child without running the test program's exit
    // handlers or flushing its copied buffers.
    _exit(127);
  }
  if (nProcessus < 0) return nullptr;
  int nStatut = 0;
  waitpid(nProcessus, &nStatut, 0);
  // The exit status is not consulted: a picture on disk is what counts as success.
  if (!bFichierExiste(sImage)) return nullptr;
  cairo_surface_t* pImage = cairo_image_surface_create_from_png(sImage.c_str());
  // cairo reports a failed load through a surface in an error state, not a null pointer, and that
  // surface must be destroyed too.
  if (cairo_surface_status(pImage) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(pImage);
    return nullptr;
  }
  return pImage;
}

uint32_t nPixel(cairo_surface_t* pImage, int nX, int nY) {
  if (nX < 0 || nY < 0 || nX >= cairo_image_surface_get_width(pImage) || nY >= cairo_image_surface_get_height(pImage)) {
    return 0xFF000000;  // matches no colour
  }
  cairo_surface_flush(pImage);
  // Rows are a stride apart, which may be more than four bytes times the width.
  const unsigned char* p = cairo_image_surface_get_data(pImage) + nY * cairo_image_surface_get_stride(pImage) + 4 * nX;
  const uint32_t n = *reinterpret_cast<const uint32_t*>(p);
  return n & 0xFFFFFF;  // ARGB32 in native order: the low three bytes are RGB
}

bool bProche(uint32_t nPixel, uint32_t nCouleur, int nTolerance) {
  // Each channel is judged alone: with tolerance 40, 0x10F020 is close to 0x00FF00, as the
  // channels differ by 16, 15 and 32.
  for (int nDecalage : {0, 8, 16}) {
    const int a = int((nPixel >> nDecalage) & 0xFF);
    const int b = int((nCouleur >> nDecalage) & 0xFF);
    if (std::abs(a - b) > nTolerance) return false;
  }
  return true;
}

}  // namespace kltest
