// The agenda source over a data file of appointments in SQLite: the appointments it loads into
// the agenda control, the report's bounds, the filter, and one record per period.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/vm/lib/agenda/CAgendaVM.h"
#include "report/model/agenda/AGENDAInstant.h"
#include "report/model/agenda/CInfoDataAgenda.h"
#include "report/model/agenda/CRendezVousAgenda.h"
#include "report/model/agenda/IStyleAgendaEtat.h"
#include "report/sources/agenda/CSourceEtatAgenda.h"
#include "tests/report/sources/SourceFixture.h"
#include "tests/support/TexteUtf16.h"

namespace {

using kltest::clTexte;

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
    m_clEtat.clBorneDebut = clTexte(pszDebut);
    m_clEtat.clBorneFin = clTexte(pszFin);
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

// The filter's stop ends the loading: what was loaded stays, the opening goes on, and no period
// is counted, even over a span the loaded appointments would give, nor after an opening that
// counted some. (A query: a data file runs the filter itself as it opens.)
TEST_F(AgendaSource, AStopOfTheFilterKeepsWhatWasLoadedAndCountsNoPeriod) {
  Execute("CREATE TABLE _Requetes(Nom TEXT, Texte TEXT);"
          "INSERT INTO _Requetes VALUES ('RDVParId', 'SELECT * FROM RDV ORDER BY Id');");
  m_clEtat.nTypeSource = 1;
  m_clEtat.sFichier = u"RDVParId";
  int nAppels = 0;
  m_clEtat.pfnFiltre = [&](ISourceEtat&) { return kltest::clEntier(++nAppels == 3 ? 2 : 1); };
  CSourceEtatAgenda& cl = Agenda();
  m_clEtat.pclSource = cl.pclGetSourceEnveloppee();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(Titres(), (std::vector<std::string>{"Revue", "Dentiste"}));
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 0);
  EXPECT_FALSE(cl.bLitSuivant(1));
  // opened again: the filter keeps every record, then stops on the first one
  nAppels = 100;
  m_clEtat.pfnFiltre = [&](ISourceEtat&) { return kltest::clEntier(1); };
  Bornes(u"20240108", u"20240121");
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 2);
  m_clEtat.pfnFiltre = [&](ISourceEtat&) { return kltest::clEntier(2); };
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_TRUE(Titres().empty());
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 0);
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

// A report without a data source prints the agenda control of a window.
class AgendaSourceControle : public AgendaSource {
 protected:
  void SetUp() override {
    AgendaSource::SetUp();
    m_clEtat.nTypeSource = CSourceEtatAgenda::SOURCE_CONTROLE;
    m_clEtat.sFichier = u"FEN_Agenda.AGD_Semaine";
    m_pclControle = new klvm::CControleAgendaVM(IControleAgendaHote::GENRE_AGENDA);
    klvm::CModeleAgendaVM& clFenetre = m_pclControle->Modele();
    Ajoute(clFenetre, u"Revue", u"20240108090000000", u"20240108100000000");
    Ajoute(clFenetre, u"Finie au début", u"20240107090000000", u"20240108000000000");
    Ajoute(clFenetre, u"Instant au début", u"20240108000000000", u"20240108000000000");
    Ajoute(clFenetre, u"Après", u"20240115090000000", u"20240115100000000");
    Ajoute(clFenetre, u"Point", u"20231201083000000", u"20231201084500000", u"QUOTIDIEN");
    clFenetre.SetVue(IModeleAgendaHote::VUE_JOUR);
    clFenetre.SetHeures(7 * 60, 20 * 60 + 30);
    clFenetre.SetDuree(2, 15 * 60000);
    clFenetre.SetBandeJourneeEntiere(true);
    m_pclControle->SetHauteurJourneeEntiere(48);
    // the control names its appointments' font and a grid colour, and leaves two colours unset
    STApparenceAgendaHote& st = m_pclControle->Apparence();
    std::copy_n(u"Liberation Serif", 17, st.lfRendezVous.lfFaceName);
    st.lfRendezVous.lfHeight = -13;
    st.nCouleurRendezVous = 0x112233;
    st.anCouleurs[0] = 0x445566;
  }
  void TearDown() override {
    m_pclControle->Release();
    AgendaSource::TearDown();
  }
  static void Ajoute(klvm::CModeleAgendaVM& cl, const char16_t* pszTitre, const char16_t* pszDebut, const char16_t* pszFin,
                     const char16_t* pszRegle = u"") {
    STRendezVousHote st{};
    std::copy_n(pszDebut, 17, st.stDebut.szTexte);
    std::copy_n(pszFin, 17, st.stFin.szTexte);
    st.pszTitre = pszTitre;
    st.pszExtra2 = pszRegle;
    st.nCouleur = CRendezVousAgenda::COULEUR_DEFAUT;
    ASSERT_GE(cl.nAjouteRendezVous(st), 0);
  }
  klvm::CControleAgendaVM* m_pclControle = nullptr;
};

TEST_F(AgendaSourceControle, CopiesTheAppointmentsWithinTheBoundsAndTheDisplay) {
  // the report's context does not know "FEN_Agenda.AGD_Semaine": the control's own name is found
  m_clEtat.mapControlesAgenda[u"AGD_Semaine"] = m_pclControle;
  Bornes(u"20240108", u"20240114");
  CSourceEtatAgenda& cl = Agenda();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  // one that ends at the first date stays out, unless it is a single instant; a repeated one
  // with an occurrence in the bounds is copied
  EXPECT_EQ(Titres(), (std::vector<std::string>{"Point", "Instant au début", "Revue"}));
  klvm::CModeleAgendaVM& clModele = Modele();
  EXPECT_EQ(clModele.nGetVue(), IModeleAgendaHote::VUE_JOUR);
  EXPECT_EQ(clModele.nGetDuree(2), 15 * 60000);
  EXPECT_EQ(clModele.nLitReglage(0, 0), 1);
  STInstantHote st{};
  clModele.GetPremiereHeure(&st);
  EXPECT_EQ(kltest::sUtf8(st.szTexte).substr(8, 4), "0700");
  clModele.GetDerniereHeure(&st);
  EXPECT_EQ(kltest::sUtf8(st.szTexte).substr(8, 4), "2030");
  // a day view over a week: seven records
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 7);
  EXPECT_EQ(m_pclData->nGetParametre21(), 12700u);  // 48 pixels
  IStyleAgendaEtat* pclStyle = m_pclData->pclGetStyle();
  LOGFONTW lf{};
  COLORREF nCouleur = 0;
  pclStyle->GetPolice(2, &lf, &nCouleur);
  EXPECT_EQ(kltest::sTexte(lf.lfFaceName), u"Liberation Serif");
  EXPECT_EQ(nCouleur, 0x112233u);
  EXPECT_EQ(pclStyle->nGetCouleur(0, nullptr), 0x445566u);
  // the colour the control leaves unset does not replace the style's own
  BOOL bDefaut = FALSE;
  EXPECT_EQ(pclStyle->nGetCouleur(1, &bDefaut), 0xFF000000u);
  EXPECT_TRUE(bDefaut);
  pclStyle->Release();
  EXPECT_FALSE(m_clEtat.bArrete);
}

TEST_F(AgendaSourceControle, AColourTheControlLeavesUnsetKeepsTheDefault) {
  m_pclControle->Apparence().anCouleurs[0] = STApparenceAgendaHote::COULEUR_NON_DONNEE;
  m_clEtat.mapControlesAgenda[u"FEN_Agenda.AGD_Semaine"] = m_pclControle;
  ASSERT_TRUE(Agenda().bOuvre(0, 0));
  IStyleAgendaEtat* pclStyle = m_pclData->pclGetStyle();
  BOOL bDefaut = FALSE;
  EXPECT_EQ(pclStyle->nGetCouleur(0, &bDefaut), 0xF5E1D1u);
  EXPECT_TRUE(bDefaut);
  pclStyle->Release();
}

TEST_F(AgendaSourceControle, AMissingOrWrongControlRaises210106AndStopsThePrint) {
  klvm::CControleAgendaVM* pclAutre = new klvm::CControleAgendaVM(35);
  for (IControleAgendaHote* pcl : {static_cast<IControleAgendaHote*>(nullptr), static_cast<IControleAgendaHote*>(pclAutre)}) {
    SCOPED_TRACE(pcl == nullptr ? "missing" : "a table control");
    m_clEtat.mapControlesAgenda.clear();
    if (pcl != nullptr) m_clEtat.mapControlesAgenda[u"AGD_Semaine"] = pcl;
    m_clEtat.bArrete = false;
    m_clEtat.clErreur.Reinitialise();
    EXPECT_FALSE(Agenda().bOuvre(0, 0));
    EXPECT_EQ(m_clEtat.clErreur.nGetIdErreur(), 210106u);
    EXPECT_NE(kltest::sTexte(m_clEtat.clErreur.pszGetMessage()).find(u"FEN_Agenda.AGD_Semaine"), std::u16string::npos);
    EXPECT_TRUE(m_clEtat.bArrete);
    m_pclAgenda->Release();
    m_pclAgenda = nullptr;
  }
  pclAutre->Release();
}
