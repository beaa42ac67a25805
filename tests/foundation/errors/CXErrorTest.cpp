// The error object: raising through the error table, levels, messages, information items,
// copies, moves and sub-errors.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/errors/CXError.h"
#include "foundation/messages/MSG.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TexteUtf16.h"

namespace {

// The text is copied into the returned string before the local CTString goes away. Tests use it to
// compare with a message as stored, without arguments.
std::u16string sMessage(uint32_t nId) {
  CTString cl;
  MSG_bChargeTexte(&gstModuleDef, nId, cl);
  return cl.pszGetTexte();
}

// A counted object that reports its own destruction by raising the caller's counter. It keeps a
// reference to that counter, which must therefore outlive it.
class CompteObjets : public CZVUnknown {
 public:
  explicit CompteObjets(int& nDetruits) : m_nDetruits(nDetruits) {}
  ~CompteObjets() override { ++m_nDetruits; }

 private:
  int& m_nDetruits;
};

// Raising an error loads message texts, and the host services are put in place before each test.
class Erreurs : public ::testing::Test {
 protected:
  void SetUp() override { kltest::InstalleServicesHote(); }
};

TEST_F(Erreurs, TheTableHasItsRowsInStoredOrder) {
  EXPECT_EQ(gstModuleDef.nNombreErreurs, 150u);
  EXPECT_EQ(gstModuleDef.nModule, 9u);
  EXPECT_EQ(kltest::sTexte(gstModuleDef.pszFichier), u"VT220PRN.DLL");
  EXPECT_EQ(kltest::sTexte(gstModuleDef.pszVersion), u"22.0.165.1");
  // The duplicate is kept as two rows, so code that reads the table must accept an id that appears
  // twice.
  EXPECT_EQ(gstErrorDef[7].nIdErreur, 90026u);  // 90026 stands twice
  EXPECT_EQ(gstErrorDef[8].nIdErreur, 90026u);
  int nIndex110 = -1, nIndex108 = -1;
  for (int i = 0; i < 149; ++i) {
    if (gstErrorDef[i].nIdErreur == 210110) nIndex110 = i;
    if (gstErrorDef[i].nIdErreur == 210108) nIndex108 = i;
    // Ids below 100000 have no public code and store 0; from there on the public code is the id
    // itself.
    EXPECT_EQ(gstErrorDef[i].nCodePublic, gstErrorDef[i].nIdErreur < 100000 ? 0u : gstErrorDef[i].nIdErreur);
  }
  // 210110 comes before 210108, so the rows are not sorted by id and a binary search on it would
  // be wrong.
  EXPECT_LT(nIndex110, nIndex108);
  // ids raised by other parts of the library must all be defined
  std::set<uint32_t> setIds;
  for (const STErreurDef& st : gstErrorDef) setIds.insert(st.nIdErreur);
  for (uint32_t nId : {210102u, 210103u, 210113u, 210118u, 210119u, 210129u, 210130u, 210131u, 90038u, 90005u,
                       90036u, 90039u, 90040u, 90042u, 90043u, 90044u, 7116u, 210044u, 210101u, 210016u, 210077u, 210078u,
                       210135u, 210136u}) {
    EXPECT_TRUE(setIds.count(nId)) << nId;
  }
}

TEST_F(Erreurs, RaisingTakesMessageCodeAndLevelFromTheTable) {
  struct Cas {
    uint32_t nId, nMessage, nCode, nNiveau;
  };
  // The columns are the id, the message, the public code and the level. The level of 90036 has a
  // bit above the low sixteen, and it must come back whole, not cut to 1.
  const Cas aCas[] = {
      {90026, 6479, 0, 2}, {210001, 962, 210001, 3}, {90036, 8308, 0, 0x10001}, {210133, 9197, 210133, 2},
      {7116, 7116, 0, 3},
  };
  for (const auto& c : aCas) {
    CXError cl(&gstModuleDef);
    // The extra text is passed for every row, whether or not its message has a place for it.
    cl.SetErreur(&gstModuleDef, c.nId, u"Arial");
    EXPECT_EQ(cl.nGetIdErreur(), c.nId);
    EXPECT_EQ(cl.nGetCodePublic(), c.nCode);
    EXPECT_EQ(cl.nGetNiveau(), c.nNiveau);
    ASSERT_EQ(cl.tabGetIdMessages().nGetNombre(), 1);
    EXPECT_EQ(cl.tabGetIdMessages()[0], c.nMessage);
    EXPECT_FALSE(kltest::sTexte(cl.pszGetMessage()).empty());
    EXPECT_EQ(kltest::sTexte(cl.pszGetFichierModule()), u"VT220PRN.DLL");
  }
  CXError cl(&gstModuleDef);
  // The argument takes its place in the message, between the quotes.
  cl.SetErreur(&gstModuleDef, 210011, u"Body2");
  EXPECT_EQ(kltest::sTexte(cl.pszGetMessage()), u"No block of the report is named \"Body2\".");
  // each raise starts from a reset
  cl.SetErreur(&gstModuleDef, 90026);
  EXPECT_EQ(kltest::sTexte(cl.pszGetMessage()), sMessage(6479));
  // The ready text replaces the message of the table, but the level still comes from the row of
  // 90036.
  cl.SetErreurTexte(&gstModuleDef, 90036, u"ready text");
  EXPECT_EQ(kltest::sTexte(cl.pszGetMessage()), u"ready text");
  EXPECT_EQ(cl.nGetNiveau(), 0x10001u);
}

TEST_F(Erreurs, AnUnknownIdGivesLevelThreeAndTheTraceLine) {
  CXError cl(&gstModuleDef);
  // With no row to read, the id asked for is not kept: id and public code stay 0, and the number
  // appears only in the debug text.
  cl.SetErreur(&gstModuleDef, 123456, u"x");
  EXPECT_EQ(cl.nGetNiveau(), 3u);
  EXPECT_EQ(cl.nGetIdErreur(), 0u);
  EXPECT_EQ(cl.nGetCodePublic(), 0u);
  EXPECT_EQ(kltest::sTexte(cl.pszGetMessage()), u"");
  EXPECT_EQ(kltest::sTexte(cl.pszGetDebug()), u"##(CXError)-Pas de definition d'erreur dans gstErrorDef pour l'identifiant <123456>##");
}

TEST_F(Erreurs, AMissingMessageLeavesATraceLineAndTheMessageAlone) {
  // A table of one row names message 329, which cannot be loaded. It hangs on a copy of the module
  // definition, so the shared one is not changed for the other tests.
  STErreurDef tabDef[] = {{1, 329, 0, 3}};
  STModuleDef stModule = gstModuleDef;
  stModule.pErreurs = tabDef;
  stModule.nNombreErreurs = 1;
  CXError cl(&stModule);
  cl.SetErreur(&stModule, 1);
  EXPECT_EQ(cl.nGetNiveau(), 3u);
  EXPECT_EQ(kltest::sTexte(cl.pszGetMessage()), u"");
  EXPECT_EQ(kltest::sTexte(cl.pszGetDebug()), u"##(CXError)-Ressource <329> non chargée##");
  // A message number is recorded only once its text has been loaded.
  EXPECT_EQ(cl.tabGetIdMessages().nGetNombre(), 0);
}

TEST_F(Erreurs, LevelsAndMessageLines) {
  CXError cl(&gstModuleDef);
  cl.SetErreur(&gstModuleDef, 210001);
  cl.SetInfo(1, u"f.txt");
  cl.SetNiveau(1);  // clears everything
  EXPECT_EQ(cl.nGetNiveau(), 1u);
  EXPECT_EQ(cl.nGetIdErreur(), 0u);
  EXPECT_EQ(kltest::sTexte(cl.pszGetMessage()), u"");
  EXPECT_EQ(cl.nGetNbInfos(), 0);
  // Setting level 3 after the reset brings back neither the message nor the id.
  cl.SetNiveau(3);
  EXPECT_EQ(cl.nGetNiveau(), 3u);
  EXPECT_EQ(kltest::sTexte(cl.pszGetMessage()), u"");

  cl.AjouteMessage(u"second");
  EXPECT_EQ(kltest::sTexte(cl.pszGetMessage()), u"second");
  // AjouteMessage puts its line in front of the existing ones, while AjouteLigneMessage adds at
  // the end. An empty line adds nothing, not even a line break.
  cl.AjouteMessage(u"first");
  EXPECT_EQ(kltest::sTexte(cl.pszGetMessage()), u"first\r\nsecond");
  cl.AjouteLigneMessage(u"");
  cl.AjouteLigneMessage(u"third");
  EXPECT_EQ(kltest::sTexte(cl.pszGetMessage()), u"first\r\nsecond\r\nthird");
  // The resource forms follow the same rule: 7016 with 3 gives "Week 3" at the end, and 2090 gives
  // "Body" at the front. The recorded ids keep the order of the lines, so 2090 comes first
  // although it was added last.
  cl.AjouteLigneMessageRessource(&gstModuleDef, 7016, 3);
  cl.AjouteMessageRessource(&gstModuleDef, 2090);
  EXPECT_EQ(kltest::sTexte(cl.pszGetMessage()), u"Body\r\nfirst\r\nsecond\r\nthird\r\nWeek 3");
  ASSERT_EQ(cl.tabGetIdMessages().nGetNombre(), 2);
  EXPECT_EQ(cl.tabGetIdMessages()[0], 2090u);
  EXPECT_EQ(cl.tabGetIdMessages()[1], 7016u);
  // Debug lines are added at the end, and take printf-style arguments.
  cl.AjouteInfoDebug(u"a=<%d>", 1);
  cl.AjouteInfoDebug(u"b=<%s>", u"x");
  EXPECT_EQ(kltest::sTexte(cl.pszGetDebug()), u"a=<1>\r\nb=<x>");
}

TEST_F(Erreurs, TheSystemErrorCarriesItsText) {
  CXError cl(&gstModuleDef);
  cl.SetErreurSysteme(2);
  EXPECT_EQ(cl.nGetErreurSysteme(), 2u);
  EXPECT_EQ(kltest::sTexte(cl.pszGetTexteSysteme()), u"The system cannot find the file specified.\r\n");
  // Code 0 also clears the text left by the previous system error.
  cl.SetErreurSysteme(0);
  EXPECT_EQ(kltest::sTexte(cl.pszGetTexteSysteme()), u"");
}

TEST_F(Erreurs, InformationItemsKeepTheirValuesAsTheirIdSays) {
  int nDetruits = 0;
  auto* pclObjet = new CompteObjets(nDetruits);
  // This reference belongs to the test. The counts below include it, so 2 means the test and one
  // error.
  pclObjet->AddRef();
  const uint32_t tabMots[2] = {7, 8};
  {
    CXError cl(&gstModuleDef);
    // Ids 34, 45 and 0 are not stored, and neither is a null value for an id that would otherwise
    // be.
    cl.SetInfo(34, u"ignored");
    cl.SetInfo(45, u"ignored");
    cl.SetInfo(0, u"ignored");
    cl.SetInfo(1, nullptr);
    EXPECT_EQ(cl.nGetNbInfos(), 0);
    std::u16string sNom = u"first";
    cl.SetInfo(1, sNom.c_str());
    sNom = u"changed";
    EXPECT_EQ(kltest::sTexte(cl.pszGetInfo(1)), u"first");  // copied
    cl.SetInfo(1, u"second");
    EXPECT_EQ(kltest::sTexte(cl.pszGetInfo(1)), u"second");
    EXPECT_EQ(cl.nGetNbInfos(), 1);
    // For this id the pointer is read as two 32-bit numbers, not as a text; the id alone decides
    // how the value is understood.
    cl.SetInfo(12, tabMots);
    EXPECT_EQ(cl.pGetInfo(12)->tabMots[1], 8u);
    cl.SetInfo(21, pclObjet);
    EXPECT_EQ(pclObjet->nGetCompte(), 2u);
    cl.SetInfo(21, pclObjet);  // the same object: nothing changes
    EXPECT_EQ(pclObjet->nGetCompte(), 2u);
    CXError clCopie(&gstModuleDef);
    clCopie = cl;
    // Copying an error takes a reference of its own: the test, cl and clCopie make three.
    EXPECT_EQ(pclObjet->nGetCompte(), 3u);
    EXPECT_EQ(kltest::sTexte(clCopie.pszGetInfo(1)), u"second");
    // an object item does not travel to another module's error
    STModuleDef stAutre = gstModuleDef;
    // Only the module number differs, which is enough to drop item 21 while the text item still
    // goes across.
    stAutre.nModule = 21;
    CXError clAutre(&stAutre);
    clAutre = cl;
    EXPECT_EQ(clAutre.pGetInfo(21), nullptr);
    EXPECT_EQ(kltest::sTexte(clAutre.pszGetInfo(1)), u"second");
  }
  // The errors of the inner block are destroyed by now and have given back their references. Just
  // the test's own is left, and releasing it destroys the object.
  EXPECT_EQ(pclObjet->nGetCompte(), 1u);
  pclObjet->Release();
  EXPECT_EQ(nDetruits, 1);
}

// The object items other than 21 hold what the host hands them the same way: an error, and every
// copy of it, keeps its object alive after the host let it go.
TEST_F(Erreurs, ObjectItemsOutliveTheHostsReference) {
  for (uint32_t nId : {15u, 16u, 17u, 29u, 30u, 37u, 41u, 42u, 44u}) {
    int nDetruits = 0;
    auto* pclObjet = new CompteObjets(nDetruits);
    pclObjet->AddRef();
    auto* pclErreur = new CXError(&gstModuleDef);
    // The error is on the heap and counted, so the test can end its life with Release while its
    // copies go on.
    pclErreur->AddRef();
    pclErreur->SetInfo(nId, pclObjet);
    CXError clCopie(&gstModuleDef, *pclErreur);
    STModuleDef stAutre = gstModuleDef;
    stAutre.nModule = 21;
    CXError clAutreModule(&stAutre);
    clAutreModule = *pclErreur;
    // The three references left belong to the error, its copy and the copy bound to the other
    // module.
    pclObjet->Release();  // the host's own reference
    EXPECT_EQ(nDetruits, 0) << nId;
    EXPECT_EQ(pclObjet->nGetCompte(), 3u) << nId;
    ASSERT_NE(clAutreModule.pGetInfo(nId), nullptr) << "only item 21 stays in its module: " << nId;
    EXPECT_EQ(clCopie.pGetInfo(nId)->pclObjet, pclObjet) << nId;
    pclErreur->Release();
    // With the original destroyed and this copy reset, clCopie is the last holder, hence a count
    // of 1.
    clAutreModule.Reinitialise();
    EXPECT_EQ(pclObjet->nGetCompte(), 1u) << nId;
    // This drops the last reference and destroys the object, so pclObjet must not be used after
    // this line.
    clCopie.Reinitialise();
    EXPECT_EQ(nDetruits, 1) << nId;
  }
}

TEST_F(Erreurs, CopiesMovesAndSubErrors) {
  CXError clSource(&gstModuleDef);
  clSource.SetErreur(&gstModuleDef, 210011, u"B");
  clSource.SetErreurSysteme(5);
  clSource.SetInfo(1, u"name");

  CXError clCopie(&gstModuleDef, clSource);
  EXPECT_EQ(kltest::sTexte(clCopie.pszGetMessage()), kltest::sTexte(clSource.pszGetMessage()));
  EXPECT_EQ(clCopie.nGetErreurSysteme(), 5u);
  EXPECT_EQ(clCopie.nGetIdErreur(), 210011u);
  const CXError& clMeme = clCopie;
  // The alias refers to the target itself. An assignment that reset its target before copying
  // would lose the error here.
  clCopie = clMeme;  // itself: unchanged
  EXPECT_EQ(clCopie.nGetIdErreur(), 210011u);

  CXError clParent(&gstModuleDef);
  clParent.AjouteMessage(u"parent");
  // A sub-error is copied or moved according to the second argument. The copy comes first because
  // the move on the next line empties clCopie. Only the first sub-error adds its message to the
  // parent's.
  clParent.AjouteSousErreur(clCopie, FALSE, FALSE);
  clParent.AjouteSousErreur(clCopie, TRUE, FALSE);  // moved; not the first: no message line
  EXPECT_EQ(clParent.nGetNbSousErreurs(), 2);
  EXPECT_EQ(kltest::sTexte(clParent.pszGetMessage()), u"parent\r\n" + kltest::sTexte(clSource.pszGetMessage()));
  // A moved error is left as if reset: level 1 and no message.
  EXPECT_EQ(clCopie.nGetNiveau(), 1u);
  EXPECT_EQ(kltest::sTexte(clCopie.pszGetMessage()), u"");
  // Index 1 is the sub-error that was moved, and its information item came with it.
  EXPECT_EQ(kltest::sTexte(clParent.pclGetSousErreur(1)->pszGetInfo(1)), u"name");

  CXError clRecu(&gstModuleDef);
  // The sub-errors change owner, and the source is left reset, ready to be used again.
  clRecu.Transfere(clParent);
  EXPECT_EQ(clRecu.nGetNbSousErreurs(), 2);
  EXPECT_EQ(clParent.nGetNbSousErreurs(), 0);
  EXPECT_EQ(clParent.nGetNiveau(), 1u);
  CXError clCopieRecu(&gstModuleDef);
  clCopieRecu = clRecu;  // sub-errors copied without touching the message
  EXPECT_EQ(clCopieRecu.nGetNbSousErreurs(), 2);
  EXPECT_EQ(kltest::sTexte(clCopieRecu.pszGetMessage()), kltest::sTexte(clRecu.pszGetMessage()));
  // Freeing these sub-errors concerns the copy alone, which has its own set.
  clCopieRecu.LibereSousErreurs();
  EXPECT_EQ(clCopieRecu.nGetNbSousErreurs(), 0);
}

TEST_F(Erreurs, TheModuleErrorIsCountedAndBound) {
  // The constructor binds the error to module 9 and raises it at once, so no SetErreur is needed.
  // The object is held through its count, not deleted directly.
  auto* pcl = new _CXErrorModule9(210011, u"B");
  pcl->AddRef();
  EXPECT_EQ(pcl->nGetModule(), 9u);
  EXPECT_EQ(pcl->nGetIdErreur(), 210011u);
  pcl->AddRef();
  // Release returns the references left. After the one that returns 0, pcl must not be used.
  EXPECT_EQ(pcl->Release(), 1u);
  EXPECT_EQ(pcl->Release(), 0u);
}

}  // namespace
