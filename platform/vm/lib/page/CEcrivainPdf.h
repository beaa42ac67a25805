// The PDF format of the page object. Each page is drawn on cairo's PDF surface at the size of the
// page format in effect (the records the export pushes, A4 portrait until one says otherwise);
// page units are thousandths of a millimetre from the corner of the printable area, which lies
// at the page's top and left margins. The document goes to the file as cairo makes it (a file
// that is put in place only when whole), so that its size costs no memory; at its end the links
// are added in one rewriting. A protected document is held in memory until it is encrypted:
// nothing of it reaches the disk unencrypted.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/vm/lib/page/CDessinPdf.h"
#include "platform/vm/lib/page/CFinitionPdf.h"
#include "platform/vm/lib/page/CFormatPagePdf.h"
#include "platform/vm/lib/page/CProtectionPdf.h"
#include "platform/vm/lib/page/IEcrivainPage.h"

namespace klvm {

// A text element's text as it is drawn, with its glyphs (CDessinPdf::pGlyphes).
struct STTextePrepare {
  STTextePdf stTexte;
  CDessinPdf::PtrGlyphesTexte pGlyphes;
};

class CEcrivainPdf final : public IEcrivainPage {
 public:
  CEcrivainPdf() = default;
  ~CEcrivainPdf() override;

  // Takes the protection from the options: the first text opens the document, the second is the
  // owner's, the option bits refuse uses. False when the protection cannot be applied (a refused
  // protection, a password too long for the cipher).
  bool bDebut(CFichierPage& clFichier, const STOptionsPageHTML& stOptions) override;
  void vFormatPage(const STFormatPageHote& stFormat) override { m_clFormat.bApplique(stFormat); }
  void vPage(CFichierPage& clFichier, const CTabElementsPage& tabElements, int nPage) override {
    vPagePreparee(clFichier, tabElements, nPage, nullptr);
  }
  // Converts the texts of the page and has their glyphs shaped (or found among those kept).
  std::unique_ptr<IPreparationPage> pPrepare(const CTabElementsPage& tabElements) override;
  void vPagePreparee(CFichierPage& clFichier, const CTabElementsPage& tabElements, int nPage,
                     IPreparationPage* pPreparation) override;
  // Marks the file failed when the document could not be made or protected.
  void vFin(CFichierPage& clFichier) override;
  bool bEcritAPart() const override { return true; }
  bool bGardeFichier(const std::string& sChemin, int nPage) override;

  // Draws one element on the page being drawn, its positions moved by the margins (mm), a text
  // from what was prepared of it when given; inactive elements and kinds without a drawing give
  // nothing.
  static void vDessineElement(CDessinPdf& clDessin, const STElementPage& st, double dMargeGauche, double dMargeHaut,
                              const STTextePrepare* pstTexte = nullptr);

 private:
  // Ends the drawing and finishes the document; false when it could not be made.
  bool __bFinit(CFichierPage& clFichier);

  CFormatPagePdf m_clFormat;
  std::string m_sPdf;                   // the protected document until its end
  CFichierPage* m_pclFichier = nullptr;  // where an unprotected document goes
  std::unique_ptr<CDessinPdf> m_pDessin;
  CProtectionPdf m_clProtection;
  std::optional<STFichierGardePdf> m_stGarde;  // the file the document goes over
};

}  // namespace klvm
