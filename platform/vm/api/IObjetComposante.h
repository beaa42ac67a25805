// The component part of a language object (30 operations), through which the host holds values
// of the types a component defines and the library holds the host's own objects ("Certificat",
// "Trait", "Coin"). The host calls it by slot: the reserved slots keep their places.
#pragma once
#include <cstdint>

#include "platform/vm/api/IInterfaceObjetBase.h"
#include "platform/vm/api/STContexteAppel.h"

class CTypeVM;
class IInterfaceComposante;
class IObjetHote;

// The host record handed with the creation, copy and re-initialisation of an object: word 2 is the
// VM of the call (null when the host gives none). It is laid out as a property context.
using STContexteObjet = STContextePropriete;

inline IVM* OBJET_pclVMDe(const void* pContexte) {
  return pContexte != nullptr ? static_cast<const STContexteObjet*>(pContexte)->pclVM : nullptr;
}

class IObjetComposante : public IInterfaceObjetBase {
 public:
  // The answer of nGetCodeNonGere.
  static constexpr uint32_t CODE_NON_GERE = 0x80000003;

  virtual uint32_t nGetVersionComposante() = 0;  // 6: 12 for the library's objects
  virtual void* pclGetObjet() = 0;               // 7: the whole object
  virtual CTypeVM* pclGetTypeHote() = 0;         // 8: the host's handle of the object's type
  virtual IObjetHote* pclGetObjetHote() = 0;     // 9: the attached host object, no reference added
  // 10: attaches a host object (a reference taken), releasing the previous one
  virtual void SetObjetHote(IObjetHote* pclObjetHote) = 0;
  virtual IObjetComposante* pclGetInterface() = 0;  // 11: this part
  virtual void vReserve12() {}                      // 12
  // 13: the object's value as a type (through the attached host object when there is one): 1 with
  // *ppValeur set, 0 with *ppValeur null
  virtual int nLitValeur(void** ppValeur, CTypeVM* pclType, uintptr_t nMot) = 0;
  // 14: the whole object when the type is the object's own, else null
  virtual void* nLitValeurValide(CTypeVM* pclType) = 0;
  virtual BOOL bEstInterface(const void* pInterface) = 0;  // 15: whether the pointer is this part
  // 16: hands the object and its type to the attached host object, whose answer goes to *pnSortie
  virtual int nTransmetHote(uintptr_t* pnSortie) = 0;
  virtual uintptr_t nReserve17() { return 0; }  // 17
  virtual uintptr_t nReserve18() { return 0; }  // 18
  virtual uintptr_t nReserve19() { return 0; }  // 19
  virtual uintptr_t nReserve20() { return 0; }  // 20
  virtual uint32_t nGetCodeNonGere() = 0;       // 21
  virtual void vReserve22() {}                  // 22
  virtual uintptr_t nReserve23() { return 0; }  // 23
  // 24: the object's typed interface, no reference added
  virtual IInterfaceComposante* pclGetInterfaceTypee() = 0;
  // 25: copies the value of another object of the same type into this one
  virtual void CopieDe(void* pContexte, uintptr_t nMot, IObjetComposante* pclAutre) = 0;
  // 26 and 27: make the attached host object once, then forward the call to it
  virtual uintptr_t pclCreeObjetHote(uintptr_t nMot1, uintptr_t nMot2) = 0;
  virtual uintptr_t pclCreeObjetHote2(uintptr_t nMot1, uintptr_t nMot2, uintptr_t nMot3) = 0;
  virtual uintptr_t nReserve28() { return 0; }  // 28
  virtual void Libere() = 0;                    // 29: releases one reference

 protected:
  ~IObjetComposante() = default;
};
