// The record cipher interface: in-place scrambling of byte ranges under a 16-byte key, and the
// derivation of such a key from a text.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

template <typename T>
class CXYString;

class CCrypt {
 public:
  static constexpr uint32_t TAILLE_CLE = 16;

  virtual ~CCrypt() = default;
  virtual uint32_t Release() = 0;
  // The own key becomes the four words, little-endian, in order.
  virtual BOOL bSetCle(DWORD n0, DWORD n1, DWORD n2, DWORD n3) = 0;
  // The own key becomes the first min(nTaille, 16) bytes, the rest zero.
  virtual BOOL bSetCleOctets(const void* pOctets, uint32_t nTaille) = 0;
  // Derives a key from a host string's text taken in code page 1252.
  virtual BOOL bTraiteChaineCle(uint8_t* pCle, const CXYString<WCHAR>& clTexte) = 0;
  // Derives a key from an 8-bit text (null counts as empty).
  virtual BOOL bTraiteSzCle(uint8_t* pCle, const char* pszTexte) = 0;
  // The own key derived from a host string, respectively an 8-bit text.
  virtual BOOL bTraiteChaine(const CXYString<WCHAR>& clTexte) = 0;
  virtual BOOL bTraiteSz(const char* pszTexte) = 0;
  // Scramble / unscramble nTaille bytes in place; a null key means the own key.
  virtual BOOL bCode(void* pOctets, uint32_t nTaille, const uint8_t* pCle) = 0;
  virtual BOOL bDecode(void* pOctets, uint32_t nTaille, const uint8_t* pCle) = 0;
  // Derives a 16-byte key from nTaille bytes.
  virtual BOOL bTraiteOctetsCle(uint8_t* pCle, const void* pOctets, uint32_t nTaille) = 0;
};
