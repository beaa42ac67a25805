// The image memo: its bytes are produced on demand from the first source that gives them, and
// the source that gave them is dropped.
#include <gtest/gtest.h>

#include <string>

#include "foundation/host/HostServices.h"
#include "foundation/images/CKLMemoImage.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "platform/vm/api/ISourceImage.h"
#include "tests/foundation/files/DossierTest.h"

namespace {

// The length goes in explicitly, so zero bytes inside the content survive. A null buffer is
// replaced by "", which holds nothing but its terminator, so it goes with a byte count of 0.
std::string sOctets(const CXYString<char>& cl) { return std::string(cl.pGetBuffer() ? cl.pGetBuffer() : "", cl.nGetOctets()); }

CXYString<char> clOctets(const std::string& s) {
  CXYString<char> cl;
  cl.nSetOctets(s.data(), static_cast<uint32_t>(s.size()), 0);
  return cl;
}

// A source of bytes that counts its references and the times it was asked.
class CSourceEssai final : public ISourceImage {
 public:
  explicit CSourceEssai(std::string s) : m_s(std::move(s)) {}
  uint32_t AddRef() override { return ++m_nCompte; }
  // Never deletes: the tests keep these objects on the stack and read the count after the memo has
  // let go.
  uint32_t Release() override { return --m_nCompte; }
  BOOL bGetOctets(IRecepteurOctets& cl) override {
    ++m_nDemandes;
    // An empty source fails without calling the receiver at all, yet the request has already been
    // counted.
    return !m_s.empty() && cl.bRecoit(m_s.data(), static_cast<uint32_t>(m_s.size()));
  }
  // Starts at 1 for the test itself, so a source held by one memo reads 2.
  int m_nCompte = 1;
  int m_nDemandes = 0;

 private:
  std::string m_s;
};

// Answers with "lu:" before the name instead of opening a file, so the content shows that the
// bytes came through the loader.
class CChargeurEssai final : public IChargeurImage {
 public:
  BOOL bLitFichier(const WCHAR* pszNom, IRecepteurOctets& cl, uintptr_t, CXError*) override {
    m_sNom = pszNom;
    // Each UTF-16 unit is narrowed to one char, which keeps ASCII names only.
    const std::string s = "lu:" + std::string(m_sNom.begin(), m_sNom.end());
    return cl.bRecoit(s.data(), static_cast<uint32_t>(s.size()));
  }
  std::u16string m_sNom;
};

// A memo held by the test: one reference, given back at the end.
struct CMemo {
  // A new memo has to be given its first reference here; the single Release in the destructor is
  // then the last one and lets the sources go.
  CMemo() : pcl(new CKLMemoImage) { pcl->AddRef(); }
  ~CMemo() { pcl->Release(); }
  CKLMemoImage* operator->() const { return pcl; }
  CKLMemoImage* pcl;
};

class MemoImage : public kltest::CTestDossier {};

TEST_F(MemoImage, StartsEmptyWithItsTwoWordsAtMinusOne) {
  CMemo clMemo;
  EXPECT_EQ(clMemo->dwGetDrapeaux(), 0u);
  EXPECT_EQ(clMemo->nGetValeur32a(), -1);
  EXPECT_EQ(clMemo->nGetValeur32b(), -1);
  EXPECT_EQ(clMemo->pszGetNomFichier(), nullptr);
  EXPECT_FALSE(clMemo->bChargeContenu(nullptr));  // no way gives anything
}

TEST_F(MemoImage, LoadedContentAnswersWithoutTouchingTheSources) {
  CSourceEssai clSource("source");  // the sources outlive the memos that hold them
  CMemo clMemo;
  clMemo->SetSourceImage(&clSource);
  // Content set by hand counts as loaded, so the load below succeeds at once and the source is
  // neither asked nor dropped.
  clMemo->SetContenu(clOctets("deja"));
  EXPECT_TRUE(clMemo->bChargeContenu(nullptr));
  EXPECT_EQ(clSource.m_nDemandes, 0);
  EXPECT_EQ(sOctets(clMemo->GetContenu()), "deja");
  EXPECT_EQ(clMemo->pclGetSourceImage(), &clSource);
}

TEST_F(MemoImage, AFileIsReadOnceAndThenForgotten) {
  // The length 6 is needed: the literal has a zero as its fifth byte, and without a length the
  // string would stop after "\x89PNG".
  Ecrit("logo.png", std::string("\x89PNG\0\1", 6));
  CMemo clMemo;
  // The path is a temporary that dies at the end of this statement, so the memo must keep its own
  // copy of the name for the later load.
  clMemo->SetNomFichier(sChemin(u"logo.png").c_str());
  ASSERT_TRUE(clMemo->bChargeContenu(nullptr));
  EXPECT_EQ(sOctets(clMemo->GetContenu()), std::string("\x89PNG\0\1", 6));
  EXPECT_EQ(clMemo->pszGetNomFichier(), nullptr);
  EXPECT_EQ(clMemo->dwGetDrapeaux() & CKLMemoImage::DRAPEAU_CHARGE, CKLMemoImage::DRAPEAU_CHARGE);

  CMemo clAvecChargeur;
  CChargeurEssai clChargeur;
  clAvecChargeur->SetNomFichier(u"image");
  ASSERT_TRUE(clAvecChargeur->bChargeContenu(&clChargeur));
  EXPECT_EQ(clChargeur.m_sNom, u"image");
  EXPECT_EQ(sOctets(clAvecChargeur->GetContenu()), "lu:image");
}

TEST_F(MemoImage, AFileThatCannotBeReadIsKeptAndTheNextWayIsTried) {
  CSourceEssai clSource("de la source");
  CMemo clMemo;
  clMemo->SetNomFichier(sChemin(u"absent.png").c_str());
  EXPECT_FALSE(clMemo->bChargeContenu(nullptr));
  ASSERT_NE(clMemo->pszGetNomFichier(), nullptr);
  EXPECT_EQ(std::u16string(clMemo->pszGetNomFichier()), sChemin(u"absent.png"));

  clMemo->SetSourceImage(&clSource);
  EXPECT_EQ(clSource.m_nCompte, 2);
  // The whole word is compared: the kept file name has no flag of its own, and the failed read has
  // set none.
  EXPECT_EQ(clMemo->dwGetDrapeaux(), uint32_t{CKLMemoImage::DRAPEAU_SOURCE});
  // The file name is still there and still unreadable, so success here means that a failed read
  // passes the turn on to the source.
  ASSERT_TRUE(clMemo->bChargeContenu(nullptr));
  EXPECT_EQ(sOctets(clMemo->GetContenu()), "de la source");
  EXPECT_EQ(clMemo->pclGetSourceImage(), nullptr);  // the source that gave the bytes is dropped
  EXPECT_EQ(clSource.m_nCompte, 1);
  EXPECT_EQ(clMemo->dwGetDrapeaux(), uint32_t{CKLMemoImage::DRAPEAU_CHARGE});
}

TEST_F(MemoImage, AnEmptySourceLeavesTheTurnToTheThirdInterface) {
  CSourceEssai clVide(""), clTroisieme("troisieme");
  CMemo clMemo;
  clMemo->SetSourceImage(&clVide);
  clMemo->SetInterface72(&clTroisieme);
  ASSERT_TRUE(clMemo->bChargeContenu(nullptr));
  EXPECT_EQ(sOctets(clMemo->GetContenu()), "troisieme");
  EXPECT_EQ(clMemo->pclGetSourceImage(), &clVide);  // it gave nothing: still held
  EXPECT_EQ(clMemo->pclGetInterface72(), nullptr);
  EXPECT_EQ(clTroisieme.m_nCompte, 1);
}

// A callback returns nothing; the memo can judge it only by the content it leaves behind, which is
// why RappelSansRien makes the load fail.
void ChargeParRappel(CKLMemoImage* pclMemo) { pclMemo->SetContenu(clOctets("rappel")); }
void RappelSansRien(CKLMemoImage*) {}

TEST_F(MemoImage, ACallbackLoadsTheMemoItself) {
  CMemo clMemo;
  clMemo->SetValeur56(&ChargeParRappel);
  ASSERT_TRUE(clMemo->bChargeContenu(nullptr));
  EXPECT_EQ(sOctets(clMemo->GetContenu()), "rappel");
  CMemo clRien;
  clRien->SetValeur56(&RappelSansRien);
  EXPECT_FALSE(clRien->bChargeContenu(nullptr));
}

TEST_F(MemoImage, ACopySharesTheContentAndTakesReferencesToTheSources) {
  CSourceEssai clSource("s"), clTroisieme("t");
  CMemo clMemo, clCopie;
  clMemo->SetNomFichier(u"nom");
  clMemo->SetTexte44(u"texte");
  clMemo->SetValeurs32(0, 3, 4);
  clMemo->SetSourceImage(&clSource);
  clMemo->SetInterface72(&clTroisieme);
  // Setting the content leaves the name and both sources in place, so the copy has all of them to
  // take over.
  clMemo->SetContenu(clOctets("partage"));
  clCopie->CopieDe(*clMemo.pcl);
  EXPECT_EQ(clCopie->dwGetDrapeaux(), clMemo->dwGetDrapeaux());
  EXPECT_NE(clCopie->dwGetDrapeaux() & CKLMemoImage::DRAPEAU_CHARGE, 0u);
  EXPECT_EQ(clCopie->GetContenu().pGetBuffer(), clMemo->GetContenu().pGetBuffer());  // the same bytes
  EXPECT_EQ(std::u16string(clCopie->pszGetNomFichier()), u"nom");
  EXPECT_NE(clCopie->pszGetNomFichier(), clMemo->pszGetNomFichier());  // a copy of its own
  EXPECT_EQ(clCopie->nGetValeur32b(), 4);
  // One reference for the test, one for the memo and one for the copy.
  EXPECT_EQ(clSource.m_nCompte, 3);
  EXPECT_EQ(clTroisieme.m_nCompte, 3);
}

TEST_F(MemoImage, TheLastReleaseGivesTheSourcesBack) {
  CSourceEssai clSource("s");
  {
    // The inner scope ends the memo before the count is read for the last time.
    CMemo clMemo;
    clMemo->SetSourceImage(&clSource);
    clMemo->SetSourceImage(&clSource);  // the same again: still one reference
    EXPECT_EQ(clSource.m_nCompte, 2);
  }
  EXPECT_EQ(clSource.m_nCompte, 1);
}

// A host image that holds a picture: the painter's surface turned into an image.
IImageHote* pclImageDessinee(int nLargeur, int nHauteur) {
  // The painter is local and the bitmap and surface references are given back before the return,
  // so the image must stand without them. The caller receives one reference and has to release it.
  klvm::CPeintre clPeintre;
  const int32_t anTaille[2] = {nLargeur, nHauteur};
  ISurfaceHote* pclSurface = clPeintre.hCreeSurface(anTaille, IMainPnt::SURFACE_IMAGE);
  IBitmapHote* pclBitmap = pclSurface->pGetBitmap();
  IImageHote* pclImage = clPeintre.pCreeImageDepuisSource(pclBitmap);
  pclBitmap->vLibere();
  pclSurface->vLibere();
  return pclImage;
}

TEST_F(MemoImage, AHeldHostImageIsEncodedAndThenDropped) {
  IImageHote* pclImage = pclImageDessinee(3, 2);
  ASSERT_NE(pclImage, nullptr);
  CMemo clMemo;
  // The memo takes a reference of its own here; the one from pclImageDessinee stays with the test.
  clMemo->SetInterface68(pclImage);
  ASSERT_TRUE(clMemo->bChargeContenu(nullptr));
  EXPECT_EQ(sOctets(clMemo->GetContenu()).substr(0, 4), "\x89PNG");
  EXPECT_EQ(clMemo->pclGetImage(), nullptr);
  // AddRef serves as a probe, since it returns the new count: 1 left plus 1 taken gives 2. The
  // first vLibere below undoes the probe, the second gives up the test's own reference.
  EXPECT_EQ(pclImage->AddRef(), 2u);  // only the test's reference was left
  pclImage->vLibere();
  pclImage->vLibere();
}

TEST_F(MemoImage, WithoutAnySourceANewHostImageIsAskedAndGivenBack) {
  klvm::CPeintre clPeintre;
  klvm::CVMPrincipal clPrincipal;
  int nCrees = 0;
  clPrincipal.EnregistreClasse(IMainPnt::CLASSE, IMainPnt::MODULE, [&](int, CXError*) -> void* {
    ++nCrees;
    // The reference added here pays for the one the memo's side gives back, so the painter on the
    // stack keeps its own.
    clPeintre.AddRef();
    // The pointer travels as void*, so it must be cast to the interface first; the receiver can
    // only turn it back into that same type.
    return static_cast<IMainPnt*>(&clPeintre);
  });
  IVMPrincipal* pclAvant = g_pclVMPrincipal;
  g_pclVMPrincipal = &clPrincipal;
  CMemo clMemo;
  EXPECT_FALSE(clMemo->bChargeContenu(nullptr));  // the host knows no image for this memo
  EXPECT_EQ(nCrees, 1);
  EXPECT_EQ(clMemo->pclGetImage(), nullptr);
  // The principal is local to this test, so the global must stop pointing at it before it is
  // destroyed.
  g_pclVMPrincipal = pclAvant;
}

}  // namespace
