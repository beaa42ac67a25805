// The printer parameter keyword language: thirty groups of a key, its value words and the setter
// each one calls, tried in this order. Keys and values are written in French or English and
// compared ignoring case and accents; a French key takes an English value and the other way round.
#include "foundation/strings/CTString.h"
#include "outputs/settings/CDriverInfo.h"

// One value word and its alternatives ("OUI", "YES", "VRAI", "TRUE"), and the setter they call.
struct CDriverInfo::STValeurMotCle {
  // Slots left out of a row are null and match nothing, so a row may have one to four words. Their
  // order has no effect on the result.
  const WCHAR* apszMots[4];
  // Points to a member function; for a virtual setter the call still reaches the override of a
  // derived class.
  PFNMOTCLE pfnSetter;
};

// A key in French and English (null when the two are the same word), its value words and the
// setter that takes any other value (null when other values do nothing).
struct CDriverInfo::STGroupeMotCle {
  const WCHAR* pszCle;
  const WCHAR* pszCleAnglais;
  // Null, with a count of 0, for keys that take free text such as COPIES; the value then goes
  // straight to pfnAutreValeur.
  const STValeurMotCle* ptabValeurs;
  int nNbValeurs;
  // Receives the trimmed value text, which is empty when the parameter had no "=".
  PFNMOTCLE pfnAutreValeur;
};

namespace {

using D = CDriverInfo;
using V = CDriverInfo::STValeurMotCle;

// Each macro expands to several words inside one row's braces. The short forms leave two slots
// null; the _VRAI and _FAUX forms fill all four, so a fifth word would not fit apszMots.
#define KL_OUI u"OUI", u"YES"
#define KL_NON u"NON", u"NO"
#define KL_OUI_VRAI u"OUI", u"YES", u"VRAI", u"TRUE"
#define KL_NON_FAUX u"NON", u"NO", u"FAUX", u"FALSE"

// The group has no setter for other values, so an unknown orientation word leaves the orientation
// unchanged.
const V s_tabOrientation[] = {
    {{u"PORTRAIT"}, &D::vSetPortrait},
    {{u"PAYSAGE", u"LANDSCAPE"}, &D::vSetPaysage},
};

// Whole words are compared, so A4 cannot catch A4PETIT and the rows may stand in any order. The
// Windows codes sit in the setters and do not follow the rows: C3, C4 and C5 envelopes give 29, 30
// and 28. DEFINIUTILISATEUR ends in the A4 setter, like a word missing from this table.
const V s_tabPapier[] = {
    {{u"LETTRE", u"LETTER"}, &D::vSetFormatPapierLettre},
    {{u"LETTREPETIT", u"SMALLLETTER"}, &D::vSetFormatPapierLettrePetit},
    {{u"TABLOIDE", u"TABLOID"}, &D::vSetFormatPapierTabloide},
    {{u"GRANDLIVRE", u"LEDGER"}, &D::vSetFormatPapierGrandLivre},
    {{u"LEGAL"}, &D::vSetFormatPapierLegal},
    {{u"RELEVE", u"STATEMENT"}, &D::vSetFormatPapierReleve},
    {{u"EXECUTIF", u"EXECUTIVE"}, &D::vSetFormatPapierExecutif},
    {{u"A3"}, &D::vSetFormatPapierA3},
    {{u"A4"}, &D::vSetFormatPapierA4},
    {{u"A4PETIT", u"SMALLA4"}, &D::vSetFormatPapierA4Petit},
    {{u"A5"}, &D::vSetFormatPapierA5},
    {{u"B4"}, &D::vSetFormatPapierB4},
    {{u"B5"}, &D::vSetFormatPapierB5},
    {{u"FOLIO"}, &D::vSetFormatPapierFolio},
    {{u"QUARTO"}, &D::vSetFormatPapierQuarto},
    {{u"10X14"}, &D::vSetFormatPapier10X14},
    {{u"11X17"}, &D::vSetFormatPapier11X17},
    {{u"NOTE"}, &D::vSetFormatPapierNote},
    {{u"ENVELOPPE9", u"ENVELOPE9"}, &D::vSetFormatPapierEnveloppe9},
    {{u"ENVELOPPE10", u"ENVELOPE10"}, &D::vSetFormatPapierEnveloppe10},
    {{u"ENVELOPPE11", u"ENVELOPE11"}, &D::vSetFormatPapierEnveloppe11},
    {{u"ENVELOPPE12", u"ENVELOPE12"}, &D::vSetFormatPapierEnveloppe12},
    {{u"ENVELOPPE14", u"ENVELOPE14"}, &D::vSetFormatPapierEnveloppe14},
    {{u"TAILLEC", u"CSIZE"}, &D::vSetFormatPapierTailleC},
    {{u"TAILLED", u"DSIZE"}, &D::vSetFormatPapierTailleD},
    {{u"TAILLEE", u"ESIZE"}, &D::vSetFormatPapierTailleE},
    {{u"ENVELOPPEDL", u"ENVELOPEDL"}, &D::vSetFormatPapierEnveloppeDL},
    {{u"ENVELOPPEC3", u"ENVELOPEC3"}, &D::vSetFormatPapierEnveloppeC3},
    {{u"ENVELOPPEC4", u"ENVELOPEC4"}, &D::vSetFormatPapierEnveloppeC4},
    {{u"ENVELOPPEC5", u"ENVELOPEC5"}, &D::vSetFormatPapierEnveloppeC5},
    {{u"ENVELOPPEC6", u"ENVELOPEC6"}, &D::vSetFormatPapierEnveloppeC6},
    {{u"ENVELOPPEC65", u"ENVELOPEC65"}, &D::vSetFormatPapierEnveloppeC65},
    {{u"ENVELOPPEB4", u"ENVELOPEB4"}, &D::vSetFormatPapierEnveloppeB4},
    {{u"ENVELOPPEB5", u"ENVELOPEB5"}, &D::vSetFormatPapierEnveloppeB5},
    {{u"ENVELOPPEB6", u"ENVELOPEB6"}, &D::vSetFormatPapierEnveloppeB6},
    {{u"ENVELOPPEITALIE", u"ENVELOPEITALY"}, &D::vSetFormatPapierEnveloppeItalie},
    {{u"ENVELOPPEMONARQUE", u"ENVELOPEMONARCH"}, &D::vSetFormatPapierEnveloppeMonarque},
    {{u"ENVELOPPEPERSO", u"ENVELOPEPERSO"}, &D::vSetFormatPapierEnveloppePerso},
    {{u"CONTINUAMERICAIN", u"FANFOLDUS"}, &D::vSetFormatPapierContinuAmericain},
    {{u"CONTINUALLEMANDSTD", u"FANFOLDGERMAN"}, &D::vSetFormatPapierContinuAllemandStd},
    {{u"CONTINUALLEMANDLGL", u"FANFOLDGERMANLGL"}, &D::vSetFormatPapierContinuAllemandLgl},
    {{u"DEFINIUTILISATEUR", u"USERDEFINED"}, &D::vSetFormatPapierDefiniUtilisateur},
};

// The base setters for these words have empty bodies, so a paper source changes something only in
// a class that overrides them. A word not listed goes to vSetAlimentationValeur with its text.
const V s_tabAlimentation[] = {
    {{u"AUTO"}, &D::vSetAlimentationAuto},
    {{u"BAS", u"LOWER"}, &D::vSetAlimentationBas},
    {{u"CASSETTE"}, &D::vSetAlimentationCassette},
    {{u"MANUEL", u"MANUAL"}, &D::vSetAlimentationManuel},
    {{u"ENVELOPPE", u"ENVELOPE"}, &D::vSetAlimentationEnveloppe},
    {{u"MILIEU", u"MIDDLE"}, &D::vSetAlimentationMilieu},
    {{u"ENVELOPPEMANUEL", u"ENVELOPEMANUAL"}, &D::vSetAlimentationEnveloppeManuel},
    {{u"UNESEULE", u"ONLYONE"}, &D::vSetAlimentationUneSeule},
    {{u"PETITFORMAT", u"SMALLFORMAT"}, &D::vSetAlimentationPetitFormat},
    {{u"GRANDECAPACITE", u"LARGECAPACITY"}, &D::vSetAlimentationGrandeCapacite},
    {{u"TRACTEUR", u"TRACTOR"}, &D::vSetAlimentationTracteur},
    {{u"GRANDFORMAT", u"LARGEFORMAT"}, &D::vSetAlimentationGrandFormat},
    {{u"HAUT", u"UPPER"}, &D::vSetAlimentationHaut},
};

// Also empty setters in the base class; other texts reach vSetQualiteValeur.
const V s_tabQualite[] = {
    {{u"HAUTE", u"HIGH"}, &D::vSetQualiteHaute},
    {{u"MOYENNE", u"MEDIUM"}, &D::vSetQualiteMoyenne},
    {{u"BASSE", u"LOW"}, &D::vSetQualiteBasse},
    {{u"BROUILLON", u"DRAFT"}, &D::vSetQualiteBrouillon},
};

// COULEUR is both the key of group 6 and a value here. Keys and values are compared separately, so
// "COULEUR = COULEUR" is read correctly.
const V s_tabCouleur[] = {
    {{u"COULEUR", u"COLOR"}, &D::vSetCouleur},
    {{u"MONO"}, &D::vSetMono},
};

const V s_tabRectoVerso[] = {
    {{u"SIMPLE", u"SIMPLEX"}, &D::vSetRectoVersoSimple},
    {{u"VERTICAL"}, &D::vSetRectoVersoVertical},
    {{u"HORIZONTAL"}, &D::vSetRectoVersoHorizontal},
};

const V s_tabTrueType[] = {
    {{u"BITMAP"}, &D::vSetTrueTypeBitmap},
    {{u"CHARGE", u"DOWNLOAD"}, &D::vSetTrueTypeCharge},
    {{u"MATERIEL", u"HARDWARE"}, &D::vSetTrueTypeMateriel},
};

// Takes the four-word forms, so VRAI and TRUE work here, while the groups built on KL_OUI and
// KL_NON do not list them.
const V s_tabDefaut[] = {
    {{KL_OUI_VRAI}, &D::vSetDefautOui},
    {{KL_NON_FAUX}, &D::vSetDefautNon},
};

// Stores 0 or 1 in m_nSpooler; any other word leaves the current mode.
const V s_tabSpooler[] = {
    {{u"NORMAL"}, &D::vSetSpoolerNormal},
    {{u"OPTIMISE", u"OPTIMIZE"}, &D::vSetSpoolerOptimise},
};

const V s_tabAssemble[] = {{{KL_OUI}, &D::vSetAssembleOui}, {{KL_NON}, &D::vSetAssembleNon}};
// Sets a field of this object, unlike the RTF options below, which are shared by the whole
// process.
const V s_tabMode55[] = {{{KL_OUI}, &D::vSetMode55Oui}, {{KL_NON}, &D::vSetMode55Non}};
const V s_tabSubstitutionArial[] = {
    {{KL_OUI}, &D::vSetSubstitutionArialOui},
    {{KL_NON}, &D::vSetSubstitutionArialNon},
};
// These setters write a process-wide flag, so a text applied to one CDriverInfo is seen by all of
// them, until bReinitialise on any one puts it back to 0.
const V s_tabJustificationRTF[] = {
    {{KL_OUI}, &D::vSetJustificationRTFOui},
    {{KL_NON}, &D::vSetJustificationRTFNon},
};
const V s_tabOrientationMixte[] = {
    {{KL_OUI}, &D::vSetOrientationMixteOui},
    {{KL_NON}, &D::vSetOrientationMixteNon},
};
// The group also has a setter for other values, which turns the option on: the key RTF41 alone,
// without "=", is enough.
const V s_tabRTF41[] = {{{KL_OUI}, &D::vSetRTF41Oui}, {{KL_NON}, &D::vSetRTF41Non}};
// The one process-wide option that starts at 1, and bReinitialise returns it to 1; in practice the
// NON row is the one that changes the default.
const V s_tabAnimationChampCliquable[] = {
    {{KL_OUI}, &D::vSetAnimationChampCliquableOui},
    {{KL_NON}, &D::vSetAnimationChampCliquableNon},
};
// bReinitialise does not touch this flag, so a value set here lasts until another text changes it.
const V s_tabPersistanceGlobale[] = {
    {{KL_OUI}, &D::vSetPersistanceGlobaleOui},
    {{KL_NON}, &D::vSetPersistanceGlobaleNon},
};
const V s_tabRTFWindows[] = {{{KL_OUI}, &D::vSetRTFWindowsOui}, {{KL_NON}, &D::vSetRTFWindowsNon}};
// Process-wide and kept through bReinitialise as well.
const V s_tabPlacementCaractere[] = {
    {{KL_OUI_VRAI}, &D::vSetPlacementCaractereOui},
    {{KL_NON_FAUX}, &D::vSetPlacementCaractereNon},
};

// Takes the array by reference so that N is deduced from it: adding a row updates the count by
// itself, and passing a plain pointer does not compile.
template <size_t N>
constexpr int nNbValeurs(const V (&)[N]) {
  return static_cast<int>(N);
}

}  // namespace

// Group 30 has no keyword setter of its own: the dispatcher sets the flag itself.
const CDriverInfo::STValeurMotCle CDriverInfo::s_tabAffichageImprimante[2] = {
    {{KL_OUI_VRAI}, &D::__SetAffichageImprimanteOui},
    {{KL_NON_FAUX}, &D::__SetAffichageImprimanteNon},
};

#undef KL_OUI
#undef KL_NON
#undef KL_OUI_VRAI
#undef KL_NON_FAUX

// Fills two neighbouring fields of a group, ptabValeurs and nNbValeurs, from one name, so that the
// table and its count cannot come from different arrays.
#define KL_VALEURS(tab) tab, nNbValeurs(tab)

// The first group whose key matches ends the search, so a key repeated further down would never be
// reached. The numbers in the comments are for the reader only; the code uses the position.
// USERDEFINED is the English key of group 3 and also a paper word of group 2, which does not clash
// because a key is compared with keys only. The last group writes its count of 2 by hand; it has
// to agree with the size declared for s_tabAffichageImprimante.
const CDriverInfo::STGroupeMotCle CDriverInfo::s_tabMotsCles[] = {
    /* 1 */ {u"ORIENTATION", nullptr, KL_VALEURS(s_tabOrientation), nullptr},
    /* 2 */ {u"FORMATPAPIER", u"PAPERSIZE", KL_VALEURS(s_tabPapier), &D::vSetFormatPapierValeur},
    /* 3 */ {u"FORMATPAPIERPERSO", u"USERDEFINED", nullptr, 0, &D::vSetFormatPapierPerso},
    /* 4 */ {u"ALIMENTATIONPAPIER", u"PAPERSOURCE", KL_VALEURS(s_tabAlimentation), &D::vSetAlimentationValeur},
    /* 5 */ {u"QUALITE", u"QUALITY", KL_VALEURS(s_tabQualite), &D::vSetQualiteValeur},
    /* 6 */ {u"COULEUR", u"COLOR", KL_VALEURS(s_tabCouleur), &D::vSetCouleurValeur},
    /* 7 */ {u"RECTOVERSO", u"DUPLEX", KL_VALEURS(s_tabRectoVerso), &D::vSetRectoVersoValeur},
    /* 8 */ {u"TRUETYPE", nullptr, KL_VALEURS(s_tabTrueType), &D::vSetTrueTypeValeur},
    /* 9 */ {u"DEFAUT", u"DEFAULT", KL_VALEURS(s_tabDefaut), nullptr},
    /* 10 */ {u"PORTRAIT", nullptr, nullptr, 0, &D::vSetPortraitValeur},
    /* 11 */ {u"PAYSAGE", u"LANDSCAPE", nullptr, 0, &D::vSetPaysageValeur},
    /* 12 */ {u"HAUTEURPAGE", u"PAGEHEIGHT", nullptr, 0, &D::vSetHauteurPage},
    /* 13 */ {u"LARGEURPAGE", u"PAGEWIDTH", nullptr, 0, &D::vSetLargeurPage},
    /* 14 */ {u"COPIES", nullptr, nullptr, 0, &D::vSetCopies},
    /* 15 */ {u"ECHELLE", u"SCALE", nullptr, 0, &D::vSetEchelle},
    /* 16 */ {u"RESOLUTIONY", u"YRESOLUTION", nullptr, 0, &D::vSetResolutionY},
    /* 17 */ {u"FIGE", u"FIX", nullptr, 0, &D::vSetFige},
    /* 18 */ {u"SPOOLER", nullptr, KL_VALEURS(s_tabSpooler), nullptr},
    /* 19 */ {u"ASSEMBLE", nullptr, KL_VALEURS(s_tabAssemble), nullptr},
    /* 20 */ {u"MODE55", nullptr, KL_VALEURS(s_tabMode55), nullptr},
    /* 21 */ {u"TYPEIMPRIMANTE", u"PRINTERTYPE", nullptr, 0, &D::vSetTypeImprimante},
    /* 22 */ {u"SUBSTITUTIONARIAL", u"ARIALSUBSTITUTION", KL_VALEURS(s_tabSubstitutionArial), nullptr},
    /* 23 */ {u"JUSTIFICATIONRTF", u"RTFJUSTIFICATION", KL_VALEURS(s_tabJustificationRTF), nullptr},
    /* 24 */ {u"ORIENTATIONMIXTE", u"MIXEDORIENTATION", KL_VALEURS(s_tabOrientationMixte), nullptr},
    /* 25 */ {u"RTF41", nullptr, KL_VALEURS(s_tabRTF41), &D::vSetRTF41Valeur},
    /* 26 */ {u"ANIMATIONCHAMPCLIQUABLE", u"ANIMATIONCLICKABLECONTROL", KL_VALEURS(s_tabAnimationChampCliquable), nullptr},
    /* 27 */ {u"PERSISTANCEGLOBALE", u"OVERALLPERSISTENCE", KL_VALEURS(s_tabPersistanceGlobale), nullptr},
    /* 28 */ {u"RTFWINDOWS", u"WINDOWSRTF", KL_VALEURS(s_tabRTFWindows), &D::vSetRTFWindowsValeur},
    /* 29 */ {u"PLACEMENTCARACTERE", u"CHARACTERPLACEMENT", KL_VALEURS(s_tabPlacementCaractere), nullptr},
    /* 30 */ {u"AFFICHAGEIMPRIMANTE", u"PRINTERDISPLAY", CDriverInfo::s_tabAffichageImprimante, 2, nullptr},
};

#undef KL_VALEURS

// Computed after the table because the class declares the array without a size; only here is its
// length known.
const int CDriverInfo::s_nNbGroupesMotsCles = sizeof(s_tabMotsCles) / sizeof(s_tabMotsCles[0]);

namespace {

bool bMotEgal(const CTString& clTexte, const WCHAR* pszMot) {
  // The null test comes first because both absent English keys and unfilled word slots are passed
  // in. Null never matches, not even an empty text.
  return pszMot != nullptr && clTexte.bEgalSansCasse(pszMot);
}

}  // namespace

// With "PAPERSIZE = LETTER", group 1 fails on its key, group 2 matches by its English key, and the
// first paper row matches by its second word: vSetFormatPapierLettre is called, which selects code
// 1. With "PAPERSIZE = XYZ" no row matches, and vSetFormatPapierValeur selects A4 instead.
void CDriverInfo::__AppliqueMotCle(const CTString& clCle, const CTString& clValeur) {
  for (int i = 0; i < s_nNbGroupesMotsCles; ++i) {
    const STGroupeMotCle& stGroupe = s_tabMotsCles[i];
    if (!bMotEgal(clCle, stGroupe.pszCle) && !bMotEgal(clCle, stGroupe.pszCleAnglais)) continue;
    for (int v = 0; v < stGroupe.nNbValeurs; ++v) {
      const STValeurMotCle& stValeur = stGroupe.ptabValeurs[v];
      // Goes through all four slots, null ones included; bMotEgal rejects those.
      for (const WCHAR* pszMot : stValeur.apszMots) {
        if (bMotEgal(clValeur, pszMot)) {
          (this->*stValeur.pfnSetter)(clValeur.pszGetTexte());
          // Leaves at the first matching word; going on would also call the setter for other
          // values and overwrite the result, for example turning RTF41 back on after NON.
          return;
        }
      }
    }
    // Reached when no value word matched, or at once for a group without words. "COPIES = 3"
    // arrives here and passes "3" to vSetCopies.
    if (stGroupe.pfnAutreValeur) (this->*stGroupe.pfnAutreValeur)(clValeur.pszGetTexte());
    // A known key ends the search even when its value was not recognised and nothing was set.
    return;
  }
}
