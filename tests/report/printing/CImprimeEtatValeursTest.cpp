// The report printer's field values and display texts: formatting by display type, hidden and
// repeated values, lists of values, check boxes, links and images, the heights fields need, and
// the running calculations fed over a print run.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/values/CAny.h"
#include "platform/vm/api/TauxDeChange.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/CEtatExe.h"
#include "foundation/buffers/CZVBuffer.h"
#include "report/model/calculations/CCalcul.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CEtatSource.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/printing/printers/CImprimeFiche.h"
#include "report/printing/printers/ETAT.h"
#include "report/printing/printers/ETATFormatage.h"
#include "report/printing/printers/MASQUEHote.h"
#include "foundation/host/OBJGATE.h"
#include "foundation/masks/CMasqueDateHeure.h"
#include "foundation/masks/CMasqueNumerique.h"
#include "platform/vm/api/IObjGate.h"
#include "platform/vm/api/IRQContexte.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/lib/locale/CInfoLangueHote.h"
#include "foundation/images/CKLMemoImage.h"
#include "platform/vm/lib/objects/CTableHoteVM.h"
#include "report/sources/framework/CSource.h"
#include "tests/report/printing/DriverFixture.h"
#include "tests/report/printing/EtatsEssai.h"
#include "tests/support/HostFixture.h"
#include "examples/definition/DefinitionEtat.h"
#include "tests/support/CVMNeutre.h"
#include "tests/support/TableHoteEssai.h"
#include "tests/support/ValeursEssai.h"

namespace {

// Keeps the low byte of each UTF-16 unit so that gtest can compare and print the text. ASCII
// passes unchanged; the euro sign U+20AC becomes the byte 0xAC on both sides of a comparison.
// Where the exact unit matters, compare the u16string itself.
std::string s8(const std::u16string& s) { return std::string(s.begin(), s.end()); }
std::u16string Texte(const CChampExe* p) { return p->m_sTexteChamp.pszGetTexte(); }

CAny Entier(int n) {
  CAny cl;
  cl.SetEntier(n);
  return cl;
}
CAny Reel(double d) {
  CAny cl;
  PROPVAL_SetReel(&cl, d);
  return cl;
}
CAny Duree(int64_t n) {
  CAny cl;
  cl.SetDuree(n);
  return cl;
}
CAny Chaine(const char16_t* psz) {
  CAny cl;
  cl.SetTexteWN(psz);
  return cl;
}

// Fields of a body block of a report in memory, formatted by a printer without a run.
class ValeursChampTest : public ::testing::Test {
 protected:
  // The host's value functions are bound before any CAny is filled or formatted. A failed binding
  // is fatal here, so the body of the test is skipped instead of failing at each value.
  void SetUp() override {
    std::string sErreur;
    ASSERT_TRUE(kltest::bLieValeursHote(&sErreur)) << sErreur;
    m_pclEtat = klessai::pclEtatEssai(u"V", -1.0, -1.0);
    m_pclImprimeur = new CImprimeEtat(m_pclEtat);
  }
  // The printer goes before the report it was built over. The mask option is a global of the
  // process, so it is put back to 0 to keep one test's setting from reaching the next.
  void TearDown() override {
    delete m_pclImprimeur;
    m_pclEtat->Release();
    g_nOptionMasqueEtat = 0;
  }
  // Adds one more field to the report's body block (type 4) on every call. A test that formats a
  // single field does not notice the earlier ones, but one that prepares the whole block meets all
  // the fields made so far.
  CChampExe* Champ(uint16_t nType = eCHAMP_RUBRIQUE, int nTypeValeur = -1) {
    CChampExe* pcl = klessai::pclAjouteChamp(m_pclEtat, 4, LOGFONTW{});
    pcl->SetTypeElementCode(nType);
    pcl->m_nTypeValeur = nTypeValeur;
    return pcl;
  }
  // The display text of a value given to a field.
  std::u16string Formate(CChampExe* pcl, const CAny& clValeur, BOOL bMasquage = TRUE) {
    // The value goes into the field first, then the printer formats it into the field's own text,
    // which is read back. Tests write "old" into that text beforehand to tell a text left alone
    // from one that was emptied.
    pcl->SetValeur(clValeur, 0);
    m_pclImprimeur->FormateValeurChamp(pcl, bMasquage);
    return Texte(pcl);
  }

  CEtatExe* m_pclEtat = nullptr;
  CImprimeEtat* m_pclImprimeur = nullptr;
};

// Each row gives a new field one display type, one mask and one value, and compares the text. The
// mask is either a text or the number of a predefined kind, and the display type decides how it is
// read: "999$" shows 12 as "12$" under types 1 and 7, as "12€" under 4, and as nothing under 6 and
// 42.
TEST_F(ValeursChampTest, EachDisplayTypeFormatsThroughItsMask) {
  struct Cas {
    int nTypeValeur;
    const char16_t* pszMasque;  // null: the number nMasque
    int nMasque;
    CAny clValeur;
    std::u16string sAttendu;
  };
  // Worked values: 3723000 is 1 h 2 min 3 s in milliseconds and the mask has no place for the
  // seconds, hence "01 h 02 m". The time "143005" has no hundredths, so a mask that asks for them
  // shows "00", while "14300512" supplies 12.
  const Cas tab[] = {
      {-1, nullptr, 0, Chaine(u"abcdef"), u"abcd"},  // cut to the length limit
      {0, nullptr, 2, Chaine(u"abc"), u"ABC"},
      {0, nullptr, 80, Chaine(u"abc"), u"abc"},  // an unknown predefined kind is kind 0
      {0, u"2", 0, Chaine(u"abc"), u"abc"},      // a text mask is kind 0
      {1, u"999$", 0, Entier(12), u"12$"},
      {7, u"999$", 0, Entier(12), u"12$"},
      {2, u"JJ/MM/AAAA", 0, Chaine(u"20261219"), u"19/12/2026"},
      {3, u"HH:MM", 0, Chaine(u"143005"), u"14:30"},
      {4, u"999$", 0, Entier(12), u"12\u20AC"},  // the printer gives no "$" to a currency mask
      {1, u"9,99", 0, Reel(2.345), u"2,35"},      // rounded to the mask's decimals
      {5, u"HH h MM m", 0, Duree(3723000), u"01 h 02 m"},
      // the storage format follows the stored text's length
      {2, u"JJ/MM/AAAA HH:mm", 0, Chaine(u"20261219143005"), u"19/12/2026 14:30"},
      {2, u"JJ/MM/AAAA", 0, Chaine(u"20261219"), u"19/12/2026"},
      {3, u"HH:MM:SS:CC", 0, Chaine(u"14300512"), u"14:30:05:12"},
      {3, u"HH:MM:SS:CC", 0, Chaine(u"143005"), u"14:30:05:00"},
      {6, u"999", 0, Entier(12), u""},
      {42, u"999", 0, Entier(12), u""},
  };
  for (const Cas& c : tab) {
    CChampExe* pcl = Champ(eCHAMP_RUBRIQUE, c.nTypeValeur);
    // Only the rows of type -1 get a limit: 4 cuts "abcdef" to "abcd". The others run with 0,
    // under which longer texts such as "19/12/2026 14:30" come out whole.
    pcl->m_nLongueurMax = c.nTypeValeur == -1 ? 4 : 0;
    if (c.pszMasque != nullptr)
      pcl->m_clMasque.SetTexteWN(c.pszMasque);
    else
      pcl->m_clMasque.SetEntier(c.nMasque);
    // With an earlier text in place, the rows that expect an empty result prove that formatting
    // clears the field instead of leaving it untouched.
    pcl->m_sTexteChamp.Set(u"old");
    EXPECT_EQ(s8(Formate(pcl, c.clValeur)), s8(c.sAttendu)) << "type " << c.nTypeValeur;
  }
}

// For these fields the calculation kind wins over the display type and the mask. Kind 17 shows the
// value 3 as "3", not "3$", and kinds 18 and 19 ignore the value and leave the field's text as it
// was.
TEST_F(ValeursChampTest, PageKindsKeepTheirTextOrShowTheValueWithoutMask) {
  for (auto [nCalcul, sAttendu] : {std::pair{17, u"3"}, std::pair{18, u"old"}, std::pair{19, u"old"}}) {
    CChampExe* pcl = Champ(eCHAMP_PREDEFINI, 1);
    pcl->m_nTypeCalcul = static_cast<uint16_t>(nCalcul);
    pcl->m_clMasque.SetTexteWN(u"999$");
    pcl->m_sTexteChamp.Set(u"old");
    EXPECT_EQ(s8(Formate(pcl, Entier(3))), s8(sAttendu)) << nCalcul;
  }
}

// Zero is judged on the value and, for texts, on the display type too: " 000 0000" counts as empty
// under the date type 2, while " 000" under type -1 is an ordinary text and stays visible.
TEST_F(ValeursChampTest, HideZeroHidesZeroNumbersEmptyValuesAndBlankTexts) {
  struct Cas {
    int nTypeValeur;
    CAny clValeur;
    bool bCache;
  };
  const Cas tab[] = {
      {-1, Entier(0), true},         {-1, Reel(0.0), true},         {-1, CAny(), true},
      {-1, Chaine(u"   "), true},    {2, Chaine(u" 000 0000"), true}, {-1, Chaine(u" 000"), false},
      {-1, Entier(5), false},        {-1, Reel(0.5), false},        {-1, Chaine(u"a"), false},
  };
  for (const Cas& c : tab) {
    std::u16string tabTextes[2];
    // The pass without the option must come first. It fills entry 0, which the second pass needs
    // as the reference for formatting with hiding switched off by the caller.
    for (uint32_t bVide : {0u, 1u}) {
      CChampExe* pcl = Champ(eCHAMP_RUBRIQUE, c.nTypeValeur);
      pcl->m_bVideSiZero = bVide;
      pcl->m_clMasque.SetTexteWN(u"JJ/MM/AAAA");
      pcl->m_sTexteChamp.Set(u"old");
      tabTextes[bVide] = Formate(pcl, c.clValeur);
      // without hiding (measuring a height) the value formats as if the option were off
      EXPECT_EQ(s8(Formate(pcl, c.clValeur, FALSE)), s8(tabTextes[0]));
    }
    EXPECT_EQ(s8(tabTextes[1]), c.bCache ? "" : s8(tabTextes[0])) << c.nTypeValeur << " " << s8(tabTextes[0]);
    // Guards the comparison above: if a value formatted to nothing even without the option, the
    // hidden case would pass without proving anything. Only the empty CAny may give an empty text
    // here.
    if (c.clValeur.nGetType() != TYPE_VIDE) {
      EXPECT_FALSE(tabTextes[0].empty());
    }
  }
}

// The field remembers its previous value, so each case runs all its steps on one field. In the
// group form 1, 1, 2, then 2 after a mark, then 2 again give "1", "", "2", "2", "": the mark lets
// one repeat through and is then cleared.
TEST_F(ValeursChampTest, RepeatedValuesHideAndTheGroupFormRestartsAtTheMark) {
  struct Pas {
    int n;
    bool bMarque;  // a break set the restart mark before this value
    const char16_t* psz;
  };
  struct Cas {
    bool bRepetition, bGroupe;
    std::vector<Pas> tab;
  };
  const Cas tab[] = {
      {true, false, {{1, false, u"1"}, {1, false, u""}, {2, false, u"2"}, {2, true, u""}}},
      // the first value and the first after a mark show; afterwards repeats are hidden
      {false, true, {{1, false, u"1"}, {1, false, u""}, {2, false, u"2"}, {2, true, u"2"}, {2, false, u""}}},
      // the repeat form still hides the first value after the mark when it repeats
      {true, true, {{1, false, u"1"}, {1, true, u""}, {3, false, u"3"}}},
  };
  for (const Cas& c : tab) {
    CChampExe* pcl = Champ();
    pcl->m_bMasqueRepetition = c.bRepetition;
    pcl->m_bMasqueRepetitionSaut = c.bGroupe;
    std::vector<std::string> tabObtenu, tabAttendu;
    for (const Pas& p : c.tab) {
      // Stands in for the group break of a real run, which sets this mark before the first value
      // of the next group is formatted.
      if (p.bMarque) pcl->m_bPremiereValeur = 1;
      tabObtenu.push_back(s8(Formate(pcl, Entier(p.n))));
      tabAttendu.push_back(s8(p.psz));
      if (c.bGroupe) {
        EXPECT_EQ(pcl->m_bPremiereValeur, 0u) << "the mark is used up";
      }
    }
    EXPECT_EQ(tabObtenu, tabAttendu) << c.bRepetition << c.bGroupe;
  }
  // the group form without any previous value hides
  CChampExe* pcl = Champ();
  pcl->m_bMasqueRepetitionSaut = 1;
  // A new field starts with the mark set, which is why the first value of the group cases above
  // shows. With the mark cleared by hand, even a first value that repeats nothing is hidden.
  pcl->m_bPremiereValeur = 0;
  EXPECT_EQ(s8(Formate(pcl, Entier(4))), "");
}

// The number is a position counted from 1 among the non-empty lines. Numbers outside the list (0,
// 4 and -1 for three lines) and an empty value clear the text, a real 2.0 works like 2, and a
// value that is already a text is shown as it stands.
TEST_F(ValeursChampTest, AListOfValuesShowsTheLineOfTheNumber) {
  struct Cas {
    CAny clValeur;
    const char16_t* psz;
  };
  // empty lines do not count; a line stops at its carriage return
  const Cas tab[] = {{Entier(1), u"un"},   {Entier(2), u"deux"}, {Entier(3), u"trois"}, {Reel(2.0), u"deux"},
                     {Entier(0), u""},     {Entier(4), u""},     {Entier(-1), u""},     {CAny(), u""},
                     {Chaine(u"x"), u"x"}};
  for (const Cas& c : tab) {
    CChampExe* pcl = Champ();
    pcl->m_bListeValeurs = 1;
    // Cut at the line feeds this gives "un", an empty line, "deux" with a carriage return, and
    // "trois". Skipping the empty one makes "deux" number 2, and stopping at the carriage return
    // keeps it out of the shown text.
    pcl->m_sListeValeurs.Set(u"un\n\ndeux\r\ntrois");
    pcl->m_sTexteChamp.Set(u"old");
    EXPECT_EQ(s8(Formate(pcl, c.clValeur)), s8(c.psz));
  }
}

TEST_F(ValeursChampTest, DatabaseItemTextsKeepTrailingBlanksOnlyWhenTheReportAndTheSwitchAllow) {
  struct Cas {
    int nSource;
    const char16_t* pszLiaison;
    int nGarde;
    uint32_t nOption;
    const char16_t* psz;
  };
  // Trailing blanks are cut for source types 1, 4 and 5 when the field has an item. They stay for
  // type 3 and for a field without item. With type 5 the report's own setting 1 keeps them too,
  // but only while the global option is 0; with the option at 1 they are cut again.
  const Cas tab[] = {
      {5, u"F.NOM", 0, 0, u"ab"},  {5, u"F.NOM", 1, 0, u"ab  "}, {5, u"F.NOM", 1, 1, u"ab"},
      {1, u"NOM", 0, 0, u"ab"},    {4, u"NOM", 0, 0, u"ab"},      {3, u"NOM", 0, 0, u"ab  "},
      {5, u"", 0, 0, u"ab  "},
  };
  for (const Cas& c : tab) {
    m_pclEtat->nTypeSource = c.nSource;
    m_pclEtat->nGardeBlancsFin = c.nGarde;
    g_nOptionMasqueEtat = c.nOption;
    CChampExe* pcl = Champ(eCHAMP_RUBRIQUE, 0);
    pcl->SetLiaison(c.pszLiaison);
    EXPECT_EQ(s8(Formate(pcl, Chaine(u"ab  "))), s8(c.psz)) << c.nSource << c.nGarde << c.nOption;
  }
}

// A currency table whose entry 1 is "CHF", at par.
struct STDevisesEssai {
  // Six bytes are the three UTF-16 units of the code without a terminator. The member initialisers
  // run before this body, so the rest of the entry is already zero and ends the text.
  STDevisesEssai() { std::memcpy(astEntrees[1].ab, u"CHF", 6); }
  // The table points at the arrays of its own object. A copy would still point into the original,
  // so copying is ruled out.
  STDevisesEssai(const STDevisesEssai&) = delete;
  STDevisesEssai& operator=(const STDevisesEssai&) = delete;
  uint32_t anFacteurs[2] = {1000000, 1000000};
  STEntreeDevise astEntrees[2] = {};
  STTableDevises stTable{anFacteurs, astEntrees, 2, 0, 0};
};

TEST_F(ValeursChampTest, TheCurrencyEntryGivesTheSymbol) {
  STDevisesEssai stDevises;
  m_pclEtat->pclTableDevises = &stDevises.stTable;
  // the currency mask too takes the entry's symbol
  for (int nTypeValeur : {1, 4}) {
    CChampExe* pcl = Champ(eCHAMP_RUBRIQUE, nTypeValeur);
    pcl->m_clMasque.SetTexteWN(u"999$");
    pcl->m_bConversionDevise = 1;
    pcl->m_nDeviseCible = 1;
    // Source and target are the same entry, so the amount stays 12 and only the symbol changes.
    // Without the table these two types would show "12$" and "12€".
    pcl->m_nDeviseSource = 1;
    EXPECT_EQ(s8(Formate(pcl, Entier(12))), "12CHF") << nTypeValeur;
  }
  // The table lives on this test's stack, while the report lives until TearDown. The pointer is
  // taken back before the table goes out of scope.
  m_pclEtat->pclTableDevises = nullptr;
}

// The fields are prepared together through their block, the way a print run does it, not one by
// one through Formate. A check box shows one symbol for 0, another for any of the set values tried
// here, 5 and the text "1", and nothing for an empty value.
TEST_F(ValeursChampTest, EachFieldKindGetsItsDisplayText) {
  struct Cas {
    uint16_t nType;
    CAny clValeur;
    const char16_t* psz;
    int nContenu = 0;
  };
  const Cas tab[] = {
      {eCHAMP_LIBELLE, Chaine(u"abc"), u"abc"},
      {eCHAMP_LIBELLE, CAny(), u""},
      {eCHAMP_CODEBARRE, Entier(123), u"123"},
      {eCHAMP_INTERRUPTEUR, Entier(0), u"\u006F"},
      {eCHAMP_INTERRUPTEUR, Entier(5), u"\u00FE"},
      {eCHAMP_INTERRUPTEUR, Chaine(u"1"), u"\u00FE"},
      {eCHAMP_INTERRUPTEUR, CAny(), u""},
      {eCHAMP_TEXTE, Chaine(u"abc"), u"abc"},
      {eCHAMP_TEXTE, Chaine(u"abc"), u"old", 1},  // RTF content keeps its own text
      {eCHAMP_ETATINTERNE, Chaine(u"abc"), u"old"},
  };
  // The block is empty when the test starts and fields are appended in table order, so field i of
  // the block belongs to row i. Adding a field outside the loop would shift the comparison below.
  CBlocExe* pclCorps = m_pclEtat->pclGetBlocParType(4);
  for (const Cas& c : tab) {
    CChampExe* pcl = Champ(c.nType);
    pcl->m_nTypeContenu = c.nContenu;
    pcl->m_sTexteChamp.Set(u"old");
    pcl->SetValeur(c.clValeur, 0);
  }
  m_pclImprimeur->PrepareValeursChampsBloc(pclCorps);
  for (int i = 0; i < pclCorps->nGetNbChamps(); ++i)
    EXPECT_EQ(s8(Texte(pclCorps->pclGetChamp(i))), s8(tab[i].psz)) << "field " << i;
}

// The link's text is replaced only when the field has an item and the value is not empty. If
// either is missing, the text set in the definition stays, here "ancien".
TEST_F(ValeursChampTest, ALinkKeepsItsTextWithoutItemOrValue) {
  struct Cas {
    const char16_t* pszLiaison;
    CAny clValeur;
    const char16_t* psz;
  };
  const Cas tab[] = {{u"F.URL", Chaine(u"neuf"), u"neuf"}, {u"", Chaine(u"neuf"), u"ancien"}, {u"F.URL", CAny(), u"ancien"}};
  for (const Cas& c : tab) {
    CChampExe* pcl = Champ(eCHAMP_LIEN);
    pcl->SetLiaison(c.pszLiaison);
    pcl->m_sLienTexte.Set(u"ancien");
    pcl->SetValeur(c.clValeur, 0);
    m_pclImprimeur->PrepareValeursChampsBloc(m_pclEtat->pclGetBlocParType(4));
    EXPECT_EQ(s8(pcl->m_sLienTexte.pszGetTexte()), s8(c.psz));
    // Taken out of the block and released, so that the next pass prepares the block with its own
    // field alone.
    m_pclEtat->pclGetBlocParType(4)->bRetireChamp(pcl);
    pcl->Release();
  }
}

// Unlike a link, an image field needs no item: a text value names the file either way. Any other
// value clears the name, so "avant.png" must never survive the call.
TEST_F(ValeursChampTest, AnImageFieldTakesItsFileNameFromATextValueOnly) {
  CAny clBinaire;
  clBinaire.SetType(TYPE_BIN);
  CAny clMemo;
  clMemo.SetType(TYPE_MEMOIMG);
  CAny clNull = Chaine(u"x.png");
  // This value still has the text type and holds "x.png", but is flagged null. It checks that the
  // null flag is looked at before the text is used as a file name.
  clNull.SetNull(true);
  struct Cas {
    const char16_t* pszLiaison;
    CAny clValeur;
    const char16_t* psz;
  };
  const Cas tab[] = {{u"", Chaine(u"c:\\a.png"), u"c:\\a.png"}, {u"F.IMG", Chaine(u"b.png"), u"b.png"},
                     {u"", clMemo, u""},  {u"", clBinaire, u""}, {u"", clNull, u""}, {u"", CAny(), u""}};
  for (const Cas& c : tab) {
    CChampExe* pcl = Champ(eCHAMP_IMAGE);
    pcl->SetLiaison(c.pszLiaison);
    pcl->SetTexte(u"avant.png");
    pcl->m_clValeur = c.clValeur;
    m_pclImprimeur->PrepareChampImage(pcl);
    EXPECT_EQ(s8(pcl->sGetTexte().pszGetTexte()), s8(c.psz));
  }
}

// A field whose content needs 5 mm more than it has, whatever the width.
class CChampGrandissant final : public CChampExe {
 public:
  using CChampExe::CChampExe;
  // Notes the width the printer offers, so that the test can check which margins were taken off,
  // and asks for the present height plus 5.
  double dGetHauteurNecessaire(IImpression*, double dLargeur) override {
    dLargeurDemandee = dLargeur;
    return rectGet().dBas - rectGet().dHaut + 5.0;
  }
  // Stays at -1 until the printer asks, which tells a field that was never measured from one
  // measured at width 0.
  double dLargeurDemandee = -1.0;
};

// Each field is 8 mm high and asks for 13. With the report's margins that makes 13 + 2 x 0.5 = 14,
// measured over a width of 50 - 2 x 1 = 48. The growth of 6 mm counts once per field even side by
// side, so the block of 10 mm needs 10 + 6 + 6 = 22.
TEST_F(ValeursChampTest, TheHeightsNeededAddEveryFieldsGrowthAndTheMargins) {
  CBlocExe* pclCorps = m_pclEtat->pclGetBlocParType(4);
  pclCorps->SetRect({0.0, 10.0, 0.0, 190.0});
  m_pclEtat->dMargeInterneVerticale = 0.5;
  m_pclEtat->dMargeInterneHorizontale = 1.0;
  auto Ajoute = [&](uint16_t nType, double dGauche, double dDroite) {
    auto* pcl = new CChampGrandissant(m_pclEtat, pclCorps);
    pcl->SetTypeElementCode(nType);
    // A rectangle is given as top, bottom, left, right, so every field made here runs from 1 to 9
    // mm inside its block.
    pcl->SetRect({1.0, 9.0, dGauche, dDroite});
    pclCorps->AjouteChamp(pcl);
    return pcl;
  };
  // side by side, each 5 mm plus the report's vertical margins too tall
  CChampGrandissant* a = Ajoute(eCHAMP_RUBRIQUE, 0.0, 50.0);
  CChampGrandissant* b = Ajoute(eCHAMP_LIBELLE, 60.0, 110.0);
  EXPECT_DOUBLE_EQ(m_pclImprimeur->dGetHauteurChampNecessaire(a), 14.0);
  EXPECT_DOUBLE_EQ(a->dLargeurDemandee, 48.0);
  EXPECT_DOUBLE_EQ(m_pclImprimeur->dGetHauteurBlocNecessaire(pclCorps), 22.0);
  // own margins; a field narrower than its margins keeps its height; images measure at width 0
  b->m_bMargesPropres = 1;
  // Twice 30 mm is more than the field's width of 50 mm, so nothing is left to measure and the
  // height stays 8. With 2 mm below, 46 mm remain and the field gets its 13 mm, with none of the
  // report's vertical margins added.
  b->m_dMargeHorizontale = 30.0;
  EXPECT_DOUBLE_EQ(m_pclImprimeur->dGetHauteurChampNecessaire(b), 8.0);
  b->m_dMargeHorizontale = 2.0;
  EXPECT_DOUBLE_EQ(m_pclImprimeur->dGetHauteurChampNecessaire(b), 13.0);
  CChampGrandissant* c = Ajoute(eCHAMP_IMAGE, 0.0, 50.0);
  // An image gets its 13 mm without the report's vertical margins, which would have made it 14.
  EXPECT_DOUBLE_EQ(m_pclImprimeur->dGetHauteurChampNecessaire(c), 13.0);
  EXPECT_DOUBLE_EQ(c->dLargeurDemandee, 0.0);
}

// The report's code runs in French.
class CVMFrancais final : public kltest::CVMNeutre {
 public:
  // Each caller receives a reference of its own and must release it. The tests rely on this count:
  // after formatting, only the reference created with this object may be left.
  IInfoLangueHote* pclGetInfoLangue() override {
    m_pclLangue->AddRef();
    return m_pclLangue;
  }
  klvm::CInfoLangueHote* m_pclLangue = klvm::CInfoLangueHote::pclCree(u"fr-FR");
};

TEST_F(ValeursChampTest, MasksTakeTheLanguageOfTheReportsCodeAndGiveItBack) {
  CVMFrancais clVM;
  ASSERT_NE(clVM.m_pclLangue, nullptr);
  m_pclEtat->SetVM(&clVM);
  struct Cas {
    int nTypeValeur;
    const char16_t* pszMasque;
    CAny clValeur;
    const char16_t* psz;
  };
  const Cas tab[] = {{1, u"9 999,99", Reel(1234.5), u"1\u202F234,50"},
                     {2, u"Jjjj JJ Mmmm AAAA", Chaine(u"20261219"), u"Samedi 19 D\u00E9cembre 2026"}};
  for (const Cas& c : tab) {
    CChampExe* pcl = Champ(eCHAMP_RUBRIQUE, c.nTypeValeur);
    pcl->m_clMasque.SetTexteWN(c.pszMasque);
    // Compared as UTF-16 and not through s8, because the group separator expected here is the
    // narrow no-break space U+202F, whose low byte alone is that of a slash.
    EXPECT_EQ(Formate(pcl, c.clValeur), std::u16string(c.psz)) << c.nTypeValeur;
  }
  // The report must let go of the VM before the local object ends, and before the last reference
  // to the language is counted.
  m_pclEtat->SetVM(nullptr);
  // every reference the formatting took is given back
  EXPECT_EQ(clVM.m_pclLangue->Release(), 0u);
}

// Masks are kept from one value to the next: a mask text used again, under another display type,
// with or without a currency entry or a language, shows what a mask made afresh shows.
TEST_F(ValeursChampTest, AMaskUsedAgainShowsWhatANewOneWould) {
  STDevisesEssai stDevises;
  m_pclEtat->pclTableDevises = &stDevises.stTable;
  CVMFrancais clVM;
  ASSERT_NE(clVM.m_pclLangue, nullptr);
  // the long date without a language object, from a mask made here
  CTString sSansLangue;
  // The expected text comes from a mask built directly, outside the printer, so it cannot have
  // been influenced by a mask the printer kept from an earlier row.
  CMasqueDateHeure(u"Jjjj JJ Mmmm AAAA", TRUE, u"AAAAMMJJ").Formate(u"20261219", sSansLangue);
  const std::u16string sLongueSansLangue(sSansLangue.pszGetTexte());
  const std::u16string sLongueFrancais = u"Samedi 19 D\u00E9cembre 2026";
  // If both texts were equal, the rows that switch the language on and off could not show whether
  // the right mask was used.
  ASSERT_NE(sLongueSansLangue, sLongueFrancais);
  struct Cas {
    int nTypeValeur;
    const char16_t* pszMasque;
    CAny clValeur;
    bool bDevise, bFrancais;
    std::u16string sAttendu;
  };
  // The order of the rows is the test. Neighbours share a mask text and differ in one other thing:
  // the display type, the currency entry, the length of the stored date or the language. A kept
  // mask found by its text alone would show "12$" where "12€" or "12CHF" is due. Earlier
  // combinations return later to check that nothing was altered meanwhile.
  const Cas tab[] = {
      {1, u"999$", Entier(12), false, false, u"12$"},
      {4, u"999$", Entier(12), false, false, u"12\u20AC"},
      {4, u"999$", Entier(12), true, false, u"12CHF"},
      {1, u"999$", Entier(12), true, false, u"12CHF"},
      {1, u"999$", Entier(12), false, false, u"12$"},
      {4, u"999$", Entier(12), false, false, u"12\u20AC"},
      {1, u"9,99", Reel(2.345), false, false, u"2,35"},
      {1, u"9,9", Reel(2.345), false, false, u"2,3"},
      {1, u"9,99", Reel(-2.345), false, false, u"-2,35"},
      {2, u"JJ/MM/AAAA", Chaine(u"20261219"), false, false, u"19/12/2026"},
      {2, u"JJ/MM/AAAA", Chaine(u"20261219143005"), false, false, u"19/12/2026"},
      {2, u"JJ/MM/AAAA HH:mm", Chaine(u"20261219143005"), false, false, u"19/12/2026 14:30"},
      {3, u"HH:MM", Chaine(u"143005"), false, false, u"14:30"},
      {3, u"HH:MM", Chaine(u"14300512"), false, false, u"14:30"},
      {2, u"Jjjj JJ Mmmm AAAA", Chaine(u"20261219"), false, false, sLongueSansLangue},
      {2, u"Jjjj JJ Mmmm AAAA", Chaine(u"20261219"), false, true, sLongueFrancais},
      {2, u"Jjjj JJ Mmmm AAAA", Chaine(u"20261219"), false, false, sLongueSansLangue},
      {1, u"9,99", Reel(2.345), false, true, u"2,35"},
      {1, u"9,99", Reel(2.345), false, false, u"2,35"},
  };
  for (const Cas& c : tab) {
    // Changed between rows so that the same mask text is wanted first without a language object,
    // then with one, then without again.
    m_pclEtat->SetVM(c.bFrancais ? &clVM : nullptr);
    CChampExe* pcl = Champ(eCHAMP_RUBRIQUE, c.nTypeValeur);
    pcl->m_clMasque.SetTexteWN(c.pszMasque);
    pcl->m_bConversionDevise = c.bDevise ? 1 : 0;
    pcl->m_nDeviseCible = c.bDevise ? 1 : 0;
    pcl->m_nDeviseSource = c.bDevise ? 1 : 0;
    EXPECT_EQ(s8(Formate(pcl, c.clValeur)), s8(c.sAttendu)) << "type " << c.nTypeValeur << ", " << s8(c.pszMasque);
  }
  m_pclEtat->SetVM(nullptr);
  m_pclEtat->pclTableDevises = nullptr;
  EXPECT_EQ(clVM.m_pclLangue->Release(), 0u);
}

// Numbers through kept masks: each mask shows each kind of value as its rules say, the first
// time (a mask made) and again after other masks were used (the mask kept).
TEST_F(ValeursChampTest, KeptNumericMasksShowEveryValueAsTheRulesSay) {
  using kltest::clMontant;
  struct Cas {
    int nTypeValeur;
    const char16_t* pszMasque;
    CAny clValeur;
    std::u16string sAttendu;
  };
  // Some rows worked out: 99.96 rounds to 100.0, which needs three places where "99,9" has two, so
  // plus signs replace the number. The percent mask multiplies 0.1234 by 100 and rounds to 12,3.
  // The three-part mask uses its first part for positive numbers, the second for negative ones and
  // the third for zero.
  const Cas tab[] = {
      {1, u"999999999,99", clMontant(u"1234.5"), u"1234,50"},
      {1, u"999999999,99", clMontant(u"-1234.565"), u"-1234,57"},  // a tie goes away from zero
      {1, u"999999999,99", clMontant(u"1234.564"), u"1234,56"},
      {1, u"999999999,99", clMontant(u"0"), u"0,00"},
      {1, u"999 999 999,99", clMontant(u"1234567.005"), u"1 234 567,01"},
      {1, u"999 999 999 999 999,99", clMontant(u"123456789012345.67"), u"123 456 789 012 345,67"},
      {1, u"9 999,999999", clMontant(u"1.123456"), u"1,123456"},
      {1, u"999 999,99", clMontant(u"12345678"), u"+++++"},
      {1, u"99,9", clMontant(u"99.96"), u"++"},  // rounded up past the places
      {1, u"+9 999,99", clMontant(u"-5"), u"-5,00"},
      {1, u"+9 999,99", clMontant(u"5"), u"5,00"},
      {1, u"9 999,99;(9 999,99);Z\u00E9ro", clMontant(u"-12.5"), u"(12,50)"},
      {1, u"9 999,99;(9 999,99);Z\u00E9ro", clMontant(u"0"), u"Z\u00E9ro"},
      {1, u"9 999,99;(9 999,99);Z\u00E9ro", clMontant(u"1234.5"), u"1 234,50"},
      {1, u"99,9 %", clMontant(u"0.1234"), u"12,3 %"},
      {4, u"9 999,99 $", clMontant(u"1234.5"), u"1 234,50 \u20AC"},
      {1, u"9 999,99 $", clMontant(u"-1234.5"), u"-1 234,50 $"},
      {1, u"999999", Entier(-42), u"-42"},
      {1, u"999999", Entier(0), u"0"},
      {1, u"000,00", Entier(7), u"007"},  // no decimals: the point before a forced place goes too
      {1, u"000,99", Reel(7.5), u"007,50"},
  };
  // The first pass meets most masks for the first time, the second finds them after all the others
  // were used. Both must give the same texts.
  for (int nPassage = 0; nPassage < 2; ++nPassage) {
    for (const Cas& c : tab) {
      // A new field every time, so whatever the second pass reuses cannot come from the field
      // itself.
      CChampExe* pcl = Champ(eCHAMP_RUBRIQUE, c.nTypeValeur);
      pcl->m_clMasque.SetTexteWN(c.pszMasque);
      EXPECT_EQ(s8(Formate(pcl, c.clValeur)), s8(c.sAttendu)) << s8(c.pszMasque) << (nPassage ? " kept" : " made");
    }
  }
}

// Integers are shown from their digits, the text the host converts them to.
TEST_F(ValeursChampTest, IntegersShowTheDigitsTheyConvertTo) {
  const struct {
    CAny clValeur;
    std::u16string sChiffres;
  } tab[] = {
      {Entier(0), u"0"},
      {Entier(-42), u"-42"},
      {Entier(INT32_MAX), u"2147483647"},
      {Entier(INT32_MIN), u"-2147483648"},
      {kltest::clValeur<int64_t>(TYPE_I8, INT64_MAX), u"9223372036854775807"},
      {kltest::clValeur<int64_t>(TYPE_I8, INT64_MIN), u"-9223372036854775808"},
      {kltest::clValeur<int64_t>(TYPE_I8, -1000000000000), u"-1000000000000"},
  };
  CChampExe* pcl = Champ(eCHAMP_RUBRIQUE, 1);
  // INT64_MAX has 19 digits, so both masks of this test need that many places. With fewer, plus
  // signs would be shown in place of the number.
  pcl->m_clMasque.SetTexteWN(u"9999999999999999999");
  CChampExe* pclGroupes = Champ(eCHAMP_RUBRIQUE, 1);
  pclGroupes->m_clMasque.SetTexteWN(u"+9 999 999 999 999 999 999");
  for (const auto& c : tab) {
    CTString sConverti;
    // Checks the host's own conversion first. If this step fails, the fault is in the conversion
    // and not in the masks compared below.
    ASSERT_TRUE(ETAT_bTexteValeur(c.clValeur, sConverti));
    EXPECT_EQ(s8(sConverti.pszGetTexte()), s8(c.sChiffres));
    EXPECT_EQ(s8(Formate(pcl, c.clValeur)), s8(c.sChiffres));
    // the digits in groups of three from the right, the sign in its place
    std::u16string sGroupes;
    const bool bMoins = c.sChiffres[0] == u'-';
    // The sign is set aside before grouping, since it would otherwise count as a digit and move
    // the separators.
    const std::u16string sNu = c.sChiffres.substr(bMoins ? 1 : 0);
    for (size_t i = 0; i < sNu.size(); ++i) {
      // A space goes before a digit when the digits left, this one included, are a multiple of
      // three. For 2147483647 that is at positions 1, 4 and 7, giving "2 147 483 647". The test on
      // i prevents a leading space when the length itself is a multiple of three.
      if (i > 0 && (sNu.size() - i) % 3 == 0) sGroupes += u' ';
      sGroupes += sNu[i];
    }
    EXPECT_EQ(s8(Formate(pclGroupes, c.clValeur)), s8((bMoins ? u"-" : u"") + sGroupes));
  }
}

// Dates and times through kept masks, every token of the masks; with a language object the names
// are the language's.
TEST_F(ValeursChampTest, KeptDateMasksShowEveryToken) {
  struct Cas {
    int nTypeValeur;
    const char16_t* pszMasque;
    const char16_t* pszValeur;
    bool bFrancais;
    std::u16string sAttendu;
  };
  // The meaning of a token depends on the display type: in a date mask MM is the month and mm the
  // minutes, while in a time mask MM is the minutes. Either AM or PM in the mask asks for the
  // twelve-hour form and the value decides which is shown: "143005" gives "02:30 PM" and "000500"
  // gives "12:05 AM". An empty date shows its places as underscores.
  const Cas tab[] = {
      {2, u"AAAA AA YYYY YY", u"20260705", false, u"2026 26 2026 26"},
      {2, u"MM M/JJ J/DD D", u"20260705", false, u"07 7/05 5/05 5"},
      {2, u"JJ/MM/AAAA HH:mm:SS", u"20260705090807", false, u"05/07/2026 09:08:07"},
      {2, u"JJ/MM/AAAA H:mm", u"20260705090807", false, u"05/07/2026 9:08"},
      {2, u"JJ/MM/AAAA", u"", false, u"__/__/____"},
      {3, u"HH:MM:SS", u"090807", false, u"09:08:07"},
      {3, u"HH:MM AM", u"143005", false, u"02:30 PM"},
      {3, u"H:MM PM", u"000500", false, u"12:05 AM"},
      {3, u"HH:MM:SS,CC", u"14300512", false, u"14:30:05,12"},
      {2, u"Jjjj JJ Mmmm AAAA", u"20261219", true, u"Samedi 19 D\u00E9cembre 2026"},
      {2, u"JJJJ jjjj Jjj jjj", u"20261219", true, u"samedi samedi Sam sam"},
      {2, u"MMMM mmmm Mmm mmm", u"20260719", true, u"juillet juillet Juil juil"},
      {2, u"L J", u"20261219", true, u"S 19"},
  };
  CVMFrancais clVM;
  ASSERT_NE(clVM.m_pclLangue, nullptr);
  for (int nPassage = 0; nPassage < 2; ++nPassage) {
    for (const Cas& c : tab) {
      // Rows with and without the language alternate within one run, so the kept masks of both
      // sorts exist side by side.
      m_pclEtat->SetVM(c.bFrancais ? &clVM : nullptr);
      CChampExe* pcl = Champ(eCHAMP_RUBRIQUE, c.nTypeValeur);
      pcl->m_clMasque.SetTexteWN(c.pszMasque);
      EXPECT_EQ(s8(Formate(pcl, Chaine(c.pszValeur))), s8(c.sAttendu)) << s8(c.pszMasque) << (nPassage ? " kept" : " made");
    }
  }
  m_pclEtat->SetVM(nullptr);
  EXPECT_EQ(clVM.m_pclLangue->Release(), 0u);
}

// A gateway whose regional settings impose a decimal and a group separator ("." and "'" unless
// changed).
class CPasserelleRegionale final : public IObjGate, public IParametresRegionaux {
 public:
  uint32_t vLibere() override { return 1; }
  BOOL Enregistre(const WCHAR*, const WCHAR*) override { return TRUE; }
  const WCHAR* pszGetVersion() override { return u"28.00A"; }
  BOOL Active(IVMPrincipal*) override { return TRUE; }
  // Lends the object itself as the settings and counts the loan. The matching return counts down,
  // so a count of 0 at the end means that every loan was handed back.
  IParametresRegionaux* pclGetParametresRegionaux() override { return ++m_nPretes, this; }
  void RendParametresRegionaux(IParametresRegionaux*) override { --m_nPretes; }
  // Answers yes for whatever setting is asked about, so both separators below replace the regional
  // ones.
  BOOL bImpose(int) override { return TRUE; }
  WCHAR cSeparateurDecimal() override { return m_cDecimal; }
  WCHAR cSeparateurMilliers() override { return m_cMilliers; }
  int m_nPretes = 0;
  WCHAR m_cDecimal = u'.';
  WCHAR m_cMilliers = u'\'';
};

// The host's separators change between two values of a run: the kept mask shows the new ones
// from the next value on. The separators imposed stay for the whole process: this runs in a
// child process.
TEST_F(ValeursChampTest, KeptMasksFollowTheHostsSeparatorsWhenTheyChangeMidRun) {
  // In this style the child runs the test program again from the start up to this statement,
  // instead of going on from a copy of the parent. SetUp therefore runs in the child as well.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The same two fields are formatted three times: with the regional separators, with "." and "'",
  // then with "," and ".". So 1234567.5 goes from "1 234 567,50" to "1'234'567.50" to
  // "1.234.567,50". The child reports through its exit code, and the globals it changes never
  // reach the parent.
  EXPECT_EXIT(
      {
        CChampExe* pclMontant = Champ(eCHAMP_RUBRIQUE, 1);
        pclMontant->m_clMasque.SetTexteWN(u"9 999 999,99");
        CChampExe* pclQuantite = Champ(eCHAMP_RUBRIQUE, 1);
        pclQuantite->m_clMasque.SetTexteWN(u"9 999");
        std::u16string s;
        auto Ligne = [&]() {
          // Both fields go into one text: the amount has decimals and two groups, the quantity one
          // group only, so a separator kept from before in either mask shows up in the comparison.
          s += Formate(pclMontant, kltest::clMontant(u"1234567.5")) + u"|" + Formate(pclQuantite, Entier(1234)) + u";";
        };
        Ligne();  // the regional separators
        CPasserelleRegionale clPasserelle;
        g_pclObjGate = &clPasserelle;
        g_nObjGate = 1;  // held by the run
        Ligne();
        clPasserelle.m_cDecimal = u',';
        clPasserelle.m_cMilliers = u'.';
        Ligne();
        const std::u16string sAttendu = u"1 234 567,50|1 234;1'234'567.50|1'234;1.234.567,50|1.234;";
        const bool bBon = s == sAttendu && clPasserelle.m_nPretes == 0 && g_nObjGate == 1;
        if (!bBon) std::fprintf(stderr, "%s", s8(s).c_str());
        g_pclObjGate = nullptr;
        g_nObjGate = 0;
        std::exit(bBon ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// What the host imposes stays for the whole process: this runs in a child process.
TEST(MasqueNumeriqueHote, TheHostsSeparatorsReachTheMaskAndTheSettingsAreHandedBack) {
  // the child starts afresh: forking a process whose other tests left threads behind can hang
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Asks the mask factory directly, without a printer or a report. Besides the text "1'234.50" it
  // checks that the settings were returned and that the use count of the gateway is 1 again.
  EXPECT_EXIT(
      {
        CPasserelleRegionale clPasserelle;
        g_pclObjGate = &clPasserelle;
        g_nObjGate = 1;  // held by another user: nothing is made or registered
        std::unique_ptr<CMasqueNumerique> pcl(MASQUE_pclCreeMasqueNumeriqueHote(u"9 999,99"));
        CTString s;
        if (pcl != nullptr) pcl->Formate(u"1234.5", s);
        const bool bBon = pcl != nullptr && std::u16string(s.pszGetTexte()) == u"1'234.50" && clPasserelle.m_nPretes == 0 &&
                          g_nObjGate == 1;
        if (!bBon) std::fprintf(stderr, "%s %d %d", s8(s.pszGetTexte()).c_str(), clPasserelle.m_nPretes, g_nObjGate);
        g_pclObjGate = nullptr;
        g_nObjGate = 0;
        std::exit(bBon ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// --- over a print run ------------------------------------------------------------------------------

// Records of named items; an item a record does not have cannot be read.
class CSourceItems final : public CSource {
 public:
  using Enregistrement = std::map<std::u16string, CAny>;
  CSourceItems(IEtatSource* pclEtat, std::vector<Enregistrement> tab) : CSource(pclEtat, nullptr), m_tab(std::move(tab)) {}
  BOOL bLitPremier() override {
    m_i = 0;
    return !m_tab.empty();
  }
  // The position starts at -1 and is compared as a signed number, so the size is converted first.
  // At the end the position stays on the last record, which therefore remains readable, for
  // instance for a closing block.
  BOOL bLitSuivant(uintptr_t) override {
    if (m_i + 1 >= static_cast<int>(m_tab.size())) return FALSE;
    ++m_i;
    return TRUE;
  }
  BOOL bLitPrecedent() override { return m_i > 0 ? (--m_i, TRUE) : FALSE; }
  void Ferme() override {}
  BOOL bOuvre(uintptr_t, uintptr_t) override { return TRUE; }
  // The name is noted before the lookup, so even a failed request leaves a trace in the set. When
  // the record lacks the item, the caller's value is left as it was. A record must have been read
  // before, since the position is used unchecked.
  BOOL bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture*) override {
    m_setLues.insert(pszNom);
    auto it = m_tab[m_i].find(pszNom);
    if (it == m_tab[m_i].end()) return FALSE;
    *pclValeur = it->second;
    return TRUE;
  }
  // With descriptions, an integer item reads through its description as ten times its value.
  IRQDescriptionRubrique* pclGetDescriptionRubrique(const WCHAR* pszNom) override {
    // A new object for each request; whoever receives it ends it through Libere. Null means that
    // the source has no descriptions, and items are then read by name.
    return m_bDescriptions ? new CDescription(this, pszNom) : nullptr;
  }
  bool m_bDescriptions = false;
  bool m_bDescriptionsUtilisables = true;
  std::set<std::u16string> m_setLues;  // the names read as items

 private:
  class CDescription final : public IRQDescriptionRubrique {
   public:
    CDescription(CSourceItems* pcl, const WCHAR* pszNom) : m_pclSource(pcl), m_sNom(pszNom) {}
    BOOL bLit(STValeurRQ* pst, int) override {
      CAny clValeur;
      int n = 0;
      // This code takes a result of 100 or more as a failed conversion. A missing item and a value
      // that is no integer both end here, and the target is not touched.
      if (!m_pclSource->bLitRubrique(m_sNom.c_str(), &clValeur, nullptr) || clValeur.nGetEntier(&n) >= 100) return FALSE;
      // The factor of ten makes the path visible: a sum of 100 instead of 10 proves that the
      // values came through the description.
      n *= 10;
      pst->wType = TYPE_I4;
      std::memcpy(pst->abZone, &n, sizeof(n));
      return TRUE;
    }
    int nGetType() override { return TYPE_I4; }
    int nGetTaille() override { return 4; }
    void Libere() override { delete this; }
    BOOL bEstCle() override { return FALSE; }
    BOOL bGetPropriete(int, int, STValeurRQ*) override { return FALSE; }
    IRQStockage* pclGetStockage() override { return nullptr; }
    int nGetGenreStockage() override { return TYPE_I4; }
    // Asks the source at the time of the call, so a description already handed out follows a later
    // change of the flag.
    BOOL bEstUtilisable() override { return m_pclSource->m_bDescriptionsUtilisables; }

   private:
    CSourceItems* m_pclSource;
    std::u16string m_sNom;
  };
  std::vector<Enregistrement> m_tab;
  int m_i = -1;
};

// A form printer that notes every generated block with its fields' display texts.
class CImprimeurValeurs final : public CImprimeFiche {
 public:
  using CImprimeFiche::CImprimeFiche;
  // The base class generates the block first, so the texts noted are the ones it was generated
  // with. A note is the block's type followed by a space and the text for each field; a hidden
  // text leaves only its space, as in "4 2 3 ". When nothing was generated, nothing is noted and
  // the hook is not called.
  IPrnElement* pclGenereBlocOuRemplacant(CBlocExe* pclBloc, CBlocExe** ppUtilise) override {
    IPrnElement* pcl = CImprimeFiche::pclGenereBlocOuRemplacant(pclBloc, ppUtilise);
    if (pcl == nullptr) return nullptr;
    std::string s = std::to_string(pclBloc->nGetTypeElementCode());
    for (int i = 0; i < pclBloc->nGetNbChamps(); ++i) s += " " + s8(Texte(pclBloc->pclGetChamp(i)));
    m_tabJournal.push_back(s);
    if (m_fnBloc) m_fnBloc(pclBloc);
    return pcl;
  }
  void UtiliseSource(std::vector<CSourceItems::Enregistrement> tab) { RemplaceSource(new CSourceItems(m_pclEtatSource, std::move(tab))); }

  std::vector<std::string> m_tabJournal;
  std::function<void(CBlocExe*)> m_fnBloc;
};

// Builds a field definition with display type -1, so that no mask comes between a value and the
// text compared. All the fields share one rectangle, as only their texts matter here.
def::Champ ChampDef(const char16_t* pszNom, uint16_t nType, uint16_t nCalcul, const char16_t* pszItem,
                    const char16_t* pszTexte = u"") {
  def::Champ c;
  c.element.nom = pszNom;
  c.element.type = nType;
  c.element.liaison = pszItem;
  c.element.rect = {1.0, 5.0, 0.0, 40.0};
  c.texte = pszTexte;
  c.typeCalcul = nCalcul;
  c.typeValeur = -1;
  return c;
}

// A break number of -1 means a block outside any group. For a group header the key is the name of
// the item whose change causes the break.
def::Bloc BlocDef(uint16_t nType, std::vector<def::Champ> tabChamps, int32_t nRupture = -1, const char16_t* pszCle = u"") {
  def::Bloc b;
  b.element.type = nType;
  b.element.rect = {0.0, 6.0, 0.0, 190.0};
  b.element.liaison = pszCle;
  b.numeroRupture = nRupture;
  b.champs = std::move(tabChamps);
  return b;
}

class ValeursImpressionTest : public klessai::DriverFixture {
 protected:
  void SetUp() override {
    klessai::DriverFixture::SetUp();
    std::string sErreur;
    ASSERT_TRUE(kltest::bLieValeursHote(&sErreur)) << sErreur;
    // From here on the driver builds its printers through this factory. The cast to
    // CImprimeurValeurs in Imprime depends on it.
    ETAT_pfnCreeImprimeEtat = &ValeursImpressionTest::Fabrique;
  }
  static CImprimeEtat* Fabrique(CBigImpression* pclDriver, IComposanteImpression* pclComposante, CEtatExe* pclEtat,
                                IImpression* pclImpression, void*, const void*, int) {
    return new CImprimeurValeurs(pclDriver, pclComposante, pclEtat, pclImpression, nullptr, nullptr);
  }
  // The report of the blocks on an A4 page, printed over the records.
  CImprimeurValeurs* Imprime(std::vector<def::Bloc> tabBlocs, std::vector<CSourceItems::Enregistrement> tabEnregistrements,
                             std::function<void(CImprimeurValeurs&)> fnPrepare = {}) {
    def::Etat e;
    e.nom = u"VALEURS";
    e.geometrie[0] = 297.0;
    e.geometrie[1] = 210.0;
    e.blocs = std::move(tabBlocs);
    // The definition is written out as bytes and loaded again through the report's own reader, so
    // the fields under test are those a stored report would have.
    const std::vector<uint8_t> octets = def::Octets(e);
    CZVBuffer cl;
    cl.Ecrit(octets.data(), static_cast<uint32_t>(octets.size()));
    // Loading starts at the read position, so it is set to the beginning of what was just written.
    cl.SeekLecture(0, 0);
    auto* pclEtat = new CEtatExe();
    CXError clErreur(&gstModuleDef);
    EXPECT_TRUE(pclEtat->bCharge(&cl, nullptr, 1252, &clErreur)) << clErreur.nGetIdErreur();
    m_tabEtats.push_back(pclEtat);
    EXPECT_TRUE(m_pclDriver->AjouteEtat(pclEtat, nullptr, 0));
    // The printer made for the report just added is the last in the driver's list.
    auto* pcl = static_cast<CImprimeurValeurs*>(m_pclDriver->pclGetImprimeur(m_pclDriver->nGetNbImprimeurs() - 1));
    // Must come before the preparation callback, because callbacks cast the printer's source to
    // CSourceItems.
    pcl->UtiliseSource(std::move(tabEnregistrements));
    if (fnPrepare) fnPrepare(*pcl);
    m_pclDriver->bImprime(pcl, TRUE);
    // Waits for the job's worker to finish what the run queued before the caller looks at the
    // results.
    m_pclJob->WaitWorkerIdle(0);
    return pcl;
  }
  // The notes of the blocks of that type.
  static std::vector<std::string> Blocs(const CImprimeurValeurs& cl, int nType) {
    std::vector<std::string> tab;
    // The space belongs to the prefix: without it type 1 would also match the notes of type 12. A
    // block without fields is noted as its bare number and is therefore never returned.
    const std::string sPrefixe = std::to_string(nType) + " ";
    for (const std::string& s : cl.m_tabJournal)
      if (s.rfind(sPrefixe, 0) == 0) tab.push_back(s);
    return tab;
  }
};

// Two groups of two records, with Q adding up to 1 + 2 = 3 and 3 + 4 = 7, 10 in all. R never
// changes, so only a group break can make it show again.
std::vector<CSourceItems::Enregistrement> Ventes() {
  return {{{u"G", Chaine(u"a")}, {u"Q", Entier(1)}, {u"R", Chaine(u"x")}},
          {{u"G", Chaine(u"a")}, {u"Q", Entier(2)}, {u"R", Chaine(u"x")}},
          {{u"G", Chaine(u"b")}, {u"Q", Entier(3)}, {u"R", Chaine(u"x")}},
          {{u"G", Chaine(u"b")}, {u"Q", Entier(4)}, {u"R", Chaine(u"x")}}};
}

// The running sum in the body reads 1, 3, 6, 10. The group sum starts again at each break and
// gives 3 and 7 with a count of 2 each, and the closing block shows 10. A record fed twice, or not
// at all, would change at least one of these.
TEST_F(ValeursImpressionTest, CalculationsShownOutsideTheBodyAreFedOncePerBodyRecord) {
  def::Champ clGroupe = ChampDef(u"r", eCHAMP_RUBRIQUE, 0, u"R");
  clGroupe.options = 4;  // repeats hidden within a group
  CImprimeurValeurs* pcl = Imprime(
      {BlocDef(eBLOC_HAUTRUPTURE, {}, 1, u"G"),
       BlocDef(eBLOC_CORPS, {ChampDef(u"q", eCHAMP_RUBRIQUE, 0, u"Q"), ChampDef(u"cumul", eCHAMP_CALCULE, CALCUL_SOMME, u"Q"),
                             clGroupe}),
       BlocDef(eBLOC_BASRUPTURE, {ChampDef(u"groupe", eCHAMP_CALCULE, CALCUL_SOMME_RUPTURE, u"Q"),
                                  ChampDef(u"nombre", eCHAMP_CALCULE, CALCUL_COMPTE_RUPTURE, u"")}, 1),
       BlocDef(eBLOC_FINDOCUMENT, {ChampDef(u"total", eCHAMP_CALCULE, CALCUL_SOMME, u"Q")})},
      Ventes());
  // the body's own sum is fed when the body is prepared, the others when it is placed
  // the same item value shows again after the break
  EXPECT_EQ(Blocs(*pcl, eBLOC_CORPS), (std::vector<std::string>{"4 1 1 x", "4 2 3 ", "4 3 6 x", "4 4 10 "}));
  EXPECT_EQ(Blocs(*pcl, eBLOC_BASRUPTURE), (std::vector<std::string>{"7 3 2", "7 7 2"}));
  EXPECT_EQ(Blocs(*pcl, eBLOC_FINDOCUMENT), (std::vector<std::string>{"12 10"}));
}

// A sum and a count over the group footer's sum take that field's printed values; their name is
// a field's, which the source is never asked to read as an item.
TEST_F(ValeursImpressionTest, ACalculationOverAFieldTakesItsPrintedValuesAndReadsNoItem) {
  def::Champ clSomme = ChampDef(u"sommes", eCHAMP_CALCULE, CALCUL_SOMME, u"groupe");
  def::Champ clCompte = ChampDef(u"groupes", eCHAMP_CALCULE, CALCUL_COMPTE, u"groupe");
  // This flag makes the name "groupe" mean the field of the group footer instead of an item. The
  // sum is then 3 + 7 = 10, and the count is 2 because the footer is printed twice.
  clSomme.calculSurChamp = clCompte.calculSurChamp = 1;
  CImprimeurValeurs* pcl = Imprime({BlocDef(eBLOC_HAUTRUPTURE, {}, 1, u"G"), BlocDef(eBLOC_CORPS, {ChampDef(u"q", eCHAMP_RUBRIQUE, 0, u"Q")}),
                                    BlocDef(eBLOC_BASRUPTURE, {ChampDef(u"groupe", eCHAMP_CALCULE, CALCUL_SOMME_RUPTURE, u"Q")}, 1),
                                    BlocDef(eBLOC_FINDOCUMENT, {clSomme, clCompte})},
                                   Ventes());
  EXPECT_EQ(Blocs(*pcl, eBLOC_BASRUPTURE), (std::vector<std::string>{"7 3", "7 7"}));
  EXPECT_EQ(Blocs(*pcl, eBLOC_FINDOCUMENT), (std::vector<std::string>{"12 10 2"}));
  const std::set<std::u16string>& setLues = static_cast<CSourceItems*>(pcl->pclGetSource())->m_setLues;
  // Shows that the set does record the names read, without which the check for the absent name
  // would prove nothing.
  EXPECT_TRUE(setLues.count(u"Q")) << "the item calculation reads its item";
  EXPECT_FALSE(setLues.count(u"groupe"));
}

// The second record has no Q: the sum stays at 1 while the count, which needs no item, goes to 2.
// The third brings them to 1 + 2 = 3 and 3.
TEST_F(ValeursImpressionTest, ARecordWhoseItemCannotBeReadIsLeftOutOfTheSumButCounted) {
  CImprimeurValeurs* pcl = Imprime({BlocDef(eBLOC_CORPS, {ChampDef(u"cumul", eCHAMP_CALCULE, CALCUL_SOMME, u"Q"),
                                                          ChampDef(u"nombre", eCHAMP_CALCULE, CALCUL_COMPTE, u"")})},
                                   {{{u"Q", Entier(1)}}, {}, {{u"Q", Entier(2)}}});
  EXPECT_EQ(Blocs(*pcl, eBLOC_CORPS), (std::vector<std::string>{"4 1 1", "4 1 2", "4 3 3"}));
}

// The body's field still reads by name and shows 1 to 4, while the sum reads through the
// description and adds 10 + 20 + 30 + 40 = 100. The switch is set before printing starts, since
// the description is fetched at that point.
TEST_F(ValeursImpressionTest, ACalculationReadsItsItemThroughTheDescriptionTheSourceGaveAtTheStart) {
  CImprimeurValeurs* pcl = Imprime(
      {BlocDef(eBLOC_CORPS, {ChampDef(u"q", eCHAMP_RUBRIQUE, 0, u"Q")}),
       BlocDef(eBLOC_FINDOCUMENT, {ChampDef(u"total", eCHAMP_CALCULE, CALCUL_SOMME, u"Q")})},
      Ventes(), [](CImprimeurValeurs& cl) { static_cast<CSourceItems*>(cl.pclGetSource())->m_bDescriptions = true; });
  EXPECT_EQ(Blocs(*pcl, eBLOC_CORPS), (std::vector<std::string>{"4 1", "4 2", "4 3", "4 4"}));
  EXPECT_EQ(Blocs(*pcl, eBLOC_FINDOCUMENT), (std::vector<std::string>{"12 100"}));
}

TEST_F(ValeursImpressionTest, ADescriptionThatCannotBeReadNowLeavesTheCalculationToTheItemsName) {
  CImprimeurValeurs* pcl = Imprime({BlocDef(eBLOC_CORPS, {ChampDef(u"q", eCHAMP_RUBRIQUE, 0, u"Q")}),
                                    BlocDef(eBLOC_FINDOCUMENT, {ChampDef(u"total", eCHAMP_CALCULE, CALCUL_SOMME, u"Q")})},
                                   Ventes(), [](CImprimeurValeurs& cl) {
                                     auto* pclSource = static_cast<CSourceItems*>(cl.pclGetSource());
                                     pclSource->m_bDescriptions = true;
                                     // Descriptions are handed out but declare themselves
                                     // unusable. The sum of 10, not 100, shows that the
                                     // calculation went back to reading the item by name.
                                     pclSource->m_bDescriptionsUtilisables = false;
                                   });
  EXPECT_EQ(Blocs(*pcl, eBLOC_FINDOCUMENT), (std::vector<std::string>{"12 10"}));
}

// A sum's text is formatted when read rather than at every record: what the report's code reads
// between records is the running sum, a caption it writes is what it reads back, and the text of
// a field no block printed since holds the last sum once the printer is done.
TEST_F(ValeursImpressionTest, ASumsTextReadBetweenRecordsIsTheRunningSum) {
  std::vector<std::string> tabLus;
  CChampExe* pclEnTete = nullptr;
  CImprimeurValeurs* pcl = Imprime(
      {BlocDef(eBLOC_HAUTRUPTURE, {ChampDef(u"avant", eCHAMP_CALCULE, CALCUL_SOMME, u"Q")}, 1, u"G"),
       BlocDef(eBLOC_CORPS, {ChampDef(u"q", eCHAMP_RUBRIQUE, 0, u"Q")}),
       BlocDef(eBLOC_FINDOCUMENT, {ChampDef(u"total", eCHAMP_CALCULE, CALCUL_SOMME, u"Q")})},
      Ventes(), [&](CImprimeurValeurs& cl) {
        // The hook runs during the whole print, long after the preparation callback has returned.
        // It may hold its captures by reference because the printer and the test's locals outlive
        // the run.
        cl.m_fnBloc = [&](CBlocExe* pclBloc) {
          if (pclBloc->nGetTypeElementCode() != eBLOC_CORPS) return;
          CChampExe* pclTotal = cl.pclGetEtat()->pclChercheChamp(u"total");
          pclEnTete = cl.pclGetEtat()->pclChercheChamp(u"avant");
          CAny clLibelle;
          ASSERT_TRUE(pclTotal->bGetPropLibelle(&clLibelle, nullptr));
          // Reads the text in two ways, directly and through the caption property, which must
          // agree at every record.
          tabLus.push_back(s8(pclTotal->pszGetTexteCourant()) + "/" + s8(PROPVAL_pszLitTexteOuVide(&clLibelle)));
          // True once, at the third body. The note "fixed" that follows raises the size to 4, so
          // the next body does not write again, and the following record's sum replaces the
          // written caption: the last reading is "6/6".
          if (tabLus.size() == 3) {
            CAny clEcrit = Chaine(u"fixed");
            ASSERT_TRUE(pclTotal->bSetPropLibelle(&clEcrit, nullptr));
            tabLus.push_back(s8(pclTotal->pszGetTexteCourant()));
          }
        };
      });
  // The total is fed when a body is placed, after this hook, so each reading lacks the current
  // record: nothing at first, then 1, then 1 + 2 = 3, then 6.
  EXPECT_EQ(tabLus, (std::vector<std::string>{"/", "1/1", "3/3", "fixed", "6/6"}));
  EXPECT_EQ(Blocs(*pcl, eBLOC_FINDOCUMENT), (std::vector<std::string>{"12 10"}));
  ASSERT_NE(pclEnTete, nullptr);
  // The group header was last printed before the last record was added. Ending the print brings
  // its text up to the final sum of 10.
  pcl->TermineImpression();
  EXPECT_EQ(Texte(pclEnTete), u"10");
}

TEST_F(ValeursImpressionTest, APercentageHasTheWholeReportsSumBeforeTheFirstBlock) {
  std::vector<double> tabSommes;
  CImprimeurValeurs* pcl = Imprime(
      {BlocDef(eBLOC_CORPS, {ChampDef(u"part", eCHAMP_CALCULE, CALCUL_POURCENTAGE, u"Q"),
                             ChampDef(u"cumul", eCHAMP_CALCULE, CALCUL_SOMME, u"Q")})},
      Ventes(), [&](CImprimeurValeurs& cl) {
        cl.m_fnBloc = [&](CBlocExe* pclBloc) {
          double d = -1.0;
          // Works on a copy, so the conversion to a real leaves the calculation's own sum as it
          // is.
          CAny clSomme(pclBloc->pclGetChamp(0)->m_pclCalcul->clGetSomme());
          EXPECT_LT(clSomme.nConvertit(TYPE_R8, 0, 0), 100);
          EXPECT_LT(clSomme.nGetReel(&d), 100);
          tabSommes.push_back(d);
          // other kinds get nothing before the records
          if (tabSommes.size() == 1) {
            // Only the percentage is fed ahead of the run. The plain sum beside it has counted
            // just the first record at this point.
            EXPECT_EQ(pclBloc->pclGetChamp(1)->m_pclCalcul->nGetCompte(), 1);
          }
        };
      });
  // The divisor is already 10 at the first body, which is what lets the first part print as 1 / 10
  // = 10 percent instead of 1 / 1.
  EXPECT_EQ(tabSommes, (std::vector<double>{10.0, 10.0, 10.0, 10.0}));
  EXPECT_EQ(Blocs(*pcl, eBLOC_CORPS), (std::vector<std::string>{"4 10 1", "4 20 3", "4 30 6", "4 40 10"}));
}

TEST_F(ValeursImpressionTest, PageNumberFieldsTakeTheDriversPageAndThePageCountKindItsOwnText) {
  std::vector<std::string> tabValeurs;
  CImprimeurValeurs* pcl = Imprime(
      {BlocDef(eBLOC_HAUTDEPAGE, {ChampDef(u"page", eCHAMP_PREDEFINI, CALCUL_NUMERO_PAGE, u""),
                                  ChampDef(u"pages", eCHAMP_PREDEFINI, CALCUL_NOMBRE_PAGES, u"", u"[NBPAGES]")}),
       BlocDef(eBLOC_CORPS, {ChampDef(u"q", eCHAMP_RUBRIQUE, 0, u"Q")})},
      Ventes(), [&](CImprimeurValeurs& cl) {
        cl.m_fnBloc = [&](CBlocExe* pclBloc) {
          if (pclBloc->nGetTypeElementCode() != eBLOC_HAUTDEPAGE) return;
          CTString s;
          CAny clValeur(pclBloc->pclGetChamp(1)->m_clValeur);
          ETAT_bTexteValeur(clValeur, s);
          tabValeurs.push_back(std::to_string(clValeur.nGetType()) + " " + s8(s.pszGetTexte()));
        };
      });
  // The four bodies fit on one page, so there is one page header. The number comes from the
  // driver, while the page count field keeps its placeholder both as text and as value.
  EXPECT_EQ(Blocs(*pcl, eBLOC_HAUTDEPAGE), (std::vector<std::string>{"2 1 [NBPAGES]"}));
  EXPECT_EQ(tabValeurs, (std::vector<std::string>{"110 [NBPAGES]"}));
}

// The window of the report's code: a tree table control.
class CVMFenetre final : public kltest::CVMNeutre {
 public:
  // Knows a single table name and returns null for the rest. The caller gets its own reference, as
  // with the language object above.
  ITableHote* pclGetTable(const WCHAR* pszNom) override {
    if (std::u16string(pszNom) != u"TABLE_Arbre") return nullptr;
    pclTable->AddRef();
    return pclTable;
  }
  klvm::CTableHoteVM* pclTable = new klvm::CTableHoteVM(ITableHote::eGENRE_ARBRE);
};

// Each printed row of a tree table gives the tree column's field that row's fold symbols.
TEST_F(ValeursImpressionTest, ATreeRowGivesTheTreeColumnsFieldItsSymbols) {
  kltest::CPasserelleEssai clPasserelle;
  CVMFenetre clVM;
  clVM.pclTable->tabColonnes = {kltest::Colonne(u"COL_Nom", u"Name", 100)};
  clVM.pclTable->nColonneArbre = 0;
  for (const char16_t* psz : {u"Europe", u"Asia"}) {
    klvm::CTableHoteVM::STLigne st;
    st.tabCellules = {std::u16string(psz)};
    // The symbols are set on the cell of column 0 under properties 145 and 146, and the field
    // gives them back further down under its own properties 99 and 100.
    st.mapProprietesCellules = {{{0, 145}, std::u16string(psz) + u"-open.png"}, {{0, 146}, std::u16string(psz) + u"-shut.png"}};
    clVM.pclTable->tabLignes.push_back(st);
  }
  std::vector<std::u16string> tabSymboles;
  // No records are passed: the source made from the empty list is replaced by the table's rows in
  // the callback below.
  Imprime({BlocDef(eBLOC_CORPS, {ChampDef(u"nom", eCHAMP_RUBRIQUE, 0, u"COL_Nom")})}, {}, [&](CImprimeurValeurs& cl) {
    CEtatExe* pclEtat = cl.pclGetEtat();
    pclEtat->SetVM(&clVM);
    pclEtat->nTypeSource = eSOURCE_TABLE;
    pclEtat->sNomSource = u"TABLE_Arbre";
    pclEtat->pclChercheChamp(u"nom")->m_bRubriqueHierarchique = 1;
    // The new source is built from the report's VM, source type and source name, so all three have
    // to be set before this call.
    ASSERT_TRUE(cl.bRemplaceSourceTable(false));
    cl.m_fnBloc = [&](CBlocExe* pclBloc) {
      // Read while the row's block is being handled, because the next row puts its own symbols on
      // the same field.
      for (const uint32_t nPropriete : {99u, 100u}) {
        CAny clSymbole;
        CXError clErreur(&gstModuleDef);
        // A missing property is skipped here and not reported, but the list then comes out shorter
        // and the comparison at the end fails.
        if (!pclBloc->pclGetChamp(0)->bGetPropriete(nPropriete, &clSymbole, &clErreur)) continue;
        const auto* pclImage = dynamic_cast<const CKLMemoImage*>(PROPVAL_pclLitCompte(&clSymbole, TYPE_MEMOIMG));
        if (pclImage != nullptr) tabSymboles.emplace_back(pclImage->pszGetNomFichier());
      }
    };
  });
  EXPECT_EQ(tabSymboles, (std::vector<std::u16string>{u"Europe-open.png", u"Europe-shut.png", u"Asia-open.png",
                                                      u"Asia-shut.png"}));
  // Gives back the reference this test has held since the table was created with the VM.
  clVM.pclTable->Release();
}

}  // namespace
