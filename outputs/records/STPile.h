// A stack of fixed-size items, one heap node per item (a link to the node below, then the copy).
#pragma once
#include <cstdint>

struct STPile {
  void* pSommet = nullptr;  // top node, null when the stack is empty
  uint32_t nTailleElement;  // bytes copied per item
  int32_t nNombre = 0;      // items pushed and not popped

  explicit STPile(uint32_t nTaille) : nTailleElement(nTaille) {}
  ~STPile() { Vide(); }
  STPile(const STPile&) = delete;
  STPile& operator=(const STPile&) = delete;

  // Pushes a copy of the item; the address of the copy, or null when no node could be allocated.
  void* pEmpile(const void* pElement);
  // Pops the top item into pElement; 0 (pElement untouched) when the stack is empty.
  int bDepile(void* pElement);
  // Frees every node; the stack is then empty, count included.
  void Vide();
};
