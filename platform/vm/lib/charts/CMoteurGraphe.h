// The stand-in host's chart engine "DuvUzuz": chart instances that keep a chart's texts, styles,
// parameter records and series, series objects that a report's series walker feeds, and a
// drawing that lays the chart out as SVG (bars grouped or stacked, lines, areas, pies, with the
// title, legend, category labels and value axis) and draws it with librsvg onto the painter's
// cairo surfaces or writes it to a file, which the PDF pages draw as vectors.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vm/api/IGrapheHote.h"

namespace klvm {

class CVMPrincipal;

// What a series object stores: the series' name, kind, source item, feeding text, source block
// and colour; little-endian words and UTF-16 texts each after its length in characters.
struct STSerieStockee {
  static constexpr uint32_t MARQUE = 0x47534C4B;  // "KLSG"
  static constexpr uint32_t VERSION = 1;
  std::u16string sNom, sRubrique, sSpecification, sBloc;
  uint32_t nGenre = 6;
  uint32_t nCouleur = 0xFBADC0DE;

  std::vector<uint8_t> Octets() const;
  // false when the bytes are not a whole record of this form
  bool bLit(const uint8_t* p, size_t n);
};

// What the engine takes of a chart's records and styles, beyond the chart type (376-byte record,
// byte 4):
// - colour words (0x00BBGGRR; a word with its high byte set is unset and leaves the engine's own)
//   of the 376-byte record: byte 76 the plot area's background, 80 the grid lines, 84 the
//   chart's background, 88 the axes, 92 the chart's frame, 100 the legend's background;
// - the value axis' bounds of the 176-byte record: the word at byte 4 (1: automatic) with the
//   minimum, a real at byte 8; the word at byte 16 with the maximum, a real at byte 24;
// - the five series styles (a font description and its colour word) as the fonts of the text
//   parts below, a style whose face name is empty leaving the engine's own font; the height is
//   in pixels at 96 dots per inch.
inline constexpr int GRAPHE_TEXTE_TITRE = 0, GRAPHE_TEXTE_LEGENDE = 1, GRAPHE_TEXTE_CATEGORIES = 2,
                     GRAPHE_TEXTE_VALEURS = 3, GRAPHE_TEXTE_AXES = 4, GRAPHE_NB_PARTIES_TEXTE = 5;
inline constexpr uint32_t GRAPHE_OCTET_FOND_TRACE = 76, GRAPHE_OCTET_GRILLE = 80, GRAPHE_OCTET_FOND = 84,
                          GRAPHE_OCTET_AXES = 88, GRAPHE_OCTET_CADRE = 92, GRAPHE_OCTET_FOND_LEGENDE = 100;

// Chart kinds as the engine draws them, by the chart type word of the 376-byte record.
enum class eGenreDessin { Barres, BarresEmpilees, Lignes, Aires, Secteurs };
eGenreDessin GRAPHE_GenreDessin(int32_t nTypeMoteur);

// Tick step of a value axis reaching dMax in about nPas steps: 1, 2 or 5 times a power of ten.
double GRAPHE_dPasAxe(double dMax, int nPas);

// A date category ("AAAAMMJJ...") as the date-axis masks of the day, month and year show it
// (texts 20, 21 and 22 of the chart; empty ones count as "JJ", "MMMM" and "AAAA").
std::u16string GRAPHE_sDate(const std::u16string& sDate, const std::u16string& sJour, const std::u16string& sMois,
                           const std::u16string& sAnnee);

void EnregistreMoteurGraphe(CVMPrincipal& clPrincipal);

}  // namespace klvm
