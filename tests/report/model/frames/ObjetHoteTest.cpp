// The host object the host attaches to a frame object: it answers the value questions, receives
// the object when the frame hands itself over, and is made once through the host's type registry.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/host/HostServices.h"
#include "platform/vm/api/IObjetHote.h"
#include "platform/vm/api/IVMTypes.h"
#include "report/model/frames/CObjetCadre.h"

namespace {

// Counts from 0 and never deletes itself, so it can live on the stack and be read after the frame
// has gone. It must be declared before the frame that holds it.
class CObjetHoteEssai final : public IObjetHote {
 public:
  uint32_t AddRef() override { return ++nCompte; }
  uint32_t Release() override { return --nCompte; }
  IObjetBase* pclGetObjetBase() override { return nullptr; }
  // Answers 7 and the address of its own counter, which the frame would not answer by itself, so a
  // test sees who replied.
  int nLitValeur(void** ppValeur, CTypeVM*, uintptr_t) override {
    *ppValeur = &nCompte;
    return 7;
  }
  void RecoitObjet(IObjetBase* pclObjet, CTypeVM* pclType, uintptr_t* pnSortie) override {
    // Takes no reference here: the one that comes with the object is already counted, and the
    // receiver has to release it.
    pclRecu = pclObjet;
    pclTypeRecu = pclType;
    *pnSortie = 99;
  }
  // Sums let a test check that the arguments arrive: 2 and 3 give 5.
  uintptr_t nAppelle(uintptr_t a, uintptr_t b) override { return a + b; }
  uintptr_t nAppelle2(uintptr_t a, uintptr_t b, uintptr_t c) override { return a + b + c; }

  uint32_t nCompte = 0;
  IObjetBase* pclRecu = nullptr;
  CTypeVM* pclTypeRecu = nullptr;
};

// The registry that makes the host objects of language objects.
class CTypesEssai final : public IVMTypes {
 public:
  int nEchange(void*, uint32_t) override { return 2; }
  CTypeVM* pclChercheType(const WCHAR*, void*) override { return nullptr; }
  void* pclCreeObjet(void*, void*) override { return nullptr; }
  IObjetHote* pclCreeObjetHote(IObjetComposante* pclObjet, uintptr_t, uintptr_t) override {
    ++nCreations;
    pclPourObjet = pclObjet;
    // The reference is added for the caller, who gives it back when the frame ends.
    clHote.AddRef();
    return &clHote;
  }
  CObjetHoteEssai clHote;
  int nCreations = 0;
  IObjetComposante* pclPourObjet = nullptr;
};

struct Relache {
  void operator()(CObjetCadre* p) const { p->Release(); }
};

class ObjetHote : public ::testing::Test {
 protected:
  void SetUp() override {
    pclTypesAvant = g_pclVMTypes;
    pclCadreAvant = g_pclTypeCadre;
    // The address of an int serves purely as an identity for the type; there is no type object
    // behind it.
    g_pclTypeCadre = reinterpret_cast<CTypeVM*>(&nTypeCadre);
  }
  void TearDown() override {
    // Both globals are shared by the whole process, so they are put back for the tests that
    // follow.
    g_pclVMTypes = pclTypesAvant;
    g_pclTypeCadre = pclCadreAvant;
  }
  IVMTypes* pclTypesAvant = nullptr;
  CTypeVM* pclCadreAvant = nullptr;
  int nTypeCadre = 0, nAutreType = 0;
};

TEST_F(ObjetHote, WithoutHostObjectTheFrameAnswersForItsOwnType) {
  std::unique_ptr<CObjetCadre, Relache> p(new CObjetCadre(nullptr));
  void* pValeur = &nAutreType;
  EXPECT_EQ(p->nLitValeur(&pValeur, g_pclTypeCadre, 0), 1);
  EXPECT_EQ(pValeur, p->pclGetObjet());
  // For a foreign type the frame returns 0 and also clears the output, which still held its object
  // from the call before.
  EXPECT_EQ(p->nLitValeur(&pValeur, reinterpret_cast<CTypeVM*>(&nAutreType), 0), 0);
  EXPECT_EQ(pValeur, nullptr);
  EXPECT_EQ(p->nLitValeurValide(nullptr), nullptr) << "an unresolved type names no object";
  uintptr_t nSortie = 5;
  EXPECT_EQ(p->nTransmetHote(&nSortie), 0);
  // With no host object the output is left alone, and the count below shows that no reference was
  // taken.
  EXPECT_EQ(nSortie, 5u);
  EXPECT_EQ(p->nGetCompte(), 1u);
}

TEST_F(ObjetHote, AttachedHostObjectAnswersAndReceivesTheFrame) {
  CObjetHoteEssai clHote;
  {
    std::unique_ptr<CObjetCadre, Relache> p(new CObjetCadre(nullptr));
    p->SetObjetHote(&clHote);
    EXPECT_EQ(clHote.nCompte, 1u);
    EXPECT_EQ(p->pclGetObjetHote(), &clHote);
    void* pValeur = nullptr;
    EXPECT_EQ(p->nLitValeur(&pValeur, g_pclTypeCadre, 0), 7) << "the host object answers";
    EXPECT_EQ(pValeur, &clHote.nCompte);
    uintptr_t nSortie = 0;
    EXPECT_EQ(p->nTransmetHote(&nSortie), 0);
    EXPECT_EQ(nSortie, 99u);
    EXPECT_EQ(clHote.pclRecu, static_cast<IObjetBase*>(p.get()));
    EXPECT_EQ(clHote.pclTypeRecu, g_pclTypeCadre);
    EXPECT_EQ(p->nGetCompte(), 2u) << "the host got a reference of its own";
    // Gives back the reference handed to the host. Otherwise the frame would survive the block and
    // keep its hold on the host object, whose count could not fall to 0.
    clHote.pclRecu->Release();
  }
  EXPECT_EQ(clHote.nCompte, 0u) << "the frame let its host object go";
}

TEST_F(ObjetHote, HostObjectIsMadeOnceThroughTheRegistry) {
  CTypesEssai clTypes;
  g_pclVMTypes = &clTypes;
  std::unique_ptr<CObjetCadre, Relache> p(new CObjetCadre(nullptr));
  EXPECT_EQ(p->pclCreeObjetHote(2, 3), 5u);
  // The second call reuses the host object of the first: 2 + 3 + 4 gives 9 and the number of
  // creations stays 1.
  EXPECT_EQ(p->pclCreeObjetHote2(2, 3, 4), 9u);
  EXPECT_EQ(clTypes.nCreations, 1);
  EXPECT_EQ(clTypes.pclPourObjet, static_cast<IObjetComposante*>(p.get()));
  p.reset();
  EXPECT_EQ(clTypes.clHote.nCompte, 0u);
  // The first frame already has its host object, so a new frame is needed to see what a missing
  // registry does.
  g_pclVMTypes = nullptr;
  std::unique_ptr<CObjetCadre, Relache> pSans(new CObjetCadre(nullptr));
  EXPECT_EQ(pSans->pclCreeObjetHote(2, 3), 0u) << "no registry, no host object";
}

}  // namespace
