// The report's code as a report printer's data source reaches it, over the stand-in host's
// interpreter: a computed sort item's procedure loaded from the code the definition carries, or
// compiled from its expression for a definition older than that, and a compiler's complaint
// raised with the sort item's number.
#include <gtest/gtest.h>

#include <string>

#include "foundation/values/CAny.h"
#include "platform/vm/lib/call/CAppelVM.h"
#include "platform/vm/lib/code/CMoteurCode.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/CRubTri.h"
#include "report/printing/component/CComposanteEtat.h"
#include "report/printing/printers/CEtatSource.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "tests/report/printing/DriverFixture.h"
#include "tests/support/HostFixture.h"

namespace {

class EtatSourceCode : public ::testing::Test {
 protected:
  void SetUp() override {
    m_clVM.SetCode(&m_clCode);
    m_clVM.SetComposanteEtat(&m_clComposante);
    m_pclEtat = new CEtatExe;
    m_pclEtat->SetNom(u"R");
    m_pclEtat->SetVM(&m_clVM);
    m_pclImprimeur = new CImprimeEtat(nullptr, &m_clErreurs, m_pclEtat, nullptr, nullptr, nullptr);
    m_pclSource = new CEtatSource(m_pclImprimeur);
  }
  void TearDown() override {
    delete m_pclSource;
    delete m_pclImprimeur;
    m_pclEtat->Release();
  }
  // The procedure of the sort item (numbered nNumero), evaluated; -1 when it could not be made.
  int nEvalue(CRubTri& clTri, int nNumero) {
    void* pcl = m_pclSource->pclCreeProcedureTri(&clTri, nNumero);
    if (pcl == nullptr) return -1;
    CAny clValeur;
    int n = -2;
    EXPECT_TRUE(m_pclSource->bEvalueProcedure(pcl, &clValeur));
    clValeur.nGetEntier(&n);
    m_pclSource->LibereProcedure(pcl);
    return n;
  }

  klvm::CMoteurCode m_clCode;
  CComposanteEtat m_clComposante;  // what the host reads the library's values through
  klvm::CAppelVM m_clVM{kltest::MemoireHote(), 1, std::span<const char* const>{}};
  klessai::CComposanteEssai m_clErreurs;
  CEtatExe* m_pclEtat = nullptr;
  CImprimeEtat* m_pclImprimeur = nullptr;
  CEtatSource* m_pclSource = nullptr;
};

TEST_F(EtatSourceCode, FromVersion58TheDefinitionsCompiledCodeIsLoaded) {
  m_pclEtat->nVersion = 58;
  CRubTri clTri;
  clTri.m_sNom.nSetSz(u"not the code that runs (");
  clTri.m_bufCode.SetContenu("return 6 * 7", 12);
  EXPECT_EQ(nEvalue(clTri, 1), 42);
  // code that does not load fails with the host's words and the procedure's name
  clTri.m_bufCode.SetContenu("return 6 *", 10);
  EXPECT_EQ(nEvalue(clTri, 2), -1);
  const WCHAR* psz = m_clErreurs.m_clErreur.pszGetMessage();
  ASSERT_NE(psz, nullptr);
  EXPECT_NE(std::u16string(psz).find(u"R._SORTING_PROC_2:1:"), std::u16string::npos);
}

TEST_F(EtatSourceCode, BeforeVersion58TheExpressionIsCompiledUnderTheProceduresName) {
  m_pclEtat->nVersion = 57;
  CRubTri clTri;
  clTri.m_sNom.nSetSz(u"6 * 7");
  EXPECT_EQ(nEvalue(clTri, 1), 42);
  klvm::CProcedureCode* pcl = m_clCode.pclGetProcedure("R._SORTING_PROC_1");
  ASSERT_NE(pcl, nullptr) << "compiled under the report's sorting name";
  pcl->Release();
  // the compiler's complaint raises 210047 with the item's number and keeps its words
  clTri.m_sNom.nSetSz(u"6 *");
  EXPECT_EQ(nEvalue(clTri, 3), -1);
  EXPECT_EQ(m_clErreurs.m_clErreur.nGetIdErreur(), 210047u);
  const WCHAR* psz = m_clErreurs.m_clErreur.pszGetMessage();
  ASSERT_NE(psz, nullptr);
  EXPECT_NE(std::u16string(psz).find(u"R._SORTING_PROC_3:1:"), std::u16string::npos);
}

}  // namespace
