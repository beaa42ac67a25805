// The host's language objects, described from the platform's locale data.
#include <gtest/gtest.h>

#include <string>

#include "platform/vm/lib/locale/CInfoLangueHote.h"

namespace {

using klvm::CInfoLangueHote;

// Building a u16string from a null pointer is undefined, so null becomes the text "(null)" and a
// missing record text fails its comparison readably instead of crashing.
std::u16string s(const WCHAR* psz) { return psz ? std::u16string(psz) : std::u16string(u"(null)"); }

TEST(InfoLangueHote, RecordsOfALanguage) {
  CInfoLangueHote* pcl = CInfoLangueHote::pclCree(u"fr-FR");
  ASSERT_NE(pcl, nullptr);
  EXPECT_FALSE(pcl->bDateStandard());
  EXPECT_FALSE(pcl->bFormatMonetaireStandard(-1, TRUE));
  EXPECT_EQ(s(pcl->pGetInfoDate()->pszTexte(LANGUE_DATE_MASQUE)), u"JJ/MM/AAAA");
  EXPECT_EQ(s(pcl->pGetInfoDate()->pszTexte(LANGUE_DATE_JOURS)), u"lundi;mardi;mercredi;jeudi;vendredi;samedi;dimanche");
  // Only the first 16 characters are compared: "janvier;" and "février;" take 8 each.
  EXPECT_EQ(s(pcl->pGetInfoDate()->pszTexte(LANGUE_DATE_MOIS)).substr(0, 16), u"janvier;février;");
  EXPECT_EQ(s(pcl->pGetInfoHeure()->pszTexte(LANGUE_HEURE_MASQUE)), u"HH:MM:SS");
  EXPECT_EQ(s(pcl->pGetFormatNombre()->pszDecimal), u",");
  EXPECT_EQ(pcl->pGetFormatNombre()->nDecimales, 2);
  EXPECT_EQ(s(pcl->pGetFormatMonetaire()->pszSymbole), u"\u20AC");
  EXPECT_EQ(pcl->pGetFormatMonetaire()->nFormePositive, 3);
  EXPECT_EQ(pcl->pGetFormatMonetaire()->nFormeNegative, 8);
  EXPECT_EQ(s(pcl->pszUnitesTaille()), u"o;ko;Mo;Go;To;Po");
  ASSERT_NE(pcl->pGetInfoDuree(), nullptr);
  EXPECT_EQ(s(pcl->pGetInfoDuree()->pszTexte(LANGUE_DUREE_MASQUE)), u"+2J j HH h MM min SS s CC");
  // pclCree hands over one reference, so AddRef answers 2 and two Release calls are needed to
  // reach 0. The object must not be used after the last one.
  EXPECT_EQ(pcl->AddRef(), 2u);
  EXPECT_EQ(pcl->Release(), 1u);
  EXPECT_EQ(pcl->Release(), 0u);
}

TEST(InfoLangueHote, OtherLanguagesAndTheRegionalObject) {
  CInfoLangueHote* pclAnglais = CInfoLangueHote::pclCree(u"en-US");
  ASSERT_NE(pclAnglais, nullptr);
  // The mask keeps the letters J and A of the French one; only the order and the padding change, a
  // single M and J standing for numbers without a leading zero.
  EXPECT_EQ(s(pclAnglais->pGetInfoDate()->pszTexte(LANGUE_DATE_MASQUE)), u"M/J/AAAA");
  EXPECT_EQ(s(pclAnglais->pGetInfoHeure()->pszTexte(LANGUE_HEURE_MASQUE)), u"H:MM:SS AM");
  EXPECT_EQ(s(pclAnglais->pGetInfoHeure()->pszTexte(LANGUE_HEURE_APRES_MIDI)), u"PM");
  EXPECT_EQ(s(pclAnglais->pszUnitesTaille()), u"byte;kB;MB;GB;TB;PB");
  pclAnglais->Release();

  // German writes "Std." and "Min.", whose capitals would read as units of a duration mask
  CInfoLangueHote* pclAllemand = CInfoLangueHote::pclCree(u"de-DE");
  ASSERT_NE(pclAllemand, nullptr);
  EXPECT_EQ(pclAllemand->pGetInfoDuree(), nullptr);
  pclAllemand->Release();

  // A null name asks for the regional object. Its date counts as standard, whereas the object made
  // for fr-FR answers false.
  CInfoLangueHote* pclRegional = CInfoLangueHote::pclCree(nullptr);
  ASSERT_NE(pclRegional, nullptr);
  EXPECT_TRUE(pclRegional->bDateStandard());
  EXPECT_TRUE(pclRegional->bFormatNombreStandard());
  EXPECT_TRUE(pclRegional->bUnitesTailleStandard());
  pclRegional->Release();

  // A malformed name gives null rather than a default language, so a caller must test the result.
  EXPECT_EQ(CInfoLangueHote::pclCree(u"fr FR!"), nullptr);
}

}  // namespace
