// The print driver over the real print job: a scripted report printer, a recording output.
#include <gtest/gtest.h>

#include <cstring>

#include "report/printing/driver/CBigImpression.h"
#include "tests/report/printing/DriverFixture.h"

namespace {

using klessai::CImprimeurScripte;
using klessai::DriverFixture;

LOGFONTW Police(const char16_t* pszNom, LONG nHauteur, LONG nGraisse = 400, BYTE bItalique = 0, BYTE bSouligne = 0,
                BYTE bBarre = 0, BYTE nJeu = 0) {
  LOGFONTW lf{};
  lf.lfHeight = nHauteur;
  lf.lfWeight = nGraisse;
  lf.lfItalic = bItalique;
  lf.lfUnderline = bSouligne;
  lf.lfStrikeOut = bBarre;
  lf.lfCharSet = nJeu;
  std::memcpy(lf.lfFaceName, pszNom, (std::char_traits<char16_t>::length(pszNom) + 1) * sizeof(char16_t));
  return lf;
}

using Fonts = DriverFixture;

TEST_F(Fonts, IdsStartAt1001AndTheJobCreatesThemWithSizeAndStyleFlags) {
  const LOGFONTW lfArial = Police(u"Arial", 12);
  EXPECT_EQ(m_pclDriver->nAjoutePolice(lfArial, 0, 0), 1001);
  EXPECT_EQ(m_pclDriver->nAjoutePolice(lfArial, 0, 0), 1001) << "the same font keeps its id";
  EXPECT_EQ(m_pclDriver->nAjoutePolice(lfArial, 0xFF, 0), 1002) << "another colour is another font";
  EXPECT_EQ(m_pclDriver->nAjoutePolice(Police(u"Arial", -16, 700, 1, 1, 1), 0, 0), 1003);
  EXPECT_EQ(m_pclDriver->nAjoutePolice(Police(u"Arial", 10, 600), 0, 0), 1004);
  EXPECT_EQ(m_pclDriver->nAjoutePolice(Police(u"Courier New", 9, 400, 0, 0, 0, 2), 0, 32), 1005);
  CBigImpression::SetParamPolice(161);
  EXPECT_EQ(m_pclDriver->nAjoutePolice(Police(u"Courier New", 9, 400, 0, 0, 0, 2), 0, 0), 1006);
  CBigImpression::SetParamPolice(127);
  m_pclJob->WaitWorkerIdle(0);
  // id, size in points, style flags, face, colour, escapement, character set
  EXPECT_EQ(m_pclSortie->Polices(), (std::vector<std::string>{
                                        "1001 12 1 Arial 0 0 0",
                                        "1002 12 1 Arial 255 0 0",
                                        "1003 12 31 Arial 0 0 0",  // -16 px is 12 pt; italic, underline, struck, bold
                                        "1004 10 1 Arial 0 0 0",   // weight 600 is not bold
                                        "1005 9 33 Courier New 0 0 2",
                                        "1006 9 1 Courier New 0 0 161",
                                    }));
}

TEST_F(Fonts, EveryFieldOfAReportGetsTheIdOfItsFont) {
  CEtatExe* pclEtat = Etat(u"E");
  std::vector<CChampExe*> tab;
  for (LONG h : {12, 14, 12}) tab.push_back(klessai::pclAjouteChamp(pclEtat, 4, Police(u"Arial", h)));
  m_pclDriver->AjoutePolicesEtat(pclEtat);
  EXPECT_EQ(m_pclDriver->nGetIdPolice(tab[0]), 1001);
  EXPECT_EQ(m_pclDriver->nGetIdPolice(tab[1]), 1002);
  EXPECT_EQ(m_pclDriver->nGetIdPolice(tab[2]), 1001);
  m_pclDriver->AjoutePolicesEtat(pclEtat);
  EXPECT_EQ(m_pclDriver->nGetNbPolices(), 2) << "registered fields are left alone";
}

TEST_F(DriverFixture, ThePageFormatGoesToTheJobAsPrinterParameters) {
  kltest::CImpressionEnregistree clEnregistreur;
  CEtatExe* pclEtat = Etat(u"A4");
  pclEtat->nFormatPapier = 0;
  m_pclDriver->EnvoieFormatPage(pclEtat, &clEnregistreur);
  EXPECT_EQ(clEnregistreur.tabTextes(),
            (std::vector<std::string>{"nSetProprieteFormatPageEntier(4, 2, -1)",
                                      "bSetParametreDefaut(\"FormatPapier = DEFINIUTILISATEUR\")",
                                      "bSetParametreDefaut(\"HauteurPage = 2970.000000\")",
                                      "bSetParametreDefaut(\"LargeurPage = 2100.000000\")"}))
      << "copies -1 sends no copies";
  clEnregistreur.Vide();
  pclEtat->bPortrait = false;
  pclEtat->nNbCopies = 3;
  m_pclDriver->EnvoieFormatPage(pclEtat, &clEnregistreur);
  EXPECT_EQ(clEnregistreur.tabTextes(),
            (std::vector<std::string>{"nSetProprieteFormatPageEntier(4, 1, -1)",
                                      "bSetParametreDefaut(\"FormatPapier = DEFINIUTILISATEUR\")",
                                      "bSetParametreDefaut(\"HauteurPage = 2100.000000\")",
                                      "bSetParametreDefaut(\"LargeurPage = 2970.000000\")",
                                      "bSetParametreDefaut(\"COPIES = 3\")"}));
}

}  // namespace
