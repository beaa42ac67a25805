// The parameters of a drawing handed to the host painter: a first word, a size, a further word,
// a counted painter, a painter given by value (not counted) and an object released at the end.
#pragma once
#include <cstdint>

class IPeintreHote;

struct STParamDessinPnt {
  STParamDessinPnt() = default;
  ~STParamDessinPnt() { Libere(); }
  STParamDessinPnt(const STParamDessinPnt&) = delete;
  STParamDessinPnt& operator=(const STParamDessinPnt&) = delete;

  // Clears the record (releasing what it held) and sets the first word, the size and the word.
  void Init(uintptr_t nMot1, const int32_t anTaille[2], uintptr_t nMot2);
  // Clears the record and keeps the painter given by value.
  void InitValeur(IPeintreHote* pclPeintre);
  // Releases the counted painter and the object released at the end.
  void Libere();

  uintptr_t m_nMot1 = 0;
  int32_t m_anTaille[2] = {0, 0};
  uintptr_t m_nMot2 = 0;
  IPeintreHote* m_pclInterface = nullptr;  // counted
  IPeintreHote* m_pclPeintre = nullptr;    // by value
  IPeintreHote* m_pclFinal = nullptr;      // released at the end
};
