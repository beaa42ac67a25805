// Text-file sources: the self-described file read by the source itself (line ends, byte-order
// marks and encodings, fields by position, going back, positions, a file that cannot be read),
// and the plain one whose records the report's read process gives.
#include <gtest/gtest.h>

#include <fstream>

#include "report/sources/framework/CSource.h"
#include "report/sources/framework/CSourcePosition.h"
#include "report/sources/framework/SRC.h"
#include "report/sources/text/CSourceFichierTexteAuto.h"
#include "tests/report/sources/SourceFixture.h"

namespace {

using kltest::clLit;
using kltest::clEntier;
using kltest::sTexte;
using Liste = std::vector<std::u16string>;

class TextFileSource : public kltest::CBaseTest {
 protected:
  void SetUp() override {
    kltest::CBaseTest::SetUp();
    m_clEtat.nTypeSource = 6;
    m_clEtat.bTexteAuto = true;
    m_clEtat.sSeparateur = u"TAB";
    Execute("CREATE TABLE T(x);");
  }
  static std::string Utf16(const std::u16string& s, bool bGrandBoutiste) {
    std::string r = bGrandBoutiste ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : s) {
      const char a = char(c & 0xFF), b = char(c >> 8);
      r += bGrandBoutiste ? std::string{b, a} : std::string{a, b};
    }
    return r;
  }
  // A self-described source over a file holding the bytes.
  ISourceEtat& Fichier(const std::string& sOctets) {
    const auto sChemin = m_sDossier / ("f" + std::to_string(++m_nFichiers) + ".txt");
    std::ofstream(sChemin, std::ios::binary) << sOctets;
    m_clEtat.sFichier = sChemin.u16string();
    if (m_pclSource != nullptr) m_pclSource->Release();
    m_pclSource = nullptr;
    return *pclSource();
  }
  // Every record from the first one, each as its fields 1 to 3 joined by "|".
  static Liste Enregistrements(ISourceEtat& cl) {
    Liste tab;
    for (BOOL b = cl.bLitPremier(); b && tab.size() < 100; b = cl.bLitSuivant(1)) {
      std::u16string s;
      for (const char16_t* psz : {u"RUBRIQUE1", u"RUBRIQUE2", u"RUBRIQUE3"}) {
        CAny clValeur = clLit(cl, psz);
        s += (psz[8] == u'1' ? u"" : u"|") + sTexte(clValeur);
      }
      tab.push_back(s);
    }
    return tab;
  }
  int m_nFichiers = 0;
};

TEST_F(TextFileSource, LinesEndWithCrLfInEveryEncoding) {
  const Liste aAttendus{u"a|b|c", u"d\u00e9|e|", u"f||"};
  struct STCas {
    const char* pszNom;
    std::string sOctets;
  } aCas[] = {
      {"last line ended", "a\tb\tc\r\nd\xC3\xA9\te\r\nf\r\n"},
      {"last line not ended", "a\tb\tc\r\nd\xC3\xA9\te\r\nf"},
      {"UTF-8 mark", "\xEF\xBB\xBF" "a\tb\tc\r\nd\xC3\xA9\te\r\nf"},
      {"8-bit code page", "a\tb\tc\r\nd\xE9\te\r\nf"},
      {"UTF-16 little-endian with its mark", Utf16(u"a\tb\tc\r\nd\u00e9\te\r\nf", false)},
      {"UTF-16 big-endian with its mark", Utf16(u"a\tb\tc\r\nd\u00e9\te\r\nf\r\n", true)},
  };
  for (const auto& c : aCas) {
    ISourceEtat& cl = Fichier(c.sOctets);
    ASSERT_TRUE(cl.bOuvre(0, 0)) << c.pszNom;
    EXPECT_EQ(Enregistrements(cl), aAttendus) << c.pszNom;
  }
  // an empty file has no record; an empty line is one
  ISourceEtat& clVide = Fichier("");
  ASSERT_TRUE(clVide.bOuvre(0, 0));
  EXPECT_FALSE(clVide.bLitPremier());
  ISourceEtat& clLigneVide = Fichier("x\r\n\r\ny\r\n");
  ASSERT_TRUE(clLigneVide.bOuvre(0, 0));
  EXPECT_EQ(Enregistrements(clLigneVide), (Liste{u"x||", u"||", u"y||"}));
}

// Only CR LF ends a line: a lone LF or CR is a character of the line that holds it.
TEST_F(TextFileSource, ALoneLfOrCrStaysInItsLine) {
  ISourceEtat& cl = Fichier("a\tb\nc\r\nd\re\n");
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(Enregistrements(cl), (Liste{u"a|b\nc|", u"d\re\n||"}));
  ISourceEtat& clLf = Fichier("1\n2\n3");
  ASSERT_TRUE(clLf.bOuvre(0, 0));
  EXPECT_EQ(Enregistrements(clLf), (Liste{u"1\n2\n3||"}));
}

TEST_F(TextFileSource, ItemsNameTheirFieldByNumber) {
  m_clEtat.sSeparateur = u";;";
  ISourceEtat& cl = Fichier("un;;deux;trois;;quatre\r\n");
  ASSERT_TRUE(cl.bOuvre(0, 0));
  ASSERT_TRUE(cl.bLitPremier());
  struct STCas {
    const char16_t* pszNom;
    const char16_t* pszAttendu;  // null: the read fails
  } aCas[] = {
      {u"RUBRIQUE1", u"un"}, {u"RUBRIQUE2", u"deux;trois"}, {u"ITEM3", u"quatre"}, {u"FICHIER.RUBRIQUE3", u"quatre"},
      {u"RUBRIQUE4", u""},   {u"RUBRIQUE0", nullptr},       {u"ITEM", nullptr},    {u"rubrique1", nullptr},
      {u"RUBRIQUE", nullptr}, {u"Nom", nullptr},
  };
  for (const auto& c : aCas) {
    CAny clValeur;
    const BOOL b = static_cast<CSource&>(cl).bLitRubrique(c.pszNom, &clValeur, nullptr);
    const std::u16string sNom(c.pszNom);
    EXPECT_EQ(b != FALSE, c.pszAttendu != nullptr) << std::string(sNom.begin(), sNom.end());
    if (c.pszAttendu != nullptr) {
      EXPECT_EQ(clValeur.nGetType(), TYPE_DSTRW);
      EXPECT_EQ(sTexte(clValeur), c.pszAttendu);
    }
  }
}

// Going back exchanges the current line and the one read before it; reading nothing (argument 0)
// does the same; the next read goes on after the last line read. A position names the line that
// is current, also after an exchange.
TEST_F(TextFileSource, GoingBackExchangesTheTwoLastLinesAndPositionsReturnToTheirLine) {
  ISourceEtat& cl = Fichier("un\r\n2\r\ntrois\r\n4");
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(cl.pclSauvePosition(), nullptr) << "no line read yet";
  const auto Ligne = [&cl]() {
    CAny clValeur = clLit(cl, u"RUBRIQUE1");
    return sTexte(clValeur);
  };
  ASSERT_TRUE(cl.bLitPremier());
  ASSERT_TRUE(cl.bLitSuivant(1) && cl.bLitSuivant(1));
  EXPECT_EQ(Ligne(), u"trois");
  const struct {
    int pas;  // -1 back, else the argument of the next read
    const char16_t* ligne;
  } pas[] = {{-1, u"2"}, {-1, u"trois"}, {-1, u"2"}, {0, u"trois"}, {0, u"2"}, {1, u"4"}, {-1, u"2"}, {-1, u"4"}};
  for (const auto& k : pas) {
    EXPECT_TRUE(k.pas < 0 ? cl.bLitPrecedent() : cl.bLitSuivant(uintptr_t(k.pas)));
    EXPECT_EQ(Ligne(), k.ligne);
  }
  EXPECT_FALSE(cl.bLitSuivant(1));
  EXPECT_EQ(Ligne(), u"4") << "past the end the last line stays current";
  ASSERT_TRUE(cl.bLitPrecedent());
  ISourcePosition* pclPosition = cl.pclSauvePosition();
  ASSERT_NE(pclPosition, nullptr);
  pclPosition->AddRef();
  ASSERT_TRUE(cl.bLitPremier());
  ASSERT_TRUE(cl.bRestaurePosition(pclPosition));
  EXPECT_EQ(Ligne(), u"2");
  EXPECT_TRUE(cl.bLitSuivant(1));
  EXPECT_EQ(Ligne(), u"trois") << "the lines after a restored one follow it";
  pclPosition->Release();
  EXPECT_TRUE(cl.bRestaurePosition(nullptr));
  // before the first line there is no line: going back from it shows the empty one
  ASSERT_TRUE(cl.bLitPremier());
  ASSERT_TRUE(cl.bLitPrecedent());
  EXPECT_EQ(Ligne(), u"");
  ASSERT_TRUE(cl.bLitPrecedent());
  EXPECT_EQ(Ligne(), u"un");
  cl.Ferme();
  EXPECT_FALSE(cl.bLitPremier()) << "closing lets the text go";
}

TEST_F(TextFileSource, AFileThatCannotBeReadFailsTheOpeningWithItsName) {
  ISourceEtat& cl = Fichier("x");
  cl.SetNomSource((m_sDossier / "absent.txt").u16string().c_str());
  EXPECT_FALSE(cl.bOuvre(0, 0));
  EXPECT_EQ(m_clEtat.clErreur.nGetIdErreur(), ERR_FICHIER_TEXTE_ILLISIBLE);
  EXPECT_EQ(m_clEtat.clErreur.nGetNiveau(), 3u);
  EXPECT_NE(std::u16string(m_clEtat.clErreur.pszGetMessage()).find(u"absent.txt"), std::u16string::npos);
}

TEST_F(TextFileSource, ThePlainFileGivesARecordEachTimeTheReadProcessAsksForOne) {
  m_clEtat.bTexteAuto = false;
  int nAppels = 0;
  // the code answers nothing twice (a record each), then 1, then 0 (no more)
  m_clEtat.pfnLecture = [&nAppels](ISourceEtat&) {
    ++nAppels;
    return nAppels <= 2 ? CAny() : clEntier(nAppels == 3 ? 1 : 0);
  };
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  int nEnregistrements = 0;
  for (BOOL b = cl.bLitPremier(); b && nEnregistrements < 10; b = cl.bLitSuivant(1)) ++nEnregistrements;
  EXPECT_EQ(nEnregistrements, 3);
  EXPECT_EQ(nAppels, 4);
  EXPECT_TRUE(cl.bLitSuivant(0));
  EXPECT_EQ(nAppels, 4) << "reading nothing runs no code";
  EXPECT_EQ(cl.bExecuteLecture(), 1);
  EXPECT_TRUE(cl.bLitPrecedent());
  // code that cannot run ends the print
  m_clEtat.bEchecTraitement = true;
  EXPECT_FALSE(cl.bLitSuivant(1));
  EXPECT_TRUE(m_clEtat.bTermine);
}

}  // namespace
