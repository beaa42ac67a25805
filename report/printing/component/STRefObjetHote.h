// The calling context of a report function as the component keeps it while the function runs:
// the calling VM with a hold on it, the call's result handle, and the host's current object with
// a reference. Copies take their own holds; the holds are given back when it is cleared.
#pragma once
#include <cstdint>

class IAddRefRelease;
class IVM;

struct STRefObjetHote {
  IVM* pclVM = nullptr;
  uintptr_t hAppel = 0;
  IAddRefRelease* pclObjet = nullptr;

  STRefObjetHote() = default;
  // The context of the call in progress on that VM (nothing when it is null).
  STRefObjetHote(IVM* pclVMAppel, uintptr_t hAppelEnCours);
  STRefObjetHote(const STRefObjetHote& st);
  STRefObjetHote& operator=(const STRefObjetHote& st);
  ~STRefObjetHote() { Vide(); }
  void Vide();
};
