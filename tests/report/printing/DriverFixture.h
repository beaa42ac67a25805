// The process's print interface over the stand-in host, with a recording output as the job's
// current and measuring output, and a report component that lends its error object.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "foundation/errors/CXError.h"
#include "foundation/strings/CXYString.h"
#include "tests/report/printing/EtatsEssai.h"
#include "tests/support/CImpressionEnregistree.h"
#include "report/printing/driver/IComposanteImpression.h"
#include "tests/print/job/SortieEnregistreuse.h"
#include "tests/report/printing/ImprimeurScripte.h"
#include "tests/support/InterfPrnFixture.h"

namespace klessai {

// Also records the fonts it is asked to create and the printer parameters it is given.
class CSortieEtat final : public CSortieEnregistreuse {
 public:
  using CSortieEnregistreuse::CSortieEnregistreuse;
  BOOL nCreePoliceNom(int nId, int nTaille, DWORD dwStyle, const WCHAR* pszNom, BOOL, COLORREF nCouleur, int nAngle,
                      int nJeu) override {
    std::lock_guard<std::mutex> verrou(m_cs);
    std::string s;
    for (const WCHAR* p = pszNom; p != nullptr && *p != 0; ++p) s += static_cast<char>(*p);
    m_tabPolices.push_back(std::to_string(nId) + " " + std::to_string(nTaille) + " " + std::to_string(dwStyle) + " " +
                           s + " " + std::to_string(nCouleur) + " " +
                           std::to_string(nAngle) + " " + std::to_string(nJeu));
    return TRUE;
  }
  std::vector<std::string> Polices() {
    std::lock_guard<std::mutex> verrou(m_cs);
    return m_tabPolices;
  }

 private:
  std::mutex m_cs;
  std::vector<std::string> m_tabPolices;
};

class CComposanteEssai final : public IComposanteImpression {
 public:
  CXError* pclGetErreur() override { return &m_clErreur; }
  IVM* pclGetContexteAppel() override { return m_pclContexte; }
  int nGetIdContexteAppel() override { return 5; }
  CEtatExe* pclOuvreEtatPartie(const WCHAR* pszNom) override {
    m_tabOuverts.emplace_back(pszNom);
    return m_fnOuvre ? m_fnOuvre(pszNom) : nullptr;
  }
  void LibereContexteEtatPartie(CEtatExe* pclEtat) override {
    if (m_fnLibereContexte) m_fnLibereContexte(pclEtat);
  }
  IAddRefRelease* pclGetObjetCourantHote() override { return m_pclObjetCourant; }
  _CXErrorModule9 m_clErreur;
  IVM* m_pclContexte = nullptr;
  IAddRefRelease* m_pclObjetCourant = nullptr;
  std::function<CEtatExe*(const WCHAR*)> m_fnOuvre;
  std::function<void(CEtatExe*)> m_fnLibereContexte;
  std::vector<std::u16string> m_tabOuverts;
};

class DriverFixture : public kltest::InterfPrnFixture {
 protected:
  void SetUp() override {
    kltest::InterfPrnFixture::SetUp();
    m_pclJob = m_pclInterface->pJob();
    m_pclSortie = new CSortieEtat(u"DEF_PRN_ZV7", m_pclJob);
    ASSERT_TRUE(m_pclJob->bAjouteSortie(m_pclSortie, TRUE, TRUE));
    m_pclDriver = new CBigImpression(&m_clComposante, m_pclInterface);
    ETAT_pfnCreeImprimeEtat = &DriverFixture::CreeImprimeur;
    s_pclFixture = this;
  }
  void TearDown() override {
    delete m_pclDriver;
    ETAT_pfnCreeImprimeEtat = nullptr;
    s_pclFixture = nullptr;
    for (CEtatExe* p : m_tabEtats) p->Release();
    kltest::InterfPrnFixture::TearDown();
  }

  // A report of that name with a page header and a page footer block of those heights (none
  // for a height below 0), on a page of 210 x 297 mm.
  CEtatExe* Etat(const char16_t* pszNom, double dHaut = -1.0, double dBas = -1.0) {
    CEtatExe* pcl = pclEtatEssai(pszNom, dHaut, dBas);
    m_tabEtats.push_back(pcl);
    return pcl;
  }
  // The printer the factory makes next for each report.
  CImprimeurScripte* Imprimeur(CEtatExe* pclEtat) {
    auto* pcl = new CImprimeurScripte(pclEtat, &m_tabJournal);
    pcl->m_pnDetruits = &m_nImprimeursDetruits;
    return pcl;
  }
  static CImprimeEtat* CreeImprimeur(CBigImpression*, IComposanteImpression*, CEtatExe* pclEtat, IImpression*, void*,
                                     const void*, int) {
    if (s_pclFixture->m_bFabriqueRefuse) return nullptr;
    CImprimeurScripte* pcl = s_pclFixture->Imprimeur(pclEtat);
    if (s_pclFixture->m_fnPrepare) s_pclFixture->m_fnPrepare(*pcl);
    return pcl;
  }
  // Places a body block of that height through the print interface, as a report printer does.
  void PlaceCorps(double h) {
    auto* pcl = new kljob::CElementEssai(FALSE, 4, 0.0, h);
    EXPECT_TRUE(m_pclInterface->bImprimeElement(pcl, TRUE, nullptr, 0.0));
    pcl->Release();
  }
  std::vector<std::string> Journal(const std::string& sPrefixe) const {
    std::vector<std::string> tab;
    for (auto& s : m_tabJournal)
      if (s.rfind(sPrefixe, 0) == 0) tab.push_back(s);
    return tab;
  }

  CPrint* m_pclJob = nullptr;
  CSortieEtat* m_pclSortie = nullptr;
  CComposanteEssai m_clComposante;
  CBigImpression* m_pclDriver = nullptr;
  std::vector<CEtatExe*> m_tabEtats;
  std::vector<std::string> m_tabJournal;
  int m_nImprimeursDetruits = 0;
  bool m_bFabriqueRefuse = false;
  std::function<void(CImprimeurScripte&)> m_fnPrepare;
  static inline DriverFixture* s_pclFixture = nullptr;
};

}  // namespace klessai
