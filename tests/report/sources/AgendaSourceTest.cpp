// The agenda source over a data file of appointments in SQLite: the appointments it loads into
// the agenda control, the report's bounds, the filter, and one record per period.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vm/lib/agenda/CAgendaVM.h"
#include "report/model/agenda/AGENDAInstant.h"
#include "report/model/agenda/CInfoDataAgenda.h"
#include "report/model/agenda/CRendezVousAgenda.h"
#include "report/sources/agenda/CSourceEtatAgenda.h"
#include "tests/report/sources/SourceFixture.h"
#include "tests/support/TexteUtf16.h"

namespace {

using kltest::Texte;

class AgendaSource : public kltest::CBaseTest {
 protected:
  void SetUp() override {
    CBaseTest::SetUp();
    // a week from Monday 8 January 2024, with a weekly meeting and a daily stand-up
    Execute(R"(
      CREATE TABLE RDV(Id INTEGER, Titre TEXT, Debut TEXT, Fin TEXT, Categorie TEXT, Regle TEXT, Note TEXT);
      CREATE INDEX RDV_Id ON RDV(Id);
      INSERT INTO RDV VALUES (1, 'Revue', '20240108090000', '20240108100000', 'Travail', NULL, 'salle 2');
      INSERT INTO RDV VALUES (2, 'Dentiste', '20240110143000', '20240110153000', 'Perso', NULL, NULL);
      INSERT INTO RDV VALUES (3, 'Point', '20240101083000', '20240101084500', 'Travail', 'QUOTIDIEN;30', NULL);
      INSERT INTO RDV VALUES (4, 'Sans fin', '20240109100000', NULL, 'Travail', NULL, NULL);
      INSERT INTO RDV VALUES (5, 'Mois suivant', '20240205100000', '20240205110000', 'Perso', NULL, NULL);
    )");
    m_clEtat.sFichier = u"RDV";
    m_clEtat.sCle = u"Id";
    m_pclType = new klvm::CTypeAgendaVM(false);
    m_pclData = new CInfoDataAgenda(m_pclType);
    m_pclData->SetTexte(IInfoDataAgenda::TEXTE_TITRE, u"Titre");
    m_pclData->SetTexte(IInfoDataAgenda::TEXTE_DEBUT, u"Debut");
    m_pclData->SetTexte(IInfoDataAgenda::TEXTE_FIN, u"Fin");
    m_pclData->SetTexte(IInfoDataAgenda::TEXTE_CONTENU, u"Note");
    m_pclData->SetTexte(IInfoDataAgenda::TEXTE_EXTRA1, u"Categorie");
    m_pclData->SetTexte(IInfoDataAgenda::TEXTE_EXTRA2, u"Regle");
    m_clEtat.pclInfoDataAgenda = m_pclData;
    m_clEtat.bBornesCle = false;
  }
  void TearDown() override {
    if (m_pclAgenda) m_pclAgenda->Release();
    m_pclData->Release();
    m_pclType->Release();
    CBaseTest::TearDown();
  }
  klvm::CModeleAgendaVM& Modele() { return *m_pclType->pclDernierModele(); }
  CSourceEtatAgenda& Agenda() {
    m_pclAgenda = new CSourceEtatAgenda(&m_clEtat, pclSource());
    return *m_pclAgenda;
  }
  void Bornes(const char16_t* pszDebut, const char16_t* pszFin) {
    m_clEtat.bBorneDebut = m_clEtat.bBorneFin = true;
    m_clEtat.clBorneDebut = Texte(pszDebut);
    m_clEtat.clBorneFin = Texte(pszFin);
  }
  std::vector<std::string> Titres() {
    std::vector<std::string> tab;
    STRendezVousHote st{};
    for (int i = 0; Modele().bGetRendezVous(i, &st); ++i) tab.push_back(kltest::sUtf8(st.pszTitre));
    return tab;
  }

  klvm::CTypeAgendaVM* m_pclType = nullptr;
  CInfoDataAgenda* m_pclData = nullptr;
  CSourceEtatAgenda* m_pclAgenda = nullptr;
};

TEST_F(AgendaSource, LoadsTheRecordsWithinTheBoundsAndOffersOneRecordAWeek) {
  Bornes(u"20240108", u"20240121");
  CSourceEtatAgenda& cl = Agenda();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  // the record without an end is passed over, the one of February is outside the bounds; the
  // control orders them by start
  EXPECT_EQ(Titres(), (std::vector<std::string>{"Point", "Revue", "Dentiste"}));
  STRendezVousHote st{};
  ASSERT_TRUE(Modele().bGetRendezVous(1, &st));
  EXPECT_EQ(kltest::sUtf8(st.pszContenu), "salle 2");
  EXPECT_EQ(kltest::sUtf8(st.pszCategorie), "Travail");
  ASSERT_TRUE(Modele().bGetRendezVous(0, &st));
  EXPECT_TRUE(st.bRecurrent);
  EXPECT_EQ(st.nNbOccurrences, 30u);
  // a date alone as the end bound is the end of that day
  EXPECT_EQ(cl.GetDerniereDate().nCompare(CDateHeure(u"20240121235959")), 0);
  // two weeks: records 0 and 1
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 2);
  ASSERT_TRUE(cl.bLitPremier());
  EXPECT_FALSE(cl.bLitPrecedent());
  ASSERT_TRUE(cl.bLitSuivant(1));
  EXPECT_EQ(cl.nGetPeriode(), 1);
  EXPECT_FALSE(cl.bLitSuivant(1));
  EXPECT_TRUE(cl.bLitPrecedent());
  EXPECT_EQ(cl.nGetPeriode(), 0);

  // the occurrences of the daily stand-up in the first week, one a day
  std::vector<CRendezVousAgenda*> tab;
  AGENDA_RendezVousPeriode(&Modele(), CDateHeure(u"20240108"), CDateHeure(u"20240114235959"), nullptr, tab);
  int nPoints = 0;
  for (CRendezVousAgenda* p : tab) {
    if (kltest::sTexte(p->m_sTitre.pGetBuffer()) == u"Point") {
      EXPECT_EQ(p->m_clDebut.m_stDate.nMillisecondes, 8u * 3600000 + 30 * 60000);
      ++nPoints;
    }
    p->Release();
  }
  EXPECT_EQ(nPoints, 7);
}

TEST_F(AgendaSource, BoundsCutAtTheirInstantAndMidnightMeansTheDayBefore) {
  // the review ends exactly at the first date: not loaded
  Bornes(u"20240108100000", u"20240111000000");
  CSourceEtatAgenda& cl = Agenda();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(Titres(), (std::vector<std::string>{"Point", "Dentiste"}));
  EXPECT_EQ(cl.GetDerniereDate().nCompare(CDateHeure(u"20240110235959")), 0);
  CAny clFin = m_clEtat.clBorneFin;
  EXPECT_EQ(kltest::sTexte(clFin), u"20240110235959000");
}

TEST_F(AgendaSource, WithoutBoundsTheAppointmentsGiveThePeriods) {
  CSourceEtatAgenda& cl = Agenda();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(Titres().size(), 4u);
  // from the week of 1 January to the week of 5 February: six weeks
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 6);
}

TEST_F(AgendaSource, AStopOfTheFilterKeepsWhatWasLoadedAndStillCountsThePeriods) {
  int nAppels = 0;
  m_clEtat.pfnFiltre = [&](ISourceEtat&) { return kltest::Entier(++nAppels == 3 ? 2 : 1); };
  CSourceEtatAgenda& cl = Agenda();
  m_clEtat.pclSource = cl.pclGetSourceEnveloppee();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(Titres(), (std::vector<std::string>{"Revue", "Dentiste"}));
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 1);
}

TEST_F(AgendaSource, BadBoundsOrNoAgendaFieldFailTheOpening) {
  {
    Bornes(u"2024-01-08", u"20240121");
    EXPECT_FALSE(Agenda().bOuvre(0, 0));
    m_pclAgenda->Release();
    m_pclAgenda = nullptr;
  }
  m_clEtat.bBorneDebut = m_clEtat.bBorneFin = false;
  m_clEtat.pclInfoDataAgenda = nullptr;
  EXPECT_FALSE(Agenda().bOuvre(0, 0));
}

TEST_F(AgendaSource, BothBoundsAndNoAppointmentPrintOnePeriodNoBoundsNone) {
  Execute("DELETE FROM RDV;");
  {
    CSourceEtatAgenda& cl = Agenda();
    ASSERT_TRUE(cl.bOuvre(0, 0));
    EXPECT_FALSE(cl.bLitPremier());
    EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 0);
    m_pclAgenda->Release();
    m_pclAgenda = nullptr;
  }
  Bornes(u"20240108", u"20240114");
  CSourceEtatAgenda& cl = Agenda();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_TRUE(cl.bLitPremier());
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 1);
}

TEST_F(AgendaSource, ASavedPositionRestoresThePeriodAndTheWrappedPosition) {
  Bornes(u"20240108", u"20240128");
  CSourceEtatAgenda& cl = Agenda();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  ASSERT_TRUE(cl.bLitPremier());
  ASSERT_TRUE(cl.bLitSuivant(1));
  cl.MemorisePosition();
  ASSERT_NE(cl.pclGetPositionMemorisee(), nullptr);
  ASSERT_TRUE(cl.bLitSuivant(1));
  EXPECT_EQ(cl.nGetPeriode(), 2);
  cl.bRestaurePosition(cl.pclGetPositionMemorisee());
  EXPECT_EQ(cl.nGetPeriode(), 1);
}

}  // namespace
