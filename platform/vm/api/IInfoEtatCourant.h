// The running report's information object, which the host makes for the code that asks for it
// (IVM 302 and 313): the print job tells it the kind of destination at each page start of a
// report run, and the report's print tells it what the print took once its job ends.
//
// The slot order is the host's: every operation keeps its position.
#pragma once
#include <cstdint>

class IInfoEtatCourant {
 public:
  virtual int nGetVersion() = 0;  // 0
  virtual void vReserve1() = 0;  // 1
  virtual void Release() = 0;  // 2
  virtual void NotifieDestination1() = 0;  // 3
  virtual void NotifieDestination2() = 0;  // 4
  virtual void vReserve5() = 0;  // 5
  virtual void NotifieDestination3() = 0;  // 6
  virtual void NotifieDestination4() = 0;  // 7
  virtual void NotifieDestination5() = 0;  // 8
  virtual void NotifieDestination6() = 0;  // 9
  virtual void NotifieDestination7() = 0;  // 10
  virtual void NotifieDestination8() = 0;  // 11
  virtual void NotifieDestination9() = 0;  // 12
  virtual void NotifieDestination10() = 0;  // 13
  // The pages the report's print made and the milliseconds it took, from its start to the end
  // of its job.
  virtual void TransmetStatistiques(int /*nPages*/, int64_t /*nMillisecondes*/) {}  // 14

 protected:
  ~IInfoEtatCourant() = default;
};
