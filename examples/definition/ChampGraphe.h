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

// The chart description of old report definitions (item 24 of a field), in its version-64
// layout: its chart type (1 bars, 3 lines, 5 pie...), its series (each a colour word and the
// items that feed it, kind 0 a data item, 1 a report field), the category labels' item, the
// block whose printing takes the values, the title and the value axis' bounds (0 automatic).
struct DescriptionGraphe {
  struct Serie {
    uint32_t couleur = 0;
    std::vector<std::pair<std::u16string, uint32_t>> alims;
  };
  int32_t type = 1;
  std::vector<Serie> series;
  std::u16string libelles;
  uint32_t genreLibelles = 0;
  std::u16string bloc = u"CORPS";
  std::u16string titre;
  double borneBasse = 0.0, borneHaute = 0.0;
};
std::vector<uint8_t> OctetsDescriptionGraphe(const DescriptionGraphe& d);
// A chart field that keeps an old description.
Champ ChampGrapheAncien(const std::u16string& nom, Rect rect, const DescriptionGraphe& d);

inline constexpr char16_t GRANDLIVRE_GRAPHE_TITRE[] = u"Sales by region";
inline constexpr char16_t GRANDLIVRE_GRAPHE_SERIE[] = u"Region total";
// The ledger whose report end holds a bar chart of each region's subtotal.
Etat EtatGrandLivreGraphe();

}  // namespace def
