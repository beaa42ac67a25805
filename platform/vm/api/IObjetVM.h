// A host object as the library sees it when it only needs the objects behind it: the object
// it wraps (a window control's inner object) and that object's implementation.
// Objects handed out come with one reference for the caller.
#pragma once
#include <cstdint>

class IObjetVM {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // The inner object, or null.
  virtual IObjetVM* pclGetInterne() = 0;
  // The object that implements this one, or null.
  virtual IObjetVM* pclGetImplementation() = 0;

 protected:
  ~IObjetVM() = default;
};
