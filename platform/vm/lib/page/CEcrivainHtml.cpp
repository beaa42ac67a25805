/*
 * Turns pages of positioned elements into one HTML document with inline CSS. bDebut writes the
 * common head and keeps the background colour, vPage then writes one section for each call, and
 * vFin closes the document, so they must run in that order. For a page, a first pass over the
 * elements measures the extent and gathers style text, and a second one asks sElement for each
 * element's markup. The helpers build CSS through CDeclarations and attributes through
 * AjouteAttribut, which escapes the values. An empty string stands for "nothing to write"
 * throughout.
 */
#include "platform/vm/lib/page/CEcrivainHtml.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/vm/lib/page/TexteMarque.h"

namespace klvm {
namespace {

// The relative position of .kl-page makes its children's left and top count from the page's
// corner, and its hidden overflow cuts what passes the computed size. The column flex of .kl-t is
// what lets justify-content place text vertically, and pre-wrap keeps runs of spaces.
constexpr const char* ENTETE =
    "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<style>\n"
    "html,body{margin:0;padding:0}\n"
    ".kl-page{position:relative;overflow:hidden;break-after:page}\n"
    ".kl-page>*{position:absolute;box-sizing:border-box;margin:0;padding:0}\n"
    ".kl-t{display:flex;flex-direction:column;white-space:pre-wrap;overflow-wrap:anywhere}\n"
    ".kl-l{overflow:visible}\n"
    "</style>\n</head>\n<body>\n";

bool bCouleur(COLORREF n) { return bCouleurPage(n); }

// A COLORREF holds red in its low byte, the reverse of CSS order: 0x0000FF gives "#ff0000". The
// eight bytes hold exactly the '#', six digits and the terminator.
std::string sCouleur(COLORREF n) {
  char s[8];
  std::snprintf(s, sizeof s, "#%02x%02x%02x", unsigned(n & 0xFF), unsigned((n >> 8) & 0xFF),
                unsigned((n >> 16) & 0xFF));
  return s;
}

std::string sNombre(double d) {
  char s[32];
  std::snprintf(s, sizeof s, "%.4g", d);
  return s;
}

std::string sPx(int n) { return std::to_string(n) + "px"; }

// A length of the style records in page units (CSS pixels here); empty when not set.
std::string sLongueur(const STStylePage::STLongueur& st) {
  const double dParPouce = CEcrivainHtml::UNITES_PAR_POUCE;
  // With 100 units to the inch, unit 6 turns 12 points into 12 * 100 / 72 = "16.67px", and unit 3
  // turns 2.54 centimetres into "100px". A percentage is left for the browser to resolve, and an
  // unknown unit gives an empty string, which CDeclarations::Ajoute drops.
  switch (st.nUnite) {
    case 3: return sNombre(st.dValeur * dParPouce / 2.54) + "px";
    case 4: return sNombre(st.dValeur * dParPouce / 25.4) + "px";
    case 5: return sNombre(st.dValeur * dParPouce) + "px";
    case 6: return sNombre(st.dValeur * dParPouce / 72.0) + "px";
    case 7: return sNombre(st.dValeur * dParPouce / 6.0) + "px";
    case 8: return sNombre(st.dValeur) + "px";
    case 9: return sNombre(st.dValeur) + "%";
    default: return {};
  }
}

// Appends bytes of UTF-8 escaped for an attribute value.
void AjouteEchappeUtf8(std::string& sSortie, std::string_view s) {
  // Working byte by byte is enough: the bytes of a multibyte UTF-8 character are all 0x80 or above
  // and cannot match a case.
  for (char c : s) {
    switch (c) {
      case '&': sSortie += "&amp;"; break;
      case '<': sSortie += "&lt;"; break;
      case '>': sSortie += "&gt;"; break;
      case '"': sSortie += "&quot;"; break;
      case '\'': sSortie += "&#39;"; break;
      default: sSortie += c;
    }
  }
}

void AjouteAttribut(std::string& sSortie, const char* pszNom, std::string_view sValeur) {
  sSortie += ' ';
  sSortie += pszNom;
  sSortie += "=\"";
  AjouteEchappeUtf8(sSortie, sValeur);
  sSortie += '"';
}

void AjouteAttributTexte(std::string& sSortie, const char* pszNom, std::u16string_view s) {
  AjouteAttribut(sSortie, pszNom, TEXTE_sUtf8(s));
}

// A relative file name as a URL: every byte outside the unreserved characters is encoded.
std::string sUrlFichier(std::u16string_view sNom) {
  std::string sUrl;
  // The unsigned type keeps bytes from 0x80 up positive for the two-digit format: "é" becomes
  // %C3%A9. A slash is encoded as well (%2F), so the name stays a single path segment.
  for (unsigned char c : TEXTE_sUtf8(sNom)) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      sUrl += char(c);
    } else {
      char s[4];
      std::snprintf(s, sizeof s, "%%%02X", unsigned(c));
      sUrl += s;
    }
  }
  return sUrl;
}

// CSS declarations, one property after the other.
class CDeclarations {
 public:
  void Ajoute(const char* pszPropriete, const std::string& sValeur) {
    // Callers rely on this to pass unset values without testing them first.
    if (sValeur.empty()) return;
    m_s += pszPropriete;
    m_s += ':';
    m_s += sValeur;
    m_s += ';';
  }
  void Boite(int nX, int nY, int nLargeur, int nHauteur, bool bHauteurMinimale = false, bool bLargeurMinimale = false) {
    Ajoute("left", sPx(nX));
    Ajoute("top", sPx(nY));
    // CSS rejects a negative size and would ignore the whole declaration, so it is brought up to
    // 0.
    Ajoute(bLargeurMinimale ? "min-width" : "width", sPx(std::max(nLargeur, 0)));
    Ajoute(bHauteurMinimale ? "min-height" : "height", sPx(std::max(nHauteur, 0)));
  }
  const std::string& s() const { return m_s; }

 private:
  std::string m_s;
};

void AjoutePolice(CDeclarations& cl, const STStylePage& st) {
  if (!st.sFamillePolice.empty()) {
    std::string sFamille;
    TEXTE_AjouteChaineCss(sFamille, st.sFamillePolice);
    cl.Ajoute("font-family", sFamille);
  }
  cl.Ajoute("font-size", sLongueur(st.stTaillePolice));
  // A weight of 0 means not set, and the property is left out.
  if (nGraissePage(st.nGraisse) != 0) cl.Ajoute("font-weight", std::to_string(nGraissePage(st.nGraisse)));
  if (st.nStylePolice != 0) cl.Ajoute("font-style", st.nStylePolice == 2 ? "italic" : "normal");
  std::string sDecoration;
  // The lines share one property, as a second text-decoration would replace the first: 2 and 8
  // together (10) give "underline line-through".
  for (const auto& [nBit, pszNom] : {std::pair{2, "underline"}, {4, "overline"}, {8, "line-through"}}) {
    if ((st.nDecoration & nBit) == 0) continue;
    if (!sDecoration.empty()) sDecoration += ' ';
    sDecoration += pszNom;
  }
  cl.Ajoute("text-decoration", sDecoration);
  cl.Ajoute("line-height", sLongueur(st.stHauteurLigne));
}

void AjouteCouleurs(CDeclarations& cl, const STStylePage& st) {
  if (bCouleur(st.nCouleur)) cl.Ajoute("color", sCouleur(st.nCouleur));
  if (bCouleur(st.nCouleurFond)) cl.Ajoute("background-color", sCouleur(st.nCouleurFond));
}

void AjouteCadrage(CDeclarations& cl, const STStylePage& st) {
  switch (st.nCadrageHorizontal) {
    case 1: cl.Ajoute("text-align", "left"); break;
    case 2: cl.Ajoute("text-align", "center"); break;
    case 3: cl.Ajoute("text-align", "right"); break;
    default: break;
  }
  // These act on the vertical axis only because .kl-t is a flex column.
  switch (st.nCadrageVertical) {
    case 5: cl.Ajoute("justify-content", "flex-start"); break;
    case 6: cl.Ajoute("justify-content", "center"); break;
    case 7: cl.Ajoute("justify-content", "flex-end"); break;
    default: break;
  }
}

const char* pszStyleBordure(int nStyleTrait) {
  switch (nStyleTrait) {
    case 2: return "dashed";
    case 3: return "dotted";
    // CSS borders have no dash-dot styles, so 4 and 5 fall back to plain dashes; drawn lines get
    // the real pattern from sTirets.
    case 4:
    case 5: return "dashed";
    default: return "solid";
  }
}

// SVG dash pattern of a line style for a line of thickness t; empty for a plain line.
std::string sTirets(int nStyleTrait, int t) {
  // Lengths alternate between stroke and gap and grow with the thickness. For t = 2, style 4 gives
  // "8 2 2 2" (dash, gap, dot, gap) and style 5 adds another dot and gap.
  switch (nStyleTrait) {
    case 2: return std::to_string(4 * t) + " " + std::to_string(2 * t);
    case 3: return std::to_string(t) + " " + std::to_string(t);
    case 4: return std::to_string(4 * t) + " " + std::to_string(t) + " " + std::to_string(t) + " " + std::to_string(t);
    case 5: {
      const std::string s = std::to_string(t);
      return std::to_string(4 * t) + " " + s + " " + s + " " + s + " " + s + " " + s;
    }
    default: return {};
  }
}

// The tag is returned without its '>', so that callers can add attributes; each must end it.
std::string sBalise(const char* pszNom, const char* pszClasse, const CDeclarations& cl) {
  std::string s = "<";
  s += pszNom;
  AjouteAttribut(s, "class", pszClasse);
  AjouteAttribut(s, "style", cl.s());
  return s;
}

std::string sTexte(const STElementPage& st) {
  const bool bLien = st.eType == ELEMENTPAGE_LIEN || st.eType == ELEMENTPAGE_LIEN_TEXTE;
  CDeclarations cl;
  // a link is as wide as its text measured: the browser's own measure may be a little wider
  cl.Boite(st.nX, st.nY, st.nLargeur, st.nHauteur, st.bHauteurVariable != 0, bLien);
  // A fixed height cuts off text that does not fit, while a variable one was given as min-height
  // above and lets the box grow.
  if (!st.bHauteurVariable) cl.Ajoute("overflow", "hidden");
  AjoutePolice(cl, st.stStyle);
  AjouteCouleurs(cl, st.stStyle);
  AjouteCadrage(cl, st.stStyle);
  std::string s = sBalise(bLien ? "a" : "div", "kl-t", cl);
  if (bLien) {
    AjouteAttributTexte(s, "href", st.sTexteAnnexe1);
    if (!st.sTexteAnnexe2.empty()) {
      AjouteAttributTexte(s, "target", st.sTexteAnnexe2);
      // a page opened in a new window gets no hold on this one
      if (st.sTexteAnnexe2 == u"_blank") AjouteAttribut(s, "rel", "noopener noreferrer");
    }
    if (st.eType == ELEMENTPAGE_LIEN_TEXTE && !st.sTexteLien.empty()) AjouteAttributTexte(s, "title", st.sTexteLien);
  }
  s += '>';
  TEXTE_AjouteEchappe(s, st.sTexte, "<br>");
  s += bLien ? "</a>" : "</div>";
  return s;
}

std::string sImage(const STElementPage& st) {
  if (st.sNomFichierImage.empty()) return {};
  CDeclarations cl;
  cl.Boite(st.nX, st.nY, st.nLargeur, st.nHauteur);
  std::string s = sBalise("img", "kl-i", cl);
  AjouteAttribut(s, "src", sUrlFichier(st.sNomFichierImage));
  AjouteAttribut(s, "alt", "");
  return s + '>';
}

// Room around a line's ends for its thickness.
int nMargeLigne(const STElementPage& st) { return std::max(st.nEpaisseur, 1) / 2 + 1; }

// The drawing box surrounds both ends plus the margin, without which a horizontal line would get a
// box of no height. From (10,20) to (50,20) with thickness 2, the margin is 2, the box is 44 by 4
// at (8,18), and the line runs inside it from (2,2) to (42,2).
std::string sLigne(const STElementPage& st) {
  const int t = std::max(st.nEpaisseur, 1);
  const int nMarge = nMargeLigne(st);
  const int nGauche = std::min(st.nX, st.nX2) - nMarge;
  const int nHaut = std::min(st.nY, st.nY2) - nMarge;
  const int nLargeur = std::abs(st.nX2 - st.nX) + 2 * nMarge;
  const int nHauteur = std::abs(st.nY2 - st.nY) + 2 * nMarge;
  CDeclarations cl;
  cl.Boite(nGauche, nHaut, nLargeur, nHauteur);
  std::string s = sBalise("svg", "kl-l", cl);
  AjouteAttribut(s, "width", std::to_string(nLargeur));
  AjouteAttribut(s, "height", std::to_string(nHauteur));
  s += "><line";
  AjouteAttribut(s, "x1", std::to_string(st.nX - nGauche));
  AjouteAttribut(s, "y1", std::to_string(st.nY - nHaut));
  AjouteAttribut(s, "x2", std::to_string(st.nX2 - nGauche));
  AjouteAttribut(s, "y2", std::to_string(st.nY2 - nHaut));
  // A line without a usable colour is drawn in black, since it would otherwise not show.
  const COLORREF nCouleur = bCouleur(st.stStyle.nCouleur) ? st.stStyle.nCouleur : 0;
  AjouteAttribut(s, "stroke", sCouleur(nCouleur));
  AjouteAttribut(s, "stroke-width", std::to_string(t));
  // radii 1 and 1 on a line ask for rounded ends
  AjouteAttribut(s, "stroke-linecap", st.nRayonX == 1 && st.nRayonY == 1 ? "round" : "butt");
  const std::string sMotif = sTirets(st.nStyleTrait, t);
  if (!sMotif.empty()) AjouteAttribut(s, "stroke-dasharray", sMotif);
  return s + "/></svg>";
}

std::string sBoite(const STElementPage& st) {
  CDeclarations cl;
  // The two corners may come in any order, hence the minimum for the position and the absolute
  // difference for the size. The border is drawn inside that size, because the head sets
  // border-box on the page's children.
  const int nGauche = std::min(st.nX, st.nX2);
  const int nHaut = std::min(st.nY, st.nY2);
  cl.Boite(nGauche, nHaut, std::abs(st.nX2 - st.nX), std::abs(st.nY2 - st.nY));
  if (st.nEpaisseurBordure > 0 && bCouleur(st.nCouleurBordure)) {
    cl.Ajoute("border", sPx(st.nEpaisseurBordure) + " " + pszStyleBordure(st.nStyleTrait) + " " +
                            sCouleur(st.nCouleurBordure));
  }
  if (bCouleur(st.stStyle.nCouleurFond)) cl.Ajoute("background-color", sCouleur(st.stStyle.nCouleurFond));
  if (st.eType == ELEMENTPAGE_ELLIPSE) {
    cl.Ajoute("border-radius", "50%");
  } else if (st.nRayonX > 0 || st.nRayonY > 0) {
    // The slash separates horizontal from vertical radii: 8 and 4 give "8px/4px".
    cl.Ajoute("border-radius", sPx(std::max(st.nRayonX, 0)) + "/" + sPx(std::max(st.nRayonY, 0)));
  }
  return sBalise("div", st.eType == ELEMENTPAGE_ELLIPSE ? "kl-e" : "kl-r", cl) + "></div>";
}

// The right and bottom edges an element reaches.
void Etend(const STElementPage& st, int& nDroite, int& nBas) {
  switch (st.eType) {
    case ELEMENTPAGE_LIGNE:
      // The margin counts here as in sLigne, or the page's hidden overflow could cut the edge of a
      // line lying on its border.
      nDroite = std::max({nDroite, st.nX + nMargeLigne(st), st.nX2 + nMargeLigne(st)});
      nBas = std::max({nBas, st.nY + nMargeLigne(st), st.nY2 + nMargeLigne(st)});
      break;
    case ELEMENTPAGE_RECTANGLE:
    case ELEMENTPAGE_ELLIPSE:
      nDroite = std::max({nDroite, st.nX, st.nX2});
      nBas = std::max({nBas, st.nY, st.nY2});
      break;
    case ELEMENTPAGE_STYLE:
      break;
    default:
      nDroite = std::max(nDroite, st.nX + st.nLargeur);
      nBas = std::max(nBas, st.nY + st.nHauteur);
  }
}

// A styled element's text inside a style block: it cannot end the block.
void AjouteContenuStyle(std::string& s, std::u16string_view sContenu) {
  for (char c : TEXTE_sUtf8(sContenu)) {
    if (c == '<') {
      // This is the CSS escape of '<', so "</style" never appears in the output. The space ends
      // the escape; without it, a hexadecimal digit coming next would be read as part of the code.
      s += "\\3C ";
    } else {
      s += c;
    }
  }
  s += '\n';
}

}  // namespace

std::string CEcrivainHtml::sElement(const STElementPage& st) {
  if (!st.bActif) return {};
  switch (st.eType) {
    case ELEMENTPAGE_TEXTE:
    case ELEMENTPAGE_LIEN:
    case ELEMENTPAGE_LIEN_TEXTE: return sTexte(st);
    case ELEMENTPAGE_IMAGE: return sImage(st);
    case ELEMENTPAGE_LIGNE: return sLigne(st);
    case ELEMENTPAGE_RECTANGLE:
    case ELEMENTPAGE_ELLIPSE: return sBoite(st);
    default: return {};  // styled elements go to the page's style block; other kinds are PDF's
  }
}

bool CEcrivainHtml::bDebut(CFichierPage& clFichier, const STOptionsPageHTML& stOptions) {
  m_nCouleurFond = stOptions.nCouleurFond;
  clFichier.vEcrit(ENTETE);
  return true;
}

void CEcrivainHtml::vPage(CFichierPage& clFichier, const CTabElementsPage& tabElements, int nPage) {
  // Starting from 1 keeps an empty page, or one whose elements all lie at negative positions, from
  // having no size.
  int nDroite = 1;
  int nBas = 1;
  std::string sStyles;
  // This pass comes first because the section's opening tag carries the size and the style block
  // precedes the elements. Inactive elements neither enlarge the page nor add styles.
  for (const STElementPage& st : tabElements) {
    if (!st.bActif) continue;
    Etend(st, nDroite, nBas);
    if (st.eType == ELEMENTPAGE_STYLE) AjouteContenuStyle(sStyles, st.sContenuStyle);
  }
  CDeclarations cl;
  cl.Ajoute("width", sPx(nDroite));
  cl.Ajoute("height", sPx(nBas));
  if (bCouleur(m_nCouleurFond)) cl.Ajoute("background-color", sCouleur(m_nCouleurFond));
  std::string s = "<section";
  AjouteAttribut(s, "class", "kl-page");
  AjouteAttribut(s, "id", "kl-page-" + std::to_string(nPage));
  AjouteAttribut(s, "style", cl.s());
  s += ">\n";
  if (!sStyles.empty()) s += "<style>\n" + sStyles + "</style>\n";
  for (const STElementPage& st : tabElements) {
    // The local name hides the function sBalise inside this loop. Elements without markup are
    // skipped, so they leave no blank line.
    const std::string sBalise = sElement(st);
    if (sBalise.empty()) continue;
    s += sBalise;
    s += '\n';
  }
  s += "</section>\n";
  clFichier.vEcrit(s);
}

void CEcrivainHtml::vFin(CFichierPage& clFichier) { clFichier.vEcrit("</body>\n</html>\n"); }

}  // namespace klvm
