// What the report's properties and blocks do while a print run is attached.
#include <gtest/gtest.h>

#include "report/model/blocks/CBlocExe.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/IImpressionEtat.h"
#include "tests/report/model/EtatEssai.h"

namespace {

// Sets report properties while a stub print run is attached, and checks what the report refuses
// and what it tells the run. The stub answers from public fields that a test changes to choose the
// run's state, the report underneath and the printer option. It stores or counts the calls the
// report makes back. The fixture loads a two-block report, a body (type 4) and a page bottom (type
// 11), and attaches the stub through pclImpression.
class CImpressionEssai final : public IImpressionEtat {
 public:
  int nGetEtatImpression() override { return nEtat; }
  CEtatExe* pclGetEtatSousSommet() override { return pclDessous; }
  bool bImprimeurCourantOption40() override { return bOption40; }
  bool bSortieExport() override { return true; }
  void SetNbPagesEnLargeur(int32_t n) override { nPages = n; }
  void SignaleImageFond() override { ++nImages; }
  void RecalculeReserveBasDePage() override { ++nReserves; }
  int nEtat = 0;
  CEtatExe* pclDessous = nullptr;
  bool bOption40 = false;
  int32_t nPages = 0;
  int nImages = 0, nReserves = 0;
};

class EnImpression : public ::testing::Test {
 protected:
  void SetUp() override {
    def::Etat e;
    e.type = 1;
    e.etirement = 1;
    e.geometrie[0] = 297;
    e.geometrie[1] = 210;
    e.geometrie[2] = e.geometrie[3] = 10;
    def::Bloc corps;
    corps.element.type = 4;
    corps.element.rect = {0, 20, 0, 190};
    def::Bloc bas;
    bas.element.type = 11;
    e.blocs = {corps, bas};
    e.reserveBasFixe = 0;
    // Hides the member of the same name, so what the load reports stays out of the error object
    // the tests read.
    CXError clErreur(&gstModuleDef);
    etat = essai::Charge(e, clErreur);
    ASSERT_NE(etat.pcl, nullptr);
    etat->pclImpression = &clImpression;
  }
  // The stub is declared after the report and so destroyed before it; the link is cut first. The
  // null test covers a SetUp that stopped at its assertion, since TearDown still runs then.
  void TearDown() override {
    if (etat.pcl != nullptr) etat->pclImpression = nullptr;
  }
  BOOL SetReel(uint32_t n, double d) {
    CAny v;
    PROPVAL_SetReel(&v, d);
    return etat->bSetPropriete(n, &v, &clErreur);
  }
  essai::EtatTenu etat;
  CImpressionEssai clImpression;
  CXError clErreur{&gstModuleDef};
};

TEST_F(EnImpression, MarginsAreRefusedWhileTheReportPrints) {
  EXPECT_FALSE(SetReel(29, 20));
  EXPECT_EQ(clErreur.nGetIdErreur(), 210030u);
  EXPECT_EQ(etat->dMargeGauche, 10.0);
  // a part of a composite report may change them, unless its printer says otherwise
  auto* pclComposite = new CEtatExe();
  pclComposite->nTypeEtat = eETAT_COMPOSITE;
  clImpression.pclDessous = pclComposite;
  // The body's right edge starts at 190. Moving the left margin from 10 to 20 takes 10 off the
  // usable width, which leaves 180.
  ASSERT_TRUE(SetReel(29, 20));
  // the body follows the narrower usable width (stretch mode 1)
  EXPECT_DOUBLE_EQ(etat->pclGetBloc(0)->rectGet().dDroite, 180.0);
  clImpression.bOption40 = true;
  EXPECT_FALSE(SetReel(30, 20));
  // The stub lets go of the composite report before its release, because the last call below may
  // ask for it again.
  clImpression.pclDessous = nullptr;
  pclComposite->Release();
  // another state of the run does not refuse
  clImpression.nEtat = 2;
  EXPECT_TRUE(SetReel(27, 5));
}

TEST_F(EnImpression, ExportDestinationPagesAcrossAndImages) {
  CAny v;
  ASSERT_TRUE(etat->bGetPropriete(68, &v, &clErreur));
  int n = 0;
  v.nGetEntier(&n);
  EXPECT_EQ(n, 1);
  // Property 68 read as 1 in state 0, from the stub's export answer. In state 3 the same read is
  // refused with an error of its own, while 106 can still be set and signals the image once.
  clImpression.nEtat = 3;
  EXPECT_FALSE(etat->bGetPropriete(68, &v, &clErreur));
  EXPECT_EQ(clErreur.nGetIdErreur(), 210068u);
  PROPVAL_SetBooleen(&v, true);
  EXPECT_TRUE(etat->bSetPropriete(106, &v, &clErreur));
  EXPECT_EQ(clImpression.nImages, 1);
  // With no run attached the refusal is the general forbidden-property error, not 210068.
  etat->pclImpression = nullptr;
  EXPECT_FALSE(etat->bGetPropriete(68, &v, &clErreur));
  EXPECT_EQ(clErreur.nGetIdErreur(), ERR_PROPRIETE_INTERDITE);
}

TEST_F(EnImpression, APageBottomShownOrHiddenMovesTheReserve) {
  CAny v;
  PROPVAL_SetBooleen(&v, false);
  ASSERT_TRUE(etat->pclGetBloc(1)->bSetPropriete(10, &v, &clErreur));
  EXPECT_EQ(clImpression.nReserves, 1);
  // Hiding the body leaves the count at 1: of these two blocks, only the page bottom makes the run
  // work out its reserve again.
  ASSERT_TRUE(etat->pclGetBloc(0)->bSetPropriete(10, &v, &clErreur));
  EXPECT_EQ(clImpression.nReserves, 1);
  etat->bReserveBasFixe = true;
  etat->pclGetBloc(1)->bSetPropriete(10, &v, &clErreur);
  EXPECT_EQ(clImpression.nReserves, 1);
}

}  // namespace
