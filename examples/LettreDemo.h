// The demo letter: a two-page word-processing document of the stand-in host's document module
// (a header with the sender's name and address, a logo, a rule, the letter's paragraphs and a
// page number on each page), printed through the report functions that print documents, called
// by number. Shared by the demo program and its tests.
#pragma once
#include <cairo.h>

#include <string>

#include "examples/DocumentDemo.h"
#include "platform/vm/lib/objects/CDocumentVM.h"

namespace kldemo {

constexpr uint32_t MODULE_ETAT_LETTRE = 21, FONCTION_IMPRIME_DOCUMENT = 37, FONCTION_DESTINATION_LETTRE = 20;
// The host type of a document object.
inline constexpr const char* TYPE_DOCUMENT = "+:070:12:MODEL:Document";

// Where the letter's parts lie, in 96-dpi pixels from the page's margins (20 mm each).
inline constexpr STRectEntier LETTRE_ENTETE{0, 0, 480, 60};
inline constexpr STRectEntier LETTRE_LOGO{542, 0, 100, 60};
inline constexpr STRectEntier LETTRE_TRAIT{0, 72, 642, 0};
inline constexpr STRectEntier LETTRE_CORPS{0, 110, 642, 700};
inline constexpr STRectEntier LETTRE_NUMERO{0, 930, 642, 24};
inline constexpr int LETTRE_MARGE = 76;

// The logo: a red square with a white disc in its middle.
inline bool bEcritLogo(const std::string& sChemin) {
  cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 60);
  cairo_t* p = cairo_create(pSurface);
  cairo_set_source_rgb(p, 0.8, 0.1, 0.1);
  cairo_paint(p);
  cairo_set_source_rgb(p, 1, 1, 1);
  cairo_arc(p, 50, 30, 14, 0, 6.2832);
  cairo_fill(p);
  cairo_destroy(p);
  const bool bEcrit = cairo_surface_write_to_png(pSurface, sChemin.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(pSurface);
  return bEcrit;
}

inline klvm::STRunDocumentVM Run(std::u16string s, double dTaille = 11.0, bool bGras = false, bool bItalique = false,
                                 uint32_t nCouleur = 0) {
  klvm::STRunDocumentVM st;
  st.sTexte = std::move(s);
  st.dTaillePt = dTaille;
  st.bGras = bGras;
  st.bItalique = bItalique;
  st.nCouleur = nCouleur;
  return st;
}

inline klvm::STParagrapheVM Paragraphe(std::vector<klvm::STRunDocumentVM> tab,
                                       klvm::eAlignementVM e = klvm::eAlignementVM::Gauche) {
  return {std::move(tab), e};
}

// The two pages of the letter; the logo from the file (none when it cannot be read).
inline void RemplitLettre(klvm::CDocumentVM& clDocument, const std::string& sLogo) {
  using namespace klvm;
  const auto pLogo = CDocumentVM::pChargeImage(sLogo);
  const std::u16string asCorps[2][2] = {
      {u"Dear Ms Lindqvist, thank you for your order of the seventh. The parcels leave our workshop "
       u"this week and should reach you before the end of the month.",
       u"The invoice is enclosed; its total is due within thirty days."},
      {u"Continued from the first page: the second parcel holds the samples you asked for, with "
       u"their colour cards.",
       u"Yours sincerely, Ada Brennan"},
  };
  for (int i = 0; i < 2; ++i) {
    STPageVM& stPage = clDocument.AjoutePage();
    stPage.stMarges = STRectEntier{LETTRE_MARGE, LETTRE_MARGE, 0, 0};
    STZoneTexteVM stEntete;
    stEntete.stRect = LETTRE_ENTETE;
    stEntete.tabParagraphes = {Paragraphe({Run(u"Lumen Workshop", 16.0, true, false, 0x8C3A10)}),
                               Paragraphe({Run(u"12 Harbour Lane, ", 9.0), Run(u"Oldport", 9.0, false, true, 0x555555)})};
    CDocumentVM::AjouteZone(stPage.tabElements, std::move(stEntete));
    if (i == 0 && pLogo) {
      STDessinVM stLogo;
      stLogo.eGenre = eDessinVM::Image;
      stLogo.stRect = LETTRE_LOGO;
      stLogo.pImage = pLogo;
      CDocumentVM::AjouteDessin(stPage.tabElements, std::move(stLogo));
    }
    STDessinVM stTrait;
    stTrait.eGenre = eDessinVM::Ligne;
    stTrait.stRect = LETTRE_TRAIT;
    stTrait.nEpaisseur = 2;
    CDocumentVM::AjouteDessin(stPage.tabElements, std::move(stTrait));
    STZoneTexteVM stCorps;
    stCorps.stRect = LETTRE_CORPS;
    for (const std::u16string& s : asCorps[i]) stCorps.tabParagraphes.push_back(Paragraphe({Run(s)}, eAlignementVM::Justifie));
    CDocumentVM::AjouteZone(stPage.tabElements, std::move(stCorps));
    STNumerotationVM stNumero;
    stNumero.stRect = LETTRE_NUMERO;
    stNumero.eAlignement = eAlignementVM::Centre;
    stNumero.stFormat = Run(u"", 9.0);
    CDocumentVM::AjouteNumerotation(stPage.tabElements, std::move(stNumero));
  }
}

// Prints the letter to the PDF file with a function and syntax that print a document at once:
// the PDF destination (9.20), then the document object to 21.37 (or 38). False with the reason
// when a call was refused.
inline bool bImprimeLettre(CSession& clSession, klvm::CDocumentVM& clDocument, const std::string& sPdf,
                           std::string* psErreur, uint32_t nFonction = FONCTION_IMPRIME_DOCUMENT, uint32_t nSyntaxe = 0) {
  if (!clSession.bOuvreComposante(MODULE_ETAT_LETTRE)) {
    *psErreur = "the report component cannot be made";
    return false;
  }
  klvm::STResultatAppel r = clSession.clAppels().Appelle(9, FONCTION_DESTINATION_LETTRE, 2, {DESTINATION_PDF, U16(sPdf)});
  if (!r.bAppele || r.bNonDisponible()) {
    *psErreur = "the PDF destination: " + r.sRefus;
    return false;
  }
  const klvm::STObjetVM stObjet{static_cast<IObjetDocumentHote*>(&clDocument), TYPE_DOCUMENT};
  r = clSession.clAppels().Appelle(MODULE_ETAT_LETTRE, nFonction, nSyntaxe, {stObjet});
  if (!r.bAppele || r.bNonDisponible()) {
    *psErreur = "printing the letter: " + (r.bAppele ? std::string("not available") : r.sRefus);
    return false;
  }
  return true;
}

}  // namespace kldemo
