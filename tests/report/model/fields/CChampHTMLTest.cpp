// The HTML of a field value (a file's text, the value itself, bytes) with the folder its links
// start from, the height asked of the print interface and the printed field it fills.
#include <gtest/gtest.h>

#include "foundation/files/FICHIER.h"
#include "outputs/elements/CContenuHTML.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampHTML.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/report/CEtatExe.h"
#include "tests/report/model/fields/ChampsRiches.h"
#include "tests/support/CImpressionEnregistree.h"
#include "tests/support/HostFixture.h"

namespace {

using riches::Octets;
using riches::sOctets;

// A null buffer stands for an empty base here, because a std::u16string must not be built from a
// null pointer.
std::u16string Base(const CXYStringW& s) { return s.pGetBuffer() != nullptr ? s.pGetBuffer() : u""; }

// The base expected for HTML that does not come from a file: the local folder with its separator
// at the end, or an empty string when that folder cannot be obtained.
std::u16string DossierLocal() {
  WCHAR sz[FICHIER_TAILLE_CHEMIN] = {};
  if (!FICHIER_GetRepertoireLocal(sz)) return u"";
  FICHIER_AjouteSeparateur(sz);
  return sz;
}

class ChampHTML : public kltest::ValeursHoteTest {
 protected:
  riches::CDossier dossier;
};

// Each row gives one value and the HTML and link base expected from it. A text that names a file
// yields the file's content with the file's own path as base; other content yields itself with the
// local folder.
TEST_F(ChampHTML, TheHTMLOfAValue) {
  const std::u16string sFichier = dossier.Fichier("<p>\xE9t\xE9</p>", 0, "page.htm");
  const std::u16string sFichier260 = dossier.Fichier("<i>260</i>", 260);
  // These two paths sit on either side of the length limit: the one made for 260 is opened as a
  // file, while the one made for 261 is taken as the HTML itself, so its row expects the path back
  // as text.
  const std::u16string sFichier261 = dossier.Fichier("<i>261</i>", 261);
  CAny clFichier, clFichier260, clFichier261, clTexte, clBinaire, clVide, clNull, clEtroit;
  clFichier.SetTexteWN(sFichier.c_str());
  clFichier260.SetTexteWN(sFichier260.c_str());
  clFichier261.SetTexteWN(sFichier261.c_str());
  clTexte.SetTexteWN(u"<b>\u00e9</b>");
  const std::string sBinaire = "<b>\xE9\xFF</b>";
  const CXYString<char> sOctetsBinaires = Octets(sBinaire);
  clBinaire.SetType(TYPE_BIN);
  clBinaire.pclValeur()->SetValeur(&sOctetsBinaires);
  clVide.SetTexteWN(u"");
  clNull.SetTexteWN(u"x");
  clNull.SetNull(true);
  // The 8-bit text must end up the same as the Unicode one: byte E9 read in code page 1252 is
  // U+00E9, which is C3 A9 in UTF-8. The binary value keeps its E9 and FF bytes unconverted.
  PROPVAL_SetOctets(&clEtroit, Octets("<b>\xE9</b>"));
  const std::u16string sLocal = DossierLocal();
  struct Cas {
    const char* nom;
    CAny* valeur;
    std::string html;
    std::u16string base;
  } cas[] = {
      {"file", &clFichier, "<p>\xC3\xA9t\xC3\xA9</p>", sFichier},
      {"260", &clFichier260, "<i>260</i>", sFichier260},
      {"261", &clFichier261, std::string(sFichier261.begin(), sFichier261.end()), sLocal},
      {"text", &clTexte, "<b>\xC3\xA9</b>", sLocal},
      {"8-bit", &clEtroit, "<b>\xC3\xA9</b>", sLocal},
      {"binary", &clBinaire, sBinaire, sLocal},
      {"empty", &clVide, "", u"as before"},
      {"null", &clNull, "", u"as before"},
  };
  for (const Cas& c : cas) {
    // Both outputs start with old content to tell clearing from leaving alone: an empty or null
    // value empties the HTML but keeps the base at "as before".
    CXYString<char> sHTML("old");
    CXYStringW sBase(u"as before");
    CChampHTML::HTMLDeValeur(sHTML, *c.valeur, &sBase, 1252);
    EXPECT_EQ(sOctets(sHTML), c.html) << c.nom;
    EXPECT_EQ(Base(sBase), c.base) << c.nom;
  }
}

TEST_F(ChampHTML, HeightAndPrintedField) {
  auto* etat = new CEtatExe();
  auto* bloc = new CBlocExe(etat);
  CChampExe* pcl = CChampExe::pclCreeChamp(eCHAMP_HTML, etat, bloc);
  auto* champ = static_cast<CChampHTML*>(pcl);
  champ->m_clValeur.SetTexteWN(u"<u>x</u>");
  kltest::CImpressionEnregistree impression;
  champ->dGetHauteurNecessaire(&impression, 12.25);
  // The 12.25 must reach the print interface unchanged, in a single measuring call.
  ASSERT_EQ(impression.tabTextes().size(), 1u);
  EXPECT_EQ(impression.tabTextes()[0], "dMesureContenu(12.25, ptr, 1)");

  auto* prn = new CPrnChamp;
  // The plain text is set first so that the empty text checked below proves that filling the field
  // removed it.
  prn->SetTexte(u"plain");
  champ->RemplitPrnChamp(prn);
  CContenuHTML* pclHTML = prn->pclGetContenuHTML();
  ASSERT_NE(pclHTML, nullptr);
  EXPECT_STREQ(pclHTML->pszGetTexteA(), "<u>x</u>");
  EXPECT_EQ(std::u16string(pclHTML->pszGetTexteW()), DossierLocal());
  EXPECT_EQ(std::u16string(prn->pszGetTexte()), u"");
  EXPECT_EQ(std::u16string(prn->pszGetTexteHTMLAffiche()), u"<u>x</u>");
  prn->Release();
  pcl->Release();
  bloc->Release();
  etat->Release();
}

}  // namespace
