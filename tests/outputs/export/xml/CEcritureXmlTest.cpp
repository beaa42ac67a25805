// The XML writer of the stand-in page object: what it writes is well-formed and reads back as given.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/vm/lib/page/CEcritureXml.h"
#include "tests/outputs/export/pdf/OutilsExport.h"

namespace {

using klvm::CEcritureXml;
using kltest::stExecute;

std::string sEcritEtLit(const std::string& sXml, const std::string& sXPath) {
  kltest::CDossierTemporaire clDossier;
  const std::string sChemin = clDossier.sFichier("doc.xml");
  std::ofstream(sChemin, std::ios::binary) << sXml;
  const auto stVerifie = stExecute("xmllint --noout '" + sChemin + "'");
  EXPECT_EQ(stVerifie.nCode, 0) << stVerifie.sSortie << "\n" << sXml;
  // brackets around the value, as xmllint may end what it prints with a line break of its own
  const std::string s = stExecute("xmllint --xpath 'concat(\"[\", " + sXPath + ", \"]\")' '" + sChemin + "'").sSortie;
  const size_t nDebut = s.find('['), nFin = s.rfind(']');
  return nDebut == std::string::npos || nFin == std::string::npos ? s : s.substr(nDebut + 1, nFin - nDebut - 1);
}

TEST(EcritureXml, AwkwardTextsStayWellFormedAndReadBack) {
  struct {
    std::u16string sEntree;
    std::string sRelu;
  } const aCas[] = {
      {u"a & b < c > d \"e\" 'f'", "a & b < c > d \"e\" 'f'"},
      {u"]]> fin", "]]> fin"},
      {u"accentué \U0001F600", "accentué \xF0\x9F\x98\x80"},
      {u"contr\x01ôle\x1F", "contrôle"},                // characters XML cannot carry are dropped
      {std::u16string(u"seul ") + char16_t(0xD800) + u"!", "seul \xEF\xBF\xBD!"},  // lone surrogate
      {u"ligne 1\nligne 2\tfin", "ligne 1\nligne 2\tfin"},
  };
  for (const auto& st : aCas) {
    std::string sXml;
    CEcritureXml cl(sXml);
    cl.vDeclaration();
    cl.vOuvre("racine");
    cl.vOuvre("e");
    cl.vAttribut("v", st.sEntree);
    cl.vFerme();
    cl.vOuvre("t");
    cl.vTexte(st.sEntree);
    cl.vFermeTout();
    EXPECT_EQ(cl.nProfondeur(), 0u);
    // string() gives the attribute's value as the parser normalised it: line breaks survive only
    // because they were written as character references
    EXPECT_EQ(sEcritEtLit(sXml, "string(/racine/e/@v)"), st.sRelu);
    EXPECT_EQ(sEcritEtLit(sXml, "string(/racine/t)"), st.sRelu);
  }
}

TEST(EcritureXml, EmptyElementsNumbersAndMisplacedCalls) {
  std::string sXml;
  CEcritureXml cl(sXml);
  cl.vTexte("avant la racine");  // nowhere to go: dropped
  cl.vOuvre("page");
  cl.vAttribut("n", 3LL);
  cl.vAttribut("mm", 25.4);
  cl.vOuvre("vide");
  cl.vFerme();
  cl.vTexte("x");
  cl.vAttribut("tard", "ignoré");  // after content, not an attribute any more
  cl.vFerme();
  cl.vFerme();  // nothing left open
  EXPECT_EQ(sXml, "<page n=\"3\" mm=\"25.400\"><vide/>x</page>");
}

}  // namespace
