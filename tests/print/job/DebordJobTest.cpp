// A job's held queue spilled at a tiny bound: an element that the layout step printing it still
// holds waits for a later pass and then leaves memory in its compact form once let go; one held
// for good goes as it is. Either way every command is executed once, in order, with its element.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "outputs/commands/CCmd.h"
#include "print/commands/CCmdImprimeTexte.h"
#include "print/interface/IFabriqueElementsDebord.h"
#include "print/job/CPrint.h"
#include "tests/print/job/ElementEssai.h"
#include "tests/print/job/SortieEnregistreuse.h"

namespace {

using kljob::CElementEssai;

constexpr int TYPE_FORME = 21;

// A maker that keeps an element of its type as its top edge, like the report's maker only when
// nobody but the command holds it; the element it makes again is 2 mm high instead of 1.
class CFabriqueHaut final : public IFabriqueElementsDebord {
 public:
  size_t nTailleMemoire(IPrnElement* pcl) override { return pcl->nGetType() == TYPE_FORME ? 500 : 0; }
  bool bEcrit(IPrnElement* pcl, CTabOctetsPages& tab) override {
    pcl->AddRef();
    const bool bSeul = pcl->Release() == 1;
    if (pcl->nGetType() != TYPE_FORME || !bSeul) return false;
    CFormeEcrite(tab).Ecrit(pcl->dGetHaut());
    return true;
  }
  IPrnElement* pclRelit(const uint8_t* p, size_t n) override {
    CFormeLue clForme(p, n);
    double dHaut = 0.0;
    if (!clForme.bLit(dHaut) || !clForme.bFini()) return nullptr;
    return new CElementEssai(TRUE, TYPE_FORME, dHaut, dHaut + 2.0);
  }
};

// Notes each printed element, its top edge and its height.
class CSortieElements : public CSortieEnregistreuse {
 public:
  using CSortieEnregistreuse::CSortieEnregistreuse;
  void vImprimeChamp(CCmd*, int, IPrnElement* pclElement, int, int, CImageExt*) override {
    m_tabElements.push_back(pclElement);
    m_tabHauts.push_back(pclElement->dGetHaut());
    m_tabHauteurs.push_back(pclElement->dGetHauteur());
  }
  std::vector<IPrnElement*> m_tabElements;
  std::vector<double> m_tabHauts;
  std::vector<double> m_tabHauteurs;
};

TEST(DebordJob, AnElementStillHeldWaitsForALaterPassAndLeavesMemoryOnceLetGo) {
  CFabriqueHaut clFabrique;
  IFabriqueElementsDebord* pclAvant = PRN_pclFabriqueElementsDebord();
  PRN_InstalleFabriqueElementsDebord(&clFabrique);
  const char* pszAvant = std::getenv("KLPRINT_SPILL_BOUND");
  const std::string sAvant = pszAvant != nullptr ? pszAvant : "";
  setenv("KLPRINT_SPILL_BOUND", "0", 1);  // a pass at every command
  auto* pclJob = new CPrint(7, nullptr);
  auto* pclSortie = new CSortieElements(u"elements", pclJob);
  ASSERT_TRUE(pclJob->bAjouteSortie(pclSortie, TRUE, TRUE));
  ASSERT_TRUE(pclJob->bTrait(0, 0, 0.0, 0.0, 1.0, 1.0, 1.0));  // opens the document
  pclJob->WaitWorkerIdle(0);
  pclJob->SetExecutionAsynchrone(FALSE);

  constexpr int N = 8;
  std::vector<CElementEssai*> tabElements;
  for (int i = 0; i < N; ++i) tabElements.push_back(new CElementEssai(TRUE, TYPE_FORME, double(i), i + 1.0));
  // element 2 is let go once the command after it is queued; element 5 is held to the end
  for (int i = 0; i < N; ++i) {
    CCmd* pclCmd = CMD_pNouvelleCommande(CMD_BLOC);
    ASSERT_TRUE(pclCmd->AlloueParametres(2));
    pclCmd->bAjouteParamObjet(tabElements[size_t(i)]);
    pclCmd->bAjouteParamObjetCompte(nullptr);
    ASSERT_TRUE(pclJob->AppendCmd(pclCmd, FALSE));
    if (i == 3) tabElements[2]->Release();
    if (i != 2 && i != 5) tabElements[size_t(i)]->Release();
  }
  pclJob->SetExecutionAsynchrone(TRUE);
  pclJob->StartWorker();
  pclJob->WaitWorkerIdle(0);

  ASSERT_EQ(pclSortie->m_tabHauts.size(), size_t(N));
  for (int i = 0; i < N; ++i) EXPECT_EQ(pclSortie->m_tabHauts[size_t(i)], double(i)) << i;
  // element 2 was made again from its form, element 5 went as it is
  EXPECT_EQ(pclSortie->m_tabHauteurs[2], 2.0);
  EXPECT_EQ(pclSortie->m_tabElements[5], static_cast<IPrnElement*>(tabElements[5]));
  EXPECT_EQ(pclSortie->m_tabHauteurs[5], 1.0);
  EXPECT_EQ(tabElements[5]->nGetCompte(), 1u);  // the executed command let go of it
  tabElements[5]->Release();
  pclJob->Release();
  PRN_InstalleFabriqueElementsDebord(pclAvant);
  if (pszAvant != nullptr) setenv("KLPRINT_SPILL_BOUND", sAvant.c_str(), 1);
  else unsetenv("KLPRINT_SPILL_BOUND");
}

}  // namespace

namespace {

// An element that counts the living ones of its kind.
class CElementVivant : public CElementEssai {
 public:
  CElementVivant(double dHaut) : CElementEssai(TRUE, TYPE_FORME, dHaut, dHaut + 1.0) { s_nVivants.fetch_add(1); }
  ~CElementVivant() override { s_nVivants.fetch_sub(1); }
  static inline std::atomic<int> s_nVivants{0};
};

// A job cancelled while its held queue is being spilled: nothing is printed, and every element,
// its command encoded or not, is let go.
TEST(DebordJob, ACancelDuringTheHoldPrintsNothingAndLetsEveryElementGo) {
  CFabriqueHaut clFabrique;
  IFabriqueElementsDebord* pclAvant = PRN_pclFabriqueElementsDebord();
  PRN_InstalleFabriqueElementsDebord(&clFabrique);
  const char* pszAvant = std::getenv("KLPRINT_SPILL_BOUND");
  const std::string sAvant = pszAvant != nullptr ? pszAvant : "";
  setenv("KLPRINT_SPILL_BOUND", "0", 1);
  auto* pclJob = new CPrint(7, nullptr);
  auto* pclSortie = new CSortieElements(u"elements", pclJob);
  ASSERT_TRUE(pclJob->bAjouteSortie(pclSortie, TRUE, TRUE));
  ASSERT_TRUE(pclJob->bTrait(0, 0, 0.0, 0.0, 1.0, 1.0, 1.0));
  pclJob->WaitWorkerIdle(0);
  pclJob->SetExecutionAsynchrone(FALSE);
  const size_t nAvant = pclSortie->m_tabElements.size();

  constexpr int N = 400;
  for (int i = 0; i < N; ++i) {
    auto* pclElement = new CElementVivant(double(i));
    CCmd* pclCmd = CMD_pNouvelleCommande(CMD_BLOC);
    ASSERT_TRUE(pclCmd->AlloueParametres(2));
    pclCmd->bAjouteParamObjet(pclElement);
    pclCmd->bAjouteParamObjetCompte(nullptr);
    ASSERT_TRUE(pclJob->AppendCmd(pclCmd, FALSE));
    pclElement->Release();  // the command alone holds it: it goes to the spill's thread
  }
  pclJob->Abort(FALSE);
  pclJob->SetExecutionAsynchrone(TRUE);
  pclJob->StartWorker();
  pclJob->WaitWorkerIdle(0);
  pclJob->CloseJob();
  EXPECT_EQ(pclSortie->m_tabElements.size(), nAvant);
  EXPECT_EQ(CElementVivant::s_nVivants.load(), 0);
  pclJob->Release();
  PRN_InstalleFabriqueElementsDebord(pclAvant);
  if (pszAvant != nullptr) setenv("KLPRINT_SPILL_BOUND", sAvant.c_str(), 1);
  else unsetenv("KLPRINT_SPILL_BOUND");
}

}  // namespace
