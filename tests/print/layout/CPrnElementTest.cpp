/*
 * Checks how print elements count references, what the base element answers by default, and how
 * HTML content reads null texts. The small types below turn lifetime into plain integers: one
 * counts the references taken on it, the other bumps a caller's counter when destroyed. Each test
 * makes an element, takes or receives a reference, reads its answers, then releases it and looks
 * at the counter.
 */
#include <gtest/gtest.h>

#include "outputs/elements/CContenuHTML.h"
#include "outputs/elements/CPrnElement_InfoChampImpression_Signature.h"
#include "tests/support/CInfoChampNeutre.h"
#include "tests/support/HostFixture.h"

namespace {

// Lives on the test's stack, so Release only lowers n; 0 means that each holder has let go.
struct CInfoEssai : kltest::CInfoChampNeutre {
  int n = 0;
  int nGetVersion() override { return 10; }
  uint32_t AddRef() override { return ++n; }
  uint32_t Release() override { return --n; }
};

struct CBaseEssai : CPrnElementBase {
  explicit CBaseEssai(int* pn) : pnDetruits(pn) {}
  ~CBaseEssai() override { ++*pnDetruits; }
  int* pnDetruits;
};

TEST(PrnElement, BaseAnswersNeutrally) {
  int n = 0;
  auto* e = new CBaseEssai(&n);
  // A new element has no reference yet: this one is matched by the Release below, which destroys
  // it and brings n to 1.
  e->AddRef();
  EXPECT_EQ(e->dGetHauteur(), 0.0);
  EXPECT_EQ(e->dGetLargeur(), 0.0);
  EXPECT_EQ(e->pclGetListeElements(), nullptr);
  EXPECT_EQ(e->pszGetTexte()[0], 0);
  EXPECT_EQ(e->nGetCouleurFond(), 0xFF000000u);
  EXPECT_FALSE(e->bEstChamp());
  EXPECT_EQ(e->nGetType(), 0);
  EXPECT_TRUE(e->bEstInsecable());
  EXPECT_EQ(e->nGetVersion(), 10);
  EXPECT_EQ(e->nGetTypeValeur(), -1);
  EXPECT_EQ(e->wGetParametreA(), 1);
  // The order is top, bottom, left, right, so the height is 7 - 2 = 5 and the width 5 - 1 = 4.
  const CRectBloc r{2, 7, 1, 5};
  e->SetRect(&r);
  EXPECT_EQ(e->dGetHauteur(), 5.0);
  EXPECT_EQ(e->dGetLargeur(), 4.0);
  EXPECT_EQ(e->dGetHaut(), 2.0);
  EXPECT_EQ(e->dGetGauche(), 1.0);
  e->Release();
  EXPECT_EQ(n, 1);
}

TEST(PrnElement, LastReleaseThroughEitherPartDestroysOnce) {
  int n = 0;
  auto* e = new CBaseEssai(&n);
  static_cast<IPrnElement*>(e)->AddRef();
  static_cast<IPrnElement*>(e)->AddRef();
  EXPECT_EQ(static_cast<IPrnElement*>(e)->Release(), 1u);
  // Both parts share one count: 2 fell to 1 through the other part, and falls to 0 here.
  EXPECT_EQ(static_cast<CZVUnknown*>(e)->Release(), 0u);
  EXPECT_EQ(n, 1);
}

TEST(PrnElement, SignatureElementKeepsItsInformationAlive) {
  kltest::InstalleServicesHote();
  CInfoEssai clInfo;
  IPrnElement* e = PRN_pCreeElementInfoChamp(&clInfo, 1, 2, 3, 5);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(clInfo.n, 1);
  EXPECT_EQ(e->dGetHaut(), 2.0);
  EXPECT_EQ(e->dGetHauteur(), 3.0);
  EXPECT_EQ(e->pGetInfoChampImpression(), &clInfo);
  // The factory handed over one reference, so this single Release destroys the element, which
  // gives back its hold on clInfo.
  e->Release();
  EXPECT_EQ(clInfo.n, 0);
  EXPECT_EQ(PRN_pCreeElementInfoChamp(nullptr, 0, 0, 1, 1), nullptr);

  auto* s = new CPrnElement_InfoChampImpression_Signature(&clInfo);
  s->AddRef();
  EXPECT_TRUE(s->bEstChamp());
  EXPECT_EQ(s->nGetType(), eCHAMP_SIGNATURE);
  EXPECT_EQ(s->pszGetTexte()[0], 0);
  EXPECT_EQ(s->nGetPolice(), 0);
  EXPECT_EQ(s->nGetCadrageHorizontal(), 0);
  s->SetTexte(u"Signed");
  s->SetPolice(3);
  EXPECT_EQ(std::u16string(s->pszGetTexte()), u"Signed");
  EXPECT_EQ(s->nGetPolice(), 3);
  EXPECT_TRUE(s->pclGetContenuHTML()->bTexteAVide());
  EXPECT_EQ(clInfo.n, 1);
  s->Release();
  EXPECT_EQ(clInfo.n, 0);
}

TEST(PrnElement, HtmlContentReadsNullTextsAsEmpty) {
  kltest::InstalleServicesHote();
  CContenuHTML clVide(nullptr, nullptr);
  EXPECT_STREQ(clVide.pszGetTexteA(), "");
  EXPECT_EQ(clVide.pszGetTexteW()[0], 0);
  CContenuHTML clPlein("<b>x</b>", u"<b>x</b>");
  EXPECT_STREQ(clPlein.pszGetTexteA(), "<b>x</b>");
  EXPECT_FALSE(clPlein.bTexteAVide());
}

}  // namespace
