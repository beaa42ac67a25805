/*
 * Builds report definitions as plain values: small helpers make a block or a field, one function
 * per block fills it, and EtatGrandLivre puts the blocks together with the page settings. The
 * other definitions each start from a fresh ledger and change its name, source, texts or blocks,
 * so a change to the ledger's page settings reaches them too. Some of these changes find a field
 * by its name or by the prefix of its binding, so names and bindings must stay in step across the
 * functions.
 */
#include "examples/definition/EtatGrandLivre.h"

#include <algorithm>
#include <iterator>

namespace def {
namespace {

// Element type codes of the blocks and fields the ledger uses.
constexpr uint16_t HAUT_DE_PAGE = 2, CORPS = 4, HAUT_RUPTURE = 6, BAS_RUPTURE = 7, BAS_DE_PAGE = 11, FIN_ETAT = 12;
constexpr uint16_t LIBELLE = 14, RUBRIQUE = 15, CALCULE = 16, PREDEFINI = 20;
// Calculation kinds: a sum over the report, a sum reset at its break, "page n of N".
constexpr uint16_t SOMME = 1, SOMME_RUPTURE = 4, PAGE_SUR_NOMBRE = 19;
// Value types, which choose the display mask.
constexpr int32_t TEXTE = 0, NUMERIQUE = 1, DATE = 2, MONTANT = 4;
// Font heights at 96 dpi: 8, 9 and 10 points.
constexpr int32_t PT8 = -11, PT9 = -12, PT10 = -13;
constexpr int32_t NORMAL = 400, GRAS = 700;
constexpr uint32_t GAUCHE = 1, CENTRE = 2, DROITE = 3;
// Amounts in the decimal places of the mask ("," is the mask's decimal point).
constexpr char16_t MASQUE_MONTANT[] = u"999999999,99";

// The columns of a line, in mm from the left margin: date, customer, product, qty, price, amount.
struct Colonne {
  double gauche, droite;
  uint32_t cadrage;
};
// Neighbouring columns are 2 mm apart and the last ends at 190, the width two 10 mm margins leave
// on a 210 mm page. The order must match GRANDLIVRE_COLONNES, which HautDePage reads with the same
// index.
constexpr Colonne COLONNES[6] = {{0, 25, GAUCHE},    {27, 80, GAUCHE},   {82, 125, GAUCHE},
                                 {127, 140, DROITE}, {142, 165, DROITE}, {167, 190, DROITE}};

// The rectangle is given as top, bottom, left, right and starts at 0, so fields are placed from
// the top of their own block. The width is the full 190 mm; a narrower block must change it
// afterwards.
Bloc NouveauBloc(const char16_t* pszNom, uint16_t nType, double dHauteur) {
  Bloc b;
  b.element.nom = pszNom;
  b.element.type = nType;
  b.element.rect = {0, dHauteur, 0, 190};
  b.element.hauteurVariable = 0;
  return b;
}

Champ NouveauChamp(const char16_t* pszNom, uint16_t nType, Rect rect, int32_t nPolice, int32_t nGraisse,
                   uint32_t nCadrage) {
  Champ c;
  c.element.nom = pszNom;
  c.element.type = nType;
  c.element.rect = rect;
  c.element.hauteurVariable = 0;
  c.hauteurPolice = nPolice;
  c.graisse = nGraisse;
  c.cadrageH = nCadrage;
  c.cadrageV = 5;
  return c;
}

Champ Libelle(const char16_t* pszNom, const char16_t* pszTexte, Rect rect, int32_t nPolice, int32_t nGraisse,
              uint32_t nCadrage) {
  Champ c = NouveauChamp(pszNom, LIBELLE, rect, nPolice, nGraisse, nCadrage);
  c.texte = pszTexte;
  return c;
}

// A field that shows an item of the current record, or a calculation over it.
Champ Lie(const char16_t* pszNom, uint16_t nType, const char16_t* pszRubrique, Rect rect, int32_t nPolice,
          int32_t nGraisse, uint32_t nCadrage, int32_t nTypeValeur) {
  Champ c = NouveauChamp(pszNom, nType, rect, nPolice, nGraisse, nCadrage);
  // The binding is source, dot, item: Qty gives "SALES.Qty". EtatVentesRegion relies on this form
  // to point fields at its query.
  c.element.liaison = std::u16string(GRANDLIVRE_FICHIER) + u"." + pszRubrique;
  c.typeValeur = nTypeValeur;
  return c;
}

// Takes the field by value and returns the changed copy, so it can wrap a call to Lie. It sets the
// value type together with the mask, whatever type was given before.
Champ Montant(Champ c) {
  c.typeValeur = MONTANT;
  c.masqueTexte = MASQUE_MONTANT;
  return c;
}

// The index must be 0 to 5 and is not checked. Cellule(3, 0, 5) gives top 0, bottom 5, left 127,
// right 140.
Rect Cellule(int nColonne, double dHaut, double dBas) {
  return {dHaut, dBas, COLONNES[nColonne].gauche, COLONNES[nColonne].droite};
}

Bloc HautDePage() {
  Bloc b = NouveauBloc(u"PageTop", HAUT_DE_PAGE, 22);
  b.champs.push_back(Libelle(u"Title", GRANDLIVRE_TITRE, {0, 8, 0, 190}, PT10, GRAS, GAUCHE));
  const char16_t* const NOMS[6] = {u"LabelDate", u"LabelCustomer", u"LabelProduct",
                                   u"LabelQty",  u"LabelPrice",    u"LabelAmount"};
  // One index picks the name, text, place and alignment, so a label sits over its column and is
  // aligned like the values below it.
  for (int i = 0; i < 6; ++i) {
    Champ c = Libelle(NOMS[i], GRANDLIVRE_COLONNES[i], Cellule(i, 13, 19), PT9, GRAS, COLONNES[i].cadrage);
    c.element.epaisseur = GRANDLIVRE_CADRE_EPAISSEUR;
    c.element.cotes = 15;  // every side
    c.element.couleurTrait = GRANDLIVRE_CADRE_COULEUR;
    b.champs.push_back(c);
  }
  return b;
}

Bloc Corps() {
  // The cells run from 0 to 5, the whole height of the block, so a new line height must be changed
  // in both places.
  Bloc b = NouveauBloc(u"Body", CORPS, 5);
  Champ date = Lie(u"Date", RUBRIQUE, u"Date", Cellule(0, 0, 5), PT8, NORMAL, GAUCHE, DATE);
  date.masqueTexte = u"YYYY-MM-DD";
  b.champs.push_back(date);
  b.champs.push_back(Lie(u"Customer", RUBRIQUE, u"Customer", Cellule(1, 0, 5), PT8, NORMAL, GAUCHE, TEXTE));
  b.champs.push_back(Lie(u"Product", RUBRIQUE, u"Product", Cellule(2, 0, 5), PT8, NORMAL, GAUCHE, TEXTE));
  Champ qte = Lie(u"Qty", RUBRIQUE, u"Qty", Cellule(3, 0, 5), PT8, NORMAL, DROITE, NUMERIQUE);
  qte.masqueTexte = u"999999";
  b.champs.push_back(qte);
  b.champs.push_back(Montant(Lie(u"Price", RUBRIQUE, u"Price", Cellule(4, 0, 5), PT8, NORMAL, DROITE, MONTANT)));
  b.champs.push_back(Montant(Lie(u"Amount", RUBRIQUE, u"Amount", Cellule(5, 0, 5), PT8, NORMAL, DROITE, MONTANT)));
  return b;
}

// The break: its header block is bound to the break item; the footer pairs with it by number.
Bloc HautRupture() {
  Bloc b = NouveauBloc(u"RegionHeader", HAUT_RUPTURE, 9);
  b.element.liaison = std::u16string(GRANDLIVRE_FICHIER) + u".Region";
  b.numeroRupture = 1;
  // Reaches to 80 mm, the width of the date and customer columns together, as the group header has
  // no other field.
  b.champs.push_back(Lie(u"Region", RUBRIQUE, u"Region", {2, 8, 0, 80}, PT10, GRAS, GAUCHE, TEXTE));
  return b;
}

Bloc BasRupture() {
  Bloc b = NouveauBloc(u"RegionFooter", BAS_RUPTURE, 8);
  b.element.liaison = std::u16string(GRANDLIVRE_FICHIER) + u".Region";
  b.numeroRupture = 1;
  b.champs.push_back(Libelle(u"LabelSubtotal", GRANDLIVRE_SOUS_TOTAL, {1, 6, 82, 140}, PT9, GRAS, GAUCHE));
  Champ c = Montant(Lie(u"Subtotal", CALCULE, u"Amount", Cellule(5, 1, 6), PT9, GRAS, DROITE, MONTANT));
  // The field is bound to the same Amount item as the body's field; only the calculation kind
  // makes it the sum of one group.
  c.typeCalcul = SOMME_RUPTURE;
  b.champs.push_back(c);
  return b;
}

Bloc FinEtat() {
  Bloc b = NouveauBloc(u"ReportEnd", FIN_ETAT, 10);
  b.champs.push_back(Libelle(u"LabelTotal", GRANDLIVRE_TOTAL, {3, 8, 82, 140}, PT10, GRAS, GAUCHE));
  // Starts at 142 rather than 167, taking the price column as well: a larger sum in a larger font
  // gets more room, and its right edge still lines up with the amounts.
  Champ c = Montant(Lie(u"Total", CALCULE, u"Amount", {3, 8, 142, 190}, PT10, GRAS, DROITE, MONTANT));
  c.typeCalcul = SOMME;
  b.champs.push_back(c);
  return b;
}

Bloc BasDePage() {
  Bloc b = NouveauBloc(u"PageFoot", BAS_DE_PAGE, 8);
  // Has no binding: its text comes from the page placeholders. EtatGrandLivrePageSeule finds this
  // field by its name.
  Champ c = NouveauChamp(u"PageNumber", PREDEFINI, {2, 7, 60, 130}, PT8, NORMAL, CENTRE);
  c.typeCalcul = PAGE_SUR_NOMBRE;
  c.texte = GRANDLIVRE_PIED;
  b.champs.push_back(c);
  return b;
}

}  // namespace

Etat EtatGrandLivre() {
  Etat e;
  e.nom = GRANDLIVRE_NOM;
  e.type = 1;    // form
  e.source = 5;  // data file
  e.nomSource = GRANDLIVRE_FICHIER;
  // Browsing on the item of the break keeps the records of a region together; in another order one
  // region could come out as several groups, each with its own subtotal.
  e.rubriqueParcours = u"Region";
  e.formatPapier = 2;  // A4
  e.portrait = 1;
  // page height and width, margins left, right, top, bottom (mm)
  const double geometrie[10] = {297, 210, 10, 10, 10, 10, 0, 0, 1, 1};
  // Ten values are written from the first slot on, so the destination must have room for ten. The
  // labels later replace slots 6 and 7.
  std::copy(std::begin(geometrie), std::end(geometrie), std::begin(e.geometrie));
  e.blocs = {HautDePage(), HautRupture(), Corps(), BasRupture(), FinEtat(), BasDePage()};
  return e;
}

Etat EtatGrandLivrePageSeule() {
  Etat e = EtatGrandLivre();
  e.nom = GRANDLIVRE_PAGE_SEULE_NOM;
  // The field is matched by name alone: if it were renamed in BasDePage, nothing would match and
  // "Page n of N" would stay. Kind and text change together, so the page count is no longer asked
  // for.
  for (Bloc& b : e.blocs)
    for (Champ& c : b.champs)
      if (c.element.nom == u"PageNumber") {
        c.typeCalcul = 17;  // the page number
        c.texte = u"Page [NUMPAGE]";
      }
  return e;
}

Etat EtatVentesRegion() {
  Etat e = EtatGrandLivre();
  e.nom = VENTES_REGION_NOM;
  e.source = 1;  // query
  e.nomSource = u"SalesOfRegion";
  e.rubriqueParcours.clear();
  // The break blocks are left out, so record order no longer matters for grouping. The new blocks
  // still carry SALES bindings, so they must be in place before the loop below.
  e.blocs = {HautDePage(), Corps(), FinEtat(), BasDePage()};
  // The dot belongs to the prefix, so a source whose name merely begins with SALES would not
  // match.
  const std::u16string sAncien = std::u16string(GRANDLIVRE_FICHIER) + u".";
  for (Bloc& b : e.blocs) {
    for (Champ& c : b.champs) {
      // Tests for the prefix at position 0 only: "SALES.Qty" becomes "SalesOfRegion.Qty", while a
      // label's empty binding stays empty. Only field bindings are rewritten; a block with a
      // binding of its own would need the same step.
      if (c.element.liaison.rfind(sAncien, 0) == 0) c.element.liaison = e.nomSource + u"." + c.element.liaison.substr(sAncien.size());
      if (c.element.nom == u"Title") c.texte = VENTES_REGION_TITRE;
    }
  }
  return e;
}

Etat EtatEtiquettesVentes() {
  Etat e = EtatGrandLivre();
  e.nom = ETIQUETTES_NOM;
  e.type = 4;  // labels
  // gaps between labels: horizontal, vertical
  e.geometrie[6] = ETIQUETTES_ECART_H;
  e.geometrie[7] = ETIQUETTES_ECART_V;
  // Three labels and two gaps take 3 x 60 + 2 x 5 = 190 mm, exactly the usable width, so a wider
  // label or gap means fewer across.
  e.etiquettes = ETIQUETTES_EN_LARGEUR;
  Bloc b = NouveauBloc(u"Label", CORPS, ETIQUETTES_HAUTEUR);
  // NouveauBloc made the block 190 mm wide; it has to shrink to one label.
  b.element.rect.droite = ETIQUETTES_LARGEUR;
  b.champs.push_back(Montant(Lie(u"Amount", RUBRIQUE, u"Amount", {1, 6, 1, ETIQUETTES_LARGEUR - 1}, PT9, NORMAL,
                                 GAUCHE, MONTANT)));
  e.blocs = {b};
  return e;
}

}  // namespace def
