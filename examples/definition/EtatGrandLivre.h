// The sales ledger: a form report over the data file SALES browsed on its key Region, A4
// portrait. Page top: the title and the column labels, each framed; one body line of six fields per record;
// a break on the region with its name above the group and its subtotal of amounts below it; the
// grand total at the end; "Page n of N" at the foot of every page.
#pragma once
#include <string>

#include "examples/definition/DefinitionEtat.h"

namespace def {

inline constexpr char16_t GRANDLIVRE_NOM[] = u"SalesLedger";
inline constexpr char16_t GRANDLIVRE_TITRE[] = u"Sales ledger 2026";
inline constexpr char16_t GRANDLIVRE_FICHIER[] = u"SALES";
// Texts the report prints around the values.
inline constexpr char16_t GRANDLIVRE_SOUS_TOTAL[] = u"Subtotal";
inline constexpr char16_t GRANDLIVRE_TOTAL[] = u"Grand total";
inline constexpr char16_t GRANDLIVRE_PIED[] = u"Page [NUMPAGE] of [NBPAGES]";
// The frame of each column label of the page top: its line in mm and its colour.
inline constexpr double GRANDLIVRE_CADRE_EPAISSEUR = 0.4;
inline constexpr int32_t GRANDLIVRE_CADRE_COULEUR = 0x00804000;
// The column labels of the page top, left to right.
inline constexpr const char16_t* GRANDLIVRE_COLONNES[6] = {u"Date", u"Customer", u"Product", u"Qty", u"Price",
                                                           u"Amount"};

Etat EtatGrandLivre();

// The same ledger with "Page n" alone at its foot: nothing waits for the page count, its pages go
// out as they are made.
inline constexpr char16_t GRANDLIVRE_PAGE_SEULE_NOM[] = u"SalesLedgerPageOnly";
Etat EtatGrandLivrePageSeule();

// The sales of one region: a form report over the named query SalesOfRegion, whose parameter is
// the region; the ledger's page top and body lines, its grand total, no break.
inline constexpr char16_t VENTES_REGION_NOM[] = u"RegionSales";
inline constexpr char16_t VENTES_REGION_TITRE[] = u"Sales of one region";
Etat EtatVentesRegion();

// Labels over the ledger's data file: each record's amount on a label of 60 x 12 mm, three across.
inline constexpr char16_t ETIQUETTES_NOM[] = u"SalesLabels";
inline constexpr double ETIQUETTES_LARGEUR = 60, ETIQUETTES_HAUTEUR = 12, ETIQUETTES_ECART_H = 5, ETIQUETTES_ECART_V = 3;
inline constexpr uint32_t ETIQUETTES_EN_LARGEUR = 3;
Etat EtatEtiquettesVentes();

}  // namespace def
