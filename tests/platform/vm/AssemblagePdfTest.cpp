// Putting a PDF together from the documents cairo made of parts of its pages: the pages come in
// the whole's order whichever part drew them, the first part's bytes stay and the others' objects
// come once, the file passes qpdf --check; a part that is
// not a whole cairo document of the pages said, or a page of the whole that no part drew, is
// refused.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/vm/lib/page/CAssemblagePdf.h"
#include "platform/vm/lib/page/CDessinPdf.h"
#include "tests/support/Commande.h"
#include "tests/support/DossierEssai.h"

namespace {

using klvm::CAssemblagePdf;

// A document of one page per text, each page showing its text.
std::string Document(const std::vector<std::string>& asPages) {
  std::string s;
  {
    klvm::CDessinPdf clDessin([&s](std::string_view sOctets) { s.append(sOctets); });
    for (const std::string& sTexte : asPages) {
      clDessin.vNouvellePage(210.0, 297.0);
      klvm::STTextePdf st;
      st.sTexte = sTexte;
      clDessin.vTexte({20.0, 20.0, 100.0, 10.0}, st);
    }
    EXPECT_TRUE(clDessin.bTermine());
  }
  return s;
}

class AssemblagePdf : public kltest::DossierEssaiTest {
 protected:
  AssemblagePdf() : DossierEssaiTest("klprint-assembly-") {}
  // The text of each page of the document.
  std::vector<std::string> Pages(const std::string& sPdf) {
    const std::string sChemin = (m_cheDossier / "whole.pdf").string();
    std::ofstream(sChemin, std::ios::binary) << sPdf;
    EXPECT_EQ(kltest::stExecute("qpdf --check '" + sChemin + "'").nCode, 0);
    std::vector<std::string> as;
    const std::string sTexte = kltest::sExecute("pdftotext -layout '" + sChemin + "' -");
    for (size_t i = 0, n; i < sTexte.size(); i = n + 1) {
      n = sTexte.find('\f', i);
      if (n == std::string::npos) break;
      std::string sPage = sTexte.substr(i, n - i);
      sPage.erase(0, sPage.find_first_not_of(" \n"));
      sPage.erase(sPage.find_last_not_of(" \n") + 1);
      as.push_back(sPage);
    }
    return as;
  }
};

TEST_F(AssemblagePdf, PutsThePagesInTheWholesOrder) {
  const std::string sImpaires = Document({"first", "third", "fifth"}), sPaires = Document({"second", "fourth"});
  // the whole is the first part followed by what the assembly writes
  std::string sTout = sImpaires;
  CAssemblagePdf clAssemblage([&sTout](std::string_view s) { sTout.append(s); });
  ASSERT_TRUE(clAssemblage.bAjoute(CAssemblagePdf::fnLitMemoire(sImpaires), sImpaires.size(), {0, 2, 4}));
  ASSERT_TRUE(clAssemblage.bAjoute(CAssemblagePdf::fnLitMemoire(sPaires), sPaires.size(), {1, 3}));
  ASSERT_TRUE(clAssemblage.bTermine());
  EXPECT_EQ(Pages(sTout), (std::vector<std::string>{"first", "second", "third", "fourth", "fifth"}));
  // each object once: the whole is no larger than its parts
  EXPECT_LT(sTout.size(), sImpaires.size() + sPaires.size());
}

TEST_F(AssemblagePdf, RefusesAPartItCannotReadAndAPageNoPartDrew) {
  const std::string sDeux = Document({"one", "two"});
  struct STCas {
    const char* pszNom;
    std::string sPartie;
    std::vector<int> anPages;
  };
  for (const STCas& c : {STCas{"empty", "", {0}}, STCas{"cut in half", sDeux.substr(0, sDeux.size() / 2), {0, 1}},
                         STCas{"its end cut", sDeux.substr(0, sDeux.size() - 8), {0, 1}},
                         STCas{"fewer pages than said", sDeux, {0, 1, 2}}, STCas{"more pages than said", sDeux, {0}},
                         STCas{"not a PDF", std::string(4096, 'x'), {0}}}) {
    SCOPED_TRACE(c.pszNom);
    CAssemblagePdf clAssemblage([](std::string_view) {});
    EXPECT_FALSE(clAssemblage.bAjoute(CAssemblagePdf::fnLitMemoire(c.sPartie), c.sPartie.size(), c.anPages));
  }
  CAssemblagePdf clTrou([](std::string_view) {});
  ASSERT_TRUE(clTrou.bAjoute(CAssemblagePdf::fnLitMemoire(sDeux), sDeux.size(), {0, 2}));
  EXPECT_FALSE(clTrou.bTermine());  // page 1 is missing
}

}  // namespace
