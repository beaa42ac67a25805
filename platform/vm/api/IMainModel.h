// The host's model object "MainModel" (kind 11, module 70): the way to the host's model service
// (frame styles and the drawing of frames), a value and an object of the host's report model.
// The object comes with one reference for its creator; vLibere gives it back.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class IServiceModele;
class IObjetModele;
class ITypeAgendaHote;

class IMainModel {
 public:
  static constexpr int GENRE = 11;
  static constexpr int MODULE = 70;
  static constexpr const WCHAR* CLASSE = u"MainModel";

  virtual uint32_t vLibere() = 0;
  // A value of the host's model (the type word of the agenda control).
  virtual uintptr_t nGetValeurModele() = 0;
  // The host's model object; it lives as long as the host (no reference is handed over).
  virtual IObjetModele* pclGetObjetModele() = 0;
  // The model service with one reference for the caller, or null when the host has none.
  virtual IServiceModele* pclGetServiceModele() = 0;
  // The type object of the agenda (or planning) controls, with one reference for the caller;
  // null when the host has none.
  virtual ITypeAgendaHote* pclGetTypeAgenda(BOOL /*bPlanning*/) { return nullptr; }

 protected:
  ~IMainModel() = default;
};

// The host's model service. Counted: AddRef adds a reference, Release gives one back.
class IServiceModele {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // What the host's report objects hand the model through the library; the values are the
  // host's and pass unchanged. A service without a model for them does nothing and answers 0.
  virtual int nTransmetModele3() { return 0; }
  virtual void TransmetModele4(uintptr_t, uintptr_t, uintptr_t, uintptr_t) {}
  // Whether the shape the host's model gives the element of this frame style leaves part of
  // its rectangle uncovered (the page then shows through). A service without shapes answers 0.
  virtual BOOL bFormePartielle(uintptr_t /*nReferenceModele*/) { return 0; }
  virtual void TransmetModele6(uintptr_t, uintptr_t, uintptr_t, uintptr_t) {}
  // A report element was scaled by the ratio: the host's model of that element follows. The
  // reference is the element's frame style, which stands for the element in the model.
  virtual void AppliqueRapport(double /*dRapport*/, uintptr_t /*nReferenceModele*/) {}

 protected:
  ~IServiceModele() = default;
};
