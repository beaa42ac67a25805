// The facade through which the host reaches a report object: the reference count, the owner,
// its code identifier, its name, its properties by number and the owner's host operations. The
// host calls it by slot number, so the order of the declarations below is its layout (79 slots);
// the facade holds no state of its own and every forwarding slot asks the owner.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CAny;
class CObjetAPCodeETA;
class CXError;
class CTString;
class IAddRefRelease;
class IRQContexte;
class IVisiteurHote;
class IVM;
template <typename T>
class CXYString;

class IObjetAPCodeETA {
 public:
  virtual void Detruit() = 0;                       // 0: deletes the facade (the owner's destructor does)
  virtual uint32_t AddRef() = 0;                    // 1: one more reference on the owner
  virtual uint32_t Release() = 0;                   // 2: releases the owner
  virtual CObjetAPCodeETA* pclGetObjet() = 0;       // 3
  virtual const WCHAR* pszGetNom() = 0;             // 4
  virtual void SetNom(const WCHAR* pszNom) = 0;     // 5
  virtual uint64_t nGetIdCode() = 0;                // 6
  virtual void NouvelIdCode() = 0;                  // 7
  virtual IRQContexte* pclGetContexteRQ() = 0;      // 8
  virtual BOOL bOperationHote9(CAny* pclValeur, CXError* pclErreur) = 0;  // 9
  virtual IVM* pclGetVM() = 0;                      // 10
  virtual IObjetAPCodeETA* pclGetInterfaceElement(const WCHAR* pszNom) = 0;  // 11
  virtual int nReserve11() = 0;                     // 12
  virtual int nReserve12() = 0;                     // 13
  virtual int nReserve13() = 0;                     // 14
  virtual IObjetAPCodeETA* pclGetInterfaceHote() = 0;  // 15
  virtual const WCHAR* pszGetNomSource() = 0;       // 16
  virtual int nReserve16() = 0;                     // 17
  virtual int nReserve17() = 0;                     // 18
  virtual int nReserve18() = 0;                     // 19
  virtual int nGetCategorie() = 0;                  // 20
  virtual int nGetTypePublicHote() = 0;             // 21
  virtual IObjetAPCodeETA* pclGetInterfaceParentHote() = 0;  // 22
  virtual int nReserve22() = 0;                     // 23
  virtual IAddRefRelease* pclGetContexteCode() = 0;  // 24
  virtual void SetIdCode(uint32_t nIgnore, uint32_t nBas, uint32_t nHaut) = 0;  // 25
  virtual int nFacade26() = 0;                      // 26: 0
  virtual BOOL bSetCode(void* pCode) = 0;           // 27
  virtual void* pclGetCode() = 0;                   // 28
  virtual int nFacade29() = 0;                      // 29: 0
  virtual int nGetFamille() = 0;                    // 30
  virtual BOOL bOperationHote30(CAny* pclValeur, CXError* pclErreur) = 0;   // 31
  virtual BOOL bGetElementIndice(CAny* pclValeur, CXError* pclErreur) = 0;  // 32
  virtual void vReserve32() = 0;                    // 33
  virtual int nReserve33() = 0;                     // 34
  virtual void* pGetInterfaceSpecifique(int nGenre) = 0;  // 35
  virtual uintptr_t nOperationAgenda() = 0;         // 36
  virtual int nFacade37() = 0;                      // 37: 0
  virtual int nReserve37() = 0;                     // 38
  virtual int nReserve38() = 0;                     // 39
  virtual void vReserve39() = 0;                    // 40
  virtual int nReserve40() = 0;                     // 41
  virtual BOOL bReserve41() = 0;                    // 42
  virtual void SignaleTraitement(uint32_t nTraitement) = 0;  // 43
  virtual int nGetCodeType() = 0;                   // 44
  virtual BOOL bReserve44() = 0;                    // 45
  virtual int nFacade46() = 0;                      // 46: 0
  virtual void vFacade47() = 0;                     // 47: nothing
  virtual const WCHAR* pszGetTexteAssocie() = 0;    // 48
  virtual void CopieNom(CXYString<WCHAR>& clSortie) = 0;  // 49
  virtual int nFacade50() = 0;                      // 50: 0
  virtual int nFacade51() = 0;                      // 51: 0
  // 52 to 69: nothing
  virtual void vFacade52() = 0;
  virtual void vFacade53() = 0;
  virtual void vFacade54() = 0;
  virtual void vFacade55() = 0;
  virtual void vFacade56() = 0;
  virtual void vFacade57() = 0;
  virtual void vFacade58() = 0;
  virtual void vFacade59() = 0;
  virtual void vFacade60() = 0;
  virtual void vFacade61() = 0;
  virtual void vFacade62() = 0;
  virtual void vFacade63() = 0;
  virtual void vFacade64() = 0;
  virtual void vFacade65() = 0;
  virtual void vFacade66() = 0;
  virtual void vFacade67() = 0;
  virtual void vFacade68() = 0;
  virtual void vFacade69() = 0;
  virtual BOOL bSetPropriete(uint32_t nPropriete, CAny* pclValeur, CXError* pclErreur) = 0;  // 70
  virtual BOOL bGetPropriete(uint32_t nPropriete, CAny* pclValeur, CXError* pclErreur) = 0;  // 71
  virtual int nGetTypeElement() = 0;                // 72
  virtual uintptr_t nGetInfoImage() = 0;            // 73
  virtual const WCHAR* pszGetTexteBrut() = 0;       // 74
  virtual IObjetAPCodeETA* pclGetInterfaceParent() = 0;  // 75
  virtual BOOL bABornes() = 0;                      // 76
  virtual int nAccepteVisiteurHote(IVisiteurHote* pclVisiteur) = 0;  // 77
  virtual void DetruitFacade() = 0;                 // 78: the facade's deleting destructor

 protected:
  // Not virtual: slot 78 is the only way the facade is deleted.
  ~IObjetAPCodeETA() = default;
};
