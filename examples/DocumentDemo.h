// The demo document, printed through the print functions only (module 9, called by number by a
// host that loaded the library through the stand-in host): a title in a large font, wrapped
// paragraphs, a table drawn with lines and a framed rectangle, an image, a barcode and a page
// number on each page. Shared by the demo program and the print benchmark.
#pragma once
#include <cairo.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/vm/api/IKLLibrary.h"
#include "platform/vm/api/CanalExecution.h"
#include "platform/vm/lib/CBibliothequeKL.h"
#include "platform/vm/lib/CHoteVM.h"
#include "platform/vm/lib/call/CHoteAppels.h"

namespace kldemo {

using klvm::CValeurVM;

constexpr int DESTINATION_PDF = 10006;  // a PDF file, laid out on the generic printer
constexpr int CODE_BARRE_128 = 8;
constexpr int POLICE_TITRE = 1, POLICE_TEXTE = 2, POLICE_TABLE = 3;
constexpr int NB_PAGES = 3;  // pages of the demo; a page's content cycles with its number

// Layout of a page, in millimetres.
constexpr double GAUCHE = 20.0, DROITE = 190.0;
constexpr double TABLE_HAUT = 120.0, TABLE_LIGNE = 9.0;
constexpr int TABLE_LIGNES = 4, TABLE_COLONNES = 3;
constexpr double IMAGE_HAUT = 170.0, IMAGE_BAS = 220.0;

inline std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Calls of module 9 by number; a call that fails to reach its body is reported once.
class CImpression {
 public:
  CImpression(klvm::CHoteAppels& clAppels) : m_clAppels(clAppels) {}

  CValeurVM Appelle(uint32_t nFonction, uint32_t nSyntaxe, const std::vector<CValeurVM>& tabArguments) {
    const klvm::STResultatAppel r = m_clAppels.Appelle(9, nFonction, nSyntaxe, tabArguments);
    if (!r.bAppele || r.bNonDisponible()) {
      if (!m_setSignales.insert({nFonction, nSyntaxe}).second) return {};
      std::fprintf(stderr, "demo: print function %u.%u %s\n", nFonction, nSyntaxe,
                   r.bAppele ? "is not available" : r.sRefus.c_str());
      m_bComplet = false;
      return {};
    }
    return r.tabResultats.empty() ? CValeurVM() : r.tabResultats[0].xValeur;
  }
  bool bComplet() const { return m_bComplet; }

  void Police(int nId, int nTaille, int nStyle, const char16_t* pszFace) {
    Appelle(1, 0, {nId, nTaille, nStyle, std::u16string(pszFace)});
  }
  void Selectionne(int nId) { Appelle(2, 0, {nId}); }
  void Position(double dX, double dY) {
    Appelle(8, 1, {dX});
    Appelle(9, 1, {dY});
  }
  void Ligne(const std::string& s) { Appelle(4, 1, {U16(s)}); }
  void Zone(const std::string& s, double dX1, double dY1, double dX2, double dY2) {
    Appelle(37, 0, {U16(s), dX1, dY1, dX2, dY2});
  }
  void Trait(double dX1, double dY1, double dX2, double dY2, double dEpaisseur) {
    Appelle(22, 1, {dX1, dY1, dX2, dY2, dEpaisseur});
  }
  // A framed rectangle, not filled: pen width in points, no shade, black, solid line.
  void Cadre(double dX1, double dY1, double dX2, double dY2) {
    Appelle(15, 6, {dX1, dY1, dX2, dY2, 1.0, 0, 0, 1, 0});
  }

 private:
  klvm::CHoteAppels& m_clAppels;
  bool m_bComplet = true;
  std::set<std::pair<uint32_t, uint32_t>> m_setSignales;  // the calls already reported
};

// The picture the document shows: a few coloured shapes, written as a PNG file.
inline bool bEcritImage(const std::string& sChemin) {
  cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 240, 200);
  cairo_t* p = cairo_create(pSurface);
  cairo_set_source_rgb(p, 1, 1, 1);
  cairo_paint(p);
  cairo_set_source_rgb(p, 0.15, 0.35, 0.75);
  cairo_rectangle(p, 20, 20, 120, 100);
  cairo_fill(p);
  cairo_set_source_rgb(p, 0.9, 0.45, 0.1);
  cairo_arc(p, 160, 120, 60, 0, 6.2832);
  cairo_fill(p);
  cairo_destroy(p);
  const bool bEcrit = cairo_surface_write_to_png(pSurface, sChemin.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(pSurface);
  return bEcrit;
}

inline const char* const PARAGRAPHES[NB_PAGES] = {
    "This document was printed by the klprint library through the print functions of the language, "
    "called by number by a host program. Each page carries a title, wrapped paragraphs, a table drawn "
    "with lines and a framed rectangle, a picture, a barcode and its page number.",
    "The second page repeats the layout with other figures. Paragraphs are laid out in a zone of the "
    "page: the library breaks the lines at word boundaries so that the text fits the width given.",
    "The last page closes the document. The barcode under the table encodes the page it is printed "
    "on, and the page number at the bottom is the one the print job reports.",
};

inline void ImprimeTable(CImpression& clImp, int nPage) {
  const double dBas = TABLE_HAUT + TABLE_LIGNES * TABLE_LIGNE;
  const double dLargeur = (DROITE - GAUCHE) / TABLE_COLONNES;
  clImp.Cadre(GAUCHE, TABLE_HAUT, DROITE, dBas);
  for (int l = 1; l < TABLE_LIGNES; ++l)
    clImp.Trait(GAUCHE, TABLE_HAUT + l * TABLE_LIGNE, DROITE, TABLE_HAUT + l * TABLE_LIGNE, 0.3);
  for (int c = 1; c < TABLE_COLONNES; ++c)
    clImp.Trait(GAUCHE + c * dLargeur, TABLE_HAUT, GAUCHE + c * dLargeur, dBas, 0.3);
  clImp.Selectionne(POLICE_TABLE);
  const char* const ENTETES[TABLE_COLONNES] = {"Item", "Quantity", "Amount"};
  for (int l = 0; l < TABLE_LIGNES; ++l) {
    for (int c = 0; c < TABLE_COLONNES; ++c) {
      const std::string s = l == 0   ? ENTETES[c]
                            : c == 0 ? "Item " + std::to_string(nPage) + "." + std::to_string(l)
                            : c == 1 ? std::to_string(l * nPage)
                                     : std::to_string(l * nPage * 12) + ".50";
      clImp.Position(GAUCHE + c * dLargeur + 2.0, TABLE_HAUT + l * TABLE_LIGNE + 2.0);
      clImp.Appelle(3, 0, {U16(s)});
    }
  }
}

inline void ImprimePage(CImpression& clImp, int nPage, const std::string& sImage) {
  clImp.Selectionne(POLICE_TITRE);
  clImp.Position(GAUCHE, 20.0);
  clImp.Ligne("klprint demo document");
  clImp.Selectionne(POLICE_TEXTE);
  clImp.Zone(PARAGRAPHES[(nPage - 1) % NB_PAGES], GAUCHE, 45.0, DROITE, 110.0);
  ImprimeTable(clImp, nPage);
  clImp.Appelle(29, 2, {U16(sImage), GAUCHE, IMAGE_HAUT, GAUCHE + 60.0, IMAGE_BAS});
  clImp.Appelle(34, 0, {U16("KLPRINT-P" + std::to_string(nPage)), CODE_BARRE_128, 100.0, IMAGE_HAUT, DROITE,
                        IMAGE_HAUT + 30.0});
  const CValeurVM xNumero = clImp.Appelle(7, 0, {});
  const int32_t* pnNumero = std::get_if<int32_t>(&xNumero);
  clImp.Selectionne(POLICE_TEXTE);
  clImp.Zone("Page " + std::to_string(pnNumero ? *pnNumero : nPage), 90.0, 270.0, 120.0, 280.0);
}


// The host side of one print session: the library loaded and started, the host's open record
// handed over, the print component made and initialised. Everything is undone in reverse: the
// component ended, then destroyed, the channel closed and the library stopped.
class CSession {
 public:
  CSession() {
    if (!m_clBibliotheque.bEstChargee()) {
      m_sErreur = m_clBibliotheque.sGetErreur();
      return;
    }
    m_clHote.ServeBibliotheque(m_clBibliotheque.InfoComposante, m_clBibliotheque.pQueryProxy);
    m_clBibliotheque.bExternalInitLibrary(static_cast<IVMPrincipal*>(&m_clHote.clPrincipal()));
    // the host's value arithmetic, comparisons and conversions, which report calculations use
    if (m_clBibliotheque.bInitKLCalcFromVM == nullptr || m_clBibliotheque.bInitKLConvFromVM == nullptr ||
        !m_clBibliotheque.bInitKLCalcFromVM(m_clHote.hGetModule(), 2, 2) ||
        !m_clBibliotheque.bInitKLConvFromVM(m_clHote.hGetModule(), 2, 0))
      m_sErreur = "the host's value services cannot be given to the library";
    STOuvertureExecution stOuverture = m_clHote.stOuverture();
    m_clBibliotheque.Execution(eEXEC_OUVRE, &stOuverture, 0);
    m_bOuverte = true;
    m_pclAppels = std::make_unique<klvm::CHoteAppels>(m_clBibliotheque.InfoComposante, m_clHote.clMemoire());
    // the VM of the code that runs: the call in progress, through which the library finds the
    // report component and its run
    m_clHote.clPrincipal().EnregistreProxy(u"VM", 0, [this](int, uint32_t, int, CXError*) -> void* {
      return m_pclAppels ? m_pclAppels->pclGetAppelEnCours() : nullptr;
    });
    if (!bOuvreComposante(9) && m_sErreur.empty()) m_sErreur = "the print component cannot be made";
  }
  ~CSession() {
    for (auto it = m_tabComposantes.rbegin(); it != m_tabComposantes.rend(); ++it) (*it)->Termine(0, 0);
    m_pclAppels.reset();  // the host destroys the components it made
    if (m_bOuverte) {
      m_clBibliotheque.Execution(eEXEC_FERME, nullptr, 0);
      m_clBibliotheque.ExternalTermLibrary(nullptr);
    }
    m_clHote.RetireBibliotheque();
  }
  CSession(const CSession&) = delete;
  CSession& operator=(const CSession&) = delete;

  bool bPrete() const { return m_sErreur.empty(); }
  const std::string& sGetErreur() const { return m_sErreur; }
  klvm::CHoteAppels& clAppels() { return *m_pclAppels; }
  klvm::CHoteVM& clHote() { return m_clHote; }
  // Makes and initialises the component of a module (once); it is ended with the session.
  bool bOuvreComposante(uint32_t nModule) {
    if (!m_pclAppels || !m_pclAppels->bValide()) return false;
    IKLLibrary* pcl = m_pclAppels->pclGetComposante(nModule);
    if (pcl == nullptr) return false;
    for (IKLLibrary* p : m_tabComposantes)
      if (p == pcl) return true;
    if (!pcl->bInit(0, 0)) return false;
    m_tabComposantes.push_back(pcl);
    return true;
  }

 private:
  klvm::CBibliothequeKL m_clBibliotheque;
  klvm::CHoteVM m_clHote;
  std::unique_ptr<klvm::CHoteAppels> m_pclAppels;
  std::vector<IKLLibrary*> m_tabComposantes;  // initialised, in that order
  bool m_bOuverte = false;
  std::string m_sErreur;
};

// A whole document of that many pages to the PDF file; false when a print function was missing.
inline bool bImprimeDocument(CSession& clSession, const std::string& sPdf, const std::string& sImage, int nPages) {
  CImpression clImp(clSession.clAppels());
  clImp.Appelle(20, 2, {DESTINATION_PDF, U16(sPdf)});
  clImp.Police(POLICE_TITRE, 24, 1, u"Arial");
  clImp.Police(POLICE_TEXTE, 11, 0, u"Times New Roman");
  clImp.Police(POLICE_TABLE, 10, 0, u"Courier New");
  for (int nPage = 1; nPage <= nPages; ++nPage) {
    if (nPage > 1) clImp.Appelle(6, 0, {});
    ImprimePage(clImp, nPage, sImage);
  }
  clImp.Appelle(40, 0, {});
  return clImp.bComplet();
}

}  // namespace kldemo
