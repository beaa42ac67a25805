/*
 * Runs a CPrint job through the library's own printer output and checks what the job leaves
 * behind: pages, semaphore counts, device descriptions, margins, outputs and held contexts. The
 * base fixture sets up the host services, then a job that takes the printer output over. The
 * derived fixture adds a call context whose function table a test can overwrite, so the calls the
 * job makes to its host come back as text. Commands are carried out by a worker, so a test waits
 * for it to go idle before it reads what the worker produces.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "foundation/files/FICHIER.h"
#include "foundation/host/HostServices.h"
#include "foundation/memory/TAS.h"
#include "platform/win/WinSemaphore.h"
#include "outputs/printer/CPrinter.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/call/CAppelVM.h"
#include "platform/vm/lib/call/FonctionsLangageVM.h"
#include "platform/vm/lib/barcode/CCodeBarre.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "print/job/CPage.h"
#include "print/job/CPrint.h"
#include "outputs/devices/CInfoDC.h"
#include "tests/print/job/ContexteEssai.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PrincipalInstalle.h"
#include "tests/support/TexteUtf16.h"

namespace {

// The job with the library's printer output, measuring through the stand-in host's painter.
class JobImprimante : public ::testing::Test {
 protected:
  // The host services, painter and barcode functions are in place before the job and its output
  // are built. The two assertions stop a test from running on an output the job refused or one
  // without a device context.
  void SetUp() override {
    kltest::InstalleServicesHote();
    klvm::EnregistrePeintre(m_clPrincipal);
    klvm::EnregistreCodeBarre(m_clPrincipal);
    m_pclJob = new CPrint(0, nullptr);
    m_pclSortie = new CPrinter(u"DEF_PRN_ZV7", m_pclJob, 0);
    ASSERT_TRUE(m_pclJob->bAjouteSortie(m_pclSortie, TRUE, TRUE));
    ASSERT_NE(m_pclSortie->hGetDC(), nullptr);
  }
  void TearDown() override {
    m_pclJob->WaitWorkerIdle(0);
    m_pclJob->Release();
  }

  klvm::CVMPrincipal m_clPrincipal;
  // Holds the address of m_clPrincipal, so it has to stay declared after it: members are destroyed
  // in reverse order, and the installation ends while the principal still exists.
  kltest::CPrincipalInstalle m_clInstalle{&m_clPrincipal};
  CPrint* m_pclJob = nullptr;
  // Handed over to the job in SetUp and not released by the tests; it must not be used once the
  // job is released.
  CPrinter* m_pclSortie = nullptr;
};

// Each semaphore of the job, the end-of-document one among them, is given back once for each
// time it was taken: a second give would pass its maximum, which the semaphores count.
TEST_F(JobImprimante, NoSemaphoreIsGivenMoreOftenThanItWasTaken) {
  // Refusals are compared with the count at the start, so those counted earlier in the same
  // process do not matter.
  const long nAvant = klwin::nGetLiberationsRefusees();
  for (int nDocument = 0; nDocument < 3; ++nDocument) {
    for (int nPage = 0; nPage < 3; ++nPage) {
      ASSERT_TRUE(m_pclJob->bTrait(0, 0, 10.0, 10.0, 100.0, 10.0, 0.5));
      // Two breaks make three pages; the last page is left for the end of the document to finish.
      if (nPage < 2) ASSERT_TRUE(m_pclJob->bSautPage());
    }
    m_pclJob->WaitWorkerIdle(1);  // a waiter for the end of the document
    ASSERT_TRUE(m_pclJob->bFinDocument());
    m_pclJob->WaitWorkerIdle(0);
    // This form of the wait is called before and after the end of the document. Both calls have to
    // return, or the test would hang here.
    m_pclJob->WaitWorkerIdle(1);
  }
  EXPECT_EQ(klwin::nGetLiberationsRefusees(), nAvant);
}

TEST_F(JobImprimante, ADocumentOfLinesAndPagesRunsThroughThePrinterOutput) {
  for (int nPage = 0; nPage < 3; ++nPage) {
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(m_pclJob->bTrait(0, 0, 10.0, 10.0 + i, 100.0, 10.0 + i, 0.5));
    ASSERT_TRUE(m_pclJob->bRectangleCadre(0, 0, 1, 0, 20.0, 20.0, 60.0, 60.0, 1.0));
    if (nPage < 2) {
      ASSERT_TRUE(m_pclJob->bSautPage());
    }
  }
  m_pclJob->WaitWorkerIdle(0);
  ASSERT_EQ(m_pclJob->nGetNbPages(), 3);
  // Pages are indexed from 0 but numbered from 1, so index 2 carries number 3.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m_pclJob->pGetPage(i)->m_nNumero, i + 1);
  EXPECT_TRUE(m_pclJob->pGetPage(0)->m_bTerminee) << "the printer output ended the first page";
  // every page start kept the measuring surface's description
  EXPECT_EQ(m_pclJob->nGetNbInfoDC(), 3);
  EXPECT_TRUE(m_pclJob->bFinDocument());
  EXPECT_FALSE(m_pclJob->bDocumentCommence());
  EXPECT_TRUE(m_pclJob->bDocumentTermine());
  EXPECT_FALSE(m_pclJob->bEchecImpression());
  EXPECT_EQ(m_pclJob->nGetNbInfoDC(), 0) << "the close empties the descriptions";
}

TEST_F(JobImprimante, APrinterChosenWithTheMarginsFlagTakesMarginsOnTheMeasuringOutput) {
  // a job with the printer and measuring outputs it makes itself
  CPrint* pclJob = new CPrint(0, nullptr);
  ASSERT_TRUE(pclJob->EnsureOutput(FALSE));
  ASSERT_TRUE(pclJob->EnsureOutput(FALSE));
  pclJob->bSelectionneImprimante(u"", 0, TRUE, TRUE);
  COutput* pclImprimante = pclJob->pGetSortieCourante();
  COutput* pclMesure = pclJob->pGetSortieMesure();
  ASSERT_NE(pclImprimante, nullptr);
  ASSERT_NE(pclMesure, nullptr);
  ASSERT_NE(pclImprimante, pclMesure);
  const double dAvant = pclImprimante->dGetLargeurUtile(-1);
  // With asynchronous execution off, the command stays queued until StartWorker below, which gives
  // the test time to see the two outputs disagree.
  pclJob->SetExecutionAsynchrone(FALSE);  // the margins command waits in the queue
  ASSERT_TRUE(pclJob->bSetMarges(10.0, 10.0, 30.0, 30.0));
  const double dMesure = pclMesure->dGetLargeurUtile(-1);
  // The last two arguments of bSetMarges are the side margins: 30 + 30 takes 60 off the page
  // width, while the two values of 10 do not count here.
  EXPECT_NEAR(dMesure, pclMesure->dGetLargeurPage() - 60.0, 0.5) << "the measuring output has them at once";
  EXPECT_DOUBLE_EQ(pclImprimante->dGetLargeurUtile(-1), dAvant) << "the printer takes them from their command";
  // 5000 lies far beyond the zone, so the position read back is cut to the usable width, which
  // tells whose width the job uses.
  pclJob->bSetPositionX(5000.0);
  EXPECT_DOUBLE_EQ(pclJob->dGetPositionX(), dMesure) << "the zone is the measuring output's";
  // Asynchronous execution has to be on again before the worker starts; the wait then makes sure
  // the margins command has run before the printer's width is read.
  pclJob->SetExecutionAsynchrone(TRUE);
  pclJob->StartWorker();
  pclJob->WaitWorkerIdle(0);
  EXPECT_DOUBLE_EQ(pclImprimante->dGetLargeurUtile(-1), dMesure);
  pclJob->Release();
}

// Setting index 4 when only 0 and 1 exist fills 2 and 3 with the very object at index 1, not with
// new copies, and brings the count to 5. Each description obtained from pGetInfoDC is given back
// with vRelease; an index past the end yields null and leaves nothing to release.
TEST_F(JobImprimante, DescriptionsFillUpToTheIndexWithTheLastOne) {
  IInfoDC* pclSource = new CInfoScreenDC(m_pclJob, nullptr);
  m_pclJob->SetInfoDC(0, pclSource);
  m_pclJob->SetInfoDC(1, pclSource);
  IInfoDC* pclDeuxieme = m_pclJob->pGetInfoDC(1, FALSE);
  m_pclJob->SetInfoDC(4, pclSource);
  ASSERT_EQ(m_pclJob->nGetNbInfoDC(), 5);
  for (int i : {2, 3}) {
    IInfoDC* pcl = m_pclJob->pGetInfoDC(i, FALSE);
    EXPECT_EQ(pcl, pclDeuxieme) << i;
    pcl->vRelease();
  }
  IInfoDC* pclQuatrieme = m_pclJob->pGetInfoDC(4, FALSE);
  EXPECT_NE(pclQuatrieme, pclDeuxieme);
  EXPECT_NE(pclQuatrieme, pclSource) << "the job keeps copies";
  pclQuatrieme->vRelease();
  EXPECT_EQ(m_pclJob->pGetInfoDC(7, FALSE), nullptr);
  pclDeuxieme->vRelease();
  pclSource->vRelease();
}

TEST_F(JobImprimante, ConfiguringThePrinterLeavesTheHostsLocale) {
  // Copied into a string because the buffer setlocale returns can be overwritten by the next call.
  const std::string sAvant = setlocale(LC_ALL, nullptr);
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  EXPECT_TRUE(m_pclJob->bConfigureImprimante(1));
  const std::string sApres = setlocale(LC_ALL, nullptr);
  // The locale belongs to the whole process, so it is put back before the comparison and later
  // tests find it unchanged.
  setlocale(LC_ALL, sAvant.c_str());
  EXPECT_EQ(sApres, "C.UTF-8");
}

// The job asks the host's functions through the stand-in host's call context: the stand-in's own
// answers, or functions a test puts in their place, whose calls it keeps.
class JobFonctionsHote : public JobImprimante {
 protected:
  void SetUp() override {
    JobImprimante::SetUp();
    klvm::AjouteFonctionsLangage(m_tabFonctions);
    // The context gets the table's address, so a function replaced later in a test takes effect
    // without another call.
    m_clAppel.SetFonctions(&m_tabFonctions);
    m_pclJob->SetObjetVM(&m_clAppel);
  }
  void TearDown() override {
    m_pclJob->CloseJob();  // gives the call context back
    JobImprimante::TearDown();
  }
  // The function answers the value and keeps "module.number(arguments)" of each call.
  void Remplace(int nModule, int nFonction, klvm::CValeurVM xReponse) {
    // The numbers and the answer are captured by copy because the function outlives this call. The
    // record goes through the fixture, for example "1.96(Titre)" for function 96 of module 1.
    m_tabFonctions[{nModule, nFonction}] = [=, this](const std::vector<std::u16string>& tab) {
      std::string s = std::to_string(nModule) + "." + std::to_string(nFonction) + "(";
      for (size_t i = 0; i < tab.size(); ++i) s += (i > 0 ? "," : "") + kltest::sUtf8(tab[i]);
      m_tabAppels.push_back(s + ")");
      return xReponse;
    };
  }

  // Declared before m_clAppel, which points to it, so that the table is destroyed after the
  // context.
  klvm::FonctionsHote m_tabFonctions;
  klvm::CAppelVM m_clAppel{kltest::MemoireHote(), 7, {}};
  std::vector<std::string> m_tabAppels;
};

TEST_F(JobFonctionsHote, MessagesAndQuestionsGoToTheHostWhichGivesTheAnswer) {
  for (const int nFonction : {312, 96, 0}) Remplace(1, nFonction, int32_t(1));
  // With flags 4 the text goes to function 6 as a question: the answer 1 becomes 6, while 0 or no
  // value at all becomes 7. With flags 0 it goes to function 0 and the result is 1. Function 312
  // is called with 12 before and with 0 after, and function 96 is called only for a title that is
  // neither null nor empty.
  const struct {
    const WCHAR* pszTitre;
    int nFlags;
    klvm::CValeurVM xReponseHote;  // what the host's question function answers
    BOOL bAttendu;
    std::vector<std::string> tabAppels;
  } tabCas[] = {
      {u"Titre", 4, int32_t(1), 6, {"1.312(12)", "1.96(Titre)", "1.6(Texte)", "1.312(0)"}},
      {u"", 4, int32_t(0), 7, {"1.312(12)", "1.6(Texte)", "1.312(0)"}},
      {u"Titre", 4, std::monostate{}, 7, {"1.312(12)", "1.96(Titre)", "1.6(Texte)", "1.312(0)"}},
      {nullptr, 0, int32_t(0), 1, {"1.312(12)", "1.0(Texte)", "1.312(0)"}},
  };
  for (const auto& stCas : tabCas) {
    Remplace(1, 6, stCas.xReponseHote);
    m_tabAppels.clear();
    EXPECT_EQ(m_pclJob->bAppelleFonctionsHote(&m_clAppel, 12, u"Texte", stCas.pszTitre, stCas.nFlags), stCas.bAttendu);
    EXPECT_EQ(m_tabAppels, stCas.tabAppels);
  }
  // the stand-in host itself shows the message and answers its questions yes
  klvm::FonctionsHote tabHote;
  klvm::AjouteFonctionsLangage(tabHote);
  m_clAppel.SetFonctions(&tabHote);
  EXPECT_EQ(m_pclJob->bAppelleFonctionsHote(&m_clAppel, 12, u"Texte", u"Titre", 4), 6);
  EXPECT_EQ(m_pclJob->bAppelleFonctionsHote(&m_clAppel, 12, u"Texte", u"Titre", 0), 1);
  // The context still points to tabHote, a local about to be destroyed, while TearDown has yet to
  // close the job; the fixture's table must be back before that.
  m_clAppel.SetFonctions(&m_tabFonctions);
}

TEST_F(JobFonctionsHote, TheTemporaryFolderIsTheHosts) {
  WCHAR szDossier[FICHIER_TAILLE_CHEMIN] = {u'x'};
  m_pclJob->GetRepertoireTemporaire(szDossier);
  EXPECT_EQ(std::u16string(szDossier), std::filesystem::temp_directory_path().u16string()) << "the stand-in's own";
  // 300 characters do not fit: the buffer keeps FICHIER_TAILLE_CHEMIN - 1 of them and the
  // terminator.
  Remplace(0, 97, std::u16string(300, u'd'));
  m_pclJob->GetRepertoireTemporaire(szDossier);
  EXPECT_EQ(std::u16string(szDossier), std::u16string(FICHIER_TAILLE_CHEMIN - 1, u'd')) << "cut to the buffer";
  EXPECT_EQ(m_tabAppels.size(), 1u);
}

TEST_F(JobFonctionsHote, TheExportFolderTakesTheHostsWebNameAndLocalFolder) {
  const std::filesystem::path cheDossier =
      std::filesystem::temp_directory_path() / ("klprint-web-" + std::to_string(::getpid()));
  // Leftovers of an earlier run under the same process number would hide whether the job makes the
  // folder itself.
  std::filesystem::remove_all(cheDossier);
  // the stand-in host serves no site: no web path, no local folder
  m_pclJob->SetRepertoireExport(0, u"rapports");
  // Fetched once and read again after each later call, so the job has to update this same
  // structure in place.
  const STInfoRepertoire* pst = m_pclJob->pGetInfoRepertoire();
  EXPECT_EQ(pst->nMode, 0);
  EXPECT_EQ(std::u16string(pst->pszChemin), u"rapports");
  EXPECT_EQ(std::u16string(pst->pszCheminWeb), u"");
  EXPECT_EQ(std::u16string(pst->pszRepertoireLocal), u"");

  Remplace(31, 103, std::u16string(u"site"));
  // The ".." and the closing separator are there to be resolved: "pages/../www/" has to come out
  // as "www", with "rapports" added below it.
  Remplace(31, 122, (cheDossier / "pages" / ".." / "www" / "").u16string());
  m_pclJob->SetRepertoireExport(0, u"rapports");
  EXPECT_EQ(std::u16string(pst->pszCheminWeb), u"/site/rapports/");
  EXPECT_EQ(std::u16string(pst->pszRepertoireLocal), (cheDossier / "www" / "rapports").u16string());
  EXPECT_TRUE(std::filesystem::is_directory(cheDossier / "www" / "rapports")) << "made when missing";
  m_pclJob->SetRepertoireExport(0, nullptr);
  EXPECT_EQ(std::u16string(pst->pszCheminWeb), u"/site/");
  EXPECT_EQ(std::u16string(pst->pszRepertoireLocal), (cheDossier / "www").u16string());
  EXPECT_EQ(m_tabAppels, (std::vector<std::string>{"31.103()", "31.122()", "31.103()", "31.122()"}));

  // another mode asks nothing of the host
  m_tabAppels.clear();
  m_pclJob->SetRepertoireExport(2, u"/tmp/x");
  EXPECT_EQ(pst->nMode, 2);
  EXPECT_EQ(std::u16string(pst->pszChemin), u"/tmp/x");
  EXPECT_EQ(std::u16string(pst->pszCheminWeb), u"");
  EXPECT_TRUE(m_tabAppels.empty());
  std::filesystem::remove_all(cheDossier);
}

TEST_F(JobImprimante, AnExportTheCloseCannotCarryOutStaysForTheNextClose) {
  ASSERT_TRUE(m_pclJob->pCreeSortiePDF(FALSE));
  ASSERT_NE(m_pclJob->pChercheSortie(u"DEF_PDF_ZV7"), nullptr);
  // Failures are switched on around this one close only, so the lookups that follow run normally.
  TAS_EchoueApres(0);
  m_pclJob->CloseJob();
  TAS_ArreteEchecs();
  EXPECT_NE(m_pclJob->pChercheSortie(u"DEF_PDF_ZV7"), nullptr) << "still the job's, not lost";
  EXPECT_EQ(m_pclJob->pGetSortieCourante(), m_pclSortie);
  // With memory available again the same close succeeds: the PDF output leaves the job, while the
  // printer output stays in it.
  m_pclJob->CloseJob();
  EXPECT_EQ(m_pclJob->pChercheSortie(u"DEF_PDF_ZV7"), nullptr);
  EXPECT_NE(m_pclJob->pChercheSortie(u"DEF_PRN_ZV7"), nullptr);
}

TEST_F(JobImprimante, APinnedCallContextStaysUntilTheClose) {
  CContexteEssai clPremier, clSecond;
  m_pclJob->SetCallContext(12, &clPremier, TRUE);
  EXPECT_EQ(clPremier.m_nTenues.load(), 1);
  EXPECT_EQ(m_pclJob->nGetIdAppelant(), 12);
  m_pclJob->SetObjetVM(&clSecond);
  EXPECT_EQ(clSecond.m_nTenues.load(), 0) << "pinned: the new context is given back";
  // The caller receives a hold of its own, which raises the count from 1 to 2 and has to be given
  // back with nLibere.
  IVM* pcl = m_pclJob->pGetObjetVM();
  EXPECT_EQ(pcl, &clPremier);
  EXPECT_EQ(clPremier.m_nTenues.load(), 2);
  pcl->nLibere();
  m_pclJob->CloseJob();
  EXPECT_EQ(clPremier.m_nTenues.load(), 0);
  m_pclJob->SetObjetVM(&clSecond);
  EXPECT_EQ(clSecond.m_nTenues.load(), 1) << "no longer pinned after the close";
  // Both contexts are locals that end before TearDown, so the job must have let go of them by
  // here.
  m_pclJob->CloseJob();
  EXPECT_EQ(clSecond.m_nTenues.load(), 0);
}

}  // namespace
