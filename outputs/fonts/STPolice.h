// The font record that styles of the report model store: a LOGFONTW, a colour and an extra word.
#pragma once
#include <cstdint>

#include "platform/win/WinGdi.h"

class CZVBuffer;

struct STPolice {
  LOGFONTW m_lf;
  COLORREF m_nCouleur;
  uint32_t m_nExtra;

  void Init();
  void Copie(const STPolice& stSource);
  // One block: presence word 1, the LOGFONTW (28 fixed bytes and the face as a marked text),
  // the colour and the extra word.
  void Ecrit(CZVBuffer& clBuffer) const;
  // 0 when no whole record stands in a block at the cursor: the record then keeps its content.
  // A record written absent reads as present with nothing changed.
  BOOL Lit(CZVBuffer& clBuffer);
  // Face (exact), height, weight, italic, underline, strike-out, escapement, character set, colour
  // and extra word equal.
  BOOL bEgal(const LOGFONTW& lf, COLORREF nCouleur, uint32_t nExtra) const;
};
static_assert(sizeof(STPolice) == 100, "a LOGFONTW and two words");

CZVBuffer& PRN_EcritPolice(CZVBuffer& clBuffer, const STPolice& stPolice);
CZVBuffer& PRN_LitPolice(CZVBuffer& clBuffer, STPolice& stPolice);
