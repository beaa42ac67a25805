// The host painter's text layout: a surface that only measures answers as one that draws, a
// text it has measured before gives what it gave, and a long wrapped text placed in a rectangle
// gives what any text that begins with the same lines would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vm/api/STAttributTexte.h"
#include "platform/vm/api/STRectEntier.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/lib/fonts/CCacheTextes.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "platform/vm/lib/painter/CSurfaceHote.h"

namespace {

struct STPlace {
  int32_t anTaille[2] = {0, 0};
  int32_t nPlaces = 0;
  bool operator==(const STPlace& b) const {
    return anTaille[0] == b.anTaille[0] && anTaille[1] == b.anTaille[1] && nPlaces == b.nPlaces;
  }
};

class SurfaceTexte : public ::testing::Test {
 protected:
  ISurfaceHote* pclSurface(int nGenre) {
    LOGFONTW lf{};
    lf.lfHeight = -25;
    lf.lfWeight = 400;
    return pclSurface(nGenre, u"Arial", lf);
  }
  ISurfaceHote* pclSurface(int nGenre, const std::u16string& sFace, LOGFONTW lf, double dEchelle = 1.0) {
    const int32_t anTaille[2] = {1240, 1754};
    ISurfaceHote* pcl = m_clPeintre.hCreeSurface(anTaille, nGenre);
    m_tabSurfaces.push_back(pcl);
    IPoliceHote* pclPolice = pcl->pCreePolice();
    std::copy(sFace.begin(), sFace.end(), lf.lfFaceName);
    pclPolice->vSetLogFont(&lf);
    pclPolice->vSetEchelle(dEchelle);
    pcl->vSelectionnePolice(pclPolice);
    pclPolice->vLibere();
    return pcl;
  }
  static STPlace stPlace(ISurfaceHote* pcl, const std::u16string& s, int nLargeur, int nHauteur, bool bMultiligne) {
    STAttributTexte stAttributs{};
    stAttributs.Init(1, 1);
    stAttributs.n12 = stAttributs.n16 = bMultiligne ? 1 : 0;
    const STRectEntier rc{0, 0, nLargeur, nHauteur};
    STPlace st;
    pcl->DessineTexte(nullptr, &stAttributs, &rc, s.c_str(), st.anTaille, &st.nPlaces);
    return st;
  }
  void TearDown() override {
    for (ISurfaceHote* pcl : m_tabSurfaces) pcl->vLibere();
  }

  klvm::CPeintre m_clPeintre;
  std::vector<ISurfaceHote*> m_tabSurfaces;
};

// Words of varying length, a line break now and then, and a unique end.
std::u16string sMots(size_t nUnites) {
  static const char16_t* const MOTS[] = {u"ledger", u"of", u"sales", u"records", u"printed", u"through", u"a"};
  std::u16string s;
  for (int i = 0; s.size() < nUnites; ++i) s += std::u16string(MOTS[i % 7]) + (i % 23 == 22 ? u"\r\n" : u" ");
  s.resize(nUnites);
  return s + u" END";
}

TEST_F(SurfaceTexte, MeasuringAnswersAsDrawingAndRepeatsItsAnswers) {
  ISurfaceHote* pclMesure = pclSurface(IMainPnt::SURFACE_MESURE);
  ISurfaceHote* pclDessin = pclSurface(IMainPnt::SURFACE_IMAGE);
  EXPECT_EQ(pclMesure->pGetBitmap(), nullptr) << "a surface that only measures holds no picture";
  struct STCas {
    std::u16string sTexte;
    int nLargeur, nHauteur;
    bool bMultiligne;
  };
  const STCas aCas[] = {{u"2026-03-14", 400, 100, false},
                        {u"Anderson Ltd", 60, 200, true},            // wraps to lines
                        {u"one two three four five six", 60, 75, true},  // cut by the height
                        {sMots(3000), 500, 400, true},
                        {u"", 100, 100, true}};
  for (const STCas& c : aCas) {
    const STPlace stDessin = stPlace(pclDessin, c.sTexte, c.nLargeur, c.nHauteur, c.bMultiligne);
    EXPECT_EQ(stPlace(pclMesure, c.sTexte, c.nLargeur, c.nHauteur, c.bMultiligne), stDessin) << c.nLargeur;
    EXPECT_EQ(stPlace(pclMesure, c.sTexte, c.nLargeur, c.nHauteur, c.bMultiligne), stDessin) << "kept";
  }
  // the rectangle's size is part of what was measured
  EXPECT_NE(stPlace(pclMesure, u"one two three four five six", 60, 400, true).nPlaces,
            stPlace(pclMesure, u"one two three four five six", 60, 75, true).nPlaces);
}

// A short text on one line is measured from its shaping alone: in every font it gives what its
// layout gives on a surface that draws (which lays every text out), fallback fonts and a box
// too narrow or too low among the cases.
TEST_F(SurfaceTexte, AOneLineTextMeasuresAsItsLayout) {
  struct STPolice {
    const char16_t* pszFace;
    int nHauteur, nPoids;
    bool bItalique, bSouligne;
    double dEchelle;
  };
  const STPolice aPolices[] = {{u"Arial", -25, 400, false, false, 1.0},        {u"Arial", -19, 700, false, false, 1.0},
                               {u"Arial", 30, 400, true, false, 1.0},          {u"Times New Roman", -21, 400, false, true, 1.0},
                               {u"Courier New", -17, 700, true, false, 1.0},   {u"Arial", -18, 400, false, false, 1.0417},
                               {u"No Such Face", -20, 400, false, false, 1.0}};
  const std::u16string asTextes[] = {u"2026-03-14",        u"Anderson Ltd",     u"1234.56",   u"Baker & Sons",
                                     u"Façade Ünïcödé",    u"Ελληνικά Кириллица", u"€ 12.50 – “quoted”…",
                                     u"Հայերեն and Latin", u"  spaced  out  ",  u"AVAWAY To.", u"W"};
  struct STBoite {
    int nLargeur, nHauteur;
    bool bMultiligne;
  };
  const STBoite aBoites[] = {{2000, 200, true}, {2000, 200, false}, {90, 200, true}, {2000, 10, true}, {40, 10, false}};
  for (const STPolice& p : aPolices) {
    LOGFONTW lf{};
    lf.lfHeight = p.nHauteur;
    lf.lfWeight = p.nPoids;
    lf.lfItalic = p.bItalique;
    lf.lfUnderline = p.bSouligne;
    ISurfaceHote* pclMesure = pclSurface(IMainPnt::SURFACE_MESURE, p.pszFace, lf, p.dEchelle);
    ISurfaceHote* pclDessin = pclSurface(IMainPnt::SURFACE_IMAGE, p.pszFace, lf, p.dEchelle);
    for (const std::u16string& s : asTextes) {
      for (const STBoite& b : aBoites) {
        const STPlace stDessin = stPlace(pclDessin, s, b.nLargeur, b.nHauteur, b.bMultiligne);
        EXPECT_EQ(stPlace(pclMesure, s, b.nLargeur, b.nHauteur, b.bMultiligne), stDessin)
            << std::string(p.pszFace, p.pszFace + 5) << " " << p.nHauteur << " text " << (&s - asTextes) << " box "
            << b.nLargeur << "x" << b.nHauteur;
      }
    }
  }
  // the boxes tell the cases apart: one line, wrapped to two, nothing placed
  ISurfaceHote* pcl = pclSurface(IMainPnt::SURFACE_MESURE);
  const STPlace stUne = stPlace(pcl, asTextes[1], 2000, 200, true);
  EXPECT_EQ(stUne.nPlaces, int32_t(asTextes[1].size()));
  EXPECT_GT(stPlace(pcl, asTextes[1], 90, 200, true).anTaille[1], stUne.anTaille[1]);
  EXPECT_EQ(stPlace(pcl, asTextes[1], 2000, 10, true), STPlace{});
}

// A long wrapped text is measured a group of paragraphs at a time: whatever its paragraphs and
// their breaks (empty ones, lone CR or LF, the paragraph separator, a break at either end) and
// wherever the rectangle's foot falls, it places what its whole layout places.
TEST_F(SurfaceTexte, ALongTextOfParagraphsPlacesAsItsWholeLayout) {
  const auto sParagraphes = [](const std::u16string& sSeparateur, int nMots) {
    std::u16string s;
    for (int i = 0; s.size() < 9000; ++i) s += u"word" + std::u16string(1, char16_t(u'a' + i % 26)) + (i % nMots == nMots - 1 ? sSeparateur : u" ");
    return s;
  };
  const std::u16string asTextes[] = {sParagraphes(u"\r\n", 9),       sParagraphes(u"\n\n", 40),
                                     sParagraphes(u"\r", 3),          sParagraphes(u"\u2029", 25),
                                     u"\r\n" + sParagraphes(u"\n", 300) + u"\r\n",  sParagraphes(u"\r\n\r\n\r\n", 7),
                                     sParagraphes(u" ", 1)};
  ISurfaceHote* pclMesure = pclSurface(IMainPnt::SURFACE_MESURE);
  ISurfaceHote* pclDessin = pclSurface(IMainPnt::SURFACE_IMAGE);
  for (const std::u16string& s : asTextes) {
    for (const int nHauteur : {29, 300, 1000, 4000, 100000}) {
      for (const int nLargeur : {250, 900}) {
        const STPlace stDessin = stPlace(pclDessin, s, nLargeur, nHauteur, true);
        EXPECT_EQ(stPlace(pclMesure, s, nLargeur, nHauteur, true), stDessin)
            << "text " << (&s - asTextes) << " box " << nLargeur << "x" << nHauteur;
      }
    }
  }
  // every count of lines, so that the foot of the rectangle falls at the end of a group too
  const int nLigne = stPlace(pclDessin, u"x", 900, 1000, true).anTaille[1];
  ASSERT_GT(nLigne, 0);
  for (const size_t i : {size_t(0), size_t(5)}) {
    for (int n = 1; n < 140; ++n) {
      EXPECT_EQ(stPlace(pclMesure, asTextes[i], 900, n * nLigne, true), stPlace(pclDessin, asTextes[i], 900, n * nLigne, true))
          << "text " << i << " lines " << n;
    }
  }
  // the heights cut the texts at different places, the last one holds them whole
  EXPECT_LT(stPlace(pclMesure, asTextes[0], 900, 1000, true).nPlaces, stPlace(pclMesure, asTextes[0], 900, 4000, true).nPlaces);
  EXPECT_EQ(stPlace(pclMesure, asTextes[4], 900, 100000, true).nPlaces, int32_t(asTextes[4].size()));
}

// A surface lays each text out by its own settings: a text measured after others gives what it
// gives on a surface that measured nothing before.
TEST_F(SurfaceTexte, ATextMeasuresAsOnAFreshSurfaceWhateverCameBefore) {
  struct STCas {
    std::u16string sTexte;
    int nLargeur, nHauteur;
    bool bMultiligne;
  };
  const STCas aCas[] = {{u"one two three four five six", 60, 400, true},
                        {u"one two three four five six", 60, 400, false},
                        {u"first\r\nsecond line", 400, 400, false},
                        {u"first\r\nsecond line", 400, 400, true},
                        {u"one two three four five six", 120, 400, true}};
  for (const int nGenre : {IMainPnt::SURFACE_IMAGE, IMainPnt::SURFACE_MESURE}) {
    ISurfaceHote* pclSuite = pclSurface(nGenre);
    for (const STCas& c : aCas) {
      const STPlace stSeul = stPlace(pclSurface(nGenre), c.sTexte, c.nLargeur, c.nHauteur, c.bMultiligne);
      EXPECT_EQ(stPlace(pclSuite, c.sTexte, c.nLargeur, c.nHauteur, c.bMultiligne), stSeul)
          << c.nLargeur << " " << c.bMultiligne;
    }
  }
  // what the cases tell apart: wrapping, and a line break in one line or two
  EXPECT_GT(stPlace(pclSurface(IMainPnt::SURFACE_MESURE), aCas[0].sTexte, 60, 400, true).anTaille[1],
            stPlace(pclSurface(IMainPnt::SURFACE_MESURE), aCas[1].sTexte, 60, 400, false).anTaille[1]);
  EXPECT_GT(stPlace(pclSurface(IMainPnt::SURFACE_MESURE), aCas[3].sTexte, 400, 400, true).anTaille[1],
            stPlace(pclSurface(IMainPnt::SURFACE_MESURE), aCas[2].sTexte, 400, 400, false).anTaille[1]);
}

TEST_F(SurfaceTexte, ALongWrappedTextPlacesWhatItsFirstLinesHold) {
  ISurfaceHote* pcl = pclSurface(IMainPnt::SURFACE_MESURE);
  // a rectangle of some twenty lines: 3 000 units are far more than it holds and are laid out
  // whole; the long texts begin with those same units
  const std::u16string sCourt = sMots(3000);
  for (size_t nLong : {size_t(5000), size_t(40000), size_t(300000)}) {
    const std::u16string sLong = sCourt.substr(0, 3000) + sMots(nLong).substr(3000);
    for (int nLargeur : {300, 900}) {
      const STPlace stCourt = stPlace(pcl, sCourt, nLargeur, 600, true);
      ASSERT_GT(stCourt.nPlaces, 0);
      ASSERT_LT(stCourt.nPlaces, 2500);
      EXPECT_EQ(stPlace(pcl, sLong, nLargeur, 600, true), stCourt) << nLong << " " << nLargeur;
    }
  }
  // a rectangle that holds the whole text places all of it
  const std::u16string sMoyen = sMots(6000);
  EXPECT_EQ(stPlace(pcl, sMoyen, 1200, 100000, true).nPlaces, int32_t(sMoyen.size()));
}

// A short text of printable ASCII is shaped from the item kept for its font's description on
// the surface: whatever fonts came before it (font objects made and let go, so that a new one
// may sit where another was), with underline or strike-out, and with attributes beyond the
// description that itemizing puts into the item (these are itemized), it measures as when
// itemized.
TEST_F(SurfaceTexte, AKeptItemMeasuresAsItemizing) {
  struct STPolice {
    const char16_t* pszFace;
    int nHauteur, nPoids;
    bool bItalique, bSouligne, bBarre;
    double dEchelle;
    PangoAttribute* (*pfnAttribut)();  // added to the font's attributes
  };
  const auto pfnTaille = [] { return pango_attr_size_new(40 * PANGO_SCALE); };
  const auto pfnSansCrenage = [] { return pango_attr_font_features_new("kern 0"); };
  const STPolice aPolices[] = {{u"Arial", -25, 400, false, false, false, 1.0, nullptr},
                               {u"Arial", -25, 400, false, true, false, 1.0, nullptr},
                               {u"Arial", -19, 700, false, false, true, 1.0, nullptr},
                               {u"Times New Roman", -21, 400, true, true, true, 1.0, nullptr},
                               {u"Courier New", -17, 700, true, false, false, 1.0, nullptr},
                               {u"Arial", -18, 400, false, false, false, 1.0417, nullptr},
                               {u"No Such Face", -20, 400, false, false, false, 1.0, nullptr},
                               {u"Arial", -23, 400, false, false, false, 1.0, pfnTaille},
                               {u"Times New Roman", -27, 400, false, false, false, 1.0, pfnSansCrenage}};
  const std::u16string asTextes[] = {u"2026-03-14", u"Anderson Ltd", u"(1,234.56)", u"AVAWAY To.", u"  spaced  out  ",
                                     u"W",          u"~!@#$%^&*_+|", u" ",          u"Façade"};
  klvm::CPeintre clPeintre;
  const int32_t anTaille[2] = {1240, 1754};
  ISurfaceHote* apcl[2] = {clPeintre.hCreeSurface(anTaille, IMainPnt::SURFACE_MESURE),
                           clPeintre.hCreeSurface(anTaille, IMainPnt::SURFACE_MESURE)};
  static_cast<klvm::CSurfaceHote*>(apcl[1])->vSetItemsGardes(false);
  const auto stMesure = [&](ISurfaceHote* pcl, const STPolice& p, const std::u16string& s, bool bMultiligne) {
    IPoliceHote* pclPolice = pcl->pCreePolice();
    LOGFONTW lf{};
    lf.lfHeight = p.nHauteur;
    lf.lfWeight = p.nPoids;
    lf.lfItalic = p.bItalique;
    lf.lfUnderline = p.bSouligne;
    lf.lfStrikeOut = p.bBarre;
    std::copy(p.pszFace, p.pszFace + std::char_traits<char16_t>::length(p.pszFace), lf.lfFaceName);
    pclPolice->vSetLogFont(&lf);
    pclPolice->vSetEchelle(p.dEchelle);
    if (p.pfnAttribut != nullptr) {
      pango_attr_list_insert(static_cast<klvm::CPoliceHote*>(pclPolice)->pGetAttributs(), p.pfnAttribut());
    }
    pcl->vSelectionnePolice(pclPolice);
    const STPlace st = stPlace(pcl, s, 2000, 200, bMultiligne);
    pcl->vSelectionnePolice(nullptr);
    pclPolice->vLibere();
    return st;
  };
  for (const std::u16string& s : asTextes) {
    for (const bool bMultiligne : {false, true}) {
      for (const STPolice& p : aPolices) {
        EXPECT_EQ(stMesure(apcl[0], p, s, bMultiligne), stMesure(apcl[1], p, s, bMultiligne))
            << std::string(p.pszFace, p.pszFace + 5) << " " << p.nHauteur << " text " << (&s - asTextes);
      }
    }
  }
  // the added size is itemized: it makes the text wider than its description alone does (on
  // two surfaces: the measures found again are those of the font's description and decorations)
  STPolice stSansTaille = aPolices[7];
  stSansTaille.pfnAttribut = nullptr;
  EXPECT_GT(stMesure(apcl[0], aPolices[7], u"Anderson", false).anTaille[0],
            stMesure(apcl[1], stSansTaille, u"Anderson", false).anTaille[0]);
  for (ISurfaceHote* pcl : apcl) pcl->vLibere();
}

TEST(CacheTextes, TheLeastRecentlyUsedGoesFirstAndIsReleased) {
  std::vector<int> tabRendus;
  klvm::CCacheTextes<int> clCache(3, 1 << 20, [&](int& n) { tabRendus.push_back(n); });
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(clCache.bAjoute("k" + std::to_string(i), i));
  ASSERT_NE(clCache.pTrouve("k1"), nullptr);  // k1 is now the most recent
  EXPECT_TRUE(clCache.bAjoute("k4", 4));
  EXPECT_EQ(tabRendus, std::vector<int>{2});
  EXPECT_EQ(clCache.pTrouve("k2"), nullptr);
  EXPECT_EQ(*clCache.pTrouve("k1"), 1);
  EXPECT_FALSE(clCache.bAjoute("k4", 40)) << "a key is kept once";
  EXPECT_EQ(*clCache.pTrouve("k4"), 4) << "the value first kept stays";
  EXPECT_FALSE(clCache.bAjoute(std::string(klvm::CCacheTextes<int>::CLE_MAX + 1, 'x'), 50)) << "too long to keep";
  EXPECT_EQ(tabRendus, (std::vector<int>{2, 40, 50}));
  EXPECT_EQ(clCache.nGetNombre(), 3u);
  // the bytes of the keys bound it too
  klvm::CCacheTextes<int> clPetit(100, 10);
  clPetit.bAjoute("abcdef", 1);
  clPetit.bAjoute("ghijkl", 2);
  EXPECT_EQ(clPetit.nGetNombre(), 1u);
  EXPECT_NE(clPetit.pTrouve("ghijkl"), nullptr);
}

}  // namespace
