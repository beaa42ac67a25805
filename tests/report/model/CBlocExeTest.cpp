// Blocks: break records made while loading, variable height, field search, the body width and
// the report's block searches.
#include <gtest/gtest.h>

#include "platform/vm/api/IVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/blocks/CRupture.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/PROPValeur.h"
#include "tests/report/model/EtatEssai.h"
#include "tests/support/CVMNeutre.h"

namespace {

// A block of 10 by 190 at the origin. The default of -1 ties it to no break; headers (type 6) and
// footers (type 7) pass their break number.
def::Bloc Bloc(const char16_t* nom, uint16_t type, int32_t rupture = -1) {
  def::Bloc b;
  b.element.nom = nom;
  b.element.type = type;
  b.element.rect = {0, 10, 0, 190};
  b.numeroRupture = rupture;
  return b;
}

// The field starts at the left edge, so droite is both its right edge and its width.
def::Champ Champ(const char16_t* nom, uint16_t type, double droite, uint32_t hauteurVariable) {
  def::Champ c;
  c.element.nom = nom;
  c.element.type = type;
  c.element.rect = {0, 5, 0, droite};
  c.element.hauteurVariable = hauteurVariable;
  return c;
}

TEST(CBlocExe, BreakRecordsPairHeadersAndFooters) {
  def::Etat e;
  // a footer read before its header makes the record; the header takes it over
  e.blocs = {Bloc(u"Pied2", 7, 2), Bloc(u"Tete1", 6, 1), Bloc(u"Tete2", 6, 2), Bloc(u"Pied1", 7, 1), Bloc(u"Tete3", 6, 3)};
  // Set on the header only: the record takes its name from there even though the footer made it
  // first.
  e.blocs[2].element.liaison = u"Client.Ville";
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = essai::Charge(e, clErreur);
  ASSERT_NE(etat.pcl, nullptr);
  // Five blocks give three records: breaks 1 and 2 each join a header and a footer, while break 3
  // has a header alone and its footer stays null.
  ASSERT_EQ(etat->nGetNbRuptures(), 3);
  const CRupture* r2 = etat->pclChercheRupture(2);
  EXPECT_EQ(r2->m_pclPied, etat->pclGetBloc(0));
  EXPECT_EQ(r2->m_pclEntete, etat->pclGetBloc(2));
  EXPECT_EQ(std::u16string(r2->m_sNom.pGetBuffer()), u"Client.Ville");
  const CRupture* r1 = etat->pclChercheRupture(1);
  EXPECT_EQ(r1->m_pclEntete, etat->pclGetBloc(1));
  EXPECT_EQ(r1->m_pclPied, etat->pclGetBloc(3));
  EXPECT_EQ(etat->pclChercheRupture(3)->m_pclPied, nullptr);
  for (int i = 0; i < 5; ++i) EXPECT_NE(etat->pclGetBloc(i)->pclGetRupture(), nullptr);
}

TEST(CBlocExe, VariableHeightOfTheBlockFollowsItsFields) {
  def::Etat e;
  e.blocs = {Bloc(u"Corps", 4), Bloc(u"Bas", 11), Bloc(u"Fin", 12)};
  // Cleared on each block so that only the flags set below can matter.
  for (def::Bloc& b : e.blocs) b.element.hauteurVariable = 0;
  e.blocs[0].champs = {Champ(u"A", 15, 10, 0), Champ(u"B", 15, 10, 1)};
  e.blocs[1].element.hauteurVariable = 1;
  e.blocs[1].champs = {Champ(u"C", 15, 10, 1)};
  e.blocs[2].champs = {Champ(u"D", 15, 10, 0)};
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = essai::Charge(e, clErreur);
  ASSERT_NE(etat.pcl, nullptr);
  // The body becomes variable because its field B is, although its own flag is 0. The type 11
  // block ends at 0 even though its own flag and its field's are both 1, and the last block has no
  // variable field.
  EXPECT_EQ(etat->pclGetBloc(0)->bGetHauteurVariable(), 1);
  EXPECT_EQ(etat->pclGetBloc(1)->bGetHauteurVariable(), 0);
  EXPECT_EQ(etat->pclGetBloc(2)->bGetHauteurVariable(), 0);
}

TEST(CBlocExe, FieldSearchPassesOverTheReportName) {
  def::Etat e;
  e.nom = u"Ventes";
  e.blocs = {Bloc(u"Corps", 4)};
  e.blocs[0].champs = {Champ(u"Total", 16, 10, 0), Champ(u"Ventes", 14, 10, 0)};
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = essai::Charge(e, clErreur);
  CBlocExe* pclBloc = etat->pclGetBloc(0);
  // The report's name in front of the dot is skipped and "Total" is searched for. The next check
  // shows that case does not matter.
  EXPECT_EQ(pclBloc->pclChercheChamp(u"Ventes.Total"), pclBloc->pclGetChamp(0));
  EXPECT_EQ(pclBloc->pclChercheChamp(u"TOTAL"), pclBloc->pclGetChamp(0));
  EXPECT_EQ(pclBloc->pclChercheChamp(u"Autre"), nullptr);
  // Indices start at 1: 2 is the second field, while 0 and 3 fall outside the two fields and give
  // null.
  EXPECT_EQ(etat->pclGetChampParIndice(2), pclBloc->pclGetChamp(1));
  EXPECT_EQ(etat->pclGetChampParIndice(3), nullptr);
  EXPECT_EQ(etat->pclGetChampParIndice(0), nullptr);
}

TEST(CBlocExe, BodyWidthMayNotCutAField) {
  def::Etat e;
  e.blocs = {Bloc(u"Corps", 4)};
  e.blocs[0].champs = {Champ(u"A", 15, 100, 0)};
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = essai::Charge(e, clErreur);
  CAny v;
  // The field ends at 100. A width of 99.95 cuts 0.05 and is accepted, while 99.8 cuts 0.2 and is
  // refused, so the tolerance lies between the two.
  PROPVAL_SetReel(&v, 99.95);
  EXPECT_TRUE(etat->bSetPropriete(32, &v, &clErreur));
  PROPVAL_SetReel(&v, 99.8);
  EXPECT_FALSE(etat->bSetPropriete(32, &v, &clErreur));
  EXPECT_EQ(clErreur.nGetIdErreur(), ERR_LARGEUR_CORPS);
  // the width stays set
  CAny lu;
  ASSERT_TRUE(etat->bGetPropriete(32, &lu, &clErreur));
  double d = 0;
  lu.nGetReel(&d);
  EXPECT_DOUBLE_EQ(d, 99.8);
}

TEST(CBlocExe, StandardNamesAndTypes) {
  def::Etat e;
  e.blocs = {Bloc(u"a", 1), Bloc(u"b", 2), Bloc(u"h1", 6, 1), Bloc(u"h2", 6, 2), Bloc(u"c", 4), Bloc(u"f2", 7, 2),
             Bloc(u"f1", 7, 1), Bloc(u"d", 12)};
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = essai::Charge(e, clErreur);
  ASSERT_NE(etat.pcl, nullptr);
  // Standard names are matched without regard to case. A name whose block the report lacks, such
  // as the page footer here, gives null.
  EXPECT_EQ(etat->pclGetBlocParNomStandard(u"page header"), etat->pclGetBloc(1));
  EXPECT_EQ(etat->pclGetBlocParNomStandard(u"Body"), etat->pclGetBloc(4));
  EXPECT_EQ(etat->pclGetBlocParNomStandard(u"Report End"), etat->pclGetBloc(7));
  EXPECT_EQ(etat->pclGetBlocParNomStandard(u"Page Footer"), nullptr);
  // BH numbers the headers from the outside in, so the second header read, at index 3, is BH2.
  EXPECT_EQ(etat->pclGetBlocParNomStandard(u"BH2"), etat->pclGetBloc(3));
  // two headers are open at the inner footer, one at the outer
  EXPECT_EQ(etat->pclGetBlocParNomStandard(u"BF1"), etat->pclGetBloc(6));
  // The inner footer f2 is read first, at index 5, yet it is BF2: the number follows the headers
  // still open, not the order of reading.
  EXPECT_EQ(etat->pclGetBlocParNomStandard(u"BF2"), etat->pclGetBloc(5));
  EXPECT_EQ(etat->pclGetBlocParNomStandard(u"BH9"), nullptr);
  // 268 is 256 + 12 and finds the block of type 12.
  EXPECT_EQ(etat->pclGetBlocParType(268), etat->pclGetBloc(7));
  EXPECT_EQ(etat->pclGetBlocParType(8), nullptr);
}

TEST(CBlocExe, BlockPropertiesAreIntegers) {
  // A block can be made without a parent. It starts with one reference, which the Release at the
  // end gives up.
  auto* pclBloc = new CBlocExe(nullptr);
  CXError clErreur(&gstModuleDef);
  for (uint32_t n : {92u, 95u, 103u}) {
    CAny v;
    v.SetEntier(42);
    EXPECT_TRUE(pclBloc->bSetPropriete(n, &v, &clErreur));
    CAny lu;
    EXPECT_TRUE(pclBloc->bGetPropriete(n, &lu, &clErreur));
    int r = 0;
    lu.nGetEntier(&r);
    EXPECT_EQ(r, 42) << n;
  }
  // Ties the numbered properties to the stored member: it holds the 42 written through them.
  EXPECT_EQ(pclBloc->m_nTauxAncrage, 42);
  pclBloc->Release();
}

}  // namespace

namespace {

// Answers yes for just two pairs of element and process, and counts each question so that a test
// can tell a remembered answer from a new one.
class CVMTraitements final : public kltest::CVMNeutre {
 public:
  // The object lives on the test's stack, so being given back is only counted.
  int nLibere() override { return ++nLiberations; }
  BOOL bATraitement(uint64_t nId, uint32_t nTraitement, void*) override {
    ++nQuestions;
    return (nId == nIdAvant && nTraitement == 0x5000c) || (nId == nIdClic && nTraitement == 0x50013);
  }
  void SetObjetAttache(void* p) override { pAttache = p; }
  uint64_t nIdAvant = 0, nIdClic = 0;
  int nQuestions = 0, nLiberations = 0;
  // Starts at a non-null marker, so a detach, which stores null, can be told from no call at all.
  void* pAttache = reinterpret_cast<void*>(1);
};

TEST(CBlocExe, ProcessPresenceIsAskedOnce) {
  def::Etat e;
  e.blocs = {Bloc(u"Corps", 4)};
  e.blocs[0].element.idCode = 50;
  e.blocs[0].champs = {Champ(u"A", 15, 10, 0), Champ(u"B", 15, 10, 0)};
  e.blocs[0].champs[0].element.idCode = 60;
  e.blocs[0].champs[1].element.idCode = 70;
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = essai::Charge(e, clErreur);
  CVMTraitements clVM;
  clVM.nIdAvant = 60;
  clVM.nIdClic = 70;
  CBlocExe* pclBloc = etat->pclGetBloc(0);
  pclBloc->InitPresenceTraitements(&clVM);
  // Two fields have a process, but the count is 1. The click process shows instead in the field's
  // m_bCliquable and in the report's bChampCliquable.
  EXPECT_EQ(pclBloc->nGetNbChampsAvecTraitement(), 1);
  // The block's own code, 50, matches neither identifier, so its flag stays off.
  EXPECT_FALSE(pclBloc->m_bTraitementAvant);
  EXPECT_EQ(pclBloc->pclGetChamp(1)->m_bCliquable, 1u);
  EXPECT_TRUE(etat->bChampCliquable);
  const int nQuestions = clVM.nQuestions;
  pclBloc->InitPresenceTraitements(&clVM);
  // The second call puts no question to the VM: the answers of the first are kept.
  EXPECT_EQ(clVM.nQuestions, nQuestions);
}

// A VM the report holds is detached and given back; one it was lent is only forgotten.
TEST(CBlocExe, TheEndOfAPrintFreesBreaksSortItemsAndTheVM) {
  for (const bool bPropre : {true, false}) {
    SCOPED_TRACE(bPropre ? "held" : "lent");
    CXError clErreur(&gstModuleDef);
    essai::EtatTenu etat = essai::Charge(essai::EtatCommun(86), clErreur);
    // Declared after etat, so it is destroyed first; the report must have dropped its pointer by
    // the end of the pass.
    CVMTraitements clVM;
    if (bPropre)
      etat->SetVMPropre(&clVM);
    else
      etat->SetVM(&clVM);
    etat->LibereRupturesEtTris();
    EXPECT_EQ(etat->nGetNbRuptures(), 0);
    EXPECT_EQ(etat->nGetNbTris(), 0);
    // Blocks and fields point to the break records, so their pointers must be cleared when the
    // records are freed.
    EXPECT_EQ(etat->pclGetBloc(1)->pclGetRupture(), nullptr);
    EXPECT_EQ(etat->pclGetBloc(1)->pclGetChamp(0)->pclGetRupture(), nullptr);
    EXPECT_EQ(etat->pclGetVM(), nullptr);
    // The lent VM still shows the marker and no release: the report only forgot its pointer.
    EXPECT_EQ(clVM.pAttache, bPropre ? nullptr : reinterpret_cast<void*>(1));
    EXPECT_EQ(clVM.nLiberations, bPropre ? 1 : 0);
  }
}

}  // namespace
