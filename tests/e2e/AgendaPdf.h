// Reading printed agenda and planning pages back: every word of a PDF with its page and box in
// millimetres (pdftotext -bbox), and the colours of a page's pixels at places in millimetres.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "tests/e2e/GrandLivrePdf.h"
#include "tests/e2e/GraphePdf.h"

namespace klagenda {

struct STMot {
  int nPage;
  double xMin, yMin, xMax, yMax;  // mm
  double x() const { return (xMin + xMax) / 2; }
  double y() const { return (yMin + yMax) / 2; }
};

inline std::multimap<std::string, STMot> Mots(const std::string& sPdf) {
  std::multimap<std::string, STMot> map;
  const auto st = klgrandlivre::Lance("pdftotext -bbox " + klgrandlivre::Cite(sPdf) + " -");
  const std::regex rePage("<page "),
      reMot(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  int nPage = 0;
  std::istringstream flux(st.sTexte);
  constexpr double MM = 25.4 / 72;
  for (std::string sLigne; std::getline(flux, sLigne);) {
    if (std::regex_search(sLigne, rePage)) ++nPage;
    std::smatch m;
    if (std::regex_search(sLigne, m, reMot))
      map.insert({m[5].str(), STMot{nPage, std::stod(m[1]) * MM, std::stod(m[2]) * MM, std::stod(m[3]) * MM,
                                    std::stod(m[4]) * MM}});
  }
  return map;
}

// A page rendered once, its pixels read as COLORREF (red in the low byte) at places in mm.
class CPage {
 public:
  CPage(const std::string& sPdf, const std::filesystem::path& cheDossier, int nPage, int nDpi)
      : m_nDpi(nDpi), m_im(klgraphe::Page(sPdf, nPage, nDpi, (cheDossier / ("page" + std::to_string(nPage))).string())) {}
  // 0xFFFFFFFF outside the page.
  uint32_t nPixel(double xMm, double yMm) const {
    const int x = static_cast<int>(xMm / 25.4 * m_nDpi), y = static_cast<int>(yMm / 25.4 * m_nDpi);
    if (x < 0 || y < 0 || x >= m_im.w || y >= m_im.h) return 0xFFFFFFFF;
    const uint32_t n = m_im.rgb(x, y);
    return (n >> 16 & 0xFF) | (n & 0xFF00) | (n & 0xFF) << 16;
  }

 private:
  int m_nDpi;
  klgraphe::Image m_im;
};

// Each channel within the tolerance.
inline bool bProche(uint32_t a, uint32_t b) { return klgraphe::bProche(a, b, 8); }

}  // namespace klagenda
