/*
 * Holds an image's display settings, converts them to and from a fixed record of bytes, and counts
 * references on an attached object. __EcritChamps and __LitChamps define the record and must agree
 * on each offset. Ecrit and Lit put a version word in front of it, while Affecte passes it through
 * memory to copy one style into another, so a member outside the record is not carried over by
 * Affecte.
 */
#include "outputs/styles/CStyleImage.h"

#include <algorithm>
#include <cstring>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/buffers/Octets.h"

namespace {

constexpr uint32_t VERSION_ANCIENNE = 9;  // records without a version word
// Eleven words, two doubles and six more words: 44 + 16 + 24 = 84.
constexpr uint32_t OCTETS_MAX = 84;

// Each size ends on a field boundary: 40 is the first ten words, 44 adds the colour, 68 adds both
// scales and the offset, and 84 adds values C to F. A version above 12 also gives 84.
uint32_t nOctetsDeVersion(uint32_t nVersion) {
  if (nVersion <= 9) return 40;
  if (nVersion == 10) return 44;
  if (nVersion == 11) return 68;
  return OCTETS_MAX;
}

// The low word goes first: 1.0, whose bits are 0x3FF0000000000000, becomes six zero bytes, then F0
// 3F.
void EcritDouble(uint8_t* p, double d) {
  uint64_t n = 0;
  std::memcpy(&n, &d, 8);
  octets::EcritU32(p, static_cast<uint32_t>(n));
  octets::EcritU32(p + 4, static_cast<uint32_t>(n >> 32));
}

double dLitDouble(const uint8_t* p) {
  // The high word is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  const uint64_t n = octets::nLitU32(p) | uint64_t{octets::nLitU32(p + 4)} << 32;
  double d = 0.0;
  std::memcpy(&d, &n, 8);
  return d;
}

}  // namespace

CStyleImage::CStyleImage(const CStyleImage& clSource)
    : m_nSource(clSource.m_nSource),
      m_nMode(clSource.m_nMode),
      m_nTaille(clSource.m_nTaille),
      m_nTaille2(clSource.m_nTaille2),
      m_nAlignement(clSource.m_nAlignement),
      m_nOption(clSource.m_nOption),
      m_nValeurA(clSource.m_nValeurA),
      m_nValeurB(clSource.m_nValeurB),
      m_nCouleur(clSource.m_nCouleur),
      m_dEchelleX(clSource.m_dEchelleX),
      m_dEchelleY(clSource.m_dEchelleY),
      m_ptDecalage(clSource.m_ptDecalage),
      m_nValeurC(clSource.m_nValeurC),
      m_nValeurD(clSource.m_nValeurD),
      m_nValeurE(clSource.m_nValeurE),
      m_nValeurF(clSource.m_nValeurF),
      m_nCompteur(clSource.m_nCompteur),
      m_bEchelle(clSource.m_bEchelle),
      m_nValeurG(clSource.m_nValeurG),
      m_nMot(clSource.m_nMot),
      m_nOctet(clSource.m_nOctet) {
  // The new style's own index is the default -2, not the source's, so the destructor will give
  // back the reference taken here.
  if (clSource.m_nIndiceAttache < 0 && clSource.m_pclObjetAttache) {
    m_pclObjetAttache = clSource.m_pclObjetAttache;
    m_pclObjetAttache->AddRef();
  }
}

CStyleImage::~CStyleImage() {
  if (m_nIndiceAttache < 0 && m_pclObjetAttache) m_pclObjetAttache->Release();
}

void CStyleImage::vSetMode(uint32_t nMode) {
  // A mode above 6 is ignored and the current one stays; 0 is accepted.
  if (nMode <= MODE_MAX) m_nMode = nMode;
}

void CStyleImage::vSetTaille(int nTaille, int nTaille2) {
  // Clamping in 64 bits gives the signed argument and the unsigned limit one common type: -5
  // becomes 1 and 70000 becomes 65535.
  m_nTaille = static_cast<uint32_t>(std::clamp<int64_t>(nTaille, 1, TAILLE_MAX));
  m_nTaille2 = static_cast<uint32_t>(std::clamp<int64_t>(nTaille2, 1, TAILLE_MAX));
  m_nCompteur = 0;
}

// The stored counter is derived from n, not from its former value, which only serves the result:
// with a counter of 4 and n = 3, it returns 5 and stores 2. For n = 0 it stores 0.
int CStyleImage::nDecrementeCompteur(int n) {
  const int nAncien = m_nCompteur;
  m_nCompteur = std::max(n - 1, 0);
  return nAncien + 1;
}

int CStyleImage::nGetTypeSource() const {
  // The 4 is looked for in the low 16 bits, the 1 in the whole word: 0x10004 gives 0, but 0x10001
  // gives 1.
  return (m_nSource & 0xFFFF) == 4 || m_nSource == 1 ? 0 : 1;
}

void CStyleImage::vSetCouleur(COLORREF nCouleur) {
  if (nCouleur == 0xFF000000 || nCouleur == 0xFFFFFFFF || nCouleur == 0xFBADC0DE) return;
  m_nCouleur = nCouleur;
}

void CStyleImage::vSetEchelle(double dX, double dY) {
  m_dEchelleX = dX;
  m_dEchelleY = dY;
  m_bEchelle = (dX == 1.0 && dY == 1.0) ? 0 : 1;
}

void CStyleImage::vGetEchelle(double* pdX, double* pdY) const {
  if (pdX) *pdX = m_dEchelleX;
  if (pdY) *pdY = m_dEchelleY;
}

void CStyleImage::SetObjetAttache(CZVUnknown* pclObjet) {
  // Taking the new reference first keeps the object alive when it is the one already held.
  if (pclObjet) pclObjet->AddRef();
  if (m_nIndiceAttache < 0 && m_pclObjetAttache) m_pclObjetAttache->Release();
  m_pclObjetAttache = pclObjet;
}

// The position is part of the record, so it is copied here, unlike in the copy constructor. A
// source without an attachment clears this one's when both indices are negative.
void CStyleImage::Copie(const CStyleImage& clSource) {
  Affecte(clSource);
  m_nCompteur = clSource.m_nCompteur;
  if (m_nIndiceAttache < 0 && clSource.m_nIndiceAttache < 0) SetObjetAttache(clSource.m_pclObjetAttache);
}

void CStyleImage::Affecte(const CStyleImage& clSource) {
  uint8_t ab[OCTETS_MAX];
  clSource.__EcritChamps(ab);
  __LitChamps(ab, OCTETS_MAX);
}

// The caller provides 84 bytes: words at 0 to 43, the scales at 44 and 52, then six words from 60.
void CStyleImage::__EcritChamps(uint8_t* p) const {
  const uint32_t an[] = {m_nSource,           m_nMode,
                         m_nTaille,           m_nTaille2,
                         uint32_t(m_nAlignement), uint32_t(m_nOption),
                         uint32_t(m_ptPosition.x), uint32_t(m_ptPosition.y),
                         uint32_t(m_nValeurA),    uint32_t(m_nValeurB),
                         m_nCouleur};
  for (uint32_t i = 0; i < std::size(an); ++i) octets::EcritU32(p + 4 * i, an[i]);
  EcritDouble(p + 44, m_dEchelleX);
  EcritDouble(p + 52, m_dEchelleY);
  const int32_t anFin[] = {m_ptDecalage.x, m_ptDecalage.y, m_nValeurC, m_nValeurD, m_nValeurE, m_nValeurF};
  for (uint32_t i = 0; i < std::size(anFin); ++i) octets::EcritU32(p + 60 + 4 * i, uint32_t(anFin[i]));
}

void CStyleImage::__LitChamps(const uint8_t* p, uint32_t nOctets) {
  uint32_t* apn[] = {&m_nSource,
                     &m_nMode,
                     &m_nTaille,
                     &m_nTaille2,
                     reinterpret_cast<uint32_t*>(&m_nAlignement),
                     reinterpret_cast<uint32_t*>(&m_nOption),
                     reinterpret_cast<uint32_t*>(&m_ptPosition.x),
                     reinterpret_cast<uint32_t*>(&m_ptPosition.y),
                     reinterpret_cast<uint32_t*>(&m_nValeurA),
                     reinterpret_cast<uint32_t*>(&m_nValeurB),
                     &m_nCouleur};
  // Only words that fit whole are read: with 40 bytes the last is at 36, and the colour keeps its
  // current value.
  for (uint32_t i = 0; i < std::size(apn) && 4 * i + 4 <= nOctets; ++i) *apn[i] = octets::nLitU32(p + 4 * i);
  if (nOctets < 68) return;
  m_dEchelleX = dLitDouble(p + 44);
  m_dEchelleY = dLitDouble(p + 52);
  int32_t* apnFin[] = {&m_ptDecalage.x, &m_ptDecalage.y, &m_nValeurC, &m_nValeurD, &m_nValeurE, &m_nValeurF};
  // With 68 bytes the loop stops after the two offset words, leaving values C to F as they were.
  for (uint32_t i = 0; i < std::size(apnFin) && 60 + 4 * i + 4 <= nOctets; ++i) {
    *apnFin[i] = static_cast<int32_t>(octets::nLitU32(p + 60 + 4 * i));
  }
}

BOOL CStyleImage::Lit(CZVBuffer& clBuffer) {
  const uint32_t nDebut = clBuffer.nGetCurseur();
  uint32_t nVersion = 0;
  if (!clBuffer.LitU32(&nVersion)) return 0;
  // A first word below 10 is not a version but already the source field, so the cursor goes back
  // for it to be read again as such.
  if (nVersion < 10) {
    clBuffer.SeekLecture(static_cast<int>(nDebut), 0);
    nVersion = VERSION_ANCIENNE;
  }
  const uint32_t nOctets = nOctetsDeVersion(nVersion);
  uint8_t ab[OCTETS_MAX];
  if (!clBuffer.Lit(ab, nOctets)) {
    // Going back to nDebut also undoes the read of the version word.
    clBuffer.SeekLecture(static_cast<int>(nDebut), 0);
    return 0;
  }
  __LitChamps(ab, nOctets);
  // Source and mode values that a loaded style may not keep are replaced by 1.
  if (m_nSource == 0 || (m_nSource & 0xFFFF) == 255) m_nSource = 1;
  if (m_nMode == 0) m_nMode = 1;
  // Records before version 11 carry no scales, so the flag stays with the scales already held.
  if (nVersion >= 11) m_bEchelle = (m_dEchelleX == 1.0 && m_dEchelleY == 1.0) ? 0 : 1;
  return 1;
}

void CStyleImage::Ecrit(CZVBuffer& clBuffer) const {
  uint8_t ab[OCTETS_MAX];
  __EcritChamps(ab);
  clBuffer.EcritU32(VERSION);
  clBuffer.Ecrit(ab, OCTETS_MAX);
}
