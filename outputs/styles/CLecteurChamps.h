// Reads the fields of one length-prefixed block of a serialisation buffer, each checked against
// the block's end: a field that would pass it, or the data, is refused and the reader stays on
// the failure. Leaving the reader moves the buffer to the end of the block, so that a longer
// block from a later version is passed over.
#pragma once
#include <cstdint>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/strings/CXYString.h"
#include "platform/win/WinGdi.h"

class CLecteurChamps {
 public:
  explicit CLecteurChamps(CZVBuffer& clBuffer) : m_clBuffer(clBuffer) {
    uint32_t nLongueur = 0;
    m_nFin = clBuffer.nDebutLectureBloc(&nLongueur);
    m_bTrouve = m_bValide = nLongueur != 0;
  }
  CLecteurChamps(const CLecteurChamps&) = delete;
  CLecteurChamps& operator=(const CLecteurChamps&) = delete;
  ~CLecteurChamps() {
    if (m_bTrouve) m_clBuffer.FinLectureBloc(m_nFin);
  }

  // Whether a block stood at the cursor and every read so far fitted in it.
  bool bValide() const { return m_bValide; }
  // Whether anything is left in the block.
  bool bReste() const { return m_bValide && m_clBuffer.nGetCurseur() < m_nFin; }

  bool bLit(void* pSortie, uint32_t nTaille) {
    if (!bPeutLire(nTaille) || !m_clBuffer.Lit(pSortie, nTaille)) return bEchec();
    return true;
  }
  bool bLitU32(uint32_t& n) { return bPeutLire(4) && m_clBuffer.LitU32(&n) ? true : bEchec(); }
  bool bLitI32(int32_t& n) {
    uint32_t u = 0;
    if (!bLitU32(u)) return false;
    n = static_cast<int32_t>(u);
    return true;
  }
  bool bLitDouble(double& d) { return bPeutLire(8) && m_clBuffer.LitDouble(&d) ? true : bEchec(); }
  // A stored text, in the format and code page of CZVBuffer::LitChaineXYCp.
  bool bLitTexte(CXYString<WCHAR>& clSortie, int nFormat, UINT nCodePage) {
    return bDansLeBloc([&] { return m_clBuffer.LitChaineXYCp(clSortie, nFormat, nCodePage) != 0; });
  }
  bool bLitLogFont(LOGFONTW* plf) {
    return bDansLeBloc([&] { return CZVBuffer::bLitLogFont(m_clBuffer, plf) != 0; });
  }

 private:
  bool bPeutLire(uint32_t n) const { return m_bValide && uint64_t{m_clBuffer.nGetCurseur()} + n <= m_nFin; }
  bool bEchec() {
    m_bValide = false;
    return false;
  }
  // A read whose length the buffer finds itself: refused when it ends past the block.
  template <class F>
  bool bDansLeBloc(F fnLecture) {
    if (!m_bValide) return false;
    const uint32_t nDebut = m_clBuffer.nGetCurseur();
    if (fnLecture() && m_clBuffer.nGetCurseur() <= m_nFin) return true;
    m_clBuffer.SeekLecture(static_cast<int>(nDebut), 0);
    return bEchec();
  }

  CZVBuffer& m_clBuffer;
  uint32_t m_nFin = 0;
  bool m_bTrouve = false;
  bool m_bValide = false;
};
