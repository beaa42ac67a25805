// Walks over a report tree: order and result codes, host visitors, and the model's own
// visitors (print reset, sub-report VMs, layers, stretch and anchoring).
#include <gtest/gtest.h>

#include <string>

#include "platform/vm/api/IMainModel.h"
#include "platform/vm/lib/CMainModel.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/IObjetAPCodeETA.h"
#include "report/model/visitors/IVisiteurEtatExe.h"
#include "report/model/visitors/IVisiteurHote.h"
#include "report/model/visitors/VisiteursEtat.h"
#include "tests/report/model/EtatEssai.h"
#include "tests/support/PrincipalInstalle.h"

namespace {

// Loads the same small report before each test, two blocks of two fields and a sub-report with one
// block, then runs visitors or model calls over it. Walks are checked by the names they record and
// the code they return; the other operations by the rectangles, fonts, visibility, VMs or page
// sizes they leave behind.
std::string Nom(CObjetAPCodeETA* p) {
  std::string s;
  // Cutting each UTF-16 unit to one char loses nothing here, because the names in the tree are
  // ASCII.
  for (const WCHAR* c = p->pszGetNom(); *c; ++c) s += static_cast<char>(*c);
  return s;
}

// Records the names it sees; the answers come from a table by name.
struct Journal final : IVisiteurEtatExe {
  int nVisiteEtat(CEtatExe* p, int) override { return Note(p, 2); }
  int nVisiteBloc(CBlocExe* p, int) override { return Note(p, 2); }
  int nVisiteChamp(CChampExe* p, int) override { return Note(p, 1); }
  int nVisiteEtatInterne(CEtatExe* p, int) override { return Note(p, 2, "*"); }
  int nGetOrdre(int) override { return nOrdre; }
  int Note(CObjetAPCodeETA* p, int nDefaut, const char* pszMarque = "") {
    s += pszMarque + Nom(p) + " ";
    // The name is logged before the answer is chosen, so an element that stops or skips still
    // shows. 3 ends the walk, 1 leaves out what lies below the element, and 2 goes on down.
    return Nom(p) == sArret ? 3 : Nom(p) == sSaut ? 1 : nDefaut;
  }
  // No element is named "-", so by default nothing stops or skips.
  std::string s, sArret = "-", sSaut = "-";
  int nOrdre = 0;
};

def::Etat Arbre() {
  def::Etat e;
  e.nom = u"E";
  e.type = 7;
  for (const char16_t* nomBloc : {u"B1", u"B2"}) {
    def::Bloc b;
    b.element.nom = nomBloc;
    // The order is top, bottom, left, right: this block is 20 high and 100 wide.
    b.element.rect = {0, 20, 0, 100};
    for (const char16_t* suffixe : {u"a", u"b"}) {
      def::Champ c;
      c.element.nom = std::u16string(nomBloc) + suffixe;
      c.element.type = 15;
      c.element.rect = {2, 10, 10, 50};
      b.champs.push_back(c);
    }
    e.blocs.push_back(b);
  }
  def::Etat sous;
  sous.nom = u"S";
  def::Bloc b;
  b.element.nom = u"SB";
  sous.blocs.push_back(b);
  e.sousEtats.push_back(sous);
  return e;
}

class Visites : public ::testing::Test {
 protected:
  void SetUp() override {
    CXError clErreur(&gstModuleDef);
    etat = essai::Charge(Arbre(), clErreur);
    // A fatal failure in SetUp keeps the test body from running, so the tests use the report
    // without checking it.
    ASSERT_NE(etat.pcl, nullptr);
  }
  essai::EtatTenu etat;
};

TEST_F(Visites, WalkOrderAndResults) {
  struct Cas {
    std::string arret, saut;
    // Order 1 moves only the reports after their content: "SB *S E" ends the log, while a block
    // still comes before its fields.
    int ordre;
    std::string vu;
    // A skip comes back as 1 only from the root; skipping B1 still ends in 2.
    int resultat;
  } cas[] = {
      {"-", "-", 0, "E B1 B1a B1b B2 B2a B2b *S SB ", 2},
      {"-", "E", 0, "E ", 1},
      {"B1", "-", 0, "E B1 ", 3},
      {"B1a", "-", 0, "E B1 B1a ", 3},
      {"-", "B1", 0, "E B1 B2 B2a B2b *S SB ", 2},
      {"-", "-", 1, "B1 B1a B1b B2 B2a B2b SB *S E ", 2},
  };
  for (const Cas& c : cas) {
    Journal j;
    j.sArret = c.arret;
    j.sSaut = c.saut;
    j.nOrdre = c.ordre;
    EXPECT_EQ(etat->nAccepteVisiteur(&j, 0), c.resultat) << c.vu;
    EXPECT_EQ(j.s, c.vu);
  }
  EXPECT_EQ(etat->nAccepteVisiteur(nullptr, 0), 0);
}

TEST_F(Visites, HostVisitorsSeeFacadesAndStopOnTwo) {
  struct Hote final : IVisiteurHote {
    int nVisite(IObjetAPCodeETA* p) override {
      std::string n;
      for (const WCHAR* c = p->pszGetNom(); *c; ++c) n += static_cast<char>(*c);
      s += n + " ";
      // Host answers sit one below the model's: 0 goes on, 1 skips, 2 stops. The walk still
      // returns the model's codes, hence 2 for a full walk and 3 for one stopped at "E".
      return n == sArret ? 2 : n == sSaut ? 1 : 0;
    }
    std::string s, sArret = "-", sSaut = "-";
  };
  Hote h;
  EXPECT_EQ(etat->nAccepteVisiteurHote(&h), 2);
  EXPECT_EQ(h.s, "E B1 B1a B1b B2 B2a B2b S SB ");
  Hote premier;
  premier.sArret = "E";
  EXPECT_EQ(etat->nAccepteVisiteurHote(&premier), 3);
  EXPECT_EQ(premier.s, "E ");
  Hote saut;
  saut.sSaut = "B1";
  etat->pclGetBloc(0)->nAccepteVisiteurHote(&saut);
  EXPECT_EQ(saut.s, "B1 ");
  // Only the fixture's reference may remain after the walks; one more would keep the report alive
  // past EtatTenu's Release.
  EXPECT_EQ(etat->nGetNbReferences(), 1u);
}

TEST_F(Visites, InitialisationResetsElementsAndLendsTheVM) {
  CChampExe* pclChamp = etat->pclGetBloc(0)->pclGetChamp(0);
  pclChamp->SetVisible(0);
  pclChamp->rectGet().dBas = 99;
  // Made-up addresses that serve only to be compared; nothing may call through them.
  IVM* pclVMPrincipal = reinterpret_cast<IVM*>(0x10);
  IVM* pclVMSous = reinterpret_cast<IVM*>(0x20);
  etat->SetVM(pclVMPrincipal);
  etat->pclGetSousEtat(0)->SetVM(pclVMSous);
  CVisitInitialise clInit;
  etat->nAccepteVisiteur(&clInit, 0);
  EXPECT_EQ(pclChamp->bEstVisible(), 1);
  EXPECT_EQ(pclChamp->rectGet().dBas, 10.0);
  EXPECT_EQ(etat->pclGetSousEtat(0)->pclGetVM(), pclVMPrincipal);
  // Needs the table filled by the first visitor, which noted the sub-report's own VM before
  // lending it the main one.
  CVisitClean clClean(clInit.tabGetVMs());
  etat->nAccepteVisiteur(&clClean, 0);
  EXPECT_EQ(etat->pclGetSousEtat(0)->pclGetVM(), pclVMSous);
  // both in one: the report's own preparation
  etat->InitChamp();
  EXPECT_EQ(etat->pclGetSousEtat(0)->pclGetVM(), pclVMSous);
  // The made-up addresses are taken out before the fixture releases the report.
  etat->SetVM(nullptr);
  etat->pclGetSousEtat(0)->SetVM(nullptr);
}

TEST_F(Visites, LayerReachesEveryBlock) {
  CAny v;
  v.SetEntier(4);
  CXError clErreur(&gstModuleDef);
  ASSERT_TRUE(etat->bSetPropriete(92, &v, &clErreur));
  EXPECT_EQ(etat->pclGetBloc(1)->m_nPlan, 4);
  EXPECT_EQ(etat->pclGetSousEtat(0)->pclGetBloc(0)->m_nPlan, 4);
}

TEST_F(Visites, AutomaticStretchToHalfTheWidthHalvesFieldsAndBodyHeights) {
  etat->nModeEtirement = 1;
  // An odd height shows the rounding: -15 halved is -7.5, kept as -7.
  etat->pclGetBloc(0)->pclGetChamp(0)->m_stPolice.lfHeight = -15;
  etat->pclGetBloc(0)->pclGetChamp(1)->m_stPolice.lfHeight = -16;
  etat->AppliqueEtirementAncrage(100, 50, 200, 200);
  // the fonts follow, truncated toward zero
  EXPECT_EQ(etat->pclGetBloc(0)->pclGetChamp(0)->m_stPolice.lfHeight, -7);
  EXPECT_EQ(etat->pclGetBloc(0)->pclGetChamp(1)->m_stPolice.lfHeight, -8);
  // Heights follow the width's ratio, 50 / 100, although the last two arguments are equal: the
  // bottom goes from 20 to 10.
  const STRectElement& b = etat->pclGetBloc(0)->rectGet();
  EXPECT_EQ(b.dDroite, 50.0);
  EXPECT_EQ(b.dBas, 10.0);
  const STRectElement& c = etat->pclGetBloc(0)->pclGetChamp(0)->rectGet();
  EXPECT_EQ(c.dHaut, 1.0);
  EXPECT_EQ(c.dBas, 5.0);
  EXPECT_EQ(c.dGauche, 5.0);
  EXPECT_EQ(c.dDroite, 25.0);
}

// The host's model of each element follows the automatic stretch: its model service is told
// each block's and field's ratio, by the element's frame style; anchoring tells it nothing.
TEST_F(Visites, AutomaticStretchTellsTheHostsModelEachElementsRatio) {
  klvm::CVMPrincipal clPrincipal;
  klvm::CModeleHote clModele;
  clPrincipal.EnregistreClasse(IMainModel::CLASSE, IMainModel::MODULE, [&](int, CXError*) -> void* {
    return static_cast<IMainModel*>(new klvm::CMainModel(clModele));
  });
  // Declared after the principal, so it is destroyed while the principal still exists.
  kltest::CPrincipalInstalle clInstalle{&clPrincipal};
  IServiceModele* pclService = clModele.pclPrendService();
  auto* pclModele = dynamic_cast<klvm::CServiceModeleVM*>(pclService);
  ASSERT_NE(pclModele, nullptr) << "the stand-in host has its own model service";
  // The host's model knows an element by the address of its frame style, passed as an integer.
  auto dEchelle = [&](CCommunExe* pcl) { return pclModele->dGetEchelle(reinterpret_cast<uintptr_t>(pcl->pclGetStyleCadre())); };
  CBlocExe* pclBloc = etat->pclGetBloc(1);
  CChampExe* pclChamp = pclBloc->pclGetChamp(1);
  etat->nModeEtirement = 1;
  etat->AppliqueEtirementAncrage(100, 50, 200, 200);
  EXPECT_EQ(dEchelle(pclBloc), 0.5);
  EXPECT_EQ(dEchelle(pclChamp), 0.5);
  EXPECT_EQ(dEchelle(etat->pclGetSousEtat(0)->pclGetBloc(0)), 0.5) << "a sub-report's block too";
  etat->AppliqueEtirementAncrage(50, 75, 200, 200);
  // Ratios build up over calls: 0.5 times 75 / 50 gives 0.75.
  EXPECT_EQ(dEchelle(pclChamp), 0.75);
  etat->nModeEtirement = 2;
  etat->AppliqueEtirementAncrage(75, 150, 200, 200);
  EXPECT_EQ(dEchelle(pclChamp), 0.75);
  pclService->Release();
}

TEST_F(Visites, AnchoringMovesFieldsByTheirRates) {
  etat->nModeEtirement = 2;
  CChampExe* pclMobile = etat->pclGetBloc(0)->pclGetChamp(0);
  pclMobile->m_nAncrage = 4;
  // The rate is in thousandths of the width gained: 40 * 500 / 1000 moves the field by 20, from
  // 10..50 to 30..70.
  pclMobile->m_nAncrageDeplacementX = 500;
  CChampExe* pclFixe = etat->pclGetBloc(0)->pclGetChamp(1);
  pclFixe->m_stPolice.lfHeight = -16;
  etat->AppliqueEtirementAncrage(100, 140, 200, 200);
  EXPECT_EQ(pclFixe->m_stPolice.lfHeight, -16);  // anchoring leaves fonts alone
  EXPECT_EQ(pclMobile->rectGet().dGauche, 30.0);
  EXPECT_EQ(pclMobile->rectGet().dDroite, 70.0);
  EXPECT_EQ(pclFixe->rectGet().dGauche, 10.0);
  EXPECT_EQ(etat->pclGetBloc(0)->rectGet().dDroite, 140.0);
  // a page so narrow that a block is left zero wide hides it
  etat->AppliqueEtirementAncrage(140, 0, 200, 200);
  // The block's right edge went from 100 to 140 in the first call, then loses 140 and reaches 0.
  EXPECT_EQ(etat->pclGetBloc(1)->bEstVisible(), 0);
}

TEST_F(Visites, PageSizeAdjustsFromATenthOfAMillimetre) {
  etat->nTypeEtat = 1;
  etat->nModeEtirement = 0;
  etat->dLargeurPage = 210;
  etat->dHauteurPage = 297;
  etat->dMargeGauche = etat->dMargeDroite = 10;
  // The width given excludes the margins: 190.05 + 20 is only 0.05 away from 210, so the page
  // keeps its size. The next call reaches 210.1, a full tenth, and is taken.
  etat->AjusteTaillePage(190.05, 297);
  EXPECT_EQ(etat->dLargeurPage, 210.0);
  etat->AjusteTaillePage(190.1, 297);
  EXPECT_DOUBLE_EQ(etat->dLargeurPage, 210.1);
}

}  // namespace
