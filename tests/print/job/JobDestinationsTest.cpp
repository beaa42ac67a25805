// Documents sent to the destinations that build their own outputs: the job makes the printer,
// generic, PDF and XML outputs itself, through the stand-in host's painter and page object, and
// the files are checked with the tools a user would use.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/host/HostServices.h"
#include "outputs/base/COutput.h"
#include "outputs/printer/CPrinter.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/barcode/CCodeBarre.h"
#include "platform/vm/lib/page/CPageHTML.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "print/job/CPrint.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Commande.h"

namespace {

namespace fs = std::filesystem;

using kltest::sExecute;

// The page sizes pdfinfo gives, one "w x h" per page.
std::string sTaillesPages(const std::string& sFichier) {
  // Asks for pages 1 to 9, so later pages would not be listed. The sed expression keeps the two
  // numbers of each size line: "Page 1 size: 595.276 x 841.89 pts" becomes "595.276 x 841.89". The
  // path stands in single quotes and must not contain one.
  return sExecute("pdfinfo -f 1 -l 9 '" + sFichier + "' | sed -n 's/^Page *[0-9]* size: *\\([0-9.]* x [0-9.]*\\).*/\\1/p'");
}

// The host's main service of these jobs: jobs keep it process-wide, so it lives as long as the
// process.
klvm::CVMPrincipal& PrincipalHote() {
  // The lambda runs once, at the first call, and registers the painter, the bar codes and the page
  // object before anyone receives the service. The object is never deleted, so a job still around
  // at process exit does not lose it.
  static klvm::CVMPrincipal* pcl = [] {
    auto* p = new klvm::CVMPrincipal;
    klvm::EnregistrePeintre(*p);
    klvm::EnregistreCodeBarre(*p);
    klvm::EnregistrePageHTML(*p);
    return p;
  }();
  return *pcl;
}

class JobDestinations : public ::testing::Test {
 protected:
  void SetUp() override {
    kltest::InstalleServicesHote();
    m_pclAncien = g_pclVMPrincipal;
    g_pclVMPrincipal = &PrincipalHote();
    // The process id and the test's name keep runs side by side out of each other's folder;
    // leftovers of an earlier run under the same name are removed first.
    m_sDossier = fs::temp_directory_path() / ("kl_dest_" + std::to_string(getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_sDossier);
    fs::create_directories(m_sDossier);
    m_pclJob = new CPrint(0, &PrincipalHote());
  }
  // The order matters: the worker finishes, then the job goes, and only then are the host pointer
  // restored and the folder deleted, since the job's outputs may use both until the end.
  void TearDown() override {
    m_pclJob->WaitWorkerIdle(0);
    m_pclJob->Release();
    g_pclVMPrincipal = m_pclAncien;
    fs::remove_all(m_sDossier);
  }

  std::string sFichier(const std::string& sNom) const { return (m_sDossier / sNom).string(); }
  // Widens byte by byte, which is right for ASCII paths only.
  static std::u16string su(const std::string& s) { return std::u16string(s.begin(), s.end()); }

  // One page with a line at the height given, then the end of the document.
  void PageAvecTrait(double dY) {
    // A failed ASSERT leaves this helper but not the test that called it, which goes on although
    // already marked as failed.
    ASSERT_TRUE(m_pclJob->bTrait(0, 0, 20.0, dY, 120.0, dY, 0.5));
  }
  void Termine() {
    ASSERT_TRUE(m_pclJob->bFinDocument());
    // The tests open the file right after this, so the worker must have finished with it.
    m_pclJob->WaitWorkerIdle(0);
  }

  IVMPrincipal* m_pclAncien = nullptr;
  fs::path m_sDossier;
  CPrint* m_pclJob = nullptr;
};

TEST_F(JobDestinations, GenericPdfDestinationLeavesOnlyThePrinterOutputAfterTheClose) {
  const std::string sPdf = sFichier("generique.pdf");
  ASSERT_TRUE(m_pclJob->bChoisitDestination(10006, su(sPdf).c_str()));
  PageAvecTrait(30.0);
  // Looked up while the document is open, when the PDF output is current and the generic and
  // printer outputs stand beside it. After Termine() the PDF output is off the job, so the later
  // checks search by name and do not use this pointer again.
  COutput* pclCourante = m_pclJob->pGetSortieCourante();
  ASSERT_NE(pclCourante, nullptr);
  EXPECT_EQ(pclCourante->nGetType(), int(SORTIE_PDF));
  EXPECT_EQ(pclCourante, m_pclJob->pChercheSortie(CPrint::NOM_PDF));
  EXPECT_NE(m_pclJob->pChercheSortie(COutput::NOM_GENERIQUE), nullptr);
  EXPECT_NE(m_pclJob->pChercheSortie(CPrint::NOM_IMPRIMANTE), nullptr);
  EXPECT_TRUE(m_pclJob->bSortieGenerique());
  Termine();

  EXPECT_EQ(m_pclJob->pChercheSortie(CPrint::NOM_PDF), nullptr);
  EXPECT_EQ(m_pclJob->pChercheSortie(COutput::NOM_GENERIQUE), nullptr);
  COutput* pclImprimante = m_pclJob->pChercheSortie(CPrint::NOM_IMPRIMANTE);
  ASSERT_NE(pclImprimante, nullptr);
  EXPECT_EQ(m_pclJob->pGetSortieCourante(), pclImprimante);
  EXPECT_FALSE(m_pclJob->bSortieGenerique());
  ASSERT_TRUE(fs::exists(sPdf));
  EXPECT_NE(sExecute("qpdf --check '" + sPdf + "'").find("No syntax or stream encoding errors"), std::string::npos);
  // The sed expression leaves the page count alone, and the expected text includes the newline
  // that ends it.
  EXPECT_EQ(sExecute("pdfinfo '" + sPdf + "' | sed -n 's/^Pages: *//p'"), "1\n");
}

TEST_F(JobDestinations, AnXmlDestinationWritesAWellFormedFile) {
  const std::string sXml = sFichier("sortie.xml");
  ASSERT_TRUE(m_pclJob->bChoisitDestination(6, su(sXml).c_str()));
  PageAvecTrait(40.0);
  // Has to be read before Termine(), because the XML output leaves the job with its document.
  EXPECT_EQ(m_pclJob->pGetSortieCourante()->nGetType(), int(SORTIE_XML));
  Termine();
  ASSERT_TRUE(fs::exists(sXml));
  EXPECT_EQ(sExecute("xmllint --noout '" + sXml + "'"), "");
  EXPECT_EQ(m_pclJob->pChercheSortie(CPrint::NOM_XML), nullptr) << "the export goes with its document";
}

TEST_F(JobDestinations, EachDocumentGoesToTheDestinationChosenForIt) {
  const std::string sXml = sFichier("premier.xml");
  const std::string sPdf = sFichier("second.pdf");
  ASSERT_TRUE(m_pclJob->bChoisitDestination(6, su(sXml).c_str()));
  PageAvecTrait(40.0);
  Termine();
  ASSERT_TRUE(m_pclJob->bChoisitDestination(10, su(sPdf).c_str()));
  PageAvecTrait(80.0);
  ASSERT_TRUE(m_pclJob->bSautPage());
  PageAvecTrait(90.0);
  Termine();
  ASSERT_TRUE(fs::exists(sXml));
  ASSERT_TRUE(fs::exists(sPdf));
  EXPECT_EQ(sExecute("xmllint --noout '" + sXml + "'"), "");
  // The single page break gives two pages; a page from the XML document would make it three.
  EXPECT_EQ(sExecute("pdfinfo '" + sPdf + "' | sed -n 's/^Pages: *//p'"), "2\n") << "the second document only";
  EXPECT_EQ(fs::file_size(sXml) > 0, true);
}

TEST_F(JobDestinations, PageFormatsBeforeAndDuringTheDocumentReachThePdfPages) {
  const std::string sPdf = sFichier("formats.pdf");
  STParamPrinter st;
  ASSERT_EQ(m_pclJob->nSetProprieteFormatPageEntier(0x4, 1, st, 0, -1), 1);
  ASSERT_TRUE(m_pclJob->bChoisitDestination(10, su(sPdf).c_str()));
  PageAvecTrait(30.0);
  // landscape from the next page on: the page-format command waits for the page break
  m_pclJob->nSetProprieteFormatPageEntier(0x4, 2, st, 0, -1);
  // This line still falls on page 1, which keeps 595.276 x 841.89 although landscape has been
  // asked for. The break after it starts page 2 with the sides swapped.
  PageAvecTrait(40.0);
  ASSERT_TRUE(m_pclJob->bSautPage());
  PageAvecTrait(30.0);
  Termine();
  ASSERT_TRUE(fs::exists(sPdf));
  EXPECT_EQ(sTaillesPages(sPdf), "595.276 x 841.89\n841.89 x 595.276\n");
}

TEST_F(JobDestinations, PaperSetBeforeTheDocumentSizesEveryPage) {
  const std::string sPdf = sFichier("a3.pdf");
  STParamPrinter st;
  // The paper is set before the destination is chosen, so the job has to keep the setting and pass
  // it on to the PDF output made later.
  ASSERT_EQ(m_pclJob->nSetProprieteFormatPageEntier(0x8, 8, st, 0, -1), 1) << "A3 reads back";
  ASSERT_TRUE(m_pclJob->bChoisitDestination(10, su(sPdf).c_str()));
  PageAvecTrait(30.0);
  ASSERT_TRUE(m_pclJob->bSautPage());
  PageAvecTrait(30.0);
  Termine();
  // A3 is 297 x 420 mm; at 72 points to 25.4 mm that is 841.89 x 1190.55. Both pages must have it,
  // not just the first.
  EXPECT_EQ(sTaillesPages(sPdf), "841.89 x 1190.55\n841.89 x 1190.55\n");
}

TEST_F(JobDestinations, MeasuresFollowThePrinterSettingsOnTheFirstPageOnly) {
  COutput* pclImprimante = nullptr;
  ASSERT_TRUE(m_pclJob->bGetSortieImprimante(&pclImprimante));
  COutput* pclMesure = m_pclJob->pGetSortieMesure();
  ASSERT_NE(pclMesure, nullptr);
  ASSERT_NE(pclMesure, pclImprimante);
  EXPECT_TRUE(pclMesure->GetNom().bEgalExact(COutput::NOM_CALCUL));
  STParamPrinter st;
  st.m_nOrientation = 2;
  ASSERT_TRUE(pclImprimante->bSetParamPrinter(st, PRN_MASQUE_ORIENTATION, FALSE, -1));
  // Reads into a new structure at each call, so a value from an earlier reading cannot pass for
  // the present one.
  auto nOrientationMesure = [&] {
    STParamPrinter stLu;
    pclMesure->bGetParamPrinter(stLu, PRN_MASQUE_ORIENTATION);
    return stLu.m_nOrientation;
  };
  const int nAvant = nOrientationMesure();
  // If the measuring output already had orientation 2, the checks below could not tell a copy from
  // no copy.
  ASSERT_NE(nAvant, 2);
  EXPECT_TRUE(m_pclJob->bSynchroSortie(pclImprimante, 0));
  EXPECT_EQ(nOrientationMesure(), nAvant) << "mode 0 without the settings flag copies nothing";
  EXPECT_TRUE(m_pclJob->bSynchroSortie(pclImprimante, 6));
  EXPECT_EQ(nOrientationMesure(), 2) << "mode 6 forces the copy on the first page";
  // The printer goes back to 1 while the measuring output stays at 2, so a copy made past the
  // first page would show as 1. The synchronisation answers TRUE even when it copies nothing.
  st.m_nOrientation = 1;
  ASSERT_TRUE(pclImprimante->bSetParamPrinter(st, PRN_MASQUE_ORIENTATION, FALSE, -1));
  m_pclJob->RetourDebutPage(TRUE);
  EXPECT_TRUE(m_pclJob->bSynchroSortie(pclImprimante, 6));
  EXPECT_EQ(nOrientationMesure(), 2) << "past the first page nothing is copied";
}

}  // namespace

namespace {

TEST(RoomForAnOutputFile, AFileThereIsDeletedAndAnythingElseIsReported) {
  const fs::path dossier = fs::temp_directory_path() / ("klprint_place_" + std::to_string(getpid()));
  fs::remove_all(dossier);
  fs::create_directories(dossier / "dossier");
  // The temporary stream is closed at the end of the statement, so the file is complete on disk
  // before it is to be deleted.
  std::ofstream(dossier / "present") << "x";
  // The link's target is its own name in the same folder, so it leads back to itself. Looking up a
  // path below it fails with a system error rather than a plain "not found".
  fs::create_symlink("boucle", dossier / "boucle");
  struct STCas {
    const char* pszNom;
    fs::path chemin;
    BOOL bAttendu;
    uint32_t nNiveauAttendu;  // of the record after the call
  };
  // FALSE comes in two forms: a folder is refused with the record still at level 1, while a path
  // that cannot be examined raises it to 3. A missing file counts as success, since the place is
  // free.
  const STCas atab[] = {
      {"no file", dossier / "absent", TRUE, 1},
      {"no folder either", dossier / "nulle" / "part", TRUE, 1},
      {"a file is deleted", dossier / "present", TRUE, 1},
      {"a folder is not a file to delete", dossier / "dossier", FALSE, 1},
      {"a path that cannot be tested", dossier / "boucle" / "x", FALSE, 3},
  };
  for (const STCas& c : atab) {
    SCOPED_TRACE(c.pszNom);
    const std::string s = c.chemin.string();
    const std::u16string sChemin(s.begin(), s.end());
    // A new record for each case, so the level 3 of one cannot carry over to the next.
    _CXErrorModule9 clErreur;
    EXPECT_EQ(PRN_bSupprimeFichierExistant(sChemin.c_str(), &clErreur), c.bAttendu);
    EXPECT_EQ(clErreur.nGetNiveau(), c.nNiveauAttendu);
    if (c.nNiveauAttendu == 3) {
      EXPECT_NE(clErreur.nGetErreurSysteme(), 0u);
    }
  }
  EXPECT_FALSE(fs::exists(dossier / "present"));
  // The refused folder must still be there: the call may not remove it, even though it is empty.
  EXPECT_TRUE(fs::is_directory(dossier / "dossier"));
  fs::remove_all(dossier);
}

}  // namespace
