// The report object base: code identifiers, the facade, property dispatch by number and the
// running of a process in the VM.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/errors/CXError.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/IVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/CIObjetAPCodeETA.h"
#include "foundation/components/CKLLibrary.h"
#include "report/model/objects/IContexteExecutionEtat.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/IImpressionEtat.h"
#include "tests/report/model/EtatEssai.h"
#include "tests/support/CVMNeutre.h"
#include "tests/support/ContexteExecutionEssai.h"
#include "tests/support/HostFixture.h"
#include "tests/support/CImpressionEtatNeutre.h"

namespace {

// Exercises the base of the report objects through real reports, blocks and fields, with small
// fakes in place of the host. The fakes record what they are given: a code object counts its
// references, and a VM notes the code it is asked to run and hands out the component whose process
// is current. Reports, blocks and fields are reference counted and start with one reference for
// their creator, so a test that creates one with new ends by releasing it. Fakes that a report
// refers to are declared before it so that they outlive it.
TEST(CObjetAPCode, IdentifiersComeFromTheCounterAndNeverZero) {
  auto* pcl1 = new CEtatExe();
  auto* pcl2 = new CEtatExe();
  EXPECT_EQ(pcl2->nGetIdCode(), pcl1->nGetIdCode() + 1);
  EXPECT_EQ(pcl1->nGetIdCode() >> 32, 0u);
  // The counter is global to the program: it is saved here and put back below, so that the forced
  // value does not leak into other tests.
  const uint32_t nAvant = g_nCompteurIdCode;
  g_nCompteurIdCode = 0xFFFFFFFF;
  pcl1->RenouvelleIdCode();
  pcl2->RenouvelleIdCode();
  EXPECT_EQ(pcl1->nGetIdCode(), 0xFFFFFFFFu);
  EXPECT_EQ(pcl2->nGetIdCode(), 1u);  // 0 means "no code": the counter skips it
  g_nCompteurIdCode = nAvant;
  pcl2->SetIdCode(0, 7, 2);
  // The third argument of SetIdCode fills the upper 32 bits and the second the lower 32: 2 and 7
  // give 0x200000007.
  EXPECT_EQ(pcl2->nGetIdCode(), (uint64_t{2} << 32) | 7);
  pcl1->Release();
  pcl2->Release();
}

TEST(CObjetAPCode, TheFacadeForwardsToItsOwnerAndHoldsAReference) {
  auto* pcl = new CEtatExe();
  pcl->SetNom(u"Ventes");
  IObjetAPCodeETA* pclFacade = pcl->pclGetInterface();
  // One reference for the creator and one taken through the facade. Releasing the facade gives
  // that one back to the owner, which is why the count returns to 1 below.
  EXPECT_EQ(pcl->nGetNbReferences(), 2u);
  EXPECT_EQ(pclFacade->pclGetObjet(), pcl);
  EXPECT_EQ(std::u16string(pclFacade->pszGetNom()), u"Ventes");
  const uint64_t nAvant = pclFacade->nGetIdCode();
  pclFacade->NouvelIdCode();
  EXPECT_NE(pclFacade->nGetIdCode(), nAvant);
  // the same facade each time
  IObjetAPCodeETA* pclEncore = pcl->pclGetInterface();
  EXPECT_EQ(pclEncore, pclFacade);
  pclEncore->Release();
  pclFacade->Release();
  EXPECT_EQ(pcl->nGetNbReferences(), 1u);
  pcl->Release();
}

// The host calls the facade by slot number: each operation must sit where the host looks.
// A virtual member pointer holds 1 + the byte offset of its slot.
template <typename M>
size_t nSlotDe(M pm) {
  // Relies on the Itanium C++ ABI form of a member pointer, two words with the function part
  // first. A platform that marks virtual functions in the second word instead would need another
  // decoding.
  static_assert(sizeof(pm) == 2 * sizeof(uintptr_t));
  uintptr_t aMots[2];
  std::memcpy(aMots, &pm, sizeof pm);
  // With 8-byte pointers, slot 3 is stored as 1 + 24 = 25, and (25 - 1) / 8 gives 3 again.
  return (aMots[0] - 1) / sizeof(void*);
}

TEST(CObjetAPCode, TheFacadeKeepsTheHostsSlotNumbers) {
// Takes the address of the operation by its name alone, so an overloaded name could not be listed
// here. The expected number is the second argument, whatever digits the name contains: nReserve37
// is expected in slot 38.
#define SLOT(nom, n) {nSlotDe(&IObjetAPCodeETA::nom), n, #nom}
  const struct {
    size_t nSlot;
    size_t nAttendu;
    const char* pszNom;
  } aCas[] = {
      SLOT(Detruit, 0),          SLOT(Release, 2),
      SLOT(pclGetObjet, 3),      SLOT(pszGetNom, 4),
      SLOT(nGetIdCode, 6),       SLOT(NouvelIdCode, 7),
      SLOT(pclGetVM, 10),        SLOT(pclGetInterfaceElement, 11),
      SLOT(pclGetInterfaceHote, 15), SLOT(nGetCategorie, 20),
      SLOT(SetIdCode, 25),       SLOT(bSetCode, 27),
      SLOT(pclGetCode, 28),      SLOT(nGetFamille, 30),
      SLOT(pGetInterfaceSpecifique, 35), SLOT(nOperationAgenda, 36),
      SLOT(nReserve37, 38),      SLOT(SignaleTraitement, 43),
      SLOT(nGetCodeType, 44),    SLOT(pszGetTexteAssocie, 48),
      SLOT(CopieNom, 49),        SLOT(vFacade69, 69),
      SLOT(bSetPropriete, 70),   SLOT(bGetPropriete, 71),
      SLOT(nGetTypeElement, 72), SLOT(nGetInfoImage, 73),
      SLOT(pszGetTexteBrut, 74), SLOT(nAccepteVisiteurHote, 77),
      SLOT(DetruitFacade, 78),
  };
#undef SLOT
  // EXPECT rather than ASSERT lets the loop go on, so one moved operation shows every slot it
  // shifted, each with its name.
  for (const auto& c : aCas) EXPECT_EQ(c.nSlot, c.nAttendu) << c.pszNom;
}

// A code object of the host's, counted.
class CCodeCompte final : public IAddRefRelease {
 public:
  uint32_t AddRef() override { return uint32_t(++m_n); }
  uint32_t Release() override { return uint32_t(--m_n); }
  // Starts at 0, so a test calls AddRef before handing the object to a field. Release never
  // deletes, which lets the count be read once the holders have gone.
  int m_n = 0;
};

TEST(CObjetAPCode, TheFacadesOwnerOperationsAnswerWithTheOwnersBodies) {
  def::Etat e;
  def::Bloc b;
  b.element.nom = u"Corps";
  b.element.type = eBLOC_CORPS;
  b.element.rect = {0, 20, 0, 190};
  def::Champ c;
  c.element.nom = u"Total";
  c.element.type = eCHAMP_LIBELLE;
  c.element.rect = {1, 6, 0, 20};
  b.champs.push_back(c);
  e.blocs = {b};
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = essai::Charge(e, clErreur);
  ASSERT_NE(etat.pcl, nullptr);
  CChampExe* pclChamp = etat->pclGetBloc(0)->pclGetChamp(0);
  CChampExe* pclCopie = pclChamp->pclDuplique(u"Total2", -1, -1.0, -1.0);
  ASSERT_NE(pclCopie, nullptr);
  IObjetAPCodeETA* pclFacade = pclChamp->pclGetInterface();
  IObjetAPCodeETA* pclFacadeCopie = pclCopie->pclGetInterface();
  // only a copy names the field it came from
  EXPECT_EQ(pclFacade->pszGetTexteAssocie(), nullptr);
  // Stops the test before the next line would build a string from a null pointer.
  ASSERT_NE(pclFacadeCopie->pszGetTexteAssocie(), nullptr);
  EXPECT_EQ(std::u16string(pclFacadeCopie->pszGetTexteAssocie()), u"Total");
  // a label has no interface of its own, no agenda and no image
  EXPECT_EQ(pclFacade->pGetInterfaceSpecifique(1), nullptr);
  EXPECT_EQ(pclFacade->nOperationAgenda(), 0u);
  EXPECT_EQ(pclFacade->nGetInfoImage(), 0u);
  EXPECT_EQ(pclFacade->nGetFamille(), 1);
  EXPECT_EQ(pclFacade->nGetCodeType(), 31);
  EXPECT_EQ(pclFacade->nGetCategorie(), 2);
  EXPECT_TRUE(pclFacade->bReserve41());
  EXPECT_TRUE(pclFacade->bReserve44());
  EXPECT_EQ(pclFacade->nReserve37(), 0);
  EXPECT_EQ(pclFacade->nFacade26(), 0);
  static CCodeCompte s_clCode;  // outlives the report, which gives its reference back
  s_clCode.AddRef();
  EXPECT_TRUE(pclFacade->bSetCode(static_cast<IAddRefRelease*>(&s_clCode)));
  EXPECT_EQ(pclChamp->pclGetCode(), static_cast<IAddRefRelease*>(&s_clCode));
  EXPECT_EQ(pclFacade->pclGetCode(), static_cast<IAddRefRelease*>(&s_clCode));
  pclFacade->SetIdCode(0, 9, 1);
  // The identifier set through the facade is read on the field itself: upper half 1 and lower half
  // 9 make 0x100000009.
  EXPECT_EQ(pclChamp->nGetIdCode(), (uint64_t{1} << 32) | 9);
  // the report's element by name, through its facade, and the report as the field's parent
  IObjetAPCodeETA* pclFacadeEtat = etat->pclGetInterface();
  IObjetAPCodeETA* pclTrouve = pclFacadeEtat->pclGetInterfaceElement(u"total");
  EXPECT_EQ(pclTrouve, pclFacade);
  // The lookup returns a counted facade, so it is released even though it equals pclFacade. EXPECT
  // does not end the test on a mismatch, hence the null check.
  if (pclTrouve != nullptr) pclTrouve->Release();
  IObjetAPCodeETA* pclParent = pclFacade->pclGetInterfaceParent();
  EXPECT_EQ(pclParent, pclFacadeEtat);
  if (pclParent != nullptr) pclParent->Release();
  pclFacadeEtat->Release();
  pclFacadeCopie->Release();
  pclFacade->Release();
}

TEST(CObjetAPCode, NameOperations) {
  EXPECT_EQ(std::u16string(CObjetAPCodeETA::pszGetNom(nullptr)), u"(NULL)");
  auto* pcl = new CEtatExe();
  pcl->SetNom(u"Total");
  EXPECT_EQ(pcl->pclSiNomEgal(u"TOTAL", 1), pcl);
  // The name is the same in the two calls that follow. Only the second argument changes, and with
  // 4 or 0 even an equal name is not accepted.
  EXPECT_EQ(pcl->pclSiNomEgal(u"Total", 4), nullptr);
  EXPECT_EQ(pcl->pclSiNomEgal(u"Total", 0), nullptr);
  EXPECT_EQ(pcl->pclSiNomEgal(u"Autre", 1), nullptr);
  CXError clErreur(&gstModuleDef);
  CAny clValeur;
  EXPECT_FALSE(pcl->bOperationHote9(&clValeur, &clErreur));
  EXPECT_EQ(clErreur.nGetIdErreur(), ERR_OPERATION_HOTE);
  pcl->Release();
}

TEST(CObjetAPCodeETA, PropertiesOutsideTheTableOrNotImplementedAreRefused) {
  auto* pcl = new CEtatExe();
  // 116 and above fall outside the table. 0 and 3 are in it, since fields answer them in other
  // tests here, but a report does not implement them.
  for (uint32_t n : {116u, 5000u, 0xFFFFFFFFu, 0u, 3u}) {
    CXError clErreur(&gstModuleDef);
    CAny clValeur;
    EXPECT_FALSE(pcl->bGetPropriete(n, &clValeur, &clErreur)) << n;
    EXPECT_EQ(clErreur.nGetIdErreur(), ERR_PROPRIETE_INTERDITE) << n;
    // A separate error object, so that the check on the write cannot pass on the number left by
    // the read.
    CXError clErreur2(&gstModuleDef);
    EXPECT_FALSE(pcl->bSetPropriete(n, &clValeur, &clErreur2)) << n;
    EXPECT_EQ(clErreur2.nGetIdErreur(), ERR_PROPRIETE_INTERDITE) << n;
  }
  pcl->Release();
}

TEST(CObjetAPCodeETA, PropertyNumbersReachTheClassAccessors) {
  auto* pclEtat = new CEtatExe();
  auto* pclBloc = new CBlocExe(pclEtat);
  CChampExe* pclChamp = CChampExe::pclCreeChamp(eCHAMP_LIBELLE, pclEtat, pclBloc);
  // The order is top, bottom, left, right: the reads of 11 and 12 below find 12.5 and 3.
  pclChamp->SetRect({12.5, 20, 3, 40});
  CXError clErreur(&gstModuleDef);
  CAny clValeur;
  clValeur.SetEntier(30);
  ASSERT_TRUE(pclChamp->bSetPropriete(3, &clValeur, &clErreur));
  // Property 3 sets the height and keeps the top in place, so the bottom becomes 12.5 + 30 = 42.5
  // instead of 20.
  EXPECT_EQ(pclChamp->rectGet().dBas, 42.5);
  // 11 reads as 7 (top) and 12 as 6 (left)
  ASSERT_TRUE(pclChamp->bGetPropriete(11, &clValeur, &clErreur));
  double d = 0.0;
  clValeur.nGetReel(&d);
  EXPECT_EQ(d, 12.5);
  ASSERT_TRUE(pclChamp->bGetPropriete(12, &clValeur, &clErreur));
  clValeur.nGetReel(&d);
  EXPECT_EQ(d, 3.0);
  // a property fields do not have keeps the base refusal
  EXPECT_FALSE(pclChamp->bGetPropriete(19, &clValeur, &clErreur));
  EXPECT_EQ(clErreur.nGetIdErreur(), ERR_PROPRIETE_INTERDITE);
  // rows 75 and 76 reach the accessors of 41 and 40
  EXPECT_EQ(PROP_pGetPropriete(75)->pfnGet, PROP_pGetPropriete(41)->pfnGet);
  EXPECT_EQ(PROP_pGetPropriete(76)->pfnSet, PROP_pGetPropriete(40)->pfnSet);
  // The test holds a reference to each of the three and releases them from the inside out, the
  // field before its block and the block before the report.
  pclChamp->Release();
  pclBloc->Release();
  pclEtat->Release();
}

// --- processes ------------------------------------------------------------------------------------

// The component of the calling code, in the middle of a read process.
class CComposanteEssai final : public kltest::CContexteExecutionEssai {
 public:
  CComposanteEssai() {
    // Running a process overwrites nTraitement for its duration. These two values differ from what
    // the tests run, so their return afterwards shows a real restore.
    nTraitement = 0x5000f;
    nValeur = 77;
  }
};

class CVMEssai final : public kltest::CVMNeutre {
 public:
  // Releasing does nothing because each test keeps its VM as a local variable, whose life ends
  // with its scope.
  int nLibere() override { return 0; }
  void* pclGetObjet(int nGenre) override {
    // The cast to IKLLibrary must come before the conversion to void*. The type is lost there, and
    // another base of the component could have a different address.
    return nGenre == 21 && pclComposante != nullptr ? static_cast<IKLLibrary*>(pclComposante) : nullptr;
  }
  void SetObjetTraitement(void* p) override { pFacade = p; }
  void SetValeurRetour(void* p) override { pRetour = p; }
  void* pclGetObjetCourant() override { return pCourant; }
  void SetObjetCourant(void* p) override { pCourant = p; }
  BOOL bExecuteCode(uint64_t nId, uint32_t nTrait, void*, void*, uintptr_t) override {
    ++nAppels;
    nIdVu = nId;
    nTraitementVu = nTrait;
    // Copied during the call, because the component has its former process back by the time the
    // test can look at it.
    nComposanteVue = pclComposante ? pclComposante->nTraitement : 0;
    return bResultat;
  }
  int nGetModeTexte() override { return nModeTexte; }

  CComposanteEssai* pclComposante = nullptr;
  void* pFacade = nullptr;
  void* pRetour = nullptr;
  // A marker that is only compared, never dereferenced. A run must leave it in place as the
  // current object.
  void* pCourant = reinterpret_cast<void*>(0x1234);
  int nAppels = 0;
  uint64_t nIdVu = 0;
  uint32_t nTraitementVu = 0, nComposanteVue = 0;
  BOOL bResultat = TRUE;
  int nModeTexte = 0;
  // the code object the host makes for a copy, and the one it was made from
  IAddRefRelease* pclCopieCode(void*, void* pCode) override {
    pCodeCopie = pCode;
    // The object returned carries one reference for the copy that receives it, and the copy
    // releases it when it is destroyed.
    if (pclCodeCopie != nullptr) pclCodeCopie->AddRef();
    return pclCodeCopie;
  }
  IAddRefRelease* pclCodeCopie = nullptr;
  void* pCodeCopie = nullptr;
};

// A running print whose current printer asks copies for their initialisation process.
class CImpressionOption40 final : public kltest::CImpressionEtatNeutre {
 public:
  bool bImprimeurCourantOption40() override { return true; }
};

TEST(CObjetAPCodeETA, AFieldCopiedWhileItsReportPrintsGetsItsCodeAndItsPlaceInThePrint) {
  // The fakes stand outside the inner block so that they outlive the report. Its destruction at
  // the closing brace releases the code objects, and the counts are read after that.
  CCodeCompte clCode, clCodeCopie;
  CVMEssai clVM;
  clVM.pclCodeCopie = &clCodeCopie;
  CImpressionOption40 clImpression;
  {
    def::Etat e;
    def::Bloc b;
    b.element.nom = u"Corps";
    b.element.type = eBLOC_CORPS;
    def::Champ c;
    c.element.nom = u"Total";
    c.element.type = eCHAMP_LIBELLE;
    c.element.idCode = 0x55;
    b.champs.push_back(c);
    e.blocs = {b};
    CXError clErreur(&gstModuleDef);
    essai::EtatTenu etat = essai::Charge(e, clErreur);
    ASSERT_NE(etat.pcl, nullptr);
    etat->SetVM(&clVM);
    CBlocExe* pclBloc = etat->pclGetBloc(0);
    CChampExe* pclChamp = pclBloc->pclGetChamp(0);
    // bSetCode takes over this reference and adds none of its own, which is how the count comes
    // back to 0 once the report has gone.
    clCode.AddRef();
    pclChamp->bSetCode(static_cast<IAddRefRelease*>(&clCode));
    // outside a print: the code object only
    CChampExe* pclCopie = pclChamp->pclDuplique(u"Total2", -1, -1.0, -1.0);
    ASSERT_NE(pclCopie, nullptr);
    EXPECT_EQ(clVM.pCodeCopie, static_cast<IAddRefRelease*>(&clCode)) << "made from the copied field's";
    // pclGetCode lends the pointer without counting it, so there is nothing to release here.
    EXPECT_EQ(pclCopie->pclGetCode(), static_cast<IAddRefRelease*>(&clCodeCopie));
    EXPECT_EQ(pclBloc->nGetNbChampsAvecTraitement(), 0);
    EXPECT_EQ(clVM.nAppels, 0);
    // while the report prints
    etat->pclImpression = &clImpression;
    CChampExe* pclCopie3 = pclChamp->pclDuplique(u"Total3", -1, -1.0, -1.0);
    ASSERT_NE(pclCopie3, nullptr);
    // The first copy, made outside the print, is not added afterwards: only Total3 counts.
    EXPECT_EQ(pclBloc->nGetNbChampsAvecTraitement(), 1);
    EXPECT_EQ(clVM.nAppels, 1);
    EXPECT_EQ(clVM.nTraitementVu, eTRAIT_INITIALISATION);
    EXPECT_EQ(clVM.nIdVu, 0x55u) << "the copy runs the code of the field it copies";
    etat->pclImpression = nullptr;
    // One reference for Total2 and one for Total3. The copy made during the print gets its code
    // object just as the other does.
    EXPECT_EQ(clCodeCopie.m_n, 2);
  }
  EXPECT_EQ(clCode.m_n, 0) << "each object gives its code object back when it goes";
  EXPECT_EQ(clCodeCopie.m_n, 0);
}

TEST(CObjetAPCodeETA, AProcessRunsInTheVMAndRestoresTheComponent) {
  CComposanteEssai clComposante;
  CVMEssai clVM;
  clVM.pclComposante = &clComposante;
  auto* pclEtat = new CEtatExe();
  pclEtat->SetVM(&clVM);
  int nResultat = 0;
  EXPECT_TRUE(CObjetAPCodeETA::bExecuteTraitement(pclEtat, &clVM, eTRAIT_DEBUTIMPRESSION, nullptr, 0, &nResultat, 5));
  EXPECT_EQ(clVM.nAppels, 1);
  EXPECT_EQ(clVM.nIdVu, pclEtat->nGetIdCode());
  EXPECT_EQ(clVM.nTraitementVu, eTRAIT_DEBUTIMPRESSION);
  EXPECT_EQ(clVM.nComposanteVue, eTRAIT_DEBUTIMPRESSION);  // set while the process ran
  // The address given for the result is passed to the VM as it stands, so the running code can
  // write straight into the caller's variable.
  EXPECT_EQ(clVM.pRetour, &nResultat);
  EXPECT_NE(clVM.pFacade, nullptr);
  // afterwards the component's process and value, and the host's current object, are back
  EXPECT_EQ(clComposante.nTraitement, 0x5000fu);
  EXPECT_EQ(clComposante.nValeur, 77u);
  EXPECT_EQ(clVM.pCourant, reinterpret_cast<void*>(0x1234));
  // Whatever the run took on the report has been given back: only the creator's reference remains.
  EXPECT_EQ(pclEtat->nGetNbReferences(), 1u);
  // a failing process answers false; an object without code runs nothing
  clVM.bResultat = FALSE;
  EXPECT_FALSE(CObjetAPCodeETA::bExecuteTraitement(pclEtat, &clVM, eTRAIT_FILTRE, nullptr, 0, nullptr, 0));
  pclEtat->SetIdCode(0, 0, 0);
  // The VM is still set to fail, so this TRUE cannot come from it. With an identifier of 0 the
  // call returns before reaching the VM, and nAppels stays at 2, for the successful run and the
  // failing one.
  EXPECT_TRUE(CObjetAPCodeETA::bExecuteTraitement(pclEtat, &clVM, eTRAIT_FILTRE, nullptr, 0, nullptr, 0));
  EXPECT_EQ(clVM.nAppels, 2);
  // the text mode of the VM
  EXPECT_FALSE(pclEtat->bVMUnicode());
  clVM.nModeTexte = 2;
  EXPECT_TRUE(pclEtat->bVMUnicode());
  pclEtat->Release();
}

// A field's value reaches a VM whose text mode is 1 or 2 as an 8-bit text; a VM of any other
// mode, and a field without a VM, keep the UTF-16 text. The input field follows the same rule.
class TexteVM : public kltest::ValeursHoteTest {};

TEST_F(TexteVM, TextValuesBecome8BitOnlyForAVMOfTextMode1Or2) {
  struct Cas {
    // Each case gives the presence of a VM, its text mode and the type expected on reading. Mode 3
    // is there to show that the rule names 1 and 2 and does not cover every mode other than 0.
    bool bVM;
    int nMode;
    int nType;
  } const aCas[] = {{false, 0, TYPE_PSTRW}, {true, 0, TYPE_PSTRW}, {true, 1, TYPE_DSTRA},
                    {true, 2, TYPE_DSTRA}, {true, 3, TYPE_PSTRW}};
  for (const Cas& c : aCas) {
    SCOPED_TRACE(c.nMode);
    CVMEssai clVM;
    clVM.nModeTexte = c.nMode;
    auto* pclEtat = new CEtatExe();
    if (c.bVM) pclEtat->SetVM(&clVM);
    for (uint16_t nType : {uint16_t(eCHAMP_LIBELLE), uint16_t(eCHAMP_SAISIE)}) {
      SCOPED_TRACE(nType);
      CChampExe* pclChamp = CChampExe::pclCreeChamp(nType, pclEtat, nullptr);
      ASSERT_NE(pclChamp, nullptr);
      CAny clTexte;
      clTexte.SetPtrTexteW(u"caf\u00e9");
      pclChamp->SetValeur(clTexte, 0);
      CAny clLu;
      CXError clErreur(&gstModuleDef);
      ASSERT_TRUE(pclChamp->bGetPropriete(0, &clLu, &clErreur));
      EXPECT_EQ(clLu.nGetType(), c.nType);
      CXYStringW s;
      clLu.nGetTexteW(&s, 0);
      // The type has been checked above. Reading as UTF-16 then converts an 8-bit value back, so
      // one comparison serves both forms and shows that the accented letter survives the round
      // trip.
      EXPECT_EQ(std::u16string(s.pGetBuffer()), u"caf\u00e9");
      pclChamp->Release();
    }
    pclEtat->SetVM(nullptr);
    pclEtat->Release();
  }
}

TEST(CObjetAPCodeETA, PagesAcrossMayOnlyBeSetInTheStartOfPrintProcess) {
  CComposanteEssai clComposante;
  CVMEssai clVM;
  clVM.pclComposante = &clComposante;
  auto* pclEtat = new CEtatExe();
  pclEtat->SetVM(&clVM);
  pclEtat->dLargeurPage = 210;
  pclEtat->dMargeGauche = pclEtat->dMargeDroite = 10;
  auto* pclBloc = new CBlocExe(pclEtat);
  // The report takes the block with this call, so the test releases only the report at the end.
  pclEtat->tabBlocs.Ajoute(pclBloc);
  CAny clValeur;
  clValeur.SetEntier(3);
  CXError clErreur(&gstModuleDef);
  // The component is still in process 0x5000f, not the start of print, so the value is refused
  // with error 210117.
  EXPECT_FALSE(pclEtat->bSetPropriete(101, &clValeur, &clErreur));
  EXPECT_EQ(clErreur.nGetIdErreur(), 210117u);
  clComposante.nTraitement = eTRAIT_DEBUTIMPRESSION;
  ASSERT_TRUE(pclEtat->bSetPropriete(101, &clValeur, &clErreur));
  EXPECT_EQ(pclEtat->nNbPagesEnLargeur, 3);
  EXPECT_TRUE(pclEtat->bPlusieursPagesEnLargeur);
  // One page offers 210 - 10 - 10 = 190 between its margins. Three pages across widen the block to
  // 3 x 190 = 570.
  EXPECT_DOUBLE_EQ(pclBloc->rectGet().dDroite, 570.0);
  pclEtat->Release();
}

}  // namespace
