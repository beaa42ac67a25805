// The report module through the loaded library: the host reads its descriptor and calls report
// functions by number; the report component the descriptor's factory makes answers them.
#include <gtest/gtest.h>

#include "foundation/errors/CXError.h"
#include "platform/vm/api/IKLLibrary.h"
#include "platform/vm/lib/CBibliothequeKL.h"
#include "platform/vm/lib/CVMMemoire.h"
#include "platform/vm/lib/call/CHoteAppels.h"
#include "platform/vm/lib/objects/CObjetOperationsVM.h"

namespace {

using klvm::CValeurVM;

TEST(Module21E2E, HostReadsTheReportDescriptor) {
  klvm::CBibliothequeKL clBibliotheque;
  ASSERT_TRUE(clBibliotheque.bEstChargee()) << clBibliotheque.sGetErreur();
  const klvm::STChaineDescripteurs stChaine = klvm::LitChaineDescripteurs(clBibliotheque.InfoComposante);
  ASSERT_TRUE(stChaine.sErreur.empty()) << stChaine.sErreur;
  const klvm::CDescripteurHote* d = stChaine.pGetModule(21);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->tabFonctions().size(), 39u);
  EXPECT_EQ(d->nNbSyntaxes(), 54u);
  EXPECT_EQ(d->tabConstantes().size(), 21u);
  EXPECT_EQ(d->stGet().nNbProprietes, 118u);
  // 118 properties make 117 the last index; its identifier is 178, so an identifier cannot be used
  // as an index.
  EXPECT_EQ(d->stGet().pProprietes[117].nId, 178u);
  // The access matrix is flat, with 26 cells to a property: row 117, column 25 is cell 117 * 26 +
  // 25 = 3067, the last of 118 * 26 = 3068.
  EXPECT_EQ(d->stGet().pMatriceAcces[117 * 26 + 25], 0xfu);
  // One name for each function, constant and property: 39 + 21 + 118 = 178.
  EXPECT_EQ(d->tabNoms().size(), 39u + 21u + 118u);
  const auto stSyntaxe = d->GetSyntaxe(1, 0);
  ASSERT_TRUE(stSyntaxe);
  EXPECT_TRUE(stSyntaxe->bArgumentsEnPlus);
  // Compared as addresses: the two functions share one syntax table instead of having equal
  // copies.
  EXPECT_EQ(d->pGetFonction(38)->pSyntaxes, d->pGetFonction(37)->pSyntaxes);
}

TEST(Module21E2E, ReportFunctionsAnswerByNumber) {
  klvm::CBibliothequeKL clBibliotheque;
  klvm::CVMMemoire clMemoire;
  {
    // The host lives in an inner block so that it is gone before the live buffers are counted,
    // while clMemoire, which it uses, outlives it.
    klvm::CHoteAppels clHote(clBibliotheque.InfoComposante, clMemoire);
    ASSERT_TRUE(clHote.bValide()) << clHote.sGetErreur();
    IKLLibrary* pclComposante = clHote.pclGetComposante(21);
    ASSERT_NE(pclComposante, nullptr);

    klvm::STResultatAppel r = clHote.Appelle(21, 7, 0, {});
    ASSERT_EQ(r.tabResultats.size(), 1u);
    EXPECT_EQ(r.tabResultats[0].nCode, 8u);
    EXPECT_EQ(r.tabResultats[0].xValeur, CValeurVM(int32_t(-1))) << "no run in progress";

    r = clHote.Appelle(21, 10, 0, {});
    ASSERT_EQ(r.tabResultats.size(), 1u);
    EXPECT_EQ(r.tabResultats[0].xValeur, CValeurVM(std::u16string()));

    r = clHote.Appelle(21, 21, 2, {int32_t(5)});
    ASSERT_EQ(r.tabResultats.size(), 1u);
    EXPECT_EQ(r.tabResultats[0].xValeur, CValeurVM(int32_t(1)));

    r = clHote.Appelle(21, 28, 0, {});
    ASSERT_TRUE(r.bAppele) << r.sRefus;
    EXPECT_FALSE(r.bNonDisponible());
    // The call itself goes through; the failure is read from the component's error, not from the
    // call's result.
    EXPECT_EQ(pclComposante->pclGetErreur()->nGetIdErreur(), 210107u) << "no chain to print";

    r = clHote.Appelle(21, 4, 0, {std::u16string(u"Corps")});
    ASSERT_TRUE(r.bAppele) << r.sRefus;
    EXPECT_FALSE(r.bNonDisponible()) << "no run: no block to print, and no error";

    // a field is copied only in a running report; the function that is never available
    r = clHote.Appelle(21, 15, 0, {std::u16string(u"Montant"), std::u16string(u"Copie")});
    // A refused copy still returns one result, an empty object, so the error number is what tells
    // the reason.
    ASSERT_EQ(r.tabResultats.size(), 1u);
    EXPECT_EQ(r.tabResultats[0].xValeur, CValeurVM(klvm::STObjetVM{})) << "no copy without a run";
    EXPECT_EQ(pclComposante->pclGetErreur()->nGetIdErreur(), 210064u);
    EXPECT_TRUE(clHote.Appelle(21, 29, 0, {klvm::STObjetVM{}}).bNonDisponible());
  }
  EXPECT_EQ(clMemoire.nGetBuffersVivants(), 0);
}

// A dotted name no report has is the host's: its name function answers for the elements of its
// windows.
TEST(Module21E2E, ADottedNameNoReportHasIsAnsweredByTheHost) {
  klvm::CBibliothequeKL clBibliotheque;
  klvm::CVMMemoire clMemoire;
  klvm::CHoteAppels clHote(clBibliotheque.InfoComposante, clMemoire);
  ASSERT_TRUE(clHote.bValide()) << clHote.sGetErreur();
  std::vector<std::u16string> tabDemandes;
  // Records each name it is asked and answers 1 for a lone "Fenetre.Bouton", 0 otherwise. The
  // capture is by reference, so each case can read the names back from tabDemandes.
  const auto fnNoms = [&](const std::vector<std::u16string>& tab) -> CValeurVM {
    tabDemandes.insert(tabDemandes.end(), tab.begin(), tab.end());
    return tab.size() == 1 && tab[0] == u"Fenetre.Bouton" ? CValeurVM(int32_t(1)) : CValeurVM(int32_t(0));
  };
  // the function is the host's, by its kind: both are given, one is asked
  clHote.EnregistreFonction(1, 129, fnNoms);
  clHote.EnregistreFonction(31, 60, fnNoms);
  // demandes counts the names passed to the host. A dotted name costs one question whether the
  // answer is 1 or 0, while "Bouton" has no dot and gets 0 with no question.
  const struct {
    const char16_t* nom;
    int32_t attendu;
    size_t demandes;
  } cas[] = {{u"Fenetre.Bouton", 1, 1}, {u"Fenetre.Autre", 0, 1}, {u"Bouton", 0, 0}};
  for (const auto& k : cas) {
    SCOPED_TRACE(std::string(k.nom, k.nom + std::char_traits<char16_t>::length(k.nom)));
    tabDemandes.clear();
    const klvm::STResultatAppel r = clHote.Appelle(21, 16, 0, {std::u16string(k.nom)});
    ASSERT_EQ(r.tabResultats.size(), 1u) << r.sRefus;
    EXPECT_EQ(r.tabResultats[0].xValeur, CValeurVM(k.attendu));
    EXPECT_EQ(tabDemandes.size(), k.demandes) << "only a dotted name is asked, once";
  }
}

// Language code runs an operation of a host object through the report module: only the ones the
// object offers run; another number fails with the host's error.
TEST(Module21E2E, AHostObjectRunsTheOperationsItOffers) {
  klvm::CBibliothequeKL clBibliotheque;
  klvm::CVMMemoire clMemoire;
  klvm::CHoteAppels clHote(clBibliotheque.InfoComposante, clMemoire);
  ASSERT_TRUE(clHote.bValide()) << clHote.sGetErreur();
  IKLLibrary* pclComposante = clHote.pclGetComposante(21);
  ASSERT_NE(pclComposante, nullptr);
  klvm::CObjetOperationsVM clObjet;
  int nAppels = 0;
  // The counter shows whether the operation ran. The result is true at each call, since the
  // counter is already above 0 when compared.
  clObjet.EnregistreOperation(31, [&](std::u16string&) { return ++nAppels > 0; });
  // The cast chooses the object's IObjetAppelHote part as the address the value carries.
  const klvm::STObjetVM stObjet{static_cast<IObjetAppelHote*>(&clObjet), ""};
  // Syntax 0 gives no operation number, and operation 31, the one registered, runs.
  klvm::STResultatAppel r = clHote.Appelle(21, 22, 0, {stObjet});
  ASSERT_EQ(r.tabResultats.size(), 1u) << r.sRefus;
  EXPECT_EQ(r.tabResultats[0].xValeur, CValeurVM(int32_t(1)));
  EXPECT_EQ(nAppels, 1);
  // Syntax 1 names the operation: 4 was not registered, so the answer is 0, the component holds
  // the object's own error number and nAppels stays at 1.
  r = clHote.Appelle(21, 22, 1, {stObjet, int32_t(4)});
  ASSERT_EQ(r.tabResultats.size(), 1u) << r.sRefus;
  EXPECT_EQ(r.tabResultats[0].xValeur, CValeurVM(int32_t(0)));
  EXPECT_EQ(pclComposante->pclGetErreur()->nGetIdErreur(), klvm::CObjetOperationsVM::ERREUR_OPERATION_INCONNUE);
  EXPECT_EQ(nAppels, 1);
  // The object is a local whose count rests at 1; a higher count would mean a reference that the
  // calls kept.
  EXPECT_EQ(clObjet.nGetCompte(), 1u) << "the interface taken is given back";
}

}  // namespace
