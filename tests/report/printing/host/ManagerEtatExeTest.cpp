// The report manager and the root report object over a host whose calling code runs (or does not
// run) inside a report run: the run operations, the page number, the process-wide switches,
// the bookmark queue's errors, the printable-element factories and the model calls; the calling
// report printed again in a nested run, and a printed element's process run on its record.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "outputs/elements/IPrnElement.h"
#include "platform/vm/api/IObjetCodeHote.h"
#include "platform/vm/api/IMainModel.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/lib/call/CAppelVM.h"
#include "platform/vm/lib/code/CMoteurCode.h"
#include "platform/vm/lib/objects/CDocumentVM.h"
#include "platform/vm/lib/reports/CMagasinEtats.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/fields/IObservateurSaisie.h"
#include "report/model/objects/IContexteExecutionEtat.h"
#include "report/model/objects/IObjetAPCodeETA.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/printables/INoeudSignet.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/translation/CEtatRessourcesML.h"
#include "report/printing/component/CComposanteEtat.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/host/CMainEtatExe.h"
#include "report/printing/host/CManagerEtatExe.h"
#include "report/printing/host/CSauveEtatExe.h"
#include "report/printing/host/MGR.h"
#include "report/printing/informations/CInfoChampImpression_Base.h"
#include "report/printing/printers/CImprimeEnchainementEtat.h"
#include "report/printing/printers/CImprimeTT.h"
#include "report/printing/printers/ETAT.h"
#include "report/model/report/CEtatPourTT.h"
#include "report/sources/framework/CSource.h"
#include "report/sources/framework/CSourcePosition.h"
#include "tests/report/printing/DriverFixture.h"
#include "tests/support/CImpressionEnregistree.h"
#include "tests/support/DefinitionCompilee.h"
#include "examples/definition/DefinitionEtat.h"
#include "tests/support/CVMNeutre.h"

namespace {

namespace fs = std::filesystem;

// The report component of the code that calls.
using CComposanteAppelante = CComposanteEtat;

// The host's call context of the code that runs: its report component, what runs the code and
// the running report's information object. It counts the holds the library takes.
class CVMAppelant final : public kltest::CVMNeutre {
 public:
  // Both methods answer the updated count. The "VM" proxy in SetUp takes a hold before it hands
  // this object out, so each successful request must be matched by one nLibere, or the count
  // TearDown checks stays above 0.
  int nAcquiert() override { return ++m_nHolds; }
  int nLibere() override { return --m_nHolds; }
  // The same number is given to the CAppelVM built in SetUp. Later tests expect it as the first
  // value of the recorded notices, as in "bReserve110Defaut(7, 3, 4)", and as the argument of a
  // field's process.
  int nGetContexteAppel() override { return 7; }
  // The pointer leaves as void*, which drops its type, so it is converted to IKLLibrary* first:
  // whoever reads it back has to use that same type. A request for another kind gets null.
  void* pclGetObjet(int nGenre) override {
    // the host keeps the component it made, as its component interface
    return nGenre == IContexteExecutionEtat::GENRE_COMPOSANTE_ETAT ? static_cast<IKLLibrary*>(m_pclComposante) : nullptr;
  }
  // No reference is taken for the caller. The pointer stays null until a test sets it, which is
  // how the bookmark test plays code that has no calling object.
  IObjetCodeHote* pclGetObjetDeValeur() override { return m_pclCode; }
  // This answer and the pointer below are set separately, so a test can keep a valid information
  // object while the code asks for none and check that the manager then gives null.
  BOOL bDemandeInfoEtat() override { return m_bInfoEtat; }
  void* pclGetInfoEtat() override { return m_pInfoEtat; }
  // the code of a report object's process
  BOOL bExecuteCode(uint64_t nIdCode, uint32_t nTraitement, void*, void*, uintptr_t nArgument) override {
    // A process counts as run successfully even when no test function is set. The function sees
    // the code number, the process and the argument; the two untyped pointers are dropped.
    if (m_fnCode) m_fnCode(nIdCode, nTraitement, nArgument);
    return TRUE;
  }

  // Not owned. The fixture deletes the component, so this pointer has to be replaced whenever the
  // fixture builds another one, as ManagerAppelantTest::SetUp does.
  CComposanteEtat* m_pclComposante = nullptr;
  IObjetCodeHote* m_pclCode = nullptr;
  BOOL m_bInfoEtat = FALSE;
  void* m_pInfoEtat = nullptr;
  // The tests store lambdas here that refer to their own local variables, so they set it back to
  // null before those variables go away.
  std::function<void(uint64_t, uint32_t, uintptr_t)> m_fnCode;
  int m_nHolds = 0;
};

// The host object whose code calls: a report object, whose facade it hands out (counted).
class CCodeEssai final : public IObjetCodeHote {
 public:
  int nGetCategorie() override { return CATEGORIE_ETAT; }
  // Without a report object the answer is null rather than a crash, which gives the bookmark test
  // its case of a calling object that has no facade.
  IObjetAPCodeETA* pclGetInterface() override { return m_pclObjet != nullptr ? m_pclObjet->pclGetInterface() : nullptr; }
  CObjetAPCodeETA* m_pclObjet = nullptr;
};

// The references an object holds now.
uint32_t nReferences(CObjetAPCodeETA* pcl) {
  // Release answers the count that remains, so a count of 3 goes to 4 and back to 3, and 3 is
  // returned. The caller must already hold a reference, or the Release would drop the last one.
  pcl->AddRef();
  return pcl->Release();
}

// The host's model service: notes what reaches it.
class CServiceModeleEssai final : public IServiceModele {
 public:
  // The count starts at 0 and Release does not delete, because the test keeps this object on its
  // stack. A final count of 0 shows that each reference handed out came back.
  uint32_t AddRef() override { return ++m_nReferences; }
  uint32_t Release() override { return --m_nReferences; }
  int nTransmetModele3() override {
    // The answer 42 differs from the 0 expected when there is no service, so the test can tell a
    // forwarded call from one that went nowhere.
    m_tabAppels.push_back("3");
    return 42;
  }
  void TransmetModele4(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) override { Note("4", a, b, c, d); }
  void TransmetModele6(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) override { Note("6", a, b, c, d); }
  // One line per call, with the method's digit first and then the four values in the order
  // received. That order is what makes a swap of arguments visible, as in "4 1 3 2 4".
  void Note(const char* psz, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) {
    m_tabAppels.push_back(std::string(psz) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                          std::to_string(c) + " " + std::to_string(d));
  }
  std::vector<std::string> m_tabAppels;
  uint32_t m_nReferences = 0;
};

// The test's factory makes a new one for each request, and vLibere deletes it, so it must come
// from new and must not be used after that call.
class CMainModelEssai final : public IMainModel {
 public:
  explicit CMainModelEssai(IServiceModele* pclService) : m_pclService(pclService) {}
  uint32_t vLibere() override {
    delete this;
    return 0;
  }
  uintptr_t nGetValeurModele() override { return 0; }
  IObjetModele* pclGetObjetModele() override { return nullptr; }
  IServiceModele* pclGetServiceModele() override {
    // The reference is taken on behalf of the caller, who has to release it. With no service the
    // method answers null and counts nothing, which is the case where the main object must forward
    // nothing.
    if (m_pclService != nullptr) m_pclService->AddRef();
    return m_pclService;
  }

 private:
  IServiceModele* m_pclService;
};

// A report printer holds its report while it lives, as the report printers do.
class CImprimeurTenant final : public klessai::CImprimeurScripte {
 public:
  // The reference is taken once the base is built and given back in the derived destructor, where
  // the base's m_pclEtat can still be read.
  explicit CImprimeurTenant(CEtatExe* pclEtat) : CImprimeurScripte(pclEtat) { pclEtat->AddRef(); }
  ~CImprimeurTenant() override { m_pclEtat->Release(); }
};

// The component opens a report stored in a temporary directory, and the printer factory installed
// here gives it a scripted printer. That printer's print calls m_fnPendant, so a test's lambda
// plays the code running inside the run, while m_bAppelant decides whether the manager finds a
// calling context at all.
class ManagerEtatExeTest : public klessai::DriverFixture {
 protected:
  void SetUp() override {
    DriverFixture::SetUp();
    // The process number and the test's name keep tests that run at the same time in separate
    // directories. The directory is removed before it is made, in case an earlier process with the
    // same number left files behind.
    m_sDossier = fs::temp_directory_path() / ("klmanager-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_sDossier);
    fs::create_directories(m_sDossier);
    m_clMagasin.SetDossier(m_sDossier.string());
    EcritEtat(u"Stock");
    m_pclAppel = std::make_unique<klvm::CAppelVM>(kltest::MemoireHote(), 7, std::span<const char* const>{});
    m_pclAppel->SetMagasin(&m_clMagasin);
    m_pclComposante = new CComposanteAppelante(m_pclInterface);
    m_pclComposante->pSetContexteAppel(&m_pclAppel->stGetContexte());
    // the calling code's host context, as the host's proxy "VM" hands it
    m_clPrincipal.EnregistreProxy(u"VM", 0, [this](int, uint32_t nVersion, int, CXError*) -> void* {
      // Null stands for code that does not run inside a report. The flag is read at each request,
      // so a test can change it between two prints, or in the middle of one, without registering
      // the proxy again.
      if (nVersion != 0x760016 || !m_bAppelant) return nullptr;
      m_clVM.nAcquiert();
      return &m_clVM;
    });
    m_clVM.m_pclComposante = m_pclComposante;
    // The printer factory is a plain function pointer and can carry no object, so it reaches the
    // fixture through this static. It must be set before the first print.
    s_pclTest = this;
    ETAT_pfnCreeImprimeEtat = &ManagerEtatExeTest::CreeImprimeur;
  }
  // The run's printer lets the calling code act while the report prints.
  static CImprimeEtat* CreeImprimeur(CBigImpression*, IComposanteImpression*, CEtatExe* pclEtat, IImpression*, void*,
                                     const void*, int) {
    auto* pcl = new CImprimeurTenant(pclEtat);
    pcl->m_fnImprime = [](klessai::CImprimeurScripte& clImprimeur) {
      CBigImpression* pclImpression = s_pclTest->m_pclComposante->pclGetImpression();
      // The run is given its report before the test's code is called, since that code asks the run
      // for its report, page number and state.
      pclImpression->bPrepareEtat(clImprimeur.pclGetEtat());
      if (s_pclTest->m_fnPendant) s_pclTest->m_fnPendant(*pclImpression);
      return TRUE;
    };
    return pcl;
  }
  void TearDown() override {
    // Checked while the component still lives, so a hold that only the component's destruction
    // would give back is counted as a leak.
    EXPECT_EQ(m_clVM.m_nHolds, 0) << "every hold on the call context is given back";
    // The component was built on the base fixture's print interface, so it goes before the base is
    // torn down.
    delete m_pclComposante;
    fs::remove_all(m_sDossier);
    DriverFixture::TearDown();
  }
  // Compiles a definition with a single body block and writes it where the store looks: the
  // report's name plus the store's extension, in m_sDossier. The name passed here must be the one
  // later given to ImprimeEtat.
  void EcritEtat(const char16_t* pszNom) {
    def::Etat e;
    e.nom = pszNom;
    def::Bloc corps;
    corps.element.nom = u"Corps";
    corps.element.type = 4;
    corps.element.rect = {0, 20, 0, 190};
    e.blocs = {corps};
    const std::vector<uint8_t> octets = kltest::DefinitionCompilee(e);
    ASSERT_FALSE(octets.empty());
    const std::u16string sNom(pszNom);
    // The name is narrowed one character at a time, which keeps it intact only for plain ASCII
    // names such as "Stock".
    std::ofstream f(m_sDossier / (std::string(sNom.begin(), sNom.end()) + klvm::CMagasinEtats::kExtension),
                    std::ios::binary);
    f.write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
  }
  // Prints the report; fn runs once as the report's code while it prints (a run asked to end
  // prints its report again).
  void PendantImpression(std::function<void(CBigImpression&)> fn) {
    bool bVu = false;
    m_fnPendant = [&](CBigImpression& cl) {
      if (bVu) return;
      // Set before fn is called, so that a print started again from inside fn comes back here and
      // returns at once instead of running fn a second time.
      bVu = true;
      fn(cl);
    };
    m_pclComposante->ImprimeEtat(u"Stock");
    // The worker must be idle before the function is cleared below, because m_fnPendant refers to
    // this method's local bVu and to fn.
    m_pclJob->WaitWorkerIdle(0);
    m_fnPendant = nullptr;
    const CXError* pclErreur = m_pclComposante->CKLLibrary::pclGetErreur();
    // The expectations written inside fn are skipped silently if the printer is never reached.
    // This check turns that into a failure and gives the component's error number.
    EXPECT_TRUE(bVu) << "the report printed; error " << pclErreur->nGetIdErreur();
  }

  fs::path m_sDossier;
  klvm::CMagasinEtats m_clMagasin;
  std::unique_ptr<klvm::CAppelVM> m_pclAppel;
  // Owned by the fixture and deleted in TearDown. A derived fixture may replace it, but then has
  // to delete this one and point m_clVM at the new one.
  CComposanteAppelante* m_pclComposante = nullptr;
  CVMAppelant m_clVM;
  // While false, the "VM" proxy answers null: a run may be going on, but the manager sees no
  // calling code that belongs to it. Tests that clear it and print again afterwards set it back.
  bool m_bAppelant = true;
  std::function<void(CBigImpression&)> m_fnPendant;
  CManagerEtatExe m_clManager;
  static inline ManagerEtatExeTest* s_pclTest = nullptr;
};

// Each operation is tried three times: from the report's own code, where it must take effect;
// during a run whose code is not the caller's, where it must not; and with no run at all, where it
// must simply return.
TEST_F(ManagerEtatExeTest, TheRunOperationsActOnTheCallingRunAndOnNothingElse) {
  struct STCas {
    const char* pszCas;
    std::function<void(CManagerEtatExe&)> fnOperation;
    std::function<bool(CBigImpression&)> fnEffet;
  };
  // The effects are chosen to tell neighbouring operations apart. "end" leaves the run both asked
  // to end and cancelled, while "cancel" leaves it cancelled with no request to end.
  const STCas atab[] = {
      {"stop", [](CManagerEtatExe& m) { m.ArreteImpressionAppelante(); },
       [](CBigImpression& cl) { return cl.bEstArrete() != 0; }},
      {"end", [](CManagerEtatExe& m) { m.TermineImpressionAppelante(); },
       [](CBigImpression& cl) { return cl.bDemandeFin() != 0 && cl.bEstAnnule() != 0; }},
      {"close", [](CManagerEtatExe& m) { m.FermeImpressionAppelante(); },
       [](CBigImpression& cl) { return cl.bEstAnnule() != 0 && cl.nGetEtat() == CBigImpression::ETAT_ANNULE; }},
      {"cancel", [](CManagerEtatExe& m) { m.AnnuleImpressionAppelante(3); },
       [](CBigImpression& cl) { return cl.bEstAnnule() != 0 && cl.bDemandeFin() == 0; }},
      {"page number 9", [](CManagerEtatExe& m) { m.SetNumeroPage(9); },
       [](CBigImpression& cl) { return cl.nGetNumeroPage() == 9; }},
  };
  for (const STCas& c : atab) {
    SCOPED_TRACE(c.pszCas);
    // the calling code runs inside the report's run
    PendantImpression([&](CBigImpression& cl) {
      // The effect must be absent beforehand, otherwise an operation that does nothing would pass.
      // A failure here leaves only the lambda, and the loop goes on to its next step.
      ASSERT_FALSE(c.fnEffet(cl));
      c.fnOperation(m_clManager);
      EXPECT_TRUE(c.fnEffet(cl));
    });
    // a run is going on, but the calling code is not the report's: the run is left alone
    m_bAppelant = false;
    PendantImpression([&](CBigImpression& cl) {
      c.fnOperation(m_clManager);
      EXPECT_FALSE(c.fnEffet(cl));
    });
    // The next row begins with the case of the report's own code, so the calling context has to be
    // available again.
    m_bAppelant = true;
  }
  // no run at all: nothing to act on, and nothing breaks
  ASSERT_EQ(m_pclComposante->pclGetImpression(), nullptr);
  for (const STCas& c : atab) c.fnOperation(m_clManager);
}

// Setting and reading the page number both go through the calling run. Without one the manager
// answers 0, whether no run exists or the run going on is not the caller's.
TEST_F(ManagerEtatExeTest, ThePageNumberIsTheCallingRunsAndOnlyNumbersFromOneChangeIt) {
  EXPECT_EQ(m_clManager.nGetNumeroPage(), 0) << "outside a run";
  PendantImpression([&](CBigImpression& cl) {
    cl.SetNumeroPage(4);
    EXPECT_EQ(m_clManager.nGetNumeroPage(), 4);
    // Values on the refused side of the limit: 0 and -3 leave the page at 4, and the 1 set after
    // the loop is the smallest number that is accepted.
    for (int n : {0, -3}) {
      m_clManager.SetNumeroPage(n);
      EXPECT_EQ(cl.nGetNumeroPage(), 4) << n << " is ignored";
    }
    m_clManager.SetNumeroPage(1);
    EXPECT_EQ(m_clManager.nGetNumeroPage(), 1);
  });
  m_bAppelant = false;
  PendantImpression([&](CBigImpression&) { EXPECT_EQ(m_clManager.nGetNumeroPage(), 0); });
}

TEST_F(ManagerEtatExeTest, APageNumberSetThroughThePrintInterfaceReachesTheRunningReport) {
  // the engine reaches the report manager through the host, as a print function's number does
  PRN_SetManagerEtatExe(&m_clManager);
  PendantImpression([&](CBigImpression& cl) {
    // The number passes from the print interface to the registered manager and from there to the
    // run, so the answer, the run and the manager must all show 12.
    EXPECT_EQ(m_pclInterface->nSetNumeroPage(12), 12);
    EXPECT_EQ(cl.nGetNumeroPage(), 12);
    EXPECT_EQ(m_clManager.nGetNumeroPage(), 12);
  });
  // The manager is a member of this fixture, so its registration has to be withdrawn before the
  // fixture goes away, or the engine would keep a pointer to a destroyed object.
  PRN_OublieManagerEtatExe();
}

TEST_F(ManagerEtatExeTest, TheSwitchesAreProcessWide) {
  PendantImpression([&](CBigImpression&) {});
  m_clManager.SetOptionMasque(1);
  EXPECT_EQ(g_nOptionMasqueEtat, 1u);
  m_clManager.SetOptionMasque(0);
  EXPECT_EQ(g_nOptionMasqueEtat, 0u);
  m_clManager.SetModeChargement(5);
  EXPECT_EQ(g_nModeChargement, 5u);
  // The switch is a global that outlives the test, so the default is put back for the tests that
  // follow.
  m_clManager.SetModeChargement(MODE_CHARGEMENT_DEFAUT);
  // the character set goes onto the fonts a run creates; 127 lets them keep their own
  LOGFONTW lf{};
  lf.lfHeight = 12;
  lf.lfWeight = 400;
  lf.lfCharSet = 2;
  // copy writes the five letters without a terminator. The name still ends properly because lf was
  // cleared to zero when it was declared.
  std::u16string(u"Arial").copy(lf.lfFaceName, 5);
  // The same font, whose own character set is 2, is added twice. Under 161 it comes out with 161,
  // and under 127 with its own 2. Ending on 127 also leaves fonts created later with their own
  // set.
  m_clManager.SetParamPolice(161);
  m_pclDriver->nAjoutePolice(lf, 0, 0);
  m_clManager.SetParamPolice(127);
  m_pclDriver->nAjoutePolice(lf, 0xFF, 0);
  // The fonts are read from the output once the worker has finished, since reading earlier could
  // miss one.
  m_pclJob->WaitWorkerIdle(0);
  const std::vector<std::string> tab = m_pclSortie->Polices();
  ASSERT_EQ(tab.size(), 2u);
  // The character set is the last word of each font's text, so what follows the last space is
  // compared.
  EXPECT_EQ(tab[0].substr(tab[0].rfind(' ') + 1), "161");
  EXPECT_EQ(tab[1].substr(tab[1].rfind(' ') + 1), "2");
}

// Each row removes or changes one thing a bookmark needs and gives the error expected for it. Some
// refusals carry an error number and others are silent, and both the result and the number are
// part of what is checked.
TEST_F(ManagerEtatExeTest, ABookmarkIsRefusedWithTheErrorOfWhatIsMissing) {
  CEtatExe* pclEtat = Etat(u"Marque");
  LOGFONTW lf{};
  lf.lfHeight = 12;
  CChampExe* pclChamp = klessai::pclAjouteChamp(pclEtat, 4, lf);
  pclEtat->pclVM = &m_clVM;  // the report's code runs in the calling context
  CCodeEssai clCode;
  // A plain integer serves as the node. Each row expects a refusal, so the manager needs its
  // address only as a non-null pointer.
  int nNoeud = 0;
  struct STCas {
    const char* pszCas;
    bool bContexte, bNoeud, bCode;
    CObjetAPCodeETA* pclObjet;  // the object whose code calls
    uint32_t nTraitement;
    uint32_t nErreur;  // 0: refused without an error
  };
  const STCas atab[] = {
      {"no node", true, false, true, pclChamp, eTRAIT_AVANTIMPRESSION, 0},
      {"no call context", false, true, true, pclChamp, eTRAIT_AVANTIMPRESSION, ERR_SIGNET_SANS_OBJET},
      {"no calling object", true, true, false, pclChamp, eTRAIT_AVANTIMPRESSION, 0},
      {"an object without facade", true, true, true, nullptr, eTRAIT_AVANTIMPRESSION, 0},
      {"the report's own code: the object refuses", true, true, true, pclEtat, eTRAIT_AVANTIMPRESSION,
       ERR_SIGNET_SANS_OBJET},
      {"a field's code in another process", true, true, true, pclChamp, eTRAIT_LECTURE, ERR_SIGNET_HORS_ETAT},
  };
  for (const STCas& c : atab) {
    SCOPED_TRACE(c.pszCas);
    m_clVM.m_pclCode = c.bCode ? &clCode : nullptr;
    clCode.m_pclObjet = c.pclObjet;
    m_pclComposante->SetTraitementCourant(c.nTraitement);
    // The count is taken before the call and compared after it, because the manager obtains the
    // object's facade on the way and must return it even when it refuses. A row without an object
    // has nothing to count.
    const uint32_t nAvant = c.pclObjet != nullptr ? nReferences(c.pclObjet) : 0;
    _CXErrorModule9 clErreur;
    EXPECT_FALSE(m_clManager.bAjouteSignet(c.bContexte ? &m_clVM : nullptr, &clErreur, c.bNoeud ? &nNoeud : nullptr));
    EXPECT_EQ(clErreur.nGetIdErreur(), c.nErreur);
    if (c.pclObjet != nullptr) {
      EXPECT_EQ(nReferences(c.pclObjet), nAvant) << "the facade is given back";
    }
    // without an error object the refusal is the same
    EXPECT_FALSE(m_clManager.bAjouteSignet(c.bContexte ? &m_clVM : nullptr, nullptr, c.bNoeud ? &nNoeud : nullptr));
  }
  // clCode is a local of this test while m_clVM belongs to the fixture, so the pointer is cleared
  // before clCode goes away.
  m_clVM.m_pclCode = nullptr;
  m_pclComposante->SetTraitementCourant(-1);
  // The context was assigned directly, without taking a hold, and it is removed the same way, so
  // the hold count TearDown checks is not disturbed.
  pclEtat->pclVM = nullptr;
}

TEST_F(ManagerEtatExeTest, ABookmarkFromAFieldsPrintProcessIsQueuedOnItsReportsPrinter) {
  CEtatExe* pclEtat = Etat(u"Marque");
  LOGFONTW lf{};
  lf.lfHeight = 12;
  CChampExe* pclChamp = klessai::pclAjouteChamp(pclEtat, 4, lf);
  pclEtat->pclVM = &m_clVM;
  CCodeEssai clCode;
  clCode.m_pclObjet = pclChamp;
  m_clVM.m_pclCode = &clCode;
  m_pclComposante->SetTraitementCourant(eTRAIT_APRESIMPRESSION);
  struct CNoeud final : INoeudSignet {
    uint32_t AddRef() override { return ++n; }
    uint32_t Release() override { return --n; }
    // The test's own reference. After the bookmark is queued the count must be 2, and Release does
    // not delete, so the node can live on the stack.
    uint32_t n = 1;
  } clNoeud;  // outlives the printer that holds it
  // Declared after the node, so it is destroyed first and any reference it still holds can be
  // given back to a node that exists.
  klessai::CImprimeurScripte clImprimeur(pclEtat);
  _CXErrorModule9 clErreur;
  // All the conditions of the previous test are met here except the printer, which is attached to
  // the report just below. The refusal then carries no error number.
  EXPECT_FALSE(m_clManager.bAjouteSignet(&m_clVM, &clErreur, &clNoeud)) << "a report without printer";
  EXPECT_EQ(clErreur.nGetIdErreur(), 0u);
  pclEtat->pclImprimeur = &clImprimeur;
  EXPECT_TRUE(m_clManager.bAjouteSignet(&m_clVM, &clErreur, &clNoeud));
  EXPECT_EQ(clErreur.nGetIdErreur(), 0u);
  EXPECT_EQ(clImprimeur.nGetNbSignetsEnAttente(), 1);
  EXPECT_EQ(clNoeud.n, 2u) << "the printer holds its own reference";
  // The printer is a local of this test and the report is not, so the link is cut before the
  // printer is destroyed.
  pclEtat->pclImprimeur = nullptr;
  m_clVM.m_pclCode = nullptr;
  m_pclComposante->SetTraitementCourant(-1);
  pclEtat->pclVM = nullptr;
}

// Three conditions are taken in turn: no run gives null, a run whose code asks for no information
// gives null, and a run whose code asks for it gives the pointer unchanged. Only the address of
// nInfo is compared.
TEST_F(ManagerEtatExeTest, TheRunningReportsInformationObjectComesFromItsCode) {
  int nInfo = 0;
  m_clVM.m_pInfoEtat = &nInfo;
  EXPECT_EQ(m_clManager.nGetInfoEtatCourant(), nullptr) << "outside a run";
  PendantImpression([&](CBigImpression& cl) {
    cl.pclGetEtatReference()->pclVM = &m_clVM;
    m_clVM.m_bInfoEtat = FALSE;
    EXPECT_EQ(m_clManager.nGetInfoEtatCourant(), nullptr) << "the code asks for none";
    m_clVM.m_bInfoEtat = TRUE;
    EXPECT_EQ(static_cast<void*>(m_clManager.nGetInfoEtatCourant()), &nInfo);
    cl.pclGetEtatReference()->pclVM = nullptr;
  });
}

TEST_F(ManagerEtatExeTest, TheFactoriesMakeEmptyCountedElements) {
  for (bool bChamp : {true, false}) {
    IPrnElement* pcl = bChamp ? m_clManager.pclCreePrnChamp() : m_clManager.pclCreePrnBloc();
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->bEstChamp() != 0, bChamp);
    // Filled with values that add up to 10, so a GetRect that wrote nothing would fail the check
    // for a sum of 0.
    CRectBloc rc{1, 2, 3, 4};
    pcl->GetRect(&rc);
    EXPECT_EQ(rc.dHaut + rc.dBas + rc.dGauche + rc.dDroite, 0.0) << "an empty element";
    EXPECT_EQ(pcl->Release(), 0u) << "one reference, the caller's";
  }
}

TEST(MainEtatExe, AnswersItsVersionsHandsOutTheProcessObjectsAndForwardsToTheModel) {
  CSauveEtatExe clSauve;
  CManagerEtatExe clManager;
  CMainEtatExe clMain(&clSauve, &clManager);
  EXPECT_EQ(clMain.nGetVersionInterface(), 2u);
  EXPECT_EQ(clMain.nGetVersion(), 1u);
  EXPECT_EQ(clMain.nGetNumeroModule(), 9u);
  EXPECT_EQ(clManager.nGetVersionInterface(), 8);
  EXPECT_EQ(clManager.nGetVersion(), 1);
  EXPECT_EQ(clManager.nGetNumeroModule(), 9);
  EXPECT_EQ(clMain.pclGetManagerEtatExe(), &clManager);
  EXPECT_EQ(clMain.pclGetSauveEtatExe(), &clSauve);
  EXPECT_EQ(clMain.pReserve9(), nullptr);

  klvm::CVMPrincipal clPrincipal;
  CServiceModeleEssai clService;
  IServiceModele* pclService = nullptr;
  // The lambda refers to the variable pclService, not to its value now. Assigning the service
  // further down is therefore enough for the next model to offer it, with no second registration.
  clPrincipal.EnregistreClasse(u"MainModel", IMainModel::MODULE,
                               [&](int, CXError*) -> void* { return static_cast<IMainModel*>(new CMainModelEssai(pclService)); });
  // The principal context is a global and the replacement is a local of this test, so the former
  // one is kept here and put back before the local is destroyed.
  IVMPrincipal* pclAncien = g_pclVMPrincipal;
  g_pclVMPrincipal = &clPrincipal;
  // without a model service nothing is forwarded and the answer is 0
  clMain.TransmetModele1(1, 2, 3, 4);
  EXPECT_EQ(clMain.nTransmetModele3(), 0);
  pclService = &clService;
  clMain.TransmetModele1(1, 2, 3, 4);
  // The first value is 0, so no line appears for this call in the service's notes. The next call,
  // starting with 5, gives "6 5 6 7 8" with its values in their given order.
  clMain.TransmetModele2(0, 6, 7, 8);
  clMain.TransmetModele2(5, 6, 7, 8);
  EXPECT_EQ(clMain.nTransmetModele3(), 42);
  g_pclVMPrincipal = pclAncien;
  EXPECT_EQ(clService.m_tabAppels, (std::vector<std::string>{"4 1 3 2 4", "6 5 6 7 8", "3"}))
      << "the second and third values swap for the first call; a first value of 0 calls nothing";
  EXPECT_EQ(clService.m_nReferences, 0u) << "the service is given back after each call";
}

}  // namespace

namespace {

// The translatable-text service the host gets as kind 80: the definition it hands over travels
// as a byte buffer, and the texts come back as the record tree.
TEST(SauveEtatExe, ExtractsAndPutsBackTheTextsOfTheDefinitionItIsHanded) {
  // This test uses no fixture, so it installs the host's services itself before it compiles a
  // definition.
  kltest::InstalleServicesHote();
  def::Etat e;
  e.nom = u"Lettre";
  def::Bloc corps;
  corps.element.nom = u"Corps";
  corps.element.type = 4;
  def::Champ c;
  c.element.nom = u"Titre";
  c.element.type = 14;
  c.texte = u"Hello";
  corps.champs = {c};
  e.blocs = {corps};
  const std::vector<uint8_t> octets = kltest::DefinitionCompilee(e);
  ASSERT_FALSE(octets.empty());
  CSimpleBuffer clDefinition(octets.data(), static_cast<uint32_t>(octets.size()));

  CSauveEtatExe clSauve;
  ISauveEtatExe& cl = clSauve;
  EXPECT_EQ(cl.bExtraitTextes(nullptr, 1252), nullptr);
  // The result is a tree that mirrors the definition: the report's name, then its blocks, then
  // each block's fields. With one block and one field, the text "Hello" sits at block 0, field 0.
  // The caller releases the tree.
  CEtatRessourcesML* pclTextes = cl.bExtraitTextes(&clDefinition, 1252);
  ASSERT_NE(pclTextes, nullptr);
  EXPECT_TRUE(pclTextes->sNomEtat.bEgalExact(u"Lettre"));
  ASSERT_EQ(pclTextes->tabBlocs.nGetNombre(), 1);
  ASSERT_EQ(pclTextes->tabBlocs[0]->tabChamps.nGetNombre(), 1);
  CChampRessourcesML& clChamp = *pclTextes->tabBlocs[0]->tabChamps[0];
  EXPECT_TRUE(clChamp.sTexte.bEgalExact(u"Hello"));
  // The tree is changed in place and the same tree is handed to bRemplaceTextes, so this is the
  // text the new definition must carry.
  clChamp.sTexte.Set(u"Bonjour");

  CSimpleBuffer clSortie;
  EXPECT_FALSE(cl.bRemplaceTextes(&clDefinition, nullptr, pclTextes, 1252)) << "no output";
  const uint8_t abFaux[] = {1, 2, 3};
  CSimpleBuffer clFausse(abFaux, 3);
  // Three bytes are no definition, so the call must fail, and it must do so before writing
  // anything: the size of the output is still 0.
  EXPECT_FALSE(cl.bRemplaceTextes(&clFausse, &clSortie, pclTextes, 1252));
  EXPECT_EQ(clSortie.nGetTaille(), 0u) << "the output is left as it was";
  ASSERT_TRUE(cl.bRemplaceTextes(&clDefinition, &clSortie, pclTextes, 1252));
  pclTextes->Release();
  // The output is read back through the same extraction, which shows both that it is a valid
  // definition and that the changed text is in it. The definition handed in served only as the
  // source.
  CEtatRessourcesML* pclRelus = cl.bExtraitTextes(&clSortie, 1252);
  ASSERT_NE(pclRelus, nullptr);
  EXPECT_TRUE(pclRelus->tabBlocs[0]->tabChamps[0]->sTexte.bEgalExact(u"Bonjour"));
  pclRelus->Release();
}

}  // namespace

// --- the calling run's report printed again, a printed element's process ------------------------

namespace {

// The value is taken by copy, so reading it as text works on the copy. A failed conversion and an
// empty text both give u"", so callers cannot tell the two apart.
std::u16string Texte(CAny cl) {
  CXYStringW s;
  if (VALEUR_bEchec(cl.nGetTexteW(&s, 0)) || s.bEstVide()) return u"";
  return s.pGetBuffer();
}

CAny Valeur(const char16_t* psz) {
  CAny cl;
  cl.SetTexteWN(psz);
  return cl;
}

// Records of named items, query parameters, and positions that are record numbers; it notes
// where it is sent and what is saved with a position.
class CSourceEssai final : public CSource {
 public:
  // The position is just a record number. The base class adds the table of field values, which
  // MemoriseValeursChamps fills and a test can fill by hand.
  class CPosition final : public CSourcePosition {
   public:
    explicit CPosition(int i) : m_i(i) {}
    int m_i;
  };
  using Enregistrement = std::map<std::u16string, std::u16string>;

  // The report is kept as a bare pointer. The printer that makes the source holds the report and
  // releases the source first, so the pointer stays valid while the source is used by it.
  CSourceEssai(CEtatExe* pclEtat, std::vector<CAny> tabParametres)
      : CSource(nullptr, nullptr), m_pclEtat(pclEtat), m_tabParametres(std::move(tabParametres)) {}
  // These parameters are what a nested print must be opened with. With an empty list the pointer
  // is null and the count 0.
  CAny* pGetParametres() override { return m_tabParametres.empty() ? nullptr : m_tabParametres.data(); }
  int nGetNbParametres() override { return static_cast<int>(m_tabParametres.size()); }
  // The reading calls all refuse, so the source moves only when a position is restored or a test
  // sets m_i.
  BOOL bLitPremier() override { return FALSE; }
  BOOL bLitSuivant(uintptr_t) override { return FALSE; }
  BOOL bLitPrecedent() override { return FALSE; }
  void Ferme() override {}
  BOOL bOuvre(uintptr_t, uintptr_t) override { return TRUE; }
  BOOL bLitRubrique(const WCHAR*, CAny*, const STOptionsLecture*) override { return FALSE; }
  // a field named after an item of the record takes its value
  BOOL bRemplitChamp(CChampExe* pclChamp) override {
    // Covers both the initial -1, before any record, and an index past the end. With three
    // records, 0 to 2 are accepted.
    if (m_i < 0 || m_i >= static_cast<int>(m_tab.size())) return FALSE;
    auto it = m_tab[m_i].find(pclChamp->pszGetNom());
    // An item missing from the record leaves the field as it was. The tests use this for "Total",
    // which is absent from their records, so its value can come only from a position's table or
    // from the field itself.
    if (it == m_tab[m_i].end()) return FALSE;
    pclChamp->StockeValeur(Valeur(it->second.c_str()));
    return TRUE;
  }
  ISourcePosition* pclSauvePosition() override {
    m_tabJournal.push_back("sauve " + std::to_string(m_i));
    // A new object for each call, holding the index at this moment. Later moves of the source do
    // not change it.
    return new CPosition(m_i);
  }
  BOOL bRestaurePosition(ISourcePosition* pclPosition) override {
    // The cast is unchecked, so a position given to this source must be one of its own CPosition
    // objects.
    m_i = static_cast<CPosition*>(pclPosition)->m_i;
    m_tabJournal.push_back("va " + std::to_string(m_i));
    return TRUE;
  }
  // Goes through each field of each block and stores its current value under the field's name.
  // This is how the values 'C' and '300' can return after a process has run on another record.
  void MemoriseValeursChamps(ISourcePosition* pclPosition) override {
    for (int b = 0; b < m_pclEtat->nGetNbBlocs(); ++b)
      for (int c = 0; c < m_pclEtat->pclGetBloc(b)->nGetNbChamps(); ++c) {
        CChampExe* pclChamp = m_pclEtat->pclGetBloc(b)->pclGetChamp(c);
        CSourcePosition::pstEntree(pclPosition->pclGetTableValeurs(), pclChamp->pszGetNom(), true)->clValeur =
            pclChamp->m_clValeur;
      }
    m_tabJournal.push_back("memorise");
  }

  CEtatExe* m_pclEtat;
  std::vector<CAny> m_tabParametres;
  std::vector<Enregistrement> m_tab;
  int m_i = -1;
  std::vector<std::string> m_tabJournal;
};

// The print information of an input element, which holds what the reader typed.
class CInfoSaisieEssai final : public CInfoChampImpression_Base, public IObservateurSaisie {
 public:
  // Differs from the "vide" written in the definition, so the input test can tell the typed text
  // from the field's own.
  const WCHAR* pszGetTexteSaisie() override { return u"tapé"; }
  void SurValeur(CChampExe*, const CAny&) override {}
};

// The report manager over a print interface that records what it is told, the calling report
// being a form with a name, an amount and an input field, read from a scripted source.
class ManagerAppelantTest : public ManagerEtatExeTest {
 protected:
  // The base fixture has already built a component over the driver's interface. It is deleted and
  // replaced by one over the recording interface, which then needs the same call context, and
  // m_clVM has to be pointed at it. The printer factory is replaced as well, after the base has
  // installed its own.
  void SetUp() override {
    ManagerEtatExeTest::SetUp();
    EcritFiche();
    delete m_pclComposante;
    m_pclComposante = new CComposanteAppelante(&m_clEnregistree);
    m_pclComposante->pSetContexteAppel(&m_pclAppel->stGetContexte());
    m_clVM.m_pclComposante = m_pclComposante;
    s_pclAppelant = this;
    ETAT_pfnCreeImprimeEtat = &ManagerAppelantTest::CreeImprimeurSource;
  }
  void EcritFiche() {
    def::Etat e;
    e.nom = u"Fiche";
    def::Bloc corps;
    corps.element.nom = u"Corps";
    corps.element.type = 4;
    corps.element.rect = {0, 20, 0, 190};
    // The numbers are the code identifiers of the fields. The tests rely on 0x101 for "Nom", both
    // to check which code ran and to register scripts for it.
    for (auto [psz, nType, nId] : {std::tuple{u"Nom", 14, 0x101}, std::tuple{u"Total", 14, 0x102},
                                   std::tuple{u"Saisie", 28, 0x103}}) {
      def::Champ c;
      c.element.nom = psz;
      c.element.type = static_cast<uint16_t>(nType);
      c.element.idCode = static_cast<uint64_t>(nId);
      c.element.rect = {0, 5, 0, 50};
      c.saisie.texte = u"vide";
      corps.champs.push_back(c);
    }
    e.blocs = {corps};
    const std::vector<uint8_t> octets = kltest::DefinitionCompilee(e);
    ASSERT_FALSE(octets.empty());
    std::ofstream f(m_sDossier / (std::string("Fiche") + klvm::CMagasinEtats::kExtension), std::ios::binary);
    f.write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
  }

  // Each report a run opens: its name and the parameters its printer was made with.
  struct STOuverture {
    std::u16string sNom;
    std::vector<std::u16string> tabParametres;
  };
  // A printer that reads the scripted source; its print runs the code of the test once.
  class CImprimeurSource final : public klessai::CImprimeurScripte {
   public:
    explicit CImprimeurSource(CEtatExe* pclEtat) : CImprimeurScripte(pclEtat) {
      pclEtat->AddRef();
      // "Nord" and "12" stand for the parameters of the calling report's source. The nested print
      // must hand these two texts to its own printer.
      m_pclSource = new CSourceEssai(pclEtat, {Valeur(u"Nord"), Valeur(u"12")});
    }
    ~CImprimeurSource() override {
      // The source goes before the report because it keeps an unheld pointer to it.
      m_pclSource->Release();
      m_pclEtat->Release();
    }
    CSourceEssai& clSource() { return *static_cast<CSourceEssai*>(m_pclSource); }
  };
  static CImprimeEtat* CreeImprimeurSource(CBigImpression* pclDriver, IComposanteImpression* pclComposante,
                                           CEtatExe* pclEtat, IImpression* pclImpression, void*, const void* pParametres,
                                           int) {
    ManagerAppelantTest& t = *s_pclAppelant;
    // documents print through their own printer
    if (pclEtat->nTypeEtat == eETAT_DOCUMENT)
      return ETAT_pclCreeImprimeEtat(pclDriver, pclComposante, pclEtat, pclImpression, nullptr, nullptr, 0);
    STOuverture st{pclEtat->sGetNom().pszGetTexte(), {}};
    // The parameters arrive as an untyped array, and the report's own count is its only bound.
    // They are turned into text at once, so the record does not depend on the array staying alive.
    for (int i = 0; i < pclEtat->nNbParametresAppel; ++i)
      st.tabParametres.push_back(Texte(static_cast<const CAny*>(pParametres)[i]));
    t.m_tabOuvertures.push_back(st);
    // The opening is noted before it is refused, so a nested run that fails still shows up in the
    // list of openings while its print never starts.
    if (t.m_bRefuse) return nullptr;
    auto* pcl = new CImprimeurSource(pclEtat);
    pcl->m_fnImprime = [&t](klessai::CImprimeurScripte& clImprimeur) {
      CBigImpression* pclImpression = t.m_pclComposante->pclGetImpression();
      pclImpression->bPrepareEtat(clImprimeur.pclGetEtat());
      // Noted at each print: 0 for the calling run and 1 for a nested one, so the list shows both
      // how many prints happened and which of them was a re-run.
      t.m_tabReimpressions.push_back(pclImpression->nGetNbReimpressions());
      if (t.m_fnPendant) t.m_fnPendant(*pclImpression);
      return TRUE;
    };
    return pcl;
  }
  // The report printed, the calling code running inside its run.
  void PendantFiche(std::function<void(CBigImpression&, CEtatExe&, CSourceEssai&)> fn) {
    // Hands the test the run, its report and its scripted source. The casts hold because
    // CreeImprimeurSource is the factory in use for this report.
    PendantImpressionDe(u"Fiche", [&](CBigImpression& cl) {
      CEtatExe& clEtat = *cl.pclGetEtatReference();
      fn(cl, clEtat, static_cast<CImprimeurSource*>(cl.pclGetImprimeurReference())->clSource());
    });
  }
  void PendantImpressionDe(const char16_t* pszNom, std::function<void(CBigImpression&)> fn) {
    bool bVu = false;
    m_fnPendant = [&](CBigImpression& cl) {
      if (bVu) return;
      // The tests ask for a nested print from inside fn, and that print's printer calls
      // m_fnPendant again. Setting the mark first keeps the nested print from asking for yet
      // another one.
      bVu = true;
      fn(cl);
    };
    m_pclComposante->ImprimeEtat(pszNom);
    m_fnPendant = nullptr;
    EXPECT_TRUE(bVu) << "the report printed; error " << m_pclComposante->CKLLibrary::pclGetErreur()->nGetIdErreur();
  }
  CChampExe* pclChamp(CEtatExe& clEtat, const char16_t* pszNom) {
    CBlocExe* pclBloc = clEtat.pclGetBloc(0);
    for (int i = 0; i < pclBloc->nGetNbChamps(); ++i)
      if (std::u16string(pclBloc->pclGetChamp(i)->pszGetNom()) == pszNom) return pclBloc->pclGetChamp(i);
    ADD_FAILURE() << "no such field";
    return nullptr;
  }

  // A member of the fixture, so it is still alive when TearDown deletes the component built over
  // it.
  kltest::CImpressionEnregistree m_clEnregistree;
  std::vector<STOuverture> m_tabOuvertures;
  std::vector<int> m_tabReimpressions;
  bool m_bRefuse = false;
  static inline ManagerAppelantTest* s_pclAppelant = nullptr;
};

TEST_F(ManagerAppelantTest, PrintsTheCallingReportAgainInANestedRunUnderItsNameAndWithItsSourcesParameters) {
  PendantFiche([&](CBigImpression& cl, CEtatExe&, CSourceEssai&) {
    // Emptied so that the checks below see the calls of the nested run alone, not those that
    // started the calling run.
    m_clEnregistree.Vide();
    m_clManager.ReimprimeEtatAppelant(3, 4);
    // The first opening is the calling run's, the second the nested one's, which is why index 1 is
    // examined.
    ASSERT_EQ(m_tabOuvertures.size(), 2u);
    EXPECT_EQ(m_tabOuvertures[1].sNom, u"Fiche");
    EXPECT_EQ(m_tabOuvertures[1].tabParametres, (std::vector<std::u16string>{u"Nord", u"12"}));
    EXPECT_EQ(m_tabReimpressions, (std::vector<int>{0, 1})) << "the nested run printed, marked as a re-run";
    EXPECT_EQ(m_pclComposante->pclGetImpression(), &cl) << "the calling run is current again";
    EXPECT_EQ(m_clEnregistree.tabTextes("bReserve110Defaut"), (std::vector<std::string>{"bReserve110Defaut(7, 3, 4)"}));
    EXPECT_EQ(m_clEnregistree.nAppels("bLibereJobs"), 1);
    const std::vector<std::string> tab = m_clEnregistree.tabTextes();
    const auto itDebut = std::find(tab.begin(), tab.end(), "bReserve110Defaut(7, 3, 4)");
    const auto itFin = std::find(tab.begin(), tab.end(), "bLibereJobs()");
    EXPECT_LT(itDebut - tab.begin(), std::find(tab.begin(), tab.end(), "vActiveModeEtat()") - tab.begin());
    // The position must be the last one in the list. Had the call been missing, find would give
    // the end, one place further, and the check would fail.
    EXPECT_EQ(itFin - tab.begin(), static_cast<long>(tab.size()) - 1) << "the nested run ends last";
  });
}

// A chain (a report and a document) or a document printed at once, printed again while it runs:
// a nested run of its own prints the same members again, between the two notices.
TEST_F(ManagerAppelantTest, AChainedPrintOrADocumentIsPrintedAgainInANestedRun) {
  klvm::CDocumentVM clDocument;
  clDocument.AjoutePage();
  // Both factories are globals. They are saved here and restored at the end, so later tests are
  // not left with the ones installed below.
  const PFNCreeImprimeDocument pfnAvant = ETAT_pfnCreeImprimeDocument;
  const PFNCreeImprimeEnchainement pfnChaineAvant = ETAT_pfnCreeImprimeEnchainement;
  ETAT_pfnCreeImprimeEnchainement = &ETAT_pclCreeImprimeEnchainement;
  ETAT_pfnCreeImprimeDocument = [](CBigImpression* pclDriver, IComposanteImpression* pclComposante,
                                   IImpression* pclImpression, CEtatPourTT* pclEtat) -> CImprimeEtat* {
    return new CImprimeTT(pclDriver, pclComposante, pclImpression, pclEtat);
  };
  auto* pclObjet = static_cast<IObjetDocumentHote*>(&clDocument);
  m_clEnregistree.SetResultat("bDebutImpression", 1);
  m_clEnregistree.SetResultat("bImprimeElement", 1);
  // Each row says how the print is started, which recorded call lets the host ask for the second
  // print, and what both prints together must amount to. The document has one page, so two pages
  // mean it printed twice.
  const struct {
    const char* pszCas;
    std::function<void()> fnImprime;  // the print, during which the host asks for it again
    const char* pszPendant;           // the print interface's call that lets the host ask (null: the report's print)
    size_t nOuverturesFiche;          // the reports opened by name, both prints together
    int nPagesDocument;               // the document's pages, both prints together
  } tabCas[] = {
      {"a document printed at once", [&] { m_pclComposante->AjouteObjetEnchainement(pclObjet); }, "pCreeFormatPage", 0, 2},
      {"a chain of a report and the document",
       [&] {
         m_pclComposante->AjouteEtatEnchainement(u"Fiche");
         m_pclComposante->AjouteEtatObjetEnchainement(pclObjet);
         m_pclComposante->ImprimeEnchainement();
       },
       "pCreeFormatPage", 2, 2},
  };
  for (const auto& c : tabCas) {
    SCOPED_TRACE(c.pszCas);
    m_tabOuvertures.clear();
    m_tabReimpressions.clear();
    m_clEnregistree.Vide();
    bool bDemande = false;
    CBigImpression* pclAppelante = nullptr;
    const auto fnDemande = [&] {
      // The nested print calls pCreeFormatPage too, which leads back here. Without this mark each
      // print would ask for another one.
      if (bDemande) return;
      bDemande = true;
      pclAppelante = m_pclComposante->pclGetImpression();
      m_clManager.ReimprimeEtatAppelant(3, 4);
      EXPECT_EQ(m_pclComposante->pclGetImpression(), pclAppelante) << "the calling run is current again";
    };
    if (c.pszPendant != nullptr) m_clEnregistree.SetAction(c.pszPendant, fnDemande);
    else m_fnPendant = [&](CBigImpression&) { fnDemande(); };
    c.fnImprime();
    // The action refers to locals of this loop, so it is removed before they go out of scope.
    if (c.pszPendant != nullptr) m_clEnregistree.SetAction(c.pszPendant, nullptr);
    m_fnPendant = nullptr;
    ASSERT_TRUE(bDemande);
    EXPECT_NE(pclAppelante, nullptr);
    // For the chain, 2 is one opening by the chain and one by the nested run. A document alone
    // opens no report by name, so the count stays 0.
    EXPECT_EQ(m_tabOuvertures.size(), c.nOuverturesFiche);
    if (c.nOuverturesFiche > 0) {
      EXPECT_EQ(m_tabOuvertures.back().sNom, u"Fiche");
      EXPECT_EQ(m_tabReimpressions.back(), 1) << "the nested run is a re-run";
    }
    EXPECT_EQ(m_clEnregistree.nAppels("pCreeFormatPage"), c.nPagesDocument) << "the document printed twice";
    EXPECT_EQ(m_clEnregistree.tabTextes("bReserve110Defaut"), (std::vector<std::string>{"bReserve110Defaut(7, 3, 4)"}));
    EXPECT_EQ(m_clEnregistree.nAppels("bLibereJobs"), 1);
  }
  // After four prints in all, two for each row, no reference to the document may be left.
  EXPECT_EQ(clDocument.nGetCompte(), 0u);
  ETAT_pfnCreeImprimeDocument = pfnAvant;
  ETAT_pfnCreeImprimeEnchainement = pfnChaineAvant;
}

// First the nested run starts but gets no printer, then there is no calling context. In both cases
// the calling run must stay current, and neither the opening nor the closing notice may be sent.
TEST_F(ManagerAppelantTest, ARePrintThatCannotOpenOrHasNoCallingRunChangesNothing) {
  PendantFiche([&](CBigImpression& cl, CEtatExe&, CSourceEssai&) {
    m_clEnregistree.Vide();
    m_bRefuse = true;  // the nested run cannot take the report
    m_clManager.ReimprimeEtatAppelant(3, 4);
    m_bRefuse = false;
    // The second entry is the refused attempt. The count is still 2 after the request without a
    // calling context, so that one did not even try to open the report.
    EXPECT_EQ(m_tabOuvertures.size(), 2u);
    EXPECT_EQ(m_pclComposante->pclGetImpression(), &cl);
    EXPECT_EQ(m_clEnregistree.nAppels("bReserve110Defaut") + m_clEnregistree.nAppels("bLibereJobs"), 0);
    // the calling code is not the report's
    m_clEnregistree.Vide();
    m_bAppelant = false;
    m_clManager.ReimprimeEtatAppelant(3, 4);
    IPrnElement* pcl = m_clManager.pclCreePrnChamp();
    m_clManager.nDeclencheTraitementChamp(pcl, 1, 2, 3, 4);
    pcl->Release();
    m_bAppelant = true;
    EXPECT_EQ(m_tabOuvertures.size(), 2u);
    EXPECT_EQ(m_clEnregistree.tabAppels().size(), 0u);
  });
  // Only the calling run reached its print, so a single 0 is noted.
  EXPECT_EQ(m_tabReimpressions, (std::vector<int>{0}));
}

// The host's object for a process, counting its references.
struct CObjetArgument final : IAddRefRelease {
  uint32_t AddRef() override { return ++nRefs; }
  uint32_t Release() override { return --nRefs; }
  uint32_t nRefs = 1;
};

// The source stands on record 2 while the element was printed from record 0. Its process must see
// record 0, after which the source and the fields must be back as they were. The journal of source
// calls fixes the order: save, memorise, go to the element's record, return.
TEST_F(ManagerAppelantTest, AnElementsProcessRunsOnTheRecordItWasPrintedFromAndTheSourceComesBack) {
  struct STCas {
    const char* pszCas;
    uint32_t nEvenement;
    bool bActif, bPosition;
    std::vector<std::string> tabJournal;
    std::u16string sNom, sTotal;  // what the process sees; empty: no process ran
  };
  // In the first row the name A is read from record 0 and the amount 100 comes from the position's
  // table, since the records have no "Total". Without a position the process sees the current C
  // and 300. An element that takes no clicks still has its record visited, but its code does not
  // run; for another event that flag makes no difference.
  const STCas atab[] = {
      {"a click on an element printed from record 0", eTRAIT_CLIC, true, true,
       {"sauve 2", "memorise", "va 0", "va 2"}, u"A", u"100"},
      {"an element without its record's position", eTRAIT_CLIC, true, false, {"sauve 2", "memorise", "va 2"}, u"C",
       u"300"},
      {"a click on an element that takes no clicks", eTRAIT_CLIC, false, true, {"sauve 2", "memorise", "va 0", "va 2"},
       u"", u""},
      {"another event", eTRAIT_APRESIMPRESSION, false, true, {"sauve 2", "memorise", "va 0", "va 2"}, u"A", u"100"},
  };
  for (const STCas& c : atab) {
    SCOPED_TRACE(c.pszCas);
    CObjetArgument clArgument;
    PendantFiche([&](CBigImpression& cl, CEtatExe& clEtat, CSourceEssai& clSource) {
      clSource.m_tab = {{{u"Nom", u"A"}}, {{u"Nom", u"B"}}, {{u"Nom", u"C"}}};
      clSource.m_i = 2;
      CChampExe* pclNom = pclChamp(clEtat, u"Nom");
      CChampExe* pclTotal = pclChamp(clEtat, u"Total");
      pclNom->StockeValeur(Valeur(u"C"));
      pclTotal->StockeValeur(Valeur(u"300"));
      // the element printed from record 0 keeps that record's position and the amount it showed
      auto* pclImprimee = new CSourceEssai::CPosition(0);
      // The test takes its own hold on the position and gives it back at the end, so the table can
      // still be used whatever the element does with its reference.
      pclImprimee->AddRef();
      CSourcePosition::pstEntree(pclImprimee->pclGetTableValeurs(), u"Total", true)->clValeur = Valeur(u"100");
      auto* pclElement = dynamic_cast<CPrnChamp*>(m_clManager.pclCreePrnChamp());
      pclElement->SetSource(pclNom);
      pclElement->SetDrapeauChamp(CPrnChamp::CHAMP_ACTIF, c.bActif);
      pclElement->SetInterfaceAction(c.bPosition ? pclImprimee : nullptr);
      // the field's code runs in the calling context
      IVM* pclVMEtat = clEtat.pclVM;
      clEtat.pclVM = &m_clVM;
      std::u16string sNom, sTotal;
      m_clVM.m_fnCode = [&](uint64_t nId, uint32_t nTraitement, uintptr_t nArgument) {
        EXPECT_EQ(nId, 0x101u);
        EXPECT_EQ(nTraitement, c.nEvenement);
        // the host hears of the calling code's context; the host's object for the process is the
        // field's code context
        EXPECT_EQ(nArgument, 7u);
        EXPECT_EQ(pclNom->pclGetContexteCode(), &clArgument);
        EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr) << "the calling run is detached";
        if (c.nEvenement == eTRAIT_CLIC) {
          // the report functions of the click's code act on the calling run
          EXPECT_EQ(m_pclComposante->pclGetImpressionSecondaire(), &cl);
        }
        sNom = Texte(pclNom->m_clValeur);
        sTotal = Texte(pclTotal->m_clValeur);
      };
      m_clEnregistree.Vide();
      // The object travels as an integer, so it is converted to IAddRefRelease* first: the number
      // must be the address of that interface, which is what the receiver can turn it back into.
      m_clManager.nDeclencheTraitement(pclElement, static_cast<int>(c.nEvenement), 5, 6,
                                       reinterpret_cast<intptr_t>(static_cast<IAddRefRelease*>(&clArgument)));
      m_clVM.m_fnCode = nullptr;
      EXPECT_EQ(pclNom->pclGetContexteCode(), nullptr) << "the field has no code context after the run";
      EXPECT_EQ(clArgument.nRefs, 1u);
      clEtat.pclVM = pclVMEtat;
      EXPECT_EQ(clSource.m_tabJournal, c.tabJournal);
      EXPECT_EQ(sNom, c.sNom);
      EXPECT_EQ(sTotal, c.sTotal);
      // The last "va 2" in the journal covers only the source's position. These two checks cover
      // the fields themselves, which held A and 100 during the process.
      EXPECT_EQ(Texte(pclNom->m_clValeur), u"C") << "the fields hold their values again";
      EXPECT_EQ(Texte(pclTotal->m_clValeur), u"300");
      EXPECT_EQ(m_pclComposante->pclGetImpression(), &cl);
      EXPECT_EQ(m_pclComposante->pclGetImpressionSecondaire(), nullptr);
      const bool bClic = c.nEvenement == eTRAIT_CLIC;
      // A click is announced with the context number, the two values passed by the caller and,
      // between them, whether the element takes clicks: "bReserve110(7, 5, 1, 6)" when it does and
      // 0 in third place when it does not. Other events send neither this notice nor bLibereJobs.
      EXPECT_EQ(m_clEnregistree.tabTextes("bReserve110"),
                bClic ? std::vector<std::string>{"bReserve110(7, 5, " + std::to_string(c.bActif) + ", 6)"}
                      : std::vector<std::string>{});
      EXPECT_EQ(m_clEnregistree.nAppels("bLibereJobs"), bClic ? 1 : 0);
      pclElement->Release();
      pclImprimee->Release();
    });
  }
}

// The field's click process written in the host's language: it reads the field values of the
// record the element was printed from and the host keeps what it saw.
TEST_F(ManagerAppelantTest, AClickProcessInTheHostsLanguageRunsOnTheRecordOfItsElement) {
  klvm::CMoteurCode clCode;
  // The script joins three readings with slashes: the name, the amount by its field name, and the
  // same amount through the report's name. Both ways of naming the field must give the element's
  // record, hence "A/100/100" and not "B/200/200".
  clCode.EnregistreTraitement(0x101, eTRAIT_CLIC, "Seen = Nom .. '/' .. Total .. '/' .. Fiche.Total");
  klvm::CAppelVM clVMCode(kltest::MemoireHote(), 7, std::span<const char* const>{});
  clVMCode.SetCode(&clCode);
  // This context replaces m_clVM as the report's for the click, so it needs the component of its
  // own accord for the script to reach the report.
  clVMCode.SetComposanteEtat(m_pclComposante);
  PendantFiche([&](CBigImpression&, CEtatExe& clEtat, CSourceEssai& clSource) {
    clSource.m_tab = {{{u"Nom", u"A"}}, {{u"Nom", u"B"}}};
    clSource.m_i = 1;
    CChampExe* pclNom = pclChamp(clEtat, u"Nom");
    pclNom->StockeValeur(Valeur(u"B"));
    pclChamp(clEtat, u"Total")->StockeValeur(Valeur(u"200"));
    auto* pclImprimee = new CSourceEssai::CPosition(0);
    pclImprimee->AddRef();
    CSourcePosition::pstEntree(pclImprimee->pclGetTableValeurs(), u"Total", true)->clValeur = Valeur(u"100");
    auto* pclElement = dynamic_cast<CPrnChamp*>(m_clManager.pclCreePrnChamp());
    pclElement->SetSource(pclNom);
    pclElement->SetDrapeauChamp(CPrnChamp::CHAMP_ACTIF, true);
    pclElement->SetInterfaceAction(pclImprimee);
    IVM* pclVMEtat = clEtat.pclVM;
    clEtat.pclVM = &clVMCode;
    m_clManager.nDeclencheTraitement(pclElement, static_cast<int>(eTRAIT_CLIC), 5, 6, 0);
    clEtat.pclVM = pclVMEtat;
    klvm::STValeurCode st;
    // The variable exists only if the script ran, so this check comes before its text is compared.
    ASSERT_TRUE(clCode.bLitVariable("Seen", st)) << "the click process ran";
    EXPECT_EQ(st.sTexte, u"A/100/100") << "it saw the record its element was printed from";
    EXPECT_EQ(Texte(pclNom->m_clValeur), u"B") << "and the fields hold the current record's values again";
    pclElement->Release();
    pclImprimee->Release();
  });
}

// A click process that fails stops the run it was clicked in; one that succeeds lets it go on.
TEST_F(ManagerAppelantTest, AClickProcessThatFailsStopsItsRun) {
  klvm::CMoteurCode clCode;
  // The script raises its error only when the name is B, so the same code gives both the
  // succeeding and the failing click.
  clCode.EnregistreTraitement(0x101, eTRAIT_CLIC, "if Nom == 'B' then error('refused') end");
  klvm::CAppelVM clVMCode(kltest::MemoireHote(), 7, std::span<const char* const>{});
  clVMCode.SetCode(&clCode);
  clVMCode.SetComposanteEtat(m_pclComposante);
  for (const char16_t* pszNom : {u"A", u"B"}) {
    const bool bEchec = std::u16string(pszNom) == u"B";
    SCOPED_TRACE(bEchec ? "a failing click" : "a click that succeeds");
    // Starts as the opposite of what is expected, so the check after the print fails if the lambda
    // never reached the line that reads the run's state.
    bool bArreteApres = !bEchec;
    PendantFiche([&](CBigImpression& cl, CEtatExe& clEtat, CSourceEssai&) {
      CChampExe* pclNom = pclChamp(clEtat, u"Nom");
      pclNom->StockeValeur(Valeur(pszNom));
      auto* pclElement = dynamic_cast<CPrnChamp*>(m_clManager.pclCreePrnChamp());
      pclElement->SetSource(pclNom);
      pclElement->SetDrapeauChamp(CPrnChamp::CHAMP_ACTIF, true);
      IVM* pclVMEtat = clEtat.pclVM;
      clEtat.pclVM = &clVMCode;
      // Clears the mark, so that a run found stopped afterwards was stopped by this click.
      cl.SetArrete(FALSE);
      m_clManager.nDeclencheTraitement(pclElement, static_cast<int>(eTRAIT_CLIC), 5, 6, 0);
      clEtat.pclVM = pclVMEtat;
      bArreteApres = cl.bEstArrete();
      pclElement->Release();
    });
    EXPECT_EQ(bArreteApres, bEchec);
  }
}

TEST_F(ManagerAppelantTest, AnInputFieldsProcessReadsWhatWasTypedIntoItsPrintedElement) {
  PendantFiche([&](CBigImpression&, CEtatExe& clEtat, CSourceEssai&) {
    CChampExe* pclSaisie = pclChamp(clEtat, u"Saisie");
    auto* pclElement = dynamic_cast<CPrnChamp*>(m_clManager.pclCreePrnChamp());
    pclElement->SetSource(pclSaisie);
    auto* pclInfo = new CInfoSaisieEssai;
    pclElement->SetInfoChampImpression(pclInfo);
    // The test drops its own reference once the element has the object, so from here on the
    // element must keep it alive.
    pclInfo->Release();
    IVM* pclVMEtat = clEtat.pclVM;
    clEtat.pclVM = &m_clVM;
    std::u16string sVue;
    m_clVM.m_fnCode = [&](uint64_t, uint32_t, uintptr_t) {
      CAny clValeur;
      // The value is read through the field's property, as code of the report would, and at the
      // moment the process runs. Read outside the process, the same property gives the
      // definition's "vide".
      pclSaisie->bGetPropValeur(&clValeur, nullptr);
      sVue = Texte(clValeur);
    };
    // The element is not marked as taking clicks, and this event does not need it to be. The final
    // 0 means that no host object goes with the process.
    m_clManager.nDeclencheTraitement(pclElement, static_cast<int>(eTRAIT_APRESIMPRESSION), 0, 0, 0);
    m_clVM.m_fnCode = nullptr;
    clEtat.pclVM = pclVMEtat;
    EXPECT_EQ(sVue, u"tapé");
    CAny clApres;
    pclSaisie->bGetPropValeur(&clApres, nullptr);
    EXPECT_EQ(Texte(clApres), u"vide") << "outside the process the field has its own text again";
    pclElement->Release();
  });
}

}  // namespace
