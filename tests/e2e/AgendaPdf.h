// Reading printed agenda and planning pages back: every word of a PDF with its page and box in
// millimetres (pdftotext -bbox), and the colours of a page's pixels (pdftoppm).
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GrandLivrePdf.h"

namespace klagenda {

struct STMot {
  int nPage;
  double xMin, yMin, xMax, yMax;  // mm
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

// A page rendered once; pixels read as COLORREF (red in the low byte).
class CPage {
 public:
  CPage(const std::string& sPdf, const std::filesystem::path& cheDossier, int nPage, int nDpi = 72) : m_nDpi(nDpi) {
    const std::string sImage = (cheDossier / ("page" + std::to_string(nPage))).string();
    klgrandlivre::Lance("pdftoppm -r " + std::to_string(nDpi) + " -f " + std::to_string(nPage) + " -l " + std::to_string(nPage) + " -singlefile " +
                        klgrandlivre::Cite(sPdf) + " " + klgrandlivre::Cite(sImage));
    std::ifstream f(sImage + ".ppm", std::ios::binary);
    std::string sMagique;
    int nMax = 0;
    f >> sMagique >> m_w >> m_h >> nMax;
    f.get();
    if (sMagique != "P6") m_w = m_h = 0;
    m_tab.resize(static_cast<size_t>(m_w) * m_h * 3);
    f.read(reinterpret_cast<char*>(m_tab.data()), static_cast<std::streamsize>(m_tab.size()));
  }
  // 0xFFFFFFFF outside the page.
  uint32_t nPixel(double xMm, double yMm) const {
    const int x = static_cast<int>(xMm / 25.4 * m_nDpi), y = static_cast<int>(yMm / 25.4 * m_nDpi);
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return 0xFFFFFFFF;
    const unsigned char* p = &m_tab[(static_cast<size_t>(y) * m_w + x) * 3];
    return p[0] | p[1] << 8 | p[2] << 16;
  }

 private:
  int m_nDpi;
  int m_w = 0, m_h = 0;
  std::vector<unsigned char> m_tab;
};

// Each channel within the tolerance.
inline bool bProche(uint32_t a, uint32_t b, int nTolerance = 8) {
  for (int k = 0; k < 3; ++k) {
    const int d = static_cast<int>((a >> (8 * k)) & 0xFF) - static_cast<int>((b >> (8 * k)) & 0xFF);
    if (d > nTolerance || d < -nTolerance) return false;
  }
  return true;
}

}  // namespace klagenda
