// The report laid out after a table control: the generated fields' names, kinds and places, the
// prefix that avoids the report's own names, the orientation and pages across chosen for the
// table's width, and templates of the wrong kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "examples/definition/DefinitionEtat.h"
#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "platform/vm/lib/objects/CTableHoteVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/IImprimeurEtat.h"
#include "report/printing/table/CConstructeurEtatSurTable.h"
#include "tests/support/TableHoteEssai.h"

namespace {

using klvm::CTableHoteVM;

// Lays small in-memory reports out after a test table control and checks the fields, widths and
// errors that result. A case normally runs Charge, then Table, then Construit: the first
// serialises a definition and loads it as a report, the second makes the columns, the third hands
// both to the constructor under test. Generes then collects the created fields in order. The
// printer stub gives fixed answers but records source replacements and the style flag. Looping
// cases release the report and table and null both pointers before the next pass, because TearDown
// releases whatever is left.
class CImprimeurEssai final : public IImprimeurEtat {
 public:
  bool bSourceAOuvrir() override { return true; }
  int32_t nGetNbEnregistrementsLus() override { return 0; }
  int32_t nGetNbEnregistrementsImprimes() override { return 0; }
  int32_t nGetNbEnregistrementsMax() override { return 0; }
  void SetNbEnregistrementsMax(int32_t) override {}
  const WCHAR* pszGetNomSource() override { return u""; }
  BOOL bSetNomSource(const WCHAR*) override { return TRUE; }
  const WCHAR* pszGetRubriqueParcours() override { return u""; }
  BOOL bSetRubriqueParcours(const WCHAR*) override { return TRUE; }
  const WCHAR* pszGetConnexionODBC(int) override { return u""; }
  BOOL bSetConnexionODBC(int, const WCHAR*) override { return TRUE; }
  BOOL bGetBorneRequete(CAny*) override { return FALSE; }
  void SetOptionSourceTable(bool) override {}
  BOOL bRemplaceSourceTable(bool) override {
    ++nRemplacements;
    return TRUE;
  }
  BOOL bRemplaceSourceLiee() override { return TRUE; }
  void SetTableSansStyle(bool b) override { nSansStyle = b ? 1 : 0; }
  int nRemplacements = 0;
  int nSansStyle = -1;  // not told
};

// 25.4 mm to the inch at 96 pixels to the inch, so 100 pixels are about 26.46 mm.
constexpr double MM_PAR_PIXEL = 25.4 / 96;

def::Champ Champ(const char16_t* pszNom, uint16_t nType) {
  def::Champ c;
  c.element.nom = pszNom;
  c.element.type = nType;
  c.element.rect = {1, 7, 0, 30};
  c.texte = u"x";
  return c;
}

def::Bloc Bloc(const char16_t* pszNom, uint16_t nType, std::vector<def::Champ> tabChamps) {
  def::Bloc b;
  b.element.nom = pszNom;
  b.element.type = nType;
  // The last figure is the right edge: 190 is the base from which the orientation case measures
  // the widening.
  b.element.rect = {0, 8, 0, 190};
  b.champs = std::move(tabChamps);
  return b;
}

class ConstructeurEtatSurTable : public ::testing::Test {
 protected:
  void TearDown() override {
    if (m_pclEtat != nullptr) m_pclEtat->Release();
    if (m_pclTable != nullptr) m_pclTable->Release();
  }
  // A portrait A4 report (190 x 277 mm between the margins) with a label template in its page
  // top and an item template in its body, and whatever else the case adds.
  void Charge(uint16_t nTypeLibelle = 14, std::vector<def::Champ> tabAutres = {}, uint32_t nEtirement = 1) {
    def::Etat e;
    e.nom = u"T";
    // The usable portrait width is 210 - 10 - 10 = 190 mm; turned, it is 297 - 10 - 10 = 277 mm.
    const double geometrie[10] = {297, 210, 10, 10, 10, 10, 0, 0, 1, 1};
    std::copy(std::begin(geometrie), std::end(geometrie), std::begin(e.geometrie));
    e.etirement = nEtirement;
    // The item template goes in front of the fields a case adds, so every body holds RUB_Model
    // first.
    tabAutres.insert(tabAutres.begin(), Champ(u"RUB_Model", 15));
    e.blocs = {Bloc(u"Header", 2, {Champ(u"LIB_Model", nTypeLibelle)}), Bloc(u"Body", 4, tabAutres)};
    const std::vector<uint8_t> octets = def::Octets(e);
    CZVBuffer cl;
    cl.Ecrit(octets.data(), static_cast<uint32_t>(octets.size()));
    // Puts the read position at the first byte written, where loading has to begin.
    cl.SeekLecture(0, 0);
    m_pclEtat = new CEtatExe();
    CXError clErreur(&gstModuleDef);
    ASSERT_TRUE(m_pclEtat->bCharge(&cl, nullptr, 1252, &clErreur)) << clErreur.nGetIdErreur();
    // Must be set before Construit, during which the stub is told about the source and the style.
    m_pclEtat->pclImprimeur = &m_clImprimeur;
  }
  // Columns of those widths (pixels); the kinds, by column, of those that have one.
  void Table(std::vector<int> tabLargeurs, std::vector<std::pair<int, std::map<int, klvm::CValeurVM>>> tabProprietes = {}) {
    m_pclTable = new CTableHoteVM(ITableHote::eGENRE_ARBRE);
    for (size_t i = 0; i < tabLargeurs.size(); ++i) {
      // Names count from 1 while indexes count from 0: tabColonnes[0] is COL_1 with the label
      // Caption1.
      const std::string s = std::to_string(i + 1);
      m_pclTable->tabColonnes.push_back(kltest::Colonne(u"COL_" + std::u16string(s.begin(), s.end()),
                                                 u"Caption" + std::u16string(s.begin(), s.end()), tabLargeurs[i]));
    }
    // The outer number is a column index from 0, not the number in its name; the inner keys are
    // property numbers.
    for (auto& [n, map] : tabProprietes) m_pclTable->tabColonnes[size_t(n)].mapProprietes = map;
  }
  void Construit(const char16_t* pszLibelle = u"LIB_Model", const char16_t* pszRubrique = u"RUB_Model") {
    CConstructeurEtatSurTable::STBluePrint st(m_pclEtat, u"TABLE_T", m_pclTable, pszLibelle, pszRubrique);
    // The returned value is not used: cases judge the outcome by m_clErreur and by the state of
    // the report.
    CConstructeurEtatSurTable::bConstruit(st, &m_clErreur);
  }
  // The generated fields, in the order they were made.
  std::vector<CChampExe*> Generes() const {
    std::vector<CChampExe*> tab;
    // Walking block by block puts all the header's labels ahead of the body's items, hence the
    // sort below. The m_bDuplique test leaves out the fields that came from the definition.
    for (int b = 0; b < m_pclEtat->nGetNbBlocs(); ++b)
      for (int i = 0; i < m_pclEtat->pclGetBloc(b)->nGetNbChamps(); ++i)
        if (CChampExe* pcl = m_pclEtat->pclGetBloc(b)->pclGetChamp(i); pcl->m_bDuplique != 0) tab.push_back(pcl);
    // by the counter that ends each name
    const auto Numero = [](CChampExe* pcl) {
      // Only the digits at the very end count: TableGen1Lib1 gives 1 from its last character,
      // because the scan stops at the b. A name without a final digit would make std::stoi throw.
      const std::u16string s = pcl->pszGetNom();
      size_t n = s.size();
      while (n > 0 && s[n - 1] >= u'0' && s[n - 1] <= u'9') --n;
      return std::stoi(std::string(s.begin() + long(n), s.end()));
    };
    // The order is numeric, since as text 10 would come before 2, and one case makes eleven
    // fields.
    std::sort(tab.begin(), tab.end(), [&](CChampExe* a, CChampExe* b) { return Numero(a) < Numero(b); });
    return tab;
  }
  static std::u16string Nom(CChampExe* pcl) { return pcl->pszGetNom(); }
  static std::u16string Libelle(CChampExe* pcl) {
    CAny cl;
    CXError clErreur(&gstModuleDef);
    pcl->bGetPropriete(15, &cl, &clErreur);
    CXYStringW s;
    cl.nGetTexteW(&s, 0);
    // An empty value is answered with a literal, so pGetBuffer is called only when there is text.
    return s.bEstVide() ? u"" : s.pGetBuffer();
  }

  kltest::CPasserelleEssai m_clPasserelle;
  // The fixture owns one reference to the report and one to the table; null means there is nothing
  // for TearDown to release.
  CEtatExe* m_pclEtat = nullptr;
  CTableHoteVM* m_pclTable = nullptr;
  // Shared by all passes of a case: nRemplacements adds up over them, while nSansStyle keeps the
  // last answer.
  CImprimeurEssai m_clImprimeur;
  CXError m_clErreur{&gstModuleDef};
};

TEST_F(ConstructeurEtatSurTable, ALabelAndAnItemPerVisibleColumnSideBySide) {
  Charge();
  Table({100, 200, 50, 80});
  // Hiding one of four columns leaves three, and a label and an item for each make the six fields
  // expected below.
  m_pclTable->tabColonnes[2].bVisible = false;
  m_pclTable->nColonneArbre = 3;
  Construit();
  EXPECT_EQ(m_clImprimeur.nRemplacements, 1) << "a table-control source replaces the report's";
  EXPECT_EQ(m_pclEtat->nTypeEtat, 2);
  EXPECT_EQ(m_pclEtat->nTypeSource, 2);
  const std::vector<CChampExe*> tab = Generes();
  ASSERT_EQ(tab.size(), 6u);
  const char16_t* asNoms[] = {u"TableGenLib1", u"TableGenRub2", u"TableGenLib3", u"TableGenRub4", u"TableGenLib5",
                              u"TableGenRub6"};
  // Fields come in pairs, so i / 2 picks the column: ranks 4 and 5 belong to column 3, as column 2
  // is hidden.
  const int anColonnes[] = {0, 1, 3};
  double x = 0;
  for (size_t i = 0; i < tab.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Nom(tab[i]), asNoms[i]);
    const int nColonne = anColonnes[i / 2];
    // The hidden column takes no room: the third pair starts at (100 + 200) pixels, or 79.375 mm,
    // without the 50 pixels of column 2.
    const double w = m_pclTable->tabColonnes[size_t(nColonne)].nLargeur * MM_PAR_PIXEL;
    EXPECT_NEAR(tab[i]->rectGet().dGauche, x, 1e-9);
    EXPECT_NEAR(tab[i]->rectGet().dDroite, x + w, 1e-9);
    // The field keeps the index in the full column list, so the last pair holds 3 and not its
    // visible rank 2.
    EXPECT_EQ(tab[i]->m_nOptionAffichage2, uint32_t(nColonne));
    EXPECT_EQ(tab[i]->bEstVisible(), 1);
    if (i % 2 == 0) {
      EXPECT_EQ(tab[i]->pclGetBloc()->nGetTypeElementCode(), 2);
      EXPECT_EQ(Libelle(tab[i]), m_pclTable->tabColonnes[size_t(nColonne)].sLibelle);
    } else {
      EXPECT_EQ(tab[i]->pclGetBloc()->nGetTypeElementCode(), 4);
      EXPECT_EQ(std::u16string(tab[i]->sGetLiaison().pGetBuffer()), m_pclTable->tabColonnes[size_t(nColonne)].sNom);
      EXPECT_EQ(tab[i]->m_bRubriqueHierarchique, nColonne == 3 ? 1u : 0u) << "the tree column's item";
      // The position moves on only after the item, because a label and its item share the same
      // left and right edges.
      x += w;
    }
  }
  // The templates only serve as models: after a successful construction they are hidden and the
  // generated fields show instead.
  EXPECT_EQ(m_pclEtat->pclChercheChamp(u"LIB_Model")->bEstVisible(), 0);
  EXPECT_EQ(m_pclEtat->pclChercheChamp(u"RUB_Model")->bEstVisible(), 0);
  EXPECT_EQ(m_pclEtat->pclGetBlocParType(2)->m_bEnTeteRepete, 1u);
}

TEST_F(ConstructeurEtatSurTable, EachColumnKindGetsItsField) {
  Charge();
  // Property 2 is the column's kind: 10, 5 and 8 give field types 16, 26 and 18, and 110 gives no
  // item. Column 4 has no kind but has property 42 set, which gives type 39. Properties 56 and 57
  // become the bounds 5 and 50 of the first item; for the last column, 61 sets the value type and
  // 39 the variable height.
  Table({100, 100, 100, 100, 100, 100},
        {{0, {{2, 10}, {56, 5}, {57, 50}}}, {1, {{2, 5}}}, {2, {{2, 8}}}, {3, {{2, 110}}}, {4, {{42, true}}},
         {5, {{2, 85}, {61, 7}, {39, true}}}});
  Construit();
  const std::vector<CChampExe*> tab = Generes();
  // Six labels and five items. Columns 0 to 2 take ranks 0 to 5, column 3 has only its label at
  // rank 6, and column 4 starts at rank 7.
  ASSERT_EQ(tab.size(), 11u) << "no item field for the kind-110 column";
  std::vector<uint16_t> tabTypes;
  for (CChampExe* pcl : tab)
    if (pcl->pclGetBloc()->nGetTypeElementCode() == 4) tabTypes.push_back(pcl->nGetTypeElementCode());
  EXPECT_EQ(tabTypes, (std::vector<uint16_t>{16, 26, 18, 39, 15}));
  ASSERT_NE(tab[1]->m_pclCalcul, nullptr);
  EXPECT_EQ(tab[1]->m_pclCalcul->nGetBorneInferieure(), 5);
  EXPECT_EQ(tab[1]->m_pclCalcul->nGetBorneSuperieure(), 50);
  EXPECT_EQ(Libelle(tab[6]), u"") << "the kind-110 column's label has no caption";
  // Column 4 starts after four widths, 400 pixels or about 105.83 mm, so the column without an
  // item still takes its place.
  EXPECT_NEAR(tab[7]->rectGet().dGauche, 4 * 100 * MM_PAR_PIXEL, 1e-9) << "its width still counts";
  CChampExe* pclLecture2 = tab[10];
  EXPECT_EQ(pclLecture2->nGetOptionLectureSource(), 1u);
  EXPECT_EQ(pclLecture2->m_nTypeValeur, 7);
  EXPECT_EQ(pclLecture2->m_bHauteurVariableChamp, 1u);
  // A field of variable height makes its block variable too.
  EXPECT_EQ(pclLecture2->pclGetBloc()->bGetHauteurVariable(), 1);
}

TEST_F(ConstructeurEtatSurTable, ThePrefixAvoidsTheReportsOwnNames) {
  // A prefix is refused as soon as a name in the report begins with it, even without an exact
  // clash: one column makes only numbers 1 and 2, yet TableGenRub3 moves the prefix on to
  // TableGen1. In the third case TableGen and TableGen1x rule out the first two prefixes, leaving
  // TableGen2.
  const struct {
    std::vector<const char16_t*> noms;
    const char16_t* premier;
  } cas[] = {{{}, u"TableGenLib1"}, {{u"TableGenRub3"}, u"TableGen1Lib1"}, {{u"TableGen", u"TableGen1x"}, u"TableGen2Lib1"}};
  for (const auto& k : cas) {
    std::vector<def::Champ> tab;
    for (const char16_t* psz : k.noms) tab.push_back(Champ(psz, 15));
    Charge(14, tab);
    Table({100});
    Construit();
    ASSERT_FALSE(Generes().empty());
    EXPECT_EQ(Nom(Generes()[0]), k.premier);
    m_pclEtat->Release();
    m_pclEtat = nullptr;
    m_pclTable->Release();
    m_pclTable = nullptr;
  }
}

TEST_F(ConstructeurEtatSurTable, OrientationAndPagesAcrossFollowTheTablesWidth) {
  // In millimetres, 680 pixels are about 179.92, 718 about 189.97 and 1701 about 450.06, against
  // 190 usable in portrait. Turning the page widens the blocks by 277 - 190 = 87. For 1701 pixels,
  // two pages give 380 and are too narrow, so three are taken: 570 in all, a widening of 380.
  const struct {
    const char* quoi;
    int pixels;
    uint32_t etirement;
    bool portrait, plusieurs;
    int pages;
    double elargi;  // the body's and the header's widening, mm
  } cas[] = {
      {"fits with room to spare", 680, 1, true, false, 1, 0},
      // no fit in portrait and no turn, yet one page across: not several pages across
      {"0.03 mm to spare is no fit", 718, 1, true, false, 1, 0},
      {"fits in landscape", 718, 0, false, false, 1, 87},
      {"three pages across", 1701, 1, true, true, 3, 380},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.quoi);
    // The stretch value decides between the two 718-pixel rows: with 0 the page turns to
    // landscape, with 1 it stays in portrait.
    Charge(14, {}, k.etirement);
    Table({k.pixels});
    Construit();
    EXPECT_EQ(m_pclEtat->bPortrait, k.portrait);
    EXPECT_EQ(m_pclEtat->bPlusieursPagesEnLargeur, k.plusieurs);
    EXPECT_EQ(m_pclEtat->nNbPagesEnLargeur, k.pages);
    // The header must widen exactly as the body does, or the labels would run past their block
    // while the items fit.
    EXPECT_NEAR(m_pclEtat->pclGetBlocParType(4)->rectGet().dDroite, 190 + k.elargi, 1e-9);
    EXPECT_NEAR(m_pclEtat->pclGetBlocParType(2)->rectGet().dDroite, 190 + k.elargi, 1e-9);
    m_pclEtat->Release();
    m_pclEtat = nullptr;
    m_pclTable->Release();
    m_pclTable = nullptr;
  }
}

// The printer is told whether the control answered its style query with 0; a control with a
// style of its own gives the templates its fonts and colours only when it answers otherwise.
TEST_F(ConstructeurEtatSurTable, TheStyleQueryTellsThePrinterAndGatesTheTableStyle) {
  for (const int nReponse : {0, 1}) {
    SCOPED_TRACE(nReponse);
    Charge();
    Table({100});
    m_pclTable->nReponseStyle = nReponse;
    // The control has a style in both passes, so its answer to the query is the only thing that
    // differs.
    m_pclTable->bStyle = true;
    // Sixteen units are the fifteen characters of the name and its terminator.
    std::char_traits<char16_t>::copy(m_pclTable->stStyle.stPoliceCellule.lfFaceName, u"Liberation Mono", 16);
    Construit();
    EXPECT_EQ(m_clImprimeur.nSansStyle, nReponse == 0 ? 1 : 0);
    // The font is read from the item template itself, since that is where the table's style is
    // applied before fields are made from it.
    const std::u16string sPolice = m_pclEtat->pclChercheChamp(u"RUB_Model")->m_stPolice.lfFaceName;
    EXPECT_EQ(sPolice == u"Liberation Mono", nReponse != 0) << std::string(sPolice.begin(), sPolice.end());
    m_pclEtat->Release();
    m_pclEtat = nullptr;
    m_pclTable->Release();
    m_pclTable = nullptr;
  }
}

TEST_F(ConstructeurEtatSurTable, ATemplateOfTheWrongKindStopsTheConstruction) {
  // The label template must be of type 14 and the item template of type 15. The rows try a label
  // of type 15, an item name that does not exist, and an item name that leads to a field of type
  // 14; the last two share one error.
  const struct {
    uint16_t typeLibelle;
    const char16_t* rubrique;
    uint32_t erreur;
  } cas[] = {{15, u"RUB_Model", ERR_MODELE_LIBELLE_TABLE}, {14, u"NoSuchField", ERR_MODELE_RUBRIQUE_TABLE},
             {14, u"LIB_Model", ERR_MODELE_RUBRIQUE_TABLE}};
  for (const auto& k : cas) {
    Charge(k.typeLibelle);
    Table({100, 100});
    // The error object outlives each pass. Without the reset, the second row's error would still
    // be there for the third, which expects the same one, and a missing error would go unnoticed.
    m_clErreur.Reinitialise();
    Construit(u"LIB_Model", k.rubrique);
    EXPECT_EQ(m_clErreur.nGetIdErreur(), k.erreur);
    // A refused template leaves the report without generated fields, whatever the number of
    // columns, and the hiding seen after a success does not happen.
    EXPECT_TRUE(Generes().empty());
    EXPECT_EQ(m_pclEtat->pclChercheChamp(u"LIB_Model")->bEstVisible(), 1) << "the templates stay visible";
    EXPECT_EQ(m_pclEtat->pclChercheChamp(u"RUB_Model")->bEstVisible(), 1);
    m_pclEtat->Release();
    m_pclEtat = nullptr;
    m_pclTable->Release();
    m_pclTable = nullptr;
  }
}

}  // namespace
