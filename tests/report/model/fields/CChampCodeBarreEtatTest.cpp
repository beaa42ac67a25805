// The barcode field: its class part and the white background of its second version, the bars'
// colour and option properties, the host barcode object that takes its value and its size, the
// printed element's parameters, and the parameters the report record keeps for each barcode field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/host/HostServices.h"
#include "platform/vm/api/ICodeBarre.h"
#include "platform/vm/api/ValeursVM.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/barcode/CCodeBarre.h"
#include "platform/vm/lib/barcode/CValeurCodeBarre.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/fields/CChampCodeBarreEtat.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/printables/CPrnChamp.h"
#include "tests/report/model/EtatEssai.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PrincipalInstalle.h"

namespace {

// A field of 50 x 10 mm (188 x 37 pixels at 96 dpi) with a text colour and a frame background.
def::Champ Description(const std::u16string& nom) {
  def::Champ c;
  c.element.nom = nom;
  c.element.type = eCHAMP_CODEBARRE;
  c.element.rect = {10, 20, 0, 50};
  c.couleur = 0x00000080;
  c.codeBarre.param.type = ICodeBarreHote::CB_CODE128;
  c.codeBarre.param.valeur = u"DESSIN";
  c.codeBarre.param.index = 9;
  return c;
}

def::Etat EtatAvec(std::vector<def::Champ> champs) {
  def::Etat e;
  e.nom = u"CB";
  def::Bloc b;
  b.element.nom = u"Corps";
  b.element.rect = {0, 40, 0, 190};
  b.champs = std::move(champs);
  e.blocs.push_back(b);
  return e;
}

CChampCodeBarreEtat* Champ(essai::EtatTenu& e, int nBloc = 0, int nChamp = 0) {
  return dynamic_cast<CChampCodeBarreEtat*>(e->pclGetBloc(nBloc)->pclGetChamp(nChamp));
}

std::u16string Texte(const CXYString<WCHAR>& s) { return s.bEstVide() ? u"" : s.pGetBuffer(); }

// Properties convert values through the host's value entry points.
class ChampCodeBarre : public kltest::ValeursHoteTest {};

// The stand-in host's barcode object for the tests that want one.
class AvecHote : public ChampCodeBarre {
 protected:
  void SetUp() override {
    klvm::EnregistreCodeBarre(m_clPrincipal);
  }

  klvm::CVMPrincipal m_clPrincipal;
  kltest::CPrincipalInstalle m_clInstalle{&m_clPrincipal};
};

TEST_F(ChampCodeBarre, TheClassPartOfVersionTwoTurnsATransparentBackgroundWhite) {
  struct STCas {
    uint32_t nVersion, nSousVersion, bTransparent, nFond;
    uint32_t nFondAttendu;
    const char16_t* pszValeurAttendue;  // the parameters' text
  };
  const STCas atab[] = {
      {2, 14, 1, 0, 0x00FFFFFF, u"DESSIN"},          // transparent (0xFF000000)
      {2, 14, 0, 0xFFFFFFFF, 0x00FFFFFF, u"DESSIN"}, // transparent too
      {2, 14, 0, 0x000000FF, 0x000000FF, u"DESSIN"}, // a colour stays
      {3, 14, 1, 0, 0xFF000000, u"DESSIN"},          // the newer version keeps transparency
      {1, 14, 1, 0, 0xFF000000, u""},                // no parameters in version 1
      {3, 1, 1, 0, 0xFF000000, u""},                 // no class part below sub-version 2
  };
  for (const STCas& c : atab) {
    SCOPED_TRACE(::testing::Message() << "version " << c.nVersion << " sub-version " << c.nSousVersion);
    def::Champ d = Description(u"CB");
    d.codeBarre.version = c.nVersion;
    d.codeBarre.texte = u"design";
    d.sousVersion = c.nSousVersion;
    d.element.fondTransparent = c.bTransparent;
    d.element.couleurFond = c.nFond;
    CXError clErreur(&gstModuleDef);
    essai::EtatTenu e = essai::Charge(EtatAvec({d}), clErreur);
    ASSERT_NE(e.pcl, nullptr) << clErreur.nGetIdErreur();
    CChampCodeBarreEtat* pcl = Champ(e);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->pclGetStyleCadre()->pGetCouleurFond(), c.nFondAttendu);
    EXPECT_EQ(std::u16string(pcl->pclGetParamCodeBarre()->pszGetValeur()), c.pszValeurAttendue);
    const bool bPartie = c.nSousVersion >= 2;
    EXPECT_EQ(Texte(pcl->sGetTexteConception()), bPartie ? u"design" : u"");
    EXPECT_EQ(pcl->pclGetParamCodeBarre()->nGetTypeCodeBarre(),
              bPartie && c.nVersion >= 2 ? ICodeBarreHote::CB_CODE128 : 0);
  }
}

TEST_F(ChampCodeBarre, ColourAndOptionPropertiesActOnTheParameters) {
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(EtatAvec({Description(u"CB")}), clErreur);
  ASSERT_NE(e.pcl, nullptr);
  CChampCodeBarreEtat* pcl = Champ(e);
  CAny clTexte;
  PROPVAL_SetTexte(&clTexte, u"123");
  CAny clInitiale, clRouge;
  clInitiale.SetEntier(-3);
  clRouge.SetEntier(0x0000FF);
  for (auto [clValeur, nBarres] : {std::pair{clRouge, 0x0000FFu}, std::pair{clInitiale, 0x000080u},
                                    std::pair{clTexte, 0u}}) {
    ASSERT_TRUE(pcl->bSetPropriete(13, &clValeur, &clErreur));
    EXPECT_EQ(pcl->pclGetParamCodeBarre()->nGetOptionChamp(), nBarres);
    CAny clLu;
    ASSERT_TRUE(pcl->bGetPropriete(13, &clLu, &clErreur));
    EXPECT_EQ(clLu.nGetType(), TYPE_UI4);
    uint32_t n = 0;
    std::memcpy(&n, clLu.pGetZone(), sizeof(n));
    EXPECT_EQ(n, nBarres);
  }
  // the text colour takes the text as a number; the bars take only integer values
  EXPECT_EQ(pcl->m_nCouleur, 123u);

  CAny clOption;
  clOption.SetEntier(42);
  ASSERT_TRUE(pcl->bSetPropriete(112, &clOption, &clErreur));
  EXPECT_EQ(pcl->pclGetParamCodeBarre()->nGetOption1(), 42u);
  CAny clLu;
  ASSERT_TRUE(pcl->bGetPropriete(112, &clLu, &clErreur));
  EXPECT_EQ(clLu.nGetType(), TYPE_I4);

  for (uint32_t nSens : {0u, 1u}) {
    CXError clRefus(&gstModuleDef);
    CAny clLibelle;
    PROPVAL_SetTexte(&clLibelle, u"x");
    EXPECT_FALSE(nSens == 0 ? pcl->bGetPropriete(15, &clLibelle, &clRefus) : pcl->bSetPropriete(15, &clLibelle, &clRefus));
    EXPECT_EQ(clRefus.nGetIdErreur(), ERR_LIBELLE_REFUSE);
  }
}

TEST_F(ChampCodeBarre, WithoutTheHostObjectAValueStoresTheParametersText) {
  IVMPrincipal* pclAncien = g_pclVMPrincipal;
  g_pclVMPrincipal = nullptr;
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(EtatAvec({Description(u"CB")}), clErreur);
  ASSERT_NE(e.pcl, nullptr);
  CChampCodeBarreEtat* pcl = Champ(e);
  CAny clValeur;
  PROPVAL_SetTexte(&clValeur, u"NOUVEAU");
  EXPECT_TRUE(pcl->SetValeur(clValeur, 0));
  EXPECT_FALSE(pcl->bAHote());
  EXPECT_EQ(std::u16string(PROPVAL_pszLitTexteOuVide(&pcl->m_clValeur)), u"DESSIN");
  EXPECT_DOUBLE_EQ(pcl->dGetHauteurNecessaire(nullptr, 5.0), 10.0);
  g_pclVMPrincipal = pclAncien;
}

TEST_F(AvecHote, TheHostObjectTakesTheValueAndTheFieldsSize) {
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(EtatAvec({Description(u"CB")}), clErreur);
  ASSERT_NE(e.pcl, nullptr);
  CChampCodeBarreEtat* pcl = Champ(e);
  EXPECT_FALSE(pcl->bAHote());  // made on the first preparation only
  CParamCodeBarre& clParam = *pcl->pclGetParamCodeBarre();

  CAny clTexte;
  PROPVAL_SetTexte(&clTexte, u"KL-2024");
  EXPECT_TRUE(pcl->SetValeur(clTexte, 0));
  EXPECT_TRUE(pcl->bAHote());
  EXPECT_EQ(std::u16string(clParam.pszGetValeur()), u"KL-2024");
  EXPECT_EQ(std::u16string(PROPVAL_pszLitTexteOuVide(&pcl->m_clValeur)), u"KL-2024");
  const int32_t* pn = clParam.pGetRectangle();
  EXPECT_EQ(std::vector<int32_t>(pn, pn + 4), (std::vector<int32_t>{0, 0, 188, 37}));

  // a barcode object of the language brings its own type
  auto* pclObjet = new klvm::CValeurCodeBarre(ICodeBarreHote::CB_EAN8, u"1234567");
  CAny clObjet;
  clObjet.SetType(TYPE_DINO);
  clObjet.pclValeur()->SetValeur(static_cast<IAddRefRelease*>(pclObjet));
  clObjet.SetFlags(0);
  pclObjet->Release();
  EXPECT_TRUE(pcl->bPrepareCodeBarre(&clObjet, nullptr));
  EXPECT_EQ(clParam.nGetTypeCodeBarre(), ICodeBarreHote::CB_EAN8);
  EXPECT_EQ(std::u16string(clParam.pszGetValeur()), u"1234567");

  // a value the host refuses leaves the parameters' text, which the field then shows
  CAny clRefus;
  clRefus.SetType(TYPE_DINO);
  auto* pclAutre = new klvm::CValeurCodeBarre(ICodeBarreHote::CB_EAN13, u"not digits");
  clRefus.pclValeur()->SetValeur(static_cast<IAddRefRelease*>(pclAutre));
  clRefus.SetFlags(0);
  pclAutre->Release();
  EXPECT_FALSE(pcl->bPrepareCodeBarre(&clRefus, nullptr));
  pcl->SetValeur(clRefus, 0);
  EXPECT_EQ(std::u16string(PROPVAL_pszLitTexteOuVide(&pcl->m_clValeur)), u"1234567");
  EXPECT_DOUBLE_EQ(pcl->dGetHauteurNecessaire(nullptr, 5.0), 10.0);
}

TEST_F(AvecHote, TheDesignTextIsPreparedWhenTheFieldLoads) {
  def::Champ d = Description(u"CB");
  d.codeBarre.texte = u"A-1";
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(EtatAvec({d}), clErreur);
  ASSERT_NE(e.pcl, nullptr);
  CChampCodeBarreEtat* pcl = Champ(e);
  EXPECT_TRUE(pcl->bAHote());
  EXPECT_EQ(std::u16string(pcl->pclGetParamCodeBarre()->pszGetValeur()), u"A-1");
}

TEST_F(ChampCodeBarre, ThePrintedFieldTakesTheParametersWithTheFieldsColours) {
  def::Champ d = Description(u"CB");
  d.element.fondTransparent = 0;
  d.element.couleurFond = 0x00E0E0E0;
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(EtatAvec({d}), clErreur);
  ASSERT_NE(e.pcl, nullptr);
  CChampCodeBarreEtat* pcl = Champ(e);
  auto* pclPrn = new CPrnChamp();
  pclPrn->SetTexte(u"before");
  pcl->RemplitPrnChamp(pclPrn);
  const CParamCodeBarre* pclParam = pclPrn->pclGetParamCodeBarre();
  ASSERT_NE(pclParam, nullptr);
  EXPECT_NE(pclParam, pcl->pclGetParamCodeBarre());
  EXPECT_EQ(std::u16string(pclParam->pszGetValeur()), u"DESSIN");
  EXPECT_EQ(pclParam->nGetTypeCodeBarre(), ICodeBarreHote::CB_CODE128);
  EXPECT_EQ(pclParam->nGetOptionChamp(), 0x000080u);
  EXPECT_EQ(pclParam->nGetCouleurFond(), 0x00E0E0E0u);
  EXPECT_EQ(std::u16string(pclPrn->pszGetTexte()), u"");
  pclPrn->Release();
}

// Each barcode field of the report takes its entry of the record in block then field order;
// an index word whose second byte is 0 leaves the index the field's own record gave.
TEST_F(ChampCodeBarre, TheReportRecordKeepsEachBarcodeFieldsParameters) {
  def::Champ a = Description(u"A");
  a.extensionCodeBarre = {1, 2, 3.5, 0xFF07, 40};
  def::Champ b = Description(u"B");
  b.extensionCodeBarre = {5, 6, 7.5, 0x0003, 80};  // index not given
  def::Champ texte;
  texte.element.nom = u"Libelle";
  texte.element.type = eCHAMP_LIBELLE;
  def::Etat d = EtatAvec({a, texte});
  def::Bloc bloc2 = d.blocs[0];
  bloc2.element.nom = u"Pied";
  bloc2.champs = {texte, b};
  d.blocs.push_back(bloc2);

  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(d, clErreur);
  ASSERT_NE(e.pcl, nullptr) << clErreur.nGetIdErreur();
  auto fnVerifie = [](essai::EtatTenu& e) {
    const CParamCodeBarre& pa = *Champ(e, 0, 0)->pclGetParamCodeBarre();
    const CParamCodeBarre& pb = *Champ(e, 1, 1)->pclGetParamCodeBarre();
    EXPECT_EQ(pa.nGetOption2(), 1u);
    EXPECT_EQ(pa.nGetOption3(), 2u);
    EXPECT_DOUBLE_EQ(pa.dGetValeur1(), 3.5);
    EXPECT_EQ(pa.nGetIndex(), 7u);
    EXPECT_EQ(pa.nGetOption5(), 40u);
    EXPECT_EQ(pb.nGetOption2(), 5u);
    EXPECT_DOUBLE_EQ(pb.dGetValeur1(), 7.5);
    EXPECT_EQ(pb.nGetIndex(), 9u);
    EXPECT_EQ(pb.nGetOption5(), 80u);
  };
  fnVerifie(e);
  const std::string sArbre = essai::Arbre(*e.pcl);

  // written back and read again: the same parameters, and the items after them in place
  essai::EtatTenu e2 = essai::Charge(essai::Ecrit(*e.pcl), clErreur);
  ASSERT_NE(e2.pcl, nullptr) << clErreur.nGetIdErreur();
  fnVerifie(e2);
  EXPECT_EQ(essai::Arbre(*e2.pcl), sArbre);
  EXPECT_EQ(essai::Ecrit(*e2.pcl), essai::Ecrit(*e.pcl));

  // a record that ends before the entries keeps the fields' own parameters
  d.dernierItem = 34;
  essai::EtatTenu e3 = essai::Charge(d, clErreur);
  ASSERT_NE(e3.pcl, nullptr);
  EXPECT_EQ(Champ(e3, 0, 0)->pclGetParamCodeBarre()->nGetOption5(), 0u);
  EXPECT_EQ(Champ(e3, 0, 0)->pclGetParamCodeBarre()->nGetIndex(), 9u);
}

}  // namespace
