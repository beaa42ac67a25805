// The host loads the real shared library, reads its descriptors through InfoComposante and
// calls module 9 syntaxes by number with typed arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/vm/api/IObjetComposante.h"
#include "platform/vm/lib/CBibliothequeKL.h"
#include "platform/vm/lib/CVMMemoire.h"
#include "platform/vm/lib/CVMTypes.h"
#include "platform/vm/lib/call/CHoteAppels.h"
#include "tests/support/Paths.h"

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

namespace {

TEST(DescripteursE2ETypes, HostResolvesTheTypesTheComponentsName) {
  klvm::CBibliothequeKL clBibliotheque;
  klvm::CVMMemoire clMemoire;
  klvm::CVMTypes clTypes;
  for (const char16_t* pszType : {u"+:000:0:VM:Cadre", u"+:008:2:STD:Certificat", u"+:009:0:PRN:Filigrane"})
    clTypes.pclAjouteType(pszType);
  klvm::CHoteAppels clHote(clBibliotheque.InfoComposante, clMemoire);
  ASSERT_TRUE(clHote.bValide()) << clHote.sGetErreur();

  // before resolution an object argument is only checked against the type text; the value is
  // one the type's own creation method made, as the host makes one
  const STTypeDesc* pstSignature = clHote.pGetModule(9)->tabTypes()[0];
  auto* pclValeur = static_cast<IObjetComposante*>(pstSignature->pMethodes->pfnMethode(0, nullptr, 0));
  ASSERT_NE(pclValeur, nullptr);
  const klvm::STObjetVM stSignature{pclValeur, "+:009:1:PRN:pdfSignature"};
  EXPECT_TRUE(clHote.Appelle(9, 65, 2, {stSignature}).bAppele);

  const std::vector<std::string> tabManquants = clHote.ResoutTypes(clTypes);
  // module 9's types all resolve: the host's own, and the one the component defines
  for (uint32_t nPosition = 1; nPosition <= 5; ++nPosition)
    EXPECT_NE(clHote.pclGetTypeExterne(9, nPosition), nullptr) << "position " << nPosition;
  EXPECT_EQ(clHote.pclGetTypeExterne(9, 2), clTypes.pclChercheType(u"+:009:1:PRN:pdfSignature", nullptr));
  EXPECT_EQ(clHote.pclGetTypeExterne(9, 5), clTypes.pclChercheType(u"+:000:0:VM:Cadre", nullptr));
  // module 21 names host modules this host does not have
  EXPECT_EQ(tabManquants, (std::vector<std::string>{"+:070:12:MODEL:Document", "+:061:0:PNT:Image",
                                                    "+:070:0:MODEL:RendezVous", "+:046:3:XLS:xlsCellule"}));
  EXPECT_EQ(clHote.pclGetTypeExterne(21, 1), nullptr);
  EXPECT_NE(clHote.pclGetTypeExterne(21, 2), nullptr);

  // an object of a resolved type is passed; one whose text is not the parameter's is refused
  EXPECT_TRUE(clHote.Appelle(9, 65, 2, {stSignature}).bAppele);
  EXPECT_FALSE(clHote.Appelle(9, 65, 2, {klvm::STObjetVM{&clTypes, "+:000:0:VM:Cadre"}}).bAppele);
  pclValeur->Release();
}

TEST(DescripteursE2ETypes, ObjectsOfAnUnresolvedTypeAreNotPassed) {
  klvm::CBibliothequeKL clBibliotheque;
  klvm::CVMMemoire clMemoire;
  klvm::CVMTypes clTypes;  // knows no host type: "Filigrane" stays unresolved
  klvm::CHoteAppels clHote(clBibliotheque.InfoComposante, clMemoire);
  const std::vector<std::string> tabManquants = clHote.ResoutTypes(clTypes);
  EXPECT_EQ(std::count(tabManquants.begin(), tabManquants.end(), "+:009:0:PRN:Filigrane"), 1);
  // 27.2 takes an image object (0x1007c, the first host type)
  const klvm::STResultatAppel r = clHote.Appelle(9, 27, 2, {klvm::STObjetVM{&clTypes, ""}});
  EXPECT_FALSE(r.bAppele);
  EXPECT_NE(r.sRefus.find("not resolved"), std::string::npos) << r.sRefus;
  EXPECT_TRUE(clHote.Appelle(9, 27, 2, {klvm::STObjetVM{}}).bAppele) << "a null object needs no type";
}

}  // namespace

namespace {

TEST(DescripteursE2EProgramme, KlvmReadsTheDescriptorsAndCallsBySyntax) {
  const std::string sCommande = "'" + kltest::sKlvmProgram() +
                                "' descriptors call=9.64.0:tx call=9.1.0:i1,i12,i8,tArial call=9.5.1:tz 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pFlux(popen(sCommande.c_str(), "r"), pclose);
  ASSERT_TRUE(pFlux);
  std::string sSortie;
  char aTampon[512];
  while (fgets(aTampon, sizeof aTampon, pFlux.get())) sSortie += aTampon;
  for (const char* pszAttendu : {"module 9: 67 functions, 231 syntaxes, 203 constants, 5 host types",
                                 "descriptors -> 2", "  result code 1: 0\ncall=9.64.0:tx -> 0",
                                 "  unavailable\ncall=9.1.0:i1,i12,i8,tArial -> 1",
                                 "takes an integer\ncall=9.5.1:tz -> -1"})
    EXPECT_NE(sSortie.find(pszAttendu), std::string::npos) << pszAttendu << "\n" << sSortie;
}

}  // namespace
