// A host string made by the host for an argument: one hold on a buffer of the host allocator,
// laid out as the shared strings expect (header before the characters, two zero bytes after).
#pragma once
#include <cstdint>
#include <string>

#include "platform/vm/api/IVMMemoire.h"

namespace klvm {

class CChaineVM {
 public:
  CChaineVM() = default;
  // nOctets bytes copied from pOctets; an allocation failure leaves the string null.
  CChaineVM(IVMMemoire& clMemoire, const void* pOctets, uint32_t nOctets);
  CChaineVM(CChaineVM&& clAutre) noexcept : m_pclMemoire(clAutre.m_pclMemoire), m_pCaracteres(clAutre.m_pCaracteres) {
    clAutre.m_pCaracteres = nullptr;
  }
  CChaineVM& operator=(CChaineVM&&) = delete;
  CChaineVM(const CChaineVM&) = delete;
  ~CChaineVM();  // gives the host's hold back; the buffer goes when no one holds it

  void* pGetCaracteres() const { return m_pCaracteres; }
  void* const* ppGetEmplacement() const { return &m_pCaracteres; }

  // The content of a host string held elsewhere (null reads as empty).
  static std::u16string sLitW(const void* pCaracteres);
  static std::string sLitA(const void* pCaracteres);

 private:
  IVMMemoire* m_pclMemoire = nullptr;
  void* m_pCaracteres = nullptr;
};

}  // namespace klvm
