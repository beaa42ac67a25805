/*
 * Checks how a print job turns text with embedded sequences into queued commands, how far its
 * position moves, and what it measures. The tests drive m_pclJob and then read the command queue
 * back, mostly through Textes() and pDerniere(). The default mode queues each piece at once, while
 * the mode set by SetModeTexte(1) holds pieces until a line end, a line skip or the document end
 * prints them. Expected coordinates are millimetres and rest on the test output's metrics: 2 mm a
 * character and 5 mm a line in font 0, 3 mm and 8 mm in font 2, inside a zone of 190 by 277 mm.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "outputs/fonts/CFont.h"
#include "outputs/commands/CCmd.h"
#include "print/job/CPrint.h"
#include "tests/print/job/ContexteEssai.h"
#include "tests/print/job/SortieTexteEssai.h"

namespace {

// Narrows each UTF-16 unit to one char so that texts compare as std::string. A line feed becomes
// '|', and a null pointer gives an empty string.
std::string sAscii(const WCHAR* psz) {
  std::string s;
  for (; psz != nullptr && *psz; ++psz) s.push_back(*psz == u'\n' ? '|' : char(*psz));
  return s;
}

// %g drops trailing zeros, so 10.0 reads "10" and 10.5 reads "10.5" in the expected strings.
std::string sNombre(double d) {
  char sz[32];
  std::snprintf(sz, sizeof sz, "%g", d);
  return sz;
}

// Sequences come from the formatter the job's own code uses, so the tests do not repeat their
// layout. The result is held in a std::u16string and no longer depends on the local cl.
std::u16string Police(int n) {
  CTString cl;
  return COutput::pFormateSequencePolice(cl, n);
}
std::u16string PositionH(double d) {
  CTString cl;
  return COutput::pFormateSequencePositionH(cl, d);
}
std::u16string PositionV(double d) {
  CTString cl;
  return COutput::pFormateSequencePositionV(cl, d);
}

class TexteJob : public CJobTexteEssai<CSortieTexteEssai> {
 protected:
  // The text commands (text @ x, y), font selections (F id) and page breaks (P) in the queue.
  std::vector<std::string> Textes() {
    std::vector<std::string> tab;
    for (int i = 0; i < m_pclJob->nGetNbCommandes(); ++i) {
      const CCmd* pclCmd = m_pclJob->pGetCommande(i);
      if (pclCmd == nullptr) continue;
      switch (pclCmd->nGetType()) {
        // Parameters 3 and 4 are x and y in both forms of the text command, the one with 11
        // parameters from the default mode and the one with 6 from MODE55.
        case CMD_TEXTE:
          tab.push_back("'" + sAscii(pclCmd->pszGetTexte(0)) + "'@" + sNombre(pclCmd->dGetDouble(3)) + "," +
                        sNombre(pclCmd->dGetDouble(4)));
          break;
        case CMD_SELECTPOLICE:
          tab.push_back("F" + std::to_string(pclCmd->nGetEntier(0)));
          break;
        case CMD_SAUTPAGE:
          tab.push_back("P");
          break;
        // Other command types are left out, so the expected lists need not name them.
        default:
          break;
      }
    }
    return tab;
  }
  // Searches from the end of the queue, so the latest command of the type is returned. nullptr
  // means that none was queued, which some tests expect.
  const CCmd* pDerniere(uint32_t nType) {
    for (int i = m_pclJob->nGetNbCommandes() - 1; i >= 0; --i) {
      const CCmd* pclCmd = m_pclJob->pGetCommande(i);
      if (pclCmd != nullptr && pclCmd->nGetType() == nType) return pclCmd;
    }
    return nullptr;
  }
};

// --- default mode ----------------------------------------------------------------------------

TEST_F(TexteJob, DefaultModeRecordsThePiecesBetweenSequencesAndMovesThePosition) {
  struct Cas {
    const char* pszNom;
    std::u16string sTexte;
    BOOL bNouvelleLigne;
    std::vector<std::string> tabAttendu;
    // The job's position after the call, not the place where the text starts.
    double dX, dY;
  };
  // "abc" leaves x at 3 x 2 = 6, and the font case at 2 x 2 + 2 x 3 = 10. A line end puts x back
  // to 0 and adds 5 to y, so a text with one line feed and a line end reaches y = 10. A sequence
  // that is never closed is printed as it stands, 7 characters or 14 mm. In the no-number case
  // replace() swaps eight characters from index 5, where the value begins, for an x; the sequence
  // is then consumed without moving anything.
  const std::vector<Cas> tabCas = {
      {"plain", u"abc", 0, {"'abc'@0,0"}, 6, 0},
      {"line end", u"abc", 1, {"'abc'@0,0"}, 0, 5},
      {"empty line end records a space", u"", 1, {"' '@0,0"}, 0, 5},
      {"nothing", u"", 0, {}, 0, 0},
      {"font sequence", u"ab" + Police(2) + u"cd", 0, {"'ab'@0,0", "F2", "'cd'@4,0"}, 10, 0},
      {"only sequences", PositionH(10.5) + PositionV(20), 0, {}, 10.5, 20},
      {"position then text", PositionH(30) + u"x", 1, {"'x'@30,0"}, 0, 5},
      {"unknown code is consumed", u"a\u001BZV\u0005Q7\u001Bb", 0, {"'a'@0,0", "'b'@2,0"}, 4, 0},
      {"value that is no number", u"a" + PositionH(5).replace(5, 8, u"x") + u"b", 0, {"'a'@0,0", "'b'@2,0"}, 4, 0},
      {"unterminated sequence is text", u"a\u001BZV\u0002F2", 0, {"'a\x1B" "ZV\x02" "F2'@0,0"}, 14, 0},
      {"carriage returns", u"a\r\nb", 1, {"'a|b'@0,0"}, 0, 10},
  };
  for (const Cas& c : tabCas) {
    SCOPED_TRACE(c.pszNom);
    // The expected positions count from 0,0 and the lists from an empty queue, so each case needs
    // a fresh start.
    Recommence();
    ASSERT_TRUE(m_pclJob->bImprimeTexteLigne(c.sTexte.c_str(), 1, c.bNouvelleLigne));
    EXPECT_EQ(Textes(), c.tabAttendu);
    EXPECT_DOUBLE_EQ(m_pclJob->dGetPositionX(), c.dX);
    EXPECT_DOUBLE_EQ(m_pclJob->dGetPositionY(), c.dY);
  }
}

TEST_F(TexteJob, TextCommandCarriesFlagsPageFontAndMargins) {
  // The font sequence stands before the text, so parameter 6 has to show the font in force at the
  // piece and not font 0, in which the job begins.
  ASSERT_TRUE(m_pclJob->bImprimeTexteLigne((Police(2) + u"ab").c_str(), 1, 1));
  const CCmd* pclCmd = pDerniere(CMD_TEXTE);
  ASSERT_NE(pclCmd, nullptr);
  ASSERT_EQ(pclCmd->nGetNbParametres(), 11);
  EXPECT_EQ(pclCmd->nGetEntier(1), 1);
  EXPECT_EQ(pclCmd->nGetEntier(2), 1) << "line end";
  EXPECT_EQ(pclCmd->nGetEntier(5), 0) << "page index";
  EXPECT_EQ(pclCmd->nGetEntier(6), 2) << "font";
  // The margins take the last four of the 11 parameters, 7 to 10.
  const double adMarges[4] = {3, 4, 5, 6};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(pclCmd->dGetDouble(7 + i), adMarges[i]) << i;
}

TEST_F(TexteJob, TextPassingTheZoneHeightMovesToTheNextPageIndex) {
  // 277 mm hold 55 lines of 5 mm: the 56th line starts page index 1
  for (int i = 0; i < 55; ++i) ASSERT_TRUE(m_pclJob->bImprimeTexteLigne(u"x", 0, 1));
  // 55 lines end at 275 mm and one more would reach 280, so the job has moved on already after the
  // 55th line: the index is 1 and y is 0 before "y" is printed.
  EXPECT_EQ(m_pclJob->nGetIndicePageCourante(), 1);
  EXPECT_DOUBLE_EQ(m_pclJob->dGetPositionY(), 0.0);
  ASSERT_TRUE(m_pclJob->bImprimeTexteLigne(u"y", 0, 0));
  EXPECT_EQ(pDerniere(CMD_TEXTE)->nGetEntier(5), 1);
}

TEST_F(TexteJob, AbortedJobPrintsNothing) {
  // After this the calls below fail in the terms of their own return type, FALSE, a count of 0 or
  // a width of 0, and leave the queue empty.
  m_pclJob->Abort(FALSE);
  EXPECT_FALSE(m_pclJob->bImprimeTexteLigne(u"abc", 0, 1));
  EXPECT_EQ(m_pclJob->bImprimeTexteZone(u"abc", 0, 1, -1, 0, 0, 10, 100), 0);
  EXPECT_EQ(m_pclJob->dMesureElement(u"abc", -1, 0), 0.0);
  EXPECT_EQ(m_pclJob->nGetNbCommandes(), 0);
}

// --- MODE55 ----------------------------------------------------------------------------------

TEST_F(TexteJob, Mode55CollectsPiecesUntilTheLineEnds) {
  m_pclJob->SetModeTexte(1);
  // With a line-end flag of 0 the text waits as a piece. "cd" will follow it at x = 4, the width
  // of "ab".
  ASSERT_TRUE(m_pclJob->bImprimeTexteLigne(u"ab", 1, 0));
  ASSERT_TRUE(m_pclJob->bImprimeTexteLigne(u"cd", 1, 0));
  EXPECT_TRUE(Textes().empty()) << "nothing is printed before the line ends";
  EXPECT_TRUE(m_pclJob->bMorceauxEnAttente());
  // The flag 1 also ends the waiting line, so this one call prints two lines, at y = 5 and y = 10.
  ASSERT_TRUE(m_pclJob->bImprimeTexteLigne(u"ef", 1, 1));
  // the pending line is printed first (one line lower: the pieces sit on the line's bottom),
  // then the new text as a line of its own
  EXPECT_EQ(Textes(), (std::vector<std::string>{"F0", "'ab'@0,5", "F0", "'cd'@4,5", "F0", "'ef'@0,10"}));
  EXPECT_FALSE(m_pclJob->bMorceauxEnAttente());
  EXPECT_DOUBLE_EQ(m_pclJob->dGetPositionX(), 0.0);
  EXPECT_DOUBLE_EQ(m_pclJob->dGetPositionY(), 10.0);
  const CCmd* pclCmd = pDerniere(CMD_TEXTE);
  EXPECT_EQ(pclCmd->nGetNbParametres(), 6);
  EXPECT_EQ(pclCmd->nGetEntier(2), 1) << "the last piece of the row";
}

TEST_F(TexteJob, Mode55RowsFollowTheRunningPositionAndWrap) {
  struct Cas {
    const char* pszNom;
    std::u16string sTexte;
    std::vector<std::string> tabAttendu;
  };
  // 60 characters take 120 mm, so one such piece fits into the 190 mm zone and two do not.
  const std::u16string s60A(60, u'A'), s60B(60, u'B');
  const std::string s60a(60, 'A'), s60b(60, 'B');
  // every piece selects its font before it is printed
  const std::vector<Cas> tabCas = {
      // the pieces of a row share its y, lowered to the tallest piece (font 2, 8 mm)
      {"one row", u"ab" + PositionH(100) + u"cd" + Police(2) + u"ef",
       {"F0", "'ab'@0,8", "F0", "'cd'@100,8", "F2", "'ef'@104,8"}},
      // 120 mm + 120 mm pass the 190 mm zone: the second piece starts a row one line lower
      {"wrap", s60A + Police(0) + s60B, {"F0", "'" + s60a + "'@0,5", "F0", "'" + s60b + "'@0,10"}},
      {"explicit y", u"ab" + PositionV(40) + u"cd", {"F0", "'ab'@0,5", "F0", "'cd'@4,45"}},
      // the first piece takes the job's position only for what the sequences left open
      {"position before the first piece", PositionH(30) + u"ab", {"F0", "'ab'@30,5"}},
  };
  for (const Cas& c : tabCas) {
    SCOPED_TRACE(c.pszNom);
    Recommence();
    m_pclJob->SetModeTexte(1);
    ASSERT_TRUE(m_pclJob->bImprimeTexteLigne(c.sTexte.c_str(), 1, 1));
    EXPECT_EQ(Textes(), c.tabAttendu);
  }
}

TEST_F(TexteJob, Mode55LaterPiecesWithoutFontOrPositionFollowThePieceBefore) {
  ASSERT_TRUE(m_pclJob->bOuvreDocument(FALSE, FALSE));
  ASSERT_TRUE(m_pclJob->bSetPositionX(10.0));
  ASSERT_TRUE(m_pclJob->bSetPositionY(20.0));
  // A font of -1 and coordinates of -1.0 mean "not given". The first piece then takes the job's x
  // = 10 and y = 20, and the next goes on at 10 + 2 x 3 = 16. Both sit at 20 + 8 = 28, the bottom
  // of a line in font 2.
  m_pclJob->AjouteMorceauTexte(u"ab", 2, TRUE, -1.0, -1.0);
  m_pclJob->AjouteMorceauTexte(u"cd", -1, TRUE, -1.0, -1.0);
  ASSERT_TRUE(m_pclJob->bEcritMorceauxTexte(TRUE));
  // font 2 is selected once, for the first piece; the second one is printed in it, right after
  EXPECT_EQ(Textes(), (std::vector<std::string>{"F2", "'ab'@10,28", "'cd'@16,28"}));
  EXPECT_DOUBLE_EQ(m_pclJob->dGetPositionX(), 10.0) << "back to where the line began";
  EXPECT_DOUBLE_EQ(m_pclJob->dGetPositionY(), 28.0);
}

TEST_F(TexteJob, Mode55RowPassingTheZoneHeightBreaksThePageOnce) {
  m_pclJob->SetModeTexte(1);
  ASSERT_TRUE(m_pclJob->bOuvreDocument(FALSE, FALSE));
  ASSERT_TRUE(m_pclJob->bSetPositionY(274.0));
  // both pieces would sit at 279 mm, below the 277 mm zone
  ASSERT_TRUE(m_pclJob->bImprimeTexteLigne((u"ab" + PositionH(50) + u"cd").c_str(), 1, 1));
  // The first font is selected before the break, so F0 comes ahead of P. One break serves the
  // whole row, and both pieces then sit at y = 0 of the new page.
  EXPECT_EQ(Textes(), (std::vector<std::string>{"F0", "P", "'ab'@0,0", "F0", "'cd'@50,0"}));
  EXPECT_EQ(m_pclJob->nGetIndicePageCourante(), 1);
}

TEST_F(TexteJob, Mode55WithoutPageBreakFlagKeepsTheRowOnThePage) {
  m_pclJob->SetModeTexte(1);
  ASSERT_TRUE(m_pclJob->bOuvreDocument(FALSE, FALSE));
  ASSERT_TRUE(m_pclJob->bSetPositionY(274.0));
  // The first flag is 0, which rules out a break, so 274 + 5 = 279 is brought back to 277.
  ASSERT_TRUE(m_pclJob->bImprimeTexteLigne(u"ab", 0, 1));
  // the row stays on the page, at the job's position kept inside the zone
  EXPECT_EQ(Textes(), (std::vector<std::string>{"F0", "'ab'@0,277"}));
  EXPECT_EQ(pDerniere(CMD_SAUTPAGE), nullptr);
}

TEST_F(TexteJob, Mode55PiecesArePrintedByTheLineSkipAndByTheDocumentEnd) {
  m_pclJob->SetModeTexte(1);
  ASSERT_TRUE(m_pclJob->bImprimeTexteLigne(u"ab", 0, 0));
  // The waiting piece is printed as a finished line in place of the requested skip, so x returns
  // to 0 and the next line lands at 5 + 5 = 10.
  ASSERT_TRUE(m_pclJob->bPositionneSautPage(3));
  EXPECT_EQ(Textes(), (std::vector<std::string>{"F0", "'ab'@0,5"}));
  EXPECT_EQ(pDerniere(CMD_POSITIONSAUTPAGE), nullptr) << "the pieces end the line instead of skipped lines";
  EXPECT_DOUBLE_EQ(m_pclJob->dGetPositionX(), 0.0);
  ASSERT_TRUE(m_pclJob->bImprimeTexteLigne(u"cd", 0, 0));
  // Ending the document also prints what still waits, so a caller that never gives a last line end
  // loses no text.
  ASSERT_TRUE(m_pclJob->bFinDocument());
  EXPECT_EQ(Textes(), (std::vector<std::string>{"F0", "'ab'@0,5", "F0", "'cd'@0,10"}));
  EXPECT_NE(pDerniere(CMD_FINDOCUMENT), nullptr);
  EXPECT_FALSE(m_pclJob->bMorceauxEnAttente());
}

// A font chosen inside a text is selected as the caller would select it: a substituted face is
// reported to the host on every route a font sequence takes.
TEST_F(TexteJob, AFontSequenceSelectsTheFontAsTheCallerWould) {
  struct Cas {
    const char* pszNom;
    // The lambdas below capture nothing, which lets them convert to this plain function pointer.
    void (*Imprime)(CPrint*, const std::u16string&);
  };
  const Cas atab[] = {
      {"default mode", [](CPrint* p, const std::u16string& s) { p->bImprimeTexteLigne(s.c_str(), 1, 1); }},
      {"MODE55", [](CPrint* p, const std::u16string& s) {
         p->SetModeTexte(1);
         p->bImprimeTexteLigne(s.c_str(), 1, 1);
       }},
  };
  for (const Cas& c : atab) {
    SCOPED_TRACE(c.pszNom);
    Recommence();
    CContexteEssai clContexte;
    m_pclJob->SetCallContext(3, &clContexte, FALSE);
    // Marks the wide font as substituted, so that selecting it reports id 90036 through the call
    // context. The comparison with a vector of one id also shows that it is reported just once.
    m_pclSortie->pGetPolice(CSortieTexteEssai::POLICE_LARGE)->m_bSubstitution = TRUE;
    c.Imprime(m_pclJob, u"ab" + Police(CSortieTexteEssai::POLICE_LARGE) + u"cd");
    EXPECT_EQ(m_pclJob->nGetPoliceCourante(), CSortieTexteEssai::POLICE_LARGE);
    EXPECT_EQ(clContexte.m_tabIds, std::vector<uint32_t>{90036u});
    // The call context is a local of this loop, so the job is closed before it goes out of scope.
    m_pclJob->CloseJob();
  }
}

// --- zones -----------------------------------------------------------------------------------

TEST_F(TexteJob, ZoneTextRecordsTheCharactersThatFit) {
  struct Cas {
    // Both count from 1 and are included: 3..5 gives "cde". A start of 0 counts as 1, and an end
    // of -1 or past the text means its end. A start after the end, or past the text, gives
    // nothing.
    int nPremier, nDernier;
    double dX2;
    const char* pszAttendu;
  };
  // the rectangle (10, 20)-(X2, 30) holds (X2 - 10) / 2 characters on two lines
  const Cas tabCas[] = {
      {3, 5, 110, "cde"}, {0, -1, 110, "abcdefg"}, {1, 99, 110, "abcdefg"}, {6, 2, 110, ""}, {9, -1, 110, ""},
      {1, -1, 14, "abcd"},
  };
  for (const Cas& c : tabCas) {
    SCOPED_TRACE(std::to_string(c.nPremier) + ".." + std::to_string(c.nDernier));
    Recommence();
    // The bounds go in as top, left, bottom, right, whereas the command stores left, top, right,
    // bottom. The result is the number of characters placed: with X2 = 14 a line holds (14 - 10) /
    // 2 = 2 of them, and 10 mm of height hold two lines, hence "abcd".
    const int n = m_pclJob->bImprimeTexteZone(u"abcdefg", 7, c.nPremier, c.nDernier, 20.0, 10.0, 30.0, c.dX2);
    EXPECT_EQ(n, int(std::string(c.pszAttendu).size()));
    const CCmd* pclCmd = pDerniere(CMD_COLONNETEXTE);
    if (n == 0) {
      EXPECT_EQ(pclCmd, nullptr);
    } else {
      ASSERT_NE(pclCmd, nullptr);
      EXPECT_EQ(sAscii(pclCmd->pszGetTexte(0)), c.pszAttendu);
      EXPECT_EQ((std::vector<double>{pclCmd->dGetDouble(1), pclCmd->dGetDouble(2), pclCmd->dGetDouble(3),
                                     pclCmd->dGetDouble(4)}),
                (std::vector<double>{10, 20, c.dX2, 30}));
      EXPECT_EQ(pclCmd->nGetEntier(5), 7);
    }
  }
}

TEST_F(TexteJob, HtmlZoneRecordsItsCommandFromTheStartIndex) {
  // The start index 3 counts from 1 and is stored as 2, counted from 0.
  m_pclJob->nImprimeTexteHTMLZone("<b>x</b>", 3, 1, 20.0, 10.0, 30.0, 40.0);
  const CCmd* pclCmd = pDerniere(CMD_ZONECLIQUABLE);
  ASSERT_NE(pclCmd, nullptr);
  EXPECT_STREQ(pclCmd->pGetParam(0)->pszGetTexteA(), "<b>x</b>");
  EXPECT_EQ(pclCmd->nGetEntier(5), 2);
  EXPECT_EQ(pclCmd->nGetEntier(6), 1);
}

// --- measures --------------------------------------------------------------------------------

TEST_F(TexteJob, MeasuresSumThePiecesInTheirFontsAndChangeNothingOfTheJob) {
  struct Cas {
    const char* pszNom;
    std::u16string sTexte;
    // -1 stands for the job's font, which sequences may change during the measure. A font given
    // outright stays in force, so the same text measures 4 + 6 in one case and 4 + 4 in the other.
    int nPolice;
    double dAttendu;
  };
  const std::vector<Cas> tabCas = {
      {"plain", u"abc", -1, 6},
      {"font sequence changes the font of what follows", u"ab" + Police(2) + u"cd", -1, 4 + 6},
      {"a font given is kept", u"ab" + Police(2) + u"cd", 0, 8},
      {"position sequence", u"ab" + PositionH(50) + u"cd", -1, 8},
      {"empty", u"", -1, 0},
  };
  for (const Cas& c : tabCas) {
    SCOPED_TRACE(c.pszNom);
    Recommence();
    const int nCommandes = m_pclJob->nGetNbCommandes();
    EXPECT_DOUBLE_EQ(m_pclJob->dMesureElement(c.sTexte.c_str(), c.nPolice, 0), c.dAttendu);
    EXPECT_EQ(m_pclJob->nGetNbCommandes(), nCommandes) << "a measure queues nothing";
    EXPECT_EQ(m_pclJob->nGetPoliceCourante(), 0);
    EXPECT_DOUBLE_EQ(m_pclJob->dGetPositionX(), 0.0);
    // After the font case this would be 3 x 3 = 9 if font 2 had stayed in force.
    EXPECT_DOUBLE_EQ(m_pclJob->dMesureElement(u"abc", -1, 0), 6) << "the next measure is in the job's font";
  }
  Recommence();
  EXPECT_DOUBLE_EQ(m_pclJob->dMesureTexteSimple((u"ab" + Police(2) + u"c").c_str()), 4 + 3);
  EXPECT_EQ(m_pclJob->nGetPoliceCourante(), 0);
}

TEST_F(TexteJob, RichTextMeasureTakesItsRangeAndKind) {
  // After the text come its kind, the first and last character counted from 1, and the width to
  // fill; 2..4 takes "bcd".
  EXPECT_GT(m_pclJob->dMesureTexteRiche(u"abcdef", 0, 2, 4, 50.0), 0.0);
  EXPECT_EQ(m_pclSortie->m_sDernierTexte, u"bcd");
  const double dTout = m_pclJob->dMesureTexteRiche(u"abcdef", 0, 1, -1, 4.0);
  EXPECT_EQ(m_pclSortie->m_sDernierTexte, u"abcdef");
  // A start of 0 is taken as 1, so this measures the same text as the call above.
  EXPECT_DOUBLE_EQ(m_pclJob->dMesureTexteRiche(u"abcdef", 0, 0, -1, 4.0), dTout);
  EXPECT_DOUBLE_EQ(dTout, 15.0) << "6 characters of 2 mm in 4 mm: three lines";
  // An inverted range, plain text given as kind 3 and an empty text all measure 0.
  EXPECT_EQ(m_pclJob->dMesureTexteRiche(u"abcdef", 0, 5, 2, 50.0), 0.0);
  EXPECT_EQ(m_pclJob->dMesureTexteRiche(u"abcdef", 3, 1, -1, 50.0), 0.0);
  EXPECT_EQ(m_pclJob->dMesureTexteRiche(u"", 0, 1, -1, 50.0), 0.0);
  EXPECT_DOUBLE_EQ(m_pclJob->dMesureTexteRiche(u"<i>\u00e9</i>", 5, 3, 9, 50.0), 1.5);
  EXPECT_EQ(m_pclSortie->m_sDernierContenu, "<i>\xe9</i>") << "the HTML goes over in code page 1252";
  // The start 3 goes over as 2, counted from 0, while the end stays 9 although the markup has only
  // 8 characters.
  EXPECT_EQ(m_pclSortie->m_nDernierDebut, 2);
  EXPECT_EQ(m_pclSortie->m_nDerniereFin, 9);
}

TEST_F(TexteJob, UsableSizesAndConversions) {
  EXPECT_DOUBLE_EQ(m_pclJob->dGetHauteurUtile(-1), 277.0) << "before the document: the output's size";
  ASSERT_TRUE(m_pclJob->bOuvreDocument(FALSE, FALSE));
  EXPECT_DOUBLE_EQ(m_pclJob->dGetHauteurUtile(-1), 277.0) << "the zone";
  EXPECT_DOUBLE_EQ(m_pclJob->dGetHauteurUtile(3), 50.0) << "the output's, for a font";
  EXPECT_DOUBLE_EQ(m_pclJob->dGetLargeurUtile(-1), 190.0);
  // A unit is a tenth of a millimetre here, so 55 units are 5.5 mm, and the next call goes the
  // other way.
  EXPECT_DOUBLE_EQ(m_pclJob->dUniteVersMm(55, 1), 5.5);
  EXPECT_EQ(m_pclJob->nMmVersUnite(5.5, 0), 55);
  EXPECT_DOUBLE_EQ(m_pclJob->dGetHauteurPage(), 297.0);
  // From here on sizes and conversions give 0 in place of the values just checked.
  m_pclJob->Abort(FALSE);
  EXPECT_EQ(m_pclJob->dGetHauteurUtile(-1), 0.0);
  EXPECT_EQ(m_pclJob->dUniteVersMm(55, 1), 0.0);
}

}  // namespace
