// The dates of one appointment: real bounds, bounds on a time grid and within the visible days
// and hours, overlap with a period, and the colours and comparison of categories.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/agenda/AGENDA.h"
#include "foundation/agenda/CEvenementAgenda.h"
#include "foundation/conversions/COULEUR.h"
#include "foundation/recurrence/RECURAgenda.h"

namespace {

CDateHeure dh(const char16_t* psz) { return CDateHeure(psz); }

// Writes a date as text that a failed comparison shows readably. The time is held as milliseconds
// since midnight, so 50400000 gives 14:00:00.
std::string sTexte(const CDateHeure& cl) {
  const STDateHeureVM& st = cl.m_stDate;
  char sz[40];
  std::snprintf(sz, sizeof sz, "%04u-%02u-%02u %02u:%02u:%02u", st.nAnnee, st.nMois, st.nJour,
                st.nMillisecondes / 3600000, st.nMillisecondes / 60000 % 60, st.nMillisecondes / 1000 % 60);
  return sz;
}

CDuree clPas(int64_t nMillisecondes) {
  CDuree cl;
  cl.m_nMillisecondes = nMillisecondes;
  return cl;
}

constexpr int64_t UNE_HEURE = 3600000, UN_JOUR = 86400000;

CEvenementAgenda clRendezVous(const char16_t* pszDebut, const char16_t* pszFin) {
  CEvenementAgenda cl;
  cl.m_clDebut = dh(pszDebut);
  cl.m_clFin = dh(pszFin);
  return cl;
}

// An end calculator that notes what it was given.
class CCalculEssai final : public ICalculFin {
 public:
  // Puts the end at the start plus twice the duration, so a result that went through the
  // calculator differs from one that adds the duration once: 90 minutes after 09:00 gives 12:00,
  // not 10:30.
  BOOL bCalculeFin(const CDateHeure& clDebut, int64_t* pnDuree, int nGenre, int nCategorie, CDateHeure* pclFin) override {
    m_nGenre = nGenre;
    m_nCategorie = nCategorie;
    *pclFin = clDebut;
    // Adds to the milliseconds of the day without carrying into the date, so the doubled duration
    // must end before midnight.
    pclFin->m_stDate.nMillisecondes += static_cast<uint32_t>(*pnDuree * 2);
    return TRUE;
  }
  int m_nGenre = -1, m_nCategorie = -2;
};

// An appointment that ends by its duration whatever its duration kind, so kind 3 below gives 10:00
// where the calculator would give 11:00.
class CRendezVousParDuree final : public CEvenementAgenda {
 protected:
  BOOL bFinParDuree(int) override { return TRUE; }
};

TEST(Agenda, TheRealEndComesFromTheStoredEndOrTheDuration) {
  CDateHeure d, f;
  CEvenementAgenda cl = clRendezVous(u"20240110140000", u"20240110090000");
  cl.GetBornes(&d, &f, nullptr);
  EXPECT_EQ(sTexte(f), "2024-01-10 14:00:00");  // an end before the start becomes the start

  cl = clRendezVous(u"20240110090000", u"20240110170000");
  cl.m_bPonctuel = TRUE;
  cl.GetBornes(&d, &f, nullptr);
  EXPECT_EQ(sTexte(f), "2024-01-10 09:00:00");

  cl = clRendezVous(u"20240110090000", u"20240110170000");
  // The fixed duration replaces the stored end: 09:00 plus 90 minutes is 10:30, not 17:00.
  cl.m_nGenreDuree = DUREE_FIXE;
  cl.m_nDuree = 90 * 60000;
  cl.GetBornes(&d, &f, nullptr);
  EXPECT_EQ(sTexte(f), "2024-01-10 10:30:00");

  CCalculEssai clCalcul;
  // Kind 3 hands the end to the calculator with the 90 minutes still set above: 09:00 + 2 * 90
  // minutes = 12:00. The category passed is the number the text starts with, 7.
  cl.m_nGenreDuree = 3;
  cl.m_sCategorie.nSetSz(u"7 urgent");
  cl.GetBornes(&d, &f, &clCalcul);
  EXPECT_EQ(sTexte(f), "2024-01-10 12:00:00");
  EXPECT_EQ(clCalcul.m_nGenre, 3);
  EXPECT_EQ(clCalcul.m_nCategorie, 7);
  // A minimum end later than the computed one wins: 13:00 over 12:00.
  cl.m_clFinMinimale = dh(u"20240110130000");
  cl.GetBornes(&d, &f, &clCalcul);
  EXPECT_EQ(sTexte(f), "2024-01-10 13:00:00");

  CRendezVousParDuree clParDuree;
  clParDuree.m_clDebut = dh(u"20240110090000");
  clParDuree.m_nGenreDuree = 3;
  clParDuree.m_nDuree = UNE_HEURE;
  EXPECT_EQ(sTexte(*clParDuree.pGetFin(&clCalcul)), "2024-01-10 10:00:00");
}

TEST(Agenda, ACustomRecurrenceMovesTheAppointmentToItsOccurrenceKeepingItsLength) {
  // Bit 3 selects Wednesday, counting from Sunday as 0. The appointment reaches the rule through
  // two pointers, so both structures must outlive its use.
  STRegleRecurrence stMercredis = {0xFFF, 0, 1u << 3, 0, 0, 0, 1, 1};
  STRecurrenceAgenda stRecurrence{1, RECUR_PERSONNALISEE, RECUR_FIN_AUCUNE, CDateHeure(), 0, &stMercredis};
  CEvenementAgenda cl = clRendezVous(u"20240129100000", u"20240129113000");  // a Monday
  cl.m_pstRecurrence = &stRecurrence;
  // The start moves from Monday 29 to Wednesday 31 January. This call also fills m_clFinCalculee,
  // read next: the stored length of 90 minutes is kept, so the end is 11:30.
  EXPECT_EQ(sTexte(*cl.pGetDebut()), "2024-01-31 10:00:00");
  EXPECT_EQ(sTexte(cl.m_clFinCalculee), "2024-01-31 11:30:00");
  // The first Wednesday after 1 February is the 7th. The first period holds it, but the second
  // stops at midnight on the 7th, before the 10:00 start.
  EXPECT_TRUE(cl.nCalculeRecurrence(dh(u"20240201"), dh(u"20240301")));
  EXPECT_FALSE(cl.nCalculeRecurrence(dh(u"20240201"), dh(u"20240207")));

  // A whole-day appointment runs from midnight to the last second of its day, and that day is the
  // occurrence's, the 31st, not the stored 29th.
  cl.m_bJourneeEntiere = TRUE;
  CDateHeure d, f;
  cl.GetBornes(&d, &f, nullptr);
  EXPECT_EQ(sTexte(d), "2024-01-31 00:00:00");
  EXPECT_EQ(sTexte(f), "2024-01-31 23:59:59");
}

TEST(Agenda, OnAOneDayGridAnAppointmentCoversItsDayOrStartsAtMidnight) {
  struct Cas {
    const char16_t* pszDebut;
    const char16_t* pszFin;
    int64_t nPas;
    const char* pszDebutAttendu;
    const char* pszFinAttendue;
  };
  // With a one-day step, 09:00 to 14:00 fills the day up to 23:59:59, while 09:00 to 11:00 ends at
  // the next midnight. With half days, a start at 13:00 goes back to 12:00. An appointment of no
  // length gets one step: 09:30 to 10:30.
  for (const Cas& c : {Cas{u"20240110090000", u"20240110140000", UN_JOUR, "2024-01-10 00:00:00", "2024-01-10 23:59:59"},
                       Cas{u"20240110090000", u"20240110110000", UN_JOUR, "2024-01-10 00:00:00", "2024-01-11 00:00:00"},
                       Cas{u"20240110090000", u"20240110140000", UN_JOUR / 2, "2024-01-10 00:00:00", "2024-01-10 12:00:00"},
                       Cas{u"20240110130000", u"20240111000000", UN_JOUR / 2, "2024-01-10 12:00:00", "2024-01-10 23:59:59"},
                       Cas{u"20240110093000", u"20240110093000", UNE_HEURE, "2024-01-10 09:30:00", "2024-01-10 10:30:00"}}) {
    SCOPED_TRACE(c.pszDebutAttendu);
    CEvenementAgenda cl = clRendezVous(c.pszDebut, c.pszFin);
    CDateHeure d, f;
    cl.GetBornesAffichage(&d, &f, clPas(c.nPas), nullptr);
    EXPECT_EQ(sTexte(d), c.pszDebutAttendu);
    EXPECT_EQ(sTexte(f), c.pszFinAttendue);
  }
}

TEST(Agenda, VisibleBoundsStayWithinTheVisibleDaysAndHours) {
  // Only the time of day counts in these two dates: the results show 08:00 and 18:00 on the
  // appointment's own days.
  CDateHeure clPremiere = dh(u"20000101080000"), clDerniere = dh(u"20000101180000");
  CDateHeure clPremierJour = dh(u"20240108"), clDernierJour = dh(u"20240112");
  struct Cas {
    const char16_t* pszDebut;
    const char16_t* pszFin;
    const char* pszDebutAttendu;
    const char* pszFinAttendue;
  };
  // Bounds in hidden time move inwards: a start at 19:00 goes to 08:00 the next day, an end at
  // 07:00 goes back to 18:00 the day before.
  for (const Cas& c : {Cas{u"20240110070000", u"20240110200000", "2024-01-10 08:00:00", "2024-01-10 18:00:00"},
                       Cas{u"20240110190000", u"20240111090000", "2024-01-11 08:00:00", "2024-01-11 09:00:00"},
                       Cas{u"20240110100000", u"20240111070000", "2024-01-10 10:00:00", "2024-01-10 18:00:00"},
                       Cas{u"20240105100000", u"20240115100000", "2024-01-08 08:00:00", "2024-01-12 18:00:00"}}) {
    SCOPED_TRACE(c.pszDebutAttendu);
    CEvenementAgenda cl = clRendezVous(c.pszDebut, c.pszFin);
    CDateHeure d, f;
    cl.GetBornesVisibles(&d, &f, clPas(UNE_HEURE), clPremiere, clDerniere, clPremierJour, clDernierJour, nullptr);
    EXPECT_EQ(sTexte(d), c.pszDebutAttendu);
    EXPECT_EQ(sTexte(f), c.pszFinAttendue);
  }
}

TEST(Agenda, OverlapWithAPeriod) {
  CEvenementAgenda cl = clRendezVous(u"20240110090000", u"20240110110000");
  EXPECT_TRUE(cl.bChevauche(dh(u"20240110100000"), dh(u"20240110120000"), 0, nullptr));
  EXPECT_TRUE(cl.bChevauche(dh(u"20240110110000"), dh(u"20240110120000"), 0, nullptr));  // touching counts
  EXPECT_FALSE(cl.bChevauche(dh(u"20240110113000"), dh(u"20240110120000"), 0, nullptr));
  EXPECT_FALSE(cl.bChevauche(CDateHeure(), dh(u"20240110120000"), 0, nullptr));

  cl.m_nGenreDuree = DUREE_FIXE;
  cl.m_nDuree = 4 * UNE_HEURE;  // the computed end is 13:00, the stored one 11:00
  EXPECT_TRUE(cl.bChevauche(dh(u"20240110120000"), dh(u"20240110123000"), 0, nullptr));
  // With this flag alone the stored end, 11:00, is compared, so a period from 12:00 lies outside;
  // adding AGENDA_CHEVAUCHE_FIN_CALCULEE brings back the computed 13:00.
  EXPECT_FALSE(cl.bChevauche(dh(u"20240110120000"), dh(u"20240110123000"), AGENDA_CHEVAUCHE_DEPUIS_DEBUT, nullptr));
  EXPECT_TRUE(cl.bChevauche(dh(u"20240110120000"), dh(u"20240110123000"),
                            AGENDA_CHEVAUCHE_DEPUIS_DEBUT | AGENDA_CHEVAUCHE_FIN_CALCULEE, nullptr));
  EXPECT_FALSE(cl.bChevauche(dh(u"20240110070000"), dh(u"20240110080000"), AGENDA_CHEVAUCHE_DEPUIS_DEBUT, nullptr));
}

TEST(Agenda, CategoryColoursComeFromThePalettes) {
  struct Cas {
    const char16_t* pszCategorie;
    int nMode;
    COLORREF nAttendu;
  };
  // A number n takes palette entry n - 1, so "3" gives entry 2, and an empty category gives entry
  // 0. Other text is hashed from its upper-case form: 65 + 66 = 131 for "ab". The modulo 33 covers
  // three rounds of the 11 base colours.
  for (const Cas& c : {Cas{u"3", 0, 0xF89DD7}, Cas{u"", 0, 0x69BFFF}, Cas{u"3", 1, 0xCC8433}, Cas{u"11", 0, 0x40D4FF},
                       Cas{u"ab", 0, 0xCBD75E} /* (131 * 743 + 89) mod 33 = 6 */, Cas{u"AB", 1, 0x66B3FF},
                       Cas{u"0", 0, AGENDA_nCouleurPalette(14, 0)} /* not 1 or more: (48 * 743 + 89) mod 33 */}) {
    SCOPED_TRACE(c.nAttendu);
    EXPECT_EQ(AGENDA_nCouleurCategorie(c.pszCategorie, c.nMode), c.nAttendu);
  }
}

COLORREF nAvecLuminosite(COLORREF nCouleur, double (*pfn)(double)) {
  double adHLS[3];
  COULEUR_RGBVersHLS(adHLS, nCouleur);
  return COULEUR_HLSVersRGB(nullptr, adHLS[0], pfn(adHLS[1]), adHLS[2]);
}

TEST(Agenda, EntriesPastThePaletteRepeatItInOtherShades) {
  // Eleven base colours make a round: entry 11 is entry 0 made lighter by 4.5, and 4 * 11 + 2 is
  // entry 2 darkened by 9.
  EXPECT_EQ(AGENDA_nCouleurPalette(11, 0), nAvecLuminosite(0x69BFFF, [](double l) { return l + 4.5; }));
  EXPECT_EQ(AGENDA_nCouleurPalette(11 * 4 + 2, 0), nAvecLuminosite(0xF89DD7, [](double l) { return l - 9.0; }));
  // Mode 2 multiplies the luminosity by 1.5 and holds it between 80 and 99: 60 gives 90, 50 gives
  // 80 and 70 gives 99.
  EXPECT_EQ(AGENDA_nCouleurPalette(0, 2),
            nAvecLuminosite(0x2DBF8E, [](double l) { return l * 1.5 < 80 ? 80.0 : l * 1.5 > 99 ? 99.0 : l * 1.5; }));
  EXPECT_EQ(AGENDA_nCouleurPalette(11 * 11, 0), 0x69BFFFu);  // the shades come round again
  EXPECT_EQ(AGENDA_nCouleurPalette(-4, 0), 0x69BFFFu);
}

TEST(Agenda, CategoriesCompareByTheirDelimitedPartIgnoringCaseAndAccents) {
  CEvenementAgenda cl;
  cl.m_sCategorie.nSetSz(u"R\u00e9union");
  EXPECT_TRUE(cl.bCategorieEgale(u"REUNION"));
  // Only the text between the two marks is compared, so the words after the second one don't
  // count.
  EXPECT_TRUE(cl.bCategorieEgale(u"\x1BKreunion\x1BK (bureau)"));
  EXPECT_FALSE(cl.bCategorieEgale(u"R\u00e9unions"));
  EXPECT_FALSE(cl.bCategorieEgale(nullptr));

  struct Cas {
    const char16_t* psz;
    int nAttendu;
  };
  // Empty text is 0, while text that doesn't start with a digit is -1. Reading stops at the first
  // non-digit, and a leading space isn't skipped.
  for (const Cas& c : {Cas{u"", 0}, Cas{u"x3", -1}, Cas{u"12abc", 12}, Cas{u" 5", -1}}) {
    cl.m_sCategorie.nSetSz(c.psz);
    EXPECT_EQ(cl.nCategorieNumerique(), c.nAttendu);
  }
}

TEST(Agenda, OverlapLayoutWordsAndRecordSelectors) {
  CEvenementAgenda cl;
  cl.SetSuperposition(2, 3, 2);
  cl.SetColonneSuperposition(1, 4);
  EXPECT_EQ(cl.m_nRang, 2);
  EXPECT_EQ(cl.m_nEtendue, 2);
  EXPECT_EQ(cl.m_nColonne, 1);
  EXPECT_EQ(cl.m_nNbSuperposes, 4);
  cl.RAZSuperposition();
  EXPECT_EQ(cl.m_nEtendue, 1);
  EXPECT_EQ(cl.m_nNbSuperposes, 0);

  uint32_t aMots[3] = {};
  EXPECT_EQ(AGENDA_pGetChampSelecteur(aMots, 1), &aMots[1]);
  EXPECT_EQ(AGENDA_pGetChampSelecteur(aMots, 2), &aMots[2]);
  // Selectors other than 1 and 2, here 0 and 7, fall back to the first word.
  EXPECT_EQ(AGENDA_pGetChampSelecteur(aMots, 0), &aMots[0]);
  EXPECT_EQ(AGENDA_pGetChampSelecteur(aMots, 7), &aMots[0]);
}

}  // namespace
