/*
 * Holds a date-time as the host record plus nanoseconds within the millisecond, and reads, moves,
 * rounds and compares it. Calendar work goes to the DATE functions, while this class carries the
 * nanoseconds across and keeps them in step with the record. The text member is a buffer for the
 * accessors, which rebuild it from the record at each call, so changing the value need not refresh
 * it.
 */
#include "foundation/dates/CDateHeure.h"

#include <cmath>
#include <string>

#include "foundation/dates/CDuree.h"
#include "foundation/dates/DATE.h"
#include "foundation/values/CAny_Intern.h"

namespace {

int nLongueur(const WCHAR* psz) { return psz != nullptr ? static_cast<int>(std::char_traits<WCHAR>::length(psz)) : 0; }
bool bEstChiffre(WCHAR c) { return c >= u'0' && c <= u'9'; }

}  // namespace

// A refused date leaves the new object empty; a refused time leaves the date at midnight.
CDateHeure::CDateHeure(const WCHAR* pszTexte) {
  if (nLongueur(pszTexte) > 0) nSetTexte(pszTexte);
}

// The cached text is not copied: the new object starts with an empty one.
CDateHeure::CDateHeure(const CDateHeure& clAutre) : m_stDate(clAutre.m_stDate), m_nNanosecondes(clAutre.m_nNanosecondes) {}

CDateHeure::~CDateHeure() { m_sTexte.Vide(); }

CDateHeure& CDateHeure::operator=(const CDateHeure& clAutre) {
  if (this != &clAutre) {
    CopieValeur(clAutre);
    m_sTexte.Vide();
  }
  return *this;
}

void CDateHeure::CopieValeur(const CDateHeure& clAutre) {
  m_stDate = clAutre.m_stDate;
  m_nNanosecondes = clAutre.m_nNanosecondes;
}

void CDateHeure::RAZ() {
  m_stDate = STDateHeureVM{};
  m_nNanosecondes = 0;
  m_sTexte.Vide();
}

// The time is read from the ninth character on: "202402291430" gives 14:30, and eight digits alone
// give midnight. A ninth character alone is half an hour field, so the result is 111 with the date
// already stored.
int CDateHeure::nSetTexte(const WCHAR* pszTexte) {
  m_stDate.nMillisecondes = 0;
  if (!bSetDate(pszTexte)) return DATE_ERREUR_DATE_INVALIDE;
  if (nLongueur(pszTexte) >= 9 && !bSetHeure(pszTexte + 8)) return DATE_ERREUR_HEURE_INVALIDE;
  return DATE_OK;
}

BOOL CDateHeure::bSetDate(const WCHAR* pszTexte) {
  // Characters after the eighth are not looked at here. The fields are stored after the last
  // check, so a refused text leaves the date as it was.
  if (nLongueur(pszTexte) < 8 || !DATE_bChiffres(pszTexte, 8, FALSE)) return FALSE;
  const int a = DATE_nLitNombre(pszTexte, 0, 4, FALSE), m = DATE_nLitNombre(pszTexte, 4, 2, FALSE),
            j = DATE_nLitNombre(pszTexte, 6, 2, FALSE);
  if (m < 1 || m > 12 || j < 1 || j > DATE_nJoursDansMois(m, a)) return FALSE;
  m_stDate.nAnnee = static_cast<uint16_t>(a);
  m_stDate.nMois = static_cast<uint8_t>(m);
  m_stDate.nJour = static_cast<uint8_t>(j);
  return TRUE;
}

BOOL CDateHeure::bSetHeure(const WCHAR* pszHeure) {
  if (pszHeure == nullptr) return FALSE;
  int n = 0;
  // At most nine digits are read. Another character ends the time once six digits are there, and
  // refuses it before that.
  while (n < 9 && pszHeure[n] != 0) {
    if (!bEstChiffre(pszHeure[n])) {
      if (n < 6) return FALSE;
      break;
    }
    ++n;
  }
  // Hours, minutes and seconds come in pairs, so half a pair is refused. No digit at all is
  // accepted and means midnight.
  if (n == 1 || n == 3 || n == 5) return FALSE;
  const std::u16string s(pszHeure, static_cast<size_t>(n));
  // A pair beyond the digits read counts as 0, so "14" is 14:00:00.
  const auto nPaire = [&s](size_t i) { return s.size() >= i + 2 ? (s[i] - u'0') * 10 + (s[i + 1] - u'0') : 0; };
  const int h = nPaire(0), m = nPaire(2), sec = nPaire(4);
  int nFraction = 0;
  // Missing decimals are filled with zeros on the right: in "1430051" the final 1 becomes 100 ms.
  for (int i = 6; i < 9; ++i) nFraction = nFraction * 10 + (i < n ? s[static_cast<size_t>(i)] - u'0' : 0);
  if (h > 23 || m > 59 || sec > 59) return FALSE;
  m_stDate.nMillisecondes = static_cast<uint32_t>(h * 3600000 + m * 60000 + sec * 1000 + nFraction);
  return TRUE;
}

// A field that the text is too short for is read as 0, and the result is DATE_OK whatever the text
// holds.
int CDateHeure::nSetTexteDate(const WCHAR* pszTexte) {
  m_stDate.nMillisecondes = 0;
  m_stDate.nAnnee = static_cast<uint16_t>(DATE_nLitNombre(pszTexte, 0, 4, FALSE));
  m_stDate.nMois = static_cast<uint8_t>(DATE_nLitNombre(pszTexte, 4, 2, FALSE));
  m_stDate.nJour = static_cast<uint8_t>(DATE_nLitNombre(pszTexte, 6, 2, FALSE));
  if (nLongueur(pszTexte) >= 9) SetHeureTexte(pszTexte + 8);
  return DATE_OK;
}

void CDateHeure::SetHeureTexte(const WCHAR* pszHeure) {
  const int h = DATE_nLitNombre(pszHeure, 0, 2, FALSE), m = DATE_nLitNombre(pszHeure, 2, 2, FALSE),
            s = DATE_nLitNombre(pszHeure, 4, 2, FALSE);
  // The scaled read pads a short fraction, so a lone "5" after the seconds is 500 ms.
  int nFraction = DATE_nLitNombre(pszHeure, 6, 3, TRUE);
  if (nFraction == 0) nFraction = DATE_nLitNombre(pszHeure, 6, 2, FALSE) * 10;
  if (nFraction == 0) nFraction = DATE_nLitNombre(pszHeure, 6, 1, FALSE) * 100;
  m_stDate.nMillisecondes = static_cast<uint32_t>(h * 3600000 + m * 60000 + s * 1000 + nFraction);
}

void CDateHeure::SetHeureDe(const CDateHeure& clAutre) {
  m_stDate.nMillisecondes = clAutre.m_stDate.nMillisecondes;
  m_nNanosecondes = 0;
}

void CDateHeure::SetMinuit() {
  m_stDate.nMillisecondes = 0;
  m_nNanosecondes = 0;
}

// 23 * 3 600 000 + 59 * 60 000 + 59 * 1 000; bFinJourneeVersLendemain uses the same value as its
// threshold.
void CDateHeure::SetFinJournee() { m_stDate.nMillisecondes = 86399000; }

int CDateHeure::nSetMillisecondes(uint32_t nMillisecondes) {
  // The setters replace one part and keep the others, so the time is cleared first. The value
  // should be below 86 400 000: an hour of 24 or more is refused by its setter and stays 0.
  m_stDate.nMillisecondes = 0;
  m_nNanosecondes = 0;
  DATE_bSetHeure(&m_stDate, static_cast<int>(nMillisecondes / 3600000));
  DATE_bSetMinute(&m_stDate, static_cast<int>(nMillisecondes / 60000 % 60));
  DATE_bSetSeconde(&m_stDate, static_cast<int>(nMillisecondes / 1000 % 60));
  return DATE_bSetMilliseconde(&m_stDate, static_cast<int>(nMillisecondes % 1000));
}

void CDateHeure::SetHeureDecimale(double dHeures) {
  m_nNanosecondes = 0;
  // Written as a negation so that NaN also ends at midnight, along with zero and negative values.
  if (!(dHeures > 0.0)) {
    m_stDate.nMillisecondes = 0;
    return;
  }
  if (dHeures >= 24.0) {
    m_stDate.nMillisecondes = 86399000;
    return;
  }
  const double h = std::floor(dHeures);
  const double m = std::floor((dHeures - h) * 60.0);
  const double s = std::floor((dHeures - h - m / 60.0) * 3600.0);
  // 14.5 gives h = 14, m = 30, s = 0, hence 52 200 000 ms. Floating-point error can make the
  // seconds slightly negative, which floor turns into -1; that is taken as 0. Fractions of a
  // second are dropped.
  m_stDate.nMillisecondes = static_cast<uint32_t>(h * 3600000 + m * 60000 + (s < 0 ? 0 : s) * 1000);
}

double CDateHeure::dGetHeureDecimale() const {
  const uint32_t nMs = m_stDate.nMillisecondes;
  // The first division is an integer one and gives whole hours; milliseconds do not count. 52 200
  // 000 gives 14 + 30 / 60 = 14.5.
  return nMs / 3600000 + (nMs / 60000 % 60) / 60.0 + (nMs / 1000 % 60) / 3600.0;
}

BOOL CDateHeure::bAjouteDuree(const CDuree& clDuree) {
  uint32_t nNano = m_nNanosecondes + clDuree.m_nNanosecondes;
  int64_t nMs = clDuree.m_nMillisecondes;
  // Both parts are below 1 000 000, so one carry is enough: 700 000 + 600 000 leaves 300 000 and
  // adds 1 ms. A negative duration works too, as its nanoseconds stay positive.
  if (nNano >= 1000000) {
    nNano -= 1000000;
    ++nMs;
  }
  // The nanoseconds are stored after the record has accepted the move, so a failure changes
  // neither.
  if (!DATE_bAjouteMillisecondes(&m_stDate, nMs)) return FALSE;
  m_nNanosecondes = nNano;
  return TRUE;
}

BOOL CDateHeure::nArrondit(const CDuree& clIntervalle, int* pbChange) {
  const uint32_t nAvantMs = m_stDate.nMillisecondes, nAvantNano = m_nNanosecondes;
  const int64_t m = clIntervalle.m_nMillisecondes;
  BOOL bResultat = TRUE;
  // The interval's length picks the grid: microseconds below 1 ms, milliseconds below one minute,
  // otherwise whole minutes or hours.
  if (m < 60000) {
    if (m <= 0 && clIntervalle.m_nNanosecondes != 0) {
      const int64_t nPas = clIntervalle.nGetMicrosecondes();
      if (nPas > 0) {
        const int64_t t = static_cast<int64_t>(m_stDate.nMillisecondes) * 1000 + m_nNanosecondes / 1000;
        // With a step of 250 us, 1 ms and 620 000 ns is t = 1620 and r = 1500, stored as 1 ms and
        // 500 000 ns.
        const int64_t r = t - t % nPas;
        bResultat = nSetMillisecondes(static_cast<uint32_t>(r / 1000));
        // Must follow nSetMillisecondes, which clears the nanoseconds.
        m_nNanosecondes = static_cast<uint32_t>(r % 1000) * 1000;
      }
    } else if (m > 0) {
      // With 15 000 ms, 43 000 becomes 30 000.
      bResultat = nSetMillisecondes(static_cast<uint32_t>(m_stDate.nMillisecondes - m_stDate.nMillisecondes % m));
    }
  } else {
    // whole hours and minutes of the time of day; seconds and below are dropped
    int nHeures = static_cast<int>(m_stDate.nMillisecondes / 3600000);
    int nMinutes = static_cast<int>(m_stDate.nMillisecondes / 60000 % 60);
    const int64_t h = (m + 1800000) / 3600000;  // rounded half up
    if (h > 1) {
      // An interval of 90 minutes rounds to h = 2, so 15:40 becomes 14:00.
      nHeures -= static_cast<int>(nHeures % h);
      nMinutes = 0;
    }
    // An interval of 15 minutes turns 14:38 into 14:30. One hour arrives here as k = 60, which
    // brings the minutes to 0.
    const int64_t k = (m + 30000) / 60000;
    if (k >= 2 && k <= 60) nMinutes -= static_cast<int>(nMinutes % k);
    SetMinuit();
    bResultat = DATE_bAjouteMillisecondes(&m_stDate, static_cast<int64_t>(nHeures) * 3600000 + nMinutes * 60000LL);
  }
  // any move counts, the seconds dropped by a coarse grid included
  if (pbChange != nullptr) *pbChange = (m_stDate.nMillisecondes != nAvantMs || m_nNanosecondes != nAvantNano) ? 1 : 0;
  return bResultat;
}

// Expresses midnight as 23:59:59 of the day before. The copy keeps the value intact when the date
// cannot move; an empty date stays empty and just receives the time.
BOOL CDateHeure::bMinuitVersVeille() {
  if (m_stDate.nMillisecondes != 0) return FALSE;
  STDateHeureVM st = m_stDate;
  if (!DATE_bAjouteJours(&st, -1)) return FALSE;
  st.nMillisecondes = 86399000;
  m_stDate = st;
  return TRUE;
}

BOOL CDateHeure::bFinJourneeVersLendemain() {
  // The whole last second counts as the end of the day, from 23:59:59.000 on.
  if (m_stDate.nMillisecondes < 86399000) return FALSE;
  STDateHeureVM st = m_stDate;
  if (!DATE_bAjouteJours(&st, 1)) return FALSE;
  st.nMillisecondes = 0;
  m_stDate = st;
  m_nNanosecondes = 0;
  return TRUE;
}

// Not the exact opposite of bEstRenseigne: a value with nothing but nanoseconds is neither empty
// nor filled in.
BOOL CDateHeure::bEstVide() const { return m_stDate.dwGetDate() == 0 && m_stDate.nMillisecondes == 0 && m_nNanosecondes == 0; }
BOOL CDateHeure::bEstRenseigne() const { return m_stDate.dwGetDate() != 0 || m_stDate.nMillisecondes != 0; }
BOOL CDateHeure::bMemeJour(const CDateHeure& clAutre) const { return m_stDate.dwGetDate() == clAutre.m_stDate.dwGetDate(); }

int CDateHeure::nCompare(const CDateHeure& clAutre) const {
  const int n = DATE_nCompare(&m_stDate, &clAutre.m_stDate);
  if (n != 0) return n;
  // Nanoseconds decide just between records equal to the millisecond.
  return m_nNanosecondes < clAutre.m_nNanosecondes ? -1 : (m_nNanosecondes > clAutre.m_nNanosecondes ? 1 : 0);
}

int CDateHeure::nGetNumeroJour() const {
  if (m_stDate.dwGetDate() == 0 && m_stDate.nMillisecondes == 0) return 0;
  return DATE_nNumeroJourControle(m_stDate.nJour, m_stDate.nMois, m_stDate.nAnnee);
}

const CXYStringW& CDateHeure::__Cache(int nDebut, int nCompte) {
  WCHAR sz[DATE_TAILLE_TEXTE_COMPLET + 1];
  DATE_nVersTexte(&m_stDate, sz, DATE_TAILLE_TEXTE_COMPLET);
  // Positions 0 to 7 hold the date and 8 to 16 the time. The reference returned is to the member
  // itself, so the next accessor call changes the text seen through it.
  m_sTexte.nSet(sz + nDebut, static_cast<uint32_t>(nCompte));
  return m_sTexte;
}

const WCHAR* CDateHeure::pszGetDate() {
  const CXYStringW& s = __Cache(0, 8);
  // The pointer leads into the cached text: copy it before another accessor or a change of this
  // object.
  return s.bEstVide() ? ANY_pszVideW : s.pGetBuffer();
}
const CXYStringW& CDateHeure::GetTexte() { return __Cache(0, DATE_TAILLE_TEXTE_COMPLET); }
const CXYStringW& CDateHeure::GetHeureMinute() { return __Cache(8, 4); }
