// The print run makes what a report block needs on the page: pooled printed fields with the
// font it registered, the framed information of each field and the block's own information.
#include <gtest/gtest.h>

#include <string>

#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CPrnBloc.h"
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
