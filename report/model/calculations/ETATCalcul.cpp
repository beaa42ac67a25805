/*
 * Fills a value with the date or time of a print as plain digits, read from ETAT_pDateForcee when
 * it is set and from the local clock otherwise. That pointer is tested at each call, so a change
 * to it shows at the next one, while the variants that take a SYSTEMTIME ignore it.
 */
#include "report/model/calculations/ETATCalcul.h"

#include <cstdio>
#include <string>

#include "foundation/dates/CDateHeure.h"
#include "foundation/values/CAny.h"

CDateHeure* ETAT_pDateForcee = nullptr;

namespace {

void SetChiffres(CAny* pclValeur, const char* pszChiffres) {
  const std::u16string s(pszChiffres, pszChiffres + std::char_traits<char>::length(pszChiffres));
  pclValeur->SetPtrTexteW(s.c_str());
}

}  // namespace

void ETAT_SetDateDepuis(CAny* pclValeur, const SYSTEMTIME& stHeure) {
  char sz[32];
  std::snprintf(sz, sizeof(sz), "%04d%02d%02d", stHeure.wYear, stHeure.wMonth, stHeure.wDay);
  SetChiffres(pclValeur, sz);
}

void ETAT_SetHeureDepuis(CAny* pclValeur, const SYSTEMTIME& stHeure) {
  char sz[32];
  std::snprintf(sz, sizeof(sz), "%02d%02d%02d", stHeure.wHour, stHeure.wMinute, stHeure.wSecond);
  SetChiffres(pclValeur, sz);
}

void ETAT_SetDateCourante(CAny* pclValeur) {
  if (ETAT_pDateForcee != nullptr) {
    const STDateHeureVM& st = ETAT_pDateForcee->m_stDate;
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%04u%02u%02u", unsigned{st.nAnnee}, unsigned{st.nMois}, unsigned{st.nJour});
    SetChiffres(pclValeur, sz);
    return;
  }
  SYSTEMTIME stHeure{};
  GetLocalTime(&stHeure);
  ETAT_SetDateDepuis(pclValeur, stHeure);
}

void ETAT_SetHeureCourante(CAny* pclValeur) {
  if (ETAT_pDateForcee != nullptr) {
    const uint32_t n = ETAT_pDateForcee->m_stDate.nMillisecondes;
    char sz[32];
    // A forced time of 45296789 ms gives "123456789": 12 hours, 34 minutes, 56 seconds and 789
    // thousandths.
    std::snprintf(sz, sizeof(sz), "%02u%02u%02u%03u", n / 3600000u, n / 60000u % 60u, n / 1000u % 60u, n % 1000u);
    SetChiffres(pclValeur, sz);
    return;
  }
  SYSTEMTIME stHeure{};
  GetLocalTime(&stHeure);
  ETAT_SetHeureDepuis(pclValeur, stHeure);
}

const WCHAR* ETAT_pszTexteDepassement() {
  const WCHAR* psz = nullptr;
  // A missing marker, a failed read and a null text all end in the same constant, so the caller
  // never gets a null pointer.
  if (g_pclValeurPlus == nullptr || VALEUR_bEchec(g_pclValeurPlus->nGetPtrTexteW(&psz, 0)) || psz == nullptr) {
    return u"+++++";
  }
  return psz;
}
