// The empty first base of the library's objects that the host or the outputs hold by their
// first table: it gives that table its destructor; the classes built on it add the rest (the
// language objects their size and release, the style manager its copies).
#pragma once

class CClasseVideInterface {
 public:
  virtual ~CClasseVideInterface() = default;
};
