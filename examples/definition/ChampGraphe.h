// Chart fields for fixture reports: a chart of the stand-in engine's series, each fed from an
// item or a report field when a block prints, its categories from another; and the ledger with
// a chart of its regions' totals at its end.
#pragma once
#include <string>
#include <vector>

#include "examples/definition/DefinitionEtat.h"

namespace def {

// Chart type words of the stand-in engine (the 376-byte record's word 1).
inline constexpr int32_t GRAPHE_BARRES = 1, GRAPHE_LIGNES = 2, GRAPHE_AIRES = 9, GRAPHE_SECTEURS = 0,
                         GRAPHE_BARRES_EMPILEES = 23;

// One series: its name, the item (kind 0) or report field (kind 1) each value comes from, and
// the block whose printing takes a value.
struct SerieGraphe {
  std::u16string nom, source;
  uint32_t genre = 0;
  std::u16string bloc;
  uint32_t redemarre = 0;
  uint32_t couleur = 0xFBADC0DE;
};

// A chart field: the title, the chart type, its series and the series giving the category labels.
Champ ChampGraphe(const std::u16string& nom, Rect rect, int32_t nType, const std::u16string& titre,
                  const std::vector<SerieGraphe>& series, const SerieGraphe& libelles);

inline constexpr char16_t GRANDLIVRE_GRAPHE_TITRE[] = u"Sales by region";
inline constexpr char16_t GRANDLIVRE_GRAPHE_SERIE[] = u"Region total";
// The ledger whose report end holds a bar chart of each region's subtotal.
Etat EtatGrandLivreGraphe();

}  // namespace def
