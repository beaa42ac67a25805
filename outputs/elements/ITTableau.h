// A list handed out by the report side (page-top blocks): version, release, count, element.
#pragma once

template <typename T>
class ITTableau {
 public:
  virtual int nGetVersion() = 0;       // slot 0: 1
  virtual void Release() = 0;          // slot 1
  virtual int nGetNombre() = 0;        // slot 2
  virtual T pGetElement(int i) = 0;    // slot 3

 protected:
  ~ITTableau() = default;
};
