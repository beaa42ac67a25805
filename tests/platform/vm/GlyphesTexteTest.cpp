// The glyphs of a one-line text taken from its shaping alone are those its layout gives: same
// glyphs at the same places, same clusters and text, same boxes, in a box of any width with any
// alignment; what the shortcut cannot take it leaves to the layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/vm/lib/fonts/BibliothequesTexte.h"
#include "platform/vm/lib/fonts/CItemsAscii.h"
#include "platform/vm/lib/fonts/STGlyphesTexte.h"

namespace {

using namespace klvm;

class GlyphesTexte : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareBibliothequesTexte();
    m_pCarte = pango_cairo_font_map_new();
    m_pContexte = pCreeContextePdf(m_pCarte);
  }
  void TearDown() override {
    for (PangoFontDescription* p : m_apPolices) pango_font_description_free(p);
    g_object_unref(m_pContexte);
    g_object_unref(m_pCarte);
  }
  PangoFontDescription* pPolice(const char* pszFamille, double dTaille, PangoWeight eGraisse, bool bItalique) {
    PangoFontDescription* p = pango_font_description_new();
    pango_font_description_set_family(p, pszFamille);
    pango_font_description_set_size(p, int(dTaille * PANGO_SCALE));
    pango_font_description_set_weight(p, eGraisse);
    pango_font_description_set_style(p, bItalique ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    m_apPolices.push_back(p);
    return p;
  }
  // What the text's layout shows in a box of the width given (-1: none), aligned as given.
  std::unique_ptr<STGlyphesTexte> pDepuisMiseEnPage(PangoFontDescription* pPolice, const std::string& sTexte,
                                                    int nLargeur, int nCadrage) {
    PangoLayout* pLayout = pango_layout_new(m_pContexte);
    pango_layout_set_font_description(pLayout, pPolice);
    pango_layout_set_width(pLayout, nLargeur);
    pango_layout_set_wrap(pLayout, nLargeur >= 0 ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);
    pango_layout_set_alignment(pLayout, nCadrage == 1   ? PANGO_ALIGN_CENTER
                                        : nCadrage == 2 ? PANGO_ALIGN_RIGHT
                                                        : PANGO_ALIGN_LEFT);
    pango_layout_set_text(pLayout, sTexte.data(), int(sTexte.size()));
    auto p = std::make_unique<STGlyphesTexte>();
    p->bSimple = p->bDepuis(pLayout);
    g_object_unref(pLayout);
    return p;
  }

  PangoFontMap* m_pCarte = nullptr;
  PangoContext* m_pContexte = nullptr;
  std::vector<PangoFontDescription*> m_apPolices;
};

bool operator==(const PangoRectangle& a, const PangoRectangle& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

void AttendsEgaux(const STGlyphesTexte& a, const STGlyphesTexte& b) {
  ASSERT_EQ(a.aParties.size(), b.aParties.size());
  for (size_t i = 0; i < a.aParties.size(); ++i) {
    EXPECT_EQ(a.aParties[i].pPolice, b.aParties[i].pPolice) << i;
    EXPECT_EQ(a.aParties[i].nGlyphes, b.aParties[i].nGlyphes) << i;
    EXPECT_EQ(a.aParties[i].nGrappes, b.aParties[i].nGrappes) << i;
    EXPECT_EQ(a.aParties[i].nOctets, b.aParties[i].nOctets) << i;
  }
  ASSERT_EQ(a.aGlyphes.size(), b.aGlyphes.size());
  for (size_t i = 0; i < a.aGlyphes.size(); ++i) {
    EXPECT_EQ(a.aGlyphes[i].nIndice, b.aGlyphes[i].nIndice) << i;
    EXPECT_EQ(a.aGlyphes[i].nX, b.aGlyphes[i].nX) << i;
    EXPECT_EQ(a.aGlyphes[i].nBase, b.aGlyphes[i].nBase) << i;
    EXPECT_EQ(a.aGlyphes[i].nDecalageY, b.aGlyphes[i].nDecalageY) << i;
  }
  ASSERT_EQ(a.aGrappes.size(), b.aGrappes.size());
  for (size_t i = 0; i < a.aGrappes.size(); ++i) {
    EXPECT_EQ(a.aGrappes[i].num_bytes, b.aGrappes[i].num_bytes) << i;
    EXPECT_EQ(a.aGrappes[i].num_glyphs, b.aGrappes[i].num_glyphs) << i;
  }
  EXPECT_EQ(a.sTexte, b.sTexte);
  EXPECT_TRUE(a.rcLogique == b.rcLogique);
  EXPECT_TRUE(a.rcEncre == b.rcEncre);
}

// Amounts and names as tables show them, in fonts with fallback glyphs and kerned pairs, each in
// a box wider than the text by an odd or a whole number of units and in one just as wide.
TEST_F(GlyphesTexte, AOneLineTextIsWhereItsLayoutPutsItByItsAlignment) {
  PangoFontDescription* const apPolices[] = {pPolice("Arial", 9.0, PANGO_WEIGHT_NORMAL, false),
                                             pPolice("Arial", 14.0, PANGO_WEIGHT_BOLD, false),
                                             pPolice("Times New Roman", 10.0, PANGO_WEIGHT_NORMAL, true),
                                             pPolice("Courier New", 8.0, PANGO_WEIGHT_BOLD, false)};
  const char* const aTextes[] = {"1,250.50", "-12.00", "Anderson Ltd", "Façade Ünïcödé", "Ελληνικά Кириллица",
                                 "€ 12.50 – “quoted”…", "AVAWAY To."};
  for (PangoFontDescription* pPol : apPolices) {
    for (const char* pszTexte : aTextes) {
      STGlyphesTexte stLigne;
      ASSERT_TRUE(stLigne.bDepuisFaconnage(m_pContexte, pPol, pszTexte, -1, 0)) << pszTexte;
      const int nLigne = stLigne.rcLogique.width;
      const int nEntiere = (nLigne / PANGO_SCALE + 7) * PANGO_SCALE;
      for (const int nLargeur : {nLigne, nLigne + 1, nLigne + 12345, nEntiere}) {
        for (const int nCadrage : {0, 1, 2}) {
          SCOPED_TRACE(std::string(pszTexte) + " width " + std::to_string(nLargeur) + " alignment " +
                       std::to_string(nCadrage));
          STGlyphesTexte stFaconnage;
          ASSERT_TRUE(stFaconnage.bDepuisFaconnage(m_pContexte, pPol, pszTexte, nLargeur, nCadrage));
          const auto pMiseEnPage = pDepuisMiseEnPage(pPol, pszTexte, nLargeur, nCadrage);
          ASSERT_TRUE(pMiseEnPage->bSimple);
          AttendsEgaux(stFaconnage, *pMiseEnPage);
        }
      }
    }
  }
}

// A centred line goes to a whole point when it and its box are whole points wide.
TEST_F(GlyphesTexte, ALineAndABoxOfWholePointsCentreOnAWholePoint) {
  // a size at which the line is a whole number of points wide
  int nLigne = 0;
  PangoFontDescription* pPol = nullptr;
  for (int nTaille = 9 * PANGO_SCALE; nTaille < 11 * PANGO_SCALE && pPol == nullptr; ++nTaille) {
    PangoFontDescription* p = pango_font_description_from_string("Arial");
    pango_font_description_set_size(p, nTaille);
    STGlyphesTexte st;
    ASSERT_TRUE(st.bDepuisFaconnage(m_pContexte, p, "Total 1,250.50", -1, 0));
    if (st.rcLogique.width % PANGO_SCALE == 0) {
      pPol = p;
      m_apPolices.push_back(p);
      nLigne = st.rcLogique.width;
    } else {
      pango_font_description_free(p);
    }
  }
  ASSERT_NE(pPol, nullptr);
  for (const int nLargeur : {nLigne + 7 * PANGO_SCALE, nLigne + 7 * PANGO_SCALE + 1}) {
    STGlyphesTexte stFaconnage;
    ASSERT_TRUE(stFaconnage.bDepuisFaconnage(m_pContexte, pPol, "Total 1,250.50", nLargeur, 1));
    AttendsEgaux(stFaconnage, *pDepuisMiseEnPage(pPol, "Total 1,250.50", nLargeur, 1));
    EXPECT_EQ(stFaconnage.rcLogique.x, nLargeur % PANGO_SCALE == 0 ? 4 * PANGO_SCALE : 7 * PANGO_SCALE / 2) << nLargeur;
  }
}

// A text too wide for its box, on two lines, with glyphs no font has or aligned without a width is
// the layout's: the shortcut takes nothing from it.
TEST_F(GlyphesTexte, WhatTheShortcutCannotTakeItLeavesUntouched) {
  PangoFontDescription* pPol = pPolice("Arial", 10.0, PANGO_WEIGHT_NORMAL, false);
  STGlyphesTexte stLigne;
  ASSERT_TRUE(stLigne.bDepuisFaconnage(m_pContexte, pPol, "one two three", -1, 0));
  struct STCas {
    const char* pszTexte;
    int nLargeur;
    int nCadrage;
  };
  const STCas aCas[] = {{"one two three", stLigne.rcLogique.width - 1, 0},
                        {"one two three", stLigne.rcLogique.width - 1, 2},
                        {"one\ntwo", -1, 0},
                        {"tab\there", 100000, 0},
                        {"Հայերեն", -1, 0},
                        {"one two three", -1, 1},
                        {"one two three", -1, 2},
                        {"", -1, 0}};
  for (const STCas& st : aCas) {
    SCOPED_TRACE(st.pszTexte);
    STGlyphesTexte stFaconnage;
    EXPECT_FALSE(stFaconnage.bDepuisFaconnage(m_pContexte, pPol, st.pszTexte, st.nLargeur, st.nCadrage));
    EXPECT_TRUE(stFaconnage.aParties.empty());
    EXPECT_TRUE(stFaconnage.aGlyphes.empty());
    EXPECT_TRUE(stFaconnage.sTexte.empty());
  }
}

// A text shaped from the item kept for its font is shaped as the one itemized: the kept item is
// the one itemizing the text gives, and glyphs, clusters and boxes are the same, for texts the
// kept item serves and for those it leaves to itemizing (accents, other scripts, a character no
// font has, spaces alone), in a row through one keeper per font, in boxes of any alignment.
TEST_F(GlyphesTexte, AKeptItemShapesATextAsItemizingItDoes) {
  struct STCas {
    const char* pszTexte;
    bool bGarde;  // served by the kept item
  };
  const STCas aCas[] = {{"Anderson Ltd", true},     {"1,250.50", true},      {"-12.00", true},
                        {"(1 250.50)", true},       {"31/12/2026", true},    {"#*0 9", true},
                        {"...!?", true},            {"  x  ", true},         {"AVAWAY To.", true},
                        {"Total: 12 [EUR] {a}~", true}, {"Façade Ünïcödé", false}, {"Ελληνικά abc", false},
                        {"abc Кириллица", false},   {"Total Հայերեն", false}, {"€ 12.50", false},
                        {"   ", false}};
  PangoFontDescription* const apPolices[] = {pPolice("Arial", 9.0, PANGO_WEIGHT_NORMAL, false),
                                             pPolice("Times New Roman", 10.5, PANGO_WEIGHT_BOLD, true),
                                             pPolice("Courier New", 8.0, PANGO_WEIGHT_NORMAL, false)};
  for (PangoFontDescription* pPol : apPolices) {
    CItemsAscii clItems;
    for (const STCas& stCas : aCas) {
      SCOPED_TRACE(stCas.pszTexte);
      const std::string sTexte = stCas.pszTexte;
      PangoItem* pGarde = clItems.pItem(m_pContexte, pPol, sTexte);
      ASSERT_EQ(pGarde != nullptr, stCas.bGarde);
      if (pGarde != nullptr) {
        PangoAttrList* pAttributs = pango_attr_list_new();
        pango_attr_list_insert(pAttributs, pango_attr_font_desc_new(pPol));
        GList* pItems = pango_itemize(m_pContexte, sTexte.data(), 0, int(sTexte.size()), pAttributs, nullptr);
        pango_attr_list_unref(pAttributs);
        ASSERT_NE(pItems, nullptr);
        EXPECT_EQ(pItems->next, nullptr);
        const auto* pItem = static_cast<const PangoItem*>(pItems->data);
        EXPECT_EQ(pItem->offset, pGarde->offset);
        EXPECT_EQ(pItem->length, pGarde->length);
        EXPECT_EQ(pItem->num_chars, pGarde->num_chars);
        const PangoAnalysis &a = pItem->analysis, &b = pGarde->analysis;
        EXPECT_EQ(a.font, b.font);
        EXPECT_EQ(a.level, b.level);
        EXPECT_EQ(a.gravity, b.gravity);
        EXPECT_EQ(a.flags, b.flags);
        EXPECT_EQ(a.script, b.script);
        EXPECT_EQ(a.language, b.language);
        EXPECT_EQ(a.extra_attrs, b.extra_attrs);
        g_list_free_full(pItems, reinterpret_cast<GDestroyNotify>(pango_item_free));
      }
      STGlyphesTexte stItemise;
      const bool bItemise = stItemise.bDepuisFaconnage(m_pContexte, pPol, sTexte, -1, 0);
      if (stCas.bGarde) {
        ASSERT_TRUE(bItemise);
      }
      const int nLargeur = bItemise ? stItemise.rcLogique.width + 3 * PANGO_SCALE + 1 : 100 * PANGO_SCALE;
      for (const int nCadrage : {0, 1, 2}) {
        STGlyphesTexte stA, stB;
        const bool bA = stA.bDepuisFaconnage(m_pContexte, pPol, sTexte, nLargeur, nCadrage);
        ASSERT_EQ(stB.bDepuisFaconnage(m_pContexte, pPol, sTexte, nLargeur, nCadrage, &clItems), bA) << nCadrage;
        AttendsEgaux(stA, stB);
      }
    }
  }
}

}  // namespace
