// The generic part of a language object (64 operations). The host calls it by slot, so every
// operation keeps its place; the reserved slots answer 0 unless an object class gives them a body.
#pragma once
#include <cstdint>

#include "platform/vm/api/IInterfaceObjetBase.h"

class IObjetComposante;
class ISourceImage;

#define KL_OBJETBASE_RESERVE(n) \
  virtual uintptr_t nReserve##n() { return 0; }

class IObjetBase : public IInterfaceObjetBase {
 public:
  // 6: the kind of object (3 report objects, 5 frame objects and PDF signatures)
  virtual int nGetGenreObjetBase() = 0;
  KL_OBJETBASE_RESERVE(7)
  KL_OBJETBASE_RESERVE(8)
  // 9: the facade of a report object; null for the others
  virtual void* pclGetIObjet() { return nullptr; }
  KL_OBJETBASE_RESERVE(10)
  // 11: the object's component part with one reference for the caller; null when it has none
  virtual IObjetComposante* pclGetIObjetComposante() { return nullptr; }
  KL_OBJETBASE_RESERVE(12)
  KL_OBJETBASE_RESERVE(13)
  KL_OBJETBASE_RESERVE(14)
  KL_OBJETBASE_RESERVE(15)
  KL_OBJETBASE_RESERVE(16)
  KL_OBJETBASE_RESERVE(17)
  KL_OBJETBASE_RESERVE(18)
  KL_OBJETBASE_RESERVE(19)
  KL_OBJETBASE_RESERVE(20)
  KL_OBJETBASE_RESERVE(21)
  KL_OBJETBASE_RESERVE(22)
  KL_OBJETBASE_RESERVE(23)
  KL_OBJETBASE_RESERVE(24)
  // 25: a fixed answer the host checks (29)
  virtual int nGetValeurFixe() = 0;
  // 26: whether the component part designates this very object
  virtual BOOL bEstMemeComposante(IObjetComposante*) { return FALSE; }
  KL_OBJETBASE_RESERVE(27)
  KL_OBJETBASE_RESERVE(28)
  KL_OBJETBASE_RESERVE(29)
  KL_OBJETBASE_RESERVE(30)
  KL_OBJETBASE_RESERVE(31)
  KL_OBJETBASE_RESERVE(32)
  KL_OBJETBASE_RESERVE(33)
  KL_OBJETBASE_RESERVE(34)
  KL_OBJETBASE_RESERVE(35)
  KL_OBJETBASE_RESERVE(36)
  KL_OBJETBASE_RESERVE(37)
  KL_OBJETBASE_RESERVE(38)
  KL_OBJETBASE_RESERVE(39)
  KL_OBJETBASE_RESERVE(40)
  // 41: the image source of an image object with one reference for the caller; null for others
  virtual ISourceImage* pclGetSourceImage() { return nullptr; }
  KL_OBJETBASE_RESERVE(42)
  KL_OBJETBASE_RESERVE(43)
  KL_OBJETBASE_RESERVE(44)
  KL_OBJETBASE_RESERVE(45)
  KL_OBJETBASE_RESERVE(46)
  KL_OBJETBASE_RESERVE(47)
  KL_OBJETBASE_RESERVE(48)
  KL_OBJETBASE_RESERVE(49)
  KL_OBJETBASE_RESERVE(50)
  KL_OBJETBASE_RESERVE(51)
  KL_OBJETBASE_RESERVE(52)
  KL_OBJETBASE_RESERVE(53)
  KL_OBJETBASE_RESERVE(54)
  KL_OBJETBASE_RESERVE(55)
  KL_OBJETBASE_RESERVE(56)
  KL_OBJETBASE_RESERVE(57)
  KL_OBJETBASE_RESERVE(58)
  KL_OBJETBASE_RESERVE(59)
  KL_OBJETBASE_RESERVE(60)
  KL_OBJETBASE_RESERVE(61)
  KL_OBJETBASE_RESERVE(62)
  KL_OBJETBASE_RESERVE(63)

 protected:
  ~IObjetBase() = default;
};

#undef KL_OBJETBASE_RESERVE
