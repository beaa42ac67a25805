// Saved positions: saving and restoring through the layer, the memorised position, the values of
// tracked fields recorded with a position, and the automatic restorers of linked reads.
#include <gtest/gtest.h>

#include "report/sources/framework/CSource.h"
#include "report/sources/framework/CSourcePosition.h"
#include "report/sources/framework/SRC.h"
#include "tests/report/sources/SourceFixture.h"

namespace {

using kltest::clLit;
using kltest::clEntier;
using kltest::sTexte;
using kltest::clTexte;

// Exercises saved positions at three heights: ids in the database layer, reference-counted objects
// of the source, and the scoped restorers. Records are inserted in Id order, so record numbers and
// Ids match in the checks. Several tests end by counting the positions the layer still holds,
// which shows who frees them.
class Position : public kltest::CBaseTest {
 protected:
  void SetUp() override {
    CBaseTest::SetUp();
    Execute(R"(
      CREATE TABLE T(Id INTEGER, Nom TEXT(10));
      CREATE INDEX T_Id ON T(Id);
      INSERT INTO T VALUES (1, 'un'), (2, 'deux'), (3, 'trois'), (4, 'quatre');
      CREATE TABLE U(Id INTEGER, Lib TEXT(10));
      CREATE INDEX U_Id ON U(Id);
      INSERT INTO U VALUES (1, 'a'), (2, 'b'), (3, 'c');
    )");
    m_clEtat.sFichier = u"T";
    m_clEtat.sCle = u"Id";
  }
  // The call's result is ignored; n starts at 0, which no record here has as its number, so a call
  // that leaves it alone fails the comparison.
  int64_t nNumero(const char16_t* pszFichier) {
    int64_t n = 0;
    pclContexte()->nGetNumeroEnregistrement(&n, pszFichier);
    return n;
  }
};

TEST_F(Position, ASavedPositionIsRestoredAndFreedWithItsObject) {
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  ASSERT_TRUE(cl.bLitPremier());
  ASSERT_TRUE(cl.bLitSuivant(1));
  ISourcePosition* pclPosition = cl.pclSauvePosition();
  ASSERT_NE(pclPosition, nullptr);
  // The position is returned without a reference for the caller, so this one keeps it alive until
  // the matching Release, which also frees the id held in the layer.
  pclPosition->AddRef();
  ASSERT_TRUE(cl.bLitSuivant(1));
  ASSERT_TRUE(cl.bLitSuivant(1));
  ASSERT_TRUE(cl.bRestaurePosition(pclPosition));
  CAny clNom = clLit(cl, u"Nom");
  EXPECT_EQ(sTexte(clNom), u"deux");
  // the browse goes on from the restored record along its key
  ASSERT_TRUE(cl.bLitSuivant(1));
  clNom = clLit(cl, u"Nom");
  EXPECT_EQ(sTexte(clNom), u"trois");
  EXPECT_TRUE(cl.bRestaurePosition(nullptr));  // nothing to do
  pclPosition->Release();
  EXPECT_EQ(m_pclContexte->nGetNbPositions(), 0u);
}

TEST_F(Position, TheLayerRestoresInEveryModeItKnowsAndRefusesOthers) {
  IRQContexte* pcl = pclContexte();
  ASSERT_TRUE(pcl->bLitPremier(u"T", u"Id", 128));
  ASSERT_TRUE(pcl->bLitSuivant(u"T", u"Id", 128));
  int nId = -1;
  ASSERT_TRUE(pcl->bSauveIdPosition(&nId, u"T", u"Id"));
  for (int nMode : {IRQContexte::eRESTAURE_ENTREE, IRQContexte::eRESTAURE_LIAISON, IRQContexte::eRESTAURE_BORNES,
                    IRQContexte::eRESTAURE_SOURCE}) {
    // Reading without a key moves T to record 1 and drops the Id browse, so each mode must bring
    // back both: record 2, then 3 along Id. The same id serves all four turns, as restoring does
    // not use it up.
    ASSERT_TRUE(pcl->bLitPremier(u"T", nullptr, 128));
    ASSERT_TRUE(pcl->bRestaureIdPosition(nId, nMode)) << nMode;
    EXPECT_EQ(nNumero(u"T"), 2) << nMode;
    // the saved browse key comes back with the record
    ASSERT_TRUE(pcl->bLitSuivant(u"T", u"Id", 128));
    EXPECT_EQ(nNumero(u"T"), 3) << nMode;
  }
  // A mode outside the four known ones returns false with a level 3 error, though the id is still
  // valid.
  EXPECT_FALSE(pcl->bRestaureIdPosition(nId, 5));
  EXPECT_EQ(pcl->pclGetDerniereErreur()->nNiveau, 3u);
  pcl->LiberePosition(nId);
  // Once freed, the id fails even with a mode that worked before.
  EXPECT_FALSE(pcl->bRestaureIdPosition(nId, IRQContexte::eRESTAURE_SOURCE));
  // a position saved past the end restores past the end
  ASSERT_TRUE(pcl->bLitPremier(u"T", u"Id", 128));
  while (pcl->bLitSuivant(u"T", u"Id", 128)) {
  }
  ASSERT_TRUE(pcl->bSauveIdPosition(&nId, u"T", u"Id"));
  // Going back to the first record makes sure that the end-of-file state seen below comes from the
  // restore.
  ASSERT_TRUE(pcl->bLitPremier(u"T", u"Id", 128));
  ASSERT_TRUE(pcl->bRestaureIdPosition(nId, IRQContexte::eRESTAURE_SOURCE));
  int nHors = 0;
  pcl->bHorsFichier(&nHors, u"T");
  EXPECT_NE(nHors, 0);
  pcl->LiberePosition(nId);
}

TEST_F(Position, TheMemorisedPositionIsMadeOnFirstRequestAndReplaced) {
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  ASSERT_TRUE(cl.bLitPremier());
  ISourcePosition* pclPremiere = cl.pclGetPositionMemorisee();
  ASSERT_NE(pclPremiere, nullptr);
  // A second request returns the same object and does not save the current place again.
  EXPECT_EQ(cl.pclGetPositionMemorisee(), pclPremiere);
  ASSERT_TRUE(cl.bLitSuivant(1));
  // Saves record 2 in place of record 1; pclPremiere must not be used after this, since its
  // position is freed.
  cl.MemorisePosition();
  ISourcePosition* pclSeconde = cl.pclGetPositionMemorisee();
  ASSERT_TRUE(cl.bLitSuivant(1));
  ASSERT_TRUE(cl.bRestaurePosition(pclSeconde));
  CAny clNom = clLit(cl, u"Nom");
  EXPECT_EQ(sTexte(clNom), u"deux");
  EXPECT_EQ(m_pclContexte->nGetNbPositions(), 1u);  // the first one went with its replacement
}

TEST_F(Position, TrackedFieldValuesAreRecordedOncePerNameWithTheLatestValue) {
  // The third value of a field marks it as tracked, so Suivi and SUIVI2 are recorded and Libre is
  // not. aTypesBlocs gives one type per block, in the same order.
  m_clEtat.aBlocs = {{{u"Suivi", u"", true, 1, clEntier(1)}, {u"Libre", u"", false, 1, clEntier(2)}},
                     {{u"SUIVI2", u"", true, 1, clTexte(u"x")}}};
  m_clEtat.aTypesBlocs = {4, 9};
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  ASSERT_TRUE(cl.bLitPremier());
  cl.MemoriseValeursChamps(nullptr);  // no memorised position yet: nothing
  cl.MemorisePosition();
  cl.MemoriseValeursChamps(nullptr);
  // The next recording finds Suivi already in the table and replaces 1 with 10, so the count stays
  // at 2.
  m_clEtat.aBlocs[0][0].clValeur = clEntier(10);
  cl.MemoriseValeursChamps(nullptr);
  CHashTableBounce* pclTable = cl.pclGetPositionMemorisee()->pclGetTableValeurs();
  EXPECT_EQ(pclTable->nGetNbElements(), 2u);
  // names compare as the language does: case is ignored
  STValeurPosition* pst = CSourcePosition::pstEntree(pclTable, u"suivi", false);
  ASSERT_NE(pst, nullptr);
  EXPECT_EQ(kltest::nEntier(pst->clValeur), 10);
  EXPECT_EQ(CSourcePosition::pstEntree(pclTable, u"Libre", false), nullptr);
  ASSERT_NE(CSourcePosition::pstEntree(pclTable, u"Suivi2", false), nullptr);
}

TEST_F(Position, APlainTextFileReportRecordsEveryFieldOfItsBodyBlocks) {
  m_clEtat.aBlocs = {{{u"Corps", u"", false, 1, clEntier(1)}}, {{u"Entete", u"", false, 1, clEntier(2)}}};
  m_clEtat.aTypesBlocs = {5, 2};
  m_clEtat.nTypeSource = 13;  // a null source, recording with the text-file rule
  ISourceEtat& cl = *pclSource();
  // Changed only once the source exists: the type is read when the source is created and again
  // when values are recorded. With 6, Corps is kept from its type 5 block although it is not
  // tracked, while Entete in a type 2 block is left out.
  m_clEtat.nTypeSource = 6;
  ISourcePosition* pcl = new CSourcePositionFichier(nullptr);
  pcl->AddRef();
  // A position passed in receives the values itself, so no memorised position is needed.
  cl.MemoriseValeursChamps(pcl);
  EXPECT_NE(CSourcePosition::pstEntree(pcl->pclGetTableValeurs(), u"Corps", false), nullptr);
  EXPECT_EQ(CSourcePosition::pstEntree(pcl->pclGetTableValeurs(), u"Entete", false), nullptr);
  pcl->Release();
}

TEST_F(Position, RestorersPutFilesBackLastFirstOnlyWhenAsked) {
  IRQContexte* pcl = pclContexte();
  ASSERT_TRUE(pcl->bLitNumero(u"T", 1, 128));
  ASSERT_TRUE(pcl->bLitNumero(u"U", 1, 128));
  {
    // TRUE asks for the files to be put back when the scope ends. T is saved at 1 and again at 3,
    // then moved to 4; undoing gives 3, then 1, whereas the opposite order would leave it at 3.
    CTabAutoRestaurePosition clRestaure(pcl, TRUE);
    clRestaure.Ajoute(u"T", u"Id");
    ASSERT_TRUE(pcl->bLitNumero(u"T", 3, 128));
    // the same file saved twice: restoring last first leaves the first saved place
    clRestaure.Ajoute(u"T", u"Id");
    clRestaure.Ajoute(u"U", u"Id");
    // A file that cannot be saved must not keep T and U from being restored.
    clRestaure.Ajoute(u"ABSENT", u"Id");  // kept, restores nothing
    ASSERT_TRUE(pcl->bLitNumero(u"T", 4, 128));
    ASSERT_TRUE(pcl->bLitNumero(u"U", 3, 128));
  }
  EXPECT_EQ(nNumero(u"T"), 1);
  EXPECT_EQ(nNumero(u"U"), 1);
  {
    // With FALSE, T stays on record 2 when the scope ends, but the saved position is still freed,
    // as the final count of 0 shows.
    CTabAutoRestaurePosition clSansRestaure(pcl, FALSE);
    clSansRestaure.Ajoute(u"T", u"Id");
    ASSERT_TRUE(pcl->bLitNumero(u"T", 2, 128));
  }
  EXPECT_EQ(nNumero(u"T"), 2);
  EXPECT_EQ(m_pclContexte->nGetNbPositions(), 0u);
}

}  // namespace
