// Preparing a field for the page: shrinking its font and filling the printed field with its
// text, font (a copy registered for a mask colour), alignments, flags and margins.
#include <gtest/gtest.h>

#include <string>

#include "foundation/images/CKLMemoImage.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/printables/CPrnChampDeriv.h"
#include "report/model/report/CEtatExe.h"
#include "tests/report/model/fields/ImpressionPolices.h"
#include "tests/support/CImpressionEnregistree.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ValeursEssai.h"

namespace {

class ChampImpression : public kltest::ValeursHoteTest {
 protected:
  void SetUp() override {
    etat = new CEtatExe();
    etat->pclImpression = &impression;
    bloc = new CBlocExe(etat);
    champ = CChampExe::pclCreeChamp(eCHAMP_RUBRIQUE, etat, bloc);
    prn = new CPrnChamp;
  }
  void TearDown() override {
    prn->Release();
    champ->Release();
    bloc->Release();
    etat->Release();
  }
  CImpressionPolices impression;
  CEtatExe* etat = nullptr;
  CBlocExe* bloc = nullptr;
  CChampExe* champ = nullptr;
  CPrnChamp* prn = nullptr;
};

TEST_F(ChampImpression, TheFontShrinksByTheRatioOnlyWhenAsked) {
  struct Cas {
    BOOL bSiPlusPetit;
    double a, b;
    LONG nAttendu;
  };
  for (const Cas& k : {Cas{TRUE, 40, 30, -12}, Cas{TRUE, 30, 40, -16}, Cas{FALSE, 30, 40, -21}, Cas{TRUE, 30, 30, -16}}) {
    champ->m_stPolice.lfHeight = -16;
    champ->ReduitPolice(k.bSiPlusPetit, k.a, k.b);
    EXPECT_EQ(champ->m_stPolice.lfHeight, k.nAttendu) << k.a << "/" << k.b;
  }
}

// A field narrowed from 40 to 20 mm keeps its text whole: its font shrinks by its text's natural
// width, or, when its height follows its text, by the narrowing when the text no longer fits its
// height; a text on several lines that fits keeps its font.
TEST_F(ChampImpression, ANarrowedFieldsFontShrinksSoThatItsTextFits) {
  const struct {
    const char* quoi;
    uint32_t hauteurVariable;
    double largeurNaturelle, hauteur, ligne;  // what the print interface measures
    LONG attendu;
  } cas[] = {
      {"too wide", 0, 30, 0, 0, -13},
      {"fits", 0, 15, 0, 0, -20},
      {"too high", 1, 30, 10, 10, -10},
      {"one line that fits its height, too wide", 1, 30, 4, 4, -13},
      {"several lines that fit", 1, 30, 5, 2, -20},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.quoi);
    kltest::CImpressionEnregistree mesure;
    mesure.SetResultat("dMesureElementEx", k.largeurNaturelle);
    int nMesures = 0;
    mesure.SetAction("dMesureTexteRicheLargeur", [&] {
      mesure.SetResultat("dMesureTexteRicheLargeur", ++nMesures == 1 ? k.hauteur : k.ligne);
    });
    champ->SetRect({0, 6, 0, 20});
    champ->m_stPolice.lfHeight = -20;
    champ->m_bHauteurVariableChamp = k.hauteurVariable;
    CAny clTexte;
    clTexte.SetTexteWN(u"Northern region");
    champ->StockeValeur(clTexte);
    champ->AjustePoliceALargeur(&mesure, 40, 20);
    EXPECT_EQ(champ->m_stPolice.lfHeight, k.attendu);
    if (k.hauteurVariable == 0) { EXPECT_EQ(mesure.nAppels("dMesureTexteRicheLargeur"), 0); }
  }
}

TEST_F(ChampImpression, ThePrintedFieldCarriesTheFieldsTextFontAndLayout) {
  champ->SetRect({3, 9, 10, 50});
  champ->m_sTexteChamp.Set(u"1 234,50");
  champ->m_nIdPolice = 1001;
  champ->m_nCadrageHorizontal = 3;
  champ->m_nCadrageVertical = 5;
  champ->m_nCleTri = 7;
  champ->m_nTypeValeur = 1;
  champ->m_nOptionAffichage1 = 11;
  champ->m_nOptionAffichage2 = 12;
  champ->m_nParamImpression = 14;
  champ->m_bHauteurVariableChamp = 1;
  champ->m_bDependNbPages = 1;
  champ->m_sLienCible.Set(u"cible");
  champ->m_clMasque.SetEntier(3);
  champ->RemplitPrnChamp(prn);
  CRectBloc r;
  prn->GetRect(&r);
  EXPECT_EQ(r.dHaut, 3.0);
  EXPECT_EQ(r.dDroite, 50.0);
  EXPECT_EQ(prn->nGetType(), eCHAMP_RUBRIQUE);
  EXPECT_EQ(std::u16string(prn->pszGetTexte()), u"1 234,50");
  // a numeric mask: the displayed text is the field's text
  EXPECT_EQ(std::u16string(prn->pszGetValeurAffichee()), u"1 234,50");
  EXPECT_EQ(prn->nGetPolice(), 1001);
  EXPECT_EQ(prn->nGetCadrageHorizontal(), 3);
  EXPECT_EQ(prn->nGetCadrageVertical(), 5);
  EXPECT_EQ(prn->nGetCleTri(), 7);
  EXPECT_EQ(prn->nGetTypeValeur(), 1);
  EXPECT_EQ(prn->nGetTypeValeur2(), 1);
  EXPECT_EQ(prn->nGetOptionChamp2(), 12);
  EXPECT_EQ(prn->nGetParamChamp2(), 14);
  EXPECT_TRUE(prn->bHauteurVariable());
  EXPECT_TRUE(prn->bAfficheNbPages());
  EXPECT_FALSE(prn->bEstActif());
  EXPECT_TRUE(prn->bGetIndicateurChamp3());
  EXPECT_EQ(prn->nGetOptionTexte(), 1);  // off
  EXPECT_EQ(std::u16string(prn->pszGetTexteAnnexe1()), u"cible");
  EXPECT_EQ(prn->pclGetObjetSource(), static_cast<CCommunExe*>(champ));
  EXPECT_EQ(impression.nGetNombre(), 0);
}

TEST_F(ChampImpression, AMaskColourPrintsInARegisteredCopyOfTheFont) {
  LOGFONTW lf = {};
  lf.lfHeight = -13;
  champ->m_nIdPolice = impression.nAjoutePolice(lf, 0x000000FF, 0x100);
  champ->m_nCouleurMasque = 0x0000FF00;
  champ->RemplitPrnChamp(prn);
  ASSERT_EQ(prn->nGetPolice(), 1002);
  EXPECT_EQ(champ->m_nIdPolice, 1001);
  const STPolice* pst = impression.pclGetPolice(1002);
  EXPECT_EQ(pst->m_nCouleur, 0x0000FF00u);
  EXPECT_EQ(pst->m_nExtra, 0x100u);
  EXPECT_EQ(pst->m_lf.lfHeight, -13);
  EXPECT_EQ(impression.pclGetPolice(1001)->m_nCouleur, 0x000000FFu);
}

TEST_F(ChampImpression, ATextMaskPrintsTheUnformattedValueWithTheMask) {
  champ->m_clMasque.SetTexteWN(u"999 999,99");
  CAny v;
  v.SetTexteWN(u"1234.5");
  champ->StockeValeur(v);
  champ->m_sTexteChamp.Set(u"1 234,50");
  champ->RemplitPrnChamp(prn);
  EXPECT_EQ(std::u16string(prn->pszGetValeurBrute()), u"999 999,99");
  EXPECT_EQ(std::u16string(prn->pszGetValeurAffichee()), u"1234.5");
  EXPECT_EQ(std::u16string(prn->pszGetTexte()), u"1 234,50");
}

// A displayed value equal to the printed text is held as that text: it keeps its value when the
// text is replaced or cut afterwards (a number too wide prints as "+++++"), and filling the
// same printed field again, as for a next record, leaves nothing of the earlier value.
TEST_F(ChampImpression, ADisplayedValueHeldAsTheTextKeepsItsValueWhenTheTextChanges) {
  auto Affiche = [&] { return std::u16string(prn->pszGetValeurAffichee()); };
  champ->m_sTexteChamp.Set(u"1 234,50");
  champ->RemplitPrnChamp(prn);
  ASSERT_EQ(Affiche(), u"1 234,50");
  prn->SetTexte(u"+++++");
  EXPECT_EQ(std::u16string(prn->pszGetTexte()), u"+++++");
  EXPECT_EQ(Affiche(), u"1 234,50");
  champ->RemplitPrnChamp(prn);
  prn->TronqueTexte(1);
  EXPECT_EQ(std::u16string(prn->pszGetTexte()), u"1");
  EXPECT_EQ(Affiche(), u"1 234,50");

  // a text mask whose value differs from the text, then one whose value is the text
  champ->m_clMasque.SetTexteWN(u"999 999,99");
  CAny v;
  v.SetTexteWN(u"77");
  champ->StockeValeur(v);
  champ->m_sTexteChamp.Set(u"77,00");
  champ->RemplitPrnChamp(prn);
  EXPECT_EQ(Affiche(), u"77");
  v.SetTexteWN(u"Nord");
  champ->StockeValeur(v);
  champ->m_sTexteChamp.Set(u"Nord");
  champ->RemplitPrnChamp(prn);
  EXPECT_EQ(Affiche(), u"Nord");
  prn->SetTexte(u"Sud");
  EXPECT_EQ(Affiche(), u"Nord");
  prn->SetValeurAffichee(u"Est");
  EXPECT_EQ(Affiche(), u"Est");
  EXPECT_EQ(std::u16string(prn->pszGetTexte()), u"Sud");
}

TEST_F(ChampImpression, MarginsComeFromTheFieldOrTheReportInThousandths) {
  etat->dMargeInterneHorizontale = 1.5;
  etat->dMargeInterneVerticale = 0.75;
  champ->RemplitPrnChamp(prn);
  EXPECT_EQ(prn->dGetMillieme1(), 1.5);
  EXPECT_EQ(prn->dGetMillieme2(), 0.75);
  champ->m_bMargesPropres = 1;
  champ->m_dMargeHorizontale = 2.0;
  champ->m_dMargeVerticale = 0.25;
  champ->m_nOptionTexte = 2;
  champ->RemplitPrnChamp(prn);
  EXPECT_EQ(prn->dGetMillieme1(), 2.0);
  EXPECT_EQ(prn->dGetMillieme2(), 0.25);
  EXPECT_EQ(prn->nGetOptionTexte(), 2);  // on
}

// A pooled printed field made from a report field takes its frame, background and content.
TEST_F(ChampImpression, APooledFieldTakesTheFieldsBackgroundAndContent) {
  champ->SetNom(u"Logo");
  champ->SetTexte(u"images/logo.png");
  champ->m_sTexteChamp.Set(u"affiché");
  struct Cas {
    uint32_t bTransparent, nCouleur;
    bool bFondAttendu;
  };
  for (const Cas& k : {Cas{0, 0x00FF0000, true}, Cas{1, 0x00FF0000, false}}) {
    champ->m_bFondTransparent = k.bTransparent;
    champ->m_nCouleurFond = k.nCouleur;
    auto* pcl = new CPrnChampDeriv(nullptr, champ->pszGetNom());
    pcl->InitDepuisChamp(champ, 0);
    EXPECT_EQ(pcl->bFondTransparent() == FALSE, k.bFondAttendu) << k.bTransparent;
    if (k.bFondAttendu) {
      EXPECT_EQ(pcl->nGetCouleurFond(), 0x00FF0000u);
    }
    EXPECT_EQ(std::u16string(pcl->pszGetTexte()), u"affiché");
    ASSERT_NE(pcl->pclGetComplement(), nullptr);
    EXPECT_EQ(std::u16string(pcl->pclGetComplement()->m_sTexte.pGetBuffer()), u"images/logo.png");
    EXPECT_EQ(pcl->nGetParametreB(), static_cast<int>(champ->nGetModeAffichageImage()));
    pcl->Release();
  }
  // the image value the field holds for the record goes with the printed field
  auto* pclMemo = new CKLMemoImage();
  pclMemo->AddRef();
  champ->RemplaceImage(pclMemo);
  auto* pcl = new CPrnChampDeriv(nullptr, champ->pszGetNom());
  pcl->InitDepuisChamp(champ, 0);
  EXPECT_EQ(pcl->pclGetComplement()->pclGetMemoImage(), pclMemo);
  pcl->Release();
  champ->RemplaceImage(nullptr);
  EXPECT_EQ(pclMemo->Release(), 0u);
}

// On alternate records a field of its own colour mode gives its frame that colour, or none
// when the colour is overridden; other records, and other modes, keep the field's background.
TEST_F(ChampImpression, AFrameFromAFieldOnAlternateRecordsTakesItsOwnColourUnlessOverridden) {
  struct Cas {
    BOOL bAlterne;
    uint32_t bTransparent, nMode, bForcee;
    bool bFond;
    uint32_t nFond;
  };
  const Cas tab[] = {
      {0, 0, 2, 0, true, 0x00FF0000},   // not alternate: the background
      {1, 0, 0, 0, true, 0x00FF0000},   // alternate, no own colour: the background
      {1, 0, 2, 0, true, 0x0000FF00},   // alternate, own colour
      {1, 0, 2, 1, false, 0},           // alternate, own colour overridden: none
      {1, 1, 2, 0, true, 0x0000FF00},   // no background of its own, still its colour
      {0, 1, 2, 0, false, 0},           // no background, not alternate
  };
  for (size_t i = 0; i < std::size(tab); ++i) {
    const Cas& k = tab[i];
    champ->m_bFondTransparent = k.bTransparent;
    champ->m_nCouleurFond = 0x00FF0000;
    champ->m_nModeCouleur = k.nMode;
    champ->m_bCouleurForcee = k.bForcee;
    champ->m_nCouleurPropre = 0x0000FF00;
    auto* pcl = new CPrnChampDeriv(nullptr, champ->pszGetNom());
    pcl->InitCadreDepuisChamp(champ, k.bAlterne);
    EXPECT_EQ(pcl->bFondTransparent() == FALSE, k.bFond) << "case " << i;
    if (k.bFond) EXPECT_EQ(pcl->nGetCouleurFond(), k.nFond) << "case " << i;
    pcl->Release();
  }
}

// A field with lines lends its frame style to its printed fields; the one given another background
// draws with a copy of its own (lines and corners kept), so the field and the fields printed
// before it keep their colour. An unchanged background costs no copy.
TEST_F(ChampImpression, PrintedFieldsOfOneFieldKeepTheirOwnBackground) {
  CStyleCadreElement* pclStyleChamp = champ->pclGetStyleCadre();
  for (STTraitCadre* pst : {pclStyleChamp->pGetTrait1(), pclStyleChamp->pGetTrait3(), pclStyleChamp->pGetTrait5(),
                            pclStyleChamp->pGetTrait7()})
    pst->bVisible = 1;
  pclStyleChamp->SetEpaisseurTraits(0.5);
  pclStyleChamp->SetCouleurTraits(0x00000080);
  pclStyleChamp->SetCoins(true, 2.0, 3.0);
  pclStyleChamp->SetCouleurFond(0x00FF0000);
  champ->m_bFondTransparent = 0;
  champ->m_nCouleurFond = 0x00FF0000;
  champ->m_nModeCouleur = CChampExe::MODE_COULEUR_PROPRE;
  champ->m_bCouleurForcee = 0;
  champ->m_nCouleurPropre = 0x0000FF00;

  auto* pclPair = new CPrnChampDeriv(nullptr, champ->pszGetNom());
  pclPair->InitCadreDepuisChamp(champ, 0);
  EXPECT_EQ(pclPair->pGetStyleCadre(), pclStyleChamp);  // same colour: shared, no copy
  auto* pclImpair = new CPrnChampDeriv(nullptr, champ->pszGetNom());
  pclImpair->InitCadreDepuisChamp(champ, 1);
  auto* pclCopie = new CPrnChamp;
  pclCopie->bInit();
  pclCopie->InitDepuis(pclPair);
  pclCopie->SetCouleurFond(0x000000FF);

  EXPECT_EQ(pclPair->nGetCouleurFond(), 0x00FF0000u);
  EXPECT_EQ(pclImpair->nGetCouleurFond(), 0x0000FF00u);
  EXPECT_EQ(pclCopie->nGetCouleurFond(), 0x000000FFu);
  EXPECT_EQ(pclStyleChamp->pGetCouleurFond(), 0x00FF0000u);
  for (CPrnElement* pcl : {static_cast<CPrnElement*>(pclImpair), static_cast<CPrnElement*>(pclCopie)}) {
    EXPECT_NE(pcl->pGetStyleCadre(), pclStyleChamp);
    EXPECT_EQ(pcl->nGetBorduresVisibles(), 15);
    EXPECT_EQ(pcl->dGetEpaisseurBordure(), 0.5);
    EXPECT_EQ(pcl->nGetCouleurTraitBordure(), 0x00000080u);
    EXPECT_EQ(pcl->dGetRayonCoinX(), 2.0);
    EXPECT_EQ(pcl->dGetRayonCoinY(), 3.0);
  }
  // borders likewise
  pclPair->SetBorduresVisibles(1);
  EXPECT_EQ(pclPair->nGetBorduresVisibles(), 1);
  EXPECT_NE(pclPair->pGetStyleCadre(), pclStyleChamp);
  EXPECT_NE(pclStyleChamp->pGetTrait5()->bVisible, 0);
  // a style of its own alone is written in place
  IStyleCadrePRN* pclPropre = pclImpair->pGetStyleCadre();
  pclImpair->SetCouleurFond(0x00808080);
  EXPECT_EQ(pclImpair->pGetStyleCadre(), pclPropre);

  // the field's style is counted once per element that still holds it
  pclStyleChamp->AddRef();
  EXPECT_EQ(pclStyleChamp->Release(), 1u);
  for (CPrnElement* pcl : {static_cast<CPrnElement*>(pclPair), static_cast<CPrnElement*>(pclImpair),
                           static_cast<CPrnElement*>(pclCopie)})
    EXPECT_EQ(pcl->Release(), 0u);

  // the report's code changes the field's background while a printed field still draws with
  // the field's style: the field goes on with a copy, lines kept; held by none, it is changed in place
  auto* pclTenant = new CPrnChampDeriv(nullptr, champ->pszGetNom());
  pclTenant->InitCadreDepuisChamp(champ, 0);
  ASSERT_EQ(pclTenant->pGetStyleCadre(), pclStyleChamp);
  CCommunExe* pclCommun = champ;
  CAny v = kltest::clEntier(0x00123456);
  ASSERT_TRUE(pclCommun->bSetPropCadreEntier(&v, nullptr));
  CStyleCadreElement* pclNouveau = champ->pclGetStyleCadre();
  EXPECT_NE(pclNouveau, pclStyleChamp);
  EXPECT_EQ(pclNouveau->pGetCouleurFond(), 0x00123456u);
  EXPECT_NE(pclNouveau->pGetTrait5()->bVisible, 0);
  EXPECT_EQ(pclNouveau->pGetDescripteurB7()->dTaille2, 3.0);
  EXPECT_EQ(pclTenant->nGetCouleurFond(), 0x00FF0000u);
  EXPECT_EQ(pclTenant->Release(), 0u);
  v = kltest::clEntier(0x00654321);
  ASSERT_TRUE(pclCommun->bSetPropCadreEntier(&v, nullptr));
  EXPECT_EQ(champ->pclGetStyleCadre(), pclNouveau);
  EXPECT_EQ(pclNouveau->pGetCouleurFond(), 0x00654321u);
}

// A report run whose print job answers the PDF option 0x40.
class RunOptionPDF final : public kltest::CImpressionEtatNeutre {
 public:
  IImpression* pclGetInterfaceImpression() override { return &impression; }
  kltest::CImpressionEnregistree impression;
};

// A frame drawn from a field takes the field's image kind, or 5 when the report asks for its
// second image form or its print job has the PDF option 0x40.
TEST_F(ChampImpression, AFrameFromAFieldTakesImageKindFiveOnTheReportsSecondImageForm) {
  RunOptionPDF run;
  auto nParametreA = [&] {
    auto* pcl = new CPrnChampDeriv(nullptr, champ->pszGetNom());
    pcl->InitCadreDepuisChamp(champ, 0);
    const int n = pcl->nGetParametreA();
    pcl->Release();
    return n;
  };
  EXPECT_EQ(nParametreA(), static_cast<int>(champ->nGetTypeSourceImage()));
  ASSERT_NE(champ->nGetTypeSourceImage(), 5u);
  etat->bSecondeImage = true;
  EXPECT_EQ(nParametreA(), 5);
  etat->bSecondeImage = false;
  etat->pclImpression = &run;
  EXPECT_EQ(nParametreA(), static_cast<int>(champ->nGetTypeSourceImage()));
  EXPECT_EQ(run.impression.nAppels("bOptionPDF40"), 1);
  run.impression.SetResultat("bOptionPDF40", 1);
  EXPECT_EQ(nParametreA(), 5);
  etat->pclImpression = &impression;
}

}  // namespace

namespace {

// A printed block made from a report block takes its background image and frame.
TEST_F(ChampImpression, APrintedBlockTakesTheBlocksBackgroundImage) {
  bloc->SetTexte(u"fond.png");
  bloc->pclGetStyleCadre()->SetCouleurFond(0x00336699);
  CPrnBlocDeriv* pcl = CPrnBlocDeriv::pclCree(u"Corps", nullptr);
  pcl->InitDepuisBlocExe(bloc);
  EXPECT_EQ(std::u16string(pcl->pclGetComplement()->m_sTexte.pGetBuffer()), u"fond.png");
  EXPECT_EQ(pcl->nGetCouleurFond(), 0x00336699u);
  EXPECT_EQ(pcl->nGetParametreA(), static_cast<int>(bloc->nGetTypeSourceImage()));
  EXPECT_EQ(pcl->nGetIndiceDansParent(), bloc->nGetIndiceDansParent());
  pcl->Release();
}

}  // namespace
