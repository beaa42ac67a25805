// What block generation does to the printed texts and sizes of fields: "[%" expression "%]" parts
// replaced by the current record's values (plain and RTF texts), numbers too wide for their
// field shown as "+++++", variable-height fields grown band by band, and page-number fields
// linked to their calculation for renumbering.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/strings/CXYString.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/fields/CChampExe.h"
#include "outputs/elements/CContenuHTML.h"
#include "report/model/objects/IObjetAPCodeETA.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/printables/CPrnElement.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/IComposanteImpression.h"
#include "report/printing/printers/CImprimeFiche.h"
#include "report/printing/printers/CParsePattern.h"
#include "report/sources/framework/ISourceEtat.h"
#include "tests/report/printing/ImprimeEtatPageFixture.h"
#include "tests/support/CImpressionEnregistree.h"
#include "tests/support/HostFixture.h"
#include "tests/support/CSourceEtatVide.h"
#include "tests/support/CVMNeutre.h"

namespace {

using klpage::CComposante;
using klpage::Texte;

// Items of the current record, and names the report's code evaluates.
class CSourceNoms final : public CSourceEtatVide {
 public:
  // An exact, case-sensitive lookup in m_tabRubriques; the read options are ignored, and FALSE
  // means that no item has this name.
  BOOL bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture*) override {
    return bCherche(m_tabRubriques, pszNom, pclValeur);
  }
  // The second table stands for what the report's code can compute. Keeping it apart from the
  // items lets a test give a name to one, the other or both, and see which lookup wins.
  BOOL bEvalueNom(const CXYString<WCHAR>& clNom, CAny* pclValeur) override {
    return bCherche(m_tabEvalues, clNom.pGetBuffer(), pclValeur);
  }
  const WCHAR* pszGetNom() override { return u"noms"; }

  std::map<std::u16string, std::u16string> m_tabRubriques, m_tabEvalues;

 private:
  // A null name is looked up as the empty string. On a miss pclValeur is left untouched, so the
  // caller must go by the returned BOOL and not by the value.
  static BOOL bCherche(const std::map<std::u16string, std::u16string>& tab, const WCHAR* psz, CAny* pclValeur) {
    auto it = tab.find(psz != nullptr ? psz : u"");
    if (it == tab.end()) return FALSE;
    pclValeur->SetTexteWN(it->second.c_str());
    return TRUE;
  }
};

// A report with a body block of 40 mm printed through a recording print interface.
class ImprimeEtatTextesTest : public ::testing::Test {
 protected:
  // Builds the report, its body block, the driver and the printer. The table-driven tests call
  // TearDown and SetUp again for each case to start from an empty report; the recorder, the source
  // and m_tabMesures are plain members of the fixture and survive that, so such a test resets
  // those it depends on.
  void SetUp() override {
    std::string sErreur;
    ASSERT_TRUE(kltest::bLieValeursHote(&sErreur)) << sErreur;
    m_clImp.SetResultat("bImprimeElement", 1);
    m_pclEtat = new CEtatExe();
    m_pclEtat->SetNom(u"R");
    m_pclEtat->nTypeEtat = 1;
    m_pclCorps = Bloc(eBLOC_CORPS, u"Corps", 40.0);
    // The driver comes first because the printer's constructor takes it; the printer is then
    // handed back to the driver, which TearDown deletes.
    m_pclDriver = new CBigImpression(&m_clComposante, &m_clImp);
    m_pclImprimeur = new CImprimeFiche(m_pclDriver, &m_clComposante, m_pclEtat, &m_clImp, nullptr, nullptr);
    m_pclDriver->AjouteImprimeur(m_pclImprimeur);
    m_pclDriver->SetHauteurPage(297.0);
    m_pclImprimeur->RemplaceSource(&m_clSource);
    // measures answer by the text measured
    for (const char* psz : {"dMesureTexteRicheLargeur", "dMesureElementEx"}) {
      const std::string sOperation = psz;
      // The action runs when the operation is called and sets the answer for that very call, so
      // one block can hold fields that measure differently.
      m_clImp.SetAction(sOperation, [this, sOperation] {
        // The text measured is the first recorded argument. Its first and last characters are cut
        // off before the lookup, so m_tabMesures is keyed by the bare text, such as A; a text
        // missing from the table measures 0.0 and therefore fits.
        const std::string& sTexte = m_clImp.tabAppels().back().tabArguments[0];
        auto it = m_tabMesures.find(sTexte.size() >= 2 ? sTexte.substr(1, sTexte.size() - 2) : sTexte);
        m_clImp.SetResultat(sOperation, it != m_tabMesures.end() ? it->second : 0.0);
      });
    }
  }
  // The driver goes before the report, since the printer added to it was built on m_pclEtat. The
  // printer is not deleted here.
  void TearDown() override {
    delete m_pclDriver;
    m_pclEtat->Release();
  }
  // Rectangles are given as top, bottom, left, right: a block of height h runs from 0 to h and is
  // 190 wide. The block is added to the report as well as returned.
  CBlocExe* Bloc(int nType, const char16_t* pszNom, double h) {
    auto* pcl = new CBlocExe(m_pclEtat);
    pcl->SetTypeElementCode(static_cast<uint16_t>(nType));
    pcl->SetNom(pszNom);
    pcl->SetRect({0.0, h, 0.0, 190.0});
    m_pclEtat->tabBlocs.Ajoute(pcl);
    return pcl;
  }
  // The text goes both into the field's value and into m_sTexteChamp. Fields are added to the
  // block in call order, and the returned pointer is for further setup by the test.
  CChampExe* Champ(CBlocExe* pclBloc, const char16_t* pszNom, uint16_t nType, STRectElement rect,
                   const char16_t* pszTexte) {
    auto* pcl = new CChampExe(m_pclEtat, pclBloc);
    pcl->SetTypeElementCode(nType);
    pcl->SetNom(pszNom);
    pcl->SetRect(rect);
    pcl->m_clValeur.SetTexteWN(pszTexte);
    pcl->m_sTexteChamp.Set(pszTexte);
    pclBloc->AjouteChamp(pcl);
    return pcl;
  }
  // Plain text through the UTF-16 parser, as a field of the body would have it.
  std::string Plain(const char16_t* psz, int* pnJeu = nullptr) {
    CXYString<WCHAR> s(psz);
    int nJeu = -1;
    // The 0 selects the plain text handling, where Rtf() passes 1. nJeu starts at -1, a value no
    // test expects, so a character set that was not written back shows up.
    m_pclImprimeur->RemplaceExpressions(s, 0, m_pclSourceChamp, &nJeu);
    if (pnJeu != nullptr) *pnJeu = nJeu;
    return Texte(s.pGetBuffer());
  }
  std::string Rtf(const std::string& sTexte) {
    CXYString<char> s;
    // The length is given explicitly, and the result is read back by its length too, so the bytes
    // are compared as they are, including those above 0x7F.
    s.nSet(sTexte.data(), static_cast<uint32_t>(sTexte.size()));
    int nJeu = -1;
    m_pclImprimeur->RemplaceExpressions(s, 1, m_pclSourceChamp, &nJeu);
    return s.pGetBuffer() != nullptr ? std::string(s.pGetBuffer(), s.nLongueur()) : std::string();
  }
  // The block is also kept in m_pclGenere, which Rect() reads, so a test that calls this again
  // must use Rect() on the earlier block first. The caller releases the block. The result is null
  // when nothing was generated or when the element is not a CPrnBloc.
  CPrnBloc* Genere(CBlocExe* pclBloc) {
    IPrnElement* pcl = m_pclImprimeur->pclGenereBloc(pclBloc, -1);
    m_pclGenere = dynamic_cast<CPrnBloc*>(pcl);
    return m_pclGenere;
  }
  // Reads from the last generated block; pszNom must name one of its elements.
  CRectBloc Rect(const char16_t* pszNom) {
    CRectBloc r{};
    m_pclGenere->pclChercheElement(pszNom)->GetRect(&r);
    return r;
  }

  kltest::CImpressionEnregistree m_clImp;
  CComposante m_clComposante;
  CSourceNoms m_clSource;
  std::map<std::string, double> m_tabMesures;
  CEtatExe* m_pclEtat = nullptr;
  CBlocExe* m_pclCorps = nullptr;
  // The field whose text is being parsed, passed on by Plain() and Rtf(). The tests of expressions
  // set it before calling either.
  CChampExe* m_pclSourceChamp = nullptr;
  CBigImpression* m_pclDriver = nullptr;
  CImprimeFiche* m_pclImprimeur = nullptr;
  CPrnBloc* m_pclGenere = nullptr;
};

// --- expressions -----------------------------------------------------------------------------------

TEST_F(ImprimeEtatTextesTest, ExpressionsOfAPlainTextTakeTheFirstValueThatResolvesTheirName) {
  m_pclSourceChamp = Champ(m_pclCorps, u"Texte", eCHAMP_LIBELLE, {0, 5, 0, 50}, u"");
  Champ(m_pclCorps, u"Code", eCHAMP_LIBELLE, {5, 10, 0, 50}, u"champ");
  Champ(m_pclCorps, u"Lib", eCHAMP_LIBELLE, {10, 15, 0, 50}, u"du champ");
  // Code is both an item and a field, and Lib below is both a field and an evaluated name, so the
  // expected texts prove the order item, field, evaluation. The key A[%B exists because an
  // expression runs from its first opening mark to the next closing one: in [%A[%B%]c%] the name
  // is A[%B, its value v replaces it, and c%] stays as literal text.
  m_clSource.m_tabRubriques = {{u"NOM", u"  Dupont "}, {u"Code", u"rubrique"}, {u"A[%B", u"v"}};
  m_clSource.m_tabEvalues = {{u"F()", u"evalue"}, {u"Lib", u"jamais"}};
  struct STCas {
    const char16_t* psz;
    const char* sAttendu;
  };
  const STCas tabCas[] = {
      {u"a[%%]b", "a[%%]b"},
      {u"a[%   %]b", "a[%%]b"},
      {u"x[% NOM %]y", "xDuponty"},             // blanks of the name and of the value go
      {u"avant [%NOM", "avant [%NOM"},          // an unterminated part stays as it is written
      {u"[%NOM%] [% NOM", "Dupont [% NOM"},      // after the tags before it
      {u"[%A[%B%]c%]", "vc%]"},                 // tags do not nest
      {u"[%Code%]", "rubrique"},                // an item before a field of the same name
      {u"[% lib %]", "du champ"},               // a field, its name in any case
      {u"<[%F()%]>", "<evalue>"},               // then what the report's code evaluates
      {u"[% inconnu %] fin", "[%inconnu%] fin"},  // nothing resolves it: it stays visible
      {u"a[% :Total %]b", "ab"},                // a binding that fails gives nothing
      {u"sans balise", "sans balise"},
  };
  for (const STCas& c : tabCas) EXPECT_EQ(Plain(c.psz), c.sAttendu) << Texte(c.psz);
}

// A label showing both a field of set 0 and one of set 65001 takes 65001, whichever comes first in
// the text being no matter of chance here: A is written before U. A name that nothing resolves
// still yields 0 and not the initial -1.
TEST_F(ImprimeEtatTextesTest, APlainTextTakesTheCharacterSetOfTheFieldsItShows) {
  m_pclSourceChamp = Champ(m_pclCorps, u"Texte", eCHAMP_LIBELLE, {0, 5, 0, 50}, u"");
  Champ(m_pclCorps, u"U", eCHAMP_LIBELLE, {5, 10, 0, 50}, u"u")->m_nParamImpression = 65001;
  Champ(m_pclCorps, u"A", eCHAMP_LIBELLE, {5, 10, 0, 50}, u"a")->m_nParamImpression = 0;
  struct STCas {
    const char16_t* psz;
    int nJeu;
  };
  for (const STCas& c : {STCas{u"[%A%] [%U%]", 65001}, STCas{u"[%A%]", 0}, STCas{u"[%X%]", 0}}) {
    int nJeu = -1;
    Plain(c.psz, &nJeu);
    EXPECT_EQ(nJeu, c.nJeu) << Texte(c.psz);
  }
}

TEST_F(ImprimeEtatTextesTest, ValuesInAnRtfTextAreEncodedForRtf) {
  m_pclSourceChamp = Champ(m_pclCorps, u"Texte", eCHAMP_RTF, {0, 5, 0, 50}, u"");
  // The values cover a line break inside and at the end of a text, a character outside ASCII,
  // RTF's own special characters, an accented item name, and a run of two characters outside ASCII
  // between plain ones.
  m_clSource.m_tabRubriques = {{u"L", u"a\nb"}, {u"E", u"\u20ac"}, {u"B", u"{x}\\"},
                               {u"\u00e9t\u00e9", u"ok"}, {u"F", u"a\n"}, {u"M", u"z\u00e9\u4e2d!"}};
  struct STCas {
    std::string s;
    std::string sAttendu;
  };
  const STCas tabCas[] = {
      {"{\\rtf1 [%L%]}", "{\\rtf1 a\\par b}"},
      {"{\\rtf1\\ansi\\ansicpg1252 [%E%]}", "{\\rtf1\\ansi\\ansicpg1252 \x80}"},
      {"{\\rtf1 [%E%]}", "{\\rtf1 {\\uc0\\u8364}}"},
      // two declarations: the code page is not trusted
      {"{\\ansicpg1252\\ansicpg1252 [%E%]}", "{\\ansicpg1252\\ansicpg1252 {\\uc0\\u8364}}"},
      {"{[%M%]}", "{z{\\uc0\\u233\\u20013}!}"},
      {"[%B%]", "{x}\\"},  // braces and backslashes of a value are copied
      {"[% \\'e9t\\'e9 %]", "ok"},  // the expression's escapes are decoded first
      {"[%F%]x", "a\\par x"},       // the paragraph mark keeps its blank
      {"[% N\\{o\\} %]", "[%No%]"},
  };
  for (const STCas& c : tabCas) EXPECT_EQ(Rtf(c.s), c.sAttendu) << c.s;
}

// Literal parts and tags alternate, starting and ending with a literal part that may be empty. For
// a[%x%]b[%y%]c the parts are a, b and c around two tags, so 3 = 2 + 1; the empty text has one
// empty part and no tag. Code that puts the text together again can rely on this count, even when
// a tag is left open.
TEST_F(ImprimeEtatTextesTest, TheParserKeepsOneLiteralPartMoreThanItsTags) {
  for (const char16_t* psz : {u"", u"[%%]", u"a[%x%]b[%y%]c", u"a[%x", u"%][%"}) {
    CParsePattern<WCHAR> clParse(CXYString<WCHAR>(psz), 0, nullptr, nullptr);
    clParse.Analyse();
    EXPECT_EQ(clParse.nGetNbLitteraux(), clParse.nGetNbTags() + 1) << Texte(psz);
  }
  // The digits are matched without regard to what follows them, so 12520 is taken as a declaration
  // of 1252, while 1250 is not.
  CParsePattern<char> clRtf(CXYString<char>("{\\ansicpg12520}"), 1, nullptr, nullptr);
  clRtf.DetecteCp1252();
  EXPECT_TRUE(clRtf.bAnsi1252());
  CParsePattern<char> clAutre(CXYString<char>("{\\ansicpg1250}"), 1, nullptr, nullptr);
  clAutre.DetecteCp1252();
  EXPECT_FALSE(clAutre.bAnsi1252());
}

// The host's call context: notes the object it is told was removed.
class CVMSuppression final : public kltest::CVMNeutre {
 public:
  // Deletes nothing, because the test creates this object on its stack.
  int nLibere() override { return 0; }
  void SignaleObjetSupprime(void* pclFacade) override {
    // The host receives a facade as an untyped pointer. The cast is valid only for a pointer that
    // was passed as IObjetAPCodeETA; going through it to the object behind lets the test compare
    // with the field itself.
    pclSupprime = pclFacade != nullptr ? static_cast<IObjetAPCodeETA*>(pclFacade)->pclGetObjet() : nullptr;
  }
  CObjetAPCodeETA* pclSupprime = nullptr;
};

// A field removed while its report prints leaves the printer's kept fields, and the host is
// told of the object that went.
TEST_F(ImprimeEtatTextesTest, ARemovedFieldLeavesThePrintersFieldsAndTheHostIsTold) {
  CChampExe* pclChamp = Champ(m_pclCorps, u"avec", eCHAMP_LIBELLE, {0, 5, 0, 50}, u"Client [% NOM %]");
  Champ(m_pclCorps, u"autre", eCHAMP_LIBELLE, {5, 10, 0, 50}, u"[%NOM%]");
  // Called once the fields exist. Both labels hold a complete tag, so two are kept, and the count
  // must drop to one after the removal.
  m_pclImprimeur->RetientChampsDynamiques();
  ASSERT_EQ(m_pclImprimeur->nGetNbChampsRetenus(), 2);
  // Links the report to its printer, so that removing a field from the report can reach the list
  // of kept fields.
  m_pclEtat->pclImprimeur = m_pclImprimeur;
  CVMSuppression clVM;
  m_pclEtat->SetVM(&clVM);
  // Without this reference the field could be destroyed by its removal, and the comparisons below
  // would use a dead pointer. It also makes the final Release() a check: it returns 0 only if no
  // one else still holds a reference.
  pclChamp->AddRef();  // watched beyond its removal
  m_pclEtat->SupprimeChamp(pclChamp);
  EXPECT_EQ(m_pclImprimeur->nGetNbChampsRetenus(), 1);
  EXPECT_EQ(clVM.pclSupprime, pclChamp);
  EXPECT_EQ(m_pclEtat->pclChercheChamp(u"avec"), nullptr);
  EXPECT_EQ(pclChamp->Release(), 0u) << "neither the block nor the printer holds it any more";
  // clVM is a local that dies at the end of this body, before TearDown releases the report, so the
  // report must let go of it here.
  m_pclEtat->SetVM(nullptr);
}

// The label named sans has a closing mark but no opening one, and rub has a tag but is an item
// field; neither is kept, and both print their text unchanged.
TEST_F(ImprimeEtatTextesTest, GeneratedBlocksRewriteTheKeptFieldsOnly) {
  Champ(m_pclCorps, u"avec", eCHAMP_LIBELLE, {0, 5, 0, 50}, u"Client [% NOM %]");
  Champ(m_pclCorps, u"sans", eCHAMP_LIBELLE, {5, 10, 0, 50}, u"NOM %]");
  CChampExe* pclRtf = Champ(m_pclCorps, u"rtf", eCHAMP_RTF, {10, 15, 0, 50}, u"");
  pclRtf->SetContenu(CXYString<char>("{\\rtf1 [%NOM%]}"));
  Champ(m_pclCorps, u"texte", eCHAMP_TEXTE, {15, 20, 0, 50}, u"[%NOM%]");
  Champ(m_pclCorps, u"rub", eCHAMP_RUBRIQUE, {20, 25, 0, 50}, u"[%NOM%]");
  m_pclImprimeur->RetientChampsDynamiques();
  EXPECT_EQ(m_pclImprimeur->nGetNbChampsRetenus(), 3) << "the label with a tag, the RTF and the text field";
  // The second round, with another value, shows that the expressions are evaluated again from the
  // field's own text at each generation; had the first result replaced that text, Dupont would
  // still be printed.
  for (const char16_t* pszNom : {u"Dupont", u"Durand"}) {
    m_clSource.m_tabRubriques = {{u"NOM", pszNom}};
    CPrnBloc* pcl = Genere(m_pclCorps);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(Texte(pcl->pclChercheElement(u"avec")->pszGetTexte()), "Client " + Texte(pszNom));
    EXPECT_EQ(Texte(pcl->pclChercheElement(u"sans")->pszGetTexte()), "NOM %]");
    EXPECT_EQ(Texte(pcl->pclChercheElement(u"texte")->pszGetTexte()), Texte(pszNom));
    EXPECT_EQ(Texte(pcl->pclChercheElement(u"rub")->pszGetTexte()), "[%NOM%]") << "not kept";
    // the formatted text of the RTF field, as the field's own element would carry it
    IPrnElement* pclElement = pcl->pclChercheElement(u"rtf");
    *pclElement->pGetTexteFormate() = CXYString<WCHAR>(u"{\\rtf1 [%NOM%] \u00e9}");
    // Rewrites the formatted text in place. The accented letter already in the text must come
    // through unchanged next to the replaced tag.
    m_pclImprimeur->TraiteTexteFormate(pclElement);
    EXPECT_EQ(Texte(pclElement->pGetTexteFormate()->pGetBuffer()), "{\\rtf1 " + Texte(pszNom) + " \xe9}");
    // and the HTML content of the text field, kept in UTF-8
    auto* pclTexte = dynamic_cast<CPrnChamp*>(pcl->pclChercheElement(u"texte"));
    ASSERT_NE(pclTexte, nullptr);
    // The accented letter is given as its two UTF-8 bytes, and the same two bytes are expected
    // after the replacement.
    pclTexte->pclGetContenuHTMLCree()->SetTextes("<b>[% NOM %]</b> \xC3\xA9", u"");
    m_pclImprimeur->TraiteContenuHTML(pclTexte);
    EXPECT_EQ(std::string(pclTexte->pclGetContenuHTML()->pszGetTexteA()), "<b>" + Texte(pszNom) + "</b> \xC3\xA9");
    pcl->Release();
  }
}

// --- numbers that do not fit -----------------------------------------------------------------------

TEST_F(ImprimeEtatTextesTest, ANumberWiderThanItsFieldLessTheMarginsShowsPlusSigns) {
  m_pclEtat->dMargeInterneHorizontale = 1.0;
  m_pclEtat->dMargeInterneVerticale = 1.0;
  struct STCas {
    uint16_t nType;
    int nAffichage;
    int nEchappement;
    double dLongueur;
    bool bPlus;
  };
  // The width left is 50 - 2 x 1 = 48. A length of 48.5 exceeds it, while exactly 48.0 still fits.
  // At an escapement of 900, in tenths of a degree, the text runs along the height, which leaves 5
  // - 2 x 1 = 3: 3.5 is too long and 2.5 is not.
  const STCas tabCas[] = {
      {eCHAMP_CALCULE, 1, 0, 48.5, true},   // 50 wide less 2 x 1
      {eCHAMP_CALCULE, 1, 0, 48.0, false},
      {eCHAMP_RUBRIQUE, 1, 0, 60.0, true},
      {eCHAMP_RUBRIQUE, 4, 0, 60.0, false},  // only the numeric display type
      {eCHAMP_LIBELLE, 1, 0, 60.0, false},
      {eCHAMP_CALCULE, 1, 900, 3.5, true},   // turned: against the 5 mm height less 2 x 1
      {eCHAMP_CALCULE, 1, 900, 2.5, false},
  };
  for (const STCas& c : tabCas) {
    TearDown();
    SetUp();
    // The margins belong to the report, which SetUp has just created anew, so they are set again
    // for every case.
    m_pclEtat->dMargeInterneHorizontale = 1.0;
    m_pclEtat->dMargeInterneVerticale = 1.0;
    CChampExe* pcl = Champ(m_pclCorps, u"n", c.nType, {0, 5, 0, 50}, u"12345");
    pcl->m_nTypeValeur = c.nAffichage;
    pcl->m_stPolice.lfEscapement = c.nEchappement;
    m_clImp.SetResultat("dMesureElementEx", c.dLongueur);
    // Clears the action installed by SetUp. It would look up 12345 in the empty m_tabMesures and
    // replace the length of the case by 0.0, and no number would ever be too wide.
    m_clImp.SetAction("dMesureElementEx", {});
    ASSERT_NE(Genere(m_pclCorps), nullptr);
    EXPECT_EQ(Texte(m_pclGenere->pclChercheElement(u"n")->pszGetTexte()) == "+++++", c.bPlus)
        << c.nType << " " << c.nAffichage << " " << c.nEchappement << " " << c.dLongueur;
    m_pclGenere->Release();
  }
}

// --- variable-height fields --------------------------------------------------------------------------

TEST_F(ImprimeEtatTextesTest, VariableHeightFieldsGrowBandByBandAndPushDownWhatLiesBelow) {
  struct STCas {
    const char* sNom;
    double dHautB;     // B's top (A is at 0 to 10)
    double dA, dB;     // heights the two texts need
    double dBasA, dBasB, dHautC, dBloc;
  };
  // Fields with the same top share a band and end at the same bottom; fields with different tops
  // grow separately. Side by side, A ends at 0 + 15 = 15 and B at 1 + 17 = 18. The larger growth,
  // 18 - 10 = 8, moves C from 20 to 28 and takes the block from 40 to 48. In the same band both
  // end at 18.
  const STCas tabCas[] = {
      {"all fit", 0.0, 8.0, 10.0, 10.0, 10.0, 20.0, 40.0},
      {"one grows", 1.0, 22.0, 4.0, 22.0, 10.0, 32.0, 52.0},  // B beside it neither moves nor grows
      {"one grows in a band", 0.0, 22.0, 4.0, 22.0, 22.0, 32.0, 52.0},
      {"side by side", 1.0, 15.0, 17.0, 15.0, 18.0, 28.0, 48.0},
      {"same band", 0.0, 15.0, 18.0, 18.0, 18.0, 28.0, 48.0},
  };
  for (const STCas& c : tabCas) {
    TearDown();
    SetUp();
    Champ(m_pclCorps, u"A", eCHAMP_RUBRIQUE, {0, 10, 0, 50}, u"A");
    Champ(m_pclCorps, u"B", eCHAMP_RUBRIQUE, {c.dHautB, 10, 60, 110}, u"B");
    Champ(m_pclCorps, u"C", eCHAMP_RUBRIQUE, {20, 30, 0, 50}, u"C");
    // C needs 5 and has 10, so it moves without changing its own height; a field is not shrunk to
    // its text.
    m_tabMesures = {{"A", c.dA}, {"B", c.dB}, {"C", 5.0}};
    ASSERT_NE(Genere(m_pclCorps), nullptr);
    EXPECT_DOUBLE_EQ(Rect(u"A").dBas, c.dBasA) << c.sNom;
    EXPECT_DOUBLE_EQ(Rect(u"B").dBas, c.dBasB) << c.sNom;
    EXPECT_DOUBLE_EQ(Rect(u"C").dHaut, c.dHautC) << c.sNom;
    EXPECT_DOUBLE_EQ(Rect(u"C").dBas, c.dHautC + 10.0) << c.sNom;
    EXPECT_DOUBLE_EQ(m_pclGenere->dGetHauteur(), c.dBloc) << c.sNom;
    m_pclGenere->Release();
  }
}

// The text needs 30 in a field 10 high, so growth would show both in the field's bottom and in the
// block's height. Each case has a single reason that prevents it.
TEST_F(ImprimeEtatTextesTest, FieldsThatMayNotGrowKeepTheirHeight) {
  struct STCas {
    const char* sNom;
    int nTypeBloc;
    uint16_t nTypeChamp;
    bool bMarges;
    int32_t bVariable;
  };
  const STCas tabCas[] = {
      {"page foot", eBLOC_BASDEPAGE, eCHAMP_RUBRIQUE, false, 1},
      {"barcode", eBLOC_CORPS, eCHAMP_CODEBARRE, false, 1},
      {"no width left", eBLOC_CORPS, eCHAMP_RUBRIQUE, true, 1},
      {"fixed field", eBLOC_CORPS, eCHAMP_RUBRIQUE, false, 0},
  };
  for (const STCas& c : tabCas) {
    TearDown();
    SetUp();
    // The page foot is created next to the body already in the report, and only the block of the
    // case is generated.
    CBlocExe* pclBloc = c.nTypeBloc == eBLOC_CORPS ? m_pclCorps : Bloc(c.nTypeBloc, u"Pied", 40.0);
    CChampExe* pcl = Champ(pclBloc, u"A", c.nTypeChamp, {0, 10, 0, 50}, u"A");
    pcl->SetHauteurVariable(c.bVariable);
    if (c.bMarges) {
      pcl->m_bMargesPropres = 1;
      // Two margins of 25 use up the whole width of 50, which leaves nothing to lay the text out
      // in.
      pcl->m_dMargeHorizontale = 25.0;
    }
    m_tabMesures = {{"A", 30.0}};
    ASSERT_NE(Genere(pclBloc), nullptr) << c.sNom;
    EXPECT_DOUBLE_EQ(Rect(u"A").dBas, 10.0) << c.sNom;
    EXPECT_DOUBLE_EQ(m_pclGenere->dGetHauteur(), 40.0) << c.sNom;
    m_pclGenere->Release();
  }
}

// --- page numbers ------------------------------------------------------------------------------------

TEST_F(ImprimeEtatTextesTest, APrintedPageFieldWaitsForThePageCountThroughItsOwnCalculation) {
  for (int nGenre : {17, 18, 19}) {
    TearDown();
    SetUp();
    CChampExe* pcl = Champ(m_pclCorps, u"n", eCHAMP_PREDEFINI, {0, 5, 0, 50}, u"p[NUMPAGE]");
    // The kind is set both on the field and on its calculation, so the two agree.
    pcl->m_nTypeCalcul = static_cast<uint16_t>(nGenre);
    pcl->m_pclCalcul = new CCalcul(nullptr, CXYStringW(u""), nGenre, 0, -1, nullptr, nullptr, 0, 0, 0, 0, nullptr);
    ASSERT_NE(Genere(m_pclCorps), nullptr);
    auto* pclElement = dynamic_cast<CPrnElement*>(m_pclGenere->pclChercheElement(u"n"));
    ASSERT_NE(pclElement, nullptr);
    EXPECT_EQ(pclElement->bDependNbPages() != 0, nGenre != 18) << nGenre;
    // a block carried to the next page takes that page's number
    pcl->m_sTexteChamp.Set(u"p[NUMPAGE]");
    // A marker that shows whether the element was rewritten. For 17 and 19 the text is built again
    // from the field's p[NUMPAGE] with the driver's current page number, giving for example p3 on
    // page 3; for 18 the marker must remain.
    pclElement->SetTexte(u"old");
    m_pclImprimeur->MetAJourNumerosPage(m_pclGenere);
    EXPECT_EQ(Texte(pclElement->pszGetTexte()), nGenre != 18 ? "p" + std::to_string(m_pclDriver->nGetNumeroPage()) : "old");
    m_pclGenere->Release();
  }
}

}  // namespace
