// The "pdfSignature" value: its defaults, its certificate made on first read, its copy and its
// re-initialisation, reached as the host reaches it: through the type's entries and member entries
// of the component descriptor, with a call context of the stand-in host.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "foundation/images/CKLMemoImage.h"
#include "host/descriptors/Descripteurs.h"
#include "host/stubs/STUB.h"
#include "host/stubs/StubsSignaturePDF.h"
#include "host/types/CSignaturePDF.h"
#include "platform/vm/api/ICoinHote.h"
#include "platform/vm/api/IObjetBase.h"
#include "platform/vm/api/ITraitHote.h"
#include "report/model/frames/CObjetCadreConvPrn.h"
#include "tests/support/VMObjetsHote.h"

namespace {

using klvm::CCertificatHote;
using klvm::CValeurVM;
using klvm::STObjetVM;

// What the library installs before any code runs (constant initialisation), whatever the tests
// of other syntaxes install later.
const PFN_SIGNATUREDEVALEUR g_pfnConversionInstallee = g_pfnSignatureDeValeur;

// Member numbers start at 281 and the table at 0, so member 286 is row 5. There is no range check:
// a number below 281 or past the table would read outside it.
const STMembreDesc& Membre(uint32_t nId) { return g_tabMembresSignaturePDF[nId - 281]; }

CCertificatHote& Certificat(IInterfaceComposante* pcl) {
  return *static_cast<CCertificatHote*>(pcl->pclGetObjetComposante());
}

class SignaturePDF : public ::testing::Test {
 protected:
  // The type handle has to be in place before a value is created, since values report it as their
  // host type.
  void SetUp() override { g_pclTypeSignaturePDF = clVM.clTypes.pclAjouteType(u"+:009:1:PRN:pdfSignature"); }
  // Gives back the creation reference of each value made by Nouvelle. The global handle is cleared
  // because it comes from clVM, which goes away with the fixture.
  void TearDown() override {
    for (IObjetComposante* pcl : tabValeurs) pcl->Release();
    g_pclTypeSignaturePDF = nullptr;
  }

  // A new value as the host makes one: the type's creation method, which answers the component part.
  CSignaturePDF& Nouvelle() {
    auto* pclPart = static_cast<IObjetComposante*>(
        g_stTypeSignaturePDF.pMethodes->pfnMethode(0, &clVM.stContexte, 0));
    EXPECT_NE(pclPart, nullptr);
    // The list owns the creation reference until TearDown, so a test releases only the references
    // it obtained itself.
    tabValeurs.push_back(pclPart);
    return *static_cast<CSignaturePDF*>(pclPart->pclGetObjet());
  }
  // One member read through its entry: what the host received.
  klvm::STRenvoiVM Lit(CSignaturePDF& cl, uint32_t nId) {
    const STMembreDesc& m = Membre(nId);
    // Read entries hand their value to the call context instead of returning it, so the size
    // before the call is needed to prove that exactly one value was added. For an object member
    // the caller must release the reference that came with it.
    const size_t nAvant = clVM.clAppel.tabValeursProprietes().size();
    (m.pfnLit != nullptr ? m.pfnLit : m.pfnLitObjet)(cl.pclGetObjet(), &clVM.stContexte);
    EXPECT_EQ(clVM.clAppel.tabValeursProprietes().size(), nAvant + 1) << "member " << nId;
    return clVM.clAppel.tabValeursProprietes().back();
  }
  // One member written through its entry, the argument laid out by the member's type code.
  void Ecrit(CSignaturePDF& cl, uint32_t nId, const CValeurVM& x) {
    // The argument block lives only until this function returns, so a member must have taken its
    // own copy by then. Tests that read the member afterwards depend on that.
    klvm::CAppelVM clArguments(kltest::MemoireHote(), 3, {});
    ASSERT_TRUE(clArguments.bAjouteArgument(Membre(nId).nType, x)) << clArguments.sGetErreur();
    Membre(nId).pfnEcrit(cl.pclGetObjet(), clArguments.ppGetArguments(), 0, 0);
  }

  kltest::CVMObjetsHote clVM;
  std::vector<IObjetComposante*> tabValeurs;
};

TEST_F(SignaturePDF, NewValueHasItsDefaults) {
  CSignaturePDF& cl = Nouvelle();
  ISignaturePDF& i = cl;
  EXPECT_EQ(i.nGetValeur1(), 0);
  EXPECT_EQ(i.nGetValeur2(), 1);
  // The bitwise OR is zero only if all four values are zero, so one check covers them.
  EXPECT_EQ(i.nGetValeur3() | i.nGetValeur4() | i.nGetValeur5() | i.nGetValeur6(), 0);
  EXPECT_EQ(i.nGetValeur7(), 1);
  EXPECT_EQ(i.dGetCoordonnee1() + i.dGetCoordonnee2() + i.dGetCoordonnee3() + i.dGetCoordonnee4(), 0.0);
  ASSERT_NE(i.pszGetTexte(), nullptr);
  EXPECT_EQ(i.pszGetTexte()[0], u'\0');
  EXPECT_EQ(i.pclGetCertificat(), nullptr);
  EXPECT_EQ(cl.nGetCompte(), 1u);
  EXPECT_EQ(cl.nGetTaille(), 104u);
  EXPECT_EQ(cl.nGetGenreObjetBase(), 5);
  EXPECT_EQ(cl.nGetValeurFixe(), 29);
  EXPECT_EQ(cl.nGetCodeNonGere(), 0x80000003u);
  EXPECT_EQ(cl.pclGetTypeHote(), g_pclTypeSignaturePDF);
  // the typed interface leads back to the component part, the generic part to both
  EXPECT_EQ(i.pclGetObjetComposante(), static_cast<IObjetComposante*>(&cl));
  IObjetComposante* pclPart = static_cast<IObjetBase&>(cl).pclGetIObjetComposante();
  EXPECT_EQ(pclPart->pclGetInterfaceTypee(), static_cast<IInterfaceComposante*>(&i));
  // Asking the generic part for the component part took a reference, which moves the count from 1
  // to 2; the caller has to give it back.
  EXPECT_EQ(cl.nGetCompte(), 2u);
  pclPart->Libere();
  void* pValeur = nullptr;
  EXPECT_EQ(cl.nLitValeur(&pValeur, g_pclTypeSignaturePDF, 0), 1);
  EXPECT_EQ(pValeur, cl.pclGetObjet());
  // pValeur still holds the address from the successful read, so finding it null afterwards shows
  // that a refused type clears the output.
  EXPECT_EQ(cl.nLitValeur(&pValeur, clVM.pclTypeCertificat, 0), 0);
  EXPECT_EQ(pValeur, nullptr);
}

TEST_F(SignaturePDF, CertificateIsMadeOnFirstReadAndSharedAfter) {
  CSignaturePDF& cl = Nouvelle();
  const klvm::STRenvoiVM r1 = Lit(cl, 281);
  const klvm::STRenvoiVM r2 = Lit(cl, 281);
  EXPECT_EQ(r1.nCode, 133u);
  const void* pclCertificat = std::get<STObjetVM>(r1.xValeur).pObjet;
  ASSERT_NE(pclCertificat, nullptr);
  EXPECT_EQ(std::get<STObjetVM>(r2.xValeur).pObjet, pclCertificat) << "one certificate";
  // The object was handed over as a plain address, so it has to be cast back to the interface the
  // member was returned as before its count can be read.
  auto* pcl = static_cast<IInterfaceComposante*>(const_cast<void*>(pclCertificat));
  EXPECT_EQ(Certificat(pcl).nGetCompte(), 3u) << "the value's reference and one per read";
  EXPECT_EQ(Certificat(pcl).pclGetTypeHote(), clVM.pclTypeCertificat);
  // One release for each of the two reads; the value's own reference remains and goes with the
  // value.
  pcl->Release();
  pcl->Release();
  // without a VM in the context nothing is made and nothing handed back
  CSignaturePDF& clSans = Nouvelle();
  STContextePropriete stSansVM{};
  // Called directly and not through Lit, because Lit expects one value to be handed back and here
  // there must be none.
  Membre(281).pfnLitObjet(clSans.pclGetObjet(), &stSansVM);
  EXPECT_EQ(clSans.pclGetCertificatHote(&stSansVM), nullptr);
  EXPECT_EQ(clSans.pclGetCertificat(), nullptr);
}

TEST_F(SignaturePDF, CopyWithoutCertificateBlanksTheDestinationsOwn) {
  CSignaturePDF& clSource = Nouvelle();
  CSignaturePDF& clCible = Nouvelle();
  // Makes the destination's certificate and takes a reference for the test. It gets a subject so
  // that the blanking done by the copy can be seen.
  IInterfaceComposante* pclCertificat = clCible.pclGetCertificatHote(&clVM.stContexte);
  Certificat(pclCertificat).stGetValeur().sSujet = u"signataire";
  g_stTypeSignaturePDF.pfnCopie(clCible.pclGetObjet(), clSource.pclGetObjet(), &clVM.stContexte, 0);
  IInterfaceComposante* pclApres = clCible.pclGetCertificat();
  EXPECT_EQ(pclApres, pclCertificat) << "the destination keeps its certificate object";
  EXPECT_EQ(Certificat(pclApres).stGetValeur().sSujet, u"") << "now holding a blank value";
  // Copying must not make a certificate in the source merely by looking for one.
  EXPECT_EQ(clSource.pclGetCertificat(), nullptr);
  // pclGetCertificat took a reference too, so the same object is released twice, once for each
  // pointer obtained.
  pclApres->Release();
  pclCertificat->Release();
}

TEST_F(SignaturePDF, CopyWithCertificateGivesTheDestinationANewOne) {
  CSignaturePDF& clSource = Nouvelle();
  CSignaturePDF& clCible = Nouvelle();
  IInterfaceComposante* pclSource = clSource.pclGetCertificatHote(&clVM.stContexte);
  Certificat(pclSource).stGetValeur().sSujet = u"signataire";
  IInterfaceComposante* pclAncien = clCible.pclGetCertificatHote(&clVM.stContexte);
  // Uses the component part's copy where the previous test used the type's copy entry, so both
  // routes are exercised.
  clCible.CopieDe(&clVM.stContexte, 0, &clSource);  // the host's copy through the component part
  IInterfaceComposante* pclNouveau = clCible.pclGetCertificat();
  ASSERT_NE(pclNouveau, nullptr);
  // Sharing the source's object would let a later change to one signature show in the other, and
  // writing into the old object would alter what its other holders see.
  EXPECT_NE(pclNouveau, pclSource);
  EXPECT_NE(pclNouveau, pclAncien);
  EXPECT_EQ(Certificat(pclNouveau).stGetValeur().sSujet, u"signataire");
  // The test's hold on the old certificate is the only one left. The new one counts 2: the value's
  // reference and the one just obtained.
  EXPECT_EQ(Certificat(pclAncien).nGetCompte(), 1u) << "the previous certificate lost the value's reference";
  EXPECT_EQ(Certificat(pclNouveau).nGetCompte(), 2u);
  for (IInterfaceComposante* pcl : {pclSource, pclAncien, pclNouveau}) pcl->Release();
  // without a VM the certificate part of a copy does nothing
  CSignaturePDF& clSansVM = Nouvelle();
  // The context is null here, so no certificate can be made for the destination; the copy must
  // cope with that and leave it without one.
  clSansVM.Copie(nullptr, 0, clSource);
  EXPECT_EQ(clSansVM.pclGetCertificat(), nullptr);
}

TEST_F(SignaturePDF, CopyTakesEveryMember) {
  CSignaturePDF& clSource = Nouvelle();
  CSignaturePDF& clCible = Nouvelle();
  ISignaturePDF& s = clSource;
  // Each member gets a different value, so a copy that mixes up two members fails, as does one
  // that leaves a member at its default.
  s.SetValeur1(11);
  s.SetValeur2(12);
  s.SetValeur3(13);
  s.SetValeur4(14);
  s.SetValeur5(15);
  s.SetValeur6(16);
  s.SetValeur7(17);
  s.SetCoordonnee1(1.5);
  s.SetCoordonnee2(2.5);
  s.SetCoordonnee3(3.5);
  s.SetCoordonnee4(4.5);
  s.SetTexte(u"lu et approuvé");
  // The getter returns the signature's own image with a reference added. The name set through it
  // therefore changes the signature, and the reference has to be released.
  CKLMemoImage* pclImage = s.pclGetImage();
  pclImage->SetNomFichier(u"sceau.png");
  pclImage->Release();
  // The frame comes back as a component interface and is cast down in two steps, through
  // CObjetComposante, to reach its colour and sides. The same path is used for the destination
  // below.
  auto* pclCadre = static_cast<CObjetCadre*>(static_cast<CObjetComposante*>(s.pclGetObjet2()));
  pclCadre->SetCouleur(0x123456);
  pclCadre->SetCotes(3);
  pclCadre->Release();

  g_stTypeSignaturePDF.pfnCopie(clCible.pclGetObjet(), clSource.pclGetObjet(), &clVM.stContexte, 0);
  ISignaturePDF& c = clCible;
  EXPECT_EQ(c.nGetValeur1(), 11);
  EXPECT_EQ(c.nGetValeur2(), 12);
  EXPECT_EQ(c.nGetValeur3(), 13);
  EXPECT_EQ(c.nGetValeur4(), 14);
  EXPECT_EQ(c.nGetValeur5(), 15);
  EXPECT_EQ(c.nGetValeur6(), 16);
  EXPECT_EQ(c.nGetValeur7(), 17);
  EXPECT_EQ(c.dGetCoordonnee1(), 1.5);
  EXPECT_EQ(c.dGetCoordonnee2(), 2.5);
  EXPECT_EQ(c.dGetCoordonnee3(), 3.5);
  EXPECT_EQ(c.dGetCoordonnee4(), 4.5);
  EXPECT_EQ(std::u16string(c.pszGetTexte()), u"lu et approuvé");
  // Equal text at different addresses: if the pointer were shared, changing or destroying the
  // source would affect the destination.
  EXPECT_NE(c.pszGetTexte(), s.pszGetTexte()) << "the text is the destination's own copy";
  CKLMemoImage* pclImageCible = c.pclGetImage();
  EXPECT_EQ(std::u16string(pclImageCible->pszGetNomFichier()), u"sceau.png");
  pclImageCible->Release();
  auto* pclCadreCible = static_cast<CObjetCadre*>(static_cast<CObjetComposante*>(c.pclGetObjet2()));
  EXPECT_EQ(pclCadreCible->nGetCouleur(), 0x123456u);
  EXPECT_EQ(pclCadreCible->nGetCotes(), 3u);
  pclCadreCible->Release();
}

TEST_F(SignaturePDF, ReinitialisationDropsCertificateAndTextAndRenewsImageAndFrame) {
  CSignaturePDF& cl = Nouvelle();
  IInterfaceComposante* pclCertificat = cl.pclGetCertificatHote(&clVM.stContexte);
  cl.SetTexte(u"texte");
  cl.SetValeur7(0);
  cl.SetCoordonnee2(8.0);
  // These holds keep the old image and frame alive through the re-initialisation, so their counts
  // can still be read. They also keep the old addresses from being reused, which gives the later
  // "not equal" checks their meaning.
  CKLMemoImage* pclImage = cl.pclGetImage();
  IObjetComposante* pclCadre = cl.pclGetObjet2();
  cl.AddRef();  // the host's second hold survives
  g_stTypeSignaturePDF.pfnOperation(cl.pclGetObjet(), &clVM.stContexte, 0);
  EXPECT_EQ(cl.pclGetCertificat(), nullptr);
  EXPECT_EQ(cl.pszGetTexte()[0], u'\0');
  // The default of this member is 1, so the 0 written above shows that the value was really reset
  // and not just cleared.
  EXPECT_EQ(cl.nGetValeur7(), 1);
  EXPECT_EQ(cl.dGetCoordonnee2(), 0.0);
  EXPECT_EQ(Certificat(pclCertificat).nGetCompte(), 1u);
  EXPECT_EQ(pclImage->nGetCompte(), 1u) << "the old image lost the value's reference";
  EXPECT_EQ(static_cast<CObjetCadre*>(static_cast<CObjetComposante*>(pclCadre))->nGetCompte(), 1u);
  CKLMemoImage* pclNouvelleImage = cl.pclGetImage();
  IObjetComposante* pclNouveauCadre = cl.pclGetObjet2();
  EXPECT_NE(pclNouvelleImage, pclImage);
  EXPECT_NE(pclNouveauCadre, pclCadre);
  // Re-initialising renews the contents but not the object's identity: the creation reference and
  // the one added above are both still there, making 2.
  EXPECT_EQ(cl.nGetCompte(), 2u) << "the count is the host's";
  // The three pointers have different interface types and are brought to their common base so that
  // one loop can release them. The images are released separately below.
  for (IInterfaceObjetBase* pcl : {static_cast<IInterfaceObjetBase*>(pclCertificat),
                                   static_cast<IInterfaceObjetBase*>(pclCadre),
                                   static_cast<IInterfaceObjetBase*>(pclNouveauCadre)})
    pcl->Release();
  pclImage->Release();
  pclNouvelleImage->Release();
  // Undoes the AddRef made before the re-initialisation; TearDown drops the creation reference.
  cl.Release();
}

TEST_F(SignaturePDF, MembersGoBackWithTheirCodes) {
  CSignaturePDF& cl = Nouvelle();
  const struct {
    uint32_t nId;
    CValeurVM xEcrit;  // monostate: read only
    uint32_t nCode;
    CValeurVM xLu;
  } tabCas[] = {
      {282, int32_t(-2), 8, int32_t(-2)},      {283, std::u16string(u"Nom"), 131, std::u16string(u"Nom")},
      {284, int32_t(3), 8, int32_t(3)},        {285, int32_t(4), 8, int32_t(4)},
      {288, 1.25, 12, 1.25},                   {289, 2.25, 12, 2.25},
      {290, 3.25, 12, 3.25},                   {291, 4.25, 12, 4.25},
      {292, int32_t(5), 8, int32_t(5)},        {293, int32_t(6), 8, int32_t(6)},
      {294, int32_t(7), 8, int32_t(7)},
  };
  // Writes, then reads back through the descriptor's own entries, so a row wired to the wrong
  // member or returning the wrong type code is caught. For instance, 283 must come back as text
  // with code 131.
  for (const auto& c : tabCas) {
    Ecrit(cl, c.nId, c.xEcrit);
    const klvm::STRenvoiVM r = Lit(cl, c.nId);
    EXPECT_EQ(r.nCode, c.nCode) << "member " << c.nId;
    EXPECT_EQ(r.xValeur, c.xLu) << "member " << c.nId;
  }
  // the object members go back as objects with the low byte of their type code, one reference each
  const klvm::STRenvoiVM rCadre = Lit(cl, 287);
  EXPECT_EQ(rCadre.nCode, 111u);
  auto* pclCadre = static_cast<IObjetComposante*>(std::get<STObjetVM>(rCadre.xValeur).pObjet);
  // The dynamic cast checks the real class of the frame, which the static cast from the returned
  // address cannot do.
  ASSERT_NE(dynamic_cast<CObjetCadreConvPrn*>(pclCadre), nullptr);
  pclCadre->Release();
  const klvm::STRenvoiVM rImage = Lit(cl, 286);
  EXPECT_EQ(rImage.nCode, 30u);
  static_cast<CKLMemoImage*>(std::get<STObjetVM>(rImage.xValeur).pObjet)->Release();
  // A null write entry is how the table marks a member as read only, so Ecrit must not be used on
  // 281 or 287.
  EXPECT_EQ(Membre(281).pfnEcrit, nullptr);
  EXPECT_EQ(Membre(287).pfnEcrit, nullptr);
}

TEST_F(SignaturePDF, TextSetFromNothingIsEmpty) {
  CSignaturePDF& cl = Nouvelle();
  // A real text is written before each empty one, so the empty result must come from the write
  // itself and not from the default or the previous step.
  for (const CValeurVM& x : {CValeurVM(std::u16string(u"avant")), CValeurVM(), CValeurVM(std::u16string(u"avant")),
                             CValeurVM(std::u16string())}) {
    Ecrit(cl, 283, x);
    // An absent value and an empty text have the same expected result: the member reads back as an
    // empty text in both cases.
    const std::u16string sAttendu = std::holds_alternative<std::u16string>(x) ? std::get<std::u16string>(x) : u"";
    EXPECT_EQ(std::u16string(cl.pszGetTexte()), sAttendu);
    EXPECT_EQ(Lit(cl, 283).xValeur, CValeurVM(sAttendu)) << "the shared empty text, never null";
  }
  cl.SetTexte(nullptr);
  EXPECT_EQ(cl.pszGetTexte()[0], u'\0');
}

TEST_F(SignaturePDF, ImageMemberTakesACopyOfTheImageGiven) {
  CSignaturePDF& cl = Nouvelle();
  auto* pclDonnee = new CKLMemoImage();
  // Takes the test's own hold. The count of 1 checked after the write is this hold alone, so the
  // member kept no reference to the image it was given.
  pclDonnee->AddRef();
  pclDonnee->SetNomFichier(u"logo.png");
  Ecrit(cl, 286, STObjetVM{pclDonnee, {}});
  CKLMemoImage* pclImage = cl.pclGetImage();
  EXPECT_NE(pclImage, pclDonnee) << "the value keeps its own image";
  EXPECT_EQ(std::u16string(pclImage->pszGetNomFichier()), u"logo.png");
  EXPECT_EQ(pclDonnee->nGetCompte(), 1u);
  pclImage->Release();
  pclDonnee->Release();
}

TEST_F(SignaturePDF, FunctionStubsReceiveTheSignaturePart) {
  EXPECT_EQ(g_pfnConversionInstallee, &STUB_pclSignatureDeValeur);
  CSignaturePDF& cl = Nouvelle();
  // The conversion must return the address of the signature interface inside the object, which may
  // differ from the address of the component part passed in.
  EXPECT_EQ(STUB_pclSignatureDeValeur(&cl), static_cast<ISignaturePDF*>(&cl));
  IInterfaceComposante* pclCertificat = cl.pclGetCertificatHote(&clVM.stContexte);
  // Objects of another type give null and not a wrongly cast pointer; the certificate and the
  // frame both check this.
  EXPECT_EQ(STUB_pclSignatureDeValeur(pclCertificat->pclGetObjetComposante()), nullptr) << "another type";
  IObjetComposante* pclCadre = cl.pclGetObjet2();
  EXPECT_EQ(STUB_pclSignatureDeValeur(pclCadre), nullptr);
  pclCadre->Release();
  pclCertificat->Release();
  // a copy from another kind of object changes nothing
  cl.SetValeur3(9);
  // The test has released its reference, but the signature still holds the certificate, so the
  // pointer remains usable for this call.
  cl.CopieDe(&clVM.stContexte, 0, pclCertificat->pclGetObjetComposante());
  EXPECT_EQ(cl.nGetValeur3(), 9);
}

TEST_F(SignaturePDF, SetTypeKeepsTheHostsHandle) {
  CTypeVM* pclType = clVM.clTypes.pclAjouteType(u"+:009:1:PRN:pdfSignature");
  // Cleared first because SetUp has already set the handle; otherwise the check would pass even if
  // pfnSetType did nothing.
  g_pclTypeSignaturePDF = nullptr;
  g_stTypeSignaturePDF.pfnSetType(pclType);
  EXPECT_EQ(g_pclTypeSignaturePDF, pclType);
  EXPECT_EQ(Nouvelle().pclGetTypeHote(), pclType);
}

// The host calls these interfaces by slot: each operation must keep its place. A pointer to a
// virtual member holds 1 + the slot's byte offset in its first word.
template <typename F>
size_t nSlot(F pm) {
  // Two words, because such a pointer stores an adjustment of the object address beside the slot.
  // The assertion stops the build where member pointers have another size.
  uintptr_t an[2];
  static_assert(sizeof pm == sizeof an);
  std::memcpy(an, &pm, sizeof an);
  // With 8-byte pointers, a first word of 49 gives (49 - 1) / 8 = slot 6.
  return (an[0] - 1) / sizeof(void*);
}

// Inserting, removing or reordering a virtual method moves the ones declared after it, and the
// host would then call the wrong operation without any build error. New operations therefore have
// to leave the places listed here unchanged.
TEST(ObjetsLangage, OperationsKeepTheirSlots) {
  EXPECT_EQ(nSlot(&IInterfaceObjetBase::Release), 1u);
  EXPECT_EQ(nSlot(&IInterfaceObjetBase::vReserve5), 5u);
  EXPECT_EQ(nSlot(&IObjetBase::nGetGenreObjetBase), 6u);
  EXPECT_EQ(nSlot(&IObjetBase::pclGetIObjet), 9u);
  EXPECT_EQ(nSlot(&IObjetBase::pclGetIObjetComposante), 11u);
  EXPECT_EQ(nSlot(&IObjetBase::nGetValeurFixe), 25u);
  EXPECT_EQ(nSlot(&IObjetBase::bEstMemeComposante), 26u);
  EXPECT_EQ(nSlot(&IObjetBase::nReserve63), 63u);
  // The common base ends at slot 5, checked above through vReserve5, so this interface's own
  // operations begin at 6.
  EXPECT_EQ(nSlot(&IObjetComposante::nGetVersionComposante), 6u);
  EXPECT_EQ(nSlot(&IObjetComposante::nLitValeur), 13u);
  EXPECT_EQ(nSlot(&IObjetComposante::nTransmetHote), 16u);
  EXPECT_EQ(nSlot(&IObjetComposante::nGetCodeNonGere), 21u);
  EXPECT_EQ(nSlot(&IObjetComposante::pclGetInterfaceTypee), 24u);
  EXPECT_EQ(nSlot(&IObjetComposante::CopieDe), 25u);
  EXPECT_EQ(nSlot(&IObjetComposante::pclCreeObjetHote2), 27u);
  EXPECT_EQ(nSlot(&IObjetComposante::Libere), 29u);
  EXPECT_EQ(nSlot(&ISignaturePDF::pclGetObjetComposante), 6u);
  EXPECT_EQ(nSlot(&ISignaturePDF::pclGetComposante), 8u);
  EXPECT_EQ(nSlot(&ISignaturePDF::pclGetCertificat), 9u);
  EXPECT_EQ(nSlot(&ISignaturePDF::SetTexte), 22u);
  EXPECT_EQ(nSlot(&ISignaturePDF::pclGetImage), 28u);
  EXPECT_EQ(nSlot(&ISignaturePDF::pclGetObjet2), 29u);
  EXPECT_EQ(nSlot(&ISignaturePDF::nGetValeur7), 35u);
  EXPECT_EQ(nSlot(&ITraitHote::Reinitialise), 9u);
  // The same operation sits at slot 16 here and at 15 in ICoinHote, so the two interfaces cannot
  // stand in for each other.
  EXPECT_EQ(nSlot(&ITraitHote::SetProprietaire), 16u);
  EXPECT_EQ(nSlot(&ICoinHote::SetProprietaire), 15u);
}

}  // namespace
