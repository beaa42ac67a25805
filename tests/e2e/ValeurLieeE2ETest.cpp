// A report bound to a language value of the host, end to end through the loaded library and the
// stand-in host: its records are the elements of a collection the calling code declares, and its
// fields show the members of each element, which the host's binding objects read. The PDF holds
// one line per element, in the collection's order.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "platform/vm/lib/values/CValeurLangageVM.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/support/DossierEssai.h"

namespace {

using klgrandlivre::Cite;
using klgrandlivre::Lance;
using klvm::CElementLangageVM;
using klvm::CValeurLangageVM;

constexpr char16_t NOM[] = u"ClientsLies";

def::Champ Membre(const char16_t* pszNom, const char16_t* pszLiaison, double dGauche) {
  def::Champ c;
  c.element.nom = pszNom;
  c.element.type = 15;  // a data item
  c.element.rect = {1, 7, dGauche, dGauche + 40};
  c.element.hauteurVariable = 0;
  c.element.liaison = pszLiaison;
  c.hauteurPolice = -13;
  return c;
}

// A report over the value named ":gtabClients": the member by its name alone, the member named
// after the value, and one the elements lack.
def::Etat EtatClients() {
  def::Etat e = def::EtatGrandLivre();
  e.nom = NOM;
  e.source = 11;
  e.nomSource = u":gtabClients";
  e.rubriqueParcours.clear();
  e.tris.clear();
  def::Bloc b;
  b.element.nom = u"Body";
  b.element.type = 4;
  b.element.rect = {0, 8, 0, 190};
  b.element.hauteurVariable = 0;
  def::Champ ville = Membre(u"Town", u"Ville", 110);
  ville.typeValeur = 0;  // a text: empty until something fills it
  b.champs = {Membre(u"Name", u"Nom", 10), Membre(u"Balance", u"gtabClients.Solde", 60), ville};
  e.blocs = {b};
  return e;
}

CElementLangageVM* Client(const char16_t* pszNom, int nSolde) {
  return CElementLangageVM::pclEnregistrement({{u"Nom", std::u16string(pszNom)}, {u"Solde", nSolde}});
}

class ValeurLieeE2E : public kltest::DossierEssaiTest {
 protected:
  ValeurLieeE2E() : DossierEssaiTest("klprint-lie-") {}
  void SetUp() override {
    DossierEssaiTest::SetUp();
    m_sPdf = (m_cheDossier / "clients.pdf").string();
    m_sBase = (m_cheDossier / "base.db").string();
    std::string sErreur;
    ASSERT_TRUE(VENTES_bEcritBase(m_sBase, 1, &sErreur)) << sErreur;
    ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur, EtatClients())) << sErreur;
  }
  // The text lines of the PDF, blanks between words made single.
  std::vector<std::string> Lignes() {
    const auto st = Lance("pdftotext -layout " + Cite(m_sPdf) + " -");
    std::vector<std::string> tab;
    std::istringstream flux(st.sTexte);
    for (std::string sLigne; std::getline(flux, sLigne);) {
      std::istringstream mots(sLigne);
      std::string s, sMot;
      while (mots >> sMot) s += (s.empty() ? "" : " ") + sMot;
      if (!s.empty()) tab.push_back(s);
    }
    return tab;
  }
  std::string m_sPdf, m_sBase;
};

TEST_F(ValeurLieeE2E, EachElementOfTheCollectionPrintsItsMembers) {
  kldemo::CSession clSession;
  ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
  clSession.clAppels().DeclareValeurLangage(
      u"gtabClients", new CValeurLangageVM(CValeurLangageVM::eGENRE::TABLEAU,
                                           {Client(u"Bruno", 12), Client(u"Alain", -3), Client(u"Chloe", 7)}));
  std::string sErreur;
  ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, m_cheDossier.string(), m_sBase, m_sPdf, &sErreur, NOM)) << sErreur;
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"Bruno 12", "Alain -3", "Chloe 7"}));
}

}  // namespace
