/*
 * Checks rectangles, matrices and drawing records both by value and by their layout in memory.
 * Rectangles are taken through storage, tolerance, conversion and intersection, with the edge
 * cases written as literal coordinates. Matrices are either shared identities, compared by
 * address, or built into a record of the caller's. The drawing records are first filled with a
 * known byte, so that the tests can tell what Init writes from what it leaves alone. Setters are
 * then tried against a reduced record size, and ownership against a count of destroyed objects.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <thread>
#include <vector>

#include "foundation/buffers/CZVBuffer.h"
#include "platform/vm/api/CBrosse.h"
#include "foundation/geometry/MATRICE.h"
#include "foundation/geometry/RECT.h"
#include "platform/vm/api/STAttributTexte.h"
#include "foundation/geometry/STParamImage.h"
#include "foundation/geometry/STRectDouble.h"
#include "platform/vm/api/STRectEntier.h"

// EXPECT_EQ needs this comparison and the printing operator below, since RECT brings neither. Both
// stand in the global namespace, where RECT is declared, so that argument-dependent lookup finds
// them from inside googletest.
static bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
static std::ostream& operator<<(std::ostream& os, const RECT& r) {
  return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

TEST(STRectDouble, StoredWithTheMiddleValuesSwapped) {
  CZVBuffer cl;
  // The buffer receives a0, a2, a1, a3, so {1, 2, 3, 4} is stored as 1, 3, 2, 4 in 32 bytes.
  // Reading must swap the middle values back.
  const STRectDouble r{1, 2, 3, 4};
  ASSERT_TRUE(r.Ecrit(cl));
  ASSERT_EQ(cl.nGetTaille(), 32u);
  double ad[4];
  std::memcpy(ad, cl.pGetDonnees(), 32);
  EXPECT_EQ(ad[0], 1);
  EXPECT_EQ(ad[1], 3);
  EXPECT_EQ(ad[2], 2);
  EXPECT_EQ(ad[3], 4);
  cl.Seek(0, 0);
  STRectDouble lu{};
  ASSERT_TRUE(lu.Lit(cl));
  EXPECT_EQ(lu.a0, 1);
  EXPECT_EQ(lu.a1, 2);
  EXPECT_EQ(lu.a2, 3);
  EXPECT_EQ(lu.a3, 4);
  // a short buffer reads nothing and leaves the rectangle
  cl.SetTaille(31);
  cl.Seek(0, 0);
  STRectDouble inchange{9, 9, 9, 9};
  EXPECT_FALSE(inchange.Lit(cl));
  EXPECT_EQ(inchange.a0, 9);
  // The cursor has not moved either: a record one byte short is refused whole, not read double by
  // double.
  EXPECT_EQ(cl.nGetCurseur(), 0u);
}

TEST(STRectDouble, ToleranceOfThreeTenths) {
  // Each coordinate is judged by itself: 0.25 off in both passes, while 0.5 in x alone or 0.4 in y
  // alone fails.
  EXPECT_TRUE(PT_bEgalTolerance({10, 10}, {10.25, 9.75}));
  EXPECT_FALSE(PT_bEgalTolerance({10, 10}, {10.5, 10}));
  EXPECT_FALSE(PT_bEgalTolerance({10, 10}, {10, 9.6}));
  const STRectDouble r{10, 20, 30, 40};
  EXPECT_TRUE(r.bEgalTolerance({10.25, 19.75, 30, 40.25}));
  EXPECT_FALSE(r.bEgalTolerance({10, 20, 30, 40.5}));
  EXPECT_TRUE((STRectDouble{0.25, -0.25, 0, 0.1}).bEstNul());
  EXPECT_FALSE((STRectDouble{0, 0, 0.5, 0}).bEstNul());
}

TEST(STRectEntier, ConversionsAndMoves) {
  STRectEntier r{};
  // The record holds a position and a size, not four edges: 30 - 10 gives a width of 20 and 60 -
  // 20 a height of 40.
  r.DepuisLTRB(RECT{10, 20, 30, 60});
  EXPECT_TRUE(r.bEgal({10, 20, 20, 40}, 4));
  // Each side moves out, so the position goes back by 1 and 2 while the size grows by twice that:
  // 20 + 2 and 40 + 4.
  r.Gonfle(1, 2);
  EXPECT_TRUE(r.bEgal({9, 18, 22, 44}, 4));
  RECT rc;
  r.VersLTRB(&rc);
  EXPECT_EQ(rc, (RECT{9, 18, 31, 62}));
  r.Decale(-9, 2);
  EXPECT_TRUE(r.bEgal({0, 20, 22, 44}, 4));
  r.SetPositionTaille(POINT{5, 6}, 7, 8);
  EXPECT_TRUE(r.bEgal({5, 6, 7, 8}, 4));
  // bEgal compares only the first n words
  EXPECT_TRUE(r.bEgal({5, 6, 0, 0}, 2));
  EXPECT_FALSE(r.bEgal({5, 6, 0, 0}, 3));
  // Comparing no words is true for different rectangles, and a count above four still answers true
  // for equal ones.
  EXPECT_TRUE(r.bEgal({1, 1, 1, 1}, 0));
  EXPECT_TRUE(r.bEgal({5, 6, 7, 8}, 9));
  r.Vide();
  EXPECT_TRUE(r.bEgal({0, 0, 0, 0}, 4));
}

TEST(RECT, IntersectionsAndContainment) {
  RECT out{1, 1, 1, 1};
  // This version accepts edges out of order. The first rectangle spans x from 10 to 30 and the
  // common part is 10 to 20; the result is written in the first one's reversed order, with left 20
  // and right 10.
  EXPECT_TRUE(RECT_bIntersection(&out, RECT{30, 0, 10, 10}, RECT{0, 0, 20, 20}));
  EXPECT_EQ(out, (RECT{20, 0, 10, 10}));
  // Rectangles that only touch at x = 10 have no common area, and the output is zeroed, not left
  // as it was.
  EXPECT_FALSE(RECT_bIntersection(&out, RECT{0, 0, 10, 10}, RECT{10, 0, 20, 10}));
  EXPECT_EQ(out, (RECT{0, 0, 0, 0}));
  EXPECT_TRUE(RECT_bIntersecte(&out, RECT{0, 0, 10, 10}, RECT{5, -5, 20, 5}));
  EXPECT_EQ(out, (RECT{5, 0, 10, 5}));
  // edges out of order are empty for the plain intersection
  EXPECT_FALSE(RECT_bIntersecte(&out, RECT{10, 0, 0, 10}, RECT{0, 0, 20, 20}));
  EXPECT_TRUE(RECT_bContientPoint(RECT{10, 10, 0, 0}, POINT{0, 0}));
  // Containment includes the lower edge and excludes the upper one, also after reversed edges are
  // put in order: x = 0 is inside, x = 10 is not.
  EXPECT_FALSE(RECT_bContientPoint(RECT{10, 10, 0, 0}, POINT{10, 5}));
  EXPECT_TRUE(RECT_bContient(RECT{0, 0, 10, 10}, 9, 9));
  EXPECT_FALSE(RECT_bContient(RECT{0, 0, 10, 10}, 10, 5));
  EXPECT_FALSE(RECT_bContient(RECT{0, 0, 10, 10}, 5, 10));
  EXPECT_TRUE(RECT_bEstVide(RECT{0, 0, 0, 10}));
  EXPECT_TRUE(RECT_bEstVide(RECT{0, 5, 10, 4}));
  EXPECT_FALSE(RECT_bEstVide(RECT{0, 0, 1, 1}));
  EXPECT_FALSE(RECT_bSet(nullptr, 1, 2, 3, 4));
  EXPECT_TRUE(RECT_bSet(&out, 1, 2, 3, 4));
  EXPECT_EQ(out, (RECT{1, 2, 3, 4}));
  RECT_RAZ(&out);
  EXPECT_EQ(out, (RECT{0, 0, 0, 0}));
}

TEST(MATRICE, SharedIdentitiesAndBuilders) {
  // Identities exist for dimensions 3 and 4; the others tried here give null, so a caller must
  // check.
  EXPECT_EQ(MATRICE_Identite(5), nullptr);
  EXPECT_EQ(MATRICE_Identite(2), nullptr);
  const STMatrice* p3 = MATRICE_Identite(3);
  ASSERT_NE(p3, nullptr);
  EXPECT_EQ(p3->nDimension, 3u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(p3->ad[i], (i == 0 || i == 4 || i == 8) ? 1.0 : 0.0) << i;
  const STMatrice* p4 = MATRICE_Identite(4);
  ASSERT_NE(p4, nullptr);
  EXPECT_EQ(p4->nDimension, 4u);
  EXPECT_EQ(p4->ad[15], 1.0);
  EXPECT_EQ(p4->ad[4], 0.0);

  STMatrice m;
  MATRICE_Translation(&m, 5, -2);
  // (x, y, 1) -> (x + dx, y + dy, 1) with column vectors
  const double v[3] = {1, 1, 1};
  double r[3] = {};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i] += m.ad[i * 3 + j] * v[j];
  EXPECT_EQ(r[0], 6);
  EXPECT_EQ(r[1], -1);
  EXPECT_EQ(r[2], 1);
  MATRICE_Echelle(&m, 2, 3);
  EXPECT_EQ(m.ad[0], 2);
  EXPECT_EQ(m.ad[4], 3);
  EXPECT_EQ(m.ad[8], 1);
  EXPECT_EQ(m.ad[2], 0);
  STMatrice copie{};
  MATRICE_Copie(&copie, m);
  EXPECT_EQ(copie.nDimension, 3u);
  // Only the nine values of a 3 by 3 matrix are compared, as the array has room for sixteen.
  EXPECT_EQ(std::memcmp(copie.ad, m.ad, 9 * sizeof(double)), 0);
  // the shared identity is untouched by the builders
  EXPECT_EQ(MATRICE_Identite(3)->ad[0], 1.0);
}

TEST(MATRICE, IdentityBuiltOnceUnderConcurrentFirstUse) {
  std::vector<std::thread> fils;
  // The slots are made in advance and each thread writes its own, so no lock is needed. They are
  // read only after the threads are joined.
  std::vector<const STMatrice*> vus(8);
  for (int i = 0; i < 8; ++i) fils.emplace_back([i, &vus] { vus[i] = MATRICE_Identite(4); });
  for (auto& f : fils) f.join();
  for (auto* p : vus) EXPECT_EQ(p, vus[0]);
}

TEST(DrawingRecords, InitialValues) {
  const CBrosse brosse(0x00112233);
  EXPECT_EQ(brosse.m_nTaille, 24u);
  EXPECT_EQ(brosse.m_n04, 0u);
  EXPECT_EQ(brosse.m_nStyle, 6u);
  EXPECT_EQ(brosse.m_nCouleur, 0x00112233u);
  EXPECT_EQ(brosse.m_n10, -1);

  STAttributTexte a;
  std::memset(&a, 0xAB, sizeof a);
  a.Init(7, 9);
  uint32_t mots[18];
  std::memcpy(mots, &a, sizeof a);
  // Init(7, 9) puts its second argument in the word before its first. The 18 words cover the
  // record's 72 bytes, and the first word is that size.
  const uint32_t attendus[18] = {72, 9, 7, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0};
  for (int i = 0; i < 18; ++i) {
    if (i == 9) continue;  // byte 36 and three bytes left as they were
    EXPECT_EQ(mots[i], attendus[i]) << "offset " << 4 * i;
  }
  const auto* p = reinterpret_cast<const uint8_t*>(&a);
  EXPECT_EQ(p[36], 255);
  EXPECT_EQ(p[37], 0xAB);
  a.SetChamp60(1252);
  a.SetChamp44(3);
  EXPECT_EQ(a.nCodePage, 1252);
  EXPECT_EQ(a.n44, 3u);
  // an older, shorter record keeps the fields its size does not cover
  a.nTaille = 60;
  // The field at offset 60 starts just where a 60-byte record ends, so this write is dropped,
  // while offset 44 is still covered. With a size of 44 the other field falls outside in turn.
  a.SetChamp60(65001);
  a.SetChamp44(4);
  EXPECT_EQ(a.nCodePage, 1252);
  EXPECT_EQ(a.n44, 4u);
  a.nTaille = 44;
  a.SetChamp44(5);
  EXPECT_EQ(a.n44, 4u);
  EXPECT_EQ(offsetof(STAttributTexte, nCouleur), 32u);
  EXPECT_EQ(offsetof(STAttributTexte, n44), 44u);
  EXPECT_EQ(offsetof(STAttributTexte, nCodePage), 60u);
}

TEST(DrawingRecords, ImageParametersOwnTheirObject) {
  // The counter is static because a local class cannot use the function's automatic variables.
  static int s_nDetruits = 0;
  struct Objet : STParamImage::CObjet {
    ~Objet() override { ++s_nDetruits; }
  };
  STParamImage p;
  std::memset(&p, 0xCD, sizeof p);
  // The record is raw memory here, so Init must overwrite the pointer without treating its old
  // value as an object.
  p.Init();
  EXPECT_EQ(p.nTaille, 52u);
  EXPECT_EQ(p.n04, -1);
  EXPECT_EQ(p.nCouleurTransparente, 0x00FF00FFu);
  for (auto n : p.an12) EXPECT_EQ(n, 0u);
  EXPECT_EQ(p.nMode, 2u);
  EXPECT_EQ(p.n36, 255);
  EXPECT_EQ(p.n37, 0);
  EXPECT_EQ(p.ab38[0], 0xCD);
  EXPECT_EQ(p.pclObjet, nullptr);
  p.pclObjet = new Objet;
  p.Libere();
  EXPECT_EQ(s_nDetruits, 1);
  EXPECT_EQ(p.pclObjet, nullptr);
  // The first release deleted the object and cleared the pointer, so this second one finds nothing
  // to delete.
  p.Libere();
  EXPECT_EQ(s_nDetruits, 1);
}
