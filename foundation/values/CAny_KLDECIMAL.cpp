// Decimal values: the handle of a host decimal object, made and freed by the host's service.
#include <cstring>

#include "foundation/values/CAny.h"
#include "foundation/values/CAny_KL.h"
#include "foundation/values/CalculVM.h"
#include "platform/vm/api/IVMDecimal.h"

// Wraps one host decimal object per value: reads and writes are forwarded to it, and the service
// frees it when the value is destroyed. The handle is null when no service existed at creation, so
// each method that uses the object tests it first.
CAny_KLDECIMAL::~CAny_KLDECIMAL() {
  if (__pclDecimal() != nullptr && g_pclVMDecimal != nullptr) g_pclVMDecimal->Libere(__pclDecimal());
}
void CAny_KLDECIMAL::CopieVers(CAny* pclCible) const { __CopieAvec(pclCible, __pclDecimal(), true); }
int CAny_KLDECIMAL::nGetTaille(uint32_t* pnTaille) const {
  *pnTaille = sizeof(IObjetDecimal*);
  return VALEUR_OK;
}
int CAny_KLDECIMAL::nGetTailleDonnees(uint32_t* pnTaille) const {
  *pnTaille = DECIMAL_TAILLE_DONNEES;
  return VALEUR_OK;
}
int CAny_KLDECIMAL::nGetAdresseDonnees(void** ppAdresse) {
  *ppAdresse = nullptr;
  // The digits live inside the host object, so there is no address to give; nGetDonnees copies
  // them out instead.
  return VALEUR_NON_SUPPORTE;
}
int CAny_KLDECIMAL::nGetValeur(void* pSortie) const {
  *static_cast<IObjetDecimal**>(pSortie) = __pclDecimal();
  // The value still owns the handle it returns, and its destructor will free it.
  return VALEUR_OK;
}
int CAny_KLDECIMAL::nGetDonnees(void* pSortie) const {
  if (__pclDecimal() == nullptr) return VALEUR_NON_CONVERTIBLE;  // no decimal service
  __pclDecimal()->nGetDonnees(pSortie);
  return VALEUR_OK;
}
int CAny_KLDECIMAL::nSetDonnees(const void* pDonnees, uint32_t nOctets) {
  if (__pclDecimal() == nullptr) return VALEUR_NON_CONVERTIBLE;
  return __pclDecimal()->nSetDonnees(pDonnees, nOctets);
}
void CAny_KLDECIMAL::SetValeur(const void* pValeur) {
  if (__pclDecimal() != nullptr && pValeur != nullptr) {
    // Copies the content, not the handle: two values sharing one object would both free it.
    __pclDecimal()->Copie(static_cast<const IObjetDecimal*>(pValeur));
  }
}
// A missing object counts as positive.
BOOL CAny_KLDECIMAL::bEstPositif() const { return __pclDecimal() == nullptr || __pclDecimal()->bEstNegatif() == 0; }
