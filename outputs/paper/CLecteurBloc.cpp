/*
 * Reads a block field by field, in stored order: the constructor opens it, Mot and Texte take the
 * fields, bFin closes it. One failed read clears m_bComplet, and later reads then do nothing.
 */
#include "outputs/paper/CLecteurBloc.h"

#include <algorithm>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/strings/CTString.h"

CLecteurBloc::CLecteurBloc(CZVBuffer& clBuffer) : m_clBuffer(clBuffer) {
  const uint32_t nDebut = m_clBuffer.nGetCurseur();
  uint32_t nLongueur = 0;
  m_nFinBloc = m_clBuffer.nDebutLectureBloc(&nLongueur);
  m_nLimite = std::min(m_nFinBloc, m_clBuffer.nGetTaille());
  // A length must at least cover itself and lie within the data.
  m_bComplet = nLongueur >= 4 && m_nFinBloc >= nDebut && m_nFinBloc <= m_clBuffer.nGetTaille();
}

void CLecteurBloc::Mot(INT& n) {
  // The sum is made in 64 bits, so a cursor near the 32-bit maximum cannot wrap past the test.
  if (!m_bComplet || m_clBuffer.nGetCurseur() + 4ull > m_nLimite) {
    m_bComplet = false;
    return;
  }
  uint32_t nMot = 0;
  m_clBuffer.LitU32(&nMot);
  n = static_cast<INT>(nMot);
}

void CLecteurBloc::Texte(CTString& clTexte) {
  if (!m_bComplet || m_clBuffer.nGetCurseur() >= m_nLimite) {
    m_bComplet = false;
    return;
  }
  CTString clLu;
  // Read into a local text, so that clTexte is untouched on failure.
  if (!m_clBuffer.LitChaine(clLu) || m_clBuffer.nGetCurseur() > m_nLimite) {
    m_bComplet = false;
    return;
  }
  clTexte = std::move(clLu);
}

BOOL CLecteurBloc::bFin() {
  m_clBuffer.FinLectureBloc(m_nFinBloc);
  return m_bComplet ? 1 : 0;
}
