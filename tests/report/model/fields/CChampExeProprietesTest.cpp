// The field properties: position with its refusals, alignments, font size and style through
// the own font or a registered one (a changed copy is registered), colours with -3, layers,
// the strict anchoring setters and the kind-specific properties with their exact errors.
#include <gtest/gtest.h>

#include <string>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "platform/vm/api/ValeursVM.h"
#include "foundation/images/CKLMemoImage.h"
#include "outputs/fonts/CDescPolice.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/CEtatExe.h"
#include "tests/report/model/fields/ImpressionPolices.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ValeursEssai.h"

namespace {

// Drives CChampExe through its numbered properties and checks what each write leaves in the field,
// in its frame style and among the report's registered fonts. Set and Get wrap one property call
// and hand back its result with the error id, while Entier and Texte read a property back as a
// plain number or text. Each test works on fields made by Champ, which the fixture holds and
// releases at the end. The report prints to the fixture's own font registry, so a test can count
// the fonts registered and compare a copy with its source.
class ChampProprietes : public kltest::ValeursHoteTest {
 protected:
  void SetUp() override {
    etat = new CEtatExe();
    etat->pclImpression = &impression;
    bloc = new CBlocExe(etat);
  }
  // Fields go first, then the block and the report they were created with. A field made through
  // Champ must not be released by the test itself, or it would be released twice.
  void TearDown() override {
    for (CChampExe* p : champs) p->Release();
    bloc->Release();
    etat->Release();
  }
  // The rectangle is top, bottom, left, right, so a new field is 30 wide (5 to 35) and 6 high (10
  // to 16); the position test counts on these sizes. A null block is allowed and gives a field
  // outside any block.
  CChampExe* Champ(uint16_t type, CBlocExe* pclBloc) {
    CChampExe* p = CChampExe::pclCreeChamp(type, etat, pclBloc);
    p->SetNom(u"Montant");
    p->SetRect({10, 16, 5, 35});
    champs.push_back(p);
    return p;
  }
  CChampExe* Champ(uint16_t type = eCHAMP_RUBRIQUE) { return Champ(type, bloc); }
  // Sets a property; the result and the error id it left.
  std::pair<bool, uint32_t> Set(CChampExe* p, uint32_t n, CAny v) {
    // A new error object for each call, so the id returned belongs to this call alone, and is 0
    // when nothing was reported.
    CXError e(&gstModuleDef);
    const bool b = p->bSetPropriete(n, &v, &e) != FALSE;
    return {b, e.nGetIdErreur()};
  }
  std::pair<bool, uint32_t> Get(CChampExe* p, uint32_t n, CAny& v) {
    CXError e(&gstModuleDef);
    const bool b = p->bGetPropriete(n, &v, &e) != FALSE;
    return {b, e.nGetIdErreur()};
  }
  // Converts a copy to a 32-bit integer, so properties held in other numeric types can be compared
  // too. The result starts at -999 so that a read that writes nothing does not pass for a 0.
  int Entier(CChampExe* p, uint32_t n) {
    CAny v;
    EXPECT_TRUE(Get(p, n, v).first) << n;
    CAny c(v);
    c.nConvertit(TYPE_I4, 0, 1);
    int r = -999;
    c.nGetEntier(&r);
    return r;
  }
  std::u16string Texte(CChampExe* p, uint32_t n) {
    CAny v;
    EXPECT_TRUE(Get(p, n, v).first) << n;
    // The pointer is read from v, so the string is built before v goes out of scope; a null
    // pointer gives an empty text.
    const WCHAR* psz = nullptr;
    v.nGetPtrTexteW(&psz, 0);
    return psz != nullptr ? psz : u"";
  }
  static CAny I(int n) { return kltest::clEntier(n); }
  static CAny T(const char16_t* psz) { return kltest::clTexte(psz); }
  static CAny R(double d) {
    CAny v;
    PROPVAL_SetReel(&v, d);
    return v;
  }

  // Held by value and pointed to by the report; TearDown releases the report before this member is
  // destroyed.
  CImpressionPolices impression;
  CEtatExe* etat = nullptr;
  CBlocExe* bloc = nullptr;
  std::vector<CChampExe*> champs;
};

TEST_F(ChampProprietes, PositionKeepsTheSizeAndRefusesWithItsError) {
  CChampExe* p = Champ();
  // Property 6 moves the left edge and carries the right one along: 12.5 + 30 = 42.5.
  EXPECT_EQ(Set(p, 6, R(12.5)), std::make_pair(true, 0u));
  EXPECT_EQ(p->rectGet().dGauche, 12.5);
  EXPECT_EQ(p->rectGet().dDroite, 42.5);
  // an integer is taken as its value
  EXPECT_EQ(Set(p, 7, I(20)), std::make_pair(true, 0u));
  EXPECT_EQ(p->rectGet().dHaut, 20.0);
  EXPECT_EQ(p->rectGet().dBas, 26.0);
  // Property 3 is the height: the top stays at 20 and the bottom goes to 20 + 8 = 28.
  EXPECT_EQ(Set(p, 3, I(8)), std::make_pair(true, 0u));
  EXPECT_EQ(p->rectGet().dBas, 28.0);
  // A refused position leaves the rectangle as it was, so the top is still 20.
  EXPECT_EQ(Set(p, 7, I(-1)), std::make_pair(false, ERR_POSITION_REFUSEE));
  EXPECT_EQ(p->rectGet().dHaut, 20.0);
  EXPECT_EQ(Set(p, 11, R(4.0)), std::make_pair(true, 0u));  // 11 is a second Y
  EXPECT_EQ(p->rectGet().dHaut, 4.0);
  CChampExe* pclSansBloc = Champ(eCHAMP_RUBRIQUE, nullptr);
  EXPECT_EQ(Set(pclSansBloc, 6, R(12.5)), std::make_pair(false, ERR_POSITION_REFUSEE));
  EXPECT_EQ(Set(pclSansBloc, 12, R(12.5)), std::make_pair(false, ERR_POSITION_REFUSEE));
  EXPECT_EQ(pclSansBloc->rectGet().dGauche, 5.0);
  // read-only geometry refuses
  EXPECT_EQ(Set(p, 50, R(1.0)), std::make_pair(false, ERR_PROPRIETE_INTERDITE));
  // 18 tells whether the field is empty, as the last test reads it; it follows the value and takes
  // no write.
  EXPECT_EQ(Set(p, 18, I(1)), std::make_pair(false, ERR_PROPRIETE_INTERDITE));
}

TEST_F(ChampProprietes, AlignmentsMapBetweenTheLanguageAndTheStoredCodes) {
  CChampExe* p = Champ();
  // Codes 0 to 3 are stored as 1, 2, 3 and 7, so the mapping is not a plain +1. A number outside
  // that range is stored as 1 and therefore reads back as 0.
  const int horizontal[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 7}, {5, 1}, {-1, 1}};
  for (const auto& k : horizontal) {
    Set(p, 57, I(k[0]));
    EXPECT_EQ(p->m_nCadrageHorizontal, static_cast<uint32_t>(k[1])) << k[0];
    EXPECT_EQ(Entier(p, 57), k[0] >= 0 && k[0] <= 3 ? k[0] : 0) << k[0];
  }
  // Each stored code has two spellings: 0 or 4 gives 4, 1 or 8 gives 5, 2 or 16 gives 6. The row
  // for 5 must stay after the one for 16, since it expects the 6 left by it.
  const int vertical[][2] = {{0, 4}, {4, 4}, {1, 5}, {8, 5}, {2, 6}, {16, 6}, {5, 6}};
  for (const auto& k : vertical) {
    Set(p, 58, I(k[0]));
    EXPECT_EQ(p->m_nCadrageVertical, static_cast<uint32_t>(k[1])) << k[0];  // 5 leaves it
  }
  // The stored 6 reads back as 2, the short spelling, although 16 was the last one accepted.
  EXPECT_EQ(Entier(p, 58), 2);
}

TEST_F(ChampProprietes, TheOwnFontChangesInPlace) {
  CChampExe* p = Champ();
  // Sizes are in points and stored as a negative height at 96 dots per inch: 12 * 96 / 72 = 16,
  // hence -16.
  EXPECT_TRUE(Set(p, 36, I(12)).first);
  EXPECT_EQ(p->m_stPolice.lfHeight, -16);
  EXPECT_EQ(Entier(p, 36), 12);
  // lfFaceName has room for 32 characters with its terminator, so a longer name is cut to 31.
  Set(p, 37, T(u"Un nom de police bien plus long que trente et un"));
  EXPECT_EQ(Texte(p, 37).size(), 31u);
  Set(p, 38, I(1));
  EXPECT_EQ(p->m_stPolice.lfWeight, 700);
  Set(p, 39, I(1));
  EXPECT_EQ(Entier(p, 39), 1);
  // lfCharSet is one byte: of 0x1CC only 0xCC is kept.
  Set(p, 74, I(0x1CC));
  EXPECT_EQ(p->m_stPolice.lfCharSet, 0xCC);
  Set(p, 70, I(1));
  Set(p, 71, I(1));
  Set(p, 71, I(0));
  // Clearing 71 takes away its own bit only; the 0x100 set through 70 remains.
  EXPECT_EQ(p->m_nStylePolice, 0x100u);
  // Identifier 0 means the field uses its own font, so none of these changes registered anything.
  EXPECT_EQ(p->m_nIdPolice, 0);
  EXPECT_EQ(impression.nGetNombre(), 0);
}

TEST_F(ChampProprietes, ARegisteredFontIsNeverChangedButCopied) {
  CChampExe* p = Champ();
  LOGFONTW lf = {};
  lf.lfHeight = -13;
  lf.lfWeight = 400;
  p->m_nIdPolice = impression.nAjoutePolice(lf, 0x00112233, 0x200);
  ASSERT_EQ(p->m_nIdPolice, 1001);
  EXPECT_EQ(Entier(p, 13), 0x00112233);
  // 69 is read from the registered font's extra word, here the 0x200 bit.
  EXPECT_EQ(Entier(p, 69), 1);
  Set(p, 38, I(1));
  EXPECT_EQ(p->m_nIdPolice, 1002);
  EXPECT_EQ(impression.pclGetPolice(1001)->m_lf.lfWeight, 400);
  EXPECT_EQ(impression.pclGetPolice(1002)->m_lf.lfWeight, 700);
  EXPECT_EQ(impression.pclGetPolice(1002)->m_nCouleur, 0x00112233u);
  // The copy starts from the font now in use, 1002, so 1003 has the new colour and still the bold
  // weight.
  Set(p, 13, I(0x00445566));
  EXPECT_EQ(p->m_nIdPolice, 1003);
  EXPECT_EQ(impression.pclGetPolice(1003)->m_lf.lfWeight, 700);
  EXPECT_EQ(p->m_nCouleur, 0u);  // the own colour is not the one printed
  EXPECT_EQ(p->m_stPolice.lfWeight, 0);
}

// A font description value, as report code hands one.
CAny Police(const char16_t* pszNom, int32_t nTaille, uint32_t nStyle, int32_t nAngle, int32_t nCouleur) {
  auto* pclDesc = new CDescPolice();
  pclDesc->vSetNom(pszNom);
  pclDesc->m_nTaille = nTaille;
  pclDesc->m_dwStyle = nStyle;
  pclDesc->m_nAngle = nAngle;
  pclDesc->m_nCouleur = nCouleur;
  CAny v;
  PROPVAL_SetCompte(&v, TYPE_POLICE, pclDesc);
  return v;
}
// Gives null when the value holds no font description. Callers read through the pointer while the
// value is alive and release nothing.
const CDescPolice* DescDe(CAny& v) {
  return dynamic_cast<const CDescPolice*>(PROPVAL_pclLitCompte(&v, TYPE_POLICE));
}

TEST_F(ChampProprietes, FontDescriptionReadsAndWritesTheFieldsFont) {
  CChampExe* p = Champ();
  ASSERT_TRUE(Set(p, 43, Police(u"Courier New", 12, POLICE_GRAS | POLICE_ITALIQUE | POLICE_BARRE, 9, 0x0000FF)).first);
  EXPECT_EQ(p->m_stPolice.lfHeight, -16);
  // The description's angle is in degrees and lfEscapement in tenths of a degree: 9 becomes 90.
  // The orientation is left at 0.
  EXPECT_EQ(p->m_stPolice.lfEscapement, 90);
  EXPECT_EQ(p->m_stPolice.lfOrientation, 0);
  EXPECT_EQ(p->m_stPolice.lfWeight, 700);
  EXPECT_EQ(p->m_stPolice.lfItalic, 4) << "the style bit itself";
  EXPECT_EQ(p->m_stPolice.lfUnderline, 0);
  EXPECT_EQ(p->m_stPolice.lfStrikeOut, 16);
  EXPECT_EQ(p->m_stPolice.lfCharSet, 1);
  EXPECT_EQ(std::u16string(p->m_stPolice.lfFaceName), u"Courier New");
  EXPECT_EQ(p->m_nCouleur, 0x0000FFu);
  // read back as a new description
  CAny v;
  ASSERT_TRUE(Get(p, 43, v).first);
  ASSERT_EQ(v.nGetType(), TYPE_POLICE);
  const CDescPolice* pclDesc = DescDe(v);
  ASSERT_NE(pclDesc, nullptr);
  EXPECT_EQ(std::u16string(pclDesc->m_szNom), u"Courier New");
  EXPECT_EQ(pclDesc->m_nTaille, 12);
  EXPECT_EQ(pclDesc->m_nAngle, 9);
  EXPECT_EQ(pclDesc->m_dwStyle, uint32_t(POLICE_GRAS | POLICE_ITALIQUE | POLICE_BARRE));
  EXPECT_EQ(pclDesc->m_nCouleur, 0x0000FF);
  // a positive stored height is a size as it stands; -3 as colour is the default colour
  p->m_stPolice.lfHeight = 14;
  CAny v2;
  Get(p, 43, v2);
  EXPECT_EQ(DescDe(v2)->m_nTaille, 14);
  Set(p, 43, Police(u"Arial", 10, 0, 0, CDescPolice::COULEUR_AUCUNE));
  EXPECT_EQ(p->m_nCouleur, 0u);
  EXPECT_EQ(p->m_stPolice.lfWeight, 400);
  // only a font description is a font
  EXPECT_EQ(Set(p, 43, T(u"Arial")), std::make_pair(false, ERR_PROPRIETE_INTERDITE));
  // The refused text changed nothing: -13 is still the 10 points of Arial, 10 * 96 / 72 = 13.3
  // without its fraction.
  EXPECT_EQ(p->m_stPolice.lfHeight, -13);
}

TEST_F(ChampProprietes, FontDescriptionOfARegisteredAndOfAnInputFont) {
  CChampExe* p = Champ();
  LOGFONTW lf = {};
  lf.lfHeight = -13;
  p->m_nIdPolice = impression.nAjoutePolice(lf, 0x00112233, 0);
  // One write replaces face, size, style and colour together, yet registers a single copy, 1002.
  // The 9 points give 9 * 96 / 72 = 12, hence -12.
  Set(p, 43, Police(u"Times New Roman", 9, 0x200 | POLICE_SOULIGNE, 0, 0x00445566));
  ASSERT_EQ(p->m_nIdPolice, 1002) << "a copy is registered";
  EXPECT_EQ(impression.pclGetPolice(1001)->m_lf.lfHeight, -13);
  EXPECT_EQ(impression.pclGetPolice(1002)->m_lf.lfHeight, -12);
  EXPECT_EQ(impression.pclGetPolice(1002)->m_lf.lfUnderline, 2);
  EXPECT_EQ(impression.pclGetPolice(1002)->m_nCouleur, 0x00445566u);
  EXPECT_EQ(impression.pclGetPolice(1002)->m_nExtra, 0x200u) << "only the 0x200 bit is the style word";
  CAny v;
  Get(p, 43, v);
  EXPECT_EQ(DescDe(v)->m_nCouleur, 0x00445566);
  EXPECT_EQ(std::u16string(DescDe(v)->m_szNom), u"Times New Roman");

  // An input field keeps a separate font and colour for typing. Property 43 reads and writes
  // those, and the field's own font stays at height 0.
  CChampExe* pclSaisie = Champ(eCHAMP_SAISIE);
  pclSaisie->m_nSaisieCouleur = 0x0000AA;
  Set(pclSaisie, 43, Police(u"Arial", 24, POLICE_GRAS, 0, 0x00FF00));
  EXPECT_EQ(pclSaisie->m_stSaisiePolice.lfHeight, -32);
  EXPECT_EQ(pclSaisie->m_stSaisiePolice.lfWeight, 700);
  EXPECT_EQ(pclSaisie->m_nSaisieCouleur, 0x0000AAu) << "an input font takes no colour";
  EXPECT_EQ(pclSaisie->m_stPolice.lfHeight, 0);
  CAny vSaisie;
  Get(pclSaisie, 43, vSaisie);
  EXPECT_EQ(DescDe(vSaisie)->m_nTaille, 24);
  EXPECT_EQ(DescDe(vSaisie)->m_nCouleur, 0x0000AA);
}

TEST_F(ChampProprietes, HierarchySymbolsAreImageValues) {
  CChampExe* p = Champ();
  // Both symbols exist only on a hierarchical field; the flag set below is what opens properties
  // 99 and 100.
  EXPECT_EQ(Set(p, 99, T(u"moins.png")), std::make_pair(false, ERR_PROPRIETE_INTERDITE)) << "not hierarchical";
  p->m_bRubriqueHierarchique = 1;
  CAny v;
  EXPECT_FALSE(Get(p, 100, v).first) << "no symbol yet";
  ASSERT_TRUE(Set(p, 99, T(u"moins.png")).first);
  CAny vOctets;
  vOctets.SetType(TYPE_BIN);
  // The length is given explicitly, so the 4 bytes go in without the literal's terminator.
  vOctets.pclValeur()->nSetDonnees("\x89PNG", 4);
  vOctets.SetFlags(0);
  ASSERT_TRUE(Set(p, 100, vOctets).first);
  CAny v99, v100;
  ASSERT_TRUE(Get(p, 99, v99).first);
  ASSERT_TRUE(Get(p, 100, v100).first);
  ASSERT_EQ(v99.nGetType(), TYPE_MEMOIMG);
  const auto* pclMoins = dynamic_cast<const CKLMemoImage*>(PROPVAL_pclLitCompte(&v99, TYPE_MEMOIMG));
  const auto* pclPlus = dynamic_cast<const CKLMemoImage*>(PROPVAL_pclLitCompte(&v100, TYPE_MEMOIMG));
  ASSERT_NE(pclMoins, nullptr);
  ASSERT_NE(pclPlus, nullptr);
  // A text becomes an image that names its file, while bytes become the image's content; both read
  // back as the same image type.
  EXPECT_EQ(std::u16string(pclMoins->pszGetNomFichier()), u"moins.png");
  EXPECT_EQ(pclPlus->GetContenu().nGetOctets(), 4u);
}

TEST_F(ChampProprietes, MinusThreeRestoresTheLoadedColours) {
  CChampExe* p = Champ();
  // These three stand for the colours the field was loaded with, and are what -3 goes back to.
  p->m_nCouleurInitiale = 0x000000FF;
  p->m_nCouleurFondInitiale = 0x00ABCDEF;
  p->m_bFondTransparentInitial = 0;
  Set(p, 13, I(0x0000FF00));
  EXPECT_EQ(p->m_nCouleur, 0x0000FF00u);
  Set(p, 13, I(-3));
  EXPECT_EQ(p->m_nCouleur, 0x000000FFu);
  // A background is kept in three places that must agree: the field's colour, its transparent flag
  // and the colour of its frame style.
  Set(p, 1, I(0x00102030));
  EXPECT_EQ(p->m_nCouleurFond, 0x00102030u);
  EXPECT_EQ(p->m_bFondTransparent, 0u);
  EXPECT_EQ(p->pclGetStyleCadre()->pGetCouleurFond(), 0x00102030u);
  Set(p, 1, I(-1));  // transparent, the colour kept
  EXPECT_EQ(p->m_bFondTransparent, 1u);
  EXPECT_EQ(p->m_nCouleurFond, 0x00102030u);
  EXPECT_EQ(p->pclGetStyleCadre()->pGetCouleurFond(), CCommunExe::COULEUR_TRANSPARENTE);
  // Restoring brings back the flag as well as the colour, so the field made transparent just above
  // is opaque again.
  Set(p, 1, I(-3));
  EXPECT_EQ(p->m_nCouleurFond, 0x00ABCDEFu);
  EXPECT_EQ(p->m_bFondTransparent, 0u);
  // an input field's own background, -3 leaves it
  CChampExe* s = Champ(eCHAMP_SAISIE);
  Set(s, 1, I(0x00777777));
  Set(s, 1, I(-3));
  EXPECT_EQ(s->m_nSaisieCouleurFond, 0x00777777u);
  EXPECT_EQ(Entier(s, 1), 0x00777777);
  Set(s, 13, I(0x00050505));
  EXPECT_EQ(s->m_nSaisieCouleur, 0x00050505u);
  // Weight goes to the typing font too, and the field's own font keeps its 0.
  Set(s, 38, I(1));
  EXPECT_EQ(s->m_stSaisiePolice.lfWeight, 700);
  EXPECT_EQ(s->m_stPolice.lfWeight, 0);
}

TEST_F(ChampProprietes, LayersAndStrictIntegerSetters) {
  CChampExe* p = Champ();
  EXPECT_EQ(Texte(p, 92), u"0");
  // Layers are given as a list separated by commas and read back without the space; a field with
  // none set reads as "0".
  EXPECT_TRUE(Set(p, 92, T(u"1, 3")).first);
  EXPECT_EQ(Texte(p, 92), u"1,3");
  struct Cas {
    uint32_t n;
    uint32_t* pMembre;
  };
  for (const Cas& k : {Cas{95, &p->m_nAncrage}, Cas{96, &p->m_nAncrageDeplacementX}, Cas{97, &p->m_nAncrageLargeur},
                       Cas{102, &p->m_nAncrageDeplacementY}, Cas{103, &p->m_nAncrageHauteur}}) {
    EXPECT_TRUE(Set(p, k.n, I(6)).first) << k.n;
    EXPECT_EQ(*k.pMembre, 6u) << k.n;
    // Unlike the alignments, these setters have no fallback value: a text that is not a number is
    // refused and the 6 written before stays.
    EXPECT_FALSE(Set(p, k.n, T(u"pas un nombre")).first) << k.n;
    EXPECT_EQ(*k.pMembre, 6u) << k.n;
    EXPECT_EQ(Entier(p, k.n), 6) << k.n;
  }
}

TEST_F(ChampProprietes, KindSpecificPropertiesFailWithTheFieldsName) {
  CChampExe* p = Champ(eCHAMP_LIBELLE);
  CAny v;
  EXPECT_EQ(Get(p, 66, v), std::make_pair(false, ERR_PAS_ETAT_INTERNE));
  EXPECT_EQ(Set(p, 73, T(u"x")), std::make_pair(false, ERR_PAS_LIEN));
  EXPECT_EQ(Set(p, 67, T(u"x")), std::make_pair(false, ERR_PAS_LIE));
  // the getter says so and still answers an empty binding
  EXPECT_EQ(Get(p, 67, v), std::make_pair(true, ERR_PAS_LIE));
  CXError e(&gstModuleDef);
  p->bGetPropriete(73, &v, &e);
  // The message names the field, here the name given by Champ, so a report's author can tell which
  // one failed.
  EXPECT_NE(std::u16string(e.pszGetMessage()).find(u"Montant"), std::u16string::npos);
  CChampExe* lien = Champ(eCHAMP_LIEN);
  EXPECT_TRUE(Set(lien, 73, T(u"https://x")).first);
  EXPECT_EQ(Texte(lien, 73), u"https://x");
  CChampExe* interne = Champ(eCHAMP_ETATINTERNE);
  EXPECT_TRUE(Set(interne, 66, T(u"sous")).first);
  EXPECT_EQ(Texte(interne, 66), u"sous");
  // Naming the inner report counts as giving the field a value.
  EXPECT_EQ(interne->m_bValeurAffectee, 1u);
  // the text option exists on text-carrying kinds only
  EXPECT_EQ(Set(Champ(eCHAMP_IMAGE), 83, I(2)), std::make_pair(false, ERR_PROPRIETE_INTERDITE));
  EXPECT_TRUE(Set(p, 83, I(2)).first);
  EXPECT_EQ(p->m_nOptionTexte, 2);
}

TEST_F(ChampProprietes, ValueMaskCaptionAndEmptiness) {
  CChampExe* p = Champ();
  EXPECT_EQ(Entier(p, 18), 1);
  EXPECT_TRUE(Set(p, 0, I(42)).first);
  EXPECT_EQ(Entier(p, 0), 42);
  EXPECT_EQ(Entier(p, 18), 0);
  Set(p, 5, T(u"999"));
  EXPECT_EQ(Texte(p, 5), u"999");
  // The caption is also the field's value: it replaces the 42, and property 0 then reads the same
  // text.
  Set(p, 15, T(u"légende"));
  EXPECT_EQ(Texte(p, 15), u"légende");
  EXPECT_EQ(Texte(p, 0), u"légende");
  // Only the low part is kept: 0x10003 is stored as 3.
  Set(p, 44, I(0x10003));
  EXPECT_EQ(p->m_nDeviseCible, 3);
  // The groups are a list separated by commas, and membership ignores case, so "B" is found in
  // "a,b".
  Set(p, 72, T(u"a,b"));
  EXPECT_TRUE(p->bFaitPartieDuGroupe(u"B"));
}

}  // namespace
