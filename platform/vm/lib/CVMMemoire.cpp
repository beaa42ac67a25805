#include "platform/vm/lib/CVMMemoire.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace klvm {

namespace {
// header, content, and the two spare bytes that let a terminator follow a full buffer
size_t nTailleBloc(uint32_t nOctets) { return sizeof(STEnteteChaineVM) + size_t(nOctets) + 2; }
}  // namespace

bool CVMMemoire::__bEchoue() {
  int n = m_nAvantEchec.load();
  while (n > 0 && !m_nAvantEchec.compare_exchange_weak(n, n - 1)) {
  }
  return n == 0;
}

int CVMMemoire::nAlloue(void** ppCaracteres, uint32_t nOctets, uint32_t nFlags) {
  (void)nFlags;
  if (ppCaracteres == nullptr) return nERREUR_MEMOIRE;
  void* pBloc = __bEchoue() ? nullptr : std::malloc(nTailleBloc(nOctets));
  if (pBloc == nullptr) return nERREUR_MEMOIRE;
  auto* pEntete = new (pBloc) STEnteteChaineVM;
  pEntete->dwFlags = 0;
  pEntete->nCompteur.store(1);
  pEntete->nCapacite = nOctets;
  pEntete->nLongueur = 0;
  char* pCaracteres = reinterpret_cast<char*>(pEntete + 1);
  // a new buffer reads as an empty text until its owner writes it
  std::memset(pCaracteres, 0, nOctets < 2 ? nOctets : 2);
  std::memset(pCaracteres + nOctets, 0, 2);
  *ppCaracteres = pCaracteres;
  m_nVivants.fetch_add(1);
  return 0;
}

int CVMMemoire::nRealloue(void** ppCaracteres, uint32_t nOctets, uint32_t nFlags) {
  if (ppCaracteres == nullptr) return nERREUR_MEMOIRE;
  if (*ppCaracteres == nullptr) return nAlloue(ppCaracteres, nOctets, nFlags);
  STEnteteChaineVM* pEntete = VM_pEnteteChaine(*ppCaracteres);
  if (nOctets <= pEntete->nCapacite) return 0;
  if (__bEchoue()) return nERREUR_MEMOIRE;
  // the header holds an atomic, so the block moves by hand rather than through realloc
  void* pBloc = std::malloc(nTailleBloc(nOctets));
  if (pBloc == nullptr) return nERREUR_MEMOIRE;
  auto* pNouvelle = new (pBloc) STEnteteChaineVM;
  pNouvelle->dwFlags = pEntete->dwFlags;
  pNouvelle->nCompteur.store(pEntete->nCompteur.load());
  pNouvelle->nCapacite = nOctets;
  pNouvelle->nLongueur = pEntete->nLongueur;
  char* pCaracteres = reinterpret_cast<char*>(pNouvelle + 1);
  std::memcpy(pCaracteres, *ppCaracteres, size_t(pEntete->nCapacite) + 2);
  std::memset(pCaracteres + nOctets, 0, 2);
  pEntete->~STEnteteChaineVM();
  std::free(pEntete);
  *ppCaracteres = pCaracteres;
  return 0;
}

void CVMMemoire::Libere(void* pCaracteres) {
  if (pCaracteres == nullptr) return;
  STEnteteChaineVM* pEntete = VM_pEnteteChaine(pCaracteres);
  pEntete->~STEnteteChaineVM();
  std::free(pEntete);
  m_nVivants.fetch_sub(1);
}

}  // namespace klvm
