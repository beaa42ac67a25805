// Whole-style operations of the CSS property set: copy, compare, inherit, common part, override,
// count and reset, over styles with colours, lengths, weights, borders and override markers.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "outputs/css/CGestCSS.h"
#include "tests/outputs/css/CSSTestDoubles.h"
#include "tests/support/TexteUtf16.h"

namespace {

using U = IPseudoElementCSS;
// Fills two fixed styles through the setters, applies one whole-style operation and compares the
// outcome with a written-out expectation. Each table row receives an empty result style plus
// freshly filled title and body styles; Vue then flattens the result into plain values that a
// single equality covers. Properties outside that view, such as the style text or the second
// background size, have their own tests, as do comparison, cloning, counting, reset and resolver
// references. Three measures recur and disagree: the property count, the any-set flag and equality
// each ignore different fields.
constexpr auto BG_PX = static_cast<U::eBACKGROUNDSIZE>(8);

// The title style: bold 12 pt Arial in red, with a border, a note and a background size.
void Titre(CGestCSS& cl) {
  // Nine properties count here: family, second text, size, weight, colour, first side length,
  // border style, border colour and first background size. The border width, free word 6 and the
  // auxiliary word are not counted, hence the 9 in VUE_TITRE.
  cl.vSetFamillePolice(u"Arial");
  cl.vSetTexteAnnexe(u"note");
  cl.vSetTaillePolice(U::UNITCSS_PT, 12.0);
  cl.vSetGraisse(2);
  cl.vSetCouleur(0x000000FF);
  // Zero centimetres against the body's zero pixels: side lengths of zero agree across these
  // units, and the intersection and override rows depend on that.
  cl.vSetEspace1(CValeurUniteCSS(0.0, U::UNITCSS_CM));
  CStyleTrait clTrait;
  clTrait.m_nStyle = 3;
  clTrait.m_clEpaisseur = CValeurUniteCSS(2.0, U::UNITCSS_PX);
  clTrait.m_stCouleur.vSetValeur(0x00FF0000);
  cl.vSetBordure1(clTrait);
  cl.vSetTailleFond1(CBackgroundSize(5.0, BG_PX));
  cl.vSetPropriete6(4);
  cl.vSetMotAnnexe(77);
}

// The body style: 10 pt arial (other case), same red, white background, 80 percent.
void Corps(CGestCSS& cl) {
  // Lower case matters: the intersection treats arial and Arial as equal, while the override
  // treats them as different and keeps the family.
  cl.vSetFamillePolice(u"arial");
  cl.vSetTaillePolice(U::UNITCSS_PT, 10.0);
  cl.vSetCouleur(0x000000FF);
  cl.vSetCouleurFond(0x00FFFFFF);
  cl.vSetEspace1(CValeurUniteCSS(0.0, U::UNITCSS_PX));
  cl.vSetPourcentage(80);
  cl.vSetMotAnnexe(5);
}

// What the table looks at in a style.
struct STVue {
  std::u16string sFamille, sAnnexe;
  int nGraisse;
  int nUniteTaille;
  double dTaille;
  DWORD nCouleur, nFond;
  int nPourcentage;
  int nUniteEspace1;
  int nStyleB1, nUniteLargeurB1;
  DWORD nCouleurB1;
  int nCodeFond1;
  double dFond1;
  int nPropriete6, nMotAnnexe;
  int nProprietes;
  // Member by member, doubles included, so expected sizes must match exactly.
  bool operator==(const STVue&) const = default;
};

// GoogleTest prints a mismatch through this. Integers ahead of the percentage come out in
// hexadecimal, so a weight marker of -1 reads ffffffff.
std::ostream& operator<<(std::ostream& os, const STVue& v) {
  return os << std::hex << "{famille '" << kltest::sUtf8(v.sFamille) << "', annexe '" << kltest::sUtf8(v.sAnnexe) << "', graisse "
            << v.nGraisse << ", taille " << v.nUniteTaille << "/" << v.dTaille << ", couleur " << v.nCouleur
            << ", fond " << v.nFond << ", % " << std::dec << v.nPourcentage << ", espace1 " << v.nUniteEspace1
            << ", bordure1 " << v.nStyleB1 << "/" << v.nUniteLargeurB1 << "/" << std::hex << v.nCouleurB1
            << std::dec << ", fond1 " << v.nCodeFond1 << "/" << v.dFond1 << ", propriete6 " << v.nPropriete6
            << ", mot " << v.nMotAnnexe << ", nb " << v.nProprietes << "}";
}

// The initialiser is positional and many neighbours are integers, so a getter moved out of STVue's
// field order could still compile and compare the wrong things. Both text getters must return
// non-null, since a string is built from each.
STVue Vue(const CGestCSS& cl) {
  const IStyleTrait& clB1 = *cl.pGetBordure1();
  return {cl.pszGetFamillePolice(),
          cl.pszGetTexteAnnexe(),
          cl.nGetGraisse(),
          cl.nGetUniteTaillePolice(),
          cl.dGetTaillePolice(),
          cl.nGetCouleur(),
          cl.nGetCouleurFond(),
          cl.nGetPourcentage(),
          cl.pGetEspace1()->nUnite,
          clB1.nGetStyle(),
          clB1.pGetEpaisseur()->nUnite,
          clB1.pGetCouleur()->nValeur,
          cl.pGetTailleFond()[0].nUnite,
          cl.pGetTailleFond()[0].dValeur,
          cl.nGetPropriete6(),
          cl.nGetMotAnnexe(),
          cl.nGetNbProprietes()};
}

constexpr DWORD AUCUNE = 0xFFFFFFFF;
// Colour marker: counted as a set value, although 0x01000000, which also has a non-zero top byte,
// is not.
constexpr DWORD SURCHARGE = 0xFFFFFFFD;
const std::u16string MARQUE = CSS_TEXTE_SURCHARGE;

const STVue VUE_TITRE = {u"Arial", u"note", 2, U::UNITCSS_PT, 12.0, 0xFF, AUCUNE, 100, U::UNITCSS_CM, 3, U::UNITCSS_PX,
                         0xFF0000, 8, 5.0, 4, 77, 9};
// Unset is not uniformly zero: colours rest at 0xFFFFFFFF and the percentage at 100.
const STVue VUE_VIDE = {u"", u"", 0, 0, 0.0, AUCUNE, AUCUNE, 100, 0, 0, 0, AUCUNE, 0, 0.0, 0, 0, 0};
// The body completed by the title: what the body lacks comes from the title, its markers stay.
const STVue VUE_CORPS_HERITE = {u"arial", u"", 2, U::UNITCSS_PT, 10.0, 0xFF, 0xFFFFFF, 80, U::UNITCSS_PX, 3,
                                U::UNITCSS_PX, 0xFF0000, 8, 5.0, 4, 5, 10};

// Takes the view by value, so a row can state only its differences while the shared constant stays
// intact. The constants must remain defined above the table, because these objects are initialised
// in order of definition.
STVue Avec(STVue v, const std::function<void(STVue&)>& f) {
  f(v);
  return v;
}

// pszNom becomes part of the test name, so it has to be unique in the table and made of letters,
// digits or underscores. The operation may change its sources first, as HeriteGardeLesMarqueurs
// does.
struct STCas {
  const char* pszNom;
  std::function<void(CGestCSS& clResultat, CGestCSS& clTitre, CGestCSS& clCorps)> fOperation;
  STVue stAttendu;
};

const STCas s_astCas[] = {
    {"Copie", [](CGestCSS& r, CGestCSS& a, CGestCSS&) { EXPECT_TRUE(r.bCopieDe(&a)); }, VUE_TITRE},
    {"CopieDeRienReinitialise",
     [](CGestCSS& r, CGestCSS&, CGestCSS& b) {
       r.bCopieDe(&b);
       r.vSetJeuCaracteres(0xCC);
       // A null source returns false and also resets: apart from the two kept values, what came
       // from the body is gone.
       EXPECT_FALSE(r.bCopieDe(static_cast<const IPseudoElementCSS*>(nullptr)));
       EXPECT_EQ(r.nGetJeuCaracteres(), 0xCC);  // kept, with the auxiliary word
     },
     Avec(VUE_VIDE, [](STVue& v) { v.nMotAnnexe = 5; })},
    {"HeriteCorpsDuTitre", [](CGestCSS& r, CGestCSS& a, CGestCSS& b) { r.vHerite(&b, &a); }, VUE_CORPS_HERITE},
    {"HeriteGardeLesMarqueurs",
     [](CGestCSS& r, CGestCSS& a, CGestCSS& b) {
       // The marker counts as a set weight, so the title's 2 does not replace it and the count
       // stays 10.
       b.vSetGraisse(CSS_MOT_SURCHARGE);
       r.vHerite(&b, &a);
     },
     Avec(VUE_CORPS_HERITE, [](STVue& v) { v.nGraisse = -1; })},
    {"HeriteDeSoiCommeParent",
     [](CGestCSS& r, CGestCSS& a, CGestCSS& b) {
       // Destination and parent are the same object here, so inheritance must not overwrite a
       // parent value before using it. The body's empty second text and its auxiliary word 5 still
       // replace the title's.
       r.bCopieDe(&a);
       r.vHerite(&b, &r);
     },
     VUE_CORPS_HERITE},
    {"HeriteDeRien",
     [](CGestCSS& r, CGestCSS& a, CGestCSS&) {
       r.vSetMotAnnexe(9);
       // A null first style behaves as one with nothing set, and the parent fills the rest.
       r.vHerite(nullptr, &a);
     },
     // the second text is not inherited and the auxiliary word stays
     Avec(VUE_TITRE, [](STVue& v) {
       v.sAnnexe = u"";
       v.nMotAnnexe = 9;
       v.nProprietes = 8;
     })},
    {"Intersecte",
     [](CGestCSS& r, CGestCSS& a, CGestCSS& b) { r.vIntersecte(&a, &b); },
     // families agree but for case (the second's is taken), so do the colours and the zero
     // side lengths; everything else keeps this style's unset values
     Avec(VUE_VIDE, [](STVue& v) {
       v.sFamille = u"arial";
       v.nCouleur = 0xFF;
       v.nUniteEspace1 = U::UNITCSS_PX;
       // Family, text colour and first side length; sizes of 12 and 10 points disagree, so neither
       // is taken.
       v.nProprietes = 3;
     })},
    {"IntersecteDansLePremier",
     [](CGestCSS& r, CGestCSS&, CGestCSS& b) {
       // The result is also the first operand. Where the two styles disagree its own values stay,
       // so it remains the title with nine properties, not the three of the row above.
       Titre(r);
       r.vIntersecte(&r, &b);
     },
     Avec(VUE_TITRE, [](STVue& v) {
       v.sFamille = u"arial";
       v.nUniteEspace1 = U::UNITCSS_PX;
     })},
    {"SurchargeCorpsSurTitre",
     [](CGestCSS& r, CGestCSS& a, CGestCSS& b) {
       // Overriding reduces the body to its difference from the title. The expected 8 is family,
       // size, background colour and percentage kept, plus markers for second text, weight, border
       // style and border colour; the background size marker, unit 0 with value -1, is not
       // counted.
       r.bCopieDe(&b);
       r.vSurcharge(&a);
     },
     // what the title sets and the body does not gets a marker; what both share goes; the
     // families differ in case, which counts here
     {u"arial", MARQUE, -1, U::UNITCSS_PT, 10.0, AUCUNE, 0xFFFFFF, 80, 0, -1, -1, SURCHARGE, 0, -1.0, 0, 5, 8}},
    {"SurchargeTitreSurCorps",
     [](CGestCSS& r, CGestCSS& a, CGestCSS& b) {
       // The count ends at 9 again: shared colour and side length go, while background colour and
       // percentage, set only by the body, gain markers, so 9 - 2 + 2.
       r.bCopieDe(&a);
       r.vSurcharge(&b);
     },
     Avec(VUE_TITRE, [](STVue& v) {
       v.nCouleur = AUCUNE;
       v.nFond = SURCHARGE;
       v.nPourcentage = -1;
       v.nUniteEspace1 = 0;
     })},
    {"SurchargeDeSoi",
     [](CGestCSS& r, CGestCSS& a, CGestCSS&) {
       r.bCopieDe(&a);
       r.vSurcharge(&r);
     },
     // the font size keeps its value under the unset unit; the auxiliary word is not looked at
     Avec(VUE_VIDE, [](STVue& v) {
       v.dTaille = 12.0;
       v.nMotAnnexe = 77;
     })},
};

class OperationsTest : public ::testing::TestWithParam<STCas> {};

TEST_P(OperationsTest, GivesTheExpectedStyle) {
  // New styles for each row, so an operation that edits its sources cannot affect the next one.
  CGestCSS clTitre, clCorps, clResultat;
  Titre(clTitre);
  Corps(clCorps);
  GetParam().fOperation(clResultat, clTitre, clCorps);
  EXPECT_EQ(Vue(clResultat), GetParam().stAttendu);
  // The flag is wider than the count: free word 6 raises it without being counted.
  EXPECT_EQ(clResultat.bADesProprietes(), GetParam().stAttendu.nProprietes > 0 || clResultat.nGetPropriete6() != 0);
}

INSTANTIATE_TEST_SUITE_P(CGestCSS, OperationsTest, ::testing::ValuesIn(s_astCas),
                         [](const ::testing::TestParamInfo<STCas>& info) { return info.param.pszNom; });

TEST(GestCSSTest, OverrideOfItselfLeavesNothingButTheUntouchedWords) {
  CGestCSS cl;
  Titre(cl);
  cl.vSetTexteStyle(u"color:red");
  cl.vSetPropriete7(3);
  cl.vSetPropriete8(2);
  // The temporary array ends with this statement, so the later read of element 1 depends on the
  // setter having copied both sizes.
  cl.vSetTailleFond(std::array<CBackgroundSize, 2>{CBackgroundSize(1.0, BG_PX), CBackgroundSize(0.0, U::BACKGROUNDSIZE_MOT1)}.data());
  cl.vSurcharge(&cl);
  // An erased style text reads as null, unlike family and second text, which read as empty
  // strings.
  EXPECT_EQ(cl.pszGetTexteStyle(), nullptr);
  EXPECT_EQ(cl.nGetPropriete7(), 0);
  EXPECT_EQ(cl.nGetPropriete8(), 0);
  EXPECT_EQ(cl.pGetTailleFond()[1].nUnite, U::BACKGROUNDSIZE_AUCUNE);
  EXPECT_FALSE(cl.bADesProprietes());
  EXPECT_EQ(cl.nGetMotAnnexe(), 77);
}

// Base properties with no counterpart in the overriding style turn into markers whose form follows
// the type: a special text, a special unit or -1.
TEST(GestCSSTest, OverrideMarksWhatTheBaseSetsAndThisStyleLacks) {
  CGestCSS clBase, cl;
  clBase.vSetTexteStyle(u"x");
  clBase.vSetLongueur2(U::UNITCSS_MM, 3.0);
  clBase.vSetDimension2(CValeurUniteCSS(4.0, U::UNITCSS_PX));
  clBase.vSetCadrageVertical(6);
  clBase.vSetPropriete7(1);
  cl.vSurcharge(&clBase);
  EXPECT_EQ(std::u16string(cl.pszGetTexteStyle()), CSS_TEXTE_SURCHARGE);
  EXPECT_EQ(cl.nGetUniteLongueur2(), U::UNITCSS_SURCHARGE);
  EXPECT_EQ(cl.pGetDimension2()->nUnite, U::UNITCSS_SURCHARGE);
  EXPECT_EQ(cl.nGetCadrageVertical(), -1);
  EXPECT_EQ(cl.nGetPropriete7(), 0);  // the free words 6 to 8 have no marker
  EXPECT_EQ(cl.nGetNbProprietes(), 4);
  // the markers are set values: a second override over the same base keeps them
  cl.vSurcharge(&clBase);
  EXPECT_EQ(cl.nGetNbProprietes(), 4);
  // and inheritance does not replace them
  cl.vHerite(&cl, &clBase);
  EXPECT_EQ(cl.nGetCadrageVertical(), -1);
}

STValeurStyle Entree(DWORD nValeur, uint64_t nIdentifiant) {
  STValeurStyle st(nValeur);
  st.nIdentifiant = nIdentifiant;
  return st;
}

// Equality depends on the field. Free lengths compare unit and value, even at zero or without a
// unit; font sizes without a unit ignore the value. Side lengths and background sizes of zero
// agree across measured units, but an absent unit is not a zero length and two background keywords
// differ. Family and style text ignore case, and the auxiliary word takes no part.
TEST(GestCSSTest, ComparisonRules) {
  struct {
    const char* pszCas;
    std::function<void(CGestCSS&)> fA, fB;
    BOOL bEgal;
  } const astCas[] = {
      {"titre et corps", Titre, Corps, FALSE},
      {"seul le mot annexe differe", [](CGestCSS& c) { c.vSetMotAnnexe(1); }, [](CGestCSS& c) { c.vSetMotAnnexe(2); },
       TRUE},
      {"jeu de caracteres", [](CGestCSS& c) { c.vSetJeuCaracteres(0); }, [](CGestCSS&) {}, FALSE},
      {"familles a la casse pres", [](CGestCSS& c) { c.vSetFamillePolice(u"Arial"); },
       [](CGestCSS& c) { c.vSetFamillePolice(u"ARIAL"); }, TRUE},
      {"famille et pas de famille", [](CGestCSS& c) { c.vSetFamillePolice(u"Arial"); }, [](CGestCSS&) {}, FALSE},
      {"textes de style a la casse pres", [](CGestCSS& c) { c.vSetTexteStyle(u"color:red"); },
       [](CGestCSS& c) { c.vSetTexteStyle(u"COLOR:RED"); }, TRUE},
      {"longueur libre 0 cm et 0 px", [](CGestCSS& c) { c.vSetLongueur1(U::UNITCSS_CM, 0.0); },
       [](CGestCSS& c) { c.vSetLongueur1(U::UNITCSS_PX, 0.0); }, FALSE},
      {"longueurs libres sans unite", [](CGestCSS& c) { c.vSetLongueur3(U::UNITCSS_AUCUNE, 1.0); }, [](CGestCSS&) {},
       FALSE},
      {"tailles sans unite", [](CGestCSS& c) { c.vSetTaillePolice(U::UNITCSS_AUCUNE, 1.0); }, [](CGestCSS&) {}, TRUE},
      {"espaces 0 cm et 0 px", [](CGestCSS& c) { c.vSetEspace2(CValeurUniteCSS(0.0, U::UNITCSS_CM)); },
       [](CGestCSS& c) { c.vSetEspace2(CValeurUniteCSS(0.0, U::UNITCSS_PX)); }, TRUE},
      {"espace sans unite et 0 px", [](CGestCSS&) {},
       [](CGestCSS& c) { c.vSetEspace3(CValeurUniteCSS(0.0, U::UNITCSS_PX)); }, FALSE},
      {"dimensions", [](CGestCSS& c) { c.vSetDimension1(CValeurUniteCSS(2.0, U::UNITCSS_MM)); },
       [](CGestCSS& c) { c.vSetDimension1(CValeurUniteCSS(2.0, U::UNITCSS_CM)); }, FALSE},
      {"fonds de taille nulle en deux unites", [](CGestCSS& c) { c.vSetTailleFond1(CBackgroundSize(0.0, BG_PX)); },
       [](CGestCSS& c) { c.vSetTailleFond1(CBackgroundSize(0.0, static_cast<U::eBACKGROUNDSIZE>(3))); }, TRUE},
      {"fonds par mot cle", [](CGestCSS& c) { c.vSetTailleFond1(CBackgroundSize(0.0, U::BACKGROUNDSIZE_MOT1)); },
       [](CGestCSS& c) { c.vSetTailleFond1(CBackgroundSize(0.0, U::BACKGROUNDSIZE_MOT2)); }, FALSE},
      {"couleurs", [](CGestCSS& c) { c.vSetCouleur(1); }, [](CGestCSS& c) { c.vSetCouleur(2); }, FALSE},
      // the entry decides the colour, so the plain values do not count
      {"couleurs d'une meme entree", [](CGestCSS& c) { c.vSetValeurCouleur(Entree(1, 7)); },
       [](CGestCSS& c) { c.vSetValeurCouleur(Entree(2, 7)); }, TRUE},
      {"pourcentages", [](CGestCSS& c) { c.vSetPourcentage(50); }, [](CGestCSS&) {}, FALSE},
      {"mots libres 8", [](CGestCSS& c) { c.vSetPropriete8(1); }, [](CGestCSS&) {}, FALSE},
  };
  for (const auto& st : astCas) {
    CGestCSS a, b;
    st.fA(a);
    st.fB(b);
    // Both directions are checked, since a rule applied to only one side's unset values could pass
    // a single call.
    EXPECT_EQ(a.bCompare(&b), st.bEgal) << st.pszCas;
    EXPECT_EQ(b.bCompare(&a), st.bEgal) << st.pszCas;
  }
  CGestCSS a;
  EXPECT_FALSE(a.bCompare(static_cast<const IPseudoElementCSS*>(nullptr)));
}

TEST(GestCSSTest, CloneComparesEqualBackgroundSizesIncluded) {
  CGestCSS cl;
  Titre(cl);
  cl.vSetTexteStyle(u"border:1px");
  const CBackgroundSize aclTailles[2] = {CBackgroundSize(-1.0, U::BACKGROUNDSIZE_AUCUNE),
                                          CBackgroundSize(3.0, BG_PX)};
  cl.vSetTailleFond(aclTailles);
  // The clone belongs to the caller, hence the owning pointer; a failed cast would give null and
  // stop at the assertion.
  std::unique_ptr<CGestCSS> pClone(dynamic_cast<CGestCSS*>(cl.pclClone()));
  ASSERT_NE(pClone, nullptr);
  EXPECT_TRUE(pClone->bCompare(&cl));
  EXPECT_EQ(pClone->pGetTailleFond2()[1].dValeur, 3.0);
  EXPECT_NE(pClone->pszGetTexteStyle(), cl.pszGetTexteStyle());  // its own copy
  EXPECT_EQ(Vue(*pClone), Vue(cl));
}

// The style is destination, child and parent at once; clAvant, filled the same way, stands for the
// state before the call.
TEST(GestCSSTest, InheritingFromItselfChangesNothing) {
  CGestCSS cl, clAvant;
  Corps(cl);
  Corps(clAvant);
  cl.vHerite(&cl, &cl);
  EXPECT_TRUE(cl.bCompare(&clAvant));
  EXPECT_EQ(Vue(cl), Vue(clAvant));
}

// Count and flag are listed separately because they follow different rules: a lone border width,
// free word 6 or a second background given by keyword raises the flag yet adds nothing to the
// count.
TEST(GestCSSTest, CountAndAnySetByProperty) {
  struct {
    const char* pszCas;
    std::function<void(CGestCSS&)> f;
    int nCompte;
    BOOL bADes;
  } const astCas[] = {
      {"nouveau", [](CGestCSS&) {}, 0, FALSE},
      {"couleur", [](CGestCSS& c) { c.vSetCouleur(0x000000FF); }, 1, TRUE},
      {"pas de couleur", [](CGestCSS& c) { c.vSetCouleur(0xFFFFFFFF); }, 0, FALSE},
      {"couleur non RGB", [](CGestCSS& c) { c.vSetCouleurFond(0x01000000); }, 0, FALSE},
      {"marqueur de couleur", [](CGestCSS& c) { c.vSetCouleur(0xFFFFFFFD); }, 1, TRUE},
      {"marqueur de graisse", [](CGestCSS& c) { c.vSetGraisse(-1); }, 1, TRUE},
      {"pourcentage", [](CGestCSS& c) { c.vSetPourcentage(50); }, 1, TRUE},
      {"mot annexe et jeu", [](CGestCSS& c) { c.vSetMotAnnexe(3); c.vSetJeuCaracteres(0); }, 0, FALSE},
      {"mot libre 6", [](CGestCSS& c) { c.vSetPropriete6(1); }, 0, TRUE},
      {"mot libre 7", [](CGestCSS& c) { c.vSetPropriete7(1); }, 0, FALSE},
      {"largeur de bordure seule",
       [](CGestCSS& c) {
         CStyleTrait t;
         t.m_clEpaisseur = CValeurUniteCSS(1.0, U::UNITCSS_PX);
         c.vSetBordure3(t);
       },
       0, TRUE},
      {"bordure de style et couleur",
       [](CGestCSS& c) {
         CStyleTrait t;
         t.m_nStyle = 1;
         // 0 is a real colour, black, so it counts next to the style.
         t.m_stCouleur.vSetValeur(0);
         c.vSetBordure4(t);
       },
       2, TRUE},
      {"second fond par mot cle",
       [](CGestCSS& c) {
         const CBackgroundSize a[2] = {{}, CBackgroundSize(0.0, U::BACKGROUNDSIZE_MOT2)};
         c.vSetTailleFond(a);
       },
       0, TRUE},
      {"second fond en pixels",
       [](CGestCSS& c) {
         const CBackgroundSize a[2] = {{}, CBackgroundSize(2.0, BG_PX)};
         c.vSetTailleFond(a);
       },
       1, TRUE},
      {"marqueur de fond", [](CGestCSS& c) { c.vSetTailleFond1(CBackgroundSize(-1.0, U::BACKGROUNDSIZE_AUCUNE)); },
       0, FALSE},
      {"textes et longueurs",
       [](CGestCSS& c) {
         c.vSetTexteAnnexe(u"a");
         c.vSetTexteStyle(u"b");
         c.vSetHauteurLigne(U::UNITCSS_PX, 12.0);
         // A marker unit counts as set, even with a value of 0, making this the fourth of the
         // five.
         c.vSetLongueur4(U::UNITCSS_SURCHARGE, 0.0);
         c.vSetDimension2(CValeurUniteCSS(1.0, U::UNITCSS_MM));
       },
       5, TRUE},
  };
  for (const auto& st : astCas) {
    CGestCSS cl;
    st.f(cl);
    EXPECT_EQ(cl.nGetNbProprietes(), st.nCompte) << st.pszCas;
    EXPECT_EQ(cl.bADesProprietes(), st.bADes) << st.pszCas;
  }
}

TEST(GestCSSTest, ResetKeepsTheAuxiliaryWordCharacterSetAndResolvers) {
  // Declared outside the inner block so it outlives the style and its references can be counted
  // after destruction.
  csstest::CResolveurTest clResolveur;
  {
    CGestCSS cl;
    Titre(cl);
    cl.vSetJeuCaracteres(0);
    cl.vSetResolveur(&clResolveur);
    // Two colours and four borders hold one reference each; the reset takes the borders' four
    // away, leaving 2.
    EXPECT_EQ(clResolveur.nReferences(), 6);
    cl.vReinitialise();
    EXPECT_EQ(cl.nGetMotAnnexe(), 77);
    EXPECT_EQ(cl.nGetJeuCaracteres(), 0);
    EXPECT_FALSE(cl.bADesProprietes());
    EXPECT_EQ(cl.pGetValeurCouleur()->pclResolveur, &clResolveur);
    // the borders are reset as line styles are: without a resolver
    EXPECT_EQ(clResolveur.nReferences(), 2);
  }
  EXPECT_EQ(clResolveur.nReferences(), 0);
}

TEST(GestCSSTest, ColoursFollowTheResolverEntry) {
  csstest::CResolveurTest clResolveur;
  clResolveur.Definit(7, 0x00804020);
  CGestCSS cl;
  cl.vSetResolveur(&clResolveur);
  STValeurStyle st(0xFFFFFFFF);
  st.nIdentifiant = 7;
  st.nPourcentage = 50;
  st.vSetObjet(&clResolveur);
  cl.vSetValeurCouleur(st);
  EXPECT_EQ(cl.nGetCouleur(), 0x00804020u);
  // With nPourcentage at 50, 0x80 becomes 0x40 while 0x40 and 0x20 stay; nGetCouleur above returns
  // the entry's colour unchanged.
  EXPECT_EQ(cl.nGetCouleurResolue(), 0x00404020u);
  EXPECT_EQ(cl.nGetNbProprietes(), 1);  // the plain value is no colour, the entry's is
  EXPECT_EQ(clResolveur.nEntreesVivantes(), 0);
  cl.vSetCouleur(0x00000001);  // a plain value: the identifier goes, the resolver stays
  EXPECT_EQ(cl.nGetCouleurResolue(), 1u);
  EXPECT_EQ(cl.pGetValeurCouleur()->pclResolveur, &clResolveur);
}

TEST(GestCSSTest, BorderIsAWidthOrTheWordInTheStyleText) {
  CGestCSS cl;
  EXPECT_FALSE(cl.bABordure());
  cl.vSetTexteStyle(u"BORDER:1px");
  // The search in the style text is case-sensitive, although comparison of style texts is not.
  EXPECT_FALSE(cl.bABordure());
  cl.vSetTexteStyle(u"margin:0;border-left:1px");
  EXPECT_TRUE(cl.bABordure());
  // Clears the text, so that the width alone decides the next check.
  cl.vSetTexteStyle(nullptr);
  CStyleTrait t;
  // A width of 0.5 is enough even though it carries no unit.
  t.m_clEpaisseur = CValeurUniteCSS(0.5, U::UNITCSS_AUCUNE);
  cl.vSetBordure2(t);
  EXPECT_TRUE(cl.bABordure());
}

TEST(GestCSSTest, SettersAndFontReset) {
  CGestCSS cl;
  EXPECT_EQ(cl.nGetVersion(), 12);
  Titre(cl);
  cl.vSetStylePolice(2);
  cl.vSetVariantePolice(1);
  cl.vSetTexteStyle(u"");
  EXPECT_EQ(cl.pszGetTexteStyle(), nullptr);
  // Source and destination are the same text, so the setter must not free or clear it before
  // copying.
  cl.vSetFamillePolice(cl.pszGetFamillePolice());  // its own text
  EXPECT_EQ(std::u16string(cl.pszGetFamillePolice()), u"Arial");
  cl.vEffacePolice();
  EXPECT_EQ(std::u16string(cl.pszGetFamillePolice()), u"");
  EXPECT_EQ(cl.nGetUniteTaillePolice(), U::UNITCSS_AUCUNE);
  EXPECT_EQ(cl.nGetStylePolice() | cl.nGetVariantePolice() | cl.nGetGraisse(), 0);
  EXPECT_EQ(cl.nGetCouleur(), 0xFFu);  // not a font property
  EXPECT_EQ(cl.pGetValeurCouleurFond2(), cl.pGetValeurCouleurFond());
  EXPECT_EQ(cl.nReserve111(), 0);
}

}  // namespace
