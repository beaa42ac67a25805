// The printed block: pages-across copies of a repeated field, a field that builds a block,
// hiding what does not fit, finding children by name and shifting the elements under one that
// grows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/PRNDecale.h"
#include "tests/report/model/printables/PrnEssai.h"

namespace {

using kltest::pclChamp;

CPrnBlocDeriv* pclBloc(const CRectBloc& rect) {
  CPrnBlocDeriv* pcl = CPrnBlocDeriv::pclCree(u"CORPS", nullptr);
  pcl->SetRect(&rect);
  return pcl;
}

CRectBloc rectDe(IPrnElement* pcl) {
  CRectBloc rect;
  pcl->GetRect(&rect);
  return rect;
}

// The print driver's pool as the block sees it: each copy is a new field like the model.
class CCopiesEssai final : public ISourceCopiesChamp {
 public:
  explicit CCopiesEssai(const CRectBloc& rect) : m_rect(rect) {}
  IPrnElement* pclCreeCopie() override {
    ++m_nCopies;
    return pclChamp(m_rect);
  }
  CRectBloc m_rect;
  int m_nCopies = 0;
};

TEST(CPrnBlocTest, PagesAcrossCopiesOfARepeatedField) {
  struct {
    int nPages;
    bool bCorps, bReplication, bPagesLargeur, bPleineLargeur;
    std::vector<std::pair<double, double>> tabAttendus;  // left, right of each child
  } const cas[] = {
      {3, true, true, true, false, {{10, 20}, {40, 50}, {70, 80}}},     // width 90 over three pages
      {3, true, true, true, true, {{10, 20}, {100, 110}, {190, 200}}},  // a full-width body moves by its width
      {3, false, true, true, true, {{10, 20}, {40, 50}, {70, 80}}},     // full width counts for bodies only
      {3, true, false, true, false, {}},                                // no replication: no copy at all
      {3, true, true, false, false, {}},
      {1, true, false, false, false, {{10, 20}}},  // one page across: exactly the field
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << c.nPages << " pages, replication " << c.bReplication);
    CPrnBlocDeriv* pclB = pclBloc({0, 30, 0, 90});
    const STPagesEnLargeur st = STPagesEnLargeur::stCalcule(c.nPages, c.bCorps, c.bReplication, c.bPagesLargeur,
                                                            c.bPleineLargeur, pclB->dGetLargeur());
    CCopiesEssai clCopies({5, 12, 10, 20});
    pclB->AjouteElementChamp(pclChamp({5, 12, 10, 20}), -1, TRUE, st, &clCopies);
    CTabPrnElements* pclEnfants = pclB->pclGetListeElements();
    ASSERT_EQ(pclEnfants->nGetNombre(), static_cast<int>(c.tabAttendus.size()));
    for (int i = 0; i < pclEnfants->nGetNombre(); ++i) {
      const CRectBloc rect = rectDe((*pclEnfants)[i]);
      EXPECT_EQ(rect.dGauche, c.tabAttendus[i].first);
      EXPECT_EQ(rect.dDroite, c.tabAttendus[i].second);
      EXPECT_EQ(rect.dHaut, 5);
      EXPECT_EQ(rect.dBas, 12);
    }
    pclB->Release();
  }
}

TEST(CPrnBlocTest, FieldElementsAndBlocksAFieldBuilt) {
  CPrnBlocDeriv* pclB = pclBloc({0, 10, 0, 90});
  const STPagesEnLargeur st = STPagesEnLargeur::stCalcule(1, true, false, false, false, 90);
  CPrnChamp* pclSimple = pclChamp({1, 2, 3, 4});
  pclB->AjouteElementChamp(pclSimple, 7, FALSE, st, nullptr);
  EXPECT_EQ(pclSimple->nGetOptionChamp1(), 7);

  // an internal report builds a block: ours takes its rectangle and its children
  std::atomic<int> nDetruits{0};
  CPrnBlocDeriv* pclInterne = pclBloc({40, 95, 0, 120});
  for (int i = 0; i < 2; ++i) pclInterne->AjouteElement(new kltest::CChampCompte(&nDetruits));
  pclB->AjouteElementChamp(pclInterne, -1, FALSE, st, nullptr);  // the internal block goes
  const CRectBloc rect = rectDe(pclB);
  EXPECT_EQ(rect.dHaut, 40);
  EXPECT_EQ(rect.dDroite, 120);
  EXPECT_EQ(pclB->pclGetListeElements()->nGetNombre(), 3);
  EXPECT_EQ(nDetruits, 0);  // the children live on in our block
  pclB->Release();
  EXPECT_EQ(nDetruits, 2);
}

TEST(CPrnBlocTest, HidesWhatDoesNotFit) {
  CPrnBlocDeriv* pclB = pclBloc({0, 40, 0, 90});
  CPrnChamp* pclJuste = pclChamp({0, 20.05, 0, 10}, CPrnElement::eCHAMP_36);
  CPrnChamp* pclTropHaut = pclChamp({0, 20.1, 0, 10}, CPrnElement::eCHAMP_36);
  CPrnChamp* pclLibelle = pclChamp({0, 5, 0, 10}, 14);
  for (CPrnChamp* pcl : {pclJuste, pclTropHaut, pclLibelle}) pclB->AjouteElement(pcl);
  pclB->MasqueElementsTropHauts(20);
  EXPECT_FALSE(pclB->bEstInsecable());
  EXPECT_TRUE(pclJuste->bEstInsecable());
  EXPECT_FALSE(pclTropHaut->bEstInsecable());
  EXPECT_FALSE(pclLibelle->bEstInsecable());
  pclB->Release();
}

TEST(CPrnBlocTest, ChildrenByName) {
  CPrnBlocDeriv* pclB = pclBloc({0, 10, 0, 90});
  pclB->AjouteElement(pclChamp({0, 1, 0, 1}, 14, u"Libellé"));
  auto* pclSansComplement = new CPrnChamp;
  pclB->AjouteElement(pclSansComplement);
  CPrnChamp* pclTotal = pclChamp({0, 1, 0, 1}, 16, u"TOTAL");
  pclB->AjouteElement(pclTotal);
  EXPECT_EQ(pclB->pclChercheElement(u"Total"), pclTotal);
  EXPECT_NE(pclB->pclChercheElement(u"LIBELLE"), nullptr);
  EXPECT_EQ(pclB->pclChercheElement(u"Absent"), nullptr);
  EXPECT_EQ(pclB->pclChercheElement(nullptr), nullptr);
  EXPECT_TRUE(pclB->pclGetComplement()->sGetNom().bEgalSansCasse(u"corps"));
  EXPECT_EQ(static_cast<CComplementBlocDeriv*>(pclB->pclGetComplement())->m_nNumeroRupture, -1);

  CPrnBloc* pclCopie = new CPrnBloc;
  pclCopie->bInit();
  pclB->nNbPagesEnLargeur = 3;
  pclCopie->InitDepuis(pclB);
  EXPECT_EQ(pclCopie->nNbPagesEnLargeur, 3);
  pclCopie->InitDepuis(pclTotal);  // a field carries no pages across
  EXPECT_EQ(pclCopie->nNbPagesEnLargeur, 3);
  pclCopie->Release();
  pclB->Release();
}

TEST(CPrnBlocTest, OverlapAllowsSixTenthsOfAMillimetre) {
  struct {
    double a0, a1, b0, b1;
    bool bChevauche;
  } const cas[] = {
      {10, 20, 19.5, 30, false},
      {10, 20, 19, 30, true},
      {10, 20, 0, 10.5, false},
      {10, 20, 0, 11, true},
      {10, 20, 12, 15, true},
      {12, 15, 10, 20, true},
      {10, 20, 25, 30, false},
  };
  for (const auto& c : cas) {
    CPrnChamp* pclA = pclChamp({c.a0, c.a1, 0, 1});
    CPrnChamp* pclB = pclChamp({c.b0, c.b1, 0, 1});
    EXPECT_EQ(PRN_bChevauchement(pclA, pclB), c.bChevauche) << c.b0 << ".." << c.b1;
    pclA->Release();
    pclB->Release();
  }
}

TEST(CPrnBlocTest, ShiftingUnderAGrowingElement) {
  CPrnBlocDeriv* pclB = pclBloc({0, 50, 0, 90});
  CPrnChamp* pclGrandit = pclChamp({10, 20, 0, 40}, CPrnElement::eCHAMP_38);
  CPrnChamp* pclDessous = pclChamp({19.5, 25, 0, 40});
  CPrnChamp* pclACote = pclChamp({10, 15, 50, 90});
  CPrnChamp* pclPartenaire = pclChamp({30, 35, 50, 90}, CPrnElement::eCHAMP_36);
  for (CPrnChamp* pcl : {pclGrandit, pclDessous, pclACote, pclPartenaire}) pclB->AjouteElement(pcl);
  EXPECT_TRUE(PRN_bEstAuDessus(pclGrandit, pclDessous));
  EXPECT_FALSE(PRN_bEstAuDessus(pclGrandit, pclACote));

  PRN_DecaleElementsDessous(pclGrandit, pclB, 5);
  EXPECT_EQ(rectDe(pclB).dBas, 55);
  EXPECT_EQ(rectDe(pclGrandit).dBas, 25);
  EXPECT_EQ(rectDe(pclGrandit).dHaut, 10);
  EXPECT_EQ(rectDe(pclDessous).dHaut, 24.5);
  EXPECT_EQ(rectDe(pclACote).dHaut, 10);
  // the partner of a type-38 element (same report field: here none on both) stays
  EXPECT_EQ(rectDe(pclPartenaire).dHaut, 30);

  // over a list of its own
  CTabPrnElements tabListe;
  tabListe.Ajoute(pclDessous);
  tabListe.Ajoute(pclACote);
  PRN_DecaleElementsSousPosition(pclGrandit, pclB, &tabListe, 2);
  EXPECT_EQ(rectDe(pclB).dBas, 57);
  EXPECT_EQ(rectDe(pclDessous).dHaut, 26.5);
  EXPECT_EQ(rectDe(pclACote).dHaut, 10);
  EXPECT_EQ(rectDe(pclGrandit).dBas, 27);
  // b under a, unless an element of the list below a overlaps b first
  CPrnChamp* pclChevauche = pclChamp({20, 31, 0, 40});
  EXPECT_TRUE(PRN_bElementEnDessous(pclGrandit, pclChevauche, nullptr));
  EXPECT_FALSE(PRN_bElementEnDessous(pclGrandit, pclChevauche, &tabListe));  // the one below at 26.5
  EXPECT_TRUE(PRN_bElementEnDessous(pclGrandit, pclACote, &tabListe));
  pclChevauche->Release();
  pclB->Release();
}

}  // namespace
