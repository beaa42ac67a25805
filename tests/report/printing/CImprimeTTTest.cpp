// The document printer over a document of the stand-in host's document module, printed through
// a recording print interface: the report's name and page format from the document, each page's
// print zone, page format, break and page block, and the elements of a page with their keys,
// places and print informations.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "outputs/elements/CRectBloc.h"
#include "platform/vm/lib/objects/CDocumentVM.h"
#include "report/model/printables/CPrnElement.h"
#include "report/model/report/CEtatPourTT.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/informations/CInfoChampImpression_BaseTT.h"
#include "report/printing/printers/CImprimeTT.h"
#include "tests/report/printing/ImprimeEtatPageFixture.h"

namespace {

using klvm::CDocumentVM;
using klvm::STPageVM;

// A page block as the print interface received it: its size and its elements' type, key,
// rectangle (mm) and offsets.
struct STBloc {
  // Width and height come from the block's own rectangle as right minus left and bottom minus top,
  // so they are in mm like the element rectangles.
  double dLargeur = 0, dHauteur = 0;
  struct STElement {
    int nType, nCle;
    CRectBloc rc;
    // Offsets are whole pixels, unlike rc: a margin of 96 here stands beside a rectangle edge of
    // 25.4 mm.
    int nPageX, nPageY, nConteneurX, nConteneurY;
  };
  std::vector<STElement> tab;
};

class ImprimeTT : public ::testing::Test {
 protected:
  // The observer copies each block into plain values as it is sent, so the tests can compare
  // sizes, keys and places once the run is over.
  void SetUp() override {
    // A zero result would count as a refused block and stop the run before the next page.
    m_clImp.SetResultat("bImprimeElement", 1);
    m_clImp.SetObservateurElement([this](IPrnElement* pcl, int, double*, double) {
      STBloc st;
      CRectBloc rc;
      pcl->GetRect(&rc);
      st.dLargeur = rc.dDroite - rc.dGauche;
      st.dHauteur = rc.dBas - rc.dHaut;
      CTabPrnElements* pclListe = pcl->pclGetListeElementsSiExiste();
      // A block may have no element list at all; it is then recorded with its size and an empty
      // tab.
      for (int i = 0; pclListe != nullptr && i < pclListe->nGetNombre(); ++i) {
        IPrnElement* pclElement = (*pclListe)[i];
        CRectBloc r;
        pclElement->GetRect(&r);
        auto* pclInfo = dynamic_cast<CInfoChampImpression_BaseTT*>(pclElement->pGetInfoChampImpression());
        // A failed assertion leaves the lambda only, not the test. The block is then not recorded,
        // so the checks on m_tabBlocs fail as well.
        ASSERT_NE(pclInfo, nullptr);
        st.tab.push_back({pclElement->nGetType(), pclElement->nGetCleTri(), r, pclInfo->nGetDecalagePageX(),
                          pclInfo->nGetDecalagePageY(), pclInfo->nGetDecalageConteneurX(), pclInfo->nGetDecalageConteneurY()});
      }
      m_tabBlocs.push_back(st);
    });
    m_pclDriver = new CBigImpression(&m_clComposante, &m_clImp);
  }
  // The driver holds pointers to m_clComposante and m_clImp, so it must go while these members
  // still exist. A test that has deleted it already sets the pointer to null, which makes this
  // delete harmless.
  void TearDown() override { delete m_pclDriver; }

  // Sizes are in thousandths of a millimetre (210000 is 210 mm) while margins are in pixels. The
  // two margins of 96 pixels end up on all four sides: a default page gives a block 210 - 2 x 25.4
  // = 159.2 mm wide. The page is returned by reference so that a test can add elements or turn it.
  STPageVM& Page(int32_t nLargeur = 210000, int32_t nHauteur = 297000) {
    STPageVM& st = m_clDocument.AjoutePage();
    st.nLargeur = nLargeur;
    st.nHauteur = nHauteur;
    st.stMarges = {96, 96, 0, 0};
    return st;
  }
  // The printer of a report made for the document, its page handlers installed.
  CImprimeTT* Imprimeur() {
    // Neither the report nor the printer is deleted by the tests: the printer is handed to the
    // driver, and deleting the driver must leave no hold on the document.
    auto* pclEtat = new CEtatPourTT(static_cast<IDocumentHote*>(&m_clDocument));
    auto* pcl = new CImprimeTT(m_pclDriver, &m_clComposante, &m_clImp, pclEtat);
    m_pclDriver->AjouteImprimeur(pcl);
    pcl->InstalleGestionnairesPage(&m_clImp);
    return pcl;
  }
  // Keeps the recorded calls in the order they were made. The parenthesis added to the name makes
  // the match exact: "SetZoneImpression" would not pick up "SetZoneImpressionEx(...)".
  std::vector<std::string> Appels(std::initializer_list<const char*> tab) const {
    std::vector<std::string> r;
    for (auto& s : m_clImp.tabTextes())
      for (const char* p : tab)
        if (s.rfind(std::string(p) + "(", 0) == 0) r.push_back(s);
    return r;
  }

  kltest::CImpressionEnregistree m_clImp;
  klpage::CComposante m_clComposante;
  CDocumentVM m_clDocument;
  CBigImpression* m_pclDriver = nullptr;
  std::vector<STBloc> m_tabBlocs;
};

// The name is the file's, without folders or extension; a document that has no path yet falls back
// to "Document".
TEST_F(ImprimeTT, TheReportIsNamedAfterTheDocumentsFile) {
  const struct {
    std::u16string sChemin, sNom;
  } tabCas[] = {{u"", u"Document"}, {u"/home/ada/letters/order.odt", u"order"}};
  for (const auto& c : tabCas) {
    m_clDocument.SetChemin(c.sChemin);
    CImprimeTT* pcl = Imprimeur();
    EXPECT_EQ(std::u16string(pcl->pclGetEtat()->sGetNom().pszGetTexte()), c.sNom);
    IDocumentHote* pclDocument = CImprimeTT::pclGetDocument(pcl);
    EXPECT_EQ(pclDocument, static_cast<IDocumentHote*>(&m_clDocument));
    // The pointer comes with a hold on the document, which the caller has to give back.
    if (pclDocument != nullptr) pclDocument->Release();
    EXPECT_TRUE(pcl->bEstDocument());
  }
}

// The second size matches no paper, so it goes through whole pixels: 100 mm is 377.95 pixels,
// rounded to 378, which converts back to 100.0125 mm rather than 100.
TEST_F(ImprimeTT, TheReportTakesItsPaperFromTheDocumentsPage) {
  const struct {
    int32_t nLargeur, nHauteur;
    uint32_t nFormat;
    double dLargeur, dHauteur;
  } tabCas[] = {
      {210000, 297000, 2, 210.0, 297.0},
      // no paper of that size: the page's own, as its pixels give it
      {100000, 50000, 0, 378 * 25.4 / 96, 189 * 25.4 / 96},
  };
  for (const auto& c : tabCas) {
    // The pages of the previous case are removed, since the report takes its paper from the first
    // page.
    m_clDocument.tabPages().clear();
    Page(c.nLargeur, c.nHauteur);
    CEtatExe* pclEtat = Imprimeur()->pclGetEtat();
    EXPECT_EQ(pclEtat->nFormatPapier, c.nFormat) << c.nLargeur;
    EXPECT_NEAR(pclEtat->dLargeurPage, c.dLargeur, 1e-9);
    EXPECT_NEAR(pclEtat->dHauteurPage, c.dHauteur, 1e-9);
  }
  m_clDocument.tabPages().clear();
  CEtatExe* pclVide = Imprimeur()->pclGetEtat();
  EXPECT_EQ(pclVide->nFormatPapier, 0u) << "a document without pages";
  EXPECT_EQ(pclVide->dLargeurPage, 0.0);
}

TEST_F(ImprimeTT, EachPageSetsItsZoneAndFormatAndBecomesOnePageBlock) {
  Page();
  Page(215900, 279400).bPortrait = false;
  CImprimeTT* pcl = Imprimeur();
  // Forgets the calls recorded while the printer was built, so that only those of the run are
  // compared.
  m_clImp.Vide();
  ASSERT_TRUE(pcl->bImprime(0));
  // 96 pixels of margin, as the pixels convert
  char sz[32];
  // The recorded calls are compared as text, and 96 * 25.4 / 96 need not be exactly 25.4 in
  // floating point. Seventeen significant digits reproduce the computed double exactly.
  std::snprintf(sz, sizeof sz, "%.17g", 96 * 25.4 / 96);
  const std::string s = sz;
  ASSERT_NEAR(std::stod(s), 25.4, 1e-9);
  const std::string sZone = "SetZoneImpressionEx(1, ptr, ptr, " + s + ", " + s + ", " + s + ", " + s + ")";
  EXPECT_EQ(Appels({"SetZoneImpressionEx", "pCreeFormatPage", "bSautPageMoteur", "SetPositionYEtat"}),
            (std::vector<std::string>{"SetPositionYEtat(0)", sZone, "pCreeFormatPage(2100, 2970, 1)", sZone,
                                      "pCreeFormatPage(2150, 2790, 2)", "bSautPageMoteur()"}));
  ASSERT_EQ(m_tabBlocs.size(), 2u);
  EXPECT_NEAR(m_tabBlocs[0].dLargeur, 159.2, 1e-9);
  EXPECT_NEAR(m_tabBlocs[0].dHauteur, 246.2, 1e-9);
  // only the first page gives the report its page
  EXPECT_EQ(pcl->pclGetEtat()->dLargeurPage, 210.0);
  EXPECT_TRUE(pcl->pclGetEtat()->bPortrait);
  EXPECT_EQ(m_clDocument.nGetMode(), 1) << "the drawing mode is given back";
}

// With 1 as argument the vertical position is not reset to 0, yet the page is still sent as one
// block.
TEST_F(ImprimeTT, AContinuedPrintOnlyInitialisesTheReport) {
  Page();
  CImprimeTT* pcl = Imprimeur();
  m_clImp.Vide();
  pcl->bImprime(1);
  EXPECT_EQ(m_clImp.nAppels("SetPositionYEtat"), 0);
  EXPECT_EQ(m_tabBlocs.size(), 1u);
}

TEST_F(ImprimeTT, ElementsTakeTheirKeysAndTheirContainersPlaces) {
  STPageVM& st = Page();
  klvm::STZoneTexteVM stZone;
  // The rectangle is left, top, width and height in pixels: the bottom edge is 48 + 96 = 144
  // pixels, the 38.1 mm expected below.
  stZone.stRect = {96, 48, 192, 96};
  CDocumentVM::AjouteZone(st.tabElements, stZone);
  const struct {
    int nVersion, nPlacement, nCle;
  } tabDessins[] = {{2, 2, 1}, {3, 0, 1}, {3, 1, 2}, {3, 2, 3}, {3, 5, 1}};
  for (const auto& d : tabDessins) {
    klvm::STDessinVM stDessin;
    stDessin.stRect = {0, 0, 10, 10};
    stDessin.nVersion = d.nVersion;
    stDessin.nPlacement = d.nPlacement;
    CDocumentVM::AjouteDessin(st.tabElements, stDessin);
  }
  // Places add up through nested containers: 10 + 5 = 15 across and 20 + 5 = 25 down for the zone
  // inside both.
  klvm::STConteneurVM& clExterne = CDocumentVM::AjouteConteneur(st.tabElements, {10, 20, 300, 300});
  klvm::STConteneurVM& clInterne = CDocumentVM::AjouteConteneur(clExterne.tabElements, {5, 5, 100, 100});
  CDocumentVM::AjouteZone(clInterne.tabElements, stZone);
  klvm::STNumerotationVM stNumero;
  stNumero.stRect = {0, 900, 96, 24};
  CDocumentVM::AjouteNumerotation(st.tabElements, stNumero);
  Imprimeur()->bImprime(0);
  ASSERT_EQ(m_tabBlocs.size(), 1u);
  const std::vector<STBloc::STElement>& tab = m_tabBlocs[0].tab;
  // One zone, five drawings, the nested zone and the page number make eight; the two containers
  // add no element of their own.
  ASSERT_EQ(tab.size(), 8u);
  EXPECT_EQ(tab[0].nType, 39);
  EXPECT_EQ(tab[0].nCle, 2);
  // The left edge is the zone's own 96 pixels. The page margin is not added to it, and is carried
  // separately by nPageX.
  EXPECT_NEAR(tab[0].rc.dGauche, 25.4, 1e-9);
  EXPECT_NEAR(tab[0].rc.dBas, 38.1, 1e-9);
  for (size_t i = 0; i < std::size(tabDessins); ++i) {
    EXPECT_EQ(tab[1 + i].nType, 18);
    EXPECT_EQ(tab[1 + i].nCle, tabDessins[i].nCle) << "version " << tabDessins[i].nVersion << ", placement " << tabDessins[i].nPlacement;
  }
  const STBloc::STElement& stDedans = tab[6];
  EXPECT_NEAR(stDedans.rc.dGauche, (96 + 15) * 25.4 / 96, 1e-9);
  EXPECT_NEAR(stDedans.rc.dHaut, (48 + 25) * 25.4 / 96, 1e-9);
  EXPECT_EQ(std::vector<int>({stDedans.nConteneurX, stDedans.nConteneurY}), std::vector<int>({15, 25}));
  EXPECT_EQ(std::vector<int>({tab[0].nConteneurX, tab[0].nPageX, tab[0].nPageY}), std::vector<int>({0, 96, 96}))
      << "outside containers, only the page's margins";
  EXPECT_EQ(tab[7].nType, 39);
  // The page number was added after the containers, so an offset not taken back on leaving them
  // would show here.
  EXPECT_EQ(tab[7].nConteneurX, 0) << "the containers closed";
  // The driver is deleted early because the count of holds can only be checked once the printer
  // and its report are gone; the null pointer keeps TearDown from deleting it twice.
  delete m_pclDriver;
  m_pclDriver = nullptr;
  EXPECT_EQ(m_clDocument.nGetCompte(), 0u) << "no hold on the document is left with the run";
}

}  // namespace
