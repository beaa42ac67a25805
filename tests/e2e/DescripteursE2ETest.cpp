// The host loads the real shared library, reads its descriptors through InfoComposante and
// calls module 9 syntaxes by number with typed arguments.
#include <gtest/gtest.h>

#include "platform/vm/lib/CBibliothequeKL.h"
#include "platform/vm/lib/CVMMemoire.h"
#include "platform/vm/lib/call/CHoteAppels.h"

namespace {

class DescripteursE2E : public ::testing::Test {
 protected:
  klvm::CBibliothequeKL clBibliotheque;
  klvm::CVMMemoire clMemoire;
};

TEST_F(DescripteursE2E, HostReadsTheDescriptorChain) {
  ASSERT_TRUE(clBibliotheque.bEstChargee()) << clBibliotheque.sGetErreur();
  const klvm::STChaineDescripteurs stChaine = klvm::LitChaineDescripteurs(clBibliotheque.InfoComposante);
  ASSERT_TRUE(stChaine.sErreur.empty()) << stChaine.sErreur;
  ASSERT_EQ(stChaine.tabDescripteurs.size(), 2u);
  const klvm::CDescripteurHote& d = stChaine.tabDescripteurs[0];
  EXPECT_EQ(d.nGetModule(), 9u);
  EXPECT_EQ(d.tabFonctions().size(), 67u);
  EXPECT_EQ(d.nNbSyntaxes(), 231u);
  EXPECT_EQ(d.tabConstantes().size(), 203u);
  EXPECT_EQ(d.tabNoms().size(), 67u + 203u + 15u);
  EXPECT_EQ(stChaine.tabDescripteurs[1].nGetModule(), 21u);
  EXPECT_EQ(clBibliotheque.InfoComposante(0, 0), 14u);
}

TEST_F(DescripteursE2E, CallsComeBackThroughTheCallContext) {
  klvm::CHoteAppels clHote(clBibliotheque.InfoComposante, clMemoire);
  ASSERT_TRUE(clHote.bValide()) << clHote.sGetErreur();

  // 64.0 is served by the library's own zero body: its result comes back with code 1
  klvm::STResultatAppel r = clHote.Appelle(9, 64, 0, {std::u16string(u"ignored")});
  ASSERT_TRUE(r.bAppele) << r.sRefus;
  EXPECT_EQ(r.nStatut, 0u);
  ASSERT_EQ(r.tabResultats.size(), 1u);
  EXPECT_EQ(r.tabResultats[0].nCode, 1u);
  EXPECT_EQ(r.tabResultats[0].xValeur, klvm::CValeurVM(int32_t(0)));

  // without a print component built in, a print function reports itself unavailable
  r = clHote.Appelle(9, 1, 0, {int32_t(1), int32_t(12), int32_t(8), std::u16string(u"Arial")});
  ASSERT_TRUE(r.bAppele) << r.sRefus;
  EXPECT_TRUE(r.bNonDisponible());
  EXPECT_TRUE(r.tabResultats.empty());

  // the four syntaxes of function 61 have no entry point; the host does not call them
  EXPECT_FALSE(clHote.Appelle(9, 61, 2, {std::u16string(u"x")}).bAppele);
  EXPECT_EQ(clMemoire.nGetBuffersVivants(), 0);
}

}  // namespace
