// The table-control reader over the stand-in host's control, read through the object gateway:
// column values by column type and reader options, the row count by moving or by property,
// the selected rows' order, the gateway's hold, the accepted kinds and a record view's cells.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/host/HostServices.h"
#include "foundation/values/CAny.h"
#include "report/sources/table/CTableZarvon.h"
#include "tests/report/sources/SourceFixture.h"
#include "tests/support/TableHoteEssai.h"

namespace {

using kltest::sTexte;
using klvm::CTableHoteVM;

class TableZarvon : public kltest::CBaseTest {
 protected:
  void TearDown() override {
    m_pclLecteur.reset();
    for (CTableHoteVM* pcl : m_tabTables) pcl->Release();
    kltest::CBaseTest::TearDown();
  }
  CTableHoteVM* Table(int nGenre = ITableHote::eGENRE_TABLE) {
    m_tabTables.push_back(new CTableHoteVM(nGenre));
    return m_tabTables.back();
  }
  CTableZarvon& Lecteur(CTableHoteVM* pcl, bool bSelection = false) {
    m_pclLecteur = std::make_unique<CTableZarvon>(pcl);
    m_pclLecteur->SetSelectionSeule(bSelection);
    EXPECT_TRUE(m_pclLecteur->bInitialise(nullptr, &m_clErreur));
    return *m_pclLecteur;
  }
  kltest::CPasserelleEssai m_clPasserelle;
  std::vector<CTableHoteVM*> m_tabTables;
  std::unique_ptr<CTableZarvon> m_pclLecteur;
  _CXErrorModule9 m_clErreur;
};

// One column of each type; each case reads the column of the first row with the options.
TEST_F(TableZarvon, ValuesByColumnTypeAndOptions) {
  CTableHoteVM* pcl = Table();
  const struct {
    const char16_t* pszNom;
    int nType;
    klvm::CValeurVM xValeur;
    const char16_t* pszTexte;  // the text the cell shows
  } colonnes[] = {
      {u"TEXTE", 10001, int32_t(12), u"twelve"},    {u"TEXTE2", 20001, int32_t(3), u"three"},
      {u"MIXTE", 20002, int32_t(7), u"seven"},      {u"MIXTE3", 20003, int32_t(8), u"eight"},
      {u"BINAIRE", 0, std::string("\x89PNG", 4), u""}, {u"DUREE", 20006, std::u16string(u"0130000000"), u""},
      {u"DUREE_MASQUE", 20006, std::u16string(u"0130"), u""}, {u"COCHE", 5, true, u""},
  };
  CTableHoteVM::STLigne stLigne;
  for (const auto& c : colonnes) {
    auto st = kltest::Colonne(c.pszNom, c.pszNom, 50);
    st.mapProprietes[2] = int32_t(c.nType);
    if (std::u16string(c.pszNom) == u"DUREE_MASQUE") st.mapProprietes[75] = std::u16string(u"HHMM");
    pcl->tabColonnes.push_back(st);
    stLigne.tabCellules.push_back(c.xValeur);
    stLigne.tabTextes.push_back(*c.pszTexte != 0 ? klvm::CValeurVM(std::u16string(c.pszTexte)) : klvm::CValeurVM());
  }
  pcl->tabLignes = {stLigne};
  CTableZarvon& cl = Lecteur(pcl);
  ASSERT_TRUE(cl.bPremiereLigne(false));
  enum Attendu { TEXTE, ENTIER, BINAIRE, PTR_NUL, DUREE, BOOLEEN };
  const struct {
    const char16_t* pszColonne;
    int nOptions;
    Attendu eAttendu;
    const char16_t* pszTexte;
    int64_t nValeur;
  } cas[] = {
      {u"TEXTE", 0, TEXTE, u"twelve", 0},
      {u"TEXTE", 2, TEXTE, u"twelve", 0},  // always the shown text
      {u"TEXTE2", 0, TEXTE, u"three", 0},
      {u"MIXTE", 0, TEXTE, u"seven", 0},
      {u"MIXTE", 2, ENTIER, nullptr, 7},  // option 2: the value
      {u"MIXTE3", 0, TEXTE, u"eight", 0},
      {u"MIXTE3", 2, ENTIER, nullptr, 8},
      {u"BINAIRE", 0, PTR_NUL, nullptr, 0},  // a binary cell is a null text unless option 4
      {u"BINAIRE", 4, BINAIRE, nullptr, 4},
      {u"DUREE", 16, DUREE, nullptr, 13 * 3600000LL},            // stored "JHHMMSSLLL"
      {u"DUREE_MASQUE", 16, DUREE, nullptr, 90 * 60000LL},       // the column's mask
      {u"DUREE", 0, TEXTE, u"0130000000", 0},                    // without option 16: its text
      {u"COCHE", 22, BOOLEEN, nullptr, 1},
      {u"MIXTE", 8, TEXTE, u"seven", 0},  // option 8: the shown text only
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(std::string(k.pszColonne, k.pszColonne + std::char_traits<char16_t>::length(k.pszColonne)) + " " +
                 std::to_string(k.nOptions));
    CAny clValeur;
    const int nColonne = cl.nGetIndiceColonne(CTString(k.pszColonne));
    ASSERT_GE(nColonne, 0);
    ASSERT_TRUE(cl.bLitValeurColonne(nColonne, &clValeur, &m_clErreur, k.nOptions));
    switch (k.eAttendu) {
      case TEXTE:
        EXPECT_EQ(sTexte(clValeur), k.pszTexte);
        break;
      case ENTIER:
        EXPECT_EQ(kltest::nEntier(clValeur), k.nValeur);
        break;
      case BINAIRE: {
        EXPECT_EQ(clValeur.nGetType(), TYPE_BIN);
        CXYStringA s;
        ASSERT_LT(clValeur.nGetBinaire(&s), 100);
        EXPECT_EQ(s.nGetOctets(), uint32_t(k.nValeur));
        break;
      }
      case PTR_NUL: {
        EXPECT_EQ(clValeur.nGetType(), TYPE_PSTRW);
        const WCHAR* psz = u"x";
        std::memcpy(&psz, clValeur.pGetZone(), sizeof psz);
        EXPECT_EQ(psz, nullptr);
        break;
      }
      case DUREE: {
        EXPECT_EQ(clValeur.nGetType(), TYPE_DUREE);
        EXPECT_EQ(kltest::nDuree(clValeur), k.nValeur);
        break;
      }
      case BOOLEEN:
        EXPECT_EQ(clValeur.nGetType(), TYPE_BOOL);
        EXPECT_EQ(kltest::nEntier(clValeur), k.nValeur);
        break;
    }
  }
  CAny clRien;
  EXPECT_FALSE(cl.bLitValeurColonne(99, &clRien, &m_clErreur, 0)) << "no such column";
}

// The row count from the control's property, or by moving through the rows when its browse mode
// asks for it; a control without rows starts no browse; the current row is 0 outside a browse.
TEST_F(TableZarvon, RowCountBrowseAndCurrentRow) {
  for (const int nMode : {0, 1}) {
    SCOPED_TRACE(nMode);
    CTableHoteVM* pcl = Table();
    pcl->tabColonnes = {kltest::Colonne(u"N", u"N", 10)};
    for (int i = 0; i < 5; ++i) pcl->tabLignes.push_back(kltest::Ligne({int32_t(i)}));
    pcl->nModeParcours = nMode;
    CTableZarvon& cl = Lecteur(pcl);
    EXPECT_EQ(cl.nGetNbLignes(), 5);
    EXPECT_EQ(pcl->nMouvements, nMode == 1 ? 6 : 0) << "the first, four next and the failed next";
    EXPECT_EQ(cl.nGetLigneCourante(), 0);
    ASSERT_TRUE(cl.bPremiereLigne(false));
    ASSERT_TRUE(cl.bLigneSuivante() && cl.bLigneSuivante());
    EXPECT_EQ(cl.nGetLigneCourante(), 2);
    CAny clValeur;
    ASSERT_TRUE(cl.bLitValeurColonne(0, &clValeur, &m_clErreur, 0));
    EXPECT_EQ(kltest::nEntier(clValeur), 2) << "the control's browse is on the reader's row";
    cl.FinParcours();
    EXPECT_EQ(cl.nGetLigneCourante(), 0);
  }
  CTableHoteVM* pclVide = Table();
  CTableZarvon& cl = Lecteur(pclVide);
  EXPECT_FALSE(cl.bPremiereLigne(true));
  EXPECT_FALSE(cl.bParcours());
}

TEST_F(TableZarvon, SelectedRowsInTheirOrderAndTheirCells) {
  CTableHoteVM* pcl = Table();
  pcl->tabColonnes = {kltest::Colonne(u"N", u"N", 10)};
  for (int i = 0; i < 9; ++i) pcl->tabLignes.push_back(kltest::Ligne({int32_t(i * 10)}));
  pcl->tabSelection = {7, 2, 5};
  CTableZarvon& cl = Lecteur(pcl, true);
  ASSERT_EQ(cl.nGetNbLignes(), 3);
  std::vector<int> tab;
  for (bool b = cl.bPremiereLigne(false); b; b = cl.bLigneSuivante()) {
    CAny clValeur;
    ASSERT_TRUE(cl.bLitValeurColonne(0, &clValeur, &m_clErreur, 0));
    tab.push_back(kltest::nEntier(clValeur));
  }
  EXPECT_EQ(tab, (std::vector<int>{70, 20, 50}));
  ASSERT_TRUE(cl.bLignePrecedente());
  EXPECT_EQ(cl.nGetLigneSelectionnee(), 2);
  EXPECT_EQ(cl.nGetLigneCourante(), 1);
  // the cell of the current row, in its column
  IObjetFenetreHote* pclCellule = cl.nInfoColonne(0, &m_clErreur);
  ASSERT_NE(pclCellule, nullptr);
  CAny clValeur;
  ASSERT_TRUE(cl.bLitCellule(pclCellule, 1, &clValeur, &m_clErreur, 0));
  EXPECT_EQ(kltest::nEntier(clValeur), 20);
  pclCellule->Release();
  EXPECT_EQ(cl.nInfoColonne(4, &m_clErreur), nullptr);
}

// The reader holds the gateway from its preparation to its end, once however often it is
// prepared; a host kind without a gateway takes none; without a gateway nothing can be read.
TEST_F(TableZarvon, TheGatewayIsHeldWhileTheReaderLives) {
  CTableHoteVM* pcl = Table();
  {
    CTableZarvon cl(pcl);
    ASSERT_TRUE(cl.bInitialise(nullptr, &m_clErreur));
    ASSERT_TRUE(cl.bInitialise(nullptr, &m_clErreur));
    EXPECT_EQ(m_clPasserelle.nUtilisateurs(), 2);
  }
  EXPECT_EQ(m_clPasserelle.nUtilisateurs(), 1);
  const uint32_t nHote = g_nTypeHote;
  g_nTypeHote = HOTE_SANS_PASSERELLE;
  {
    CTableZarvon cl(pcl);
    EXPECT_TRUE(cl.bInitialise(nullptr, &m_clErreur));
    EXPECT_EQ(m_clPasserelle.nUtilisateurs(), 1);
  }
  g_nTypeHote = nHote;
  IObjGate* pclPasserelle = g_pclObjGate;
  g_pclObjGate = nullptr;
  g_nObjGate = 0;
  {
    CTableZarvon cl(pcl);
    EXPECT_FALSE(cl.bInitialise(nullptr, &m_clErreur)) << "no main object: no gateway";
  }
  g_pclObjGate = pclPasserelle;
  g_nObjGate = 1;
}

TEST_F(TableZarvon, AcceptedKinds) {
  const std::pair<int, bool> genres[] = {{9, false}, {11, true}, {19, false}, {30, true}, {35, false}, {77, true}, {102, false}};
  for (const auto& [nGenre, bAccepte] : genres) EXPECT_EQ(CTableZarvon(Table(nGenre)).bTypeControleAccepte(), bAccepte) << nGenre;
}

// A record view's cells are its sub-objects: a property of the column's kind, the integer the
// control gives for -3 in properties 20 and 21, and the text it shows for an object that holds
// only a value.
TEST_F(TableZarvon, RecordViewCells) {
  CTableHoteVM* pcl = Table(ITableHote::eGENRE_FICHE);
  auto* pclNom = new klvm::CControleVM(u"SAI_Nom", std::u16string(u"Bruno"));
  pclNom->sTexte = u"Bruno B.";
  pcl->AjouteSousObjet(pclNom, 1);
  pcl->AjouteSousObjet(new klvm::CControleVM(u"SAI_Nom", int32_t(-3)), 20);
  pcl->AjouteSousObjet(new klvm::CControleVM(u"SAI_Age", int32_t(41)), 21);
  pcl->mapEntiers[{u"SAI_Nom", 20}] = 640;
  pcl->tabLignes = {kltest::Ligne({})};
  CTableZarvon& cl = Lecteur(pcl);
  EXPECT_EQ(cl.nGetNbColonnes(), 3);
  int nGenre = 0;
  ASSERT_NE(cl.pszGetNomSousObjet(2, &nGenre), nullptr);
  EXPECT_EQ(nGenre, 21);
  EXPECT_EQ(cl.nGetIndiceColonne(CTString(u"sai_age")), 2);
  IObjetFenetreHote* pclColonne = cl.pclGetColonne(0);
  ASSERT_NE(pclColonne, nullptr);
  const struct {
    int nPropriete, nColonne;
    bool bLu;
    const char16_t* pszTexte;
    int nEntier;
  } cas[] = {
      {1, 0, true, u"Bruno", 0},
      {1, -1, true, u"Bruno", 0},      // the column found by the object's name
      {20, 0, true, nullptr, 640},     // -3 asks the control
      {46, 0, true, u"Bruno B.", 0},   // no sub-object of kind 46: the value object's text
      {21, 0, false, nullptr, 0},      // none of kind 21 named SAI_Nom, and the object has no 21
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(std::to_string(k.nPropriete) + " " + std::to_string(k.nColonne));
    CAny clValeur;
    ASSERT_EQ(cl.bLitCelluleObjet(pclColonne, k.nPropriete, &clValeur, &m_clErreur, k.nColonne), k.bLu);
    if (!k.bLu) continue;
    if (k.pszTexte != nullptr) {
      EXPECT_EQ(sTexte(clValeur), k.pszTexte);
    } else {
      EXPECT_EQ(kltest::nEntier(clValeur), k.nEntier);
    }
  }
  pclColonne->Release();
  // the list kinds have no cells of their own
  CTableZarvon clListe(Table(ITableHote::eGENRE_LISTE));
  CAny clValeur;
  EXPECT_FALSE(clListe.bLitCelluleObjet(pcl, 1, &clValeur, &m_clErreur, 0));
}

}  // namespace
