/*
 * Answers questions about the agenda control for the planning builders: its period mode, its
 * resources and where a date-time falls in the displayed days. Each resource lookup asks the model
 * for its resource list and releases it at the end. PLANNING_nJourEtEcart combines
 * PLANNING_Heures, for the opening hour of the day, with PLANNING_nIndiceJour, for its index.
 */
#include "report/printing/agenda/AGENDAPlanning.h"

#include "foundation/dates/DATE.h"
#include "platform/vm/api/IAgendaHote.h"
#include "report/model/agenda/AGENDAInstant.h"

int PLANNING_nModePeriode(IModeleAgendaHote* pclModele) {
  // Without a model the mode is 0, the same number as the day view.
  if (pclModele == nullptr) return 0;
  const int nVue = pclModele->nGetVue();
  return nVue == IModeleAgendaHote::VUE_MOIS ? PLANNING_MODE_MOIS : nVue;
}

namespace {

// Holds the reference to the resource list for one scope. It can be null, so users test p first;
// copying is disabled because two holders would release the same reference twice.
struct CRessources {
  IRessourcesAgendaHote* p;
  explicit CRessources(IModeleAgendaHote* pclModele) : p(pclModele != nullptr ? pclModele->pclGetRessources() : nullptr) {}
  ~CRessources() {
    if (p) p->Release();
  }
  CRessources(const CRessources&) = delete;
  CRessources& operator=(const CRessources&) = delete;
};

bool bEgal(const WCHAR* a, const WCHAR* b) {
  // Stops at the first difference or at the end of a. The strings are equal only if both stand on
  // their terminator there, so "ab" and "abc" differ, as do "ab" and "AB".
  for (; *a != 0 && *a == *b; ++a, ++b) {
  }
  return *a == *b;
}

}  // namespace

const WCHAR* PLANNING_pszRessource(IModeleAgendaHote* pclModele, int nIndice) {
  CRessources cl(pclModele);
  return cl.p != nullptr && nIndice >= 0 ? cl.p->pszGetRessource(nIndice) : nullptr;
}

int PLANNING_nIndiceRessource(IModeleAgendaHote* pclModele, const WCHAR* pszNom) {
  CRessources cl(pclModele);
  if (cl.p == nullptr) return -1;
  // A null name is searched as the empty name.
  const WCHAR* psz = pszNom != nullptr ? pszNom : u"";
  for (int i = 0; i < cl.p->nGetNombre(); ++i) {
    const WCHAR* pszRessource = cl.p->pszGetRessource(i);
    if (pszRessource != nullptr && bEgal(pszRessource, psz)) return i;
  }
  return -1;
}

void PLANNING_Heures(IModeleAgendaHote* pclModele, const CDateHeure& clJour, CDateHeure* pclPremiere, CDateHeure* pclDerniere) {
  // The model must not be null here, unlike in the lookups. The host's instants supply only times;
  // both dates come from clJour.
  STInstantHote stPremiere{}, stDerniere{};
  pclModele->GetPremiereHeure(&stPremiere);
  pclModele->GetDerniereHeure(&stDerniere);
  *pclPremiere = clJour;
  *pclDerniere = clJour;
  // only the hours and minutes of the control's hours count
  pclPremiere->m_stDate.nMillisecondes = AGENDA_clDepuisHote(stPremiere).m_stDate.nMillisecondes / 60000 * 60000;
  // The integer division drops seconds: 08:30:45 is 30645000, which becomes 30600000.
  pclDerniere->m_stDate.nMillisecondes = AGENDA_clDepuisHote(stDerniere).m_stDate.nMillisecondes / 60000 * 60000;
  pclPremiere->m_nNanosecondes = pclDerniere->m_nNanosecondes = 0;
  if (pclDerniere->m_stDate.nMillisecondes >= 86340000) {
    // 23:59 is the end of the day
    pclDerniere->m_stDate.nMillisecondes = 86399000;
    pclDerniere->bFinJourneeVersLendemain();
  }
}

bool PLANNING_bWeekEnd(const CDateHeure& cl) {
  const int n = DATE_nJourSemaine(&cl.m_stDate);
  return n == 6 || n == 0;
}

int PLANNING_nIndiceJour(const CDateHeure& clPremierJour, const CDateHeure& clDate) {
  int n = 0;
  CDateHeure d = clPremierJour, t = clDate;
  // A failed calculation gives 0, like a date on or before the first day.
  if (!DATE_bEcartJours(&t.m_stDate, &d.m_stDate, &n)) return 0;
  return n > 0 ? n : 0;
}

int PLANNING_nJourEtEcart(IModeleAgendaHote* pclModele, const CDateHeure& clPremierJour, const CDateHeure& clDate,
                          int64_t* pnMs) {
  CDateHeure d = clPremierJour, t0 = clDate;
  // Both go to midnight so that the time of day cannot affect the day count.
  d.SetMinuit();
  t0.SetMinuit();
  CDateHeure u, e;
  PLANNING_Heures(pclModele, clDate, &u, &e);
  *pnMs = 0;
  // Measured from the first hour of clDate's own day: with 08:00 as first hour, 09:30 gives
  // 5400000 and 07:00 gives -3600000.
  DATE_nEcartMillisecondes(&clDate.m_stDate, &u.m_stDate, pnMs);
  return PLANNING_nIndiceJour(d, t0);
}

void PLANNING_ChiffresHeure(const CDateHeure& cl, WCHAR szSortie[7]) {
  // 34205000 ms is 34205 s, split into 9, 30 and 5 and written as "093005".
  uint32_t n = cl.m_stDate.nMillisecondes / 1000;
  const uint32_t v[3] = {n / 3600, n / 60 % 60, n % 60};
  for (int i = 0; i < 3; ++i) {
    szSortie[2 * i] = static_cast<WCHAR>(u'0' + v[i] / 10);
    szSortie[2 * i + 1] = static_cast<WCHAR>(u'0' + v[i] % 10);
  }
  szSortie[6] = 0;
}
