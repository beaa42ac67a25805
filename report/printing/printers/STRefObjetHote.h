// The reference a report printer keeps on the host code that called the print: the host object,
// a word of the host, and the calling context's interface. Copying takes the new holds and
// gives back the old ones.
#pragma once
#include <cstdint>

#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/IObjetHote.h"

struct STRefObjetHote {
  IObjetHote* pclObjetHote = nullptr;
  uintptr_t nMot = 0;
  IAddRefRelease* pclInterface = nullptr;

  STRefObjetHote() = default;
  STRefObjetHote(const STRefObjetHote& st) { *this = st; }
  STRefObjetHote& operator=(const STRefObjetHote& st) {
    if (this == &st) return *this;
    // taken before the old ones go, so that a reference to the same objects survives
    if (st.pclObjetHote != nullptr) st.pclObjetHote->AddRef();
    if (st.pclInterface != nullptr) st.pclInterface->AddRef();
    Libere();
    pclObjetHote = st.pclObjetHote;
    nMot = st.nMot;
    pclInterface = st.pclInterface;
    return *this;
  }
  ~STRefObjetHote() { Libere(); }
  void Libere() {
    if (pclObjetHote != nullptr) pclObjetHote->Release();
    if (pclInterface != nullptr) pclInterface->Release();
    pclObjetHote = nullptr;
    pclInterface = nullptr;
    nMot = 0;
  }
};
