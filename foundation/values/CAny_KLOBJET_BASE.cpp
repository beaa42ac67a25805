// Values that refer to objects: counted objects holding one reference, and the buffer type that
// owns nothing.
#include <cstring>

#include "foundation/objects/CZVUnknown.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "foundation/values/CAny.h"
#include "foundation/values/CAny_KL.h"

// --- counted objects --------------------------------------------------------------------------------

template <typename I, bool FLAGS_COPIES>
CAny_KLReference<I, FLAGS_COPIES>::~CAny_KLReference() {
  // Gives back the one reference taken by SetValeur; an empty value holds none.
  if (__pclObjet() != nullptr) __pclObjet()->Release();
}
template <typename I, bool FLAGS_COPIES>
void CAny_KLReference<I, FLAGS_COPIES>::CopieVers(CAny* pclCible) const {
  // The object pointer itself is passed, not the address of the area as in the base. The target's
  // SetValeur then takes its own reference, so the two values can be destroyed in either order.
  __CopieAvec(pclCible, __pclObjet(), FLAGS_COPIES);
}
template <typename I, bool FLAGS_COPIES>
int CAny_KLReference<I, FLAGS_COPIES>::nGetTaille(uint32_t* pnTaille) const {
  *pnTaille = sizeof(I*);
  return VALEUR_OK;
}
template <typename I, bool FLAGS_COPIES>
int CAny_KLReference<I, FLAGS_COPIES>::nGetTailleDonnees(uint32_t* pnTaille) const {
  return nGetTaille(pnTaille);
}
template <typename I, bool FLAGS_COPIES>
int CAny_KLReference<I, FLAGS_COPIES>::nGetTailleBrute(uint32_t* pnTaille) const {
  return nGetTaille(pnTaille);
}
// The pointer is lent without an AddRef. A caller that keeps it beyond the life of this value, or
// past the next SetValeur, must take its own reference.
template <typename I, bool FLAGS_COPIES>
int CAny_KLReference<I, FLAGS_COPIES>::nGetValeur(void* pSortie) const {
  *static_cast<I**>(pSortie) = __pclObjet();
  return VALEUR_OK;
}
template <typename I, bool FLAGS_COPIES>
int CAny_KLReference<I, FLAGS_COPIES>::nGetDonnees(void* pSortie) const {
  return nGetValeur(pSortie);
}
template <typename I, bool FLAGS_COPIES>
int CAny_KLReference<I, FLAGS_COPIES>::nGetDonneesBrutes(void* pSortie) const {
  return nGetValeur(pSortie);
}
template <typename I, bool FLAGS_COPIES>
void CAny_KLReference<I, FLAGS_COPIES>::SetValeur(const void* pValeur) {
  // pValeur is the object, not a pointer to a pointer, and must really be an I, since the cast
  // checks nothing. Null empties the value.
  I* pclNouveau = const_cast<I*>(static_cast<const I*>(pValeur));
  // the reference is taken before the old one goes, so the same object can be set again
  if (pclNouveau != nullptr) pclNouveau->AddRef();
  I* pclAncien = __pclObjet();
  rZone<I*>() = pclNouveau;
  // Released last, when the area already holds the new pointer, so that code run by the object's
  // destruction does not find the old one here.
  if (pclAncien != nullptr) pclAncien->Release();
}

// The flag decides whether CopieVers carries the value's flags over or leaves the target with 0.
template class CAny_KLReference<IAddRefRelease, true>;
template class CAny_KLReference<CZVUnknown, true>;
template class CAny_KLReference<IAddRefRelease, false>;
template class CAny_KLReference<ITabValAny, false>;

// --- buffer -----------------------------------------------------------------------------------------

void CAny_KLBUFFER::CopieVers(CAny* pclCible) const {
  const STBuffer& st = rZone<STBuffer>();
  pclCible->SetType(nGetCode());
  // nSetDonnees is used instead of __CopieAvec because SetValeur would reset the size to 0. Only
  // the address and size are copied: both values then refer to the same bytes, which must outlive
  // them.
  pclCible->pclValeur()->nSetDonnees(st.pDonnees, st.nOctets);
  pclCible->SetFlags(m_wType & TYPEVALEUR_FLAGS);
}
int CAny_KLBUFFER::nGetTaille(uint32_t* pnTaille) const {
  *pnTaille = sizeof(STBuffer);
  return VALEUR_OK;
}
int CAny_KLBUFFER::nGetValeur(void* pSortie) const {
  // Copies out the address and size record, not the bytes; nGetDonnees copies the bytes.
  std::memcpy(pSortie, m_abValeur, sizeof(STBuffer));
  return VALEUR_OK;
}
// With an address alone the size is unknown and set to 0, so nGetDonnees copies nothing until
// nSetDonnees gives a size.
void CAny_KLBUFFER::SetValeur(const void* pValeur) { rZone<STBuffer>() = STBuffer{pValeur, 0}; }
int CAny_KLBUFFER::nSetDonnees(const void* pDonnees, uint32_t nOctets) {
  // A null address forces the size to 0, so a non-zero size always comes with an address.
  rZone<STBuffer>() = STBuffer{pDonnees, pDonnees != nullptr ? nOctets : 0};
  return VALEUR_OK;
}
int CAny_KLBUFFER::nGetTailleDonnees(uint32_t* pnTaille) const {
  *pnTaille = rZone<STBuffer>().nOctets;
  return VALEUR_OK;
}
int CAny_KLBUFFER::nGetTailleBrute(uint32_t* pnTaille) const { return nGetTailleDonnees(pnTaille); }
int CAny_KLBUFFER::nGetAdresseDonnees(void** ppAdresse) {
  *ppAdresse = const_cast<void*>(rZone<STBuffer>().pDonnees);
  return VALEUR_OK;
}
int CAny_KLBUFFER::nGetDonnees(void* pSortie) const {
  const STBuffer& st = rZone<STBuffer>();
  // The caller must provide room for the size reported by nGetTailleDonnees; an empty buffer
  // leaves the output untouched.
  if (st.pDonnees != nullptr && st.nOctets > 0) std::memcpy(pSortie, st.pDonnees, st.nOctets);
  return VALEUR_OK;
}
int CAny_KLBUFFER::nGetDonneesBrutes(void* pSortie) const { return nGetDonnees(pSortie); }
