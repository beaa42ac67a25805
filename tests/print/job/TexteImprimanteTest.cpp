#include <gtest/gtest.h>

#include <string>

#include "foundation/host/HostServices.h"
#include "foundation/text/TXT.h"
#include "outputs/printer/CPrinter.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "outputs/commands/CCmd.h"
#include "print/interface/CInterfPrn.h"
#include "print/job/CPrint.h"
#include "tests/print/job/SortieTexteEssai.h"
#include "tests/support/HostFixture.h"

namespace {

// The conversion to the returned string copies the characters while cl still exists; the bare
// pointer might refer to its buffer.
std::u16string Sequence(const WCHAR* (*pfnFormate)(CTString&, int), int n) {
  CTString cl;
  return pfnFormate(cl, n);
}

// The stand-in host with its painter, installed for the life of the object.
class CHotePeintre {
 public:
  CHotePeintre() : m_pclAncien(g_pclVMPrincipal) {
    kltest::InstalleServicesHote();
    klvm::EnregistrePeintre(m_clPrincipal);
    g_pclVMPrincipal = &m_clPrincipal;
  }
  // Puts back only the host pointer; the installed services stay. Objects of this type must
  // therefore end in the reverse order of their creation.
  ~CHotePeintre() { g_pclVMPrincipal = m_pclAncien; }

 private:
  klvm::CVMPrincipal m_clPrincipal;
  IVMPrincipal* m_pclAncien;
};

// The job with the library's printer output, measuring through the stand-in host's painter.
class TexteImprimante : public ::testing::Test {
 protected:
  // The output and its font 2 are set up before the document opens. The device context is checked
  // first because the measures depend on it.
  void SetUp() override {
    m_pclJob = new CPrint(0, nullptr);
    m_pclSortie = new CPrinter(u"DEF_PRN_ZV7", m_pclJob, 0);
    ASSERT_TRUE(m_pclJob->bAjouteSortie(m_pclSortie, TRUE, TRUE));
    ASSERT_NE(m_pclSortie->hGetDC(), nullptr);
    ASSERT_TRUE(m_pclSortie->nCreePoliceNom(2, 24, 0, u"Arial", 0, 0, 0, 0));
    ASSERT_TRUE(m_pclJob->bOuvreDocument(FALSE, FALSE));
  }
  void TearDown() override {
    // The worker must be idle before the job is released. The host is a member, so it is destroyed
    // only after TearDown.
    m_pclJob->WaitWorkerIdle(0);
    m_pclJob->Release();
  }
  double dLargeur(const WCHAR* pszTexte, int nPolice) {
    return m_pclSortie->dMesureLargeurTexte(pszTexte, nPolice, TXT_nGetLangueHote(), m_pclJob->dGetLargeurUtile(-1));
  }

  CHotePeintre m_clHote;
  CPrint* m_pclJob = nullptr;
  CPrinter* m_pclSortie = nullptr;
};

TEST_F(TexteImprimante, MeasureOfATextWithSequencesIsTheSumOfItsPiecesInTheirFonts) {
  const double dAb = dLargeur(u"ab", 0), dCd0 = dLargeur(u"cd", 0), dCd2 = dLargeur(u"cd", 2);
  ASSERT_GT(dAb, 0.0);
  // Without this difference the next check could pass even if the font change inside the text were
  // ignored.
  ASSERT_GT(dCd2, dCd0) << "the 24-point font is wider";
  const std::u16string sPolice = u"ab" + Sequence(&COutput::pFormateSequencePolice, 2) + u"cd";
  EXPECT_NEAR(m_pclJob->dMesureElement(sPolice.c_str(), -1, TXT_nGetLangueHote()), dAb + dCd2, 1e-9);
  CTString clPosition;
  // The move to 40 mm must add nothing: the expected width is that of the two pieces alone.
  const std::u16string sPosition = u"ab" + std::u16string(COutput::pFormateSequencePositionH(clPosition, 40.0)) + u"cd";
  EXPECT_NEAR(m_pclJob->dMesureElement(sPosition.c_str(), 0, TXT_nGetLangueHote()), dAb + dCd0, 1e-9);
  EXPECT_DOUBLE_EQ(m_pclJob->dGetPositionX(), 0.0) << "a measure moves nothing";
}

TEST_F(TexteImprimante, PageMetricsAndConversionsComeFromThePrinterOutput) {
  ASSERT_TRUE(m_pclJob->bImprimeTexteLigne(u"Hello", 0, 1));
  EXPECT_DOUBLE_EQ(m_pclJob->dGetHauteurPage(), m_pclSortie->dGetHauteurPage());
  EXPECT_GT(m_pclJob->dGetHauteurPage(), m_pclJob->dGetHauteurUtile(-1));
  EXPECT_DOUBLE_EQ(m_pclJob->dGetLargeurPage(), m_pclSortie->dGetLargeurPage());
  const int nUnites = m_pclJob->nMmVersUnite(25.4, 1);
  EXPECT_GT(nUnites, 0);
  // Units are whole numbers, so the way back is compared with a tolerance.
  EXPECT_NEAR(m_pclJob->dUniteVersMm(nUnites, 1), 25.4, 0.1);
  EXPECT_GT(m_pclJob->dGetPositionY(), 0.0) << "the line end moved the position down";
}

// The process's print interface with a text-measuring output on its job, which records
// without running the worker.
class InterfTexte : public ::testing::Test {
 protected:
  // The job comes from the interface and exists for the test only after bInitEx. Asynchronous
  // execution is turned off so that the commands stay queued for Textes.
  void SetUp() override {
    m_pclInterface = static_cast<CInterfPrn*>(PRN_pclQueryInterfPrn());
    ASSERT_TRUE(m_pclInterface->bInitEx(3, nullptr, nullptr));
    m_pclJob = m_pclInterface->pJob();
    m_pclSortie = new CSortieTexteEssai(u"DEF_PRN_ZV7", m_pclJob);
    ASSERT_TRUE(m_pclJob->bAjouteSortie(m_pclSortie, TRUE, TRUE));
    m_pclJob->SetExecutionAsynchrone(FALSE);
  }
  // The job is the interface's, so it is closed but not released here. Asynchronous execution is
  // restored afterwards because the interface serves the whole process.
  void TearDown() override {
    m_pclJob->CloseJob();
    m_pclJob->SetExecutionAsynchrone(TRUE);
    m_pclInterface->vRelease();
  }
  // Writes each text command as 'text'@x,y, with a line feed shown as "|". Positions lose their
  // decimals and characters are narrowed to char, so expected texts should be plain ASCII.
  std::vector<std::string> Textes() {
    std::vector<std::string> tab;
    for (int i = 0; i < m_pclJob->nGetNbCommandes(); ++i) {
      const CCmd* pclCmd = m_pclJob->pGetCommande(i);
      if (pclCmd == nullptr || pclCmd->nGetType() != CMD_TEXTE) continue;
      std::string s = "'";
      for (const WCHAR* p = pclCmd->pszGetTexte(0); *p; ++p) s.push_back(*p == u'\n' ? '|' : char(*p));
      tab.push_back(s + "'@" + std::to_string(int(pclCmd->dGetDouble(3))) + "," +
                    std::to_string(int(pclCmd->dGetDouble(4))));
    }
    return tab;
  }

  CHotePeintre m_clHote;
  CInterfPrn* m_pclInterface = nullptr;
  CPrint* m_pclJob = nullptr;
  CSortieTexteEssai* m_pclSortie = nullptr;
};

TEST_F(InterfTexte, MultiLineTextGoesWholeOrLineByLine) {
  // a plain font: the text engine takes the whole text
  ASSERT_TRUE(m_pclInterface->bImprimeTexteMultiligne(u"a\r\nb", 0, 1));
  EXPECT_EQ(Textes(), (std::vector<std::string>{"'a|b'@0,0"}));
  // a turned font: line by line, each line from the x the call began at
  ASSERT_TRUE(m_pclSortie->nCreePolice(3, 12, 0, 0, 0, 90));
  // Selects font 3 with a sequence and no visible text, which adds no entry to Textes.
  ASSERT_TRUE(m_pclJob->bImprimeTexteLigne(Sequence(&COutput::pFormateSequencePolice, 3).c_str(), 0, 0));
  ASSERT_TRUE(m_pclJob->bSetPositionX(20.0));
  ASSERT_TRUE(m_pclInterface->bImprimeTexteMultiligne(u"c\r\nd", 0, 1));
  // The first text took two 5 mm lines, so "c" starts at y = 10. Its line end leads to 15, where a
  // blank is printed from x = 0, and "d" follows at 20 with x back at 20.
  EXPECT_EQ(Textes(), (std::vector<std::string>{"'a|b'@0,0", "'c'@20,10", "' '@0,15", "'d'@20,20"}));
}

TEST_F(InterfTexte, ZoneTextAndMeasuresGoToTheJob) {
  EXPECT_EQ(m_pclInterface->bImprimeTexteZone(u"abcdefg", 10.0, 20.0, 110.0, 30.0, 0, 3, 5), 3);
  EXPECT_DOUBLE_EQ(m_pclInterface->dMesureElement(u"abc", -1), 6.0);
  EXPECT_DOUBLE_EQ(m_pclInterface->dMesureTexteRicheLargeur(u"abc", -1, 0, 0.0, 0), 0.0) << "no width";
  // one 2 mm character a line: the length given keeps two of the six
  EXPECT_DOUBLE_EQ(m_pclInterface->dMesureTexteRicheLargeur(u"abcdef", 2, 0, 2.0, 0), 10.0);
  // With -1 the whole text counts: six lines of one character, 5 mm each, make 30.
  EXPECT_DOUBLE_EQ(m_pclInterface->dMesureTexteRicheLargeur(u"abcdef", -1, 0, 2.0, 0), 30.0);
  EXPECT_DOUBLE_EQ(m_pclInterface->dUniteVersMm(1, 55), 5.5);
  m_pclInterface->bAjouteZoneCliquable("<a>lien</a>", 2, 1, 10.0, 20.0, 30.0, 40.0);
  // The new command is the last one, since nothing takes commands from the queue.
  const CCmd* pclZone = m_pclJob->pGetCommande(m_pclJob->nGetNbCommandes() - 1);
  ASSERT_EQ(pclZone->nGetType(), CMD_ZONECLIQUABLE);
  EXPECT_EQ((std::vector<double>{pclZone->dGetDouble(1), pclZone->dGetDouble(2), pclZone->dGetDouble(3),
                                 pclZone->dGetDouble(4)}),
            (std::vector<double>{10, 20, 30, 40}))
      << "the rectangle in the order given";
  EXPECT_EQ(pclZone->nGetEntier(5), 1);
}

}  // namespace
