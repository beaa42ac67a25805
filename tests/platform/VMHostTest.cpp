// The stand-in host's core: object registries, type table, user-interface thread and the
// host's own Execution entry reached through its module.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/vm/api/IPersistanceHote.h"
#include "platform/vm/lib/CHoteVM.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/CVMThreadUI.h"
#include "platform/vm/lib/CVMTypes.h"
#include "platform/win/WinModule.h"

namespace {

using klvm::CHoteVM;
using klvm::CVMPrincipal;
using klvm::CVMThreadUI;
using klvm::CVMTypes;
using klvm::STAppelHote;

// A made-up address that is only compared, never dereferenced. It shows that the error pointer
// given to the registry reaches the factory unchanged.
CXError* pclErreurEssai() { return reinterpret_cast<CXError*>(0xE0); }

TEST(VMPrincipal, MakesObjectsByClassNameAndModule) {
  CVMPrincipal clPrincipal;
  // The addresses of these locals stand for the created objects. Only identity is compared, so
  // their type and value do not matter.
  int nPeintre = 0, nCodeBarre = 0;
  int nGenreVu = -1;
  CXError* pclErreurVue = nullptr;
  clPrincipal.EnregistreClasse(u"MainPnt", 61, [&](int nGenre, CXError* pclErreur) {
    nGenreVu = nGenre;
    pclErreurVue = pclErreur;
    return &nPeintre;
  });
  clPrincipal.EnregistreClasse(u"CodeBarre", 40, [&](int, CXError*) { return &nCodeBarre; });
  // The lookup matches module 61 and the class name. The 47 takes no part in it and is simply
  // handed to the factory, which the next check confirms.
  EXPECT_EQ(clPrincipal.pclCreeObjetModule(47, 61, u"MainPnt", pclErreurEssai()), &nPeintre);
  EXPECT_EQ(nGenreVu, 47);
  EXPECT_EQ(pclErreurVue, pclErreurEssai());
  EXPECT_EQ(clPrincipal.pclCreeObjetModule(1, 40, u"CodeBarre", nullptr), &nCodeBarre);
  EXPECT_EQ(clPrincipal.pclCreeObjetModule(47, 60, u"MainPnt", nullptr), nullptr);   // other module
  EXPECT_EQ(clPrincipal.pclCreeObjetModule(47, 61, u"mainpnt", nullptr), nullptr);   // names are exact
  EXPECT_EQ(clPrincipal.pclCreeObjetModule(47, 61, nullptr, nullptr), nullptr);
}

// A named object is found by owner, module, kind and name together, unlike a class, which has no
// owner. Changing the owner from 7 to 8 is enough to get null.
TEST(VMPrincipal, NamedObjectsBelongToTheirOwner) {
  CVMPrincipal clPrincipal;
  int nZone = 0;
  clPrincipal.EnregistreObjetNomme(7, 9, u"ZoneMemoire", [&](int, CXError*) { return &nZone; });
  EXPECT_EQ(clPrincipal.pclGetObjetNomme(7, 9, 1, 1, u"ZoneMemoire", nullptr), &nZone);
  EXPECT_EQ(clPrincipal.pclGetObjetNomme(8, 9, 1, 1, u"ZoneMemoire", nullptr), nullptr);
  EXPECT_EQ(clPrincipal.pclGetObjetNomme(7, 9, 4, 1, u"Persistance", nullptr), nullptr);
  // Withdrawal goes by owner number alone: the request that succeeded above now answers null.
  clPrincipal.RetireObjetsDe(7);
  EXPECT_EQ(clPrincipal.pclGetObjetNomme(7, 9, 1, 1, u"ZoneMemoire", nullptr), nullptr);
}

TEST(VMPersistance, TheStoreServedToAnOwnerKeepsTextsByKeyAndSubKey) {
  CHoteVM clHote;
  clHote.ServePersistance(7);
  // The registry returns an untyped pointer, so this cast holds only because the host serves an
  // IPersistanceHote under this module, kind and name.
  auto* pcl = static_cast<IPersistanceHote*>(clHote.clPrincipal().pclGetObjetNomme(
      7, IPersistanceHote::MODULE, IPersistanceHote::GENRE, 1, IPersistanceHote::NOM, nullptr));
  ASSERT_NE(pcl, nullptr);
  EXPECT_EQ(clHote.clPrincipal().pclGetObjetNomme(8, IPersistanceHote::MODULE, IPersistanceHote::GENRE, 1,
                                                  IPersistanceHote::NOM, nullptr),
            nullptr)
      << "another owner's";
  // The buffer starts full of question marks without a terminator, so a read that wrote nothing,
  // or left the end out, would show in the comparison.
  WCHAR sz[4] = {u'?', u'?', u'?', u'?'};
  struct Cas {
    const char16_t* sousCle;
    uint32_t taille;
    const char16_t* attendu;
  } cas[] = {
      {u"AB", 4, u"1"},  // nothing kept: the default
      {u"AB", 0, nullptr},
  };
  // With nothing kept yet, a buffer of 4 receives the default "1" and the read succeeds. A size of
  // 0 leaves no room even for the terminator, so the read fails and the buffer is not looked at.
  for (const Cas& k : cas) {
    const BOOL b = pcl->bLit(u"GroupeEtat", k.sousCle, sz, k.taille, u"1", nullptr, nullptr);
    EXPECT_EQ(b != FALSE, k.attendu != nullptr);
    if (k.attendu != nullptr) {
      EXPECT_EQ(std::u16string(sz), k.attendu);
    }
  }
  ASSERT_TRUE(pcl->bEcrit(u"GroupeEtat", u"AB", u"12345", nullptr, nullptr));
  // The size counts the terminator: of "12345" a buffer of 4 takes "123" and the final zero. The
  // default "1" no longer plays a part, and cutting the text is not a failure.
  ASSERT_TRUE(pcl->bLit(u"GroupeEtat", u"AB", sz, 4, u"1", nullptr, nullptr));
  EXPECT_EQ(std::u16string(sz), u"123") << "cut to the buffer, always ended";
  // "ABC" begins with the kept sub-key "AB", so a lookup by prefix would bring back "123" here
  // instead of the empty default.
  ASSERT_TRUE(pcl->bLit(u"GroupeEtat", u"ABC", sz, 4, u"", nullptr, nullptr));
  EXPECT_EQ(std::u16string(sz), u"") << "another sub-key";
  // The store still holds all five characters: the cut above concerned the reader's buffer, not
  // the kept text.
  EXPECT_EQ(clHote.clPersistance().sLit(u"GroupeEtat", u"AB"), u"12345");
}

TEST(VMPrincipal, ProxiesSeeTheRequestAndFactoriesMayUseTheRegistry) {
  CVMPrincipal clPrincipal;
  int nContexte = 0;
  uint32_t nVersionVue = 0;
  int nDemandeurVu = 0;
  clPrincipal.EnregistreClasse(u"Interne", 1, [&](int, CXError*) { return &nContexte; });
  // This factory calls back into the registry that is running it. The registry must therefore not
  // hold a non-recursive lock while it calls a factory, or this test would hang.
  clPrincipal.EnregistreProxy(u"VM", 0, [&](int, uint32_t nVersion, int nDemandeur, CXError*) {
    nVersionVue = nVersion;
    nDemandeurVu = nDemandeur;
    return clPrincipal.pclCreeObjetModule(0, 1, u"Interne", nullptr);  // no deadlock
  });
  EXPECT_EQ(clPrincipal.pclGetProxyModule(2, 0, 0x760016, 1, u"VM", 9, nullptr), &nContexte);
  EXPECT_EQ(nVersionVue, 0x760016u);
  EXPECT_EQ(nDemandeurVu, 9);
  // The proxy was registered for module 0; asking for module 1 finds nothing although the name is
  // the same.
  EXPECT_EQ(clPrincipal.pclGetProxyModule(2, 1, 0, 1, u"VM", 9, nullptr), nullptr);
  int nModule = 0;
  clPrincipal.EnregistreModule(1, &nModule);
  EXPECT_EQ(clPrincipal.hGetModule(1, nullptr), &nModule);
  EXPECT_EQ(clPrincipal.hGetModule(2, nullptr), nullptr);
}

TEST(VMTypes, TypeTableHandshakeAndBindingObjects) {
  CVMTypes clTypes;
  CTypeVM* pclCadre = clTypes.pclAjouteType(u"+:000:0:VM:Cadre");
  EXPECT_EQ(clTypes.pclAjouteType(u"+:000:0:VM:Cadre"), pclCadre);  // one handle per name
  EXPECT_EQ(clTypes.pclChercheType(u"+:000:0:VM:Cadre", nullptr), pclCadre);
  EXPECT_EQ(clTypes.pclChercheType(u"+:008:2:STD:Certificat", nullptr), nullptr);
  // Withdrawing removes the name from lookups but does not destroy the handle, since code that
  // found it earlier may still hold the pointer.
  clTypes.RetireType(u"+:000:0:VM:Cadre");
  EXPECT_EQ(clTypes.pclChercheType(u"+:000:0:VM:Cadre", nullptr), nullptr);
  EXPECT_EQ(pclCadre->sGetNom(), u"+:000:0:VM:Cadre");  // a withdrawn handle stays readable
  // The record lists the names searched, in order, with failed and repeated searches included. The
  // two pclAjouteType calls leave no trace in it.
  EXPECT_EQ(clTypes.aTypesCherches(), (std::vector<std::u16string>{u"+:000:0:VM:Cadre", u"+:008:2:STD:Certificat",
                                                                   u"+:000:0:VM:Cadre"}));
  clTypes.SetNiveauEchange(1);
  EXPECT_EQ(clTypes.nEchange(nullptr, 0), 1);
  EXPECT_EQ(clTypes.pclCreeObjet(nullptr, nullptr), nullptr);  // no factory
  int nProprietaire = 0, nArgument = 0, nLiaison = 0;
  clTypes.SetFabriqueLiaison([&](void* pProprietaire, void* pArgument) -> void* {
    // The object comes back only if both pointers arrive in their own places; swapped or lost
    // arguments would give null.
    return pProprietaire == &nProprietaire && pArgument == &nArgument ? &nLiaison : nullptr;
  });
  EXPECT_EQ(clTypes.pclCreeObjet(&nProprietaire, &nArgument), &nLiaison);
}

// A callback owned by the test: counts its references and runs a function.
class CAppelEssai final : public IKLThreadCallback {
 public:
  explicit CAppelEssai(std::function<void()> pfn = {}) : m_pfn(std::move(pfn)) {}
  // The count starts at 1 for the test's own reference, and Release never deletes. A test can thus
  // read the count after the queue has let go, and owns the object's lifetime itself.
  uint32_t AddRef() override { return ++m_nReferences; }
  uint32_t Release() override { return --m_nReferences; }
  // May run only once per object, because a second set_value on the same promise throws. The
  // promise is set last, so a test woken by bAttend sees m_bSurThreadUI and all that the function
  // wrote.
  void Execute() override {
    m_bSurThreadUI = m_pclThread != nullptr && m_pclThread->bPeutExecuter() != 0;
    if (m_pfn) m_pfn();
    m_promesse.set_value();
  }
  // The ten seconds are a bound for failure only: a callback that never runs fails the test
  // instead of hanging it.
  bool bAttend() { return m_futur.wait_for(std::chrono::seconds(10)) == std::future_status::ready; }
  // A wait of zero only polls, which lets it be asked on the user-interface thread without
  // blocking the queue.
  bool bFait() { return m_futur.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

  // Left null, it makes m_bSurThreadUI stay false. It has to be set before the callback is posted,
  // since Execute reads it on the other thread.
  CVMThreadUI* m_pclThread = nullptr;
  std::atomic<uint32_t> m_nReferences{1};
  bool m_bSurThreadUI = false;

 private:
  std::function<void()> m_pfn;
  std::promise<void> m_promesse;
  // Members are initialised in order of declaration, so the future has to come after the promise
  // it is taken from.
  std::future<void> m_futur = m_promesse.get_future();
};

// The callbacks are declared before the thread: the thread may still release them after
// their Execute, until it is joined.
TEST(VMThreadUI, RunsPostedCallbacksInOrderOnItsOwnThread) {
  std::vector<int> aOrdre;
  std::mutex verrou;
  std::vector<std::unique_ptr<CAppelEssai>> aAppels;
  auto pclThread = std::make_unique<CVMThreadUI>();
  EXPECT_EQ(pclThread->bPeutExecuter(), 0);
  EXPECT_FALSE(pclThread->bTraiteUnAppel());  // not the user-interface thread
  for (int i = 0; i < 5; ++i) {
    aAppels.push_back(std::make_unique<CAppelEssai>([&, i] {
      std::lock_guard<std::mutex> garde(verrou);
      aOrdre.push_back(i);
    }));
    // Set before posting: the callback may start on the other thread before PosteAppel returns.
    aAppels.back()->m_pclThread = pclThread.get();
    pclThread->PosteAppel(aAppels.back().get());
  }
  for (auto& p : aAppels) {
    ASSERT_TRUE(p->bAttend());
    EXPECT_TRUE(p->m_bSurThreadUI);
  }
  // Read without the mutex: each push_back comes before its promise is set, and every promise has
  // been waited for.
  EXPECT_EQ(aOrdre, (std::vector<int>{0, 1, 2, 3, 4}));
  // A promise is set inside Execute, before the queue's Release, so a waiter may wake while the
  // count is still 2. Destroying the thread first settles the counts.
  pclThread.reset();
  for (auto& p : aAppels) EXPECT_EQ(p->m_nReferences.load(), 1u);  // the queue's reference was given back
}

TEST(VMThreadUI, AWaiterOnTheUserInterfaceThreadPumpsTheQueue) {
  CAppelEssai clInterne;
  bool bInterneAvantFin = false;
  CVMThreadUI* pclThread = nullptr;
  // Captures by reference because pclThread is still null here. It receives its value before
  // clExterne is posted, so the body sees the real thread.
  CAppelEssai clExterne([&] {
    // posted from the user-interface thread itself: blocking would never let it run
    pclThread->PosteAppel(&clInterne);
    const bool bPompe = pclThread->bTraiteUnAppel();
    // Evaluated on the user-interface thread right after one pumped call: clInterne must have run,
    // and a count of 1 shows that its reference was released before bTraiteUnAppel returned.
    bInterneAvantFin = bPompe && clInterne.bFait() && clInterne.m_nReferences.load() == 1;
  });
  // Declared after both callbacks so that it is destroyed, and its thread joined, before they are.
  CVMThreadUI clThread;
  pclThread = &clThread;
  clThread.PosteAppel(&clExterne);
  ASSERT_TRUE(clExterne.bAttend());
  EXPECT_TRUE(bInterneAvantFin);
}

TEST(VMThreadUI, StoppingRunsWhatIsStillQueued) {
  std::vector<std::unique_ptr<CAppelEssai>> aAppels;
  {
    // The inner scope ends while some of the 20 callbacks may still wait. The destructor has to
    // run them rather than drop them, and aAppels stays outside so that they outlive it.
    CVMThreadUI clThread;
    for (int i = 0; i < 20; ++i) {
      aAppels.push_back(std::make_unique<CAppelEssai>());
      clThread.PosteAppel(aAppels.back().get());
    }
  }
  for (auto& p : aAppels) {
    EXPECT_TRUE(p->bAttend());
    EXPECT_EQ(p->m_nReferences.load(), 1u);
  }
}

TEST(VMHost, ExecutionEntryOfTheModuleReachesTheHostAndIsLogged) {
  auto pclHote = std::make_unique<CHoteVM>();
  ASSERT_TRUE(pclHote->bEstPret()) << pclHote->sGetErreur();
  // GetProcAddress gives a pointer without a signature, so PFN_ExecutionHote has to agree with the
  // entry the module exports.
  const auto pfnExecution = reinterpret_cast<PFN_ExecutionHote>(GetProcAddress(pclHote->hGetModule(), "Execution"));
  ASSERT_NE(pfnExecution, nullptr);
  pclHote->SetValeurService(8, 0x88);
  int nObjet = 0;
  // The entry returns an interface pointer as an integer. The static_cast comes first because a
  // base interface may lie at another address than the object itself.
  EXPECT_EQ(pfnExecution(eHOTE_GETSERVICE, eSERVICE_TYPES, nullptr),
            reinterpret_cast<uintptr_t>(static_cast<IVMTypes*>(&pclHote->clTypes())));
  EXPECT_EQ(pfnExecution(eHOTE_GETSERVICE, eSERVICE_PRINCIPAL, nullptr),
            reinterpret_cast<uintptr_t>(static_cast<IVMPrincipal*>(&pclHote->clPrincipal())));
  EXPECT_EQ(pfnExecution(eHOTE_GETSERVICE, 8, nullptr), 0x88u);
  // Service 6 was given no value, unlike service 8 just before, so the answer is 0.
  EXPECT_EQ(pfnExecution(eHOTE_GETSERVICE, 6, nullptr), 0u);
  EXPECT_EQ(pfnExecution(eHOTE_DETACHE, 0, &nObjet), 1u);
  EXPECT_EQ(pfnExecution(9999, 1, nullptr), 0u);
  // The log holds every call in order, including those answered 0 and the unknown code 9999.
  const std::vector<STAppelHote> aAttendus = {{eHOTE_GETSERVICE, 9, nullptr}, {eHOTE_GETSERVICE, 7, nullptr},
                                              {eHOTE_GETSERVICE, 8, nullptr}, {eHOTE_GETSERVICE, 6, nullptr},
                                              {eHOTE_DETACHE, 0, &nObjet},     {9999, 1, nullptr}};
  EXPECT_EQ(pclHote->aJournal(), aAttendus);
  // Only the arguments of eHOTE_GETSERVICE calls are listed here, so eHOTE_DETACHE and 9999 leave
  // nothing.
  EXPECT_EQ(pclHote->aServicesDemandes(), (std::vector<uint32_t>{9, 7, 8, 6}));
  EXPECT_EQ(pclHote->clPrincipal().hGetModule(1, nullptr), pclHote->hGetModule());
  const STOuvertureExecution st = pclHote->stOuverture(11);
  EXPECT_EQ(st.nVersion, 11u);
  EXPECT_EQ(st.hModuleHote, pclHote->hGetModule());
  // an entry kept past its host answers 0 instead of reaching a destroyed host
  pclHote.reset();
  EXPECT_EQ(pfnExecution(eHOTE_GETSERVICE, eSERVICE_TYPES, nullptr), 0u);
}

// A long run's calls (a worker thread's start and end at every page) keep only the newest.
TEST(VMHost, JournalKeepsTheNewestCallsInOrder) {
  CHoteVM clHote;
  ASSERT_TRUE(clHote.bEstPret()) << clHote.sGetErreur();
  // Drops whatever was logged before, so that the arguments below number the entries exactly.
  clHote.EffaceJournal();
  // Ten calls too many: those with arguments 0 to 9 must be pushed out, and the oldest one kept
  // has argument 10.
  const size_t nAppels = CHoteVM::JOURNAL_MAX + 10;
  for (size_t i = 0; i < nAppels; ++i) clHote.nExecution(9999, i, nullptr);
  const std::vector<STAppelHote> aJournal = clHote.aJournal();
  ASSERT_EQ(aJournal.size(), CHoteVM::JOURNAL_MAX);
  for (size_t i = 0; i < aJournal.size(); ++i) EXPECT_EQ(aJournal[i].nArgument, nAppels - CHoteVM::JOURNAL_MAX + i);
}

}  // namespace
