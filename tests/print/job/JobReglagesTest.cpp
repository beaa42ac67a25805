// The job's printer settings, destinations, PDF options, fonts and page-format properties
// against an output that records what it was asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/values/CAny.h"
#include "outputs/fonts/CDescPolice.h"
#include "outputs/fonts/CFont.h"
#include "outputs/paper/CFormatPage.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/ImprimantesHote.h"
#include "outputs/commands/CCmd.h"
#include "print/interface/CInterfPrn.h"
#include "print/job/CPrint.h"
#include "tests/print/job/ContexteEssai.h"
#include "tests/print/job/SortieReglages.h"

namespace {

// Places the recording output in the job under the printer's own name, so that what the job sends
// to its printer lands in fields a test can read. A setting reaches that output either directly,
// during the call, or as a command the worker carries out later; many of the tests turn on which
// of the two happens.
class JobReglages : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pclJob = new CPrint(0, nullptr);
    m_pclSortie = new CSortieReglages(u"DEF_PRN_ZV7", m_pclJob);
    ASSERT_TRUE(m_pclJob->bAjouteSortie(m_pclSortie, TRUE, TRUE));
  }
  void TearDown() override {
    // The worker may still be writing to the recording output, so it has to be idle before the job
    // is released.
    m_pclJob->WaitWorkerIdle(0);
    m_pclJob->Release();
  }

  // On a job without commands this asks for index -1, so the tests use it just after a call that
  // queues one.
  CCmd* DerniereCommande() { return m_pclJob->pGetCommande(m_pclJob->nGetNbCommandes() - 1); }
  // Indexes without a command are skipped, so a position in the result equals the command's index
  // only when there are none of these.
  std::vector<uint32_t> TypesCommandes() {
    std::vector<uint32_t> tab;
    for (int i = 0; i < m_pclJob->nGetNbCommandes(); ++i) {
      if (CCmd* pcl = m_pclJob->pGetCommande(i)) tab.push_back(pcl->nGetType());
    }
    return tab;
  }

  CPrint* m_pclJob = nullptr;
  CSortieReglages* m_pclSortie = nullptr;
};

// --- printer parameters ------------------------------------------------------------------------

TEST_F(JobReglages, CopiesAboveOneAreAppliedASecondTime) {
  ASSERT_TRUE(m_pclJob->bSetParametre(u"COPIES=3", FALSE));
  EXPECT_EQ(m_pclJob->nGetCopies(), 3);
  EXPECT_EQ(m_pclSortie->ParametresAppliques(), (std::vector<std::u16string>{u"COPIES=3", u"COPIES=3"}));
  EXPECT_TRUE(m_pclJob->bImprimanteChoisie());

  // Emptied so that the next comparison sees only what COPIES=1 causes.
  m_pclSortie->m_tabParametres.clear();
  ASSERT_TRUE(m_pclJob->bSetParametre(u"COPIES=1", FALSE));
  EXPECT_EQ(m_pclJob->nGetCopies(), 1);
  EXPECT_EQ(m_pclSortie->ParametresAppliques(), (std::vector<std::u16string>{u"COPIES=1"}))
      << "one copy is not applied again";
}

TEST_F(JobReglages, AParameterGivenOnAnOpenPageTravelsAsACommand) {
  // Drawing a line opens the document and its first page; from then on a parameter has to keep its
  // place among the drawing commands. The record is emptied after the wait, so that only the new
  // parameter can show up in it.
  ASSERT_TRUE(m_pclJob->bTrait(0, 0, 1.0, 1.0, 2.0, 2.0, 0.5));
  m_pclJob->WaitWorkerIdle(0);
  m_pclSortie->m_tabParametres.clear();
  ASSERT_TRUE(m_pclJob->bSetParametre(u"FORMATPAPIER=A3", FALSE));
  EXPECT_TRUE(m_pclSortie->m_tabParametres.empty()) << "the output is not touched from the caller's thread";
  ASSERT_NE(DerniereCommande(), nullptr);
  EXPECT_EQ(DerniereCommande()->nGetType(), uint32_t(CMD_PARAMETRE));
  EXPECT_EQ(std::u16string(DerniereCommande()->pszGetTexte(0)), u"FORMATPAPIER=A3");
  ASSERT_TRUE(m_pclJob->bFinDocument());
  m_pclJob->WaitWorkerIdle(0);
  ASSERT_FALSE(m_pclSortie->m_tabParametres.empty());
  EXPECT_EQ(m_pclSortie->m_tabParametres[0].sTexte, u"FORMATPAPIER=A3") << "the worker applied it in its place";
  EXPECT_FALSE(m_pclSortie->m_tabParametres[0].bAppliquer);
}

TEST(JobImprimantes, ThePrinterOutputListsTheHostsPrintersDefaultFirst) {
  const char* pszAvant = getenv(klvm::IMPRIMANTES_REGLAGE);
  // Copied at once, since the setenv calls below may invalidate the pointer getenv returned.
  const std::string sAvant = pszAvant != nullptr ? pszAvant : "";
  struct STCas {
    const char* pszReglage;
    const char16_t* pszListe;
  };
  // Names are separated by semicolons and a star marks the default. "Bureau;*Étage 2;;Cave" gives
  // Étage 2 first without its star, then Bureau and Cave in their order, and the empty entry
  // between them disappears. An empty setting yields the single name "KL Printer".
  for (const STCas& c : {STCas{"", u"KL Printer"}, STCas{"Bureau;*Étage 2;;Cave", u"Étage 2\tBureau\tCave"},
                         STCas{"Seule", u"Seule"}}) {
    // Set before the job is made, so that a new job and its outputs meet the list of this case and
    // not the previous one.
    setenv(klvm::IMPRIMANTES_REGLAGE, c.pszReglage, 1);
    CPrint* pclJob = new CPrint(0, nullptr);
    CTString clListe;
    COutput* pclImprimante = nullptr;
    ASSERT_TRUE(pclJob->bGetSortieImprimante(&pclImprimante));
    pclImprimante->bGetListeImprimantes(clListe, 0);
    EXPECT_EQ(std::u16string(clListe.pszGetTexte()), c.pszListe) << c.pszReglage;
    WCHAR szNom[40];
    ASSERT_TRUE(pclJob->bGetNomImprimante(szNom, 40));
    // The name alone is the part before the first tab, "Étage 2" in the second case; without a
    // tab, find returns npos and substr keeps the whole text.
    EXPECT_EQ(std::u16string(szNom), std::u16string(c.pszListe).substr(0, std::u16string(c.pszListe).find(u'\t')));
    // the language's list: every printer in the first part (tabs between them in modes 1 and 2, line
    // breaks otherwise), the default printer in the second
    WCHAR szListe[80];
    ASSERT_TRUE(pclJob->bListeImprimantes(szListe, 80, 1, 0, 1));
    EXPECT_EQ(std::u16string(szListe), c.pszListe) << c.pszReglage;
    ASSERT_TRUE(pclJob->bListeImprimantes(szListe, 80, 1, 0, 0));
    std::u16string sLignes(c.pszListe);
    // The search resumes at the replaced place and still ends, because the inserted line break
    // contains no tab.
    for (size_t n = sLignes.find(u'\t'); n != std::u16string::npos; n = sLignes.find(u'\t', n)) sLignes.replace(n, 1, u"\r\n");
    EXPECT_EQ(std::u16string(szListe), sLignes) << c.pszReglage;
    ASSERT_TRUE(pclJob->bListeImprimantes(szListe, 80, 1, 1, 1));
    EXPECT_EQ(std::u16string(szListe), std::u16string(szNom)) << c.pszReglage;
    pclJob->Release();
  }
  setenv(klvm::IMPRIMANTES_REGLAGE, sAvant.c_str(), 1);
}

TEST_F(JobReglages, PrinterListPartsAreTabSeparatedFields) {
  m_pclSortie->m_sListe = u"Alpha\tBeta\tGamma";
  struct STCas {
    int nPartie, nTaille;
    const char16_t* pszAttendu;
  };
  // Parts count from 0, and a part past the last falls back to the first, so 5 gives Alpha. A size
  // of 3 leaves room for two characters and the terminator, hence "Be".
  for (const STCas& c : {STCas{0, 20, u"Alpha"}, STCas{1, 20, u"Beta"}, STCas{2, 20, u"Gamma"},
                         STCas{5, 20, u"Alpha"}, STCas{1, 3, u"Be"}}) {
    // Filled with x so that a missing terminator shows: "Be" without one would read as "Bexx".
    WCHAR sz[20] = {u'x', u'x', u'x', u'x'};
    ASSERT_TRUE(m_pclJob->bListeImprimantes(sz, c.nTaille, 0, c.nPartie));
    EXPECT_EQ(std::u16string(sz), c.pszAttendu) << c.nPartie << " " << c.nTaille;
  }
}

// --- destinations ---------------------------------------------------------------------------------

TEST_F(JobReglages, DestinationCodesSetTitleFileAndStoredCode) {
  // The title is the file name without folder and extension, while the target path is kept whole.
  // The code stored is not the one given: 14 is kept as 0.
  ASSERT_TRUE(m_pclJob->bChoisitDestination(14, u"/tmp/folder/report.pdf"));
  EXPECT_EQ(m_pclJob->nGetDestination(), 0);
  EXPECT_EQ(std::u16string(m_pclJob->GetTitre().pszGetTexte()), u"report");
  EXPECT_EQ(std::u16string(m_pclJob->pszGetCheminCible()), u"/tmp/folder/report.pdf");

  // Without a path the title falls back to "Document" instead of keeping "report" from the call
  // before.
  ASSERT_TRUE(m_pclJob->bChoisitDestination(12351, nullptr));
  EXPECT_EQ(m_pclJob->nGetDestination(), 1) << "12351 is the printer";
  EXPECT_EQ(std::u16string(m_pclJob->GetTitre().pszGetTexte()), u"Document");

  // The job lets go of the recording output here, so m_pclSortie is not used after this call.
  ASSERT_TRUE(m_pclJob->bChoisitDestination(11, u"x"));
  EXPECT_EQ(m_pclJob->pChercheSortie(u"def_prn_zv7"), nullptr) << "destination 11 drops every output";
  EXPECT_EQ(m_pclJob->nGetDestination(), 11);
}

TEST(JobDestinationsLues, ReadBackCodesFoldTheExportFamilies) {
  IImpression* pclInterface = PRN_pclQueryInterfPrn();
  auto* pclInterf = static_cast<CInterfPrn*>(pclInterface);
  struct STCas {
    int nStocke, nLu;
  };
  // 12353, 12355 and 12356 all read back as 12357, while 12354 stays itself. 20 and 9999 read as
  // 0, and 10003 and 15 come back unchanged.
  for (const STCas& c : {STCas{12355, 12357}, STCas{12356, 12357}, STCas{12353, 12357}, STCas{12354, 12354},
                         STCas{20, 0}, STCas{9999, 0}, STCas{10003, 10003}, STCas{15, 15}}) {
    // Written straight into the job, past the interface, so the change of code seen on the next
    // line happens on reading.
    pclInterf->pJob()->SetDestination(c.nStocke);
    EXPECT_EQ(pclInterface->nGetDestination(), c.nLu) << c.nStocke;
  }
  pclInterface->vRelease();
}

// --- PDF options -------------------------------------------------------------------------------------

TEST_F(JobReglages, PdfProtectionBitsFollowTheirRules) {
  ASSERT_TRUE(m_pclJob->bOptionsPDF(0x1000, nullptr, nullptr, 0));
  EXPECT_EQ(m_pclJob->dwGetOptionsPDF(), 0x1040u) << "0x1000 brings 0x40";
  EXPECT_EQ(m_pclJob->GetOptionsPdf().nNombre, 16) << "number 0 is stored as 16";

  // A fresh job is needed because the first already carries both bits, and here 0x40 has to come
  // before 0x1000.
  CPrint* pclAutre = new CPrint(0, nullptr);
  pclAutre->bOptionsPDF(0x40, nullptr, nullptr, 4);
  // 0x1004 arrives while 0x40 is set: 0x1000 is dropped and 0x4 is added, which gives 0x44. The
  // next call, with 0, loses the 0x4 again but not the 0x40, so only the latter lasts from one
  // call to the next.
  pclAutre->bOptionsPDF(0x1000 | 0x4, nullptr, nullptr, 4);
  EXPECT_EQ(pclAutre->dwGetOptionsPDF(), 0x44u) << "0x40 stays and drops a later 0x1000";
  pclAutre->bOptionsPDF(0, nullptr, nullptr, 4);
  EXPECT_EQ(pclAutre->dwGetOptionsPDF(), 0x40u);
  pclAutre->Release();
}

TEST_F(JobReglages, PdfTextsLiveOnlyAsLongAsTheDocument) {
  ASSERT_TRUE(m_pclJob->bOptionsPDF(0x1000, "owner", "user", 3));
  EXPECT_STREQ(m_pclJob->GetOptionsPdf().pszTexte1, "owner");
  EXPECT_STREQ(m_pclJob->GetOptionsPdf().pszTexte2, "user");
  ASSERT_TRUE(m_pclJob->bTrait(0, 0, 1.0, 1.0, 2.0, 2.0, 0.5));
  ASSERT_TRUE(m_pclJob->bFinDocument());
  m_pclJob->WaitWorkerIdle(0);
  // The texts are cleared by the end of the document, so a second protected document needs its
  // options given again.
  const STOptionsPdf& st = m_pclJob->GetOptionsPdf();
  EXPECT_STREQ(st.pszTexte1, "");
  EXPECT_STREQ(st.pszTexte2, "");
  EXPECT_EQ(m_pclJob->dwGetOptionsPDF() & 0x1040u, 0u) << "the close drops the protection it brought";

  // The other way to lose the texts: a reset, here without a document having been printed since
  // the options were set.
  ASSERT_TRUE(m_pclJob->bOptionsPDF(0x4, "secret", nullptr, 3));
  ASSERT_TRUE(m_pclJob->bReinitialise(TRUE, TRUE));
  EXPECT_STREQ(m_pclJob->GetOptionsPdf().pszTexte1, "");
  EXPECT_EQ(m_pclJob->dwGetOptionsPDF(), 0u);
  // A reset puts 18 here, whereas a 0 passed to bOptionsPDF is stored as 16.
  EXPECT_EQ(m_pclJob->GetOptionsPdf().nNombre, 18);
}

// --- fonts ---------------------------------------------------------------------------------------------

TEST_F(JobReglages, NamedFontSizesAreClamped) {
  struct STCas {
    int nDemandee, nGardee;
  };
  // Sizes are kept between 1 and 1638: 0 and -4 become 1, 5000 becomes 1638, and the two limits
  // pass unchanged.
  for (const STCas& c : {STCas{0, 1}, STCas{-4, 1}, STCas{1, 1}, STCas{1638, 1638}, STCas{5000, 1638}}) {
    ASSERT_TRUE(m_pclJob->nCreePoliceNom(3, c.nDemandee, 0, u"Arial", 0, 0, 1));
    CCmd* pclCmd = DerniereCommande();
    ASSERT_NE(pclCmd, nullptr);
    EXPECT_EQ(pclCmd->nGetType(), uint32_t(CMD_CREEPOLICE));
    EXPECT_EQ(pclCmd->nGetEntier(1), c.nGardee) << c.nDemandee;
    EXPECT_EQ(std::u16string(pclCmd->pszGetTexte(3)), u"Arial");
    // Read without waiting for the worker: the font has to exist in the output, with the same
    // clamped size as its command, as soon as the call returns.
    ASSERT_NE(m_pclSortie->pGetPolice(3), nullptr);
    EXPECT_EQ(m_pclSortie->pGetPolice(3)->m_nTaille, c.nGardee);
  }
}

TEST_F(JobReglages, RecreatingTheCurrentFontSelectsItAgain) {
  ASSERT_TRUE(m_pclJob->bSelectPolice(5));
  m_pclJob->WaitWorkerIdle(0);
  // Commands already there take up positions 0 to nAvant - 1, so the first new one is found at
  // tab[nAvant].
  const int nAvant = m_pclJob->nGetNbCommandes();
  // Font 5 is the selected one, so its new version has to be selected again: two commands follow,
  // creation first. Font 6 below adds just one, which makes three.
  ASSERT_TRUE(m_pclJob->nCreePolice(5, 14, 0, 0, 0, 0));
  const std::vector<uint32_t> tab = TypesCommandes();
  ASSERT_EQ(int(tab.size()), nAvant + 2);
  EXPECT_EQ(tab[nAvant], uint32_t(CMD_CREEPOLICE));
  EXPECT_EQ(tab[nAvant + 1], uint32_t(CMD_SELECTPOLICE));

  ASSERT_TRUE(m_pclJob->nCreePolice(6, 14, 0, 0, 0, 0));
  EXPECT_EQ(int(TypesCommandes().size()), nAvant + 3) << "another font is only created";
}

TEST_F(JobReglages, TheSameDescriptionGivesTheSameFontOnce) {
  CDescPolice clDescription;
  // copy writes the 11 characters of the name without a terminator, which is why the next line
  // adds it.
  std::u16string(u"Courier New").copy(clDescription.m_szNom, 11);
  clDescription.m_szNom[11] = 0;
  clDescription.m_nTaille = 9;
  const int nId = m_pclJob->nGetPolice(&clDescription);
  EXPECT_GT(nId, 0);
  EXPECT_EQ(m_pclJob->nGetPolice(&clDescription), nId);
  int nAvecCeNom = 0;
  for (int i = 1; i < 20; ++i) {
    const CFont* pcl = m_pclSortie->pGetPolice(i);
    // The comparison counts as 0 or 1, and ids without a font count as 0. Two equal ids alone
    // would not show that no second font was made under another id.
    nAvecCeNom += pcl != nullptr && std::u16string(pcl->m_clNom.pszGetTexte()) == u"Courier New";
  }
  EXPECT_EQ(nAvecCeNom, 1);
}

TEST_F(JobReglages, ASubstitutedFaceIsReportedAsAWarning) {
  CContexteEssai clContexte;
  m_pclJob->SetCallContext(3, &clContexte, FALSE);
  ASSERT_TRUE(m_pclJob->nCreePoliceNom(7, 10, 0, u"Nowhere Sans", 0, 0, 1));
  EXPECT_TRUE(clContexte.m_tabIds.empty()) << "a face that is there draws no warning";
  // The flag is set by hand, as if the output had found no such face; the warning then comes from
  // selecting the font, not from creating it.
  m_pclSortie->pGetPolice(7)->m_bSubstitution = TRUE;
  ASSERT_TRUE(m_pclJob->bSelectPolice(7));
  ASSERT_EQ(clContexte.m_tabIds, std::vector<uint32_t>{90036u});
  EXPECT_NE(clContexte.m_tabMessages[0].find(u"Nowhere Sans"), std::u16string::npos) << "the face is named";

  clContexte.m_bAccepte = FALSE;
  ASSERT_TRUE(m_pclJob->bSelectPolice(7));
  EXPECT_EQ(clContexte.m_tabIds.size(), 1u) << "a context that takes no messages gets none";
  // The context is a local that ends before TearDown, so the close has to give it back here.
  m_pclJob->CloseJob();
  EXPECT_EQ(clContexte.m_nTenues.load(), 0);
}

// --- page-format properties ------------------------------------------------------------------------------

TEST_F(JobReglages, APropertyBeforeTheDocumentReachesThePrinterAndReadsBack) {
  STParamPrinter st;
  // No document has started, so the value reaches the printer's settings during the call and no
  // command or page break is needed.
  EXPECT_EQ(m_pclJob->nSetProprieteFormatPageEntier(0x4, 2, st, 0, -1), 1);
  EXPECT_EQ(m_pclSortie->m_st.m_nOrientation, 2);
  CAny clValeur;
  ASSERT_TRUE(m_pclJob->bGetProprieteFormatPage(&clValeur, 0x4, st));
  int n = 0;
  clValeur.nGetEntier(&n);
  EXPECT_EQ(n, 2);

  EXPECT_EQ(m_pclJob->nSetProprieteFormatPageChaine(0x80, u"tray two", st, 0, -1), 1);
  EXPECT_EQ(std::u16string(m_pclSortie->m_st.m_clTexte1.pszGetTexte()), u"tray two");
  EXPECT_EQ(m_pclJob->nSetProprieteFormatPageEntier(0x80, 42, st, 0, -1), 1) << "the text field takes the number";
  EXPECT_EQ(std::u16string(m_pclSortie->m_st.m_clTexte1.pszGetTexte()), u"42");
  EXPECT_EQ(m_pclJob->nSetProprieteFormatPageEntier(0x200, 5, st, 0, -1), 0) << "a field the printer keeps not";
}

TEST_F(JobReglages, UnknownPropertiesRaise90005) {
  STParamPrinter st;
  for (int nId : {0x3, 0x1, 0x100000}) {
    // The error is cleared before each attempt, so that a 90005 left by the previous one cannot
    // pass for a new one.
    m_pclJob->pGetErreur()->Reinitialise();
    EXPECT_EQ(m_pclJob->nSetProprieteFormatPageEntier(nId, 1, st, 0, -1), 0) << nId;
    EXPECT_EQ(m_pclJob->pGetErreur()->nGetIdErreur(), 90005u) << nId;
  }
  m_pclJob->pGetErreur()->Reinitialise();
  EXPECT_EQ(m_pclJob->nSetProprieteFormatPageEntier(0x40000, 1, st, 0, -1), 0) << "the name is not a number";
  EXPECT_EQ(m_pclJob->pGetErreur()->nGetIdErreur(), 90005u);
  CAny clValeur;
  m_pclJob->pGetErreur()->Reinitialise();
  EXPECT_FALSE(m_pclJob->bGetProprieteFormatPage(&clValeur, 0x3, st));
  EXPECT_EQ(m_pclJob->pGetErreur()->nGetIdErreur(), 90005u);
  // Starts at -5 so that the 0 read afterwards must have been written by nGetEntier: the failed
  // read leaves a value that converts to 0.
  int n = -5;
  clValeur.nGetEntier(&n);
  EXPECT_EQ(n, 0);
}

TEST_F(JobReglages, InReportModeAPropertyIsRegisteredForItsPage) {
  m_pclJob->SetModeEtat(TRUE);
  m_pclJob->GetGestionFormatPage().vReinitialise();  // as the first page start does
  // Two page starts bring the current index to 2; the properties set below are then kept in entry
  // 3, the last of the four.
  for (int i = 0; i < 2; ++i) m_pclJob->RetourDebutPage(TRUE);
  ASSERT_EQ(m_pclJob->nGetIndicePageCourante(), 2);
  STParamPrinter st;
  EXPECT_EQ(m_pclJob->nSetProprieteFormatPageEntier(0x4, 2, st, 0, -1), 1);
  // A second property for the same page has to join the entry of the first; a further entry would
  // make the count 5.
  EXPECT_EQ(m_pclJob->nSetProprieteFormatPageEntier(0x8, 8, st, 0, -1), 1);
  CAny clValeur;
  ASSERT_TRUE(m_pclJob->bGetProprieteFormatPage(&clValeur, 0x4, st));
  int n = 0;
  clValeur.nGetEntier(&n);
  EXPECT_EQ(n, 2) << "read from the registered format";
  auto& tabFormats = m_pclJob->GetGestionFormatPage().m_tabFormatsPage;
  ASSERT_GT(tabFormats.nGetNombre(), 0);
  CFormatPage* pclEnregistre = tabFormats[tabFormats.nGetNombre() - 1];
  ASSERT_NE(pclEnregistre, nullptr);
  EXPECT_EQ(pclEnregistre->nGetChamp(0x8), 8);
  EXPECT_EQ(m_pclJob->GetGestionFormatPage().m_tabFormatsPage.nGetNombre(), 4) << "pages 0 to 3";
}

TEST_F(JobReglages, APageFormatForASizeUsesThePaperTableWhenItCan) {
  struct STCas {
    int a, b, nOrientation;
    DWORD dwMasque;
    int nPapier, nLargeur, nLongueur;
  };
  // 2100 x 2970 matches paper 9 upright, and 2970 x 2100 matches it with orientation 2. The mask
  // is then 0x4 | 0x8 = 0xC and both sizes stay at -1. When size and orientation do not match the
  // table, the mask is 0x4 | 0x20 | 0x40 = 0x64, the sizes are kept as given and the paper is -1.
  for (const STCas& c : {STCas{2100, 2970, 1, 0xC, 9, -1, -1}, STCas{2100, 2970, 2, 0x64, -1, 2100, 2970},
                         STCas{2970, 2100, 2, 0xC, 9, -1, -1}, STCas{1234, 567, 1, 0x64, -1, 1234, 567}}) {
    IFormatPage* pcl = m_pclJob->pCreeFormatPage(c.a, c.b, c.nOrientation);
    ASSERT_NE(pcl, nullptr);
    auto* pclFormat = static_cast<CFormatPage*>(pcl);
    EXPECT_EQ(pclFormat->m_nMasque, c.dwMasque) << c.a << "x" << c.b << " " << c.nOrientation;
    EXPECT_EQ(pclFormat->nGetChamp(0x4), c.nOrientation);
    EXPECT_EQ(pclFormat->nGetChamp(0x8), c.nPapier);
    EXPECT_EQ(pclFormat->nGetChamp(0x40), c.nLargeur);
    EXPECT_EQ(pclFormat->nGetChamp(0x20), c.nLongueur);
    // The format belongs to the caller, who gives it back once the fields are read.
    pcl->vRelease();
  }
}

TEST_F(JobReglages, APropertyDuringTheDocumentWaitsForThePageBreak) {
  // A second recording output under the measuring name lets the test compare when each of the two
  // takes the same property.
  auto* pclMesure = new CSortieReglages(u"CALCUL_OUTPUT", m_pclJob);
  ASSERT_TRUE(m_pclJob->bAjouteSortie(pclMesure, FALSE, TRUE));
  ASSERT_TRUE(m_pclJob->bTrait(0, 0, 1.0, 1.0, 2.0, 2.0, 0.5));
  m_pclJob->WaitWorkerIdle(0);
  const int nAvant = m_pclSortie->m_nRecords;
  STParamPrinter st;
  m_pclJob->nSetProprieteFormatPageEntier(0x4, 2, st, 0, -1);
  ASSERT_EQ(DerniereCommande()->nGetType(), uint32_t(CMD_FORMATPAGE));
  CFormatPage clLu;
  // The format read back from the command has only bit 0x4 in its mask: just the property that was
  // set travels, not a whole page format.
  ASSERT_TRUE(CPrint::LitFormatPageCommande(clLu, DerniereCommande()));
  EXPECT_EQ(clLu.m_nMasque, 0x4u);
  EXPECT_EQ(clLu.nGetChamp(0x4), 2);
  // A further line on the same page, followed by the wait, takes the worker past the format
  // command. The printer's unchanged orientation then shows that the format is being held, not
  // merely unread.
  ASSERT_TRUE(m_pclJob->bTrait(0, 0, 1.0, 1.0, 2.0, 2.0, 0.5));
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_NE(m_pclSortie->m_st.m_nOrientation, 2) << "nothing changes within the page";
  EXPECT_EQ(pclMesure->m_st.m_nOrientation, 2) << "measures take it at once";
  ASSERT_TRUE(m_pclJob->bSautPage());
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(m_pclSortie->m_st.m_nOrientation, 2) << "the page break applied it";
  EXPECT_GT(m_pclSortie->m_nRecords, nAvant);
  const std::vector<std::string> tabOperations = m_pclSortie->Operations();
  ASSERT_GE(tabOperations.size(), 2u);
  EXPECT_EQ(tabOperations[tabOperations.size() - 1], "bDebutPage") << "applied between the pages";
  // The pending format is handed out once and then gone, so a later page break does not apply it
  // again.
  EXPECT_EQ(m_pclJob->pPrendFormatEnAttente(), nullptr) << "taken once";
}

}  // namespace
