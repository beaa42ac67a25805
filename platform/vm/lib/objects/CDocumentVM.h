// A word-processing document of the host's document module, as the report functions that print
// documents receive it: the language object holds a main document and possibly another part;
// each document's layout may lag behind its text until it is laid out again.
//
// The document is made of pages laid out by the caller: text zones (paragraphs of formatted
// runs), drawings (lines, rectangles, pictures), page numbers ("Page 1/2"), and containers
// holding further elements at a position of their own. Positions are in 96-dpi pixels from the
// page's margins (from the container's corner inside a container); page sizes in thousandths of
// a millimetre. The document walks its pages for a visitor, and each element hands out the
// object that draws it on a surface of the stand-in host, as vectors.
#pragma once
#include <cairo.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vm/api/IDocumentHote.h"

namespace klvm {

// A run of text in one format. Colours are COLORREF words (0x00BBGGRR).
struct STRunDocumentVM {
  std::u16string sTexte;
  std::string sPolice = "Liberation Sans";
  double dTaillePt = 11.0;
  bool bGras = false;
  bool bItalique = false;
  uint32_t nCouleur = 0;
};

enum class eAlignementVM { Gauche, Centre, Droite, Justifie };

struct STParagrapheVM {
  std::vector<STRunDocumentVM> tabRuns;
  eAlignementVM eAlignement = eAlignementVM::Gauche;
};

struct STZoneTexteVM {
  STRectEntier stRect{0, 0, 0, 0};
  std::vector<STParagrapheVM> tabParagraphes;
  int nMot3 = 0, nMot6 = 0;
};

enum class eDessinVM { Ligne, Rectangle, Image };

struct STDessinVM {
  eDessinVM eGenre = eDessinVM::Rectangle;
  STRectEntier stRect{0, 0, 0, 0};  // a line runs from the top left to the bottom right corner
  uint32_t nCouleur = 0;
  uint32_t nFond = 0xFFFFFFFF;  // none
  int nEpaisseur = 1;           // pixels
  std::shared_ptr<cairo_surface_t> pImage;
  int nVersion = 3;
  int nPlacement = 0;  // 0 in the line of the text, 1 in front of it, 2 behind it
};

// A page number: the model's %1 becomes the page's number, %2 the number of pages.
struct STNumerotationVM {
  STRectEntier stRect{0, 0, 0, 0};
  std::u16string sModele = u"Page %1/%2";
  STRunDocumentVM stFormat;
  eAlignementVM eAlignement = eAlignementVM::Gauche;
};

struct STElementPageVM;

struct STConteneurVM {
  STRectEntier stRect{0, 0, 0, 0};
  std::vector<STElementPageVM> tabElements;
};

struct STElementPageVM {
  enum class eGenre { Zone, Dessin, Numerotation, Conteneur } eType = eGenre::Zone;
  std::shared_ptr<const STZoneTexteVM> pZone;
  std::shared_ptr<const STDessinVM> pDessin;
  std::shared_ptr<const STNumerotationVM> pNumerotation;
  std::shared_ptr<STConteneurVM> pConteneur;
};

struct STPageVM {
  int32_t nLargeur = 210000, nHauteur = 297000;  // thousandths of a millimetre
  // x the left margin, y the top one, x + width the right one, y + height the bottom one: 20 mm
  STRectEntier stMarges{76, 76, 0, 0};
  bool bPortrait = true;
  std::vector<STElementPageVM> tabElements;
};

class CDocumentVM final : public IObjetDocumentHote,
                          public IDocumentHote,
                          public IContenuDocumentHote,
                          public IDescriptionDocumentHote {
 public:
  // nEtatMiseEnPage: how far the layout lags (above 1: it must be laid out again).
  explicit CDocumentVM(int nEtatMiseEnPage = 0) : m_nEtatMiseEnPage(nEtatMiseEnPage) {}
  CDocumentVM(const CDocumentVM&) = delete;
  CDocumentVM& operator=(const CDocumentVM&) = delete;

  // --- building the document ------------------------------------------------------------------
  STPageVM& AjoutePage();
  // The elements go to the page (or container) given, in the order of the walk.
  static void AjouteZone(std::vector<STElementPageVM>& tab, STZoneTexteVM stZone);
  static void AjouteDessin(std::vector<STElementPageVM>& tab, STDessinVM stDessin);
  static void AjouteNumerotation(std::vector<STElementPageVM>& tab, STNumerotationVM stNumerotation);
  static STConteneurVM& AjouteConteneur(std::vector<STElementPageVM>& tab, const STRectEntier& stRect);
  // A picture of a PNG, JPEG or GIF file; null when it cannot be read.
  static std::shared_ptr<cairo_surface_t> pChargeImage(const std::string& sChemin);
  std::vector<STPageVM>& tabPages() { return m_tabPages; }
  void SetChemin(std::u16string sChemin) { m_sChemin = std::move(sChemin); }
  // The other part the language object hands over (not owned); none by default.
  void SetAutrePartie(CDocumentVM* pclAutre) { m_pclAutre = pclAutre; }
  int nGetMisesEnPage() const { return m_nMisesEnPage; }
  // The holds taken beyond the owner's.
  uint32_t nGetCompte() const { return m_nCompte.load(); }

  // --- counting: the owner keeps the document alive; the count shows the holds taken
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override { return --m_nCompte; }
  // --- IObjetDocumentHote
  IDocumentHote* pclGetDocument() override {
    AddRef();
    return this;
  }
  IDocumentHote* pclGetDocumentAutre() override { return m_pclAutre != nullptr ? m_pclAutre->pclGetDocument() : nullptr; }
  // --- IDocumentHote
  IDescriptionDocumentHote* pclGetDescription() override {
    AddRef();
    return this;
  }
  IContenuDocumentHote* pclGetContenu() override {
    AddRef();
    return this;
  }
  // --- IDescriptionDocumentHote
  const WCHAR* pszGetChemin() override { return m_sChemin.c_str(); }
  // --- IContenuDocumentHote
  int nGetEtatMiseEnPage() override { return m_nEtatMiseEnPage; }
  // Each page, then its elements in order (a container around its own), then the page's end.
  int nParcourt(IVisiteurDessinDocTexteMDL* pclVisiteur, int nGenre) override;
  int nGetMode() override { return m_nMode; }
  void SetMode(int nMode) override { m_nMode = nMode; }
  void MetEnPage() override {
    ++m_nMisesEnPage;
    m_nEtatMiseEnPage = 0;
  }

 private:
  int m_nEtatMiseEnPage;
  int m_nMisesEnPage = 0;
  int m_nMode = 1;
  std::u16string m_sChemin;
  std::vector<STPageVM> m_tabPages;
  CDocumentVM* m_pclAutre = nullptr;
  std::atomic<uint32_t> m_nCompte{0};
};

}  // namespace klvm
