/*
 * Holds the bytes, cursor and encoding state of the serialisation buffer. Reads and writes first
 * let __bPret decode what they touch, then check or make room, then copy and move the cursor. Size
 * changes go through __bSetTailleInterne, which handles growth steps, zero filling and the ranges
 * given to the compressor. bEncode compresses and then enciphers the bytes from m_nDebutEncode to
 * the end, and Decode undoes the two in reverse, with m_bDecodeEnAttente marking the range as
 * still encoded in between. The work area receives the output of the compressor in both directions
 * before it is copied back.
 */
#include "foundation/buffers/CZVBuffer.h"

#include <algorithm>
#include <cstring>

#include "foundation/buffers/Octets.h"
#include "foundation/cipher/CCryptHomeMade.h"
#include "foundation/compression/CCompresseur.h"
#include "foundation/compression/CCompresseurBase.h"
#include "foundation/memory/TAS.h"

namespace {
// The largest data size: the work buffer of a compressing buffer holds the data and 7 bytes.
constexpr uint64_t TAILLE_MAX = 0xFFFFFFFFull - 8;
}  // namespace

CZVBuffer::CZVBuffer() = default;

CZVBuffer::CZVBuffer(uint32_t nCompression, uint32_t nTailleInitiale, uint32_t nPas)
    : m_nModeCompression(nCompression), m_nPas(nPas ? nPas : PAS_DEFAUT) {
  // The compressor must exist before pAlloue, which ends by handing it the data and work ranges.
  if (m_nModeCompression) CreeCompresseur();
  pAlloue(nTailleInitiale);
}

CZVBuffer::~CZVBuffer() {
  TAS_Libere(m_pDonnees);
  LibereTravail();
  DetruitCompresseur();
  DetruitCryptage();
}

// Mode 1 creates the cipher at once; another mode keeps an existing one. Bytes already encoded are
// unaffected, since Decode follows m_bCrypte and not this mode.
void CZVBuffer::SetModeCryptage(uint32_t nMode) {
  m_nModeCryptage = nMode;
  if (nMode == 1 && !m_pclCrypt) CreeCryptage();
}

// The 16 bytes are copied, so the caller keeps its array. A null pointer clears the key.
void CZVBuffer::SetCleCryptage(const uint8_t* pCle16) {
  if (pCle16) std::memcpy(m_abCle, pCle16, sizeof(m_abCle));
  else std::memset(m_abCle, 0, sizeof(m_abCle));
}

// ---- allocation ---------------------------------------------------------------------------------

uint8_t* CZVBuffer::pAlloue(uint32_t nTaille) {
  // The old data goes first, so its contents are lost even when the new allocation fails; the
  // buffer is then empty with size and capacity 0.
  TAS_Libere(m_pDonnees);
  m_pDonnees = nTaille ? static_cast<uint8_t*>(TAS_pAlloue(nTaille)) : nullptr;
  if (m_pDonnees) std::memset(m_pDonnees, 0, nTaille);
  m_nCapacite = m_nTaille = m_pDonnees ? nTaille : 0;
  m_nCurseur = 0;
  if (m_nModeCompression) pAlloueTravail(m_nCapacite + 7);
  __DonneRangesAuCompresseur();
  return m_pDonnees;
}

// A refused reallocation keeps the data as it was; the caller drops what needed the room.
uint8_t* CZVBuffer::pRealloue(uint32_t nTaille) {
  // The work area grows before the data is touched, so a refusal here leaves the data block as it
  // was. The sum cannot wrap for sizes up to TAILLE_MAX: 0xFFFFFFF7 + 7 is 0xFFFFFFFE.
  if (m_nModeCompression && nTaille + 7 > m_nCapaciteTravail && !pAlloueTravail(nTaille + 7)) return nullptr;
  auto* p = static_cast<uint8_t*>(TAS_pRealloue(m_pDonnees, nTaille ? nTaille : 1));
  if (!p) return nullptr;
  m_pDonnees = p;
  m_nCapacite = nTaille;
  if (m_nTaille > nTaille) m_nTaille = nTaille;
  // A cursor beyond the new capacity goes back to the start, not to the new end.
  if (m_nCurseur > nTaille) m_nCurseur = 0;
  // Shrinking the work area comes last and its result does not matter: on refusal the larger area
  // stays in use.
  if (m_nModeCompression && m_nCapaciteTravail > nTaille + 7) pAlloueTravail(nTaille + 7);
  return m_pDonnees;
}

void CZVBuffer::Libere() {
  TAS_Libere(m_pDonnees);
  m_pDonnees = nullptr;
  m_nCapacite = m_nTaille = m_nCurseur = 0;
  if (m_nModeCompression) LibereTravail();
  // The compressor was given the freed addresses, so it now gets empty ranges.
  __DonneRangesAuCompresseur();
}

// Resizes the work area and keeps its contents. Pointer and capacity change only on success, so a
// refusal leaves the previous area usable.
uint8_t* CZVBuffer::pAlloueTravail(uint32_t nTaille) {
  auto* p = static_cast<uint8_t*>(TAS_pRealloue(m_pTravail, nTaille ? nTaille : 1));
  if (!p) return nullptr;
  m_pTravail = p;
  m_nCapaciteTravail = nTaille;
  return p;
}

void CZVBuffer::LibereTravail() {
  TAS_Libere(m_pTravail);
  m_pTravail = nullptr;
  m_nCapaciteTravail = 0;
}

void CZVBuffer::CreeCompresseur() {
  if (!m_pclCompresseur) m_pclCompresseur = new CCompresseur(true);
}

void CZVBuffer::DetruitCompresseur() {
  delete m_pclCompresseur;
  m_pclCompresseur = nullptr;
}

void CZVBuffer::CreeCryptage() {
  if (!m_pclCrypt) {
    auto* pcl = new CCryptHomeMade;
    // The count starts at 0, so this reference is the buffer's own; DetruitCryptage gives it back
    // through Release.
    pcl->AddRef();
    m_pclCrypt = pcl;
  }
}

void CZVBuffer::DetruitCryptage() {
  if (m_pclCrypt) m_pclCrypt->Release();
  m_pclCrypt = nullptr;
}

void CZVBuffer::__DonneRangesAuCompresseur() {
  if (!m_pclCompresseur) return;
  // An encoded range that starts past the data becomes an empty range at its end, which keeps the
  // subtraction below from wrapping.
  const uint32_t nDebut = std::min(m_nDebutEncode, m_nTaille);
  m_pclCompresseur->SetEntree(m_pDonnees ? m_pDonnees + nDebut : nullptr, m_nTaille - nDebut);
  m_pclCompresseur->SetSortie(m_pTravail, m_nCapaciteTravail);
}

// Grows by at least one step, shrinks only when a whole step comes free; bytes that join the
// data are zero.
BOOL CZVBuffer::__bSetTailleInterne(uint32_t nTaille) {
  if (nTaille > TAILLE_MAX) return FALSE;
  if (nTaille > m_nCapacite) {
    // With capacity 4096 and step 4096, asking for 4097 bytes gives 8192, while asking for 10000
    // gives exactly 10000. The 64-bit sum cannot wrap before it is capped.
    const uint64_t nCapacite = std::min<uint64_t>(std::max<uint64_t>(nTaille, uint64_t{m_nCapacite} + m_nPas), TAILLE_MAX);
    if (!pRealloue(static_cast<uint32_t>(nCapacite))) return FALSE;
  } else if (nTaille <= m_nTaille) {
    // With capacity 8192 and step 4096, a size of 4000 frees 4192 bytes and reallocates, while
    // 5000 keeps the block. Size 0 keeps it too; only SetTaille(0) frees it. A refused shrink is
    // harmless because the larger block still holds the data.
    if (m_nCapacite - nTaille >= m_nPas && nTaille) pRealloue(nTaille);
    if (m_nCurseur > nTaille) m_nCurseur = 0;
  }
  // Bytes between the size and the capacity may hold leftovers of earlier, longer data, so they
  // are cleared whenever they become data again.
  if (nTaille > m_nTaille) std::memset(m_pDonnees + m_nTaille, 0, nTaille - m_nTaille);
  m_nTaille = nTaille;
  __DonneRangesAuCompresseur();
  return TRUE;
}

// ---- cursor and size ----------------------------------------------------------------------------

BOOL CZVBuffer::Seek(int nDecalage, int nOrigine) {
  int64_t nBase;
  switch (nOrigine) {
    case 0: nBase = 0; break;
    case 1: nBase = m_nCurseur; break;
    case 2: nBase = m_nTaille; break;
    default: return FALSE;
  }
  const int64_t nPosition = std::max<int64_t>(0, nBase + nDecalage);
  // The cap at TAILLE_MAX + 1 keeps the cast from wrapping: position 0x100000005 would otherwise
  // become 5, whereas the capped value is refused by __bSetTailleInterne.
  if (nPosition > m_nTaille && !__bSetTailleInterne(static_cast<uint32_t>(std::min<int64_t>(nPosition, TAILLE_MAX + 1))))
    return FALSE;
  m_nCurseur = static_cast<uint32_t>(nPosition);
  return TRUE;
}

BOOL CZVBuffer::bSaute(uint32_t nPosition, uint32_t nOctets) {
  // Counted before the cursor moves, because Seek may grow the data and change m_nTaille.
  const uint64_t nSuivants = nPosition < m_nTaille ? m_nTaille - nPosition : 0;
  const uint64_t nCible = uint64_t{nPosition} + nOctets;
  // a place Seek cannot reach leaves the cursor where it is
  if (nCible <= uint64_t{INT32_MAX}) Seek(static_cast<int>(nCible), 0);
  // With 100 bytes of data and position 90, skipping 10 gives TRUE and skipping 5 gives FALSE.
  return nSuivants <= nOctets;
}

void CZVBuffer::SeekLecture(int nDecalage, int nOrigine) {
  int64_t nPosition;
  switch (nOrigine) {
    case 0: nPosition = nDecalage; break;
    case 1: nPosition = int64_t{m_nCurseur} + nDecalage; break;
    case 2: nPosition = int64_t{m_nTaille} + nDecalage; break;
    default: nPosition = m_nCurseur; break;
  }
  // The position is computed in 64 bits, so neither a negative offset nor a large one wraps before
  // the clamp. The data never grows here.
  m_nCurseur = static_cast<uint32_t>(std::clamp<int64_t>(nPosition, 0, m_nTaille));
}

BOOL CZVBuffer::SetTaille(uint32_t nTaille) {
  if (!nTaille) {
    Libere();
    return TRUE;
  }
  return __bSetTailleInterne(nTaille);
}

BOOL CZVBuffer::SetTailleDonnees(uint32_t nTaille) {
  if (nTaille > m_nCapacite) return FALSE;
  if (nTaille > m_nTaille) std::memset(m_pDonnees + m_nTaille, 0, nTaille - m_nTaille);
  m_nTaille = nTaille;
  // Here the cursor stops at the new end, unlike __bSetTailleInterne, which sends it to 0.
  if (m_nCurseur > nTaille) m_nCurseur = nTaille;
  __DonneRangesAuCompresseur();
  return TRUE;
}

// ---- access -------------------------------------------------------------------------------------

// Decodes pending bytes before an access of nTaille bytes at the cursor that reaches them.
BOOL CZVBuffer::__bPret(uint32_t nTaille) {
  if (!m_bDecodeEnAttente) return TRUE;
  // With the encoded range starting at 16 and the cursor at 12, an access of 4 bytes needs no
  // decoding and one of 5 does. A length of 0 counts as 1, so it asks about the byte at the
  // cursor.
  if (uint64_t{m_nCurseur} + std::max<uint32_t>(nTaille, 1) <= m_nDebutEncode) return TRUE;
  return Decode();
}

// Room for nTaille bytes at the cursor.
BOOL CZVBuffer::__bPlace(uint32_t nTaille) {
  // The sum is taken in 64 bits so that a large length cannot wrap and pass for a small one.
  const uint64_t nFin = uint64_t{m_nCurseur} + nTaille;
  if (nFin <= m_nTaille) return TRUE;
  return nFin <= TAILLE_MAX && __bSetTailleInterne(static_cast<uint32_t>(nFin));
}

BOOL CZVBuffer::Ecrit(const void* pOctets, uint32_t nTaille) {
  if (!nTaille) return TRUE;
  // Decoding comes before making room, because it can change the data size on which the room check
  // depends.
  if (!pOctets || !__bPret(nTaille) || !__bPlace(nTaille)) return FALSE;
  std::memmove(m_pDonnees + m_nCurseur, pOctets, nTaille);
  m_nCurseur += nTaille;
  return TRUE;
}

BOOL CZVBuffer::EcritU32(uint32_t n) {
  uint8_t ab[4];
  octets::EcritU32(ab, n);
  return Ecrit(ab, 4);
}

BOOL CZVBuffer::EcritDouble(double d) {
  uint64_t n;
  std::memcpy(&n, &d, 8);
  uint8_t ab[8];
  // The low word goes first, which together with EcritU32 gives the stored byte order; LitDouble
  // reassembles it the same way.
  octets::EcritU32(ab, static_cast<uint32_t>(n));
  octets::EcritU32(ab + 4, static_cast<uint32_t>(n >> 32));
  return Ecrit(ab, 8);
}

void CZVBuffer::CopieDepuis(CZVBuffer& clAutre, uint32_t nTaille) {
  if (!nTaille || !__bPret(nTaille) || !__bPlace(nTaille)) return;
  // It is all or nothing: if the other buffer holds 6 of 8 wanted bytes, none is copied and its
  // cursor stays.
  if (clAutre.__bPret(nTaille) && clAutre.nGetRestant() >= nTaille) {
    std::memmove(m_pDonnees + m_nCurseur, clAutre.m_pDonnees + clAutre.m_nCurseur, nTaille);
    clAutre.m_nCurseur += nTaille;
  }
  m_nCurseur += nTaille;
}

BOOL CZVBuffer::EcritEncode(const void* pOctets, uint32_t nTaille) {
  if (!nTaille) return TRUE;
  if (!pOctets) return FALSE;
  const bool bAtteint = uint64_t{m_nCurseur} + nTaille > m_nDebutEncode;
  // Plain bytes already in the range are encoded first, so that the whole range has one state that
  // a single Decode can undo. On an empty range bEncode only sets the pending flag.
  if (bAtteint && !m_bDecodeEnAttente && !bEncode()) return FALSE;
  // No __bPret here: encoded bytes loaded in several pieces gather undecoded, and are then decoded
  // together.
  if (!__bPlace(nTaille)) return FALSE;
  std::memmove(m_pDonnees + m_nCurseur, pOctets, nTaille);
  m_nCurseur += nTaille;
  if (bAtteint) {
    // what was loaded is encoded the way this buffer encodes
    m_bCompresse = m_nModeCompression != 0;
    m_bCrypte = m_nModeCryptage == 1;
    m_bDecodeEnAttente = TRUE;
  }
  return TRUE;
}

BOOL CZVBuffer::Lit(void* pSortie, uint32_t nTaille) {
  if (!nTaille) return TRUE;
  // __bPret must run before nGetRestant, since decoding can change how many bytes remain.
  if (!pSortie || !__bPret(nTaille) || nTaille > nGetRestant()) return FALSE;
  std::memcpy(pSortie, m_pDonnees + m_nCurseur, nTaille);
  m_nCurseur += nTaille;
  return TRUE;
}

// Unlike Lit, takes what is left when fewer bytes remain than asked. 0 means the end, a null
// output, a zero length or a failed decode.
uint32_t CZVBuffer::nLitMax(void* pSortie, uint32_t nTaille) {
  if (!nTaille || !pSortie || !__bPret(nTaille)) return 0;
  const uint32_t n = std::min(nTaille, nGetRestant());
  if (n) std::memcpy(pSortie, m_pDonnees + m_nCurseur, n);
  m_nCurseur += n;
  return n;
}

BOOL CZVBuffer::LitU32(uint32_t* pn) {
  uint8_t ab[4];
  if (!pn || !Lit(ab, 4)) return FALSE;
  *pn = octets::nLitU32(ab);
  return TRUE;
}

BOOL CZVBuffer::LitDouble(double* pd) {
  uint8_t ab[8];
  if (!pd || !Lit(ab, 8)) return FALSE;
  // The high word is widened before the shift; shifting a 32-bit value by 32 is undefined.
  const uint64_t n = octets::nLitU32(ab) | uint64_t{octets::nLitU32(ab + 4)} << 32;
  std::memcpy(pd, &n, 8);
  return TRUE;
}

// ---- blocks -------------------------------------------------------------------------------------

uint32_t CZVBuffer::nDebutEcritureBloc() {
  // The returned offset is the only record of the open block, so the caller must hand it to
  // nFinEcritureBloc. Blocks can nest as long as each keeps its own offset.
  const uint32_t nDebut = m_nCurseur;
  EcritU32(0);
  return nDebut;
}

uint32_t CZVBuffer::nFinEcritureBloc(uint32_t nDebut) {
  if (nDebut > m_nCurseur || uint64_t{nDebut} + 4 > m_nTaille || !__bPret(0)) return 0;
  // A block begun at 10 with 6 bytes of fields leaves the cursor at 20 and stores 10: the 4-byte
  // length word and the fields.
  const uint32_t nLongueur = m_nCurseur - nDebut;
  octets::EcritU32(m_pDonnees + nDebut, nLongueur);
  return nLongueur;
}

uint32_t CZVBuffer::nDebutLectureBloc(uint32_t* pnLongueur) {
  if (pnLongueur) *pnLongueur = 0;
  if (!__bPret(4) || nGetRestant() < 4) return m_nCurseur;
  const uint32_t nDebut = m_nCurseur;
  const uint32_t nLongueur = octets::nLitU32(m_pDonnees + nDebut);
  // Comparing with the bytes left avoids a sum that could wrap. With 50 bytes of data and a block
  // at 40, length 10 is accepted and 11 refused; length 4 is an empty block.
  if (nLongueur < 4 || nLongueur > m_nTaille - nDebut) return nDebut;
  m_nCurseur += 4;
  if (pnLongueur) *pnLongueur = nLongueur;
  return nDebut + nLongueur;
}

void CZVBuffer::FinLectureBloc(uint32_t nFin) {
  // SeekLecture takes an int, so a larger end is capped first. The move can go forward over unread
  // fields or back from beyond the end.
  SeekLecture(static_cast<int>(std::min<uint32_t>(nFin, 0x7FFFFFFF)), 0);
}

// ---- encoding -----------------------------------------------------------------------------------

BOOL CZVBuffer::bEncode() {
  if (m_bDecodeEnAttente) return TRUE;  // already encoded: encoding twice would not decode back
  const uint32_t nDebut = std::min(m_nDebutEncode, m_nTaille);
  if (m_nModeCompression && m_nTaille > nDebut) {
    CreeCompresseur();
    const uint32_t n = m_nTaille - nDebut;
    // The container may exceed the data, so 7 more bytes are reserved: 1000 bytes of data need
    // 1007.
    if (m_nCapaciteTravail < uint64_t{n} + 7 && !pAlloueTravail(n + 7)) return FALSE;
    m_pclCompresseur->SetEntree(m_pDonnees + nDebut, n);
    m_pclCompresseur->SetSortie(m_pTravail, m_nCapaciteTravail);
    const int nConteneur = m_pclCompresseur->bCompresse();
    // The result is the container's length, and 0 or less is failure. The resize may reallocate
    // the work area, but to at least the new data size plus 7, so the container in it survives.
    if (nConteneur <= 0 || !__bSetTailleInterne(nDebut + static_cast<uint32_t>(nConteneur))) return FALSE;
    std::memcpy(m_pDonnees + nDebut, m_pTravail, static_cast<uint32_t>(nConteneur));
    m_bCompresse = TRUE;
  }
  if (m_nModeCryptage == 1 && m_nTaille > nDebut) {
    CreeCryptage();
    // Enciphering comes after compression and works in place without changing the size.
    m_pclCrypt->bCode(m_pDonnees + nDebut, m_nTaille - nDebut, m_abCle);
    m_bCrypte = TRUE;
  }
  m_bDecodeEnAttente = TRUE;
  return TRUE;
}

BOOL CZVBuffer::Decode() {
  if (!m_bDecodeEnAttente) return TRUE;
  const uint32_t nDebut = std::min(m_nDebutEncode, m_nTaille);
  if (m_bCrypte) {
    if (m_nTaille > nDebut) {
      CreeCryptage();
      m_pclCrypt->bDecode(m_pDonnees + nDebut, m_nTaille - nDebut, m_abCle);
    }
    // Cleared before decompression is tried, so that if it fails, a later Decode does not decipher
    // the same bytes a second time.
    m_bCrypte = FALSE;
  }
  if (m_bCompresse) {
    if (m_nTaille > nDebut && !__bDecompresse()) return FALSE;
    m_bCompresse = FALSE;
  }
  m_bDecodeEnAttente = FALSE;
  return TRUE;
}

BOOL CZVBuffer::bDecodeOuStocke() {
  if (Decode()) return TRUE;
  const uint32_t nDebut = std::min(m_nDebutEncode, m_nTaille);
  if (!m_bCompresse || m_nTaille <= nDebut) return FALSE;
  // Decode has already undone the cipher by now, so this is the plain first byte of the range. A
  // known method means a real container that failed, and the decode stays pending.
  const uint8_t nMethode = m_pDonnees[nDebut];
  if (nMethode == CCompresseurBase::METHODE_STOCKEE || nMethode == CCompresseurBase::METHODE_2 ||
      nMethode == CCompresseurBase::METHODE_LZW)
    return FALSE;
  m_bCompresse = FALSE;
  m_bDecodeEnAttente = FALSE;
  return TRUE;
}

// The container must lie within the range and declare no more than the configured maximum;
// on failure the data is left as it was.
BOOL CZVBuffer::__bDecompresse() {
  CreeCompresseur();
  const uint32_t nDebut = std::min(m_nDebutEncode, m_nTaille);
  const uint32_t nAncienneTaille = m_nTaille;
  const uint32_t n = m_nTaille - nDebut;
  const int nPaquet = m_pclCompresseur->nGetTailleCompressee(m_pDonnees + nDebut, n);
  const int nOriginale = m_pclCompresseur->nGetTailleOriginale(m_pDonnees + nDebut, n);
  if (nPaquet < 0 || nOriginale < 0 || static_cast<uint32_t>(nPaquet) > n ||
      static_cast<uint32_t>(nOriginale) > CCompresseurBase::nGetTailleMaxDecompressee())
    return FALSE;
  // The data must hold the packet while it is read and the original afterwards. A packet of 300
  // bytes for an original of 1000 takes 1000 now, so the last resize never has to grow.
  const uint32_t nPlusGrande = static_cast<uint32_t>(std::max(nPaquet, nOriginale));
  if (uint64_t{nDebut} + nPlusGrande > TAILLE_MAX || !__bSetTailleInterne(nDebut + nPlusGrande)) return FALSE;
  if (m_nCapaciteTravail < static_cast<uint32_t>(nOriginale) && !pAlloueTravail(static_cast<uint32_t>(nOriginale))) {
    __bSetTailleInterne(nAncienneTaille);
    return FALSE;
  }
  // The addresses are taken only now, because the resizing above may have moved both blocks.
  m_pclCompresseur->SetEntree(m_pDonnees + nDebut, static_cast<uint32_t>(nPaquet));
  m_pclCompresseur->SetSortie(m_pTravail, m_nCapaciteTravail);
  const int nResultat = m_pclCompresseur->bDecompresse();
  // An output that differs from the declared length counts as failure, and the data bytes have not
  // been overwritten yet.
  if (nResultat != nOriginale) {
    __bSetTailleInterne(nAncienneTaille);
    return FALSE;
  }
  __bSetTailleInterne(nDebut + static_cast<uint32_t>(nOriginale));
  if (nOriginale) std::memcpy(m_pDonnees + nDebut, m_pTravail, static_cast<uint32_t>(nOriginale));
  return TRUE;
}
