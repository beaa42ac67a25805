/*
 * Serialises a report description depth first: the report writes its blocks, each block its
 * fields, and each of these starts with a common element record. The format version is passed down
 * and decides which words exist, so the order of the write calls is itself the format. Variable
 * parts are opened with a placeholder length that is patched once their content is written.
 * Sub-reports go through the same report writer again, with their own version. The public byte
 * functions at the end differ only in whether the finished buffer is left plain, compressed or
 * enciphered.
 */
#include "examples/definition/DefinitionEtat.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/geometry/STRectDouble.h"
#include "outputs/fonts/STPolice.h"
#include "outputs/styles/CDecor9Images.h"
#include "outputs/styles/CStyleImage.h"
#include "platform/win/WinGdi.h"

namespace def {
namespace {

// Low byte first, and bits above 16 are dropped: 0x1234 is stored as 34 12.
void U16(CZVBuffer& cl, uint32_t n) {
  const uint8_t ab[2] = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)};
  cl.Ecrit(ab, 2);
}
void U32(CZVBuffer& cl, uint32_t n) { cl.EcritU32(n); }
void F64(CZVBuffer& cl, double d) { cl.EcritDouble(d); }
void Texte(CZVBuffer& cl, const std::u16string& s) { cl.EcritTexte(s.c_str(), TRUE, 1252); }
void RectElement(CZVBuffer& cl, const Rect& r) {
  F64(cl, r.haut);
  F64(cl, r.bas);
  F64(cl, r.gauche);
  F64(cl, r.droite);
}
// Writes the bytes without a count. Where the format needs a size, the caller writes it first.
void Octets(CZVBuffer& cl, const std::vector<uint8_t>& v) {
  if (!v.empty()) cl.Ecrit(v.data(), static_cast<uint32_t>(v.size()));
}
// A length word patched at the end: the true length, or the one the description asks for.
void FinBloc(CZVBuffer& cl, uint32_t nDebut, const std::optional<uint32_t>& nForce = std::nullopt) {
  cl.nFinEcritureBloc(nDebut);
  // The forced value overwrites the length word at nDebut, then the cursor goes back to the end.
  // Without that second seek the next write would land on the block's own content.
  if (nForce) {
    const uint32_t nFin = cl.nGetCurseur();
    cl.Seek(static_cast<int>(nDebut), 0);
    cl.EcritU32(*nForce);
    cl.Seek(static_cast<int>(nFin), 0);
  }
}

// Folds the element's line styles into the frame record's 1 to 4: 9 becomes 4, 11 becomes 3, 12
// becomes 2, and values outside the listed ranges, such as 0 or 6, become 1.
int32_t GenreTrait(uint32_t n) {
  if (n >= 1 && n <= 4) return static_cast<int32_t>(n);
  if (n >= 8 && n <= 10) return 4;
  if (n == 11) return 3;
  if (n == 12) return 2;
  return 1;
}

// The frame style's own record: version, sides top, left, bottom, right (bits 1, 4, 2, 8), the
// background, the four corners.
void StyleCadre(CZVBuffer& cl, const Element& e) {
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  U32(cl, 1);
  // The four sides share one line style, width and colour; only the last word differs. With cotes
  // = 5 the flags come out as 1, 1, 0, 0: top and left drawn. A colour of -1 is stored as 0.
  for (uint16_t nBit : {1, 4, 2, 8}) {
    U32(cl, static_cast<uint32_t>(GenreTrait(e.styleTrait)));
    F64(cl, e.epaisseur);
    U32(cl, e.couleurTrait == -1 ? 0 : static_cast<uint32_t>(e.couleurTrait));
    U32(cl, (e.cotes & nBit) != 0 ? 1 : 0);
  }
  U32(cl, e.fondTransparent != 0 ? 0xFF000000 : e.couleurFond);
  U32(cl, 0);
  U32(cl, 0);
  for (int i = 0; i < 4; ++i) {
    // One positive radius is enough to flag all four corners. Halves are stored, coin2 first:
    // coin1 = 4 and coin2 = 6 give 3.0 then 2.0.
    U32(cl, e.coin1 > 0 || e.coin2 > 0 ? 1 : 0);
    F64(cl, e.coin2 * 0.5);
    F64(cl, e.coin1 * 0.5);
  }
  FinBloc(cl, nDebut);
}

void Police(CZVBuffer& cl, int32_t nHauteur, int32_t nGraisse, const std::u16string& sNom) {
  LOGFONTW lf = {};
  lf.lfHeight = nHauteur;
  lf.lfWeight = nGraisse;
  // The face name holds 32 characters. Copying at most 31 into the zeroed structure keeps its
  // terminator.
  const size_t n = std::min<size_t>(sNom.size(), 31);
  std::memcpy(lf.lfFaceName, sNom.data(), n * sizeof(char16_t));
  CZVBuffer::bEcritLogFont(cl, &lf);
}
void Police(CZVBuffer& cl, const Champ& c) { Police(cl, c.hauteurPolice, c.graisse, c.police); }

// Splits the content into chunks of at most 255 bytes, each after its length, and ends with
// 0xFFFFFFFF. The leading word counts what follows it, not itself: 300 bytes give chunks of 255
// and 45, and a length of 4 + 255 + 4 + 45 + 4 = 312.
void Contenu(CZVBuffer& cl, const std::string& s) {
  const uint32_t nDebut = cl.nGetCurseur();
  U32(cl, 0);
  size_t i = 0;
  // The test comes last so that empty content still writes one chunk of length 0 before the end
  // mark.
  do {
    const size_t n = std::min<size_t>(s.size() - i, 255);
    U32(cl, static_cast<uint32_t>(n));
    if (n) cl.Ecrit(s.data() + i, static_cast<uint32_t>(n));
    i += n;
  } while (i < s.size());
  U32(cl, 0xFFFFFFFF);
  const uint32_t nFin = cl.nGetCurseur();
  cl.Seek(static_cast<int>(nDebut), 0);
  U32(cl, nFin - nDebut - 4);
  cl.Seek(static_cast<int>(nFin), 0);
}

void PartieCodeBarre(CZVBuffer& cl, const CodeBarre& b) {
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  U32(cl, b.version);
  if (b.version >= 1) Texte(cl, b.texte);
  if (b.version >= 2) EcritParamCodeBarre(cl, b.param);
  FinBloc(cl, nDebut);
}

}  // namespace

// Words and UTF-16 names as the stand-in host's agenda control lays out its own data.
void DonneesHote(CZVBuffer& cl, const std::vector<uint32_t>& mots, const std::vector<std::u16string>& noms) {
  // The size is computed beforehand instead of patched, so it must follow any change to the loops
  // below. Two words and the name "AB" give 8 + 4 + 4 = 16; the size word itself is not counted.
  uint32_t n = static_cast<uint32_t>(mots.size()) * 4;
  for (const auto& s : noms) n += 4 + 2 * static_cast<uint32_t>(s.size());
  U32(cl, n);
  for (uint32_t m : mots) U32(cl, m);
  for (const auto& s : noms) {
    U32(cl, static_cast<uint32_t>(s.size()));
    for (char16_t c : s) U16(cl, c);
  }
}

// Three length-prefixed blocks are nested here: class part, data record and print style. They are
// closed innermost first, so that each length stops at the end of its own content.
void PartieAgenda(CZVBuffer& cl, const Agenda& a, bool bPlanning) {
  const uint32_t nClasse = cl.nDebutEcritureBloc();
  const uint32_t nDonnees = cl.nDebutEcritureBloc();
  U32(cl, 7);
  U32(cl, static_cast<uint32_t>(a.textes.size()));
  for (const auto& [nCle, s] : a.textes) {
    U32(cl, nCle);
    Texte(cl, s);
  }
  U32(cl, a.mode);
  DonneesHote(cl, {1, a.vue, a.premiereMinute, a.derniereMinute, a.bandeJourneeEntiere}, {});
  if (bPlanning) {
    // The resource count travels among the words because DonneesHote writes the names without one.
    // An agenda stores a size of 0 in this place.
    DonneesHote(cl, {1, static_cast<uint32_t>(a.cleMasque), a.pagination, a.orientation,
                     static_cast<uint32_t>(a.ressources.size())}, a.ressources);
  } else {
    U32(cl, 0);
  }
  // the print style: version 7 with nothing stored
  const uint32_t nStyle = cl.nDebutEcritureBloc();
  for (uint32_t m : {7u, 0u, 0u, 0u}) U32(cl, m);
  Texte(cl, u"");
  U32(cl, 0);
  Texte(cl, u"");
  U32(cl, 1);
  F64(cl, 0.7);
  U32(cl, 1);
  cl.nFinEcritureBloc(nStyle);
  U32(cl, a.maxParPage);
  U32(cl, a.parametre17);
  U32(cl, a.parametre21);
  Texte(cl, a.texte23);
  cl.nFinEcritureBloc(nDonnees);
  cl.nFinEcritureBloc(nClasse);
}

void EcritParamCodeBarre(CZVBuffer& cl, const ParamCodeBarre& p) {
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  U32(cl, 3);
  U32(cl, p.optionChamp);
  U32(cl, p.couleurFond);
  U32(cl, static_cast<uint32_t>(p.type));
  // An empty value is passed as a null pointer, where Texte would pass a pointer to an empty
  // string.
  cl.EcritTexte(p.valeur.empty() ? nullptr : p.valeur.c_str(), TRUE, 1252);
  for (int32_t n : p.rectangle) U32(cl, static_cast<uint32_t>(n));
  U32(cl, p.option1);
  U32(cl, p.option2);
  U32(cl, p.option3);
  F64(cl, p.valeur1);
  U32(cl, p.index);
  F64(cl, p.valeur2);
  U32(cl, p.option4);
  U32(cl, p.option5);
  FinBloc(cl, nDebut);
}

void EcritElement(CZVBuffer& cl, const Element& e, uint16_t v) {
  // From version 60, an element with an extension keeps its frame in the style record further
  // down. The old frame words are still written, as zeros, because the fields after them depend on
  // their place.
  const bool bExtension = v >= 60 && e.extension >= 1;
  Texte(cl, e.nom);
  U32(cl, static_cast<uint32_t>(e.idCode));
  U32(cl, static_cast<uint32_t>(e.idCode >> 32));
  RectElement(cl, e.rect);
  U16(cl, e.type);
  Texte(cl, e.liaison);
  U32(cl, e.optionImpression);
  U32(cl, e.visible);
  U32(cl, e.hauteurVariable);
  F64(cl, bExtension ? 0.0 : e.epaisseur);
  U16(cl, bExtension ? 0 : e.cotes);
  U32(cl, bExtension ? 0 : static_cast<uint32_t>(e.couleurTrait));
  U32(cl, bExtension ? 0 : e.styleTrait);
  U32(cl, e.fondTransparent);
  U32(cl, e.fondTransparent != 0 ? 0xFF000000 : e.couleurFond);
  Texte(cl, e.texte);
  U16(cl, e.modeImage);
  U16(cl, e.sourceImage);
  RectElement(cl, e.rectContenu);
  RectElement(cl, e.rectZone);
  if (v < 60) return;
  F64(cl, bExtension ? 0.0 : e.coin1);
  F64(cl, bExtension ? 0.0 : e.coin2);
  U32(cl, e.extension);
  // Without an extension, four zero words stand where the extension block would be.
  if (!bExtension) {
    for (int i = 0; i < 4; ++i) U32(cl, 0);
    return;
  }
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  StyleCadre(cl, e);
  // Extension levels are cumulative: level 3 holds the frame style, the option word and the
  // decoration, but not the image words of level 4.
  if (e.extension >= 2) U32(cl, e.optionBloc);
  if (e.extension >= 3) {
    U32(cl, e.decor9);
    STParamDecor9Images st;
    st.Init();
    // Init runs first, then the modes it set are replaced by 0 before the record is written.
    std::fill(std::begin(st.anModes), std::end(st.anModes), 0);
    st.Ecrit(cl);
  }
  if (e.extension >= 4) {
    U32(cl, e.modeImage);
    U32(cl, e.sourceImage);
  }
  // Written before the block is closed, so the stored length covers these bytes too.
  Octets(cl, e.extensionEnPlus);
  FinBloc(cl, nDebut);
}

void EcritSectionGraphe(CZVBuffer& cl, const SectionGraphe& s) {
  U32(cl, s.version);
  const uint32_t nDebut = cl.nGetCurseur();
  // Placeholder for the section length, patched at the end. Versions below 1003 have no such word,
  // which is why they return before the patch.
  if (s.version >= 1003) U32(cl, 0);
  U32(cl, 2);
  U32(cl, 4);
  U32(cl, s.present);
  if (s.present != 0) {
    U32(cl, static_cast<uint32_t>(s.textes.size()));
    for (const std::u16string& t : s.textes) Texte(cl, t);
    for (const std::vector<uint8_t>* r : {&s.r176, &s.r376, &s.r72}) {
      // The size is written even for an empty record, which keeps the three records in their fixed
      // places.
      U32(cl, static_cast<uint32_t>(r->size()));
      Octets(cl, *r);
    }
    U32(cl, static_cast<uint32_t>(s.series.size()));
    for (const std::vector<uint8_t>& b : s.series) {
      U32(cl, static_cast<uint32_t>(b.size()));
      Octets(cl, b);
    }
    if (s.version >= 1002) {
      U32(cl, static_cast<uint32_t>(s.options.size()));
      for (uint32_t n : s.options) U32(cl, n);
    }
    if (s.version >= 1003) {
      U32(cl, static_cast<uint32_t>(s.extra.size()));
      Octets(cl, s.extra);
    }
  }
  if (s.version >= 1007) U32(cl, s.reserveD);
  if (s.version >= 1017) U32(cl, s.reserveA);
  if (s.version >= 1018) U32(cl, s.reserveB);
  if (s.version >= 1019) U32(cl, s.reserveC);
  if (s.version < 1003) return;
  const uint32_t nFin = cl.nGetCurseur();
  cl.Seek(static_cast<int>(nDebut), 0);
  // Measured from the length word itself, so its own 4 bytes are included, unlike the length in
  // Contenu.
  U32(cl, nFin - nDebut);
  cl.Seek(static_cast<int>(nFin), 0);
}

namespace {
void PartieGraphe(CZVBuffer& cl, const Graphe& g, uint16_t v) {
  EcritSectionGraphe(cl, g.section);
  U32(cl, 0);
  CStyleImageLocal().Ecrit(cl);
  // Created on the heap and given up through Release, not delete.
  CDecor9Images* pclDecor = new CDecor9Images;
  pclDecor->Ecrit(cl);
  pclDecor->Release();
  if (v <= 70) return;
  U32(cl, g.style ? 1 : 0);
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  // Above version 70 the block is written even without a style; it is then just an empty block
  // after the flag 0.
  if (g.style) {
    U32(cl, g.versionStyle);
    U32(cl, static_cast<uint32_t>(g.policesStyle.size()));
    for (size_t i = 0; i < g.policesStyle.size(); ++i) {
      STPolice st{};
      g.policesStyle[i].copy(st.m_lf.lfFaceName, 31);
      // The two lists may differ in length: with three fonts and one height, the second and third
      // fonts get -13.
      st.m_lf.lfHeight = i < g.hauteursStyle.size() ? g.hauteursStyle[i] : -13;
      st.Ecrit(cl);
    }
    U32(cl, static_cast<uint32_t>(g.couleursStyle.size()));
    for (uint32_t n : g.couleursStyle) U32(cl, n);
  }
  FinBloc(cl, nDebut);
}
}  // namespace

void EcritChamp(CZVBuffer& cl, const Champ& c, uint16_t v) {
  EcritElement(cl, c.element, v);
  U32(cl, c.couleurFond);
  U32(cl, c.transparent);
  Contenu(cl, c.contenu);
  U32(cl, c.calculSurChamp);
  Texte(cl, c.groupes);
  if (v >= 57) U32(cl, c.options);
  // Some element types insert extra words here. The type has already been written with the
  // element, so a reader knows which of them to expect.
  if (c.element.type == 16 || c.element.type == 20) U16(cl, c.typeCalcul);
  if (c.element.type == 24) {
    U32(cl, c.typeCodeBarre);
    U32(cl, c.option1CodeBarre);
  }
  if (c.element.type == 27) {
    Texte(cl, c.lienCible);
    Texte(cl, c.lienTexte);
  }
  if (c.element.type == 28) {
    const Saisie& z = c.saisie;
    const uint32_t nDebut = cl.nDebutEcritureBloc();
    U32(cl, z.option);
    Texte(cl, z.texte);
    Police(cl, z.hauteurPolice, 400, z.police);
    U32(cl, z.param);
    U32(cl, z.couleurFond);
    U32(cl, z.couleur);
    cl.Ecrit(z.donnees, 16);
    U32(cl, z.param2);
    U32(cl, z.param3);
    // The forced length changes only the stored word; the content written stays complete.
    FinBloc(cl, nDebut, z.longueur);
  }
  U32(cl, c.hauteurVariable);
  U32(cl, c.videSiZero);
  U32(cl, c.cadrageH);
  U32(cl, c.cadrageV);
  Police(cl, c);
  U32(cl, c.couleur);
  Texte(cl, c.texte);
  // The first word tells which form follows: 1 and a text mask, or 0 and a mask number.
  if (c.masqueTexte) {
    U32(cl, 1);
    Texte(cl, *c.masqueTexte);
  } else {
    U32(cl, 0);
    U32(cl, static_cast<uint32_t>(c.masqueNombre));
  }
  U32(cl, static_cast<uint32_t>(c.typeValeur));
  Texte(cl, c.listeValeurs);
  U32(cl, c.option1);
  if (v >= 61) U32(cl, c.option2);
  U32(cl, c.grapheDecrit);
  // These bytes carry no size in the field record, so the description must be complete in itself.
  if (c.grapheDecrit != 0) Octets(cl, c.descriptionGraphe);
  U32(cl, static_cast<uint32_t>(c.longueurMax));
  U32(cl, c.conversion);
  U16(cl, c.deviseSource);
  U16(cl, c.deviseCible);
  U32(cl, c.optionDevise);
  Texte(cl, c.champLie);
  if (v >= 63) U32(cl, c.option3);
  if (v >= 64) U32(cl, c.param);
  // Older versions end the field here, so a chart field below version 65 gets no chart section
  // either.
  if (v < 65) return;
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  // For versions 65 to 72 the extension block is present but has no content.
  if (v >= 73) {
    const uint32_t s = c.sousVersion;
    U32(cl, s);
    if (s >= 2 && c.element.type == 24) PartieCodeBarre(cl, c.codeBarre);
    if (s >= 1 && (c.element.type == 30 || c.element.type == 31)) PartieAgenda(cl, c.agenda, c.element.type == 31);
    if (s >= 1 && c.element.type == 39) {
      const uint32_t nClasse = cl.nDebutEcritureBloc();
      U32(cl, c.versionTexte);
      if (c.versionTexte >= 1) U32(cl, static_cast<uint32_t>(c.typeContenu));
      if (c.versionTexte >= 2) U32(cl, c.optionRTF);
      cl.nFinEcritureBloc(nClasse);
    }
    // Sub-versions 3 to 8 hold a single plan, later ones a counted list. With plans {5, 7},
    // sub-version 8 writes 5, and sub-version 14 writes 2, 5, 7 further on.
    if (s >= 3 && s <= 8) U32(cl, c.plans.empty() ? 0 : c.plans[0]);
    if (s >= 4) {
      U32(cl, c.margesPropres);
      F64(cl, c.margeH);
      F64(cl, c.margeV);
    }
    if (s >= 5) U32(cl, c.rubriqueHierarchique);
    if (s >= 6) {
      U32(cl, c.ancrage);
      U32(cl, c.ancrageX);
      U32(cl, c.ancrageLargeur);
    }
    if (s >= 7) Texte(cl, c.champAttache);
    if (s >= 9) {
      U32(cl, static_cast<uint32_t>(c.plans.size()));
      for (uint32_t n : c.plans) U32(cl, n);
    }
    if (s >= 10) {
      U32(cl, c.ancrageY);
      U32(cl, c.ancrageHauteur);
    }
    if (s >= 14) U32(cl, c.listeValeursActive);
  }
  FinBloc(cl, nDebut, c.longueurExtension);
  // The chart section follows the extension block and is not counted in its length. A field
  // holding an old description has already stored its chart.
  if (c.element.type == 21 && c.grapheDecrit == 0) PartieGraphe(cl, c.graphe, v);
}

void EcritBloc(CZVBuffer& cl, const Bloc& b, uint16_t v) {
  EcritElement(cl, b.element, v);
  U32(cl, b.enTeteRepete);
  U32(cl, static_cast<uint32_t>(b.numeroRupture));
  U32(cl, b.mot1);
  U32(cl, b.mot2);
  U32(cl, b.completeAvecCorps);
  U32(cl, b.mot6);  // from version 56, always here
  U32(cl, b.mot3);
  U32(cl, static_cast<uint32_t>(b.champs.size()));
  for (const Champ& c : b.champs) {
    // From version 84 each field has its own length in front; the field's content is written the
    // same way in both cases.
    if (v >= 84) {
      const uint32_t nDebut = cl.nDebutEcritureBloc();
      EcritChamp(cl, c, v);
      FinBloc(cl, nDebut);
    } else {
      EcritChamp(cl, c, v);
    }
  }
  if (v < 65) return;
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  U32(cl, b.mot7);
  if (v >= 66) U32(cl, b.mot8);
  if (v >= 68) U32(cl, b.mot9);
  if (v >= 81) {
    U32(cl, b.drapeauxAncrage);
    U32(cl, static_cast<uint32_t>(b.tauxAncrage));
  }
  if (v >= 82) U32(cl, b.mot10);
  // The optional forced length applies to this closing section only, not to the whole block
  // record.
  FinBloc(cl, nDebut, b.longueurSection);
}

void EcritEtat(CZVBuffer& cl, const Etat& e) {
  const uint16_t v = e.version;
  U16(cl, v);
  Texte(cl, e.nom);
  U32(cl, static_cast<uint32_t>(e.idCode));
  U32(cl, static_cast<uint32_t>(e.idCode >> 32));
  Texte(cl, e.texteA);
  for (uint32_t n : {e.type, e.source, e.mot1, e.etirement, e.taillePageFixe, e.lignesSelectionnees}) U32(cl, n);
  Texte(cl, e.texteB);
  Texte(cl, e.texteC);
  Texte(cl, e.groupes);
  // Source 7 stores its five strings in place of the source names, and so has no sort list or
  // bounds.
  if (e.source == 7) {
    for (const auto& s : e.odbc) Texte(cl, s);
  } else {
    Texte(cl, e.nomSource);
    Texte(cl, e.sourceB);
    U32(cl, e.motSource);
    Texte(cl, e.rubriqueParcours);
    // The text file pair sits here from version 59. Version 58 writes the same pair after the data
    // bytes instead, so it appears once in either case.
    if (e.source == 6 && v >= 59) {
      Texte(cl, e.fichierTexte);
      U32(cl, e.optionFichierTexte);
    }
    if (e.source == 5 || e.source == 3 || (e.source == 13 && v >= 72)) {
      U32(cl, static_cast<uint32_t>(e.tris.size()));
      for (const Tri& t : e.tris) {
        Texte(cl, t.nom);
        U32(cl, t.croissant);
        Texte(cl, t.nomLie);
        U32(cl, static_cast<uint32_t>(t.code.size()));
        Octets(cl, t.code);
      }
      U32(cl, e.borneDebut);
      U32(cl, e.borneFin);
    }
  }
  U32(cl, e.mot2);
  U32(cl, e.formatPapier);
  for (double d : e.geometrie) F64(cl, d);
  U32(cl, e.etiquettes);
  U32(cl, e.exemplaires);
  U32(cl, e.portrait);
  U16(cl, e.mot5);
  U32(cl, e.option26);
  U32(cl, e.mot6);
  U32(cl, static_cast<uint32_t>(e.blocs.size()));
  for (const Bloc& b : e.blocs) EcritBloc(cl, b, v);
  U32(cl, static_cast<uint32_t>(e.donnees.size()));
  Octets(cl, e.donnees);
  if (v == 58 && e.source == 6) {
    Texte(cl, e.fichierTexte);
    U32(cl, e.optionFichierTexte);
  }
  // Each step tests the last item separately, so the record can stop after any of them. An item
  // may still be skipped for another reason: with d = 30 and a source other than 7, item 29 is
  // left out but item 30 is written.
  const int d = e.dernierItem;
  if (d >= 27) U32(cl, e.contexteRQ);
  if (d >= 28) U32(cl, e.annuleSansDonnees);
  if (d >= 29 && e.source == 7) Texte(cl, e.fournisseurODBC);
  if (d >= 30) U32(cl, e.mot7);
  if (d >= 31) U32(cl, e.parametreSupplementaire);
  if (d >= 32) U32(cl, e.reserveBasFixe);
  if (d >= 33) U32(cl, e.mot9);
  if (d >= 34) U32(cl, e.masque);
  // A second pass over the fields, in the same order as the blocks were written. Neither a count
  // nor a field name is stored, so entries match barcode fields by position alone. Each entry
  // takes 2 + 2 + 8 + 4 + 4 + 4 = 24 bytes.
  if (d >= 35) {
    for (const Bloc& b : e.blocs) {
      for (const Champ& c : b.champs) {
        if (c.element.type != 24) continue;
        const ExtensionCodeBarre& x = c.extensionCodeBarre;
        U16(cl, x.option2);
        U16(cl, x.option3);
        F64(cl, x.valeur1);
        U32(cl, x.index);
        U32(cl, x.option5);
        U32(cl, 0);
      }
    }
  }
  if (d >= 36) U32(cl, static_cast<uint32_t>(e.optionDebutDocument));
  if (d >= 37) U32(cl, e.drapeauxMiseEnPage);
  if (d >= 38) Texte(cl, e.repertoire);
  if (d >= 39) U32(cl, e.resolutionPolices);
  if (d >= 40) U32(cl, static_cast<uint32_t>(e.valeur80));
  if (d >= 41) U32(cl, e.mot10);
  if (d >= 42) U32(cl, e.mot11);
  if (d >= 43 && v >= 62) U32(cl, e.mot12);
  // Stopping before item 44 also leaves out the closing section, and with it the sub-reports.
  if (d < 44) return;
  uint32_t nDebutSection = 0;
  if (v >= 65) {
    nDebutSection = cl.nDebutEcritureBloc();
    U32(cl, e.colonnes);
    U32(cl, 0);
  }
  if (v >= 70) {
    Texte(cl, e.imageFond);
    // Goes through STRectDouble, not RectElement, because this rectangle is stored in another
    // order than those of the elements.
    const STRectDouble rect{e.rectImageFond.haut, e.rectImageFond.bas, e.rectImageFond.gauche, e.rectImageFond.droite};
    rect.Ecrit(cl);
  }
  if (v >= 74) U32(cl, e.imprimeImageFond);
  if (v >= 77) U32(cl, e.plusieursPages);
  if (v >= 78) U32(cl, e.nbPages);
  if (v >= 79) U32(cl, e.optionTable);
  // Versions do not rise steadily here: this block came into the format at 84 yet precedes the
  // sub-reports of version 69. Sorting the tests by version would change the layout.
  if (v >= 84) {
    const uint32_t nDebut = cl.nDebutEcritureBloc();
    U32(cl, e.mot13);
    if (v >= 85) U32(cl, e.mot14);
    FinBloc(cl, nDebut);
  }
  if (v >= 69) {
    const uint32_t nDebut = cl.nDebutEcritureBloc();
    U32(cl, static_cast<uint32_t>(e.sousEtats.size()));
    for (const Etat& s : e.sousEtats) {
      const uint32_t nEntree = cl.nDebutEcritureBloc();
      // Each sub-report is a full record with its own version and last item, framed by its own
      // length. The recursion ends at reports whose list is empty.
      EcritEtat(cl, s);
      FinBloc(cl, nEntree);
    }
    FinBloc(cl, nDebut);
  }
  Octets(cl, e.sectionEnPlus);
  if (v >= 65) FinBloc(cl, nDebutSection, e.longueurSection);
}

std::vector<uint8_t> Octets(const Etat& e) {
  CZVBuffer cl;
  EcritEtat(cl, e);
  return std::vector<uint8_t>(cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille());
}

std::vector<uint8_t> OctetsCompresses(const Etat& e) {
  CZVBuffer cl(1, 0, 64);
  EcritEtat(cl, e);
  // A failed encoding gives an empty vector, so callers can tell it from a stored report by its
  // size.
  if (!cl.bEncode()) return {};
  return std::vector<uint8_t>(cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille());
}

std::vector<uint8_t> OctetsEncodes(const Etat& e, const uint8_t cle[16]) {
  CZVBuffer cl(1, 0, 64);
  // Mode and key must be in place before bEncode runs. The key pointer must lead to 16 bytes.
  cl.SetModeCryptage(1);
  cl.SetCleCryptage(cle);
  EcritEtat(cl, e);
  if (!cl.bEncode()) return {};
  return std::vector<uint8_t>(cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille());
}

}  // namespace def
