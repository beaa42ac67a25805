// The report-side printable element and its complement: defaults, frame, ordering of the
// children, copying, detaching, bookmarks and counting.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "foundation/images/CKLMemoImage.h"
#include "platform/vm/api/IMainModel.h"
#include "platform/vm/lib/CMainModel.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/printables/CPrnChampDeriv.h"
#include "report/model/printables/CPrnElement.h"
#include "report/model/printables/CStyleCadreSimple.h"
#include "outputs/styles/CParamCodeBarre.h"
#include "outputs/elements/CContenuHTML.h"
#include "tests/report/model/printables/PrnEssai.h"
#include "tests/support/PrincipalInstalle.h"

namespace {

using kltest::CChampCompte;
using kltest::CInfoPrnEssai;
using kltest::CNoeudEssai;
using kltest::pclChamp;

TEST(CPrnElementTest, AFreshElement) {
  CPrnElement* pcl = new CPrnElement;
  EXPECT_TRUE(pcl->bEstInsecable());
  EXPECT_EQ(pcl->nGetType(), 4);
  EXPECT_EQ(pcl->dGetHauteur(), 0.0);
  EXPECT_EQ(pcl->dGetLargeur(), 0.0);
  EXPECT_EQ(pcl->pclGetComplement(), nullptr);
  EXPECT_EQ(pcl->pclGetListeElementsSiExiste(), nullptr);
  pcl->TrieElements(TRUE);  // nothing to sort without a complement
  EXPECT_TRUE(PRN_bEstStyleCadreInvisible(pcl->pGetStyleCadre()));
  EXPECT_TRUE(pcl->bFondTransparent());
  EXPECT_EQ(pcl->nGetNbSignets(), 0);
  EXPECT_EQ(pcl->pclGetSignet(0), nullptr);
  EXPECT_FALSE(pcl->bEstChamp());
  EXPECT_EQ(pcl->nGetVersion(), 10);
  EXPECT_EQ(pcl->nGetTypeValeur(), -1);
  EXPECT_EQ(pcl->nGetOptionChamp3(), -1);
  EXPECT_TRUE(pcl->bGetIndicateurChamp3());
  EXPECT_EQ(pcl->pclGetObjetPredefini(), 0);
  EXPECT_EQ(pcl->pGetTexteFormate(), CPrnElement().pGetTexteFormate());  // one shared empty text
  CXYStringW sNom(u"ancien");
  pcl->GetNomCompletSource(sNom);
  EXPECT_TRUE(sNom.bEstVide());
  EXPECT_TRUE(pcl->bInit());
  ASSERT_NE(pcl->pclGetComplement(), nullptr);
  EXPECT_EQ(pcl->nGetIndiceDansParent(), -1);
  EXPECT_EQ(pcl->Release(), 0u);
}

TEST(CPrnElementTest, BordersAndBackground) {
  CPrnElement* pcl = new CPrnElement;
  pcl->SetBorduresVisibles(5);
  EXPECT_TRUE(pcl->bBordure1Visible());
  EXPECT_FALSE(pcl->bBordure2Visible());
  EXPECT_TRUE(pcl->bBordure3Visible());
  EXPECT_FALSE(pcl->bBordure4Visible());
  EXPECT_EQ(pcl->nGetBorduresVisibles(), 5);
  // the shared style was not written through
  CPrnElement* pclAutre = new CPrnElement;
  EXPECT_EQ(pclAutre->nGetBorduresVisibles(), 0);
  EXPECT_TRUE(PRN_bEstStyleCadreInvisible(pclAutre->pGetStyleCadre()));

  pcl->SetCouleurFond(0xFFFFFFFF);
  pcl->EffaceFond(TRUE);
  EXPECT_EQ(pcl->nGetCouleurFond(), 0xFFFFFFFFu);  // already no background
  pcl->SetCouleurFond(0x00FF0000);
  EXPECT_FALSE(pcl->bFondTransparent());
  pcl->EffaceFond(FALSE);
  EXPECT_EQ(pcl->nGetCouleurFond(), 0x00FF0000u);
  pcl->EffaceFond(TRUE);
  EXPECT_EQ(pcl->nGetCouleurFond(), 0xFF000000u);
  pclAutre->EffaceFond(TRUE);
  EXPECT_EQ(pclAutre->nGetCouleurFond(), 0xFF000000u);

  pcl->pGetStyleCadre()->vReserve22(1, 2.5, 1.5);
  EXPECT_EQ(pcl->dGetRayonCoinX(), 2.5);
  EXPECT_EQ(pcl->dGetRayonCoinY(), 1.5);
  pcl->Release();
  pclAutre->Release();
}

TEST(CPrnElementTest, ChildrenOrder) {
  struct STEnfant {
    double dHaut, dGauche;
    int nCle;
    const char16_t* pszNom;
  };
  const STEnfant enfants[] = {{20, 5, 1, u"C"}, {10, 30, 2, u"B"}, {10, 5, 2, u"A"}, {30, 0, 0, u"D"}};
  CPrnElement* pclBloc = new CPrnElement;
  pclBloc->bInit();
  for (const STEnfant& e : enfants) {
    CPrnChamp* pcl = pclChamp({e.dHaut, e.dHaut + 5, e.dGauche, e.dGauche + 10}, 14, e.pszNom);
    pcl->SetCleTri(e.nCle);
    pclBloc->pclGetListeElements()->Ajoute(pcl);
  }
  const auto Ordre = [&] {
    std::u16string s;
    CTabPrnElements* pclListe = pclBloc->pclGetListeElements();
    for (int i = 0; i < pclListe->nGetNombre(); ++i) s += (*pclListe)[i]->pclGetComplement()->sGetNom().pszGetTexte();
    return s;
  };
  pclBloc->TrieElements(TRUE);  // top, then left; keys ignored
  EXPECT_EQ(Ordre(), u"ABCD");
  pclBloc->TrieElements(FALSE);  // keys first, equal keys by position
  EXPECT_EQ(Ordre(), u"DCAB");
  pclBloc->Release();
}

TEST(CPrnElementTest, ComplementReleasesEachChildOnce) {
  std::atomic<int> nDetruits{0};
  auto* pclComplement = new CComplementBloc(nullptr);
  EXPECT_TRUE(pclComplement->sGetNom().bEstVide());
  CChampCompte* apcl[3];
  for (auto*& pcl : apcl) {
    pcl = new CChampCompte(&nDetruits);
    pcl->AddRef();  // the test keeps one
    pclComplement->tabGetElements().Ajoute(pcl);
  }
  kltest::CNoeudEssai clInterface;  // any counted interface
  pclComplement->SetInterface(&clInterface);
  EXPECT_EQ(clInterface.m_nReferences, 2);
  pclComplement->AddRef();
  EXPECT_EQ(pclComplement->Release(), 1u);
  EXPECT_EQ(pclComplement->Release(), 0u);
  EXPECT_EQ(clInterface.m_nReferences, 1);
  EXPECT_EQ(nDetruits, 0);
  for (auto* pcl : apcl) EXPECT_EQ(pcl->Release(), 0u);
  EXPECT_EQ(nDetruits, 3);
}

TEST(CPrnElementTest, CountingAndDestruction) {
  std::atomic<int> nDetruits{0};
  CPrnChamp* pcl = new CChampCompte(&nDetruits);
  pcl->AddRef();
  EXPECT_EQ(pcl->Release(), 1u);
  EXPECT_EQ(nDetruits, 0);
  EXPECT_EQ(pcl->Release(), 0u);
  EXPECT_EQ(nDetruits, 1);
}

TEST(CPrnElementTest, CopySharesOldInformationAndClonesNewOne) {
  for (const int nVersion : {10, 11, 21}) {
    CInfoPrnEssai clInfo(nVersion);
    CPrnChamp* pclSource = pclChamp({1, 2, 3, 4});
    pclSource->SetInfoChampImpression(&clInfo);
    CPrnChamp* pclCopie = pclChamp({0, 0, 0, 0});
    pclCopie->InitDepuis(pclSource);
    if (nVersion < 11) {
      EXPECT_EQ(pclCopie->pGetInfoChampImpression(), &clInfo);
      EXPECT_EQ(clInfo.m_nReferences, 3);
    } else {
      auto* pclClone = static_cast<CInfoPrnEssai*>(pclCopie->pGetInfoChampImpression());
      ASSERT_NE(pclClone, &clInfo);
      EXPECT_EQ(pclClone->m_pclPour, pclCopie);
      EXPECT_EQ(clInfo.m_nReferences, 2);
    }
    pclCopie->Release();
    pclSource->Release();
    EXPECT_EQ(clInfo.m_nReferences, 1);
  }
}

TEST(CPrnElementTest, CopyTakesGeometryComplementBookmarksAndFrame) {
  CNoeudEssai clNoeud1, clNoeud2;
  CTTableauPtr_vRelease<INoeudSignet> tabEnAttente;
  clNoeud1.AddRef();
  clNoeud2.AddRef();
  tabEnAttente.Ajoute(&clNoeud1);
  tabEnAttente.Ajoute(&clNoeud2);

  CPrnChamp* pclSource = pclChamp({10, 20, 30, 40}, 26, u"CASE");
  pclSource->RecupereSignetsEnAttente(&tabEnAttente);
  EXPECT_EQ(tabEnAttente.nGetNombre(), 0);
  EXPECT_EQ(clNoeud1.m_nReferences, 2);  // the element's reference; the waiting list gave its own back
  pclSource->SetParametreA(7);
  pclSource->SetParametreB(9);
  pclSource->SetCleTri(5);
  pclSource->SetTexteComplement(u"fond.png");
  auto* pclMemo = new CKLMemoImage();  // the record's image value
  pclMemo->AddRef();
  pclSource->pclGetComplement()->SetMemoImage(pclMemo);
  const CRectBloc rectZone{1, 2, 3, 4};
  pclSource->SetRectZone(&rectZone);
  pclSource->SetDuplique(TRUE);
  pclSource->SetInsecable(FALSE);
  pclSource->SetCouleurFond(0x00112233);
  pclSource->SetTexte(u"Oui");
  pclSource->SetPolice(1003);

  CPrnChamp* pclCopie = pclChamp({0, 0, 0, 0});
  pclCopie->InitDepuis(pclSource);
  CRectBloc rect;
  pclCopie->GetRect(&rect);
  EXPECT_EQ(rect.dHaut, 10);
  EXPECT_EQ(rect.dDroite, 40);
  EXPECT_EQ(pclCopie->nGetType(), 26);
  EXPECT_FALSE(pclCopie->bEstInsecable());
  EXPECT_TRUE(pclCopie->bEstDuplique());
  EXPECT_EQ(pclCopie->nGetParametreA(), 7);
  EXPECT_EQ(pclCopie->wGetParametreB(), 9);
  EXPECT_EQ(pclCopie->nGetCleTri(), 5);  // the field's copy takes the sort key back
  EXPECT_EQ(pclCopie->pGetRectZone()->dBas, 2);
  EXPECT_EQ(std::u16string(pclCopie->pclGetComplement()->m_sTexte.pGetBuffer()), u"fond.png");
  EXPECT_EQ(pclCopie->pclGetComplement()->pclGetMemoImage(), pclMemo);
  // a frame copied from the element shows the same image
  CPrnChamp* pclCadre = pclChamp({0, 0, 0, 0});
  pclCadre->CopieCadreDepuis(pclSource);
  EXPECT_EQ(pclCadre->pclGetComplement()->pclGetMemoImage(), pclMemo);
  pclCadre->Release();
  EXPECT_EQ(pclCopie->nGetNbSignets(), 2);
  EXPECT_EQ(clNoeud1.m_nReferences, 3);
  EXPECT_EQ(std::u16string(pclCopie->pszGetTexte()), u"Oui");
  EXPECT_EQ(pclCopie->nGetPolice(), 1003);
  EXPECT_EQ(pclCopie->nGetCouleurFond(), 0x00112233u);
  EXPECT_NE(pclCopie->pGetStyleCadre(), pclSource->pGetStyleCadre());  // a background of its own
  INoeudSignet* pclNoeud = pclCopie->pclGetSignet(1);
  EXPECT_EQ(pclNoeud, &clNoeud2);
  pclNoeud->Release();
  EXPECT_EQ(pclCopie->pclGetSignet(2), nullptr);

  // a source without bookmarks takes the copy's away
  CPrnChamp* pclSansSignets = pclChamp({0, 1, 0, 1});
  pclCopie->InitDepuis(pclSansSignets);
  EXPECT_EQ(pclCopie->nGetNbSignets(), 0);
  EXPECT_EQ(clNoeud1.m_nReferences, 2);
  // a waiting list that is empty deletes the element's bookmarks too
  pclSource->RecupereSignetsEnAttente(&tabEnAttente);
  EXPECT_EQ(pclSource->nGetNbSignets(), 0);
  EXPECT_EQ(clNoeud1.m_nReferences, 1);
  EXPECT_EQ(pclCopie->pclGetComplement()->pclGetMemoImage(), nullptr) << "nor its image value";
  for (CPrnChamp* pcl : {pclSource, pclCopie, pclSansSignets}) pcl->Release();
  EXPECT_EQ(pclMemo->Release(), 0u) << "the complements gave their references back";
}

TEST(CPrnElementTest, DetachKeepsAnInformationStillNeeded) {
  struct {
    uint32_t dwADessiner;
    bool bRetrait;
    intptr_t nPredefini;
    bool bGardee;
  } const cas[] = {
      {0, false, 0, false},
      {0x10, false, 0, true},   // a frame to draw
      {0x01, false, 0, false},  // nothing among the parts that count
      {0, true, 0, true},       // an indentation pair
      {0, false, 4, true},      // a predefined object
  };
  for (const auto& c : cas) {
    CInfoPrnEssai clInfo;
    clInfo.m_dwADessiner = c.dwADessiner;
    clInfo.m_bRetrait = c.bRetrait;
    clInfo.m_nPredefini = c.nPredefini;
    CPrnChamp* pcl = pclChamp({0, 1, 0, 1});
    pcl->SetInfoChampImpression(&clInfo);
    pcl->Detache();
    EXPECT_EQ(pcl->pclGetComplement(), nullptr);
    EXPECT_EQ(pcl->pGetInfoChampImpression() != nullptr, c.bGardee);
    EXPECT_EQ(clInfo.m_nReferences, c.bGardee ? 2 : 1);
    pcl->Release();
    EXPECT_EQ(clInfo.m_nReferences, 1);
  }
}

TEST(CPrnElementTest, RectangleReachesTheInformation) {
  CInfoPrnEssai clInfo;
  CPrnElement* pcl = new CPrnElement;
  pcl->SetInfoChampImpression(&clInfo);
  pcl->SetInfoChampImpression(&clInfo);  // the same one again takes no second reference
  EXPECT_EQ(clInfo.m_nReferences, 2);
  const CRectBloc rect{5, 15, 2, 40};
  pcl->SetRect(&rect);
  EXPECT_EQ(clInfo.m_rectInterieur.dBas, 15);
  pcl->AgranditBas(3);
  EXPECT_EQ(pcl->dGetHauteur(), 13);
  EXPECT_EQ(clInfo.m_rectInterieur.dBas, 15);  // growing the bottom does not tell it
  clInfo.m_bImage = TRUE;
  EXPECT_TRUE(pcl->bEstTransparent());
  pcl->SetType(21);
  clInfo.m_bImage = FALSE;
  EXPECT_TRUE(pcl->bEstTransparent());  // a chart only asks about its background
  pcl->Release();
}

// The host's model service: answers its shape question as told and notes what it was asked.
class CServiceFormes final : public IServiceModele {
 public:
  uint32_t AddRef() override { return ++m_nReferences; }
  uint32_t Release() override { return --m_nReferences; }
  BOOL bFormePartielle(uintptr_t nReference) override {
    m_tabQuestions.push_back(nReference);
    return m_bPartielle;
  }
  uint32_t m_nReferences = 1;
  BOOL m_bPartielle = FALSE;
  std::vector<uintptr_t> m_tabQuestions;
};

// A chart with a background of its own lets the page show through when the host's model says
// its shape leaves part of it uncovered; the model is asked by the chart's frame style and let
// go after each question; other elements never ask, and without a model the chart is opaque.
TEST(CPrnElementTest, AChartIsTransparentWhenTheHostsModelSaysItsShapeLeavesPartUncovered) {
  klvm::CVMPrincipal clPrincipal;
  klvm::CModeleHote clModele;
  CServiceFormes clService;
  clModele.SetService(&clService);
  clPrincipal.EnregistreClasse(IMainModel::CLASSE, IMainModel::MODULE, [&](int, CXError*) -> void* {
    return static_cast<IMainModel*>(new klvm::CMainModel(clModele));
  });
  kltest::CPrincipalInstalle clInstalle{&clPrincipal};
  const uint32_t nTenues = clService.m_nReferences;
  CPrnElement* pcl = new CPrnElement;
  pcl->SetType(21);
  pcl->SetCouleurFond(0x00336699);
  EXPECT_FALSE(pcl->bEstTransparent());
  ASSERT_EQ(clService.m_tabQuestions.size(), 1u);
  EXPECT_EQ(clService.m_tabQuestions[0], reinterpret_cast<uintptr_t>(pcl->pGetStyleCadre()));
  EXPECT_EQ(clService.m_nReferences, nTenues);
  clService.m_bPartielle = TRUE;
  EXPECT_TRUE(pcl->bEstTransparent());
  pcl->SetType(14);
  EXPECT_FALSE(pcl->bEstTransparent());  // a field asks its information, not the model
  EXPECT_EQ(clService.m_tabQuestions.size(), 2u);
  pcl->SetType(21);
  clModele.SetService(nullptr);
  EXPECT_FALSE(pcl->bEstTransparent());
  EXPECT_EQ(clService.m_tabQuestions.size(), 2u);
  EXPECT_EQ(clService.m_nReferences, 1u);
  pcl->Release();
}

// The element keeps its information's element side: an information replaced or let go by the
// detachment is reached no more.
TEST(CPrnElementTest, TheRectangleReachesTheInformationHeldNow) {
  CInfoPrnEssai clPremiere, clSeconde;
  const double dAvant = clPremiere.m_rectInterieur.dBas;
  CPrnElement* pcl = new CPrnElement;
  pcl->SetInfoChampImpression(&clPremiere);
  pcl->SetInfoChampImpression(&clSeconde);
  EXPECT_EQ(clPremiere.m_nReferences, 1);
  const CRectBloc rect{5, 15, 2, 40};
  pcl->SetRect(&rect);
  EXPECT_EQ(clSeconde.m_rectInterieur.dBas, 15);
  EXPECT_EQ(clPremiere.m_rectInterieur.dBas, dAvant);
  pcl->Detache();  // nothing of the second is still needed
  ASSERT_EQ(pcl->pGetInfoChampImpression(), nullptr);
  const CRectBloc autre{1, 30, 2, 40};
  pcl->SetRect(&autre);
  EXPECT_EQ(clSeconde.m_rectInterieur.dBas, 15);
  pcl->SetInfoChampImpression(&clPremiere);
  pcl->SetRect(&autre);
  EXPECT_EQ(clPremiere.m_rectInterieur.dBas, 30);
  pcl->Release();
}

TEST(CPrnChampTest, AFreshFieldAndItsCopies) {
  CPrnChamp* pcl = pclChamp({0, 10, 0, 50});
  EXPECT_TRUE(pcl->bEstChamp());
  EXPECT_EQ(pcl->nGetTypeValeur(), -1);
  EXPECT_EQ(pcl->nGetTypeValeur2(), -1);
  EXPECT_EQ(pcl->nGetOptionChamp3(), -1);
  EXPECT_TRUE(pcl->bGetIndicateurChamp3());
  EXPECT_EQ(pcl->nGetOptionTexte(), 0);
  EXPECT_EQ(std::u16string(pcl->pszGetTexte()), u"");
  EXPECT_EQ(pcl->pclGetParamCodeBarre(), nullptr);
  EXPECT_FALSE(pcl->bATexteFormate());

  // an HTML content whose first text is empty is not copied; one with a text is
  pcl->pclGetContenuHTMLCree();
  CPrnChamp* pclCopie = pclChamp({0, 0, 0, 0});
  pclCopie->pclGetContenuHTMLCree()->SetTextes("<b>x</b>", u"<b>x</b>");
  pclCopie->InitDepuis(pcl);
  EXPECT_TRUE(pclCopie->pclGetContenuHTML()->bTexteAVide());
  EXPECT_EQ(pclCopie->pclGetContenuHTML(), CPrnElement().pclGetContenuHTML());  // the shared empty one
  pcl->SetTexteHTML(CXYStringW(u"<i>é</i>"));
  pcl->pclGetParamCodeBarreCree()->vSetValeurTexte(u"123");
  pcl->SetOptionTexte(2);
  pcl->SetTypeValeur(3);
  pcl->SetPaireMillieme(500, 500);
  pclCopie->InitDepuis(pcl);
  EXPECT_EQ(std::u16string(pclCopie->pclGetContenuHTML()->pszGetTexteW()), u"<i>é</i>");
  EXPECT_STREQ(pclCopie->pclGetContenuHTML()->pszGetTexteA(), "<i>\xc3\xa9</i>");
  ASSERT_NE(pclCopie->pclGetParamCodeBarre(), nullptr);
  EXPECT_NE(pclCopie->pclGetParamCodeBarre(), pcl->pclGetParamCodeBarre());
  EXPECT_EQ(std::u16string(pclCopie->pclGetParamCodeBarre()->pszGetValeur()), u"123");
  EXPECT_EQ(pclCopie->nGetOptionTexte(), 2);
  EXPECT_EQ(pclCopie->nGetTypeValeur(), 3);
  EXPECT_EQ(pclCopie->dGetMillieme1(), 0.5);
  EXPECT_EQ(pclCopie->dGetMillieme2(), 0.5);
  pcl->Release();
  pclCopie->Release();
}

TEST(CPrnChampTest, ThousandthsGiveWayToTheInformationsIndentation) {
  CInfoPrnEssai clInfo;
  CPrnChamp* pcl = pclChamp({0, 1, 0, 1});
  pcl->SetPaireMillieme(500, 500);
  pcl->SetInfoChampImpression(&clInfo);
  EXPECT_EQ(pcl->dGetMillieme1(), 0.5);
  EXPECT_EQ(pcl->dGetMillieme2(), 0.5);
  clInfo.m_bRetrait = true;
  clInfo.m_anRetrait[0] = 250;
  clInfo.m_anRetrait[1] = 750;
  EXPECT_EQ(pcl->dGetMillieme1(), 0.25);
  EXPECT_EQ(pcl->dGetMillieme2(), 0.75);
  pcl->Release();
}

// A pool of one slot with a free list, as the print driver keeps them.
class CReserveEssai final : public IReserveChampsPrn {
 public:
  void Verrouille() override { m_clVerrou.lock(); }
  void Deverrouille() override { m_clVerrou.unlock(); }
  void RendMemoire(void* p) override { m_tabLibres.push_back(p); }
  CPrnChampDeriv* pclCree(const WCHAR* pszNom) {
    void* p = m_tabLibres.empty() ? ::operator new(sizeof(CPrnChampDeriv)) : m_tabLibres.back();
    if (!m_tabLibres.empty()) m_tabLibres.pop_back();
    return new (p) CPrnChampDeriv(this, pszNom);
  }
  ~CReserveEssai() {
    for (void* p : m_tabLibres) ::operator delete(p);
  }
  std::mutex m_clVerrou;
  std::vector<void*> m_tabLibres;
};

TEST(CPrnChampTest, PooledFieldsGoBackToThePool) {
  CReserveEssai clReserve;
  CPrnChampDeriv* pcl = clReserve.pclCree(u"TOTAL");
  EXPECT_TRUE(pcl->pclGetComplement()->sGetNom().bEgalSansCasse(u"total"));
  EXPECT_FALSE(pcl->bDependNbPages());  // no source field
  pcl->AddRef();
  EXPECT_EQ(pcl->Release(), 1u);
  EXPECT_TRUE(clReserve.m_tabLibres.empty());
  void* pMemoire = pcl;
  EXPECT_EQ(pcl->Release(), 0u);
  ASSERT_EQ(clReserve.m_tabLibres.size(), 1u);
  EXPECT_EQ(clReserve.m_tabLibres[0], pMemoire);
  CPrnChampDeriv* pclSuivant = clReserve.pclCree(u"AUTRE");
  EXPECT_EQ(static_cast<void*>(pclSuivant), pMemoire);  // the next one reuses the slot
  pclSuivant->Release();

  CPrnChampDeriv* pclSansReserve = new CPrnChampDeriv(nullptr, u"SEUL");
  EXPECT_EQ(pclSansReserve->Release(), 0u);
}

}  // namespace

namespace {

// An information whose element side comes before its common part, unlike CInfoPrnEssai's, and
// one that reaches the common interface twice (the element side is found from either part).
class CCoteDevant : public IInfoChampImpressionElement, public kltest::CInfoChampNeutre {
 public:
  void SetRectInterieur(const CRectBloc&, int) override {}
  IInfoChampImpression* pclClonePour(IPrnElement*) override { return nullptr; }
  BOOL bIndicateurImage() override { return 0; }
  intptr_t nGetObjetPredefini() override { return 7; }
  BOOL bGetRetrait(int32_t*, int32_t*) override { return 0; }
  BOOL bASignature() override { return 0; }
};
struct STPartieA : kltest::CInfoChampNeutre {
  int n = 0;
};
struct STPartieB : kltest::CInfoChampNeutre {
  double d = 0;
};
class CDeuxParties : public STPartieA, public STPartieB, public CCoteDevant {};

TEST(CPrnElementTest, TheElementSideOfEachKindOfInformation) {
  CInfoPrnEssai clEssai;
  CCoteDevant clDevant;
  kltest::CInfoChampNeutre clSansCote;
  CDeuxParties clDeux;
  struct STCas {
    IInfoChampImpression* pclInfo;
    IInfoChampImpressionElement* pclAttendu;
  };
  const STCas aCas[] = {
      {&clEssai, &clEssai},
      {&clDevant, &clDevant},
      {&clSansCote, nullptr},
      {static_cast<STPartieA*>(&clDeux), &clDeux},
      {static_cast<STPartieB*>(&clDeux), &clDeux},
      {static_cast<CCoteDevant*>(&clDeux), &clDeux},
      {nullptr, nullptr},
  };
  // each kind asked again after the others, so that a kept answer of one never serves another
  for (int nTour = 0; nTour < 3; ++nTour)
    for (const STCas& c : aCas) EXPECT_EQ(PRN_pclGetInfoElement(c.pclInfo), c.pclAttendu) << nTour;
  // a second object of a known kind: its own side, not the first one's
  CCoteDevant clAutre;
  EXPECT_EQ(PRN_pclGetInfoElement(&clAutre), &clAutre);
  EXPECT_EQ(PRN_pclGetInfoElement(&clAutre)->nGetObjetPredefini(), 7);
}

}  // namespace
