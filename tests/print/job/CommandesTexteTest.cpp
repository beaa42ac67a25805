/*
 * Checks how printed text is found again from a position on the page. The first tests fill the
 * lines of a command by hand and look up rectangles and characters in them, or hand runs to an RTF
 * column and count what it caches. The fixtures then search through a real job, or through a block
 * command directly, where the lines come from a small output class whose vReserve136 lays them out
 * on request. Those outputs note the font of each request, so a test can tell both which font was
 * used and whether a layout was asked for at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "outputs/fonts/CFont.h"
#include "print/commands/CCmdImprimeTexte.h"
#include "print/commands/CCmdManager.h"
#include "outputs/elements/CPrnElementBase.h"
#include "outputs/elements/IInfoChampImpression_TexteAnalyse.h"
#include "print/job/CPage.h"
#include "print/job/CPrint.h"
#include "print/job/CXPrintAutoSynchro.h"
#include "tests/print/job/SortieTexteEssai.h"
#include "tests/support/CInfoChampNeutre.h"

namespace {

// Builds a line from its rectangle, its text and one width per character; the widths may be left
// empty. The line is allocated with new, so the caller must hand it to an owner: here a list of
// lines or a unique_ptr.
CRectLigneTexteCmd* pLigne(RECT rc, const WCHAR* pszTexte, std::vector<int32_t> tabLargeurs) {
  auto* pcl = new CRectLigneTexteCmd();
  pcl->m_nGauche = rc.left;
  pcl->m_nHaut = rc.top;
  pcl->m_nDroite = rc.right;
  pcl->m_nBas = rc.bottom;
  pcl->m_clTexte = pszTexte;
  pcl->m_tabLargeurs = std::move(tabLargeurs);
  return pcl;
}

TEST(CmdTexte, BoundingRectangleOfTheLines) {
  CCmdImprimeTexte clCmd;
  // The rectangle starts at 1 everywhere so that the zeros expected from a command without lines
  // must have been written by the call. With both lines added, the result spans them: the right
  // edge is the larger of 100 and 80, the bottom that of the second line.
  RECT rc{1, 1, 1, 1};
  clCmd.GetRectangle(&rc);
  EXPECT_EQ((std::vector<LONG>{rc.left, rc.top, rc.right, rc.bottom}), (std::vector<LONG>{0, 0, 0, 0}));
  clCmd.pGetLignes()->Ajoute(pLigne({0, 0, 100, 10}, u"abcde", {20, 20, 20, 20, 20}));
  clCmd.pGetLignes()->Ajoute(pLigne({0, 10, 80, 20}, u"abcd", {20, 20, 20, 20}));
  clCmd.GetRectangle(&rc);
  EXPECT_EQ((std::vector<LONG>{rc.left, rc.top, rc.right, rc.bottom}), (std::vector<LONG>{0, 0, 100, 20}));
}

TEST(CmdTexte, CharacterUnderAPoint) {
  CCmdImprimeTexte clCmd;
  clCmd.pGetLignes()->Ajoute(pLigne({0, 0, 100, 10}, u"abcde", {20, 20, 20, 20, 20}));
  clCmd.pGetLignes()->Ajoute(pLigne({0, 10, 80, 20}, u"abcd", {20, 20, 20, 20}));
  struct Cas {
    POINT pt;
    int nIndice, nLigne;
  };
  // The y picks the line, then the x is measured against the widths. At (50, 15) the second line
  // is hit and 50 falls between 40 and 60, so the index is 2. At (90, 15) the point is beyond that
  // line's right edge of 80, and (50, 30) is below both lines.
  const Cas tabCas[] = {{{30, 5}, 1, 0}, {{20, 5}, 0, 0}, {{50, 15}, 2, 1}, {{90, 15}, -1, -1}, {{50, 30}, -1, -1}};
  for (const Cas& c : tabCas) {
    SCOPED_TRACE(std::to_string(c.pt.x) + "," + std::to_string(c.pt.y));
    // A non-null start value shows that a miss really sets the pointer to nullptr. It is only
    // compared, never followed.
    CRectLigneTexteCmd* pclLigne = reinterpret_cast<CRectLigneTexteCmd*>(1);
    EXPECT_EQ(clCmd.nPositionEnIndice(c.pt, &pclLigne), c.nIndice);
    EXPECT_EQ(pclLigne, c.nLigne < 0 ? nullptr : (*clCmd.pGetLignes())[c.nLigne]);
  }
}

TEST(CmdTexte, CharacterAtAPositionOfALine) {
  // The characters cover 10 to 25 while the rectangle goes on to 40. An x of 30 is therefore
  // inside the line but on no character, and gives start 0 instead of one of the edges, 10 or 40.
  const std::unique_ptr<CRectLigneTexteCmd> pclLigne(pLigne({10, 0, 40, 10}, u"abc", {5, 5, 5}));
  struct Cas {
    int x, nIndice, nDebut, nLargeur;
  };
  // a boundary between two characters belongs to the first; outside the characters the start
  // tells the edge that x lies beyond
  const Cas tabCas[] = {{10, 0, 10, 5}, {15, 0, 10, 5}, {16, 1, 15, 5}, {25, 2, 20, 5},
                        {9, -1, 10, 0}, {41, -1, 40, 0}, {30, -1, 0, 0}};
  for (const Cas& c : tabCas) {
    SCOPED_TRACE(c.x);
    // Values that no case expects, so an output argument left unwritten would make the comparison
    // fail.
    int nDebut = -7, nLargeur = -7;
    EXPECT_EQ(pclLigne->nIndiceCaractere(c.x, &nDebut, &nLargeur), c.nIndice);
    EXPECT_EQ(nDebut, c.nDebut);
    EXPECT_EQ(nLargeur, c.nLargeur);
  }
  // With no widths the characters take no room and all sit at the left edge, so x = 10 belongs to
  // the first one.
  const std::unique_ptr<CRectLigneTexteCmd> pclSansLargeurs(pLigne({10, 0, 40, 10}, u"ab", {}));
  int nDebut = 0, nLargeur = 0;
  EXPECT_EQ(pclSansLargeurs->nIndiceCaractere(10, &nDebut, &nLargeur), 0) << "characters without widths are 0 wide";
}

// A run of rich text as an output hands it in.
class CRunEssai : public ISourceTexteRTF {
 public:
  // Only the text's pointer is kept, so the string must outlive the run; the tests pass literals.
  CRunEssai(const WCHAR* pszTexte, std::vector<int32_t> tabPositions = {})
      : m_pszTexte(pszTexte), m_tabPositions(std::move(tabPositions)) {}
  const WCHAR* pszGetTexte() override { return m_pszTexte; }
  int nReserve1() override { return 0; }
  int nReserve2() override { return 0; }
  void RemplitPolice(CDescPolice* pclDescription) override { pclDescription->vSetNom(u"Courier New"); }
  // A run without positions answers nullptr rather than a pointer into an empty vector, so the
  // reader can tell that there are none.
  const int32_t* pGetPositions() override { return m_tabPositions.empty() ? nullptr : m_tabPositions.data(); }

 private:
  const WCHAR* m_pszTexte;
  std::vector<int32_t> m_tabPositions;
};

TEST(CmdRTF, ARunIsCachedOncePerRectangleAndText) {
  CCmdImprimeColonneRTF clCmd;
  CRunEssai clRun(u"abc", {0, 7, 14}), clAutre(u"abd");
  clCmd.pChercheTexteRTF(&clRun, RECT{1, 2, 3, 4});
  // The same text in the same rectangle is found again, so the count stays at 1. Below, a bottom
  // of 5 instead of 4 makes a second run, and the text "abd" a third.
  clCmd.pChercheTexteRTF(&clRun, RECT{1, 2, 3, 4});
  EXPECT_EQ(clCmd.nGetNbRuns(), 1);
  clCmd.pChercheTexteRTF(&clRun, RECT{1, 2, 3, 5});
  clCmd.pChercheTexteRTF(&clAutre, RECT{1, 2, 3, 4});
  EXPECT_EQ(clCmd.nGetNbRuns(), 3);
  CCmdTexteRTF* pclRun = clCmd.pGetRun(0);
  EXPECT_EQ(pclRun->nGetType(), CMD_TEXTERTF);
  EXPECT_STREQ(reinterpret_cast<const char*>(pclRun->pGetTexte()), reinterpret_cast<const char*>(u"abc"));
  EXPECT_EQ(pclRun->GetPositions(), (std::vector<int32_t>{0, 7, 14}));
  EXPECT_EQ(clCmd.pGetCmdTexte(), nullptr) << "an RTF column has no text part of its own";
  CTString clCle;
  // The key is made of the left, top, right and bottom edges, then the text, joined by hyphens.
  // Both the place and the text therefore tell runs apart.
  CCmdRTF::ConstruitCle(u"abc", RECT{1, 2, 3, 4}, clCle);
  EXPECT_TRUE(clCle.bEgalExact(u"1-2-3-4-abc"));
}

// The text output that lays out one line per text command or run: from its position (x, y in mm,
// parameters 3 and 4) on, 2 mm a character, 5 mm high, in tenths of a millimetre.
class CSortieLignes : public CSortieTexteEssai {
 public:
  using CSortieTexteEssai::CSortieTexteEssai;
  // Stands in for the output's layout step. Three characters at x = 6 mm, y = 0 give the rectangle
  // (60, 0)-(120, 50), each character 20 wide. Parameters 3 and 4 have to be set as doubles for
  // the position to be read.
  void vReserve136(CCmd* pclCmd, int, int, int nIdPolice, CTTableauPtr<CRectLigneTexteCmd>* pclLignes) override {
    m_tabPolices.push_back(nIdPolice);
    const int x = int(pclCmd->dGetDouble(3) * 10), y = int(pclCmd->dGetDouble(4) * 10);
    const int n = nLongueur(pclCmd->pszGetTexte(0));
    pclLignes->Ajoute(pLigne({x, y, x + 20 * n, y + 50}, pclCmd->pszGetTexte(0), std::vector<int32_t>(size_t(n), 20)));
  }
  // One entry per layout request, in order: the length counts the requests and the values are the
  // fonts asked for.
  std::vector<int> m_tabPolices;
};

class CmdManager : public CJobTexteEssai<CSortieLignes> {
 protected:
  // Searches page 0 and returns the texts found, in the order the manager gives them. It also
  // checks that the returned count matches the array. A found command without a text part would
  // appear as an empty string, and characters are cut to one byte, so the texts must be plain
  // ASCII.
  std::vector<std::string> Cherche(RECT rc) {
    CTTableau<ICmd*> tab;
    const int n = m_pclJob->pGetCmdManager()->nChercheCommandes(0, rc, tab);
    EXPECT_EQ(n, tab.nGetNombre());
    std::vector<std::string> tabTextes;
    for (int i = 0; i < tab.nGetNombre(); ++i) {
      const WCHAR* psz = tab[i]->pGetCmdTexte() != nullptr ? tab[i]->pGetCmdTexte()->pGetTexte() : nullptr;
      std::string s;
      for (; psz != nullptr && *psz; ++psz) s.push_back(char(*psz));
      tabTextes.push_back(s);
    }
    return tabTextes;
  }
};

TEST_F(CmdManager, SearchFindsTheTextCommandsOfThePageUnderTheRectangle) {
  ASSERT_TRUE(m_pclJob->bImprimeTexteLigne(u"abc", 0, 1));  // line (0, 0)-(60, 50)
  ASSERT_TRUE(m_pclJob->bImprimeTexteLigne(u"xy", 0, 0));   // not reached by the worker yet
  EXPECT_EQ(Cherche(RECT{10, 10, 20, 20}), (std::vector<std::string>{"abc"}));
  EXPECT_EQ(Cherche(RECT{0, 0, 1000, 1000}), (std::vector<std::string>{"abc"}));
  EXPECT_TRUE(Cherche(RECT{500, 500, 600, 600}).empty());
  EXPECT_TRUE(Cherche(RECT{60, 0, 100, 50}).empty()) << "touching is not meeting";
  // Four searches leave a single entry, so the lines made by the first are kept and used again by
  // the others.
  EXPECT_EQ(m_pclSortie->m_tabPolices, (std::vector<int>{0})) << "the lines are laid out once, in the text's font";
}

TEST_F(CmdManager, AColumnOfTextIsNeverFound) {
  ASSERT_EQ(m_pclJob->bImprimeTexteZone(u"column", 0, 1, -1, 0.0, 0.0, 50.0, 100.0), 6);
  // The rectangle covers far more than the column, so its position cannot explain the empty
  // result. The empty font list shows that the output was not even asked to lay the column out.
  EXPECT_TRUE(Cherche(RECT{0, 0, 1000, 1000}).empty());
  EXPECT_TRUE(m_pclSortie->m_tabPolices.empty());
}

TEST_F(CmdManager, ContinuationTextComesFirstAndRunsAreFoundOneByOne) {
  ASSERT_TRUE(m_pclJob->bOuvreDocument(FALSE, FALSE));
  // Created directly and not through NewCmd, so it is not in the job's queue and the search can
  // reach it only through the page it is attached to.
  auto* pclSuite = new CCmdImprimeTexte();
  // Only the first five of the eleven slots are filled: the text, two integers, then the doubles
  // at indices 3 and 4 that the output reads as the position. "suite" is thus laid out as (0,
  // 0)-(100, 50).
  ASSERT_TRUE(pclSuite->AlloueParametres(11));
  pclSuite->bAjouteParamTexte(u"suite");
  for (int i = 0; i < 2; ++i) pclSuite->bAjouteParamEntier(0);
  for (int i = 0; i < 2; ++i) pclSuite->bAjouteParamDouble(0.0);
  m_pclJob->pGetPage(0)->SetCommandeSuite(pclSuite);
  CCmdImprimeColonneRTF* pclColonne = nullptr;
  {
    CXPrintAutoSynchro verrou(m_pclJob);
    pclColonne = dynamic_cast<CCmdImprimeColonneRTF*>(m_pclJob->NewCmd(CMD_COLONNERTF));
  }
  ASSERT_NE(pclColonne, nullptr);
  CRunEssai clRun1(u"un"), clRun2(u"deux"), clVide(u"");
  pclColonne->pChercheTexteRTF(&clRun1, RECT{0, 0, 10, 10});
  pclColonne->pChercheTexteRTF(&clVide, RECT{0, 0, 10, 10});
  pclColonne->pChercheTexteRTF(&clRun2, RECT{0, 20, 10, 30});
  EXPECT_EQ(Cherche(RECT{0, 0, 1000, 1000}), (std::vector<std::string>{"suite", "un", "deux"}))
      << "an empty run is never found";
  // The lines of "suite" and "un" start at 0 and are 50 high, so they end above 60. "deux" starts
  // lower and its line reaches past that limit.
  EXPECT_EQ(Cherche(RECT{0, 60, 1000, 1000}), (std::vector<std::string>{"deux"}));
}

TEST_F(CmdManager, CommandsFindTheirFontThroughTheManager) {
  CTString clSequence;
  // The text begins with the sequence written for font 2, and the command is later expected to
  // answer with that font.
  const std::u16string sTexte = std::u16string(COutput::pFormateSequencePolice(clSequence, 2)) + u"ab";
  ASSERT_TRUE(m_pclJob->bImprimeTexteLigne(sTexte.c_str(), 0, 0));
  ASSERT_TRUE(m_pclJob->bTrait(0, 0, 0.0, 0.0, 1.0, 1.0, 1.0));
  ICmd* pclTexte = nullptr;
  ICmd* pclTrait = nullptr;
  // The commands are looked up by type, so the test does not depend on their index. The type is
  // read from each one directly, which relies on none of them having been executed and dropped
  // from the queue yet.
  for (int i = 0; i < m_pclJob->nGetNbCommandes(); ++i) {
    CCmd* pclCmd = m_pclJob->pGetCommande(i);
    if (pclCmd->nGetType() == CMD_TEXTE) pclTexte = pclCmd;
    if (pclCmd->nGetType() == CMD_TRAIT) pclTrait = pclCmd;
  }
  ASSERT_NE(pclTexte, nullptr);
  CFont* pclPolice = pclTexte->pGetPoliceCommande(m_pclJob->pGetCmdManager());
  ASSERT_NE(pclPolice, nullptr);
  EXPECT_EQ(pclPolice->m_nId, 2);
  // A line has neither a font nor a text part, and says so with nullptr in both cases.
  EXPECT_EQ(pclTrait->pGetPoliceCommande(m_pclJob->pGetCmdManager()), nullptr);
  EXPECT_EQ(pclTrait->pGetCmdTexte(), nullptr);
}

// A block's element: its text, its font and, when given, its print information.
class CElementBloc : public CPrnElementBase {
 public:
  CElementBloc(const WCHAR* pszTexte, IInfoChampImpression* pclInfo) : m_pszTexte(pszTexte), m_pclInfo(pclInfo) {
    // This reference belongs to whoever creates the element and is matched by the Release at the
    // end of each case. The command adds and drops its own.
    AddRef();
  }
  const WCHAR* pszGetTexte() override { return m_pszTexte; }
  int nGetPolice() override { return 7; }
  IInfoChampImpression* pGetInfoChampImpression() override { return m_pclInfo; }

 private:
  const WCHAR* m_pszTexte;
  IInfoChampImpression* m_pclInfo;
};

// The print information of a field, with or without a text-analysis part.
class CInfoAnalyse final : public kltest::CInfoChampNeutre,
                           public IInfoChampImpressionTexteAnalyse,
                           public IInfoChampImpression_TexteAnalyse {
 public:
  explicit CInfoAnalyse(bool bAnalyse) : m_bAnalyse(bAnalyse) {}
  // The object has the analysis interface in both cases, but hands it out only when asked to at
  // construction. A search must therefore go by this answer, not by the mere presence of print
  // information.
  IInfoChampImpression_TexteAnalyse* pclGetTexteAnalyse() override { return m_bAnalyse ? this : nullptr; }

 private:
  bool m_bAnalyse;
};

// The text output that lays a block out as one line (0, 0)-(100, 50), in the font it is asked.
class CSortieBloc : public CSortieTexteEssai {
 public:
  using CSortieTexteEssai::CSortieTexteEssai;
  void vReserve136(CCmd*, int, int, int nIdPolice, CTTableauPtr<CRectLigneTexteCmd>* pclLignes) override {
    m_tabPolices.push_back(nIdPolice);
    // The line is the same whatever the command, and has no widths because a search by rectangle
    // needs only its edges.
    pclLignes->Ajoute(pLigne({0, 0, 100, 50}, u"bloc", {}));
  }
  std::vector<int> m_tabPolices;
};

using CmdBloc = CJobTexteEssai<CSortieBloc>;

TEST_F(CmdBloc, ABlockIsSearchedByItsLinesWhenItHasATextOrATextAnalysis) {
  CInfoAnalyse clAvecAnalyse(true), clSansAnalyse(false);
  struct Cas {
    const char* pszNom;
    const WCHAR* pszTexte;
    IInfoChampImpression* pclInfo;
    bool bTrouve;
  };
  // The searched rectangle, (10, 10)-(20, 20), lies well inside the line (0, 0)-(100, 50), so only
  // the text and the analysis decide whether a block is found.
  const Cas atab[] = {
      {"text", u"abc", nullptr, true},
      {"text analysis without a text", u"", &clAvecAnalyse, true},
      {"print information without a text analysis", u"", &clSansAnalyse, false},
      {"neither", u"", nullptr, false},
  };
  for (const Cas& c : atab) {
    SCOPED_TRACE(c.pszNom);
    // The output is shared by all the cases, so the fonts noted for the previous one are dropped
    // first.
    m_pclSortie->m_tabPolices.clear();
    CElementBloc* pclElement = new CElementBloc(c.pszTexte, c.pclInfo);
    {
      CCmdImprimeBloc clCmd;
      ASSERT_TRUE(clCmd.AlloueParametres(1));
      ASSERT_TRUE(clCmd.bAjouteParamObjet(pclElement));
      ICmd* pclTrouve = clCmd.pChercheDansRectangle(m_pclSortie, nullptr, RECT{10, 10, 20, 20}, 0);
      EXPECT_EQ(pclTrouve, c.bTrouve ? static_cast<ICmd*>(&clCmd) : nullptr);
      // 7 is the font the element returns. For a block that is not searchable the list stays
      // empty: it is turned down before any layout is requested.
      EXPECT_EQ(m_pclSortie->m_tabPolices, c.bTrouve ? std::vector<int>{7} : std::vector<int>{})
          << "the lines are laid out in the element's font";
      // The last argument numbers the occurrence wanted, from 0. A block can match only as a
      // whole, so asking for number 1 gives nullptr even where number 0 was found.
      EXPECT_EQ(clCmd.pChercheDansRectangle(m_pclSortie, nullptr, RECT{10, 10, 20, 20}, 1), nullptr)
          << "a block is one occurrence";
    }
    pclElement->Release();
  }
}

}  // namespace
