// The parameter keyword language: which setter each text reaches, in which group order, and what
// the setters of CDriverInfo do with default mode and the given and explicit flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/strings/CTString.h"
#include "outputs/settings/CDriverInfo.h"
#include "tests/outputs/settings/SettingsTestDoubles.h"
#include "tests/support/TexteUtf16.h"

namespace {

// Records the name of each keyword setter it reaches, with the value text.
class CRecordingDriverInfo : public CDriverInfo {
 public:
  // Both constructor pointers stay null: splitting a text and choosing its setter needs neither.
  CRecordingDriverInfo() : CDriverInfo(nullptr, nullptr) {}
  std::vector<std::string> m_tabAppels;

 private:
  // Joins setter name and value with a colon, the form the expected strings use; an empty value
  // leaves a bare colon, as in "Fige:".
  void Note(const char* pszNom, const WCHAR* pszValeur) { m_tabAppels.push_back(std::string(pszNom) + ":" + kltest::sUtf8(pszValeur)); }

// The macro argument gives both the overridden method and its recorded name, so the two cannot
// drift apart, and override stops the build if the base loses or changes a setter. A keyword
// setter without a row below would run the base code and leave no record, which a test would read
// as "no setter reached".
#define KL_NOTE(nom) \
  void vSet##nom(const WCHAR* psz) override { Note(#nom, psz); }
  KL_NOTE(FormatPapierA4)
  KL_NOTE(FormatPapierA3)
  KL_NOTE(FormatPapierLettre)
  KL_NOTE(FormatPapierLegal)
  KL_NOTE(FormatPapierEnveloppeMonarque)
  KL_NOTE(FormatPapierContinuAllemandLgl)
  KL_NOTE(FormatPapierDefiniUtilisateur)
  KL_NOTE(FormatPapierValeur)
  KL_NOTE(FormatPapierPerso)
  KL_NOTE(AlimentationTracteur)
  KL_NOTE(AlimentationHaut)
  KL_NOTE(AlimentationValeur)
  KL_NOTE(QualiteHaute)
  KL_NOTE(QualiteBrouillon)
  KL_NOTE(QualiteValeur)
  KL_NOTE(Couleur)
  KL_NOTE(Mono)
  KL_NOTE(CouleurValeur)
  KL_NOTE(RectoVersoSimple)
  KL_NOTE(RectoVersoValeur)
  KL_NOTE(TrueTypeCharge)
  KL_NOTE(TrueTypeValeur)
  KL_NOTE(DefautOui)
  KL_NOTE(DefautNon)
  KL_NOTE(Portrait)
  KL_NOTE(PortraitValeur)
  KL_NOTE(PaysageValeur)
  KL_NOTE(Paysage)
  KL_NOTE(HauteurPage)
  KL_NOTE(LargeurPage)
  KL_NOTE(Copies)
  KL_NOTE(Echelle)
  KL_NOTE(ResolutionY)
  KL_NOTE(Fige)
  KL_NOTE(SpoolerOptimise)
  KL_NOTE(AssembleOui)
  KL_NOTE(Mode55Non)
  KL_NOTE(TypeImprimante)
  KL_NOTE(SubstitutionArialNon)
  KL_NOTE(JustificationRTFOui)
  KL_NOTE(OrientationMixteOui)
  KL_NOTE(RTF41Valeur)
  KL_NOTE(RTF41Non)
  KL_NOTE(AnimationChampCliquableNon)
  KL_NOTE(PersistanceGlobaleOui)
  KL_NOTE(RTFWindowsValeur)
  KL_NOTE(PlacementCaractereNon)
#undef KL_NOTE
};

// The process-wide options are shared by every settings object: each test starts from and
// leaves the initial values.
void ReinitialiseOptions() {
  // The one option of the six whose initial value is 1.
  PRN_bAnimationChampCliquable = 1;
  PRN_bJustificationRTF = 0;
  PRN_bRTF41 = 0;
  PRN_bPersistanceGlobale = 0;
  PRN_bPlacementCaractere = 0;
  PRN_bAffichageImprimante = 0;
}

// Resets the process-wide options on both sides of each test, because an option raised by one test
// would otherwise still be set for the next test in the same process, whatever its fixture.
class DriverInfoKeywordTest : public CHostTest {
 protected:
  void SetUp() override {
    CHostTest::SetUp();
    ReinitialiseOptions();
  }
  void TearDown() override {
    ReinitialiseOptions();
    CHostTest::TearDown();
  }

  // Uses a fresh recorder for each text, so the list holds the calls of that text alone. The
  // result must be 1 even for an unknown key or an empty text: the return value does not tell
  // whether a setter was reached.
  std::vector<std::string> Appels(const WCHAR* pszTexte) {
    CRecordingDriverInfo clInfo;
    EXPECT_EQ(clInfo.bAppliqueParametre(pszTexte, 0, 1), 1);
    return clInfo.m_tabAppels;
  }
};

struct STCasMotCle {
  const WCHAR* pszTexte;
  const char* pszAppel;  // "" when no setter is reached
};

// Each row gives a text and the one setter it must reach. Keys and values match without regard to
// case, but the setter receives the value as written, only trimmed: "orientation = landscape"
// arrives as "landscape". Some groups have a setter for other values, such as "PAPERSIZE=A9",
// while others drop them, as "SPOOLER=fast" shows, so a new keyword needs a row for both cases.
TEST_F(DriverInfoKeywordTest, EachTextReachesTheSetterOfItsGroup) {
  const STCasMotCle tabCas[] = {
      // group 1: a French key takes an English value
      {u"ORIENTATION=PAYSAGE", "Paysage:PAYSAGE"},
      {u"orientation = landscape", "Paysage:landscape"},
      {u"Orientation=Portrait", "Portrait:Portrait"},
      {u"ORIENTATION=sideways", ""},
      // group 2: paper words, other values, the empty value
      {u"PAPERSIZE=A3", "FormatPapierA3:A3"},
      {u"FORMATPAPIER=letter", "FormatPapierLettre:letter"},
      {u"FormatPapier = Legal", "FormatPapierLegal:Legal"},
      {u"PAPERSIZE=ENVELOPEMONARCH", "FormatPapierEnveloppeMonarque:ENVELOPEMONARCH"},
      {u"PAPERSIZE=FanFoldGermanLgl", "FormatPapierContinuAllemandLgl:FanFoldGermanLgl"},
      {u"FORMATPAPIER=USERDEFINED", "FormatPapierDefiniUtilisateur:USERDEFINED"},
      {u"PAPERSIZE=A9", "FormatPapierValeur:A9"},
      {u"PAPERSIZE", "FormatPapierValeur:"},
      // group 3: "USERDEFINED" as a key is the custom paper, not the paper word of group 2
      {u"USERDEFINED=x", "FormatPapierPerso:x"},
      {u"FORMATPAPIERPERSO", "FormatPapierPerso:"},
      // group 4
      {u"PAPERSOURCE=tractor", "AlimentationTracteur:tractor"},
      {u"ALIMENTATIONPAPIER=HAUT", "AlimentationHaut:HAUT"},
      {u"ALIMENTATIONPAPIER=tiroir3", "AlimentationValeur:tiroir3"},
      // group 5: accents and case are ignored in keys and values
      {u"Qualit\u00e9 = Haute", "QualiteHaute:Haute"},
      {u"QUALITY=BROUILLON", "QualiteBrouillon:BROUILLON"},
      {u"QUALITE=ultra", "QualiteValeur:ultra"},
      // groups 6 to 9
      {u"COLOR=couleur", "Couleur:couleur"},
      {u"COULEUR=MONO", "Mono:MONO"},
      {u"COLOR=sepia", "CouleurValeur:sepia"},
      {u"DUPLEX=simplex", "RectoVersoSimple:simplex"},
      {u"RECTOVERSO=both", "RectoVersoValeur:both"},
      {u"TRUETYPE=download", "TrueTypeCharge:download"},
      {u"TRUETYPE=outline", "TrueTypeValeur:outline"},
      {u"DEFAULT=vrai", "DefautOui:vrai"},
      {u"DEFAUT=False", "DefautNon:False"},
      {u"DEFAUT=maybe", ""},
      // groups 10 and 11: orientation words as keys, any value
      {u"PORTRAIT=whatever", "PortraitValeur:whatever"},
      {u"LANDSCAPE", "PaysageValeur:"},
      {u"paysage=1", "PaysageValeur:1"},
      // groups 12 to 17: any value
      {u"PAGEHEIGHT=100", "HauteurPage:100"},
      {u"LARGEURPAGE = 2100", "LargeurPage:2100"},
      {u"COPIES = 3", "Copies:3"},
      {u"SCALE=50", "Echelle:50"},
      {u"YRESOLUTION=300", "ResolutionY:300"},
      {u"FIGE", "Fige:"},
      // groups 18 to 29
      {u"SPOOLER=optimize", "SpoolerOptimise:optimize"},
      {u"SPOOLER=fast", ""},
      {u"ASSEMBLE=yes", "AssembleOui:yes"},
      {u"MODE55=non", "Mode55Non:non"},
      {u"PRINTERTYPE=laser", "TypeImprimante:laser"},
      {u"ARIALSUBSTITUTION=NO", "SubstitutionArialNon:NO"},
      {u"RTFJUSTIFICATION=oui", "JustificationRTFOui:oui"},
      {u"MIXEDORIENTATION=yes", "OrientationMixteOui:yes"},
      {u"RTF41=maybe", "RTF41Valeur:maybe"},
      {u"RTF41=no", "RTF41Non:no"},
      {u"ANIMATIONCLICKABLECONTROL=non", "AnimationChampCliquableNon:non"},
      {u"OVERALLPERSISTENCE=yes", "PersistanceGlobaleOui:yes"},
      {u"WINDOWSRTF=", "RTFWindowsValeur:"},
      {u"CHARACTERPLACEMENT=faux", "PlacementCaractereNon:faux"},
      // unknown keys and the empty text
      {u"K=a=b", ""},
      {u"", ""},
      {u"=A4", ""},
  };
  for (const STCasMotCle& stCas : tabCas) {
    const std::vector<std::string> tabAppels = Appels(stCas.pszTexte);
    SCOPED_TRACE(kltest::sUtf8(stCas.pszTexte));
    if (*stCas.pszAppel == 0) {
      // The message is built only when the expectation fails, that is when the list has an
      // element, so front() is not called on an empty list.
      EXPECT_TRUE(tabAppels.empty()) << tabAppels.front();
    } else {
      // An assertion that stops the test is needed here, since the next line reads element 0. It
      // also checks that one text does not reach two setters.
      ASSERT_EQ(tabAppels.size(), 1u);
      EXPECT_EQ(tabAppels[0], stCas.pszAppel);
    }
  }
}

// Only the first equal sign separates, so "K=a=b" keeps "a=b" as its value. Tabs and line ends are
// trimmed like spaces. A key with no equal sign and a key followed by nothing both give an empty
// value, so a setter cannot tell "K" from "K=".
TEST_F(DriverInfoKeywordTest, TextSplitsAtTheFirstEqualSignAndTrims) {
  const struct {
    const WCHAR* pszTexte;
    const char* pszCle;
    const char* pszValeur;
  } tabCas[] = {
      {u"K=a=b", "K", "a=b"},
      {u"  COPIES  =  3 ", "COPIES", "3"},
      {u"\tFIGE\r\n", "FIGE", ""},
      {u"=x", "", "x"},
      {u"K=", "K", ""},
      {u"", "", ""},
  };
  for (const auto& stCas : tabCas) {
    CTString clCle, clValeur;
    CDriverInfo::__DecoupeParametre(stCas.pszTexte, clCle, clValeur);
    EXPECT_EQ(kltest::sUtf8(clCle.pszGetTexte()), stCas.pszCle) << kltest::sUtf8(stCas.pszTexte);
    EXPECT_EQ(kltest::sUtf8(clValeur.pszGetTexte()), stCas.pszValeur) << kltest::sUtf8(stCas.pszTexte);
  }
}

// A third argument of 0 still answers 1 but reaches no setter, so the result cannot be used to
// learn whether the text was applied.
TEST_F(DriverInfoKeywordTest, ApplyFlagZeroDoesNothing) {
  CRecordingDriverInfo clInfo;
  EXPECT_EQ(clInfo.bAppliqueParametre(u"COPIES=3", 0, 0), 1);
  EXPECT_TRUE(clInfo.m_tabAppels.empty());
}

// --- what the setters of CDriverInfo do -----------------------------------------------------------

class DriverInfoSettersTest : public DriverInfoKeywordTest {
 protected:
  // Applies a text to the shared m_clInfo, outside default mode unless told otherwise. Successive
  // calls build on each other's given and explicit flags, so their order matters within a test;
  // the table tests create an object for each row to avoid this.
  void Applique(const WCHAR* pszTexte, BOOL bDefaut = 0) { EXPECT_EQ(m_clInfo.bAppliqueParametre(pszTexte, bDefaut, 1), 1); }
  CDriverInfo m_clInfo{nullptr, nullptr};
};

// A word the paper table knows gives its code. A value that is no paper word falls back to 9, the
// code of A4, while a known word without a table row, such as NOTE, takes no paper at all and
// leaves the code at 0.
TEST_F(DriverInfoSettersTest, EachPaperWordGivesItsOwnFormat) {
  const struct {
    const WCHAR* pszTexte;
    int nCode;  // 0: no paper taken
  } tabCas[] = {
      {u"PAPERSIZE=A3", 8},
      {u"FORMATPAPIER=A4", 9},
      {u"FORMATPAPIER=LEGAL", 5},
      {u"PAPERSIZE=letter", 1},
      {u"FORMATPAPIER=A5", 11},
      {u"PAPERSIZE=ENVELOPEMONARCH", 37},
      {u"FORMATPAPIER=ENVELOPPEC5", 28},
      {u"PAPERSIZE=FANFOLDGERMANLGL", 41},
      // neither a paper word nor a custom paper: A4, the custom sizes come with the page sizes
      {u"FORMATPAPIER=nothing", 9},
      {u"USERDEFINED=x", 9},
      {u"FORMATPAPIER=DEFINIUTILISATEUR", 9},
      // words whose format the paper table has no row for
      {u"FORMATPAPIER=NOTE", 0},
      {u"PAPERSIZE=SMALLA4", 0},
      {u"PAPERSIZE=ESIZE", 0},
  };
  for (const auto& stCas : tabCas) {
    CDriverInfo clInfo(nullptr, nullptr);
    clInfo.bAppliqueParametre(stCas.pszTexte, 0, 1);
    EXPECT_EQ(clInfo.m_nFormatPapier, stCas.nCode) << kltest::sUtf8(stCas.pszTexte);
    // Outside default mode both flags follow the code: they rise together when a paper is taken
    // and stay down when it is 0.
    EXPECT_EQ(clInfo.m_bPapierDonne, stCas.nCode != 0) << kltest::sUtf8(stCas.pszTexte);
    EXPECT_EQ(clInfo.m_bPapierExplicite, stCas.nCode != 0);
  }
}

TEST_F(DriverInfoSettersTest, PaperInDefaultModeKeepsAnExplicitPaper) {
  Applique(u"PAPERSIZE=A4", 1);
  EXPECT_EQ(m_clInfo.m_nFormatPapier, 9);
  // Default mode stores the paper without marking it explicit, so a later text may still replace
  // it.
  EXPECT_EQ(m_clInfo.m_bPapierExplicite, 0);
  m_clInfo.m_nFormatPapier = 8;  // as a printer would have set it
  m_clInfo.m_bPapierExplicite = 1;
  // The same text that gave 9 above now changes nothing, because the explicit flag protects the 8.
  Applique(u"PAPERSIZE=A4", 1);
  EXPECT_EQ(m_clInfo.m_nFormatPapier, 8);
}

TEST_F(DriverInfoSettersTest, OrientationKeywordsGiveTheirOrientation) {
  const struct {
    const WCHAR* pszTexte;
    int nOrientation;
  } tabCas[] = {
      {u"ORIENTATION=PAYSAGE", 2}, {u"orientation=Landscape", 2}, {u"LANDSCAPE=1", 2},
      {u"PAYSAGE", 2},             {u"PORTRAIT", 1},              {u"ORIENTATION=portrait", 1},
  };
  for (const auto& stCas : tabCas) {
    CDriverInfo clInfo(nullptr, nullptr);
    clInfo.bAppliqueParametre(stCas.pszTexte, 0, 1);
    EXPECT_EQ(clInfo.m_nOrientation, stCas.nOrientation) << kltest::sUtf8(stCas.pszTexte);
    // On a new object the first text sets the current and the base orientation together.
    EXPECT_EQ(clInfo.m_nOrientationBase, stCas.nOrientation);
    EXPECT_EQ(clInfo.m_bOrientationExplicite, 1);
  }
  // the first orientation given stays the base; a default text leaves an explicit one alone
  Applique(u"ORIENTATION=PAYSAGE");
  // After PAYSAGE both orientations are 2. PORTRAIT then moves the current one to 1 and leaves the
  // base at 2, and the default LANDSCAPE is refused because an explicit orientation is already
  // there.
  Applique(u"PORTRAIT");
  EXPECT_EQ(m_clInfo.m_nOrientation, 1);
  EXPECT_EQ(m_clInfo.m_nOrientationBase, 2);
  Applique(u"LANDSCAPE", 1);
  EXPECT_EQ(m_clInfo.m_nOrientation, 1);
}

TEST_F(DriverInfoSettersTest, CopiesGivenOnceResistDefaultTexts) {
  Applique(u"COPIES=3");
  // The default text is ignored since a count was given, whereas the same text outside default
  // mode replaces 3 with 5.
  Applique(u"COPIES=5", 1);
  EXPECT_EQ(m_clInfo.m_nCopies, 3);
  Applique(u"COPIES=5");
  EXPECT_EQ(m_clInfo.m_nCopies, 5);
  // An empty value is not read as zero: the count stays at 5.
  Applique(u"COPIES=");
  EXPECT_EQ(m_clInfo.m_nCopies, 5);
}

// Reading stops at the decimal point and keeps the sign. Text without digits gives 0, and a number
// too large for 32 bits is held at 2147483647 instead of wrapping.
TEST_F(DriverInfoSettersTest, PageSizesKeepTheirIntegerPart) {
  const struct {
    const WCHAR* pszTexte;
    int nHauteur;
  } tabCas[] = {
      {u"HAUTEURPAGE=2970.000000", 2970},
      {u"PAGEHEIGHT = 1234", 1234},
      {u"HAUTEURPAGE=-12", -12},
      {u"HAUTEURPAGE=abc", 0},
      {u"HAUTEURPAGE=99999999999", 2147483647},
  };
  for (const auto& stCas : tabCas) {
    CDriverInfo clInfo(nullptr, nullptr);
    clInfo.bAppliqueParametre(stCas.pszTexte, 0, 1);
    EXPECT_EQ(clInfo.m_nHauteurPage, stCas.nHauteur) << kltest::sUtf8(stCas.pszTexte);
    // The height counts as given even for "abc", whose value is 0; the flag says that a value was
    // present, not that it was a number.
    EXPECT_EQ(clInfo.m_bHauteurDonnee, 1);
  }
  Applique(u"LARGEURPAGE=2100.5");
  EXPECT_EQ(m_clInfo.m_nLargeurPage, 2100);
  // Unlike "abc", which stores 0, an empty value leaves the former width in place.
  Applique(u"LARGEURPAGE=");
  EXPECT_EQ(m_clInfo.m_nLargeurPage, 2100);
}

// The first height decides the explicit flag. Given first in default mode, it is marked given but
// not explicit, and the later plain 2000 does not raise the flag, so the default 3000 still
// replaces it. In the second half the plain text comes first, and the default 3000 is refused.
TEST_F(DriverInfoSettersTest, HeightGivenFirstInDefaultModeStaysReplaceable) {
  Applique(u"HAUTEURPAGE=1000", 1);
  EXPECT_EQ(m_clInfo.m_bHauteurDonnee, 1);
  EXPECT_EQ(m_clInfo.m_bHauteurExplicite, 0);
  Applique(u"HAUTEURPAGE=2000");
  EXPECT_EQ(m_clInfo.m_nHauteurPage, 2000);
  EXPECT_EQ(m_clInfo.m_bHauteurExplicite, 0);
  Applique(u"HAUTEURPAGE=3000", 1);
  EXPECT_EQ(m_clInfo.m_nHauteurPage, 3000);

  CDriverInfo clExplicite(nullptr, nullptr);
  clExplicite.bAppliqueParametre(u"HAUTEURPAGE=2000", 0, 1);
  clExplicite.bAppliqueParametre(u"HAUTEURPAGE=3000", 1, 1);
  EXPECT_EQ(clExplicite.m_nHauteurPage, 2000);
  // Default mode lasts for one call: the flag reads 0 again although the last text was applied
  // with it on.
  EXPECT_EQ(clExplicite.m_bModeDefaut, 0);
}

TEST_F(DriverInfoSettersTest, OptionWordsAndProcessFlags) {
  Applique(u"SPOOLER=OPTIMISE");
  Applique(u"MODE55=OUI");
  Applique(u"SUBSTITUTIONARIAL=NON");
  EXPECT_EQ(m_clInfo.m_nSpooler, 1);
  EXPECT_EQ(m_clInfo.m_bMode55, 1);
  EXPECT_EQ(m_clInfo.m_bSubstitutionArial, 0);

  // Any other value switches this option on; it takes a word for no to switch it off.
  Applique(u"RTF41=maybe");
  EXPECT_EQ(PRN_bRTF41, 1);
  Applique(u"RTF41=NON");
  EXPECT_EQ(PRN_bRTF41, 0);
  Applique(u"JUSTIFICATIONRTF=YES");
  Applique(u"ANIMATIONCHAMPCLIQUABLE=NO");
  Applique(u"PERSISTANCEGLOBALE=OUI");
  Applique(u"PLACEMENTCARACTERE=TRUE");
  Applique(u"AFFICHAGEIMPRIMANTE=vrai");
  EXPECT_EQ(PRN_bJustificationRTF, 1);
  EXPECT_EQ(PRN_bAnimationChampCliquable, 0);
  EXPECT_EQ(PRN_bPersistanceGlobale, 1);
  EXPECT_EQ(PRN_bPlacementCaractere, 1);
  EXPECT_EQ(PRN_bAffichageImprimante, 1);
  Applique(u"PRINTERDISPLAY=false");
  EXPECT_EQ(PRN_bAffichageImprimante, 0);

  m_clInfo.m_nCopies = 4;
  // This reset restores the object's options and copy count, and also two process-wide options, so
  // calling it on one object affects the others. It does not restore them all, which is why the
  // fixture sets each one itself.
  EXPECT_EQ(m_clInfo.bReinitialise(), 1);
  EXPECT_EQ(m_clInfo.m_nSpooler, 0);
  EXPECT_EQ(m_clInfo.m_bMode55, 0);
  EXPECT_EQ(m_clInfo.m_bSubstitutionArial, 1);
  EXPECT_EQ(m_clInfo.m_nCopies, 1);
  EXPECT_EQ(PRN_bJustificationRTF, 0);
  EXPECT_EQ(PRN_bAnimationChampCliquable, 1);
  EXPECT_EQ(PRN_bPersistanceGlobale, 1);  // the reset leaves it
}

// Unlike bReinitialise, this reset clears paper, page height, margins and the given flags but
// keeps the copy count and the spooler option. The count stays at 3 while its given flag falls to
// 0, so value and flag must be read separately.
TEST_F(DriverInfoSettersTest, ResetOfTheRecordKeepsCopiesAndOptions) {
  Applique(u"COPIES=3");
  Applique(u"SPOOLER=OPTIMISE");
  Applique(u"PAPERSIZE=A4");
  Applique(u"HAUTEURPAGE=100");
  m_clInfo.vSetRectanglePage(0, 1, 5.0, 6.0, 7.0, 8.0);
  m_clInfo.m_nReserve2 = 9;
  m_clInfo.vInitDefauts();
  EXPECT_EQ(m_clInfo.m_nCopies, 3);
  EXPECT_EQ(m_clInfo.m_nSpooler, 1);
  EXPECT_EQ(m_clInfo.m_bCopiesDonnees, 0);
  EXPECT_EQ(m_clInfo.m_nFormatPapier, 0);
  EXPECT_EQ(m_clInfo.m_bPapierExplicite, 0);
  EXPECT_EQ(m_clInfo.m_nHauteurPage, 0);
  EXPECT_EQ(m_clInfo.m_bHauteurDonnee, 0);
  EXPECT_EQ(m_clInfo.m_nReserve2, 2);
  EXPECT_EQ(m_clInfo.m_rcPage.dHaut, 0.0);
  EXPECT_EQ(m_clInfo.m_rcPage.dDroite, 0.0);
}

// The copy takes options, reserve fields and margins but leaves the copy count alone: the source's
// 7 does not replace the 1. The base orientation is copied only when the source has one, so the
// target's 2 survives.
TEST_F(DriverInfoSettersTest, CopyTakesOptionsAndMargins) {
  CDriverInfo clSource(nullptr, nullptr);
  clSource.m_nSpooler = 1;
  clSource.m_bSubstitutionArial = 0;
  clSource.m_nReserve1 = 11;
  clSource.m_nReserve3 = 13;
  clSource.m_nCopies = 7;
  clSource.vSetRectanglePage(0, 1, 1.0, 2.0, 3.0, 4.0);
  m_clInfo.m_nOrientationBase = 2;
  EXPECT_EQ(m_clInfo.bCopieParametres(clSource, 0, 1), 1);
  EXPECT_EQ(m_clInfo.m_nSpooler, 1);
  EXPECT_EQ(m_clInfo.m_bSubstitutionArial, 0);
  EXPECT_EQ(m_clInfo.m_nOrientationBase, 2);  // a zero base orientation is not taken
  EXPECT_EQ(m_clInfo.m_nReserve1, 11);
  EXPECT_EQ(m_clInfo.m_nReserve3, 13);
  EXPECT_EQ(m_clInfo.m_nCopies, 1);
  EXPECT_EQ(m_clInfo.m_rcPage.dHaut, 1.0);
  EXPECT_EQ(m_clInfo.m_rcPage.dDroite, 4.0);
}

// The values come in the order top, bottom, left, right. Only -1 means "keep": the second call
// changes bottom from 20 to 5 and right from 40 to 0, so 0 is a margin like another.
TEST_F(DriverInfoSettersTest, PageRectangleKeepsMarginsGivenAsMinusOne) {
  m_clInfo.vSetRectanglePage(0, 0, 10.0, 20.0, 30.0, 40.0);
  m_clInfo.vSetRectanglePage(0, 0, -1.0, 5.0, -1.0, 0.0);
  EXPECT_EQ(m_clInfo.m_rcPage.dHaut, 10.0);
  EXPECT_EQ(m_clInfo.m_rcPage.dBas, 5.0);
  EXPECT_EQ(m_clInfo.m_rcPage.dGauche, 30.0);
  EXPECT_EQ(m_clInfo.m_rcPage.dDroite, 0.0);
}

TEST_F(DriverInfoSettersTest, EffectiveMarginsWithoutSurfaceAreTheMargins) {
  // Starting from -1 shows that the zeros expected next were written by the call and not left
  // over.
  double adMarges[4] = {-1, -1, -1, -1};
  m_clInfo.bGetMargesEffectives(adMarges);
  for (double d : adMarges) EXPECT_EQ(d, 0.0);
  m_clInfo.vSetRectanglePage(0, 0, 1.0, 2.0, 3.0, 4.0);
  m_clInfo.bGetMargesEffectives(adMarges);
  // The output order is left, top, right, bottom, unlike the top, bottom, left, right of
  // vSetRectanglePage; 1, 2, 3, 4 therefore comes back as 3, 1, 4, 2.
  EXPECT_EQ(adMarges[0], 3.0);  // left
  EXPECT_EQ(adMarges[1], 1.0);  // top
  EXPECT_EQ(adMarges[2], 4.0);  // right
  EXPECT_EQ(adMarges[3], 2.0);  // bottom
}

// The two answers are independent, and all four combinations occur: 0 is virtual and needs a
// printer, 10000 is virtual and needs none, 15 only needs a printer, 4 is neither. Rows stand on
// both sides of each limit, such as 9999 and 10000 or 12356 and 12357, so a range moved by one is
// caught.
TEST_F(DriverInfoSettersTest, DestinationTests) {
  const struct {
    int nDestination;
    BOOL bVirtuelle;
    BOOL bBesoinImprimante;
  } tabCas[] = {
      {0, 1, 1},     {3, 1, 1},     {4, 0, 0},     {12, 0, 0},    {13, 1, 1},    {14, 1, 1},
      {15, 0, 1},    {-1, 0, 0},    {9999, 0, 1},  {10000, 1, 0}, {10007, 1, 0}, {10008, 0, 1},
      {12351, 0, 1}, {12352, 0, 0}, {12356, 0, 0}, {12357, 0, 1},
  };
  for (const auto& stCas : tabCas) {
    // The job is declared before the settings object that receives its address, so it is destroyed
    // after it.
    CTestPrintJob clJob(stCas.nDestination);
    CDriverInfo clInfo(&clJob, nullptr);
    EXPECT_EQ(clInfo.bDestinationVirtuelle(), stCas.bVirtuelle) << stCas.nDestination;
    EXPECT_EQ(clInfo.bBesoinImprimante(), stCas.bBesoinImprimante) << stCas.nDestination;
  }
  // Without a job the answers are those of a destination such as 15: not virtual, printer needed.
  EXPECT_EQ(m_clInfo.bDestinationVirtuelle(), 0);
  EXPECT_EQ(m_clInfo.bBesoinImprimante(), 1);
}

}  // namespace
