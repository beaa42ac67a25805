// The host's decimal numbers: exact decimals of up to 38 digits (a 128-bit mantissa and a scale
// of 0 to 38 decimals), their objects and the decimal service that makes and frees them.
//
// Data form, 18 bytes: the scale, the sign byte (0x80 for negative), the mantissa as 16 bytes,
// least significant first.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vm/api/IVMDecimal.h"

namespace klvm {

class CNombreDecimal {
 public:
  using U128 = unsigned __int128;
  static constexpr int ECHELLE_MAX = 38;

  CNombreDecimal() = default;
  static CNombreDecimal DepuisEntier(__int128 n, int nEchelle = 0);  // n / 10^nEchelle

  // Reads "[-+]digits[.digits][e[-+]digits]" between spaces; false for anything else.
  bool bDepuisTexte(std::u16string_view sTexte);
  // The value printf's "%.17g" writes for d; false for a value that is not finite or too big.
  bool bDepuisReel(double d);
  // The same, read from that text: bDepuisReel's way for the values it does not reckon itself.
  bool bDepuisReelParTexte(double d);
  std::u16string sVersTexte() const;  // without trailing decimal zeros
  double dVersReel() const;
  // The value truncated toward zero; false when it does not fit.
  bool bVersEntier(__int128* pn) const;
  // The value in units of 10^-nEchelle, rounded half away from zero; false when it does not fit.
  bool bVersEchelle(int nEchelle, __int128* pn) const;

  // Each returns false on overflow or a zero divisor (the number is then left as it was).
  bool bAjoute(const CNombreDecimal& clAutre);
  bool bSoustrait(const CNombreDecimal& clAutre);
  bool bMultiplie(const CNombreDecimal& clAutre);
  bool bDivise(const CNombreDecimal& clAutre);
  bool bModulo(const CNombreDecimal& clAutre);
  void Negation() { m_bNegatif = !m_bNegatif && m_nMantisse != 0; }
  int nCompare(const CNombreDecimal& clAutre) const;  // -1, 0, 1

  bool bEstNegatif() const { return m_bNegatif; }
  bool bEstZero() const { return m_nMantisse == 0; }
  void VersDonnees(uint8_t* pDonnees) const;
  bool bDepuisDonnees(const uint8_t* pDonnees);

 private:
  bool m_bNegatif = false;
  uint8_t m_nEchelle = 0;
  U128 m_nMantisse = 0;
};

class CObjetDecimalHote final : public IObjetDecimal {
 public:
  int nGetDonnees(void* pSortie) override;
  int nSetDonnees(const void* pDonnees, uint32_t nOctets) override;
  int Copie(const IObjetDecimal* pclAutre) override;
  int bEstNegatif() override { return m_clNombre.bEstNegatif() ? 1 : 0; }

  CNombreDecimal m_clNombre;
};

class CVMDecimalHote final : public IVMDecimal {
 public:
  IObjetDecimal* pCree(int nOptions) override;
  void Libere(IObjetDecimal* pclDecimal) override;

  int64_t nGetObjetsVivants() const { return m_nVivants.load(); }
  static CNombreDecimal& rNombre(const IObjetDecimal* pclDecimal);

 private:
  std::atomic<int64_t> m_nVivants{0};
};

// The host's one decimal service.
CVMDecimalHote& VALEURS_rDecimal();

}  // namespace klvm
