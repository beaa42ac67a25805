// The chart's print information, its drawer and the drawing support: scales taken at the first
// drawing, what the support answers the engine, drawings that need a drawer and a target, and
// copies that draw with a drawer of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/model/blocks/CBlocExe.h"
#include "report/model/charts/CDessinateurGraphe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/informations/CInfoChampImpression_Graphe.h"
#include "tests/support/CSurfaceHoteVide.h"
#include "tests/support/HostFixture.h"

namespace {

// A surface that notes its saved states and the restrictions made inside them.
class SurfaceNotee final : public CSurfaceHoteVide {
 public:
  void vSauveEtat() override { ++nEtats; }
  void vRestaureEtat() override {
    --nEtats;
    restrictions.clear();
  }
  void vRestreint(const RECT& rc, int nMode) override { restrictions.push_back({rc.left, rc.top, rc.right, rc.bottom, nMode}); }
  int nEtats = 0;
  std::vector<std::vector<LONG>> restrictions;
};

// The engine's drawing object: records what each drawing saw through the support.
class DessinEssai final : public IDessinGraphe {
 public:
  struct Vu {
    int32_t anTaille[2];
    int32_t anOrigine[2];
    double dX, dY;
    bool bCible;
    int nEtats = 0;                           // states saved on the surface while drawing
    std::vector<std::vector<LONG>> restrictions;
  };
  uint32_t AddRef() override { return uint32_t(++nRefs); }
  uint32_t Release() override { return uint32_t(--nRefs); }
  void SetSupport(ISupportDessinGraphe* p) override { pclSupport = p; }
  void SetObjet2(void*) override {}
  BOOL bDessine() override {
    Vu v{};
    pclSupport->bGetTaille(v.anTaille);
    pclSupport->bGetOrigine(v.anOrigine);
    pclSupport->bGetEchelle(0, &v.dX, &v.dY);
    ISurfaceHote* pcl = pclSupport->pclGetCible();
    v.bCible = pcl != nullptr;
    if (auto* pclNotee = dynamic_cast<SurfaceNotee*>(pcl)) {
      v.nEtats = pclNotee->nEtats;
      v.restrictions = pclNotee->restrictions;
    }
    if (pcl != nullptr) pcl->vLibere();
    vus.push_back(v);
    return TRUE;
  }
  const WCHAR* pszExporte(const WCHAR*, double, double) override { return nullptr; }
  int nRefs = 1;
  ISupportDessinGraphe* pclSupport = nullptr;
  std::vector<Vu> vus;
};

// The gate: counts references and the drawing objects given back.
class PasserelleEssai final : public IPasserelleGraphe {
 public:
  uint32_t AddRef() override { return uint32_t(++nRefs); }
  uint32_t vLibere() override { return uint32_t(--nRefs); }
  IInstanceGraphe* pclNouvelleInstance(const WCHAR*, int) override { return nullptr; }
  void LibereInstance(IInstanceGraphe*) override {}
  IInstanceGraphe* pclInstanceLangage(const WCHAR*) override { return nullptr; }
  ISerie* pclNouvelleSerie() override { return nullptr; }
  ISerie* pclSerieDepuisDonnees(const uint8_t*, uint32_t, const uintptr_t*, IInstanceGraphe*, uint32_t) override {
    return nullptr;
  }
  ISerie* pclNouvelExtra() override { return nullptr; }
  ISerie* pclExtraDepuisDonnees(const uint8_t*, uint32_t, const uintptr_t*, IInstanceGraphe*, uint32_t) override {
    return nullptr;
  }
  void RendObjetDessin(IDessinGraphe* p) override {
    ++nRendus;
    p->Release();
  }
  int nRefs = 1;
  int nRendus = 0;
};

const STRectGraphe RECT_100_50{10, 60, 20, 120};  // 100 x 50 mm

TEST(DessinateurGraphe, ScalesComeFromTheFirstDrawingOnly) {
  PasserelleEssai moteur;
  DessinEssai dessin;
  CSurfaceHoteVide surface;
  auto* p = new CDessinateurGraphe(&moteur, &dessin, RECT_100_50, CStyleChampGrapheEtat(), 7, u"G", nullptr);
  EXPECT_EQ(moteur.nRefs, 2);
  EXPECT_EQ(dessin.nRefs, 2);
  EXPECT_FALSE(p->bDessine(nullptr, RECT{0, 0, 1000, 500}));  // no target: nothing drawn
  EXPECT_TRUE(dessin.vus.empty());
  ASSERT_TRUE(p->bDessine(&surface, RECT{0, 0, 1000, 500}));
  ASSERT_TRUE(p->bDessine(&surface, RECT{50, 40, 350, 190}));
  ASSERT_EQ(dessin.vus.size(), 2u);
  EXPECT_DOUBLE_EQ(dessin.vus[0].dX, 10.0);
  EXPECT_DOUBLE_EQ(dessin.vus[0].dY, 10.0);
  EXPECT_DOUBLE_EQ(dessin.vus[1].dX, 10.0);  // the first scales stay
  EXPECT_EQ(dessin.vus[1].anTaille[0], 300);
  EXPECT_EQ(dessin.vus[1].anTaille[1], 150);
  EXPECT_EQ(dessin.vus[1].anOrigine[0], 50);
  EXPECT_EQ(dessin.vus[1].anOrigine[1], 40);
  EXPECT_TRUE(dessin.vus[1].bCible);
  CSupportDessinGraphePRN* s = p->pclGetSupport();
  EXPECT_EQ(s->nGetVersion(), 10);
  EXPECT_EQ(s->nGetOption(1), 7u);
  s->SetOption(2, 9);
  EXPECT_EQ(s->nGetOption(2), 1u);
  EXPECT_EQ(s->nGetOption(3), 0u);
  p->Libere();
  EXPECT_EQ(moteur.nRendus, 1);
  EXPECT_EQ(moteur.nRefs, 1);
  EXPECT_EQ(dessin.nRefs, 1);
  EXPECT_FALSE(p->bDessine(&surface, RECT{0, 0, 10, 10}));  // released: no chart
  p->Release();
  EXPECT_EQ(surface.nRefs, 1);  // the support let its target go
}

class InfoGraphe : public kltest::ValeursHoteTest {
 protected:
  void SetUp() override {
    etat = new CEtatExe();
    bloc = new CBlocExe(etat);
    champ = CChampExe::pclCreeChamp(eCHAMP_GRAPHE, etat, bloc);
    prn = new CPrnChamp;
  }
  void TearDown() override {
    prn->Release();
    champ->Release();
    bloc->Release();
    etat->Release();
  }
  CEtatExe* etat = nullptr;
  CBlocExe* bloc = nullptr;
  CChampExe* champ = nullptr;
  CPrnChamp* prn = nullptr;
};

TEST_F(InfoGraphe, DrawsWithItsDrawerAndCopiesOwnTheirs) {
  PasserelleEssai moteur;
  DessinEssai dessin;
  SurfaceNotee surface;
  auto* pclInfo = new CInfoChampImpression_Graphe(prn, champ, 0);
  EXPECT_EQ(pclInfo->nGetTypeChamp(), 21);
  EXPECT_TRUE(pclInfo->bAContenu());
  pclInfo->DessineContenu(&surface, RECT{0, 0, 100, 100});  // no drawer: no chart
  EXPECT_TRUE(dessin.vus.empty());

  auto* pclDessinateur = new CDessinateurGraphe(&moteur, &dessin, RECT_100_50, CStyleChampGrapheEtat(), 0, u"G", nullptr);
  pclInfo->SetDessinateurGraphe(pclDessinateur);
  pclInfo->SetDessinateurGraphe(pclDessinateur);  // the same drawer stays alive
  pclDessinateur->Release();
  pclInfo->DessineContenu(&surface, RECT{10, 20, 1000, 500});
  ASSERT_EQ(dessin.vus.size(), 1u);
  // drawn inside a saved state restricted to the destination, the state given back after
  EXPECT_EQ(dessin.vus[0].nEtats, 1);
  EXPECT_EQ(dessin.vus[0].restrictions, (std::vector<std::vector<LONG>>{{10, 20, 1000, 500, ISurfaceHote::RESTREINT_INTERSECTION}}));
  EXPECT_EQ(surface.nEtats, 0);

  IInfoChampImpression* pclCopie = pclInfo->pclClonePour(prn);
  auto* pclInfoCopie = static_cast<CInfoChampImpression_Graphe*>(pclCopie);
  ASSERT_NE(pclInfoCopie->pclGetDessinateur(), nullptr);
  EXPECT_NE(pclInfoCopie->pclGetDessinateur(), pclInfo->pclGetDessinateur());
  pclInfo->Release();  // the first one gives its chart back; the copy still draws
  pclInfoCopie->DessineContenu(&surface, RECT{0, 0, 1000, 500});
  EXPECT_EQ(dessin.vus.size(), 2u);
  pclCopie->Release();
  EXPECT_EQ(dessin.nRefs, 1);
  EXPECT_EQ(moteur.nRefs, 1);
}

}  // namespace
