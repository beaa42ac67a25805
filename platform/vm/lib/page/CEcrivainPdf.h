// The PDF format of the page object. Each page is drawn on cairo's PDF surface at the size of the
// page format in effect (the records the export pushes, A4 portrait until one says otherwise);
// page units are thousandths of a millimetre from the corner of the printable area, which lies
// at the page's top and left margins. The document goes to the file as cairo makes it (a file
// that is put in place only when whole), so that its size costs no memory; at its end the links
// are added in one rewriting. A protected document is held in memory until it is encrypted:
// nothing of it reaches the disk unencrypted.
//
// The pages are drawn side by side on a few cairo documents (CPartiePdf), page after page on the
// next one, each on a thread of its own: cairo's writing of a page (its numbers, its compression)
// is most of the cost of a long report. The first part goes to the file as above, the others to
// unnamed files of the file's folder (in memory for a protected document); at the end the parts
// are put together in one document (CAssemblagePdf), their fonts each in their own subsets. The
// first eight pages are the first part's, then a part more opens each time the document doubles
// (up to the setting): a short document, or one drawn with one part, is the first part as it is.
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/vm/lib/page/CDessinPdf.h"
#include "platform/vm/lib/page/CFinitionPdf.h"
#include "platform/vm/lib/page/CFormatPagePdf.h"
#include "platform/vm/lib/page/CPartiePdf.h"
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
  // Converts the texts of the page and has their glyphs shaped (or found among those kept), on
  // a drawing of texts no other thread uses meanwhile (waiting for one when all are in use).
  std::unique_ptr<IPreparationPage> pPrepare(const CTabElementsPage& tabElements) override;
  // Pages are shaped on as many threads as it has drawings of texts.
  size_t nPreparationsSimultanees() const override { return m_aFaconneurs.size(); }
  // A copy of the page goes to its part, drawn without preparation.
  void vPagePreparee(CFichierPage& clFichier, const CTabElementsPage& tabElements, int nPage,
                     IPreparationPage* pPreparation) override;
  // The page goes to the next part, which draws it on its own thread.
  void vPageDonnee(CFichierPage& clFichier, CTabElementsPage&& tabElements, int nPage,
                   std::unique_ptr<IPreparationPage> pPreparation) override;
  // Marks the file failed when the document could not be made or protected.
  void vFin(CFichierPage& clFichier) override;
  bool bEcritAPart() const override { return true; }
  // A page draws the text of each element, never its values.
  bool bLitValeurs() const override { return false; }
  bool bGardeFichier(const std::string& sChemin, int nPage) override;
  // Stops the parts' drawing; nothing more is written.
  void vAbandonne() override;

  // Draws one element on the page being drawn, its positions moved by the margins (mm), a text
  // from what was prepared of it when given; inactive elements and kinds without a drawing give
  // nothing.
  static void vDessineElement(CDessinPdf& clDessin, const STElementPage& st, double dMargeGauche, double dMargeHaut,
                              const STTextePrepare* pstTexte = nullptr);

 private:
  // Ends the drawing and finishes the document; false when it could not be made.
  bool __bFinit(CFichierPage& clFichier);
  // Ends the parts' documents and, when there are several, puts them together where the first
  // one was written; false when one could not be made or read.
  bool __bAssemble(CFichierPage& clFichier, std::vector<STLienPdf>& aLiens);
  // Writes what is made to the document's place: the file, or memory for a protected one.
  void __Sortie(std::string_view s);
  // The sink of a part after the first: an unnamed file of the document's folder (in memory for
  // a protected document); false when none could be made.
  bool __bAjoutePartie();
  // Draws the page on the part's drawing (on that part's thread).
  void __DessinePage(CDessinPdf& clDessin, const STPageADessiner& stPage);
  // A drawing to shape texts on, the first free one (the first part's first), until given back.
  CDessinPdf& __PrendFaconneur();
  void __RendFaconneur(CDessinPdf& clDessin);
  // No drawing is handed out to shape on any more.
  void __OublieDessins();

  CFormatPagePdf m_clFormat;
  std::string m_sPdf;                   // the protected document until its end
  CFichierPage* m_pclFichier = nullptr;  // where an unprotected document goes
  // where the parts after the first are written: a file's descriptor or, protected, memory
  struct STSortiePartie {
    int nFichier = -1;
    std::string sOctets;
    bool bErreur = false;
    ~STSortiePartie();
  };
  std::vector<std::unique_ptr<STSortiePartie>> m_aSorties;  // before the parts: they write there
  std::vector<std::unique_ptr<CPartiePdf>> m_aParties;      // the first one from bDebut on
  CPartiePdf* m_pPremiere = nullptr;  // the first part
  // The drawings the texts of the pages are shaped on, one thread at a time each: the first
  // part's, and drawings of texts only that keep their glyphs with it, so that a text shaped
  // once is found by all (the glyphs of a text do not depend on the part that draws it).
  struct STFaconneur {
    CDessinPdf* pDessin = nullptr;
    bool bPris = false;
  };
  std::vector<STFaconneur> m_aFaconneurs;  // guarded by m_mtxFaconneurs
  std::vector<std::unique_ptr<CDessinPdf>> m_aDessinsTextes;
  std::mutex m_mtxFaconneurs;
  std::condition_variable m_cvFaconneurs;
  size_t m_nPartiesMax = 1;
  int m_nPagesDonnees = 0;
  std::string m_sDossier;  // the file's folder
  CProtectionPdf m_clProtection;
  std::optional<STFichierGardePdf> m_stGarde;  // the file the document goes over
};

}  // namespace klvm
