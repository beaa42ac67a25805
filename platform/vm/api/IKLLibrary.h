// The interface of a component object as the host calls it: version answers, destruction, the
// component's error object, the call context of the current host call and the entry points
// that run a call in that context. The operations are declared in the host's order; the
// reserved ones keep their places.
#pragma once
#include <cstdint>

#include "platform/vm/api/IStdVersion.h"
#include "platform/win/WinTypes.h"

class CXError;
struct STContexteAppel;

class IKLLibrary : public IStdVersion {
 public:
  virtual void Reserve3() = 0;
  virtual void Reserve4() = 0;
  virtual void Reserve5() = 0;
  // Destroys the component; answers 0.
  virtual int nDetruit() = 0;
  virtual void* pReserve7() = 0;
  virtual void Reserve8() = 0;
  virtual int nReserve9() = 0;
  virtual int nReserve10() = 0;
  virtual int nReserve11() = 0;
  virtual void Reserve12() = 0;
  virtual void Reserve13() = 0;
  virtual const WCHAR* pszGetNom() = 0;
  // The component's own error object, which the host reads after each call.
  virtual CXError* pclGetErreur() = 0;
  virtual void SetValeurHote(uintptr_t nValeur) = 0;
  virtual BOOL bInit(uintptr_t a, uintptr_t b) = 0;
  virtual void Termine(uintptr_t a, uintptr_t b) = 0;
  // Key 1: the creating thread's id; other keys are refused (0).
  virtual BOOL bSetParametre(uint32_t nCle, uintptr_t nValeur) = 0;
  virtual uintptr_t nInfoComposante(uint32_t nRequete, uint32_t nIndice) = 0;
  // Installs the context of a host call and answers the previous one.
  virtual STContexteAppel* pSetContexteAppel(STContexteAppel* pstContexte) = 0;
  // The component's value of the context's index word, the context installed meanwhile.
  virtual void* pclGetValeurIndiceContexte(STContexteAppel* pstContexte) = 0;
  // Runs the call the context describes; 1 when it left no error.
  virtual BOOL bExecuteContexte(STContexteAppel* pstContexte) = 0;
  virtual void Appelle32(uintptr_t a, uintptr_t b) = 0;
  virtual void Reserve25() = 0;
  virtual void Reserve26() = 0;
  virtual ~IKLLibrary() = default;
  // What the components give themselves.
  virtual BOOL bInitComposante(uintptr_t a, uintptr_t b) = 0;
  virtual void TermineComposante(uintptr_t a, uintptr_t b) = 0;
  virtual void* pclGetValeurIndice(uint32_t nIndice) = 0;
  virtual void Reserve31(uint32_t nMot1, uint32_t nMot2) = 0;
  virtual void Reserve32(uintptr_t a, uintptr_t b) = 0;
};
