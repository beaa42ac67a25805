// Appointments made from the host control's records: their bounds, and the occurrences of a
// repeated one that meet a period.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/model/agenda/AGENDAInstant.h"
#include "report/model/agenda/CRendezVousAgenda.h"

namespace {

STRendezVousHote stRdv(const char16_t* pszDebut, const char16_t* pszFin) {
  STRendezVousHote st{};
  st.stDebut = AGENDA_stVersHote(CDateHeure(pszDebut));
  st.stFin = AGENDA_stVersHote(CDateHeure(pszFin));
  st.pszTitre = u"R";
  st.nCouleur = CRendezVousAgenda::COULEUR_DEFAUT;
  return st;
}

std::vector<std::u16string> Debuts(const STRendezVousHote& st, const char16_t* pszDebut, const char16_t* pszFin) {
  std::vector<CRendezVousAgenda*> tab;
  AGENDA_Occurrences(st, 0, CDateHeure(pszDebut), CDateHeure(pszFin), tab);
  std::vector<std::u16string> v;
  for (CRendezVousAgenda* p : tab) {
    v.push_back(p->m_clDebut.GetTexte().pGetBuffer());
    p->Release();
  }
  return v;
}

TEST(RendezVousAgenda, AnAppointmentEndingBeforeItStartsEndsAtItsStart) {
  CRendezVousAgenda* pcl = AGENDA_pclCreeRendezVous(stRdv(u"202401081000", u"202401080900"), 0);
  EXPECT_EQ(pcl->m_clFin.nCompare(pcl->m_clDebut), 0);
  pcl->Release();
}

TEST(RendezVousAgenda, TheOccurrencesOfARepeatedAppointmentWithinAPeriod) {
  STRendezVousHote st = stRdv(u"202401010800", u"202401010830");
  st.bRecurrent = TRUE;
  st.nGenreRecurrence = 1;  // weekly
  // every Monday for ever: the two Mondays of the period, each half an hour
  EXPECT_EQ(Debuts(st, u"20240108", u"20240121235959"),
            (std::vector<std::u16string>{u"20240108080000000", u"20240115080000000"}));
  // three occurrences: the 1st, 8th and 15th
  st.nNbOccurrences = 3;
  EXPECT_EQ(Debuts(st, u"20240110", u"20240131"), (std::vector<std::u16string>{u"20240115080000000"}));
  // until the 10th: only the 8th in the period
  st.nNbOccurrences = 0;
  st.stJusqua = AGENDA_stVersHote(CDateHeure(u"20240110235959"));
  EXPECT_EQ(Debuts(st, u"20240102", u"20240131"), (std::vector<std::u16string>{u"20240108080000000"}));
  // not repeated: itself when it meets the period, else nothing
  st.bRecurrent = FALSE;
  EXPECT_EQ(Debuts(st, u"20240101", u"20240102"), (std::vector<std::u16string>{u"20240101080000000"}));
  EXPECT_TRUE(Debuts(st, u"20240102", u"20240103").empty());
}

}  // namespace
