/*
 * Checks how the report engine lays blocks out on pages, by comparing the commands a test job
 * received with expected lines. A test fills the print-start record, starts the engine, hands it
 * blocks through PrintElement() and normally calls Finish() before it reads tabLignes(). The
 * engine asks for page tops, footers and column headers through callbacks whose context is an
 * STRapport. An expected line gives a name, then left,top-right,bottom in millimetres; SAUT is a
 * page break, FIN the end, and a quote mark after a name marks a part carried to a later page. The
 * test page is 50 mm wide and 100 mm high.
 */
#include "print/layout/CMoteurEtat.h"

#include <gtest/gtest.h>

#include "foundation/host/HostServices.h"
#include "outputs/images/CImageExt.h"
#include "platform/vm/lib/CVMLocale.h"
#include "tests/print/layout/MoteurEssai.h"
#include "tests/support/HostFixture.h"

using kltest::CElementEssai;
using kltest::CJobEssai;
using Lignes = std::vector<std::string>;

namespace {

// Holds one reference on each element for as long as the list lives. The list itself has a single
// owner: Release() gives the references back and deletes it, so it has to be made with new and
// released once.
class CListeHaut final : public ITTableau<IPrnElement*> {
 public:
  explicit CListeHaut(std::vector<IPrnElement*> t) : m_t(std::move(t)) {
    for (auto* e : m_t) e->AddRef();
  }
  int nGetVersion() override { return 1; }
  void Release() override {
    for (auto* e : m_t) e->Release();
    delete this;
  }
  int nGetNombre() override { return static_cast<int>(m_t.size()); }
  // Lends the pointer without a new reference; the list's own reference keeps the element alive.
  IPrnElement* pGetElement(int i) override { return m_t[i]; }

 private:
  std::vector<IPrnElement*> m_t;
};

// What the report side hands the engine through the print-start record's callbacks.
struct STRapport {
  // Each of the three pointers that is set owns a reference, released by the fixture's TearDown or
  // by the test that made its own record.
  CElementEssai* pclHaut = nullptr;
  CElementEssai* pclBas = nullptr;
  CElementEssai* pclEnTete = nullptr;
  int nAppelsHaut = 0;
};

// Returns null when the report has no page top. Otherwise each call makes a new list, which the
// caller has to release.
ITTableau<IPrnElement*>* HautDePage(void* p, int) {
  auto* r = static_cast<STRapport*>(p);
  r->nAppelsHaut++;
  return r->pclHaut != nullptr ? new CListeHaut({r->pclHaut}) : nullptr;
}

void BasDePage(void* p, IPrnElement** ppBas, IPrnElement**, IPrnElement**, int*, double) {
  auto* r = static_cast<STRapport*>(p);
  if (r->pclBas == nullptr) return;
  // The receiver gets a reference of its own, so the same footer can be handed out for page after
  // page and still belong to the record. Without a footer *ppBas is left as it was.
  r->pclBas->AddRef();
  *ppBas = r->pclBas;
}

// Placing a block writes its page rectangle into it: like the report printer, the callback
// hands out the header at its own place each time.
void EnTeteColonne(void* p, IPrnElement** pp) {
  CElementEssai* e = static_cast<STRapport*>(p)->pclEnTete;
  // Top and left go back to 0 and the size comes from the header itself, so the place written for
  // one column does not shift it in the next. No reference is added here, unlike in BasDePage.
  const CRectBloc r{0, e->dGetHauteur(), 0, e->dGetLargeur()};
  e->SetRect(&r);
  *pp = e;
}

class MoteurEtat : public ::testing::Test {
 protected:
  void SetUp() override {
    kltest::InstalleServicesHote();
    // The callbacks get this pointer as p and cast it back, so it has to point to an STRapport.
    m_stInfo.pContexte = &m_stRapport;
  }
  void TearDown() override {
    // Gives back the creation reference that Bloc() kept. Children added with Ajoute() are not in
    // this list, only their parents are.
    for (auto* e : m_tabElements) e->Release();
    for (auto* e : {m_stRapport.pclHaut, m_stRapport.pclBas, m_stRapport.pclEnTete})
      if (e != nullptr) e->Release();
  }
  void Demarre() {
    // The record goes in before the start, so tests fill m_stInfo before they call Demarre(). The
    // same test job serves for both job parameters of the engine.
    m_clMoteur.SetInfoImpression(m_stInfo);
    m_clMoteur.Demarre(0, &m_clJob, &m_clJob, m_stInfo.bNbPages, 0);
  }
  // Makes a block with its corner at 0,0 and keeps it for TearDown. By default it may not be cut,
  // so it moves to the next page whole when the rest of the page is too short.
  CElementEssai* Bloc(const char* psz, double h, double w = 10.0, int nType = eBLOC_CORPS, BOOL bInsecable = 1) {
    auto* e = new CElementEssai(psz, nType, 0.0, h, 0.0, w);
    e->m_bInsecable = bInsecable;
    m_tabElements.push_back(e);
    return e;
  }
  BOOL Place(IPrnElement* e) {
    // The engine needs this out value, but the tests judge by the queue and do not look at it.
    int bNeTientPas = 0;
    return m_clMoteur.PrintElement(nullptr, e, 1, 0.0, &bNeTientPas, 0, 0);
  }
  void Termine() {
    // Both start with values other than the expected ones, so the checks also show that Finish()
    // writes them.
    int nErreur = 1, nCode = 0;
    ASSERT_TRUE(m_clMoteur.Finish(&nErreur, &nCode));
    EXPECT_EQ(nErreur, 0);
    EXPECT_EQ(nCode, -1);
  }
  // Looks at the error the job has recorded; the engine leaves this id there when it omits
  // something.
  bool bAverti() const { return m_clJob.m_clErreur.nGetIdErreur() == CMoteurEtat::kIdAvertissementOmis; }

  CJobEssai m_clJob;
  CMoteurEtat m_clMoteur;
  STInfoImpression m_stInfo;
  STRapport m_stRapport;
  std::vector<CElementEssai*> m_tabElements;
};

TEST_F(MoteurEtat, FitToleranceIsOneTenthOfAMillimetreInclusive) {
  // r is the height left and h the height of the block. 10.8 - 10.7 comes out slightly above 0.1
  // in binary and 0.3 - 0.2 slightly below, yet both count as 0.1, while an excess of 1e-7 at 100
  // mm is refused. With only 0.05 mm left, a block of exactly that height fits, but 0.01 and 0.06
  // do not.
  struct {
    double r, h;
    BOOL bTient;
  } tab[] = {
      {10.0, 10.0, 1},  {10.0, 10.1, 1},   {10.7, 10.8, 1},   {0.7, 0.8, 1},  {0.2, 0.3, 1},
      {10.0, 10.11, 0}, {10.0, 5.0, 1},    {0.05, 0.05, 1},   {0.05, 0.01, 0}, {0.05, 0.06, 0},
      {0.1, 0.2, 1},    {0.3 - 0.2, 0.2, 1}, {100.0, 100.1 + 1e-7, 0},
  };
  Demarre();
  for (auto& t : tab) {
    m_clMoteur.SetHauteurUtile(t.r);
    CElementEssai* e = Bloc("e", t.h);
    EXPECT_EQ(m_clMoteur.bTient(e), t.bTient) << "remaining " << t.r << " height " << t.h;
  }
}

TEST_F(MoteurEtat, BlocksFlowDownPagesBetweenPageTopAndFooter) {
  m_stRapport.pclHaut = new CElementEssai("H", eBLOC_HAUTDEPAGE, 0, 10, 0, 10);
  m_stRapport.pclBas = new CElementEssai("B", eBLOC_BASDEPAGE, 0, 5, 0, 10);
  m_stInfo.pfnHautDePage = HautDePage;
  m_stInfo.pfnBasDePage = BasDePage;
  // The reserve ends the body at 95. With the page top, A1 and A2 reach 90, and the 5 mm left
  // cannot take the 40 mm of A3, which opens page 2.
  m_stInfo.dReserveBasPage = 5.0;
  Demarre();
  for (const char* psz : {"A1", "A2", "A3"}) ASSERT_TRUE(Place(Bloc(psz, 40.0)));
  Termine();
  EXPECT_EQ(m_clJob.tabLignes(), (Lignes{"H 0,0-10,10", "A1 0,10-10,50", "A2 0,50-10,90", "B 0,95-10,100", "SAUT",
                                         "H 0,0-10,10", "A3 0,10-10,50", "B 0,95-10,100", "FIN"}));
  // The first page is not counted, so two pages give 1.
  EXPECT_EQ(m_clMoteur.nGetPagesDemarrees(), 1);
  EXPECT_FALSE(bAverti());
}

TEST_F(MoteurEtat, ExplicitPageBreakQueuesOneBreakAndNoneBeforeTheFirstPage) {
  Demarre();
  EXPECT_TRUE(m_clMoteur.bSautPageMoteur());  // nothing placed yet: the job opened page 1
  ASSERT_TRUE(Place(Bloc("A", 20.0)));
  EXPECT_TRUE(m_clMoteur.bSautPageMoteur());
  // B would fit under A at 20, so its place at 0 comes from the break alone.
  ASSERT_TRUE(Place(Bloc("B", 20.0)));
  Termine();
  EXPECT_EQ(m_clJob.tabLignes(), (Lignes{"SAUT", "A 0,0-10,20", "SAUT", "B 0,0-10,20", "FIN"}));
}

TEST_F(MoteurEtat, ColumnsInBothOrdersRepeatTheirHeader) {
  struct {
    int nOrdre;
    Lignes tab;
  } tabCas[] = {
      {1, {"P 0,0-40,10", "T 0,5-20,10", "A 0,10-20,70", "T 20,5-40,10", "B 20,10-40,70", "SAUT", "P 0,0-40,10",
           "T 0,5-20,10", "C 0,10-20,70", "FIN"}},
      {0, {"P 0,0-40,10", "T 20,5-40,10", "A 20,10-40,70", "T 0,5-20,10", "B 0,10-20,70", "SAUT", "P 0,0-40,10",
           "T 20,5-40,10", "C 20,10-40,70", "FIN"}},
  };
  for (auto& cas : tabCas) {
    CJobEssai clJob;
    CMoteurEtat clMoteur;
    STRapport stRapport;
    stRapport.pclHaut = new CElementEssai("P", eBLOC_HAUTDEPAGE, 0, 10, 0, 40);
    // The header is drawn at 5 to 10, over the lower half of the page top, so the blocks still
    // start at 10. That is why 100 - 10 - 60 = 30 mm remain at the end.
    stRapport.pclEnTete = new CElementEssai("T", eBLOC_CORPS, 0, 5, 0, 20);
    STInfoImpression st;
    st.pContexte = &stRapport;
    st.pfnHautDePage = HautDePage;
    st.pfnEnTeteColonne = EnTeteColonne;
    st.bModeColonne = 1;
    st.nNbColonnes = 2;
    clMoteur.SetInfoImpression(st);
    clMoteur.Demarre(0, &clJob, &clJob, 0, 0);
    // 1 fills the columns from left to right and 0 from right to left; the page top is the same in
    // both.
    clMoteur.SetPasse(cas.nOrdre);
    for (const char* psz : {"A", "B", "C"}) {
      // Two blocks of 60 mm cannot share the 90 mm under the page top, so each takes a column, and
      // C goes to the next page because there are only two.
      auto* e = new CElementEssai(psz, eBLOC_CORPS, 0, 60, 0, 20);
      int b = 0;
      ASSERT_TRUE(clMoteur.PrintElement(nullptr, e, 1, 0.0, &b, 0, 0));
      e->Release();
    }
    int nErreur, nCode;
    ASSERT_TRUE(clMoteur.Finish(&nErreur, &nCode));
    EXPECT_EQ(clJob.tabLignes(), cas.tab) << "column order " << cas.nOrdre;
    EXPECT_DOUBLE_EQ(clMoteur.dGetHauteurRestante(), 30.0);  // the header took no height
    stRapport.pclHaut->Release();
    stRapport.pclEnTete->Release();
  }
}

TEST_F(MoteurEtat, BlockIsCutAtTheChosenZoneAndItsChildrenShared) {
  Demarre();
  ASSERT_TRUE(Place(Bloc("F", 70.0, 40.0)));
  CElementEssai* k = Bloc("K", 60.0, 40.0, eBLOC_CORPS, 0);
  k->Ajoute(new CElementEssai("c0", 14, 0, 20));
  k->Ajoute(new CElementEssai("c1", 14, 25, 45));
  k->Ajoute(new CElementEssai("c2", 14, 50, 60));
  // Cut at 25, K keeps 70 to 95 and its rest is 60 - 25 = 35 mm high. The children on the next
  // page lose the same 25 mm: c1 goes from 25 to 0 and c2 from 50 to 25.
  ASSERT_TRUE(Place(k));
  Termine();
  // zones 20-25, 45-50, 60-60; 30 mm left lies between the first two: cut at 25
  EXPECT_EQ(m_clJob.tabLignes(), (Lignes{"F 0,0-40,70", "K 0,70-40,95", "c0 0,70-10,90", "SAUT", "K' 0,0-40,35",
                                         "c1 0,0-10,20", "c2 0,25-10,35", "FIN"}));
  // The bottom edge is the bit of value 2, missing from 0xD, and the top edge the bit of value 1,
  // missing from 0xE. The cut changes K itself.
  EXPECT_EQ(k->m_nBordures, 0xD);  // no bottom edge above the cut
  // Entry 4 is the continuation K', after F, K, c0 and the break.
  auto* pclReste = static_cast<CElementEssai*>(m_clJob.m_tabQueue[4].pclElement);
  EXPECT_EQ(pclReste->m_nBordures, 0xE);  // no top edge below it
}

TEST_F(MoteurEtat, BlockBeforeItsFirstZoneMovesWhole) {
  Demarre();
  ASSERT_TRUE(Place(Bloc("F", 90.0, 40.0)));
  CElementEssai* k = Bloc("K", 40.0, 40.0, eBLOC_CORPS, 0);
  // The child fills 0 to 20, so K cannot be cut before 20, and F leaves only 10 mm.
  k->Ajoute(new CElementEssai("c0", 14, 0, 20));
  ASSERT_TRUE(Place(k));
  Termine();
  EXPECT_EQ(m_clJob.tabLignes(), (Lignes{"F 0,0-40,90", "SAUT", "K 0,0-40,40", "c0 0,0-10,20", "FIN"}));
}

TEST_F(MoteurEtat, TextFieldIsSplitOverTwoPages) {
  // the text is broken by the rules of the host's language
  klvm::CVMLocale clLocale(12);
  // clLocale ends with this test, so the former pointer is kept to be put back into the global.
  IVMLocale* pclAvant = g_pclVMLocale;
  g_pclVMLocale = &clLocale;
  Demarre();
  ASSERT_TRUE(Place(Bloc("F", 80.0, 40.0)));
  CElementEssai* t = Bloc("T", 40.0, 40.0, eBLOC_CORPS, 0);
  CElementEssai* x = t->Ajoute(new CElementEssai("X", 14, 0, 40, 0, 40));
  // T and X are both made breakable, and X is marked as a field, so that its text can be divided
  // between the pages.
  x->m_bInsecable = 0;
  x->m_bChamp = 1;
  std::u16string sTexte;
  // Ten rows of ten equal letters, a to j, so the letters show which rows landed on which page.
  for (int i = 0; i < 100; i++) sTexte += static_cast<char16_t>(u'a' + i / 10);
  x->SetTexte(sTexte.c_str());
  // The height of the rest follows from its text, six lines of 5 mm, and not from the 40 - 20 = 20
  // mm left over from the block.
  ASSERT_TRUE(Place(t));
  Termine();
  // 20 mm hold four lines of ten characters; the sixty left need 30 mm on the next page
  EXPECT_EQ(m_clJob.tabLignes(),
            (Lignes{"F 0,0-40,80", "T 0,80-40,100", "X 0,80-40,100", "SAUT", "T' 0,0-40,30", "X' 0,0-40,30", "FIN"}));
  // Entries 2 and 5 of the queue are X and X', the two parts of the field.
  auto sTexteCmd = [&](int i) { return kltest::sUtf8(m_clJob.m_tabQueue[i].pclElement->pszGetTexte()); };
  EXPECT_EQ(sTexteCmd(2), std::string(10, 'a') + std::string(10, 'b') + std::string(10, 'c') + std::string(10, 'd'));
  EXPECT_EQ(sTexteCmd(5).size(), 60u);
  EXPECT_EQ(sTexteCmd(5).substr(0, 10), std::string(10, 'e'));
  g_pclVMLocale = pclAvant;
  // With an empty list the loop below would check nothing.
  ASSERT_FALSE(m_clJob.m_tabLangues.empty());
  for (int n : m_clJob.m_tabLangues) EXPECT_EQ(n, 12);
}

TEST_F(MoteurEtat, OverflowOnTheRightGoesToTheNextPageInWidth) {
  m_stInfo.nNbPagesEnLargeur = 3;
  Demarre();
  CElementEssai* w = Bloc("W", 10.0);
  // CRectBloc takes top, bottom, left, right. The cast allows the address of a temporary to be
  // passed; it lives only until the end of this statement.
  w->SetRect(&(const CRectBloc&)CRectBloc{0, 10, 30, 80});
  // This option lets the part beyond the right edge be carried over. W runs from 30 to 80 on a
  // page 50 mm wide, so it appears again at -20 to 30. V begins at 60, past the edge, and is
  // printed only on the second page, at 10 to 40.
  w->m_bOptionBloc = 1;
  CElementEssai* v = Bloc("V", 10.0);
  v->SetRect(&(const CRectBloc&)CRectBloc{0, 10, 60, 90});
  v->m_bOptionBloc = 1;
  CElementEssai* n = Bloc("N", 10.0);
  n->SetRect(&(const CRectBloc&)CRectBloc{0, 10, 60, 90});  // no block option: never carried
  ASSERT_TRUE(Place(w));
  ASSERT_TRUE(Place(v));
  ASSERT_TRUE(Place(n));
  Termine();
  EXPECT_EQ(m_clJob.tabLignes(),
            (Lignes{"W 30,0-80,10", "N 60,20-90,30", "SAUT", "W' -20,0-30,10", "V' 10,10-40,20", "FIN"}));
  EXPECT_EQ(m_clMoteur.nGetSuitePage(0), 2);
  EXPECT_EQ(m_clMoteur.nGetSuitePage(1), 1);
  EXPECT_EQ(m_clMoteur.nGetEntreePage(1), 1);
}

TEST_F(MoteurEtat, ThirdPageInWidthCarriesNothingFurther) {
  m_stInfo.nNbPagesEnLargeur = 3;
  Demarre();
  CElementEssai* w = Bloc("W", 10.0);
  // 200 mm would need four pages of 50, but the strip has three. Each further copy moves 50 mm to
  // the left, and the last one, at -100 to 100, is not continued although it still passes the
  // edge.
  w->SetRect(&(const CRectBloc&)CRectBloc{0, 10, 0, 200});
  w->m_bOptionBloc = 1;
  ASSERT_TRUE(Place(w));
  Termine();
  EXPECT_EQ(m_clJob.tabLignes(),
            (Lignes{"W 0,0-200,10", "SAUT", "W' -50,0-150,10", "SAUT", "W'' -100,0-100,10", "FIN"}));
}

TEST_F(MoteurEtat, NoRunLoopsWithoutEnd) {
  {  // a strip without limit and an element wider than any strip of pages
    Demarre();
    // 0 sets no limit on the pages side by side, so only kPagesLargeurMax ends this run.
    m_clMoteur.SetNbPagesEnLargeur(0);
    CElementEssai* w = Bloc("W", 10.0);
    w->SetRect(&(const CRectBloc&)CRectBloc{0, 10, 0, 1e9});
    w->m_bOptionBloc = 1;
    ASSERT_TRUE(Place(w));
    Termine();
    // The first page is not counted, hence the - 1.
    EXPECT_EQ(m_clMoteur.nGetPagesDemarrees(), CMoteurEtat::kPagesLargeurMax - 1);
    EXPECT_TRUE(bAverti());
  }
  {  // a breakable block a hundred pages high stops at the nesting depth
    CJobEssai clJob;
    CMoteurEtat clMoteur;
    clMoteur.SetInfoImpression(STInfoImpression{});
    clMoteur.Demarre(0, &clJob, &clJob, 0, 0);
    auto* e = new CElementEssai("E", eBLOC_CORPS, 0, 10000, 0, 10);
    // Being breakable, the block could leave a rest to be cut again on each page. The run ends
    // after kProfondeurMax further pages, with the warning that something was omitted.
    e->m_bInsecable = 0;
    int b = 0;
    EXPECT_TRUE(clMoteur.PrintElement(nullptr, e, 1, 0.0, &b, 0, 0));
    e->Release();
    EXPECT_EQ(clMoteur.nGetPagesDemarrees(), CMoteurEtat::kProfondeurMax);
    EXPECT_EQ(clJob.m_clErreur.nGetIdErreur(), CMoteurEtat::kIdAvertissementOmis);
  }
}

TEST_F(MoteurEtat, KeepWholeBlockTallerThanAPageMovesOnceThenIsDroppedWithAWarning) {
  Demarre();
  ASSERT_TRUE(Place(Bloc("A", 10.0)));
  // 150 mm fit on no page of 100, yet the call still reports success. One break is made for G,
  // then it is left out, and B takes the top of that same page.
  ASSERT_TRUE(Place(Bloc("G", 150.0)));
  ASSERT_TRUE(Place(Bloc("B", 10.0)));
  Termine();
  EXPECT_EQ(m_clJob.tabLignes(), (Lignes{"A 0,0-10,10", "SAUT", "B 0,0-10,10", "FIN"}));
  EXPECT_TRUE(bAverti());
}

TEST_F(MoteurEtat, ReportEndPlacements) {
  // With no option Z stands right above the footer, at 95 - 10 = 85. INFOIMP_FIN_EN_BAS puts Z at
  // the very bottom and lifts the footer to 85. INFOIMP_FIN_DANS_FLUX lets Z follow A directly at
  // 30 and leaves the footer in its place.
  struct {
    uint32_t nOptions;
    Lignes tab;
  } tabCas[] = {
      {0, {"A 0,0-10,30", "Z 0,85-10,95", "B 0,95-10,100", "FIN"}},
      {INFOIMP_FIN_EN_BAS, {"A 0,0-10,30", "B 0,85-10,90", "Z 0,90-10,100", "FIN"}},
      {INFOIMP_FIN_DANS_FLUX, {"A 0,0-10,30", "Z 0,30-10,40", "B 0,95-10,100", "FIN"}},
  };
  for (auto& cas : tabCas) {
    CJobEssai clJob;
    CMoteurEtat clMoteur;
    STRapport stRapport;
    stRapport.pclBas = new CElementEssai("B", eBLOC_BASDEPAGE, 0, 5, 0, 10);
    STInfoImpression st;
    st.pContexte = &stRapport;
    st.pfnBasDePage = BasDePage;
    st.dReserveBasPage = 5.0;
    st.nOptions = cas.nOptions;
    clMoteur.SetInfoImpression(st);
    clMoteur.Demarre(0, &clJob, &clJob, 0, 0);
    auto* a = new CElementEssai("A", eBLOC_CORPS, 0, 30, 0, 10);
    // The block type is what gives Z its special place; it is handed over like any body block.
    auto* z = new CElementEssai("Z", eBLOC_FINDOCUMENT, 0, 10, 0, 10);
    int b = 0;
    ASSERT_TRUE(clMoteur.PrintElement(nullptr, a, 1, 0.0, &b, 0, 0));
    ASSERT_TRUE(clMoteur.PrintElement(nullptr, z, 1, 0.0, &b, 0, 0));
    int nErreur, nCode;
    ASSERT_TRUE(clMoteur.Finish(&nErreur, &nCode));
    EXPECT_EQ(clJob.tabLignes(), cas.tab) << "options " << cas.nOptions;
    a->Release();
    z->Release();
    stRapport.pclBas->Release();
  }
}

TEST_F(MoteurEtat, PageTopTallerThanThePageIsLeftOutWithAWarning) {
  // 120 mm cannot fit on a page of 100 and another page would not help, so the page top is dropped
  // and A is still placed.
  m_stRapport.pclHaut = new CElementEssai("H", eBLOC_HAUTDEPAGE, 0, 120, 0, 10);
  m_stInfo.pfnHautDePage = HautDePage;
  Demarre();
  ASSERT_TRUE(Place(Bloc("A", 10.0)));
  EXPECT_TRUE(bAverti());
  for (auto& l : m_clJob.tabLignes()) EXPECT_NE(l.substr(0, 2), "H ");
}

TEST_F(MoteurEtat, PageTotalsReplaceThePlaceholder) {
  m_stInfo.bNbPages = 1;
  Demarre();
  EXPECT_FALSE(m_clJob.m_bAsynchrone);  // the worker waits for the totals
  // two reports in one job: the first starts on page 1, the second on page 3
  struct {
    const char16_t* psz;
    int nDebut;
  } tab[] = {{u"Page 1 / ...", 1}, {u"Page 2 / ...", 1}, {nullptr, 0}, {u"", 3}};
  std::vector<CElementEssai*> tabChamps;
  for (auto& t : tab) {
    // Two blocks of 60 mm do not fit on one page, so the four entries land on pages 1 to 4. The
    // null entry leaves page 3 without a counter field.
    CElementEssai* p = Bloc("P", 60.0, 40.0);
    if (t.psz != nullptr) {
      CElementEssai* n = p->Ajoute(new CElementEssai("N", 14, 0, 5, 0, 30));
      n->m_bChamp = 1;
      n->m_bNbPages = 1;
      // Tells on which page the field's report begins. The totals are 2 - 1 + 1 = 2 for the first
      // report and 4 - 3 + 1 = 2 for the second.
      n->m_nDebutRapport = t.nDebut;
      n->SetTexte(t.psz);
      // The fields are read again after Finish(); their parent blocks are held until TearDown.
      tabChamps.push_back(n);
    }
    ASSERT_TRUE(Place(p));
  }
  Termine();
  EXPECT_TRUE(m_clJob.m_bAsynchrone);
  // One entry for each counter field, none for the block without one.
  ASSERT_EQ(m_clMoteur.tabGetInfosNbPages().nGetNombre(), 3);
  // the first report ends on the page before the second begins
  EXPECT_EQ(kltest::sUtf8(tabChamps[0]->pszGetTexte()), "Page 1 / 2");
  EXPECT_EQ(kltest::sUtf8(tabChamps[1]->pszGetTexte()), "Page 2 / 2");
  // The text was empty, with no placeholder to replace, so the field shows the total alone.
  EXPECT_EQ(kltest::sUtf8(tabChamps[2]->pszGetTexte()), "2");
}

TEST_F(MoteurEtat, DeferredFieldIsEmittedAtTheEndOfItsPage) {
  Demarre();
  CElementEssai* a = Bloc("A", 20.0);
  CElementEssai* d = a->Ajoute(new CElementEssai("D", 14, 5, 10));
  // Holds D back until its page is complete. It follows B in the queue but keeps the place it has
  // inside A, 5 to 10.
  d->m_bDiffere = 1;
  ASSERT_TRUE(Place(a));
  ASSERT_TRUE(Place(Bloc("B", 20.0)));
  Termine();
  EXPECT_EQ(m_clJob.tabLignes(), (Lignes{"A 0,0-10,20", "B 0,20-10,40", "D 0,5-10,10", "FIN"}));
}

TEST_F(MoteurEtat, FlowOutputHasOneEndlessPage) {
  // With this output type the blocks run on past 100 mm, the complement block K is left out, and
  // an explicit break returns TRUE without queuing SAUT.
  m_clJob.m_nTypeSortie = 5;
  Demarre();
  for (const char* psz : {"A", "B", "C"}) ASSERT_TRUE(Place(Bloc(psz, 60.0)));
  ASSERT_TRUE(Place(Bloc("K", 60.0, 10.0, eBLOC_COMPLEMENTCORPS)));
  EXPECT_TRUE(m_clMoteur.bSautPageMoteur());
  Termine();
  EXPECT_EQ(m_clJob.tabLignes(), (Lignes{"A 0,0-10,60", "B 0,60-10,120", "C 0,120-10,180", "FIN"}));
}

// Counts references without ever deleting, as the instances are static. A count back at 1 shows
// that each reference taken was returned.
struct CImageEssai : CImageExt {
  int n = 1;
  uint32_t AddRef() override { return ++n; }
  uint32_t Release() override { return --n; }
};

TEST_F(MoteurEtat, BackgroundImageOfAPageIsKeptUnlessReplaced) {
  static CImageEssai s_clA, s_clB;
  // Static, so that the lambda below can reach it without a capture.
  static CImageExt* s_pclSuivante = nullptr;
  m_stInfo.pfnImageFondPage = [](void*, int) -> CImageExt* {
    // The callback gives a reference away with the image, so the one that is refused has to be
    // released just like the one that is kept.
    s_pclSuivante->AddRef();
    return s_pclSuivante;
  };
  Demarre();
  s_pclSuivante = &s_clA;
  EXPECT_TRUE(m_clMoteur.AjouteImageFondPage(0, this));
  s_pclSuivante = &s_clB;
  EXPECT_FALSE(m_clMoteur.AjouteImageFondPage(0, this));  // an object was given: the first stays
  IAddRefRelease* p = m_clMoteur.pGetImageFond(0);
  EXPECT_EQ(p, &s_clA);
  // pGetImageFond() hands the caller a reference; without this the final count would stay above 1.
  p->Release();
  // Unlike the second call above, this one replaces the image already kept for the page.
  EXPECT_TRUE(m_clMoteur.AjouteImageFondCourante(&s_clB));
  p = m_clMoteur.pGetImageFond(0);
  EXPECT_EQ(p, &s_clB);
  p->Release();
  // Closing drops the engine's hold on its current image, so it has to come before the counts are
  // checked.
  m_clMoteur.Ferme();
  EXPECT_EQ(s_clA.n, 1);
  EXPECT_EQ(s_clB.n, 1);
}

}  // namespace
