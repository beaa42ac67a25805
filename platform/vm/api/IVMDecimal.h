// The host's decimal service and its decimal objects. A DECIMAL value holds the handle of one
// object; its data form is 18 bytes.
#pragma once
#include <cstdint>

inline constexpr uint32_t DECIMAL_TAILLE_DONNEES = 18;

class IObjetDecimal {
 public:
  // Writes the 18-byte data form.
  virtual int nGetDonnees(void* pSortie) = 0;
  // Reads a data form of nOctets bytes.
  virtual int nSetDonnees(const void* pDonnees, uint32_t nOctets) = 0;
  // Takes the value of another decimal object.
  virtual int Copie(const IObjetDecimal* pclAutre) = 0;
  virtual int bEstNegatif() = 0;

 protected:
  ~IObjetDecimal() = default;
};

class IVMDecimal {
 public:
  // A new decimal object of value 0 (nOptions 0).
  virtual IObjetDecimal* pCree(int nOptions) = 0;
  virtual void Libere(IObjetDecimal* pclDecimal) = 0;

 protected:
  ~IVMDecimal() = default;
};
