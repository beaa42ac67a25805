/*
 * Fills and clears the drawing record, releasing its two counted pointers but not the painter
 * given by value.
 */
#include "foundation/host/STParamDessinPnt.h"

#include "platform/vm/api/IPeintreHote.h"

namespace {

void Relache(IPeintreHote*& rpcl) {
  if (rpcl != nullptr) rpcl->Release();
  // Nulled so that Libere can run again, as the destructor does after an explicit call.
  rpcl = nullptr;
}

}  // namespace

void STParamDessinPnt::Libere() {
  Relache(m_pclInterface);
  Relache(m_pclFinal);
}

void STParamDessinPnt::Init(uintptr_t nMot1, const int32_t anTaille[2], uintptr_t nMot2) {
  Libere();
  m_pclPeintre = nullptr;
  m_nMot1 = nMot1;
  m_anTaille[0] = anTaille != nullptr ? anTaille[0] : 0;
  m_anTaille[1] = anTaille != nullptr ? anTaille[1] : 0;
  m_nMot2 = nMot2;
}

void STParamDessinPnt::InitValeur(IPeintreHote* pclPeintre) {
  const int32_t anZero[2] = {0, 0};
  Init(0, anZero, 0);
  // Set after Init, which clears this field.
  m_pclPeintre = pclPeintre;
}
