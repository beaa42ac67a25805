// Whole runs of the print driver over the real print job: page headers and footers, numbering,
// restarts, cancelling and closing.
#include <gtest/gtest.h>

#include "platform/vm/lib/call/CAppelVM.h"
#include "platform/vm/lib/reports/CInfoEtatVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "tests/report/printing/DriverFixture.h"
#include "tests/support/HostFixture.h"

namespace {

using klessai::CImprimeurScripte;

class RunTest : public klessai::DriverFixture {
 protected:
  // Adds a report whose printer has page blocks of those heights and, when it prints, prepares
  // its job as a report printer does and places nBlocs body blocks of dCorps mm; fnApres(i) runs
  // after block i, fnApres(-1) once the job started.
  CImprimeurScripte* Ajoute(const char16_t* pszNom, double dHaut, double dBas, int nBlocs, double dCorps = 100.0,
                            std::function<void(int)> fnApres = {}) {
    CEtatExe* pclEtat = Etat(pszNom, dHaut, dBas);
    m_fnPrepare = [=, this](CImprimeurScripte& cl) {
      cl.m_dHauteurHaut = dHaut;
      cl.m_dHauteurBas = dBas;
      cl.m_fnImprime = [=, this](CImprimeurScripte& clImprimeur) {
        m_pclDriver->bPrepareEtat(clImprimeur.pclGetEtat());
        if (fnApres) fnApres(-1);
        for (int i = 0; i < nBlocs && !m_pclDriver->bEstAnnule(); ++i) {
          PlaceCorps(dCorps);
          if (fnApres) fnApres(i);
        }
        return TRUE;
      };
    };
    EXPECT_TRUE(m_pclDriver->AjouteEtat(pclEtat, nullptr, 0));
    return static_cast<CImprimeurScripte*>(m_pclDriver->pclGetImprimeur(m_pclDriver->nGetNbImprimeurs() - 1));
  }
  // Counts the new pages the driver announces.
  void CompteNouvellesPages() {
    m_pclDriver->pclAjouteCallback(m_pclDriver->tabGetCallbacks(CBigImpression::CALLBACK_NOUVELLE_PAGE),
                                   &CBigImpression::RestaureOrigineNumerotation);
  }
  size_t nCompte(const std::string& s) const {
    size_t n = 0;
    for (auto& e : m_tabJournal) n += e == s;
    return n;
  }
};

TEST_F(RunTest, EachPageGetsItsHeaderAndFooterAndThePageNumberFollows) {
  CImprimeurScripte* pclImprimeur = Ajoute(u"R", 10.0, 15.0, 6);
  ASSERT_NE(pclImprimeur, nullptr);
  EXPECT_EQ(m_pclDriver->nGetEtat(), CBigImpression::ETAT_REPOS);
  EXPECT_EQ(m_pclDriver->pclGetImprimeurCourant(), nullptr) << "no current printer while idle";
  EXPECT_EQ(m_pclDriver->pclGetImprimeurReference(), pclImprimeur) << "the bottom of the stack";
  EXPECT_FALSE(m_pclDriver->bEstImprime());
  EXPECT_TRUE(m_pclDriver->bImprime(pclImprimeur, TRUE));
  EXPECT_TRUE(m_pclDriver->bEstImprime()) << "the main pass ended the job";
  m_pclJob->WaitWorkerIdle(0);

  const size_t nPages = m_pclSortie->nCompte("bDebutPage");
  EXPECT_EQ(nPages, 3u) << "two 100 mm blocks fit between a 10 mm header and a 15 mm footer";
  EXPECT_GT(m_pclDriver->dGetHauteurPage(), 0.0) << "the job gives the page size when it starts";
  EXPECT_EQ(nCompte("genere 2"), nPages) << "one header per page";
  EXPECT_EQ(nCompte("genere 11"), nPages) << "one footer per page";
  EXPECT_EQ(m_pclDriver->nGetNumeroPage(), static_cast<int>(nPages) + 1);
  EXPECT_EQ(m_pclDriver->nGetEtat(), CBigImpression::ETAT_REPOS) << "the main report ended its job";
  EXPECT_EQ(Journal("Fin"), (std::vector<std::string>{"FinImpressionSource"}));
  EXPECT_EQ(Journal("Ferme"), (std::vector<std::string>{"FermeSource"}));
  EXPECT_EQ(m_pclDriver->nGetNbImprimeurs(), 0) << "a printer that ran leaves the stack";
  EXPECT_EQ(m_pclDriver->nGetNbImprimeursTermines(), 1);
}

TEST_F(RunTest, APageHeaderNotOnTheFirstPageOfTheNumberingLeavesItsRoomToTheBody) {
  // 70 mm blocks: three fit a page without the 60 mm header, two with it
  CImprimeurScripte* pclImprimeur = Ajoute(u"R", 60.0, 15.0, 5, 70.0);
  klessai::SetVisibiliteBloc(pclImprimeur->pclGetEtat(), 2, 2);
  ASSERT_TRUE(m_pclDriver->bImprime(pclImprimeur, TRUE));
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(m_pclSortie->nCompte("bDebutPage"), 2u);

  // the same report with the numbering restarted on its second page: the header leaves that
  // page too
  m_tabJournal.clear();
  m_pclDriver->ReinitPourImpression(nullptr);
  pclImprimeur = Ajoute(u"S", 60.0, 15.0, 8, 70.0, [this](int i) {
    if (i == 2) m_pclDriver->RazNombrePages();
  });
  klessai::SetVisibiliteBloc(pclImprimeur->pclGetEtat(), 2, 2);
  const size_t nAvant = m_pclSortie->nCompte("bDebutPage");
  ASSERT_TRUE(m_pclDriver->bImprime(pclImprimeur, TRUE));
  m_pclJob->WaitWorkerIdle(0);
  // page 1: 3 blocks; RazNombrePages on page 1 -> origin 1: page 2 is the first of the numbering
  EXPECT_EQ(m_pclDriver->nGetOrigineNumerotation(), 1);
  EXPECT_EQ(m_pclSortie->nCompte("bDebutPage") - nAvant, 3u) << "3 + 3 + 2 blocks";
}

TEST_F(RunTest, APageHeaderOnlyOnTheFirstPageIsNotPrintedAfterIt) {
  CImprimeurScripte* pclImprimeur = Ajoute(u"R", 60.0, 15.0, 5, 70.0);
  klessai::SetVisibiliteBloc(pclImprimeur->pclGetEtat(), 2, 4);
  ASSERT_TRUE(m_pclDriver->bImprime(pclImprimeur, TRUE));
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(m_pclSortie->nCompte("bDebutPage"), 2u) << "two blocks under the header, three on the next page";
  EXPECT_EQ(klessai::nVisibiliteBloc(pclImprimeur->pclGetEtat(), 2), 0);
}

TEST_F(RunTest, PageBlocksAskedEarlyByThePrinterAreHandedToTheEngineNotMadeAgain) {
  CImprimeurScripte* pclImprimeur = Ajoute(u"R", 10.0, 15.0, 3, 100.0, [this](int i) {
    if (i == -1) m_pclDriver->bPlaceBlocPage();  // the first page's header, before the engine asks
    if (i == 2) m_pclDriver->bAjouteBlocPage();  // the footer of the last page, before its end
  });
  ASSERT_TRUE(m_pclDriver->bImprime(pclImprimeur, TRUE));
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(m_pclSortie->nCompte("bDebutPage"), 2u);
  EXPECT_EQ(nCompte("genere 2"), 2u) << "the kept header is the first page's";
  EXPECT_EQ(nCompte("genere 11"), 2u) << "the pending footer is the last page's";
  EXPECT_EQ(m_pclDriver->nGetNumeroPage(), 3);
}

TEST_F(RunTest, TheEngineAsksTheRepeatedHeaderForItsColumns) {
  CImprimeurScripte* pclImprimeur = Ajoute(u"R", 10.0, 15.0, 4, 100.0, [this](int i) {
    if (i == -1) m_pclDriver->SetImprimeurForce(m_pclDriver->pclGetImprimeur(0));
  });
  pclImprimeur->pclGetEtat()->nNbColonnes = 2;
  pclImprimeur->pclGetEtat()->pclGetBlocParType(4)->m_bEnTeteRepete = 1;
  ASSERT_FALSE(m_pclDriver->bEnTeteRepeteConstruit());
  ASSERT_TRUE(m_pclDriver->bImprime(pclImprimeur, TRUE));
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_TRUE(m_pclDriver->bEnTeteRepeteConstruit()) << "the column-header callback reached the driver";
  m_pclDriver->SetImprimeurForce(nullptr);
}

TEST_F(RunTest, CancellingStopsEveryPrinterAndProducesNoMorePages) {
  CImprimeurScripte* pclImprimeur = Ajoute(u"R", 10.0, 15.0, 10, 100.0, [this](int i) {
    if (i == 2) m_pclDriver->Annule(TRUE);
  });
  EXPECT_TRUE(m_pclDriver->bImprime(pclImprimeur, TRUE));
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(Journal("arrete"), (std::vector<std::string>{"arrete tout"}));
  EXPECT_EQ(m_pclDriver->nGetEtat(), CBigImpression::ETAT_ANNULE);
  EXPECT_FALSE(m_pclDriver->bEstImprime()) << "a cancelled pass is not a print";
  EXPECT_TRUE(Journal("Fin").empty()) << "a cancelled run does not end the source's print";
  EXPECT_EQ(Journal("Ferme"), (std::vector<std::string>{"FermeSource"}));
  const size_t nFooters = nCompte("genere 11");
  m_pclDriver->Annule(TRUE);
  EXPECT_EQ(Journal("arrete").size(), 1u) << "a second cancel does nothing";
  EXPECT_EQ(m_pclDriver->nTermine(), 1) << "ending a cancelled run does not end the job again";
  EXPECT_EQ(m_pclDriver->nFerme(), 0);
  IPrnElement *pclBas = reinterpret_cast<IPrnElement*>(1), *pcl2 = pclBas, *pcl3 = pclBas;
  int bPlacement = 5;
  m_pclDriver->pclPageSuivante(0.0, &pclBas, &pcl2, &pcl3, &bPlacement);
  EXPECT_EQ(pclBas, nullptr);
  EXPECT_EQ(pcl2, nullptr);
  EXPECT_EQ(pcl3, nullptr);
  EXPECT_EQ(bPlacement, 0);
  EXPECT_EQ(nCompte("genere 11"), nFooters) << "no page is produced once cancelled";
}

TEST_F(RunTest, AFinishRequestRestartsTheRunFromTheReferencePrinter) {
  int nRuns = 0;
  CImprimeurScripte* pclImprimeur = Ajoute(u"R", 10.0, 15.0, 3, 100.0, [&, this](int i) {
    if (i == 1 && nRuns++ == 0) {
      m_pclDriver->Termine();
      EXPECT_TRUE(m_pclDriver->bDemandeFin());
    }
  });
  EXPECT_TRUE(m_pclDriver->bImprime(pclImprimeur, TRUE));
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(nCompte("imprime"), 2u) << "the reference printer printed again";
  EXPECT_EQ(Journal("arrete"), (std::vector<std::string>{"arrete tout"}));
  EXPECT_FALSE(m_pclDriver->bDemandeFin()) << "the restart consumed the request";
  EXPECT_FALSE(m_pclDriver->bEstAnnule());
  EXPECT_EQ(m_pclDriver->nGetEtat(), CBigImpression::ETAT_REPOS);
  EXPECT_EQ(Journal("Fin"), (std::vector<std::string>{"FinImpressionSource"})) << "only the restarted run ends";
}

TEST_F(RunTest, ClosingEndsTheJobOnce) {
  CImprimeurScripte* pclImprimeur = Ajoute(u"R", 10.0, 15.0, 3, 100.0, [this](int i) {
    if (i == 0) {
      EXPECT_NE(m_pclDriver->nFerme(), 0);
    }
  });
  EXPECT_TRUE(m_pclDriver->bImprime(pclImprimeur, TRUE));
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(m_pclDriver->nGetEtat(), CBigImpression::ETAT_ANNULE);
  EXPECT_EQ(m_pclSortie->nCompte("bFinDocument"), 1u);
  EXPECT_EQ(m_pclDriver->nFerme(), 0) << "a closed run is not closed again";
}

// The code that printed the report asked for its information object: the main report's print
// tells it the pages made and the time taken, unless the run turned statistics off.
TEST_F(RunTest, TheMainReportsPrintSendsItsStatisticsToTheContextThatAskedForThem) {
  klvm::CAppelVM clAppel(kltest::InstalleServicesHote(), 7, {});
  clAppel.SetFabriqueContexte([&clAppel](uintptr_t) { return clAppel.pclCopieAutonome(); });
  auto* pclInfo = new klvm::CInfoEtatVM;
  clAppel.SetInfoEtat(pclInfo);
  CImprimeurScripte* pclImprimeur = Ajoute(u"S", 10.0, 15.0, 6);
  IVM* pclVM = clAppel.nService100(0, 3, 0);
  pclImprimeur->pclGetEtat()->SetVMPropre(pclVM);
  EXPECT_TRUE(m_pclDriver->bImprime(pclImprimeur, TRUE));
  m_pclJob->WaitWorkerIdle(0);
  m_pclDriver->SetStatistiquesCoupees(1);
  m_pclDriver->TransmetStatistiques(pclVM);
  m_pclDriver->TransmetStatistiques(nullptr);
  pclImprimeur->pclGetEtat()->LibereRupturesEtTris();  // gives the report's context back
  const auto tab = pclInfo->tabStatistiques();
  ASSERT_EQ(tab.size(), 1u) << "none while statistics are off";
  EXPECT_EQ(tab[0].nPages, 3);
  EXPECT_GE(tab[0].nMillisecondes, 0);
  EXPECT_LT(tab[0].nMillisecondes, 10 * 60 * 1000) << "measured from this print's start";
  EXPECT_EQ(pclInfo->nGetReferences(), 2) << "the host's and the call's: each hand-over was given back";
  clAppel.SetInfoEtat(nullptr);
  pclInfo->Release();
}

// A report printed again gets a new context from the calling context, made with the word of the
// one it gives back, attached to the report and keeping the component's current object.
TEST_F(RunTest, AReportPrintedAgainGetsANewContextFromTheCallingContext) {
  struct CObjetCompte final : IAddRefRelease {
    uint32_t AddRef() override { return ++n; }
    uint32_t Release() override { return --n; }
    uint32_t n = 1;
  } clObjet;
  klvm::CAppelVM clAppel(kltest::InstalleServicesHote(), 7, {});
  clAppel.SetFabriqueContexte([&clAppel](uintptr_t) { return clAppel.pclCopieAutonome(); });
  CImprimeurScripte* pclImprimeur = Ajoute(u"R", 10.0, 15.0, 1);
  CEtatExe* pclEtat = pclImprimeur->pclGetEtat();
  void* pclFacade = pclEtat->pclGetInterfaceHote();
  pclEtat->Release();  // the facade is only looked at
  IVM* pclAncien = clAppel.nService100(0, 3, 42);
  pclAncien->nAcquiert();  // kept alive to look at after the driver gave it back
  pclEtat->SetVMPropre(pclAncien);
  pclAncien->SetObjetAttache(pclFacade);

  // no calling context: the report is left without one
  m_pclDriver->ReinitPourImpression(pclImprimeur);
  EXPECT_EQ(pclEtat->pclGetVM(), nullptr);
  EXPECT_EQ(static_cast<klvm::CAppelVM*>(pclAncien)->nGetHolds(), 1) << "the report's hold was given back";
  EXPECT_EQ(static_cast<klvm::CAppelVM*>(pclAncien)->pclGetObjetAttache(), nullptr) << "detached first";

  pclEtat->SetVMPropre(pclAncien);
  pclAncien->nAcquiert();
  m_clComposante.m_pclContexte = &clAppel;
  m_clComposante.m_pclObjetCourant = &clObjet;
  m_pclDriver->ReinitPourImpression(pclImprimeur);
  auto* pclNouveau = static_cast<klvm::CAppelVM*>(pclEtat->pclGetVM());
  ASSERT_NE(pclNouveau, nullptr);
  EXPECT_NE(pclNouveau, pclAncien);
  EXPECT_EQ(clAppel.nGetContextesFaits(), 2);
  EXPECT_EQ(pclNouveau->nService102(), 42u) << "made with the word of the context given back";
  EXPECT_EQ(pclNouveau->pclGetObjetAttache(), pclFacade);
  EXPECT_EQ(pclEtat->pclObjetContexte, &clObjet);
  EXPECT_EQ(clObjet.n, 2u);
  EXPECT_EQ(pclAncien->nLibere(), 0);  // the last hold: the old context goes
  pclEtat->LibereRupturesEtTris();
  pclEtat->SetObjetContexte(nullptr);
  EXPECT_EQ(clObjet.n, 1u);
}

// A context the report holds is given back once, by whichever step lets it go first; one it was
// lent is forgotten and stays its lender's, attached as it was. The preparation lends each
// sub-report the main report's context and gives it back its own, held or lent as before.
TEST_F(RunTest, AHeldContextIsGivenBackOnceAndALentOneIsNeverGivenBack) {
  klvm::CAppelVM clAppel(kltest::InstalleServicesHote(), 7, {});
  clAppel.SetFabriqueContexte([&clAppel](uintptr_t) { return clAppel.pclCopieAutonome(); });
  m_clComposante.m_pclContexte = &clAppel;
  CImprimeurScripte* pclImprimeur = Ajoute(u"R", 10.0, 15.0, 1);
  CEtatExe* pclEtat = pclImprimeur->pclGetEtat();
  int nAttache = 0;
  auto* pclPrete = static_cast<klvm::CAppelVM*>(clAppel.nService100(0, 3, 0));
  pclPrete->SetObjetAttache(&nAttache);

  pclEtat->SetVMPropre(clAppel.nService100(0, 3, 0));
  m_pclDriver->ReinitPourImpression(pclImprimeur);
  m_pclDriver->ReinitPourImpression(pclImprimeur);
  EXPECT_EQ(clAppel.nGetCopiesVivantes(), 2) << "the lent one and the report's newest";
  pclEtat->LibereRupturesEtTris();
  pclEtat->LibereVM();
  EXPECT_EQ(clAppel.nGetCopiesVivantes(), 1);

  for (const bool bReinit : {true, false}) {
    SCOPED_TRACE(bReinit ? "a new context for a print again" : "the end of the print");
    pclEtat->SetVM(pclPrete);
    if (bReinit) m_pclDriver->ReinitPourImpression(pclImprimeur);
    pclEtat->LibereRupturesEtTris();
    EXPECT_EQ(pclEtat->pclGetVM(), nullptr);
    EXPECT_EQ(pclPrete->nGetHolds(), 1);
    EXPECT_EQ(pclPrete->pclGetObjetAttache(), &nAttache);
    EXPECT_EQ(clAppel.nGetCopiesVivantes(), 1);
  }

  auto* pclSous = new CEtatExe();
  pclSous->bEstSousEtat = true;
  pclEtat->tabSousEtats.Ajoute(pclSous);
  pclEtat->SetVMPropre(clAppel.nService100(0, 3, 0));
  for (const bool bPropre : {true, false}) {
    SCOPED_TRACE(bPropre ? "a sub-report holding its context" : "a sub-report lent one");
    IVM* pclSousVM = bPropre ? clAppel.nService100(0, 3, 0) : pclPrete;
    const int nAvant = clAppel.nGetCopiesVivantes();
    if (bPropre)
      pclSous->SetVMPropre(pclSousVM);
    else
      pclSous->SetVM(pclSousVM);
    pclEtat->InitChamp();
    EXPECT_EQ(pclSous->pclGetVM(), pclSousVM);
    pclSous->LibereVM();
    EXPECT_EQ(clAppel.nGetCopiesVivantes(), bPropre ? nAvant - 1 : nAvant);
  }
  pclEtat->LibereVM();
  EXPECT_EQ(pclPrete->nLibere(), 0);
  EXPECT_EQ(clAppel.nGetCopiesVivantes(), 0);
}

}  // namespace
