// The field record: every field kind the factory makes writes back the bytes it was read from,
// the version and sub-version gates decide what is read, overrun blocks fail the field, kinds
// whose class is not built fail the load, and texts outside code page 1252 survive a save.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "tests/report/model/EtatEssai.h"
#include "tests/support/TexteUtf16.h"

namespace {

std::string U8(const WCHAR* psz) {
  std::string s;
  for (; psz != nullptr && *psz != 0; ++psz) {
    const char16_t c = *psz;
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else {
      s += "\\u" + std::to_string(c);
    }
  }
  return s;
}

// Every member the record gives, as text.
std::string Portrait(CChampExe& c) {
  std::ostringstream os;
  os << U8(c.pszGetNom()) << " type=" << c.nGetTypeElementCode() << " fond=" << c.m_nCouleurFond << "/" << c.m_bFondTransparent
     << " contenu=" << c.sGetContenu().nGetOctets() << " calc=" << c.m_bCalculSurChamp << "/" << c.m_nTypeCalcul
     << " groupes=" << U8(c.m_sGroupes.pszGetTexte()) << " rep=" << c.m_bMasqueRepetition << c.m_bOptionRepetition
     << c.m_bMasqueRepetitionSaut << " lien=" << U8(c.m_sLienCible.pszGetTexte()) << "|" << U8(c.m_sLienTexte.pszGetTexte())
     << " saisie=" << c.m_nSaisieOption << "|" << U8(c.m_sSaisieTexte.pszGetTexte()) << "|" << c.m_stSaisiePolice.lfHeight << "|"
     << U8(c.m_stSaisiePolice.lfFaceName) << "|" << c.m_nSaisieParam << "|" << c.m_nSaisieCouleurFond << "|" << c.m_nSaisieCouleur
     << "|" << int(c.m_abSaisieDonnees[15]) << "|" << c.m_nSaisieParam2 << "|" << c.m_nSaisieParam3
     << " hv=" << c.m_bHauteurVariableChamp << " vide0=" << c.m_bVideSiZero << " cadrage=" << c.m_nCadrageHorizontal << "/"
     << c.m_nCadrageVertical << " police=" << c.m_stPolice.lfHeight << "/" << c.m_stPolice.lfWeight << "/"
     << U8(c.m_stPolice.lfFaceName) << " couleur=" << c.m_nCouleur << " texte=" << U8(c.m_sTexteChamp.pszGetTexte())
     << " masque=" << int(c.m_clMasque.nGetType()) << " typeValeur=" << c.m_nTypeValeur
     << " liste=" << U8(c.m_sListeValeurs.pszGetTexte()) << " opt=" << c.m_nOptionAffichage1 << "," << c.m_nOptionAffichage2 << ","
     << c.m_nOptionAffichage3 << "," << c.m_nParamImpression << " max=" << c.m_nLongueurMax << " devise=" << c.m_bConversionDevise
     << "/" << c.m_nDeviseSource << "/" << c.m_nDeviseCible << "/" << c.m_nOptionDevise << " lie=" << U8(c.m_sChampLie.pszGetTexte())
     << " marges=" << c.m_bMargesPropres << "/" << c.m_dMargeHorizontale << "/" << c.m_dMargeVerticale
     << " hier=" << c.m_bRubriqueHierarchique << " ancrage=" << c.m_nAncrage << "/" << c.m_nAncrageDeplacementX << "/"
     << c.m_nAncrageLargeur << "/" << c.m_nAncrageDeplacementY << "/" << c.m_nAncrageHauteur
     << " attache=" << U8(c.m_sChampAttache.pszGetTexte()) << " listeActive=" << c.m_bListeValeurs << " plans=";
  for (int i = 0; i < c.m_tabPlans.nGetNombre(); ++i) os << c.m_tabPlans[i] << ",";
  return os.str();
}

// A field with a value other than the default in every item.
def::Champ ChampComplet(uint16_t type) {
  def::Champ c;
  c.element.nom = u"Champ";
  c.element.type = type;
  c.element.rect = {2, 9, 10, 60};
  c.couleurFond = 0x00123456;
  c.transparent = 0;
  if (type == eCHAMP_RTF) c.contenu = std::string(600, 'r');
  c.typeContenu = 2;
  c.optionRTF = 1;
  c.calculSurChamp = 1;
  c.groupes = u"g1,g2";
  c.options = 7;
  c.typeCalcul = 3;
  c.lienCible = u"https://cible";
  c.lienTexte = u"voir";
  c.saisie.option = 2;
  c.saisie.texte = u"saisi";
  c.saisie.param = 3;
  c.saisie.couleurFond = 0x00ABCDEF;
  c.saisie.couleur = 0x00010203;
  c.saisie.donnees[15] = 9;
  c.saisie.param2 = 4;
  c.saisie.param3 = 5;
  c.hauteurVariable = 1;
  c.videSiZero = 1;
  c.cadrageH = 3;
  c.cadrageV = 6;
  c.graisse = 700;
  c.couleur = 0x00FF0000;
  c.texte = u"texte";
  c.masqueTexte = u"999,99";
  c.typeValeur = 1;
  c.listeValeurs = u"un\r\ndeux";
  c.option1 = 11;
  c.option2 = 12;
  c.longueurMax = 40;
  c.conversion = 1;
  c.deviseSource = 2;
  c.deviseCible = 3;
  c.optionDevise = 4;
  c.champLie = u"Autre";
  c.option3 = 13;
  c.param = 14;
  c.plans = {2, 5};
  c.margesPropres = 1;
  c.margeH = 1.5;
  c.margeV = 0.75;
  c.rubriqueHierarchique = 1;
  c.ancrage = 3;
  c.ancrageX = 100;
  c.ancrageLargeur = 200;
  c.champAttache = u"Suivi";
  c.ancrageY = 300;
  c.ancrageHauteur = 400;
  c.listeValeursActive = 1;
  c.typeCodeBarre = 8;
  c.option1CodeBarre = 5;
  c.codeBarre.texte = u"0123456789";
  c.codeBarre.param = {0x00102030, 0x00F0F0F0, 8, u"HELLO", {1, 2, 3, 4}, 5, 6, 7, 1.25, 9, 2.5, 11, 12};
  return c;
}

// A report and a block to read fields into, at a given definition version.
struct Contexte {
  CEtatExe* etat = new CEtatExe();
  CBlocExe* bloc = new CBlocExe(etat);
  explicit Contexte(uint16_t v) { etat->nVersion = v; }
  ~Contexte() {
    bloc->Release();
    etat->Release();
  }
  // The field read from the bytes, or null; bEchec tells a failed read.
  CChampExe* Lit(const std::vector<uint8_t>& octets, BOOL& bEchec, uint32_t nPageDeCode = 1252) {
    CZVBuffer cl;
    cl.Ecrit(octets.data(), static_cast<uint32_t>(octets.size()));
    cl.SeekLecture(0, 0);
    return CChampExe::pclChargeChamp(&cl, etat, bloc, nPageDeCode, &bEchec);
  }
};

std::vector<uint8_t> OctetsFixture(const def::Champ& c, uint16_t v) {
  CZVBuffer cl;
  def::EcritChamp(cl, c, v);
  return std::vector<uint8_t>(cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille());
}

std::vector<uint8_t> OctetsEcrits(CChampExe& c) {
  CZVBuffer cl;
  EXPECT_TRUE(c.bEcritDescription(&cl));
  return std::vector<uint8_t>(cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille());
}

// The kinds whose record this library reads (the others are refused or not built).
constexpr uint16_t TYPES_LUS[] = {14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 26, 27, 28, 29, 33, 39};

TEST(ChampEnregistrement, EveryKindReadWritesBackTheSameBytes) {
  for (uint16_t type : TYPES_LUS) {
    Contexte ctx(86);
    const std::vector<uint8_t> octets = OctetsFixture(ChampComplet(type), 86);
    BOOL bEchec = TRUE;
    CChampExe* pcl = ctx.Lit(octets, bEchec);
    ASSERT_NE(pcl, nullptr) << type;
    EXPECT_FALSE(bEchec) << type;
    EXPECT_EQ(OctetsEcrits(*pcl), octets) << type;
    // what only some kinds carry
    EXPECT_EQ(pcl->sGetContenu().nGetOctets(), 0u + (type == eCHAMP_RTF ? 600 : 0)) << type;
    EXPECT_EQ(pcl->m_sLienCible.bEstVide(), type != eCHAMP_LIEN) << type;
    EXPECT_EQ(pcl->m_nSaisieParam3, type == eCHAMP_SAISIE ? 5u : 0u) << type;
    EXPECT_EQ(pcl->m_nTypeCalcul, type == eCHAMP_CALCULE || type == eCHAMP_PREDEFINI ? 3 : 0) << type;
    pcl->Release();
  }
}

// Sub-versions 1 to 14: what each enables is read, the rest keeps its default, and the field
// written back (always the newest form) reads to the same field.
TEST(ChampEnregistrement, SubVersionsDecideTheExtensionItems) {
  for (uint32_t s = 1; s <= 14; ++s) {
    def::Champ c = ChampComplet(eCHAMP_SAISIE);
    c.sousVersion = s;
    c.listeValeursActive = 0;
    Contexte ctx(86);
    BOOL bEchec = TRUE;
    CChampExe* pcl = ctx.Lit(OctetsFixture(c, 86), bEchec);
    ASSERT_NE(pcl, nullptr) << s;
    ASSERT_FALSE(bEchec) << s;
    const bool b4 = s >= 4, b6 = s >= 6, b10 = s >= 10;
    EXPECT_EQ(pcl->m_bMargesPropres, b4 ? 1u : 0u) << s;
    EXPECT_EQ(pcl->m_dMargeVerticale, b4 ? 0.75 : 0.0) << s;
    EXPECT_EQ(pcl->m_bRubriqueHierarchique, s >= 5 ? 1u : 0u) << s;
    EXPECT_EQ(pcl->m_nAncrageLargeur, b6 ? 200u : 0u) << s;
    EXPECT_EQ(pcl->m_sChampAttache.bEstVide(), s < 7) << s;
    EXPECT_EQ(pcl->m_nAncrageHauteur, b10 ? 400u : 0u) << s;
    // the value list applies unless the record says otherwise
    EXPECT_EQ(pcl->m_bListeValeurs, s >= 14 ? 0u : 1u) << s;
    // one layer (the first) from 3 to 8, the whole list from 9
    const int nPlans = s < 3 ? 0 : s <= 8 ? 1 : 2;
    ASSERT_EQ(pcl->m_tabPlans.nGetNombre(), nPlans) << s;
    if (nPlans > 0) {
      EXPECT_EQ(pcl->m_tabPlans[nPlans - 1], nPlans == 1 ? 2u : 5u) << s;
    }
    // the item after the extension is where the record ends
    EXPECT_EQ(pcl->m_nParamImpression, 14u) << s;
    const std::string sAvant = Portrait(*pcl);
    CChampExe* pclRelu = ctx.Lit(OctetsEcrits(*pcl), bEchec);
    ASSERT_NE(pclRelu, nullptr) << s;
    EXPECT_FALSE(bEchec) << s;
    EXPECT_EQ(Portrait(*pclRelu), sAvant) << s;
    pclRelu->Release();
    pcl->Release();
  }
}

// Definition versions that change the record: an item a version does not have keeps its
// default, and a field read at any version writes a record the newest version reads the same.
TEST(ChampEnregistrement, DefinitionVersionsDecideTheRecordItems) {
  struct Cas {
    uint16_t v;
    bool bOptions, bOption2, bOption3, bParam, bExtension;
  };
  const Cas cas[] = {{56, false, false, false, false, false}, {57, true, false, false, false, false},
                     {60, true, false, false, false, false},  {61, true, true, false, false, false},
                     {63, true, true, true, false, false},    {64, true, true, true, true, false},
                     {65, true, true, true, true, false},     {72, true, true, true, true, false},
                     {73, true, true, true, true, true},      {86, true, true, true, true, true}};
  for (const Cas& k : cas) {
    Contexte ctx(k.v);
    BOOL bEchec = TRUE;
    CChampExe* pcl = ctx.Lit(OctetsFixture(ChampComplet(eCHAMP_RUBRIQUE), k.v), bEchec);
    ASSERT_NE(pcl, nullptr) << k.v;
    ASSERT_FALSE(bEchec) << k.v;
    EXPECT_EQ(pcl->m_bMasqueRepetitionSaut, k.bOptions ? 1u : 0u) << k.v;
    EXPECT_EQ(pcl->m_nOptionAffichage2, k.bOption2 ? 12u : 0u) << k.v;
    EXPECT_EQ(pcl->m_nOptionAffichage3, k.bOption3 ? 13u : 1u) << k.v;
    EXPECT_EQ(pcl->m_nParamImpression, k.bParam ? 14u : 0u) << k.v;
    EXPECT_EQ(pcl->m_nAncrage, k.bExtension ? 3u : 0u) << k.v;
    EXPECT_EQ(pcl->m_sChampLie.bEstVide(), false) << k.v;
    const std::string sAvant = Portrait(*pcl);
    Contexte ctx86(86);
    CChampExe* pclRelu = ctx86.Lit(OctetsEcrits(*pcl), bEchec);
    ASSERT_NE(pclRelu, nullptr) << k.v;
    EXPECT_EQ(Portrait(*pclRelu), sAvant) << k.v;
    pclRelu->Release();
    pcl->Release();
  }
}

// A field record that ends right after the print parameter reads no sub-version.
TEST(ChampEnregistrement, ARecordEndingAfterItsLastItemReadsNoSubVersion) {
  def::Champ c = ChampComplet(eCHAMP_RUBRIQUE);
  std::vector<uint8_t> octets = OctetsFixture(c, 64);
  Contexte ctx(73);
  BOOL bEchec = TRUE;
  CChampExe* pcl = ctx.Lit(octets, bEchec);
  // version 73 wants a length word after item 32: the record is cut there
  EXPECT_EQ(pcl, nullptr);
  EXPECT_TRUE(bEchec);
  octets.insert(octets.end(), {0, 0, 0, 0});  // E = 0 and nothing after it
  pcl = ctx.Lit(octets, bEchec);
  ASSERT_NE(pcl, nullptr);
  EXPECT_FALSE(bEchec);
  EXPECT_EQ(pcl->m_nAncrage, 0u);
  pcl->Release();
}

TEST(ChampEnregistrement, OverrunBlocksAndOldChartsFailTheField) {
  struct Cas {
    const char* nom;
    void (*Modifie)(def::Champ&);
  };
  const Cas cas[] = {
      {"extension shorter than its items", [](def::Champ& c) { c.longueurExtension = 12; }},
      {"input block shorter than its items", [](def::Champ& c) { c.saisie.longueur = 10; }},
      {"old chart description", [](def::Champ& c) { c.grapheDecrit = 1; }},
  };
  for (const Cas& k : cas) {
    def::Champ c = ChampComplet(eCHAMP_SAISIE);
    k.Modifie(c);
    Contexte ctx(86);
    BOOL bEchec = FALSE;
    EXPECT_EQ(ctx.Lit(OctetsFixture(c, 86), bEchec), nullptr) << k.nom;
    EXPECT_TRUE(bEchec) << k.nom;
  }
}

// Kinds whose class is not built fail the report's load with an error, whatever the version;
// refused codes are passed over where a length allows it.
TEST(ChampEnregistrement, KindsNotBuiltFailTheLoad) {
  for (uint16_t type : {30, 31}) {
    for (uint16_t v : {uint16_t{83}, uint16_t{86}}) {
      def::Etat e = essai::EtatCommun(v);
      e.blocs[2].champs.push_back(ChampComplet(type));
      CXError clErreur(&gstModuleDef);
      EXPECT_EQ(essai::Charge(e, clErreur).pcl, nullptr) << type << " " << v;
      EXPECT_EQ(clErreur.nGetIdErreur(), ERR_DEFINITION_INVALIDE) << type << " " << v;
    }
  }
  for (uint16_t type : {13, 22, 32, 34, 38, 40}) {
    EXPECT_EQ(CChampExe::pclCreeChamp(type, nullptr, nullptr), nullptr) << type;
  }
  for (uint16_t type : {17, 29}) {
    CChampExe* pcl = CChampExe::pclCreeChamp(type, nullptr, nullptr);
    ASSERT_NE(pcl, nullptr) << type;
    EXPECT_EQ(pcl->nGetTypeElementCode(), type);
    pcl->Release();
  }
}

// Texts are stored in a form that keeps every character: a field saved and read back with
// another loader code page keeps texts outside code page 1252.
TEST(ChampEnregistrement, TextsOutsideCodePage1252SurviveASave) {
  def::Champ c = ChampComplet(eCHAMP_SAISIE);
  c.texte = u"\u0416\u03A9\u4E2D";
  c.listeValeurs = u"\u0430\r\n\u0431";
  c.masqueTexte = u"\u20AC 9,99 \u0436";
  c.saisie.texte = u"\u05D0\u05D1";
  c.groupes = u"\u0413\u0440";
  Contexte ctx(86);
  BOOL bEchec = TRUE;
  CChampExe* pcl = ctx.Lit(OctetsFixture(c, 86), bEchec, 1252);
  ASSERT_NE(pcl, nullptr);
  const std::string sAvant = Portrait(*pcl);
  EXPECT_NE(sAvant.find("texte=\\u1046\\u937\\u20013"), std::string::npos) << sAvant;
  for (uint32_t nPage : {1251u, 1252u, 932u}) {
    CChampExe* pclRelu = ctx.Lit(OctetsEcrits(*pcl), bEchec, nPage);
    ASSERT_NE(pclRelu, nullptr) << nPage;
    EXPECT_EQ(Portrait(*pclRelu), sAvant) << nPage;
    const WCHAR* psz = nullptr;
    pclRelu->m_clMasque.nGetPtrTexteW(&psz, 0);
    EXPECT_EQ(std::u16string(psz), u"\u20AC 9,99 \u0436");
    pclRelu->Release();
  }
  pcl->Release();
}

// Writing clamps the value type and writes a mask that is not text as a number.
TEST(ChampEnregistrement, WritingClampsTheValueTypeAndTheMask) {
  def::Champ c = ChampComplet(eCHAMP_RUBRIQUE);
  c.masqueTexte.reset();
  c.masqueNombre = 0;
  Contexte ctx(86);
  BOOL bEchec = TRUE;
  CChampExe* pcl = ctx.Lit(OctetsFixture(c, 86), bEchec);
  ASSERT_NE(pcl, nullptr);
  pcl->m_nTypeValeur = 7;
  pcl->m_clMasque.SetEntier(0);
  c.typeValeur = -1;
  EXPECT_EQ(OctetsEcrits(*pcl), OctetsFixture(c, 86));
  EXPECT_EQ(pcl->m_nTypeValeur, -1);
  pcl->Release();
}

}  // namespace
