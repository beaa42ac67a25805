// The label printers over a recording print interface: the cells across and the rows down with
// their gaps, the labels skipped at the start of the sheet, copies, and the page change when a
// row no longer fits (none when the report forbids it).
#include <gtest/gtest.h>

#include <vector>

#include "outputs/elements/CRectBloc.h"
#include "report/model/fields/CChampGrapheEtat.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/printers/CImprimeEtiquette.h"
#include "tests/report/printing/ImprimeEtatPageFixture.h"
#include "tests/support/SerieEssai.h"

namespace {

using namespace klpage;

// Where a label went: its cell's left edge and its top inside the row, and whether it ended its row.
struct STPose {
  double dGauche, dHaut;
  int nFinRangee;
  bool operator==(const STPose&) const = default;
};
std::ostream& operator<<(std::ostream& os, const STPose& p) {
  return os << "{" << p.dGauche << ", " << p.dHaut << ", " << p.nFinRangee << "}";
}

// Labels of 30 x 20 mm, 3 across, 5 mm apart across and 2 mm down; the engine takes a row's
// height (and the gap) from the page when a row ends.
class ImprimeEtiquetteTest : public ImprimeEtatPageTest {
 protected:
  void SetUp() override {
    ImprimeEtatPageTest::SetUp();
    m_tabPoses.clear();
    m_pclEtat->nTypeEtat = 4;
    m_pclEtat->nNbEtiquettesEnLargeur = 3;
    m_pclEtat->dEcartHorizontalEtiquettes = 5.0;
    m_pclEtat->dEcartVerticalEtiquettes = 2.0;
    m_pclCorps->SetRect({0.0, 20.0, 0.0, 30.0});
    m_clImp.SetObservateurElement([this](IPrnElement* pcl, int nFin, double* pdY, double dEcart) {
      CRectBloc r;
      pcl->GetRect(&r);
      m_tabPoses.push_back({r.dGauche, r.dHaut, nFin});
      if (nFin != 0) *pdY -= r.dGetHauteur() + dEcart;
    });
  }
  template <class T = CImprimeEtiquette>
  T* Etiquettes() {
    auto* pcl = new T(m_pclDriver, &m_clComposante, m_pclEtat, &m_clImp, nullptr, nullptr);
    m_pclDriver->AjouteImprimeur(pcl);
    return pcl;
  }
  void Imprime(CImprimeEtiquette* pcl, int nRecords) {
    pcl->SauteEtiquettes();
    for (int i = 0; i < nRecords; ++i) pcl->bImprimeEnregistrement(i == 0);
  }
  std::vector<double> PositionsX() const {
    std::vector<double> tab;
    for (auto& a : m_clImp.tabAppels())
      if (a.sOperation == "SetPositionXEtat") tab.push_back(std::stod(a.tabArguments[0]));
    return tab;
  }
  std::vector<STPose> m_tabPoses;
};

TEST_F(ImprimeEtiquetteTest, LabelsFillTheCellsOfARowThenTheNextRowBelowTheGap) {
  struct STCas {
    bool b55;  // the layout whose first row has no gap above it
    double dHautPremiereRangee;
  };
  for (const STCas& c : {STCas{false, 2.0}, STCas{true, 0.0}}) {
    TearDown();
    SetUp();
    CImprimeEtiquette* pcl = c.b55 ? Etiquettes<CImprimeEtiquette55>() : Etiquettes();
    DebutePage(80.0);
    Imprime(pcl, 7);
    const double h = c.dHautPremiereRangee;
    EXPECT_EQ(m_tabPoses, (std::vector<STPose>{{0, h, 0}, {35, h, 0}, {70, h, 1}, {0, 2, 0}, {35, 2, 0}, {70, 2, 1},
                                               {0, 2, 0}}))
        << (c.b55 ? "55" : "plain");
    EXPECT_EQ(PositionsX(), (std::vector<double>{35, 70, 0, 35, 70, 0, 35}));
    // two rows of 20 mm, each with the gap below it
    EXPECT_DOUBLE_EQ(dReste(), 80.0 - 2 * 22.0);
    EXPECT_EQ(pcl->nGetNbEnregistrementsImprimes(), 7);
    EXPECT_EQ(m_clImp.nAppels("bSautPageMoteur"), 0);
  }
}

TEST_F(ImprimeEtiquetteTest, SkippedLabelsAndCopiesTakeCells) {
  struct STCas {
    int nSauter, nCopies, nRecords;
    std::vector<double> tabGauches;  // every cell used, drawn or not
    int nDessinees;                  // cells holding a label with its fields
  };
  const STCas tabCas[] = {
      {4, 1, 2, {0, 35, 70, 0, 35, 70}, 2},  // the first label lands in the second cell of the second row
      {0, 3, 2, {0, 35, 70, 0, 35, 70}, 6},  // three cells per record
      {1, 2, 1, {0, 35, 70}, 2},
  };
  for (const STCas& c : tabCas) {
    TearDown();
    SetUp();
    Champ(m_pclCorps, u"Nom", eCHAMP_LIBELLE, 0.0, 5.0)->rectGet().dDroite = 30.0;
    m_pclEtat->nEtiquettesASauter = c.nSauter;
    m_pclEtat->nNbExemplairesEtiquette = c.nCopies;
    CImprimeEtiquette* pcl = Etiquettes();
    DebutePage(80.0);
    int nDessinees = 0;
    m_clImp.SetObservateurElement([&](IPrnElement* pclElement, int, double*, double) {
      CRectBloc r;
      pclElement->GetRect(&r);
      m_tabPoses.push_back({r.dGauche, r.dHaut, 0});
      if (auto* pclBloc = dynamic_cast<CPrnBloc*>(pclElement); pclBloc != nullptr && pclBloc->pclChercheElement(u"Nom"))
        ++nDessinees;
    });
    Imprime(pcl, c.nRecords);
    std::vector<double> tabGauches;
    for (auto& p : m_tabPoses) tabGauches.push_back(p.dGauche);
    EXPECT_EQ(tabGauches, c.tabGauches) << c.nSauter << " skipped, " << c.nCopies << " copies";
    EXPECT_EQ(nDessinees, c.nDessinees) << c.nSauter << " skipped, " << c.nCopies << " copies";
  }
}

TEST_F(ImprimeEtiquetteTest, ARowThatDoesNotFitStartsANewPageUnlessTheReportForbidsIt) {
  for (uint32_t nSansSaut : {0u, 1u}) {
    TearDown();
    SetUp();
    m_pclEtat->nSansSautPageEtiquettes = nSansSaut;
    CImprimeEtiquette* pcl = Etiquettes();
    // room for two rows of 22 mm, not for a third
    DebutePage(50.0);
    Imprime(pcl, 7);
    EXPECT_EQ(m_clImp.nAppels("bSautPageMoteur"), nSansSaut != 0 ? 0 : 1) << nSansSaut;
    ASSERT_EQ(m_tabPoses.size(), 7u);
    // the row of a new page has no gap above it
    EXPECT_EQ(m_tabPoses[6], (STPose{0, 0, 0})) << nSansSaut;
    EXPECT_EQ(m_tabPoses[3], (STPose{0, 2, 0})) << nSansSaut;
  }
}

TEST_F(ImprimeEtiquetteTest, AnUnlimitedPageLosesALabelsHeightAtTheEndOfEachRowOnly) {
  CImprimeEtiquette* pcl = Etiquettes();
  DebutePage(80.0);
  m_pclDriver->SetHauteurIllimitee(TRUE);
  std::vector<double> tabRestes;
  m_clImp.SetObservateurElement([&](IPrnElement*, int, double*, double) { tabRestes.push_back(dReste()); });
  Imprime(pcl, 4);
  EXPECT_EQ(tabRestes, (std::vector<double>{80, 80, 80, 60}));
  EXPECT_DOUBLE_EQ(dReste(), 60.0);
}

TEST_F(ImprimeEtiquetteTest, ARefusedLabelRaisesItsErrorAndStopsTheRun) {
  CImprimeEtiquette* pcl = Etiquettes();
  DebutePage(80.0);
  m_clImp.SetResultat("bImprimeElement", 0);
  Imprime(pcl, 3);
  EXPECT_EQ(m_clComposante.m_clErreur.nGetIdErreur(), ERR_BLOC_REFUSE);
  EXPECT_EQ(m_tabPoses.size(), 1u) << "no label after the refused one";
  EXPECT_TRUE(m_pclDriver->bEstAnnule());
}

TEST_F(ImprimeEtiquetteTest, ABreakFooterLabelRestartsTheChartsOfItsBlock) {
  CBlocExe* pclPied = Bloc(eBLOC_BASRUPTURE, u"Pied", 41, 20.0);
  auto* pclGraphe = new CChampGrapheEtat(m_pclEtat, pclPied);
  pclGraphe->SetNom(u"G");
  pclPied->AjouteChamp(pclGraphe);
  m_pclEtat->AjouteChampGraphe(pclGraphe);
  kltest::SerieEssai serie;
  ASSERT_TRUE(pclGraphe->pclGetParcours()->bDeclareSerie(&serie, u"X", u"0\t1", u"Corps"));
  kltest::EvaluateurUn ev;
  pclGraphe->AjouteValeursSeries(u"Corps", nullptr, &ev);
  const auto nValeurs = [&] {
    return pclGraphe->pclGetParcours()->pclGetSerie(reinterpret_cast<uintptr_t>(static_cast<ISerie*>(&serie)))->nGetNbValeurs();
  };
  ASSERT_EQ(nValeurs(), 1);
  CImprimeEtiquette* pcl = Etiquettes();
  DebutePage(80.0);
  auto Envoie = [&](CBlocExe* pclBloc) {
    IPrnElement* pclElement = pcl->pclGenereBloc(pclBloc, -1);
    ASSERT_NE(pclElement, nullptr);
    pcl->EnvoieBloc(pclElement, pclBloc, 1);
    pclElement->Release();
  };
  Envoie(m_pclCorps);
  EXPECT_EQ(nValeurs(), 1) << "a body label keeps the values";
  Envoie(pclPied);
  EXPECT_EQ(nValeurs(), 0);
}

}  // namespace

