// CAny: the typed value exchanged with the host. A 32-bit word, then the embedded value (its
// class, a 16-bit type word, a 20-byte value area). Retyping swaps the class in place.
//
// Arithmetic, comparison and conversion are the host's, bound by name at start-up; nothing
// here throws: failures are the value layer's result codes (100 or more).
#pragma once
#include <cstdint>
#include <new>

#include "foundation/strings/CXYString.h"
#include "foundation/values/CAny_Intern.h"

class CTString;
class CAny;

// The text "+++++" as a heap-text value (type 110, no flags): what a report shows where a number
// does not fit. Made by the library's first start and freed by its last stop; null otherwise.
extern CAny* g_pclValeurPlus;

class CAny {
 public:
  CAny() noexcept;
  CAny(const CAny& clAutre);
  ~CAny();
  CAny& operator=(const CAny& clAutre);

  CAny_Intern* pclValeur() { return std::launder(reinterpret_cast<CAny_Intern*>(m_abObjet)); }
  const CAny_Intern* pclValeur() const { return std::launder(reinterpret_cast<const CAny_Intern*>(m_abObjet)); }

  uint16_t wGetType() const { return pclValeur()->m_wType; }
  uint8_t nGetType() const { return pclValeur()->nGetCode(); }
  bool bEstNull() const { return (wGetType() & TYPEVALEUR_NULL) != 0; }
  // Sets or clears the NULL flag; the value stays as it is.
  void SetNull(bool bNull);
  void SetFlags(uint16_t wFlags);  // replaces the NULL and 0x400 flags
  void* pGetZone() { return pclValeur()->m_abValeur; }
  const void* pGetZone() const { return pclValeur()->m_abValeur; }

  // Replaces the embedded value by the class of a type code (15 is stored as 8; a code without
  // class gives the empty type). Nothing happens when the type word already equals the code.
  // Unless bGarde is set, the value is the type's default.
  void SetType(int nType, BOOL bGarde = FALSE);
  // Takes over a 20-byte value area produced by the host (with ownership of what it holds).
  void SetValeurBrute(int nType, const void* pValeur);
  // Converts in place through the host; 0 or a code below 100 on success, else the value stays.
  int nConvertit(int nType, int nOptionsA, int nOptionsB);

  // Text of the value, converting it in place to an 8-bit (19) or UTF-16 (16) text when it is
  // not one; a null out only converts.
  int nGetPtrTexteA(const char** ppszTexte, int nOptions);
  int nGetPtrTexteW(const WCHAR** ppszTexte, int nOptions);
  // The value as UTF-16 text, the value unchanged.
  int nGetTexteW(CXYStringW* pclSortie, int nOptions);
  int nGetEntier(int* pnSortie) const;
  int nGetReel(double* pdSortie) const;
  int nGetBinaire(CXYStringA* pclSortie) const;

  // Setters that retype and clear both flags.
  void SetTexteW(const CXYStringW& clTexte);
  void SetTexteWN(const WCHAR* pszTexte);
  void SetDuree(int64_t nMillisecondes);
  void SetEntier(int nValeur);
  void SetPtrTexteW(const WCHAR* pszTexte);
  static BOOL bTypeTexteAnsi(int nType);
  static BOOL bTypeTexte(int nType);

  // Operators on the host's entry points. Arithmetic gives the result the NULL flag when an
  // operand has it; comparisons answer 103 for a NULL operand without asking the host.
  int nAddition(const CAny& clAutre, CAny* pclResultat, int nOptions) const;
  int nSoustraction(const CAny& clAutre, CAny* pclResultat, int nOptions) const;
  int nMultiplication(const CAny& clAutre, CAny* pclResultat, int nOptions) const;
  int nDivision(const CAny& clAutre, CAny* pclResultat, int nOptions) const;
  int nEgalite(const CAny& clAutre, int* pnResultat, int nOptions) const;
  int nSuperieur(const CAny& clAutre, int* pnResultat, int nOptions) const;
  int nInferieur(const CAny& clAutre, int* pnResultat, int nOptions) const;
  int nDifferent(const CAny& clAutre, int* pnResultat, int nOptions) const;
  int nSuperieurOuEgal(const CAny& clAutre, int* pnResultat, int nOptions) const;
  // The same as flags: a failed comparison counts as a difference, and as not greater.
  bool bDifferentDe(const CAny& clAutre) const;
  bool bSuperieurA(const CAny& clAutre) const;

 private:
  void __Construit(int nType, BOOL bGarde);  // destroys and constructs, whatever the type word
  void __Vide();                             // the empty type, value area zero
  int __nOperation(int nEntree, const CAny& clAutre, CAny* pclResultat, int nOptions) const;
  int __nComparaison(int nEntree, const CAny& clAutre, int* pnResultat, int nOptions) const;

  [[maybe_unused]] uint32_t m_nReserve;  // set to 0; the value operations do not use it
  alignas(CAny_Intern) unsigned char m_abObjet[sizeof(CAny_Intern)];
};

// The value as a 32-bit integer: read as it stands, else from a copy converted to an integer
// (type 8); the default when neither gives one.
int ANY_nEntierDefaut(const CAny& clValeur, int nDefaut);
// The dynamic UTF-16 text (type 16) of the value copied out: 103 for a NULL value, 105 for a value
// of another type (the output untouched), else the copy's result.
int ANY_nGetTexteDynamique(const CAny& clValeur, CXYStringW* pclSortie);
