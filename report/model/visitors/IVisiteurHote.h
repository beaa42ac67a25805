// A visitor of the host's own over a report tree: it sees each element's facade.
#pragma once

class IObjetAPCodeETA;

class IVisiteurHote {
 public:
  // 1 skip the element's children, 2 stop the walk, anything else descend.
  virtual int nVisite(IObjetAPCodeETA* pclElement) = 0;

 protected:
  ~IVisiteurHote() = default;
};
