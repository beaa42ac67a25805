// The data-source interface: every report reads its records through one object that implements
// it. The report printer opens it (Reinitialise, then bOuvre), reads the first record and the
// following ones with the report's filter and read processes, reads items of the current record,
// saves and returns to positions, and closes it (vFinImpression, Ferme, Release).
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CAny;
class CChampExe;
class CCommunExe;
class CObjetAPCodeETA;
class IRQDescriptionRubrique;
class ISourcePosition;
template <typename T>
class CXYString;

// The options record of bLitRubrique: the options word, then the extra word when bit 0 is set.
struct STOptionsLecture {
  uint32_t nOptions = 0;
  uint32_t nSupplement = 0;
};
enum : uint32_t {
  LECTURE_RESTAURE = 1,     // put linked files back where they were after the read
  LECTURE_VALEUR_BRUTE = 2,  // the field's raw-value setting
  LECTURE_IMAGE = 4,         // an image field
};

class ISourceEtat {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  virtual CAny* pGetParametres() = 0;
  virtual int nGetNbParametres() = 0;
  virtual BOOL bLitPremier() = 0;
  virtual BOOL bLitSuivant(uintptr_t nArgument) = 0;
  virtual BOOL bLitPrecedent() = 0;
  virtual void Ferme() = 0;
  virtual void vFinImpression() = 0;
  virtual BOOL bRemplitChamp(CChampExe* pclChamp) = 0;
  virtual BOOL bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) = 0;
  virtual BOOL bEvalueNom(const CXYString<WCHAR>& clNom, CAny* pclValeur) = 0;
  virtual BOOL bLitRubriqueChaine(const CXYString<WCHAR>& clNom, CAny* pclValeur, uint32_t nSupplement) = 0;
  virtual BOOL bOuvre(uintptr_t nOptionA, uintptr_t nOptionB) = 0;
  virtual void SetParametres(const CAny* pclParametres, int nNombre) = 0;
  virtual void SetNomSource(const WCHAR* pszNom) = 0;
  // 1 keep, 2 stop, anything else skip the record.
  virtual int nExecuteFiltre(CObjetAPCodeETA* pclObjet) = 0;
  // 1 go on, anything else stops the reading.
  virtual int bExecuteLecture() = 0;
  virtual int nGetNbMaxEnregistrements() = 0;  // 0: unknown
  virtual const WCHAR* pszGetNom() = 0;
  // The database layer's description of an item (one reference for the caller), or null.
  virtual IRQDescriptionRubrique* pclGetDescriptionRubrique(const WCHAR* pszNom) = 0;
  virtual BOOL bLitRubriqueLiee(const CXYString<WCHAR>& clNom, CAny* pclValeur, uint32_t nSupplement) = 0;
  virtual void Reinitialise(uintptr_t nOptionA, uintptr_t nOptionB) = 0;
  virtual BOOL bParcoursSansTri() = 0;
  virtual ISourcePosition* pclGetPositionMemorisee() = 0;  // no reference added
  virtual ISourcePosition* pclSauvePosition() = 0;         // a new position without reference, or null
  virtual BOOL bRestaurePosition(ISourcePosition* pclPosition) = 0;
  virtual void MemoriseValeursChamps(ISourcePosition* pclPosition) = 0;
  virtual void MemorisePosition() = 0;
  virtual BOOL bLieElement(CCommunExe* pclElement) = 0;
  virtual int nGetEtatColonne(const WCHAR* pszColonne) = 0;
  virtual int nGetNiveau() = 0;
  virtual BOOL bAllerAuNiveau(int nNiveau) = 0;
  virtual BOOL bASousNiveau() = 0;

 protected:
  ~ISourceEtat() = default;
};
