#include "platform/vm/lib/page/CEcrivainXml.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/vm/lib/page/CEcritureXml.h"

namespace klvm {
namespace {

std::string sCouleur(COLORREF n) {
  char s[8];
  std::snprintf(s, sizeof s, "#%02x%02x%02x", unsigned(n & 0xFF), unsigned((n >> 8) & 0xFF),
                unsigned((n >> 16) & 0xFF));
  return s;
}

void AttributCouleur(CEcritureXml& cl, std::string_view sNom, COLORREF n) {
  if (bCouleurPage(n)) cl.vAttribut(sNom, sCouleur(n));
}

void AttributTexte(CEcritureXml& cl, std::string_view sNom, const std::u16string& s) {
  if (!s.empty()) cl.vAttribut(sNom, std::u16string_view(s));
}

// A length of the style records with its unit's CSS name.
void AttributLongueur(CEcritureXml& cl, std::string_view sNom, const STStylePage::STLongueur& st) {
  static constexpr const char* s_apszUnites[] = {"cm", "mm", "in", "pt", "pc", "px", "%"};
  if (st.nUnite < 3 || st.nUnite > 9) return;
  char s[40];
  std::snprintf(s, sizeof s, "%g%s", st.dValeur, s_apszUnites[st.nUnite - 3]);
  cl.vAttribut(sNom, std::string_view(s));
}

void AttributsStyle(CEcritureXml& cl, const STStylePage& st) {
  AttributTexte(cl, "police", st.sFamillePolice);
  AttributLongueur(cl, "taille", st.stTaillePolice);
  if (nGraissePage(st.nGraisse) != 0) cl.vAttribut("graisse", static_cast<long long>(nGraissePage(st.nGraisse)));
  if (st.nStylePolice == 2) cl.vAttribut("italique", 1LL);
  if (st.nDecoration & 2) cl.vAttribut("souligne", 1LL);
  if (st.nDecoration & 8) cl.vAttribut("barre", 1LL);
  AttributCouleur(cl, "couleur", st.nCouleur);
  AttributCouleur(cl, "fond", st.nCouleurFond);
  static constexpr const char* s_apszCadrages[] = {"gauche", "centre", "droite"};
  if (st.nCadrageHorizontal >= 1 && st.nCadrageHorizontal <= 3) {
    cl.vAttribut("cadrage", std::string_view(s_apszCadrages[st.nCadrageHorizontal - 1]));
  }
}

void AttributsBoite(CEcritureXml& cl, int nX, int nY, int nLargeur, int nHauteur) {
  cl.vAttribut("x", static_cast<long long>(nX));
  cl.vAttribut("y", static_cast<long long>(nY));
  cl.vAttribut("largeur", static_cast<long long>(nLargeur));
  cl.vAttribut("hauteur", static_cast<long long>(nHauteur));
}

void Texte(CEcritureXml& cl, const STElementPage& st) {
  const bool bLien = st.eType != ELEMENTPAGE_TEXTE;
  cl.vOuvre(bLien ? "lien" : "texte");
  AttributsBoite(cl, st.nX, st.nY, st.nLargeur, st.nHauteur);
  if (st.bHauteurVariable) cl.vAttribut("hauteurVariable", 1LL);
  AttributsStyle(cl, st.stStyle);
  if (bLien) {
    AttributTexte(cl, "adresse", st.sTexteAnnexe1);
    AttributTexte(cl, "cible", st.sTexteAnnexe2);
    AttributTexte(cl, "titre", st.sTexteLien);
  }
  AttributTexte(cl, "valeurAffichee", st.sValeurAffichee);
  AttributTexte(cl, "valeurBrute", st.sValeurBrute);
  if (st.sTexte.rfind(u"{\\rtf", 0) == 0) cl.vAttribut("format", std::string_view("rtf"));
  cl.vTexte(std::u16string_view(st.sTexte));
  cl.vFerme();
}

void Ligne(CEcritureXml& cl, const STElementPage& st) {
  cl.vOuvre("ligne");
  cl.vAttribut("x1", static_cast<long long>(st.nX));
  cl.vAttribut("y1", static_cast<long long>(st.nY));
  cl.vAttribut("x2", static_cast<long long>(st.nX2));
  cl.vAttribut("y2", static_cast<long long>(st.nY2));
  cl.vAttribut("epaisseur", static_cast<long long>(st.nEpaisseur));
  AttributCouleur(cl, "couleur", st.stStyle.nCouleur);
  cl.vAttribut("trait", static_cast<long long>(st.nStyleTrait));
  cl.vFerme();
}

void Boite(CEcritureXml& cl, const STElementPage& st) {
  cl.vOuvre(st.eType == ELEMENTPAGE_ELLIPSE ? "ellipse" : "rectangle");
  AttributsBoite(cl, std::min(st.nX, st.nX2), std::min(st.nY, st.nY2), std::abs(st.nX2 - st.nX),
                 std::abs(st.nY2 - st.nY));
  if (st.nEpaisseurBordure > 0 && bCouleurPage(st.nCouleurBordure)) {
    cl.vAttribut("bordure", static_cast<long long>(st.nEpaisseurBordure));
    AttributCouleur(cl, "couleurBordure", st.nCouleurBordure);
    cl.vAttribut("trait", static_cast<long long>(st.nStyleTrait));
  }
  AttributCouleur(cl, "fond", st.stStyle.nCouleurFond);
  if (st.nRayonX > 0 || st.nRayonY > 0) {
    cl.vAttribut("rayonX", static_cast<long long>(st.nRayonX));
    cl.vAttribut("rayonY", static_cast<long long>(st.nRayonY));
  }
  cl.vFerme();
}

void Image(CEcritureXml& cl, const STElementPage& st) {
  cl.vOuvre("image");
  AttributsBoite(cl, st.nX, st.nY, st.nLargeur, st.nHauteur);
  AttributTexte(cl, "fichier", st.sNomFichierImage);
  cl.vFerme();
}

void Style(CEcritureXml& cl, const STElementPage& st) {
  cl.vOuvre("style");
  cl.vTexte(std::u16string_view(st.sContenuStyle));
  cl.vFerme();
}

}  // namespace

void CEcrivainXml::AjouteElement(std::string& sSortie, const STElementPage& st) {
  if (!st.bActif) return;
  CEcritureXml cl(sSortie);
  switch (st.eType) {
    case ELEMENTPAGE_TEXTE:
    case ELEMENTPAGE_LIEN:
    case ELEMENTPAGE_LIEN_TEXTE: Texte(cl, st); break;
    case ELEMENTPAGE_IMAGE: Image(cl, st); break;
    case ELEMENTPAGE_LIGNE: Ligne(cl, st); break;
    case ELEMENTPAGE_RECTANGLE:
    case ELEMENTPAGE_ELLIPSE: Boite(cl, st); break;
    case ELEMENTPAGE_STYLE: Style(cl, st); break;
    default: return;  // the other kinds are the PDF export's
  }
  sSortie += '\n';
}

bool CEcrivainXml::bDebut(CFichierPage& clFichier, const STOptionsPageHTML& stOptions) {
  std::string s;
  CEcritureXml cl(s);
  cl.vDeclaration();
  cl.vOuvre("document");
  cl.vAttribut("unitesParPouce", 100LL);
  AttributCouleur(cl, "fond", stOptions.nCouleurFond);
  cl.vTexte(std::string_view("\n"));
  clFichier.vEcrit(s);
  return true;
}

// The document and each page are opened by a writer of their own; their closing tags are written
// after what they hold.
void CEcrivainXml::vPage(CFichierPage& clFichier, const CTabElementsPage& tabElements, int nPage) {
  std::string s;
  {
    CEcritureXml cl(s);
    cl.vOuvre("page");
    cl.vAttribut("numero", static_cast<long long>(nPage));
    cl.vTexte(std::string_view("\n"));
  }
  for (const STElementPage& st : tabElements) AjouteElement(s, st);
  s += "</page>\n";
  clFichier.vEcrit(s);
}

void CEcrivainXml::vFin(CFichierPage& clFichier) { clFichier.vEcrit("</document>\n"); }

}  // namespace klvm
