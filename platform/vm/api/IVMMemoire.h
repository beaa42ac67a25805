// The host's allocator of shared strings.
//
// A host string is one pointer to its characters. The allocator lays a header of four 32-bit
// words just before them (flags, atomic reference count, capacity in bytes, length in bytes)
// and keeps two spare zero bytes after the capacity for a terminator.
#pragma once
#include <atomic>
#include <cstdint>

struct STEnteteChaineVM {
  uint32_t dwFlags;                // bit 0: the text ends with the end-mark filler
  std::atomic<int32_t> nCompteur;  // holders of the buffer
  uint32_t nCapacite;              // room for content in bytes, without header and terminator
  uint32_t nLongueur;              // content length in bytes
};
static_assert(sizeof(STEnteteChaineVM) == 16, "the host string header is four 32-bit words");
// Lengths in characters from this one on are refused, by the host and by the library.
inline constexpr uint32_t VM_LONGUEUR_CHAINE_MAX = 0x7fffff00;

inline STEnteteChaineVM* VM_pEnteteChaine(const void* pCaracteres) {
  return reinterpret_cast<STEnteteChaineVM*>(const_cast<char*>(static_cast<const char*>(pCaracteres)) -
                                             sizeof(STEnteteChaineVM));
}

class IVMMemoire {
 public:
  // *ppCaracteres receives a new buffer of at least nOctets bytes (count 1, length 0).
  // Returns 0, or a failure code the caller passes on unchanged.
  virtual int nAlloue(void** ppCaracteres, uint32_t nOctets, uint32_t nFlags) = 0;
  // Grows the exclusive buffer at *ppCaracteres to at least nOctets bytes, keeping its content,
  // flags and length. On failure the buffer is left as it was.
  virtual int nRealloue(void** ppCaracteres, uint32_t nOctets, uint32_t nFlags) = 0;
  // Frees a buffer by its character pointer (null does nothing).
  virtual void Libere(void* pCaracteres) = 0;

 protected:
  ~IVMMemoire() = default;
};
