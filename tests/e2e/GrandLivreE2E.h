// A ledger printed end to end in a test's own folder: its SQLite data file of sales written
// there, the definition written into the report store's folder, and a session of the loaded
// library that prints it to a PDF file once the test has given the session its code.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "tests/support/DossierEssai.h"

namespace klgrandlivre {

class CGrandLivreE2E : public kltest::DossierEssaiTest {
 protected:
  CGrandLivreE2E(std::string sPrefixe, int nVentes) : DossierEssaiTest(std::move(sPrefixe)), m_nVentes(nVentes) {}
  void SetUp() override {
    DossierEssaiTest::SetUp();
    m_sBase = (m_cheDossier / "sales.db").string();
    m_sPdf = (m_cheDossier / "ledger.pdf").string();
    std::string sErreur;
    ASSERT_TRUE(VENTES_bEcritBase(m_sBase, m_nVentes, &sErreur)) << sErreur;
    ASSERT_TRUE(VENTES_bLitBase(m_sBase, m_tabVentes, &sErreur)) << sErreur;
  }

  // Prints the definition after fnAvant ran on the session; false with the reason.
  bool bImprime(const def::Etat& e, const std::function<void(kldemo::CSession&)>& fnAvant, std::string& sErreur) {
    if (!kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur, e)) return false;
    kldemo::CSession clSession;
    if (!clSession.bPrete()) {
      sErreur = clSession.sGetErreur();
      return false;
    }
    if (fnAvant) fnAvant(clSession);
    return kldemo::bImprimeGrandLivre(clSession, m_cheDossier.string(), m_sBase, m_sPdf, &sErreur, e.nom.c_str());
  }

  std::string m_sBase, m_sPdf;
  std::vector<STVente> m_tabVentes;  // in key order

 private:
  int m_nVentes;
};

}  // namespace klgrandlivre
