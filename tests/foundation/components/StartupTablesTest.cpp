// What start-up lays out before the host's first call: the executor table of the print job with
// its empty entries, the property table of report objects with its shared rows, and the shared
// invisible frame style.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "foundation/components/CStyleCadreInvisible.h"
#include "print/job/PRNExecuteurs.h"
#include "foundation/components/STPropriete.h"

namespace {

void ExecuteurEssai(CPrint*, int, CCmd*) {}

TEST(StartupTables, TheExecutorTableHasItsEmptyEntriesWhereTheyBelongAndANullEnd) {
  const std::set<uint32_t> vides = {18, 23, 29, 31, 32};
  const TableExecuteurs tab = PRN_tabExecuteursInitiale();
  ASSERT_EQ(tab.size(), 36u);
  for (uint32_t n = 0; n < PRN_NB_TYPES_COMMANDE; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(tab[n] == &PRN_ExecuteurVide, vides.count(n) == 1);
    EXPECT_EQ(PRN_bTypeVide(n), vides.count(n) == 1);
    // the print job has given no executor yet; the empty ones are already in the live table
    if (vides.count(n)) {
      EXPECT_EQ(PRN_pfnExecuteur(n), &PRN_ExecuteurVide);
    }
  }
  EXPECT_EQ(tab[35], nullptr);
  EXPECT_EQ(PRN_tabExecuteurs[35], nullptr);
  EXPECT_EQ(PRN_pfnExecuteur(35), nullptr);
  EXPECT_EQ(CMD_FORMATPAGE, 34u);
  EXPECT_EQ(CMD_BLOC, 19u);
  PRN_ExecuteurVide(nullptr, -1, nullptr);  // an empty command runs without a job or a command
}

TEST(StartupTables, OnlyTypesThatDoSomethingTakeAnExecutor) {
  TableExecuteurs tab = PRN_tabExecuteursInitiale();
  EXPECT_TRUE(PRN_bInstalleExecuteur(tab, CMD_TRAIT, &ExecuteurEssai));
  EXPECT_EQ(tab[CMD_TRAIT], &ExecuteurEssai);
  EXPECT_FALSE(PRN_bInstalleExecuteur(tab, CMD_MARQUEUR, &ExecuteurEssai));
  EXPECT_FALSE(PRN_bInstalleExecuteur(tab, 35, &ExecuteurEssai));
  EXPECT_FALSE(PRN_bInstalleExecuteur(tab, CMD_TEXTE, nullptr));
  EXPECT_EQ(tab[CMD_MARQUEUR], &PRN_ExecuteurVide);
  EXPECT_EQ(tab[35], nullptr);
}

TEST(StartupTables, ThePropertyRowsCarryTheirNumbersAndRows75And76ShareAccessors41And40) {
  const TableProprietes tab = PROP_tabProprietesInitiale();
  for (uint32_t n = 0; n < PROP_NB_PROPRIETES; ++n) EXPECT_EQ(tab[n].nPropriete, n);
  EXPECT_EQ(PROP_nAccesseur(75), 41u);
  EXPECT_EQ(PROP_nAccesseur(76), 40u);
  EXPECT_EQ(PROP_nAccesseur(11), 11u);
  EXPECT_EQ(PROP_pGetPropriete(116), nullptr);
  EXPECT_EQ(PROP_pGetPropriete(115), &g_tabProprietes[115]);

  // the named list holds every row that is an accessor of its own, once, in order
  std::vector<uint32_t> aListe;
#define NOTE(n, nom) aListe.push_back(n);
  PROP_LISTE_ACCESSEURS(NOTE)
#undef NOTE
  std::vector<uint32_t> aAttendu;
  for (uint32_t n = 0; n < PROP_NB_PROPRIETES; ++n) {
    if (n != 75 && n != 76) aAttendu.push_back(n);
  }
  EXPECT_EQ(aListe, aAttendu);
}

// Accessors that tell which of them the dispatch reached.
BOOL bGetBarre(CObjetAPCodeETA*, CAny*, CXError*) { return 41; }
BOOL bSetBarre(CObjetAPCodeETA*, CAny*, CXError*) { return 141; }
BOOL bGetSouligne(CObjetAPCodeETA*, CAny*, CXError*) { return 40; }
BOOL bSetSouligne(CObjetAPCodeETA*, CAny*, CXError*) { return 140; }

TEST(StartupTables, Properties41And75ReadAndWriteThroughTheSameAccessors) {
  TableProprietes tab = PROP_tabProprietesInitiale();
  ASSERT_TRUE(PROP_bInstalleAccesseur(tab, 41, &bGetBarre, &bSetBarre));
  ASSERT_TRUE(PROP_bInstalleAccesseur(tab, 40, &bGetSouligne, &bSetSouligne));
  EXPECT_EQ(tab[75].pfnGet(nullptr, nullptr, nullptr), 41);
  EXPECT_EQ(tab[75].pfnSet(nullptr, nullptr, nullptr), 141);
  EXPECT_EQ(tab[76].pfnGet(nullptr, nullptr, nullptr), 40);
  EXPECT_EQ(tab[76].pfnSet(nullptr, nullptr, nullptr), 140);
  EXPECT_EQ(tab[75].nPropriete, 75u);
  EXPECT_EQ(tab[42].pfnGet, nullptr);  // no other row was touched

  EXPECT_FALSE(PROP_bInstalleAccesseur(tab, 75, &bGetSouligne, &bSetSouligne));
  EXPECT_FALSE(PROP_bInstalleAccesseur(tab, 116, &bGetSouligne, &bSetSouligne));
  EXPECT_FALSE(PROP_bInstalleAccesseur(tab, 3, &bGetSouligne, nullptr));
  EXPECT_EQ(tab[75].pfnGet, &bGetBarre);
}

TEST(StartupTables, TheInvisibleFrameStyleHasItsFixedRecordsAndIsKnownByItsAddress) {
  CStyleCadreInvisible& cl = g_clStyleCadreInvisible;
  // the background record is the word right after the class pointer
  EXPECT_EQ(reinterpret_cast<const char*>(cl.pGetCouleurFond()), reinterpret_cast<const char*>(&cl) + sizeof(void*));
  const STFondCadre& stFond = *cl.pGetCouleurFond();
  EXPECT_EQ(stFond.nCouleur, 0xFF000000u);
  EXPECT_EQ(stFond.bRempli, 0);
  EXPECT_EQ(stFond.nHachure, 6);
  EXPECT_EQ(stFond.nMot & 0xFF, 255);  // the opacity byte
  const STTraitCadre& stTrait = *cl.pGetTrait();
  EXPECT_EQ(stTrait.nStyle, 1);
  EXPECT_EQ(stTrait.dEpaisseur, 0.0);
  EXPECT_EQ(stTrait.nCouleur, 0u);
  EXPECT_EQ(stTrait.bVisible, 0);
  EXPECT_EQ(stTrait.nAttribut, 255);
  const STCoinCadre& stCoin = *cl.pGetCoin();
  EXPECT_EQ(stCoin.bArrondi, 0u);
  EXPECT_EQ(stCoin.dTaille1, 0.0);
  EXPECT_EQ(stCoin.dTaille2, 0.0);

  CStyleCadreInvisible clAutre;
  EXPECT_TRUE(STYLECADRE_bEstCadreInvisibleGlobal(&g_clStyleCadreInvisible));
  EXPECT_FALSE(STYLECADRE_bEstCadreInvisibleGlobal(&clAutre));
  EXPECT_FALSE(STYLECADRE_bEstCadreInvisibleGlobal(nullptr));
}

}  // namespace
