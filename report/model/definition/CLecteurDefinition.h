// Reads the items of a compiled report definition from a serialisation buffer. Every item is
// checked against the end of the data: an item that does not fit is refused, the reader stays
// on the failure and every later read is refused too, so that a cut or garbled definition ends
// its load with an error instead of reading past its bytes.
#pragma once
#include <cstdint>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/containers/CSimpleBuffer.h"
#include "foundation/geometry/STRectDouble.h"
#include "foundation/strings/CTString.h"
#include "foundation/strings/CXYString.h"

class CLecteurDefinition {
 public:
  explicit CLecteurDefinition(CZVBuffer& clBuffer) : m_clBuffer(clBuffer) {}
  CLecteurDefinition(const CLecteurDefinition&) = delete;
  CLecteurDefinition& operator=(const CLecteurDefinition&) = delete;

  CZVBuffer& clBuffer() { return m_clBuffer; }
  bool bValide() const { return m_bValide; }
  bool bEchec() {
    m_bValide = false;
    return false;
  }
  bool bReste() const { return m_bValide && m_clBuffer.nGetCurseur() < m_clBuffer.nGetTaille(); }
  uint32_t nGetRestant() const { return m_clBuffer.nGetRestant(); }
  uint32_t nGetPosition() const { return m_clBuffer.nGetCurseur(); }

  bool bLit(void* p, uint32_t n) { return m_bValide && m_clBuffer.Lit(p, n) ? true : bEchec(); }
  bool bLitU16(uint16_t& n) {
    uint8_t ab[2];
    if (!bLit(ab, 2)) return false;
    n = static_cast<uint16_t>(ab[0] | ab[1] << 8);
    return true;
  }
  bool bLitU32(uint32_t& n) { return m_bValide && m_clBuffer.LitU32(&n) ? true : bEchec(); }
  bool bLitI32(int32_t& n) {
    uint32_t u = 0;
    if (!bLitU32(u)) return false;
    n = static_cast<int32_t>(u);
    return true;
  }
  bool bLitBool(bool& b) {
    uint32_t u = 0;
    if (!bLitU32(u)) return false;
    b = u != 0;
    return true;
  }
  bool bLitDouble(double& d) { return m_bValide && m_clBuffer.LitDouble(&d) ? true : bEchec(); }
  // Stored top, left, bottom, right.
  bool bLitRect(STRectDouble& rect) { return m_bValide && m_clBuffer.nGetRestant() >= 32 && rect.Lit(m_clBuffer) ? true : bEchec(); }
  bool bSaute(uint32_t n) {
    if (!m_bValide || n > m_clBuffer.nGetRestant()) return bEchec();
    m_clBuffer.bSaute(m_clBuffer.nGetCurseur(), n);
    return true;
  }
  // A text in the buffer's own format, code page 1252.
  bool bLitTexte(CTString& cl) { return m_bValide && m_clBuffer.LitChaine(cl) ? true : bEchec(); }
  // A text in the given code page, format 0.
  bool bLitTexteCp(CTString& cl, uint32_t nCodePage) {
    return m_bValide && m_clBuffer.LitChaineCp(cl, CZVBuffer::TEXTE_LECTURE_SOUPLE, nCodePage) ? true : bEchec();
  }
  bool bLitTexteXY(CXYString<WCHAR>& cl) { return m_bValide && m_clBuffer.LitChaineXY(cl) ? true : bEchec(); }
  bool bLitTexteXYCp(CXYString<WCHAR>& cl) {
    return m_bValide && m_clBuffer.LitChaineXYCp(cl, CZVBuffer::TEXTE_LECTURE_SOUPLE, 1252) ? true : bEchec();
  }
  // A u32 count and that many raw bytes.
  bool bLitOctets(CSimpleBuffer& cl) { return m_bValide && m_clBuffer.LitBuffer(cl) ? true : bEchec(); }
  // A count of records that each take at least nTailleMin bytes: refused when the data left
  // cannot hold them.
  bool bLitCompte(uint32_t& n, uint32_t nTailleMin) {
    if (!bLitU32(n)) return false;
    if (nTailleMin != 0 && n > m_clBuffer.nGetRestant() / nTailleMin) return bEchec();
    return true;
  }

  // A length block at the cursor: its end offset. Refused when the length does not cover its
  // own word or passes the data.
  bool bDebutBloc(uint32_t& nFin) {
    if (!m_bValide) return false;
    const uint32_t nDebut = m_clBuffer.nGetCurseur();
    uint32_t nLongueur = 0;
    nFin = m_clBuffer.nDebutLectureBloc(&nLongueur);
    if (nLongueur < 4 || nFin < nDebut || nFin > m_clBuffer.nGetTaille()) return bEchec();
    return true;
  }
  // Leaves the block: what it held beyond the known content is passed over; content read past
  // the block's end is a failure.
  bool bFinBloc(uint32_t nFin) {
    if (!m_bValide) return false;
    if (m_clBuffer.nGetCurseur() > nFin) return bEchec();
    m_clBuffer.FinLectureBloc(nFin);
    return true;
  }
  // A section of length L counted from nDebut: the cursor moves to its end; reading more than L
  // bytes, or an end past the data, is a failure. L = 0 leaves the cursor.
  bool bFinSection(uint32_t nDebut, uint32_t nLongueur) {
    if (!m_bValide || nLongueur == 0) return m_bValide;
    const uint64_t nFin = uint64_t{nDebut} + nLongueur;
    if (nFin > m_clBuffer.nGetTaille() || m_clBuffer.nGetCurseur() > nFin) return bEchec();
    m_clBuffer.SeekLecture(static_cast<int>(nFin), 0);
    return true;
  }

 private:
  CZVBuffer& m_clBuffer;
  bool m_bValide = true;
};
