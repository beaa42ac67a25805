/*
 * Builds a counted string in a buffer of the host allocator and reads such strings back, the
 * buffer pointer being set last so that a failed allocation leaves it null.
 */
#include "platform/vm/lib/call/CChaineVM.h"

#include <cstring>

namespace klvm {

CChaineVM::CChaineVM(IVMMemoire& clMemoire, const void* pOctets, uint32_t nOctets) : m_pclMemoire(&clMemoire) {
  void* pCaracteres = nullptr;
  if (clMemoire.nAlloue(&pCaracteres, nOctets, 0) != 0 || pCaracteres == nullptr) return;
  if (nOctets) std::memcpy(pCaracteres, pOctets, nOctets);
  std::memset(static_cast<char*>(pCaracteres) + nOctets, 0, 2);  // the allocator keeps two spare bytes
  VM_pEnteteChaine(pCaracteres)->nLongueur = nOctets;
  m_pCaracteres = pCaracteres;
}

CChaineVM::~CChaineVM() {
  // fetch_sub answers the count before the decrement, so 1 means this was the last hold.
  if (m_pCaracteres != nullptr && VM_pEnteteChaine(m_pCaracteres)->nCompteur.fetch_sub(1) == 1)
    m_pclMemoire->Libere(m_pCaracteres);
}

std::u16string CChaineVM::sLitW(const void* pCaracteres) {
  if (pCaracteres == nullptr) return {};
  // The header counts bytes: a length of 10 reads as 5 characters.
  return std::u16string(static_cast<const char16_t*>(pCaracteres),
                        VM_pEnteteChaine(pCaracteres)->nLongueur / sizeof(char16_t));
}

std::string CChaineVM::sLitA(const void* pCaracteres) {
  if (pCaracteres == nullptr) return {};
  return std::string(static_cast<const char*>(pCaracteres), VM_pEnteteChaine(pCaracteres)->nLongueur);
}

}  // namespace klvm
