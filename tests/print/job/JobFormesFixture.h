// A print job on a recording output of shapes (a zone of 190 x 277 mm), made again of another
// output type by Prepare.
#pragma once
#include <gtest/gtest.h>

#include "outputs/base/COutput.h"
#include "print/job/CPrint.h"
#include "tests/print/job/SortieFormes.h"

class JobFormesTest : public ::testing::Test {
 protected:
  void SetUp() override { Prepare(SORTIE_PRINTER); }
  void TearDown() override {
    m_pclJob->WaitWorkerIdle(0);
    m_pclJob->Release();
  }
  void Prepare(int nType) {
    if (m_pclJob != nullptr) TearDown();
    m_pclJob = new CPrint(7, nullptr);
    m_pclSortie = new CSortieFormes(m_pclJob, nType);
    ASSERT_TRUE(m_pclJob->bAjouteSortie(m_pclSortie, TRUE, TRUE));
  }

  CPrint* m_pclJob = nullptr;
  CSortieFormes* m_pclSortie = nullptr;
};
