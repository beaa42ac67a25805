// Drawing through the host painter: the painter of a drawing record, the drawings opened and
// finished on its target, and the surfaces the painter makes on the user-interface thread.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "foundation/host/CKLThreadCallback.h"
#include "foundation/host/ExecTreadUI.h"
#include "foundation/host/HostServices.h"
#include "foundation/host/PNT.h"
#include "foundation/host/STParamDessinPnt.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/IPeintreHote.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/CVMThreadUI.h"
#include "platform/vm/lib/painter/CPeintre.h"

namespace {

// A target that keeps count of its pending drawings.
class CCibleEssai final : public ICibleDessinHote {
 public:
  BOOL bDebut(uintptr_t a, uintptr_t b, uintptr_t c) override {
    m_aAppels.push_back("debut " + std::to_string(a + b + c));
    ++m_nEnCours;
    return TRUE;
  }
  BOOL bFin(uintptr_t, uintptr_t, uintptr_t) override {
    m_aAppels.push_back("fin");
    if (m_bBloque || m_nEnCours == 0) return FALSE;
    --m_nEnCours;
    return TRUE;
  }
  BOOL bEncore() override { return m_nEnCours > 0; }

  std::vector<std::string> m_aAppels;
  int m_nEnCours = 0;
  bool m_bBloque = false;
};

class CDessinEssai final : public IDessinHote {
 public:
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override { return --m_nCompte; }
  ICibleDessinHote* pclGetCible() override { return m_pclCible; }
  int m_nCompte = 1;
  ICibleDessinHote* m_pclCible = nullptr;
};

class CPeintreEssai final : public IPeintreHote {
 public:
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override { return --m_nCompte; }
  IDessinHote* pclGetDessin() override {
    if (m_pclDessin != nullptr) m_pclDessin->AddRef();
    return m_pclDessin;
  }
  int m_nCompte = 1;
  IDessinHote* m_pclDessin = nullptr;
};

// The host's painter, noting the thread and the arguments of what it is asked.
class CMainPntEssai final : public IMainPnt {
 public:
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t vLibere() override { return --m_nCompte; }
  IImageHote* pCreeImage(int a, int b, int c) override {
    m_aArguments = {a, b, c};
    return m_clPeintre.pCreeImage(a, b, c);
  }
  ISurfaceHote* hCreeSurface(const int32_t anTaille[2], int nGenre) override {
    m_idThread = std::this_thread::get_id();
    m_aArguments = {anTaille[0], anTaille[1], nGenre};
    if (std::shared_future<void>* p = m_pAttente.load()) p->wait();
    return m_clPeintre.hCreeSurface(anTaille, nGenre);
  }
  IImageHote* pCreeImageDepuisSource(IBitmapHote* pclSource) override {
    return m_clPeintre.pCreeImageDepuisSource(pclSource);
  }

  std::atomic<int> m_nCompte{1};
  std::thread::id m_idThread;
  std::vector<int> m_aArguments;
  std::atomic<std::shared_future<void>*> m_pAttente{nullptr};

 private:
  klvm::CPeintre m_clPeintre;
};

// Work that does nothing: once it has run, everything queued before it has run and been let go.
class CBarriere final : public CKLThreadCallback {
 protected:
  void vTravail() override {}
  void vAbandonne() override {}
};

void AttendFileUI() {
  std::thread([] {
    auto* pcl = new CBarriere;
    pcl->bExecuteThreadUI();
    pcl->Release();
  }).join();
}

class Painter : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pclPrincipalAvant = g_pclVMPrincipal;
    m_pclThreadAvant = g_pclVMThreadUI;
    m_clPrincipal.EnregistreClasse(IMainPnt::CLASSE, IMainPnt::MODULE, [this](int, CXError*) -> void* {
      m_clMainPnt.AddRef();
      return static_cast<IMainPnt*>(&m_clMainPnt);
    });
    g_pclVMPrincipal = &m_clPrincipal;
    g_pclVMThreadUI = &m_clThread;
  }
  void TearDown() override {
    g_pclVMPrincipal = m_pclPrincipalAvant;
    g_pclVMThreadUI = m_pclThreadAvant;
  }

  IVMPrincipal* m_pclPrincipalAvant = nullptr;
  IVMThreadUI* m_pclThreadAvant = nullptr;
  klvm::CVMPrincipal m_clPrincipal;
  klvm::CVMThreadUI m_clThread;
  CMainPntEssai m_clMainPnt;
};

TEST_F(Painter, TheRecordsPainterIsItsValueElseItsCountedPainter) {
  CPeintreEssai clValeur, clCompte;
  STParamDessinPnt st;
  EXPECT_EQ(PNT_pclGetPeintre(&st, nullptr), nullptr);
  EXPECT_EQ(m_clMainPnt.m_nCompte, 1);  // the host painter was made and given back

  clCompte.AddRef();
  st.m_pclInterface = &clCompte;
  EXPECT_EQ(PNT_pclGetPeintre(&st, nullptr), &clCompte);
  EXPECT_EQ(clCompte.m_nCompte, 3);
  clCompte.Release();
  st.m_pclPeintre = &clValeur;
  EXPECT_EQ(PNT_pclGetPeintre(&st, nullptr), &clValeur);
  clValeur.Release();

  const int32_t anTaille[2] = {30, 40};
  st.Init(1, anTaille, 2);  // clears the record, giving back what it held
  EXPECT_EQ(clCompte.m_nCompte, 1);
  EXPECT_EQ(st.m_pclPeintre, nullptr);
  EXPECT_EQ(st.m_anTaille[1], 40);
  EXPECT_EQ(clValeur.m_nCompte, 1);
}

TEST_F(Painter, DrawingsAreOpenedAndFinishedOnThePaintersTarget) {
  CCibleEssai clCible;
  CDessinEssai clDessin;
  CPeintreEssai clPeintre;
  clPeintre.m_pclDessin = &clDessin;
  STParamDessinPnt st;
  st.InitValeur(&clPeintre);
  EXPECT_FALSE(PNT_bDessine(&st));  // a drawing object without a target
  clDessin.m_pclCible = &clCible;
  EXPECT_TRUE(PNT_bDessine(&st));
  EXPECT_TRUE(PNT_bDessineEx(&st));
  EXPECT_EQ(clCible.m_aAppels, (std::vector<std::string>{"debut 0", "fin"}));
  EXPECT_EQ(clDessin.m_nCompte, 1);
  EXPECT_EQ(clPeintre.m_nCompte, 1);

  PNT_DessineN(&clPeintre, 3);
  EXPECT_EQ(clCible.m_nEnCours, 3);
  EXPECT_EQ(PNT_nCompteElements(&clPeintre), 3);
  EXPECT_EQ(clCible.m_nEnCours, 0);
  PNT_DessineN(&clPeintre, 2);
  clCible.m_bBloque = true;  // a drawing that cannot be finished ends the count
  EXPECT_EQ(PNT_nCompteElements(&clPeintre), 0);
  EXPECT_EQ(PNT_nCompteElements(nullptr), 0);

  STParamDessinPnt stVide;
  EXPECT_FALSE(PNT_bDessine(&stVide));
}

TEST_F(Painter, ImagesComeFromANewPainterThatIsReleasedAtOnce) {
  IImageHote* pclImage = PNT_pCreeImage(5, nullptr, 6);
  ASSERT_NE(pclImage, nullptr);
  EXPECT_EQ(m_clMainPnt.m_aArguments, (std::vector<int>{5, 6, 0}));
  EXPECT_EQ(m_clMainPnt.m_nCompte, 1);
  pclImage->vLibere();
  g_pclVMPrincipal = nullptr;
  EXPECT_EQ(PNT_pCreeImage(0, nullptr, 0), nullptr);
  EXPECT_EQ(PNT_nExecuteThreadUI(4, nullptr, 10, 10), nullptr);
}

TEST_F(Painter, SurfacesAreMadeOnTheUserInterfaceThreadAndComeBack) {
  ISurfaceHote* pclSurface = nullptr;
  std::thread([&] { pclSurface = PNT_nExecuteThreadUI(4, nullptr, 64, 32); }).join();
  ASSERT_NE(pclSurface, nullptr);
  EXPECT_EQ(m_clMainPnt.m_idThread, m_clThread.idThread());
  EXPECT_EQ(m_clMainPnt.m_aArguments, (std::vector<int>{64, 32, 4}));
  EXPECT_EQ(pclSurface->nGetLargeur(), 64);
  EXPECT_EQ(pclSurface->nGetHauteur(), 32);
  AttendFileUI();
  EXPECT_EQ(m_clMainPnt.m_nCompte, 1);

  // a second call replaces the result it is given, releasing the first
  int32_t nLargeur = 8, nHauteur = 8;
  EXPECT_TRUE(ExecTreadUI_(&pclSurface, &m_clMainPnt, 4, &nLargeur, &nHauteur));
  ASSERT_NE(pclSurface, nullptr);
  EXPECT_EQ(pclSurface->nGetLargeur(), 8);
  pclSurface->vLibere();
}

TEST_F(Painter, ASurfaceThatComesTooLateIsDroppedAndThePreviousResultKept) {
  std::promise<void> libere;
  std::shared_future<void> attente = libere.get_future().share();
  m_clMainPnt.m_pAttente = &attente;  // the user-interface thread is held inside the painter
  ISurfaceHote* pclSurface = nullptr;
  int32_t n = 16;
  BOOL bFait = TRUE;
  std::thread([&] { bFait = ExecTreadUI_(&pclSurface, &m_clMainPnt, 4, &n, &n, 50); }).join();
  EXPECT_FALSE(bFait);
  EXPECT_EQ(pclSurface, nullptr);
  libere.set_value();
  m_clMainPnt.m_pAttente = nullptr;
  // the late work runs, finds itself abandoned and gives its surface back (checked by the leak
  // check of the sanitizer build) before the queue runs what comes after it
  std::thread([&] { pclSurface = PNT_nExecuteThreadUI(4, nullptr, 2, 2); }).join();
  ASSERT_NE(pclSurface, nullptr);
  pclSurface->vLibere();
  AttendFileUI();
  EXPECT_EQ(m_clMainPnt.m_nCompte, 1);
}

}  // namespace
