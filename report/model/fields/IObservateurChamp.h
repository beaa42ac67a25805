// What is told of every value stored on a field it observes.
#pragma once

class CAny;
class CChampExe;

class IObservateurChamp {
 public:
  // Every value stored on the observed field.
  virtual void SurValeur(CChampExe* pclChamp, const CAny& clValeur) = 0;

 protected:
  ~IObservateurChamp() = default;
};
