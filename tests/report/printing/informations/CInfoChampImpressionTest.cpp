// The report's print information: the parts and counts it answers, its clones, the keys of the
// informations of one field, what it draws, part by part, on a recording surface, and the form
// a held field's information takes with its element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outputs/css/IConvertisseurCouleur.h"
#include "outputs/css/IConvertisseurPeintre.h"
#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "tests/support/CSurfaceHoteVide.h"
#include "tests/support/PeintreDix.h"
#include "platform/vm/api/STParamMesure.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CFabriqueElementsDebord.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/printables/CPrnChampDeriv.h"
#include "report/model/printables/IInfoChampImpressionElement.h"
#include "report/model/printables/CStyleCadreSimple.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CPoolObjetsImpression.h"
#include "report/printing/informations/CInfoChampImpression_Bloc.h"
#include "report/printing/informations/CInfoChampImpression_CadrePrnElement.h"
#include "report/printing/informations/CInfoChampImpression_ChampExeCadre.h"
#include "report/printing/informations/CInfoChampImpression_Predefini.h"
#include "report/printing/informations/CInfoChampImpression_Saisie.h"
#include "foundation/strings/CXYString.h"
#include "tests/support/HostFixture.h"

namespace {

// Records the filled rectangles with their colours; nothing else is drawn by these kinds.
class CSurfaceEnregistree final : public CSurfaceHoteVide {
 public:
  // One fill as it reached the surface. The order in tab is the order of drawing, which is how the
  // tests tell the background, at index 0, from the sides that follow it.
  struct Remplissage {
    RECT rc;
    COLORREF nCouleur;
  };
  // Goes into the same list as the brush of vDessineRectangle, so a test counts fills without
  // depending on which of the two calls made them.
  void vRemplitRectangle(const RECT& rc, const CBrosse& clBrosse) override { tab.push_back({rc, clBrosse.m_nCouleur}); }
  // A null brush means no fill and a null pen means no outline. The outline repeats its first
  // corner as a fifth point, which closes it, and lands in tabLignes; a square frame drawn this
  // way would therefore show up as a line and not as four fills.
  void vDessineRectangle(const RECT& rc, const CBrosse* pclBrosse, const STParamMesure* pstPlume) override {
    if (pclBrosse != nullptr) tab.push_back({rc, pclBrosse->m_nCouleur});
    if (pstPlume != nullptr) {
      const POINT at[] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}, {rc.left, rc.top}};
      vDessinePolyligne(at, 5, *pstPlume);
    }
  }
  // The points are copied because the caller's array need not outlive the call, while the tests
  // look at them afterwards.
  void vDessinePolyligne(const POINT* apt, int nPoints, const STParamMesure& stPlume) override {
    tabLignes.push_back({std::vector<POINT>(apt, apt + nPoints), stPlume.nEpaisseur, stPlume.nCouleur});
  }
  struct Lignes {
    std::vector<POINT> tabPoints;
    int nEpaisseur;
    COLORREF nCouleur;
  };
  // The state saves and restrictions, in order: 'S' save, 'R' restore, 'A' rounded restriction.
  void vSauveEtat() override { sEtats += 'S'; }
  void vRestaureEtat() override { sEtats += 'R'; }
  // Packs both radii into one number so that a single comparison checks them: 40 and 40 give 40 +
  // 1000 * 40 = 40040. The packing stays unambiguous while the horizontal radius is below 1000.
  void vRestreintArrondi(const RECT& rc, int nRayonX, int nRayonY) override {
    sEtats += 'A';
    rcForme = rc;
    nRayonForme = nRayonX + 1000 * nRayonY;
  }
  std::vector<Remplissage> tab;
  std::vector<Lignes> tabLignes;
  std::string sEtats;
  RECT rcForme{};
  int nRayonForme = 0;
};

// Turns every colour into its complement while active.
class CCouleursEssai final : public IConvertisseurCouleur {
 public:
  // Counts without ever deleting, since the tests keep this object on the stack. The count starts
  // at 1 for the test itself, so a value of 1 at the end means that each reference taken was given
  // back.
  ULONG AddRef() override { return ++nRefs; }
  void vRelease() override { --nRefs; }
  int nReserve3() override { return bActif ? 1 : 0; }
  // The exclusive or flips the three low bytes and leaves the top one alone: 0x00102030 becomes
  // 0x00EFDFCF. Converting twice gives the first colour back, so a style converted in place would
  // show at the next drawing.
  COLORREF nConvertitCouleur(COLORREF n) override { return n ^ 0x00FFFFFF; }
  int nRefs = 1;
  bool bActif = true;
};

// A null key becomes a visible text, because building a u16string from a null pointer is
// undefined; a missing key then fails a comparison with a readable message.
std::u16string Texte(const WCHAR* psz) { return psz != nullptr ? std::u16string(psz) : std::u16string(u"(null)"); }

// Common ground of the tests: a report, a block, a field in it and the element that prints it. The
// names given to the block and the field reappear in the information's key.
class InfoChampImpression : public ::testing::Test {
 protected:
  void SetUp() override {
    etat = new CEtatExe();
    bloc = new CBlocExe(etat);
    bloc->SetNom(u"Corps");
    champ = CChampExe::pclCreeChamp(eCHAMP_RUBRIQUE, etat, bloc);
    champ->SetNom(u"Total");
    prn = new CPrnChamp;
    // The vertical bounds come first, then the horizontal ones: 10 to 20 is a height of 10 mm and
    // 5 to 45 a width of 40 mm, which GetTaille answers as 10000 and 40000.
    const CRectBloc r{10.0, 20.0, 5.0, 45.0};
    prn->SetRect(&r);
  }
  // Releases in the reverse order of creation and without null checks, so a test that replaces prn
  // or champ must leave a live object in its place.
  void TearDown() override {
    prn->Release();
    champ->Release();
    bloc->Release();
    etat->Release();
  }
  // Background colour, then the four sides visible with that pen width.
  void Cadre(uint32_t nFond, double dEpaisseur, COLORREF nTrait = 0x000000FF) {
    prn->SetCouleurFond(nFond);
    // A width of zero leaves the sides as they are and does not hide them, so a test that needs a
    // frame without lines has to start from a fresh element.
    if (dEpaisseur <= 0.0) return;
    prn->SetBorduresVisibles(0xF);
    for (int c : {IStyleCadrePRN::COTE_HAUT, IStyleCadrePRN::COTE_GAUCHE, IStyleCadrePRN::COTE_BAS, IStyleCadrePRN::COTE_DROIT}) {
      prn->pGetStyleCadre2()->pGetTrait9(c)->dEpaisseur = dEpaisseur;
      prn->pGetStyleCadre2()->pGetTrait9(c)->nCouleur = nTrait;
    }
  }
  // The caller receives the one reference and must release it. Each call also advances the number
  // at the end of the field's keys, so two informations of one field never share a key within a
  // test.
  CInfoChampImpression_ChampExeCadre* Info(int nImprimeurs = 3) {
    return new CInfoChampImpression_ChampExeCadre(prn, champ, nImprimeurs);
  }
  CEtatExe* etat = nullptr;
  CBlocExe* bloc = nullptr;
  CChampExe* champ = nullptr;
  CPrnChamp* prn = nullptr;
};

// Both informations are alive together and come from the same field and element; the number
// closing the key is what separates them, 1 for the first made and 2 for the second.
TEST_F(InfoChampImpression, AFieldPrintedTwiceGivesKeysThatDifferInTheirPrintCount) {
  champ->m_clValeur.SetEntier(42);
  auto* a = Info();
  auto* b = Info();
  EXPECT_EQ(Texte(a->pszGetCle()), u"3_Corps_Total_1");
  EXPECT_EQ(Texte(b->pszGetCle()), u"3_Corps_Total_2");
  int n = 0;
  // Zero is the success answer of nGetEntier. The assertion stops the test there, so n is not
  // compared when nothing was read into it.
  ASSERT_EQ(a->pclGetValeur()->nGetEntier(&n), 0);
  EXPECT_EQ(n, 42);
  // the information keeps the value it printed
  champ->m_clValeur.SetEntier(7);
  ASSERT_EQ(a->pclGetValeur()->nGetEntier(&n), 0);
  EXPECT_EQ(n, 42);
  a->Release();
  b->Release();
}

TEST_F(InfoChampImpression, EveryKindAnswersVersion21AndItsType) {
  auto* pclChamp = Info();
  CPrnBloc* pclPrnBloc = new CPrnBloc;
  // The type is put on the printed element, not on the block of the report: both the block's and
  // the frame's information answer this 9, while a field's information answers the type of its
  // field.
  pclPrnBloc->SetType(9);
  auto* pclBloc = new CInfoChampImpression_Bloc(pclPrnBloc, bloc);
  auto* pclCadre = new CInfoChampImpression_CadrePrnElement(pclPrnBloc);
  // The calls go through the common interface, so what is checked is the answer a holder gets
  // without knowing the kind. None of these three has an input part.
  for (IInfoChampImpression* p : std::vector<IInfoChampImpression*>{pclChamp, pclBloc, pclCadre}) {
    EXPECT_EQ(p->nGetVersion(), 21);
    EXPECT_EQ(p->pclGetSaisie(), nullptr);
  }
  EXPECT_EQ(pclChamp->nGetTypeChamp(), eCHAMP_RUBRIQUE);
  EXPECT_EQ(pclBloc->nGetTypeChamp(), 9);
  EXPECT_EQ(pclCadre->nGetTypeChamp(), 9);
  EXPECT_EQ(pclBloc->pszGetCle(), nullptr);  // a block has no key
  // nothing predefined, no indentation, no signature: the element side stays neutral
  EXPECT_EQ(pclChamp->nGetObjetPredefini(), 0);
  int32_t n1 = -1, n2 = -1;
  EXPECT_FALSE(pclChamp->bGetRetrait(&n1, &n2));
  EXPECT_FALSE(pclChamp->bASignature());
  pclChamp->Release();
  pclBloc->Release();
  pclCadre->Release();
  pclPrnBloc->Release();
}

TEST_F(InfoChampImpression, TheFramePartSharesTheCountAndGivesTheElementsStyle) {
  Cadre(0x00336699, 0.0);
  auto* pclInfo = Info();
  IInfoChampImpression_CadreEtat* pclPartie = pclInfo->pclGetCadreEtat();
  ASSERT_NE(pclPartie, nullptr);
  EXPECT_EQ(pclPartie->nGetVersion(), 2);
  // The part is the same object seen through another interface: asking for it raised the
  // information's own count from 1 to 2, and releasing the part below lowers that count again.
  EXPECT_EQ(pclInfo->nGetNbReferences(), 2u);
  IStyleCadrePRN* pclStyle = pclPartie->pclGetStyleCadre();
  EXPECT_EQ(pclStyle, prn->pGetStyleCadre2());
  // pclGetStyleCadre hands out a reference that the caller gives back, unlike pGetStyleCadre2 of
  // the element, whose result is used here without a release.
  pclStyle->Release();
  pclPartie->Release();
  EXPECT_EQ(pclInfo->nGetNbReferences(), 1u);
  // the exports reach the same part through the common interface
  IInfoChampImpression_CadreEtat* pclParExport = PRN_pclGetCadreEtat(pclInfo);
  // pclPartie was already released, yet its address can still be compared, because the information
  // behind it lives on with a count of 1.
  EXPECT_EQ(pclParExport, pclPartie);
  // The expectation above does not stop the test, so a null answer has to be tested before the
  // release.
  if (pclParExport != nullptr) pclParExport->Release();
  pclInfo->Release();
}

TEST_F(InfoChampImpression, ACloneIsBoundToItsElementWithItsOwnCountAndThePainterButNotTheColours) {
  champ->m_clValeur.SetEntier(5);
  kltest::CPeintreDix peintre;
  CCouleursEssai couleurs;
  auto* pclInfo = Info();
  pclInfo->SetObjetCadre(&peintre, TRUE);
  pclInfo->SetObjetLie(&couleurs);
  pclInfo->AddRef();  // a second holder: the clone must not share this count

  CPrnChamp* pclAutre = new CPrnChamp;
  const CRectBloc r{0.0, 1.0, 0.0, 2.0};
  pclAutre->SetRect(&r);
  // The clone comes back as the common interface; the cast to the concrete kind relies on a clone
  // being of the same kind as its source, and gives access to the element and the colour
  // converter.
  auto* pclClone = static_cast<CInfoChampImpression_ChampExeCadre*>(pclInfo->pclClonePour(pclAutre));
  ASSERT_NE(pclClone, nullptr);
  EXPECT_EQ(pclClone->nGetNbReferences(), 1u);
  EXPECT_EQ(pclClone->pclGetElement(), pclAutre);
  EXPECT_EQ(Texte(pclClone->pszGetCle()), Texte(pclInfo->pszGetCle()));
  EXPECT_EQ(pclClone->nGetTypeChamp(), eCHAMP_RUBRIQUE);
  int n = 0;
  ASSERT_EQ(pclClone->pclGetValeur()->nGetEntier(&n), 0);
  EXPECT_EQ(n, 5);
  // One reference for the test, one for the source and one for the clone make 3. The colour
  // converter stays at 2, as the clone did not take it.
  EXPECT_EQ(peintre.nRefs, 3);
  EXPECT_EQ(couleurs.nRefs, 2);
  EXPECT_EQ(pclClone->pclGetConvertisseurCouleur(), nullptr);
  int32_t an[4] = {};
  pclClone->GetTaille(an);
  // The clone measures its own element, 2 mm wide and 1 mm high, and not the 40 by 10 mm of the
  // element its source describes.
  EXPECT_EQ(an[2], 2000);
  EXPECT_EQ(an[3], 1000);

  pclClone->Release();
  // Two releases, one for the creation and one for the added holder. The second destroys the
  // information, which then gives back its painter and colour converters and brings both counts to
  // 1.
  pclInfo->Release();
  pclInfo->Release();
  pclAutre->Release();
  EXPECT_EQ(peintre.nRefs, 1);
  EXPECT_EQ(couleurs.nRefs, 1);
}

TEST_F(InfoChampImpression, TheSizeIsInThousandthsTruncatedAndNeedsAnElement) {
  // The bounds are chosen so that rounding would show: the height 0.1239 gives 123.9 and must
  // answer 123, the width 0.7509 gives 750.9 and must answer 750.
  const CRectBloc r{1.0, 1.1239, 2.0, 2.7509};
  prn->SetRect(&r);
  auto* pclInfo = Info();
  // Filled with 9 so that the two zeros checked first are known to have been written by the call.
  int32_t an[4] = {9, 9, 9, 9};
  pclInfo->GetTailleContenu(an);
  EXPECT_EQ(an[0], 0);
  EXPECT_EQ(an[1], 0);
  EXPECT_EQ(an[2], 750);
  EXPECT_EQ(an[3], 123);
  pclInfo->Release();

  // Without an element there is no size to give: the array keeps its 9, so a caller that may meet
  // this case has to set its values beforehand. The style is null and no part is left to draw.
  auto* pclSans = new CInfoChampImpression_CadrePrnElement(nullptr);
  int32_t anSans[4] = {9, 9, 9, 9};
  pclSans->GetTaille(anSans);
  EXPECT_EQ(anSans[2], 9);
  EXPECT_EQ(pclSans->pclGetStyleCadre(), nullptr);
  uint32_t dw = 0x36;
  EXPECT_FALSE(pclSans->bADessiner(&dw));
  pclSans->Release();
}

TEST_F(InfoChampImpression, SettingTheHeldValueItselfChangesNothing) {
  champ->m_clValeur.SetEntier(11);
  auto* pclInfo = Info();
  // The argument refers to the very value the information holds. Clearing that value before
  // copying from the argument would lose the 11, so SetValeur has to cope with its own value
  // coming in.
  pclInfo->SetValeur(*pclInfo->pclGetValeur());
  int n = 0;
  ASSERT_EQ(pclInfo->pclGetValeur()->nGetEntier(&n), 0);
  EXPECT_EQ(n, 11);
  CAny clAutre;
  clAutre.SetEntier(12);
  pclInfo->SetValeur(clAutre);
  ASSERT_EQ(pclInfo->pclGetValeur()->nGetEntier(&n), 0);
  EXPECT_EQ(n, 12);
  pclInfo->Release();
}

TEST_F(InfoChampImpression, WhatHasSomethingToDrawFollowsTheBackgroundAndTheLines) {
  struct Cas {
    uint32_t nFond;
    double dTrait;
    // The mask asked for and the bits that must remain in it. Bit 0x2 is the background and 0x10
    // the lines; bADessiner takes away the parts that have nothing to draw.
    uint32_t dwDemande, dwAttendu;
  };
  // The backgrounds 0xFF000000 and 0xFFFFFFFF leave nothing to paint, while 0x00102030 does. With
  // a background and lines, 0x36 comes back as 0x12: 0x4 and 0x20 have nothing behind them for a
  // plain field.
  for (const Cas& k : {Cas{0xFF000000u, 0.0, 0x2, 0x0}, Cas{0xFFFFFFFFu, 0.0, 0x2, 0x0}, Cas{0x00102030u, 0.0, 0x2, 0x2},
                       Cas{0x00102030u, 0.0, 0x34, 0x0}, Cas{0xFF000000u, 0.5, 0x10, 0x10},
                       Cas{0x00102030u, 0.5, 0x36, 0x12}, Cas{0x00102030u, 0.5, 0x4, 0x0}}) {
    CPrnChamp* pclAncien = prn;
    // A new element for each case, since Cadre leaves the lines alone when the width is zero and
    // those of an earlier case would remain. The old one is released here and the last one by
    // TearDown.
    prn = new CPrnChamp;
    pclAncien->Release();
    Cadre(k.nFond, k.dTrait);
    auto* pclInfo = Info();
    uint32_t dw = k.dwDemande;
    // The answer must agree with the mask: true exactly when at least one bit is left.
    EXPECT_EQ(pclInfo->bADessiner(&dw) != 0, k.dwAttendu != 0) << std::hex << k.nFond << " " << k.dwDemande;
    EXPECT_EQ(dw, k.dwAttendu) << std::hex << k.nFond << " " << k.dwDemande;
    pclInfo->Release();
  }
}

TEST_F(InfoChampImpression, DrawingPaintsTheMaskedPartsBackgroundFirstThenTheLines) {
  Cadre(0x00102030, 0.5, 0x000000FF);
  kltest::CPeintreDix peintre;
  auto* pclInfo = Info();
  CSurfaceEnregistree surface;
  const RECT rc{100, 200, 500, 300};

  // no painter converter yet, then a mask of exactly 1, draw nothing
  pclInfo->bDessine(&surface, rc, 0x36);
  // From here the painter converter is present, so the next two calls can draw nothing only
  // because of their own argument: the mask of 1, then the null surface.
  pclInfo->SetObjetCadre(&peintre, TRUE);
  pclInfo->bDessine(&surface, rc, 1);
  pclInfo->bDessine(nullptr, rc, 0x36);
  EXPECT_TRUE(surface.tab.empty());

  pclInfo->bDessine(&surface, rc, 0x36);
  // One background and four sides. The assertion comes before the indexing below, which needs all
  // five entries.
  ASSERT_EQ(surface.tab.size(), 5u);
  EXPECT_EQ(surface.tab[0].nCouleur, 0x00102030u);
  EXPECT_EQ(surface.tab[0].rc.left, 100);
  EXPECT_EQ(surface.tab[0].rc.bottom, 300);
  // the four sides, 0.5 mm = 5 units wide, inside the rectangle: top, left, bottom, right
  const RECT attendus[4] = {{100, 200, 500, 205}, {100, 200, 105, 300}, {100, 295, 500, 300}, {495, 200, 500, 300}};
  // Index i + 1 steps over the background. The sides run over the full length of the rectangle and
  // overlap at the corners: the top and the left one both cover 100 to 105 by 200 to 205.
  for (int i = 0; i < 4; ++i) {
    const RECT& r = surface.tab[static_cast<size_t>(i) + 1].rc;
    EXPECT_EQ(surface.tab[static_cast<size_t>(i) + 1].nCouleur, 0x000000FFu);
    EXPECT_TRUE(r.left == attendus[i].left && r.top == attendus[i].top && r.right == attendus[i].right &&
                r.bottom == attendus[i].bottom)
        << "side " << i << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }

  // Emptied before each drawing so that the counts stand alone: 0x2 gives the one background and
  // 0x10 the four sides, which shows that each bit selects its own part of the five.
  surface.tab.clear();
  pclInfo->bDessine(&surface, rc, 0x2);
  ASSERT_EQ(surface.tab.size(), 1u);
  surface.tab.clear();
  pclInfo->bDessine(&surface, rc, 0x10);
  EXPECT_EQ(surface.tab.size(), 4u);
  pclInfo->Release();
}

// The page object draws the page after the element went: the information keeps its style and
// size, until it describes an element again.
TEST_F(InfoChampImpression, TheFrameAndSizeStayOnceTheElementGoes) {
  Cadre(0x00102030, 0.5);
  auto* pclInfo = Info();
  // Ties the element to its information, so that the information can take over what it needs when
  // the element goes. The test still has its own reference from Info, which it releases at the
  // end.
  prn->SetInfoChampImpression(pclInfo);
  kltest::CPeintreDix peintre;
  pclInfo->SetObjetCadre(&peintre, TRUE);
  prn->Release();  // the element goes; the information stays with the page
  // Gives TearDown an element to release, and serves further down as the bare element the
  // information is bound to.
  prn = new CPrnChamp;
  uint32_t dw = 0x12;
  EXPECT_TRUE(pclInfo->bADessiner(&dw));
  EXPECT_EQ(dw, 0x12u);
  IStyleCadrePRN* pclStyle = pclInfo->pclGetStyleCadre();
  ASSERT_NE(pclStyle, nullptr);
  EXPECT_EQ(pclStyle->pGetCouleurFond2()->nCouleur, 0x00102030u);
  pclStyle->Release();
  int32_t an[4] = {};
  pclInfo->GetTaille(an);
  // Still the 40 by 10 mm of the first element, although that element no longer exists and the new
  // one was given no rectangle.
  EXPECT_EQ(an[2], 40000);
  EXPECT_EQ(an[3], 10000);
  CSurfaceEnregistree surface;
  pclInfo->bDessine(&surface, RECT{100, 200, 500, 300}, 0x12);
  EXPECT_EQ(surface.tab.size(), 5u) << "background and four sides";
  // bound to another element, it reads that one's style
  pclInfo->RelieElement(prn);
  dw = 0x12;
  // The mask was set again just before because bADessiner rewrites it. The new element has neither
  // background nor lines, so the style kept from the old one must no longer be answered.
  EXPECT_FALSE(pclInfo->bADessiner(&dw));
  pclInfo->Release();
}

// Rounded corners: the background inside the shape (saved, restricted, restored), then one
// rounded line around it, inside the rectangle.
TEST_F(InfoChampImpression, ARoundedFrameRestrictsItsBackgroundAndDrawsOneRoundedLine) {
  Cadre(0x00102030, 0.5);
  // Radii of 4 mm, which the painter converter turns into 40 units on the surface.
  prn->pGetStyleCadre2()->vReserve22(1, 4.0, 4.0);
  kltest::CPeintreDix peintre;  // ten units a millimetre
  auto* pclInfo = Info();
  pclInfo->SetObjetCadre(&peintre, TRUE);
  CSurfaceEnregistree surface;
  const RECT rc{100, 200, 500, 300};
  pclInfo->bDessine(&surface, rc, 0x12);
  // Save, restrict, restore, in that order and once each. Without the restore the rounded shape
  // would keep cutting whatever is drawn on the surface afterwards.
  EXPECT_EQ(surface.sEtats, "SAR");
  EXPECT_EQ(surface.nRayonForme, 40 + 1000 * 40);
  ASSERT_EQ(surface.tab.size(), 1u) << "the background only: no square sides";
  ASSERT_EQ(surface.tabLignes.size(), 1u);
  const auto& l = surface.tabLignes[0];
  EXPECT_EQ(l.nEpaisseur, 5);
  EXPECT_EQ(l.nCouleur, 0x000000FFu);
  // A closed square outline would have 5 points; more than 8 shows that the corners are followed
  // by intermediate points.
  ASSERT_GT(l.tabPoints.size(), 8u);
  EXPECT_EQ(l.tabPoints.front().x, l.tabPoints.back().x) << "closed";
  EXPECT_EQ(l.tabPoints.front().y, l.tabPoints.back().y);
  // On its diagonal an arc of radius 40 passes about 40 * (1 - 0.707) = 11.7 units from both
  // sides, so the 10 by 10 square in the corner has to stay empty.
  for (const POINT& pt : l.tabPoints) {
    EXPECT_TRUE(pt.x >= rc.left && pt.x <= rc.right && pt.y >= rc.top && pt.y <= rc.bottom);
    // no point in the square corner the arc cuts off
    EXPECT_FALSE(pt.x < rc.left + 10 && pt.y < rc.top + 10) << pt.x << "," << pt.y;
  }
  // a square frame is neither restricted nor drawn as a line
  prn->pGetStyleCadre2()->vReserve22(1, 0.0, 0.0);
  // A new recorder, since clearing tab alone would keep the "SAR" and the line of the first
  // drawing. The information is the same one: it reads the element's style again at each drawing.
  surface = CSurfaceEnregistree();
  pclInfo->bDessine(&surface, rc, 0x12);
  EXPECT_EQ(surface.sEtats, "");
  EXPECT_EQ(surface.tab.size(), 5u);
  EXPECT_TRUE(surface.tabLignes.empty());
  pclInfo->Release();
}

TEST_F(InfoChampImpression, AnActiveColourConverterDrawsAConvertedCopyAndLeavesTheElementsStyle) {
  Cadre(0x00102030, 0.5, 0x000000FF);
  kltest::CPeintreDix peintre;
  CCouleursEssai couleurs;
  auto* pclInfo = Info();
  pclInfo->SetObjetCadre(&peintre, TRUE);
  pclInfo->SetObjetLie(&couleurs);
  CSurfaceEnregistree surface;
  pclInfo->bDessine(&surface, RECT{0, 0, 100, 100}, 0x12);
  ASSERT_EQ(surface.tab.size(), 5u);
  EXPECT_EQ(surface.tab[0].nCouleur, 0x00EFDFCFu);
  // The pen is converted as well as the background: 0x000000FF becomes 0x00FFFF00.
  EXPECT_EQ(surface.tab[1].nCouleur, 0x00FFFF00u);
  // The conversion must work on a copy. Had it changed the element's own style, the colours would
  // stay converted for later readers and flip back at the next active drawing.
  EXPECT_EQ(prn->pGetStyleCadre2()->pGetCouleurFond2()->nCouleur, 0x00102030u);
  EXPECT_EQ(prn->pGetStyleCadre2()->pGetTrait9(IStyleCadrePRN::COTE_HAUT)->nCouleur, 0x000000FFu);

  couleurs.bActif = false;  // an inactive converter draws the element's own colours
  surface.tab.clear();
  pclInfo->bDessine(&surface, RECT{0, 0, 100, 100}, 0x2);
  ASSERT_EQ(surface.tab.size(), 1u);
  EXPECT_EQ(surface.tab[0].nCouleur, 0x00102030u);
  // Released while both converters still exist: they are locals, and the information gives its
  // references back to them when it is destroyed.
  pclInfo->Release();
}

}  // namespace

namespace {

// The same report and element, with the base fixture's field replaced by an input field that has a
// name and a text of its own.
class InfoSaisie : public InfoChampImpression {
 protected:
  // numbers become texts through the host's value layer
  static void SetUpTestSuite() {
    std::string sErreur;
    ASSERT_TRUE(kltest::bLieValeursHote(&sErreur)) << sErreur;
  }
  void SetUp() override {
    InfoChampImpression::SetUp();
    // The field made by the base goes first, as the pointer is about to be reused; the base's
    // TearDown then releases the input field.
    champ->Release();
    champ = CChampExe::pclCreeChamp(eCHAMP_SAISIE, etat, bloc);
    ASSERT_NE(champ, nullptr);
    champ->SetNom(u"Code");
    champ->m_sSaisieTexte.Set(u"ab");
  }
  CInfoChampImpression_Saisie* Saisie() { return new CInfoChampImpression_Saisie(prn, champ, 0); }
};

TEST_F(InfoSaisie, TheInputCutsItsTextToTheLengthKeptWhenItWasMade) {
  struct Cas {
    int32_t nLongueurMax;
    int nValeur;
    const char16_t* pszAttendu;
  };
  // The number is turned into text and then cut: 987 with a limit of 2 leaves "98", and a limit of
  // 5 leaves it whole.
  for (const Cas& k : {Cas{2, 987, u"98"}, Cas{5, 987, u"987"}}) {
    champ->m_nLongueurMax = k.nLongueurMax;
    auto* pclInfo = Saisie();
    champ->m_nLongueurMax = 1;  // a later change does not move the limit
    CAny clValeur;
    clValeur.SetEntier(k.nValeur);
    // The field's limit is 1 by now. Reading it at this point would give "9" in both cases, so the
    // expected texts prove that the limit was copied at construction.
    pclInfo->SetValeur(clValeur);
    CXYStringW s;
    // A result below 100 counts as a successful conversion here, so it is not compared with zero
    // as the integer reading is.
    ASSERT_EQ(pclInfo->pclGetValeur()->nGetTexteW(&s, 0) < 100, true);
    EXPECT_EQ(std::u16string(s.pGetBuffer(), s.nLongueur()), k.pszAttendu) << k.nLongueurMax;
    pclInfo->Release();
  }
  champ->m_nLongueurMax = 0;  // no limit: the number stays a number
  auto* pclInfo = Saisie();
  CAny clValeur;
  clValeur.SetEntier(987);
  pclInfo->SetValeur(clValeur);
  int n = 0;
  ASSERT_EQ(pclInfo->pclGetValeur()->nGetEntier(&n), 0);
  EXPECT_EQ(n, 987);
  pclInfo->Release();
}

TEST_F(InfoSaisie, TheInputAnswersItsPartAndPaintsItsBoxWhiteWhenTransparent) {
  champ->m_nSaisieCouleurFond = 0xFF000000u;
  auto* pclInfo = Saisie();
  EXPECT_EQ(pclInfo->nGetTypeChamp(), 28);
  // The input part is the information itself. The test releases nothing for it, in contrast to the
  // frame part, which comes with a reference.
  ASSERT_EQ(pclInfo->pclGetSaisie(), static_cast<IInfoChampImpression_Saisie*>(pclInfo));
  // The attribute keeps the colour as the field has it; white replaces it at drawing time only, as
  // the recorded fill further down shows.
  EXPECT_EQ(pclInfo->pclGetSaisie()->nGetAttribut7(), 0xFF000000u);
  CXYStringW s;
  ASSERT_LT(pclInfo->pclGetValeur()->nGetTexteW(&s, 0), 100);
  EXPECT_EQ(std::u16string(s.pGetBuffer(), s.nLongueur()), u"ab");
  // Bit 0x4 is the input's box. It remains even with a transparent colour, where the background
  // bit 0x2 of a field would be taken away, because the box is then painted white.
  uint32_t dw = 0x4;
  EXPECT_TRUE(pclInfo->bADessiner(&dw));
  kltest::CPeintreDix peintre;
  pclInfo->SetObjetCadre(&peintre, TRUE);
  CSurfaceEnregistree surface;
  pclInfo->bDessine(&surface, RECT{0, 0, 50, 20}, 0x4);
  ASSERT_EQ(surface.tab.size(), 1u);
  EXPECT_EQ(surface.tab[0].nCouleur, 0x00FFFFFFu);
  // Cloned through the common interface: a type of 28 on the copy shows that it is still an input
  // and not a plain field.
  IInfoChampImpression* pclClone = pclInfo->pclClonePour(prn);
  ASSERT_NE(pclClone, nullptr);
  EXPECT_EQ(pclClone->nGetTypeChamp(), 28);
  pclClone->Release();
  pclInfo->Release();
}

TEST_F(InfoChampImpression, APredefinedFieldsNumberIsThePrintedElementsPredefinedObject) {
  auto* pclInfo = new CInfoChampImpression_Predefini(prn, champ, 0);
  EXPECT_EQ(pclInfo->nGetTypeChamp(), 20);
  pclInfo->SetValeurPredefinie(4);
  IInfoChampImpression* pclClone = pclInfo->pclClonePour(prn);
  // The element takes over the clone's only reference, so the test does not release the clone. The
  // 4 read next comes from that clone, which carried the number over from its source.
  prn->AdopteInfoChampImpression(pclClone);
  EXPECT_EQ(prn->pclGetObjetPredefini(), 4);
  pclInfo->Release();
}


// --- the held form ------------------------------------------------------------------------------------

// A printed field of the report with its frame information from a pool, as the driver makes them,
// written into the held commands' form and made again.
class InfoChampTenue : public InfoChampImpression {
 protected:
  void SetUp() override {
    InfoChampImpression::SetUp();
    // The reader is registered outside the fixture and one test removes it, so it is installed
    // anew before each test.
    PRN_InstalleLecteurFormeInfo(&CInfoChampImpression_ChampExeCadre::pclRelitForme);
    NouvelElement();
  }
  // A framed printed field, a colour per side.
  void NouvelElement() {
    elt = new CPrnChampDeriv(nullptr, u"Total");
    const CRectBloc r{10.0, 16.0, 5.0, 45.0};
    elt->SetRect(&r);
    elt->SetCouleurFond(0x00102030);
    elt->SetBorduresVisibles(0xF);
    for (int c : {IStyleCadrePRN::COTE_HAUT, IStyleCadrePRN::COTE_GAUCHE, IStyleCadrePRN::COTE_BAS, IStyleCadrePRN::COTE_DROIT}) {
      elt->pGetStyleCadre2()->pGetTrait9(c)->dEpaisseur = 0.5;
      // Each side has its own colour, a constant of 2 giving 0x000002FF for instance, so that
      // sides exchanged on the way through the form would change the recorded fills.
      elt->pGetStyleCadre2()->pGetTrait9(c)->nCouleur = 0x000000FF + 0x100 * c;
    }
  }
  void TearDown() override {
    // Null when a round trip let the element go and no new one was made. The pool is a member and
    // outlives this call, so the informations can still return their slots to it.
    if (elt != nullptr) elt->Release();
    InfoChampImpression::TearDown();
  }
  // The element's information, made in a slot of the pool.
  CInfoChampImpression_ChampExeCadre* InfoDuPool() {
    // The lock covers both the taking of the slot and the construction in it.
    CVerrouPool clVerrou(pool);
    // Built in place in the pool's memory. The pool is passed along so that the last release
    // returns the slot to it; this object must never be deleted as one from the heap.
    auto* pcl = new (pool.pPrendSlot()) CInfoChampImpression_ChampExeCadre(&pool, elt, champ, 3);
    // The element takes the only reference. The pointer returned is merely borrowed and stops
    // being valid once the element goes, unless the information is held elsewhere.
    elt->AdopteInfoChampImpression(pcl);
    return pcl;
  }
  // The element written and let go, then made again: null when it was not written.
  IPrnElement* AllerRetour() {
    CTabOctetsPages tab;
    if (!CFabriqueElementsDebord::rInstance().bEcrit(elt, tab)) return nullptr;
    // Let go before the reading, so that what comes back can rest on the written form alone. The
    // null tells the loops to make a new element, and TearDown that there is nothing to release.
    elt->Release();
    elt = nullptr;
    return CFabriqueElementsDebord::rInstance().pclRelit(tab.data(), tab.size());
  }
  // The fills of a drawing of every part with ten units a millimetre.
  static std::vector<CSurfaceEnregistree::Remplissage> Dessin(IInfoChampImpression* pclInfo) {
    kltest::CPeintreDix peintre;
    pclInfo->SetObjetCadre(&peintre, TRUE);
    CSurfaceEnregistree surface;
    pclInfo->bDessine(&surface, RECT{50, 100, 450, 160}, 0x36);
    // The painter is a local, so the information must drop it before returning. An information
    // still holding a converter would also not be written into the form, which would spoil the
    // round trip that follows.
    pclInfo->SetObjetCadre(nullptr, TRUE);
    return surface.tab;
  }
  // Flattens the fills into one text, so that two drawings compare in one step and a difference
  // can be read. It hides the Texte for keys inside this fixture, which is why its tests build
  // their u16string directly.
  static std::string Texte(const std::vector<CSurfaceEnregistree::Remplissage>& tab) {
    std::string s;
    for (const auto& r : tab)
      s += std::to_string(r.rc.left) + "," + std::to_string(r.rc.top) + "," + std::to_string(r.rc.right) + "," +
           std::to_string(r.rc.bottom) + ":" + std::to_string(r.nCouleur) + " ";
    return s;
  }

  CPoolObjetsImpression pool{sizeof(CInfoChampImpression_ChampExeCadre), 4096};
  CPrnChampDeriv* elt = nullptr;
};

// The form keeps the type, the key and the value (heap text, none, flagged null, or no value at
// all); the information itself goes back to its pool while held, and the one made again is bound
// to the element made again: the same size, the same style, the same fills.
TEST_F(InfoChampTenue, AHeldFieldsInformationLeavesMemoryAndComesBackTheSame) {
  struct Cas {
    const char* pszNom;
    // Sets the field's value before the information is made, since the information copies it at
    // construction. Lambdas without captures convert to this plain pointer.
    void (*pfnValeur)(CAny&);
  };
  const Cas CAS[] = {
      {"text", [](CAny& v) { v.SetPtrTexteW(u"Amount"); }},
      {"text without characters", [](CAny& v) { v.SetPtrTexteW(nullptr); }},
      {"null text", [](CAny& v) { v.SetPtrTexteW(u"x"); v.SetNull(true); }},
      {"no value", [](CAny& v) { v = CAny(); }},
  };
  for (const Cas& k : CAS) {
    SCOPED_TRACE(k.pszNom);
    if (elt == nullptr) NouvelElement();
    k.pfnValeur(champ->m_clValeur);
    CInfoChampImpression_ChampExeCadre* pclAvant = InfoDuPool();
    // Set apart from the field's own type, so that a type taken from anywhere but the form would
    // be noticed.
    pclAvant->SetTypeChamp(IInfoChampImpression::IMAGE);
    // Copied, as the key's memory goes with the information during the round trip.
    const std::u16string sCle = pclAvant->pszGetCle();
    const uint16_t wType = pclAvant->pclGetValeur()->wGetType();
    const std::string sDessin = Texte(Dessin(pclAvant));
    // Two empty drawings would compare equal and prove nothing.
    ASSERT_FALSE(sDessin.empty());

    IPrnElement* pclRelu = AllerRetour();
    ASSERT_NE(pclRelu, nullptr);
    {
      // the form holds no reference: the information went back to its pool
      CVerrouPool clVerrou(pool);
      void* pSlot = pool.pPrendSlot();
      // Only the address of the old information is used. Getting it as the next free slot means
      // that the old object has left it and that the one made again did not move in.
      EXPECT_EQ(pSlot, static_cast<void*>(pclAvant));
      pool.RendMemoire(pSlot);
    }
    auto* pclInfo = dynamic_cast<CInfoChampImpression_ChampExeCadre*>(pclRelu->pGetInfoChampImpression());
    ASSERT_NE(pclInfo, nullptr);
    // The element made again is the sole holder, so releasing it at the end of the case frees the
    // information too.
    EXPECT_EQ(pclInfo->nGetNbReferences(), 1u);
    EXPECT_EQ(pclInfo->pclGetElement(), pclRelu);
    EXPECT_EQ(pclInfo->nGetTypeChamp(), IInfoChampImpression::IMAGE);
    EXPECT_EQ(std::u16string(pclInfo->pszGetCle()), sCle);
    EXPECT_EQ(pclInfo->pclGetValeur()->wGetType(), wType);
    CXYStringW sTexte;
    CAny clCopie(*pclInfo->pclGetValeur());
    // The null flag is cleared on a copy to reach the text underneath: a flagged "x" must come
    // back with its "x". The value without a type does not enter the comparison.
    clCopie.SetNull(false);
    if (clCopie.nGetType() == TYPE_PSTRW) {
      ASSERT_LT(clCopie.nGetTexteW(&sTexte, 0), 100);
      EXPECT_EQ(std::u16string(sTexte.pGetBuffer(), sTexte.nLongueur()),
                std::u16string(k.pfnValeur == CAS[0].pfnValeur ? u"Amount" : k.pfnValeur == CAS[2].pfnValeur ? u"x" : u""));
    }
    int32_t an[4] = {};
    pclInfo->GetTaille(an);
    // From the element's rectangle: 45 - 5 = 40 mm wide and 16 - 10 = 6 mm high.
    EXPECT_EQ(an[2], 40000);
    EXPECT_EQ(an[3], 6000);
    IStyleCadrePRN* pclStyle = pclInfo->pclGetStyleCadre();
    EXPECT_EQ(pclStyle, pclRelu->pGetStyleCadre2());
    if (pclStyle != nullptr) pclStyle->Release();
    EXPECT_EQ(Texte(Dessin(pclInfo)), sDessin);
    pclRelu->Release();
  }
}

// What the form does not keep stays in memory with the element, the same object: a value of
// another type, a converter the information holds, or no reader of the form.
TEST_F(InfoChampTenue, AnInformationWithMoreThanTheFormKeepsStaysAsItIs) {
  kltest::CPeintreDix peintre;
  CCouleursEssai couleurs;
  struct Cas {
    const char* pszNom;
    void (*pfnPrepare)(CAny&, CInfoChampImpression_ChampExeCadre&, kltest::CPeintreDix&, CCouleursEssai&);
  };
  const Cas CAS[] = {
      {"an integer", [](CAny& v, CInfoChampImpression_ChampExeCadre& i, kltest::CPeintreDix&, CCouleursEssai&) {
         // The information already copied the text when it was made, so the integer has to be
         // given to it directly.
         v.SetEntier(42);
         i.SetValeur(v);
       }},
      {"a painter converter", [](CAny&, CInfoChampImpression_ChampExeCadre& i, kltest::CPeintreDix& p, CCouleursEssai&) {
         i.SetObjetCadre(&p, TRUE);
       }},
      {"a colour converter", [](CAny&, CInfoChampImpression_ChampExeCadre& i, kltest::CPeintreDix&, CCouleursEssai& c) {
         i.SetObjetLie(&c);
       }},
      {"no reader", [](CAny&, CInfoChampImpression_ChampExeCadre&, kltest::CPeintreDix&, CCouleursEssai&) {
         PRN_InstalleLecteurFormeInfo(nullptr);
       }},
  };
  for (const Cas& k : CAS) {
    SCOPED_TRACE(k.pszNom);
    if (elt == nullptr) NouvelElement();
    // A text on its own can be written, as the round trip test shows, so what keeps the
    // information in memory is the change made by the case.
    champ->m_clValeur.SetPtrTexteW(u"Amount");
    CInfoChampImpression_ChampExeCadre* pclAvant = InfoDuPool();
    CAny clValeur;
    k.pfnPrepare(clValeur, *pclAvant, peintre, couleurs);
    const std::u16string sCle = pclAvant->pszGetCle();
    IPrnElement* pclRelu = AllerRetour();
    // Put back before the assertion, so that a failure cannot leave later cases without a reader.
    PRN_InstalleLecteurFormeInfo(&CInfoChampImpression_ChampExeCadre::pclRelitForme);
    ASSERT_NE(pclRelu, nullptr);
    // The same address as before: the information itself was kept alive and bound to the new
    // element, not rebuilt.
    EXPECT_EQ(pclRelu->pGetInfoChampImpression(), static_cast<IInfoChampImpression*>(pclAvant));
    EXPECT_EQ(pclAvant->pclGetElement(), pclRelu);
    EXPECT_EQ(std::u16string(pclAvant->pszGetCle()), sCle);
    // Both converters are dropped in each case, also where none was set, so that their counts can
    // be checked after the loop.
    pclAvant->SetObjetCadre(nullptr, TRUE);
    pclAvant->SetObjetLie(nullptr);
    pclRelu->Release();
  }
  EXPECT_EQ(peintre.nRefs, 1);
  EXPECT_EQ(couleurs.nRefs, 1);
}

// A form cut short anywhere makes no element and no information. (The element keeps the shared
// style, which counts no reference: each read takes the form's references over.)
TEST_F(InfoChampTenue, AFormCutShortMakesNothing) {
  elt->Release();
  elt = new CPrnChampDeriv(nullptr, u"Total");
  champ->m_clValeur.SetPtrTexteW(u"Amount");
  InfoDuPool();
  CTabOctetsPages tab;
  ASSERT_TRUE(CFabriqueElementsDebord::rInstance().bEcrit(elt, tab));
  // Tries each length from 0 to one byte short of the whole form. A cut may fall inside the
  // element's part or the information's, and both must end in null.
  for (size_t n = 0; n < tab.size(); ++n) {
    IPrnElement* pcl = CFabriqueElementsDebord::rInstance().pclRelit(tab.data(), n);
    EXPECT_EQ(pcl, nullptr) << n << " of " << tab.size() << " bytes";
    if (pcl != nullptr) pcl->Release();
  }
}

}  // namespace
