// A report whose image field is bound to a picture column of the data file, end to end through
// the loaded library and the stand-in host: each record's picture (PNG bytes in a binary or an
// image column, or the name of a PNG file in a text column) is on the page, in the field's place
// on that record's line, in that record's colour.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/e2e/GraphePdf.h"
#include "tests/support/DossierEssai.h"
#include "tests/support/ImagesEssai.h"
#include "tests/support/SQLiteEssai.h"

namespace {

using klgrandlivre::Cite;
using klgrandlivre::Lance;

constexpr char16_t NOM[] = u"SalesPictures";
constexpr double MARGE_GAUCHE = 10.0, MARGE_HAUT = 10.0, MM = 25.4 / 72;
// The body line's height and its picture field, in mm within the line.
constexpr double HAUTEUR_LIGNE = 14, IMAGE_GAUCHE = 100, IMAGE_DROITE = 130, IMAGE_HAUT = 1, IMAGE_BAS = 13;
constexpr uint32_t ETIRE = 3;  // the picture stretched over its field

// Each record's picture, by its row: a 16 x 16 square of one colour (0xRRGGBB).
const std::map<int, uint32_t> COULEURS = {{1, 0xFF0000}, {2, 0x00A000}, {3, 0x0000FF}};

// The bytes as an SQL literal.
std::string sLitteral(const std::vector<uint8_t>& a) {
  std::string s = "X'";
  static const char HEX[] = "0123456789ABCDEF";
  for (uint8_t o : a) s += {HEX[o >> 4], HEX[o & 15]};
  return s + "'";
}

// A form report over SALES in row order: each body line shows the customer and the picture.
def::Etat EtatImages() {
  def::Etat e = def::EtatGrandLivre();
  e.nom = NOM;
  e.rubriqueParcours.clear();
  e.tris.clear();
  def::Bloc b;
  b.element.nom = u"Body";
  b.element.type = 4;
  b.element.rect = {0, HAUTEUR_LIGNE, 0, 190};
  b.element.hauteurVariable = 0;
  def::Champ client;
  client.element.nom = u"Customer";
  client.element.type = 15;
  client.element.rect = {4, 10, 0, 60};
  client.element.hauteurVariable = 0;
  client.element.liaison = u"SALES.Customer";
  client.typeValeur = 0;
  def::Champ image;
  image.element.nom = u"Picture";
  image.element.type = 18;
  image.element.rect = {IMAGE_HAUT, IMAGE_BAS, IMAGE_GAUCHE, IMAGE_DROITE};
  image.element.hauteurVariable = 0;
  image.element.liaison = u"SALES.Photo";
  image.element.modeImage = ETIRE;
  b.champs = {client, image};
  e.blocs = {b};
  return e;
}

class ChampImageDonneesE2E : public kltest::DossierEssaiTest {
 protected:
  ChampImageDonneesE2E() : DossierEssaiTest("klprint-imgdonnees-") {}
  void SetUp() override {
    DossierEssaiTest::SetUp();
    m_sPdf = (m_cheDossier / "images.pdf").string();
    m_sBase = (m_cheDossier / "base.db").string();
    std::string sErreur;
    ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur, EtatImages())) << sErreur;
  }
  // The data file with the pictures in a column of that declared type: their bytes, or with
  // bFichiers the names of PNG files holding them.
  void EcritBase(const std::string& sType, bool bFichiers) {
    std::string sErreur;
    ASSERT_TRUE(VENTES_bEcritBase(m_sBase, int(COULEURS.size()), &sErreur)) << sErreur;
    std::string sSQL = "ALTER TABLE SALES ADD COLUMN Photo " + sType + ";";
    for (const auto& [nLigne, c] : COULEURS) {
      const std::vector<uint8_t> a = kltest::aOctetsPngUni(c);
      std::string sValeur = sLitteral(a);
      if (bFichiers) {
        const std::string sFichier = (m_cheDossier / ("photo" + std::to_string(nLigne) + ".png")).string();
        std::ofstream f(sFichier, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(a.data()), std::streamsize(a.size()));
        ASSERT_TRUE(f.flush());
        sValeur = "'" + sFichier + "'";
      }
      sSQL += "UPDATE SALES SET Photo = " + sValeur + " WHERE rowid = " + std::to_string(nLigne) + ";";
    }
    ASSERT_TRUE(kltest::bExecuteSQL(m_sBase, sSQL));
  }
  // Prints the report and reads the page.
  void VerifieImages();
  std::string m_sPdf, m_sBase;
};

// The top of each word of the first page, in mm.
std::map<std::string, double> HautsDesMots(const std::string& sPdf) {
  std::map<std::string, double> map;
  const auto st = Lance("pdftotext -f 1 -l 1 -bbox " + Cite(sPdf) + " -");
  const std::regex re(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
  std::istringstream flux(st.sTexte);
  for (std::string sLigne; std::getline(flux, sLigne);) {
    std::smatch m;
    if (std::regex_search(sLigne, m, re)) map.emplace(m[2].str(), std::stod(m[1]) * MM);
  }
  return map;
}

TEST_F(ChampImageDonneesE2E, EachRecordsPictureShowsInItsFieldsPlace) {
  const struct {
    const char* pszType;
    bool bFichiers;
  } cas[] = {{"BLOB", false}, {"IMAGE", false}, {"TEXT(200)", true}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.pszType);
    ASSERT_NO_FATAL_FAILURE(EcritBase(k.pszType, k.bFichiers));
    ASSERT_NO_FATAL_FAILURE(VerifieImages());
  }
}

void ChampImageDonneesE2E::VerifieImages() {
  {
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    std::string sErreur;
    ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, m_cheDossier.string(), m_sBase, m_sPdf, &sErreur, NOM)) << sErreur;
  }
  ASSERT_EQ(Lance("qpdf --check " + Cite(m_sPdf)).nCode, 0);
  EXPECT_EQ(klgraphe::nImagesPage(m_sPdf, 1), int(COULEURS.size())) << "one picture per record";

  // record n prints on line n: its customer there, and its colour over its picture field
  constexpr int DPI = 72;
  const klgraphe::Image im = klgraphe::Page(m_sPdf, 1, DPI, (m_cheDossier / "page").string());
  ASSERT_GT(im.w, 0);
  const auto Pixel = [&](double xMm, double yMm) { return im.rgb(int(xMm / 25.4 * DPI), int(yMm / 25.4 * DPI)); };
  const std::map<std::string, double> mapHauts = HautsDesMots(m_sPdf);
  for (const auto& [nLigne, nCouleur] : COULEURS) {
    const std::string sClient = VENTES_stVente(nLigne).sClient;
    SCOPED_TRACE(sClient);
    const double yLigne = MARGE_HAUT + HAUTEUR_LIGNE * (nLigne - 1);
    const auto it = mapHauts.find(sClient.substr(0, sClient.find(' ')));
    ASSERT_NE(it, mapHauts.end());
    EXPECT_GT(it->second, yLigne);
    EXPECT_LT(it->second, yLigne + HAUTEUR_LIGNE);
    const double yImage = yLigne + (IMAGE_HAUT + IMAGE_BAS) / 2;
    for (double xMm : {IMAGE_GAUCHE + 2, (IMAGE_GAUCHE + IMAGE_DROITE) / 2, IMAGE_DROITE - 2}) {
      EXPECT_PRED3(klgraphe::bProche, Pixel(MARGE_GAUCHE + xMm, yImage), nCouleur, 40) << xMm;
    }
    EXPECT_PRED3(klgraphe::bProche, Pixel(MARGE_GAUCHE + IMAGE_DROITE + 3, yImage), 0xFFFFFFu, 16) << "nothing beyond the field";
  }
}

}  // namespace
