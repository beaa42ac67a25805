// Frame commands the printer output builds for the exports through the report manager, the page
// command of a field's print information, the image linked to its field's frame, and the text
// zone of a block command.
#include <atomic>
#include <string>
#include <vector>

#include "outputs/base/PRNSortie.h"
#include "outputs/images/CImageExt.h"
#include "outputs/printer/STZoneTexte.h"
#include "outputs/fonts/CFont.h"
#include "platform/vm/api/IVM.h"
#include "outputs/commands/CCmd.h"
#include "outputs/elements/CPrnElementBase.h"
#include "tests/outputs/printer/ManagerEssai.h"
#include "tests/outputs/printer/PrinterFixture.h"

namespace {

using kltest::CInfoCadreEssai;
using kltest::CManagerEssai;
using kltest::PrinterTest;

// Checks how the printer output turns frames, fields and blocks into commands and calls, using a
// test block element, a recording output and a recording manager. A block goes into a command
// through CmdBloc, the output handles the command, and the test reads what reached the doubles.
// Reference counts are part of the results, so the order of releases matters. The last test lends
// the output a call context through the job, which decides whether a font warning is passed on.
class CBloc : public CPrnElementBase {
 public:
  explicit CBloc(IInfoChampImpression* pclInfo = nullptr) : m_pclInfo(pclInfo) {
    // The values run top, bottom, left, right, so the block is 60 - 20 = 40 mm wide and 30 - 10 =
    // 20 mm high.
    const CRectBloc r{10.0, 30.0, 20.0, 60.0};
    SetRect(&r);
    // The block lives on the stack, so it keeps a reference of its own; a release by a command
    // must not be the last one.
    AddRef();
  }
  BOOL bFondTransparent() override { return 1; }
  IInfoChampImpression* pGetInfoChampImpression() override { return m_pclInfo; }
  const WCHAR* pszGetTexte() override { return u"zone"; }
  int nGetPolice() override { return 7; }
  int nGetCadrageVertical() override { return 5; }
  double dGetMillieme1() override { return 1.0; }
  double dGetMillieme2() override { return 2.0; }
  int nGetParamChamp1() override { return 41; }
  int nGetOptionChamp3() override { return 43; }

  IInfoChampImpression* m_pclInfo;
};

// Records the page commands and the state resets the printer output hands on.
class CPrinterPages : public CPrinter {
 public:
  using CPrinter::CPrinter;
  void vTraiteCommandePage(CCmd* pclCmd, DWORD* pdwCode) override {
    m_tabCodes.push_back(pdwCode != nullptr ? *pdwCode : 0);
    CPrinter::vTraiteCommandePage(pclCmd, pdwCode);
  }
  // Only records and does not call the base, so the state reset itself does not take place in
  // these tests.
  void vReinitialiseEtat(CCmd*, IPrnElement* pclElement, COutputDC*, int nCode) override {
    m_tabReinit.push_back({pclElement, nCode});
  }
  std::vector<DWORD> m_tabCodes;
  std::vector<std::pair<IPrnElement*, int>> m_tabReinit;
};

// A block command holding the element, as the job queues it.
std::unique_ptr<CCmd> CmdBloc(IPrnElement* pclElement, uint32_t nType = CMD_BLOC) {
  auto pclCmd = std::make_unique<CCmd>(nType);
  pclCmd->AlloueParametres(1);
  pclCmd->bAjouteParamObjet(pclElement);
  return pclCmd;
}

TEST(FrameBackground, ShadeFillAndHatchFollowTheirRules) {
  kltest::CStyleCadreEssai clStyle;
  struct Cas {
    int nNuance, nRemplissage;
    COLORREF nCouleur;
    STFondCadre stAttendu;
  };
  const COLORREF c = 0x00204080;
  // Fields are shade, fill style, colour, then the expected colour, filled flag, hatch and last
  // word. Each run starts from 0, 9, 9, 9, so a 9 in the expected part means the value was left
  // alone.
  const Cas aCas[] = {
      {100, 2, c, {PRN_nNuanceCouleur(c, 100), 1, 4, 9}},
      {250, 7, c, {PRN_nNuanceCouleur(c, 200), 1, 0, 9}},  // shade above 200 is 200
      {50, 1, c, {PRN_nNuanceCouleur(c, 50), 0, 9, 9}},    // fill style 1: not filled, hatch kept
      {100, 8, c, {PRN_nNuanceCouleur(c, 100), 1, 9, 9}},  // no hatch for style 8
      {0, 2, c, {0, 9, 9, 9}},                             // shade 0 writes nothing
      {100, 2, COLORREF(-1), {0, 9, 9, 9}},                // nor does no colour
  };
  for (const Cas& k : aCas) {
    clStyle.m_stFond = STFondCadre{0, 9, 9, 9};
    PRN_vAppliqueFondCadre(&clStyle, k.nNuance, k.nCouleur, k.nRemplissage);
    EXPECT_EQ(clStyle.m_stFond.nCouleur, k.stAttendu.nCouleur) << k.nNuance << "/" << k.nRemplissage;
    EXPECT_EQ(clStyle.m_stFond.bRempli, k.stAttendu.bRempli) << k.nNuance << "/" << k.nRemplissage;
    EXPECT_EQ(clStyle.m_stFond.nHachure, k.stAttendu.nHachure) << k.nNuance << "/" << k.nRemplissage;
    EXPECT_EQ(clStyle.m_stFond.nMot, 9);
  }
  // If shades 100 and 200 gave the same colour, the row for 250 could not show where the limit
  // lies.
  EXPECT_NE(PRN_nNuanceCouleur(c, 200), PRN_nNuanceCouleur(c, 100)) << "the shade table must tell 200 from 100";
}

TEST_F(PrinterTest, AFrameCommandCarriesTheManagersFrameFilledSideBySide) {
  // Must run before clManager is built: the manager is not passed to the output, so building it is
  // what makes it known.
  EXPECT_EQ(m_pclSortie->pclCreeCommandeCadre(100, STQuatreMots{{1, 2, 3, 4}}, 1, 0, 0, 10, 10, 0, 0, 1, 2, 15),
            nullptr)
      << "no report manager, no frame";
  CManagerEssai clManager;
  // colours come top, right, bottom, left; the mask keeps left (1) and top (4) and right (2),
  // but the right colour is -1
  const STQuatreMots stCouleurs{{0x11, -1, 0x33, 0x44}};
  // Style 3, left 10, top 5, right 50, bottom 25, rounding 1.5 and a pen of 2 points. The mask 1 |
  // 2 | 4 is 7, which leaves out the bottom side.
  CCmd* pclCmd =
      m_pclSortie->pclCreeCommandeCadre(100, stCouleurs, 3, 10.0, 5.0, 50.0, 25.0, 1.5, 0.0, 2.0, 1, 1 | 2 | 4);
  ASSERT_NE(pclCmd, nullptr);
  EXPECT_EQ(pclCmd->nGetType(), uint32_t(CMD_RECTANGLE));
  EXPECT_EQ(m_pclSortie->nGetNbCommandesPropres(), 1) << "the output keeps the command";
  ASSERT_EQ(clManager.m_tabInfos.size(), 1u);
  CInfoCadreEssai& clInfo = *clManager.m_tabInfos[0];
  // 50 - 10 = 40 mm and 25 - 5 = 20 mm, held as 1000 to the millimetre with the corner moved to 0,
  // 0.
  EXPECT_EQ(std::vector<int32_t>(clInfo.m_anTaille, clInfo.m_anTaille + 4), (std::vector<int32_t>{0, 0, 40000, 20000}));

  // Sides are stored left, right, top, bottom, an order unlike that of the colours: colour 0 goes
  // to side 2 and colour 3 to side 0.
  const STTraitCadre* pst = clInfo.m_clStyle.m_astTraits;
  const double dStyloMm = 2.0 * CPrinter::MM_PAR_POINT;
  EXPECT_EQ(pst[2].bVisible, 1);  // top
  EXPECT_EQ(pst[2].nCouleur, 0x11u);
  EXPECT_EQ(pst[2].nStyle, 3);
  EXPECT_DOUBLE_EQ(pst[2].dEpaisseur, dStyloMm);
  EXPECT_EQ(pst[0].bVisible, 1);  // left takes the fourth colour
  EXPECT_EQ(pst[0].nCouleur, 0x44u);
  EXPECT_EQ(pst[1].bVisible, 0) << "right is in the mask but has no colour";
  EXPECT_EQ(pst[3].bVisible, 0) << "bottom has a colour but is not in the mask";
  EXPECT_EQ(clInfo.m_clStyle.m_stFond.nCouleur, PRN_nNuanceCouleur(0x11, 100));
  EXPECT_EQ(clInfo.m_clStyle.m_stFond.bRempli, 0);
  EXPECT_EQ(clInfo.m_clStyle.m_nModeCoins, 1);
  EXPECT_DOUBLE_EQ(clInfo.m_clStyle.m_dRayonX, 1.5);
  EXPECT_EQ(clInfo.m_clStyle.m_nCompte.load(), 1u) << "the style reference is given back";

  IPrnElement* pclElement = pclCmd->pclGetElement(0);
  ASSERT_NE(pclElement, nullptr);
  EXPECT_EQ(pclElement->pGetInfoChampImpression(), &clInfo);
  CRectBloc r;
  pclElement->GetRect(&r);
  EXPECT_EQ(r.dHaut, 5.0);
  EXPECT_EQ(r.dBas, 25.0);
  EXPECT_EQ(r.dGauche, 10.0);
  EXPECT_EQ(r.dDroite, 50.0);
  // the manager's test reference and the element's: nothing else is kept
  EXPECT_EQ(clInfo.m_nCompte.load(), 2u);
  // Destroys the command the output keeps, so pclCmd and pclElement must not be used after this;
  // clInfo lives on through the manager's reference.
  m_pclSortie.reset();
  EXPECT_EQ(clInfo.m_nCompte.load(), 1u) << "the command and its element go with the output";
}

TEST_F(PrinterTest, APageCommandLendsTheFieldAConverterOfThisOutput) {
  CPrinterPages clSortie(u"pages", &m_clJob, 0);
  ASSERT_NE(clSortie.hGetDC(), nullptr);
  // CBloc stores this pointer without a reference, so the test holds the object itself and
  // releases it once the block is no longer used.
  auto* pclInfo = new CInfoCadreEssai(FALSE);
  CBloc clBloc(pclInfo);
  auto pclCmd = CmdBloc(&clBloc);
  DWORD dwCode = 0x20;
  clSortie.vTraiteCommandePage(pclCmd.get(), &dwCode);
  ASSERT_EQ(clSortie.m_tabReinit.size(), 1u);
  EXPECT_EQ(clSortie.m_tabReinit[0].first, &clBloc);
  EXPECT_EQ(clSortie.m_tabReinit[0].second, 0x20);
  ASSERT_NE(pclInfo->m_pclConvertisseur, nullptr);
  EXPECT_EQ(pclInfo->m_pclConvertisseur->nMmVersUniteX(10.0), clSortie.nMmVersUnite(1, 10.0));

  CBloc clSansInfo;
  auto pclAutre = CmdBloc(&clSansInfo);
  // Neither a block without print information nor a null command may reach the reset, so the count
  // stays at 1 from the first call.
  clSortie.vTraiteCommandePage(pclAutre.get(), &dwCode);
  clSortie.vTraiteCommandePage(nullptr, &dwCode);
  EXPECT_EQ(clSortie.m_tabReinit.size(), 1u) << "no print information: nothing";
  pclInfo->Release();
}

TEST_F(PrinterTest, AFieldsImageFollowsItsFrameAndOtherDrawnPartsBecomePageCommands) {
  CPrinterPages clSortie(u"pages", &m_clJob, 0);
  ASSERT_NE(clSortie.hGetDC(), nullptr);
  auto* pclInfo = new CInfoCadreEssai(TRUE);
  CBloc clBloc(pclInfo);
  auto pclCmd = CmdBloc(&clBloc);

  CImageExt* pclImage = new CImageExt();
  pclImage->AddRef();
  clSortie.vImprimeContenuChamp(pclCmd.get(), &clBloc, pclImage);
  EXPECT_EQ(pclImage->pGetObjetLie(), &pclInfo->m_clCadre);
  EXPECT_TRUE(clSortie.m_tabCodes.empty()) << "with an image nothing more";
  pclImage->Release();
  EXPECT_EQ(pclInfo->m_nCompte.load(), 1u) << "the image gave the frame part back";

  struct Cas {
    int nType;
    uint32_t dwDessin;
    size_t nPages;
  };
  // The first row is the one that yields a page command; the others change either the type to 18
  // or 23 or the drawing bits to 0x01, and yield none.
  for (const Cas& k : {Cas{21, 0x20, 1}, Cas{18, 0x20, 0}, Cas{23, 0x20, 0}, Cas{21, 0x01, 0}}) {
    clSortie.m_tabCodes.clear();
    pclInfo->m_nType = k.nType;
    pclInfo->m_dwDessin = k.dwDessin;
    clSortie.vImprimeContenuChamp(pclCmd.get(), &clBloc, nullptr);
    ASSERT_EQ(clSortie.m_tabCodes.size(), k.nPages) << k.nType << "/" << k.dwDessin;
    if (k.nPages) {
      EXPECT_EQ(clSortie.m_tabCodes[0], 0x20u);
    }
  }
  pclInfo->Release();
}

TEST_F(PrinterTest, ABlockCommandDescribesItsTextZoneOtherCommandsNothing) {
  CBloc clBloc;
  STZoneTexte stZone;
  RECT rc{-1, -1, -1, -1};
  int nMot1 = 0, nMot2 = 0;
  // Holds the same element as pclCmd below, so the command type alone decides that nothing is
  // written.
  auto pclTrait = CmdBloc(&clBloc, CMD_RECTANGLE);
  m_pclSortie->vDecritZoneTexte(pclTrait.get(), &stZone, &rc, &nMot1, &nMot2);
  EXPECT_EQ(stZone.pszTexte, nullptr);
  EXPECT_EQ(rc.left, -1);
  EXPECT_EQ(nMot1, 0);

  auto pclCmd = CmdBloc(&clBloc);
  m_pclSortie->vDecritZoneTexte(pclCmd.get(), &stZone, &rc, &nMot1, nullptr);
  EXPECT_EQ(std::u16string(stZone.pszTexte), u"zone");
  EXPECT_EQ(stZone.nPolice, 7);
  EXPECT_EQ(stZone.nCadrageVertical, 5);
  EXPECT_DOUBLE_EQ(stZone.dLargeur, 40.0 - 2 * 1.0);
  EXPECT_DOUBLE_EQ(stZone.dHauteur, 20.0 - 2 * 2.0);
  const int nGauche = m_pclSortie->nGetMargeGauche(), nHaut = m_pclSortie->nGetMargeHaut();
  // Block edges move inwards by 1 mm at left and right and 2 mm at top and bottom: 20 + 1 = 21, 60
  // - 1 = 59, 10 + 2 = 12, 30 - 2 = 28. The margin is added after the conversion, in device units.
  EXPECT_EQ(rc.left, m_pclSortie->nMmVersUnite(1, 21.0) + nGauche);
  EXPECT_EQ(rc.right, m_pclSortie->nMmVersUnite(1, 59.0) + nGauche);
  EXPECT_EQ(rc.top, m_pclSortie->nMmVersUnite(0, 12.0) + nHaut);
  EXPECT_EQ(rc.bottom, m_pclSortie->nMmVersUnite(0, 28.0) + nHaut);
  EXPECT_EQ(nMot1, 41);
}

// A call context that takes warnings or not, and the job that lends it.
class CContexteAvertissements final : public IVM {
 public:
  const WCHAR* pszGetInfo(int, int) override { return nullptr; }
  int nAcquiert() override { return ++m_nTenues; }
  int nLibere() override { return --m_nTenues; }
  int nGetContexteAppel() override { return 0; }
  BOOL bRenvoieResultat(uintptr_t, const void*, uint32_t) override { return 0; }
  BOOL bRenvoieValeurPropriete(STContextePropriete*, const void*, uint32_t) override { return 0; }
  BOOL bAccepteMessages() override { return m_bAccepte; }
  // Begins at 1 for the test itself, so balanced calls to nAcquiert and nLibere bring it back to
  // 1. Reaching 0 deletes nothing, as the object is a member of the job.
  std::atomic<int> m_nTenues{1};
  BOOL m_bAccepte = 1;
};

class CJobAvertissements final : public kltest::CJobImprimante {
 public:
  // Adds a hold on the caller's behalf, which the caller has to give back with nLibere.
  IVM* pGetObjetVM() override {
    m_clContexte.nAcquiert();
    return &m_clContexte;
  }
  CContexteAvertissements m_clContexte;
};

class CChampNomme final : public CBloc {
 public:
  int nGetPolice() override { return 5; }
  void GetNomCompletSource(CXYString<WCHAR>& s) override { s = u"REPORT.Body.Name"; }
};

TEST_F(PrinterTest, ASubstitutedFontOfAFieldIsReportedToTheManagerWhenTheHostTakesWarnings) {
  CJobAvertissements clJob;
  CPrinter clSortie(u"DEF_PRN_ZV7", &clJob, 0);
  ASSERT_TRUE(clSortie.nCreePoliceNom(5, 10, 1, u"Arial", 0, 0, 0, 1));
  CManagerEssai clManager;
  CChampNomme clChamp;
  // With -1 the font comes from the field's nGetPolice, here 5; the 77 further down is looked up
  // instead and is not found.
  clSortie.vSignalePoliceSubstituee(&clChamp, -1);
  EXPECT_TRUE(clManager.m_tabValeurs.empty()) << "a face that is there is not reported";

  clSortie.pGetPolice(5)->m_bSubstitution = 1;
  clJob.m_clContexte.m_bAccepte = 0;
  clSortie.vSignalePoliceSubstituee(&clChamp, -1);
  EXPECT_TRUE(clManager.m_tabValeurs.empty()) << "the host takes no warnings now";

  clJob.m_clContexte.m_bAccepte = 1;
  clSortie.vSignalePoliceSubstituee(&clChamp, -1);
  ASSERT_EQ(clManager.m_tabValeurs.size(), 1u);
  const auto& v = clManager.m_tabValeurs[0];
  EXPECT_EQ(v.pclElement, &clChamp);
  EXPECT_EQ(v.nIdErreur, 90036u);
  EXPECT_EQ(v.nNiveau, 65537u);
  EXPECT_EQ(v.sMessage, u"<REPORT.Body.Name> : The font \"Arial\" is not available; another font was used in its place.");
  EXPECT_EQ(clJob.m_clContexte.m_nTenues.load(), 1) << "every hold on the call context is given back";

  clSortie.vSignalePoliceSubstituee(&clChamp, 77);  // no such font
  EXPECT_EQ(clManager.m_tabValeurs.size(), 1u);
}

}  // namespace
