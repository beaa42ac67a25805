// The print run makes what a report block needs on the page: pooled printed fields with the
// font it registered, the framed information of each field with its key and the block's own
// information.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/informations/CInfoChampImpression_Bloc.h"
#include "report/printing/informations/CInfoChampImpression_ChampExeCadre.h"
#include "foundation/images/CKLMemoImage.h"
#include "report/printing/driver/CInfoImageFondEtat.h"
#include "report/printing/informations/CIInfoChampImpression_iImprimeImage.h"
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

// The keys of the run's field informations name the block and the field as they were when the
// field printed, with the field's print count: for many fields printed in turn (more than the
// run keeps their names for), for a field renamed between two prints, for a field gone and
// another made in its place, and for a copy made before the key was asked for.
TEST(InfoImpressionDriverCles, EachKeyNamesTheBlockAndFieldAsTheyWereWhenTheFieldPrinted) {
  CBigImpression clDriver(nullptr, nullptr);
  auto* pclEtat = new CEtatExe();
  auto* pclBloc = new CBlocExe(pclEtat);
  pclBloc->SetNom(u"Corps");
  constexpr int NB = 150;
  std::vector<CChampExe*> tabChamps;
  for (int i = 0; i < NB; ++i) {
    tabChamps.push_back(CChampExe::pclCreeChamp(eCHAMP_RUBRIQUE, pclEtat, pclBloc));
    tabChamps.back()->SetNom((u"F" + std::u16string(1, char16_t(u'A' + i % 26)) + std::u16string(1, char16_t(u'a' + i / 26))).c_str());
  }
  auto Cle = [](IInfoChampImpression* pcl) { return std::u16string(static_cast<CInfoChampImpression_ChampExeCadre*>(pcl)->pszGetCle()); };
  std::vector<IInfoChampImpression*> tabInfos;
  for (int nTour = 0; nTour < 2; ++nTour)
    for (CChampExe* pcl : tabChamps) tabInfos.push_back(clDriver.pclGetInfoChampCadre(nullptr, pcl, 7));
  for (int i = 0; i < 2 * NB; ++i) {
    const std::u16string sNom = tabChamps[size_t(i % NB)]->pszGetNom();
    EXPECT_EQ(Cle(tabInfos[size_t(i)]), u"7_Corps_" + sNom + u"_" + (i < NB ? u"1" : u"2"));
  }
  for (IInfoChampImpression* pcl : tabInfos) pcl->Release();

  CChampExe* pclChamp = tabChamps[0];
  IInfoChampImpression* pclAvant = clDriver.pclGetInfoChampCadre(nullptr, pclChamp, 1);
  IInfoChampImpression* pclCopie = static_cast<CInfoChampImpression_ChampExeCadre*>(pclAvant)->pclClonePour(nullptr);
  pclChamp->SetNom(u"Renamed");
  pclBloc->SetNom(u"Body");
  IInfoChampImpression* pclApres = clDriver.pclGetInfoChampCadre(nullptr, pclChamp, 1);
  EXPECT_EQ(Cle(pclAvant), u"1_Corps_FAa_3");
  EXPECT_EQ(Cle(pclCopie), u"1_Corps_FAa_3");
  EXPECT_EQ(Cle(pclApres), u"1_Body_Renamed_4");
  // the field goes; one made next, at its address or not, has its own names
  pclAvant->Release();
  pclChamp->Release();
  tabChamps[0] = CChampExe::pclCreeChamp(eCHAMP_RUBRIQUE, pclEtat, pclBloc);
  tabChamps[0]->SetNom(u"Other");
  IInfoChampImpression* pclAutre = clDriver.pclGetInfoChampCadre(nullptr, tabChamps[0], 1);
  EXPECT_EQ(Cle(pclAutre), u"1_Body_Other_1");
  EXPECT_EQ(Cle(pclApres), u"1_Body_Renamed_4");
  for (IInfoChampImpression* pcl : {pclCopie, pclApres, pclAutre}) pcl->Release();
  for (CChampExe* pcl : tabChamps) pcl->Release();
  pclBloc->Release();
  pclEtat->Release();
}

std::u16string NomImage(CInfoImageFondEtat* pclFond) {
  CIInfoChampImpression_iImprimeImage* pclInfo = pclFond->pclGetInfoImage();
  if (pclInfo == nullptr) return u"(none)";
  CTString s;
  pclInfo->pclGetImage()->GetNomFichier(s);
  pclInfo->Release();
  return s.pszGetTexte() != nullptr ? std::u16string(s.pszGetTexte()) : std::u16string();
}

TEST_F(InfoImpressionDriver, TheBackgroundImageGoesUnderThePageAndNoLongerInTheBlocks) {
  CEtatExe* pclEtat = Etat(u"Fond");
  CTString sNom;
  // no background image: nothing for the job, no information
  m_pclDriver->PrepareImageFond(pclEtat, sNom);
  EXPECT_TRUE(sNom.bEstVide());
  EXPECT_EQ(m_pclDriver->pclCreeInfoImageFond(pclEtat, 0, 1), nullptr);
  pclEtat->sImageFond = u"fond.png";
  EXPECT_EQ(m_pclDriver->pclCreeInfoImageFond(pclEtat, 0, 1), nullptr);  // named but not printed

  pclEtat->bImprimeImageFond = true;
  for (int i = 0; i < pclEtat->nGetNbBlocs(); ++i) pclEtat->pclGetBloc(i)->SetTexte(u"bloc.png");
  // the body carries an image of its own: the page gets none unless the body is not asked
  CInfoImageFondEtat* pclFond = m_pclDriver->pclCreeInfoImageFond(pclEtat, 0, 0);
  ASSERT_NE(pclFond, nullptr);
  EXPECT_EQ(NomImage(pclFond), u"(none)");
  pclFond->Release();
  pclFond = m_pclDriver->pclCreeInfoImageFond(pclEtat, 0, 1);
  ASSERT_NE(pclFond, nullptr);
  EXPECT_EQ(NomImage(pclFond), u"fond.png");
  pclFond->Release();

  m_pclDriver->PrepareImageFond(pclEtat, sNom);
  EXPECT_EQ(std::u16string(sNom.pszGetTexte()), u"fond.png");
  for (int i = 0; i < pclEtat->nGetNbBlocs(); ++i) {
    EXPECT_TRUE(pclEtat->pclGetBloc(i)->sGetTexte().bEstVide()) << i;
    EXPECT_EQ(pclEtat->pclGetBloc(i)->nGetModeAffichageImage(), 0x200001u) << "marked, its display kind kept";
  }
  // the printed block keeps the mark where the image style reads it
  CPrnBlocDeriv* pclPrn = CPrnBlocDeriv::pclCree(u"Corps", nullptr);
  pclPrn->InitDepuisBlocExe(pclEtat->pclGetBlocParType(4));
  EXPECT_EQ(pclPrn->nGetParametreB(), 0x200001);
  pclPrn->Release();
  pclFond = m_pclDriver->pclCreeInfoImageFond(pclEtat, 0, 0);
  ASSERT_NE(pclFond, nullptr);
  EXPECT_FALSE(pclFond->bImageDansBlocs());
  CIInfoChampImpression_iImprimeImage* pclInfo = pclFond->pclGetInfoImage();
  ASSERT_NE(pclInfo, nullptr);
  EXPECT_EQ(pclInfo->pclGetImage()->nGetModeAffichage(), 0x200003);
  EXPECT_EQ(pclInfo->pclGetImage()->nGetParametre2(), 1);
  EXPECT_EQ(pclInfo->nGetNbReferences(), 2u);  // the background information's and this one
  pclFond->Release();
  EXPECT_EQ(pclInfo->nGetNbReferences(), 1u);
  pclInfo->Release();

  // an image value set on the report is what the page shows
  auto* pclMemo = new CKLMemoImage;
  pclMemo->AddRef();
  pclEtat->pclImageFond = pclMemo;
  pclFond = m_pclDriver->pclCreeInfoImageFond(pclEtat, 0, 1);
  ASSERT_NE(pclFond, nullptr);
  pclInfo = pclFond->pclGetInfoImage();
  ASSERT_NE(pclInfo, nullptr);
  EXPECT_EQ(pclInfo->pclGetImage()->pclGetObjetImage(), pclMemo);
  pclInfo->Release();
  pclFond->Release();
}

// Applied to the blocks too, the image stays each block's own; the image's page is the report's
// (from 1) or, when it follows the pages, the page's own number.
TEST_F(InfoImpressionDriver, TheBackgroundImageCanApplyToTheBlocksAndShowAChosenPage) {
  CEtatExe* pclEtat = Etat(u"Fond");
  pclEtat->sImageFond = u"fond.tif";
  pclEtat->bImprimeImageFond = true;
  pclEtat->bImageFondDansBlocs = true;
  CTString sNom;
  m_pclDriver->PrepareImageFond(pclEtat, sNom);
  EXPECT_EQ(std::u16string(sNom.pszGetTexte()), u"fond.tif");
  for (int i = 0; i < pclEtat->nGetNbBlocs(); ++i)
    EXPECT_EQ(std::u16string(pclEtat->pclGetBloc(i)->sGetTexte().pszGetTexte()), u"fond.tif") << i;
  // the body carries it: the page gets no image of its own, only the flag
  CInfoImageFondEtat* pclFond = m_pclDriver->pclCreeInfoImageFond(pclEtat, 4, 0);
  ASSERT_NE(pclFond, nullptr);
  EXPECT_TRUE(pclFond->bImageDansBlocs());
  EXPECT_EQ(NomImage(pclFond), u"(none)");
  pclFond->Release();

  struct Cas {
    int32_t nPageImage;
    bool bSuit;
    int nAttendu;  // the image's page the information asks for, from 0; -1 its own
  };
  for (const Cas& c : {Cas{0, false, -1}, Cas{3, false, 2}, Cas{3, true, 4}, Cas{0, true, 4}}) {
    SCOPED_TRACE(std::to_string(c.nPageImage) + (c.bSuit ? " follows" : ""));
    pclEtat->nPageImageFond = c.nPageImage;
    pclEtat->bImageFondSuitPage = c.bSuit;
    pclFond = m_pclDriver->pclCreeInfoImageFond(pclEtat, 4, 1);
    ASSERT_NE(pclFond, nullptr);
    CIInfoChampImpression_iImprimeImage* pclInfo = pclFond->pclGetInfoImage();
    ASSERT_NE(pclInfo, nullptr);
    EXPECT_EQ(pclInfo->pclGetImage()->nGetParametre3(), c.nAttendu);
    pclInfo->Release();
    pclFond->Release();
  }
  // a report printing again keeps the blocks' image as it applies it
  pclEtat->bImageFondDansBlocs = false;
  m_pclDriver->InitImpressionEtat(pclEtat, 0);
  for (int i = 0; i < pclEtat->nGetNbBlocs(); ++i) EXPECT_TRUE(pclEtat->pclGetBloc(i)->sGetTexte().bEstVide()) << i;
}

}  // namespace
}  // namespace klessai
