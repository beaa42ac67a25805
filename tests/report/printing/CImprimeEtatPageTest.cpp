// Generating, placing and sending report blocks through a recording print interface: the fit
// tolerance, a block taller than a page, the stretch to the page, filling the page with the
// body, the report's page break, blocks printed by name, the page-foot replacement, page tags,
// the numbering restart and the engine's errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "foundation/values/CAny.h"
#include "outputs/elements/CRectBloc.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/fields/CChampACalcul.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChampDeriv.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/IComposanteImpression.h"
#include "report/printing/printers/CImprimeFiche.h"
#include "tests/support/CImpressionEnregistree.h"
#include "tests/report/printing/ImprimeEtatPageFixture.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace klpage;

TEST_F(ImprimeEtatPageTest, ABlockFitsUpToATenthOfAMillimetreOverAndTheRestGoesToAFreshPage) {
  struct STCas {
    double dReste, dHauteur;
    bool bPageEnvoyee;
    double dResteApres;
  };
  // Three rows lie exactly a tenth over. In binary 20.1 - 20, 0.8 - 0.7 and 10.8 - 10.7 all come
  // out slightly above 0.1, so a bare comparison with 0.1 would reject them. A fresh page leaves
  // 80 mm, so a block of 20.11 leaves 59.89.
  const STCas tabCas[] = {
      {20.0, 20.05, false, 0.0},  // a remaining height just below 0 becomes 0
      {20.0, 20.1, false, -0.1},  {0.7, 0.8, false, -0.1}, {10.7, 10.8, false, -0.1},
      {30.0, 12.5, false, 17.5},  {20.0, 20.11, true, 80.0 - 20.11}, {0.7, 0.81, true, 80.0 - 0.81},
  };
  for (const STCas& c : tabCas) {
    // The fixture is rebuilt for each row because heights, pending blocks and recorded calls would
    // otherwise carry over. Teardown comes first, since gtest has already set the fixture up, and
    // gtest's own teardown needs it up at the end.
    TearDown();
    SetUp();
    m_pclCorps->SetRect({0.0, 10.0, 0.0, 190.0});
    DebutePage(40.0);
    Place(m_pclCorps);  // a first row on the page
    // The remaining height is forced after the first row is placed, so the second one meets
    // exactly the figure of the table. The first row also matters: without it no page content
    // would be waiting when the block does not fit.
    m_pclDriver->SetHauteurRestante(c.dReste);
    m_clImp.Vide();
    m_pclCorps->SetRect({0.0, c.dHauteur, 0.0, 190.0});
    Place(m_pclCorps);
    EXPECT_EQ(m_clImp.nAppels("bSautPageMoteur"), c.bPageEnvoyee ? 1 : 0) << c.dHauteur << " in " << c.dReste;
    EXPECT_EQ(nAttente(), c.bPageEnvoyee ? 1 : 2) << c.dHauteur << " in " << c.dReste;
    EXPECT_NEAR(dReste(), c.dResteApres, 1e-9) << c.dHauteur << " in " << c.dReste;
  }
}

TEST_F(ImprimeEtatPageTest, ABodyFlowingInColumnsMovesToTheNextColumnBeyondTheTolerance) {
  struct STCas {
    double dHauteur;
    int nColonneAvant;
    bool bDebutDocument;
    int nColonne;
    double dResteApres;
    int nEnvois;
  };
  // A fresh column offers the 100 mm page less 10 for the top and 10 for the foot, so 80. On the
  // first page the 5 mm start block also counts, so 75. A block of 20.2 exceeds the 20 mm left by
  // more than the tolerance of a tenth.
  const STCas tabCas[] = {
      {20.05, 1, false, 1, 0.0, 0},            // within the tolerance: same column
      {20.2, 1, false, 2, 80.0 - 20.2, 0},     // a fresh column of the page body
      {20.2, 1, true, 2, 75.0 - 20.2, 0},      // on the first page, below the start of the document
      {20.2, 2, false, 1, 0.0, 1},             // after the last column the pending blocks go
  };
  for (const STCas& c : tabCas) {
    TearDown();
    SetUp();
    m_pclEtat->nNbColonnes = 2;
    m_pclCorps->m_bColonnesCorps = 1;
    if (c.bDebutDocument) Bloc(eBLOC_DEBUTDOCUMENT, u"Debut", 10, 5.0);
    DebutePage(30.0);
    m_pclImprimeur->SetColonne(c.nColonneAvant);
    Place(m_pclCorps);
    m_pclDriver->SetHauteurRestante(20.0);
    m_clImp.Vide();
    m_pclCorps->SetRect({0.0, c.dHauteur, 0.0, 190.0});
    // The column is chosen during generation, before the block is placed, so nGetColonne can be
    // read straight after this call. In the last row generation also sends the waiting row and
    // goes back to column 1.
    IPrnElement* pcl = m_pclImprimeur->pclGenereBloc(m_pclCorps, -1);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(m_pclImprimeur->nGetColonne(), c.nColonne) << c.dHauteur << " from column " << c.nColonneAvant;
    EXPECT_EQ(m_clImp.nAppels("bImprimeElement"), c.nEnvois) << c.dHauteur << " from column " << c.nColonneAvant;
    if (c.nEnvois == 0) {
      // Generation alone does not queue the block; this call does. Only then do the pending count
      // and the remaining height include it.
      m_pclImprimeur->EnvoieBloc(pcl, m_pclCorps, 1);
      EXPECT_EQ(nAttente(), 2) << "no page sent";
      EXPECT_NEAR(dReste(), c.dResteApres, 1e-9) << c.dHauteur << " from column " << c.nColonneAvant;
    } else {
      EXPECT_EQ(m_pclImprimeur->nGetDrapeaux() & IMPR_PREMIERECOLONNE, 0u) << "the first page's columns are done";
    }
    pcl->Release();
  }
}

TEST_F(ImprimeEtatPageTest, ABlockThatDoesNotFitSendsThePageWithItsFootThenStartsTheNextPageWithItsTop) {
  DebutePage(40.0);
  Place(m_pclCorps);
  // Five millimetres are left for a row of 10, well beyond the tolerance, so the next placement
  // has to end the page.
  m_pclDriver->SetHauteurRestante(5.0);
  m_clImp.Vide();
  Place(m_pclCorps);
  // the pending row, the page foot placed at the bottom, the page change (the report's foot
  // reserve is fixed: not sent again), then the new page's top and the new row under it
  EXPECT_EQ(Appels({"nGetErreur", "SetNbColonnes", "bImprimeElement", "SetPositionYEtat", "SetReserveBasPage",
                    "bSautPageMoteur", "nAjouteZoneMoteur"}),
            (Lignes{"nGetErreur(ptr)", "SetNbColonnes(1)", "bImprimeElement(ptr, 1, ptr, 0)", "nGetErreur(ptr)",
                    "SetPositionYEtat(90)", "SetPositionYEtat(85)", "bSautPageMoteur()",
                    "nAjouteZoneMoteur(null)", "SetPositionYEtat(0)", "SetPositionYEtat(10)",
                    "SetPositionYEtat(20)"}));
  // Only the new row is waiting, since the earlier one went with its page. The 70 mm left are the
  // 100 mm page less 10 each for the top, the foot reserve and the row.
  EXPECT_EQ(nAttente(), 1);
  EXPECT_DOUBLE_EQ(dReste(), 70.0);
  EXPECT_EQ(m_pclDriver->nGetNumeroPage(), 2);
}

TEST_F(ImprimeEtatPageTest, ABlockTallerThanAPageHidesItsTooTallChildrenAndIsSentAfterThePageFoot) {
  m_pclCorps->SetRect({0.0, 120.0, 0.0, 190.0});
  // children that are cut with the block keep their place unless taller than a page body
  Champ(m_pclCorps, u"haut", CPrnElement::eCHAMP_36, 0.0, 100.0);
  // The first child is 100 mm high and exceeds the 80 mm body of a page; this one is only 20 mm
  // high. That is why the flag read below is false for the first and true for the second, although
  // both are of the same kind.
  Champ(m_pclCorps, u"bas", CPrnElement::eCHAMP_36, 100.0, 120.0);
  DebutePage(40.0);
  IPrnElement* pcl = m_pclImprimeur->pclGenereBloc(m_pclCorps, -1);
  ASSERT_NE(pcl, nullptr);
  m_pclImprimeur->EnvoieBloc(pcl, m_pclCorps, 1);
  // the engine cuts it over the pages: no page change of the printer's own
  EXPECT_EQ(m_clImp.nAppels("bSautPageMoteur"), 0);
  const Lignes tabAppels = Appels({"SetPositionYEtat", "bImprimeElement"});
  // The page foot sits at 100 - 10 = 90, so this call marks the moment it is made. If it were
  // missing the search would return the end, which is not less than the block's position, so the
  // order check below would fail too.
  const auto itPied = std::find(tabAppels.begin(), tabAppels.end(), "SetPositionYEtat(90)");
  const auto itBloc = std::find(tabAppels.begin(), tabAppels.end(), "bImprimeElement(ptr, 1, ptr, 0)");
  ASSERT_NE(itBloc, tabAppels.end());
  EXPECT_LT(itPied, itBloc) << "the page foot is made before the block goes";
  EXPECT_FALSE(pcl->bEstInsecable());
  auto* pclPrn = dynamic_cast<CPrnBloc*>(pcl);
  ASSERT_NE(pclPrn, nullptr);
  EXPECT_FALSE(pclPrn->pclChercheElement(u"haut")->bEstInsecable());
  EXPECT_TRUE(pclPrn->pclChercheElement(u"bas")->bEstInsecable());
  EXPECT_NE(m_pclImprimeur->nGetDrapeaux() & IMPR_CORPSREPORTE, 0u) << "a body carried to the next page";
  // The block was sent directly and not queued, so nothing is waiting after it.
  EXPECT_EQ(nAttente(), 0);
  pcl->Release();
}

TEST_F(ImprimeEtatPageTest, AStretchedBlockFillsTheRestOfThePageOrEndsAtTheBottomOfTheLastPageItReaches) {
  struct STCas {
    double dHauteur, dReste;
    BOOL bIllimite;
    double dHauteurApres;
    bool bVisible;
  };
  // pages of 270 mm: a following page offers 270 - 10 - 10 = 250 mm
  const STCas tabCas[] = {{30.0, 100.0, 0, 100.0, true},
                          {130.0, 100.0, 0, 350.0, false},
                          {100.0, 100.0, 0, 100.0, true},
                          {30.0, 0.5, 0, 250.0, true},  // less than 1 mm left: a whole page body
                          {30.0, 100.0, 1, 30.0, true}};
  for (const STCas& c : tabCas) {
    TearDown();
    SetUp();
    m_pclDriver->SetHauteurPage(270.0);
    // The first figure is the 270 mm page less the 10 mm foot reserve, with the page top still to
    // be placed. The row's own remaining height is set after the placement so that the placement
    // cannot alter it.
    m_pclDriver->SetHauteurRestante(260.0);
    m_pclDriver->bPlaceBlocPage();
    m_pclDriver->SetHauteurRestante(c.dReste);
    m_pclDriver->SetHauteurIllimitee(c.bIllimite);
    m_pclCorps->m_bEtireSurPage = 1;
    m_pclCorps->SetRect({0.0, c.dHauteur, 0.0, 190.0});
    IPrnElement* pcl = m_pclImprimeur->pclGenereBloc(m_pclCorps, -1);
    ASSERT_NE(pcl, nullptr);
    EXPECT_DOUBLE_EQ(pcl->dGetHauteur(), c.dHauteurApres) << c.dHauteur << " with " << c.dReste;
    EXPECT_EQ(pcl->bEstInsecable() != 0, c.bVisible) << c.dHauteur << " with " << c.dReste;
    CRectBloc rZone = *pcl->pGetRectZone();
    // On a page of unlimited height the zone rectangle has no height while the block keeps its 30
    // mm. In the other rows the zone follows the stretched height.
    EXPECT_DOUBLE_EQ(rZone.dGetHauteur(), c.bIllimite ? 0.0 : c.dHauteurApres);
    pcl->Release();
  }
}

TEST_F(ImprimeEtatPageTest, TheFillOptionRepeatsTheBodyWhileItFitsAndNeverPlacesOnePartly) {
  m_pclCorps->m_bCompleteAvecCorps = 1;
  DebutePage(35.0);
  Place(m_pclCorps);
  // The row placed first leaves 25 of the 35 mm. Two more copies of 10 mm fit and leave 5, which
  // is too little for another, so three are waiting and no page is sent.
  m_pclImprimeur->CompleteAvecCorps();
  EXPECT_EQ(nAttente(), 3);
  EXPECT_DOUBLE_EQ(dReste(), 5.0);
  EXPECT_EQ(m_clImp.nAppels("bSautPageMoteur"), 0);
  // without the option nothing is repeated
  m_pclCorps->m_bCompleteAvecCorps = 0;
  // The room is put back to 35 mm, so that only the cleared option, and not a lack of space, can
  // explain that nothing is added.
  m_pclDriver->SetHauteurRestante(35.0);
  m_pclImprimeur->CompleteAvecCorps();
  EXPECT_EQ(nAttente(), 3);
}

TEST_F(ImprimeEtatPageTest, ABreakAfterABlockSendsThePageExceptAfterTheLastRecord) {
  struct STCas {
    int nType;
    bool bColonne;
    int nSauts;
  };
  // no record follows: the body breaks no page, any other block does
  const STCas tabCas[] = {{eBLOC_CORPS, false, 0}, {eBLOC_HAUTRUPTURE, false, 1}, {eBLOC_FINDOCUMENT, false, 1}};
  for (const STCas& c : tabCas) {
    TearDown();
    SetUp();
    // The fixture already has a body, so that row reuses it; the other types need a block of their
    // own.
    CBlocExe* pclBloc = c.nType == eBLOC_CORPS ? m_pclCorps : Bloc(c.nType, u"B", 60, 10.0);
    pclBloc->m_nMotBloc1 = 1;
    DebutePage(50.0);
    Place(pclBloc);
    EXPECT_EQ(m_clImp.nAppels("bSautPageMoteur"), c.nSauts) << c.nType;
    // When the page is sent the block goes with it and nothing stays queued. Without a break it
    // remains waiting.
    EXPECT_EQ(nAttente(), c.nSauts == 0 ? 1 : 0) << c.nType;
  }
}

// Over three pages across, the body a printer generates holds a field repeated on every page
// across once per page, a page's width apart, when the body replicates across the pages;
// without the switches the field is left out of the body.
TEST_F(ImprimeEtatPageTest, AFieldRepeatedAcrossPagesIsCopiedOncePerPageOfTheBody) {
  for (uint32_t bSwitches : {1u, 0u}) {
    SCOPED_TRACE(bSwitches);
    TearDown();
    SetUp();
    m_pclEtat->nNbPagesEnLargeur = 3;
    m_pclEtat->bPlusieursPagesEnLargeur = true;
    // Both switches are turned together. Each field's own repetition mode stays the same in the
    // two rounds, so a difference in the children comes from the block's switches.
    m_pclCorps->m_bReplication = bSwitches;
    m_pclCorps->m_bPagesEnLargeur = bSwitches;
    Champ(m_pclCorps, u"Titre", eCHAMP_LIBELLE, 1.0, 5.0)->m_nModeRepetition = 1;
    Champ(m_pclCorps, u"Montant", eCHAMP_LIBELLE, 5.0, 9.0);
    IPrnElement* pclPrn = m_pclImprimeur->pclGenereBloc(m_pclCorps, -1);
    ASSERT_NE(pclPrn, nullptr);
    // The list is reached without being created, so it is null when the block has no children and
    // is checked first. It belongs to the block and is not released here.
    CTabPrnElements* pclEnfants = pclPrn->pclGetListeElementsSiExiste();
    ASSERT_NE(pclEnfants, nullptr);
    std::vector<double> tabGauches;
    for (int i = 0; i < pclEnfants->nGetNombre(); ++i) tabGauches.push_back((*pclEnfants)[i]->dGetGauche());
    // The body is 190 mm wide over three pages, so the copies of the repeated field start at 0,
    // 63.33 and 126.67. The final 0 is the ordinary field, which appears once and is the only
    // child left when the switches are off.
    const std::vector<double> tabAttendu =
        bSwitches != 0 ? std::vector<double>{0.0, 190.0 / 3, 2 * 190.0 / 3, 0.0} : std::vector<double>{0.0};
    ASSERT_EQ(tabGauches.size(), tabAttendu.size());
    for (size_t i = 0; i < tabAttendu.size(); ++i) EXPECT_NEAR(tabGauches[i], tabAttendu[i], 1e-9) << i;
    pclPrn->Release();
  }
}

TEST_F(ImprimeEtatPageTest, AHiddenBlockStillBreaksThePageWithItsOption) {
  CBlocExe* pclBloc = Bloc(eBLOC_HAUTRUPTURE, u"B", 60, 10.0);
  pclBloc->m_nMotBloc1 = 1;
  pclBloc->SetVisible(0);
  DebutePage(50.0);
  Place(m_pclCorps);
  // A hidden block generates nothing, so the break cannot depend on an element being placed.
  // TermineBloc makes it from the block's option, and the body queued before goes with the page.
  EXPECT_EQ(m_pclImprimeur->pclGenereBloc(pclBloc, -1), nullptr);
  m_pclImprimeur->TermineBloc(pclBloc);
  EXPECT_EQ(m_clImp.nAppels("bSautPageMoteur"), 1);
  EXPECT_EQ(nAttente(), 0);
}

// --- the page break of the report's code -----------------------------------------------------------

TEST_F(ImprimeEtatPageTest, APageBreakBandNeedsABodyComplementAndRoomOnThePage) {
  struct STCas {
    bool bComplement;
    double dReste, dHauteur;
    uint32_t nErreur;
    int nAttente;
    double dResteApres;
  };
  // The two refused rows set an error and leave both the queue and the remaining height untouched.
  // In the accepted rows the requested height is taken off: 20.05 - 20 leaves 0.05, and 19.9 - 20
  // leaves -0.1, which is kept because it is a full tenth below zero.
  const STCas tabCas[] = {
      {false, 50.0, 20.0, ERR_SANS_COMPLEMENT, 1, 50.0},
      {true, 10.0, 20.0, ERR_COMPLEMENT_TROP_HAUT, 1, 10.0},
      {true, 20.05, 20.0, 0, 2, 0.05},
      {true, 19.9, 20.0, 0, 2, -0.1},  // a tenth over still fits
  };
  for (const STCas& c : tabCas) {
    TearDown();
    SetUp();
    if (c.bComplement) Bloc(eBLOC_COMPLEMENTCORPS, u"CC", 80, 5.0);
    DebutePage(60.0);
    Place(m_pclCorps);
    m_pclDriver->SetHauteurRestante(c.dReste);
    // The error is cleared after the setup, so the number read below can only come from
    // InsereComplement. The rows without an error expect 0.
    m_clComposante.m_clErreur.Reinitialise();
    m_pclImprimeur->InsereComplement(c.dHauteur);
    EXPECT_EQ(m_clComposante.m_clErreur.nGetIdErreur(), c.nErreur) << c.dReste;
    EXPECT_EQ(nAttente(), c.nAttente) << c.dReste;
    EXPECT_NEAR(dReste(), c.dResteApres, 1e-9) << c.dReste;
    if (c.nAttente == 2) {
      CRectBloc r;
      Attente(1)->GetRect(&r);
      EXPECT_DOUBLE_EQ(r.dHaut, 0.0);
      // The complement block is defined as 5 mm high, so a bottom edge of 20 shows that the height
      // passed in replaces the defined one.
      EXPECT_DOUBLE_EQ(r.dBas, 20.0) << "the band is as high as asked";
    }
    EXPECT_EQ(m_clImp.nAppels("bSautPageMoteur"), 0);
  }
}

TEST_F(ImprimeEtatPageTest, AnUnconditionalPageBreakFillsThePageWithAVisibleComplementOnly) {
  for (bool bVisible : {true, false}) {
    TearDown();
    SetUp();
    CBlocExe* pclComplement = Bloc(eBLOC_COMPLEMENTCORPS, u"CC", 80, 5.0);
    pclComplement->SetVisible(bVisible ? 1 : 0);
    DebutePage(60.0);
    Place(m_pclCorps);
    m_clImp.Vide();
    // A negative height means the break is unconditional: the band takes what is left, 60 - 10 =
    // 50 mm, and the page goes. With a hidden complement no page is sent; the row stays queued but
    // the remaining height drops to 0.
    m_pclImprimeur->InsereComplement(-1.0);
    EXPECT_EQ(m_clImp.nAppels("bSautPageMoteur"), bVisible ? 1 : 0);
    EXPECT_EQ(m_clImp.nAppels("bImprimeElement"), bVisible ? 2 : 0) << "the row and the band of 50 mm";
    EXPECT_DOUBLE_EQ(dReste(), bVisible ? 80.0 : 0.0);
    EXPECT_EQ(nAttente(), bVisible ? 0 : 1);
  }
}

TEST_F(ImprimeEtatPageTest, ThePageBreakOfTheCodeBreaksUnlessTheHeightStillFits) {
  struct STCas {
    const char* pszQuoi;
    double dReste, dHauteur;
    bool bComplement;       // a body-complement printer
    bool bChangementPrevu;  // the page already ended, its change pending
    bool bAnnule;
    bool bSaut;
  };
  // A negative height forces the break; otherwise it is compared with the room left. With 19.9 mm
  // left a request of 20 is a tenth over and fits, while with 19.85 it is 0.15 over and breaks.
  const STCas tabCas[] = {
      {"forced", 60.0, -1.0, false, false, false, true},
      {"fits", 20.05, 20.0, false, false, false, false},
      {"a tenth over still fits", 19.9, 20.0, false, false, false, false},
      {"does not fit", 19.85, 20.0, false, false, false, true},
      {"a page already ended", 60.0, -1.0, false, true, false, false},
      {"cancelled run", 60.0, -1.0, false, false, true, false},
      {"complement first", 60.0, -1.0, true, false, false, true},
  };
  for (const STCas& c : tabCas) {
    SCOPED_TRACE(c.pszQuoi);
    TearDown();
    SetUp();
    if (c.bComplement) {
      Bloc(eBLOC_COMPLEMENTCORPS, u"CC", 80, 5.0);
      // Only the complement variant of the printer adds the band by itself, so the fixture's
      // driver and printer are both replaced. The page height is set again because it belonged to
      // the old driver.
      delete m_pclDriver;
      m_pclDriver = new CBigImpression(&m_clComposante, &m_clImp);
      m_pclImprimeur = new CImprimeFicheComplCorps(m_pclDriver, &m_clComposante, m_pclEtat, &m_clImp, nullptr, nullptr);
      m_pclDriver->AjouteImprimeur(m_pclImprimeur);
      m_pclDriver->SetHauteurPage(100.0);
    }
    DebutePage(70.0);
    Place(m_pclCorps);
    m_pclDriver->SetHauteurRestante(c.dReste);
    // When a page change is already waiting, a break request must not produce a second one, or an
    // empty page would follow.
    m_pclDriver->SetChangementPageEnAttente(c.bChangementPrevu);
    if (c.bAnnule) m_pclDriver->Annule(0);
    m_clImp.Vide();
    // The complement printer sends two elements, the row and the band filling the page, where the
    // plain printer sends only the row. A cancelled run or a page that has already ended sends
    // neither.
    m_pclImprimeur->SautDePage(c.dHauteur);
    EXPECT_EQ(m_clImp.nAppels("bSautPageMoteur"), c.bSaut ? 1 : 0);
    // the row, and the complement band of the rest of the page on the complement printer
    EXPECT_EQ(m_clImp.nAppels("bImprimeElement"), !c.bSaut ? 0 : c.bComplement ? 2 : 1);
    // What a cancelled run does with its waiting blocks is not part of this check, so the queue is
    // only examined in the other rows.
    if (!c.bAnnule) {
      EXPECT_EQ(nAttente(), c.bSaut ? 0 : 1);
    }
    EXPECT_DOUBLE_EQ(dReste(), c.bSaut ? 80.0 : c.dReste) << "a fresh page under its top";
  }
}

TEST_F(ImprimeEtatPageTest, TheComplementPrinterPutsTheBandRightAfterTheLastPendingBody) {
  Bloc(eBLOC_COMPLEMENTCORPS, u"CC", 80, 5.0);
  CBlocExe* pclPied = Bloc(eBLOC_BASRUPTURE, u"Pied", 70, 5.0);
  delete m_pclDriver;
  m_pclDriver = new CBigImpression(&m_clComposante, &m_clImp);
  auto* pclImprimeur = new CImprimeFicheComplCorps(m_pclDriver, &m_clComposante, m_pclEtat, &m_clImp, nullptr, nullptr);
  m_pclImprimeur = pclImprimeur;
  m_pclDriver->AjouteImprimeur(pclImprimeur);
  m_pclDriver->SetHauteurPage(100.0);
  DebutePage(60.0);
  Place(m_pclCorps);
  // The footer is queued after the body so that inserting the band between them differs from
  // adding it at the end.
  Place(pclPied);
  ASSERT_EQ(nAttente(), 2);
  m_pclImprimeur->ComplementeCorps();
  ASSERT_EQ(nAttente(), 3);
  EXPECT_EQ(Attente(0)->nGetType(), eBLOC_CORPS);
  EXPECT_EQ(Attente(1)->nGetType(), eBLOC_COMPLEMENTCORPS) << "before the blocks queued after the body";
  EXPECT_EQ(Attente(2)->nGetType(), eBLOC_BASRUPTURE);
  // The band takes what the queued blocks left: 60 less 10 for the body and 5 for the footer,
  // although its own block is defined with 5 mm.
  EXPECT_DOUBLE_EQ(Attente(1)->dGetHauteur(), 45.0);
}

TEST_F(ImprimeEtatPageTest, WithoutAComplementBlockTheBodysFramesRunDownTheRestOfThePage) {
  m_pclCorps->m_bComplementCadre = 1;
  Champ(m_pclCorps, u"a", eCHAMP_RUBRIQUE, 1.0, 9.0);
  // This second field is hidden, so it must get no frame; the single child counted below belongs
  // to the visible one.
  Champ(m_pclCorps, u"b", eCHAMP_RUBRIQUE, 1.0, 9.0)->SetVisible(0);
  DebutePage(60.0);
  Place(m_pclCorps);
  m_pclImprimeur->ComplementeCorps();
  ASSERT_EQ(nAttente(), 2);
  IPrnElement* pcl = Attente(1);
  EXPECT_EQ(Texte(pcl->pclGetComplement()->sGetNom().pszGetTexte()), "CC");
  EXPECT_EQ(pcl->nGetParametreB(), 3);
  EXPECT_DOUBLE_EQ(pcl->dGetHauteur(), 50.0);
  ASSERT_EQ(pcl->pclGetListeElementsSiExiste()->nGetNombre(), 1) << "one frame a visible field";
  // The fields lie from 1 to 9 mm in the body, but the frame is not copied from there: it runs
  // over the whole height of the band, 0 to 50 mm, which is the 60 mm left less the 10 mm row.
  CRectBloc r;
  (*pcl->pclGetListeElementsSiExiste())[0]->GetRect(&r);
  EXPECT_DOUBLE_EQ(r.dHaut, 0.0);
  EXPECT_DOUBLE_EQ(r.dBas, 50.0);
  EXPECT_DOUBLE_EQ(dReste(), 90.0) << "the page is sent next";
  // without the option there is no complement at all
  m_pclCorps->m_bComplementCadre = 0;
  // The switch is off now, so the second call must add nothing and the two elements from the first
  // call remain.
  m_pclImprimeur->ComplementeCorps();
  EXPECT_EQ(nAttente(), 2);
}

TEST_F(ImprimeEtatPageTest, APageTopAskedOnAnUntouchedPageWithBlocksPendingSendsThemFirst) {
  m_pclDriver->SetReserveBasInterrupteur(0);
  DebutePage(50.0);
  Place(m_pclCorps);
  // nothing of the page used yet
  m_pclDriver->SetHauteurRestante(90.0);
  m_pclImprimeur->ImprimeHautDePage(0);
  EXPECT_EQ(m_clImp.nAppels("bSautPageMoteur"), 1);
  EXPECT_EQ(nAttente(), 0);
  // on a page in use the printer places the page top itself
  m_pclDriver->SetHauteurRestante(50.0);
  Place(m_pclCorps);
  m_pclImprimeur->ImprimeHautDePage(0);
  ASSERT_EQ(nAttente(), 2);
  EXPECT_EQ(Attente(1)->nGetType(), eBLOC_HAUTDEPAGE);
  // The row and the page top take 10 mm each from the 50 set above, which leaves 30.
  EXPECT_DOUBLE_EQ(dReste(), 30.0);
}

// --- accounting -----------------------------------------------------------------------------------

TEST_F(ImprimeEtatPageTest, AHiddenBodyIsCountedButNotSummed) {
  // Creates a calculated field in the given block, swaps its calculation for one of the wanted
  // kind and adds that to the report's list. The same object is then known to the field and to the
  // report, and the report's list is what lets a count in another block follow the body.
  auto Calcul = [&](CBlocExe* pclBloc, const char16_t* pszNom, int nType) {
    CChampExe* pclChamp = CChampExe::pclCreeChamp(eCHAMP_CALCULE, m_pclEtat, pclBloc);
    pclChamp->SetNom(pszNom);
    pclBloc->AjouteChamp(pclChamp);
    delete pclChamp->m_pclCalcul;
    pclChamp->m_pclCalcul = new CCalcul(dynamic_cast<CChampACalcul*>(pclChamp), CXYStringW(u""), nType, 0, -1,
                                        nullptr, nullptr, 0, 0, 0, 0, nullptr);
    m_pclEtat->tabCalculs.Ajoute(pclChamp->m_pclCalcul);
    return pclChamp->m_pclCalcul;
  };
  CCalcul* pclCompte = Calcul(m_pclCorps, u"compte", CALCUL_COMPTE);
  CCalcul* pclSomme = Calcul(m_pclCorps, u"somme", CALCUL_SOMME);
  // a count shown in a break footer
  CCalcul* pclNombre = Calcul(Bloc(eBLOC_BASRUPTURE, u"Pied", 70, 5.0), u"nombre", CALCUL_COMPTE_RUPTURE);
  m_pclCorps->SetVisible(0);
  DebutePage(50.0);
  // Printing by type goes through the whole handling of a record, including the calculations,
  // which is why the hidden body can be counted without being queued. The two calls stand for two
  // records.
  m_pclImprimeur->ImprimeBlocParType(eBLOC_CORPS);
  m_pclImprimeur->ImprimeBlocParType(eBLOC_CORPS);
  EXPECT_EQ(nAttente(), 0);
  // each record once, whether the count is shown in the body or elsewhere
  EXPECT_EQ(pclCompte->nGetCompte(), 2);
  EXPECT_EQ(pclNombre->nGetCompte(), 2);
  EXPECT_EQ(pclSomme->nGetCompte(), 0);
  // The list is emptied before teardown, because the same calculations are still referenced by
  // their fields.
  m_pclEtat->tabCalculs.SupprimeFin(m_pclEtat->tabCalculs.nGetNombre());
}

TEST_F(ImprimeEtatPageTest, AFieldResetAfterPrintingShowsItsOwnResetValue) {
  // This field comes before the minimum in the block and is reset to 0 first. The order matters: a
  // value carried over from one field to the next would turn the minimum into 0 instead of leaving
  // it empty.
  CChampExe* pclSimple = Champ(m_pclCorps, u"simple", eCHAMP_RUBRIQUE, 0.0, 5.0);
  pclSimple->m_bRAZApresImpression = 1;
  pclSimple->m_clValeur.SetEntier(7);
  CChampExe* pclMinimum = Champ(m_pclCorps, u"minimum", eCHAMP_CALCULE, 0.0, 5.0);
  pclMinimum->m_bRAZApresImpression = 1;
  pclMinimum->m_pclCalcul =
      new CCalcul(nullptr, CXYStringW(u""), CALCUL_MINIMUM, 0, -1, nullptr, nullptr, 0, 0, 0, 0, nullptr);
  CAny clTrois;
  clTrois.SetEntier(3);
  pclMinimum->m_pclCalcul->Ajoute(clTrois);
  pclMinimum->m_clValeur = pclMinimum->m_pclCalcul->clGetValeur();
  // Ending the block performs the reset, so no element has to be generated. The plain field goes
  // from 7 to 0 and keeps its integer type, while the minimum loses its single entry of 3.
  m_pclImprimeur->TermineBloc(m_pclCorps);
  int n = -1;
  EXPECT_EQ(pclSimple->m_clValeur.nGetType(), TYPE_I4);
  pclSimple->m_clValeur.nGetEntier(&n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(pclMinimum->m_pclCalcul->nGetCompte(), 0);
  // a minimum starts again empty: not the 0 given to the field before it
  EXPECT_EQ(pclMinimum->m_clValeur.nGetType(), TYPE_VIDE);
}

// On a page-top or page-bottom block while a group restarts the page numbering, a count or a sum
// is not reset: its page value less its current value becomes its page value and the field's.
TEST_F(ImprimeEtatPageTest, APageLevelBlockOfARestartingGroupKeepsTheCalculationsPageValue) {
  struct Cas {
    int nBloc;  // 0 page top, 1 body, 2 page bottom
    int32_t nPageDebut, nType;
    int nPage;  // the page value after the block; -1: the calculation was reset instead
  };
  // Each calculation receives one entry of 3 and a page value of 10. A sum therefore gives 10 - 3
  // = 7 and a count gives 10 - 1 = 9. Without a restart, in the body, or for a maximum, the
  // ordinary reset applies and the page value stays 10.
  const Cas aCas[] = {{0, 2, CALCUL_SOMME, 7},  {2, 1, CALCUL_COMPTE, 9},   {2, 1, CALCUL_SOMME_RUPTURE, 7},
                      {0, -1, CALCUL_SOMME, -1}, {1, 2, CALCUL_SOMME, -1}, {0, 2, CALCUL_MAXIMUM, -1}};
  for (const Cas& c : aCas) {
    SCOPED_TRACE(testing::Message() << "block " << c.nBloc << ", restart " << c.nPageDebut << ", kind " << c.nType);
    CChampExe* pcl = Champ(m_pclEtat->tabBlocs[c.nBloc], u"calcul", eCHAMP_CALCULE, 0.0, 5.0);
    pcl->m_bRAZApresImpression = 1;
    pcl->m_pclCalcul = new CCalcul(nullptr, CXYStringW(u""), c.nType, 0, -1, nullptr, nullptr, 0, 0, 0, 0, nullptr);
    CAny clTrois, clDix;
    clTrois.SetEntier(3);
    clDix.SetEntier(10);
    pcl->m_pclCalcul->Ajoute(clTrois);
    pcl->m_pclCalcul->SetValeurPage(clDix);
    // Any index other than -1 marks a restart in progress here: both 1 and 2 lead to the page
    // value being adjusted, whereas -1 leads to the reset.
    m_pclImprimeur->SetPageDebutRupture(c.nPageDebut);
    m_pclImprimeur->TermineBloc(m_pclEtat->tabBlocs[c.nBloc]);
    CAny clPage;
    pcl->m_pclCalcul->GetValeurPage(&clPage);
    int nPage = 0, nChamp = 0;
    clPage.nGetEntier(&nPage);
    pcl->m_clValeur.nGetEntier(&nChamp);
    if (c.nPage >= 0) {
      EXPECT_EQ(nPage, c.nPage);
      EXPECT_EQ(nChamp, c.nPage);
      EXPECT_EQ(pcl->m_pclCalcul->nGetCompte(), 1) << "not reset";
    } else {
      EXPECT_EQ(nPage, 10) << "the page value stays";
      EXPECT_EQ(pcl->m_pclCalcul->nGetCompte(), 0) << "reset";
    }
    // This loop does not rebuild the fixture, so the field stays on its block. With its reset
    // switched off, it is left alone when a later row ends the same block.
    pcl->m_bRAZApresImpression = 0;
  }
}

// --- blocks printed by name ------------------------------------------------------------------------

TEST_F(ImprimeEtatPageTest, ABlockIsPrintedByItsNameWithTheCaseIgnored) {
  Bloc(eBLOC_5, u"Total", 90, 10.0);
  DebutePage(50.0);
  EXPECT_TRUE(m_pclImprimeur->bImprimeBlocParNom(u"tOTAL"));
  ASSERT_EQ(nAttente(), 1);
  EXPECT_EQ(Attente(0)->nGetType(), eBLOC_5);
  EXPECT_DOUBLE_EQ(dReste(), 40.0);
  EXPECT_FALSE(m_pclDriver->bEstAnnule());

  // Only the case is ignored; a longer name is no match. The failure is reported both by the
  // return value and by an error, and it cancels the run.
  EXPECT_FALSE(m_pclImprimeur->bImprimeBlocParNom(u"Totaux"));
  EXPECT_EQ(m_clComposante.m_clErreur.nGetIdErreur(), ERR_BLOC_INCONNU);
  EXPECT_TRUE(m_pclDriver->bEstAnnule()) << "an unknown name ends the run";
}

TEST_F(ImprimeEtatPageTest, ABlockPrintedByNameFromAPageFootProcessEndsTheRun) {
  Bloc(eBLOC_5, u"Total", 90, 10.0);
  m_pclEtat->pclGetBlocParType(eBLOC_BASDEPAGE)->m_bTraitementAvant = TRUE;
  // The flag starts as TRUE so that FALSE afterwards proves two things: the process really ran,
  // and the request made from within it was refused.
  BOOL bImprime = TRUE;
  // Stands in for the report's code. The fixture's machine calls it with a block number and a
  // process, and it reacts only to number 110 in the step before printing, which is reached while
  // the driver makes its page blocks.
  m_clVM.m_fn = [&](uint64_t nId, uint32_t nTraitement) {
    if (nId == 110 && nTraitement == eTRAIT_AVANTIMPRESSION) bImprime = m_pclImprimeur->bImprimeBlocParNom(u"Total");
  };
  DebutePage(50.0);
  m_pclDriver->bAjouteBlocPage();
  EXPECT_FALSE(bImprime);
  EXPECT_EQ(m_clComposante.m_clErreur.nGetIdErreur(), ERR_BLOC_PENDANT_PAGE);
  EXPECT_TRUE(m_pclDriver->bEstAnnule());
  EXPECT_EQ(nAttente(), 0);
}

// --- replacements ---------------------------------------------------------------------------------

TEST_F(ImprimeEtatPageTest, APageFootReplacedByTheEndBlockPrintsAsAPageFootButNotInsideItself) {
  CBlocExe* pclPied = m_pclEtat->pclGetBlocParType(eBLOC_BASDEPAGE);
  CBlocExe* pclFin = Bloc(eBLOC_FINDOCUMENT, u"Fin", 120, 15.0);
  // This link makes the end block take the place of the page foot. The process switched on below
  // gives the test a way to look at the printer in the middle of the replacement.
  pclPied->m_pclBlocComplement = pclFin;
  pclFin->m_bTraitementAvant = TRUE;
  std::string sInterieur;
  uint32_t nBitsPendant = 0;
  m_clVM.m_fn = [&](uint64_t nId, uint32_t nTraitement) {
    // The last condition lets the check run once. The string is given a value even when no element
    // comes back, so a second call of the process would leave here.
    if (nId != 120 || nTraitement != eTRAIT_AVANTIMPRESSION || !sInterieur.empty()) return;
    nBitsPendant = m_pclImprimeur->nGetDrapeaux() & (IMPR_GENEREHAUTPAGE | IMPR_GENEREBASPAGE);
    CBlocExe* pclUtilise = nullptr;
    // Asks for the page foot again while its replacement is being made. Without the guard flag
    // this would start the replacement anew and recurse; instead the foot itself comes back and is
    // reported as the block used.
    IPrnElement* pcl = m_pclImprimeur->pclGenereBlocOuRemplacant(pclPied, &pclUtilise);
    sInterieur = pcl != nullptr ? Texte(pcl->pclGetComplement()->sGetNom().pszGetTexte()) : "null";
    EXPECT_EQ(pclUtilise, pclPied);
    if (pcl != nullptr) pcl->Release();
  };
  m_pclImprimeur->SetDrapeaux(m_pclImprimeur->nGetDrapeaux() | IMPR_GENEREBASPAGE);
  CBlocExe* pclUtilise = nullptr;
  IPrnElement* pcl = m_pclImprimeur->pclGenereBlocOuRemplacant(pclPied, &pclUtilise);
  ASSERT_NE(pcl, nullptr);
  EXPECT_EQ(pclUtilise, pclFin);
  // The result mixes both blocks: it has the type of the page foot, so it is handled as one, but
  // the name and the 15 mm height come from the end block.
  EXPECT_EQ(pcl->nGetType(), eBLOC_BASDEPAGE);
  EXPECT_EQ(Texte(pcl->pclGetComplement()->sGetNom().pszGetTexte()), "Fin");
  EXPECT_DOUBLE_EQ(pcl->dGetHauteur(), 15.0);
  EXPECT_EQ(sInterieur, "Bas") << "a page foot asked for inside the replacement is the page foot itself";
  EXPECT_EQ(nBitsPendant, 0u) << "the page bits are off while the replacement is made";
  EXPECT_NE(m_pclImprimeur->nGetDrapeaux() & IMPR_GENEREBASPAGE, 0u) << "and back afterwards";
  // The guard is global and not part of the printer, so it has to be back at 0 or later page feet
  // would no longer be replaced.
  EXPECT_EQ(g_bRemplacementBasDePageEnCours, 0);
  pcl->Release();
}

// --- page tags ------------------------------------------------------------------------------------

TEST_F(ImprimeEtatPageTest, PageTagsOfAPredefinedFieldAreReplacedInEveryGeneratedBlock) {
  CBlocExe* pclPied = m_pclEtat->pclGetBlocParType(eBLOC_BASDEPAGE);
  CChampExe* pclPage = Champ(pclPied, u"page", eCHAMP_PREDEFINI, 0.0, 5.0);
  pclPage->m_nTypeCalcul = 19;
  CChampExe* pclLibelle = Champ(pclPied, u"libelle", eCHAMP_LIBELLE, 5.0, 10.0);
  // The label contains a tag as well but is not a predefined field, so it is the control: it is
  // not retained, and its text must come through unchanged.
  pclLibelle->m_clValeur.SetTexteWN(u"[NUMPAGE]");
  m_pclImprimeur->RetientChampsDynamiques();
  EXPECT_EQ(m_pclImprimeur->nGetNbChampsRetenus(), 1) << "only the page kinds are kept";
  struct STCas {
    const char16_t* pszTexte;
    const char* sAttendu;
  };
  // Both spellings of the page number tag become 3, and a tag may occur more than once. The page
  // count shows as three dots when the block is generated. Matching respects the case, and a tag
  // without its closing bracket stays plain text.
  const STCas tabCas[] = {
      {u"Page [NUMPAGE] of [NBPAGES]", "Page 3 of ..."},
      {u"[PAGENUM]/[NUMPAGE] [NBPAGES][NBPAGES]", "3/3 ......"},
      {u"[numpage] [NumPage]", "[numpage] [NumPage]"},
      {u"[NUMPAGE", "[NUMPAGE"},
  };
  for (const STCas& c : tabCas) {
    // The tagged text goes on the report's field before each generation. The replacement is made
    // in the generated element, so the test reads the result from there.
    pclPage->m_sTexteChamp.Set(c.pszTexte);
    pclPage->m_clValeur.SetEntier(3);
    IPrnElement* pcl = m_pclImprimeur->pclGenereBloc(pclPied, -1);
    ASSERT_NE(pcl, nullptr);
    auto* pclPrn = dynamic_cast<CPrnBloc*>(pcl);
    ASSERT_NE(pclPrn->pclChercheElement(u"page"), nullptr);
    EXPECT_EQ(Texte(pclPrn->pclChercheElement(u"page")->pszGetTexte()), c.sAttendu) << Texte(c.pszTexte);
    EXPECT_EQ(Texte(pclPrn->pclChercheElement(u"libelle")->pszGetTexte()), "[NUMPAGE]") << "a label is not touched";
    pcl->Release();
  }
}

TEST_F(ImprimeEtatPageTest, AFormattedPredefinedFieldGetsTheTagsInItsFormattedTextAndLosesItsPlainText) {
  CBlocExe* pclPied = m_pclEtat->pclGetBlocParType(eBLOC_BASDEPAGE);
  CChampExe* pclPage = Champ(pclPied, u"page", eCHAMP_PREDEFINI, 0.0, 5.0);
  pclPage->m_clValeur.SetEntier(12);
  IPrnElement* pclBloc = m_pclImprimeur->pclGenereBloc(pclPied, -1);
  IPrnElement* pcl = dynamic_cast<CPrnBloc*>(pclBloc)->pclChercheElement(u"page");
  ASSERT_NE(pcl, nullptr);
  // The texts are set after generation, which has already treated this field once. The explicit
  // call below then works on known input, with both a plain and a formatted text present.
  pcl->SetTexte(u"plain");
  *pcl->pGetTexteFormate() = CXYString<WCHAR>(u"{\\rtf1 p [NUMPAGE]/[NBPAGES]}");
  m_pclImprimeur->TraiteChampPredefini(pcl);
  EXPECT_EQ(Texte(pcl->pGetTexteFormate()->pGetBuffer()), "{\\rtf1 p 12/...}");
  // Once the formatted text holds the result, the plain one is emptied, so the element does not
  // carry two differing texts.
  EXPECT_EQ(Texte(pcl->pszGetTexte()), "");
  pclBloc->Release();
}

// --- sending a page --------------------------------------------------------------------------------

TEST_F(ImprimeEtatPageTest, ANumberingRestartChangesPageBeforeItsBlockAndRenumbersTheLaterOnes) {
  for (int nRupture : {-1, 2}) {
    TearDown();
    SetUp();
    CChampExe* pclNombre = Champ(m_pclCorps, u"n", eCHAMP_PREDEFINI, 0.0, 5.0);
    pclNombre->m_nTypeCalcul = 17;
    pclNombre->m_pclCalcul =
        new CCalcul(nullptr, CXYStringW(u""), 17, 0, -1, nullptr, nullptr, 0, 0, 0, 0, nullptr);
    pclNombre->m_sTexteChamp.Set(u"p[NUMPAGE]");
    DebutePage(80.0);
    CTTableauPtr_nRelease<IPrnElement> tab;
    for (int i = 0; i < 4; ++i) {
      tab.Ajoute(m_pclImprimeur->pclGenereBloc(m_pclCorps, -1));
      auto* pclChamp = dynamic_cast<CPrnChampDeriv*>(dynamic_cast<CPrnBloc*>(tab[i])->pclChercheElement(u"n"));
      ASSERT_NE(pclChamp, nullptr);
      // the page number's calculation makes the printed field wait for the page count
      pclChamp->SetCalculSource(pclNombre->m_pclCalcul);
      // A marker text set after generation: a block that still shows it was not rebuilt, and one
      // that shows the number was.
      pclChamp->SetTexte(u"old");
    }
    // the field's current text when the page goes
    pclNombre->m_sTexteChamp.Set(u"p[NUMPAGE]");
    m_pclImprimeur->SetPageDebutRupture(nRupture);
    // The outputs start with values that would fail the checks, so the test also proves that the
    // call writes them.
    BOOL bPageFinie = 5, bFin = 5;
    int nIndice = 99;
    double dReste = 0.0;
    const int n = m_pclImprimeur->nEnvoieBlocsPage(tab, &bPageFinie, &bFin, &nIndice, &dReste);
    auto TexteDe = [&](int i) { return Texte(dynamic_cast<CPrnBloc*>(tab[i])->pclChercheElement(u"n")->pszGetTexte()); };
    EXPECT_FALSE(bPageFinie);
    EXPECT_FALSE(bFin);
    // The value -1 means no restart is wanted. All four blocks then go in one pass, without a page
    // change, and the status is 0.
    if (nRupture == -1) {
      EXPECT_EQ(n, 0);
      EXPECT_EQ(m_clImp.nAppels("bImprimeElement"), 4);
      EXPECT_EQ(m_clImp.nAppels("bSautPageMoteur"), 0);
      continue;
    }
    EXPECT_EQ(n, 1);
    // The index names the last block sent. With the restart at 2, blocks 0 and 1 go, so the index
    // is 1 while two elements are counted.
    EXPECT_EQ(nIndice, 1);
    EXPECT_EQ(m_clImp.nAppels("bImprimeElement"), 2);
    EXPECT_EQ(m_clImp.nAppels("bSautPageMoteur"), 1);
    EXPECT_EQ(m_pclDriver->nGetNumeroPage(), 2);
    EXPECT_EQ(TexteDe(2), "old") << "the block the new page starts with is not rebuilt here";
    EXPECT_EQ(TexteDe(3), "p2");
    // The request is used up by the page change. If it stayed, the next sending would break the
    // page again at the same index.
    EXPECT_EQ(m_pclImprimeur->nGetPageDebutRupture(), -1);
    // the carried blocks take their height from the new page (90 - page top 10 - 2 x 10)
    EXPECT_DOUBLE_EQ(m_pclDriver->dGetHauteurRestante(), 60.0);
  }
}

TEST_F(ImprimeEtatPageTest, AnEngineErrorReleasesOnlyTheBlocksThatWereSent) {
  DebutePage(80.0);
  for (int i = 0; i < 4; ++i) Place(m_pclCorps);
  CTTableauPtr_nRelease<IPrnElement> tab;
  // the first pending block is not among those sent
  IPrnElement* pclAutre = m_pclDriver->pclGetElement(0);
  for (int i = 1; i < 4; ++i) tab.Ajoute(m_pclDriver->pclGetElement(i));
  int nEnvois = 0;
  // The engine's error appears during the second send. The third block of the array must therefore
  // not be tried, which the count of 2 confirms.
  m_clImp.SetAction("bImprimeElement", [&] {
    if (++nEnvois == 2) m_clImp.SetResultat("nGetErreur", 1);
  });
  BOOL bPageFinie = 0, bFin = 0;
  int nIndice = -1;
  double dReste = 0.0;
  // Status 2 stands for an engine error, as opposed to 0 for a complete pass and 1 for a numbering
  // restart. Of the four queued blocks the two sent are removed; the one outside the array and the
  // unsent third remain, and the run is cancelled.
  EXPECT_EQ(m_pclImprimeur->nEnvoieBlocsPage(tab, &bPageFinie, &bFin, &nIndice, &dReste), 2);
  EXPECT_EQ(nEnvois, 2);
  ASSERT_EQ(nAttente(), 2) << "the two blocks sent leave the driver";
  EXPECT_EQ(Attente(0), pclAutre);
  EXPECT_EQ(Attente(1), tab[2]);
  EXPECT_TRUE(m_pclDriver->bEstAnnule());
  pclAutre->Release();
}

TEST_F(ImprimeEtatPageTest, ABlockTheEngineRefusesStopsTheRunWithItsError) {
  DebutePage(80.0);
  Place(m_pclCorps);
  Place(m_pclCorps);
  // A result of 0 is a refusal of the element itself, which differs from an error read through
  // nGetErreur. It sets the printer's own error, and the second waiting block is not tried.
  m_clImp.SetResultat("bImprimeElement", 0);
  m_pclImprimeur->EnvoieBlocsEnAttente(1);
  EXPECT_EQ(m_clImp.nAppels("bImprimeElement"), 1);
  EXPECT_EQ(m_clComposante.m_clErreur.nGetIdErreur(), ERR_BLOC_REFUSE);
  // A refusal first only stops the run. Stopped and cancelled are separate states, and the
  // placement below shows the change: cancelled becomes true while stopped is cleared.
  EXPECT_TRUE(m_pclDriver->bEstArrete());
  EXPECT_EQ(m_clImp.nAppels("bSautPageMoteur"), 0);
  // the stop turns into a cancel at the next placement
  Place(m_pclCorps);
  EXPECT_TRUE(m_pclDriver->bEstAnnule());
  EXPECT_FALSE(m_pclDriver->bEstArrete());
}

TEST_F(ImprimeEtatPageTest, TheEndBlockOfAContinuedReportIsSentAsAByNameBlockAndEndsTheDocument) {
  for (int nType : {eBLOC_FINDOCUMENT, eBLOC_FINDOCUMENT_268}) {
    TearDown();
    SetUp();
    CBlocExe* pclFin = Bloc(nType, u"Fin", 120, 10.0);
    DebutePage(80.0);
    CTTableauPtr_nRelease<IPrnElement> tab;
    tab.Ajoute(m_pclImprimeur->pclGenereBloc(pclFin, -1));
    BOOL bPageFinie = 0, bFin = 0;
    int nIndice = -1;
    double dReste = 0.0;
    // The status is 0 because the block was sent normally; the end of the document is reported
    // separately through bFin, for both types.
    EXPECT_EQ(m_pclImprimeur->nEnvoieBlocsPage(tab, &bPageFinie, &bFin, &nIndice, &dReste), 0);
    EXPECT_TRUE(bFin) << nType;
    // The continued report's end block changes its type to eBLOC_5 when it is sent, while the
    // ordinary end block keeps its own.
    EXPECT_EQ(tab[0]->nGetType(), nType == eBLOC_FINDOCUMENT ? eBLOC_FINDOCUMENT : eBLOC_5);
  }
}

}  // namespace
