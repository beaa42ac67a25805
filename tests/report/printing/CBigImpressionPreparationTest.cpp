// Preparing and starting a report's job, seen through a print interface that records its calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/errors/CXError.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/fields/CChampACalcul.h"
#include "report/model/fields/CChampExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/CVisiteursImpression.h"
#include "tests/report/printing/DriverFixture.h"

namespace {

// Checks what CBigImpression does between stacking a report and printing it: starting the job,
// sending page zone and format, raising margins, reserving the page foot, resetting for another
// print and opening the parts of a composite. A test scripts the answers of m_clImpression with
// SetResultat, calls one driver step, then reads the recorded call texts and the fields changed in
// the report. Driver, component and recorder are shared through the fixture, so a test that
// repeats a step empties the record with Vide first. CompositeTest extends the fixture with three
// more reports: a composite, its part, and the report that the part names.
class PreparationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver gets its report printers from this global hook, so it must be set before the
    // first AjouteEtat. The scripted printer stands in for a real one.
    ETAT_pfnCreeImprimeEtat = [](CBigImpression*, IComposanteImpression*, CEtatExe* pclEtat, IImpression*, void*,
                                 const void*, int) -> CImprimeEtat* { return new klessai::CImprimeurScripte(pclEtat); };
  }
  void TearDown() override {
    // The driver goes first, while the report it was working on still exists; the fixture's own
    // reference to the report is given back last. The hook is global and would otherwise stay set
    // for tests outside this fixture.
    m_pclDriver.reset();
    ETAT_pfnCreeImprimeEtat = nullptr;
    m_pclEtat->Release();
  }
  // Compares whole recorded texts, arguments included: "vSetOptionPasses(1)" does not match a call
  // made with 0.
  bool bAppele(const std::string& s) const {
    auto tab = m_clImpression.tabTextes();
    return std::find(tab.begin(), tab.end(), s) != tab.end();
  }

  kltest::CImpressionEnregistree m_clImpression;
  klessai::CComposanteEssai m_clComposante;
  // Must stay declared after m_clImpression and m_clComposante: its initialiser takes their
  // addresses, and members are destroyed in reverse order.
  std::unique_ptr<CBigImpression> m_pclDriver = std::make_unique<CBigImpression>(&m_clComposante, &m_clImpression);
  CEtatExe* m_pclEtat = klessai::pclEtatEssai(u"P", 10.0, 15.0);
};

TEST_F(PreparationTest, AJobThatDoesNotStartStopsTheRunAndHandsItsErrorToTheComponent) {
  ASSERT_TRUE(m_pclDriver->AjouteEtat(m_pclEtat, nullptr, 0));
  // The error is placed in the job beforehand, because the scripted 0 from bDebutImpression only
  // says that the start failed, not why.
  m_clImpression.rErreurJob().SetErreurTexte(&gstModuleDef, 210001, u"no printer");
  m_clImpression.SetResultat("bDebutImpression", 0);
  m_pclDriver->bPrepareEtat(m_pclEtat);
  EXPECT_TRUE(m_pclDriver->bEstAnnule());
  EXPECT_TRUE(m_pclDriver->bEstArrete());
  EXPECT_EQ(m_clComposante.m_clErreur.nGetNiveau(), m_clImpression.rErreurJob().nGetNiveau());
  // The equality above would also hold between two errors that were never set, so the level is
  // checked on its own too.
  EXPECT_NE(m_clComposante.m_clErreur.nGetNiveau(), 1u) << "the job's error reached the component";
  EXPECT_FALSE(bAppele("SetZoneImpressionEx")) << "no page zone for a job that did not start";
  IPrnElement* pclBas = nullptr;
  m_pclDriver->pclPageSuivante(0.0, &pclBas, nullptr, nullptr, nullptr);
  EXPECT_EQ(pclBas, nullptr);
}

TEST_F(PreparationTest, TheRunIsInitialisedOnceAndMarginsRiseToThePrintersOffsets) {
  ASSERT_TRUE(m_pclDriver->AjouteEtat(m_pclEtat, nullptr, 0));
  m_pclEtat->dMargeGauche = 2.0;
  m_pclEtat->dMargeDroite = 8.0;
  m_pclEtat->dMargeHaut = 1.0;
  m_pclEtat->dMargeBas = 1.0;
  m_clImpression.SetResultat("bDebutImpression", 1);
  // Each margin becomes the larger of itself and the printer's offset on its axis: left 2 against
  // 5 gives 5, right 8 against 5 stays 8, top and bottom 1 against 4 give 4.
  m_clImpression.SetResultat("dGetDecalageX", 5.0);
  m_clImpression.SetResultat("dGetDecalageY", 4.0);
  m_pclDriver->bPrepareEtat(m_pclEtat);
  EXPECT_EQ(m_pclDriver->nGetEtat(), CBigImpression::ETAT_EN_COURS);
  EXPECT_EQ(m_pclEtat->dMargeGauche, 5.0);
  EXPECT_EQ(m_pclEtat->dMargeDroite, 8.0) << "a margin above the offset stays";
  EXPECT_EQ(m_pclEtat->dMargeHaut, 4.0);
  EXPECT_EQ(m_pclEtat->dMargeBas, 4.0);
  EXPECT_TRUE(bAppele("vSetOptionPasses(1)")) << "a report without fields";
  // The zone carries the margins as they were before being raised (1, 1, 2, 8), although the
  // report ends with 4, 4, 5, 8.
  EXPECT_TRUE(bAppele("SetZoneImpressionEx(0, ptr, ptr, 1, 1, 2, 8)")) << "top, bottom, left, right";
  EXPECT_TRUE(bAppele("SetReserveBasPage(15)")) << "the page foot's height is kept free, the report left whole";
  EXPECT_EQ(m_pclDriver->nGetDrapeauxJob() & 1, 1u) << "page-level blocks: the engine asks for page headers";
  // bPrepareEtat has already initialised the run. Emptying the record makes the count below cover
  // the second InitImpression alone.
  m_clImpression.Vide();
  m_pclDriver->InitImpression(m_pclEtat);
  EXPECT_EQ(m_clImpression.nAppels("vSetValeur127"), 0) << "once per run";
}

// What the job is told of the report at its start: whether pages are counted, the grouped
// reports (only when there are several) and the report's printer.
TEST_F(PreparationTest, ThePrintStartRecordCarriesThePageCountTheGroupAndThePrinter) {
  ASSERT_TRUE(m_pclDriver->AjouteEtat(m_pclEtat, nullptr, 0));
  m_clImpression.SetResultat("bDebutImpression", 1);
  CDelegueGroupeEtat& clGroupe = m_pclDriver->clGetGroupe();
  clGroupe.nAjoute(m_pclDriver->pclGetImprimeur(0));
  struct Cas {
    bool bNombrePages, bOuvertEnPartie;
    int nGroupes;
    int32_t nCompteAttendu;
  };
  // The rows are ordered by group size because the loop below only adds members: the group starts
  // with one and reaches two in the last row. The count is expected when bNombrePagesRequis is
  // set, and also for a report opened as a part in a group of two.
  for (const Cas& c : {Cas{false, false, 1, 0}, Cas{true, false, 1, 1}, Cas{false, true, 2, 1}}) {
    m_pclEtat->bNombrePagesRequis = c.bNombrePages;
    m_pclEtat->bOuvertEnPartie = c.bOuvertEnPartie;
    while (clGroupe.nGetNombre() < c.nGroupes) clGroupe.nAjoute(m_pclDriver->pclGetImprimeur(0));
    ASSERT_TRUE(m_pclDriver->bDemarreTravail(m_pclEtat, nullptr, 1));
    const STInfoImpression* pst = m_clImpression.pstGetInfoDebut();
    ASSERT_NE(pst, nullptr);
    EXPECT_EQ(pst->bNbPages, c.nCompteAttendu) << c.bNombrePages << c.bOuvertEnPartie;
    // A group of one is sent as a null list; the list is handed over from two members on.
    EXPECT_EQ(pst->pListeGroupe, c.nGroupes > 1 ? clGroupe.pclGetListePourImpression() : nullptr) << c.nGroupes;
    EXPECT_EQ(pst->pImprimeur, static_cast<void*>(m_pclEtat->pclImprimeur));
    // Guards the comparison above, which two null pointers would satisfy.
    EXPECT_NE(pst->pImprimeur, nullptr);
  }
}

// A report started inside the run (a sub-report) is fitted to the page the job gave, once it
// gave one.
TEST_F(PreparationTest, AReportStartedInTheRunIsFittedToTheJobsPage) {
  m_pclEtat->dMargeHaut = m_pclEtat->dMargeBas = m_pclEtat->dMargeGauche = m_pclEtat->dMargeDroite = 10.0;
  m_pclDriver->InitImpressionEtat(m_pclEtat, 0);
  EXPECT_EQ(m_pclEtat->dLargeurPage, 210.0) << "no page from the job yet";
  m_pclDriver->SetLargeurPage(180.0);
  m_pclDriver->SetHauteurPage(277.0);
  // The report's page is the job's usable size plus the report's own margins: 180 + 10 + 10 = 200
  // wide and 277 + 10 + 10 = 297 high. Only the width changes, as the height was 297 already.
  m_pclDriver->InitImpressionEtat(m_pclEtat, 0);
  EXPECT_EQ(m_pclEtat->dLargeurPage, 200.0) << "180 mm usable, the margins kept";
  EXPECT_EQ(m_pclEtat->dHauteurPage, 297.0);
}

// The group member being printed turns the page: stretched blocks follow the new page width.
TEST_F(PreparationTest, AGroupMemberInTheOtherOrientationMovesStretchedBlocksRightEdges) {
  ASSERT_TRUE(m_pclDriver->AjouteEtat(m_pclEtat, nullptr, 0));
  m_pclEtat->dMargeHaut = m_pclEtat->dMargeBas = m_pclEtat->dMargeGauche = m_pclEtat->dMargeDroite = 10.0;
  CBlocExe* pclHaut = m_pclEtat->pclGetBlocParType(2);
  CBlocExe* pclCorps = m_pclEtat->pclGetBlocParType(4);
  CBlocExe* pclBas = m_pclEtat->pclGetBlocParType(11);
  pclBas->m_bEnTeteRepete = 1;  // a page foot that is also the repeated header
  CDelegueGroupeEtat& clGroupe = m_pclDriver->clGetGroupe();
  clGroupe.nAjoute(m_pclDriver->pclGetImprimeur(0));
  STInfoEtatGroupe* pclInfo = clGroupe.pclGetInfo(0);

  // no member marked current: only the page format goes
  m_pclDriver->AppliqueLargeurBlocsEtires(m_pclEtat);
  EXPECT_EQ(m_clImpression.nAppels("SetContexteAppel"), 1);
  EXPECT_TRUE(bAppele("nSetProprieteFormatPageEntier(4, 1, -1)")) << "portrait";
  EXPECT_EQ(pclCorps->rectGet().dDroite, 190.0);

  // Orientation 1 is portrait, which the report already is, so the current member gives no width
  // difference to apply.
  pclInfo->nOrientation = 1;
  clGroupe.SetCourant(pclInfo);
  m_pclDriver->AppliqueLargeurBlocsEtires(m_pclEtat);
  EXPECT_EQ(pclCorps->rectGet().dDroite, 190.0) << "a member in the report's own orientation moves nothing";
  EXPECT_TRUE(m_pclEtat->bPortrait);

  pclInfo->nOrientation = 2;
  pclInfo->nFormat = 9;
  clGroupe.SetCourant(pclInfo);
  m_clImpression.Vide();
  // The width difference is added to the right edge, not set as a new position: turning the 210 x
  // 297 page takes the usable width from 190 to 277, so an edge at 190 moves by 87 to 277.
  m_pclDriver->AppliqueLargeurBlocsEtires(m_pclEtat);
  EXPECT_EQ(pclCorps->rectGet().dDroite, 190.0 + 87.0) << "(297 - 20) - (210 - 20)";
  EXPECT_EQ(pclBas->rectGet().dDroite, 190.0 + 87.0) << "the repeated header follows too";
  EXPECT_EQ(pclHaut->rectGet().dDroite, 190.0) << "a page header without the block option keeps its width";
  // Both blocks moved, but only the repeated header is flagged as having a changed width; the body
  // is not.
  EXPECT_EQ(pclBas->m_bLargeurModifiee, 1u);
  EXPECT_EQ(pclCorps->m_bLargeurModifiee, 0u);
  EXPECT_FALSE(m_pclEtat->bPortrait);
  EXPECT_EQ(m_pclEtat->nFormatPapier, 9u);
  EXPECT_TRUE(bAppele("nSetProprieteFormatPageEntier(4, 2, -1)")) << "the format sent is the turned one";

  // The previous call left bPortrait false, which now agrees with the member's orientation 2.
  // Without that update the 87 would be added a second time and the edge would reach 364.
  m_pclDriver->AppliqueLargeurBlocsEtires(m_pclEtat);
  EXPECT_EQ(pclCorps->rectGet().dDroite, 190.0 + 87.0) << "already in that orientation: nothing moves again";
}

TEST_F(PreparationTest, APageEndSendsTheFootReserveAgainOnlyWhenTheReportDoesNotFixIt) {
  ASSERT_TRUE(m_pclDriver->AjouteEtat(m_pclEtat, nullptr, 0));
  for (bool bFixe : {true, false}) {
    m_pclEtat->bReserveBasFixe = bFixe;
    m_clImpression.Vide();
    // All four output pointers may be null: the page end still does its work on the foot reserve.
    m_pclDriver->pclPageSuivante(0.0, nullptr, nullptr, nullptr, nullptr);
    // Comparing the whole list also checks the number of calls: none when the reserve is fixed,
    // exactly one otherwise.
    EXPECT_EQ(m_clImpression.tabTextes("SetReserveBasPage"),
              bFixe ? std::vector<std::string>{} : std::vector<std::string>{"SetReserveBasPage(15)"})
        << bFixe;
  }
}

// Whether the report has fields, and an input field among them, is told the job once per run.
TEST_F(PreparationTest, TheJobLearnsWhetherTheReportHasFieldsAndAnInputField) {
  struct Cas {
    std::vector<uint16_t> tabTypes;  // the body's fields
    const char* pszSaisie;
    bool bPasses;
  };
  // The second and third rows differ only by the field of type 28, so that type is what turns
  // vReserve125 from 0 to 1. vSetOptionPasses(1) is expected only for the body without fields.
  for (const Cas& c : {Cas{{}, "vReserve125(0)", true}, Cas{{14, 15}, "vReserve125(0)", false},
                       Cas{{14, 28, 15}, "vReserve125(1)", false}}) {
    SCOPED_TRACE(c.pszSaisie + std::to_string(c.tabTypes.size()));
    CEtatExe* pclEtat = klessai::pclEtatEssai(u"S", -1.0, -1.0);
    CBlocExe* pclCorps = pclEtat->pclGetBlocParType(4);
    for (uint16_t nType : c.tabTypes) pclCorps->AjouteChamp(CChampExe::pclCreeChamp(nType, pclEtat, pclCorps));
    m_clImpression.Vide();
    // Each row needs its own driver, since InitImpression tells the job these things once per run
    // and a reused driver would stay silent.
    CBigImpression clDriver(&m_clComposante, &m_clImpression);
    clDriver.InitImpression(pclEtat);
    EXPECT_EQ(m_clImpression.tabTextes("vReserve125"), std::vector<std::string>{c.pszSaisie});
    EXPECT_EQ(bAppele("vSetOptionPasses(1)"), c.bPasses);
    pclEtat->Release();
  }
}

// A report whose definition fixes its page size is neither fitted to the job's page nor given
// the printer's margins; the foot keeps its room all the same.
TEST_F(PreparationTest, AReportOfFixedPageSizeKeepsItsPageAndMargins) {
  ASSERT_TRUE(m_pclDriver->AjouteEtat(m_pclEtat, nullptr, 0));
  m_pclEtat->bTaillePageFixe = true;
  m_pclEtat->dMargeHaut = m_pclEtat->dMargeBas = m_pclEtat->dMargeGauche = m_pclEtat->dMargeDroite = 1.0;
  m_clImpression.SetResultat("bDebutImpression", 1);
  m_clImpression.SetResultat("dGetDecalageX", 5.0);
  m_clImpression.SetResultat("dGetDecalageY", 4.0);
  m_pclDriver->bPrepareEtat(m_pclEtat);
  for (double d : {m_pclEtat->dMargeHaut, m_pclEtat->dMargeBas, m_pclEtat->dMargeGauche, m_pclEtat->dMargeDroite})
    EXPECT_EQ(d, 1.0);
  // Only the foot's 15 is taken off at this point; the header's 10 is not yet deducted.
  EXPECT_EQ(m_pclDriver->dGetHauteurRestante(), m_pclDriver->dGetHauteurPage() - 15.0);
  m_pclDriver->SetLargeurPage(150.0);
  m_pclDriver->SetHauteurPage(250.0);
  // A report without a fixed size would be fitted here to 150 + 1 + 1 = 152 by 250 + 1 + 1 = 252.
  // This one keeps 210 by 297.
  m_pclDriver->InitImpressionEtat(m_pclEtat, 0);
  EXPECT_EQ(m_pclEtat->dLargeurPage, 210.0);
  EXPECT_EQ(m_pclEtat->dHauteurPage, 297.0);
}

// The page foot's reserve is the height of the block printed in its place.
TEST_F(PreparationTest, ASubstitutedPageFootReservesTheSubstitutesHeight) {
  CBlocExe* pclPied = m_pclEtat->pclGetBlocParType(11);
  auto* pclAutre = new CBlocExe(m_pclEtat);
  pclAutre->SetTypeElementCode(12);
  // The rectangle is given as top, bottom, left, right, so the substitute is 42 high against the
  // foot's own 15.
  pclAutre->SetRect({0.0, 42.0, 0.0, 190.0});
  m_pclEtat->tabBlocs.Ajoute(pclAutre);
  pclPied->m_pclBlocComplement = pclAutre;
  EXPECT_EQ(m_pclDriver->dHauteurBasDePage(m_pclEtat), 42.0);
  // The substitute is still in place, yet hiding the foot it replaces is enough to bring the
  // reserve to 0.
  klessai::SetVisibiliteBloc(m_pclEtat, 11, 0);
  m_pclEtat->bReserveBasFixe = false;
  EXPECT_EQ(m_pclDriver->dHauteurBasDePage(m_pclEtat), 0.0) << "the foot itself decides whether it counts";
}

// Before a report prints again: the copies its code made are deleted with their calculations,
// the blocks' substitutions undone, and the list of calculations made again from the fields
// left, each calculation back at its start.
TEST_F(PreparationTest, AReportPrintedAgainLosesItsCopiesAndSubstitutionsAndRebuildsItsCalculations) {
  CBlocExe* pclCorps = m_pclEtat->pclGetBlocParType(4);
  auto AjouteSomme = [&](const char16_t* pszNom) {
    auto* pcl = static_cast<CChampACalcul*>(CChampExe::pclCreeChamp(16, m_pclEtat, pclCorps));
    pcl->SetNom(pszNom);
    pcl->m_nTypeCalcul = CALCUL_SOMME;
    pclCorps->AjouteChamp(pcl);
    // Creating the calculation also enters it in the report's tabCalculs, which is why the list
    // holds three after two sums and one copy.
    pcl->CreeCalcul();
    return pcl;
  };
  CChampACalcul* pclTotal = AjouteSomme(u"Total");
  CChampACalcul* pclAutre = AjouteSomme(u"Autre");
  CAny clDix;
  clDix.SetEntier(10);
  // Gives the sum a value other than its start, so that the 0 read at the end proves a reset.
  pclTotal->m_pclCalcul->Ajoute(clDix);
  CChampExe* pclCopie = pclTotal->pclDuplique(u"TotalCopie", -1, 50.0, 2.0);
  ASSERT_NE(pclCopie, nullptr);
  auto* pclCopieCalcul = static_cast<CChampACalcul*>(pclCopie);
  pclCopieCalcul->CreeCalcul();
  ASSERT_EQ(m_pclEtat->tabCalculs.nGetNombre(), 3);
  m_pclEtat->pclGetBlocParType(11)->m_pclBlocComplement = m_pclEtat->pclGetBlocParType(2);
  // the list as a print leaves it: the sums in another order
  m_pclEtat->tabCalculs.Libere();
  m_pclEtat->tabCalculs.Ajoute(pclAutre->m_pclCalcul);
  m_pclEtat->tabCalculs.Ajoute(pclCopieCalcul->m_pclCalcul);
  m_pclEtat->tabCalculs.Ajoute(pclTotal->m_pclCalcul);

  // The copy is deleted here, so pclCopie and pclCopieCalcul must not be used after this call.
  CVisiteursImpression::ReinitialiseImpression(m_pclEtat);
  ASSERT_EQ(pclCorps->nGetNbChamps(), 2);
  EXPECT_EQ(pclCorps->pclGetChamp(0), pclTotal);
  EXPECT_EQ(pclCorps->pclGetChamp(1), pclAutre);
  ASSERT_EQ(m_pclEtat->tabCalculs.nGetNombre(), 2);
  EXPECT_EQ(m_pclEtat->tabCalculs[0], pclTotal->m_pclCalcul) << "the fields' order";
  EXPECT_EQ(m_pclEtat->tabCalculs[1], pclAutre->m_pclCalcul);
  // Starts at -1 so that a read that writes nothing cannot pass for a sum of 0.
  int n = -1;
  pclTotal->m_pclCalcul->clGetValeur().nGetEntier(&n);
  EXPECT_EQ(n, 0) << "the sum starts again";
  EXPECT_EQ(m_pclEtat->pclGetBlocParType(11)->pclGetRemplacant(), nullptr);
}

// A composite report whose first part names another report; the component opens it.
class CompositeTest : public PreparationTest {
 protected:
  void SetUp() override {
    PreparationTest::SetUp();
    m_pclComposite->nTypeEtat = eETAT_COMPOSITE;
    m_pclPartie->nTypeEtat = eETAT_PARTIE;
    m_pclPartie->sNomSource = u"Autre";
    // The part has a top margin of 3 and the report it names has 7, so the zone sent to the job
    // tells which of the two supplied the page.
    m_pclPartie->dMargeHaut = 3.0;
    m_pclComposite->tabSousEtats.Ajoute(m_pclPartie);
    m_pclAutre->dMargeHaut = 7.0;
    m_pclAutre->bPortrait = false;
    m_clImpression.SetResultat("bDebutImpression", 1);
  }
  // The part gets no release of its own here, as SetUp put it in the composite's tabSousEtats.
  void TearDown() override {
    m_pclComposite->Release();
    m_pclAutre->Release();
    PreparationTest::TearDown();
  }
  CEtatExe* m_pclComposite = klessai::pclEtatEssai(u"C", -1.0, -1.0);
  CEtatExe* m_pclPartie = klessai::pclEtatEssai(u"Partie", -1.0, -1.0);
  CEtatExe* m_pclAutre = klessai::pclEtatEssai(u"Autre", -1.0, -1.0);
};

TEST_F(CompositeTest, APartIsItselfAStackedReportOrTheReportTheComponentOpens) {
  EXPECT_EQ(m_pclDriver->pclOuvreSousEtat(m_pclPartie, 0), nullptr) << "the component opens nothing";
  EXPECT_EQ(m_clComposante.m_tabOuverts, std::vector<std::u16string>{u"Autre"});
  // The opener adds a reference for its caller. pclOuvreSousEtat passes it on, and whoever
  // receives the report must release it.
  m_clComposante.m_fnOuvre = [this](const WCHAR*) {
    m_pclAutre->AddRef();
    return m_pclAutre;
  };
  CEtatExe* pcl = m_pclDriver->pclOuvreSousEtat(m_pclPartie, 0);
  EXPECT_EQ(pcl, m_pclAutre);
  pcl->Release();
  // a report already stacked in the run is taken as it is
  ASSERT_TRUE(m_pclDriver->AjouteEtat(m_pclAutre, nullptr, 0));
  // Clearing the list of names asked for lets the empty check below show that a stacked report is
  // found without asking the component. The result still carries a reference to release.
  m_clComposante.m_tabOuverts.clear();
  pcl = m_pclDriver->pclOuvreSousEtat(m_pclPartie, 0);
  EXPECT_EQ(pcl, m_pclAutre);
  EXPECT_TRUE(m_clComposante.m_tabOuverts.empty());
  pcl->Release();
  // a part of its own, and a part naming nothing
  pcl = m_pclDriver->pclOuvreSousEtat(m_pclAutre, 0);
  EXPECT_EQ(pcl, m_pclAutre);
  pcl->Release();
  m_pclPartie->sNomSource = u"";
  EXPECT_EQ(m_pclDriver->pclOuvreSousEtat(m_pclPartie, 0), nullptr);
}

TEST_F(CompositeTest, ACompositeGivenOrNamedAsAPartIsRefusedWithAnError) {
  constexpr uint32_t ERR_COMPOSITE_IMBRIQUE = 210136;
  EXPECT_EQ(m_pclDriver->pclOuvreSousEtat(m_pclComposite, 0), nullptr) << "a part of its own";
  EXPECT_EQ(m_clComposante.m_clErreur.nGetIdErreur(), ERR_COMPOSITE_IMBRIQUE);
  // Without this reset the second check could be satisfied by the error left from the first
  // refusal.
  m_clComposante.m_clErreur.Reinitialise();
  m_pclAutre->nTypeEtat = eETAT_COMPOSITE;
  m_clComposante.m_fnOuvre = [this](const WCHAR*) {
    m_pclAutre->AddRef();
    return m_pclAutre;
  };
  EXPECT_EQ(m_pclDriver->pclOuvreSousEtat(m_pclPartie, 0), nullptr) << "a part naming a composite";
  EXPECT_EQ(m_clComposante.m_clErreur.nGetIdErreur(), ERR_COMPOSITE_IMBRIQUE);
  // The message names the refused report, so a user can tell which part is at fault.
  EXPECT_NE(std::u16string(m_clComposante.m_clErreur.pszGetMessage()).find(u"Autre"), std::u16string::npos);
}

TEST_F(CompositeTest, TheCompositesJobTakesItsFirstPartsPageFormatAndMargins) {
  m_clComposante.m_fnOuvre = [this](const WCHAR*) {
    m_pclAutre->AddRef();
    return m_pclAutre;
  };
  ASSERT_TRUE(m_pclDriver->AjouteEtat(m_pclComposite, nullptr, 0));
  m_pclDriver->bPrepareEtatComposite(m_pclComposite);
  EXPECT_FALSE(m_pclDriver->bEstAnnule());
  EXPECT_TRUE(bAppele("nSetProprieteFormatPageEntier(4, 2, -1)")) << "the opened report is landscape";
  EXPECT_TRUE(bAppele("SetZoneImpressionEx(0, ptr, ptr, 7, 0, 0, 0)")) << "the opened report's margins";
  EXPECT_NE(m_pclDriver->nGetEtat(), CBigImpression::ETAT_EN_COURS) << "a composite's own state is its parts'";
  ASSERT_NE(m_clImpression.pstGetInfoDebut(), nullptr);
  EXPECT_EQ(m_clImpression.pstGetInfoDebut()->bNbPages, 1) << "a composite's pages are counted";
  EXPECT_TRUE(m_pclAutre->bOuvertEnPartie) << "the report opened for the part is marked";
  EXPECT_FALSE(m_pclPartie->bOuvertEnPartie);
  EXPECT_EQ(m_pclPartie->pclImpression, m_pclDriver.get()) << "every part knows the run";
}

// Both halves get a null report from the component; what separates them is whether the component's
// error is set. Without one, the part prints itself with its margin of 3; with one, the run is
// cancelled before the job starts.
TEST_F(CompositeTest, AFirstPartThatCannotBeOpenedPrintsItselfUnlessOpeningItFailed) {
  ASSERT_TRUE(m_pclDriver->AjouteEtat(m_pclComposite, nullptr, 0));
  m_pclDriver->bPrepareEtatComposite(m_pclComposite);
  EXPECT_FALSE(m_pclDriver->bEstAnnule());
  EXPECT_TRUE(bAppele("SetZoneImpressionEx(0, ptr, ptr, 3, 0, 0, 0)")) << "the part's own margins";

  // A second driver gives the failing case a fresh run, since the first one has already started
  // its job.
  auto pclDriver = std::make_unique<CBigImpression>(&m_clComposante, &m_clImpression);
  m_clComposante.m_fnOuvre = [this](const WCHAR*) -> CEtatExe* {
    m_clComposante.m_clErreur.SetErreurTexte(&gstModuleDef, 210001, u"Autre");
    return nullptr;
  };
  // The first run recorded its own bDebutImpression, which would spoil the expected count of 0
  // below.
  m_clImpression.Vide();
  pclDriver->bPrepareEtatComposite(m_pclComposite);
  EXPECT_TRUE(pclDriver->bEstAnnule());
  EXPECT_EQ(m_clImpression.nAppels("vArreteImpression"), 1) << "cancelled with notice";
  EXPECT_EQ(m_clImpression.nAppels("bDebutImpression"), 0);
}

}  // namespace
