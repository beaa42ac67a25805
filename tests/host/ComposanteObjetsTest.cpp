// The component's graphic-object and host-drawing operations over the process's print interface:
// a drawing reaches the job only as a PDF signature value, and a graphic object without a size
// is refused with the job's message.
#include <gtest/gtest.h>

#include <memory>

#include "host/component/CInterfPrnComposante.h"
#include "host/types/CSignaturePDF.h"
#include "platform/vm/api/IObjetComposante.h"
#include "tests/print/job/InfoEssai.h"
#include "tests/support/InterfPrnFixture.h"

namespace {

constexpr uint32_t ERR_OBJET_INUTILISABLE = 90040;

class ComposanteObjets : public kltest::InterfPrnFixture {
 protected:
  void SetUp() override {
    InterfPrnFixture::SetUp();
    m_pclComposante = std::make_unique<CInterfPrnComposante>(m_pclInterface);
    m_pclSignature = CSignaturePDF::pclCree(nullptr, 0);
  }
  void TearDown() override {
    m_pclSignature->Release();
    InterfPrnFixture::TearDown();
  }

  kltest::CManagerInfos m_clManager;
  std::unique_ptr<CInterfPrnComposante> m_pclComposante;
  CSignaturePDF* m_pclSignature = nullptr;
};

TEST_F(ComposanteObjets, ADrawingReachesTheJobOnlyAsASignatureValue) {
  IObjetComposante* pclCadre = m_pclSignature->pclGetObjet2();
  struct STCas {
    const char* pszCas;
    void* pDessin;
    bool bSignature;
  };
  const STCas atab[] = {
      {"no object", nullptr, false},
      {"a frame object", pclCadre, false},
      {"a signature value", static_cast<IObjetComposante*>(m_pclSignature), true},
  };
  for (const STCas& c : atab) {
    SCOPED_TRACE(c.pszCas);
    _CXErrorModule9 clErreur;
    EXPECT_FALSE(m_pclComposante->bImprimeDessin(u"/nonexistent/drawing.pdf", c.pDessin, &clErreur));
    // a signature value goes as far as loading the drawing's file, which is not there
    EXPECT_EQ(clErreur.nGetIdErreur() == ERR_OBJET_INUTILISABLE, !c.bSignature);
    if (c.bSignature) {
      EXPECT_EQ(clErreur.nGetNiveau(), 3u);
    }
  }
  pclCadre->Release();
}

TEST_F(ComposanteObjets, AGraphicObjectWithoutSizeIsRefusedWithTheJobsMessage) {
  _CXErrorModule9 clErreur;
  EXPECT_FALSE(m_pclComposante->bImprimeObjetGraphique(1, m_pclSignature, &clErreur));
  EXPECT_EQ(clErreur.nGetNiveau(), 3u);
  const auto& tab = clErreur.tabGetIdMessages();
  ASSERT_EQ(tab.nGetNombre(), 1);
  EXPECT_EQ(tab[0], 9180u);
  EXPECT_TRUE(m_clManager.m_tabSignatures.empty());
}

}  // namespace
