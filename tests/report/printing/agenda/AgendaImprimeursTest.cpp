// What the agenda printers hand to the report objects: the block-sent event a planning follows
// to move on to its next period, and the appointment object of an appointment report's code.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/values/CAny.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/ValeursVM.h"
#include "platform/vm/lib/agenda/CAgendaVM.h"
#include "report/model/agenda/CRendezVousAgenda.h"
#include "report/model/agenda/IConstructeurChampPRN.h"
#include "report/model/agenda/IInfoDataAgenda.h"
#include "report/model/fields/CBlocEnvoyeEventHandler.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/printers/CImprimeEtatAgenda.h"
#include "tests/report/printing/EtatsEssai.h"
#include "tests/support/HostFixture.h"

namespace {

class CPlanningEssai final : public CChampPlanningEtat {
 public:
  using CChampPlanningEtat::CChampPlanningEtat;
  ITypeAgendaHote* pclGetTypeControle() override { return new klvm::CTypeAgendaVM(true); }
};

klvm::CModeleAgendaVM* Modele(CChampAgendaEtat* pcl) { return reinterpret_cast<klvm::CModeleAgendaVM*>(pcl->nOperationAgenda()); }

TEST(AgendaImprimeurs, APlanningMovesToItsNextPeriodOnceItsLastBlockWasSent) {
  kltest::InstalleServicesHote();
  CEtatExe* pclEtat = klessai::pclEtatEssai(u"P", -1.0, -1.0);
  auto* pclImprimeur = new CImprimeEtat(pclEtat);
  pclEtat->pclImprimeur = pclImprimeur;
  auto* pclChamp = new CPlanningEssai(pclEtat, nullptr);
  pclChamp->InitApresCreation();
  klvm::CModeleAgendaVM* pclModele = Modele(pclChamp);
  pclModele->pclRessources()->SetRessource(0, u"Salle A");
  pclModele->pclRessources()->SetRessource(1, u"Salle B");
  pclModele->SetDateCourante(STInstantHote{u"20240110093000000"});

  // the first build of the print registers the planning on its printer's sent blocks
  STParamConstructionAgenda st;
  pclChamp->CreeElementsImpression(&st);
  ASSERT_NE(pclChamp->pclGetGestionnaireBlocEnvoye(), nullptr);
  EXPECT_EQ(pclImprimeur->evtGetBlocEnvoye().nGetNbHandlers(), 1);
  pclChamp->CreeElementsImpression(&st);
  EXPECT_EQ(pclImprimeur->evtGetBlocEnvoye().nGetNbHandlers(), 1);

  // resources as rows: one a block; the second is the period's last and its block is awaited
  auto* pclBloc = new CPrnBloc;
  pclBloc->bInit();
  auto* pclAutre = new CPrnBloc;
  pclAutre->bInit();
  st.pclBlocImprime = pclBloc;
  pclChamp->MajDepuisControle(&st);
  EXPECT_EQ(pclChamp->nGetRessourceCourante(), 1);
  pclChamp->MajDepuisControle(&st);
  EXPECT_EQ(pclChamp->pclGetGestionnaireBlocEnvoye()->pclGetBlocAttendu(), pclBloc);

  CAny cl;
  CEvtBlocEnvoyeArgs stAutre{pclAutre};
  pclImprimeur->evtGetBlocEnvoye().Declenche(stAutre);  // another block changes nothing
  pclChamp->bGetProp87(&cl, nullptr);
  EXPECT_EQ(std::u16string(PROPVAL_pszLitTexte(&cl)), u"20240108");
  EXPECT_EQ(pclChamp->nGetRessourceCourante(), 1);
  CEvtBlocEnvoyeArgs stAttendu{pclBloc};
  pclImprimeur->evtGetBlocEnvoye().Declenche(stAttendu);
  pclChamp->bGetProp87(&cl, nullptr);
  EXPECT_EQ(std::u16string(PROPVAL_pszLitTexte(&cl)), u"20240115");
  EXPECT_EQ(pclChamp->nGetRessourceCourante(), 0);
  // once only: the same block sent again does not move the period further
  pclImprimeur->evtGetBlocEnvoye().Declenche(stAttendu);
  pclChamp->bGetProp87(&cl, nullptr);
  EXPECT_EQ(std::u16string(PROPVAL_pszLitTexte(&cl)), u"20240115");

  // the field going leaves the printer's list
  pclChamp->Release();
  EXPECT_EQ(pclImprimeur->evtGetBlocEnvoye().nGetNbHandlers(), 0);
  pclAutre->Release();
  pclBloc->Release();
  pclEtat->pclImprimeur = nullptr;
  delete pclImprimeur;
  pclEtat->Release();
}

// A report context that keeps what the library hands it for the report's code.
class CVMEntrees final : public IVM {
 public:
  std::vector<int> tabTypes;
  std::vector<int> tabIndices;  // of the appointment objects, -1 for another value
  const WCHAR* pszGetInfo(int, int) override { return u""; }
  int nAcquiert() override { return 1; }
  int nLibere() override { return 1; }
  int nGetContexteAppel() override { return 1; }
  BOOL bRenvoieResultat(uintptr_t, const void*, uint32_t) override { return FALSE; }
  BOOL bRenvoieValeurPropriete(STContextePropriete*, const void*, uint32_t) override { return FALSE; }
  BOOL bAjouteCode(const void* pclValeur, void*) override {
    auto* pcl = const_cast<CAny*>(static_cast<const CAny*>(pclValeur));
    tabTypes.push_back(pcl->nGetType());
    auto* pclElement = static_cast<IElementAgendaHote*>(PROPVAL_pclLitReference(pcl));
    tabIndices.push_back(pclElement != nullptr ? pclElement->nGetIndice() : -1);
    return TRUE;
  }
};

TEST(AgendaImprimeurs, AnAppointmentReportsCodeGetsTheAppointmentsObject) {
  CEtatExe* pclEtat = klessai::pclEtatEssai(u"CARTE", -1.0, -1.0);
  CVMEntrees clVM;
  pclEtat->SetVM(&clVM);
  auto* pclType = new klvm::CTypeAgendaVM(false);
  IModeleAgendaHote* pclModele = pclType->pclCreeModele();
  STRendezVousHote st{};
  std::copy_n(u"20240110090000000", 17, st.stDebut.szTexte);
  std::copy_n(u"20240110100000000", 17, st.stFin.szTexte);
  st.pszTitre = u"Revue";
  pclModele->nAjouteRendezVous(st);
  pclModele->nAjouteRendezVous(st);
  auto* pclImprimeur = new CImpressionEtatInternePersoAgenda(pclEtat);
  pclImprimeur->SetTypeControle(pclType);
  pclImprimeur->SetDonneesConstructeur(pclModele);
  EXPECT_TRUE(pclImprimeur->bEstEtatInterne());

  // without an appointment the code gets nothing
  EXPECT_FALSE(pclImprimeur->bInstalleContexteCode());
  EXPECT_TRUE(clVM.tabTypes.empty());

  CRendezVousAgenda* pclRdv = AGENDA_pclCreeRendezVous(st, 1);
  pclImprimeur->SetRendezVous(pclRdv);
  EXPECT_TRUE(pclImprimeur->bInstalleContexteCode());
  ASSERT_EQ(clVM.tabTypes.size(), 1u);
  EXPECT_EQ(clVM.tabTypes[0], TYPE_DINO);
  EXPECT_EQ(clVM.tabIndices[0], 1);

  pclRdv->Release();
  delete pclImprimeur;
  pclModele->Release();
  pclType->Release();
  pclEtat->SetVM(nullptr);
  pclEtat->Release();
}

}  // namespace
