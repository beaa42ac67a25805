#include "outputs/records/STPile.h"

#include <cstdlib>
#include <cstring>

namespace {
struct STNoeud {
  STNoeud* pSuivant;  // the node below
  // the item's bytes follow, aligned like any allocation
};
unsigned char* pContenu(STNoeud* p) { return reinterpret_cast<unsigned char*>(p) + sizeof(STNoeud); }
}  // namespace

void* STPile::pEmpile(const void* pElement) {
  auto* pNoeud = static_cast<STNoeud*>(std::malloc(sizeof(STNoeud) + nTailleElement));
  if (pNoeud == nullptr) return nullptr;
  if (nTailleElement != 0) std::memcpy(pContenu(pNoeud), pElement, nTailleElement);
  pNoeud->pSuivant = static_cast<STNoeud*>(pSommet);
  pSommet = pNoeud;
  ++nNombre;
  return pContenu(pNoeud);
}

int STPile::bDepile(void* pElement) {
  auto* pNoeud = static_cast<STNoeud*>(pSommet);
  if (pNoeud == nullptr) return 0;
  if (nTailleElement != 0) std::memcpy(pElement, pContenu(pNoeud), nTailleElement);
  pSommet = pNoeud->pSuivant;
  std::free(pNoeud);
  --nNombre;
  return 1;
}

void STPile::Vide() {
  auto* pNoeud = static_cast<STNoeud*>(pSommet);
  while (pNoeud != nullptr) {
    STNoeud* pSuivant = pNoeud->pSuivant;
    std::free(pNoeud);
    pNoeud = pSuivant;
  }
  pSommet = nullptr;
  // a count left above zero would make an empty stack look full to its next user
  nNombre = 0;
}
