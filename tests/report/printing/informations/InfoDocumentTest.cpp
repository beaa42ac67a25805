// The print informations of a host document's elements: the transformation they set up on the
// surface around the held object's drawing (scale, page offset, container offset, the unit
// object's mode), what they answer without an object, and their copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outputs/css/IConvertisseurPeintre.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/printing/informations/CInfoChampImpression_BaseTT.h"
#include "report/printing/informations/CInfoChampImpression_TexteAnalyse.h"
#include "tests/support/CDessineurImageEssai.h"
#include "tests/support/CSurfaceHoteVide.h"

namespace {

// Converts one to one, cutting fractions, so the scales and offsets recorded on the surface are
// the very numbers the tests give. Releasing only lowers the count, since the object is a fixture
// member and not on the heap.
class CPeintreUnite final : public IConvertisseurPeintre {
 public:
  ULONG AddRef() override { return ++nRefs; }
  void vRelease() override { --nRefs; }
  int nMmVersUniteX(double d) override { return int(d); }
  int nMmVersUniteY(double d) override { return int(d); }
  double dUniteVersMmX(int n) override { return n; }
  double dUniteVersMmY(int n) override { return n; }
  double dGetRapportLargeur() override { return 1.0; }
  double dGetRapportHauteur() override { return 1.0; }
  int nRefs = 1;
};

// Records the transformation calls and what was drawn, as text.
class CSurfaceMatrices final : public CSurfaceHoteVide {
 public:
  void vSauveEtat() override { tab.push_back("save"); }
  void vRestaureEtat() override { tab.push_back("restore"); }
  void vAppliqueMatrice(const double ad[9]) override {
    // The nine numbers are a 3 x 3 matrix stored by rows: 0 and 4 are the scales, written in
    // hundredths, 2 and 5 the shifts. Scales of 2 and 0.5 without a shift read "matrix 200 50 0
    // 0".
    tab.push_back("matrix " + std::to_string(int(ad[0] * 100)) + " " + std::to_string(int(ad[4] * 100)) + " " +
                  std::to_string(int(ad[2])) + " " + std::to_string(int(ad[5])));
  }
  IDessineurImageHote* pclGetDessineurImage() override {
    if (pclDessineur == nullptr) return nullptr;
    // The caller gets a counted reference to give back; the test on the unit object expects the
    // count at 0 afterwards.
    pclDessineur->AddRef();
    return pclDessineur;
  }
  std::vector<std::string> tab;
  CDessineurImageEssai* pclDessineur = nullptr;
};

// The host object that draws an element: its rectangle, and a mark of its drawing with the mode
// of the surface's unit object at that time.
class CObjetEssai final : public IAnalyseTexteHote {
 public:
  explicit CObjetEssai(STRectEntier st) : stRect(st) {}
  uint32_t AddRef() override { return ++nRefs; }
  // It never deletes: the tests keep these objects on the stack and check that the count is back
  // at 1 once the informations are gone.
  uint32_t Release() override { return --nRefs; }
  void GetRect(STRectEntier* p) override { *p = stRect; }
  void Dessine(ISurfaceHote* pclSurface) override {
    // The cast holds only because the tests here draw on a CSurfaceMatrices; another surface type
    // would make it invalid.
    auto* p = static_cast<CSurfaceMatrices*>(pclSurface);
    p->tab.push_back(p->pclDessineur != nullptr ? "draw in mode " + std::to_string(p->pclDessineur->clUnite.nMode)
                                                : "draw");
  }
  // Sum, product and difference give different results for the same arguments, so a call passed on
  // to the wrong operation is noticed. The three fixed values below differ for the same reason.
  int nAnalyse1(int a, int b) override { return a + b; }
  int nAnalyse2(int a, int b) override { return a * b; }
  int nAnalyse3(int a, int b) override { return a - b; }
  uint32_t nGetAnalyse4(int) override { return 0x112233; }
  uint32_t nGetAnalyse5(int) override { return 0x445566; }
  uint32_t nGetAnalyse6(int) override { return 0x778899; }
  STRectEntier stRect;
  uint32_t nRefs = 1;
};

class InfoDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pclChamp = new CPrnChamp;
    m_pclChamp->bInit();
  }
  void TearDown() override { m_pclChamp->Release(); }

  // A drawing's information over the object, its offsets set, drawn over the destination.
  std::vector<std::string> Dessine(CObjetEssai& clObjet, const RECT& rc, CDessineurImageEssai* pclDessineur = nullptr) {
    auto* pclInfo = new CInfoChampImpression_DocDessin(m_pclChamp);
    // Object, offsets and painter are all set before drawing. The two offset pairs have four
    // different numbers, so swapped axes or exchanged pairs would show in the recorded matrices.
    pclInfo->SetObjetDocument(&clObjet);
    pclInfo->SetDecalagePage(76, 80);
    pclInfo->SetDecalageConteneur(15, 25);
    pclInfo->SetObjetCadre(&m_clPeintre, 0);
    CSurfaceMatrices clSurface;
    clSurface.pclDessineur = pclDessineur;
    pclInfo->bDessine(&clSurface, rc, CInfoChampImpression_BaseEtat::DESSIN_IMAGE);
    // Released before returning, so the caller can check at once that the object's count is back
    // where it began.
    pclInfo->Release();
    return clSurface.tab;
  }

  CPrnChamp* m_pclChamp = nullptr;
  CPeintreUnite m_clPeintre;
};

// The scale is destination size over object size. In the second case 400 / 200 = 2 and 50 / 100 =
// 0.5; with equal sizes that matrix is left out. The order counts: scale, page offset, container
// offset, then the drawing, between one save and one restore.
TEST_F(InfoDocument, TheObjectDrawsInsideTheTransformationTheInformationSetsUp) {
  CObjetEssai clObjet({10, 20, 200, 100});
  const struct {
    const char* pszCas;
    RECT rc;
    std::vector<std::string> tabAttendu;
  } tabCas[] = {
      {"same size: only the two offsets", {0, 0, 200, 100}, {"save", "matrix 100 100 76 80", "matrix 100 100 15 25", "draw", "restore"}},
      {"twice as wide, half as high", {50, 50, 450, 100}, {"save", "matrix 200 50 0 0", "matrix 100 100 76 80", "matrix 100 100 15 25", "draw", "restore"}},
      {"a destination without width: a zero scale draws nothing", {10, 10, 10, 200}, {}},
  };
  for (const auto& c : tabCas) EXPECT_EQ(Dessine(clObjet, c.rc), c.tabAttendu) << c.pszCas;
  EXPECT_EQ(clObjet.nRefs, 1u) << "the information gave its hold back";

  // The object's width divides the scale, so 0 must be caught before the division. The empty list
  // shows that not even the save was issued.
  CObjetEssai clPlat({10, 20, 0, 100});
  EXPECT_TRUE(Dessine(clPlat, {0, 0, 200, 100}).empty()) << "an object without width draws nothing";
}

TEST_F(InfoDocument, ASurfaceWithAUnitObjectGetsNoPageOffsetAndItsModeBack) {
  CObjetEssai clObjet({0, 0, 200, 100});
  CDessineurImageEssai clDessineur;
  // The value 7 differs from the mode used while drawing, which is 1, so the last check can tell a
  // mode put back from one never restored.
  clDessineur.clUnite.nMode = 7;
  // Equal sizes leave out the scale, and the unit object leaves out the 76, 80 page offset, so the
  // container offset is the only matrix left.
  EXPECT_EQ(Dessine(clObjet, {0, 0, 200, 100}, &clDessineur),
            (std::vector<std::string>{"save", "matrix 100 100 15 25", "draw in mode 1", "restore"}));
  EXPECT_EQ(clDessineur.clUnite.nMode, 7);
  EXPECT_EQ(clDessineur.nRefs, 0u) << "the image drawer was released";
}

TEST_F(InfoDocument, WithoutAnObjectNothingIsDrawnAndTheTextPartAnswersItsDefaults) {
  auto* pclTexte = new CInfoChampImpression_TexteAnalyse(m_pclChamp, 3, 6);
  auto* pclNumero = new CInfoChampImpression_Numerotation(m_pclChamp);
  auto* pclDessin = new CInfoChampImpression_DocDessin(m_pclChamp);
  for (auto [pclInfo, dwBit] : {std::pair<CInfoChampImpression_BaseTT*, uint32_t>{pclTexte, 0x4}, {pclNumero, 0x4}, {pclDessin, 0x20}}) {
    // Each kind is asked with the part it would draw, 0x4 for the two text kinds and 0x20 for the
    // drawing, so the refusal comes from the missing object and not from an unsuited part.
    uint32_t dw = dwBit;
    EXPECT_FALSE(pclInfo->bADessiner(&dw)) << pclInfo->nGetTypeChamp();
    // The rectangle starts with other numbers, so the zeros expected below prove that the call
    // wrote to it.
    STRectEntier st{1, 2, 3, 4};
    pclInfo->GetRectObjetDocument(&st);
    EXPECT_TRUE(st.bEgal(STRectEntier{0, 0, 0, 0}, 4));
    EXPECT_TRUE(pclInfo->bEstDocument());
  }
  EXPECT_EQ(pclTexte->nGetTypeChamp(), 39);
  EXPECT_EQ(pclNumero->nGetTypeChamp(), 39);
  EXPECT_EQ(pclDessin->nGetTypeChamp(), 18);
  IInfoChampImpression_TexteAnalyse* pclPartie = pclTexte->pclGetTexteAnalyse();
  // Starting at 1, which is none of the defaults, shows that each value was really written. The
  // third default is 0xFF000000, not 0.
  uint32_t n4 = 1, n5 = 1, n6 = 1;
  pclPartie->GetAnalyse4(&n4, 0);
  pclPartie->GetAnalyse5(&n5, 0);
  pclPartie->GetAnalyse6(&n6, 0);
  EXPECT_EQ(std::vector<uint32_t>({n4, n5, n6}), std::vector<uint32_t>({0u, 0u, 0xFF000000u}));
  // With an analysis object such as CObjetEssai the same arguments would give 2 + 3 = 5.
  EXPECT_EQ(pclPartie->nAppelleAnalyse1(2, 3), 0);
  EXPECT_EQ(pclPartie->pclGetDocument(), nullptr);
  EXPECT_EQ(pclPartie->nGetMot3(), 3);
  EXPECT_EQ(pclPartie->nGetMot4(), 6);
  // The casts give the list a single element type, which three different class pointers would not
  // let the compiler deduce.
  for (CInfoChampImpression_BaseTT* p : {static_cast<CInfoChampImpression_BaseTT*>(pclTexte), static_cast<CInfoChampImpression_BaseTT*>(pclNumero), static_cast<CInfoChampImpression_BaseTT*>(pclDessin)})
    p->Release();
}

TEST_F(InfoDocument, ACopyOfATextZoneDrawsTheSameAnalysisButHoldsNoDocument) {
  CObjetEssai clAnalyse({0, 0, 50, 20});
  class CDocumentEssai final : public IDocumentHote {
   public:
    uint32_t AddRef() override { return ++nRefs; }
    uint32_t Release() override { return --nRefs; }
    IDescriptionDocumentHote* pclGetDescription() override { return nullptr; }
    IContenuDocumentHote* pclGetContenu() override { return nullptr; }
    uint32_t nRefs = 1;
  } clDocument;
  auto* pclInfo = new CInfoChampImpression_TexteAnalyse(m_pclChamp, 4, 9);
  pclInfo->SetObjetsAnalyse(&clAnalyse, &clDocument);
  IInfoChampImpression_TexteAnalyse* pclPartie = pclInfo->pclGetTexteAnalyse();
  // 6 x 7 = 42 comes from the object's second operation, so the arguments reached it and the
  // answer came back unchanged.
  EXPECT_EQ(pclPartie->nAppelleAnalyse2(6, 7), 42);
  uint32_t n = 0;
  pclPartie->GetAnalyse6(&n, 0);
  EXPECT_EQ(n, 0x778899u);
  IDocumentHote* pclTenu = pclPartie->pclGetDocument();
  EXPECT_EQ(pclTenu, &clDocument);
  // pclGetDocument hands over a reference. Without this release the count checked below would be 2
  // instead of 1.
  if (pclTenu != nullptr) pclTenu->Release();

  auto* pclCopie = static_cast<CInfoChampImpression_TexteAnalyse*>(pclInfo->pclClonePour(m_pclChamp));
  // The copy is tested after its original is gone, so it must have its own hold on the analysis
  // object in order to draw.
  pclInfo->Release();
  EXPECT_EQ(clDocument.nRefs, 1u) << "the original let the document go; the copy never held it";
  EXPECT_EQ(pclCopie->pclGetTexteAnalyse()->pclGetDocument(), nullptr);
  EXPECT_EQ(pclCopie->pclGetTexteAnalyse()->nGetMot4(), 9);
  pclCopie->SetObjetCadre(&m_clPeintre, 0);
  CSurfaceMatrices clSurface;
  pclCopie->bDessine(&clSurface, {0, 0, 50, 20}, CInfoChampImpression_BaseEtat::DESSIN_CONTENU);
  // The sizes are equal, so there is no scale matrix. The two others are the page and container
  // offsets, which are applied even when both are zero.
  EXPECT_EQ(clSurface.tab, (std::vector<std::string>{"save", "matrix 100 100 0 0", "matrix 100 100 0 0", "draw", "restore"}));
  pclCopie->Release();
  // Back to 1 only now that the copy is released as well: both informations held the analysis
  // object, unlike the document.
  EXPECT_EQ(clAnalyse.nRefs, 1u);
}

TEST_F(InfoDocument, AnInformationThatOutlivesItsElementStillDraws) {
  CObjetEssai clObjet({0, 0, 40, 40});
  auto* pclChamp = new CPrnChamp;
  pclChamp->bInit();
  auto* pclInfo = new CInfoChampImpression_Numerotation(pclChamp);
  pclInfo->SetObjetDocument(&clObjet);
  // The element is given the information, but the test keeps its own reference, which is what lets
  // the information live on after the element's release.
  pclChamp->SetInfoChampImpression(pclInfo);
  pclChamp->Release();  // a page object keeps the information after the element went
  // The link back to the element is cleared when the element goes, so drawing has to manage
  // without it.
  EXPECT_EQ(pclInfo->pclGetElement(), nullptr);
  pclInfo->SetObjetCadre(&m_clPeintre, 0);
  CSurfaceMatrices clSurface;
  EXPECT_TRUE(pclInfo->bDessine(&clSurface, {0, 0, 40, 40}, 0x2 | 0x4 | 0x10));
  // Several parts are requested at once, so only the presence of the object's drawing is checked,
  // not the exact list of calls.
  EXPECT_NE(std::find(clSurface.tab.begin(), clSurface.tab.end(), "draw"), clSurface.tab.end());
  pclInfo->Release();
}

}  // namespace
