// The page object's element model: what one element of an export page says, as plain values,
// shared by every format's writer. A page's elements are taken as such copies when the page is
// read (CPageHTML), the export's elements released or handed out again; the counted objects a
// writer may still need (a field that draws itself, a host image) are kept with a reference.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vm/api/IPageHTML.h"

namespace klvm {

// The CSS properties of an element that the writers use, read from its style record. A colour
// of -1 (0xFFFFFFFF) or a unit of 0 means the property is not set.
struct STStylePage {
  // Units of lengths: those of the style records (3 cm, 4 mm, 5 in, 6 pt, 7 pc, 8 px, 9 %).
  struct STLongueur {
    int nUnite = 0;
    double dValeur = 0.0;
  };
  static constexpr COLORREF AUCUNE = 0xFFFFFFFF;

  COLORREF nCouleur = AUCUNE;
  COLORREF nCouleurFond = AUCUNE;
  std::u16string sFamillePolice;
  STLongueur stTaillePolice;
  STLongueur stHauteurLigne;
  int nGraisse = 0;             // 0 unset, 1 normal, 2 bold, 3 bolder, 4 lighter, 5..13 weights 100..900
  int nStylePolice = 0;         // 0 unset, 1 normal, 2 italic
  int nDecoration = 0;          // bits: 2 underline, 4 overline, 8 line-through
  int nCadrageHorizontal = 0;   // 1 left, 2 centred, 3 right
  int nCadrageVertical = 0;     // 5 top, 6 middle, 7 bottom
  int nJeuCaracteres = 0;
  bool bDefini = false;         // a style record was given
};

// Reads the properties of a style record (null gives an unset style).
STStylePage stLitStyle(IStyleCSS* pclStyle);
// The same into a style kept in place.
void LitStyle(IStyleCSS* pclStyle, STStylePage& st);
// The CSS weight (100 .. 900) of a style's weight code, 0 when it is not set.
int nGraissePage(int nCode);
// Whether a colour word is a colour (not -1 or another marker).
inline bool bCouleurPage(COLORREF n) { return (n & 0xFF000000) == 0; }

// The display style of an element's image, read when it was given.
struct STStyleImagePage {
  uint32_t nMode = 0;
  int nAlignement = 0;
  double dEchelleX = 1.0, dEchelleY = 1.0;
  bool bDefini = false;
};

struct STElementPage {
  eELEMENTPAGE eType = ELEMENTPAGE_TEXTE;
  BOOL bActif = 0;
  BOOL bModeHtml = 0;
  int nCategorie = 0;
  std::u16string sTexte;
  BOOL bHauteurVariable = 0;
  // page units
  int nX = 0, nY = 0, nX2 = 0, nY2 = 0, nLargeur = 0, nHauteur = 0;
  int nXContenu = 0, nYContenu = 0, nLargeurContenu = 0, nHauteurContenu = 0;
  int nLargeurAffichee = 0, nHauteurAffichee = 0;
  // device units
  int nXUnite = 0, nYUnite = 0, nLargeurUnite = 0, nHauteurUnite = 0;
  uintptr_t hDC = 0;
  int nResolution = 0;
  int nOptionTexte = 0;
  std::u16string sValeurAffichee, sValeurBrute;
  int nTypeValeur = 0;
  int nOptionChamp1 = 0, nOptionChamp2 = 0;
  std::u16string sTexteAnnexe1, sTexteAnnexe2, sTexteLien;
  int nParamPolice = 0;
  std::u16string sNomFichierImage;
  std::u16string sContenuStyle;
  uintptr_t nValeurImage = 0;
  int nEpaisseur = 0, nEpaisseurBordure = 0;
  COLORREF nCouleurBordure = 0;
  int32_t nCouleurFond = 0;
  int nStyleTrait = 0;
  int nRayonX = 0, nRayonY = 0;
  int nOptionLigne1 = 0, nOptionLigne2 = 0;
  RECT rcImage{};
  STStylePage stStyle;
  STStylePage stStyleContenu;
  STStyleImagePage stStyleImage;
  std::shared_ptr<IAddRefRelease> pInfoChamp;
  // The parts the field's information draws (background 0x2, content 0x4, frame lines 0x10,
  // image 0x20); 0 when the export gave none.
  uint32_t nModeDessin = 0;
  std::shared_ptr<IImageHote> pImage;
};

using CTabElementsPage = std::vector<STElementPage>;

}  // namespace klvm
