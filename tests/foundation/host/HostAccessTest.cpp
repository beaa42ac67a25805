// Access to the host's objects: the model object, the object gateway shared by its users, the
// objects behind a host object and the binding holder.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/host/CLiaisonVM.h"
#include "foundation/host/HostServices.h"
#include "foundation/host/MODEL.h"
#include "foundation/host/OBJGATE.h"
#include "foundation/host/OBJVM.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/ILiaisonHote.h"
#include "platform/vm/api/IMainModel.h"
#include "platform/vm/api/IObjetVM.h"
#include "platform/vm/lib/CHoteVM.h"

namespace {

using klvm::CHoteVM;

// A made-up address, fit only to be passed on and compared. There is no object behind it, so it
// must not be followed.
CXError* pclErreurEssai() { return reinterpret_cast<CXError*>(0xE0); }

// The host globals as a test sets them, put back afterwards.
class CGlobalesHote {
 public:
  // The globals are saved when the object is built and restored when it is destroyed, so they come
  // back even if a test stops early.
  CGlobalesHote()
      : m_pclPrincipal(g_pclVMPrincipal), m_pclTypes(g_pclVMTypes), m_nType(g_nTypeHote), m_nOptions(g_dwOptionsHote) {}
  ~CGlobalesHote() {
    g_pclVMPrincipal = m_pclPrincipal;
    g_pclVMTypes = m_pclTypes;
    g_nTypeHote = m_nType;
    g_dwOptionsHote = m_nOptions;
  }

 private:
  IVMPrincipal* m_pclPrincipal;
  IVMTypes* m_pclTypes;
  uint32_t m_nType;
  uint32_t m_nOptions;
};

// The count starts at 1 for the test itself. Release only counts and never deletes, because the
// object lives on the test's stack.
class CServiceEssai final : public IServiceModele {
 public:
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override { return --m_nCompte; }
  std::atomic<uint32_t> m_nCompte{1};
};

class HostAccess : public ::testing::Test {
 protected:
  // The library reaches the host through these globals, so they must point at this test's host
  // before any call. Kind and options start at zero; tests that need others set them afterwards.
  void SetUp() override {
    ASSERT_TRUE(m_clHote.bEstPret()) << m_clHote.sGetErreur();
    g_pclVMPrincipal = &m_clHote.clPrincipal();
    g_pclVMTypes = &m_clHote.clTypes();
    g_nTypeHote = 0;
    g_dwOptionsHote = 0;
  }
  // A test that stopped early may still hold the gateway. Its uses are given back here, while the
  // host that owns the gateway is still alive.
  void TearDown() override {
    while (g_nObjGate > 0) OBJGATE_Libere();
  }

  // The order of the two members matters. The globals are saved before the host is built, and as
  // members are destroyed in reverse, they are restored only after the host is gone.
  CGlobalesHote m_clGlobales;
  CHoteVM m_clHote;
};

TEST_F(HostAccess, TheModelObjectAnswersWhatTheHostHoldsAndIsReleasedEachTime) {
  CServiceEssai clService;
  // Only the address of this integer is used, as an identity to find again.
  int nObjet = 0;
  m_clHote.clModele().SetValeur(0x5A);
  m_clHote.clModele().SetObjet(reinterpret_cast<IObjetModele*>(&nObjet));
  m_clHote.clModele().SetService(&clService);
  EXPECT_EQ(clService.m_nCompte, 2u);  // the host's reference

  EXPECT_EQ(MODEL_nGetValeurModele(nullptr), 0x5Au);
  EXPECT_EQ(MODEL_pclGetObjetModele(nullptr), reinterpret_cast<IObjetModele*>(&nObjet));
  // The service comes back with a reference of its own for the caller, who must release it; the
  // count goes from 2 to 3 and back.
  IServiceModele* pclService = MODEL_pclGetServiceModele(pclErreurEssai());
  EXPECT_EQ(pclService, &clService);
  EXPECT_EQ(clService.m_nCompte, 3u);  // one for the caller
  pclService->Release();

  m_clHote.clModele().SetService(nullptr);
  EXPECT_EQ(clService.m_nCompte, 1u);
  EXPECT_EQ(MODEL_pclGetServiceModele(nullptr), nullptr);
}

TEST_F(HostAccess, WithoutTheHostsMainServiceTheModelAnswersNothing) {
  m_clHote.clModele().SetValeur(7);
  // Without the main service there is no way to the model, so the value set above must not show:
  // the answers are 0 and null.
  g_pclVMPrincipal = nullptr;
  EXPECT_EQ(MODEL_nGetValeurModele(nullptr), 0u);
  EXPECT_EQ(MODEL_pclGetServiceModele(nullptr), nullptr);
}

TEST_F(HostAccess, TheFirstUserRegistersTheLibraryAndTheLastReleasesTheGateway) {
  klvm::CObjGate& clGate = m_clHote.clObjGate();
  ASSERT_TRUE(OBJGATE_bAcquiert(g_pclVMPrincipal, nullptr));
  EXPECT_NE(g_pclObjGate, nullptr);
  EXPECT_EQ(g_hModuleObjGate, m_clHote.hGetModule());
  using Enregistrement = std::pair<std::u16string, std::u16string>;
  EXPECT_EQ(clGate.aEnregistrements(), (std::vector<Enregistrement>{{u"VT220PRN.DLL", u"22.0.165.1"}}));
  EXPECT_EQ(clGate.pclGetPrincipalActif(), g_pclVMPrincipal);
  // One reference is the host's own and one is held for g_pclObjGate, whatever the number of
  // users.
  EXPECT_EQ(clGate.nGetCompte(), 2u);

  EXPECT_TRUE(OBJGATE_bAcquiert(g_pclVMPrincipal, nullptr));  // a second user: no second object
  EXPECT_EQ(clGate.aEnregistrements().size(), 1u);
  EXPECT_EQ(g_nObjGate, 2);
  // Two users were counted, so the first release only lowers the count; the second brings it to 0
  // and clears the gateway pointer.
  OBJGATE_Libere();
  EXPECT_NE(g_pclObjGate, nullptr);
  OBJGATE_Libere();
  EXPECT_EQ(g_pclObjGate, nullptr);
  EXPECT_EQ(clGate.nGetCompte(), 1u);  // only the host's own reference is left
  OBJGATE_Libere();                    // one release too many takes nothing
  EXPECT_EQ(g_nObjGate, 0);
}

TEST_F(HostAccess, HostKindsWithoutAGatewayGetNoneUnlessTheirFlagAllowsIt) {
  struct Cas {
    uint32_t nType;
    uint32_t nOptions;
    bool bAccorde;
  };
  // Kind 30 is refused until option 1 is set, and kind 5 is refused with option 2; kinds 6 and 20
  // need no option. The uses are given back after each case, so that the next one starts without a
  // gateway and has to ask for it again.
  for (const Cas& c : {Cas{30, 0, false}, Cas{30, 1, true}, Cas{6, 0, true}, Cas{20, 0, true}, Cas{5, 2, false}}) {
    SCOPED_TRACE(c.nType);
    g_nTypeHote = c.nType;
    g_dwOptionsHote = c.nOptions;
    EXPECT_EQ(OBJGATE_bAcquiert(g_pclVMPrincipal, nullptr) != 0, c.bAccorde);
    EXPECT_EQ(g_pclObjGate != nullptr, c.bAccorde);
    if (!c.bAccorde) {
      EXPECT_EQ(m_clHote.clObjGate().nGetCompte(), 1u);  // nothing was made
    }
    while (g_nObjGate > 0) OBJGATE_Libere();
  }
}

TEST_F(HostAccess, TheGatewayVersionIsComparedInNaturalOrder) {
  struct Cas {
    const char16_t* pszVersion;
    bool bAccepte;
  };
  // Compared as plain text, "9.50Z" would come after "10.00A"; compared by number, 9 is below 10
  // and is refused. "10.00" without its letter is refused as well, so the lowest accepted version
  // lies above it and not above "10.00A".
  for (const Cas& c : {Cas{u"9.50Z", false}, Cas{u"10.00A", true}, Cas{u"12.01", true}, Cas{u"10.00", false}}) {
    SCOPED_TRACE(std::string(c.pszVersion, c.pszVersion + std::char_traits<char16_t>::length(c.pszVersion)));
    m_clHote.clObjGate().SetVersion(c.pszVersion);
    EXPECT_EQ(OBJGATE_bAcquiert(g_pclVMPrincipal, nullptr) != 0, c.bAccepte);
    while (g_nObjGate > 0) OBJGATE_Libere();
  }
}

TEST_F(HostAccess, AGatewayThatRefusesTheLibraryIsNotKeptAndALaterUserTriesAgain) {
  klvm::CObjGate& clGate = m_clHote.clObjGate();
  clGate.SetAccepteEnregistrement(false);
  // A refusal has to undo everything: no global pointer, no user counted, the reference given back
  // and no active main service left in the gateway.
  EXPECT_FALSE(OBJGATE_bAcquiert(g_pclVMPrincipal, nullptr));
  EXPECT_EQ(g_pclObjGate, nullptr);
  EXPECT_EQ(g_nObjGate, 0);
  EXPECT_EQ(clGate.nGetCompte(), 1u);
  EXPECT_EQ(clGate.pclGetPrincipalActif(), nullptr);

  clGate.SetAccepteEnregistrement(true);
  EXPECT_TRUE(OBJGATE_bAcquiert(g_pclVMPrincipal, nullptr));
  // There is one entry, from the second attempt; the refused one left none.
  EXPECT_EQ(clGate.aEnregistrements().size(), 1u);
}

// A host object with an inner object and an implementation, counting what it hands out.
class CObjetVMEssai final : public IObjetVM {
 public:
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override { return --m_nCompte; }
  IObjetVM* pclGetInterne() override { return pclDonne(m_pclInterne); }
  IObjetVM* pclGetImplementation() override { return pclDonne(m_pclImplementation); }

  int m_nCompte = 1;
  IObjetVM* m_pclInterne = nullptr;
  IObjetVM* m_pclImplementation = nullptr;

 private:
  // A reference is added for the receiver, as the getters above hand out owned objects. A missing
  // object is passed on as null.
  static IObjetVM* pclDonne(IObjetVM* pcl) {
    if (pcl != nullptr) pcl->AddRef();
    return pcl;
  }
};

TEST(ObjetVM, InnerObjectsAreBorrowedAndNoReferenceIsLeft) {
  CObjetVMEssai clControle, clInterne, clImplementation;
  EXPECT_EQ(OBJVM_pclGetInterne(&clControle), nullptr);
  EXPECT_FALSE(OBJVM_bAInterne(&clControle));
  EXPECT_EQ(OBJVM_pclGetImplementation(&clControle), nullptr);

  clControle.m_pclInterne = &clInterne;
  EXPECT_TRUE(OBJVM_bAInterne(&clControle));
  EXPECT_EQ(OBJVM_pclGetInterne(&clControle), &clInterne);
  EXPECT_EQ(OBJVM_pclGetImplementation(&clControle), nullptr);
  clInterne.m_pclImplementation = &clImplementation;
  // The implementation is found in two steps, from the control to its inner object and from there
  // to the implementation. This is why the answer was still null while the inner object had none.
  EXPECT_EQ(OBJVM_pclGetImplementation(&clControle), &clImplementation);
  // The counts are back at 1 although each getter added a reference, so the helpers release before
  // they return. Their results are borrowed and last only as long as the owner keeps the object.
  EXPECT_EQ(clInterne.m_nCompte, 1);
  EXPECT_EQ(clImplementation.m_nCompte, 1);
  EXPECT_EQ(OBJVM_pclGetInterne(nullptr), nullptr);
}

// A binding object that records what it is asked.
class CLiaisonEssai final : public ILiaisonHote {
 public:
  uint32_t AddRef() override { return ++m_nCompte; }
  // The call is recorded and nothing is deleted, so the test can still read the log and the count
  // after the holder has let go.
  uint32_t Release() override {
    m_aAppels.push_back("Release");
    return --m_nCompte;
  }
  // The word written through pnContexte belongs to the caller; the test reads it back through the
  // holder's nGetContexte.
  int nLie(const WCHAR* pszNom, uintptr_t* pnContexte, CXError* pclErreur) override {
    m_aAppels.push_back("nLie");
    m_sNom = pszNom;
    m_pclErreur = pclErreur;
    *pnContexte = 0xC7;
    return 1;
  }
  int nLieEx(void*, const WCHAR* pszNom, const WCHAR* pszChemin, uintptr_t* pnContexte, CXError*) override {
    m_aAppels.push_back("nLieEx");
    m_sNom = std::u16string(pszNom) + u"/" + pszChemin;
    m_pnContexte = pnContexte;
    return 1;
  }
  void Detache(uintptr_t n) override { m_aAppels.push_back("Detache " + std::to_string(n)); }
  // reads answer 5 with the integer 42, or fail (0) leaving 7 in the area
  int nLitValeur(STValeurHote* pst, uintptr_t) override { return Lit("nLitValeur", pst); }
  int nAppelle14(void*, IRecepteurValeurHote*, CXError*, uintptr_t) override { return Note("nAppelle14"); }
  int nAppelle15(STValeurHote* pst, CXError*, uintptr_t) override { return Lit("nAppelle15", pst); }
  int nAppelle16(void*, STValeurHote* pst, CXError*, uintptr_t) override { return Lit("nAppelle16", pst); }

  int m_nCompte = 1;
  std::vector<std::string> m_aAppels;
  std::u16string m_sNom;
  CXError* m_pclErreur = nullptr;
  uintptr_t* m_pnContexte = nullptr;
  bool m_bEchec = false;

 private:
  // The answer 5 differs from the 1 the holder gives by itself when it has no object, so a test
  // can see that a call really went through.
  int Note(const char* psz) {
    m_aAppels.push_back(psz);
    return 5;
  }
  // A failing read still puts 7 in the area, to show that the holder does not pass it on. It
  // returns before Note, so failed reads do not appear in the log.
  int Lit(const char* psz, STValeurHote* pst) {
    const int32_t n = m_bEchec ? 7 : 42;
    pst->wType = TYPE_I4;
    std::memcpy(pst->abZone, &n, sizeof n);
    return m_bEchec ? 0 : Note(psz);
  }
};

TEST_F(HostAccess, TheBindingObjectIsMadeOnFirstBindAndForgottenOnDetach) {
  // Declared before the holder so that it outlives it: the holder's destructor releases its object
  // at the end of the test.
  CLiaisonEssai clObjet;
  void* pProprietaire = nullptr;
  void* pArgument = nullptr;
  m_clHote.clTypes().SetFabriqueLiaison([&](void* p, void* a) -> void* {
    pProprietaire = p;
    pArgument = a;
    // The cast to the interface comes before the change to void*, so that the address is that of
    // the ILiaisonHote part, whatever the class derives from.
    return static_cast<ILiaisonHote*>(&clObjet);
  });
  CLiaisonVM clLiaison;
  CAny clValeur;
  clValeur.SetEntier(3);
  CAny* pclValeur = &clValeur;
  EXPECT_EQ(clLiaison.nLitValeur(pclValeur, 0), 1);  // no object yet: nothing to do
  EXPECT_EQ(clLiaison.nAppelle16(nullptr, pclValeur, nullptr, 0), 1);
  EXPECT_TRUE(clObjet.m_aAppels.empty());
  int n = 0;
  // The comma reads the value into n first and then gives n to the comparison; the status of the
  // read is dropped.
  EXPECT_EQ((clValeur.nGetEntier(&n), n), 3);

  EXPECT_EQ(clLiaison.nLie(u"gsClient", pclErreurEssai()), 1);
  // The factory receives the holder itself as owner and the caller's error object as argument.
  EXPECT_EQ(pProprietaire, &clLiaison);
  EXPECT_EQ(pArgument, pclErreurEssai());
  EXPECT_EQ(clObjet.m_sNom, u"gsClient");
  EXPECT_EQ(clObjet.m_pclErreur, pclErreurEssai());
  EXPECT_EQ(clLiaison.nGetContexte(), 0xC7u);  // the binding filled the holder's word
  EXPECT_EQ(clLiaison.nLitValeur(pclValeur, 0), 5);
  EXPECT_EQ((clValeur.nGetEntier(&n), n), 42) << "what the host read becomes the value";
  EXPECT_EQ(clLiaison.nAppelle14(nullptr, nullptr, nullptr, 0), 5);
  clObjet.m_bEchec = true;
  clValeur.SetEntier(3);
  EXPECT_EQ(clLiaison.nAppelle15(pclValeur, nullptr, 0), 0);
  EXPECT_EQ((clValeur.nGetEntier(&n), n), 3) << "a failed read leaves the value";
  clObjet.m_bEchec = false;
  EXPECT_EQ(clLiaison.nAppelle15(pclValeur, nullptr, 0), 5);

  clLiaison.Detache(3);
  EXPECT_EQ(clLiaison.pclGetObjet(), nullptr);
  // The object began with one reference and ends with none after a single Release. The holder
  // takes over the factory's reference and adds none.
  EXPECT_EQ(clObjet.m_nCompte, 0);
  // nAppelle15 was called twice but appears once, because the failed read is not recorded. Detache
  // must come before Release, while the object is still held.
  EXPECT_EQ(clObjet.m_aAppels, (std::vector<std::string>{"nLie", "nLitValeur", "nAppelle14", "nAppelle15",
                                                         "Detache 3", "Release"}));
  // After detaching, the holder is as it was at the start and answers 1 by itself.
  EXPECT_EQ(clLiaison.nLitValeur(pclValeur, 0), 1);

  // The factory is about to hand out the same object again, so it needs a reference to give away.
  clObjet.m_nCompte = 1;
  EXPECT_EQ(clLiaison.nLieEx(nullptr, u"tabCommandes", u"Client.Nom", nullptr), 1);
  EXPECT_EQ(clObjet.m_sNom, u"tabCommandes/Client.Nom");
  // The test passed no context address, so the one the object received comes from the holder.
  EXPECT_NE(clObjet.m_pnContexte, nullptr);
}

TEST_F(HostAccess, WithoutTheTypeServiceOrAFactoryNothingIsBound) {
  CLiaisonVM clLiaison;
  m_clHote.clTypes().SetFabriqueLiaison(nullptr);
  // The type service is there but its factory is empty, so the bind answers 0. Below, the service
  // itself is missing and the result is the same, with no object kept.
  EXPECT_EQ(clLiaison.nLie(u"gsClient", nullptr), 0);  // the host makes no binding object
  g_pclVMTypes = nullptr;
  EXPECT_EQ(clLiaison.nLieEx(nullptr, u"a", u"b", nullptr), 0);
  EXPECT_EQ(clLiaison.pclGetObjet(), nullptr);
}

TEST_F(HostAccess, TheHolderReleasesItsBindingObject) {
  CLiaisonEssai clObjet;
  m_clHote.clTypes().SetFabriqueLiaison([&](void*, void*) -> void* { return static_cast<ILiaisonHote*>(&clObjet); });
  {
    // The inner scope ends the holder's life before the count is read. Nothing was detached, so
    // the release must come from its destructor.
    CLiaisonVM clLiaison;
    clLiaison.nLie(u"x", nullptr);
  }
  EXPECT_EQ(clObjet.m_nCompte, 0);
}

}  // namespace
