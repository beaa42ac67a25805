// The frame of a report element as a language frame object: what binding reads from the
// element's frame style, what every change and the object's end write back, and the line style
// conversions between the two.
#include <gtest/gtest.h>

#include <memory>

#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/frames/CCtxInfo.h"
#include "report/model/frames/CObjetCadreEtat.h"
#include "tests/support/VMObjetsHote.h"

namespace {

using klvm::CCoinHote;
using klvm::CTraitHote;

struct RelacheStyle {
  void operator()(CStyleCadreElement* p) const { p->Release(); }
};
struct RelacheCadre {
  void operator()(CObjetCadreEtat* p) const { p->CObjetComposanteBase::Release(); }
};
using PtrStyle = std::unique_ptr<CStyleCadreElement, RelacheStyle>;
using PtrCadre = std::unique_ptr<CObjetCadreEtat, RelacheCadre>;

// The style's side records in the order of the frame's lines (top, left, bottom, right).
STTraitCadre& Cote(CStyleCadreElement& cl, int i) {
  STTraitCadre* apst[] = {cl.pGetTrait1(), cl.pGetTrait3(), cl.pGetTrait5(), cl.pGetTrait7()};
  return *apst[i];
}
STCoinCadre& Coin(CStyleCadreElement& cl, int i) {
  STCoinCadre* apst[] = {cl.pGetDescripteurB1(), cl.pGetDescripteurB3(), cl.pGetDescripteurB5(),
                         cl.pGetDescripteurB7()};
  return *apst[i];
}
CTraitHote& Trait(const CObjetCadre& cl, int i) { return *static_cast<CTraitHote*>(cl.pclGetTrait(i)); }
CCoinHote& CoinHote(const CObjetCadre& cl, int i) { return *static_cast<CCoinHote*>(cl.pclGetCoin(i)); }

class ObjetCadreEtat : public ::testing::Test {
 protected:
  PtrCadre Cadre(bool bSousObjets) {
    const CCtxInfo stContexte(&clVM.clAppel);
    return PtrCadre(new CObjetCadreEtat(bSousObjets ? &stContexte : nullptr));
  }
  // Every side and corner the same: visible sides top and right, style 3, 0.5 mm, blue, corners
  // of 2 by 3 mm.
  static PtrStyle StyleUniforme() {
    PtrStyle p(new CStyleCadreElement());
    for (int i = 0; i < 4; ++i) Cote(*p, i) = {3, 0, 0.5, 0xFF0000, i == 0 || i == 3 ? 1 : 0};
    p->SetCoins(true, 2.0, 3.0);
    return p;
  }
  kltest::CVMObjetsHote clVM;
};

TEST_F(ObjetCadreEtat, BindingAUniformStyleGivesTheCommonValues) {
  PtrStyle pStyle = StyleUniforme();
  PtrCadre p = Cadre(true);
  p->Attache(pStyle.get());
  EXPECT_EQ(p->nGetCotes(), 1u | 8u) << "top is bit 1, right bit 8";
  EXPECT_EQ(p->dGetEpaisseur(), 0.5);
  EXPECT_EQ(p->nGetCouleur(), 0xFF0000u);
  EXPECT_EQ(p->nGetTypeTrait(), 3);
  EXPECT_EQ(p->dGetTaille1(), 2.0);
  EXPECT_EQ(p->dGetTaille2(), 3.0);
  EXPECT_EQ(pStyle->pGetDescripteurB1()->bArrondi, 1u);
  // the binding holds a reference until the frame goes
  pStyle->AddRef();
  EXPECT_EQ(pStyle->Release(), 2u);
}

TEST_F(ObjetCadreEtat, BindingAMixedStyleGivesEachSideAndCornerItsOwn) {
  PtrStyle pStyle(new CStyleCadreElement());
  for (int i = 0; i < 4; ++i) {
    // element styles 1 to 4 and a stored 7, which the language reads as the plain line
    const int32_t anStyles[] = {2, 7, 4, 1};
    Cote(*pStyle, i) = {anStyles[i], 0, 0.25 * (i + 1), uint32_t(0x10 + i), 1};
    Coin(*pStyle, i).bArrondi = i == 2 ? 0 : 1;
    Coin(*pStyle, i).dTaille1 = i;
    Coin(*pStyle, i).dTaille2 = i + 10;
  }
  PtrCadre p = Cadre(true);
  p->Attache(pStyle.get());
  EXPECT_EQ(p->nGetCotes(), 15u);
  const int32_t anAttendus[] = {2, 1, 4, 1};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Trait(*p, i).stGetValeur().dEpaisseur, 0.25 * (i + 1));
    EXPECT_EQ(Trait(*p, i).stGetValeur().nCouleur, uint32_t(0x10 + i));
    EXPECT_EQ(Trait(*p, i).stGetValeur().nTypeTrait, anAttendus[i]);
    // a corner that is not rounded reads as 0 whatever its sizes
    EXPECT_EQ(CoinHote(*p, i).stGetValeur().dTaille1, i == 2 ? 0.0 : double(i));
    EXPECT_EQ(CoinHote(*p, i).stGetValeur().dTaille2, i == 2 ? 0.0 : double(i + 10));
  }
  EXPECT_EQ(p->dGetEpaisseur(), 0.0) << "the sides differ";
  EXPECT_EQ(p->nGetTypeTrait(), CObjetCadre::TYPE_TRAIT_MIXTE);
}

TEST_F(ObjetCadreEtat, MixedColoursWithoutSideObjectsReadAsTheDefaultColour) {
  PtrStyle pStyle = StyleUniforme();
  Cote(*pStyle, 2).nCouleur = 0x00FF00;
  PtrCadre p = Cadre(false);
  p->Attache(pStyle.get());
  EXPECT_EQ(p->nGetCouleur(), 0u) << "never the mixed mark, which would print as a colour";
  p.reset();
  EXPECT_EQ(Cote(*pStyle, 0).nCouleur, 0u);
}

TEST_F(ObjetCadreEtat, EveryChangeIsWrittenIntoTheElement) {
  PtrStyle pStyle = StyleUniforme();
  PtrCadre p = Cadre(true);
  p->Attache(pStyle.get());
  p->SetTypeTrait(9);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Cote(*pStyle, i).nStyle, 4) << i;
  p->SetCotes(2 | 4);  // bottom and left
  p->SetCouleur(0x123456);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Cote(*pStyle, i).bVisible, i == 1 || i == 2 ? 1 : 0) << i;
    EXPECT_EQ(Cote(*pStyle, i).nCouleur, 0x123456u) << i;
  }
  p->SetEpaisseur(0.75);
  EXPECT_EQ(Cote(*pStyle, 3).dEpaisseur, 0.75);
  // one side's own thickness and colour override the common ones
  Trait(*p, 3).SetEpaisseur(1.5);
  Trait(*p, 3).SetValeur(0xABCDEF);
  p.reset();  // the end writes once more
  EXPECT_EQ(Cote(*pStyle, 3).dEpaisseur, 1.5);
  EXPECT_EQ(Cote(*pStyle, 3).nCouleur, 0xABCDEFu);
  EXPECT_EQ(Cote(*pStyle, 0).nCouleur, 0x123456u);
}

TEST_F(ObjetCadreEtat, CornersOfZeroAreNotRounded) {
  PtrStyle pStyle = StyleUniforme();
  for (bool bSousObjets : {true, false}) {
    SCOPED_TRACE(bSousObjets);
    pStyle->SetCoins(true, 2.0, 3.0);
    PtrCadre p = Cadre(bSousObjets);
    p->Attache(pStyle.get());
    p->SetTaille1(0.0);
    p->SetTaille2(0.0);
    p->SetEpaisseur(0.5);  // a line setter writes the whole frame
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Coin(*pStyle, i).bArrondi, 0u) << i;
      EXPECT_EQ(Coin(*pStyle, i).dTaille1, 0.0) << i;
    }
  }
}

TEST_F(ObjetCadreEtat, ReadingAnElementWritesNothingBack) {
  PtrStyle pPremier = StyleUniforme();
  PtrStyle pSecond(new CStyleCadreElement());
  Cote(*pSecond, 1) = {2, 0, 3.0, 0x00FF00, 1};
  PtrCadre p = Cadre(true);
  p->Attache(pPremier.get());
  // binding to another style changes the frame while it is still bound to the first
  p->Attache(pSecond.get());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Cote(*pPremier, i).nStyle, 3) << i;
    EXPECT_EQ(Cote(*pPremier, i).dEpaisseur, 0.5) << i;
  }
  EXPECT_EQ(Cote(*pSecond, 1).dEpaisseur, 3.0);
  EXPECT_EQ(Cote(*pSecond, 0).bVisible, 0);
  // unbound, a change reaches no style
  p->Attache(nullptr);
  p->SetEpaisseur(9.0);
  EXPECT_EQ(Cote(*pSecond, 1).dEpaisseur, 3.0);
}

TEST_F(ObjetCadreEtat, NullFramesAndStylesDoNothing) {
  PtrStyle pStyle = StyleUniforme();
  CObjetCadreEtat::CopieVersElement(nullptr, pStyle.get());
  EXPECT_EQ(Cote(*pStyle, 0).nStyle, 3);
  PtrCadre p = Cadre(true);
  p->CopieDepuisElement(nullptr);
  p->CopieVersElement(nullptr);
  EXPECT_EQ(p->nGetCotes(), 15u);
}

TEST(ObjetCadreEtatTypes, LineStylesBetweenTheLanguageAndTheElement) {
  const struct {
    int32_t nLangage, nElement;
  } tabVersElement[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 1}, {6, 1}, {7, 1}, {8, 4},
                        {9, 4}, {10, 4}, {11, 3}, {12, 2}, {0, 1}, {13, 1}, {-1, 1}};
  for (const auto& c : tabVersElement)
    EXPECT_EQ(CObjetCadreEtat::nConvertitTypeTrait(c.nLangage), c.nElement) << c.nLangage;
  const struct {
    int32_t nElement, nLangage;
  } tabVersLangage[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 1}, {5, 1}, {-1, 1}};
  for (const auto& c : tabVersLangage)
    EXPECT_EQ(CObjetCadreEtat::nConvertitTypeTraitLangage(c.nElement), c.nLangage) << c.nElement;
}

}  // namespace
