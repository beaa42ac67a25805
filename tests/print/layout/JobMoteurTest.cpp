// The print job's side of a report run: the engine slots of the print interface, the report
// manager that makes remainders and hears of the destination, and settings made while page
// totals hold the worker.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/host/HostServices.h"
#include "foundation/memory/TAS.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "print/interface/CInterfPrn.h"
#include "outputs/images/CImageExt.h"
#include "outputs/images/CImageFondEtat.h"
#include "print/job/CPrint.h"
#include "tests/outputs/printer/ManagerEssai.h"
#include "tests/print/job/ElementEssai.h"
#include "tests/print/job/SortieEnregistreuse.h"
#include "tests/print/layout/MoteurEssai.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ReglageEssai.h"

namespace {

using kljob::CElementEssai;

// Records which destination notification the running report received.
class CInfoEtatEssai final : public IInfoEtatCourant {
 public:
  int nGetVersion() override { return 1; }
  void vReserve1() override {}
  // The object lives on the test's stack, so a release is counted and frees nothing.
  void Release() override { ++m_nLiberations; }
  void NotifieDestination1() override { m_tab.push_back(1); }
  void NotifieDestination2() override { m_tab.push_back(2); }
  void vReserve5() override {}
  void NotifieDestination3() override { m_tab.push_back(3); }
  void NotifieDestination4() override { m_tab.push_back(4); }
  void NotifieDestination5() override { m_tab.push_back(5); }
  void NotifieDestination6() override { m_tab.push_back(6); }
  void NotifieDestination7() override { m_tab.push_back(7); }
  void NotifieDestination8() override { m_tab.push_back(8); }
  void NotifieDestination9() override { m_tab.push_back(9); }
  void NotifieDestination10() override { m_tab.push_back(10); }
  std::vector<int> m_tab;
  int m_nLiberations = 0;
};

// A recording output that also counts the page rectangles it is given (on either thread).
class CSortieMarges final : public CSortieEnregistreuse {
 public:
  using CSortieEnregistreuse::CSortieEnregistreuse;
  // Unlike the two overrides below, this one does not call the base class, which therefore never
  // sees the page rectangle.
  void vSetRectanglePage(CCmd*, BOOL, double, double, double, double) override { ++m_nRectangles; }
  BOOL nCreePoliceNom(int nId, int nTaille, DWORD dwStyle, const WCHAR* pszNom, BOOL bTemporaire, COLORREF nCouleur,
                      int nAngle, int nJeu) override {
    ++m_nPolices;
    return CSortieEnregistreuse::nCreePoliceNom(nId, nTaille, dwStyle, pszNom, bTemporaire, nCouleur, nAngle, nJeu);
  }
  // The hook runs before the base class takes the call, so a test that makes the heap fail can end
  // the failure first.
  BOOL bAbandonneDocument() override {
    if (m_fnAbandon) m_fnAbandon();
    return CSortieEnregistreuse::bAbandonneDocument();
  }
  std::atomic<int> m_nRectangles{0};
  std::atomic<int> m_nPolices{0};
  std::function<void()> m_fnAbandon;
};

// A job with a recording current output and, apart from it, a recording measuring output.
class JobMoteurTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pclJob = new CPrint(7, nullptr);
    m_pclSortie = new CSortieMarges(u"DEF_PRN_ZV7", m_pclJob);
    m_pclMesure = new CSortieMarges(u"CALCUL_OUTPUT", m_pclJob);
    // The two flags give the output its role: the first makes it the current output, the second
    // the measuring one.
    ASSERT_TRUE(m_pclJob->bAjouteSortie(m_pclSortie, TRUE, FALSE));
    ASSERT_TRUE(m_pclJob->bAjouteSortie(m_pclMesure, FALSE, TRUE));
  }
  void TearDown() override {
    // The worker must be idle before the job's reference is dropped, or it could still be running
    // commands on objects that are going away.
    m_pclJob->WaitWorkerIdle(0);
    m_pclJob->Release();
  }
  // A block of the body placed by the engine; the test keeps a reference to read it back.
  CElementEssai* Place(double dHauteur) {
    auto* pclBloc = new CElementEssai(FALSE, eBLOC_CORPS, 0.0, dHauteur);
    // This reference only spans the call. The one kept in m_tabBlocs is the one the element was
    // created with, which Termine gives back.
    pclBloc->AddRef();
    EXPECT_TRUE(m_pclJob->bImprimeElement(pclBloc, TRUE, nullptr, 0.0));
    pclBloc->Release();
    m_tabBlocs.push_back(pclBloc);
    return pclBloc;
  }
  static CRectBloc Rect(IPrnElement* pcl) {
    CRectBloc r;
    pcl->GetRect(&r);
    return r;
  }
  // Ends the run, then copies the rectangles before giving the blocks back, since the last Release
  // may destroy them. m_tabRects is not emptied, so a second run in the same test adds to it.
  void Termine() {
    int nCode = -1;
    EXPECT_TRUE(m_pclJob->EndJob(&nCode));
    for (auto* p : m_tabBlocs) m_tabRects.push_back(Rect(p));
    for (auto* p : m_tabBlocs) p->Release();
    m_tabBlocs.clear();
  }

  CPrint* m_pclJob = nullptr;
  CSortieMarges* m_pclSortie = nullptr;
  CSortieMarges* m_pclMesure = nullptr;
  std::vector<CElementEssai*> m_tabBlocs;
  std::vector<CRectBloc> m_tabRects;
};

TEST_F(JobMoteurTest, RemaindersAreMadeByTheReportManager) {
  IJobMoteur* pclVue = m_pclJob->pGetJobMoteur();
  EXPECT_EQ(pclVue->pclCreeElement(TRUE), nullptr) << "no manager, no remainder";
  // Nothing hands the manager to the job: it is found once it exists, so the check for null above
  // has to come before this line.
  kltest::CManagerEssai clManager;
  std::vector<BOOL> tabDemandes;
  clManager.m_fnCreeElement = [&](BOOL bChamp) -> IPrnElement* {
    tabDemandes.push_back(bChamp);
    return new CElementEssai(bChamp);
  };
  for (BOOL bChamp : {TRUE, FALSE}) {
    // The element comes back with one reference, which belongs to the caller.
    IPrnElement* pcl = pclVue->pclCreeElement(bChamp);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->bEstChamp(), bChamp);
    pcl->Release();
  }
  EXPECT_EQ(tabDemandes, (std::vector<BOOL>{TRUE, FALSE})) << "fields and blocks from their own slots";
}

TEST_F(JobMoteurTest, TheDocumentsPageStartTellsTheRunningReportItsDestination) {
  struct Cas {
    int nCode, nNotification;
  };
  // Several codes share one notification, as 1, 500 and 12351 do, and 0 means that the report is
  // told nothing, as for 11 or 15.
  for (const Cas& k : {Cas{1, 1}, Cas{500, 1}, Cas{12351, 1}, Cas{-1, 2}, Cas{14, 2}, Cas{9, 3}, Cas{10005, 4},
                       Cas{10007, 5}, Cas{12352, 6}, Cas{10002, 7}, Cas{10003, 8}, Cas{12354, 9}, Cas{12357, 10},
                       Cas{11, 0}, Cas{15, 0}, Cas{10000, 0}, Cas{10004, 0}, Cas{12353, 0}, Cas{1001, 0}})
    EXPECT_EQ(CPrint::nNotificationDestination(k.nCode), k.nNotification) << k.nCode;

  kltest::CManagerEssai clManager;
  CInfoEtatEssai clInfo;
  clManager.m_pclInfoEtat = &clInfo;
  m_pclJob->SetDestination(10006);
  // A line drawn without bDebutImpression still makes a document, but not a report run, so the
  // report stays untold although the manager already knows it.
  m_pclJob->bTrait(0, 0, 1.0, 0.0, 1.0, 1.0, 1.0);
  m_pclJob->bFinDocument();
  EXPECT_TRUE(clInfo.m_tab.empty()) << "outside a report run nothing is told";

  // a destination that keeps the job's own output (export destinations build theirs)
  STInfoImpression stInfo;
  // Code 13 is not in the table above; the run below shows that it leads to notification 1.
  m_pclJob->SetDestination(13);
  ASSERT_TRUE(m_pclJob->bDebutImpression(stInfo));
  Place(200.0);
  Termine();
  EXPECT_EQ(clInfo.m_tab, (std::vector<int>{1}));
  // The job gives the report's information back once after telling it.
  EXPECT_EQ(clInfo.m_nLiberations, 1);

  clInfo.m_tab.clear();
  clManager.m_pclInfoEtat = nullptr;  // no running report: nothing to tell
  ASSERT_TRUE(m_pclJob->bDebutImpression(stInfo));
  Place(10.0);
  Termine();
  EXPECT_TRUE(clInfo.m_tab.empty());
}

// Slots 67 and 139 of the process's print interface reach the engine of its job.
TEST(JobMoteurInterface, TheEngineSlotsBreakPagesAndColumns) {
  kltest::InstalleServicesHote();
  klvm::CVMPrincipal clPrincipal;
  klvm::EnregistrePeintre(clPrincipal);
  IVMPrincipal* pclAncien = g_pclVMPrincipal;
  // The process-wide VM pointer is replaced before the interface is asked for and put back only
  // after its release, so the interface lives wholly under the test's VM.
  g_pclVMPrincipal = &clPrincipal;
  auto* pclInterface = static_cast<CInterfPrn*>(PRN_pclQueryInterfPrn());
  ASSERT_TRUE(pclInterface->bInitEx(3, nullptr, nullptr));
  CPrint* pclJob = pclInterface->pJob();
  auto* pclSortie = new CSortieEnregistreuse(u"DEF_PRN_ZV7", pclJob);
  // One output takes both roles here, current and measuring.
  pclJob->bAjouteSortie(pclSortie, TRUE, TRUE);
  IImpression& clImpression = *pclInterface;

  STInfoImpression stInfo;
  ASSERT_TRUE(pclJob->bDebutImpression(stInfo));
  // With two columns, the block placed after the column break is expected at the top of the same
  // page with its left edge at 50.0.
  clImpression.SetNbColonnes(2);
  std::vector<CElementEssai*> tabBlocs;
  auto Place = [&] {
    auto* pclBloc = new CElementEssai(FALSE, eBLOC_CORPS, 0.0, 50.0);
    EXPECT_TRUE(clImpression.bImprimeElement(pclBloc, TRUE, nullptr, 0.0));
    // No AddRef is needed: the reference from the element's creation is kept here and released
    // after EndJob, once the rectangle is copied.
    tabBlocs.push_back(pclBloc);
  };
  Place();
  clImpression.bColonneOuPageSuivante();
  Place();  // top of the second column
  clImpression.bSautPageMoteur();
  Place();  // top of the next page, first column
  int nCode = -1;
  EXPECT_TRUE(pclJob->EndJob(&nCode));
  std::vector<CRectBloc> tabRects;
  for (auto* p : tabBlocs) {
    CRectBloc r;
    p->GetRect(&r);
    tabRects.push_back(r);
    p->Release();
  }
  // Only the page break starts a page; the column break stays on the first one.
  EXPECT_EQ(pclSortie->nCompte("bDebutPage"), 2u);
  pclInterface->vRelease();
  g_pclVMPrincipal = pclAncien;

  // A failed ASSERT leaves the test at once; by now the interface is released and the VM pointer
  // is back in place.
  ASSERT_EQ(tabRects.size(), 3u);
  EXPECT_EQ(tabRects[1].dHaut, 0.0);
  EXPECT_EQ(tabRects[1].dGauche, 50.0);
  EXPECT_EQ(tabRects[2].dHaut, 0.0);
  EXPECT_EQ(tabRects[2].dGauche, 0.0);
}

TEST_F(JobMoteurTest, SettingsWaitForTheirCommandWhileThePageTotalsHoldTheWorker) {
  STInfoImpression stInfo;
  // Asking for the number of pages holds the worker until the end of the run, as the total is not
  // known earlier. Everything below rests on commands waiting in the queue.
  stInfo.bNbPages = 1;
  ASSERT_TRUE(m_pclJob->bDebutImpression(stInfo));
  EXPECT_EQ(m_pclJob->pGetSortieReglage(m_pclSortie), m_pclSortie) << "nothing waits yet";
  Place(30.0);
  EXPECT_EQ(m_pclSortie->nCompte("vImprimeChamp"), 0u) << "the worker is held";
  // Once a block waits, a new setting has to travel as a command behind it. The output to set
  // directly is then the measuring one, whichever output is asked about.
  EXPECT_TRUE(m_pclJob->bReglageParCommande());
  EXPECT_EQ(m_pclJob->pGetSortieReglage(m_pclSortie), m_pclMesure);
  EXPECT_EQ(m_pclJob->pGetSortieReglage(m_pclMesure), m_pclMesure);
  // Taken as a base because the start of the run may already have set page rectangles on this
  // output.
  const int nAvant = m_pclSortie->m_nRectangles.load();
  ASSERT_TRUE(m_pclJob->bSetMarges(10.0, 10.0, 15.0, 15.0));
  EXPECT_EQ(m_pclSortie->m_nRectangles.load(), nAvant) << "the block queued before must not see the new margins";
  EXPECT_EQ(m_pclMesure->m_nRectangles.load(), 1) << "the layout measures with them at once";
  const int nPolicesAvant = m_pclSortie->m_nPolices.load();
  ASSERT_TRUE(m_pclJob->nCreePoliceNom(5, 14, 0, u"Arial", 0, 0, 0));
  EXPECT_EQ(m_pclSortie->m_nPolices.load(), nPolicesAvant) << "the block queued before keeps its fonts";
  EXPECT_EQ(m_pclMesure->m_nPolices.load(), 1) << "the layout measures with the new font at once";
  Termine();
  EXPECT_EQ(m_pclSortie->m_nPolices.load(), nPolicesAvant + 1) << "the font command reached the output in its turn";
  EXPECT_EQ(m_pclSortie->nCompte("vImprimeChamp"), 1u);
  EXPECT_EQ(m_pclSortie->m_nRectangles.load(), nAvant + 1) << "the margins command reached the output in its turn";
  // EndJob let the worker empty the queue, so settings go straight to the output again.
  EXPECT_FALSE(m_pclJob->bReglageParCommande());
}

TEST_F(JobMoteurTest, WithoutPageTotalsSettingsGoStraightToTheCurrentOutput) {
  STInfoImpression stInfo;
  ASSERT_TRUE(m_pclJob->bDebutImpression(stInfo));
  Place(30.0);
  EXPECT_FALSE(m_pclJob->bReglageParCommande());
  EXPECT_EQ(m_pclJob->pGetSortieReglage(m_pclSortie), m_pclSortie);
  const int nAvant = m_pclSortie->m_nRectangles.load();
  ASSERT_TRUE(m_pclJob->bSetMarges(10.0, 10.0, 15.0, 15.0));
  // Only a lower bound is checked: nothing holds the worker here, so commands already queued may
  // set rectangles as well.
  EXPECT_GE(m_pclSortie->m_nRectangles.load(), nAvant + 1);
  Termine();
}

// The same run with the held queue kept in memory and with every command spilled as soon as the
// next one is queued: the totals reach the fields read back from the spill as well.
class JobMoteurTotauxTest : public JobMoteurTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    // The setting is made before the base class creates the job, so the job runs under it from the
    // start. As a member it also lasts until after TearDown.
    m_oBorne.emplace("KLPRINT_SPILL_BOUND", GetParam());
    JobMoteurTest::SetUp();
  }
  std::optional<kltest::CReglage> m_oBorne;
};

// The null value is the run kept in memory, "0" the one that spills each command.
INSTANTIATE_TEST_SUITE_P(Bornes, JobMoteurTotauxTest, ::testing::Values(nullptr, "0"));

TEST_P(JobMoteurTotauxTest, PageTotalsFillTheHeldFieldCommandsBeforeTheyPrint) {
  kltest::InstalleServicesHote();  // the rich text is a host string
  STInfoImpression stInfo;
  stInfo.bNbPages = 1;
  ASSERT_TRUE(m_pclJob->bDebutImpression(stInfo));
  std::vector<kltest::CElementEssai*> tabChamps;
  for (int i = 0; i < 3; ++i) {
    auto* pclBloc = new kltest::CElementEssai("B", eBLOC_CORPS, 0.0, 120.0, 0.0, 50.0);
    // The block takes over the field's creation reference, so the AddRef below is what keeps the
    // field readable once the block is gone.
    auto* pclChamp = pclBloc->Ajoute(new kltest::CElementEssai("F", 14, 0.0, 10.0, 0.0, 50.0));
    pclChamp->m_bChamp = 1;
    pclChamp->m_bNbPages = 1;
    // The total replaces the three dots, so "page ... of the run" becomes "page 2 of the run". The
    // third field has no text at all and ends up with the bare number "2".
    pclChamp->SetTexte(i == 2 ? u"" : u"page ... of the run");
    pclChamp->AddRef();
    tabChamps.push_back(pclChamp);
    if (i == 0) {
      // a rich text: the total goes into its text runs, its tables and control words stay
      auto* pclRiche = pclBloc->Ajoute(new kltest::CElementEssai("R", 19, 10.0, 20.0, 0.0, 50.0));
      pclRiche->m_bChamp = 1;
      pclRiche->m_bNbPages = 1;
      // The dots in the font name "Sans..." must survive; only those after "Page 1 / " are
      // replaced.
      pclRiche->m_sTexteFormate = u"{\\rtf1{\\fonttbl{\\f0 Sans...;}}\\f0 Page 1 / ...\\par}";
      pclRiche->AddRef();
      // The rich text takes index 1, so the plain fields of the three blocks are found at 0, 2 and
      // 3.
      tabChamps.push_back(pclRiche);
    }
    ASSERT_TRUE(m_pclJob->bImprimeElement(pclBloc, TRUE, nullptr, 0.0));
    pclBloc->Release();
  }
  EXPECT_EQ(m_pclSortie->nCompte("vImprimeChamp"), 0u) << "held until the totals are known";
  Termine();
  // two blocks of 120 mm per page of 277 mm: the third starts the second page
  EXPECT_EQ(m_pclSortie->nCompte("bDebutPage"), 2u);
  // Three blocks, their three plain fields and the one rich text make 7 commands.
  EXPECT_EQ(m_pclSortie->nCompte("vImprimeChamp"), 7u);
  EXPECT_EQ(kltest::sUtf8(tabChamps[0]->pszGetTexte()), "page 2 of the run");
  EXPECT_EQ(kltest::sUtf8(tabChamps[1]->m_sTexteFormate.pGetBuffer()),
            "{\\rtf1{\\fonttbl{\\f0 Sans...;}}\\f0 Page 1 / 2\\par}");
  EXPECT_EQ(tabChamps[1]->m_nContenusRTFLiberes, 1) << "its rendering is made again from the new text";
  // The total of a rich text goes into its formatted text only; the plain text stays empty.
  EXPECT_EQ(kltest::sUtf8(tabChamps[1]->pszGetTexte()), "");
  EXPECT_EQ(kltest::sUtf8(tabChamps[2]->pszGetTexte()), "page 2 of the run");
  EXPECT_EQ(kltest::sUtf8(tabChamps[3]->pszGetTexte()), "2");
  for (auto* p : tabChamps) p->Release();
}

// The page foot of a run whose end cannot be laid out: once armed, the heap refuses every request
// from the foot's emission until the document is abandoned.
struct STPiedEnEchec {
  kltest::CElementEssai* pclPied = new kltest::CElementEssai("Foot", eBLOC_BASDEPAGE, 0.0, 10.0, 0.0, 50.0);
  bool bArme = false;
  ~STPiedEnEchec() { pclPied->Release(); }
  static void Pied(void* p, IPrnElement** ppBas, IPrnElement**, IPrnElement**, int*, double) {
    auto* pst = static_cast<STPiedEnEchec*>(p);
    // The engine receives a reference of its own; the one from creation stays with this structure
    // until its destructor.
    pst->pclPied->AddRef();
    *ppBas = pst->pclPied;
    // Armed as the last step, when the foot is already handed over, so the first request to fail
    // is one made after this callback.
    if (pst->bArme) TAS_EchoueApres(0);
  }
};

TEST_F(JobMoteurTest, AnEndOfRunThatCannotBeLaidOutAbandonsTheDocumentAndReportsIt) {
  STPiedEnEchec stPied;
  STInfoImpression stInfo;
  stInfo.bNbPages = 1;  // the totals hold the worker: nothing is printed before the end
  stInfo.pContexte = &stPied;
  stInfo.pfnBasDePage = &STPiedEnEchec::Pied;
  m_pclSortie->m_fnAbandon = [] { TAS_ArreteEchecs(); };
  ASSERT_TRUE(m_pclJob->bDebutImpression(stInfo));
  // Three blocks of 120 mm make 360 mm and a page has 277, so a page and its foot are still to be
  // closed when EndJob is called.
  for (int i = 0; i < 3; ++i) Place(120.0);
  stPied.bArme = true;
  int nCode = -1;
  // Termine cannot be used here because it expects EndJob to succeed, so the blocks are released
  // by hand.
  const BOOL bFini = m_pclJob->EndJob(&nCode);
  // Repeats what the hook does, in case the document was not abandoned: the checks below must not
  // run on a heap that refuses requests.
  TAS_ArreteEchecs();
  for (auto* p : m_tabBlocs) p->Release();
  m_tabBlocs.clear();
  EXPECT_FALSE(bFini);
  EXPECT_EQ(nCode, 0) << "no new run is asked for";
  EXPECT_EQ(m_pclJob->pGetErreur()->nGetIdErreur(), 210003u);
  EXPECT_FALSE(m_pclJob->bDocumentCommence());
  EXPECT_FALSE(m_pclJob->bModeEtat());
  EXPECT_EQ(m_pclSortie->nCompte("bAbandonneDocument"), 1u);
  EXPECT_EQ(m_pclSortie->nCompte("bFinDocument"), 0u);
  EXPECT_EQ(m_pclSortie->nCompte("vImprimeChamp"), 0u) << "what was held is never printed";
  // the worker is free for the next document, which prints whole
  stPied.bArme = false;
  // The hook and the armed foot belong to the failed run only; the next document must meet a
  // normal heap.
  m_pclSortie->m_fnAbandon = nullptr;
  ASSERT_TRUE(m_pclJob->bTrait(0, 0, 1.0, 0.0, 1.0, 1.0, 1.0));
  ASSERT_TRUE(m_pclJob->bFinDocument());
  // The worker does the printing, so its output is counted only once it is idle.
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(m_pclSortie->nCompte("bFinDocument"), 1u);
  EXPECT_EQ(m_pclSortie->nCompte("vDessineLigne"), 1u);
}

// The count starts at 1 for the static object itself and frees nothing at 0. A count back at 1
// shows that each reference taken was returned.
struct CImageCompte : CImageExt {
  int n = 1;
  uint32_t AddRef() override { return ++n; }
  uint32_t Release() override { return --n; }
};

TEST_F(JobMoteurTest, TheRunsBackgroundTableIsTheOneTheExportsRead) {
  // Static because the callback captures nothing and must still reach the image, and because the
  // object has to outlive the job, which is closed and released later.
  static CImageCompte s_clFond;
  STInfoImpression stInfo;
  stInfo.pfnImageFondPage = [](void*, int nPage) -> CImageExt* {
    if (nPage != 0) return nullptr;
    // The callback hands a reference over with the image, so it takes one first.
    s_clFond.AddRef();
    return &s_clFond;
  };
  EXPECT_EQ(m_pclJob->pGetImagesFond()->pGetImage(0), nullptr);
  ASSERT_TRUE(m_pclJob->bDebutImpression(stInfo));
  CImageExt* pclImage = m_pclJob->pGetImagesFond()->pGetImage(0);
  EXPECT_EQ(pclImage, &s_clFond) << "the exports read the run's table through the job";
  // pGetImage gives the caller a reference; without this Release the final count would be 2.
  if (pclImage != nullptr) pclImage->Release();
  static CImageCompte s_clAutre;
  // The test takes no reference for the table, so the final count of 1 means that the table
  // balances its own.
  EXPECT_TRUE(m_pclJob->AjouteImageFondCourante(&s_clAutre));
  Place(10.0);
  Termine();
  m_pclJob->CloseJob();
  EXPECT_EQ(m_pclJob->pGetImagesFond()->pGetImage(0), nullptr) << "the close empties the table";
  EXPECT_EQ(s_clFond.n, 1);
  EXPECT_EQ(s_clAutre.n, 1);
}

}  // namespace
