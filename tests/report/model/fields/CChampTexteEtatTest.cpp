// The text field: its content kind through its properties, what it shows, measures and prints
// in each kind, its font reduction, its hierarchy symbols and its class part.
#include <gtest/gtest.h>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/images/CKLMemoImage.h"
#include "outputs/elements/CContenuHTML.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampTexteEtat.h"
#include "report/model/objects/CObjetAPCodeETA.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/report/CEtatExe.h"
#include "tests/report/model/EtatEssai.h"
#include "tests/report/model/fields/ChampsRiches.h"
#include "tests/support/CImpressionEnregistree.h"
#include "tests/support/HostFixture.h"

namespace {

using riches::Octets;
using riches::sOctets;

// The kinds as int constants, so that the genre members of the tables and Mode() take them without
// a cast.
constexpr int TEXTE = CChampTexteEtat::CONTENU_TEXTE;
constexpr int RTF = CChampTexteEtat::CONTENU_RTF;
constexpr int HTML = CChampTexteEtat::CONTENU_HTML;

class ChampTexte : public riches::ChampDansEtat<CChampTexteEtat, eCHAMP_TEXTE> {
 protected:
  void SetUp() override {
    ChampDansEtat::SetUp();
    champ->rectGet() = {0, 10, 0, 50};
    // The height is negative, and a reduction keeps the sign: -20 scaled by 80 / 100 gives -16 in
    // the font reduction test.
    champ->m_stPolice.lfHeight = -20;
  }
  // The value is taken by copy because bSetPropriete wants a pointer it may write through, while
  // the callers pass temporaries or members of const rows.
  BOOL Propriete(uint32_t n, CAny v) { return champ->bSetPropriete(n, &v, nullptr); }
  static CAny Booleen(bool b) {
    CAny v;
    PROPVAL_SetBooleen(&v, b);
    return v;
  }
  static CAny Texte(const char16_t* psz) {
    CAny v;
    v.SetTexteWN(psz);
    return v;
  }
  // Writes the kind straight into the field, without bSetPropriete. Nothing is converted at this
  // point, so a test sees what each method does with the value as it stands.
  void Mode(int nGenre) { champ->m_nTypeContenu = nGenre; }
};

TEST_F(ChampTexte, TheContentKindFollowsTheModeProperties) {
  CAny clEntier;
  clEntier.SetEntier(5);
  struct Pas {
    uint32_t propriete;
    CAny valeur;
    int genre;
  } pas[] = {
      {68, Booleen(true), HTML},  {114, Booleen(true), RTF},  {68, Booleen(false), RTF},
      {114, Booleen(false), TEXTE}, {68, clEntier, HTML},   {68, Texte(u"1"), TEXTE},
  };
  for (const Pas& p : pas) {
    EXPECT_TRUE(Propriete(p.propriete, p.valeur));
    EXPECT_EQ(champ->m_nTypeContenu, p.genre) << p.propriete;
    // Both properties are read after each step: at most one of them may be true, and in plain text
    // neither is.
    for (uint32_t n : {68u, 114u}) {
      CAny v;
      ASSERT_TRUE(champ->bGetPropriete(n, &v, nullptr));
      // Starts at a nonzero value, so a read that leaves b alone does not pass for false.
      int b = -1;
      v.nGetEntier(&b);
      EXPECT_EQ(b != 0, (n == 68 && p.genre == HTML) || (n == 114 && p.genre == RTF)) << n;
    }
  }
  // Unlike 68 above, property 115 takes the text "1" as true.
  EXPECT_TRUE(Propriete(115, Texte(u"1")));
  EXPECT_EQ(champ->m_bOptionRTF, 1u);
  EXPECT_TRUE(Propriete(115, Booleen(false)));
  EXPECT_EQ(champ->m_bOptionRTF, 0u);
}

TEST_F(ChampTexte, TheDisplayedValueFollowsTheKind) {
  // The accented letter tells the encodings apart: it stays wide in plain text, becomes the single
  // byte E9 for RTF, and the two UTF-8 bytes C3 A9 for HTML.
  champ->m_clValeur.SetTexteWN(u"<b>\u00e9</b>");
  struct Cas {
    int genre;
    int type;
    std::string octets;
  } cas[] = {{TEXTE, TYPE_DSTRW, ""}, {RTF, TYPE_DSTRA, "<b>\xE9</b>"}, {HTML, TYPE_DSTRA, "<b>\xC3\xA9</b>"}};
  for (const Cas& c : cas) {
    Mode(c.genre);
    CAny v;
    champ->GetValeurAffichee(&v);
    EXPECT_EQ(v.nGetType(), c.type) << c.genre;
    if (c.type != TYPE_DSTRA) continue;
    CXYString<char> s;
    ASSERT_TRUE(PROPVAL_bLitOctets(v, s));
    EXPECT_EQ(sOctets(s), c.octets) << c.genre;
  }
}

TEST_F(ChampTexte, AFileNameOf260CharactersGivesTheRTFFile) {
  riches::CDossier dossier;
  const std::u16string s260 = dossier.Fichier("{\\rtf1 f}", 260);
  const std::u16string s261 = dossier.Fichier("{\\rtf1 f}", 261);
  // RTFDeValeur needs no field. It reads the file at 260 characters and at 261 gives the name back
  // as the text, the same limit as the RTF field.
  EXPECT_EQ(sOctets(CChampTexteEtat::RTFDeValeur(Texte(s260.c_str()))), "{\\rtf1 f}");
  EXPECT_EQ(sOctets(CChampTexteEtat::RTFDeValeur(Texte(s261.c_str()))), std::string(s261.begin(), s261.end()));
  Mode(RTF);
  // Here the file is reached through SetValeur, which depends on the kind, so Mode(RTF) has to
  // come first.
  EXPECT_TRUE(champ->SetValeur(Texte(s260.c_str()), 0));
  EXPECT_EQ(champ->m_clValeur.nGetType(), TYPE_DSTRA) << "RTF mode keeps its value in 8 bits";
  EXPECT_EQ(sOctets(champ->clGetContenuRTF().GetTexte()), "{\\rtf1 f}");
}

TEST_F(ChampTexte, TheFontReductionFollowsTheKind) {
  // This one value serves all three kinds in turn. The HTML and plain text steps must leave its
  // \fs24 alone for the last step to find it.
  champ->m_clValeur.SetTexteWN(u"{\\rtf1 \\fs24 t}");
  Mode(HTML);
  champ->ReduitPolice(FALSE, 100, 80);
  EXPECT_EQ(champ->m_stPolice.lfHeight, -20) << "HTML keeps everything";
  EXPECT_EQ(champ->m_clValeur.nGetType(), TYPE_DSTRW);

  Mode(TEXTE);
  // With TRUE, a ratio above 1 is ignored: 120 / 100 would have enlarged the font.
  champ->ReduitPolice(TRUE, 100, 120);
  EXPECT_EQ(champ->m_stPolice.lfHeight, -20) << "only shrinking was asked";
  champ->ReduitPolice(TRUE, 100, 80);
  EXPECT_EQ(champ->m_stPolice.lfHeight, -16);

  Mode(RTF);
  // In RTF the sizes inside the text shrink, 24 to 19, and the font of the field keeps its -16.
  // The value and the content both receive the scaled text, and the value is now in 8 bits.
  champ->ReduitPolice(FALSE, 100, 80);
  EXPECT_EQ(champ->m_stPolice.lfHeight, -16);
  CXYString<char> s;
  ASSERT_TRUE(PROPVAL_bLitOctets(champ->m_clValeur, s));
  EXPECT_EQ(sOctets(s), "{\\rtf1 \\fs19 t}");
  EXPECT_EQ(sOctets(champ->clGetContenuRTF().GetTexte()), "{\\rtf1 \\fs19 t}");
}

TEST_F(ChampTexte, HeightsAreAskedOfThePrintInterfaceByKind) {
  champ->m_clValeur.SetTexteWN(u"{\\rtf1 m}");
  // Differs from the value on purpose: plain text is measured from m_sTexteChamp, RTF from
  // m_clValeur, and the recorded calls show which one was used.
  champ->m_sTexteChamp.Set(u"courant");
  champ->m_bOptionRTF = 1;
  struct Cas {
    int genre;
    const char* appel;
  } cas[] = {
      {RTF, "dMesureContenuEx(33, \"{\\rtf1 m}\", 1, 1, ptr)"},
      {HTML, "dMesureContenu(33, ptr, 1)"},
      {TEXTE, "dMesureTexteRicheLargeur(\"courant\", 7, 1001, 33, 1)"},
  };
  for (const Cas& c : cas) {
    // A new recorder for each row, so that the single call at index 0 belongs to this kind.
    kltest::CImpressionEnregistree impression;
    Mode(c.genre);
    champ->dGetHauteurNecessaire(&impression, 33);
    ASSERT_EQ(impression.tabTextes().size(), 1u) << c.genre;
    EXPECT_EQ(impression.tabTextes()[0], c.appel);
  }
}

TEST_F(ChampTexte, ThePrintedFieldByKind) {
  champ->m_sTexteChamp.Set(u"courant");
  champ->m_bOptionRTF = 1;
  struct Cas {
    int genre;
    const char16_t* valeur;
    std::u16string texte, formate;
    bool option, html;
  } cas[] = {
      {TEXTE, u"v", u"courant", u"", false, false},
      {RTF, u"{\\rtf1 r}", u"", u"{\\rtf1 r}", true, false},
      {RTF, u"pas du RTF", u"pas du RTF", u"", false, false},
      {HTML, u"<i>h</i>", u"", u"", false, true},
  };
  for (const Cas& c : cas) {
    Mode(c.genre);
    champ->m_clValeur.SetTexteWN(c.valeur);
    auto* prn = new CPrnChamp;
    champ->RemplitPrnChamp(prn);
    EXPECT_EQ(std::u16string(prn->pszGetTexte()), c.texte) << c.genre;
    const CXYStringW* ps = prn->pGetTexteFormate();
    // The buffer of an empty string may be null, and building a std::u16string from a null pointer
    // is undefined, hence the fallback to an empty literal.
    EXPECT_EQ(std::u16string(ps->pGetBuffer() ? ps->pGetBuffer() : u""), c.formate) << c.genre;
    EXPECT_EQ(prn->bGetIndicateurChamp7() != 0, c.option) << c.genre;
    CContenuHTML* pclHTML = prn->pclGetContenuHTML();
    // No HTML content and an empty one both count as no HTML.
    EXPECT_EQ(pclHTML != nullptr && !pclHTML->bTexteAVide(), c.html) << c.genre;
    if (c.html) {
      EXPECT_STREQ(pclHTML->pszGetTexteA(), "<i>h</i>");
    }
    prn->Release();
  }
}

TEST_F(ChampTexte, TheResetMakesTheValueFromTheText) {
  champ->m_sTexteInitial.Set(u"12");
  struct Cas {
    int genre;
    int32_t typeValeur;
    int type;
  } cas[] = {{RTF, -1, TYPE_DSTRA}, {TEXTE, 0, TYPE_DSTRW}, {TEXTE, 2, TYPE_DSTRW}, {TEXTE, 1, TYPE_R4}, {TEXTE, -1, TYPE_R4}};
  for (const Cas& c : cas) {
    Mode(c.genre);
    champ->m_nTypeValeur = c.typeValeur;
    champ->ReinitialisePourImpression();
    EXPECT_EQ(champ->m_clValeur.nGetType(), c.type) << c.genre << " " << c.typeValeur;
  }
}

TEST_F(ChampTexte, HierarchySymbolsNeedAHierarchicalItem) {
  CXError clErreur(&gstModuleDef);
  CAny v;
  v.SetType(TYPE_BIN);
  const CXYString<char> sPng = Octets("\x89PNG");
  v.pclValeur()->SetValeur(&sPng);
  // The field is not yet marked hierarchical, so the property is refused with an error even though
  // the value is a usable one.
  EXPECT_FALSE(champ->bSetPropriete(99, &v, &clErreur));
  EXPECT_EQ(clErreur.nGetIdErreur(), ERR_PROPRIETE_INTERDITE);

  champ->m_bRubriqueHierarchique = 1;
  CAny clSortie;
  // Once the field is hierarchical, reading a symbol that was never set still returns false, and
  // the output stays empty.
  EXPECT_FALSE(champ->bGetPropriete(100, &clSortie, nullptr)) << "no symbol yet";
  EXPECT_EQ(clSortie.nGetType(), TYPE_VIDE);
  // Property 100 fills the active symbol only; the inactive one is still null at the end of the
  // test.
  EXPECT_TRUE(champ->bSetPropriete(100, &v, nullptr));
  EXPECT_TRUE(champ->bGetPropriete(100, &clSortie, nullptr));
  EXPECT_EQ(clSortie.nGetType(), TYPE_MEMOIMG);
  CKLMemoImage* pclActif = champ->pclGetSymboleHierarchieActif();
  ASSERT_NE(pclActif, nullptr);
  EXPECT_EQ(sOctets(pclActif->GetContenu()), "\x89PNG");
  // The getter hands out a reference that the caller has to release.
  pclActif->Release();
  EXPECT_EQ(champ->pclGetSymboleHierarchieInactif(), nullptr);
}

// The class part at each version, read from a definition and written back at version 2.
TEST(ChampTexteDefinition, TheClassPartOfEachVersion) {
  for (uint32_t nVersion : {1u, 2u}) {
    def::Etat e = essai::EtatCommun(86);
    def::Champ c;
    c.element.nom = u"Texte";
    c.element.type = eCHAMP_TEXTE;
    c.element.rect = {1, 5, 1, 40};
    c.versionTexte = nVersion;
    c.typeContenu = RTF;
    // Set for both versions, but only version 2 carries it: read at version 1, the option comes
    // out as 0, while the content kind is read in both.
    c.optionRTF = 1;
    e.blocs[2].champs.push_back(c);
    CXError clErreur(&gstModuleDef);
    essai::EtatTenu etat = essai::Charge(e, clErreur);
    ASSERT_NE(etat.pcl, nullptr) << nVersion;
    auto* pcl = dynamic_cast<CChampTexteEtat*>(etat->pclChercheChamp(u"Texte"));
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->m_nTypeContenu, RTF);
    EXPECT_EQ(pcl->m_bOptionRTF, nVersion >= 2 ? 1u : 0u);
    // Writing uses version 2, so a report read at version 1 would not give its own bytes back;
    // only version 2 can be compared whole.
    if (nVersion == 2) {
      EXPECT_EQ(essai::Ecrit(*etat.pcl), def::Octets(e));
    }
  }
}

}  // namespace
