// The page fixture of the report printer's tests: a form report on a page of 100 mm printed
// through a recording print interface, with a report component that lends its error object and
// opens reports by name as a test says, and a host whose processes run what a test gives.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "foundation/values/CAny.h"
#include "outputs/elements/CRectBloc.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/fields/CChampACalcul.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChampDeriv.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/IComposanteImpression.h"
#include "report/printing/printers/CImprimeFiche.h"
#include "tests/support/CImpressionEnregistree.h"
#include "tests/support/HostFixture.h"
#include "tests/support/CVMNeutre.h"

namespace klpage {

using Lignes = std::vector<std::string>;

inline std::string Texte(const WCHAR* p) {
  std::string s;
  for (; p != nullptr && *p != 0; ++p) s += static_cast<char>(*p);
  return s;
}

class CComposante final : public IComposanteImpression {
 public:
  CXError* pclGetErreur() override { return &m_clErreur; }
  IVM* pclGetContexteAppel() override { return nullptr; }
  int nGetIdContexteAppel() override { return 5; }
  BOOL bOuvreEtatDansImpression(const WCHAR* pszNom) override {
    m_tabOuverts.emplace_back(pszNom);
    return m_fnOuvre ? m_fnOuvre(pszNom) : FALSE;
  }
  _CXErrorModule9 m_clErreur;
  std::function<BOOL(const WCHAR*)> m_fnOuvre;
  std::vector<std::u16string> m_tabOuverts;
};

// Runs what a test gives for a process of an object.
class CVMEssai final : public kltest::CVMNeutre {
 public:
  BOOL bATraitement(uint64_t, uint32_t, void*) override { return TRUE; }
  void SetValeurRetour(void*) override {}
  BOOL bExecuteCode(uint64_t nId, uint32_t nTraitement, void*, void*, uintptr_t) override {
    if (m_fn) m_fn(nId, nTraitement);
    return TRUE;
  }
  std::function<void(uint64_t, uint32_t)> m_fn;
};

// A page of 100 mm: page top 10 mm (id 20), body (id 40), page foot 10 mm (id 110), so 90 mm
// usable and a page body of 80 mm.
class ImprimeEtatPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string sErreur;
    ASSERT_TRUE(kltest::bLieValeursHote(&sErreur)) << sErreur;
    m_clImp.SetResultat("bImprimeElement", 1);
    m_pclEtat = new CEtatExe();
    m_pclEtat->SetNom(u"R");
    m_pclEtat->nTypeEtat = 1;
    m_pclEtat->SetVM(&m_clVM);
    Bloc(eBLOC_HAUTDEPAGE, u"Haut", 20, 10.0);
    m_pclCorps = Bloc(eBLOC_CORPS, u"Corps", 40, 10.0);
    Bloc(eBLOC_BASDEPAGE, u"Bas", 110, 10.0);
    m_pclDriver = new CBigImpression(&m_clComposante, &m_clImp);
    m_pclImprimeur = new CImprimeFiche(m_pclDriver, &m_clComposante, m_pclEtat, &m_clImp, nullptr, nullptr);
    m_pclDriver->AjouteImprimeur(m_pclImprimeur);
    m_pclDriver->SetHauteurPage(100.0);
  }
  void TearDown() override {
    delete m_pclDriver;
    m_pclEtat->Release();
    g_bRemplacementBasDePageEnCours = 0;
  }
  CBlocExe* Bloc(int nType, const char16_t* pszNom, uint64_t nId, double h) {
    auto* pcl = new CBlocExe(m_pclEtat);
    pcl->SetTypeElementCode(static_cast<uint16_t>(nType));
    pcl->SetNom(pszNom);
    pcl->SetRect({0.0, h, 0.0, 190.0});
    pcl->SetIdCodeValeur(nId);
    m_pclEtat->tabBlocs.Ajoute(pcl);
    return pcl;
  }
  CChampExe* Champ(CBlocExe* pclBloc, const char16_t* pszNom, uint16_t nType, double dHaut, double dBas) {
    auto* pcl = new CChampExe(m_pclEtat, pclBloc);
    pcl->SetTypeElementCode(nType);
    pcl->SetNom(pszNom);
    pcl->SetRect({dHaut, dBas, 0.0, 50.0});
    pclBloc->AjouteChamp(pcl);
    return pcl;
  }
  // The page started (its top made) with r mm left afterwards; the calls so far forgotten.
  void DebutePage(double r) {
    m_pclDriver->SetHauteurRestante(90.0);
    m_pclDriver->bPlaceBlocPage();
    // the engine takes the page top when the page starts
    m_pclDriver->pclGetElementsPage(0)->Release();
    m_pclDriver->SetHauteurRestante(r);
    m_clImp.Vide();
  }
  // Generates the block for the record and places it.
  void Place(CBlocExe* pclBloc) {
    IPrnElement* pcl = m_pclImprimeur->pclGenereBloc(pclBloc, -1);
    ASSERT_NE(pcl, nullptr);
    m_pclImprimeur->EnvoieBloc(pcl, pclBloc, 1);
    pcl->Release();
  }
  // The calls of these operations, in order.
  Lignes Appels(std::initializer_list<const char*> tab) const {
    Lignes r;
    for (auto& s : m_clImp.tabTextes())
      for (const char* p : tab)
        if (s.rfind(std::string(p) + "(", 0) == 0) r.push_back(s);
    return r;
  }
  int nAttente() const { return m_pclDriver->nGetNbElementsEnAttente(); }
  double dReste() const { return m_pclDriver->dGetHauteurRestante(); }
  IPrnElement* Attente(int i) {
    IPrnElement* pcl = m_pclDriver->pclGetElement(i);
    if (pcl != nullptr) pcl->Release();  // the driver keeps its own
    return pcl;
  }

  kltest::CImpressionEnregistree m_clImp;
  CComposante m_clComposante;
  CVMEssai m_clVM;
  CEtatExe* m_pclEtat = nullptr;
  CBlocExe* m_pclCorps = nullptr;
  CBigImpression* m_pclDriver = nullptr;
  CImprimeFiche* m_pclImprimeur = nullptr;
};

}  // namespace klpage
