// The embedded value of a CAny: a class chosen by the type code, a type word and a value area.
//
// CAny_Intern is the empty type (code 0) and the base of every typed class. The typed classes
// add no members: each one interprets the same value area, so retyping a CAny destroys one
// class in place and constructs another there. The storage belongs to the CAny.
#pragma once
#include <cstdint>

#include "platform/vm/api/ValeursVM.h"
#include "platform/win/WinTypes.h"

class CAny;

class CAny_Intern {
 public:
  // Leaves the type word and the value area as they are: CAny::SetType writes them.
  CAny_Intern() noexcept {}  // NOLINT: members are written by the owner after construction
  CAny_Intern(const CAny_Intern&) = delete;
  CAny_Intern& operator=(const CAny_Intern&) = delete;

  // Releases what the value holds.
  virtual ~CAny_Intern();
  virtual void CopieVers(CAny* pclCible) const;
  virtual int nGetTaille(uint32_t* pnTaille) const;
  virtual int nGetAdresse(void** ppAdresse);
  virtual int nGetValeur(void* pSortie) const;
  virtual int nGetTailleDonnees(uint32_t* pnTaille) const;
  virtual int nGetAdresseDonnees(void** ppAdresse);
  virtual int nGetDonnees(void* pSortie) const;
  virtual int nSetDonnees(const void* pDonnees, uint32_t nOctets);
  virtual void SetValeur(const void* pValeur);
  virtual int nGetPtrTexteA(const char** ppszTexte);
  virtual int nGetPtrTexteW(const WCHAR** ppszTexte);
  virtual int nGetLongueur(uint32_t* pnLongueur) const;
  virtual BOOL bEstPositif() const;
  virtual int nGetTailleBrute(uint32_t* pnTaille) const;
  virtual int nGetDonneesBrutes(void* pSortie) const;
  // 1 on overflow, 0 otherwise, 105 when the type has no increment.
  virtual int bIncremente();
  virtual int bDecremente();
  virtual int nSetDepuisAnsi(const char* pszTexte, uint32_t nOctets);
  virtual int nSetDepuisSzAnsi(const char* pszTexte);
  virtual int nSetDepuisUnicode(const WCHAR* pszTexte, uint32_t nOctets);
  virtual int nSetDepuisSzUnicode(const WCHAR* pszTexte);
  virtual int nSetDepuisAnsiPageCode(UINT nCodePage, const char* pszTexte, uint32_t nOctets);
  virtual int nSetDepuisSzAnsiPageCode(UINT nCodePage, const char* pszTexte);
  virtual int nSetDepuisUnicodePageCode(UINT nCodePage, const WCHAR* pszTexte, uint32_t nOctets);
  virtual int nSetDepuisSzUnicodePageCode(UINT nCodePage, const WCHAR* pszTexte);
  virtual int nSetDonneesOptions(const void* pDonnees, uint32_t nOctets, uint32_t nOptions);

  uint8_t nGetCode() const { return static_cast<uint8_t>(m_wType & 0xFF); }

  uint16_t m_wType;  // low byte the type code, TYPEVALEUR_NULL, TYPEVALEUR_FLAG400
  alignas(8) uint8_t m_abValeur[VALEUR_TAILLE_ZONE];

 protected:
  template <typename T>
  T& rZone() {
    return *reinterpret_cast<T*>(m_abValeur);
  }
  template <typename T>
  const T& rZone() const {
    return *reinterpret_cast<const T*>(m_abValeur);
  }
};

// The shared empty texts that text accessors return for a value holding no buffer.
extern const WCHAR ANY_pszVideW[1];
extern const char ANY_pszVideA[1];
