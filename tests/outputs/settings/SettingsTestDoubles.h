// Small stand-ins for what printer settings and page formats reach outside themselves: a print
// job (destination code, re-entrant lock, printer read-back), a drawing surface that records what
// it is told, and the output that owns the settings.
#pragma once
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "outputs/paper/STParamPrinter.h"
#include "outputs/settings/IPrintJobAccess.h"
#include "outputs/settings/IPrinterSurface.h"
#include "tests/support/HostFixture.h"

// Tests that compare or fold texts need the host's allocator and language rules.
class CHostTest : public ::testing::Test {
 protected:
  void SetUp() override { kltest::InstalleServicesHote(); }
  void TearDown() override {}
};

// Destination codes used by the tests.
inline constexpr int DESTINATION_PDF = 10006;      // virtual: no physical printer
inline constexpr int DESTINATION_IMPRIMANTE = 20;  // needs a physical printer
inline constexpr int DESTINATION_FICHIER = 5;      // neither virtual nor needing a printer

class CTestPrintJob : public IPrintJobAccess {
 public:
  explicit CTestPrintJob(int nDestination = DESTINATION_PDF) : m_nDestination(nDestination) {}

  int nGetDestination() const override { return m_nDestination; }
  void DebutSynchro() override {
    m_csJob.lock();
    ++m_nVerrou;
  }
  void FinSynchro() override {
    --m_nVerrou;
    m_csJob.unlock();
  }
  int nGetPositionSautPage() override { return m_nPositionSautPage; }
  int nAppliqueProprieteImprimante(STParamPrinter& stParam, DWORD dwMasque) override {
    m_bVerrouTenuLecture = m_nVerrou > 0;
    m_dwMasqueLu = dwMasque;
    if (!m_bSortieImprimante) return 0;
    stParam.m_nOrientation = m_stImprimante.m_nOrientation;
    stParam.m_nFormatPapier = m_stImprimante.m_nFormatPapier;
    stParam.m_nLongueurPage = m_stImprimante.m_nLongueurPage;
    stParam.m_nLargeurPage = m_stImprimante.m_nLargeurPage;
    stParam.m_nFormat5 = m_stImprimante.m_nFormat5;
    return 1;
  }

  int m_nDestination;
  int m_nPositionSautPage = 0;
  bool m_bSortieImprimante = true;
  STParamPrinter m_stImprimante;  // what the printer output answers
  int m_nVerrou = 0;              // depth of the job lock
  bool m_bVerrouTenuLecture = false;
  DWORD m_dwMasqueLu = 0;

 private:
  std::recursive_mutex m_csJob;
};

class CTestSurface : public IPrinterSurface {
 public:
  explicit CTestSurface(int nType = KIND_SCREEN, int* pnDetruites = nullptr)
      : m_nType(nType), m_pnDetruites(pnDetruites) {}
  ~CTestSurface() override {
    if (m_pnDetruites) ++*m_pnDetruites;
  }

  int nGetType() const override { return m_nType; }
  HANDLE hGetHandle() const override { return const_cast<CTestSurface*>(this); }
  BOOL bCreeInfoDC(int nPage) override {
    m_tabInfoDC.push_back(nPage);
    return 1;
  }
  void SetPapier(int nFormat) override { m_nPapier = nFormat; }
  BOOL bAppliquePapier(int nPapier, int, int) override {
    m_tabPapiersAppliques.push_back({nPapier, m_nPapier});
    return 1;
  }
  void vSetOrientation(int nOrientation) override { m_nOrientation = nOrientation; }
  BOOL bFinDocument() override { return 1; }
  BOOL bAbandonneDocument() override { return 1; }
  BOOL bDebutPage(int, int) override { return 1; }
  BOOL bFinPage(int, int) override { return 1; }
  void vReinitialiseInfoDC(int, int) override { ++m_nReinitialisations; }
  void vSetMarges(int a, int b, double dHaut, double dBas, double dGauche, double dDroite) override {
    m_tabMarges.push_back({double(a), double(b), dHaut, dBas, dGauche, dDroite});
  }
  double dGetDecalageXMm() const override { return m_dDecalageX; }
  double dGetDecalageYMm() const override { return m_dDecalageY; }
  BOOL bGetTailleReduite() const override { return m_bReduite; }
  void vSetTailleReduite(BOOL bReduite) override { m_bReduite = bReduite; }
  void vRafraichitInfoDC(int) override {}
  void vMarqueModifiee() override { m_bModifiee = true; }

  struct STPapierApplique {
    int nArgument;  // index handed to bAppliquePapier
    int nPapier;    // the surface's paper index at that moment
  };

  int m_nType;
  int* m_pnDetruites;
  int m_nPapier = 2;  // A4, as a new surface starts
  int m_nOrientation = 1;
  std::vector<int> m_tabInfoDC;
  std::vector<STPapierApplique> m_tabPapiersAppliques;
  std::vector<std::vector<double>> m_tabMarges;
  int m_nReinitialisations = 0;
  double m_dDecalageX = 0.0, m_dDecalageY = 0.0;
  BOOL m_bReduite = 0;
  bool m_bModifiee = false;
};

// The owning output: makes surfaces of one kind and remembers the last one it made.
class CTestSettingsOwner : public IPrinterSettingsOwner {
 public:
  explicit CTestSettingsOwner(int nType = IPrinterSurface::KIND_SCREEN) : m_nType(nType) {}
  bool bEstCalcul() const override { return m_bCalcul; }
  IPrinterSurface* pclCreeSurface() override {
    ++m_nCreees;
    m_pclDerniere = new CTestSurface(m_nType, &m_nDetruites);
    return m_pclDerniere;
  }

  int m_nType;
  bool m_bCalcul = false;
  int m_nCreees = 0;
  int m_nDetruites = 0;
  CTestSurface* m_pclDerniere = nullptr;
};
