// The HTML format of the page object: one document, each page a box of absolutely placed
// elements. One page unit is one CSS pixel, so the page shows at the export's own resolution
// (100 units per inch) when the browser draws a CSS pixel as one screen pixel.
#pragma once
#include <string>

#include "platform/vm/lib/page/IEcrivainPage.h"

namespace klvm {

class CEcrivainHtml final : public IEcrivainPage {
 public:
  // Page units per inch, which font sizes in points are converted with.
  static constexpr double UNITES_PAR_POUCE = 100.0;

  bool bDebut(CFichierPage& clFichier, const STOptionsPageHTML& stOptions) override;
  void vPage(CFichierPage& clFichier, const CTabElementsPage& tabElements, int nPage) override;
  void vFin(CFichierPage& clFichier) override;

  // The markup of one element (empty for an element that shows nothing).
  static std::string sElement(const STElementPage& st);

 private:
  COLORREF m_nCouleurFond = 0xFFFFFF;
};

}  // namespace klvm
