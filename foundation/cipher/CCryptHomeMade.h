// The library's own byte scrambler: every byte of the output depends on the key, on its
// neighbours and on its position. The two keys of the key derivation are a library setting.
#pragma once
#include <array>
#include <cstdint>

#include "foundation/cipher/CCrypt.h"
#include "foundation/objects/CZVUnknown.h"

class CCryptHomeMade : public CCrypt, public CZVUnknown {
 public:
  using Cle = std::array<uint8_t, TAILLE_CLE>;

  CCryptHomeMade();
  ~CCryptHomeMade() override = default;

  uint32_t Release() override { return CZVUnknown::Release(); }

  BOOL bSetCle(DWORD n0, DWORD n1, DWORD n2, DWORD n3) override;
  BOOL bSetCleOctets(const void* pOctets, uint32_t nTaille) override;
  BOOL bTraiteChaineCle(uint8_t* pCle, const CXYString<WCHAR>& clTexte) override;
  BOOL bTraiteSzCle(uint8_t* pCle, const char* pszTexte) override;
  BOOL bTraiteChaine(const CXYString<WCHAR>& clTexte) override;
  BOOL bTraiteSz(const char* pszTexte) override;
  BOOL bCode(void* pOctets, uint32_t nTaille, const uint8_t* pCle) override;
  BOOL bDecode(void* pOctets, uint32_t nTaille, const uint8_t* pCle) override;
  BOOL bTraiteOctetsCle(uint8_t* pCle, const void* pOctets, uint32_t nTaille) override;

  const Cle& GetCle() const { return m_abCle; }
  // 0: the derivation scrambles its input with the second setting key; else with the key it builds.
  void SetModeCle(uint32_t nMode) { m_nModeCle = nMode; }

  // The two keys of the key derivation: the key it starts from and the key that scrambles its
  // input. They are read once from KLPRINT_CIPHER_KEYS (64 hex digits, the first key then the
  // second) when that is set and well formed, else they keep their defaults; files keyed under
  // one pair of keys are read back only under the same pair.
  static void SetClesDerivation(const Cle& clDepart, const Cle& clBrouillage);
  static void GetClesDerivation(Cle* pclDepart, Cle* pclBrouillage);

 private:
  void Init();

  Cle m_abCle{};
  uint32_t m_nModeCle = 0;
};
