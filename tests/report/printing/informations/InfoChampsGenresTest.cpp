// The print informations that field kinds make of their own: the check box (where its box goes,
// its state and colour, what it draws), the input field's host operations, and the fields that
// make them through the maker report printing installs.
#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

#include "foundation/strings/CXYString.h"
#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "tests/support/CSurfaceHoteVide.h"
#include "tests/support/PeintreDix.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "outputs/css/IConvertisseurPeintre.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/calculations/IChampCalcul.h"
#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/informations/CFabriqueInfoChamp.h"
#include "report/printing/informations/CInfoChampImpression_Interrupteur.h"
#include "report/printing/informations/CInfoChampImpression_Saisie.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/STParamMesure.h"
#include "tests/foundation/masks/LangueEssai.h"
#include "tests/support/HostFixture.h"
#include "tests/support/CVMNeutre.h"

namespace {

// Records what is drawn: rectangles with their brush and pen, and lines with their pen.
class CSurfaceDessin final : public CSurfaceHoteVide {
 public:
  // A missing brush or pen stays nullopt, so a test can tell a call that passed no brush from one
  // whose brush has colour 0.
  struct Rectangle {
    RECT rc;
    std::optional<COLORREF> nBrosse;
    std::optional<STParamMesure> stPlume;
  };
  struct Lignes {
    std::vector<POINT> tabPoints;
    STParamMesure stPlume;
  };
  // A plain fill is recorded as a rectangle without a pen, so a test finds one entry per rectangle
  // whichever of the two calls drew it.
  void vRemplitRectangle(const RECT& rc, const CBrosse& clBrosse) override { vDessineRectangle(rc, &clBrosse, nullptr); }
  void vDessineRectangle(const RECT& rc, const CBrosse* pclBrosse, const STParamMesure* pstPlume) override {
    // Colour and pen are copied out at once: the pointers belong to the caller and may name locals
    // that are gone by the time a test reads the record.
    Rectangle st{rc, std::nullopt, std::nullopt};
    if (pclBrosse != nullptr) st.nBrosse = pclBrosse->m_nCouleur;
    if (pstPlume != nullptr) st.stPlume = *pstPlume;
    tabRectangles.push_back(st);
  }
  void vDessinePolyligne(const POINT* apt, int nPoints, const STParamMesure& stPlume) override {
    // The points are copied for the same reason, and their order is kept, since the tick is
    // checked by its first and last index.
    tabLignes.push_back({std::vector<POINT>(apt, apt + nPoints), stPlume});
  }
  std::vector<Rectangle> tabRectangles;
  std::vector<Lignes> tabLignes;
};

// The pen words the drawers set: width, colour, line ends and corners, the rest as made.
void VerifiePlume(const STParamMesure& st, int32_t nEpaisseur, COLORREF nCouleur, int32_t nExtremites, int32_t nJointures) {
  EXPECT_EQ(st.nTaille, 64u);
  EXPECT_EQ(st.nStyle, 0);
  EXPECT_EQ(st.nEpaisseur, nEpaisseur);
  // The width is held twice, as an integer and as a double, and both must carry the same value.
  EXPECT_EQ(st.dEpaisseur, double(nEpaisseur));
  EXPECT_EQ(st.nCouleur, nCouleur);
  EXPECT_EQ(st.nExtremites, nExtremites);
  EXPECT_EQ(st.nJointures, nJointures);
  EXPECT_EQ(st.n14, -1);
}

// RECT is a plain structure without a comparison. Argument lookup does not search this unnamed
// namespace for a global type, so EXPECT_EQ would not find the operator; the tests therefore write
// EXPECT_TRUE(a == b).
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Gives each test a report, a block in it, a printable element and a list of the fields made.
// Informations are not tracked here: the test that creates or clones one must release it itself.
class InfoGenres : public kltest::ValeursHoteTest {
 protected:
  void SetUp() override {
    etat = new CEtatExe();
    bloc = new CBlocExe(etat);
    bloc->SetNom(u"Corps");
    prn = new CPrnChamp;
  }
  // Releases run opposite to creation: the fields were made against the block and the report, and
  // the block against the report, so what others were built on goes last.
  void TearDown() override {
    for (CChampExe* p : champs) p->Release();
    prn->Release();
    bloc->Release();
    etat->Release();
  }
  // Makes a field in the shared block and keeps it in the list, whose reference TearDown gives
  // back. A caller must not release the pointer it receives.
  CChampExe* Champ(uint16_t nType, STRectElement rect = {10.0, 20.0, 5.0, 45.0}) {
    CChampExe* p = CChampExe::pclCreeChamp(nType, etat, bloc);
    p->SetNom(u"Champ");
    p->SetRect(rect);
    champs.push_back(p);
    return p;
  }
  CEtatExe* etat = nullptr;
  CBlocExe* bloc = nullptr;
  CPrnChamp* prn = nullptr;
  std::vector<CChampExe*> champs;
};

// --- check box -------------------------------------------------------------------------------------

TEST(InfoInterrupteur, TheBoxGoesWhereTheAlignmentsSay) {
  const struct {
    int32_t nH, nV, nDecalageX, nDecalageY;
    RECT rcAttendu;
  } tabCas[] = {
      {2, 5, 0, 0, {250, 250, 650, 650}},      // centred: (900 - 350) / 2, grown by 25
      {3, 6, 0, 0, {325, 325, 725, 725}},      // right and bottom: 900 - 4 x 50 - 350
      {1, 4, 100, 200, {125, 225, 525, 625}},  // any other code: offset + size / 7
      {7, 9, 0, 0, {25, 25, 425, 425}},
  };
  for (const auto& c : tabCas) {
    // The box starts as 900 by 900 with a size of 350 and a checked state; only the alignments and
    // the offsets change from case to case.
    const STInfoCoche st{0, 0, 900, 900, 350, 1, c.nH, c.nV, c.nDecalageX, c.nDecalageY};
    RECT rc{};
    // The position comes in two steps: place a square of the asked size, then grow it on each side
    // by half of a seventh of that size. With 350 the seventh is 50 and the growth 25. Offsets 100
    // and 200 put the corner at 150, 250, which becomes 125, 225, and the far corner at 150 + 350
    // + 25 = 525 and 250 + 350 + 25 = 625.
    INTERRUPTEUR_CalculePositionCoche(&st, &rc);
    EXPECT_TRUE(rc == c.rcAttendu) << c.nH << "/" << c.nV << ": " << rc.left << "," << rc.top << "," << rc.right
                                   << "," << rc.bottom;
  }
  // a box too small to grow stays as it is placed
  const STInfoCoche stPetite{0, 0, 100, 100, 6, 0, 2, 5, 0, 0};
  RECT rc{};
  // Integer division makes 6 / 7 equal 0, so there is no growth: (100 - 6) / 2 = 47 on both axes
  // and the far edge is 47 + 6 = 53.
  INTERRUPTEUR_CalculePositionCoche(&stPetite, &rc);
  EXPECT_TRUE(rc == (RECT{47, 47, 53, 53}));
}

// Follows the field's values into the structure the placing function reads, first with the
// report's offsets, then with the field's own, and at last through a computed position.
TEST_F(InfoGenres, TheCheckBoxTakesItsSizeColourAndOffsetsFromTheField) {
  CChampExe* pclChamp = Champ(eCHAMP_INTERRUPTEUR, {10.0, 10.9, 5.0, 5.9});
  pclChamp->m_stPolice.lfHeight = -16;  // 14 then 10 at 0.75: 8 points, 2822 thousandths
  pclChamp->m_nCadrageHorizontal = 2;
  pclChamp->m_nCadrageVertical = 6;
  pclChamp->m_nCouleur = 0x00336699;
  etat->dMargeInterneHorizontale = 1.5;
  etat->dMargeInterneVerticale = 0.25;
  auto* pclInfo = new CInfoChampImpression_Interrupteur(prn, pclChamp, 0);
  const STInfoCoche& st = pclInfo->stGetCoche();
  // 8 points are 8 x 25.4 / 72 = 2.822 mm, kept as whole thousandths.
  EXPECT_EQ(st.nTaille, 2822);
  // The rectangle runs from 10.0 to 10.9 and from 5.0 to 5.9, so both extents are 0.9, or 900
  // thousandths. The field's position does not enter: the box is measured from the field's own
  // corner.
  EXPECT_EQ(st.nDroite, 900);
  EXPECT_EQ(st.nBas, 900);
  EXPECT_EQ(st.nCadrageHorizontal, 2);
  EXPECT_EQ(st.nCadrageVertical, 6);
  EXPECT_EQ(st.nDecalageX, 1500) << "the report's offsets without the field's own";
  EXPECT_EQ(st.nDecalageY, 250);
  EXPECT_EQ(pclInfo->nGetCouleur(), 0x00336699u);
  EXPECT_EQ(pclInfo->nGetTypeChamp(), 26);
  EXPECT_EQ(pclInfo->pclGetInterrupteur()->nGetVersion(), 2);
  pclInfo->Release();

  // Once this flag is set, the field's margins replace the report's 1.5 and 0.25 instead of being
  // added to them.
  pclChamp->m_bMargesPropres = 1;
  pclChamp->m_dMargeHorizontale = 0.5;
  // Zero is a real margin here: the expected offset is 0, with no fall back to the report's 250.
  pclChamp->m_dMargeVerticale = 0.0;
  pclInfo = new CInfoChampImpression_Interrupteur(prn, pclChamp, 0);
  EXPECT_EQ(pclInfo->stGetCoche().nDecalageX, 500);
  EXPECT_EQ(pclInfo->stGetCoche().nDecalageY, 0);
  // the content follows the inner rectangle it is given
  pclInfo->SetRectInterieur(CRectBloc{0.0, 2.0, 0.0, 3.0}, 0);
  int32_t an[4] = {};
  pclInfo->GetTailleContenu(an);
  const int32_t d = 2822 / 7;
  // The centred axis uses the 3.0 extent and the bottom-aligned one the 2.0 extent. With d = 403
  // the results are 89 - 201 = -112 and 2000 - 1612 - 2822 - 201 = -2635. A box larger than its
  // rectangle thus gets negative coordinates; they are not clamped to 0.
  EXPECT_EQ(an[0], (3000 - 2822) / 2 - d / 2);
  EXPECT_EQ(an[1], 2000 - 4 * d - 2822 - d / 2);
  pclInfo->Release();
}

// Text, number and boolean forms of true give 1; a zero, an empty value, a text that is no boolean
// and NULL give 0.
TEST_F(InfoGenres, TheCheckBoxStateIsThePrintedValueAsABoolean) {
  CChampExe* pclChamp = Champ(eCHAMP_INTERRUPTEUR);
  struct Cas {
    const char* pszNom;
    CAny clValeur;
    int nEtat;
  };
  // The vector value-initialises its elements, which sets nEtat to 0. The last four cases count on
  // this and do not assign their expected state.
  std::vector<Cas> tabCas(7);
  tabCas[0].pszNom = "text 1";
  tabCas[0].clValeur.SetTexteWN(u"1");
  tabCas[0].nEtat = 1;
  tabCas[1].pszNom = "number 1";
  tabCas[1].clValeur.SetEntier(1);
  tabCas[1].nEtat = 1;
  tabCas[2].pszNom = "true";
  PROPVAL_SetBooleen(&tabCas[2].clValeur, true);
  tabCas[2].nEtat = 1;
  tabCas[3].pszNom = "number 0";
  tabCas[3].clValeur.SetEntier(0);
  tabCas[4].pszNom = "empty";
  tabCas[5].pszNom = "not a boolean";
  tabCas[5].clValeur.SetTexteWN(u"peut-être");
  tabCas[6].pszNom = "NULL";
  tabCas[6].clValeur.SetEntier(1);
  // The 1 is set first and then marked NULL, so the case shows that NULL wins over a number that
  // alone would give a checked box.
  tabCas[6].clValeur.SetNull(true);
  for (const Cas& c : tabCas) {
    pclChamp->m_clValeur = c.clValeur;
    // A new information is made for each value, so a state left from the case before cannot
    // satisfy the check. The state is then read both from the accessor and from the structure used
    // for drawing.
    auto* pclInfo = new CInfoChampImpression_Interrupteur(prn, pclChamp, 0);
    EXPECT_EQ(pclInfo->nGetEtat(), c.nEtat) << c.pszNom;
    EXPECT_EQ(pclInfo->stGetCoche().nEtat, c.nEtat) << c.pszNom;
    pclInfo->Release();
  }
}

TEST(InfoInterrupteur, TheBoxIsWhiteOutlinedInTheColourAndTickedWhenChecked) {
  const uint32_t nCouleur = 0x000000FF;
  CSurfaceDessin surface;
  const RECT rc{0, 0, 71, 71};
  // The drawing shrinks the rectangle it receives before anything else. 71 / 7 is 10 and half of
  // it 5, which leaves 5 to 66, a side of 61; pen width and tick are worked out from that smaller
  // side.
  INTERRUPTEUR_DessineCoche(&surface, &rc, TRUE, &nCouleur);
  ASSERT_EQ(surface.tabRectangles.size(), 1u);
  const CSurfaceDessin::Rectangle& stBoite = surface.tabRectangles[0];
  EXPECT_TRUE(stBoite.rc == (RECT{5, 5, 66, 66})) << "shrunk by half of 71 / 7";
  EXPECT_EQ(stBoite.nBrosse, std::optional<COLORREF>(0x00FFFFFFu));
  ASSERT_TRUE(stBoite.stPlume.has_value());
  // 61 / 7 gives a pen of 8. Taken from the side before shrinking it would be 71 / 7 = 10, so this
  // check also fixes the order of the two steps.
  VerifiePlume(*stBoite.stPlume, 61 / 7, nCouleur, 1, 2);
  ASSERT_EQ(surface.tabLignes.size(), 1u);
  VerifiePlume(surface.tabLignes[0].stPlume, 61 / 7, nCouleur, 1, 2);
  const std::vector<POINT>& tabCoche = surface.tabLignes[0].tabPoints;
  ASSERT_EQ(tabCoche.size(), 7u);
  // The tick's points are percentages of the shrunk side added to its corner, with integer
  // division: the first is 5 + 12 = 17 across and 5 + 33 = 38 down, the last 5 + 51 = 56 across
  // and 17 down.
  EXPECT_EQ(tabCoche[0].x, 5 + 61 * 20 / 100);
  EXPECT_EQ(tabCoche[0].y, 5 + 61 * 55 / 100);
  EXPECT_EQ(tabCoche[6].x, 5 + 61 * 85 / 100);
  EXPECT_EQ(tabCoche[6].y, 5 + 61 * 20 / 100);

  // unchecked: the box alone; a box 6 high keeps its place and a pen of 1
  CSurfaceDessin vide;
  // 6 / 7 is 0, so the rectangle is not shrunk, and the pen, which would come out as 0 too, is
  // raised to 1.
  const RECT rcPetit{10, 10, 16, 16};
  INTERRUPTEUR_DessineCoche(&vide, &rcPetit, FALSE, &nCouleur);
  ASSERT_EQ(vide.tabRectangles.size(), 1u);
  EXPECT_TRUE(vide.tabRectangles[0].rc == rcPetit);
  ASSERT_TRUE(vide.tabRectangles[0].stPlume.has_value());
  EXPECT_EQ(vide.tabRectangles[0].stPlume->nEpaisseur, 1);
  EXPECT_TRUE(vide.tabLignes.empty());
  INTERRUPTEUR_DessineCoche(nullptr, &rc, TRUE, &nCouleur);  // no surface: nothing, no crash
}

// --- input field -------------------------------------------------------------------------------------

TEST_F(InfoGenres, TheInputAnswersTheHostsQuestions) {
  CChampExe* pclChamp = Champ(eCHAMP_SAISIE);
  pclChamp->SetNom(u"Code");
  // The raw value is year, month, day without separators. It comes back unchanged as the value
  // text, while the displayed text is the same date arranged by the mask.
  pclChamp->m_sSaisieTexte.Set(u"20240131");
  pclChamp->m_nTypeValeur = 2;
  PROPVAL_SetTexte(&pclChamp->m_clMasque, u"DD/MM/YYYY");
  pclChamp->m_nSaisieCouleur = 0x00112233;
  pclChamp->m_stSaisiePolice.lfHeight = -20;
  pclChamp->m_nLongueurMax = 8;
  auto* pclInfo = new CInfoChampImpression_Saisie(prn, pclChamp, 0);
  EXPECT_EQ(pclInfo->nGetVersion(), 1);
  EXPECT_EQ(pclInfo->nGetTypeMasque(), 2);
  EXPECT_EQ(std::u16string(pclInfo->pszGetMasque()), u"DD/MM/YYYY");
  EXPECT_EQ(std::u16string(pclInfo->pszGetValeurTexte()), u"20240131");
  EXPECT_EQ(std::u16string(pclInfo->pszGetTexteAffiche()), u"31/01/2024");
  EXPECT_EQ(std::u16string(pclInfo->pszGetNomChamp()), u"Code");
  EXPECT_EQ(pclInfo->nGetCouleurTexte(), 0x00112233u);
  EXPECT_EQ(pclInfo->nGetCouleurBordure(), 0x00C0C0C0u);
  // All bits set is the answer for no background, distinct from any colour written as 0x00BBGGRR,
  // black included.
  EXPECT_EQ(pclInfo->GetCouleurFond(), 0xFFFFFFFFu) << "a field frame without background";
  // the field's font now, the one kept at construction
  pclChamp->m_stSaisiePolice.lfHeight = -30;
  LOGFONTW lf{};
  pclInfo->GetPoliceChamp(&lf);
  EXPECT_EQ(lf.lfHeight, -30);
  // The two font calls differ on purpose: GetPoliceChamp reads the field again and sees -30,
  // GetPolice answers from the copy made when the information was built.
  pclInfo->GetPolice(&lf);
  EXPECT_EQ(lf.lfHeight, -20);
  // the length read now; the cut keeps the one kept
  pclChamp->m_nLongueurMax = 3;
  EXPECT_EQ(pclInfo->nGetLongueurMax(), 3);
  // Ten characters are cut to the 8 kept at construction. Cutting to the field's present limit of
  // 3 would leave only "202".
  pclInfo->SetTexte(u"2024013199");
  EXPECT_EQ(std::u16string(pclInfo->pszGetValeurTexte()), u"20240131");
  // a date field without mask text displays its value as it is
  pclChamp->m_clMasque.SetTexteWN(u"");
  // The field's limit is 3 by now, yet all eight characters are displayed: building an information
  // does not cut the text the way SetTexte does.
  auto* pclSansMasque = new CInfoChampImpression_Saisie(prn, pclChamp, 0);
  EXPECT_EQ(std::u16string(pclSansMasque->pszGetTexteAffiche()), u"20240131");
  pclSansMasque->Release();
  // a clone holds the field too
  IInfoChampImpression* pclClone = pclInfo->pclClonePour(prn);
  // The original goes first, so the name read next has to come through the clone's own link to the
  // field.
  pclInfo->Release();
  EXPECT_EQ(std::u16string(static_cast<CInfoChampImpression_Saisie*>(pclClone)->pszGetNomChamp()), u"Code");
  pclClone->Release();
}

// The report's code runs in a language whose group separator is a space that must not break.
class CVMLangue final : public kltest::CVMNeutre {
 public:
  IInfoLangueHote* pclGetInfoLangue() override {
    // The caller receives a reference of its own and must release it. Counting it here lets the
    // test see a release that was forgotten.
    clLangue.AddRef();
    return &clLangue;
  }
  kltest::CLangueEssai clLangue;
};

TEST_F(InfoGenres, ANumericInputShowsItsGroupSpaceAsAPlainSpace) {
  CVMLangue clVM;
  // The language now supplies a no-break space between digit groups; the expected text holds
  // ordinary spaces, so the separator must be replaced after the mask is applied.
  clVM.clLangue.m_bEspaceInsecable = TRUE;
  etat->SetVM(&clVM);
  CChampExe* pclChamp = Champ(eCHAMP_SAISIE);
  pclChamp->m_nTypeValeur = 1;
  PROPVAL_SetTexte(&pclChamp->m_clMasque, u"9 999 999");
  pclChamp->m_sSaisieTexte.Set(u"1234567");
  auto* pclInfo = new CInfoChampImpression_Saisie(prn, pclChamp, 0);
  EXPECT_EQ(std::u16string(pclInfo->pszGetTexteAffiche()), u"1 234 567");
  pclInfo->Release();
  EXPECT_EQ(clVM.clLangue.m_nReferences, 1) << "the language goes back with the information and its mask";
  // clVM is a local that ends with this test, while the report lives until TearDown, so the report
  // must let go of it first.
  etat->SetVM(nullptr);
}

// Codes 1, 2 and 3 pass through; others, such as 0 and 7, fall back to 1.
TEST_F(InfoGenres, TheInputAlignmentIsOneTwoOrThree) {
  CChampExe* pclChamp = Champ(eCHAMP_SAISIE);
  for (const auto& c : {std::pair{1u, 1}, std::pair{2u, 2}, std::pair{3u, 3}, std::pair{7u, 1}, std::pair{0u, 1}}) {
    pclChamp->m_nCadrageHorizontal = c.first;
    auto* pclInfo = new CInfoChampImpression_Saisie(prn, pclChamp, 0);
    EXPECT_EQ(pclInfo->nGetCadrage(), c.second) << c.first;
    pclInfo->Release();
  }
}

TEST_F(InfoGenres, TheInputBoxIsOutlinedOnlyWhenTheFieldShowsAFrame) {
  CChampExe* pclChamp = Champ(eCHAMP_SAISIE);
  pclChamp->m_nSaisieCouleurFond = 0x00ABCDEF;
  for (bool bCadre : {false, true}) {
    // Making the bottom side visible is enough for the field to count as framed; the other sides
    // are not touched.
    pclChamp->pclGetStyleCadre()->pGetTrait9(IStyleCadrePRN::COTE_BAS)->bVisible = bCadre ? 1 : 0;
    auto* pclInfo = new CInfoChampImpression_Saisie(prn, pclChamp, 0);
    EXPECT_EQ(pclInfo->bBordure(), bCadre ? 1 : 0);
    CSurfaceDessin surface;
    // the content alone, through the drawing entry
    kltest::CPeintreDix peintre;
    // The painter is set before drawing and is a local of the loop, so the information is released
    // at the end of the same pass, before the painter goes.
    pclInfo->SetObjetCadre(&peintre, TRUE);
    pclInfo->bDessine(&surface, RECT{0, 0, 50, 20}, CInfoChampImpression_BaseEtat::DESSIN_CONTENU);
    ASSERT_EQ(surface.tabRectangles.size(), 1u);
    const CSurfaceDessin::Rectangle& st = surface.tabRectangles[0];
    EXPECT_TRUE(st.rc == (RECT{0, 0, 50, 20}));
    EXPECT_EQ(st.nBrosse, std::optional<COLORREF>(0x00ABCDEFu));
    // The background is filled in both passes; only the pen depends on the frame.
    ASSERT_EQ(st.stPlume.has_value(), bCadre);
    if (bCadre) VerifiePlume(*st.stPlume, 2, 0x00C0C0C0u, 0, 0);
    EXPECT_TRUE(surface.tabLignes.empty());
    pclInfo->Release();
  }
}

// --- the fields make their own ----------------------------------------------------------------------

TEST_F(InfoGenres, FieldKindsMakeTheirOwnInformation) {
  ASSERT_NE(CHAMP_pclGetFabriqueInfo(), nullptr) << "report printing installs its maker";
  EXPECT_EQ(CFabriqueInfoChamp::nGetNbImprimeurs(nullptr), 0);
  const struct {
    uint16_t nType;
    int nTypeInfo;
  } tabCas[] = {{eCHAMP_INTERRUPTEUR, 26}, {eCHAMP_SAISIE, 28}, {eCHAMP_PREDEFINI, 20}};
  for (const auto& c : tabCas) {
    CChampExe* pclChamp = Champ(c.nType);
    // The field picks the information's class itself, through the installed maker, so the type
    // number is the check that each kind reached its own class.
    IInfoChampImpression* pclInfo = pclChamp->pclCreeInfoChampImpression(prn);
    ASSERT_NE(pclInfo, nullptr) << c.nType;
    EXPECT_EQ(pclInfo->nGetTypeChamp(), c.nTypeInfo);
    pclInfo->Release();
  }
  // a predefined field's number is the page-number origin: its calculation's page base plus 1
  CChampExe* pclPredefini = Champ(eCHAMP_PREDEFINI);
  IInfoChampImpression* pclSans = pclPredefini->pclCreeInfoChampImpression(prn);
  EXPECT_EQ(PRN_pclGetInfoElement(pclSans)->nGetObjetPredefini(), 0) << "no calculation";
  pclSans->Release();
  pclPredefini->m_pclCalcul = new CCalcul(dynamic_cast<IChampCalcul*>(pclPredefini), CXYStringW(u""), 17, 0, 0, u"",
                                          nullptr, 0, 0, 0, 0, nullptr);
  // A base of 4 gives 4 + 1 = 5. The information is created after the base is set, and the field
  // without a calculation answered 0 rather than 1.
  pclPredefini->m_pclCalcul->SetBasePage(4);
  IInfoChampImpression* pclAvec = pclPredefini->pclCreeInfoChampImpression(prn);
  EXPECT_EQ(PRN_pclGetInfoElement(pclAvec)->nGetObjetPredefini(), 5);
  pclAvec->Release();
}

}  // namespace
