// The two reports made by report printing rather than loaded: the document report and the
// composite of a chained print.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/vm/api/IAddRefRelease.h"
#include "report/model/report/CEtatCompositePourEnchainement.h"
#include "report/model/report/CEtatPourTT.h"

namespace {

// Creates the two kinds of report directly and reads back their defaults, their print flag and the
// document they expose. The fake document only counts: it starts at 1 for the test's own hold and
// Release never deletes it, so it can live on the stack and still be read after the report has
// gone.
class CDocumentEssai final : public IAddRefRelease {
 public:
  uint32_t AddRef() override { return ++nCompte; }
  uint32_t Release() override { return --nCompte; }
  std::atomic<uint32_t> nCompte{1};
};

TEST(EtatPourTT, ADocumentReportHasNoSourceFewerOptionsAndAlwaysItsPrintFlag) {
  CDocumentEssai clDocument;
  auto* pclEtat = new CEtatPourTT(&clDocument);
  EXPECT_EQ(clDocument.nCompte, 2u);
  EXPECT_EQ(pclEtat->nTypeEtat, eETAT_DOCUMENT);
  EXPECT_EQ(pclEtat->nTypeSource, eSOURCE_AUCUNE);
  EXPECT_EQ(pclEtat->nMasqueOptions, 0x1FC49u);
  EXPECT_EQ(pclEtat->nMotEtat10, 1u);
  EXPECT_FALSE(pclEtat->bTaillePageFixe);
  // The flag holds with bTaillePageFixe false, a combination for which the composite in the next
  // test answers false.
  EXPECT_TRUE(pclEtat->bGetDrapeauImpression());

  CObjetAPCodeETA* pclObjet = pclEtat;
  IAddRefRelease* pclRendu = pclObjet->pclGetDocumentAssocie();
  EXPECT_EQ(pclRendu, &clDocument);
  EXPECT_EQ(clDocument.nCompte, 3u);
  // pclGetDocumentAssocie hands out a counted reference, which takes the count from 2 to 3, so the
  // caller must release it apart from the report itself.
  pclRendu->Release();
  pclEtat->Release();
  EXPECT_EQ(clDocument.nCompte, 1u);  // the report gave its own reference back
}

TEST(EtatPourTT, WithoutADocumentOrForAnOrdinaryReportThereIsNoDocument) {
  auto* pclSansDocument = new CEtatPourTT(nullptr);
  EXPECT_EQ(pclSansDocument->pclGetDocumentAssocie(), nullptr);
  pclSansDocument->Release();

  auto* pclComposite = new CEtatCompositePourEnchainement();
  EXPECT_EQ(pclComposite->nTypeEtat, eETAT_COMPOSITE);
  EXPECT_EQ(pclComposite->pclGetDocumentAssocie(), nullptr);
  pclComposite->nMotEtat10 = 1;
  EXPECT_FALSE(pclComposite->bGetDrapeauImpression());  // the ordinary rule: both settings
  pclComposite->bTaillePageFixe = true;
  EXPECT_TRUE(pclComposite->bGetDrapeauImpression());
  pclComposite->Release();
}

}  // namespace
