// What the planning builders share: the period mode of the control, the resources of the control
// by index and by name, and the hours of a day.
#pragma once
#include <cstdint>

#include "foundation/dates/CDateHeure.h"
#include "platform/win/WinTypes.h"

class IModeleAgendaHote;

// The period mode of a month view; the other views give their own number (0 day, 1 week).
constexpr int PLANNING_MODE_MOIS = 3;

int PLANNING_nModePeriode(IModeleAgendaHote* pclModele);
// The name of the control's resource at the index, null past the last.
const WCHAR* PLANNING_pszRessource(IModeleAgendaHote* pclModele, int nIndice);
// The index of the first resource of that name, -1 when the control holds none.
int PLANNING_nIndiceRessource(IModeleAgendaHote* pclModele, const WCHAR* pszNom);
// The control's first and last hours on the date of the day given; a last hour in the day's
// last second counts as the next midnight.
void PLANNING_Heures(IModeleAgendaHote* pclModele, const CDateHeure& clJour, CDateHeure* pclPremiere, CDateHeure* pclDerniere);
// Saturdays and Sundays.
bool PLANNING_bWeekEnd(const CDateHeure& cl);
// The number of days from the first day to the day of the date (0 when it is not later).
int PLANNING_nIndiceJour(const CDateHeure& clPremierJour, const CDateHeure& clDate);
// Where a date-time stands in a displayed period beginning on the first day given: the index of
// its day, and the milliseconds past that day's first hour (negative before it).
int PLANNING_nJourEtEcart(IModeleAgendaHote* pclModele, const CDateHeure& clPremierJour, const CDateHeure& clDate,
                          int64_t* pnMs);
// The time digits "HHMMSS" of a date-time.
void PLANNING_ChiffresHeure(const CDateHeure& cl, WCHAR szSortie[7]);
