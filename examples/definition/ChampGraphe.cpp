/*
 * Builds chart fields and a ledger holding one, as descriptions for the definition writer to turn
 * into bytes. A chart reaches a field by one of two routes: as a parameter section filled member
 * by member, or as a ready byte string in the old layout, chosen by the field's grapheDecrit word.
 * The sample ledger takes the first route.
 */
#include "examples/definition/ChampGraphe.h"

#include <cstring>

#include "foundation/buffers/CZVBuffer.h"

#include "platform/vm/lib/charts/CMoteurGraphe.h"
#include "examples/definition/EtatGrandLivre.h"

namespace def {

namespace {
// Genre and restart flag become one character each around a tab, so 1 and 0 give "1\t0". Adding to
// '0' yields a digit only for values 0 to 9.
std::vector<uint8_t> Octets(const SerieGraphe& s) {
  klvm::STSerieStockee st;
  st.sNom = s.nom;
  st.sRubrique = s.source;
  st.sSpecification = std::u16string(1, char16_t(u'0' + s.genre)) + u"\t" + char16_t(u'0' + s.redemarre);
  st.sBloc = s.bloc;
  st.nCouleur = s.couleur;
  return st.Octets();
}
}  // namespace

Champ ChampGraphe(const std::u16string& nom, Rect rect, int32_t nType, const std::u16string& titre,
                  const std::vector<SerieGraphe>& series, const SerieGraphe& libelles) {
  Champ c;
  c.element.nom = nom;
  c.element.type = 21;
  c.element.rect = rect;
  c.element.hauteurVariable = 0;
  SectionGraphe& s = c.graphe.section;
  // The text count is stored with the section, so the unused slots stay as empty strings after the
  // title in slot 0.
  s.textes.assign(23, u"");
  s.textes[0] = titre;
  // the size word and the chart type: every other word keeps the field's default
  s.r376.resize(8);
  const uint32_t n376 = 376;
  std::memcpy(s.r376.data(), &n376, 4);
  std::memcpy(s.r376.data() + 4, &nType, 4);
  for (const SerieGraphe& serie : series) s.series.push_back(Octets(serie));
  s.extra = Octets(libelles);
  return c;
}

// No overall length is written, so a reader finds each value only by the order of these calls.
std::vector<uint8_t> OctetsDescriptionGraphe(const DescriptionGraphe& d) {
  CZVBuffer cl;
  auto Texte = [&](const std::u16string& t) { cl.EcritChaineW(t.c_str()); };
  cl.EcritU32(64);
  cl.EcritU32(static_cast<uint32_t>(d.series.size()));
  cl.EcritU32(static_cast<uint32_t>(d.type));
  for (const auto& serie : d.series) {
    cl.EcritU32(2);
    cl.EcritU32(serie.couleur);
    for (const auto& [nom, genre] : serie.alims) {
      Texte(nom);
      cl.EcritU32(genre);
    }
  }
  Texte(d.libelles);
  cl.EcritU32(d.genreLibelles);
  Texte(u"");          // text B
  cl.EcritU32(0);      // restart
  cl.EcritU32(0);      // the series have feeds
  Texte(d.titre);      // text C
  Texte(u"");          // text D
  Texte(u"");          // text E
  Texte(d.bloc);
  cl.EcritU32(1);      // engine words 1 and 2
  cl.EcritU32(1);
  for (double v : {0.0, 0.0, d.borneBasse, d.borneHaute}) cl.EcritDouble(v);
  cl.EcritU32(1);      // bound switch
  cl.EcritU32(1);      // engine word 3
  for (uint32_t n : {30u, 1u, 1u, 0u, 0u, 1u, 5u, 10u}) cl.EcritU32(n);  // engine words 4 to 11
  cl.EcritU32(12);     // the size word and engine words 12 and 13
  cl.EcritU32(0);
  cl.EcritU32(0);
  return {cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille()};
}

Champ ChampGrapheAncien(const std::u16string& nom, Rect rect, const DescriptionGraphe& d) {
  Champ c;
  c.element.nom = nom;
  c.element.type = 21;
  c.element.rect = rect;
  c.element.hauteurVariable = 0;
  // A non-zero word makes EcritChamp store these bytes inside the field and leave out the chart
  // section.
  c.grapheDecrit = 1;
  c.descriptionGraphe = OctetsDescriptionGraphe(d);
  return c;
}

Etat EtatGrandLivreGraphe() {
  Etat e = EtatGrandLivre();
  for (Bloc& b : e.blocs) {
    if (b.element.nom != u"ReportEnd") continue;
    // The chart's bottom edge is at 108, so the block is extended to 110 to contain it.
    b.element.rect.bas = 110;
    b.champs.push_back(ChampGraphe(u"RegionChart", {14, 108, 10, 180}, GRAPHE_BARRES, GRANDLIVRE_GRAPHE_TITRE,
                                   {{GRANDLIVRE_GRAPHE_SERIE, u"Subtotal", 1, u"RegionFooter"}},
                                   {u"", u"Region", 1, u"RegionFooter"}));
  }
  return e;
}

}  // namespace def
