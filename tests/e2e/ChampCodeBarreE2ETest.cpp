// A report whose last block holds a barcode field, printed to PDF through the stand-in host: the
// barcode on the page reads back with a barcode reader.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "tests/e2e/GrandLivrePdf.h"

namespace {

namespace fs = std::filesystem;
using klgrandlivre::Cite;
using klgrandlivre::Lance;

// The ledger's definition with a Code 128 field of its own text in the report's end block.
bool bEcritDefinitionAvecCodeBarre(const std::string& sDossier) {
  def::Etat e = def::EtatGrandLivre();
  def::Bloc& fin = e.blocs[4];
  fin.element.rect.bas = 40;
  def::Champ c;
  c.element.nom = u"Code";
  c.element.type = 24;
  c.element.rect = {12, 32, 0, 90};
  c.element.hauteurVariable = 0;
  c.codeBarre.texte = u"KL-E2E-2024";
  c.codeBarre.param.type = 8;  // Code 128
  c.codeBarre.param.valeur = u"KL-E2E-2024";
  fin.champs.push_back(c);
  const std::vector<uint8_t> octets = def::OctetsCompresses(e);
  std::ofstream f(kldemo::sFichierGrandLivre(sDossier), std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(octets.data()), std::streamsize(octets.size()));
  return !octets.empty() && static_cast<bool>(f.flush());
}

TEST(ChampCodeBarreE2E, TheBarcodeFieldOfAReportReadsBackFromThePdf) {
  const fs::path cheDossier = fs::temp_directory_path() / ("klprint-codebarre-" + std::to_string(::getpid()));
  fs::remove_all(cheDossier);
  fs::create_directories(cheDossier);
  const std::string sBase = (cheDossier / "sales.db").string();
  const std::string sPdf = (cheDossier / "codebarre.pdf").string();
  std::string sErreur;
  ASSERT_TRUE(VENTES_bEcritBase(sBase, 20, &sErreur)) << sErreur;
  ASSERT_TRUE(bEcritDefinitionAvecCodeBarre(cheDossier.string()));
  {
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, cheDossier.string(), sBase, sPdf, &sErreur)) << sErreur;
  }
  ASSERT_EQ(Lance("qpdf --check " + Cite(sPdf)).nCode, 0);
  const std::string sRacine = (cheDossier / "page").string();
  ASSERT_EQ(Lance("pdftoppm -r 200 -gray " + Cite(sPdf) + " " + Cite(sRacine)).nCode, 0);
  std::string sLu;
  for (const auto& entree : fs::directory_iterator(cheDossier)) {
    if (entree.path().extension() != ".pgm") continue;
    sLu += Lance("zbarimg --quiet --raw " + Cite(entree.path().string())).sTexte;
  }
  EXPECT_NE(sLu.find("KL-E2E-2024"), std::string::npos) << sLu;
  fs::remove_all(cheDossier);
}

}  // namespace
