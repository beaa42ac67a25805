/*
 * Carries date-times between the host record and the run time's struct tm, and lets the run time
 * convert between local time and UTC. Milliseconds are kept beside the structure, which has no
 * field for them. A conversion is normally SetDepuisDateHeure, one of the two zone methods, then
 * VersDateHeure on the result.
 */
#include "foundation/dates/CXTime.h"

#include <cerrno>
#include <cstring>

#include "foundation/dates/DATE.h"
#include "platform/win/WinTime.h"

CXTime::CXTime() : m_stTm{}, m_nMillisecondes(0) {
  m_stTm.tm_mday = 1;
  // tm_year counts from 1900, so this is year 0; -1 marks the week day and year day as not
  // computed.
  m_stTm.tm_year = -1900;
  m_stTm.tm_wday = -1;
  m_stTm.tm_yday = -1;
  m_stTm.tm_isdst = -1;  // unknown: the time zone decides when converting
}

CXTime::~CXTime() = default;

void CXTime::SetDepuisDateHeure(const STDateHeureVM* pstDate) {
  m_stTm.tm_year = pstDate->nAnnee - 1900;
  // struct tm has no empty date, so a zero month or day becomes January or the 1st.
  m_stTm.tm_mon = pstDate->nMois == 0 ? 0 : pstDate->nMois - 1;
  m_stTm.tm_mday = pstDate->nJour == 0 ? 1 : pstDate->nJour;
  const uint32_t nMs = pstDate->nMillisecondes;
  m_stTm.tm_hour = static_cast<int>(nMs / 3600000);
  m_stTm.tm_min = static_cast<int>(nMs / 60000 % 60);
  m_stTm.tm_sec = static_cast<int>(nMs / 1000 % 60);
  m_nMillisecondes = nMs % 1000;
  m_stTm.tm_wday = -1;
  m_stTm.tm_yday = -1;
  m_stTm.tm_isdst = -1;
}

void CXTime::SetTm(const struct tm* pstTm) {
  m_stTm = *pstTm;
  m_nMillisecondes = 0;
}

void CXTime::VersDateHeure(STDateHeureVM* pstDate) const {
  SYSTEMTIME st;
  st.wYear = static_cast<WORD>(m_stTm.tm_year + 1900);
  st.wMonth = static_cast<WORD>(m_stTm.tm_mon + 1);
  st.wDayOfWeek = static_cast<WORD>(m_stTm.tm_wday);
  st.wDay = static_cast<WORD>(m_stTm.tm_mday);
  st.wHour = static_cast<WORD>(m_stTm.tm_hour);
  st.wMinute = static_cast<WORD>(m_stTm.tm_min);
  st.wSecond = static_cast<WORD>(m_stTm.tm_sec);
  st.wMilliseconds = static_cast<WORD>(m_nMillisecondes);
  DATE_SetDepuisSystemTime(pstDate, &st);
}

int CXTime::bLocalVersUTC(CXTime* pclSortie) const {
  // _mktime64 normalizes the structure it is given, so it works on a copy and this object stays as
  // it was.
  struct tm stCopie = m_stTm;
  const __time64_t nTemps = _mktime64(&stCopie);
  // -1 is the run time's failure value; pclSortie is then left untouched.
  if (nTemps == -1) return EINVAL;
  pclSortie->m_nMillisecondes = 0;
  return _gmtime64_s(&pclSortie->m_stTm, &nTemps);
}

int CXTime::bUTCVersLocal(CXTime* pclSortie) const {
  // Same scheme the other way, the fields being read as UTC.
  struct tm stCopie = m_stTm;
  const __time64_t nTemps = _mkgmtime64(&stCopie);
  if (nTemps == -1) return EINVAL;
  pclSortie->m_nMillisecondes = 0;
  return _localtime64_s(&pclSortie->m_stTm, &nTemps);
}

bool CXTime::bAnneeBissextile(int nAnnee) { return (nAnnee % 4 == 0 && nAnnee % 100 != 0) || nAnnee % 400 == 0; }

int CXTime::nJoursDansMois(int nAnnee, int nMois) {
  static constexpr int anJours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (nMois < 1 || nMois > 12) return -1;
  // February 1500 has 28 days here but 29 in DATE_nJoursDansMois, which follows the Julian rule up
  // to 1582.
  return nMois == 2 && bAnneeBissextile(nAnnee) ? 29 : anJours[nMois - 1];
}
