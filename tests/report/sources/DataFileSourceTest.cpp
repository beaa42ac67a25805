// The data-file, view and memory-zone sources against a real SQLite file: key order both ways,
// bounds, the filter process, record limits, sorts (by items, descending, computed, through a
// linked file), linked and array items, and the errors of the layer.
#include <gtest/gtest.h>

#include "report/model/blocks/CRupture.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/sources/datafile/CSourceFichier.h"
#include "report/sources/memzone/CSourceZoneMem.h"
#include "report/sources/view/CSourceVue.h"
#include "report/sources/framework/SRC.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/database/CZonesMemoire.h"
#include "foundation/host/HostServices.h"
#include "tests/report/sources/SourceFixture.h"
#include "tests/support/TexteUtf16.h"

namespace {

using kltest::aLitTout;
using kltest::clLit;
using kltest::clEntier;
using kltest::nEntier;
using kltest::sTexte;
using kltest::clTexte;
using Liste = std::vector<std::u16string>;

// Fixture shared by the tests on files, views and, through MemoryZoneSource, memory zones. Each
// test builds on a fresh run of SetUp, then shapes m_clEtat (kind of source, file, key, bounds,
// sorts, filter) before it opens the source, since the opening is where those settings take
// effect.
class DataFileSource : public kltest::CBaseTest {
 protected:
  void SetUp() override {
    CBaseTest::SetUp();
    // Insertion order matters: it gives the record numbers, 1 carole, 2 Alain, 3 Emile, 4 Bruno, 5
    // denise, which differ from both the Id order and the name order. A read along the wrong path
    // therefore shows in the expected lists, and tests that compare record numbers or fill a zone
    // depend on this order. The mixed case of the names makes NOCASE visible: a binary comparison
    // would put carole and denise after Emile.
    Execute(R"(
      CREATE TABLE CLIENT(Id INTEGER, Nom TEXT(20) COLLATE NOCASE, Ville TEXT(20), Solde CURRENCY,
                          "Notes[1]" TEXT(10), "Notes[2]" TEXT(10), Photo IMAGE, Remarque TEXT);
      CREATE INDEX CLIENT_Id ON CLIENT(Id);
      CREATE INDEX CLIENT_Nom ON CLIENT(Nom);
      INSERT INTO CLIENT VALUES (3, 'carole', 'Lyon', 250.5, 'n3a', 'n3b', x'0102', NULL);
      INSERT INTO CLIENT VALUES (1, 'Alain', 'Paris', 10, 'n1a', 'n1b', NULL, 'vip');
      INSERT INTO CLIENT VALUES (5, 'Emile', 'Lyon', 999, 'n5a', 'n5b', NULL, NULL);
      INSERT INTO CLIENT VALUES (2, 'Bruno', 'Paris', 120, 'n2a', 'n2b', NULL, NULL);
      INSERT INTO CLIENT VALUES (4, 'denise', 'Lyon', -3, 'n4a', 'n4b', NULL, NULL);
      CREATE TABLE COMMANDE(Num INTEGER, IdClient INTEGER REFERENCES CLIENT(Id), Montant REAL);
      CREATE INDEX COMMANDE_Num ON COMMANDE(Num);
      INSERT INTO COMMANDE VALUES (10, 4, 5.0), (11, 1, 7.5), (12, 3, 1.0), (13, 4, 2.0), (14, 2, 9.0);
      CREATE VIEW V_RICHES AS SELECT Id, Nom, Solde FROM CLIENT WHERE Solde > 100 ORDER BY Solde DESC;
    )");
    // Default file with neither key nor sort set; a test on another file or kind of source
    // overrides this before opening.
    m_clEtat.sFichier = u"CLIENT";
  }
};

// Walks one key in both directions, then reopens the same object on another key, to show that an
// opening keeps nothing from the former walk.
TEST_F(DataFileSource, ReadsAlongTheKeyBothWaysAndGivesTheCount) {
  m_clEtat.sCle = u"Nom";
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 5);
  // the key compares without case, as its collation says
  EXPECT_EQ(aLitTout(cl, u"Nom"), (Liste{u"Alain", u"Bruno", u"carole", u"denise", u"Emile"}));
  // From Alain, two steps forward reach carole and one back gives Bruno. One more back returns to
  // Alain, and the next must fail because nothing precedes the first record.
  ASSERT_TRUE(cl.bLitPremier());
  ASSERT_TRUE(cl.bLitSuivant(1));
  ASSERT_TRUE(cl.bLitSuivant(1));
  ASSERT_TRUE(cl.bLitPrecedent());
  CAny clNom = clLit(cl, u"CLIENT.Nom");
  EXPECT_EQ(sTexte(clNom), u"Bruno");
  ASSERT_TRUE(cl.bLitPrecedent());
  EXPECT_FALSE(cl.bLitPrecedent());
  // The source is closed before its key changes, so the second opening starts the walk along Id
  // from scratch.
  cl.Ferme();
  // another key, a second opening of the same object
  static_cast<CSourceFichier&>(cl).SetCleParcours(u"Id");
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(aLitTout(cl, u"Id"), (Liste{u"1", u"2", u"3", u"4", u"5"}));
}

// Runs the same file through closed, half-open and unmatched ranges on Id, with both ends
// included, and checks after each that the range leaves no trace in the data context.
TEST_F(DataFileSource, BoundsKeepTheRecordsOfTheKeyRange) {
  struct STCas {
    bool bDebut, bFin;
    int nDebut, nFin;
    Liste aAttendu;
  };
  // A 0 beside a false flag is a filler that must be ignored: taken as a real end bound, the
  // second case would be 4..0 and give nothing instead of 4 and 5. The last range lies above the
  // greatest Id, 5, and must still open, with zero records.
  const STCas aCas[] = {
      {true, true, 2, 4, {u"2", u"3", u"4"}},
      {true, false, 4, 0, {u"4", u"5"}},
      {false, true, 0, 2, {u"1", u"2"}},
      {true, true, 9, 12, {}},
  };
  for (const auto& c : aCas) {
    m_clEtat.sCle = u"Id";
    m_clEtat.bBorneDebut = c.bDebut;
    m_clEtat.bBorneFin = c.bFin;
    m_clEtat.clBorneDebut = clEntier(c.nDebut);
    m_clEtat.clBorneFin = clEntier(c.nFin);
    // A new source is made for each case so that none inherits the bounds of the one before; the
    // test owns it and releases it at the end of the turn.
    ISourceEtat* pcl = SRC_pclCreeSourcePourEtat(&m_clEtat, pclContexte(), nullptr);
    m_clEtat.pclSource = pcl;
    ASSERT_TRUE(pcl->bOuvre(0, 0));
    EXPECT_EQ(pcl->nGetNbMaxEnregistrements(), int(c.aAttendu.size()));
    EXPECT_EQ(aLitTout(*pcl, u"Id"), c.aAttendu) << c.nDebut << ".." << c.nFin;
    pcl->Ferme();
    // closing lifts the range filter: the whole key reads again
    ASSERT_TRUE(pclContexte()->bLitPremier(u"CLIENT", u"Id", 128));
    // Starts at 1 because the read just above already stands on the first record; four more steps
    // make the five of the whole file.
    int n = 1;
    while (pclContexte()->bLitSuivant(u"CLIENT", u"Id", 128)) ++n;
    EXPECT_EQ(n, 5);
    pcl->Release();
  }
  // Checked after the loop, when the four sources are released: a position still held here would
  // be a leak in the context.
  EXPECT_EQ(m_pclContexte->nGetNbPositions(), 0u) << "saved positions outlived the sources";
}

// Traced by Id: 1 answers 1 and is kept, 2 answers a text and is skipped, 3 answers no value and
// is kept, 4 is skipped, 5 answers 2 and ends the loading. Two records remain.
TEST_F(DataFileSource, FilterKeepsSkipsAndStops) {
  m_clEtat.sCle = u"Id";
  // keep odd ids, skip even ones, stop at 5; answers that are no number skip
  m_clEtat.pfnFiltre = [](ISourceEtat& cl) {
    CAny clId = clLit(cl, u"Id");
    const int n = nEntier(clId);
    if (n == 5) return clEntier(2);
    if (n == 3) return CAny();  // no value: kept
    return n % 2 ? clEntier(1) : clTexte(u"non");
  };
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 2);
  EXPECT_EQ(aLitTout(cl, u"Id"), (Liste{u"1", u"3"}));
  EXPECT_EQ(cl.nExecuteFiltre(nullptr), 1);  // the filter already ran
  EXPECT_EQ(m_clEtat.nLus, 0);
  EXPECT_EQ(m_clEtat.nLusMax, 5);
}

// Shows how a process's answer becomes a decision: for the reading process 0 stops and no value
// continues, while a failed or cancelled run overrides whatever the process would have answered.
TEST_F(DataFileSource, ProcessesAnswerStopWhenTheyCannotRunOrTheRunIsCancelled) {
  m_clEtat.pfnFiltre = [](ISourceEtat&) { return clEntier(1); };
  m_clEtat.pfnLecture = [](ISourceEtat&) { return clEntier(0); };
  kltest::CEtatTest& e = m_clEtat;
  e.nTypeSource = 13;  // the null source filters through the base
  ISourceEtat& cl = *pclSource();
  EXPECT_EQ(cl.bExecuteLecture(), 0);
  e.pfnLecture = [](ISourceEtat&) { return CAny(); };
  EXPECT_EQ(cl.bExecuteLecture(), 1);
  e.bEchecTraitement = true;
  // The qualified call bypasses virtual dispatch and runs the base's filter code, not an override
  // of the null source. The process would answer 1, so the 2 comes from the failure flag alone;
  // the run is also marked as ended.
  EXPECT_EQ(static_cast<CSource&>(cl).CSource::nExecuteFiltre(nullptr), 2);
  EXPECT_TRUE(e.bTermine);
  // The failure flag is lowered first, so that the next 2 can come only from the cancellation. The
  // reading process, which answered 1 a moment ago with the same function, then answers 0 for the
  // same reason.
  e.bEchecTraitement = false;
  e.bAnnule = true;
  EXPECT_EQ(static_cast<CSource&>(cl).CSource::nExecuteFiltre(nullptr), 2);
  EXPECT_EQ(cl.bExecuteLecture(), 0);
}

// Lyon comes before Paris, and inside each town the balance goes down: 999, 250.5, -3 give Emile,
// carole, denise; then 120 and 10 give Bruno, Alain. The second item decides only between equal
// towns.
TEST_F(DataFileSource, SortsOnTwoItemsAscendingAndDescending) {
  m_clEtat.AjouteTri(u"CLIENT.Ville", true);
  m_clEtat.AjouteTri(u"CLIENT.Solde", false);
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 5);
  EXPECT_EQ(aLitTout(cl, u"Nom"), (Liste{u"Emile", u"carole", u"denise", u"Bruno", u"Alain"}));
  // the keys are gone once sorted: only positions remain
  EXPECT_EQ(static_cast<CSourceFichier&>(cl).clGetTable().nGetOctetsCles(), 0u);
  // a sort value reads by the sort item's name
  ASSERT_TRUE(cl.bLitPremier());
  // The first sorted record is Emile's, so the value read under the sort item's name must be his
  // town.
  CAny clVille;
  ASSERT_TRUE(cl.bLitRubriqueChaine(CXYStringW(u"CLIENT.Ville"), &clVille, 0));
  EXPECT_EQ(sTexte(clVille), u"Lyon");
}

// Emile, Bruno and Alain have five letters, denise and carole six. The computed length forms the
// two groups and the descending name orders each of them.
TEST_F(DataFileSource, SortsOnAComputedItem) {
  // the length of the name, then the name descending
  m_clEtat.mapProcedures[u"Taille(Nom)"] = [](ISourceEtat& cl) {
    CAny clNom = clLit(cl, u"Nom");
    return clEntier(int(sTexte(clNom).size()));
  };
  // The sort item's text must match the name under which the procedure was registered, arguments
  // included, or the opening fails as in the next test.
  m_clEtat.AjouteTri(u"Taille(Nom)");
  m_clEtat.AjouteTri(u"CLIENT.Nom", false);
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(aLitTout(cl, u"Nom"), (Liste{u"Emile", u"Bruno", u"Alain", u"denise", u"carole"}));
  ASSERT_TRUE(cl.bLitPremier());
  CAny clTaille;
  ASSERT_TRUE(cl.bLitRubriqueChaine(CXYStringW(u"Taille(Nom)"), &clTaille, 0));
  EXPECT_EQ(nEntier(clTaille), 5);
  cl.Ferme();
  // Closing has to give back the procedures made for the computed sort; a count above zero would
  // mean that one outlives the opening.
  EXPECT_EQ(m_clEtat.nProceduresVivantes, 0);
}

// No procedure is registered under this name, so the opening gives up with an error rather than
// going on with a missing sort.
TEST_F(DataFileSource, AComputedSortThatCannotBeMadeFailsTheOpening) {
  m_clEtat.AjouteTri(u"Inconnue()");
  EXPECT_FALSE(pclSource()->bOuvre(0, 0));
  EXPECT_EQ(m_clEtat.clErreur.nGetIdErreur(), 210047u);
}

// An image has no order to sort by, so its item is removed from the report's own list and the
// opening continues. The report keeps one sort item, Id descending, which alone sets the order.
TEST_F(DataFileSource, UnsortableItemsAreDroppedFromTheSortItems) {
  m_clEtat.AjouteTri(u"CLIENT.Photo");
  m_clEtat.AjouteTri(u"CLIENT.Id", false);
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  ASSERT_EQ(m_clEtat.nGetNbTris(), 1);
  EXPECT_EQ(aLitTout(cl, u"Id"), (Liste{u"5", u"4", u"3", u"2", u"1"}));
}

// CLIENT.Nom is not an item of COMMANDE; the source reaches it through the reference that IdClient
// declares on CLIENT(Id).
TEST_F(DataFileSource, SortsOnAnItemOfALinkedFile) {
  m_clEtat.sFichier = u"COMMANDE";
  m_clEtat.AjouteTri(u"CLIENT.Nom");
  m_clEtat.AjouteTri(u"COMMANDE.Num", false);
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  CRubTri* pclTri = m_clEtat.pclGetTri(0);
  // The path that the opening stored: the linking item of the source's file, a tab, then the
  // linked file, its key and the item to read. The same form is used for the names in the linked
  // reads below.
  EXPECT_EQ(std::u16string(pclTri->m_sNomLie.pGetBuffer()), u"COMMANDE.IdClient\tCLIENT.Id.Nom");
  // Alain 11, Bruno 14, carole 12, denise 13 then 10
  EXPECT_EQ(aLitTout(cl, u"Num"), (Liste{u"11", u"14", u"12", u"13", u"10"}));
}

// Follows links from order 10 while CLIENT stands elsewhere on purpose, so that the restoring and
// the plain read leave different record numbers behind.
TEST_F(DataFileSource, LinkedItemsAreFoundByKeyAndTheFileIsPutBack) {
  m_clEtat.sFichier = u"COMMANDE";
  m_clEtat.sCle = u"Num";
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  ASSERT_TRUE(cl.bLitPremier());  // order 10, client 4
  IRQContexte* pclRQ = pclContexte();
  // Puts CLIENT on Alain, record number 2, while the order points to client 4. Without this, a
  // read that failed to restore could not be told from one that did.
  ASSERT_TRUE(pclRQ->bLitPremier(u"CLIENT", u"Id", 128));  // CLIENT on Id 1
  // Order 10 holds IdClient 4, which is looked up along CLIENT's Id and gives denise, record
  // number 5. The restore bit then takes CLIENT back to 2.
  CAny clNom = clLit(cl, u"COMMANDE.IdClient\tCLIENT.Id.Nom", LECTURE_RESTAURE);
  EXPECT_EQ(sTexte(clNom), u"denise");
  int64_t nNumero = 0;
  pclRQ->nGetNumeroEnregistrement(&nNumero, u"CLIENT");
  EXPECT_EQ(nNumero, 2);  // back on Alain's record
  // without the restore bit the linked file stays on the found record
  clNom = clLit(cl, u"COMMANDE.IdClient\tCLIENT.Id.Nom");
  pclRQ->nGetNumeroEnregistrement(&nNumero, u"CLIENT");
  EXPECT_EQ(nNumero, 5);
  // the key alone when the link names no item; a second link back to the orders
  clNom = clLit(cl, u"COMMANDE.IdClient\tCLIENT.Id");
  EXPECT_EQ(nEntier(clNom), 4);
  // Two links in one name: order 10 gives client 4, whose Id is looked up among the orders'
  // IdClient. Orders 10 and 13 both match, and the first one answers, with the amount 5.0.
  CAny clMontant = clLit(cl, u"COMMANDE.IdClient\tCLIENT.Id.Id\tCOMMANDE.IdClient.Montant");
  EXPECT_EQ(sTexte(clMontant), u"5");
  // a value that no linked record holds gives no value, without error
  ASSERT_TRUE(cl.bLitSuivant(1));
  // Places COMMANDE on its second record, order 11. Its number is then used as a client Id, and
  // with clients numbered 1 to 5 the lookup finds nothing. The read answers FALSE while the error
  // stays at level 1, the level seen after an opening that raised no error.
  ASSERT_TRUE(pclRQ->bLitNumero(u"COMMANDE", 2, 128));
  CAny clRien;
  EXPECT_TRUE(cl.bLitRubrique(u"COMMANDE.Num\tCLIENT.Id.Nom", &clRien, nullptr) == FALSE);
  EXPECT_EQ(m_clEtat.clErreur.nGetNiveau(), 1u);
  EXPECT_EQ(m_pclContexte->nGetNbPositions(), 0u);
}

// A break's key, record after record: the data file answers the read by name for its browse key
// and its sort items only; a plain item and an item of a linked file are read all the same, also
// when the link starts from the browse key.
TEST_F(DataFileSource, ABreakReadsItsKeyWhateverItemItIsOn) {
  m_clEtat.sFichier = u"COMMANDE";
  // Amounts going down give the orders 14, 11, 10, 13, 12, so the clients 2, 1, 4, 4, 3. The
  // expected keys follow this walk, not the browse key.
  m_clEtat.AjouteTri(u"COMMANDE.Montant", false);
  const Liste aVilles{u"Paris", u"Paris", u"Lyon", u"Lyon", u"Lyon"};
  const struct {
    const char16_t* pszCle;
    const char16_t* pszRubrique;
    Liste aCles;
  } aCas[] = {
      {u"Num", u"COMMANDE.Num", {u"14", u"11", u"10", u"13", u"12"}},   // the browse key
      {u"Num", u"COMMANDE.Montant", {u"9", u"7.5", u"5", u"2", u"1"}},  // the sort item
      {u"Num", u"COMMANDE.IdClient", {u"2", u"1", u"4", u"4", u"3"}},   // neither
      {u"Num", u"COMMANDE.IdClient\tCLIENT.Id.Ville", aVilles},
      {u"IdClient", u"COMMANDE.IdClient\tCLIENT.Id.Ville", aVilles},
  };
  auto& cl = static_cast<CSourceFichier&>(*pclSource());
  // One source object serves the five cases: it is closed at the end of a turn, before the next
  // turn changes its browse key and opens it again.
  for (const auto& c : aCas) {
    SCOPED_TRACE(kltest::sUtf8(c.pszCle) + " " + kltest::sUtf8(c.pszRubrique));
    cl.SetCleParcours(c.pszCle);
    ASSERT_TRUE(cl.bOuvre(0, 0));
    CRupture clRupture(CXYString<WCHAR>(c.pszRubrique), 1);
    Liste aLues;
    // The limit of ten ends a walk that would not stop by itself; with five orders a correct walk
    // never reaches it, and a longer list would fail the comparison.
    for (BOOL b = cl.bLitPremier(); b && aLues.size() < 10; b = cl.bLitSuivant(1)) {
      CAny clCle;
      EXPECT_TRUE(ETAT::bLitCleRupture(&cl, &clRupture, &clCle) != FALSE);
      aLues.push_back(sTexte(clCle));
    }
    EXPECT_EQ(aLues, c.aCles);
    cl.Ferme();
  }
  // Reading by name is refused for several of these items before another way of reading succeeds;
  // such a refusal must not be left behind as an error of the report.
  EXPECT_EQ(m_clEtat.clErreur.nGetNiveau(), 1u);
}

// Moves through Ids 1, 2 and 3 because each holds what a step needs: Alain's two notes, Bruno's
// NULL remark, then carole's decimal balance and two-byte image.
TEST_F(DataFileSource, ArrayElementsNullsAndMissingItems) {
  m_clEtat.sCle = u"Id";
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  ASSERT_TRUE(cl.bLitPremier());
  CAny clNote = clLit(cl, u"Notes[2]");
  EXPECT_EQ(sTexte(clNote), u"n1b");
  clNote = clLit(cl, u"CLIENT.Notes[1]");
  EXPECT_EQ(sTexte(clNote), u"n1a");
  CAny cl2;
  // Four names that must fail without a value: an index without its closing bracket, an index the
  // file has no column for, an unknown item and an empty name.
  EXPECT_FALSE(cl.bLitRubrique(u"Notes[2", &cl2, nullptr));
  EXPECT_FALSE(cl.bLitRubrique(u"Notes[7]", &cl2, nullptr));
  EXPECT_FALSE(cl.bLitRubrique(u"Inconnue", &cl2, nullptr));
  EXPECT_FALSE(cl.bLitRubrique(u"", &cl2, nullptr));
  ASSERT_TRUE(cl.bLitSuivant(1));
  // a NULL item reads as the empty value and succeeds
  CAny clRemarque;
  EXPECT_TRUE(cl.bLitRubrique(u"Remarque", &clRemarque, nullptr));
  EXPECT_EQ(clRemarque.nGetType(), TYPE_VIDE);
  // typed reads: currency, image as binary
  ASSERT_TRUE(cl.bLitSuivant(1));
  CAny clSolde = clLit(cl, u"Solde");
  EXPECT_EQ(clSolde.nGetType(), TYPE_CY);
  EXPECT_EQ(sTexte(clSolde), u"250.5");
  CAny clPhoto;
  ASSERT_TRUE(cl.bLitRubriqueLiee(CXYStringW(u"Photo"), &clPhoto, 0));
  EXPECT_EQ(clPhoto.nGetType(), TYPE_BIN);
  CXYStringA clOctets;
  clPhoto.nGetBinaire(&clOctets);
  EXPECT_EQ(clOctets.nGetOctets(), 2u);
  // descriptions for calculations; a linked name has none
  IRQDescriptionRubrique* pcl = cl.pclGetDescriptionRubrique(u"Solde");
  ASSERT_NE(pcl, nullptr);
  EXPECT_EQ(pcl->nGetType(), TYPE_CY);
  // The caller gives the description back itself once it has read the type.
  pcl->Libere();
  EXPECT_EQ(cl.pclGetDescriptionRubrique(u"COMMANDE.IdClient\tCLIENT.Id"), nullptr);
}

TEST_F(DataFileSource, NamesReadRecordAfterRecordFollowTheRecordAndTheSourceName) {
  m_clEtat.sCle = u"Id";
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  ASSERT_TRUE(cl.bLitPremier());
  struct STCas {
    const char16_t* pszNom;
    Liste aAttendus;  // by Id; empty: the read fails on every record
  };
  // The last two names fail on every record: one is malformed, and Num belongs to COMMANDE. They
  // sit among good names so that a failure remembered from one read would spoil the next.
  const STCas aCas[] = {
      {u"Nom", {u"Alain", u"Bruno", u"carole", u"denise", u"Emile"}},
      {u"CLIENT.Nom", {u"Alain", u"Bruno", u"carole", u"denise", u"Emile"}},
      {u"Notes[2]", {u"n1b", u"n2b", u"n3b", u"n4b", u"n5b"}},
      {u"CLIENT.Notes[1]", {u"n1a", u"n2a", u"n3a", u"n4a", u"n5a"}},
      {u"Notes[2", {}},
      {u"Num", {}},
  };
  for (size_t r = 0; r < 5; ++r) {
    for (const STCas& st : aCas) {
      for (int nFois = 0; nFois < 2; ++nFois) {  // a name read again reads the record again
        CAny clValeur;
        const bool bLu = cl.bLitRubrique(st.pszNom, &clValeur, nullptr) != FALSE;
        SCOPED_TRACE(std::string(st.pszNom, st.pszNom + std::char_traits<char16_t>::length(st.pszNom)));
        ASSERT_EQ(bLu, !st.aAttendus.empty());
        if (bLu) {
          EXPECT_EQ(sTexte(clValeur), st.aAttendus[r]);
        }
      }
    }
    // No step after the fifth record: CLIENT must still stand on Emile when the source name has
    // changed, as the last check reads him.
    if (r < 4) {
      ASSERT_TRUE(cl.bLitSuivant(1));
    }
  }
  // a new source name: the names without a file now go to the orders
  ASSERT_TRUE(pclContexte()->bLitPremier(u"COMMANDE", u"Num", 128));
  // After the change, Nom without a file is sought in COMMANDE, which has no such item, and fails.
  // Qualified by CLIENT it still reads that file's current record, so the new name affects
  // unqualified names only.
  cl.SetNomSource(u"COMMANDE");
  CAny clNum = clLit(cl, u"Num");
  EXPECT_EQ(nEntier(clNum), 10);
  CAny clNom;
  EXPECT_FALSE(cl.bLitRubrique(u"Nom", &clNom, nullptr));
  CAny clNomClient = clLit(cl, u"CLIENT.Nom");
  EXPECT_EQ(sTexte(clNomClient), u"Emile");
}

// A field's name kept in one text that is rewritten between reads (its binding changed while the
// report runs) reads the item the text names now, from the same source name or a new one.
TEST_F(DataFileSource, ANameRewrittenInItsOwnTextReadsTheItemItNamesNow) {
  m_clEtat.sCle = u"Id";
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  ASSERT_TRUE(cl.bLitPremier());
  // One buffer for all the names, hence one address: a source that recognised a name by its
  // pointer and not by its characters would answer with the previous item.
  char16_t szNom[32] = {};
  // The length plus one copies the terminator too, which cuts off what a longer name left behind.
  // A failed read gives a marker text, so it cannot pass for an empty value.
  const auto sLitTexte = [&](const char16_t* psz) -> std::u16string {
    std::char_traits<char16_t>::copy(szNom, psz, std::char_traits<char16_t>::length(psz) + 1);
    CAny clValeur;
    if (!cl.bLitRubrique(szNom, &clValeur, nullptr)) return u"<none>";
    return sTexte(clValeur);
  };
  EXPECT_EQ(sLitTexte(u"Nom"), u"Alain");
  EXPECT_EQ(sLitTexte(u"Notes[2]"), u"n1b");
  EXPECT_EQ(sLitTexte(u"Notes[1]"), u"n1a");
  EXPECT_EQ(sLitTexte(u"Id"), u"1") << "a shorter name over a longer one";
  EXPECT_EQ(sLitTexte(u"CLIENT.Nom"), u"Alain");
  ASSERT_TRUE(cl.bLitSuivant(1));
  EXPECT_EQ(sLitTexte(u"CLIENT.Nom"), u"Bruno");
  ASSERT_TRUE(pclContexte()->bLitPremier(u"COMMANDE", u"Num", 128));
  // Num now belongs to the new source file while CLIENT remains on Bruno, so the qualified name
  // read last must not follow the change.
  cl.SetNomSource(u"COMMANDE");
  EXPECT_EQ(sLitTexte(u"Num"), u"10");
  EXPECT_EQ(sLitTexte(u"CLIENT.Nom"), u"Bruno");
}

// The break's reading of its item by name: the browse key of the source's own file reads the
// record, any other name asks the sorts (none here); each name is split afresh when it changes.
TEST_F(DataFileSource, ABreakNameReadsTheBrowseKeyOfItsOwnFileOnly) {
  m_clEtat.sCle = u"Id";
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  ASSERT_TRUE(cl.bLitPremier());
  // COMMANDE.Id has the key's item but another file, CLIENT.Nom the right file but another item;
  // both are refused. CLIENT.Id comes back at the end to show that a refusal does not stick to the
  // next name.
  struct STCas {
    const char16_t* pszNom;
    bool bLu;
  } const aCas[] = {{u"CLIENT.Id", true}, {u"COMMANDE.Id", false}, {u"CLIENT.Nom", false}, {u"CLIENT.Id", true}};
  // The counter is also the expected value, since the walk along Id starts at 1. Two turns with a
  // step after each leave the source on Id 3, carole, whom the checks after the loop read.
  for (int nId = 1; nId <= 2; ++nId) {
    for (const STCas& c : aCas) {
      CAny clValeur;
      SCOPED_TRACE(std::string(c.pszNom, c.pszNom + std::char_traits<char16_t>::length(c.pszNom)));
      ASSERT_EQ(cl.bLitRubriqueChaine(CXYStringW(c.pszNom), &clValeur, 0) != FALSE, c.bLu);
      if (c.bLu) {
        EXPECT_EQ(kltest::nEntier(clValeur), nId);
      }
    }
    ASSERT_TRUE(cl.bLitSuivant(1));
  }
  // the browse key changed while the same names are read: the key's item now reads directly
  auto* pclFichier = dynamic_cast<CSourceFichier*>(&cl);
  ASSERT_NE(pclFichier, nullptr);
  CAny clValeur;
  ASSERT_TRUE(cl.bLitRubriqueChaine(CXYStringW(u"CLIENT.Id"), &clValeur, 0));
  // Changes the key without reopening: the current record stays carole's, and what changes is
  // which name is answered directly. Going back to Id must turn the answer round again.
  pclFichier->SetCleParcours(u"Nom");
  EXPECT_FALSE(cl.bLitRubriqueChaine(CXYStringW(u"CLIENT.Id"), &clValeur, 0));
  ASSERT_TRUE(cl.bLitRubriqueChaine(CXYStringW(u"CLIENT.Nom"), &clValeur, 0));
  EXPECT_EQ(sTexte(clValeur), u"carole");
  pclFichier->SetCleParcours(u"Id");
  EXPECT_FALSE(cl.bLitRubriqueChaine(CXYStringW(u"CLIENT.Nom"), &clValeur, 0));
  cl.Ferme();
}

TEST_F(DataFileSource, FieldsTakeTheirValuesFromTheCurrentRecord) {
  m_clEtat.sCle = u"Id";
  // One block with three fields: one bound to an item, one bound to nothing, one bound to an item
  // the file lacks. Only the first can be filled; the others answer FALSE.
  m_clEtat.aBlocs = {{{u"CHNom", u"CLIENT.Nom", false, 1, {}}, {u"CHLibre", u"", false, 1, {}}, {u"CHInconnu", u"CLIENT.Rien", false, 1, {}}}};
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  ASSERT_TRUE(cl.bLitPremier());
  auto* pclNom = m_clEtat.pclGetChamp(0, 0);
  EXPECT_TRUE(cl.bRemplitChamp(pclNom));
  EXPECT_EQ(kltest::sTexte(m_clEtat.aBlocs[0][0].clValeur), u"Alain");
  EXPECT_FALSE(cl.bRemplitChamp(m_clEtat.pclGetChamp(0, 1)));
  EXPECT_FALSE(cl.bRemplitChamp(m_clEtat.pclGetChamp(0, 2)));
}

TEST_F(DataFileSource, ADataItemFieldReadsTheCurrentRecordThroughItsItemDescription) {
  m_clEtat.sCle = u"Id";
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  CEtatExe* pclEtat = new CEtatExe();
  CChampExe* pclChamp = CChampExe::pclCreeChamp(eCHAMP_RUBRIQUE, pclEtat, nullptr);
  ASSERT_NE(pclChamp, nullptr);
  // The field receives the item's description and reads through it, so bCalculeValeur needs no
  // item name. The description is handed over here, and the test does not free it as it does
  // elsewhere.
  pclChamp->SetRubrique(cl.pclGetDescriptionRubrique(u"CLIENT.Solde"), static_cast<uint32_t>(-1));
  ASSERT_NE(pclChamp->m_pclRubrique, nullptr);
  // before the first record there is nothing to read, and no name to read it by either
  EXPECT_FALSE(pclChamp->bCalculeValeur(&cl, 0));
  std::vector<std::u16string> aSoldes;
  for (BOOL b = cl.bLitPremier(); b; b = cl.bLitSuivant(1)) {
    ASSERT_TRUE(pclChamp->bCalculeValeur(&cl, 0));
    EXPECT_EQ(pclChamp->m_clValeur.nGetType(), TYPE_CY);
    aSoldes.push_back(sTexte(pclChamp->m_clValeur));
  }
  EXPECT_EQ(aSoldes, (Liste{u"10", u"120", u"250.5", u"-3", u"999"}));
  // a NULL item reads as the empty value
  pclChamp->SetRubrique(cl.pclGetDescriptionRubrique(u"CLIENT.Remarque"), static_cast<uint32_t>(-1));
  ASSERT_TRUE(cl.bLitPremier());
  // Alain's remark holds a text; Bruno, the next by Id, is the first with a NULL one.
  ASSERT_TRUE(cl.bLitSuivant(1));
  ASSERT_TRUE(pclChamp->bCalculeValeur(&cl, 0));
  EXPECT_EQ(pclChamp->m_clValeur.nGetType(), TYPE_VIDE);
  // The field was created with a pointer to its report, so it is released first.
  pclChamp->Release();
  pclEtat->Release();
}

// Level 3 marks a failed opening, against level 1 when nothing went wrong, and the message has to
// name the missing file.
TEST_F(DataFileSource, AnUnknownFileFailsTheOpeningWithTheLayersError) {
  m_clEtat.sFichier = u"ABSENT";
  ISourceEtat& cl = *pclSource();
  EXPECT_FALSE(cl.bOuvre(0, 0));
  EXPECT_EQ(m_clEtat.clErreur.nGetNiveau(), 3u);
  EXPECT_NE(std::u16string(m_clEtat.clErreur.pszGetMessage()).find(u"ABSENT"), std::u16string::npos);
}

// A sort is set as well, so that sorting zero records is covered: the opening succeeds, the count
// is 0 and no error is raised.
TEST_F(DataFileSource, AnEmptyFileOpensAndReadsNothing) {
  Execute("CREATE TABLE VIDE(Id INTEGER); CREATE INDEX VIDE_Id ON VIDE(Id);");
  m_clEtat.sFichier = u"VIDE";
  m_clEtat.sCle = u"Id";
  m_clEtat.AjouteTri(u"VIDE.Id");
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 0);
  EXPECT_FALSE(cl.bLitPremier());
  EXPECT_EQ(m_clEtat.clErreur.nGetNiveau(), 1u);
}

TEST_F(DataFileSource, AFileWithoutKeyIsReadWholeByRecordNumber) {
  // The deletion leaves a hole: record numbers 1, 3 and 4 hold 30, 40 and 20. Without an index the
  // walk goes by number and must step over the missing 2 without counting it.
  Execute(R"(CREATE TABLE LIBRE(V INTEGER); INSERT INTO LIBRE VALUES (30), (10), (40), (20);
             DELETE FROM LIBRE WHERE V = 10;)");
  m_clEtat.sFichier = u"LIBRE";
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_TRUE(static_cast<CSourceFichier&>(cl).bModeTable());
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 3);
  EXPECT_EQ(aLitTout(cl, u"V"), (Liste{u"30", u"40", u"20"}));
  cl.Ferme();
  // with a filter and a sort
  m_clEtat.pfnFiltre = [](ISourceEtat& c) {
    CAny clV = clLit(c, u"V");
    return clEntier(nEntier(clV) == 30 ? 0 : 1);
  };
  m_clEtat.AjouteTri(u"LIBRE.V");
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 2);
  EXPECT_EQ(aLitTout(cl, u"V"), (Liste{u"20", u"40"}));
}

// These source kinds all give a source that opens without reading data: one record, no next one,
// and a filter answer of 1, so a report without data still prints once.
TEST_F(DataFileSource, TheNullSourcePrintsOneRecord) {
  for (int nType : {0, 8, 10, 12, 13, 42}) {
    m_clEtat.nTypeSource = nType;
    ISourceEtat* pcl = SRC_pclCreeSourcePourEtat(&m_clEtat, pclContexte(), nullptr);
    ASSERT_NE(pcl, nullptr);
    EXPECT_TRUE(pcl->bOuvre(0, 0));
    EXPECT_TRUE(pcl->bLitPremier());
    EXPECT_FALSE(pcl->bLitSuivant(1));
    EXPECT_EQ(pcl->nExecuteFiltre(nullptr), 1);
    pcl->Release();
  }
}

// --- views ---------------------------------------------------------------------------------------------

TEST_F(DataFileSource, AViewReadsInItsOwnOrder) {
  // Kind 4 takes its view's name from the source value, while m_clEtat keeps CLIENT as its file.
  // V_RICHES holds balances above 100 in descending order: 999, 250.5 and 120, so Emile, carole,
  // Bruno.
  m_clEtat.nTypeSource = 4;
  m_clEtat.clValeurSource = clTexte(u"V_RICHES");
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 3);
  EXPECT_EQ(aLitTout(cl, u"Nom"), (Liste{u"Emile", u"carole", u"Bruno"}));
  // an item qualified by the source's file is the view's while the file has no current record
  ASSERT_TRUE(cl.bLitPremier());
  ASSERT_TRUE(cl.bLitSuivant(1));
  CAny clNom = clLit(cl, u"CLIENT.Nom");
  EXPECT_EQ(sTexte(clNom), u"carole");
  IRQDescriptionRubrique* pcl = cl.pclGetDescriptionRubrique(u"CLIENT.Solde");
  ASSERT_NE(pcl, nullptr);
  pcl->Libere();
  ASSERT_TRUE(cl.bLitSuivant(1));
  EXPECT_FALSE(cl.bLitSuivant(1));  // the last record has no next one
}

// The name given through SetCleParcours wins: ABSENTE exists nowhere, so the opening could not
// succeed if the source value were used.
TEST_F(DataFileSource, AViewNamedBeforehandIgnoresTheSourceValue) {
  m_clEtat.nTypeSource = 4;
  m_clEtat.clValeurSource = clTexte(u"ABSENTE");
  auto& cl = static_cast<CSourceVue&>(*pclSource());
  cl.SetCleParcours(u"V_RICHES");
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 3);
}

// The first source has no view name at all, the second one that the database does not know. The
// unknown view also stops the report and leaves an error of level 3.
TEST_F(DataFileSource, AViewWithoutNameOrUnknownCannotOpen) {
  m_clEtat.nTypeSource = 4;
  ISourceEtat* pcl = pclSource();
  EXPECT_FALSE(pcl->bOuvre(0, 0));
  m_clEtat.clValeurSource = clTexte(u"ABSENTE");
  ISourceEtat* pcl2 = SRC_pclCreeSourcePourEtat(&m_clEtat, pclContexte(), nullptr);
  EXPECT_FALSE(pcl2->bOuvre(0, 0));
  EXPECT_TRUE(m_clEtat.bArrete);
  EXPECT_EQ(m_clEtat.clErreur.nGetNiveau(), 3u);
  pcl2->Release();
}

// --- memory zones ----------------------------------------------------------------------------------------

class MemoryZoneSource : public DataFileSource {
 protected:
  void SetUp() override {
    // The base goes first: it creates CLIENT, whose record numbers the zone lists, and the
    // settings below then replace its choice of source.
    DataFileSource::SetUp();
    g_pclVMPrincipal = &m_clPrincipal;
    // The zones are registered under owner 77, and the report must carry the same owner to find
    // them; another number leaves the source without the service.
    klvm::EnregistreZonesMemoire(m_clPrincipal, 77, m_clZones);
    m_clZones.SetZone(u"SELECTION", {5, 2, 4, 1, 3});  // record numbers: denise, Alain, Bruno, carole, Emile
    m_clEtat.nTypeSource = 3;
    m_clEtat.nProprietaire = 77;
    m_clEtat.clValeurSource = clTexte(u"SELECTION");
  }
  void TearDown() override {
    // The base is torn down while the global still points to the fixture's object, so what it
    // releases can still reach the service. The pointer is cleared afterwards because the object
    // dies with the fixture.
    DataFileSource::TearDown();
    g_pclVMPrincipal = nullptr;
  }
  klvm::CVMPrincipal m_clPrincipal;
  klvm::CZonesMemoire m_clZones;
};

// Without a sort the records come in the zone's own order, which is neither that of the record
// numbers nor that of a key; with one, the same elements are reordered by Id.
TEST_F(MemoryZoneSource, ReadsTheZoneInItsOrderOrSorted) {
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 5);
  EXPECT_EQ(aLitTout(cl, u"Nom"), (Liste{u"denise", u"Alain", u"Bruno", u"carole", u"Emile"}));
  ASSERT_TRUE(cl.bLitPremier());
  ASSERT_TRUE(cl.bLitSuivant(1));
  ASSERT_TRUE(cl.bLitPrecedent());
  CAny clNom = clLit(cl, u"Nom");
  EXPECT_EQ(sTexte(clNom), u"denise");

  m_clEtat.AjouteTri(u"CLIENT.Id");
  // A second source is needed to see the new sort, and it becomes the report's current one before
  // it opens.
  ISourceEtat* pcl = SRC_pclCreeSourcePourEtat(&m_clEtat, pclContexte(), nullptr);
  m_clEtat.pclSource = pcl;
  ASSERT_TRUE(pcl->bOuvre(0, 0));
  EXPECT_EQ(aLitTout(*pcl, u"Id"), (Liste{u"1", u"2", u"3", u"4", u"5"}));
  pcl->Release();
}

TEST_F(MemoryZoneSource, AFilterThatStopsAtTheThirdElementLeavesTwo) {
  int nAppels = 0;
  // The counter is captured by reference so that it lasts from call to call: denise and Alain get
  // 1, Bruno gets 2. The element that stops is itself left out, as are those after it.
  m_clEtat.pfnFiltre = [&nAppels](ISourceEtat&) { return clEntier(++nAppels == 3 ? 2 : 1); };
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 2);
  EXPECT_EQ(aLitTout(cl, u"Nom"), (Liste{u"denise", u"Alain"}));
}

// A zone source needs a zone that exists and a file whose records have numbers; a missing
// condition gives its own error code and a failed opening.
TEST_F(MemoryZoneSource, UnknownZonesWrongFilesAndValuesThatAreNoTextFail) {
  struct STCas {
    const char16_t* pszZone;
    const char16_t* pszFichier;
    uint32_t nErreur;
  };
  // A table WITHOUT ROWID has no record numbers in SQLite, so the numbers of a zone cannot
  // designate its records.
  Execute("CREATE TABLE SANSNUM(K TEXT PRIMARY KEY, V INTEGER) WITHOUT ROWID; INSERT INTO SANSNUM VALUES ('a', 1);");
  const STCas aCas[] = {{u"AUTRE", u"CLIENT", 210054}, {u"SELECTION", u"SANSNUM", 210053}, {u"SELECTION", u"V_RICHES", 0}};
  for (const auto& c : aCas) {
    // The error and the stop flag belong to the report, which outlives the sources of the loop;
    // left as they were, one case's code would be read as the next one's.
    m_clEtat.clErreur.Reinitialise();
    m_clEtat.bArrete = false;
    m_clEtat.clValeurSource = clTexte(c.pszZone);
    m_clEtat.sFichier = c.pszFichier;
    ISourceEtat* pcl = SRC_pclCreeSourcePourEtat(&m_clEtat, pclContexte(), nullptr);
    m_clEtat.pclSource = pcl;
    EXPECT_EQ(pcl->bOuvre(0, 0) != 0, c.nErreur == 0) << std::string(c.pszZone, c.pszZone + 4);
    EXPECT_EQ(m_clEtat.clErreur.nGetIdErreur(), c.nErreur);
    pcl->Release();
  }
  // a source value that is no text names no zone
  m_clEtat.sFichier = u"CLIENT";
  // The number is not turned into a zone name: the opening fails although the file is valid again.
  m_clEtat.clValeurSource = clEntier(12);
  ISourceEtat* pcl = SRC_pclCreeSourcePourEtat(&m_clEtat, pclContexte(), nullptr);
  EXPECT_FALSE(pcl->bOuvre(0, 0));
  pcl->Release();
}

TEST_F(MemoryZoneSource, WithoutTheZoneServiceTheOpeningFails) {
  // The failure carries the same code as an unknown zone and also stops the report.
  m_clEtat.nProprietaire = 0;  // no owner: no service
  ISourceEtat& cl = *pclSource();
  EXPECT_FALSE(cl.bOuvre(0, 0));
  EXPECT_EQ(m_clEtat.clErreur.nGetIdErreur(), 210054u);
  EXPECT_TRUE(m_clEtat.bArrete);
  // nor after a closing gave the service back
  m_clEtat.nProprietaire = 77;
  ISourceEtat* pcl = SRC_pclCreeSourcePourEtat(&m_clEtat, pclContexte(), nullptr);
  m_clEtat.pclSource = pcl;
  ASSERT_TRUE(pcl->bOuvre(0, 0));
  pcl->Ferme();
  // Unlike the data-file source, this one cannot be opened again after Ferme, even with the owner
  // and the zone still in place; another opening takes a new source.
  EXPECT_FALSE(pcl->bOuvre(0, 0));
  pcl->Release();
}

}  // namespace
