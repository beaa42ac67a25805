// A "pdfSignature" value of the loaded library meets the host's own objects: the host opens the
// library, loads its types, makes a value through the type's creation method, reads its object
// members (the host makes the certificate) and passes the value to function 65.
#include <gtest/gtest.h>

#include <memory>

#include "platform/vm/api/IKLLibrary.h"
#include "platform/vm/api/CanalExecution.h"
#include "platform/vm/api/IInterfaceComposante.h"
#include "platform/vm/api/IObjetComposante.h"
#include "platform/vm/lib/call/CHoteAppels.h"
#include "platform/vm/lib/objects/CObjetsHote.h"
#include "tests/support/HoteOuvert.h"

namespace {

using klvm::STObjetVM;

TEST(SignaturePDFE2E, LibraryValuesAndHostObjectsMeet) {
  kltest::CHoteOuvert clOuvert;
  ASSERT_EQ(clOuvert.sErreur, "");
  klvm::CHoteVM& clHote = clOuvert.clHote;
  klvm::CBibliothequeKL* pclBib = clOuvert.pclBib.get();
  klvm::CVMTypes& clTypes = clHote.clTypes();
  // The types are added before eEXEC_TYPESCHARGES is executed, so that the library finds them when
  // it resolves its own. The pointers kept for the frame and the certificate are compared later
  // with the types that the objects report.
  CTypeVM* pclCadre = clTypes.pclAjouteType(u"+:000:0:VM:Cadre");
  CTypeVM* pclCertificat = clTypes.pclAjouteType(u"+:008:2:STD:Certificat");
  clTypes.pclAjouteType(u"+:061:5:PNT:Trait");
  clTypes.pclAjouteType(u"+:061:6:PNT:Coin");
  ASSERT_EQ(pclBib->Execution(eEXEC_TYPESCHARGES, nullptr, 0), 1u);
  {
    // The inner block makes clAppels, and the component it hands out, go before eEXEC_FERME is
    // executed at the end of the test.
    klvm::CHoteAppels clAppels(pclBib->InfoComposante, clHote.clMemoire());
    ASSERT_TRUE(clAppels.bValide()) << clAppels.sGetErreur();
    clAppels.ResoutTypes(clTypes);
    const STTypeDesc& stType = *clAppels.pGetModule(9)->tabTypes()[0];
    klvm::CAppelVM clVM(clHote.clMemoire(), 1, {});
    clVM.SetTypes(&clTypes);
    // Object members do not come back as return values: reading one through this context appends
    // it to clVM.tabValeursProprietes(), in the order of the reads.
    STContextePropriete stContexte{0, 0, &clVM};

    auto* pclValeur = static_cast<IObjetComposante*>(stType.pMethodes->pfnMethode(0, &stContexte, 0));
    ASSERT_NE(pclValeur, nullptr);
    EXPECT_EQ(pclValeur->pclGetTypeHote(), clTypes.pclChercheType(u"+:009:1:PRN:pdfSignature", nullptr));
    void* pValeur = pclValeur->pclGetObjet();
    const STMembreDesc& stCertificat = stType.pMembres[0];  // 281
    const STMembreDesc& stCadre = stType.pMembres[6];       // 287
    // The order of these two reads fixes the indexes below: the certificate is value 0 and the
    // frame value 1.
    stCertificat.pfnLitObjet(pValeur, &stContexte);
    stCadre.pfnLitObjet(pValeur, &stContexte);
    ASSERT_EQ(clVM.tabValeursProprietes().size(), 2u);
    // Both objects travel as void*, so each must be cast back to the class it was stored as. The
    // certificate comes behind an IInterfaceComposante that has to be asked for its object, while
    // the frame is an IObjetComposante itself.
    auto* pclTypee = static_cast<IInterfaceComposante*>(std::get<STObjetVM>(clVM.tabValeursProprietes()[0].xValeur).pObjet);
    auto* pclFrame = static_cast<IObjetComposante*>(std::get<STObjetVM>(clVM.tabValeursProprietes()[1].xValeur).pObjet);
    ASSERT_NE(pclTypee, nullptr);
    ASSERT_NE(pclFrame, nullptr);
    auto* pclObjetCertificat = dynamic_cast<klvm::CCertificatHote*>(pclTypee->pclGetObjetComposante());
    ASSERT_NE(pclObjetCertificat, nullptr) << "the host made the certificate";
    EXPECT_EQ(pclObjetCertificat->pclGetTypeHote(), pclCertificat);
    EXPECT_EQ(pclFrame->pclGetTypeHote(), pclCadre) << "the frame has the type the library resolved";
    EXPECT_EQ(pclFrame->nGetVersionComposante(), 12u);

    // a copy gives the second value a certificate of its own with the first one's value
    pclObjetCertificat->stGetValeur().sSujet = u"signataire";
    auto* pclCopie = static_cast<IObjetComposante*>(stType.pMethodes->pfnMethode(0, &stContexte, 0));
    // The destination comes first and the source second. The copy's certificate is then read as a
    // third value, which is why back() finds it.
    stType.pfnCopie(pclCopie->pclGetObjet(), pValeur, &stContexte, 0);
    stCertificat.pfnLitObjet(pclCopie->pclGetObjet(), &stContexte);
    auto* pclTypeeCopie =
        static_cast<IInterfaceComposante*>(std::get<STObjetVM>(clVM.tabValeursProprietes().back().xValeur).pObjet);
    auto* pclCertificatCopie = dynamic_cast<klvm::CCertificatHote*>(pclTypeeCopie->pclGetObjetComposante());
    ASSERT_NE(pclCertificatCopie, nullptr);
    // Two different objects with the same subject show that the copy duplicated the certificate
    // instead of sharing the first one's pointer.
    EXPECT_NE(pclCertificatCopie, pclObjetCertificat);
    EXPECT_EQ(pclCertificatCopie->stGetValeur().sSujet, u"signataire");

    // function 65 takes the value; a host object of another type is refused by the host
    IKLLibrary* pclComposante = clAppels.pclGetComposante(9);
    ASSERT_NE(pclComposante, nullptr);
    ASSERT_TRUE(pclComposante->bInit(0, 0));
    // The value is passed with its type's name. The second call differs in its object and that
    // name, and bAppele turning false shows that it was refused on the type.
    const klvm::STResultatAppel r = clAppels.Appelle(9, 65, 2, {STObjetVM{pclValeur, "+:009:1:PRN:pdfSignature"}});
    EXPECT_TRUE(r.bAppele);
    EXPECT_FALSE(r.bNonDisponible());
    EXPECT_FALSE(clAppels.Appelle(9, 65, 2, {STObjetVM{pclObjetCertificat, "+:008:2:STD:Certificat"}}).bAppele);

    // The objects read from the members are released before the two values they came from, and all
    // of them before the component is ended. The casts to the common base let one loop serve both
    // interfaces.
    for (IInterfaceObjetBase* pcl : {static_cast<IInterfaceObjetBase*>(pclTypee), static_cast<IInterfaceObjetBase*>(pclFrame),
                                     static_cast<IInterfaceObjetBase*>(pclTypeeCopie)})
      pcl->Release();
    pclCopie->Release();
    pclValeur->Release();
    pclComposante->Termine(0, 0);
  }
  EXPECT_EQ(pclBib->Execution(eEXEC_FERME, nullptr, 0), 1u);
}

}  // namespace
