// Drawn objects through the host's report manager: a PDF signature value printed as a signature
// element of the manager's signature print information (rectangle, text, font, alignments,
// image, frame and background), and a host drawing printed as a PDF document of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <qpdf/qpdf-c.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/host/HostServices.h"
#include "foundation/images/CKLMemoImage.h"
#include "host/types/CSignaturePDF.h"
#include "outputs/base/COutput.h"
#include "outputs/base/PRNSortie.h"
#include "outputs/settings/CDriverInfo.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/page/CPageHTML.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "print/job/CPrint.h"
#include "report/model/frames/CObjetCadre.h"
#include "tests/print/job/ContexteEssai.h"
#include "tests/print/job/InfoEssai.h"
#include "tests/support/HostFixture.h"

namespace {

constexpr uint32_t MSG_OBJET_SANS_TAILLE = 9180;
constexpr uint32_t MSG_PAGE_DESSIN = 8885;

// A signature value held by the test: one reference, given back at the end.
struct CSignature {
  CSignature() : pcl(CSignaturePDF::pclCree(nullptr, 0)) {}
  ~CSignature() { pcl->Release(); }
  ISignaturePDF* operator->() const { return pcl; }
  ISignaturePDF* p() const { return pcl; }
  CSignaturePDF* pcl;
};

bool bAMessage(const CXError& cl, uint32_t nMessage) {
  const auto& tab = cl.tabGetIdMessages();
  for (int i = 0; i < tab.nGetNombre(); ++i) {
    if (tab[i] == nMessage) return true;
  }
  return false;
}

// The signature's rectangle: from (10, 20), 30 mm wide and 15 mm high.
void Place(ISignaturePDF* pcl) {
  pcl->SetCoordonnee1(10.0);
  pcl->SetCoordonnee2(20.0);
  pcl->SetCoordonnee3(30.0);
  pcl->SetCoordonnee4(15.0);
}

class ObjetsJobTest : public kltest::CTestJobElements {
 protected:
  void SetUp() override {
    CTestJobElements::SetUp();
    Place(m_clSignature.p());
  }

  CSignature m_clSignature;
};

TEST_F(ObjetsJobTest, ASignatureIsABlockCommandOfASignatureElement) {
  m_clSignature->SetTexte(u"Signed");
  m_clSignature->SetValeur5(50);        // shade
  m_clSignature->SetValeur6(0x0000FF);  // colour
  m_clSignature->SetValeur7(1);         // not filled
  IObjetComposante* pclCadre = m_clSignature->pclGetObjet2();
  auto* pclObjetCadre = dynamic_cast<CObjetCadre*>(pclCadre);
  ASSERT_NE(pclObjetCadre, nullptr);
  pclObjetCadre->SetCouleur(0x00FF00);
  pclObjetCadre->SetCotes(1 | 4);  // top and left
  pclCadre->Release();
  ASSERT_TRUE(m_pclJob->bSelectPolice(6));

  ASSERT_TRUE(m_pclJob->bImprimeObjetGraphique(3, m_clSignature.p(), nullptr));
  EXPECT_EQ(m_clSignature->nGetValeur1(), 3) << "the object is given its index";
  ASSERT_EQ(m_clManager.m_tabSignatures.size(), 1u);
  kltest::CInfoEssai& clInfo = *m_clManager.m_tabSignatures[0];
  EXPECT_EQ(std::vector<int32_t>(clInfo.m_anTaille, clInfo.m_anTaille + 4), (std::vector<int32_t>{0, 0, 30000, 15000}));
  CKLMemoImage* pclImage = m_clSignature->pclGetImage();
  EXPECT_EQ(clInfo.m_clPartie.m_pclMemo, pclImage);
  pclImage->Release();
  const STTraitCadre* pstTraits = clInfo.m_clStyle.m_astTraits;  // left, right, top, bottom
  EXPECT_EQ((std::vector<int32_t>{pstTraits[0].bVisible, pstTraits[1].bVisible, pstTraits[2].bVisible,
                                  pstTraits[3].bVisible}),
            (std::vector<int32_t>{1, 0, 1, 0}));
  EXPECT_EQ(pstTraits[2].nCouleur, 0x00FF00u);
  EXPECT_EQ(clInfo.m_clStyle.m_stFond.nCouleur, PRN_nNuanceCouleur(0x0000FF, 50));
  EXPECT_EQ(clInfo.m_clStyle.m_stFond.bRempli, 0);

  auto tab = Elements();
  ASSERT_EQ(tab.size(), 1u);
  EXPECT_EQ(tab[0].nTypeCmd, 19u);
  EXPECT_EQ(tab[0].nNbParametres, 2);
  EXPECT_FALSE(tab[0].bObjetCompte) << "the second parameter is an empty counted object";
  EXPECT_EQ(tab[0].nType, 37);
  EXPECT_EQ(tab[0].pclInfo, &clInfo);
  EXPECT_EQ(tab[0].sTexte, u"Signed");
  EXPECT_EQ(tab[0].nPolice, 6);
  EXPECT_DOUBLE_EQ(tab[0].rc.dGauche, 10.0);
  EXPECT_DOUBLE_EQ(tab[0].rc.dHaut, 20.0);
  EXPECT_DOUBLE_EQ(tab[0].rc.dDroite, 40.0);
  EXPECT_DOUBLE_EQ(tab[0].rc.dBas, 35.0);
}

TEST_F(ObjetsJobTest, TheAlignmentCodesBecomeTheElementsAlignments) {
  struct STCas {
    int32_t nVertical, nHorizontal;
    int nCadrageV, nCadrageH;
  };
  const STCas atab[] = {{8, 1, 5, 2}, {16, 2, 6, 3}, {0, 0, 4, 1}, {4, 16, 4, 1}};
  for (const STCas& c : atab) {
    m_clSignature->SetValeur3(c.nVertical);
    m_clSignature->SetValeur4(c.nHorizontal);
    ASSERT_TRUE(m_pclJob->bImprimeObjetGraphique(0, m_clSignature.p(), nullptr));
  }
  auto tab = Elements();
  ASSERT_EQ(tab.size(), std::size(atab));
  for (size_t i = 0; i < tab.size(); ++i) {
    EXPECT_EQ(tab[i].nCadrageV, atab[i].nCadrageV) << i;
    EXPECT_EQ(tab[i].nCadrageH, atab[i].nCadrageH) << i;
  }
}

TEST_F(ObjetsJobTest, AnObjectWithoutSizeOrWithoutAnObjectIsRefused) {
  struct STCas {
    double dLargeur, dHauteur;
  };
  for (const STCas& c : {STCas{0.0, 15.0}, STCas{30.0, -1.0}}) {
    m_clSignature->SetCoordonnee3(c.dLargeur);
    m_clSignature->SetCoordonnee4(c.dHauteur);
    _CXErrorModule9 clErreur;
    EXPECT_FALSE(m_pclJob->bImprimeObjetGraphique(1, m_clSignature.p(), &clErreur));
    EXPECT_TRUE(bAMessage(clErreur, MSG_OBJET_SANS_TAILLE));
    EXPECT_EQ(clErreur.nGetNiveau(), 3u);
  }
  _CXErrorModule9 clErreur;
  EXPECT_FALSE(m_pclJob->bImprimeObjetGraphique(1, nullptr, &clErreur));
  EXPECT_EQ(clErreur.nGetIdErreur(), 90040u);
  EXPECT_TRUE(m_clManager.m_tabSignatures.empty());
  EXPECT_TRUE(Elements().empty());
}

TEST_F(ObjetsJobTest, WithoutAReportManagerTheObjectIsRefusedSilently) {
  PRN_SetManagerEtatExe(nullptr);
  _CXErrorModule9 clErreur;
  EXPECT_FALSE(m_pclJob->bImprimeObjetGraphique(1, m_clSignature.p(), &clErreur));
  EXPECT_EQ(clErreur.nGetNiveau(), uint32_t(ERR_NIVEAU_AUCUNE));
  PRN_SetManagerEtatExe(&m_clManager);
}

std::string sLit(const std::string& sChemin) {
  std::ifstream f(sChemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The host's main service of the drawing jobs: jobs keep it process-wide, so it lives as long as
// the process.
klvm::CVMPrincipal& PrincipalHote() {
  static klvm::CVMPrincipal* pcl = [] {
    auto* p = new klvm::CVMPrincipal;
    klvm::EnregistrePeintre(*p);
    klvm::EnregistrePageHTML(*p);
    return p;
  }();
  return *pcl;
}

// A host drawing: the painter loads the drawing's PDF file, whose page gives the new page its
// size, and the job prints the drawing alone into that file, over the drawing's page.
class DessinJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kltest::InstalleServicesHote();
    m_pclAncien = g_pclVMPrincipal;
    g_pclVMPrincipal = &PrincipalHote();
    m_pclJob = new CPrint(0, &PrincipalHote());
    m_sPosix = std::filesystem::temp_directory_path() / ("klprint_dessin_" + std::to_string(getpid()) + ".pdf");
    // one A5 page
    cairo_surface_t* p = cairo_pdf_surface_create(m_sPosix.c_str(), 419.528, 595.276);
    cairo_t* cr = cairo_create(p);
    cairo_rectangle(cr, 100, 100, 50, 50);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(p);
    ASSERT_EQ(sLit(m_sPosix).rfind("%PDF-", 0), 0u);
    m_sNom.assign(m_sPosix.begin(), m_sPosix.end());
    Place(m_clSignature.p());
  }
  void TearDown() override {
    m_pclJob->WaitWorkerIdle(0);
    m_pclJob->Release();
    g_pclVMPrincipal = m_pclAncien;
    std::filesystem::remove(m_sPosix);
  }

  kltest::CManagerInfos m_clManager;
  CSignature m_clSignature;
  CPrint* m_pclJob = nullptr;
  IVMPrincipal* m_pclAncien = nullptr;
  std::string m_sPosix;
  std::u16string m_sNom;
};

TEST_F(DessinJobTest, ADrawingThatCannotBePrintedSaysWhyAndChoosesNoDestination) {
  struct STCas {
    const char* pszCas;
    double dLargeur;
    int32_t nPage;
    bool bFichier;
    uint32_t nMessage;  // 0: a message of its own text
    uint32_t nNiveau;
  };
  const STCas atab[] = {
      {"no width", 0.0, 1, true, MSG_OBJET_SANS_TAILLE, 3},
      {"a page the picture lacks", 30.0, 2, true, MSG_PAGE_DESSIN, 2},
      {"no file", 30.0, 1, false, 0, 3},
  };
  const int nDestination = m_pclJob->nGetDestination();
  const std::string sSource = sLit(m_sPosix);
  for (const STCas& c : atab) {
    SCOPED_TRACE(c.pszCas);
    m_clSignature->SetCoordonnee3(c.dLargeur);
    m_clSignature->SetValeur2(c.nPage);
    const std::u16string sNom = c.bFichier ? m_sNom : m_sNom + u".absent";
    _CXErrorModule9 clErreur;
    EXPECT_FALSE(m_pclJob->bImprimeDessin(sNom.c_str(), m_clSignature.p(), &clErreur));
    if (c.nMessage != 0) {
      EXPECT_TRUE(bAMessage(clErreur, c.nMessage));
    }
    EXPECT_NE(std::u16string(clErreur.pszGetMessage() ? clErreur.pszGetMessage() : u""), u"");
    EXPECT_EQ(clErreur.nGetNiveau(), c.nNiveau);
    EXPECT_EQ(m_pclJob->nGetDestination(), nDestination);
  }
  // a drawing that would print, but with no report manager to print it through
  m_clSignature->SetCoordonnee3(30.0);
  m_clSignature->SetValeur2(1);
  PRN_SetManagerEtatExe(nullptr);
  EXPECT_FALSE(m_pclJob->bImprimeDessin(m_sNom.c_str(), m_clSignature.p(), nullptr));
  PRN_SetManagerEtatExe(&m_clManager);
  EXPECT_EQ(m_pclJob->nGetDestination(), nDestination);
  EXPECT_FALSE(m_pclJob->bModeEtat());
  EXPECT_FALSE(m_pclJob->bGarderFichier());
  EXPECT_EQ(sLit(m_sPosix), sSource) << "the drawing's file is left as it was";
  EXPECT_TRUE(m_clManager.m_tabSignatures.empty());
}

// A drawing whose document does not open ends its document all the same: the next one keeps
// nothing of the drawing's page.
TEST_F(DessinJobTest, ADrawingThatDoesNotOpenLeavesNoPageSizeBehind) {
  const std::string sSource = sLit(m_sPosix);
  m_pclJob->Abort(FALSE);
  EXPECT_FALSE(m_pclJob->bImprimeDessin(m_sNom.c_str(), m_clSignature.p(), nullptr));
  EXPECT_FALSE(m_pclJob->bModeEtat());
  EXPECT_FALSE(m_pclJob->bGarderFichier());
  for (COutput* pcl : {m_pclJob->pChercheSortie(CPrint::NOM_IMPRIMANTE), m_pclJob->pGetSortieMesure()}) {
    if (pcl == nullptr) continue;
    const CDriverInfo* pclReglages = pcl->pGetDriverInfo();
    ASSERT_NE(pclReglages, nullptr);
    EXPECT_FALSE(pclReglages->m_bLargeurDonnee || pclReglages->m_bHauteurDonnee || pclReglages->m_bOrientationDonnee);
  }
  EXPECT_EQ(sLit(m_sPosix), sSource);
  // and the job prints the next drawing
  EXPECT_TRUE(m_pclJob->bImprimeDessin(m_sNom.c_str(), m_clSignature.p(), nullptr));
  EXPECT_TRUE(m_pclJob->bFinDocument());
}

TEST_F(DessinJobTest, ADrawingKeepsItsFileAndHoldsOffGraphicObjectsUntilTheEnd) {
  const std::string sSource = sLit(m_sPosix);
  ASSERT_TRUE(m_pclJob->bImprimeDessin(m_sNom.c_str(), m_clSignature.p(), nullptr));
  EXPECT_EQ(m_pclJob->nGetDestination(), 10006);
  // the document's page is the drawing's page, upright, in tenths of a millimetre
  ASSERT_NE(m_pclJob->pGetSortieCourante(), nullptr);
  const CDriverInfo* pclReglages = m_pclJob->pGetSortieCourante()->pGetDriverInfo();
  ASSERT_NE(pclReglages, nullptr);
  EXPECT_TRUE(pclReglages->m_bLargeurDonnee && pclReglages->m_bHauteurDonnee);
  EXPECT_EQ(pclReglages->m_nLargeurPage, 1480);
  EXPECT_EQ(pclReglages->m_nHauteurPage, 2100);
  EXPECT_EQ(pclReglages->m_nOrientation, 1);
  // the drawing's document is a report's, written into the drawing's file, which the export
  // keeps and opens at once
  EXPECT_TRUE(m_pclJob->bModeEtat());
  EXPECT_TRUE(m_pclJob->bGarderFichier());
  ASSERT_EQ(m_clManager.m_tabSignatures.size(), 1u) << "the drawing is a signature element";
  const int32_t* pn = m_clManager.m_tabSignatures[0]->m_anTaille;
  EXPECT_EQ(std::vector<int32_t>(pn, pn + 4), (std::vector<int32_t>{0, 0, 30000, 15000}));
  _CXErrorModule9 clErreur;
  EXPECT_FALSE(m_pclJob->bImprimeObjetGraphique(1, m_clSignature.p(), &clErreur));
  EXPECT_EQ(clErreur.nGetIdErreur(), 90039u);
  // the export tells the page object which page of the kept file the drawing goes over
  EXPECT_EQ(m_pclJob->nGetPageGardee(), 1);
  EXPECT_TRUE(m_pclJob->bFinDocument());
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_FALSE(m_pclJob->bModeEtat()) << "the next document is an ordinary one";
  EXPECT_FALSE(m_pclJob->bGarderFichier());
  // the drawing's file is still one page of A5, its own page with the drawing laid over it
  const std::string sApres = sLit(m_sPosix);
  EXPECT_EQ(sApres.rfind("%PDF-", 0), 0u);
  EXPECT_NE(sApres, sSource);
  qpdf_data q = qpdf_init();
  qpdf_silence_errors(q);
  ASSERT_EQ(qpdf_read(q, m_sPosix.c_str(), nullptr) & QPDF_ERRORS, 0);
  EXPECT_EQ(qpdf_get_num_pages(q), 1);
  unsigned char* pContenu = nullptr;
  size_t nContenu = 0;
  qpdf_oh_get_page_content_data(q, qpdf_get_page_n(q, 0), &pContenu, &nContenu);
  const std::string sContenu(reinterpret_cast<const char*>(pContenu), nContenu);
  std::free(pContenu);
  qpdf_cleanup(&q);
  EXPECT_NE(sContenu.find(" Do Q"), std::string::npos) << "the drawing is drawn over the page: " << sContenu;
  EXPECT_TRUE(m_pclJob->bImprimeObjetGraphique(1, m_clSignature.p(), nullptr)) << "the close lifts the hold";
}

}  // namespace
