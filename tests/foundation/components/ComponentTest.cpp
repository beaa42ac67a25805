// The component base as the host calls it: versions, parameters, the call context installed for
// each call and restored afterwards, and what the error object says of an executed call.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "foundation/components/CKLLibrary.h"
#include "foundation/components/VM.h"
#include "foundation/text/TXT.h"
#include "platform/vm/api/Exports.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/STContexteAppel.h"
#include "platform/win/WinThread.h"
#include "tests/support/CVMNeutre.h"

namespace {

// A component that notes what the base hands it.
class CComposanteEssai final : public CKLLibrary {
 public:
  explicit CComposanteEssai(bool* pbDetruit = nullptr) : m_pbDetruit(pbDetruit) {}
  // The flag belongs to the test and outlives the component, so deletion can be observed without
  // touching freed memory.
  ~CComposanteEssai() override {
    if (m_pbDetruit != nullptr) *m_pbDetruit = true;
  }

  // Returns 7 and not TRUE, so that the test can tell that bInit hands this very value back.
  BOOL bInitComposante(uintptr_t a, uintptr_t b) override {
    m_nA = a;
    m_nB = b;
    return 7;
  }
  // Notes the context during the call, since the base has put the earlier one back by the time the
  // caller can look. The result is a number dressed as a pointer, never to be dereferenced: index
  // 21 gives 0x1015.
  void* pclGetValeurIndice(uint32_t nIndice) override {
    m_pstVu = pstGetContexte();
    return reinterpret_cast<void*>(uintptr_t{0x1000} + nIndice);
  }
  // The work behind bExecuteContexte. It can leave an error level on the component's error object,
  // from which the base then decides whether the call succeeded.
  void Reserve31(uint32_t nMot1, uint32_t nMot2) override {
    m_pstVu = pstGetContexte();
    m_nA = nMot1;
    m_nB = nMot2;
    if (m_nNiveau != ERR_NIVEAU_AUCUNE) pclGetErreur()->SetNiveau(m_nNiveau);
  }

  // May be null, when a test does not care about destruction.
  bool* m_pbDetruit;
  uintptr_t m_nA = 0, m_nB = 0;
  STContexteAppel* m_pstVu = nullptr;
  // Level to leave behind in Reserve31; ERR_NIVEAU_AUCUNE leaves the error object alone.
  uint32_t m_nNiveau = ERR_NIVEAU_AUCUNE;
};

// Fills the structure by position, so it depends on the order of its members. Only the execution
// object and the third and fourth words vary.
STContexteAppel stContexte(uint32_t nMot2, uint32_t nMot3, IVM* pclVM = nullptr) {
  return STContexteAppel{pclVM, 0, nMot2, nMot3, 0};
}

TEST(KLLibrary, AnswersTheVersionsAndReservedQueriesOfAComponent) {
  CComposanteEssai cl;
  // The queries go through the interface, as the host's calls do; cl is used for what the
  // interface does not show.
  IKLLibrary& i = cl;
  EXPECT_EQ(i.nGetVersionInterface(), 7u);
  EXPECT_EQ(i.nGetVersion(), 2u);
  EXPECT_EQ(i.nGetNumeroModule(), 9u);
  EXPECT_EQ(i.pReserve7(), nullptr);
  EXPECT_EQ(i.nReserve9(), -1);
  EXPECT_EQ(i.nReserve11(), -1);
  // Compares addresses, not characters: the name must be the shared empty text itself.
  EXPECT_EQ(i.pszGetNom(), TXT_pszTexteVide);
  ASSERT_NE(i.pclGetErreur(), nullptr);
  EXPECT_EQ(i.pclGetErreur()->nGetNiveau(), ERR_NIVEAU_AUCUNE);
  EXPECT_EQ(i.pclGetErreur()->nGetCompte(), 1u);
  EXPECT_EQ(i.nInfoComposante(1, 0), InfoComposante(1, 0));
  EXPECT_EQ(i.bInit(3, 4), 7);
  EXPECT_EQ(cl.m_nA, 3u);
  EXPECT_EQ(cl.m_nB, 4u);
  i.SetValeurHote(0x77);
  EXPECT_EQ(cl.nGetValeurHote(), 0x77u);
}

TEST(KLLibrary, OnlyKeyOneSetsTheCreatingThread) {
  CComposanteEssai cl;
  EXPECT_EQ(cl.nGetThreadCreation(), GetCurrentThreadId());
  // A refused key must leave the stored thread as it was, which is why it is read again before key
  // 1 is tried.
  EXPECT_FALSE(cl.bSetParametre(2, 1234));
  EXPECT_EQ(cl.nGetThreadCreation(), GetCurrentThreadId());
  EXPECT_TRUE(cl.bSetParametre(1, 1234));
  EXPECT_EQ(cl.nGetThreadCreation(), 1234u);
}

TEST(KLLibrary, TheContextIsInstalledForTheCallAndTheOneBeforeItIsRestored) {
  CComposanteEssai cl;
  STContexteAppel stExterne = stContexte(0, 0), stAppel = stContexte(21, 22);
  // The setter returns the context it replaces, null at first, so a caller can put it back. It
  // also records the current thread as the thread of the calls.
  EXPECT_EQ(cl.pSetContexteAppel(&stExterne), nullptr);
  EXPECT_EQ(cl.nGetThreadAppel(), GetCurrentThreadId());

  // The index is taken from the third word of the context, 21. Afterwards the outer context must
  // be back, not null, so that nested calls work.
  EXPECT_EQ(cl.pclGetValeurIndiceContexte(&stAppel), reinterpret_cast<void*>(uintptr_t{0x1000 + 21}));
  EXPECT_EQ(cl.m_pstVu, &stAppel);
  EXPECT_EQ(cl.pstGetContexte(), &stExterne);

  EXPECT_TRUE(cl.bExecuteContexte(&stAppel));
  EXPECT_EQ(cl.m_pstVu, &stAppel);
  EXPECT_EQ(cl.m_nA, 21u);  // the third and fourth words of the context
  EXPECT_EQ(cl.m_nB, 22u);
  EXPECT_EQ(cl.pstGetContexte(), &stExterne);
  EXPECT_EQ(cl.pSetContexteAppel(nullptr), &stExterne);
}

// Warnings and plain information count as failure too, not only errors. The level stays readable
// after the call until ReinitialiseErreur clears it.
TEST(KLLibrary, AnExecutedCallSucceedsOnlyWhenItLeftNoErrorAtAll) {
  for (uint32_t nNiveau : {ERR_NIVEAU_AVERTISSEMENT, ERR_NIVEAU_ERREUR, ERR_NIVEAU_INFORMATION}) {
    SCOPED_TRACE(nNiveau);
    CComposanteEssai cl;
    cl.m_nNiveau = nNiveau;
    STContexteAppel st = stContexte(1, 2);
    EXPECT_FALSE(cl.bExecuteContexte(&st));
    cl.ReinitialiseErreur();
    EXPECT_EQ(cl.pclGetErreur()->nGetNiveau(), ERR_NIVEAU_AUCUNE);
  }
}

// The host reads the error object on its own thread without a lock: an error copied from another
// thread waits there until the calls' thread takes it, at a call or when it asks.
TEST(KLLibrary, AnErrorCopiedOnAnotherThreadWaitsForTheThreadOfTheCalls) {
  constexpr uint32_t ERR_ESSAI = 90036;
  CComposanteEssai cl;
  STContexteAppel st = stContexte(1, 2);
  // Installing and removing a context makes this thread the thread of the calls; removing it does
  // not undo that.
  cl.pSetContexteAppel(&st);
  cl.pSetContexteAppel(nullptr);
  _CXErrorModule9 clErreur(ERR_ESSAI, u"Nowhere");
  std::thread([&] {
    cl.CopieErreur(clErreur);
    cl.RemonteErreurEnAttente();  // not the calls' thread: nothing moves
  }).join();
  // The join has finished the copy, so 0 here means that the error is waiting, not that it has yet
  // to arrive.
  EXPECT_EQ(cl.pclGetErreur()->nGetIdErreur(), 0u);

  cl.pSetContexteAppel(&st);  // the next call sees it
  EXPECT_EQ(cl.pclGetErreur()->nGetIdErreur(), ERR_ESSAI);
  cl.pSetContexteAppel(nullptr);

  cl.ReinitialiseErreur();
  std::thread([&] { cl.CopieErreur(clErreur); }).join();
  // The second way to collect a waiting error: asking for it on the calls' thread, without a new
  // call.
  cl.RemonteErreurEnAttente();
  EXPECT_EQ(cl.pclGetErreur()->nGetIdErreur(), ERR_ESSAI);
  cl.ReinitialiseErreur();
  cl.RemonteErreurEnAttente();
  EXPECT_EQ(cl.pclGetErreur()->nGetIdErreur(), 0u) << "taken once";

  cl.CopieErreur(clErreur);  // on the calls' thread it is there at once
  EXPECT_EQ(cl.pclGetErreur()->nGetIdErreur(), ERR_ESSAI);
}

TEST(KLLibrary, DestructionDeletesTheComponent) {
  bool bDetruit = false;
  // Created with new because nDetruit deletes the object; the pointer must not be used or deleted
  // afterwards.
  IKLLibrary* pcl = new CComposanteEssai(&bDetruit);
  EXPECT_EQ(pcl->nDetruit(), 0);
  EXPECT_TRUE(bDetruit);
}

class CVMEssai final : public kltest::CVMNeutre {
 public:
  explicit CVMEssai(std::u16string s) : m_s(std::move(s)) {}
  // Builds a text that names the object and the query: kind 13 and index 1 on "donne" give
  // "donne:13,1". The digits hold only for kinds 0 to 99 and indexes 0 to 9. The pointer refers to
  // m_sDernier and is good only until the next call, so the tests copy it at once.
  const WCHAR* pszGetInfo(int nGenre, int nIndice) override {
    m_sDernier = m_s + u":" + std::u16string(1, char16_t(u'0' + nGenre / 10)) +
                 std::u16string(1, char16_t(u'0' + nGenre % 10)) + u"," + std::u16string(1, char16_t(u'0' + nIndice));
    return m_sDernier.c_str();
  }
  // Frees nothing, as these objects live on the test's stack.
  int nLibere() override { return 0; }

 private:
  std::u16string m_s, m_sDernier;
};

TEST(KLLibrary, TheCallTextsComeFromTheInstalledContextElseFromTheGivenExecutionObject) {
  CVMEssai clDonne(u"donne"), clContexte(u"contexte");
  CComposanteEssai cl;
  // With neither an installed context nor an execution object there is no source for a text, and
  // the answer is null, even for a null component.
  EXPECT_EQ(VM_pszInfoTexte1(&cl, nullptr), nullptr);
  EXPECT_EQ(VM_pszInfoTexte1(nullptr, nullptr), nullptr);
  EXPECT_EQ(std::u16string(VM_pszInfoTexte1(&cl, &clDonne)), u"donne:13,1");
  STContexteAppel st = stContexte(0, 0, &clContexte);
  // From here on the installed context wins over clDonne, and it also suffices when no execution
  // object is given.
  cl.pSetContexteAppel(&st);
  EXPECT_EQ(std::u16string(VM_pszInfoTexte2(&cl, &clDonne)), u"contexte:13,2");
  EXPECT_EQ(std::u16string(VM_pszInfoTexte1(&cl, nullptr)), u"contexte:13,1");
}

}  // namespace
