// The report printer's options and its ties to the run: the report's option and table words, the
// settings that keep blocks from breaking, the spreadsheet column order, the numbering restart of
// a break header, blocks printed by name from a process, the kept pages sent at the end, the
// calling code's reference and the background-image page handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/values/CAny.h"
#include "outputs/elements/CRectBloc.h"
#include "foundation/components/CKLLibrary.h"
#include "platform/vm/api/IObjetHote.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/blocks/CRupture.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/fields/CChampACalcul.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/IContexteExecutionEtat.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CEvtPostGenereHautDePageHandlerImageFond.h"
#include "report/printing/printers/CImprimeFiche.h"
#include "report/printing/printers/CImprimeTableau.h"
#include "tests/report/printing/ImprimeEtatPageFixture.h"
#include "tests/support/CVMNeutre.h"

namespace {

using namespace klpage;

// --- breaks after a block ---------------------------------------------------------------------------

TEST_F(ImprimeEtatPageTest, TheTwoBreakSettingsTogetherKeepABlockFromBreakingThePage) {
  struct Cas {
    bool bTaillePageFixe;
    uint32_t nMot10;
    int nSauts;
  };
  for (const Cas& c : {Cas{false, 0, 1}, Cas{true, 0, 1}, Cas{false, 1, 1}, Cas{true, 1, 0}}) {
    SCOPED_TRACE(std::to_string(c.bTaillePageFixe) + " " + std::to_string(c.nMot10));
    // gtest sets the fixture up once for the whole test, so the loop rebuilds it for each row;
    // otherwise break counts and pending blocks of the previous row would add to the next. The
    // order matters: the fixture is already up on entry, and it must be up again when gtest runs
    // its own teardown.
    TearDown();
    SetUp();
    // a block printed by name breaks after it whatever the records
    CBlocExe* pclBloc = Bloc(eBLOC_5, u"Nom", 50, 10.0);
    // This value asks for a break after the block. The four rows show that neither setting alone
    // cancels it: only bTaillePageFixe together with nMotEtat10 brings the count of page changes
    // down to 0.
    pclBloc->m_nMotBloc1 = 1;
    m_pclEtat->bTaillePageFixe = c.bTaillePageFixe;
    m_pclEtat->nMotEtat10 = c.nMot10;
    DebutePage(60.0);
    Place(pclBloc);
    EXPECT_EQ(m_clImp.nAppels("bSautPageMoteur"), c.nSauts);
  }
}

// --- the report's option word -------------------------------------------------------------------------

TEST_F(ImprimeEtatPageTest, TheOptionsPlaceTheBodyComplementAfterTheBodyAtTheEndOrAtTheStart) {
  // Bit 0x8 chooses the end of the pending list instead of the place right after the body. Bit
  // 0x10 accepts a list without a body. With only the footer pending, 0x8 alone still gives -1 (no
  // place), 0x10 gives 0, and both together give 1, after the footer.
  struct Cas {
    bool bCorps;
    uint32_t nOptions;
    int nPosition;
  };
  // pending: [body,] footer
  const Cas tab[] = {{true, 0, 1},     {true, 0x8, 2},  {true, 0x10, 1}, {true, 0x18, 2},
                     {false, 0, -1},   {false, 0x8, -1}, {false, 0x10, 0}, {false, 0x18, 1}};
  for (const Cas& c : tab) {
    SCOPED_TRACE(std::to_string(c.bCorps) + " " + std::to_string(c.nOptions));
    TearDown();
    SetUp();
    CBlocExe* pclPied = Bloc(eBLOC_BASRUPTURE, u"Pied", 70, 5.0);
    m_pclEtat->nMotEtat5 = c.nOptions;
    DebutePage(60.0);
    if (c.bCorps) Place(m_pclCorps);
    // The footer goes in last, so that with a body pending the place after the body (1) and the
    // end of the list (2) are different numbers and the two options can be told apart.
    Place(pclPied);
    EXPECT_EQ(m_pclImprimeur->nPositionInsertionComplement(), c.nPosition);
  }
}

TEST_F(ImprimeEtatPageTest, AStretchedStartBlockPlacedBeforeThePageTopLeavesRoomForTheTopAndFoot) {
  for (uint32_t nOptions : {0u, 0x1u}) {
    SCOPED_TRACE(nOptions);
    TearDown();
    SetUp();
    CBlocExe* pclDebut = Bloc(eBLOC_DEBUTDOCUMENT, u"Debut", 10, 30.0);
    pclDebut->m_bEtireSurPage = 1;
    m_pclEtat->nMotEtat5 = nOptions;
    m_pclDriver->SetHauteurPage(270.0);
    m_pclDriver->SetHauteurRestante(260.0);
    m_pclDriver->bPlaceBlocPage();
    // The remaining height is set again after the page blocks are placed, because placing them may
    // change it. The start block then stretches from exactly 100 mm: 100 without the option, 100 -
    // 10 - 10 = 80 with bit 0x1.
    m_pclDriver->SetHauteurRestante(100.0);
    IPrnElement* pcl = m_pclImprimeur->pclGenereBloc(pclDebut, -1);
    ASSERT_NE(pcl, nullptr);
    // 100 mm left; the page top and foot take 10 mm each
    EXPECT_DOUBLE_EQ(pcl->dGetHauteur(), nOptions != 0 ? 80.0 : 100.0);
    pcl->Release();
  }
}

// --- spreadsheet columns --------------------------------------------------------------------------

TEST_F(ImprimeEtatPageTest, SpreadsheetExportsNumberTheColumnsFromLeftToRight) {
  struct Cas {
    int nDestination;
    std::vector<int> tabColonnes;  // of the fields at left 100, 10, 50
    std::vector<int> tabAttendus;
  };
  // For destinations 12 and 10007 the new number is the field's rank by left edge: 10 becomes 1,
  // 50 becomes 2 and 100 becomes 3, hence {3, 1, 2} whatever the order of the incoming numbers.
  const Cas tab[] = {
      {12, {1, 2, 3}, {3, 1, 2}},
      {10007, {1, 3, 7}, {3, 1, 2}},  // gaps close up
      {12, {2, 2, 1}, {3, 1, 2}},     // a shared column keeps both fields
      {12, {0, 0, 0}, {0, 0, 0}},     // no column numbers: nothing to do
      {12, {1, 0, 0}, {1, 0, 0}},     // a single column slot: left as it is
      {2, {1, 2, 3}, {1, 2, 3}},      // other destinations keep the numbers
  };
  const double tabGauches[] = {100.0, 10.0, 50.0};
  for (const Cas& c : tab) {
    SCOPED_TRACE(c.nDestination);
    TearDown();
    SetUp();
    m_clImp.SetResultat("nGetDestination", c.nDestination);
    const char16_t* tabNoms[] = {u"a", u"b", u"c"};
    for (int i = 0; i < 3; ++i) {
      CChampExe* pcl = Champ(m_pclCorps, tabNoms[i], eCHAMP_RUBRIQUE, 0.0, 5.0);
      // The rectangle is given as top, bottom, left, right. The three fields share the same top
      // and bottom, so only the left edge can decide their order.
      pcl->SetRect({0.0, 5.0, tabGauches[i], tabGauches[i] + 20.0});
      // This option word carries the column number into generation. The test reads it back from
      // the printed field through nGetOptionChamp2, so the renumbering is checked on the generated
      // copy.
      pcl->m_nOptionAffichage2 = static_cast<uint32_t>(c.tabColonnes[i]);
    }
    // The renumbering takes place while the block is generated, so nothing has to be placed or
    // sent. The caller owns the returned element and releases it at the end of the row.
    IPrnElement* pcl = m_pclImprimeur->pclGenereBloc(m_pclCorps, -1);
    ASSERT_NE(pcl, nullptr);
    auto* pclPrn = dynamic_cast<CPrnBloc*>(pcl);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(pclPrn->pclChercheElement(tabNoms[i])->nGetOptionChamp2(), c.tabAttendus[i]) << i;
    pcl->Release();
  }
}

// --- a break header that restarts the numbering -----------------------------------------------------

TEST_F(ImprimeEtatPageTest, AHeaderRestartingTheNumberingMarksWhereThePageChanges) {
  struct Cas {
    bool bCorpsAvant;
    bool bPied;
    int nAttendu;
  };
  // The expected number is the index of the pending block that must open a new page. With a body
  // queued first the header is at index 1; with the header alone there is nothing to separate and
  // it stays -1; printing the group's footer clears the mark again.
  for (const Cas& c : {Cas{true, false, 1}, Cas{false, false, -1}, Cas{true, true, -1}}) {
    SCOPED_TRACE(std::to_string(c.bCorpsAvant) + std::to_string(c.bPied));
    TearDown();
    SetUp();
    CBlocExe* pclEntete = Bloc(eBLOC_HAUTRUPTURE, u"Entete", 60, 5.0);
    CBlocExe* pclPied = Bloc(eBLOC_BASRUPTURE, u"Pied", 70, 5.0);
    pclEntete->m_bRedemarreNumerotation = 1;
    auto* pclRupture = new CRupture(CXYString<WCHAR>(u"R1"), 0);
    pclRupture->m_pclEntete = pclEntete;
    pclRupture->m_pclPied = pclPied;
    m_pclEtat->AjouteRupture(pclRupture);
    DebutePage(80.0);
    if (c.bCorpsAvant) Place(m_pclCorps);
    m_pclImprimeur->ImprimeBlocRupture(pclRupture, pclEntete);
    if (c.bPied) m_pclImprimeur->ImprimeBlocRupture(pclRupture, pclPied);
    // the first pending block needs no page change before it
    EXPECT_EQ(m_pclImprimeur->nGetPageDebutRupture(), c.nAttendu);
  }
}

TEST_F(ImprimeEtatPageTest, ThePageChangeOfANumberingBreakShowsTheValuesKeptWhenTheGroupBegan) {
  CChampExe* pclChamp = CChampExe::pclCreeChamp(eCHAMP_CALCULE, m_pclEtat, m_pclCorps);
  pclChamp->SetNom(u"somme");
  m_pclCorps->AjouteChamp(pclChamp);
  // The calculation the field was created with is replaced by a sum the test holds a pointer to.
  // Deleting first avoids a leak, and deleting a null pointer would do nothing.
  delete pclChamp->m_pclCalcul;
  auto* pclSomme = new CCalcul(dynamic_cast<CChampACalcul*>(pclChamp), CXYStringW(u""), CALCUL_SOMME, 0, -1, nullptr,
                               nullptr, 0, 0, 0, 0, nullptr);
  pclChamp->m_pclCalcul = pclSomme;
  // The sum also goes into the report's own list of calculations, so it is reachable both from the
  // report and from the field.
  m_pclEtat->tabCalculs.Ajoute(pclSomme);
  auto Entier = [](const CAny& cl) {
    int n = -1;
    cl.nGetEntier(&n);
    return n;
  };
  auto Valeur = [](int n) {
    CAny cl;
    cl.SetEntier(n);
    return cl;
  };
  CBlocExe* pclEntete = Bloc(eBLOC_HAUTRUPTURE, u"Entete", 60, 5.0);
  pclEntete->m_bRedemarreNumerotation = 1;
  auto* pclRupture = new CRupture(CXYString<WCHAR>(u"R1"), 0);
  pclRupture->m_pclEntete = pclEntete;
  m_pclEtat->AjouteRupture(pclRupture);
  DebutePage(80.0);
  Place(m_pclCorps);
  // The value must be set before the header prints, because printing a header that restarts the
  // numbering is what copies the running value, here 10, into the saved one.
  pclSomme->SetValeur(Valeur(10));
  m_pclImprimeur->ImprimeBlocRupture(pclRupture, pclEntete);
  EXPECT_EQ(Entier(pclSomme->clGetValeurSauvee()), 10) << "kept when the group begins";

  // the group goes on, then its blocks are sent: the page changes before the header
  pclSomme->SetValeur(Valeur(25));
  CTTableauPtr_nRelease<IPrnElement> tab;
  for (int i = 0; i < 3; ++i) tab.Ajoute(m_pclImprimeur->pclGenereBloc(m_pclCorps, -1));
  // The restart index is set directly because these three blocks are handed over in an array and
  // were never queued. Index 1 means block 0 is sent, then the page changes, and blocks 1 and 2
  // belong to the new page.
  m_pclImprimeur->SetPageDebutRupture(1);
  int nPendant = -1;
  bool bDrapeau = false;
  // The action runs inside the page change, the one moment when the saved value replaces the
  // running one. Checking after the call would only show 25 again, so the value and the flag are
  // captured here.
  m_clImp.SetAction("bSautPageMoteur", [&] {
    nPendant = Entier(pclSomme->clGetValeur());
    bDrapeau = m_pclEtat->bChangementPageEnCours;
  });
  BOOL bPageFinie = 0, bFin = 0;
  int nIndice = -1;
  double dReste = 0.0;
  // The result is a status, not a number of blocks: 1 reports that the sending stopped at a
  // numbering restart.
  EXPECT_EQ(m_pclImprimeur->nEnvoieBlocsPage(tab, &bPageFinie, &bFin, &nIndice, &dReste), 1);
  EXPECT_EQ(nPendant, 10) << "the page foot and top of the change show the kept value";
  EXPECT_TRUE(bDrapeau);
  EXPECT_EQ(Entier(pclSomme->clGetValeur()), 25) << "the running value comes back";
  EXPECT_EQ(Entier(pclSomme->clGetSomme()), 25);
  EXPECT_FALSE(m_pclEtat->bChangementPageEnCours);
  // The report's list is emptied before the fixture is torn down, since the same calculation is
  // also referenced by the field's m_pclCalcul.
  m_pclEtat->tabCalculs.SupprimeFin(m_pclEtat->tabCalculs.nGetNombre());
}

// --- a block printed by name from a process ---------------------------------------------------------

class CComposanteTraitement final : public CKLLibrary, public IContexteExecutionEtat {
 public:
  uint32_t nGetTraitementCourant() const override { return m_nTraitement; }
  void SetTraitementCourant(uint32_t n) override { m_nTraitement = n; }
  uintptr_t nGetValeurTraitement() const override { return 0; }
  void SetValeurTraitement(uintptr_t) override {}
  // Only the low 16 bits are kept as the printed block's process: 0x50004 gives 4 and 0x5000d
  // gives 13.
  uint32_t m_nTraitement = 0;
};

// Hands the component to the report through an untyped pointer. The cast to IKLLibrary before the
// conversion to void matters: the component has two bases whose addresses can differ, and a void
// pointer is not adjusted when it is cast back, so both sides must agree on one base.
class CVMComposante final : public kltest::CVMNeutre {
 public:
  void* pclGetObjet(int nGenre) override {
    return nGenre == IContexteExecutionEtat::GENRE_COMPOSANTE_ETAT ? static_cast<IKLLibrary*>(&m_clComposante) : nullptr;
  }
  CComposanteTraitement m_clComposante;
};

TEST_F(ImprimeEtatPageTest, ABlockPrintedByNameKeepsItsProcessAndTheComplementFollowsTheBlocksOfProcess4) {
  for (uint32_t nTraitement : {0x50004u, 0x5000du}) {
    SCOPED_TRACE(nTraitement);
    TearDown();
    SetUp();
    CVMComposante clVM;
    clVM.m_clComposante.m_nTraitement = nTraitement;
    m_pclEtat->SetVM(&clVM);
    Bloc(eBLOC_5, u"Nom", 50, 5.0);
    DebutePage(60.0);
    Place(m_pclCorps);
    ASSERT_TRUE(m_pclImprimeur->bImprimeBlocParNom(u"nom"));
    ASSERT_EQ(nAttente(), 2);
    auto* pclComplement = dynamic_cast<CComplementBlocDeriv*>(Attente(1)->pclGetComplement());
    ASSERT_NE(pclComplement, nullptr);
    EXPECT_EQ(pclComplement->m_nMotImprimeur, static_cast<int32_t>(nTraitement & 0xFFFF));
    // The pending list is the body at 0 and the named block at 1. For process 4 the complement
    // position moves on to the named block; for process 13 it stays at the body.
    EXPECT_EQ(m_pclImprimeur->nPositionComplement(), nTraitement == 0x50004u ? 1 : 0);
    // The local virtual machine dies at the end of the iteration while the report lives until the
    // next teardown, so the report is pointed back at the fixture's machine first.
    m_pclEtat->SetVM(&m_clVM);
  }
}

// --- the kept pages at the end ----------------------------------------------------------------------

TEST_F(ImprimeEtatPageTest, TheKeptPagesGoToTheEngineWithoutAPageChange) {
  DebutePage(80.0);
  Place(m_pclCorps);
  Place(m_pclCorps);
  ASSERT_EQ(nAttente(), 2);
  // Both pending rows are sent and leave the queue, yet no page change is asked for. The second
  // call further down checks an empty queue: the count of sent elements is not cleared in between
  // and must stay at 2.
  m_pclImprimeur->FinaliseBalisesPages();
  EXPECT_EQ(nAttente(), 0);
  EXPECT_EQ(m_clImp.nAppels("bImprimeElement"), 2);
  EXPECT_EQ(m_clImp.nAppels("bSautPageMoteur"), 0);
  // nothing kept: nothing sent
  m_pclImprimeur->FinaliseBalisesPages();
  EXPECT_EQ(m_clImp.nAppels("bImprimeElement"), 2);
}

TEST_F(ImprimeEtatPageTest, AContinuedReportLeavesItsLastBlocksToTheReportGoingOnUnlessThePageCannotBeShared) {
  struct Cas {
    bool bHautPris;  // the engine took the page top: the page is under way
    bool bAutrePapier;
    bool bComplement;
    bool bEnvoye;
  };
  // Only the first row, with an untouched page, the same paper and no body complement, leaves the
  // body queued. Any one of the three conditions alone is enough to have it sent.
  const Cas tab[] = {{false, false, false, false}, {true, false, false, true}, {false, true, false, true},
                     {false, false, true, true}};
  for (const Cas& c : tab) {
    SCOPED_TRACE(std::to_string(c.bHautPris) + std::to_string(c.bAutrePapier) + std::to_string(c.bComplement));
    TearDown();
    SetUp();
    if (c.bComplement) Bloc(eBLOC_COMPLEMENTCORPS, u"CC", 80, 5.0);
    auto* pclAutre = new CEtatExe();
    pclAutre->SetNom(u"A");
    pclAutre->nTypeEtat = 1;
    if (c.bAutrePapier) pclAutre->nFormatPapier = 9;
    // the report going on lies below this one on the driver's stack
    delete m_pclDriver;
    // Deleting the driver also ends the printers it holds, so both the driver and m_pclImprimeur
    // have to be replaced. The other report's printer is added first to lie below, and the page
    // height is given again because the new driver does not have the fixture's.
    m_pclDriver = new CBigImpression(&m_clComposante, &m_clImp);
    m_pclDriver->AjouteImprimeur(new CImprimeFiche(m_pclDriver, &m_clComposante, pclAutre, &m_clImp, nullptr, nullptr));
    pclAutre->Release();
    m_pclImprimeur = new CImprimeFiche(m_pclDriver, &m_clComposante, m_pclEtat, &m_clImp, nullptr, nullptr);
    m_pclDriver->AjouteImprimeur(m_pclImprimeur);
    m_pclDriver->SetHauteurPage(100.0);
    m_pclDriver->SetHauteurRestante(90.0);
    m_pclDriver->bPlaceBlocPage();
    // Asking the driver for the page elements, as an engine does, marks the page as under way. The
    // returned list belongs to the caller, so it is released at once.
    if (c.bHautPris) m_pclDriver->pclGetElementsPage(0)->Release();
    m_pclDriver->SetHauteurRestante(60.0);
    Place(m_pclCorps);
    // The record is cleared after the setup, so the counts below come from EnvoieBlocsRestants
    // alone.
    m_clImp.Vide();
    m_pclEtat->bGeometrieFigee = true;
    m_pclImprimeur->EnvoieBlocsRestants();
    EXPECT_EQ(nAttente(), c.bEnvoye ? 0 : 1);
    EXPECT_EQ(m_clImp.nAppels("bImprimeElement"), c.bEnvoye ? 1 : 0);
    EXPECT_EQ(m_clImp.nAppels("bSautPageMoteur"), 0) << "the page goes on either way";
  }
}

// --- the calling code's reference -----------------------------------------------------------------

class CObjetHoteCompte final : public IObjetHote {
 public:
  uint32_t AddRef() override { return static_cast<uint32_t>(++m_n); }
  uint32_t Release() override { return static_cast<uint32_t>(--m_n); }
  IObjetBase* pclGetObjetBase() override { return nullptr; }
  int nLitValeur(void**, CTypeVM*, uintptr_t) override { return 0; }
  void RecoitObjet(IObjetBase*, CTypeVM*, uintptr_t*) override {}
  uintptr_t nAppelle(uintptr_t, uintptr_t) override { return 0; }
  uintptr_t nAppelle2(uintptr_t, uintptr_t, uintptr_t) override { return 0; }
  // The count starts at 1 for the test's own hold. Release only counts down and deletes nothing,
  // because the object lives on the stack; a final count of 1 therefore means that the other
  // holders have let go.
  int m_n = 1;
};

class CInterfaceCompte final : public IAddRefRelease {
 public:
  uint32_t AddRef() override { return static_cast<uint32_t>(++m_n); }
  uint32_t Release() override { return static_cast<uint32_t>(--m_n); }
  int m_n = 1;
};

TEST_F(ImprimeEtatPageTest, TheCallersReferenceIsHeldHandedBackAndGivenToTheReport) {
  CObjetHoteCompte clHote1, clHote2;
  CInterfaceCompte clInterface1, clInterface2;
  {
    // The inner scope is needed for the counts after it: the references held by the three
    // structures are given back when they are destroyed at its closing brace.
    STRefObjetHote st1, st2, stAncienne;
    st1.pclObjetHote = &clHote1;
    st1.pclInterface = &clInterface1;
    st1.nMot = 7;
    // The structure gives back its references on destruction but does not take them when its
    // pointers are assigned, so they are taken by hand. clHote1 goes from 1 to 2 here and to 3
    // once the printer keeps its own.
    clHote1.AddRef();
    clInterface1.AddRef();
    st2.pclObjetHote = &clHote2;
    st2.pclInterface = &clInterface2;
    clHote2.AddRef();
    clInterface2.AddRef();
    m_pclImprimeur->SetRefAppelant(st1, nullptr, FALSE);
    EXPECT_EQ(clHote1.m_n, 3);
    EXPECT_EQ(m_pclEtat->pclObjetContexte, nullptr) << "not handed to the report without asking";
    m_pclImprimeur->SetRefAppelant(st2, &stAncienne, TRUE);
    EXPECT_EQ(stAncienne.pclObjetHote, &clHote1);
    EXPECT_EQ(stAncienne.nMot, 7u);
    EXPECT_EQ(clHote1.m_n, 3) << "the printer's hold moved to the copy";
    EXPECT_EQ(m_pclEtat->pclObjetContexte, &clInterface2);
    EXPECT_EQ(clInterface2.m_n, 4) << "the caller's, the printer's and the report's";
    // The report outlives the local objects, so its reference is dropped by hand. clInterface2
    // goes from 4 to 3, then to 2 when st2 ends, and to 1 when the driver and its printer are
    // deleted.
    m_pclEtat->SetObjetContexte(nullptr);
  }
  EXPECT_EQ(clHote1.m_n, 1);
  EXPECT_EQ(clInterface1.m_n, 1);
  EXPECT_EQ(clHote2.m_n, 2) << "the printer still holds the last one";
  delete m_pclDriver;
  m_pclDriver = nullptr;
  EXPECT_EQ(clHote2.m_n, 1);
  EXPECT_EQ(clInterface2.m_n, 1);
  // The fixture's teardown still has to run, so it is given a driver again.
  m_pclDriver = new CBigImpression(&m_clComposante, &m_clImp);
}

// --- the page handler and the end of the printer ------------------------------------------------------

class CChampDesabonne final : public CChampExe {
 public:
  using CChampExe::CChampExe;
  void DesabonneImpression() override { ++m_nDesabonnements; }
  int m_nDesabonnements = 0;
};

TEST_F(ImprimeEtatPageTest, EachPageTopAsksForItsBackgroundUntilThePrinterEnds) {
  auto* pclChamp = new CChampDesabonne(m_pclEtat, m_pclCorps);
  // The field is built directly from the test class instead of through pclCreeChamp, so its type
  // has to be set by hand.
  pclChamp->SetTypeElementCode(eCHAMP_RUBRIQUE);
  m_pclCorps->AjouteChamp(pclChamp);
  m_pclImprimeur->InstalleGestionnairesPage(&m_clImp);
  ASSERT_NE(m_pclImprimeur->pclGetGestionnaireImageFond(), nullptr);
  // Fires the driver's event as page generation would, with type 0 for a page top and 1 for a page
  // foot. Both go through the same event, so the handler itself has to tell them apart.
  auto Evenement = [&](int32_t nType) {
    CEvtPostGenereHautBasDePageArgs st{nType, nullptr, m_pclImprimeur, 0, nullptr, m_pclDriver};
    m_pclDriver->clGetEvtHautDePage().Declenche(st);
  };
  m_clImp.Vide();
  Evenement(0);
  EXPECT_EQ(m_clImp.nAppels("nAjouteZoneMoteur"), 1);
  Evenement(1);
  EXPECT_EQ(m_clImp.nAppels("nAjouteZoneMoteur"), 1) << "page feet are ignored";
  // Ending the printer clears its pointer to the handler, but the driver's event still has the
  // handler registered. The last event below checks that such a late call adds no further zone to
  // the engine.
  m_pclImprimeur->TermineImpression();
  EXPECT_EQ(pclChamp->m_nDesabonnements, 1) << "the fields leave the run";
  EXPECT_EQ(m_pclImprimeur->pclGetGestionnaireImageFond(), nullptr);
  Evenement(0);
  EXPECT_EQ(m_clImp.nAppels("nAjouteZoneMoteur"), 1) << "the handler the driver keeps does nothing more";
}

}  // namespace
