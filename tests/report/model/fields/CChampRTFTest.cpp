// The RTF field: its value (an RTF text or the name of an RTF file), its caption refused, the
// font sizes scaled inside the RTF, its height asked of the print interface, and the printed
// field it fills.
#include <gtest/gtest.h>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampRTF.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/rtf/RTF.h"
#include "tests/report/model/fields/ChampsRiches.h"
#include "tests/support/CImpressionEnregistree.h"
#include "tests/support/HostFixture.h"

namespace {

using riches::Octets;
using riches::sOctets;

// Each size is multiplied by the second number, divided by the first, and truncated: with 100 and
// 80, 24 gives 19.2 and so 19, 7 gives 5.6 and so 5. With 80 and 100 the size grows, 24 to 30. A
// control word without digits, as in "\fsa" or a bare "\fs", comes through unchanged.
TEST(RTF, FontSizesScaleAfterTheControlWord) {
  struct Cas {
    const char* texte;
    double a, b;
    const char* attendu;
  } cas[] = {
      {"{\\rtf1 \\fs24 a}", 100, 80, "{\\rtf1 \\fs19 a}"},
      {"\\fs24\\b\\fs7 x\\fs100", 100, 80, "\\fs19\\b\\fs5 x\\fs80"},
      {"{\\fs24 \\fs31}", 50, 50, "{\\fs24 \\fs31}"},
      {"\\fsa \\fs \\fs", 100, 80, "\\fsa \\fs \\fs"},
      {"\\fs24", 80, 100, "\\fs30"},
      {"sans taille", 100, 50, "sans taille"},
      {"", 100, 50, ""},
  };
  for (const Cas& c : cas) EXPECT_EQ(sOctets(RTF_ReduitPolice(Octets(c.texte), c.a, c.b)), c.attendu) << c.texte;
}

class ChampRTF : public riches::ChampDansEtat<CChampRTF, eCHAMP_RTF> {
 protected:
  void SetUp() override {
    ChampDansEtat::SetUp();
    champ->SetNom(u"Note");
    champ->rectGet() = {0, 20, 0, 80};
  }
  // Reads the content object, not m_clValeur, so a test can tell the text to be printed from the
  // value that was assigned.
  std::string Texte() { return sOctets(champ->clGetContenuRTF().GetTexte()); }
  // Assigns through the property path with no error object; the assignment itself has to succeed,
  // whatever the text turns out to be.
  void Affecte(const std::u16string& s) {
    CAny v;
    v.SetTexteWN(s.c_str());
    EXPECT_TRUE(champ->bSetPropValeur(&v, nullptr));
  }
  riches::CDossier dossier;
};

TEST_F(ChampRTF, AValueNamingAnRTFFileGivesItsBytes) {
  const std::string sRTF = "{\\rtf1 fichier}";
  // The file is made so that its full name has exactly 260 characters, the longest that is still
  // opened as a file.
  const std::u16string sRTF260 = dossier.Fichier(sRTF, 260);
  Affecte(sRTF260);
  EXPECT_EQ(Texte(), sRTF);
  // Only the content takes the bytes of the file. The value stays the wide string that was
  // assigned, here the file name.
  EXPECT_EQ(champ->m_clValeur.nGetType(), TYPE_DSTRW) << "the value itself is kept";

  const std::u16string sPasRTF = dossier.Fichier("plain", 0, "plain.txt");
  Affecte(sPasRTF);
  EXPECT_EQ(Texte(), std::string(sPasRTF.begin(), sPasRTF.end())) << "a file that is not RTF: the name is the text";

  // The file exists and holds the same RTF as the first one, so the length of the name is the only
  // reason it is not read.
  const std::u16string sRTF261 = dossier.Fichier(sRTF, 261);
  Affecte(sRTF261);
  EXPECT_EQ(Texte(), std::string(sRTF261.begin(), sRTF261.end())) << "261 characters are no file name";

  Affecte(u"{\\rtf1 direct}");
  EXPECT_EQ(Texte(), "{\\rtf1 direct}");
  CAny clNull;
  // The null flag is set over a value that still carries "x": null wins, and the content becomes
  // empty rather than "x".
  clNull.SetTexteWN(u"x");
  clNull.SetNull(true);
  EXPECT_TRUE(champ->bSetPropValeur(&clNull, nullptr));
  EXPECT_EQ(Texte(), "");
}

TEST_F(ChampRTF, TheCaptionIsRefused) {
  for (bool bSet : {false, true}) {
    // A new error object for each pass, so the code left by the refused read cannot satisfy the
    // check on the refused write.
    CXError clErreur(&gstModuleDef);
    CAny v;
    v.SetTexteWN(u"x");
    EXPECT_FALSE(bSet ? champ->bSetPropriete(15, &v, &clErreur) : champ->bGetPropriete(15, &v, &clErreur));
    EXPECT_EQ(clErreur.nGetIdErreur(), ERR_LIBELLE_REFUSE) << bSet;
  }
}

TEST_F(ChampRTF, SettingAValueResetsTheCharacterSetAndTheResetGivesTheText) {
  // A nonzero start value, without which the check for 0 after SetValeur would prove nothing.
  champ->m_stPolice.lfCharSet = 238;
  CAny v;
  v.SetTexteWN(u"{\\rtf1 \\fs24 v}");
  EXPECT_TRUE(champ->SetValeur(v, 0));
  EXPECT_EQ(Texte(), "{\\rtf1 \\fs24 v}");
  EXPECT_EQ(champ->m_stPolice.lfCharSet, 0);

  // 24 * 50 / 100 gives 12. The scaling rewrites the content itself, which the reset below then
  // starts from.
  champ->ReduitPolice(TRUE, 100, 50);
  EXPECT_EQ(Texte(), "{\\rtf1 \\fs12 v}");

  // The reset copies the content into the value as 8-bit text. The value therefore ends with
  // \fs12, not with the \fs24 it was given: a reduction already made is not undone here.
  champ->ReinitialisePourImpression();
  CXYString<char> s;
  EXPECT_EQ(champ->m_clValeur.nGetType(), TYPE_DSTRA);
  ASSERT_TRUE(PROPVAL_bLitOctets(champ->m_clValeur, s));
  EXPECT_EQ(sOctets(s), "{\\rtf1 \\fs12 v}");
}

TEST_F(ChampRTF, TheHeightIsAskedOfThePrintInterface) {
  kltest::CImpressionEnregistree impression;
  // The counter starts at 1 for the test's own hold, so 2 below means that the content holds
  // exactly one reference.
  riches::CCompte clRendu;
  impression.SetRenduRTF(&clRendu);
  champ->clGetContenuRTF().SetTexte(Octets("{\\rtf1 h}"));
  champ->dGetHauteurNecessaire(&impression, 42.5);
  ASSERT_EQ(impression.tabTextes().size(), 1u);
  EXPECT_EQ(impression.tabTextes()[0], "dMesureContenuExDefaut(42.5, \"{\\rtf1 h}\", 1, ptr)");
  EXPECT_EQ(champ->clGetContenuRTF().pclGetRendu(), &clRendu) << "the content keeps the rendering made";
  EXPECT_EQ(clRendu.nGetCompte(), 2);
  champ->dGetHauteurNecessaire(&impression, 42.5);
  EXPECT_EQ(clRendu.nGetCompte(), 2) << "a rendering measured again is not taken twice";

  // a text that is not RTF is measured as text
  impression.Vide();
  champ->clGetContenuRTF().SetTexte(Octets("plain"));
  // Changing the text releases the rendering at once, before any new measure: the count falls from
  // 2 to 1.
  EXPECT_EQ(clRendu.nGetCompte(), 1);
  champ->dGetHauteurNecessaire(&impression, 30);
  ASSERT_EQ(impression.tabTextes().size(), 1u);
  // The 5 is the length of "plain" and the 30 is the width passed in.
  EXPECT_EQ(impression.tabTextes()[0], "dMesureTexteRicheLargeur(\"plain\", 5, 1001, 30, 1)");
}

TEST_F(ChampRTF, ThePrintedFieldShowsTheRTFWithItsRendering) {
  riches::CCompte clRendu;
  // AdopteRendu takes over a reference instead of adding one, so the test adds it first. The count
  // goes to 2 here and is still 2 after the adoption.
  clRendu.AddRef();
  champ->clGetContenuRTF().SetTexte(Octets("{\\rtf1 \xE9t\xE9}"));
  champ->clGetContenuRTF().AdopteRendu(&clRendu);
  auto* prn = new CPrnChamp;
  champ->RemplitPrnChamp(prn);
  EXPECT_EQ(prn->pclGetContenuRTF(), &clRendu);
  // The printed field takes a reference of its own: one for the test, one for the content, one for
  // the printed field.
  EXPECT_EQ(clRendu.nGetCompte(), 3);
  ASSERT_NE(prn->pGetTexteFormate(), nullptr);
  // The 8-bit text is widened for the printed field, byte E9 becoming U+00E9. It goes in the
  // formatted text, and the plain text stays empty.
  EXPECT_EQ(std::u16string(prn->pGetTexteFormate()->pGetBuffer()), u"{\\rtf1 \u00e9t\u00e9}");
  EXPECT_EQ(std::u16string(prn->pszGetTexte()), u"");
  prn->Release();
  EXPECT_EQ(clRendu.nGetCompte(), 2);
  // the rendering lives on this test's stack: the field gives it back before the test ends
  champ->clGetContenuRTF().LibereRendu();
  EXPECT_EQ(clRendu.nGetCompte(), 1);
}

}  // namespace
