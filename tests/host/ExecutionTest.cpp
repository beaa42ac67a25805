// The command channel of the library: binding to the host module, the services asked and
// kept, counted opens, closes, starts and stops, the type handshake and the messages the
// library sends the host. The library's objects are linked in; the host is the stand-in.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

#include "foundation/host/HostServices.h"
#include "foundation/values/CAny.h"
#include "host/entry/CBaseExecutionDLL.h"
#include "host/entry/EXEC.h"
#include "host/entry/EXT.h"
#include "outputs/elements/IManagerEtatExe.h"
#include "report/printing/host/IMainEtatExe.h"
#include "report/printing/host/ISauveEtatExe.h"
#include "platform/vm/api/Exports.h"
#include "platform/vm/lib/CHoteVM.h"
#include "platform/win/WinEvent.h"
#include "platform/win/WinThread.h"

namespace {

using klvm::CHoteVM;
using klvm::STAppelHote;

// The tests compare the whole journal with these lists, so the order of the requests counts as
// well as their set. Version 11 differs by one extra request, service 7, placed between 16 and 1.
const std::vector<uint32_t> aSERVICES_V12 = {9, 10, 12, 13, 15, 14, 17, 16, 1, 5, 2, 3, 4, 8};
const std::vector<uint32_t> aSERVICES_V11 = {9, 10, 12, 13, 15, 14, 17, 16, 7, 1, 5, 2, 3, 4, 8};

// A made-up address, used only to recognise the pointer in comparisons. No object lives there, so
// nothing may be called through it.
IVMPrincipal* pclPrincipalEtranger() { return reinterpret_cast<IVMPrincipal*>(0x5A5A0); }

// The library keeps its state in globals that outlive a test, so the fixture resets them both
// before and after each one. The reset afterwards happens while m_clHote still exists, so no
// global is left pointing into a destroyed host.
class ExecutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_clHote.bEstPret()) << m_clHote.sGetErreur();
    RemetAZero();
  }
  void TearDown() override { RemetAZero(); }

  // The library as loaded: no channel, no start, no service.
  static void RemetAZero() {
    while (g_pclExecutionDLL.load() != nullptr) Execution(eEXEC_FERME, nullptr, 0);
    // Set by hand because the loop above stops as soon as the object is gone, and a last stop can
    // delete the object while the open count is still 1.
    g_nNbOuvertures = 0;
    while (g_nNbInitBibliotheque.load() > 0) ExternalTermLibrary(nullptr);
    g_pclVMPrincipal = nullptr;
    g_pclVMTypes = nullptr;
    g_pclVMLocale = nullptr;
    g_pclVMMemoire = nullptr;
    g_pclVMThreadUI = nullptr;
    // A close does not lower g_nValeurHoteMax8, so without this a large value from one test would
    // hide a smaller one expected by the next.
    g_nTypeHote = g_nValeurHote2 = g_nValeurHote3 = g_dwOptionsHote = g_nValeurHote5 = g_nValeurHoteMax8 = 0;
    g_pServiceHote10 = g_pServiceHote14 = g_pServiceHote15 = g_pServiceHote17 = nullptr;
    g_pclTypeCadre = g_pclTypeCertificat = nullptr;
  }

  uint32_t nOuvre(uint32_t nVersion = 12, IVMPrincipal* pclPrincipal = nullptr, HMODULE hModule = nullptr) {
    STOuvertureExecution st = m_clHote.stOuverture(nVersion);
    if (pclPrincipal != nullptr) st.pclVMPrincipal = pclPrincipal;
    if (hModule != nullptr) st.hModuleHote = hModule;
    return Execution(eEXEC_OUVRE, &st, 0);
  }
  uint32_t nFerme() { return Execution(eEXEC_FERME, nullptr, 0); }
  // Returns the services asked since the journal was last cleared, then clears it. The whole
  // journal goes, other messages included, so count detachments before calling this.
  std::vector<uint32_t> aServices() {
    auto a = m_clHote.aServicesDemandes();
    m_clHote.EffaceJournal();
    return a;
  }
  // Counts without clearing, so repeated calls see the same messages.
  size_t nDetachements() {
    size_t n = 0;
    for (const auto& st : m_clHote.aJournal()) n += st.nCommande == eHOTE_DETACHE;
    return n;
  }

  // Built anew for each test, so journal and answers set in one test do not reach another.
  CHoteVM m_clHote;
};

TEST_F(ExecutionTest, OpenBindsThroughTheHostEntryAndKeepsEveryAnswer) {
  // Each service gets a different value, so an answer stored in the wrong global cannot go
  // unnoticed.
  const std::pair<uint32_t, uintptr_t> aValeurs[] = {{1, 20},      {2, 0x22},     {3, 0x33},     {4, 1},
                                                     {5, 0x55},    {8, 0x88},     {10, 0x1010},  {14, 0x1414},
                                                     {15, 0x1515}, {17, 0x1717}};
  for (const auto& [nService, nValeur] : aValeurs) m_clHote.SetValeurService(nService, nValeur);
  ASSERT_EQ(nOuvre(12), 1u);
  EXPECT_EQ(aServices(), aSERVICES_V12);
  EXPECT_EQ(g_pclVMPrincipal, static_cast<IVMPrincipal*>(&m_clHote.clPrincipal()));
  EXPECT_EQ(g_pclVMTypes, static_cast<IVMTypes*>(&m_clHote.clTypes()));
  EXPECT_EQ(g_pclVMMemoire, static_cast<IVMMemoire*>(&m_clHote.clMemoire()));
  EXPECT_EQ(g_pclVMThreadUI, static_cast<IVMThreadUI*>(&m_clHote.clThreadUI()));
  EXPECT_EQ(g_pclVMLocale, static_cast<IVMLocale*>(&m_clHote.clLocale()));
  EXPECT_EQ(g_nTypeHote, 20u);
  EXPECT_EQ(g_nValeurHote2, 0x22u);
  EXPECT_EQ(g_nValeurHote3, 0x33u);
  EXPECT_EQ(g_dwOptionsHote, 1u);
  EXPECT_EQ(g_nValeurHote5, 0x55u);
  EXPECT_EQ(g_nValeurHoteMax8, 0x88u);
  EXPECT_EQ(g_pServiceHote10, reinterpret_cast<void*>(0x1010));
  EXPECT_EQ(g_pServiceHote14, reinterpret_cast<void*>(0x1414));
  EXPECT_EQ(g_pServiceHote15, reinterpret_cast<void*>(0x1515));
  EXPECT_EQ(g_pServiceHote17, reinterpret_cast<void*>(0x1717));
  EXPECT_EQ(g_nNbOuvertures.load(), 1);
}

// The same foreign pointer is put in the record for every version; only the version decides
// whether it is used or the host is asked instead.
TEST_F(ExecutionTest, TheMainServiceComesFromTheRecordOnlyFromVersion12) {
  struct Cas {
    uint32_t nVersion;
    std::vector<uint32_t> aAttendus;
    IVMPrincipal* pclAttendu;
  };
  const Cas aCas[] = {
      {12, aSERVICES_V12, pclPrincipalEtranger()},
      {13, aSERVICES_V12, pclPrincipalEtranger()},
      {11, aSERVICES_V11, &m_clHote.clPrincipal()},  // word 4 is not read: service 7 is asked
  };
  for (const auto& c : aCas) {
    ASSERT_EQ(nOuvre(c.nVersion, pclPrincipalEtranger()), 1u);
    EXPECT_EQ(aServices(), c.aAttendus) << "version " << c.nVersion;
    EXPECT_EQ(g_pclVMPrincipal, c.pclAttendu) << "version " << c.nVersion;
    // Only a first open binds, so each case must close before the next one can ask for services
    // again.
    nFerme();
  }
}

// The cases build on each other because the kept value survives the close. 0x50 beats the initial
// 0, then 0x20 is ignored. 0x80000000 would be negative in a signed 32-bit comparison and lose to
// 0x50, and 0x7FFFFFFF would then wrongly replace it; unsigned, 0x80000000 wins and stays.
TEST_F(ExecutionTest, Service8IsKeptOnlyWhenGreaterUnsigned) {
  struct Cas {
    uintptr_t nReponse;
    uint32_t nGarde;
  };
  const Cas aCas[] = {{0x50, 0x50}, {0x20, 0x50}, {0x80000000, 0x80000000}, {0x7FFFFFFF, 0x80000000}};
  for (const auto& c : aCas) {
    m_clHote.SetValeurService(8, c.nReponse);
    ASSERT_EQ(nOuvre(), 1u);
    EXPECT_EQ(g_nValeurHoteMax8, c.nGarde) << std::hex << c.nReponse;
    nFerme();
  }
}

TEST_F(ExecutionTest, OpensAndClosesAreCountedAndOnlyTheFirstOpenBinds) {
  ASSERT_EQ(nOuvre(), 1u);
  // Called only to clear the journal, so that the next check sees the second open alone.
  aServices();
  // The module handle 0x1 is not a real one: had this open tried to bind, it could not have found
  // the host's entry.
  ASSERT_EQ(nOuvre(11, pclPrincipalEtranger(), reinterpret_cast<HMODULE>(0x1)), 1u);
  EXPECT_TRUE(aServices().empty());  // neither the module nor the main object of this record is read
  EXPECT_EQ(g_pclVMPrincipal, static_cast<IVMPrincipal*>(&m_clHote.clPrincipal()));
  EXPECT_EQ(g_nNbOuvertures.load(), 2);
  EXPECT_EQ(nFerme(), 1u);
  // Two opens need two closes. The first only lowers the count; the second deletes the object and
  // clears the host pointers.
  EXPECT_NE(g_pclExecutionDLL.load(), nullptr);
  EXPECT_NE(g_pclVMLocale, nullptr) << "an open remains: the services stay";
  EXPECT_EQ(nFerme(), 1u);
  EXPECT_EQ(g_pclExecutionDLL.load(), nullptr);
  EXPECT_EQ(nDetachements(), 0u);  // closing is not detaching
  // the host may go once it closed the last time: nothing of it is kept
  EXPECT_EQ(g_pclVMPrincipal, nullptr);
  EXPECT_EQ(g_pclVMTypes, nullptr);
  EXPECT_EQ(g_pclVMLocale, nullptr);
  EXPECT_EQ(g_pclVMMemoire, nullptr);
  EXPECT_EQ(g_pclVMThreadUI, nullptr);
  ASSERT_EQ(nOuvre(), 1u);
  EXPECT_EQ(aServices(), aSERVICES_V12);  // a new object binds again
}

// A failed open leaves its object behind but is not counted, so the caller owes no close for it.
// The next open finds that object unbound and binds it, instead of treating it as already open.
TEST_F(ExecutionTest, AnOpenThatCannotBindIsRetriedByTheNextOpen) {
  void* hLibC = dlopen("libc.so.6", RTLD_NOW | RTLD_LOCAL);  // a module without "Execution"
  ASSERT_NE(hLibC, nullptr);
  EXPECT_EQ(nOuvre(12, nullptr, hLibC), 0u);
  EXPECT_NE(g_pclExecutionDLL.load(), nullptr);  // the object stays, unbound
  EXPECT_FALSE(g_pclExecutionDLL.load()->bEstLie());
  EXPECT_EQ(g_nNbOuvertures.load(), 0);
  EXPECT_EQ(g_pclVMTypes, nullptr);
  EXPECT_TRUE(m_clHote.aJournal().empty());
  ASSERT_EQ(nOuvre(), 1u);
  EXPECT_EQ(aServices(), aSERVICES_V12);
  EXPECT_TRUE(g_pclExecutionDLL.load()->bEstLie());
  dlclose(hLibC);
}

// The object exists while the open count is 0, the state left by a failed open. The close must
// delete it all the same; the fixture's reset loop relies on this to end.
TEST_F(ExecutionTest, ACloseWithNoOpenPendingDeletesAnExistingObject) {
  void* hLibC = dlopen("libc.so.6", RTLD_NOW | RTLD_LOCAL);
  ASSERT_EQ(nOuvre(12, nullptr, hLibC), 0u);
  ASSERT_NE(g_pclExecutionDLL.load(), nullptr);
  EXPECT_EQ(nFerme(), 1u);
  EXPECT_EQ(g_pclExecutionDLL.load(), nullptr);
  EXPECT_EQ(nFerme(), 1u);  // and with nothing at all
  dlclose(hLibC);
}

TEST_F(ExecutionTest, AnOpenWithoutHostModuleSucceedsAndBindsNothing) {
  // The record is filled here because nOuvre would take a null module for "use the default".
  STOuvertureExecution st = m_clHote.stOuverture(12);
  st.hModuleHote = nullptr;
  EXPECT_EQ(Execution(eEXEC_OUVRE, &st, 0), 1u);
  // Unlike an open that fails to bind, this one counts, so it needs its matching close.
  EXPECT_EQ(g_nNbOuvertures.load(), 1);
  EXPECT_EQ(g_pclVMPrincipal, nullptr);
  EXPECT_TRUE(m_clHote.aJournal().empty());
  EXEC_DebutThread();  // nothing to tell without a host entry
  EXEC_DetacheModule();
  EXPECT_TRUE(m_clHote.aJournal().empty());
}

// Runs one table twice, before and after an open, to show that the presence of the execution
// object does not change the answers to these commands.
TEST_F(ExecutionTest, CommandTable) {
  struct Cas {
    uint32_t nCommande;
    uint32_t nSansObjet, nAvecObjet;
  };
  const Cas aCas[] = {
      {eEXEC_COMMANDE4879, 1, 1}, {eEXEC_COMMANDE5684, 1, 1}, {eEXEC_COMMANDE5864, 1, 1},
      {eEXEC_COMMANDE5238, 0, 0}, {1234, 0, 0},               {0, 0, 0},
  };
  for (const auto& c : aCas) EXPECT_EQ(Execution(c.nCommande, nullptr, 7), c.nSansObjet) << c.nCommande;
  ASSERT_EQ(nOuvre(), 1u);
  for (const auto& c : aCas) EXPECT_EQ(Execution(c.nCommande, nullptr, 7), c.nAvecObjet) << c.nCommande;
  EXPECT_EQ(Execution(eEXEC_OUVRE, nullptr, 0), 0u);  // an open needs its record
  // Another made-up address, only compared. It replaces the pointer obtained when binding, and the
  // fixture's reset removes it.
  auto* pclLocale = reinterpret_cast<IVMLocale*>(0x4878);
  EXPECT_EQ(Execution(eEXEC_SETSERVICECHAINES, pclLocale, 0), 1u);
  EXPECT_EQ(g_pclVMLocale, pclLocale);
}

// The answer is 1 when nothing is due or both types were found, and 2 when a search failed. The
// frame type is searched first and a failure ends the handshake, so that case makes one search and
// a missing certificate type makes two. Below level 2 nothing is searched.
TEST_F(ExecutionTest, TypeHandshakeResolvesTheTwoTypesOnlyWhenDue) {
  struct Cas {
    const char* pszCas;
    int nNiveau;
    bool bCadre, bCertificat;
    uint32_t nAttendu;
    size_t nRecherches;
  };
  const Cas aCas[] = {
      {"still loading", 1, true, true, 1, 0},
      {"no frame type", 2, false, true, 2, 1},
      {"no certificate type", 2, true, false, 2, 2},
      {"both", 2, true, true, 1, 2},
      {"both, level above 2", 3, true, true, 1, 2},
  };
  EXPECT_EQ(Execution(eEXEC_TYPESCHARGES, nullptr, 0), 1u);  // no type service yet
  ASSERT_EQ(nOuvre(), 1u);
  // The host's list of searches grows over all the cases, so each case compares only what was
  // added since the previous one.
  size_t nDejaCherches = 0;
  for (const auto& c : aCas) {
    auto& clTypes = m_clHote.clTypes();
    CTypeVM* pclCadre = c.bCadre ? clTypes.pclAjouteType(u"+:000:0:VM:Cadre") : nullptr;
    CTypeVM* pclCertificat = c.bCertificat ? clTypes.pclAjouteType(u"+:008:2:STD:Certificat") : nullptr;
    // The host keeps types added by earlier cases, so a missing type has to be taken out
    // explicitly.
    if (!c.bCadre) clTypes.RetireType(u"+:000:0:VM:Cadre");
    if (!c.bCertificat) clTypes.RetireType(u"+:008:2:STD:Certificat");
    clTypes.SetNiveauEchange(c.nNiveau);
    // Cleared so that a pointer found by an earlier case cannot pass for the result of this one.
    g_pclTypeCadre = g_pclTypeCertificat = nullptr;
    EXPECT_EQ(Execution(eEXEC_TYPESCHARGES, nullptr, 0), c.nAttendu) << c.pszCas;
    const auto aCherches = clTypes.aTypesCherches();
    EXPECT_EQ(aCherches.size() - nDejaCherches, c.nRecherches) << c.pszCas;
    nDejaCherches = aCherches.size();
    // The globals are compared only if the handshake got as far as searching for that type. After
    // a failed search the expected pointer is null.
    if (c.nRecherches > 0) {
      EXPECT_EQ(g_pclTypeCadre, pclCadre) << c.pszCas;
    }
    if (c.nRecherches > 1) {
      EXPECT_EQ(g_pclTypeCertificat, pclCertificat) << c.pszCas;
    }
  }
  // after the last close the host's type service is forgotten: nothing is asked of it
  ASSERT_EQ(nFerme(), 1u);
  EXPECT_EQ(Execution(eEXEC_TYPESCHARGES, nullptr, 0), 1u);
  EXPECT_EQ(m_clHote.clTypes().aTypesCherches().size(), nDejaCherches);
}

// Two starts need two stops: the first stop only lowers the count, the last one frees the overflow
// value, detaches from the host and deletes the execution object. The addresses of a and b merely
// identify which start's interface was kept.
TEST_F(ExecutionTest, StartsAndStopsAreCountedAndTheLastStopDetaches) {
  int a = 0, b = 0;
  ExternalTermLibrary(nullptr);  // a stop without a start changes nothing
  EXPECT_EQ(g_pclValeurPlus, nullptr);
  EXPECT_EQ(bExternalInitLibrary(&a), 1);
  // the first start makes the overflow text value
  CAny* pclPlus = g_pclValeurPlus;
  ASSERT_NE(pclPlus, nullptr);
  EXPECT_EQ(pclPlus->wGetType(), uint16_t(TYPE_PSTRW)) << "type 110, neither NULL nor flag 0x400";
  const WCHAR* pszPlus = nullptr;
  EXPECT_EQ(pclPlus->nGetPtrTexteW(&pszPlus, 0), 0);
  EXPECT_EQ(std::u16string(pszPlus ? pszPlus : u""), u"+++++");
  EXPECT_EQ(bExternalInitLibrary(&b), 1);
  EXPECT_EQ(g_pInterfaceInit, &a);  // only the first start keeps its interface
  EXPECT_EQ(g_pclValeurPlus, pclPlus);
  ASSERT_EQ(nOuvre(), 1u);
  // Saved now because the last stop deletes the object, while the detach message still has to be
  // compared with its address. The pointer must not be dereferenced after that.
  CPrnExecutionDLL* pclExecution = g_pclExecutionDLL.load();
  m_clHote.EffaceJournal();
  // One start is still pending, so the object, the text value and the host must all be left
  // untouched.
  ExternalTermLibrary(nullptr);
  EXPECT_EQ(g_pclExecutionDLL.load(), pclExecution);
  EXPECT_TRUE(m_clHote.aJournal().empty());
  EXPECT_EQ(g_pclValeurPlus, pclPlus);
  ExternalTermLibrary(nullptr);
  EXPECT_EQ(g_pclValeurPlus, nullptr);
  EXPECT_EQ(m_clHote.aJournal(), (std::vector<STAppelHote>{{eHOTE_DETACHE, 0, pclExecution}}));
  EXPECT_EQ(g_pclExecutionDLL.load(), nullptr);  // whatever the open count
  EXPECT_EQ(g_nNbOuvertures.load(), 1);
  EXPECT_EQ(g_pInterfaceInit, nullptr);
}

// The three objects live from the first start to the last stop, so pointers obtained here must not
// be used after the final ExternalTermLibrary.
TEST_F(ExecutionTest, TheReportObjectsAreHandedOutByKindFromTheFirstStartToTheLastStop) {
  const uint32_t atabGenres[] = {80, 90, 100};
  for (uint32_t n : atabGenres) EXPECT_EQ(pQueryProxy(n), nullptr) << "kind " << n << " before the first start";
  int a = 0;
  ASSERT_EQ(bExternalInitLibrary(&a), 1);
  // pQueryProxy returns an untyped pointer, so each kind must be cast to its own interface; the
  // compiler cannot catch a mismatch.
  auto* pclSauve = static_cast<ISauveEtatExe*>(pQueryProxy(80));
  auto* pclManager = static_cast<IManagerEtatExe*>(pQueryProxy(90));
  auto* pclMain = static_cast<IMainEtatExe*>(pQueryProxy(100));
  ASSERT_NE(pclSauve, nullptr);
  ASSERT_NE(pclManager, nullptr);
  ASSERT_NE(pclMain, nullptr);
  EXPECT_EQ(pclManager->nGetVersionInterface(), 8);
  EXPECT_EQ(pclMain->nGetVersionInterface(), 2u);
  EXPECT_EQ(pclMain->pclGetManagerEtatExe(), pclManager) << "the root hands out the same manager";
  EXPECT_EQ(pclMain->pclGetSauveEtatExe(), pclSauve);
  EXPECT_EQ(pQueryProxy(90), pclManager) << "no new object for a second request";
  // Includes 89 and 101, next to valid kinds, to show that only exact numbers are answered.
  for (uint32_t n : {0u, 31u, 89u, 101u}) EXPECT_EQ(pQueryProxy(n), nullptr) << "kind " << n;
  // the print engine reaches the manager the host hands it; the last stop makes it forget it
  PRN_SetManagerEtatExe(pclManager);
  // A second start, so that the stop right after it is a nested one and the stop further down is
  // the last.
  ASSERT_EQ(bExternalInitLibrary(&a), 1);
  ExternalTermLibrary(nullptr);
  EXPECT_EQ(pQueryProxy(90), pclManager) << "a nested stop keeps the objects";
  EXPECT_EQ(PRN_pGetManagerEtatExe(), pclManager);
  ExternalTermLibrary(nullptr);
  for (uint32_t n : atabGenres) EXPECT_EQ(pQueryProxy(n), nullptr) << "kind " << n << " after the last stop";
  EXPECT_EQ(PRN_pGetManagerEtatExe(), nullptr) << "no host to ask again";
}

// An object that never bound has no host to tell, so the last stop neither sends a detach nor
// deletes it, unlike a bound one. The fixture's closing loop removes it afterwards.
TEST_F(ExecutionTest, TheLastStopLeavesAnUnboundObjectAlone) {
  void* hLibC = dlopen("libc.so.6", RTLD_NOW | RTLD_LOCAL);
  ASSERT_EQ(nOuvre(12, nullptr, hLibC), 0u);
  bExternalInitLibrary(nullptr);
  ExternalTermLibrary(nullptr);
  EXPECT_NE(g_pclExecutionDLL.load(), nullptr);
  EXPECT_EQ(nDetachements(), 0u);
  dlclose(hLibC);
}

struct STThread {
  // Signalled by the worker as its last action. The structure lives on the test's stack, so the
  // test has to wait for this before leaving.
  HANDLE hFait;
};

// The event is set after both messages, so once the wait succeeds the journal already holds them.
void ThreadDeTravail(void* p) {
  EXEC_DebutThread();
  EXEC_FinThread();
  SetEvent(static_cast<STThread*>(p)->hFait);
}

TEST_F(ExecutionTest, WorkerThreadsAndTheEntryRoutineTellTheHost) {
  // Manual reset and initially unsignalled: once set, the event stays set however often it is
  // waited on.
  STThread st{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  ASSERT_EQ(nOuvre(), 1u);
  m_clHote.EffaceJournal();
  ASSERT_NE(_beginthread(ThreadDeTravail, 0, &st), static_cast<uintptr_t>(-1));
  // The limit of ten seconds turns a stuck worker into a failed test instead of a hang.
  ASSERT_EQ(WaitForSingleObject(st.hFait, 10000), WAIT_OBJECT_0);
  // The second argument is the reason for the call: 1 is a process attach and sends nothing, 0 is
  // a process detach and sends the message.
  DLL_bPointEntree(nullptr, 1, nullptr);  // not a detach
  DLL_bPointEntree(nullptr, 0, nullptr);
  CPrnExecutionDLL* pclExecution = g_pclExecutionDLL.load();
  const std::vector<STAppelHote> aAttendus = {
      {eHOTE_DEBUTTHREAD, 0, nullptr}, {eHOTE_FINTHREAD, 0, nullptr}, {eHOTE_DETACHE, 0, pclExecution}};
  // The order is fixed because the worker has finished before the entry routine is called. Only
  // the detach message carries the object; the thread messages carry null.
  EXPECT_EQ(m_clHote.aJournal(), aAttendus);
  EXPECT_NE(g_pclExecutionDLL.load(), nullptr);  // detaching keeps the object
  CloseHandle(st.hFait);
}

// Sends 2000 pairs of messages without pausing, so that many of them can meet a close or an open
// in progress on the main thread.
void MessagesEnBoucle(void* p) {
  auto* pst = static_cast<STThread*>(p);
  for (int i = 0; i < 2000; ++i) {
    EXEC_DebutThread();
    EXEC_FinThread();
  }
  SetEvent(pst->hFait);
}

// A worker thread that ends while the host closes and reopens the channel must never reach a
// deleted execution object (the sanitizer builds see it when it does).
TEST_F(ExecutionTest, WorkerThreadMessagesRaceSafelyWithClose) {
  STThread st{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  ASSERT_EQ(nOuvre(), 1u);
  ASSERT_NE(_beginthread(MessagesEnBoucle, 0, &st), static_cast<uintptr_t>(-1));
  // A zero timeout only polls the event, so the channel keeps closing and reopening for as long as
  // the worker runs. With a single open pending, each close deletes the object and each open makes
  // a new one.
  while (WaitForSingleObject(st.hFait, 0) == WAIT_TIMEOUT) {
    nFerme();
    ASSERT_EQ(nOuvre(), 1u);
  }
  // Only the kinds of message are checked, since how many arrive while the channel is open depends
  // on timing. A detach would be an error here: closing must not send one.
  for (const auto& stAppel : m_clHote.aJournal()) {
    EXPECT_TRUE(stAppel.nCommande == eHOTE_GETSERVICE || stAppel.nCommande == eHOTE_DEBUTTHREAD ||
                stAppel.nCommande == eHOTE_FINTHREAD);
  }
  CloseHandle(st.hFait);
}

}  // namespace
