// Internal-report fields: the named report printed inside a block of the main report, its blocks
// placed under the field, the field and the block grown by what they take, fields side by side,
// rows of labels, and the errors of a field naming its own report or growing a page top or foot.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/errors/CXError.h"
#include "outputs/elements/CRectBloc.h"
#include "foundation/host/HostServices.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "report/model/fields/CChampEtatInterne.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnElement.h"
#include "report/printing/printers/CImprimeFiche.h"
#include "tests/report/printing/ImprimeEtatPageFixture.h"

namespace {

using namespace klpage;

// Returns the rectangle by value so that a check can read one side in a single expression.
// Rectangles in these tests are given as top, bottom, left, right in mm, so {5, 25, 10, 60} is 20
// mm high and 50 mm wide.
CRectBloc Rect(IPrnElement* pcl) {
  CRectBloc r;
  pcl->GetRect(&r);
  return r;
}

// An internal report's printer that generates blocks of the given heights (and types) as its run.
class CImprimeurBlocs final : public CImprimeFiche {
 public:
  CImprimeurBlocs(CBigImpression* pclDriver, IComposanteImpression* pclComposante, CEtatExe* pclEtat,
                  IImpression* pclImpression, std::vector<double> tabHauteurs)
      : CImprimeFiche(pclDriver, pclComposante, pclEtat, pclImpression, nullptr, nullptr),
        m_tabHauteurs(std::move(tabHauteurs)) {}
  // Stands in for the whole run: no record is read, and one block per height goes through the
  // driver's waiting queue. The report's and the driver's state are noted here because both are
  // put back once the field is done, so a test could not read them afterwards.
  BOOL bImprime(BOOL) override {
    ++m_nImpressions;
    m_nEtatInternePendant = m_pclEtat->nEtatInterne;
    m_bModePendant = m_pclBigImpression->bGetModeImbrique();
    for (double h : m_tabHauteurs) {
      CPrnBlocDeriv* pcl = CPrnBlocDeriv::pclCree(u"G", nullptr);
      const CRectBloc r{0.0, h, 0.0, 40.0};
      pcl->SetRect(&r);
      m_pclBigImpression->AjouteElementEnAttente(pcl);
      // Gives up the creator's reference only; the queue keeps the block alive until it is moved
      // under the field.
      pcl->Release();
    }
    return TRUE;
  }
  std::vector<double> m_tabHauteurs;
  int m_nImpressions = 0;
  // Starts at -1, which tells a printer that never ran from one that ran with the value 0.
  int32_t m_nEtatInternePendant = -1;
  BOOL m_bModePendant = FALSE;
};

class ImprimeEtatsInternesTest : public ImprimeEtatPageTest {
 protected:
  // Also called by the table tests between their cases, right after TearDown, so whatever a case
  // leaves on the component has to be reset here.
  void SetUp() override {
    ImprimeEtatPageTest::SetUp();
    // the component outlives the cases of a table
    m_clComposante.m_clErreur.Reinitialise();
    // Without this the second case of a loop would find the names asked for by the first one still
    // in the list.
    m_clComposante.m_tabOuverts.clear();
    // The callback set by a case captures that case's locals by reference, so it must not stay in
    // place once the case is over.
    m_clComposante.m_fnOuvre = nullptr;
  }
  // The base teardown goes first because the printers it does away with point to these reports.
  // Clearing the list keeps a later teardown from releasing the same reports again, since a test
  // may call this several times.
  void TearDown() override {
    ImprimeEtatPageTest::TearDown();
    for (CEtatExe* pcl : m_tabInternes) pcl->Release();
    m_tabInternes.clear();
  }
  // A report of that name: start of document, one body and end of document of 10 mm each (one
  // record from its empty source), each with a field 2 mm from its top and 1 mm from its left.
  CEtatExe* Interne(const char16_t* pszNom, int nType = 1) {
    auto* pcl = new CEtatExe();
    pcl->SetNom(pszNom);
    pcl->nTypeEtat = nType;
    pcl->SetVM(&m_clVM);
    pcl->dHauteurPage = 297.0;
    pcl->dLargeurPage = 210.0;
    // A fixed page size keeps the blocks at the 40 mm width given below instead of having them
    // stretched to the output's usable width.
    pcl->bTaillePageFixe = true;
    for (int nTypeBloc : {eBLOC_DEBUTDOCUMENT, eBLOC_CORPS, eBLOC_FINDOCUMENT}) {
      auto* pclBloc = new CBlocExe(pcl);
      pclBloc->SetTypeElementCode(static_cast<uint16_t>(nTypeBloc));
      pclBloc->SetNom(u"B");
      pclBloc->SetRect({0.0, 10.0, 0.0, 40.0});
      pcl->tabBlocs.Ajoute(pclBloc);
      auto* pclChamp = new CChampExe(pcl, pclBloc);
      pclChamp->SetTypeElementCode(eCHAMP_LIBELLE);
      pclChamp->SetNom(u"f");
      pclChamp->SetRect({2.0, 8.0, 1.0, 20.0});
      pclBloc->AjouteChamp(pclChamp);
    }
    m_tabInternes.push_back(pcl);
    return pcl;
  }
  // An internal-report field naming that report in the block.
  CChampEtatInterne* ChampInterne(CBlocExe* pclBloc, const char16_t* pszNom, const char16_t* pszEtat, double dHaut,
                                  double dBas, double dGauche, double dDroite) {
    // The factory returns the general field type; the cast reaches the value member that holds the
    // report's name.
    auto* pcl = dynamic_cast<CChampEtatInterne*>(CChampExe::pclCreeChamp(eCHAMP_ETATINTERNE, m_pclEtat, pclBloc));
    pcl->SetNom(pszNom);
    pcl->SetRect({dHaut, dBas, dGauche, dDroite});
    // The report's name is put both in the field's value and in its displayed text. The tests rely
    // on this when they check that the generated element's text is empty and does not show the
    // name.
    pcl->m_clValeur.SetTexteWN(pszEtat);
    pcl->m_sTexteChamp.Set(pszEtat);
    pclBloc->AjouteChamp(pcl);
    return pcl;
  }
  // A plain label 20 mm wide, used to see whether a neighbour of an internal-report field moves or
  // stays.
  CChampExe* Autre(CBlocExe* pclBloc, const char16_t* pszNom, double dHaut, double dBas, double dGauche) {
    CChampExe* pcl = Champ(pclBloc, pszNom, eCHAMP_LIBELLE, dHaut, dBas);
    pcl->SetRect({dHaut, dBas, dGauche, dGauche + 20.0});
    return pcl;
  }
  // The result is kept as the general element type, so LibereGenere can release it even when the
  // cast gives null. Only one block is remembered: release it before generating another.
  CPrnBloc* Genere(CBlocExe* pclBloc) {
    m_pclGenere = m_pclImprimeur->pclGenereBloc(pclBloc, -1);
    return dynamic_cast<CPrnBloc*>(m_pclGenere);
  }
  // The elements the internal reports moved into the block, in order.
  static std::vector<IPrnElement*> Deplaces(CPrnBloc* pclBloc) {
    // The duplicate mark separates the elements brought in from an internal report from the
    // block's own fields, which are in the same list.
    std::vector<IPrnElement*> tab;
    CTabPrnElements* ptab = pclBloc->pclGetListeElementsSiExiste();
    for (int i = 0; i < ptab->nGetNombre(); ++i)
      if ((*ptab)[i]->bEstDuplique()) tab.push_back((*ptab)[i]);
    return tab;
  }
  // The pointer is cleared after the release, so a second call does nothing.
  void LibereGenere() {
    if (m_pclGenere != nullptr) m_pclGenere->Release();
    m_pclGenere = nullptr;
  }

  std::vector<CEtatExe*> m_tabInternes;
  IPrnElement* m_pclGenere = nullptr;
};

// An internal report with a background image hands it to the print interface for the page being
// laid out; one without hands nothing.
TEST_F(ImprimeEtatsInternesTest, AnInternalReportsBackgroundImageGoesUnderThePage) {
  const std::string sImage = ::testing::TempDir() + "klprint-fond-interne.png";
  {
    cairo_surface_t* p = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
    ASSERT_EQ(cairo_surface_write_to_png(p, sImage.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(p);
  }
  // the host's painter loads the picture
  klvm::CVMPrincipal clPrincipal;
  klvm::EnregistrePeintre(clPrincipal);
  IVMPrincipal* pclAncien = g_pclVMPrincipal;
  // The global is swapped for a host that has a painter and is put back after the loop, because
  // the local one dies with the test.
  g_pclVMPrincipal = &clPrincipal;
  for (const bool bFond : {true, false}) {
    SCOPED_TRACE(bFond);
    // Forgets the calls recorded by the previous pass, so the count below belongs to this pass
    // alone.
    m_clImp.Vide();
    m_pclCorps->SetRect({0.0, 40.0, 0.0, 190.0});
    // Both passes use the same driver, so each has its own field and report name and cannot find
    // the other's printer.
    ChampInterne(m_pclCorps, bFond ? u"avec" : u"sans", bFond ? u"AvecFond" : u"SansFond", 5.0, 25.0, 10.0, 60.0);
    CEtatExe* pclInterne = Interne(bFond ? u"AvecFond" : u"SansFond");
    pclInterne->bImprimeImageFond = bFond;
    // The path is set in both passes, so only the flag above decides whether the image is handed
    // over. The file name is widened character by character, which is enough for a plain ASCII
    // path.
    pclInterne->sImageFond = CXYString<WCHAR>(std::u16string(sImage.begin(), sImage.end()).c_str());
    m_pclDriver->AjouteImprimeur(new CImprimeFiche(m_pclDriver, &m_clComposante, pclInterne, &m_clImp, nullptr, nullptr));
    DebutePage(80.0);
    ASSERT_NE(Genere(m_pclCorps), nullptr);
    EXPECT_EQ(m_clImp.nAppels("AjouteImageFondCourante"), bFond ? 1 : 0);
    LibereGenere();
    // The field added by this pass is the last one of the block. It is taken out so that the next
    // pass generates a block with one internal report; once removed, it is the test's to release.
    CChampExe* pclChamp = m_pclCorps->pclGetChamp(m_pclCorps->nGetNbChamps() - 1);
    m_pclCorps->bRetireChamp(pclChamp);
    pclChamp->Release();
  }
  g_pclVMPrincipal = pclAncien;
  std::remove(sImage.c_str());
}

// The field runs from 5 to 25, so it holds 20 mm; the report takes 3 x 10 = 30 mm. The extra 10 mm
// take the block from 40 to 50 mm, the field's bottom from 25 to 35 and the label below from 30 to
// 40.
TEST_F(ImprimeEtatsInternesTest, TheReportIsPrintedUnderTheFieldAndTheBlockGrowsByWhatItTakesBeyondTheField) {
  m_pclCorps->SetRect({0.0, 40.0, 0.0, 190.0});
  CChampEtatInterne* pclChamp = ChampInterne(m_pclCorps, u"ei", u"Interne", 5.0, 25.0, 10.0, 60.0);
  Autre(m_pclCorps, u"dessous", 30.0, 35.0, 0.0);
  Autre(m_pclCorps, u"cote", 5.0, 10.0, 100.0);
  CEtatExe* pclInterne = Interne(u"Interne");
  // Checked at the end through the field: reading the field's value gives the value associated
  // with the report.
  pclInterne->vValeurAssociee.SetEntier(42);
  auto* pclImprimeurInterne = new CImprimeFiche(m_pclDriver, &m_clComposante, pclInterne, &m_clImp, nullptr, nullptr);
  m_pclDriver->AjouteImprimeur(pclImprimeurInterne);
  DebutePage(80.0);

  CPrnBloc* pcl = Genere(m_pclCorps);
  ASSERT_NE(pcl, nullptr);
  EXPECT_EQ(m_clComposante.m_clErreur.nGetNiveau(), 1) << m_clComposante.m_clErreur.nGetIdErreur();
  // 3 blocks of 10 mm in a field of 20 mm: 10 mm more
  EXPECT_DOUBLE_EQ(pcl->dGetHauteur(), 50.0);
  IPrnElement* pclE = pcl->pclChercheElement(u"ei");
  ASSERT_NE(pclE, nullptr);
  EXPECT_DOUBLE_EQ(Rect(pclE).dBas, 35.0);
  EXPECT_EQ(Texte(pclE->pszGetTexte()), "") << "the field shows the report, not its name";
  EXPECT_DOUBLE_EQ(Rect(pcl->pclChercheElement(u"dessous")).dHaut, 40.0);
  EXPECT_DOUBLE_EQ(Rect(pcl->pclChercheElement(u"cote")).dHaut, 5.0) << "beside the field: stays";

  // each block: its frame from the field's top-left corner, then its field
  const std::vector<IPrnElement*> tab = Deplaces(pcl);
  // Three blocks, each giving a frame and one field. Even indexes are the frames and the following
  // odd index is the field of that frame, which the loop relies on.
  ASSERT_EQ(tab.size(), 6u);
  int nCleMax = 0;
  for (int i = 0; i < 3; ++i) {
    const CRectBloc rCadre = Rect(tab[2 * i]), rChamp = Rect(tab[2 * i + 1]);
    EXPECT_EQ(tab[2 * i]->nGetType(), 4);
    EXPECT_DOUBLE_EQ(rCadre.dHaut, 5.0 + 10.0 * i);
    EXPECT_DOUBLE_EQ(rCadre.dBas, 15.0 + 10.0 * i);
    EXPECT_DOUBLE_EQ(rCadre.dGauche, 10.0);
    EXPECT_DOUBLE_EQ(rChamp.dHaut, 7.0 + 10.0 * i);
    EXPECT_DOUBLE_EQ(rChamp.dGauche, 11.0);
    EXPECT_DOUBLE_EQ(rChamp.dDroite, 30.0);
    nCleMax = std::max(nCleMax, tab[2 * i + 1]->nGetCleTri());
  }
  EXPECT_EQ(pclE->nGetCleTri(), nCleMax + 1) << "the field sorts after what it holds";

  // the run is as it was, the report's value is the field's, its printer done
  EXPECT_FALSE(m_pclDriver->bGetModeImbrique());
  // While the internal report prints, the driver works for that report. These checks make sure the
  // page height, the remaining 80 mm and the collecting mode are those of the main report again,
  // otherwise the rest of the page would be laid out with wrong figures.
  EXPECT_DOUBLE_EQ(m_pclDriver->dGetHauteurPage(), 100.0);
  EXPECT_DOUBLE_EQ(dReste(), 80.0);
  EXPECT_EQ(m_pclDriver->tabGetElementsSecondaires().nGetNombre(), 0);
  EXPECT_EQ(nAttente(), 0) << "nothing of the internal report reached the page";
  EXPECT_EQ(pclInterne->nEtatInterne, 0);
  EXPECT_EQ(m_pclDriver->pclChercheImprimeur(u"Interne", nullptr), nullptr);
  CAny clValeur;
  ASSERT_TRUE(pclChamp->bGetProp104(&clValeur, nullptr));
  int n = 0;
  clValeur.nGetEntier(&n);
  EXPECT_EQ(n, 42);
  LibereGenere();
}

TEST_F(ImprimeEtatsInternesTest, AReportNotInTheRunIsOpenedByTheComponentAndAnUnknownOneLeavesTheFieldEmpty) {
  // Each pass rebuilds the fixture. The first TearDown undoes the framework's own SetUp, and the
  // last SetUp is undone by the framework.
  for (bool bConnu : {true, false}) {
    TearDown();
    SetUp();
    m_pclCorps->SetRect({0.0, 40.0, 0.0, 190.0});
    ChampInterne(m_pclCorps, u"ei", u"Ailleurs", 5.0, 25.0, 10.0, 60.0);
    CEtatExe* pclInterne = Interne(u"Ailleurs");
    // Opening a report means adding its printer to the run and answering TRUE; the printer is then
    // found by name. Answering FALSE leaves the run as it was, so the block stays at 40 mm and no
    // element is moved.
    m_clComposante.m_fnOuvre = [&](const WCHAR*) {
      if (!bConnu) return FALSE;
      m_pclDriver->AjouteImprimeur(new CImprimeFiche(m_pclDriver, &m_clComposante, pclInterne, &m_clImp, nullptr, nullptr));
      return TRUE;
    };
    DebutePage(80.0);
    CPrnBloc* pcl = Genere(m_pclCorps);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(m_clComposante.m_tabOuverts, std::vector<std::u16string>{u"Ailleurs"});
    EXPECT_DOUBLE_EQ(pcl->dGetHauteur(), bConnu ? 50.0 : 40.0) << bConnu;
    EXPECT_EQ(Deplaces(pcl).size(), bConnu ? 6u : 0u) << bConnu;
    EXPECT_EQ(Texte(pcl->pclChercheElement(u"ei")->pszGetTexte()), "") << bConnu;
    LibereGenere();
  }
}

// Report A takes 30 mm in a 20 mm field and grows it by 10, from 25 to 35; report B takes 45 mm
// and grows its field by 25, from 25 to 50. Block and label follow the larger growth only: 40 + 25
// = 65 and 30 + 25 = 55. Adding both growths would give 75 and 65.
TEST_F(ImprimeEtatsInternesTest, FieldsSideBySideGrowTogetherAndTheBlockByTheTallest) {
  m_pclCorps->SetRect({0.0, 40.0, 0.0, 190.0});
  ChampInterne(m_pclCorps, u"a", u"A", 5.0, 25.0, 0.0, 40.0);
  ChampInterne(m_pclCorps, u"b", u"B", 5.0, 25.0, 50.0, 90.0);
  // an empty name prints nothing and grows nothing
  ChampInterne(m_pclCorps, u"vide", u"", 5.0, 25.0, 100.0, 140.0);
  Autre(m_pclCorps, u"dessous", 30.0, 35.0, 0.0);
  auto* pclA = new CImprimeurBlocs(m_pclDriver, &m_clComposante, Interne(u"A"), &m_clImp, {10.0, 10.0, 10.0});
  auto* pclB = new CImprimeurBlocs(m_pclDriver, &m_clComposante, Interne(u"B"), &m_clImp, {20.0, 25.0});
  m_pclDriver->AjouteImprimeur(pclA);
  m_pclDriver->AjouteImprimeur(pclB);
  DebutePage(80.0);
  CPrnBloc* pcl = Genere(m_pclCorps);
  ASSERT_NE(pcl, nullptr);
  EXPECT_EQ(pclA->m_nImpressions, 1);
  EXPECT_EQ(pclB->m_nImpressions, 1);
  EXPECT_EQ(pclA->m_nEtatInternePendant, 1) << "printed inside a field";
  EXPECT_TRUE(pclA->m_bModePendant) << "its blocks collected, not sent";
  EXPECT_DOUBLE_EQ(pcl->dGetHauteur(), 65.0);
  EXPECT_DOUBLE_EQ(Rect(pcl->pclChercheElement(u"a")).dBas, 35.0);
  EXPECT_DOUBLE_EQ(Rect(pcl->pclChercheElement(u"b")).dBas, 50.0);
  EXPECT_DOUBLE_EQ(Rect(pcl->pclChercheElement(u"vide")).dBas, 25.0);
  EXPECT_DOUBLE_EQ(Rect(pcl->pclChercheElement(u"dessous")).dHaut, 55.0);
  // the frames of each field stack from its own corner
  std::vector<double> tabHauts, tabGauches;
  for (IPrnElement* p : Deplaces(pcl)) {
    tabHauts.push_back(Rect(p).dHaut);
    tabGauches.push_back(Rect(p).dGauche);
  }
  // One entry per block, since these blocks have no fields. A's tops step by 10 from 5, and B
  // starts again at 5, then 5 + 20 = 25.
  EXPECT_EQ(tabHauts, (std::vector<double>{5.0, 15.0, 25.0, 5.0, 25.0}));
  EXPECT_EQ(tabGauches, (std::vector<double>{0.0, 0.0, 0.0, 50.0, 50.0}));
  LibereGenere();
}

// With three labels across, the first row holds 10, 12 and 15 mm and all three start at 5. The
// fourth starts after the tallest, at 5 + 15 = 20. The rows take 15 + 10 = 25 mm, which is 5 more
// than the field, so the block goes from 40 to 45 mm.
TEST_F(ImprimeEtatsInternesTest, LabelsOfARowShareTheirTopAndTheRowTakesItsTallestLabel) {
  m_pclCorps->SetRect({0.0, 40.0, 0.0, 190.0});
  ChampInterne(m_pclCorps, u"ei", u"Etiquettes", 5.0, 25.0, 10.0, 130.0);
  CEtatExe* pclEtiquettes = Interne(u"Etiquettes", eETAT_ETIQUETTE);
  pclEtiquettes->nNbEtiquettesEnLargeur = 3;
  m_pclDriver->AjouteImprimeur(
      new CImprimeurBlocs(m_pclDriver, &m_clComposante, pclEtiquettes, &m_clImp, {10.0, 12.0, 15.0, 10.0}));
  DebutePage(80.0);
  CPrnBloc* pcl = Genere(m_pclCorps);
  ASSERT_NE(pcl, nullptr);
  std::vector<double> tabHauts;
  for (IPrnElement* p : Deplaces(pcl)) tabHauts.push_back(Rect(p).dHaut);
  EXPECT_EQ(tabHauts, (std::vector<double>{5.0, 5.0, 5.0, 20.0}));
  // a row of 15 mm and the short last row of 10 mm in a field of 20 mm
  EXPECT_DOUBLE_EQ(pcl->dGetHauteur(), 45.0);
  LibereGenere();
}

TEST_F(ImprimeEtatsInternesTest, AFieldNamingItsReportOrGrowingAPageTopOrFootStopsTheRun) {
  struct STCas {
    int nType;
    const char16_t* pszEtat;
    // Height left on the page before the block is generated. It matters for the page top: growing
    // by 10 mm takes the block from 25 to 35 mm, too much when 30 are left but fine when 80 are.
    double dReste;
    std::vector<double> tabHauteurs;
    // Zero means that no error is raised and the run goes on.
    uint32_t nErreur;
  };
  const STCas tabCas[] = {
      {eBLOC_CORPS, u"r", 80.0, {30.0}, ERR_ETAT_INTERNE_CIRCULAIRE},
      {eBLOC_BASDEPAGE, u"I", 80.0, {30.0}, ERR_ETAT_INTERNE_BAS_DE_PAGE},
      {eBLOC_BASDEPAGE, u"I", 80.0, {15.0}, 0},  // fits its field: the foot keeps its height
      {eBLOC_HAUTDEPAGE, u"I", 30.0, {30.0}, ERR_ETAT_INTERNE_HAUT_DE_PAGE},
      {eBLOC_HAUTDEPAGE, u"I", 80.0, {30.0}, 0},
  };
  for (const STCas& c : tabCas) {
    TearDown();
    SetUp();
    CBlocExe* pclBloc = m_pclEtat->pclGetBlocParType(c.nType);
    pclBloc->SetRect({0.0, 25.0, 0.0, 190.0});
    ChampInterne(pclBloc, u"ei", c.pszEtat, 0.0, 20.0, 0.0, 60.0);
    // a second band that is not reached once the first one failed
    ChampInterne(pclBloc, u"ei2", u"I", 21.0, 24.0, 0.0, 60.0);
    auto* pclInterne = new CImprimeurBlocs(m_pclDriver, &m_clComposante, Interne(u"I"), &m_clImp, c.tabHauteurs);
    m_pclDriver->AjouteImprimeur(pclInterne);
    m_pclDriver->SetHauteurRestante(c.dReste);
    CPrnBloc* pcl = Genere(pclBloc);
    // A block comes back even in the failing cases; the failure shows in the component's error and
    // in the stopped driver, not in a null result.
    ASSERT_NE(pcl, nullptr);
    const std::string sCas = std::to_string(c.nType) + " " + std::to_string(c.nErreur);
    EXPECT_EQ(m_clComposante.m_clErreur.nGetIdErreur(), c.nErreur) << sCas;
    EXPECT_EQ(m_pclDriver->bEstArrete() != 0, c.nErreur != 0) << sCas;
    if (c.nErreur == ERR_ETAT_INTERNE_CIRCULAIRE) {
      // In this case only the second field names report I, so a count of zero proves that the
      // generation stopped at the first field.
      EXPECT_EQ(pclInterne->m_nImpressions, 0) << "nothing more of the block is printed";
      EXPECT_DOUBLE_EQ(pcl->dGetHauteur(), 25.0);
    }
    LibereGenere();
  }
}

// Both cases must raise the circular error before anything is printed. The block therefore keeps
// its 40 mm, although the other report would have produced 30 mm in a field of 20.
TEST_F(ImprimeEtatsInternesTest, AFieldReachingBackToAReportInItsRecordLoopStopsTheRunInsteadOfRecursing) {
  // by the main report's load path, or through a report that is itself reading its records
  for (bool bParChemin : {true, false}) {
    TearDown();
    SetUp();
    m_pclCorps->SetRect({0.0, 40.0, 0.0, 190.0});
    ChampInterne(m_pclCorps, u"ei", u"Aussi", 5.0, 25.0, 10.0, 60.0);
    CImprimeurBlocs* pclAutre = nullptr;
    if (bParChemin) {
      // No report of this name is added to the run: the match can only come from the main report's
      // load path.
      m_pclEtat->sCheminChargement.Set(u"Aussi");
    } else {
      pclAutre = new CImprimeurBlocs(m_pclDriver, &m_clComposante, Interne(u"Aussi"), &m_clImp, {30.0});
      // Marks the other printer as being inside its record loop and keeps the flags it already
      // has.
      pclAutre->SetDrapeaux(pclAutre->nGetDrapeaux() | IMPR_ENBOUCLE);
      m_pclDriver->AjouteImprimeur(pclAutre);
    }
    CPrnBloc* pcl = Genere(m_pclCorps);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(m_clComposante.m_clErreur.nGetIdErreur(), ERR_ETAT_INTERNE_CIRCULAIRE) << bParChemin;
    EXPECT_TRUE(m_pclDriver->bEstArrete()) << bParChemin;
    EXPECT_DOUBLE_EQ(pcl->dGetHauteur(), 40.0) << bParChemin;
    if (pclAutre != nullptr) {
      EXPECT_EQ(pclAutre->m_nImpressions, 0);
    }
    LibereGenere();
  }
}

TEST_F(ImprimeEtatsInternesTest, InsideAnInternalReportANestedOneLeavesTheBlocksCollectedSoFarAndTheModeAsTheyWere) {
  m_pclCorps->SetRect({0.0, 40.0, 0.0, 190.0});
  ChampInterne(m_pclCorps, u"ei", u"I", 5.0, 25.0, 10.0, 60.0);
  m_pclDriver->AjouteImprimeur(new CImprimeurBlocs(m_pclDriver, &m_clComposante, Interne(u"I"), &m_clImp, {30.0}));
  // the report of this block is itself printed inside a field and has one block collected
  m_pclDriver->SetModeImbrique(TRUE);
  CPrnBlocDeriv* pclAvant = CPrnBlocDeriv::pclCree(u"avant", nullptr);
  // With the nested mode on, a waiting element goes to the driver's secondary list and not to the
  // page. This one must still be there, alone, after the inner report has used the same list for
  // its own block.
  m_pclDriver->AjouteElementEnAttente(pclAvant);
  CPrnBloc* pcl = Genere(m_pclCorps);
  ASSERT_NE(pcl, nullptr);
  EXPECT_DOUBLE_EQ(pcl->dGetHauteur(), 50.0);
  EXPECT_EQ(Deplaces(pcl).size(), 1u) << "only the nested report's block is moved";
  EXPECT_TRUE(m_pclDriver->bGetModeImbrique());
  ASSERT_EQ(m_pclDriver->tabGetElementsSecondaires().nGetNombre(), 1);
  EXPECT_EQ(m_pclDriver->tabGetElementsSecondaires()[0], pclAvant);
  // The test's own reference is kept until the comparison above is done, so the pointer is still
  // valid when it is compared.
  pclAvant->Release();
  LibereGenere();
}

}  // namespace
