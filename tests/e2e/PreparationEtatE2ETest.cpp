// Reports prepared by the host's calls before they print, through the loaded library and the
// stand-in host over the ledger's SQLite data file: a part of a composite report given its query
// parameters by name (report function 5), then the composite printed (function 1).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/support/DossierEssai.h"

namespace {

using klgrandlivre::Cite;
using klgrandlivre::Lance;

constexpr uint32_t FONCTION_PREPARE_ETAT = 5;
constexpr char16_t LIVRE_REGION[] = u"RegionBook";

class PreparationEtatE2E : public kltest::DossierEssaiTest {
 protected:
  PreparationEtatE2E() : DossierEssaiTest("klprint-preparation-") {}
  void SetUp() override {
    DossierEssaiTest::SetUp();
    m_sBase = (m_cheDossier / "sales.db").string();
    m_sPdf = (m_cheDossier / "book.pdf").string();
    std::string sErreur;
    ASSERT_TRUE(VENTES_bEcritBase(m_sBase, 120, &sErreur)) << sErreur;
    ASSERT_TRUE(VENTES_bLitBase(m_sBase, m_tabVentes, &sErreur)) << sErreur;
  }

  // The definitions written to the store; the session's destination the PDF file; fnAppels the
  // host's calls after that. The component's error id after them goes to *pnErreur.
  void Execute(const std::vector<def::Etat>& tabEtats, const std::function<void(klvm::CHoteAppels&)>& fnAppels,
               uint32_t* pnErreur) {
    std::string sErreur;
    for (const def::Etat& e : tabEtats)
      ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur, e)) << sErreur;
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    clSession.clHote().SetBaseDonnees(m_sBase);
    clSession.clAppels().clMagasin().SetDossier(m_cheDossier.string());
    ASSERT_TRUE(clSession.bOuvreComposante(kldemo::MODULE_ETAT));
    const klvm::STResultatAppel r = clSession.clAppels().Appelle(kldemo::MODULE_IMPRESSION, kldemo::FONCTION_DESTINATION,
                                                                 2, {kldemo::DESTINATION_PDF, kldemo::U16(m_sPdf)});
    ASSERT_TRUE(r.bAppele) << r.sRefus;
    fnAppels(clSession.clAppels());
    *pnErreur = clSession.clAppels().pclGetComposante(kldemo::MODULE_ETAT)->pclGetErreur()->nGetIdErreur();
  }

  static void Appelle(klvm::CHoteAppels& cl, uint32_t nFonction, const std::vector<klvm::CValeurVM>& tab) {
    const klvm::STResultatAppel r = cl.Appelle(kldemo::MODULE_ETAT, nFonction, 0, tab);
    EXPECT_TRUE(r.bAppele) << r.sRefus;
  }

  // The grand total the PDF shows, "" when none.
  std::string sGrandTotal() const {
    const klgrandlivre::STSortie st = Lance("pdftotext -layout " + Cite(m_sPdf) + " -");
    EXPECT_EQ(st.nCode, 0) << st.sTexte;
    std::istringstream flux(st.sTexte);
    for (std::string sLigne; std::getline(flux, sLigne);) {
      const klgrandlivre::Ligne l = klgrandlivre::Mots(sLigne);
      if (l.size() == 3 && l[0] == "Grand" && l[1] == "total") return klgrandlivre::Decimal(l[2]);
    }
    return "";
  }

  std::string sTotalRegion(const std::string& sRegion) const {
    int64_t n = 0;
    for (const STVente& v : m_tabVentes)
      if (v.sRegion == sRegion) n += v.nMontant;
    return VENTES_sCentimes(n);
  }

  // A composite whose one part is the report of one region's sales.
  static def::Etat LivreRegion() {
    def::Etat e = def::EtatGrandLivre();
    e.nom = LIVRE_REGION;
    e.type = 7;
    e.blocs.clear();
    e.sousEtats = {def::EtatVentesRegion()};
    return e;
  }

  std::string m_sBase, m_sPdf;
  std::vector<STVente> m_tabVentes;
};

// The host prepares the composite, then names its part to give it its query's parameter: the
// part is found inside the composite (it is no report of the store), and prints that region's
// sales when the composite prints.
TEST_F(PreparationEtatE2E, APartOfACompositeTakesItsParametersByItsName) {
  for (const char* pszRegion : {"Fjords", "Baltic"}) {
    SCOPED_TRACE(pszRegion);
    uint32_t nErreur = 0;
    ASSERT_NO_FATAL_FAILURE(Execute({LivreRegion()},
                                    [&](klvm::CHoteAppels& cl) {
                                      Appelle(cl, FONCTION_PREPARE_ETAT, {std::u16string(LIVRE_REGION)});
                                      Appelle(cl, FONCTION_PREPARE_ETAT,
                                              {std::u16string(def::VENTES_REGION_NOM), kldemo::U16(pszRegion)});
                                      Appelle(cl, kldemo::FONCTION_IMPRIME_ETAT, {std::u16string(LIVRE_REGION)});
                                    },
                                    &nErreur));
    EXPECT_EQ(nErreur, 0u);
    EXPECT_EQ(sGrandTotal(), sTotalRegion(pszRegion));
  }
}

}  // namespace
