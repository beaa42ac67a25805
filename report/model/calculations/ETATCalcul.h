// The date and time of a print as the predefined fields show them, and the text numeric masks
// show for a number that does not fit.
#pragma once
#include "platform/win/WinTime.h"
#include "platform/win/WinTypes.h"

class CAny;
class CDateHeure;

// The date-time the report functions fix for the day (owned by the report component); null
// when reports take the local clock.
extern CDateHeure* ETAT_pDateForcee;

// The date of the print, "AAAAMMJJ" (type 110): the forced date, else the local date.
void ETAT_SetDateCourante(CAny* pclValeur);
// The time of the print (type 110): the forced time as "HHMMSSmmm", else the local time as
// "HHMMSS".
void ETAT_SetHeureCourante(CAny* pclValeur);
// The same from a given clock reading (the local-clock branch).
void ETAT_SetDateDepuis(CAny* pclValeur, const SYSTEMTIME& stHeure);
void ETAT_SetHeureDepuis(CAny* pclValeur, const SYSTEMTIME& stHeure);
// The text of the marker value the library's first start makes (g_pclValeurPlus); "+++++"
// before it is made.
const WCHAR* ETAT_pszTexteDepassement();
