// Reads the fields of one length-prefixed block of a serialisation buffer. Every field is checked
// against the block's recorded end and the end of the data: a field that would pass either is
// refused, the reader stays on the failure and every later read is refused too, leaving its
// output as it was. Leaving the reader moves the buffer to the end of the block, so that fields
// written by a later version are passed over.
#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/strings/CTString.h"
#include "foundation/strings/CXYString.h"
#include "platform/win/WinGdi.h"

class CLecteurBloc {
 public:
  explicit CLecteurBloc(CZVBuffer& clBuffer) : m_clBuffer(clBuffer) {
    const uint32_t nDebut = clBuffer.nGetCurseur();
    uint32_t nLongueur = 0;
    m_nFin = clBuffer.nDebutLectureBloc(&nLongueur);
    m_nLimite = std::min(m_nFin, clBuffer.nGetTaille());
    m_bTrouve = nLongueur != 0;
    // a length must at least cover itself and lie within the data
    m_bValide = m_bTrouve && nLongueur >= 4 && m_nFin >= nDebut && m_nFin <= clBuffer.nGetTaille();
  }
  CLecteurBloc(const CLecteurBloc&) = delete;
  CLecteurBloc& operator=(const CLecteurBloc&) = delete;
  ~CLecteurBloc() {
    if (m_bTrouve) m_clBuffer.FinLectureBloc(m_nFin);
  }

  // Whether a block stood at the cursor and every read so far fitted in it.
  bool bValide() const { return m_bValide; }
  // Whether anything is left in the block.
  bool bReste() const { return m_bValide && m_clBuffer.nGetCurseur() < m_nLimite; }

  bool bLit(void* pSortie, uint32_t nTaille) {
    return bPeutLire(nTaille) && m_clBuffer.Lit(pSortie, nTaille) ? true : bEchec();
  }
  bool bLitU32(uint32_t& n) { return bPeutLire(4) && m_clBuffer.LitU32(&n) ? true : bEchec(); }
  bool bLitI32(int32_t& n) {
    uint32_t u = 0;
    if (!bLitU32(u)) return false;
    n = static_cast<int32_t>(u);
    return true;
  }
  bool bLitDouble(double& d) { return bPeutLire(8) && m_clBuffer.LitDouble(&d) ? true : bEchec(); }
  // A stored text in the buffer's own format and code page (CZVBuffer::LitChaine).
  bool bLitTexte(CTString& clSortie) {
    return bLitVariable(clSortie, [&](CTString& cl) { return m_clBuffer.LitChaine(cl) != 0; });
  }
  // A stored text in the given format and code page (CZVBuffer::LitChaineXYCp).
  bool bLitTexte(CXYString<WCHAR>& clSortie, int nFormat, UINT nCodePage) {
    return bLitVariable(clSortie,
                        [&](CXYString<WCHAR>& cl) { return m_clBuffer.LitChaineXYCp(cl, nFormat, nCodePage) != 0; });
  }
  bool bLitLogFont(LOGFONTW* plf) {
    return bLitVariable(*plf, [&](LOGFONTW& lf) { return CZVBuffer::bLitLogFont(m_clBuffer, &lf) != 0; });
  }

 private:
  bool bPeutLire(uint32_t n) const { return m_bValide && uint64_t{m_clBuffer.nGetCurseur()} + n <= m_nLimite; }
  bool bEchec() {
    m_bValide = false;
    return false;
  }
  // A field whose length the buffer finds itself, read into a copy that reaches the output only
  // when the whole field lies inside the block; otherwise the cursor goes back to the field.
  template <class T, class F>
  bool bLitVariable(T& sortie, F fnLecture) {
    if (!m_bValide || m_clBuffer.nGetCurseur() >= m_nLimite) return bEchec();
    const uint32_t nDebut = m_clBuffer.nGetCurseur();
    T lu{};
    if (fnLecture(lu) && m_clBuffer.nGetCurseur() <= m_nLimite) {
      sortie = std::move(lu);
      return true;
    }
    m_clBuffer.SeekLecture(static_cast<int>(nDebut), 0);
    return bEchec();
  }

  CZVBuffer& m_clBuffer;
  uint32_t m_nFin = 0;     // the recorded end, as the cursor will move to it
  uint32_t m_nLimite = 0;  // the recorded end, within the data
  bool m_bTrouve = false;
  bool m_bValide = false;
};
