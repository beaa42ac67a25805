// A printer output on a print job of the test's own, with the host's painter and barcode object
// registered in a host main service installed as the library's.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "foundation/host/HostServices.h"
#include "outputs/devices/IInfoDC.h"
#include "outputs/printer/CPrinter.h"
#include "outputs/printer/IPrinterJob.h"
#include "platform/vm/api/ICodeBarre.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/barcode/CCodeBarre.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "tests/outputs/CJobCommun.h"
#include "tests/outputs/OutputTestDoubles.h"
#include "tests/support/HostFixture.h"

namespace kltest {

// Gives printer tests a job that answers from plain fields and a CPrinter built on that job. A
// test sets a field, calls the output, then reads the counters that the output's calls to the job
// have raised. SetUp registers the barcode object before it builds the output, and TearDown
// destroys the output before the base fixture shuts down.
class CJobImprimante : public CJobCommun<IPrinterJob> {
 public:
  int nGetTypeSortieCourante() override { return m_nTypeSortie; }
  int nGetMotSautPage() override { return m_nMotSautPage; }
  void SetDocumentTermine() override { ++m_nDocumentsTermines; }
  void Abort(BOOL bAttente) override {
    ++m_nAbandons;
    m_bAttenteAbandon = bAttente;
  }
  int nGetModeImage() override { return m_nModeImage; }
  ICodeBarreHote* pGetCodeBarre() override {
    if (g_pclVMPrincipal == nullptr) return nullptr;
    return static_cast<ICodeBarreHote*>(g_pclVMPrincipal->pclGetProxyModule(
        ICodeBarreHote::GENRE, ICodeBarreHote::MODULE, ICodeBarreHote::VERSION, 1, ICodeBarreHote::CLASSE, 9, nullptr));
  }

  int m_nTypeSortie = 1;
  int m_nMotSautPage = 0;
  int m_nModeImage = 0;
  int m_nDocumentsTermines = 0;
  int m_nAbandons = 0;
  // Starts at -1, neither 0 nor 1, so an Abort call that passes 0 can be told from no call.
  BOOL m_bAttenteAbandon = -1;
};

class PrinterTest : public CPeintreTest {
 protected:
  static constexpr int POLICE_ARIAL_10 = 1;
  // One device unit at 150 dots per inch, about 0.169 mm; 150 units make 25.4 mm.
  static constexpr double MM_PAR_UNITE = 25.4 / 150;

  void SetUp() override {
    CPeintreTest::SetUp();
    klvm::EnregistreCodeBarre(m_clPrincipal);
    m_pclSortie = std::make_unique<CPrinter>(u"DEF_PRN_ZV7", &m_clJob, 0);
    ASSERT_TRUE(m_pclSortie->nCreePoliceNom(POLICE_ARIAL_10, 10, 1, u"Arial", 0, 0, 0, 1));
    ASSERT_NE(m_pclSortie->hGetDC(), nullptr);
  }
  void TearDown() override {
    m_pclSortie.reset();
    CPeintreTest::TearDown();
  }

  double dHauteurLigne(int nIdPolice) {
    return m_pclSortie->dMesureTexteDansLargeur(nIdPolice, u" ", 1, 100.0, 0.0, 1, 0, nullptr);
  }

  CJobImprimante m_clJob;
  // Declared after m_clJob, so it is destroyed first and the job pointer it was given stays valid.
  std::unique_ptr<CPrinter> m_pclSortie;
};

}  // namespace kltest
