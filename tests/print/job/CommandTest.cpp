/*
 * Checks print commands from their parameters up to the job's queue. The first tests use a CCmd
 * alone: AlloueParametres reserves slots, the add calls fill them in order, and the reference
 * counts and copied values show what the command holds. The later ones give a CPrint a recording
 * output, open a document, queue commands and let the worker thread execute them. They wait for
 * the worker to be idle before comparing the recorded calls, since those come from the other
 * thread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/containers/CSimpleBuffer.h"
#include "outputs/styles/CParamCodeBarre.h"
#include "outputs/commands/CCmd.h"
#include "print/job/CXPrintAutoSynchro.h"
#include "tests/print/job/ElementEssai.h"
#include "tests/print/job/SortieEnregistreuse.h"

namespace {

using kljob::CElementEssai;

// Each successful add takes the next free slot, so 2.5, "abc" and -7 land at indices 0, 1 and 2.
// An add with no slot left returns false and leaves the others as they were. Reading is tolerant
// too: index 3, past the end, gives 0, and a slot of another type gives nullptr.
TEST(CCmdParametres, AddsFillTheReservedSlotsInOrderAndNoMore) {
  CCmd cmd(CMD_TRAIT);
  EXPECT_FALSE(cmd.bAjouteParamEntier(1)) << "no parameter array yet";
  ASSERT_TRUE(cmd.AlloueParametres(3));
  EXPECT_TRUE(cmd.bAjouteParamDouble(2.5));
  EXPECT_TRUE(cmd.bAjouteParamTexte(u"abc"));
  EXPECT_TRUE(cmd.bAjouteParamEntier(-7));
  EXPECT_FALSE(cmd.bAjouteParamEntier(8)) << "every slot is taken";
  EXPECT_EQ(cmd.dGetDouble(0), 2.5);
  EXPECT_TRUE(CTString(cmd.pszGetTexte(1)).bEgalExact(u"abc"));
  EXPECT_EQ(cmd.nGetEntier(2), -7);
  EXPECT_EQ(cmd.nGetEntier(3), 0);
  EXPECT_EQ(cmd.pszGetTexte(0), nullptr) << "a double is not read as a text";
}

TEST(CCmdParametres, ElementAndCountedObjectHoldAReferenceUntilTheCommandGoes) {
  auto* pclElement = new CElementEssai();
  {
    // The inner block ends the command's life before the count is read again. The test keeps its
    // own reference, so the element still exists at that point: the count goes from 1 to 2 with
    // the add, then back to 1.
    CCmd cmd(CMD_BLOC);
    ASSERT_TRUE(cmd.AlloueParametres(2));
    cmd.bAjouteParamObjet(pclElement);
    EXPECT_EQ(pclElement->nGetCompte(), 2u);
    EXPECT_EQ(cmd.pclGetElement(0), pclElement);
  }
  EXPECT_EQ(pclElement->nGetCompte(), 1u);
  pclElement->Release();
}

// However many parameters a command had and has, those it gave up let their references go, the
// new ones are free, and none but them can be filled.
TEST(CCmdParametres, ParametersMadeAgainReleaseWhatTheOldOnesHeld) {
  // Pairs of old and new slot counts, covering growth, shrinking and an equal size. With {2, 3}
  // the element's count goes 1, 3 after the first fill, 1 after the second AlloueParametres, then
  // 4 after the second fill.
  const int atabTailles[][2] = {{2, 3}, {3, 1}, {1, 2}, {2, 2}, {5, 4}};
  for (const auto& t : atabTailles) {
    auto* pclElement = new CElementEssai();
    {
      CCmd cmd(CMD_BLOC);
      ASSERT_TRUE(cmd.AlloueParametres(t[0]));
      for (int k = 0; k < t[0]; ++k) ASSERT_TRUE(cmd.bAjouteParamObjet(pclElement));
      EXPECT_EQ(pclElement->nGetCompte(), 1u + t[0]);
      ASSERT_TRUE(cmd.AlloueParametres(t[1]));
      EXPECT_EQ(pclElement->nGetCompte(), 1u) << t[0] << " then " << t[1];
      EXPECT_EQ(cmd.nGetNbParametres(), t[1]);
      EXPECT_EQ(cmd.pclGetElement(0), nullptr);
      for (int k = 0; k < t[1]; ++k) EXPECT_TRUE(cmd.bAjouteParamObjet(pclElement));
      // The refusal must come at the new size: after {5, 4} a fifth add fails although the command
      // once had five slots.
      EXPECT_FALSE(cmd.bAjouteParamEntier(1)) << t[1] << " slots";
      EXPECT_EQ(pclElement->nGetCompte(), 1u + t[1]);
    }
    EXPECT_EQ(pclElement->nGetCompte(), 1u);
    pclElement->Release();
  }
}

TEST(CCmdParametres, CopiesOwnTheirBytes) {
  CZVBuffer clBuffer;
  const uint8_t aOctets[] = {1, 2, 3, 4, 5};
  clBuffer.Ecrit(aOctets, sizeof aOctets);
  CParamCodeBarre clCode;
  clCode.vSetTypeCodeBarre(9);
  clCode.vSetValeurTexte(u"12345");
  char szTexte[] = "abc";
  CCmd cmd(CMD_BUFFER);
  ASSERT_TRUE(cmd.AlloueParametres(4));
  ASSERT_TRUE(cmd.bAjouteParamBuffer(clBuffer));
  ASSERT_TRUE(cmd.bAjouteParamCodeBarre(&clCode));
  ASSERT_TRUE(cmd.bAjouteParamTexteA(szTexte));
  ASSERT_TRUE(cmd.bAjouteParamTexteLongueur("xyz", 3));
  // The sources change after the adds, to "zbc" and type 1. The command must still give "abc" and
  // 9, which it can do only if it took copies.
  szTexte[0] = 'z';
  clCode.vSetTypeCodeBarre(1);
  uint32_t nTaille = 0;
  const uint8_t* pOctets = cmd.pGetParam(0)->pGetOctetsBuffer(&nTaille);
  // The size is asserted first, so that the byte comparison cannot run past either array.
  ASSERT_EQ(nTaille, sizeof aOctets);
  EXPECT_EQ(std::memcmp(pOctets, aOctets, nTaille), 0);
  EXPECT_EQ(cmd.pGetParam(1)->pclGetCodeBarre()->nGetTypeCodeBarre(), 9);
  EXPECT_STREQ(cmd.pGetParam(2)->pszGetTexteA(), "abc");
  EXPECT_EQ(cmd.pGetParam(3)->pclGetTexteLongueur()->nGetTaille(), 3u);
}

// A block command carries its element to the output on the worker thread; the element's last
// reference from the command goes there too, while the caller may hold and drop its own.
TEST(CCmdBloc, TheElementReachesTheOutputAndItsReferenceIsGivenBack) {
  CPrint* pclJob = new CPrint(5, nullptr);
  auto* pclSortie = new CSortieEnregistreuse(u"DEF_PRN_ZV7", pclJob);
  pclJob->bAjouteSortie(pclSortie, TRUE, TRUE);
  ASSERT_TRUE(pclJob->bOuvreDocument(FALSE, FALSE));
  constexpr int N = 300;
  for (int i = 0; i < N; ++i) {
    // The alternating argument makes two kinds of element, 150 of each. In the recorded calls one
    // kind shows up as 41 and 43, the other as 0 and -1.
    auto* pclElement = new CElementEssai(i % 2);
    {
      // The lock covers both the creation and the filling of the command, because the worker may
      // already be running from an earlier turn and must not meet it with its parameters half set.
      CXPrintAutoSynchro verrou(pclJob);
      CCmd* pclCmd = pclJob->NewCmd(CMD_BLOC);
      ASSERT_TRUE(pclCmd->AlloueParametres(2));
      pclCmd->bAjouteParamObjet(pclElement);
      pclCmd->bAjouteParamObjetCompte(nullptr);
    }
    pclJob->StartWorker();
    pclElement->Release();  // the command's reference keeps it until it is executed
  }
  pclJob->WaitWorkerIdle(0);
  auto tabAppels = pclSortie->Appels();
  int nChamps = 0;
  for (auto& a : tabAppels) {
    if (a.sOperation != "vImprimeChamp") continue;
    EXPECT_EQ(a.an[0], 5) << "the job's context word";
    EXPECT_EQ(a.an[3], 1);
    if (a.an[1] == 41) {
      ++nChamps;
      EXPECT_EQ(a.an[2], 43);
    } else {
      EXPECT_EQ(a.an[1], 0);
      EXPECT_EQ(a.an[2], -1);
    }
  }
  EXPECT_EQ(pclSortie->nCompte("vImprimeChamp"), size_t(N));
  EXPECT_EQ(nChamps, N / 2);
  pclJob->bFinDocument();
  pclJob->Release();
}

TEST(CCmdExecuteurs, EmptyTypesPassThroughWithoutTouchingTheOutput) {
  CPrint* pclJob = new CPrint(0, nullptr);
  auto* pclSortie = new CSortieEnregistreuse(u"DEF_PRN_ZV7", pclJob);
  pclJob->bAjouteSortie(pclSortie, TRUE, TRUE);
  ASSERT_TRUE(pclJob->bOuvreDocument(FALSE, FALSE));
  // The count is taken once the document is open, so calls recorded by the opening itself do not
  // matter.
  size_t nAvant = pclSortie->Appels().size();
  for (uint32_t nType : {CMD_MARQUEUR, CMD_COLONNERTF, CMD_RESERVE29, CMD_RESERVE31, CMD_ZONECLIQUABLE}) {
    CXPrintAutoSynchro verrou(pclJob);
    ASSERT_NE(pclJob->NewCmd(nType), nullptr);
  }
  pclJob->StartWorker();
  pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(pclSortie->Appels().size(), nAvant);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pclJob->pGetCommande(i), nullptr);
  pclJob->bFinDocument();
  pclJob->Release();
}

}  // namespace

// A long document: the recording thread never runs more than the bound ahead of the worker, the
// slots of executed commands leave the queue's array while the commands keep their index, and
// every line reaches the output in order.
TEST(CFileCommandes, ALongDocumentKeepsABoundedQueueAndEveryCommandInOrder) {
  CPrint* pclJob = new CPrint(0, nullptr);
  auto* pclSortie = new CSortieEnregistreuse(u"DEF_PRN_ZV7", pclJob);
  pclJob->bAjouteSortie(pclSortie, TRUE, TRUE);
  ASSERT_TRUE(pclJob->bOuvreDocument(FALSE, FALSE));
  // Five times the bound, so the recording thread cannot queue the whole document at once and has
  // to let the worker catch up.
  constexpr int N = 5 * CPrint::COMMANDES_EN_ATTENTE_MAX;
  const int nAvant = pclJob->nGetNbCommandes();
  int nEnAvanceMax = 0;
  for (int i = 0; i < N; ++i) {
    ASSERT_TRUE(pclJob->bTrait(0, 0, double(i), 1.0, double(i), 2.0, 0.1));
    if (i % 512 == 0) {
      // The lead is the lines queued so far less those the output has drawn. At i = 512, 513 lines
      // are queued; if 500 are drawn, the lead is 13. Taking away nAvant leaves out the commands
      // queued before the loop.
      nEnAvanceMax = std::max(nEnAvanceMax, pclJob->nGetNbCommandes() - nAvant - int(pclSortie->nCompte("vDessineLigne")));
    }
  }
  pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(pclJob->nGetNbCommandes(), nAvant + N) << "commands keep their index";
  EXPECT_EQ(pclJob->pGetCommande(nAvant), nullptr);
  EXPECT_EQ(pclJob->pGetCommande(nAvant + N - 1), nullptr) << "executed";
  // the worker may be one command behind what the output has recorded
  EXPECT_LE(nEnAvanceMax, CPrint::COMMANDES_EN_ATTENTE_MAX + 2);
  // Line i was queued with i as its x, so rising values together with a count of N show that the
  // lines came out in the order they were queued.
  std::vector<double> adX;
  for (const auto& a : pclSortie->Appels())
    if (a.sOperation == "vDessineLigne") adX.push_back(a.ad[0]);
  ASSERT_EQ(adX.size(), size_t(N));
  EXPECT_TRUE(std::is_sorted(adX.begin(), adX.end()));
  pclJob->bFinDocument();
  pclJob->Release();
}
