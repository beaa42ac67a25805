// The print information of a hierarchical item: its indentation by level and step, and the tree
// lines it draws from the tree state of the current record.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <cairo.h>

#include "outputs/css/IConvertisseurPeintre.h"
#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/api/STParamMesure.h"
#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "platform/vm/api/ValeursVM.h"
#include "foundation/host/HostServices.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/informations/CFabriqueInfoChamp.h"
#include "report/printing/informations/CInfoChampImpression_RubHierarchique.h"
#include "report/sources/framework/CSource.h"
#include "tests/report/printing/ImprimeurScripte.h"

namespace {

// Stands in for the drawing surface and records what a draw call asks of it: single lines in tab,
// images given a target rectangle in tabImages, parts of images in tabParties. It lives on the
// test's stack, so AddRef and vLibere answer a constant 1 and nothing is freed. Calls that just
// have an empty body go unnoticed by the tests.
class CSurfaceTraits final : public ISurfaceHote {
 public:
  struct Ligne {
    POINT a, b;
    // Comparing two vectors of Ligne uses this. The ends are compared in order, so a line drawn
    // from b to a does not equal one drawn from a to b.
    bool operator==(const Ligne& o) const { return a.x == o.a.x && a.y == o.a.y && b.x == o.b.x && b.y == o.b.y; }
  };
  uint32_t AddRef() override { return 1; }
  uint32_t vLibere() override { return 1; }
  // The surface answers 1000 x 1000, larger than the 500 x 100 rows drawn on it, so a line or
  // image past the row would still be recorded as given.
  int nGetLargeur() const override { return 1000; }
  int nGetHauteur() const override { return 1000; }
  IPoliceHote* pCreePolice() override { return nullptr; }
  void vSelectionnePolice(IPoliceHote*) override {}
  BOOL bGetMetriques(IPoliceHote*, double[NB_METRIQUES]) override { return 0; }
  void DessineTexte(IPoliceHote*, const STAttributTexte*, const STRectEntier*, const WCHAR*, int32_t[2], int32_t*) override {}
  void vRemplitRectangle(const RECT&, const CBrosse&) override {}
  void vDessineRectangle(const RECT&, const CBrosse*, const STParamMesure*) override {}
  // A polyline fails the test at once: its points would not reach tab, and the comparison with the
  // expected lines would then mislead.
  void vDessinePolyligne(const POINT*, int, const STParamMesure&) override { ADD_FAILURE() << "tree lines are single lines"; }
  // The pen is checked here for each line, so tests that look at images alone still fail if a tree
  // line comes with another size, thickness or colour.
  void vDessineLigne(const POINT& a, const POINT& b, const STParamMesure& stPlume) override {
    EXPECT_EQ(stPlume.nTaille, 64u);
    EXPECT_EQ(stPlume.nEpaisseur, 1);
    EXPECT_EQ(stPlume.nCouleur, 0x00C0C0C0u);
    tab.push_back({a, b});
  }
  void vDessineImage(IImageHote*, const IStyleImage*) override {}
  // The symbol of an item arrives through this call; the item's own image arrives through
  // vDessinePartieImage. Separate lists let a test tell which of the two was drawn.
  void vDessineImageDans(IImageHote* pclImage, const RECT& rc) override { tabImages.push_back({pclImage, rc}); }
  void vDessinePartieImage(IImageHote* pclImage, const RECT&, const RECT& rc) override { tabParties.push_back({pclImage, rc}); }
  IBitmapHote* pGetBitmap() override { return nullptr; }
  struct Image {
    IImageHote* pclImage;
    RECT rc;
  };
  std::vector<Ligne> tab;
  std::vector<Image> tabImages;
  std::vector<Image> tabParties;
};

// 10 device units per millimetre.
class CPeintreDix final : public IConvertisseurPeintre {
 public:
  ULONG AddRef() override { return ++nRefs; }
  void vRelease() override { --nRefs; }
  // Adding 0.5 before the cast rounds to the nearest unit, which holds for values from zero up:
  // 8.1 mm gives 81.5, cut to 81. Without it, a product just under a whole number would lose a
  // unit and the exact coordinates expected below would not match.
  int nMmVersUniteX(double d) override { return static_cast<int>(d * 10.0 + 0.5); }
  int nMmVersUniteY(double d) override { return static_cast<int>(d * 10.0 + 0.5); }
  double dUniteVersMmX(int n) override { return n / 10.0; }
  double dUniteVersMmY(int n) override { return n / 10.0; }
  double dGetRapportLargeur() override { return 1.0; }
  double dGetRapportHauteur() override { return 1.0; }
  // Counts without ever deleting, since the painter is a local variable of the test.
  int nRefs = 1;
};

// A tree whose current record answers, per level, whether it is the last item there.
class CSourceArbre final : public CSource {
 public:
  CSourceArbre(std::vector<BOOL> tabDerniers, BOOL bEnfants)
      : CSource(nullptr, nullptr), m_tabDerniers(std::move(tabDerniers)), m_bEnfants(bEnfants) {}
  BOOL bLitPremier() override { return FALSE; }
  BOOL bLitSuivant(uintptr_t) override { return FALSE; }
  BOOL bLitPrecedent() override { return FALSE; }
  void Ferme() override {}
  BOOL bOuvre(uintptr_t, uintptr_t) override { return TRUE; }
  BOOL bLitRubrique(const WCHAR*, CAny*, const STOptionsLecture*) override { return FALSE; }
  // The answer is the table's entry for level n: TRUE when the current record is the last one
  // there. The test for n >= 0 comes before the cast, as a negative level would otherwise become a
  // huge index. Levels outside the table answer FALSE, that is, not last.
  BOOL bAllerAuNiveau(int n) override {
    return n >= 0 && static_cast<size_t>(n) < m_tabDerniers.size() ? m_tabDerniers[static_cast<size_t>(n)] : FALSE;
  }
  BOOL bASousNiveau() override { return m_bEnfants; }

 private:
  std::vector<BOOL> m_tabDerniers;
  BOOL m_bEnfants;
};

// Holds a report, a block, one field and one printed element for each test. Tests set the field up
// first, with Hierarchique and if needed Arbre, and build the information afterwards.
class InfoRubHierarchique : public ::testing::Test {
 protected:
  void SetUp() override {
    etat = new CEtatExe();
    bloc = new CBlocExe(etat);
    champ = CChampExe::pclCreeChamp(eCHAMP_RUBRIQUE, etat, bloc);
    // The rectangle is in millimetres with the right edge as its fourth value, so the field is 10
    // high and 50 wide. At ten units per millimetre that is the 500 x 100 row drawn in the tests.
    champ->SetRect({0.0, 10.0, 0.0, 50.0});
    prn = new CPrnChamp;
  }
  void TearDown() override {
    // The report's pointer is cleared before the printer is deleted, so the report does not keep a
    // dead address while it is released. Tests that never call Arbre leave imprimeur null, hence
    // the check. The field and the block go before the report they were made with.
    etat->pclImprimeur = nullptr;
    if (imprimeur != nullptr) imprimeur->RemplaceSource(nullptr);  // the printer gives its source back
    delete imprimeur;
    prn->Release();
    champ->Release();
    bloc->Release();
    etat->Release();
  }
  // The step dPas is in millimetres and the information answers in thousandths: 3.0 becomes 3000.
  // The vertical margin of 0.75 is what comes back as the second value, 750.
  void Hierarchique(int nNiveau, double dPas) {
    champ->m_bRubriqueHierarchique = 1;
    champ->m_nNiveauHierarchie = nNiveau;
    champ->m_bMargesPropres = 1;
    champ->m_dMargeHorizontale = dPas;
    champ->m_dMargeVerticale = 0.75;
  }
  // Call it at most once per test, before building the information: imprimeur holds a single
  // printer, and TearDown deletes just that one. The scripted printer is handed the new source,
  // and TearDown makes it give the source back.
  void Arbre(std::vector<BOOL> tabDerniers, BOOL bEnfants) {
    imprimeur = new klessai::CImprimeurScripte(etat);
    imprimeur->RemplaceSource(new CSourceArbre(std::move(tabDerniers), bEnfants));
    etat->pclImprimeur = imprimeur;
  }
  // Draws the background of a 50 x 10 mm row and returns the lines in drawing order. The painter
  // must be set before bDessine, which needs it to turn millimetres into units, and taken away
  // again before returning, because it is a local that the information would otherwise still point
  // to.
  std::vector<CSurfaceTraits::Ligne> Traits(CInfoChampImpression_RubHierarchique* pclInfo) {
    CPeintreDix peintre;
    pclInfo->SetObjetCadre(&peintre, TRUE);
    CSurfaceTraits surface;
    pclInfo->bDessine(&surface, RECT{0, 0, 500, 100}, CInfoChampImpression_BaseEtat::DESSIN_FOND);
    pclInfo->SetObjetCadre(nullptr, FALSE);
    return surface.tab;
  }
  CEtatExe* etat = nullptr;
  CBlocExe* bloc = nullptr;
  CChampExe* champ = nullptr;
  CPrnChamp* prn = nullptr;
  klessai::CImprimeurScripte* imprimeur = nullptr;
};

// The expected values follow level x step + tail + 500. At level 0 or below the tail is one step;
// from level 1 it is twice the larger of step - 2100 and 2100. For level 2 and a step of 5000:
// 10000 + 2 x 2900 + 500 = 16300.
TEST_F(InfoRubHierarchique, TheIndentationFollowsTheLevelAndTheStep) {
  const struct {
    bool bHierarchique;
    int nNiveau;
    double dPas;
    int32_t nRetrait;
  } tabCas[] = {
      {false, 3, 3.0, 500},            // not hierarchical: level -1, 3000 x -1 + 3000 + 500
      {true, 0, 3.0, 3500},            // level 0: the step once
      {true, 1, 3.0, 3000 + 4200 + 500},  // 3000 - 2100 is not above 2100
      {true, 2, 5.0, 10000 + 5800 + 500},  // (5000 - 2100) x 2
  };
  for (const auto& c : tabCas) {
    Hierarchique(c.nNiveau, c.dPas);
    // Hierarchique has just switched the flag on, so it is switched off again here while the level
    // stays 3. The case thus shows that a stored level counts for nothing without the flag.
    if (!c.bHierarchique) champ->m_bRubriqueHierarchique = 0;
    auto* pclInfo = new CInfoChampImpression_RubHierarchique(prn, champ, 0);
    // Both start at -1, a value no case expects, so an output left unwritten would show.
    int32_t nRetrait = -1, nSecond = -1;
    EXPECT_TRUE(pclInfo->bGetRetrait(&nRetrait, &nSecond));
    EXPECT_EQ(nRetrait, c.nRetrait) << c.nNiveau << " " << c.dPas;
    EXPECT_EQ(nSecond, 750);
    EXPECT_EQ(pclInfo->nGetNiveau(), c.bHierarchique ? c.nNiveau : -1);
    EXPECT_TRUE(pclInfo->bGetRetrait(nullptr, nullptr)) << "either output may be left out";
    pclInfo->Release();
  }
}

// The level is 2 and the step 3 mm, so the line of level n stands at n x 3000 + 2100 thousandths.
// Level 0 also goes on in this tree, yet no line is expected for it at 21.
TEST_F(InfoRubHierarchique, TheLinesFollowTheTreeOfTheCurrentRecord) {
  Hierarchique(2, 3.0);
  // last at level 2, level 1 goes on below, children below this item
  Arbre({FALSE, FALSE, TRUE}, TRUE);
  auto* pclInfo = new CInfoChampImpression_RubHierarchique(prn, champ, 0);
  EXPECT_TRUE(pclInfo->bDernierAuNiveau(2));
  EXPECT_TRUE(pclInfo->bASousNiveau());
  const std::vector<CSurfaceTraits::Ligne> tabAttendu = {
      {{81, 0}, {81, 50}},     // the item's own line stops at the middle: 2 x 3000 + 2100
      {{81, 50}, {102, 50}},   // its branch: max(900, 2100)
      {{51, 0}, {51, 100}},    // level 1 goes on: 3000 + 2100
      {{111, 80}, {111, 100}}, // down to the children: 3 x 3000 + 2100, 2 mm long
  };
  // Vector equality makes the order part of the check: own line, branch, outer level, then
  // children.
  EXPECT_EQ(Traits(pclInfo), tabAttendu);
  // a clone keeps the tree state
  IInfoChampImpression* pclClone = pclInfo->pclClonePour(prn);
  // The clone has no painter of its own to rely on here; Traits gives it one and draws it on a
  // fresh surface.
  EXPECT_EQ(Traits(static_cast<CInfoChampImpression_RubHierarchique*>(pclClone)), tabAttendu);
  pclClone->Release();
  pclInfo->Release();
}

// With no printer on the report there is no source to ask. The item then counts as not last, so
// its line goes down to 100 instead of stopping at 50, and neither the line of level 1 nor the one
// to the children is drawn.
TEST_F(InfoRubHierarchique, WithoutTheTreeStateTheItemsLineRunsTheFullHeight) {
  Hierarchique(2, 3.0);
  auto* pclInfo = new CInfoChampImpression_RubHierarchique(prn, champ, 0);
  const std::vector<CSurfaceTraits::Ligne> tabAttendu = {{{81, 0}, {81, 100}}, {{81, 50}, {102, 50}}};
  EXPECT_EQ(Traits(pclInfo), tabAttendu);
  pclInfo->Release();
  // a first-level item draws nothing
  Hierarchique(0, 3.0);
  pclInfo = new CInfoChampImpression_RubHierarchique(prn, champ, 0);
  EXPECT_TRUE(Traits(pclInfo).empty());
  pclInfo->Release();
}

// A small picture as PNG bytes.
std::string sPng() {
  // A new cairo ARGB32 surface starts with all its bytes at zero, so the picture is wholly
  // transparent. The transparency check on the symbol depends on this.
  cairo_surface_t* p = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  std::string s;
  cairo_surface_write_to_png_stream(
      p,
      [](void* pFerme, const unsigned char* pOctets, unsigned int n) {
        // Cairo may call this several times for one picture, so the bytes are appended. The lambda
        // captures nothing, which lets it pass as a C callback, and the string travels through the
        // closure pointer.
        static_cast<std::string*>(pFerme)->append(reinterpret_cast<const char*>(pOctets), n);
        return CAIRO_STATUS_SUCCESS;
      },
      &s);
  cairo_surface_destroy(p);
  return s;
}

// The host's painter, for the test that makes one.
struct CPeintreHote {
  CPeintreHote() {
    klvm::EnregistrePeintre(clPrincipal);
    g_pclVMPrincipal = &clPrincipal;
  }
  // The old global is put back while clPrincipal still exists, as a destructor's body runs before
  // the members are destroyed.
  ~CPeintreHote() { g_pclVMPrincipal = pclAncien; }
  klvm::CVMPrincipal clPrincipal;
  // Member initialisers run before the constructor's body, so this saves the previous global
  // before the body replaces it.
  IVMPrincipal* pclAncien = g_pclVMPrincipal;
};

TEST_F(InfoRubHierarchique, TheSymbolWidensTheIndentationAndIsDrawnWhenTheRowHoldsIt) {
  CPeintreHote clPeintreHote;  // loads the symbol
  Hierarchique(2, 5.0);
  const std::string s = sPng();
  CAny vOctets;
  vOctets.SetType(TYPE_BIN);
  vOctets.pclValeur()->nSetDonnees(s.data(), static_cast<uint32_t>(s.size()));
  vOctets.SetFlags(0);
  CXError clErreur(&gstModuleDef);
  ASSERT_TRUE(champ->bSetPropriete(99, &vOctets, &clErreur));  // the symbol of an item without children
  auto* pclInfo = new CInfoChampImpression_RubHierarchique(prn, champ, 0);
  ASSERT_TRUE(pclInfo->bASymbole());
  int32_t nRetrait = 0;
  pclInfo->bGetRetrait(&nRetrait, nullptr);
  // This is 4700 more than the 16300 that the same level and step give without a symbol: 21000 in
  // all.
  EXPECT_EQ(nRetrait, 2 * 5000 + 5800 + 4700 + 500);

  CPeintreDix peintre;
  pclInfo->SetObjetCadre(&peintre, TRUE);
  CSurfaceTraits surface;
  pclInfo->bDessine(&surface, RECT{0, 0, 500, 100}, CInfoChampImpression_BaseEtat::DESSIN_FOND);
  ASSERT_EQ(surface.tabImages.size(), 1u);
  // at 2 x 5000 + 5000 (5000 - 2100 is above 2100), centred in the row, 4.2 mm square
  const RECT rcAttendu{150, 29, 192, 71};
  const RECT& rc = surface.tabImages[0].rc;
  EXPECT_TRUE(rc.left == rcAttendu.left && rc.top == rcAttendu.top && rc.right == rcAttendu.right &&
              rc.bottom == rcAttendu.bottom)
      << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
  // a row of 4.2 mm or less has no room for it
  surface.tabImages.clear();
  // The height is exactly the symbol's 42 units, the limit case: the row has to be higher than the
  // symbol.
  pclInfo->bDessine(&surface, RECT{0, 0, 500, 42}, CInfoChampImpression_BaseEtat::DESSIN_FOND);
  EXPECT_TRUE(surface.tabImages.empty());
  pclInfo->SetObjetCadre(nullptr, FALSE);
  pclInfo->Release();
  // a symbol that is no picture is not held
  vOctets.pclValeur()->nSetDonnees("pas une image", 13);
  ASSERT_TRUE(champ->bSetPropriete(99, &vOctets, &clErreur));
  pclInfo = new CInfoChampImpression_RubHierarchique(prn, champ, 0);
  EXPECT_FALSE(pclInfo->bASymbole());
  pclInfo->Release();
}

TEST_F(InfoRubHierarchique, TheItemsImageIsDrawnOnceWithTheBackgroundAndTellsItsTransparency) {
  CPeintreHote clPeintreHote;
  const std::string sFichier = std::string(::testing::TempDir()) + "/item_hierarchique.png";
  const struct {
    cairo_format_t eFormat;
    BOOL bIndicateur;
  } tabCas[] = {{CAIRO_FORMAT_ARGB32, 1}, {CAIRO_FORMAT_RGB24, 0}};  // see-through pixels, opaque
  for (const auto& k : tabCas) {
    // Both passes write to the same path, so the second indicator comes out right only if the file
    // is read again and not remembered by its name.
    cairo_surface_t* p = cairo_image_surface_create(k.eFormat, 8, 4);
    ASSERT_EQ(cairo_surface_write_to_png(p, sFichier.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(p);
    // Each char is widened on its own, which suits an ASCII path.
    const std::u16string sNom(sFichier.begin(), sFichier.end());
    // The passes share prn, so it is initialised again before it is given the file name, which the
    // information takes from its complement text.
    prn->bInit();
    prn->SetTexteComplement(sNom.c_str());
    Hierarchique(1, 3.0);
    auto* pclInfo = new CInfoChampImpression_RubHierarchique(prn, champ, 0);
    ASSERT_TRUE(pclInfo->bAImageItem()) << k.eFormat;
    EXPECT_EQ(pclInfo->bIndicateurImage(), k.bIndicateur) << k.eFormat;
    // the element and the record no longer name it: the image pass has nothing left to draw
    EXPECT_TRUE(prn->pclGetComplement()->m_sTexte.bEstVide());
    EXPECT_TRUE(pclInfo->pstGetImage()->sNomFichier.bEstVide());
    CPeintreDix peintre;
    pclInfo->SetObjetCadre(&peintre, TRUE);
    IInfoChampImpression* pclClone = pclInfo->pclClonePour(prn);
    for (auto* pcl : {static_cast<CInfoChampImpression_BaseEtat*>(pclInfo),
                      static_cast<CInfoChampImpression_BaseEtat*>(pclClone)}) {
      pcl->SetObjetCadre(&peintre, TRUE);
      CSurfaceTraits surface;
      // Background and image passes are asked for in one call, so an image drawn by both would be
      // recorded twice and fail the count.
      pcl->bDessine(&surface, RECT{0, 0, 500, 100},
                    CInfoChampImpression_BaseEtat::DESSIN_FOND | CInfoChampImpression_BaseEtat::DESSIN_IMAGE);
      ASSERT_EQ(surface.tabParties.size(), 1u) << "drawn once, the clone too";
      EXPECT_EQ(surface.tabParties[0].rc.left, 0);
      EXPECT_EQ(surface.tabParties[0].rc.right, 500);  // stretched over the row
      // The painter ends with this pass of the loop, so each information lets go of it first.
      pcl->SetObjetCadre(nullptr, FALSE);
    }
    pclClone->Release();
    pclInfo->Release();
  }
  std::remove(sFichier.c_str());
  // without an item image, the symbol answers: the symbol of these tests is all see-through
  prn->bInit();
  const std::string s = sPng();
  CAny vOctets;
  vOctets.SetType(TYPE_BIN);
  vOctets.pclValeur()->nSetDonnees(s.data(), static_cast<uint32_t>(s.size()));
  vOctets.SetFlags(0);
  CXError clErreur(&gstModuleDef);
  ASSERT_TRUE(champ->bSetPropriete(99, &vOctets, &clErreur));
  auto* pclInfo = new CInfoChampImpression_RubHierarchique(prn, champ, 0);
  EXPECT_FALSE(pclInfo->bAImageItem());
  ASSERT_TRUE(pclInfo->bASymbole());
  EXPECT_TRUE(pclInfo->bIndicateurImage());
  pclInfo->Release();
}

TEST_F(InfoRubHierarchique, AHierarchicalFieldMakesItsOwn) {
  // Checked before the field is made hierarchical, so the type found below comes from the field's
  // own setting and not from a printer the factory counts for it.
  ASSERT_EQ(CFabriqueInfoChamp::nGetNbImprimeurs(champ), 0);
  Hierarchique(1, 3.0);
  IInfoChampImpression* pclInfo = champ->pclCreeInfoChampImpression(prn);
  ASSERT_NE(pclInfo, nullptr);
  auto* pclRub = dynamic_cast<CInfoChampImpression_RubHierarchique*>(pclInfo);
  ASSERT_NE(pclRub, nullptr);
  EXPECT_EQ(pclRub->nGetNiveau(), 1);
  pclInfo->Release();
}

// The field gives a block with two children, lines first and text second. The text's left edge
// moves by the indentation, 7700 thousandths or 7.7 mm, while its right edge stays, so the text
// gets narrower by as much.
TEST_F(InfoRubHierarchique, AHierarchicalItemPrintsAsItsLinesThenItsTextMovedRight) {
  // The block is made 120 wide against the field's 50, so the right edge tells which of the two
  // rectangles the outer element took.
  bloc->SetRect({0.0, 12.0, 0.0, 120.0});
  Hierarchique(1, 3.0);  // indentation 3000 + 4200 + 500
  champ->m_sTexteChamp.Set(u"Chapitre");
  IPrnElement* pclElement = champ->CreeElementsImpression(0);
  ASSERT_NE(pclElement, nullptr);
  EXPECT_FALSE(pclElement->bEstChamp()) << "a block of two";
  CRectBloc rcBloc;
  pclElement->GetRect(&rcBloc);
  EXPECT_EQ(rcBloc.dDroite, 120.0) << "the parent block's rectangle";
  CTabPrnElements* pclEnfants = pclElement->pclGetListeElements();
  ASSERT_NE(pclEnfants, nullptr);
  ASSERT_EQ(pclEnfants->nGetNombre(), 2);
  IPrnElement* pclLignes = (*pclEnfants)[0];
  IPrnElement* pclTexte = (*pclEnfants)[1];
  // The first child carries no text; otherwise the title would print twice.
  EXPECT_EQ(std::u16string(pclLignes->pszGetTexte()), u"");
  EXPECT_NE(dynamic_cast<CInfoChampImpression_RubHierarchique*>(pclLignes->pGetInfoChampImpression()), nullptr);
  EXPECT_EQ(std::u16string(pclTexte->pszGetTexte()), u"Chapitre");
  CRectBloc rcLignes, rcTexte;
  pclLignes->GetRect(&rcLignes);
  pclTexte->GetRect(&rcTexte);
  EXPECT_DOUBLE_EQ(rcTexte.dGauche, rcLignes.dGauche + 7.7);
  EXPECT_EQ(rcTexte.dDroite, rcLignes.dDroite);
  // the label answers no indentation of its own and the item's second value
  EXPECT_EQ(pclTexte->dGetMillieme1(), 0.0);
  EXPECT_EQ(pclTexte->dGetMillieme2(), 0.75);
  EXPECT_EQ(pclTexte->pGetInfoChampImpression()->nGetTypeChamp(), 14);
  // The children were reached through the block's list and are not released here; the test gives
  // back just the outer element.
  pclElement->Release();
}

}  // namespace

namespace {

TEST_F(InfoRubHierarchique, ATextFieldBoundToAHierarchicalItemGivesItsSymbol) {
  CPeintreHote clPeintreHote;
  CChampExe* pclTexte = CChampExe::pclCreeChamp(eCHAMP_TEXTE, etat, bloc);
  pclTexte->SetRect({0.0, 10.0, 0.0, 50.0});
  // Setting the flag is enough for this text field: level and step keep their defaults, and the
  // symbol is still found.
  pclTexte->m_bRubriqueHierarchique = 1;
  const std::string s = sPng();
  CAny vOctets;
  vOctets.SetType(TYPE_BIN);
  vOctets.pclValeur()->nSetDonnees(s.data(), static_cast<uint32_t>(s.size()));
  vOctets.SetFlags(0);
  // The error object may be left out: null is passed here where the other tests pass one.
  ASSERT_TRUE(pclTexte->bSetPropriete(99, &vOctets, nullptr));
  auto* pclInfo = new CInfoChampImpression_RubHierarchique(prn, pclTexte, 0);
  EXPECT_TRUE(pclInfo->bASymbole());
  pclInfo->Release();
  // This field is the test's own, not the fixture's, so TearDown does not release it.
  pclTexte->Release();
}

}  // namespace
