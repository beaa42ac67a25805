// The host object the host attaches to a language object (its counterpart on the host's side).
// The language object hands it the value questions it cannot answer itself.
#pragma once
#include <cstdint>

#include "platform/vm/api/IInterfaceObjetBase.h"

class CTypeVM;

class IObjetHote : public IInterfaceObjetBase {
 public:
  // 6: the value of the object as a type; 1 with *ppValeur set, 0 when it has none
  virtual int nLitValeur(void** ppValeur, CTypeVM* pclType, uintptr_t nMot) = 0;
  // 7: receives its language object (one reference to its generic part, now the host's) and the
  // object's type; its answer goes to *pnSortie
  virtual void RecoitObjet(IObjetBase* pclObjet, CTypeVM* pclType, uintptr_t* pnSortie) = 0;
  // 8 and 9: the calls a language object forwards once it has its host object
  virtual uintptr_t nAppelle(uintptr_t nMot1, uintptr_t nMot2) = 0;
  virtual uintptr_t nAppelle2(uintptr_t nMot1, uintptr_t nMot2, uintptr_t nMot3) = 0;

 protected:
  ~IObjetHote() = default;
};
