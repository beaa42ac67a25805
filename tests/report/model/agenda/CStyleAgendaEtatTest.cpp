// The agenda print style: defaults, masks by key and view, and its stored record of every version.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/buffers/CZVBuffer.h"
#include "outputs/fonts/STPolice.h"
#include "report/model/agenda/CStyleAgendaEtat.h"
#include "tests/report/model/agenda/OctetsAgenda.h"
#include "tests/support/TexteUtf16.h"

using kltest::COctets;
using kltest::sTexte;

namespace {

struct CStyle {
  CStyleAgendaEtat* p = new CStyleAgendaEtat();
  ~CStyle() { p->Release(); }
  CStyleAgendaEtat* operator->() const { return p; }
};

void Charge(CZVBuffer& cl, const std::vector<uint8_t>& tab) {
  cl.Ecrit(tab.data(), static_cast<uint32_t>(tab.size()));
  cl.SeekLecture(0, 0);
}

std::vector<uint8_t> Octets(const CZVBuffer& cl) { return {cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille()}; }

STPolice stPolice() {
  STPolice st{};
  st.Init();
  st.m_lf.lfHeight = -14;
  st.m_lf.lfWeight = 400;
  st.m_lf.lfFaceName[0] = u'X';
  st.m_nCouleur = 0x00AA00;
  return st;
}

std::vector<uint8_t> OctetsPolice() {
  CZVBuffer cl;
  PRN_EcritPolice(cl, stPolice());
  return Octets(cl);
}

// A style record of the version, with one entry in each table the version has.
std::vector<uint8_t> RecordStyle(uint32_t nVersion) {
  COctets c;
  c.U32(nVersion);
  if (nVersion >= 1) {
    c.U32(1).U32(2).Octets(OctetsPolice());
    c.U32(1).U32(3).Texte("JJ");
    c.U32(1).U32(1).Texte("%4 %5");
    if (nVersion <= 2) c.U32(0x111111).U32(0x222222).U32(0x333333);
    c.Texte("HH:MM");
  }
  if (nVersion >= 3) c.U32(1).U32(5).U32(0x123456);
  if (nVersion >= 4) c.Texte("Semaine %1");
  if (nVersion >= 5) c.U32(0);
  if (nVersion >= 6) c.Double(0.5);
  if (nVersion >= 7) c.U32(2);
  return COctets::Bloc(c).tab;
}

// What a style read from RecordStyle(nVersion) answers.
void VerifieStyle(IStyleAgendaEtat* p, uint32_t nVersion) {
  SCOPED_TRACE(nVersion);
  LOGFONTW lf{};
  COLORREF n = 0;
  p->GetPolice(2, &lf, &n);
  BOOL bDefaut = 2;
  EXPECT_EQ(lf.lfHeight, nVersion >= 1 ? -14 : -8);
  EXPECT_EQ(n, nVersion >= 1 ? 0x00AA00u : 0xFF000001u);
  EXPECT_EQ(sTexte(p->pszGetMasqueTitreJour(3, &bDefaut)), nVersion >= 1 ? u"JJ" : u"JJJ JJ");
  EXPECT_EQ(bDefaut, nVersion >= 1 ? FALSE : TRUE);
  EXPECT_EQ(sTexte(p->pszGetMasqueEntete(1, &bDefaut)), nVersion >= 1 ? u"%4 %5" : u"%1 %2%3- %4 %5 %6");
  // the first records' hour mask is read and dropped
  EXPECT_EQ(sTexte(p->pszGetMasqueHeure(nullptr)), nVersion >= 2 ? u"HH:MM" : u"H:MM");
  const bool bTroisCouleurs = nVersion == 1 || nVersion == 2;
  EXPECT_EQ(p->nGetCouleur(0, nullptr), bTroisCouleurs ? 0x111111u : 0xF5E1D1u);
  EXPECT_EQ(p->nGetCouleur(1, nullptr), bTroisCouleurs ? 0x222222u : 0xFF000000u);
  EXPECT_EQ(p->nGetCouleur(2, nullptr), bTroisCouleurs ? 0x333333u : 0xF9EDE3u);
  EXPECT_EQ(p->nGetCouleur(5, nullptr), nVersion >= 3 ? 0x123456u : 0xF63737u);
  EXPECT_EQ(sTexte(p->pszGetLibelle()), nVersion >= 4 ? u"Semaine %1" : u"");
  EXPECT_EQ(p->nGetOption(), nVersion >= 5 ? 0u : 1u);
  EXPECT_DOUBLE_EQ(p->dGetRatio(), nVersion >= 6 ? 0.5 : 0.7);
  EXPECT_EQ(p->nGetMode(), nVersion >= 7 ? 2u : 1u);
}

TEST(StyleAgenda, RecordsOfEveryVersionReadAndWriteBack) {
  for (uint32_t nVersion = 0; nVersion <= 7; ++nVersion) {
    CStyle clStyle;
    CZVBuffer cl;
    const std::vector<uint8_t> tab = RecordStyle(nVersion);
    Charge(cl, tab);
    ASSERT_TRUE(clStyle->bLoad(cl)) << nVersion;
    EXPECT_EQ(cl.nGetCurseur(), tab.size());
    VerifieStyle(clStyle.p, nVersion);

    // written back as version 7 and read into a new style, it says the same
    CZVBuffer clEcrit;
    ASSERT_TRUE(clStyle->bSave(clEcrit));
    if (nVersion == 7) { EXPECT_EQ(Octets(clEcrit), tab); }
    CStyle clRelu;
    clEcrit.SeekLecture(0, 0);
    ASSERT_TRUE(clRelu->bLoad(clEcrit));
    EXPECT_EQ(sTexte(clRelu->pszGetMasqueTitreJour(3, nullptr)), sTexte(clStyle->pszGetMasqueTitreJour(3, nullptr)));
    EXPECT_EQ(clRelu->nGetCouleur(0, nullptr), clStyle->nGetCouleur(0, nullptr));
    EXPECT_EQ(clRelu->nGetCouleur(5, nullptr), clStyle->nGetCouleur(5, nullptr));
    EXPECT_EQ(sTexte(clRelu->pszGetMasqueHeure(nullptr)), sTexte(clStyle->pszGetMasqueHeure(nullptr)));
    EXPECT_DOUBLE_EQ(clRelu->dGetRatio(), clStyle->dGetRatio());
  }
}

TEST(StyleAgenda, LoadingATableReplacesWhatItHeldAndANewerRecordEndsAtItsBlock) {
  CStyle clStyle;
  clStyle->SetMasqueJour(8, u"ancien");
  // a version 8 record: what version 7 has, then a word this reader does not know
  std::vector<uint8_t> tab7 = RecordStyle(7);
  COctets c;
  c.Octets(std::vector<uint8_t>(tab7.begin() + 8, tab7.end())).U32(0xDEADBEEF);
  COctets cComplet;
  cComplet.U32(8).Octets(c.tab);
  std::vector<uint8_t> tab = COctets::Bloc(cComplet).tab;
  tab.push_back(0x55);  // what follows the block stays unread
  CZVBuffer cl;
  Charge(cl, tab);
  ASSERT_TRUE(clStyle->bLoad(cl));
  EXPECT_EQ(cl.nGetCurseur(), tab.size() - 1);
  BOOL bDefaut = 0;
  EXPECT_EQ(sTexte(clStyle->pszGetMasqueTitreJour(8, &bDefaut)), u"JJ/MM/AAAA");
  EXPECT_TRUE(bDefaut);
  VerifieStyle(clStyle.p, 7);
}

TEST(StyleAgenda, TruncatedRecordsFailWithoutReadingPastTheirBlock) {
  const std::vector<uint8_t> tab = RecordStyle(7);
  // a block whose length runs past the data is not read at all
  {
    CStyle clStyle;
    CZVBuffer cl;
    Charge(cl, std::vector<uint8_t>(tab.begin(), tab.end() - 3));
    EXPECT_FALSE(clStyle->bLoad(cl));
    EXPECT_EQ(cl.nGetCurseur(), 0u);
  }
  // a whole block whose content stops short: read up to the gap, the cursor at the block's end
  {
    COctets c;
    c.U32(7).U32(3);  // three fonts announced, none there
    const std::vector<uint8_t> tabCourt = COctets::Bloc(c).tab;
    CStyle clStyle;
    CZVBuffer cl;
    Charge(cl, tabCourt);
    EXPECT_FALSE(clStyle->bLoad(cl));
    EXPECT_EQ(cl.nGetCurseur(), tabCourt.size());
  }
}

TEST(StyleAgenda, MasksByKeyAndByViewWithTheirDefaults) {
  CStyle clStyle;
  BOOL bDefaut = 0;
  EXPECT_EQ(sTexte(clStyle->pszGetMasqueTitreJour(-1, &bDefaut)), u"JJ/MM/AAAA");
  EXPECT_TRUE(bDefaut);
  EXPECT_EQ(sTexte(clStyle->pszGetMasqueTitreJour(5, nullptr)), u"JJJJ JJ MMM AAAA");
  EXPECT_EQ(sTexte(clStyle->pszGetMasqueEntete(3, nullptr)), u"%5 %6");
  EXPECT_EQ(sTexte(clStyle->pszGetMasqueEntete(4, nullptr)), u"");
  EXPECT_EQ(sTexte(clStyle->pszGetMasqueJourAbrege(2, nullptr)), u"Jjj.");
  EXPECT_EQ(sTexte(clStyle->pszGetMasqueMois(0, nullptr)), u"Mmmm AAAA");

  // view 2 is key 3
  clStyle->SetMasqueJourParVue(2, u"JJ");
  EXPECT_EQ(sTexte(clStyle->pszGetMasqueJourAbrege(2, &bDefaut)), u"JJ");
  EXPECT_FALSE(bDefaut);
  EXPECT_EQ(sTexte(clStyle->pszGetMasqueTitreJour(3, nullptr)), u"JJ");
  // an empty text is stored empty; a null one removes the key
  clStyle->SetMasqueJour(3, u"");
  EXPECT_EQ(sTexte(clStyle->pszGetMasqueTitreJour(3, &bDefaut)), u"");
  EXPECT_FALSE(bDefaut);
  clStyle->SetMasqueJour(3, nullptr);
  EXPECT_EQ(sTexte(clStyle->pszGetMasqueTitreJour(3, &bDefaut)), u"JJJ JJ");
  EXPECT_TRUE(bDefaut);
}

TEST(StyleAgenda, DefaultFontsAndColoursByPart) {
  struct {
    int nPartie;
    LONG nHauteur, nGraisse;
    COLORREF nPolice, nFond;
  } const cas[] = {
      {0, -11, 700, 0, 0xF5E1D1},        {1, -7, 0, 0x303030, 0xFF000000}, {2, -8, 700, 0xFF000001, 0xF9EDE3},
      {4, -7, 0, 0x303030, 0xF2AD7B},    {5, -12, 0, 0x0080FF, 0xF63737},  {6, -8, 0, 0x303030, 0xACFFD9},
      {7, -10, 0, 0, 0xF9EDE3},          {9, -10, 0, 0, 0xFFFFFF},
  };
  CStyle clStyle;
  for (const auto& c : cas) {
    LOGFONTW lf{};
    lf.lfItalic = 1;
    COLORREF n = 1;
    clStyle->GetPolice(c.nPartie, &lf, &n);
    EXPECT_EQ(lf.lfHeight, c.nHauteur) << c.nPartie;
    EXPECT_EQ(lf.lfWeight, c.nGraisse) << c.nPartie;
    EXPECT_EQ(lf.lfItalic, 0) << c.nPartie;
    EXPECT_EQ(sTexte(lf.lfFaceName), u"Arial");
    EXPECT_EQ(n, c.nPolice) << c.nPartie;
    EXPECT_EQ(clStyle->nGetCouleur(c.nPartie, nullptr), c.nFond) << c.nPartie;
  }
  // a stored font replaces the default and keeps its colour when none is given
  LOGFONTW lf = stPolice().m_lf;
  const COLORREF nCouleur = 0x0000FF;
  clStyle->SetPolice(3, &lf, &nCouleur);
  lf.lfHeight = -20;
  clStyle->SetPolice(3, &lf, nullptr);
  LOGFONTW lfLu{};
  COLORREF nLu = 0;
  clStyle->GetPolice(3, &lfLu, &nLu);
  EXPECT_EQ(lfLu.lfHeight, -20);
  EXPECT_EQ(nLu, 0x0000FFu);
}

}  // namespace
