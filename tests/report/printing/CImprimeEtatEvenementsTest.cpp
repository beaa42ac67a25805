// The printer's events and its waiting bookmarks: the header event once per generated header
// block with its arguments alive for the handlers that keep them, the sent-block event once per
// block the engine took, and queued bookmark nodes attached to the next printed block only.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/vm/api/IInfoLangueHote.h"
#include "report/model/fonts/IProxyPoliceTexte.h"
#include "tests/report/printing/ImprimeEtatPageFixture.h"
#include "tests/support/CVMNeutre.h"

namespace {

using klpage::ImprimeEtatPageTest;

// Handlers live on the test's stack, so Release only counts and never deletes. The count starts at
// 1 for the test itself, which makes 2 the value while one provider holds the handler.
template <typename TArgs>
class CHandlerEssai final : public CTEventProvider<CImprimeEtat, TArgs>::IEventHandler {
 public:
  uint32_t AddRef() override { return static_cast<uint32_t>(++m_nReferences); }
  uint32_t Release() override { return static_cast<uint32_t>(--m_nReferences); }
  void OnEvenement(TArgs& stArgs) override {
    // The arguments are noted before the test's callback runs, so the call is recorded even when
    // that callback removes the handler.
    m_tabArgs.push_back(stArgs);
    if (m_fn) m_fn(stArgs);
  }
  std::atomic<int> m_nReferences{1};
  // The copies hold plain pointers and take no references: once the event is over, compare them
  // but do not follow them unless the test itself keeps the object alive.
  std::vector<TArgs> m_tabArgs;
  std::function<void(TArgs&)> m_fn;
};

// Only its reference count matters here; the other methods give neutral answers, null or standard,
// to satisfy the interface.
class CLangueEssai final : public IInfoLangueHote {
 public:
  uint32_t AddRef() override { return static_cast<uint32_t>(++m_nReferences); }
  uint32_t Release() override { return static_cast<uint32_t>(--m_nReferences); }
  BOOL bEspaceInsecable() override { return FALSE; }
  const STFormatNombreHote* pGetFormatNombre() override { return nullptr; }
  const STFormatMonetaireHote* pGetFormatMonetaire() override { return nullptr; }
  const STTextesLangueHote* pGetInfoHeure() override { return nullptr; }
  const STTextesLangueHote* pGetInfoDate() override { return nullptr; }
  BOOL bFormatNombreStandard() override { return TRUE; }
  BOOL bFormatMonetaireStandard(int, BOOL) override { return TRUE; }
  BOOL bHeureStandard() override { return TRUE; }
  BOOL bDateStandard() override { return TRUE; }
  BOOL bUnitesTailleStandard() override { return TRUE; }
  const WCHAR* pszUnitesTaille() override { return u""; }
  const STTextesLangueHote* pGetInfoDuree() override { return nullptr; }
  std::atomic<int> m_nReferences{1};
};

// The report's host gives a language object, one reference per request.
class CVMLangue final : public kltest::CVMNeutre {
 public:
  BOOL bATraitement(uint64_t, uint32_t, void*) override { return FALSE; }
  // The reference added here belongs to the caller. A missing release in the printer would show as
  // a count above 1 after the event.
  IInfoLangueHote* pclGetInfoLangue() override {
    if (m_pclLangue != nullptr) m_pclLangue->AddRef();
    return m_pclLangue;
  }
  IInfoLangueHote* m_pclLangue = nullptr;
};

// A bookmark node reduced to its reference count, which shows who still holds it; it is never
// deleted through Release.
class CNoeud final : public INoeudSignet {
 public:
  uint32_t AddRef() override { return static_cast<uint32_t>(++m_nReferences); }
  uint32_t Release() override { return static_cast<uint32_t>(--m_nReferences); }
  std::atomic<int> m_nReferences{1};
};

using CHandlerEntete = CHandlerEssai<CEvtOnImpressionEnteteArgs>;
using CHandlerEnvoye = CHandlerEssai<CEvtBlocEnvoyeArgs>;

TEST_F(ImprimeEtatPageTest, TheHeaderEventComesOncePerHeaderBlockWithArgumentsTheHandlerMayKeep) {
  CLangueEssai clLangue;
  CVMLangue clVM;
  clVM.m_pclLangue = &clLangue;
  m_pclEtat->SetVM(&clVM);
  CBlocExe* pclEntete = Bloc(eBLOC_HAUTRUPTURE, u"Entete", 60, 10.0);
  // The block's type alone is not what the test relies on: this flag asks for the event, and the
  // body block below, which lacks it, raises none.
  pclEntete->m_bEvenementEntete = 1;
  CHandlerEntete clHandler;
  IProxyPoliceTexte* pclGarde = nullptr;
  clHandler.m_fn = [&](CEvtOnImpressionEnteteArgs& st) {
    pclGarde = st.pclProxyPolice;
    pclGarde->AddRef();  // a handler that keeps the proxy takes its own reference
  };
  m_pclImprimeur->evtGetImpressionEntete().AjouteHandler(&clHandler);
  EXPECT_EQ(clHandler.m_nReferences, 2) << "the provider holds the handler";

  IPrnElement* pclCorps = m_pclImprimeur->pclGenereBloc(m_pclCorps, -1);
  ASSERT_NE(pclCorps, nullptr);
  EXPECT_TRUE(clHandler.m_tabArgs.empty()) << "a block without the header flag raises nothing";
  IPrnElement* pclPrn = m_pclImprimeur->pclGenereBloc(pclEntete, -1);
  ASSERT_NE(pclPrn, nullptr);
  ASSERT_EQ(clHandler.m_tabArgs.size(), 1u);
  const CEvtOnImpressionEnteteArgs& st = clHandler.m_tabArgs[0];
  EXPECT_EQ(st.pclBloc, pclPrn);
  EXPECT_EQ(st.pclLangue, &clLangue);
  ASSERT_NE(pclGarde, nullptr);
  EXPECT_EQ(clLangue.m_nReferences, 1) << "the language object is given back after the event";
  // the proxy outlives the event for the handler that kept it, and goes with its last reference
  EXPECT_EQ(pclGarde->AddRef(), 2u);
  pclGarde->vRelease();
  pclGarde->vRelease();
  // The callback takes a reference at each call and nothing would release it for the events below,
  // so it is removed here.
  clHandler.m_fn = nullptr;

  // a hidden header block raises nothing; a host without language object gives null
  clVM.m_pclLangue = nullptr;
  pclEntete->SetVisible(0);
  EXPECT_EQ(m_pclImprimeur->pclGenereBloc(pclEntete, -1), nullptr);
  EXPECT_EQ(clHandler.m_tabArgs.size(), 1u);
  pclEntete->SetVisible(1);
  IPrnElement* pclSans = m_pclImprimeur->pclGenereBloc(pclEntete, -1);
  ASSERT_EQ(clHandler.m_tabArgs.size(), 2u);
  EXPECT_EQ(clHandler.m_tabArgs[1].pclLangue, nullptr);

  m_pclImprimeur->evtGetImpressionEntete().RemoveHandler(&clHandler);
  EXPECT_EQ(clHandler.m_nReferences, 1);
  IPrnElement* pclApres = m_pclImprimeur->pclGenereBloc(pclEntete, -1);
  EXPECT_EQ(clHandler.m_tabArgs.size(), 2u) << "a removed handler is not called";
  // The last two results are not asserted before this point, hence the null test.
  for (IPrnElement* p : {pclCorps, pclPrn, pclSans, pclApres})
    if (p != nullptr) p->Release();
  // The local host dies with this test while the report lives until the teardown, so the fixture's
  // host is put back.
  m_pclEtat->SetVM(&m_clVM);
}

TEST_F(ImprimeEtatPageTest, TheSentBlockEventComesForEachBlockTheEngineTook) {
  CHandlerEnvoye clHandler;
  m_pclImprimeur->evtGetBlocEnvoye().AjouteHandler(&clHandler);
  // The array releases its blocks when it goes, so the same three can be sent three times in this
  // test.
  CTTableauPtr_vRelease<IPrnElement> tab;
  for (int i = 0; i < 3; ++i) tab.Ajoute(m_pclImprimeur->pclGenereBloc(m_pclCorps, -1));
  BOOL bFinie = 0, bFin = 0;
  int nIndice = 0;
  double dReste = 0.0;
  DebutePage(90.0);
  ASSERT_EQ(m_pclImprimeur->nEnvoieBlocsPage(tab, &bFinie, &bFin, &nIndice, &dReste), 0);
  ASSERT_EQ(clHandler.m_tabArgs.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(clHandler.m_tabArgs[i].pclBloc, tab[i]) << i;

  // a block the engine refuses stops the sending without the event
  clHandler.m_tabArgs.clear();
  m_clImp.SetResultat("bImprimeElement", 0);
  // The result 2 tells that the engine refused a block, where 0 tells that the sending went
  // through. The refusal also leaves the driver stopped, which has to be undone before the next
  // sending.
  EXPECT_EQ(m_pclImprimeur->nEnvoieBlocsPage(tab, &bFinie, &bFin, &nIndice, &dReste), 2);
  EXPECT_TRUE(clHandler.m_tabArgs.empty());
  m_pclDriver->SetArrete(FALSE);

  // a handler removing itself while the event runs is called once and stays valid
  m_clImp.SetResultat("bImprimeElement", 1);
  // Three blocks are sent but the handler is called for the first only. Removing it drops the
  // provider's reference during the call, so the provider must not lose its place or release the
  // handler twice.
  clHandler.m_fn = [&](CEvtBlocEnvoyeArgs&) { m_pclImprimeur->evtGetBlocEnvoye().RemoveHandler(&clHandler); };
  EXPECT_EQ(m_pclImprimeur->nEnvoieBlocsPage(tab, &bFinie, &bFin, &nIndice, &dReste), 0);
  EXPECT_EQ(clHandler.m_tabArgs.size(), 1u);
  EXPECT_EQ(clHandler.m_nReferences, 1);
}

TEST_F(ImprimeEtatPageTest, AQueuedBookmarkGoesOnTheNextPrintedBlockOnly) {
  CNoeud clA, clB;
  DebutePage(90.0);  // the page top, made first, takes nothing
  // A null node is refused and does not enter the queue.
  EXPECT_FALSE(m_pclImprimeur->bAjouteSignet(nullptr));
  EXPECT_EQ(m_pclImprimeur->nGetNbSignetsEnAttente(), 0);
  ASSERT_TRUE(m_pclImprimeur->bAjouteSignet(&clA));
  ASSERT_TRUE(m_pclImprimeur->bAjouteSignet(&clB));
  EXPECT_EQ(clA.m_nReferences, 2);

  // what each block carries when it goes to the engine
  std::vector<std::vector<INoeudSignet*>> tabSignets;
  CHandlerEnvoye clHandler;
  // The nodes are read while the event runs, which is when the block has just gone to the engine.
  // Each node read comes with a reference that is given back at once; the pointers are kept for
  // comparison only.
  clHandler.m_fn = [&](CEvtBlocEnvoyeArgs& st) {
    std::vector<INoeudSignet*> tab;
    for (int i = 0; i < st.pclBloc->nGetNbSignets(); ++i) {
      INoeudSignet* p = st.pclBloc->pclGetSignet(i);
      tab.push_back(p);
      if (p != nullptr) p->Release();
    }
    tabSignets.push_back(tab);
  };
  m_pclImprimeur->evtGetBlocEnvoye().AjouteHandler(&clHandler);
  Place(m_pclCorps);
  EXPECT_EQ(m_pclImprimeur->nGetNbSignetsEnAttente(), 0) << "the first block took them";
  Place(m_pclCorps);
  m_pclImprimeur->EnvoieBlocsEnAttente(0);
  ASSERT_GE(tabSignets.size(), 2u);
  // Both waiting nodes go on the same block, in the order they were queued.
  EXPECT_EQ(tabSignets[0], (std::vector<INoeudSignet*>{&clA, &clB}));
  EXPECT_TRUE(tabSignets[1].empty()) << "the second block has none";
  // The handler is local and the printer outlives the test's body, so it has to be removed before
  // the handler goes.
  m_pclImprimeur->evtGetBlocEnvoye().RemoveHandler(&clHandler);
}

TEST_F(ImprimeEtatPageTest, WaitingBookmarksAndHandlersAreReleasedWithThePrinter) {
  CNoeud clNoeud;
  CHandlerEnvoye clEnvoye;
  CHandlerEntete clEntete;
  m_pclImprimeur->bAjouteSignet(&clNoeud);
  m_pclImprimeur->evtGetBlocEnvoye().AjouteHandler(&clEnvoye);
  m_pclImprimeur->evtGetImpressionEntete().AjouteHandler(&clEntete);
  delete m_pclDriver;  // deletes the printers of its run
  // Keeps the fixture's teardown from deleting the driver a second time.
  m_pclDriver = nullptr;
  // A count of 1 is the test's own reference: the printer has given back the queued node and both
  // handlers, although nothing was printed and no handler was removed.
  EXPECT_EQ(clNoeud.m_nReferences, 1);
  EXPECT_EQ(clEnvoye.m_nReferences, 1);
  EXPECT_EQ(clEntete.m_nReferences, 1);
}

}  // namespace
