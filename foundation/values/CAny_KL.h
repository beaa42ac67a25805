// The typed classes of CAny, one per type code (CAny_KL followed by the type's suffix). They add
// no members: each interprets the value area of CAny_Intern its own way. Families share a
// template; CAny_KLI4 is the model of the inline ones.
#pragma once
#include <cstdint>

#include "foundation/values/CAny_Intern.h"

class CZVUnknown;
class IAddRefRelease;
class IObjetDecimal;

// The value-array interface held by TABVALANY values: its second operation adds a reference,
// its third releases one.
class ITabValAny {
 public:
  virtual void* pQueryInterface(int nInterface) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~ITabValAny() = default;
};

// Constructs in place the class of a type code (its low byte) and returns the type word it
// stores (15 is stored as 8), or 0 after constructing the empty type.
uint16_t ANY_wConstruitClasse(void* pStockage, int nType);
// Writes the default value of the type word's class into the value area.
void ANY_SetDefaut(CAny_Intern* pclValeur);

// --- base of the typed classes ---------------------------------------------------------------------
class CAny_KLBase : public CAny_Intern {
 public:
  // Retypes the target to this code, sets it from the native value and carries both flags.
  void CopieVers(CAny* pclCible) const override;
  int nGetAdresse(void** ppAdresse) override;

 protected:
  void __CopieAvec(CAny* pclCible, const void* pValeur, bool bAvecFlags) const;
};

// --- inline values of a fixed width (integers, floats, currency, records, characters) --------------
template <uint32_t TAILLE>
class CAny_KLEnLigne : public CAny_KLBase {
 public:
  int nGetTaille(uint32_t* pnTaille) const override;
  int nGetTailleDonnees(uint32_t* pnTaille) const override;
  int nGetTailleBrute(uint32_t* pnTaille) const override;
  int nGetAdresseDonnees(void** ppAdresse) override;
  int nGetValeur(void* pSortie) const override;
  int nGetDonnees(void* pSortie) const override;
  int nGetDonneesBrutes(void* pSortie) const override;
  void SetValeur(const void* pValeur) override;
  // Zeroes the value and copies at most its width.
  int nSetDonnees(const void* pDonnees, uint32_t nOctets) override;
};

// How increments report overflow.
enum class eDEPASSEMENT { SIGNE, SIGNE32, JAMAIS, NON_SIGNE, NON_SIGNE64, REEL32, BOOLEEN };

template <typename T, eDEPASSEMENT REGLE>
class CAny_KLNombre : public CAny_KLEnLigne<sizeof(T)> {
 public:
  BOOL bEstPositif() const override;
  int bIncremente() override { return __nPas(1); }
  int bDecremente() override { return __nPas(-1); }

 private:
  int __nPas(int nSens);
};

class CAny_KLBOOL final : public CAny_KLNombre<int32_t, eDEPASSEMENT::BOOLEEN> {};
class CAny_KLUI1 final : public CAny_KLNombre<uint8_t, eDEPASSEMENT::NON_SIGNE> {};
class CAny_KLUI2 final : public CAny_KLNombre<uint16_t, eDEPASSEMENT::NON_SIGNE> {};
class CAny_KLUI4 final : public CAny_KLNombre<uint32_t, eDEPASSEMENT::NON_SIGNE> {};
class CAny_KLUI8 final : public CAny_KLNombre<uint64_t, eDEPASSEMENT::NON_SIGNE64> {};
class CAny_KLI1 final : public CAny_KLNombre<int8_t, eDEPASSEMENT::SIGNE> {};
class CAny_KLI2 final : public CAny_KLNombre<int16_t, eDEPASSEMENT::SIGNE> {};
class CAny_KLI4 final : public CAny_KLNombre<int32_t, eDEPASSEMENT::SIGNE32> {};
class CAny_KLI8 final : public CAny_KLNombre<int64_t, eDEPASSEMENT::JAMAIS> {};
// unsigned storage, but overflow as a signed 32-bit value
class CAny_KLUIX final : public CAny_KLNombre<int32_t, eDEPASSEMENT::SIGNE32> {
 public:
  BOOL bEstPositif() const override { return TRUE; }
};
class CAny_KLR4 final : public CAny_KLNombre<float, eDEPASSEMENT::REEL32> {};
class CAny_KLR8 final : public CAny_KLNombre<double, eDEPASSEMENT::JAMAIS> {};

class CAny_KLCY final : public CAny_KLEnLigne<10> {
 public:
  BOOL bEstPositif() const override;
  // one unit added exactly to the 80-bit amount; 1 when it leaves the currency range
  int bIncremente() override;
  int bDecremente() override;
};

class CAny_KLDATETIME final : public CAny_KLEnLigne<8> {};
class CAny_KLDUREE final : public CAny_KLEnLigne<8> {};
class CAny_KLPOINT final : public CAny_KLEnLigne<8> {};
class CAny_KLRECTANGLE final : public CAny_KLEnLigne<16> {};

// One character and its terminator.
class CAny_KLCARA final : public CAny_KLEnLigne<1> {
 public:
  void SetValeur(const void* pValeur) override;
  int nSetDonnees(const void* pDonnees, uint32_t nOctets) override;
  int nGetPtrTexteA(const char** ppszTexte) override;
  int nGetLongueur(uint32_t* pnLongueur) const override;
  int nSetDepuisSzUnicode(const WCHAR* pszTexte) override;
  int nSetDepuisUnicodePageCode(UINT nCodePage, const WCHAR* pszTexte, uint32_t nOctets) override;
  int nSetDepuisSzUnicodePageCode(UINT nCodePage, const WCHAR* pszTexte) override;
};
class CAny_KLCARW final : public CAny_KLEnLigne<2> {
 public:
  void SetValeur(const void* pValeur) override;
  int nSetDonnees(const void* pDonnees, uint32_t nOctets) override;
  int nGetPtrTexteW(const WCHAR** ppszTexte) override;
  int nGetLongueur(uint32_t* pnLongueur) const override;
  int nSetDepuisAnsi(const char* pszTexte, uint32_t nOctets) override;
  int nSetDepuisSzAnsi(const char* pszTexte) override;
  int nSetDepuisAnsiPageCode(UINT nCodePage, const char* pszTexte, uint32_t nOctets) override;
  int nSetDepuisSzAnsiPageCode(UINT nCodePage, const char* pszTexte) override;
};

// --- host strings ---------------------------------------------------------------------------------
// A host string of T units, shared with the host (CXYString<T> in the value area).
template <typename T>
class CAny_KLDSTR : public CAny_KLBase {
 public:
  ~CAny_KLDSTR() override;
  int nGetTaille(uint32_t* pnTaille) const override;
  int nGetValeur(void* pSortie) const override;  // shares into a CXYString<T>
  void SetValeur(const void* pValeur) override;  // shares a CXYString<T>
  int nSetDonnees(const void* pDonnees, uint32_t nOctets) override;  // a copy of the whole units
  int nGetTailleDonnees(uint32_t* pnTaille) const override;
  int nGetTailleBrute(uint32_t* pnTaille) const override;
  int nGetLongueur(uint32_t* pnLongueur) const override;
  int nGetAdresseDonnees(void** ppAdresse) override;
  int nGetDonnees(void* pSortie) const override;
  int nGetDonneesBrutes(void* pSortie) const override;

 protected:
  // The text, or the shared empty one.
  const T* __pszTexte() const;
};

class CAny_KLDSTRW final : public CAny_KLDSTR<WCHAR> {
 public:
  int nGetPtrTexteW(const WCHAR** ppszTexte) override;
  int nSetDepuisAnsi(const char* pszTexte, uint32_t nOctets) override;
  int nSetDepuisSzAnsi(const char* pszTexte) override;
  int nSetDepuisSzUnicode(const WCHAR* pszTexte) override;  // a copy of the text
  int nSetDepuisAnsiPageCode(UINT nCodePage, const char* pszTexte, uint32_t nOctets) override;
  int nSetDepuisSzAnsiPageCode(UINT nCodePage, const char* pszTexte) override;
};

class CAny_KLDSTRA final : public CAny_KLDSTR<char> {
 public:
  int nGetPtrTexteA(const char** ppszTexte) override;
  int nSetDepuisSzAnsi(const char* pszTexte) override;  // a copy of the text
  // UTF-16 texts converted to code page 1252 (or the given one)
  int nSetDepuisUnicode(const WCHAR* pszTexte, uint32_t nOctets) override;
  int nSetDepuisSzUnicode(const WCHAR* pszTexte) override;
  int nSetDepuisUnicodePageCode(UINT nCodePage, const WCHAR* pszTexte, uint32_t nOctets) override;
  int nSetDepuisSzUnicodePageCode(UINT nCodePage, const WCHAR* pszTexte) override;
};

class CAny_KLBIN final : public CAny_KLBase {
 public:
  ~CAny_KLBIN() override;
  int nGetTaille(uint32_t* pnTaille) const override;
  int nGetValeur(void* pSortie) const override;
  void SetValeur(const void* pValeur) override;
  int nSetDonnees(const void* pDonnees, uint32_t nOctets) override;
  int nGetTailleDonnees(uint32_t* pnTaille) const override;
  int nGetTailleBrute(uint32_t* pnTaille) const override;
  int nGetAdresseDonnees(void** ppAdresse) override;
  int nGetDonnees(void* pSortie) const override;
  int nGetDonneesBrutes(void* pSortie) const override;
};

// --- heap texts (owned, C heap) -------------------------------------------------------------------
template <typename T>
class CAny_KLPSTR : public CAny_KLBase {
 public:
  ~CAny_KLPSTR() override;
  void CopieVers(CAny* pclCible) const override;
  int nGetTaille(uint32_t* pnTaille) const override;
  int nGetValeur(void* pSortie) const override;  // the pointer, or the shared empty text
  int nGetAdresseDonnees(void** ppAdresse) override;
  int nGetTailleDonnees(uint32_t* pnTaille) const override;
  int nGetLongueur(uint32_t* pnLongueur) const override;
  int nGetTailleBrute(uint32_t* pnTaille) const override;
  int nGetDonnees(void* pSortie) const override;
  int nGetDonneesBrutes(void* pSortie) const override;
  void SetValeur(const void* pValeur) override;  // a heap copy of the text
  int nSetDonnees(const void* pDonnees, uint32_t nOctets) override;
  int nSetDonneesOptions(const void* pDonnees, uint32_t nOctets, uint32_t nOptions) override;

  // the held pointer becomes a heap copy of nCompte characters (null for none)
  virtual void SetCopieN(const T* pTexte, int nCompte);
  virtual void SetCopie(const T* pszTexte);
  virtual void LibereTexte();

 protected:
  const T* __pTexte() const { return rZone<T*>(); }
  void __Remplace(T* pNouveau);  // frees the old text after the new one exists
  static T* __pCopie(const T* pTexte, int nCompte);
};

class CAny_KLPSTRA final : public CAny_KLPSTR<char> {
 public:
  int nGetPtrTexteA(const char** ppszTexte) override;
  int nSetDepuisSzUnicode(const WCHAR* pszTexte) override;  // converted to code page 1252
  int nSetDepuisUnicode(const WCHAR* pszTexte, uint32_t nOctets) override;
  int nSetDepuisUnicodePageCode(UINT nCodePage, const WCHAR* pszTexte, uint32_t nOctets) override;
  int nSetDepuisSzUnicodePageCode(UINT nCodePage, const WCHAR* pszTexte) override;
};

class CAny_KLPSTRW final : public CAny_KLPSTR<WCHAR> {
 public:
  int nGetPtrTexteW(const WCHAR** ppszTexte) override;
  int nSetDepuisAnsi(const char* pszTexte, uint32_t nOctets) override;  // from code page 1252
  int nSetDepuisSzAnsi(const char* pszTexte) override;
  int nSetDepuisAnsiPageCode(UINT nCodePage, const char* pszTexte, uint32_t nOctets) override;
  int nSetDepuisSzAnsiPageCode(UINT nCodePage, const char* pszTexte) override;
};

// --- date and time digit texts in the value area --------------------------------------------------
template <typename T, uint32_t NCHIFFRES>
class CAny_KLTexteFixe : public CAny_KLBase {
 public:
  int nGetTaille(uint32_t* pnTaille) const override;
  int nGetTailleDonnees(uint32_t* pnTaille) const override;
  int nGetTailleBrute(uint32_t* pnTaille) const override;
  int nGetValeur(void* pSortie) const override;
  int nGetDonnees(void* pSortie) const override;
  int nGetDonneesBrutes(void* pSortie) const override;
  void SetValeur(const void* pValeur) override;  // at most NCHIFFRES characters, terminated
  int nGetLongueur(uint32_t* pnLongueur) const override;

 protected:
  const T* __pTexte() const { return reinterpret_cast<const T*>(m_abValeur); }
  T* __pTexte() { return reinterpret_cast<T*>(m_abValeur); }
  uint32_t __nLongueur() const;
};

// 8-bit digits, set from UTF-16 through code page 1252.
template <uint32_t NCHIFFRES>
class CAny_KLTexteFixeA : public CAny_KLTexteFixe<char, NCHIFFRES> {
 public:
  int nGetPtrTexteA(const char** ppszTexte) override;
  int nSetDepuisSzUnicode(const WCHAR* pszTexte) override;
};
// UTF-16 digits, set from 8-bit texts through code page 1252.
template <uint32_t NCHIFFRES>
class CAny_KLTexteFixeW : public CAny_KLTexteFixe<WCHAR, NCHIFFRES> {
 public:
  int nGetPtrTexteW(const WCHAR** ppszTexte) override;
  int nSetDepuisAnsi(const char* pszTexte, uint32_t nOctets) override;
  int nSetDepuisSzAnsi(const char* pszTexte) override;
};

class CAny_KLDATEA final : public CAny_KLTexteFixeA<8> {};
class CAny_KLTIMEA final : public CAny_KLTexteFixeA<9> {};
class CAny_KLDATEW final : public CAny_KLTexteFixeW<8> {};
class CAny_KLTIMEW final : public CAny_KLTexteFixeW<9> {};

// --- decimal: the handle of a host decimal object --------------------------------------------------
class CAny_KLDECIMAL final : public CAny_KLBase {
 public:
  ~CAny_KLDECIMAL() override;
  void CopieVers(CAny* pclCible) const override;
  int nGetTaille(uint32_t* pnTaille) const override;
  int nGetTailleDonnees(uint32_t* pnTaille) const override;
  int nGetAdresseDonnees(void** ppAdresse) override;
  int nGetValeur(void* pSortie) const override;
  int nGetDonnees(void* pSortie) const override;
  int nSetDonnees(const void* pDonnees, uint32_t nOctets) override;
  void SetValeur(const void* pValeur) override;  // takes the value of another decimal handle
  BOOL bEstPositif() const override;

 private:
  IObjetDecimal* __pclDecimal() const { return rZone<IObjetDecimal*>(); }
};

// --- a buffer the value does not own --------------------------------------------------------------
class CAny_KLBUFFER final : public CAny_KLBase {
 public:
  void CopieVers(CAny* pclCible) const override;
  int nGetTaille(uint32_t* pnTaille) const override;
  int nGetValeur(void* pSortie) const override;  // pointer and size
  void SetValeur(const void* pValeur) override;  // the pointer, size 0
  int nSetDonnees(const void* pDonnees, uint32_t nOctets) override;
  int nGetTailleDonnees(uint32_t* pnTaille) const override;
  int nGetTailleBrute(uint32_t* pnTaille) const override;
  int nGetAdresseDonnees(void** ppAdresse) override;
  int nGetDonnees(void* pSortie) const override;
  int nGetDonneesBrutes(void* pSortie) const override;

  struct STBuffer {
    const void* pDonnees;
    uint32_t nOctets;
  };
};

// --- counted objects: one reference held ----------------------------------------------------------
template <typename I, bool FLAGS_COPIES>
class CAny_KLReference : public CAny_KLBase {
 public:
  ~CAny_KLReference() override;
  void CopieVers(CAny* pclCible) const override;
  int nGetTaille(uint32_t* pnTaille) const override;
  int nGetTailleDonnees(uint32_t* pnTaille) const override;
  int nGetTailleBrute(uint32_t* pnTaille) const override;
  int nGetValeur(void* pSortie) const override;  // the pointer, without a reference
  int nGetDonnees(void* pSortie) const override;
  int nGetDonneesBrutes(void* pSortie) const override;
  // releases the object held, keeps the new one with a reference
  void SetValeur(const void* pValeur) override;

 private:
  I* __pclObjet() const { return rZone<I*>(); }
};

// Image memos and font descriptions are the library's own counted values.
class CAny_KLMEMOIMG final : public CAny_KLReference<CZVUnknown, true> {};
class CAny_KLCONVOYEUR final : public CAny_KLReference<IAddRefRelease, true> {};
class CAny_KLPOLICE final : public CAny_KLReference<CZVUnknown, true> {};
class CAny_KLTABVALANY final : public CAny_KLReference<ITabValAny, false> {};
class CAny_KLOBJET_BASE final : public CAny_KLReference<IAddRefRelease, false> {};
class CAny_KLDINO final : public CAny_KLReference<IAddRefRelease, false> {};
