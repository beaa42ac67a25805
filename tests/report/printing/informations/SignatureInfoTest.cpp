// The print information of a signature area printed from program code, as the report manager
// makes it: its own size and frame style, an image part that always answers, and the signature
// object and values the host gives it, kept across clones.
#include <gtest/gtest.h>

#include "foundation/images/CKLMemoImage.h"
#include "foundation/strings/CTString.h"
#include "outputs/elements/IInfoChampImpression_Image.h"
#include "outputs/elements/IStyleCadrePRN.h"
#include "report/model/printables/IInfoChampImpressionElement.h"
#include "report/printing/host/CManagerEtatExe.h"
#include "report/printing/informations/CInfoChampImpression_iImprimeSignature.h"
#include "tests/support/HostFixture.h"

namespace {

// Counts references and never deletes itself, so a test can keep it on the stack and still read
// the count after the informations are gone.
class CObjetSignatureEssai final : public IAddRefRelease {
 public:
  uint32_t AddRef() override { return ++m_nReferences; }
  uint32_t Release() override { return --m_nReferences; }
  uint32_t m_nReferences = 1;  // the host's own
};

TEST(SignatureInfo, TheManagerMakesAnAreaOfItsOwnSizeWithEveryPartAnswering) {
  CManagerEtatExe clManager;
  // The four values come back unchanged from GetTailleContenu; the last two carry the size, 40000
  // by 15000.
  const int32_t anTaille[4] = {0, 0, 40000, 15000};
  IInfoChampImpression* pclInfo = clManager.pclCreeInfoSignature(anTaille);
  ASSERT_NE(pclInfo, nullptr);
  EXPECT_EQ(pclInfo->nGetTypeChamp(), IInfoChampImpression::SIGNATURE);
  // Filled with -1 so that a value the call does not write would show in the comparison.
  int32_t an[4] = {-1, -1, -1, -1};
  pclInfo->GetTailleContenu(an);
  EXPECT_EQ(std::vector<int32_t>(an, an + 4), (std::vector<int32_t>{0, 0, 40000, 15000}));
  ASSERT_NE(PRN_pclGetInfoElement(pclInfo), nullptr);
  EXPECT_TRUE(PRN_pclGetInfoElement(pclInfo)->bASignature());

  // the image part answers with the record's defaults and keeps what it is given
  IInfoChampImpression_Image* pclImage = PRN_pclGetImage(pclInfo);
  ASSERT_NE(pclImage, nullptr);
  EXPECT_EQ(pclImage->nGetVersion(), 4);
  EXPECT_EQ(pclImage->nGetModeAffichage(), 3);
  EXPECT_EQ(pclImage->nGetParametre2(), 1);
  EXPECT_EQ(pclImage->nGetParametre3(), -1);
  auto* pclMemo = new CKLMemoImage;
  pclImage->SetObjetImage(pclMemo);
  // The pointer obtained here is not given back, and the count still reaches zero at the end: this
  // getter adds no reference, unlike pclGetObjetSignature, whose result the next test releases.
  EXPECT_EQ(pclImage->pclGetObjetImage(), pclMemo);
  pclImage->SetNomFichier(u"dessin.png");
  CTString sNom;
  pclImage->GetNomFichier(sNom);
  EXPECT_TRUE(sNom.bEgalExact(u"dessin.png"));

  // its frame style is its own: what the job writes into it stays there
  IInfoChampImpression_CadreEtat* pclCadre = PRN_pclGetCadreEtat(pclInfo);
  ASSERT_NE(pclCadre, nullptr);
  IStyleCadrePRN* pclStyle = pclCadre->pclGetStyleCadre();
  ASSERT_NE(pclStyle, nullptr);
  pclStyle->pGetCouleurFond2()->nCouleur = 0x00FF00;
  // The style is released and asked for again before the colour is read. A getter that made a
  // default style each time would lose the colour at this point.
  pclStyle->Release();
  pclStyle = pclCadre->pclGetStyleCadre();
  EXPECT_EQ(pclStyle->pGetCouleurFond2()->nCouleur, 0x00FF00u);
  pclStyle->Release();
  pclCadre->Release();

  IInfoChampImpression_Signature* pclSignature = PRN_pclGetSignature(pclInfo);
  ASSERT_NE(pclSignature, nullptr);
  EXPECT_EQ(pclSignature->nGetVersion(), 3);
  EXPECT_EQ(pclInfo->nGetVersion(), 21) << "the part's version is not the information's";
  EXPECT_EQ(pclSignature->pclGetObjetSignature(), nullptr) << "no signature object yet";
  // The test takes a reference of its own so the memo outlives the information. Releasing the
  // information drops the one it held, and the test's Release then brings the count to 0.
  pclMemo->AddRef();
  // A count of 0 here also shows that the element, image and signature parts fetched above, never
  // released, added no reference to the information.
  EXPECT_EQ(pclInfo->Release(), 0u);
  EXPECT_EQ(pclMemo->Release(), 0u) << "the information gave its memo reference back";
}

TEST(SignatureInfo, ACloneSharesTheSignatureObjectKeepsBothValuesAndHasItsOwnStyle) {
  kltest::InstalleServicesHote();
  CObjetSignatureEssai clObjet;
  const int32_t anTaille[4] = {0, 0, 1000, 2000};
  auto* pclInfo = new CInfoChampImpression_iImprimeSignature(anTaille);
  IInfoChampImpression_Signature* pclSignature = pclInfo->pclGetSignature();
  pclSignature->SetObjetSignature(&clObjet);
  pclSignature->SetObjetSignature(&clObjet);
  // One for the test and one for the information. The second call must not drop the object's count
  // to nothing on the way, nor add a third reference.
  EXPECT_EQ(clObjet.m_nReferences, 2u) << "giving the same object again keeps it alive, once";
  pclSignature->SetValeur1(5);
  pclSignature->SetValeur2(9);
  IStyleCadrePRN* pclStyle = pclInfo->pclGetStyleCadre();
  // The colour is set before cloning, so finding it in the clone shows that the source's style was
  // copied and not a default one made.
  pclStyle->pGetCouleurFond2()->nCouleur = 0x123456;

  IInfoChampImpression* pclClone = PRN_pclGetInfoElement(pclInfo)->pclClonePour(nullptr);
  ASSERT_NE(pclClone, nullptr);
  IInfoChampImpression_Signature* pclSignatureClone = PRN_pclGetSignature(pclClone);
  ASSERT_NE(pclSignatureClone, nullptr);
  IAddRefRelease* pclObtenu = pclSignatureClone->pclGetObjetSignature();
  EXPECT_EQ(pclObtenu, &clObjet);
  // The getter added a reference, so it is given back here; otherwise the counts below would be
  // one too high.
  pclObtenu->Release();
  EXPECT_EQ(pclSignatureClone->nGetValeur1(), 5);
  EXPECT_EQ(pclSignatureClone->nGetValeur2(), 9);
  int32_t an[4] = {};
  pclClone->GetTailleContenu(an);
  EXPECT_EQ(an[3], 2000);
  auto* pclCadreClone = PRN_pclGetCadreEtat(pclClone);
  IStyleCadrePRN* pclStyleClone = pclCadreClone->pclGetStyleCadre();
  EXPECT_NE(pclStyleClone, pclStyle);
  EXPECT_EQ(pclStyleClone->pGetCouleurFond2()->nCouleur, 0x123456u) << "made from the source's style";
  pclStyleClone->Release();
  pclCadreClone->Release();
  pclStyle->Release();

  // The test, the source and the clone hold one each: 1 + 1 + 1 = 3. Releasing both informations
  // leaves the test's own.
  EXPECT_EQ(clObjet.m_nReferences, 3u);
  pclClone->Release();
  pclInfo->Release();
  EXPECT_EQ(clObjet.m_nReferences, 1u) << "both gave the object back";
}

}  // namespace
