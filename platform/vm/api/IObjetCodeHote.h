// The host object whose code makes the current call (what IVM::pclGetObjetDeValeur gives): the
// host's side of a language object. For a report object the library made, it hands back the
// facade the library gave the host.
#pragma once

class IObjetAPCodeETA;

class IObjetCodeHote {
 public:
  static constexpr int CATEGORIE_ETAT = 2;  // a report object (the report, a block or a field)

  // 20
  virtual int nGetCategorie() = 0;
  // 15: the library's facade behind the object with one reference for the caller, or null.
  virtual IObjetAPCodeETA* pclGetInterface() = 0;

 protected:
  ~IObjetCodeHote() = default;
};
