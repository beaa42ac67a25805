// The print run makes what a report block needs on the page: pooled printed fields with the
// font it registered, the framed information of each field and the block's own information.
#include <gtest/gtest.h>

#include <string>

#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/printing/informations/CInfoChampImpression_Bloc.h"
#include "report/printing/informations/CInfoChampImpression_ChampExeCadre.h"
#include "tests/report/printing/DriverFixture.h"

namespace klessai {
namespace {

class InfoImpressionDriver : public DriverFixture {};

TEST_F(InfoImpressionDriver, ABlockBuiltInARunGetsPooledFieldsWithTheRunsFontsAndInformation) {
  CEtatExe* pclEtat = Etat(u"Ventes");
  LOGFONTW lf{};
  lf.lfHeight = -12;
  CChampExe* pclChamp = pclAjouteChamp(pclEtat, 4, lf);
  pclChamp->SetNom(u"Total");
  pclChamp->SetRect({1.0, 6.0, 10.0, 50.0});
  CBlocExe* pclBloc = pclEtat->pclGetBlocParType(4);
  pclBloc->SetNom(u"Corps");
  pclEtat->pclImpression = m_pclDriver;
  m_pclDriver->AjoutePolicesEtat(pclEtat);
  const int nPolice = m_pclDriver->nGetIdPolice(pclChamp);
  ASSERT_GE(nPolice, CBigImpression::kPremierePolice);
  pclChamp->m_nIdPolice = 0;  // as the reset before the print leaves it

  CPrnBlocDeriv* pclPrn = CPrnBlocDeriv::pclCree(u"Corps", nullptr);
  pclPrn->ConstruitDepuisBlocExe(pclBloc, 0, -1);
  EXPECT_NE(dynamic_cast<CInfoChampImpression_Bloc*>(pclPrn->pGetInfoChampImpression()), nullptr);
  ASSERT_EQ(pclPrn->pclGetListeElements()->nGetNombre(), 1);
  IPrnElement* e = (*pclPrn->pclGetListeElements())[0];
  EXPECT_EQ(m_pclDriver->clGetPoolChamps().nGetNbBlocs(), 1);
  EXPECT_EQ(e->nGetPolice(), nPolice);
  EXPECT_EQ(m_pclDriver->nGetNbPolices(), 1);  // no second record for the same font
  auto* pclInfo = dynamic_cast<CInfoChampImpression_ChampExeCadre*>(e->pGetInfoChampImpression());
  ASSERT_NE(pclInfo, nullptr);
  EXPECT_EQ(pclInfo->pclGetElement(), e);
  EXPECT_EQ(std::u16string(pclInfo->pszGetCle()), u"0_Corps_Total_1");
  pclPrn->Release();
  pclEtat->pclImpression = nullptr;
}

}  // namespace
}  // namespace klessai
