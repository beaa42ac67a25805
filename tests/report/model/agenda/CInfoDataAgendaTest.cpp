// The agenda data: its texts table, its stored record of every version, the periods it counts
// and the titles it formats, over the stand-in host's agenda control.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/dates/CDateHeure.h"
#include "platform/vm/lib/agenda/CAgendaVM.h"
#include "report/model/agenda/CHashTableKeyINT32.h"
#include "report/model/agenda/CInfoDataAgenda.h"
#include "report/model/agenda/IStyleAgendaEtat.h"
#include "tests/report/model/agenda/OctetsAgenda.h"
#include "tests/support/TexteUtf16.h"

using kltest::COctets;
using kltest::sTexte;
using kltest::sUtf8;

namespace {

template <typename T>
struct CTenu {
  T* p;
  explicit CTenu(T* pcl) : p(pcl) {}
  ~CTenu() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
};

// An agenda data over a fresh control of the kind.
struct CDonnees {
  CTenu<klvm::CTypeAgendaVM> clType;
  CTenu<CInfoDataAgenda> clData;
  explicit CDonnees(bool bPlanning)
      : clType(new klvm::CTypeAgendaVM(bPlanning)), clData(new CInfoDataAgenda(clType.p)) {}
  klvm::CModeleAgendaVM* pclModele() const { return clType->pclDernierModele(); }
  CInfoDataAgenda* operator->() const { return clData.p; }
};

void Charge(CZVBuffer& cl, const std::vector<uint8_t>& tab) {
  cl.Ecrit(tab.data(), static_cast<uint32_t>(tab.size()));
  cl.SeekLecture(0, 0);
}

std::vector<uint8_t> Octets(const CZVBuffer& cl) { return {cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille()}; }

// The stand-in control's own data: version 1, the view, the first and last minute, the band.
std::vector<uint8_t> DonneesModele(uint32_t nVue) {
  return COctets().U32(1).U32(nVue).U32(7 * 60).U32(19 * 60).U32(1).tab;
}
// Its resources: version 1, mask key, paging, orientation, the names as counted UTF-16.
std::vector<uint8_t> DonneesRessources() {
  COctets c;
  c.U32(1).U32(1).U32(1).U32(0).U32(2);
  for (const char* psz : {"A", "B"}) c.U32(1).tab.insert(c.tab.end(), {static_cast<uint8_t>(psz[0]), 0});
  return c.tab;
}
// A style record of version 7 with nothing stored: what a fresh style writes.
std::vector<uint8_t> StyleVide() {
  return COctets::Bloc(COctets().U32(7).U32(0).U32(0).U32(0).Texte("").U32(0).Texte("").U32(1).Double(0.7).U32(1)).tab;
}

std::vector<uint8_t> RecordDonnees(uint32_t nVersion) {
  COctets c;
  c.U32(nVersion);
  if (nVersion >= 1) {
    c.U32(2).U32(0).Texte("Titre").U32(3).Texte("Début");
    c.U32(4).Donnees(DonneesModele(2)).Donnees(DonneesRessources());
  }
  if (nVersion >= 2) c.Octets(StyleVide());
  if (nVersion >= 3) c.U32(3);
  if (nVersion >= 4) c.U32(9);
  if (nVersion == 5) c.U32(42);
  if (nVersion >= 5) c.U32(20000);
  if (nVersion >= 7) c.Texte("RDV");
  return COctets::Bloc(c).tab;
}

TEST(TableAgenda, GrowsPastItsEntriesAndKeepsEveryValue) {
  CHashTableKeyINT32_CXString tab;
  EXPECT_EQ(tab.nGetNbAlveoles(), 17u);
  EXPECT_EQ(tab.nGetNbEntrees(), 8u);
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(tab.bEcrit(i * 17, CXYStringW(u"x")));  // one bucket for all
  EXPECT_EQ(tab.nGetNbAlveoles(), 17u);
  ASSERT_TRUE(tab.bEcrit(-1, CXYStringW(u"neuf")));
  EXPECT_EQ(tab.nGetNbAlveoles(), 53u);
  EXPECT_EQ(tab.nGetNbEntrees(), 26u);
  EXPECT_EQ(tab.nGetNombre(), 9u);
  for (int i = 0; i < 8; ++i) ASSERT_NE(tab.pCherche(i * 17), nullptr) << i;
  EXPECT_EQ(sTexte(tab.pCherche(-1)->pGetBuffer()), u"neuf");
  // a key written again is replaced, not doubled
  tab.bEcrit(-1, CXYStringW(u"dix"));
  EXPECT_EQ(tab.nGetNombre(), 9u);
  EXPECT_EQ(sTexte(tab.pCherche(-1)->pGetBuffer()), u"dix");
  EXPECT_TRUE(tab.bSupprime(34));
  EXPECT_EQ(tab.pCherche(34), nullptr);
  EXPECT_FALSE(tab.bSupprime(34));
}

// Reading a stored table inserts each pair as read: a key the table holds, or one stored
// twice, is one more entry; the last one read is found, and taking it out uncovers the one
// before.
TEST(TableAgenda, ReadingInsertsEveryPairAsRead) {
  CHashTableKeyINT32_CXString tab;
  ASSERT_TRUE(tab.bEcrit(7, CXYStringW(u"avant")));
  CZVBuffer cl;
  Charge(cl, COctets().U32(3).U32(5).Texte("a").U32(5).Texte("b").U32(7).Texte("c").tab);
  ASSERT_TRUE(tab.bLit(cl, AGENDA_TAILLE_MIN_TEXTE, AGENDA_bLitTexteTable));
  EXPECT_EQ(tab.nGetNombre(), 4u);
  EXPECT_EQ(sTexte(tab.pCherche(5)->pGetBuffer()), u"b");
  EXPECT_EQ(sTexte(tab.pCherche(7)->pGetBuffer()), u"c");
  ASSERT_TRUE(tab.bSupprime(7));
  EXPECT_EQ(sTexte(tab.pCherche(7)->pGetBuffer()), u"avant");
  ASSERT_TRUE(tab.bSupprime(5));
  EXPECT_EQ(sTexte(tab.pCherche(5)->pGetBuffer()), u"a");
}

// The agenda data's texts are read into the table it holds, without emptying it first: a
// second load doubles its entries, and its record then carries them all.
TEST(DonneesAgenda, LoadingAgainAddsTheTextsToThoseHeld) {
  CDonnees cl(true);
  const std::vector<uint8_t> tab = RecordDonnees(7);
  for (int i = 0; i < 2; ++i) {
    CZVBuffer clBuffer;
    Charge(clBuffer, tab);
    ASSERT_TRUE(cl->bLoad(clBuffer));
  }
  EXPECT_EQ(sUtf8(cl->pszGetTexte(0)), "Titre");
  CZVBuffer clEcrit;
  ASSERT_TRUE(cl->bSave(clEcrit));
  const std::vector<uint8_t> tabEcrit = Octets(clEcrit);
  ASSERT_GE(tabEcrit.size(), 12u);
  // block length, version 7, then the texts' count
  EXPECT_EQ(tabEcrit[8], 4u);
}

TEST(DonneesAgenda, RecordsOfEveryVersionRead) {
  for (uint32_t nVersion = 0; nVersion <= 7; ++nVersion) {
    SCOPED_TRACE(nVersion);
    CDonnees cl(true);
    CZVBuffer clBuffer;
    const std::vector<uint8_t> tab = RecordDonnees(nVersion);
    Charge(clBuffer, tab);
    ASSERT_TRUE(cl->bLoad(clBuffer));
    EXPECT_EQ(clBuffer.nGetCurseur(), tab.size());
    const bool b1 = nVersion >= 1;
    EXPECT_EQ(sUtf8(cl->pszGetTexte(0)), b1 ? "Titre" : "");
    EXPECT_EQ(sUtf8(cl->pszGetTexte(3)), b1 ? "Début" : "");
    EXPECT_EQ(cl->nGetMode(), b1 ? 4u : 0u);
    EXPECT_EQ(cl.pclModele()->nGetVue(), b1 ? 2 : 1);
    EXPECT_EQ(cl.pclModele()->nLitReglage(0, 0), b1 ? 1 : 0);
    EXPECT_EQ(cl.pclModele()->pclRessources()->nGetNombre(), b1 ? 2 : 0);
    // resources stored before the option came are told so
    EXPECT_EQ(cl.pclModele()->pclRessources()->nGetOption(), nVersion == 1 || nVersion == 2 ? 0 : 1);
    EXPECT_EQ(cl->nGetParametre12(), nVersion >= 3 ? 3u : 1u);
    EXPECT_EQ(cl->nGetParametre17(), nVersion >= 4 ? 9u : 0u);
    EXPECT_EQ(cl.pclModele()->nGetReglage74(), nVersion == 5 ? 42 : 0);
    EXPECT_EQ(cl->nGetParametre21(), nVersion >= 5 ? 20000u : 15000u);
    EXPECT_EQ(sTexte(cl->pGetTexte23()->pGetBuffer()), nVersion >= 7 ? u"RDV" : u"");
  }
}

TEST(DonneesAgenda, WritesVersion7ByteForByteAndReadsItBack) {
  CDonnees cl(true);
  CZVBuffer clBuffer;
  const std::vector<uint8_t> tab = RecordDonnees(7);
  Charge(clBuffer, tab);
  ASSERT_TRUE(cl->bLoad(clBuffer));
  CZVBuffer clEcrit;
  ASSERT_TRUE(cl->bSave(clEcrit));
  EXPECT_EQ(Octets(clEcrit), tab);

  // the fixed title is not part of the record
  cl->SetTexteDefini(CXYStringW(u"Fixe"));
  CDonnees clRelu(true);
  clEcrit.SeekLecture(0, 0);
  ASSERT_TRUE(clRelu->bLoad(clEcrit));
  CXYStringW s;
  clRelu->FormateDate(CDateHeure(u"20240108"), CDateHeure(u"20240114"), &s);
  EXPECT_NE(sTexte(s.pGetBuffer()), u"Fixe");
}

TEST(DonneesAgenda, WithoutAControlTheRecordIsSkippedWhole) {
  CTenu<CInfoDataAgenda> cl(new CInfoDataAgenda(nullptr));
  CZVBuffer clBuffer;
  std::vector<uint8_t> tab = RecordDonnees(7);
  tab.push_back(0x99);
  Charge(clBuffer, tab);
  EXPECT_TRUE(cl->bLoad(clBuffer));
  EXPECT_EQ(clBuffer.nGetCurseur(), tab.size() - 1);
  EXPECT_EQ(sTexte(cl->pszGetTexte(0)), u"");
  EXPECT_EQ(cl->pclGetChamp(), nullptr);
  EXPECT_EQ(cl->pclGetStyle(), nullptr);
  EXPECT_EQ(cl->nGetNbAffiche(), -1);
}

TEST(DonneesAgenda, ATruncatedRecordFailsAndKeepsItsPlace) {
  CDonnees cl(false);
  const std::vector<uint8_t> tab = RecordDonnees(7);
  CZVBuffer clBuffer;
  Charge(clBuffer, std::vector<uint8_t>(tab.begin(), tab.end() - 1));
  EXPECT_FALSE(cl->bLoad(clBuffer));
  EXPECT_EQ(clBuffer.nGetCurseur(), 0u);
  // the control's data announced longer than the block
  COctets c;
  c.U32(7).U32(0).U32(0).U32(1000);
  const std::vector<uint8_t> tabCourt = COctets::Bloc(c).tab;
  CZVBuffer clCourt;
  Charge(clCourt, tabCourt);
  EXPECT_FALSE(cl->bLoad(clCourt));
  EXPECT_EQ(clCourt.nGetCurseur(), tabCourt.size());
}

TEST(DonneesAgenda, AMaximumPerPageOfZeroCountsAsOne) {
  CDonnees cl(true);
  cl->SetParametre13(0);
  EXPECT_EQ(cl->nGetParametre12(), 1u);
  COctets c;
  c.U32(3).U32(0).U32(0).Donnees(DonneesModele(1)).Donnees({}).Octets(StyleVide()).U32(0);
  CZVBuffer clBuffer;
  Charge(clBuffer, COctets::Bloc(c).tab);
  ASSERT_TRUE(cl->bLoad(clBuffer));
  EXPECT_EQ(cl->nGetParametre12(), 1u);
  for (int i = 0; i < 3; ++i) cl.pclModele()->pclRessources()->SetRessource(i, u"R");
  cl.pclModele()->SetDateCourante(STInstantHote{u"20240108000000000"});
  EXPECT_EQ(cl->nCalculeNbIntervalles(CDateHeure(u"20240108"), CDateHeure(u"20240114235959")), 3);
}

TEST(DonneesAgenda, CountsThePeriodsOfARangeTimesThePagesOfResources) {
  struct {
    bool bPlanning;
    int nPagination;
    const char16_t *pszDebut, *pszFin;
    int nAttendu;
    int nPlafond = std::numeric_limits<int>::max() - 1;
  } const cas[] = {
      {false, 1, u"20240108000000", u"20240128235959", 3},  // three weeks, no resources
      {true, 1, u"20240108000000", u"20240128235959", 9},   // 25 resources, 10 a page: 3 pages
      {true, 0, u"20240108000000", u"20240128235959", 75},  // every resource a page of its own
      {false, 1, u"20240110000000", u"20240120000000", 2},  // starts and ends within a week
      {false, 1, u"20240110000000", u"20240110000000", 1},  // one instant within a week
      {false, 1, u"20240108000000", u"20240108000000", 0},  // ends where its week starts
      // past the bound the count stops one over it: the weeks of eight thousand years, the
      // resources' pages of three weeks
      {false, 1, u"20000101000000", u"99991231235959", 101, 100},
      {true, 0, u"20240108000000", u"20240128235959", 51, 50},
  };
  for (const auto& c : cas) {
    CDonnees cl(c.bPlanning);
    cl.pclModele()->SetVue(IModeleAgendaHote::VUE_SEMAINE);
    cl.pclModele()->SetDateCourante(STInstantHote{u"20240101120000000"});
    if (c.bPlanning) {
      for (int i = 0; i < 25; ++i) cl.pclModele()->pclRessources()->SetRessource(i, u"R");
      cl.pclModele()->pclRessources()->SetPagination(c.nPagination);
      cl->SetParametre13(10);
      EXPECT_EQ(cl->nGetNbAffiche(), 10);
    }
    EXPECT_EQ(cl->nCalculeNbIntervalles(CDateHeure(c.pszDebut), CDateHeure(c.pszFin), c.nPlafond), c.nAttendu)
        << sUtf8(c.pszDebut) << " " << c.bPlanning << c.nPagination;
  }
}

TEST(DonneesAgenda, FormatsThePeriodTitleFromTheHeaderMaskOfItsView) {
  CDonnees cl(false);
  cl.pclModele()->SetVue(IModeleAgendaHote::VUE_MOIS);
  const CDateHeure clDebut(u"20240128"), clFin(u"20240203");
  CXYStringW s;
  cl->FormateDate(clDebut, clFin, &s);
  const std::string sTitre = sUtf8(s.pGetBuffer());
  // "%5 %6": the end's month and year
  EXPECT_EQ(sTitre, "February 2024");

  // every piece through a mask of the month view's key (3)
  IStyleAgendaEtat* pclStyle = cl->pclGetStyle();
  pclStyle->SetMasqueEntete(3, u"%1|%2|%3|%4|%5|%6");
  cl->FormateDate(clDebut, clFin, &s);
  const std::string sMois = sTitre.substr(0, sTitre.size() - 5);
  EXPECT_EQ(sUtf8(s.pGetBuffer()).substr(0, 3), "28|");
  EXPECT_NE(sUtf8(s.pGetBuffer()).find("||3|" + sMois + "|2024"), std::string::npos) << sUtf8(s.pGetBuffer());
  // the same year twice gives no year piece, the same month no month piece
  cl->FormateDate(CDateHeure(u"20240205"), CDateHeure(u"20240211"), &s);
  EXPECT_EQ(sUtf8(s.pGetBuffer()).substr(0, 6), "5|||11");

  // no pattern for the key, no title
  pclStyle->SetMasqueEntete(3, u"");
  cl->FormateDate(clDebut, clFin, &s);
  EXPECT_TRUE(s.bEstVide());
  pclStyle->Release();

  cl->SetTexteDefini(CXYStringW(u"Fixe"));
  cl->FormateDate(clDebut, clFin, &s);
  EXPECT_EQ(sTexte(s.pGetBuffer()), u"Fixe");
}

}  // namespace
