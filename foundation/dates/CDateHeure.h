// A date-time value: the host record, nanoseconds within the millisecond, and the last text
// form asked for (owned, empty until a text accessor runs).
#pragma once
#include <cstdint>

#include "foundation/dates/STDateHeureVM.h"
#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"

class CDuree;

class CDateHeure {
 public:
  // A non-empty text is read with nSetTexte (its result ignored).
  explicit CDateHeure(const WCHAR* pszTexte = nullptr);
  CDateHeure(const CDateHeure& clAutre);
  ~CDateHeure();
  // Copies record and nanoseconds; the target is left without cached text.
  CDateHeure& operator=(const CDateHeure& clAutre);
  // Copies record and nanoseconds and keeps the target's cached text.
  void CopieValeur(const CDateHeure& clAutre);
  void RAZ();

  // "AAAAMMJJ" then an optional time: 0, 110 (date) or 111 (time); milliseconds reset first.
  int nSetTexte(const WCHAR* pszTexte);
  BOOL bSetDate(const WCHAR* pszTexte);
  BOOL bSetHeure(const WCHAR* pszHeure);
  // The same without any check.
  int nSetTexteDate(const WCHAR* pszTexte);
  void SetHeureTexte(const WCHAR* pszHeure);
  void SetHeureDe(const CDateHeure& clAutre);
  void SetMinuit();
  void SetFinJournee();  // 23:59:59.000
  // Time and nanoseconds cleared, then set through the record's setters; the millisecond
  // setter's result.
  int nSetMillisecondes(uint32_t nMillisecondes);
  void SetHeureDecimale(double dHeures);
  double dGetHeureDecimale() const;

  BOOL bAjouteDuree(const CDuree& clDuree);
  // Rounds the time of day down to the interval's grid; *pbChange tells whether it moved.
  BOOL nArrondit(const CDuree& clIntervalle, int* pbChange);
  BOOL bMinuitVersVeille();
  BOOL bFinJourneeVersLendemain();

  BOOL bEstVide() const;
  BOOL bEstRenseigne() const;
  BOOL bMemeJour(const CDateHeure& clAutre) const;
  int nCompare(const CDateHeure& clAutre) const;
  int nGetNumeroJour() const;

  const WCHAR* pszGetDate();             // "AAAAMMJJ"
  const CXYStringW& GetTexte();          // the 17 digits
  const CXYStringW& GetHeureMinute();    // "HHMM"

  STDateHeureVM m_stDate{};
  uint32_t m_nNanosecondes = 0;
  CXYStringW m_sTexte;

 private:
  const CXYStringW& __Cache(int nDebut, int nCompte);
};
