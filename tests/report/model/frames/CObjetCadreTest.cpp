// The language's frame object: its host sub-objects, the aggregate getters and setters, the copy
// rules, and its conversion into a print frame style.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "outputs/elements/IStyleCadrePRN.h"
#include "report/model/frames/CCtxInfo.h"
#include "report/model/frames/CObjetCadreConvPrn.h"
#include "tests/support/VMObjetsHote.h"

namespace {

using klvm::CCoinHote;
using klvm::CTraitHote;

// Gives back one reference instead of deleting, because frames are reference counted: the pointer
// owns the reference the frame was born with. Taking the common base lets the same deleter serve
// both the counting frame and the print frame below.
struct Relache {
  void operator()(CObjetComposanteBase* p) const { p->Release(); }
};

// A frame that counts the notifications of its line setters.
class CCadreNotifie : public CObjetCadre {
 public:
  using CObjetCadre::CObjetCadre;
  // Replaces the base's reaction with a counter, so a test can tell which setters go through the
  // notification and which change a value silently.
  void vNotifieModification() override { ++nNotifications; }
  int nNotifications = 0;
};
using PtrCadre = std::unique_ptr<CCadreNotifie, Relache>;

// The cast is unchecked and the result is dereferenced, so call this just on a frame that has its
// lines, made with Cadre(true) or filled by a copy that created them.
CTraitHote& Trait(const CObjetCadre& cl, int i) { return *static_cast<CTraitHote*>(cl.pclGetTrait(i)); }
CCoinHote& Coin(const CObjetCadre& cl, int i) { return *static_cast<CCoinHote*>(cl.pclGetCoin(i)); }

// Frames are locals of the test bodies while the VM belongs to the fixture, so the VM outlives the
// lines and corners made through it.
class ObjetCadre : public ::testing::Test {
 protected:
  // True passes a context naming the fixture's VM call, which makes the frame create its lines and
  // corners; false passes null and leaves it with plain members. The context dies when this helper
  // returns, so the frame can use it during construction only.
  PtrCadre Cadre(bool bSousObjets) {
    const CCtxInfo stContexte(&clVM.clAppel);
    return PtrCadre(new CCadreNotifie(bSousObjets ? &stContexte : nullptr));
  }
  kltest::CVMObjetsHote clVM;
};

TEST_F(ObjetCadre, WithoutAVmHasNoSubObjectsAndAnswersItsMembers) {
  PtrCadre p = Cadre(false);
  EXPECT_FALSE(p->bATraits());
  EXPECT_FALSE(p->bACoins());
  EXPECT_EQ(p->nGetCouleur(), 0u);
  EXPECT_EQ(p->nGetTypeTrait(), 1);
  EXPECT_EQ(p->nGetCotes(), 15u);
  EXPECT_EQ(p->dGetEpaisseur(), 0.0);
  p->SetCouleur(CObjetCadre::COULEUR_MIXTE);
  p->SetTypeTrait(7);
  p->SetEpaisseur(0.25);
  p->SetTaille1(1.5);
  p->SetTaille2(2.5);
  EXPECT_EQ(p->nGetCouleur(), CObjetCadre::COULEUR_MIXTE) << "without lines the member answers, even the sentinel";
  EXPECT_EQ(p->nGetTypeTrait(), 7);
  EXPECT_EQ(p->dGetEpaisseur(), 0.25);
  EXPECT_EQ(p->dGetTaille1(), 1.5);
  EXPECT_EQ(p->dGetTaille2(), 2.5);
  // Five setters ran: colour, line style and thickness count one each, the two corner sizes count
  // none.
  EXPECT_EQ(p->nNotifications, 3) << "the three line setters notify, the corner setters do not";
}

TEST_F(ObjetCadre, WithAVmOwnsFourLinesAndFourCorners) {
  PtrCadre p = Cadre(true);
  ASSERT_TRUE(p->bATraits());
  ASSERT_TRUE(p->bACoins());
  for (int i = 0; i < CObjetCadre::NB_COTES; ++i) {
    EXPECT_EQ(Trait(*p, i).pclGetProprietaire(), static_cast<IObjetComposante*>(p.get()));
    EXPECT_EQ(Coin(*p, i).pclGetProprietaire(), static_cast<IObjetComposante*>(p.get()));
    for (int j = 0; j < i; ++j) EXPECT_NE(p->pclGetTrait(i), p->pclGetTrait(j));
  }
  // the frame's references go with it
  CTraitHote& clTrait = Trait(*p, 2);
  CCoinHote& clCoin = Coin(*p, 3);
  // The extra references keep both objects alive past the frame's end, so their counts can still
  // be read. A count of 1 afterwards is the test's own reference, which shows that the frame
  // dropped its own; the last Release calls then end the objects.
  clTrait.AddRef();
  clCoin.AddRef();
  p.reset();
  EXPECT_EQ(clTrait.nGetCompte(), 1u);
  EXPECT_EQ(clCoin.nGetCompte(), 1u);
  clTrait.Release();
  clCoin.Release();
}

TEST_F(ObjetCadre, WithoutTheTypesTheVmMakesNoSubObjects) {
  // Here the VM call exists but is given an empty last argument. The frame must accept that and
  // end up like one made with a null context, without lines and without corners.
  klvm::CAppelVM clSansTypes(kltest::MemoireHote(), 2, {});
  const CCtxInfo stContexte(&clSansTypes);
  PtrCadre p(new CCadreNotifie(&stContexte));
  EXPECT_FALSE(p->bATraits());
  EXPECT_FALSE(p->bACoins());
}

TEST_F(ObjetCadre, AggregateGettersAnswerTheCommonValueOrTheSentinel) {
  // One row: the values given to the four lines and corners, then what the frame must answer for
  // the whole.
  struct STCas {
    std::array<uint32_t, 4> anCouleurs;
    std::array<int32_t, 4> anTypes;
    std::array<double, 4> adEpaisseurs, adTailles1, adTailles2;
    uint32_t nCouleur;
    int32_t nType;
    double dEpaisseur, dTaille1, dTaille2;
  };
  // The first row is uniform and answers its common values. In the other two a single side
  // differs, at the end or middle in one and at the start in the other, so a comparison that skips
  // a side is caught. Thicknesses 0.5, 0.5, 0.6, 0.5 answer 0.0, colours 1, 1, 1, 2 answer the
  // sentinel, and styles 3, 3, 3, 4 answer -1. For sizes and thickness, a 0.0 can therefore mean
  // "mixed" as well as a real zero.
  const STCas tabCas[] = {
      {{1, 1, 1, 1}, {3, 3, 3, 3}, {0.5, 0.5, 0.5, 0.5}, {2, 2, 2, 2}, {4, 4, 4, 4}, 1, 3, 0.5, 2.0, 4.0},
      {{1, 1, 1, 2}, {3, 3, 3, 4}, {0.5, 0.5, 0.6, 0.5}, {2, 2, 2, 3}, {4, 5, 4, 4}, 0xFBADC0DE, -1, 0.0, 0.0, 0.0},
      {{2, 1, 1, 1}, {4, 3, 3, 3}, {0.6, 0.5, 0.5, 0.5}, {3, 2, 2, 2}, {5, 4, 4, 4}, 0xFBADC0DE, -1, 0.0, 0.0, 0.0},
  };
  for (const STCas& c : tabCas) {
    PtrCadre p = Cadre(true);
    for (int i = 0; i < 4; ++i) {
      // The values go straight into the sub-objects, past the frame's setters, so the getters have
      // to work from the lines and corners and not from a member.
      Trait(*p, i).SetValeur(c.anCouleurs[i]);
      Trait(*p, i).SetTypeTrait(c.anTypes[i]);
      Trait(*p, i).SetEpaisseur(c.adEpaisseurs[i]);
      Coin(*p, i).SetTaille1(c.adTailles1[i]);
      Coin(*p, i).SetTaille2(c.adTailles2[i]);
    }
    SCOPED_TRACE(c.nCouleur);
    EXPECT_EQ(p->nGetCouleur(), c.nCouleur);
    EXPECT_EQ(p->nGetTypeTrait(), c.nType);
    EXPECT_EQ(p->dGetEpaisseur(), c.dEpaisseur);
    EXPECT_EQ(p->dGetTaille1(), c.dTaille1);
    EXPECT_EQ(p->dGetTaille2(), c.dTaille2);
  }
}

TEST_F(ObjetCadre, SettersWriteEverySubObjectButTheSentinelColour) {
  PtrCadre p = Cadre(true);
  p->SetCouleur(0x112233);
  p->SetEpaisseur(0.75);
  p->SetTypeTrait(3);
  p->SetTaille1(1.0);
  p->SetTaille2(2.0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Trait(*p, i).stGetValeur().nCouleur, 0x112233u);
    EXPECT_EQ(Trait(*p, i).stGetValeur().dEpaisseur, 0.75);
    EXPECT_EQ(Trait(*p, i).stGetValeur().nTypeTrait, 3);
    EXPECT_EQ(Coin(*p, i).stGetValeur().dTaille1, 1.0);
    EXPECT_EQ(Coin(*p, i).stGetValeur().dTaille2, 2.0);
  }
  // Makes one line differ first. If the sentinel were then written into the lines, both the common
  // colour and this one would be lost.
  Trait(*p, 3).SetValeur(0x445566);
  p->SetCouleur(CObjetCadre::COULEUR_MIXTE);
  EXPECT_EQ(Trait(*p, 0).stGetValeur().nCouleur, 0x112233u) << "the sentinel is not written into the lines";
  EXPECT_EQ(Trait(*p, 3).stGetValeur().nCouleur, 0x445566u);
  EXPECT_EQ(p->nNotifications, 4);
  p->InitDefauts();
  EXPECT_EQ(Trait(*p, 0).stGetValeur().nCouleur, 0u) << "the defaults reset the lines";
  EXPECT_EQ(Coin(*p, 1).stGetValeur().dTaille2, 0.0);
}

// Gives the source frame distinct values per line and corner.
void Remplit(CObjetCadre& cl) {
  // Side bits 1 and 4, top and left. Being neither none nor the default 15, the value shows
  // whether the sides were copied.
  cl.SetCotes(5);
  for (int i = 0; i < 4; ++i) {
    if (ITraitHote* pcl = cl.pclGetTrait(i)) {
      pcl->pclGetCouleur()->SetValeur(uint32_t(10 + i));
      pcl->SetTypeTrait(2 + i);
      pcl->SetEpaisseur(0.5 * (i + 1));
    }
    if (ICoinHote* pcl = cl.pclGetCoin(i)) pcl->SetTaille1(i + 1.0);
  }
}

TEST_F(ObjetCadre, CopyBetweenFramesWithSubObjectsGoesSideBySide) {
  // Both frames have sub-objects, so line i goes to line i with its own value. Going through the
  // aggregate getters would give the sentinels instead, since the source's lines differ.
  PtrCadre pSource = Cadre(true), pCible = Cadre(true);
  Remplit(*pSource);
  pCible->Copie(*pSource);
  EXPECT_EQ(pCible->nGetCotes(), 5u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Trait(*pCible, i).stGetValeur().nCouleur, uint32_t(10 + i));
    EXPECT_EQ(Trait(*pCible, i).stGetValeur().nTypeTrait, 2 + i);
    EXPECT_EQ(Coin(*pCible, i).stGetValeur().dTaille1, i + 1.0);
  }
  EXPECT_NE(pCible->pclGetTrait(0), pSource->pclGetTrait(0)) << "the copy keeps its own lines";
}

TEST_F(ObjetCadre, CopyIntoLinesFromAFrameWithoutGoesThroughTheSetters) {
  PtrCadre pSource = Cadre(false), pCible = Cadre(true);
  pSource->SetCouleur(0x0000FF);
  pSource->SetTypeTrait(4);
  pSource->SetEpaisseur(1.25);
  pSource->SetCotes(9);
  pSource->SetTaille1(3.0);
  // Starts the count at the copy, so the expectation below measures Copie alone.
  pCible->nNotifications = 0;
  // The source has no lines to pair with, so its single values are spread over the four lines and
  // corners of the target: colour 0x0000FF ends up in each line, size 3.0 in each corner.
  pCible->Copie(*pSource);
  EXPECT_EQ(pCible->nGetCotes(), 9u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Trait(*pCible, i).stGetValeur().nCouleur, 0x0000FFu);
    EXPECT_EQ(Trait(*pCible, i).stGetValeur().nTypeTrait, 4);
    EXPECT_EQ(Trait(*pCible, i).stGetValeur().dEpaisseur, 1.25);
    EXPECT_EQ(Coin(*pCible, i).stGetValeur().dTaille1, 3.0);
  }
  EXPECT_EQ(pCible->nNotifications, 4) << "three setters and the sides";
}

TEST_F(ObjetCadre, PrintFrameMakesItsSubObjectsWhenTheSourceHasThem) {
  PtrCadre pSource = Cadre(true);
  Remplit(*pSource);
  STContexteObjet stAvecVM{0, 0, &clVM.clAppel};
  // Two print frames differ just in their VM: the first can create sub-objects when a copy needs
  // them, the second cannot.
  std::unique_ptr<CObjetCadreConvPrn, Relache> pAvec(new CObjetCadreConvPrn(&stAvecVM, 0));
  std::unique_ptr<CObjetCadreConvPrn, Relache> pSans(new CObjetCadreConvPrn(nullptr, 0));
  EXPECT_FALSE(pAvec->bATraits()) << "made without sub-objects";
  pAvec->CopieCadre(*pSource);
  pSans->CopieCadre(*pSource);
  ASSERT_TRUE(pAvec->bATraits());
  ASSERT_TRUE(pAvec->bACoins());
  EXPECT_EQ(Trait(*pAvec, 3).stGetValeur().nCouleur, 13u);
  EXPECT_EQ(Coin(*pAvec, 2).stGetValeur().dTaille1, 3.0);
  IObjetComposante* pclTrait0 = pAvec->pclGetTrait(0)->pclGetObjetComposante();
  pAvec->CopieCadre(*pSource);
  EXPECT_EQ(pAvec->pclGetTrait(0)->pclGetObjetComposante(), pclTrait0) << "a second copy keeps the sub-objects";
  // without a VM it keeps none and takes the aggregate values
  EXPECT_FALSE(pSans->bATraits());
  // The source's colours 10 to 13 and styles 2 to 5 differ, so its aggregates are the colour
  // sentinel and -1. The sides are one value for the whole frame and arrive unchanged as 5.
  EXPECT_EQ(pSans->nGetCouleur(), CObjetCadre::COULEUR_MIXTE);
  EXPECT_EQ(pSans->nGetTypeTrait(), -1);
  EXPECT_EQ(pSans->nGetCotes(), 5u);
}

TEST_F(ObjetCadre, ComponentPartCopiesOnlyFrames) {
  PtrCadre pSource = Cadre(false), pCible = Cadre(false);
  pSource->SetCouleur(42);
  pCible->CopieDe(nullptr, 0, pSource.get());
  EXPECT_EQ(pCible->nGetCouleur(), 42u);
  PtrCadre pAvec = Cadre(true);
  // A line is a component too, but not a frame: the call must leave the target as it was, so the
  // 42 from the previous copy stays.
  pCible->CopieDe(nullptr, 0, pAvec->pclGetTrait(0)->pclGetObjetComposante());  // a host line: no frame
  EXPECT_EQ(pCible->nGetCouleur(), 42u);
  // These three numbers are what a frame reports about itself as a component. They are checked
  // exactly, so changing one in the class means changing it here.
  EXPECT_EQ(pCible->nGetVersionComposante(), 12u);
  EXPECT_EQ(pCible->nGetGenreObjetBase(), 5);
  EXPECT_EQ(pCible->nGetTaille(), 104u);
  // Sameness is identity: the source holds the same colour 42 and still is not the same component.
  EXPECT_TRUE(pCible->bEstMemeComposante(pCible.get()));
  EXPECT_FALSE(pCible->bEstMemeComposante(pSource.get()));
}

// --- the print frame style ------------------------------------------------------------------------

// A style with its four side records and four corner records in the order the frame fills them.
class CStyleEnregistre final : public IStyleCadrePRN {
 public:
  CStyleEnregistre() {
    // 7 is neither 0 nor 1 and -1.0 is no size used here, so a corner record that was skipped can
    // be told from one that was written as not rounded.
    for (STCoinCadre& st : astCoins) st = {7, 0, -1.0, -1.0};  // untouched until written
  }
  // The style lives on the test's stack, so the count is constant and releasing never destroys it.
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  // Offers no border by side code; the four getters below are the way to the lines in this style.
  STTraitCadre* pGetTrait9(int) override { return nullptr; }
  STFondCadre* pGetCouleurFond2() override { return nullptr; }
  void vReserve22(int, double, double) override {}
  STTraitCadre* pGetTrait1() override { return &astTraits[0]; }
  STTraitCadre* pGetTrait3() override { return &astTraits[1]; }
  STTraitCadre* pGetTrait5() override { return &astTraits[2]; }
  STTraitCadre* pGetTrait7() override { return &astTraits[3]; }
  STCoinCadre* pGetDescripteurB1() override { return &astCoins[0]; }
  STCoinCadre* pGetDescripteurB3() override { return &astCoins[1]; }
  STCoinCadre* pGetDescripteurB5() override { return &astCoins[2]; }
  STCoinCadre* pGetDescripteurB7() override { return &astCoins[3]; }

  STTraitCadre astTraits[4] = {};  // side bits 1, 4, 2, 8
  STCoinCadre astCoins[4];
};

TEST_F(ObjetCadre, PrintLineKindAndThicknessFollowTheLineStyle) {
  // Frames without line objects. Styles 1 to 4 keep their number as the kind, and the thickness
  // loses its decimals but stays at least 1.0: 2.7 gives 2.0, 0.4 gives 1.0. Some styles impose a
  // thickness: style 6 gives 2.0 for both 2.7 and 0.1, and style 5 turns 2.7 into 3.0. Values
  // outside the known styles, 0, -1 and 13, print as kind 1.
  const struct {
    int32_t nStyle;
    double dEpaisseur;
    int32_t nGenre;
    double dFinale;
  } tabCas[] = {
      {1, 0.4, 1, 1.0},  {1, 0.0, 1, 1.0}, {2, 2.7, 2, 2.0},  {10, 3.9, 2, 3.0}, {3, 0.2, 3, 1.0},
      {4, 5.5, 4, 5.0},  {5, 2.7, 1, 3.0}, {6, 2.7, 1, 2.0},  {6, 0.1, 1, 2.0},  {7, 4.2, 1, 4.0},
      {8, 0.3, 4, 2.0},  {9, 6.0, 4, 2.0}, {11, 1.0, 3, 2.0}, {12, 9.9, 2, 2.0}, {0, 2.2, 1, 2.0},
      {-1, 1.8, 1, 1.0}, {13, 3.0, 1, 3.0},
  };
  for (const auto& c : tabCas) {
    PtrCadre p = Cadre(false);
    p->SetTypeTrait(c.nStyle);
    p->SetEpaisseur(c.dEpaisseur);
    CStyleEnregistre clStyle;
    p->RemplitCadreImpression(&clStyle);
    SCOPED_TRACE(testing::Message() << "style " << c.nStyle << ", thickness " << c.dEpaisseur);
    for (const STTraitCadre& st : clStyle.astTraits) {
      EXPECT_EQ(st.nStyle, c.nGenre);
      EXPECT_EQ(st.dEpaisseur, c.dFinale);
    }
  }
}

TEST_F(ObjetCadre, PrintSidesFollowTheSideBits) {
  PtrCadre p = Cadre(false);
  p->SetCotes(5);
  p->SetCouleur(255);
  p->SetEpaisseur(0.4);
  CStyleEnregistre clStyle;
  p->RemplitCadreImpression(&clStyle);
  const int32_t abVisibles[] = {1, 1, 0, 0};  // bits 1 and 4 of 1, 4, 2, 8
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(clStyle.astTraits[i].bVisible, abVisibles[i]) << i;
    // Colour, kind and thickness are written for hidden sides too; just the visible flag depends
    // on the side bits.
    EXPECT_EQ(clStyle.astTraits[i].nCouleur, 255u);
    EXPECT_EQ(clStyle.astTraits[i].nStyle, 1);
    EXPECT_EQ(clStyle.astTraits[i].dEpaisseur, 1.0);
    // A filled record carries 0xFF here, while an untouched one of these styles keeps 0. The last
    // test relies on that difference.
    EXPECT_EQ(clStyle.astTraits[i].nAttribut, 0xFF);
  }
  EXPECT_EQ(clStyle.astCoins[0].bArrondi, 7u) << "no rounded corner and no corner objects: corners untouched";
}

TEST_F(ObjetCadre, PrintLinesComeFromTheLineObjects) {
  PtrCadre p = Cadre(true);
  p->SetEpaisseur(4.0);  // every line 4.0, style 1
  Trait(*p, 0).SetEpaisseur(0.0);
  Trait(*p, 1).SetValeur(9);
  Trait(*p, 1).SetTypeTrait(2);
  Trait(*p, 1).SetEpaisseur(2.5);
  CStyleEnregistre clStyle;
  p->RemplitCadreImpression(&clStyle);
  EXPECT_EQ(clStyle.astTraits[0].dEpaisseur, 0.0) << "a line object without thickness stays a hairline";
  EXPECT_EQ(clStyle.astTraits[1].nStyle, 2);
  EXPECT_EQ(clStyle.astTraits[1].dEpaisseur, 2.0);
  EXPECT_EQ(clStyle.astTraits[1].nCouleur, 9u);
  EXPECT_EQ(clStyle.astTraits[2].dEpaisseur, 4.0);
}

TEST_F(ObjetCadre, PrintCornerRecords) {
  // Without corner objects the first size decides whether the records are written at all, and the
  // second whether they are rounded. With 3.0 and 0.0 the record is written as not rounded and
  // both sizes become 0.0, so the 3.0 is dropped.
  const struct {
    double dTaille1, dTaille2;
    uint32_t bArrondi;
    double dRecord2, dRecord1;  // the record holds the second size first
  } tabCas[] = {
      {3.0, 0.0, 0, 0.0, 0.0},
      {3.0, 2.0, 1, 2.0, 3.0},
      {0.0, 2.0, 7, -1.0, -1.0},  // no first size: untouched
  };
  for (const auto& c : tabCas) {
    PtrCadre p = Cadre(false);
    p->SetTaille1(c.dTaille1);
    p->SetTaille2(c.dTaille2);
    CStyleEnregistre clStyle;
    p->RemplitCadreImpression(&clStyle);
    for (const STCoinCadre& st : clStyle.astCoins) {
      EXPECT_EQ(st.bArrondi, c.bArrondi) << c.dTaille1 << " " << c.dTaille2;
      EXPECT_EQ(st.dTaille2, c.dRecord2);
      EXPECT_EQ(st.dTaille1, c.dRecord1);
    }
  }
  // corner objects give their own sizes, each corner its own
  PtrCadre p = Cadre(true);
  // With corner objects either size is enough to round: corner 1 has just a second size, corner 3
  // just a first. Corners 0 and 2 are still written, as zeros, instead of keeping the preset 7 and
  // -1.0.
  Coin(*p, 1).SetTaille2(1.5);
  Coin(*p, 3).SetTaille1(2.5);
  CStyleEnregistre clStyle;
  p->RemplitCadreImpression(&clStyle);
  // The third value is the second size and the fourth the first size, so {1, 0, 1.5, 0.0} stands
  // for corner 1 with its second size of 1.5.
  const STCoinCadre astAttendus[] = {{0, 0, 0.0, 0.0}, {1, 0, 1.5, 0.0}, {0, 0, 0.0, 0.0}, {1, 0, 0.0, 2.5}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(clStyle.astCoins[i].bArrondi, astAttendus[i].bArrondi) << i;
    EXPECT_EQ(clStyle.astCoins[i].dTaille2, astAttendus[i].dTaille2) << i;
    EXPECT_EQ(clStyle.astCoins[i].dTaille1, astAttendus[i].dTaille1) << i;
  }
}

// A style that knows its borders only by side code (top, bottom, left, right).
class CStyleParCote final : public IStyleCadrePRN {
 public:
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  // Maps each side code to the slot order top, left, bottom, right that the expectations use. An
  // unknown code gets null, not some other border.
  STTraitCadre* pGetTrait9(int nCote) override {
    switch (nCote) {
      case COTE_HAUT: return &astTraits[0];
      case COTE_GAUCHE: return &astTraits[1];
      case COTE_BAS: return &astTraits[2];
      case COTE_DROIT: return &astTraits[3];
      default: return nullptr;
    }
  }
  STFondCadre* pGetCouleurFond2() override { return nullptr; }
  void vReserve22(int, double, double) override {}
  STTraitCadre astTraits[4] = {};  // top, left, bottom, right
};

TEST_F(ObjetCadre, PrintFrameFillReachesTheBordersBySide) {
  // One side bit per row, so a swapped pair shows at once. Bit 4 is left and bit 2 is bottom,
  // hence slot 1 for 4 and slot 2 for 2.
  const struct {
    uint32_t nCotes;
    std::array<int32_t, 4> abVisibles;  // top, left, bottom, right
  } tabCas[] = {{1, {1, 0, 0, 0}}, {4, {0, 1, 0, 0}}, {2, {0, 0, 1, 0}}, {8, {0, 0, 0, 1}}};
  for (const auto& c : tabCas) {
    PtrCadre p = Cadre(false);
    p->SetCotes(c.nCotes);
    p->SetTaille1(2.0);  // corners due, but this style keeps none
    CStyleParCote clStyle;
    PRN_RemplitCadreObjet(p.get(), &clStyle);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(clStyle.astTraits[i].bVisible, c.abVisibles[i]) << "sides " << c.nCotes;
  }
  // nothing for a null part, a null style or a part that is no frame
  PtrCadre p = Cadre(true);
  // One new style takes the three calls that must do nothing. Its records start zeroed and a fill
  // would write 0xFF into nAttribut, so a 0 at the end covers them together.
  CStyleParCote clStyle;
  PRN_RemplitCadreObjet(nullptr, &clStyle);
  PRN_RemplitCadreObjet(p.get(), nullptr);
  PRN_RemplitCadreObjet(p->pclGetTrait(0)->pclGetObjetComposante(), &clStyle);
  EXPECT_EQ(clStyle.astTraits[0].nAttribut, 0);
}

}  // namespace
