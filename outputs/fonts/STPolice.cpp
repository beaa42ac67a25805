/*
 * Stores and compares a font record made of a LOGFONTW, a colour and an extra word. Ecrit and Lit
 * are the two halves of one block format, so both must treat the fields in the same order:
 * presence word, font, colour, extra word. The two PRN_ functions wrap them and hand the buffer
 * back so that calls can be chained.
 */
#include "outputs/fonts/STPolice.h"

#include <cstring>

#include "foundation/buffers/CLecteurBloc.h"
#include "foundation/buffers/CZVBuffer.h"

void STPolice::Init() { std::memset(this, 0, sizeof(*this)); }

void STPolice::Copie(const STPolice& stSource) { std::memcpy(this, &stSource, sizeof(*this)); }

void STPolice::Ecrit(CZVBuffer& clBuffer) const {
  const uint32_t nDebut = clBuffer.nDebutEcritureBloc();
  clBuffer.EcritU32(1);
  CZVBuffer::bEcritLogFont(clBuffer, &m_lf);
  clBuffer.EcritU32(m_nCouleur);
  clBuffer.EcritU32(m_nExtra);
  clBuffer.nFinEcritureBloc(nDebut);
}

BOOL STPolice::Lit(CZVBuffer& clBuffer) {
  CLecteurBloc clBloc(clBuffer);
  uint32_t nPresent = 0;
  if (!clBloc.bLitU32(nPresent)) return 0;
  if (nPresent == 0) return 1;
  // The fields are read into a copy, so a block that fails after the font but before the colour
  // leaves this record untouched.
  STPolice st = *this;
  if (!clBloc.bLitLogFont(&st.m_lf) || !clBloc.bLitU32(st.m_nCouleur) || !clBloc.bLitU32(st.m_nExtra)) return 0;
  Copie(st);
  return 1;
}

BOOL STPolice::bEgal(const LOGFONTW& lf, COLORREF nCouleur, uint32_t nExtra) const {
  // Characters after the terminator are not compared, so leftovers in the fixed face array cannot
  // make equal names differ.
  for (int i = 0; i < LF_FACESIZE; ++i) {
    if (m_lf.lfFaceName[i] != lf.lfFaceName[i]) return 0;
    if (lf.lfFaceName[i] == 0) break;
  }
  return m_lf.lfHeight == lf.lfHeight && m_lf.lfWeight == lf.lfWeight && m_lf.lfItalic == lf.lfItalic &&
         m_lf.lfUnderline == lf.lfUnderline && m_lf.lfStrikeOut == lf.lfStrikeOut &&
         m_lf.lfEscapement == lf.lfEscapement && m_lf.lfCharSet == lf.lfCharSet && m_nCouleur == nCouleur &&
         m_nExtra == nExtra;
}

CZVBuffer& PRN_EcritPolice(CZVBuffer& clBuffer, const STPolice& stPolice) {
  stPolice.Ecrit(clBuffer);
  return clBuffer;
}

CZVBuffer& PRN_LitPolice(CZVBuffer& clBuffer, STPolice& stPolice) {
  stPolice.Lit(clBuffer);
  return clBuffer;
}
